// The squad list (dialog 216) over the squad rig's club: its rows, summary and colours, the
// actions chosen in 5657 and what their child dialogs' answers do.
#include <gtest/gtest.h>

#include "qz_core/players/transfers.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/screens/squad/squad_list_screen.hpp"
#include "squad_rig.hpp"

namespace qz {
namespace squad_list_screen_test {

namespace sq = screens::squad;
using squad_rig::rig_cells;
using squad_rig::rig_index;
using squad_rig::rig_message;
using squad_rig::rig_opens;
using squad_rig::SquadRig;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

// Bit of the player's byte 591 that gives his row the colour of a listed player. Bit 0x80 of the
// same byte marks a special contract.
constexpr std::uint16_t kListedBit = 0x01;

struct ListRig : SquadRig {
    View view;
    sq::SquadListScreen screen;

    // Day 98 is early enough for a transfer listing; the test of the late day passes its own.
    void open(std::uint64_t day = 98) {
        start(day);
        view = View::make(dialog(216), 216);
        ScreenContext c = context(216);
        screen.open(c, view, args::Plain{});
    }
    // The event as the host passes it: the view's own reaction first.
    Transition send(const UiEvent& event) {
        // An event that the view does not accept ends here, and the screen is not called.
        if (!view.handle_event(dialog(216), event)) return transition::Stay{};
        ScreenContext c = context(216);
        return screen.event(c, view, event, false);
    }
    // Plays the part of a closing child dialog. The child is never really opened, so the row pick
    // that sets the screen's pending step must come first, or the answer has nothing to refer to.
    Transition answer(CycleAnswer a) {
        ScreenContext c = context(216);
        return screen.returned(c, view, a);
    }
    std::size_t at(std::uint16_t id) const { return rig_index(dialog(216), id); }
    // The enumerator's value is used as the item's index in 5657, so the enum and the items must
    // keep the same order.
    Transition choose_action(sq::SquadAction a) { return send(ev::Item{at(5657), static_cast<std::size_t>(a)}); }
    // `row` is the line on the screen. After sorting it can differ from the player's place in the
    // squad, which the row's value holds.
    Transition pick_row(std::size_t row) { return send(ev::Row{at(3298), row}); }
    const widget::List& list() const { return *view.states[at(3298)].as<widget::List>(); }
    std::vector<std::string> row(std::size_t r) const { return rig_cells(list().items.at(r)); }
    std::string text(std::uint16_t id) const { return view.control_text(at(id)); }
    // One player of the rig's club, listed only where a test lists him.
    Player& one(std::uint16_t id = 21) { return add(id); }
};

TEST(SquadListSummary, CountAndAverageStrength) {
    struct Case {
        std::vector<std::uint8_t> strengths;
        std::string summary;
    };
    // The average is rounded to one decimal with ties going up: 25 / 4 = 6.25 reads 6.3. An empty
    // squad has its own text, so nothing is divided by 0.
    const Case cases[] = {
        {{7}, "1 Spieler, Schnitt 7.0"},
        {{6, 7}, "2 Spieler, Schnitt 6.5"},
        {{6, 6, 6, 7}, "4 Spieler, Schnitt 6.3"},
        {{}, "Keine Spieler"},
    };
    for (const Case& c : cases) {
        ListRig rig;
        for (std::size_t i = 0; i < c.strengths.size(); ++i) rig.add(static_cast<std::uint16_t>(21 + i), 6, c.strengths[i]);
        rig.open();
        EXPECT_EQ(rig.text(3299), c.summary);
        EXPECT_EQ(rig.list().items.size(), c.strengths.size());
    }
}

TEST(SquadListRows, PositionOrderIsTheClassicExchangeSort) {
    ListRig rig;
    // Two players share a position to make the method of sorting visible. The first comparison
    // leaves them alone; then the third swaps with the first and the order is 2, 1, 0. A stable
    // sort would give 2, 0, 1.
    rig.add(21, 2);
    rig.add(22, 2);
    rig.add(23, 1);
    rig.open();
    // Keys 0, 1, 2 with positions 2, 2, 1: the third, the second, the first.
    EXPECT_EQ(rig.list().row_values, (std::vector<std::uint64_t>{2, 1, 0}));
}

TEST(SquadListRows, ContractMarkerPriceAndColour) {
    ListRig rig;
    rig.add(21);                                          // ends this season
    put_u16(rig.b.players[21], 316, squad_rig::kRigYear);
    put_u8(rig.b.players[21], 591, kListedBit);
    rig.add(22);                                          // ends next season
    // The year takes the low 12 bits. The 0x3000 above it must not show in the cell, which reads
    // "1999".
    put_u16(rig.b.players[22], 316, static_cast<std::uint16_t>(0x3000 | (squad_rig::kRigYear + 1)));
    put_u16(rig.b.players[22], 318, 0x100);
    // The price is stored in units of 10,000: 25 reads "250.000".
    put_u16(rig.b.players[22], 310, 25);
    rig.add(23);                                          // a special contract
    put_u8(rig.b.players[23], 591, 0x80);
    // The wage is stored in thousands: 40 reads "40.000".
    put_u16(rig.b.players[23], 304, 40);
    rig.open();

    const auto ended = rig.row(0);
    const auto next = rig.row(1);
    const auto special = rig.row(2);
    // Stops the test if the row is shorter, as the cells up to index 14 are read next.
    ASSERT_EQ(ended.size(), 15u);
    EXPECT_EQ(ended[12], "-");
    EXPECT_EQ(ended[13], "");
    EXPECT_EQ(ended[14], "-");  // no price
    EXPECT_EQ(next[12], "1999");
    EXPECT_EQ(next[13], "*");
    EXPECT_EQ(next[14], "250.000");
    EXPECT_EQ(special[12], "Sonder");
    EXPECT_EQ(special[13], "");
    EXPECT_EQ(special[11], "40.000");
    EXPECT_EQ(rig.list().row_colours,
              (std::vector<std::optional<Rgb>>{sq::kListedRow, sq::kBlockedRow, sq::kPlainRow}));
    // The line below the list gives the sum of the wages. Only the third player was given one.
    EXPECT_EQ(rig.text(6046), "Gehalt: 40.000");
}

TEST(SquadListActions, NothingWithoutAnActionThenEveryRowTakesIt) {
    ListRig rig;
    rig.add(21);
    rig.add(22);
    rig.open();
    EXPECT_EQ(rig.pick_row(1), Transition{transition::Stay{}});
    // Choosing an action opens nothing; the screen just remembers it until a row is picked.
    EXPECT_EQ(rig.choose_action(sq::SquadAction::Bonus), Transition{transition::Stay{}});
    EXPECT_EQ(rig.screen.action(), sq::SquadAction::Bonus);
    EXPECT_EQ(rig.pick_row(0), rig_opens(195, args::PersonRef{0}));
    // The action stays in force after the first pick, so the same dialog opens for one player
    // after another until a different action is chosen.
    EXPECT_EQ(rig.pick_row(1), rig_opens(195, args::PersonRef{1}));
    EXPECT_EQ(rig.choose_action(sq::SquadAction::Fine), Transition{transition::Stay{}});
    EXPECT_EQ(rig.pick_row(1), rig_opens(85, args::PersonRef{1}));
}

TEST(SquadListActions, ItemsFromFiveOnCannotBeChosen) {
    ListRig rig;
    rig.one();
    rig.open();
    const std::size_t actions = rig.at(5657);
    for (std::size_t item = 0; item < 7; ++item) {
        // Disabled targets are kept as event keys, so a single item of a control can be switched
        // off while the control itself stays usable.
        const bool off = std::find(rig.view.disabled.begin(), rig.view.disabled.end(), TargetKey{ev::Item{actions, item}}) !=
                         rig.view.disabled.end();
        EXPECT_EQ(off, item >= 5) << item;
    }
}

TEST(SquadListPopup, TheNextEventOnlyClosesIt) {
    ListRig rig;
    rig.add(21);
    rig.add(22);
    rig.open();
    // The action is chosen first, so that a row pick would have an effect if the pop-up did not
    // swallow it.
    rig.choose_action(sq::SquadAction::Bonus);
    const std::size_t popup = rig.at(sq::kPopupId);
    EXPECT_EQ(rig.send(ev::SecondaryClick{element::Row{rig.at(3298), 1}}), Transition{transition::Stay{}});
    // ASSERT, since the checks that follow mean nothing if no pop-up is showing.
    ASSERT_EQ(rig.screen.popup_row(), std::optional<std::uint64_t>(1));
    EXPECT_FALSE(rig.view.states[popup].hidden);
    EXPECT_EQ(rig.view.states[popup].as<widget::PopupList>()->items,
              (std::vector<std::string>{"Info", "Sperren", "Prämie", "Strafe"}));
    // A row pick while the pop-up shows: the bonus action is not taken, the pop-up closes.
    EXPECT_EQ(rig.pick_row(0), Transition{transition::Stay{}});
    EXPECT_FALSE(rig.screen.popup_row());
    EXPECT_TRUE(rig.view.states[popup].hidden);
    // The swallowed pick did not cost the chosen action: the same pick now opens the bonus dialog.
    EXPECT_EQ(rig.pick_row(0), rig_opens(195, args::PersonRef{0}));
    // A click on OK while the pop-up shows only closes the pop-up too.
    rig.send(ev::SecondaryClick{element::Row{rig.at(3298), 0}});
    // It takes two clicks to leave. The first is used up by the pop-up, and the second reaches the
    // button.
    EXPECT_EQ(rig.send(ev::Click{rig.at(1)}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.send(ev::Click{rig.at(1)}), Transition{transition::Close{answer::Done{}}});
}

TEST(SquadListPopup, InfoLeavesTheRowsLastFirstForThePlayerPages) {
    ListRig rig;
    // Positions 3, 1, 2 sort the rows to the squad places 1, 2, 0, so that row, place and player
    // number all differ.
    rig.add(21, 3);
    rig.add(22, 1);
    rig.add(23, 2);
    rig.open();
    rig.send(ev::SecondaryClick{element::Row{rig.at(3298), 2}});
    // Row 2 shows squad place 0, and the reference carries the place and not the row.
    EXPECT_EQ(rig.send(ev::Item{rig.at(sq::kPopupId), 0}), rig_opens(399, args::PersonRef{0}));
    // The rows 1, 2, 0 read from the last to the first. The order is left in the shared state,
    // because the opened dialog itself is given only one reference.
    EXPECT_EQ(rig.state.player_refs, (std::optional<std::vector<std::uint64_t>>{{0, 2, 1}}));
    rig.send(ev::SecondaryClick{element::Row{rig.at(3298), 0}});
    EXPECT_EQ(rig.send(ev::Item{rig.at(sq::kPopupId), 3}), rig_opens(85, args::PersonRef{1}));
}

TEST(SquadListButtons, RelationsAndOk) {
    ListRig rig;
    rig.one();
    rig.open();
    EXPECT_EQ(rig.send(ev::Click{rig.at(6280)}), rig_opens(500, args::Plain{}));
    EXPECT_EQ(rig.send(ev::Click{rig.at(1)}), Transition{transition::Close{answer::Done{}}});
}

TEST(SquadListTransfer, LateDayAndTheFiveListingsLimit) {
    // Day 217 of the season: too late.
    {
        ListRig rig;
        rig.one();
        rig.open(217);
        rig.choose_action(sq::SquadAction::TransferList);
        EXPECT_EQ(rig.pick_row(0), rig_message(3192));
    }
    // Listings in state 2 or 3 of the club plus the incoming deals of kind 1 count.
    for (const int counted : {4, 5}) {
        ListRig rig;
        rig.one();
        // Luck is looked up by the player's number modulo 30, in words of two bytes. Without this
        // value he would be turned down before the number of listings matters.
        testkit::put_i16(rig.b.luck, 2 * (21 % 30), 6);
        std::vector<testkit::ListingSpec> listings;
        // The listings make up all but one of the count, and the deal below adds the last. Their
        // states alternate between 2 and 3, since both kinds count. The listed players are not in
        // the squad, so it is the club in the entry that decides.
        for (int k = 0; k < counted - 1; ++k) {
            listings.push_back({static_cast<std::uint16_t>(40 + k), 0, static_cast<std::uint8_t>(2 + k % 2), 1,
                                static_cast<std::uint8_t>(squad_rig::kRigLand.country), squad_rig::kRigClub});
        }
        rig.block("0x1c49278", testkit::transfer_list_block(listings));
        testkit::DealRowSpec incoming;
        incoming.player = 60;
        incoming.seller_country = 7;
        incoming.seller_club = 2;
        incoming.buyer_country = static_cast<std::uint8_t>(squad_rig::kRigLand.country);
        // The rig's club is the buyer here. A deal of kind 1 uses up a place just as a listing
        // does.
        incoming.buyer_club = squad_rig::kRigClub;
        incoming.terms_as_stored = 1;
        rig.block("0x1be0b40", testkit::deals_block({incoming}));
        rig.open();
        rig.choose_action(sq::SquadAction::TransferList);
        // Three listings and one deal still leave room for a fifth. With four listings and the
        // deal the limit is reached, and a text comes instead of the listing dialog.
        if (counted == 4) {
            EXPECT_EQ(rig.pick_row(0), rig_opens(292, args::Number{21}));
            // The listing dialog writes the list itself, so all that is left for its return is to
            // refresh the rows.
            EXPECT_EQ(rig.screen.pending().kind, sq::PendingKind::Refresh);
        } else {
            EXPECT_EQ(rig.pick_row(0), rig_opens(380, args::TextWithNumber{5, 2358}));
        }
    }
}

TEST(SquadListTransfer, RefusalsInTheirOrder) {
    struct Case {
        const char* what;
        std::uint16_t player;
        std::uint16_t flags_318;
        std::uint8_t flags_591;
        std::uint16_t word_300;
        std::uint16_t last_year;
        Transition expected;
    };
    const auto year = static_cast<std::uint16_t>(squad_rig::kRigYear);
    // Where it can, a case also carries the reasons that are tested later, which proves the order.
    // The special contract is blocked and engaged as well, and the blocked player is engaged too.
    // 17000 and 17001 sit on either side of the slot limit.
    const Case cases[] = {
        {"highest slot", 17001, 0, 0, 0, year + 2, rig_message(4445)},
        {"special contract", 21, 0x100, 0x80, 1, year + 2, rig_message(3135)},
        {"blocked", 21, 0x100, 0, 1, year + 2, rig_message(2215)},
        {"engaged", 21, 0, 0, 1, year + 2, rig_message(2381)},
        {"one season left", 21, 0, 0, 0, year + 1, rig_message(4179)},
        {"no luck", 21, 0, 0, 0, year + 2, rig_opens(380, args::TextWithPlayer{4180, 21})},
        {"the last game slot", 17000, 0, 0, 0, year + 2, rig_opens(380, args::TextWithPlayer{4180, 17000})},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case, so that no flag or pending step carries over to the next.
        ListRig rig;
        Player& p = rig.add(c.player);
        put_u16(p, 318, c.flags_318);
        put_u8(p, 591, c.flags_591);
        put_u16(p, 300, c.word_300);
        put_u16(p, 316, c.last_year);
        rig.open();
        rig.choose_action(sq::SquadAction::TransferList);
        EXPECT_EQ(rig.pick_row(0), c.expected) << c.what;
    }
}

TEST(SquadListContract, HighestSlotsAndTheWishForAnExtension) {
    ListRig rig;
    rig.add(17001);
    rig.add(22);
    // The bit 0x2000 of word 318 is the player's wish for an extension. With it the action asks
    // first instead of going to the talk.
    put_u16(rig.b.players[22], 318, 0x2000);
    rig.open();
    rig.choose_action(sq::SquadAction::Contract);
    EXPECT_EQ(rig.pick_row(0), rig_message(4444));
    EXPECT_EQ(rig.pick_row(1), rig_opens(305, args::Number{22}));
    // The player's number is kept in the pending step, because the answer itself only says yes or
    // no.
    EXPECT_EQ(rig.screen.pending(), (sq::Pending{sq::PendingKind::ExtensionQuestion, 22, 0}));

    // Yes: one more season, the wish is granted and the list shows the new year.
    EXPECT_EQ(rig.answer(answer::Done{}), Transition{transition::Stay{}});
    // The mask leaves out the upper four bits of the word, which are not part of the year. 1998 +
    // 3 is 2001, the year the row shows below.
    EXPECT_EQ(rig.player(22).contract_word() & 0x0FFF, squad_rig::kRigYear + 3);
    // The wish is used up, so choosing the action again does not bring the same question.
    EXPECT_EQ(rig.player(22).flags_318() & 0x2000, 0);
    EXPECT_EQ(rig.player(22).flags_400() & 0x20, 0x20u);  // not content with his terms: marked
    EXPECT_EQ(rig.row(1)[12], "2001");
    // The step is done and cleared, so a later answer cannot extend the contract a second time.
    EXPECT_EQ(rig.screen.pending().kind, sq::PendingKind::None);
}

TEST(SquadListContract, NoToTheWishGoesOnToTheTalk) {
    ListRig rig;
    rig.add(22);
    put_u16(rig.b.players[22], 318, 0x2000);
    // The same bit that a granted extension leaves on a player who is not content with his terms.
    put_u32(rig.b.players[22], 400, 0x20);  // no satisfaction test
    rig.open();
    rig.choose_action(sq::SquadAction::Contract);
    rig.pick_row(0);
    // "No" does not end the action: the talk is opened straight from the answer, with its own
    // pending step in place of the question's.
    EXPECT_EQ(rig.answer(answer::Cancel{}), rig_opens(412, args::PlannerValue{22, 12}));
    EXPECT_EQ(rig.screen.pending(), (sq::Pending{sq::PendingKind::TalkAppointment, 22, 0}));
    // The wish stays on the player, as it was not granted.
    EXPECT_EQ(rig.player(22).flags_318() & 0x2000, 0x2000);
}

TEST(SquadListRelease, StrongPlayersGetTheDialogOthersAreListed) {
    // The two values lie on either side of the limit for the first three of the seven bytes: 90 +
    // 90 + 90 = 270 gets the dialog, and 269 does not.
    for (const int third : {90, 89}) {
        ListRig rig;
        Player& p = rig.one();
        for (std::size_t k = 0; k < 7; ++k) put_u8(p, 623 + k, k < 2 ? 90 : k == 2 ? static_cast<std::uint8_t>(third) : 100);
        // A wage is needed for the severance pay to be above 0.
        put_u16(p, 304, 120);
        rig.block("0x1c49278", testkit::transfer_list_block({}));
        rig.open();
        rig.choose_action(sq::SquadAction::Release);
        const Transition t = rig.pick_row(0);
        if (third == 90) {  // 270 and 670
            EXPECT_EQ(t, rig_opens(205, args::Number{21}));
            EXPECT_EQ(rig.screen.pending().kind, sq::PendingKind::ReleaseDialog);
            // The pay is worked out when the dialog opens and kept for the answer, which carries
            // only the choice.
            EXPECT_GT(rig.screen.pending().amount, 0);
        } else {  // 269: listed at once
            EXPECT_EQ(t, rig_message(3846));
            EXPECT_EQ(qz::transfers::transfer_listing_flag(*rig.state.world, 21), std::optional<std::uint8_t>(1));
            // The list entry is already written when the message shows; the answer to it brings
            // the new colour into the row.
            EXPECT_EQ(rig.answer(answer::Done{}), Transition{transition::Stay{}});
            EXPECT_EQ(rig.list().row_colours.at(0), std::optional<Rgb>(sq::kListedRow));
        }
    }
}

TEST(SquadListRelease, AnOldPlayerRefusesByTheDraw) {
    ListRig rig;
    Player& p = rig.one();
    // Full values put him well above the limit, so the release dialog opens and the refusal can
    // only come from its answer.
    for (std::size_t k = 0; k < 7; ++k) put_u8(p, 623 + k, 100);
    rig.birth(21, 1967);  // 31 in the autumn of 1998
    rig.block("0x1c49278", testkit::transfer_list_block({}));
    rig.open();
    rig.choose_action(sq::SquadAction::Release);
    ASSERT_EQ(rig.pick_row(0), rig_opens(205, args::Number{21}));
    // Copied after the row was picked, so the comparison covers only the draw made for the answer.
    GameRng twin = rig.state.game->rng;
    const std::uint16_t expected = twin.below(2) == 0 ? 2180 : 2179;

    // 3 is the release dialog's answer for item 1 with the box ticked.
    EXPECT_EQ(rig.answer(answer::Choice{3}), rig_message(expected));
    EXPECT_EQ(rig.state.game->rng.s1, twin.s1);  // one draw, no more
    EXPECT_EQ(rig.state.game->rng.s2, twin.s2);
    // The refusal has a price: the first of the seven bytes drops from 100 to 95.
    EXPECT_EQ(rig.player(21).get_at<records::U8>(623, "test"), 95);
    // He is not put on the list either, so apart from that loss things stay as they were.
    EXPECT_FALSE(qz::transfers::transfer_listing_flag(*rig.state.world, 21));
}

TEST(SquadListRelease, TheFirstItemListsWithTheSeverancePay) {
    ListRig rig;
    Player& p = rig.one();
    for (std::size_t k = 0; k < 7; ++k) put_u8(p, 623 + k, 100);
    put_u16(p, 304, 120);
    rig.block("0x1c49278", testkit::transfer_list_block({}));
    rig.open();
    rig.choose_action(sq::SquadAction::Release);
    rig.pick_row(0);
    // Read before the answer is given, because the answer uses up the pending step.
    const std::int32_t pay = rig.screen.pending().amount;
    EXPECT_EQ(rig.answer(answer::Choice{1}), Transition{transition::Stay{}});
    // Flag 2 here, against 1 for the weaker player who is listed without the dialog.
    EXPECT_EQ(qz::transfers::transfer_listing_flag(*rig.state.world, 21), std::optional<std::uint8_t>(2));
    // The pay is stored in thousands, and the division drops the rest.
    EXPECT_EQ(rig.player(21).get_at<records::U16>(464, "test"), pay / 1000);
}

TEST(SquadListRelease, ListedPlayerIsAskedAboutTakingHimOff) {
    ListRig rig;
    rig.one();
    // The third value is the entry's state, here 1. The list entry and the player's bit are set
    // together, because the row colour and the listing flag are checked separately below.
    rig.block("0x1c49278", testkit::transfer_list_block({{21, 0, 1, 1, 3, 1}}));
    put_u8(rig.b.players[21], 591, kListedBit);
    rig.open();
    rig.choose_action(sq::SquadAction::Release);
    EXPECT_EQ(rig.pick_row(0), rig_opens(384, args::TextWithPlayer{4072, 21}));
    // "Yes" takes the entry out of the list and clears the colour bit in one go. Were only one of
    // them undone, one of the two checks below would fail.
    EXPECT_EQ(rig.answer(answer::Done{}), Transition{transition::Stay{}});
    EXPECT_FALSE(qz::transfers::transfer_listing_flag(*rig.state.world, 21));
    EXPECT_EQ(rig.list().row_colours.at(0), std::optional<Rgb>(sq::kPlainRow));
}

TEST(SquadListRegistry, ServesTheSquadDialogsAndRunsTheirPatches) {
    const auto registry = registry::screen_registry();
    for (const std::uint16_t dialog : {216, 292, 205, 500, 305, 262}) {
        // A dialog is named twice, in the registry's entry and by the screen itself. Both are
        // checked, so that neither list can be changed without the other.
        const auto it = std::find_if(registry.begin(), registry.end(), [&](const RegisteredScreen& r) {
            return std::find(r.dialogs.begin(), r.dialogs.end(), dialog) != r.dialogs.end();
        });
        ASSERT_NE(it, registry.end()) << dialog;
        ASSERT_NE(it->screen, nullptr) << dialog;
        const auto served = it->screen->dialogs();
        EXPECT_NE(std::find(served.begin(), served.end(), dialog), served.end()) << dialog;
    }
    for (const auto& step : patches::patch_steps()) {
        // The steps are found by name, so renaming one of them means changing it here too.
        if (step.name == "squad::patch_dialog_216" || step.name == "squad::patch_dialogs") {
            EXPECT_TRUE(step.built) << step.name;
        }
    }
}

}  // namespace squad_list_screen_test
}  // namespace qz
