// The approach rules of the market screens, the requests they send to the bid dialogs and the
// planner, the bid dialogs themselves, the watch action and the market dialogs' patches.
#include <gtest/gtest.h>

#include "market_rig.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/screens/market/transfer_list.hpp"

namespace qz {
namespace market_approach_test {

namespace mk = screens::market;
using market_rig::market_message;
using market_rig::market_opens;
using market_rig::MarketRig;
using testkit::ListingSpec;
using testkit::OfferSpec;
using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;

constexpr std::uint16_t kTarget = 31;  // a player of club 2
constexpr std::int16_t kPeriod = 91;   // the period's first day

// Player bytes, offers and listings are put into the rig before ready(), which opens the list on
// the built world. What a test changes afterwards goes through the open state, as with
// set_credit_line or has_club.
struct ApproachRig : MarketRig {
    mk::TransferListScreen list_screen;
    ApproachRig() {
        other(kTarget);
        put_i16(b.globals, 78, kPeriod);
        // A market value of 10,000 for the rig's players (strength and position count 1, a
        // class factor of 1.3 at 26), and a month factor of 7: a base fee of 20,000.
        base->rules.value.strength_values.assign(14, 1.0);
        base->rules.value.position_factors.assign(11, 1.0);
        base->rules.value.months.assign(13, 7);
    }
    void ready(std::uint16_t day = market_rig::kRigDay) { open(list_screen, 287, args::Plain{}, day); }
    ScreenContext ctx() { return context(287); }
    // Takes a new context for each call, so a test can change the state between two checks. The
    // result is the refusal's message number, or nullopt when the approach may go on.
    std::optional<std::uint16_t> check(std::uint16_t player, mk::CheckMode mode) {
        return mk::approach_check(ctx(), player, mode);
    }
    // Reads the first listing from the built world. at(0) throws when there is none, so a test
    // must list a player before it calls this.
    transfers::TransferListing listing() const { return transfers::transfer_list(*state.world).at(0); }
};

// Builds the expected opening of dialog 412: four 16-bit values, then four bytes, the last fixed
// at 0. Comparing whole transitions makes a wrong payload fail as well as a wrong dialog.
Transition planner(std::uint16_t flag, std::uint16_t day, std::uint16_t player, std::uint16_t mode, std::uint8_t b0,
                   std::uint8_t b1, std::uint8_t purpose) {
    return market_opens(412, args::PlannerEntry{{flag, day, player, mode}, {b0, b1, purpose, 0}});
}

TEST(MarketApproachCheck, TheFirstRuleThatAppliesDecides) {
    using Mode = mk::CheckMode;
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to a plain function pointer. Each one
        // changes the rig it is handed before the world is built.
        void (*set_up)(ApproachRig&);
        Mode mode;
        std::optional<std::uint16_t> refusal;
    };
    const Case cases[] = {
        {"nothing stands in the way", [](ApproachRig&) {}, Mode::Other, std::nullopt},
        {"an own bid beats every later rule",
         [](ApproachRig& r) {
             // Both an own bid (club 1) and the special contract bit are present. The answer 2350
             // instead of 3135 proves the order of the two rules, which a case with one condition
             // could not.
             r.offers.push_back(OfferSpec{.player = kTarget, .day = 95, .bids = {{3, 2, 0}, {3, 1, 10}}});
             put_u8(r.b.players[kTarget], 591, 0x80);
         },
         Mode::List, 2350},
        {"a special contract beats the unavailable byte",
         [](ApproachRig& r) {
             // The same method one rule further down: byte 300 alone gives 3077 in the next case,
             // but together with the bit in byte 591 the answer is 3135.
             put_u8(r.b.players[kTarget], 591, 0x80);
             put_u8(r.b.players[kTarget], 300, 1);
         },
         Mode::List, 3135},
        {"not available", [](ApproachRig& r) { put_u8(r.b.players[kTarget], 300, 1); }, Mode::List, 3077},
        {"another club's offer, from the stars",
         [](ApproachRig& r) { r.offers.push_back(OfferSpec{.player = kTarget, .day = 95, .bids = {{3, 0, 10}}}); },
         Mode::Other, 2512},
        {"another club's offer, from the market list",
         [](ApproachRig& r) { r.offers.push_back(OfferSpec{.player = kTarget, .day = 95, .bids = {{3, 0, 10}}}); },
         Mode::List, std::nullopt},
        {"a listed player, from the stars", [](ApproachRig& r) { r.list(ListingSpec{.player = kTarget, .club = 2}); },
         Mode::Other, 2360},
        {"three own bids this week",
         [](ApproachRig& r) {
             // Day 91 + 6 = 97 is the last day of the week that starts at kPeriod. The bids are
             // for other players, so the rule about an own bid for the target does not answer
             // first.
             for (std::int16_t p = 40; p < 43; ++p) r.offers.push_back(OfferSpec{.player = p, .day = kPeriod + 6, .bids = {{3, 1, 10}}});
         },
         Mode::List, 4237},
        {"two own bids this week and one the week after",
         [](ApproachRig& r) {
             // Days 91 and 94 count, day 98 is already the next week. That leaves two own bids,
             // one short of the three that bring 4237.
             r.offers.push_back(OfferSpec{.player = 40, .day = kPeriod, .bids = {{3, 1, 10}}});
             r.offers.push_back(OfferSpec{.player = 41, .day = kPeriod + 3, .bids = {{3, 1, 10}}});
             r.offers.push_back(OfferSpec{.player = 42, .day = kPeriod + 7, .bids = {{3, 1, 10}}});
         },
         Mode::List, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new rig for each case keeps one case's bytes and offers out of the next.
        ApproachRig rig;
        c.set_up(rig);
        rig.ready();
        EXPECT_EQ(rig.check(kTarget, c.mode), c.refusal) << c.what;
    }
}

TEST(MarketApproachCheck, OwnPlayersAndNoClub) {
    ApproachRig rig;
    rig.add(21);
    rig.ready();
    EXPECT_EQ(rig.check(21, mk::CheckMode::Other), std::optional<std::uint16_t>(4307));
    // Player number 0 is no player and must pass without a refusal.
    EXPECT_EQ(rig.check(0, mk::CheckMode::Other), std::nullopt);
    // The check for player 21 was refused with 4307 just before, so the change to nullopt comes
    // from has_club alone.
    rig.state.game->humans[0].has_club = 0;  // no own club: nothing is refused
    EXPECT_EQ(rig.check(21, mk::CheckMode::Other), std::nullopt);
}

TEST(MarketApproachCheck, OffersOverviewWantsTheAskingPriceInTheCreditLine) {
    struct Case {
        std::uint8_t flag;
        std::int64_t credit;
        std::uint16_t day;
        std::optional<std::uint16_t> refusal;
    };
    // With flag 1 the credit line has to reach the price: 99,999 is refused with 3071, exactly
    // 100,000 passes. Flag 2 passes with no credit at all, and so does flag 1 on day 217.
    const Case cases[] = {
        {1, 99'999, 100, 3071}, {1, 100'000, 100, std::nullopt}, {2, 0, 100, std::nullopt}, {1, 0, 217, std::nullopt}};
    for (const Case& c : cases) {
        ApproachRig rig;
        // The field holds units of 10,000, so 10 stands for the 100,000 the cases are built
        // around.
        put_u16(rig.b.players[kTarget], 310, 10);  // 100,000
        rig.list(ListingSpec{.player = kTarget, .flag = c.flag, .club = 2});
        rig.ready(c.day);
        rig.set_credit_line(c.credit);
        EXPECT_EQ(rig.check(kTarget, mk::CheckMode::Offers), c.refusal) << c.credit;
    }
}

TEST(MarketApproachListing, StateTwoOpens290StatesZeroAndThree289StateOneNoBidDialog) {
    struct Case {
        std::uint8_t state;
        std::uint16_t dialog;
        std::array<std::int32_t, 4> figures;
    };
    // Asking price 300,000, second amount 40,000; base fee 20,000, raised 30,000; a contract of
    // two seasons: (2 - 1) x 12 x 10,000.
    const Case cases[] = {
        {2, 290, {300'000, 20'000, 0, 0}},
        {0, 289, {300'000, 30'000, 40'000, 120'000}},
        {3, 289, {300'000, 30'000, 40'000, 120'000}},
    };
    // The figures are the asking price, the suggestion, the second amount and the contract sum.
    // Dialog 290 gets the plain base fee and zeros for the last two, although the listing itself
    // has a second amount of 40,000. Dialog 289 gets the fee raised by half.
    for (const Case& c : cases) {
        ApproachRig rig;
        rig.list(ListingSpec{.player = kTarget, .state = c.state, .club = 2}, 300'000, 40'000);
        rig.ready();
        ScreenContext ctx = rig.ctx();
        const auto t = mk::approach_listing(ctx, kTarget, rig.listing());
        EXPECT_EQ(t, std::optional<Transition>(market_opens(c.dialog, args::MarketFigures{c.figures, kTarget})))
            << int(c.state);
    }
    ApproachRig rig;
    rig.list(ListingSpec{.player = kTarget, .state = 1, .club = 2});
    rig.ready();
    ScreenContext ctx = rig.ctx();
    const auto t = mk::approach_listing(ctx, kTarget, rig.listing());
    // State 1 still has to answer with something. The assertion also guards the dereference in the
    // next line, which would be undefined on an empty optional.
    ASSERT_TRUE(t.has_value());
    EXPECT_FALSE(mk::opens_bid_dialog(*t));
}

TEST(MarketApproachListing, StateOneNeedsTheAskingPriceOrTheContractValue) {
    struct Case {
        const char* what;
        std::uint16_t price;  // units of 10,000
        std::uint16_t years;
        std::uint16_t day;
        std::uint8_t flag;
        std::int64_t credit;
        bool planner;
    };
    // A price of 12 means 120,000. An equal credit line is enough here, unlike after the bid
    // dialog. The two cases with one year left differ by a single day: 216 still costs the price,
    // 217 no longer does, even with a credit line of 0.
    const Case cases[] = {
        {"a credit line equal to the price is enough", 12, 2, 100, 1, 120'000, true},
        {"one less is not", 12, 2, 100, 1, 119'999, false},
        {"a loan costs nothing", 12, 2, 100, 2, 0, true},
        {"the last season after day 216 costs nothing", 12, 1, 217, 1, 0, true},
        {"the last season before day 217 costs the price", 12, 1, 216, 1, 0, false},
        {"no price: the contract value", 0, 2, 100, 1, 0, false},
    };
    for (const Case& c : cases) {
        ApproachRig rig;
        // Year weights make the contract value of two seasons positive.
        rig.base->rules.value.year_weights = {5, 5, 5, 5, 5, 5};
        put_u16(rig.b.players[kTarget], 310, c.price);
        // The field holds the contract's end as a year, so c.years = 1 means the contract ends one
        // year after the rig's year.
        put_u16(rig.b.players[kTarget], 316, static_cast<std::uint16_t>(market_rig::kRigYear + c.years));
        rig.list(ListingSpec{.player = kTarget, .state = 1, .flag = c.flag, .club = 2});
        rig.ready(c.day);
        rig.set_credit_line(c.credit);
        ScreenContext ctx = rig.ctx();
        const auto t = mk::approach_listing(ctx, kTarget, rig.listing());
        // A state-1 listing skips the bid dialog: it goes straight to the planner with mode 3, or
        // is refused with message 4073.
        EXPECT_EQ(t, std::optional<Transition>(c.planner ? planner(0, 3, kTarget, 3, 0, 1, 14) : market_message(4073)))
            << c.what;
    }
}

TEST(MarketAfterBid, TheCreditLineMustExceedTheSuggestedAmount) {
    // The comparison is strict: with a suggested amount of 20,000, a credit line of 20,000 is
    // refused and 20,001 opens the planner. The asking price of 300,000 plays no part in this
    // step.
    for (const std::int64_t credit : {20'000, 20'001}) {
        ApproachRig rig;
        rig.list(ListingSpec{.player = kTarget, .state = 2, .club = 2}, 300'000);
        rig.ready();
        rig.set_credit_line(credit);
        ScreenContext ctx = rig.ctx();
        EXPECT_EQ(mk::after_bid_dialog(ctx, kTarget),
                  std::optional<Transition>(credit > 20'000 ? planner(0, 4, kTarget, 4, 0, 0, 14) : market_message(4073)))
            << credit;
    }
    // A listing withdrawn meanwhile ends the flow without a message.
    ApproachRig rig;
    // This rig never lists the player, which stands for a listing that has gone by the time the
    // bid dialog closes.
    rig.ready();
    ScreenContext ctx = rig.ctx();
    EXPECT_EQ(mk::after_bid_dialog(ctx, kTarget), std::nullopt);
}

TEST(MarketPlannerRequest, PayloadsAndRefusals) {
    struct Case {
        const char* what;
        void (*set_up)(ApproachRig&);
        // Mode 4 is the way from the bid dialog, mode 3 the way from a state-1 listing. Some
        // refusals hold for just one of them.
        std::uint16_t mode;
        std::optional<Transition> expected;
    };
    // Without an offer for the player the planner gets flag 0 and the mode's number as day. With
    // one it gets flag 1 and the offer's day: 91 + 13 = 104 is still accepted, while day 105 opens
    // nothing and gives no message.
    const Case cases[] = {
        {"after the bid dialog", [](ApproachRig&) {}, 4, planner(0, 4, kTarget, 4, 0, 0, 14)},
        {"a state-1 listing", [](ApproachRig&) {}, 3, planner(0, 3, kTarget, 3, 0, 1, 14)},
        {"the selling club is busy",
         [](ApproachRig& r) {
             // Three bids by the selling club 2 on other players make it busy. The target has no
             // offer of his own, so 4963 comes from the club's count alone.
             for (std::int16_t p = 40; p < 43; ++p) r.offers.push_back(OfferSpec{.player = p, .day = kPeriod, .bids = {{3, 2, 10}}});
         },
         4, market_message(4963)},
        {"a club without a country byte",
         [](ApproachRig& r) {
             // Clearing the word at 512 leaves the player without a club, and the three bids are
             // entered for country 0, club 0. They still count against mode 4 and bring 4181.
             put_u16(r.b.players[kTarget], 512, 0);
             for (std::int16_t p = 40; p < 43; ++p) r.offers.push_back(OfferSpec{.player = p, .day = kPeriod, .bids = {{0, 0, 10}}});
         },
         4, market_message(4181)},
        {"no club, a state-1 listing",
         [](ApproachRig& r) {
             // Same player and same bids as the case before: mode 3 alone lets the request
             // through.
             put_u16(r.b.players[kTarget], 512, 0);
             for (std::int16_t p = 40; p < 43; ++p) r.offers.push_back(OfferSpec{.player = p, .day = kPeriod, .bids = {{0, 0, 10}}});
         },
         3, planner(0, 3, kTarget, 3, 0, 1, 14)},
        {"an offer day within the fortnight",
         [](ApproachRig& r) { r.offers.push_back(OfferSpec{.player = kTarget, .day = kPeriod + 13, .bids = {{3, 0, 10}}}); },
         4, planner(1, kPeriod + 13, kTarget, 4, 0, 0, 14)},
        {"an offer day past the fortnight",
         [](ApproachRig& r) { r.offers.push_back(OfferSpec{.player = kTarget, .day = kPeriod + 14, .bids = {{3, 0, 10}}}); },
         4, std::nullopt},
        {"the own club bids on that day",
         [](ApproachRig& r) {
             // The target's offer is on day 93, and the own club bids for player 40 on that day
             // too. The clash is one of days, not of players.
             r.offers.push_back(OfferSpec{.player = kTarget, .day = kPeriod + 2, .bids = {{3, 0, 10}}});
             r.offers.push_back(OfferSpec{.player = 40, .day = kPeriod + 2, .bids = {{3, 1, 10}}});
         },
         4, market_message(2503)},
    };
    for (const Case& c : cases) {
        ApproachRig rig;
        c.set_up(rig);
        rig.ready();
        EXPECT_EQ(mk::planner_request(rig.ctx(), kTarget, c.mode), c.expected) << c.what;
    }
    // A planned appointment on the offer's day.
    ApproachRig rig;
    rig.offers.push_back(OfferSpec{.player = kTarget, .day = kPeriod + 2, .bids = {{3, 0, 10}}});
    rig.ready();
    // The entry is written into the built world, so it has to follow ready(). The shift binds
    // tighter than the or: 25 goes into the upper 32 bits, 7 into the lower. No own bid exists
    // here, so the planner entry by itself causes message 2503.
    rig.state.world->planners[0].set_entry_head(kPeriod + 2, std::uint64_t{25} << 32 | 7);
    EXPECT_EQ(mk::planner_request(rig.ctx(), kTarget, 4), std::optional<Transition>(market_message(2503)));
}

TEST(MarketWatchAction, AddAgainFullAndOwnSquad) {
    ApproachRig rig;
    rig.add(21);
    rig.ready();
    ScreenContext ctx = rig.ctx();
    // Kept as the starting figure, so the test does not depend on what the rig's balance sheet
    // holds.
    const std::int32_t before = rig.sheet(84);
    // The first call adds the player silently and leaves the sheet alone. The repeated call
    // answers with 3052 and raises entry 84 by 10,000.
    EXPECT_EQ(mk::watch_player(ctx, kTarget), Transition{transition::Stay{}});
    EXPECT_EQ(rig.sheet(84), before);
    EXPECT_EQ(mk::watch_player(ctx, kTarget), market_message(3052));
    EXPECT_EQ(rig.sheet(84), before + 10'000);
    EXPECT_EQ(mk::watch_player(ctx, 21), market_message(3053));
    // After three calls the list holds the target once: neither the repeated call nor the one for
    // the own player 21 added an entry.
    EXPECT_EQ(transfers::watch_list_entries(*rig.state.world, 0), (std::vector<std::uint16_t>{kTarget}));

    ApproachRig full;
    // The 50 entries take the numbers 100 to 149. Player 31 is not among them, so 2436 can come
    // only from the full list, not from a repeated entry.
    for (std::uint16_t k = 0; k < 50; ++k) full.watched.push_back(transfers::WatchEntry{.player = static_cast<std::int16_t>(100 + k)});
    full.ready();
    ScreenContext full_ctx = full.ctx();
    const std::int32_t full_before = full.sheet(84);
    EXPECT_EQ(mk::watch_player(full_ctx, kTarget), market_message(2436));
    EXPECT_EQ(full.sheet(84), full_before);
}

TEST(MarketBidDialogs, FiguresFillTheTextsAndTheButtonsAnswer) {
    ApproachRig rig;
    rig.build();
    mk::BidScreen bid;
    // The four figures do not fill the texts in order of their ids: the first goes to 3949, the
    // second to 3948, the third to 3952 and the fourth to 3950. Thousands are set off with a
    // point, as in "1.500".
    rig.reopen(bid, 289, args::MarketFigures{{300'000, 1'500, 40'000, 12'000}, kTarget});
    EXPECT_EQ(rig.text(3951), "Angebot für Ben Lang");
    EXPECT_EQ(rig.text(3948), "Vorschlag: 1.500");
    EXPECT_EQ(rig.text(3949), "300.000");
    EXPECT_EQ(rig.text(3950), "Vertrag: 12.000");
    EXPECT_EQ(rig.text(3952), "40.000");
    // The cast gives null when the control is not an animation, so the pointer is asserted before
    // use.
    const auto* anim = rig.view->states[rig.at(1336)].as<widget::Anim>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->playing);
    EXPECT_EQ(anim->frames.size(), 16u);
    // The dialog just reports Done or Cancel and starts nothing itself; the next step is left to
    // the screen that opened it. A click on a plain text keeps it open.
    EXPECT_EQ(rig.send(bid, ev::Click{rig.at(1)}), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(rig.send(bid, ev::Click{rig.at(2)}), Transition{transition::Close{answer::Cancel{}}});
    EXPECT_EQ(rig.send(bid, ev::Click{rig.at(3951)}), Transition{transition::Stay{}});

    // The same screen object serves both dialogs. For 290 it must fill that dialog's own ids, and
    // the two zero figures have no text to go to.
    rig.reopen(bid, 290, args::MarketFigures{{300'000, 1'000, 0, 0}, kTarget});
    EXPECT_EQ(rig.text(3957), "Angebot für Ben Lang");
    EXPECT_EQ(rig.text(3955), "Vorschlag: 1.000");
    EXPECT_EQ(rig.text(3956), "300.000");
    // Any other request leaves the dialog as loaded.
    rig.reopen(bid, 290, args::Plain{});
    // The untouched "%s" shows that the texts are not formatted at all without figures.
    EXPECT_EQ(rig.text(3957), "Angebot für %s");
}

TEST(MarketPatches, CaptionsFirstPopupsSecond) {
    const rch::DialogMap map = market_rig::market_dialogs();
    struct Case {
        std::uint16_t dialog;
        std::uint16_t caption;
        bool popup;
    };
    const Case cases[] = {{287, 9936, true}, {462, 9937, false}, {25, 9938, true}, {27, 9938, true},
                          {28, 9938, false}, {289, 9938, false}, {290, 9938, false}};
    for (const Case& c : cases) {
        const DialogTemplate& d = map.at(c.dialog);
        // Guards the fixed indices 0 and 1 used below.
        ASSERT_GE(d.controls.size(), 2u);
        EXPECT_EQ(d.controls[0].id, c.caption) << c.dialog;
        EXPECT_EQ(d.controls[0].text, d.title) << c.dialog;
        EXPECT_TRUE(d.controls[0].kind.get<rch::ControlKind::Text>() != nullptr);
        // Comparing the two truth values checks both directions: the popup must be second where it
        // is expected and must not be there otherwise.
        EXPECT_EQ(d.controls[1].id == std::optional<std::uint16_t>(9950), c.popup) << c.dialog;
        if (c.popup) {
            EXPECT_TRUE(d.controls[1].kind.get<rch::ControlKind::PopupList>() != nullptr);
        }
    }
    // In these dialogs the caption still comes first, but the popup, where there is one, is the
    // last control. Code that looks for 9950 at index 1 would miss it here.
    for (const std::uint16_t dialog : {306, 154, 155, 156}) {
        const DialogTemplate& d = map.at(dialog);
        EXPECT_EQ(d.controls.front().id, std::optional<std::uint16_t>(9935)) << dialog;
        EXPECT_EQ(d.controls.back().id == std::optional<std::uint16_t>(9950), dialog == 306 || dialog == 155) << dialog;
    }
    // A dialog the file lacks is left alone.
    rch::DialogMap none;
    // An empty map must stay empty: a patch that looked its dialog up with operator[] would insert
    // a blank one.
    mk::patch_dialog_287(none);
    screens::search::patch_dialogs(none);
    EXPECT_TRUE(none.empty());
}

}  // namespace market_approach_test
}  // namespace qz
