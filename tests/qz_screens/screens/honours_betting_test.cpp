// The betting office (dialogs 410 and 411) over the dialogs of the fixture kit and a small
// world: country 3 (base-data country 0) with four clubs from team 10, the current human
// (manager slot 0) manages club 1; his betting block, the offers and the shared block are made
// here. The stake scale goes in steps of 50.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "qz_core/finances/betting.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/honours/betting.hpp"
#include "qz_screens/screens/honours/honours.hpp"
#include "support/honours_pages.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace honours_betting_test {

namespace bets = screens::honours::betting;
using qz::betting::BetSlip;
using qz::betting::BettingState;

// The country number and the four clubs must agree with the base data made below and with the
// country written into the manager's record.
constexpr testkit::StatsCountry kBetCountry{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20};

// Builds the base data the screens read: the navigation bar, the stake scale and one country.
std::shared_ptr<BaseData> bet_base() {
    auto base = std::make_shared<BaseData>();
    base->rules.navigation_bar.positions.assign(testkit::honours_bar().begin(), testkit::honours_bar().end());
    // A single segment covers the whole 32-bit range, so a stake control at position n stands for
    // n x 50: position 6 is 300. The expected amounts and positions in the tests rest on this.
    base->rules.betting_scale.segments = {{0xFFFFFFFFu, 50}};
    CountryData country;
    country.nation_id = 3;
    country.clubs.resize(4);
    base->data_files.countries[0] = std::move(country);
    return base;
}

// Stores the low 16 bits in little-endian order, so -25 goes in as its two's complement. Both
// bytes at the offset must lie within the vector.
void bet_put16(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
    le::put_u16(&b[at], static_cast<std::uint16_t>(v));
}

// Holds everything a betting screen works on and plays the user. The contexts it hands out are
// built from its own game, dialog and state, so the rig must outlive them.
struct BetRig {
    rch::DialogTemplate d;
    // Texts are looked up by number. 4945 is the "no bet" entry that heads the choices on the
    // season page.
    Game game{{}, {}, bet_base(), {{2157, "%c %d"}, {2156, "%c %d.%03d"}, {4945, "keine Wette"}, {4488, "kein Tipp"}}, {}};
    SharedState state;
    View view;
    std::uint16_t dialog;

    // Sets up the world in order: globals and manager first, then the raw blocks, then the world
    // made from them, and last the view. A block has to be pushed before the world is made to be
    // part of it.
    BetRig(rch::DialogTemplate t, std::uint16_t number, std::int32_t money, std::uint16_t year = 2003,
           std::int16_t further_countries = 0)
        : d(std::move(t)), dialog(number) {
        testkit::WorldBuilder b;
        kBetCountry.set_up(b);
        testkit::put_i16(b.globals, 20, 1);
        // The year is stored twice, here in the globals and further down in the game state. Both
        // come from the same argument so that they cannot disagree.
        testkit::put_u16(b.globals, 66, year);
        testkit::put_i16(b.globals, 38, further_countries);
        b.managers.at(0).set_private_total(money);
        testkit::put_u16(b.managers.at(0), 30, 3);
        testkit::put_u16(b.managers.at(0), 32, 1);
        // The block belongs to manager slot 0 and starts as zeros, so a test begins with no stakes
        // until it stores some.
        b.blocks.push_back({"0x1c67ce0[0]", std::vector<std::uint8_t>(qz::betting::kBlockSize, 0)});
        std::vector<std::uint8_t> offers(7600, 0);
        // Three coaches of country slot 0: persons 501..503 with quotes 25, 95 and 1,234.
        bet_put16(offers, 3020, 3);
        const std::int32_t quotes[3] = {25, 95, 1234};
        for (int i = 0; i < 3; ++i) {
            // A count is followed by two lists of 16-bit numbers, persons from offset 202 and
            // quotes from 302, both relative to the count. The third coach, 503, is at 3226 and
            // his quote 1,234 at 3326.
            bet_put16(offers, 3020 + 202 + 2 * i, 501 + i);
            bet_put16(offers, 3020 + 302 + 2 * i, quotes[i]);
        }
        b.blocks.push_back({"0x1c65e88", offers});
        // Match records are 22 bytes apart, so the field at 16 of the first match is at 38 for the
        // second. The coach list has the same form as in the offers, a count and then persons from
        // 202, but no quotes are filled in here.
        std::vector<std::uint8_t> shared(6400, 0);
        shared[2] = 1;
        bet_put16(shared, 16, -25);       // match 1 of slot 0
        bet_put16(shared, 22 + 16, -5);   // match 2
        bet_put16(shared, 4272, 2);       // two coaches of slot 0 for the slips
        bet_put16(shared, 4272 + 202, 601);
        bet_put16(shared, 4272 + 204, 602);
        b.blocks.push_back({"0x1c645d8", shared});
        state.world = b.world();
        state.game.emplace();
        state.game->season_year = year;
        HumanManager h;
        h.has_club = 1;
        h.club = 1;
        // The screens build their caption from this name, which the tests expect as "Wetten Otto
        // Rehm".
        h.first_name = "Otto";
        h.last_name = "Rehm";
        state.game->humans.push_back(h);
        view = View::make(d, dialog);
    }
    ScreenContext context() { return ScreenContext{game, d, state}; }
    // The id must exist in the dialog, as the result is used without a check.
    std::size_t index(std::uint16_t id) const { return *screen::control_index(d, id); }
    const std::string& text(std::uint16_t id) const { return view.control_text(index(id)); }
    bool hidden(std::uint16_t id) const { return view.states[index(id)].hidden; }
    widget::Combo& combo(std::uint16_t id) { return *view.states[index(id)].as<widget::Combo>(); }
    // Stakes are set by spin fields in some places and sliders in others. Both share a base with
    // the value, so tests need not know which one they move.
    widget::Range& range(std::uint16_t id) {
        ControlState& s = view.states[index(id)];
        if (auto* spin = s.as<widget::Spin>()) return *spin;
        return *s.as<widget::Slider>();
    }
    // Reads from the world anew on each call, so a test sees what the screen has really stored and
    // not what it merely shows.
    BettingState betting() const { return qz::betting::load_state(*state.world, 0); }
    BetSlip slip(int k = 0) const { return qz::betting::slip(*state.world, 0, k); }
    template <class S> void open(S& screen) {
        ScreenContext c = context();
        screen.open(c, view, args::Plain{});
    }
    // Changes the widget first and then tells the screen, the order in which a real choice
    // arrives. The event goes straight to the screen without passing the view.
    template <class S> void pick(S& screen, std::uint16_t id, std::size_t item) {
        combo(id).selected = item;
        ScreenContext c = context();
        screen.event(c, view, ev::Row{index(id), item}, false);
    }
    // The value is a position of the control, not money: for a stake 6 means 300, for the rows of
    // a coupon it is the number itself.
    template <class S> void raise(S& screen, std::uint16_t id, std::int32_t value) {
        range(id).value = value;
        ScreenContext c = context();
        screen.event(c, view, ev::SetValue{index(id), value}, false);
    }
    template <class S> void tick(S& screen, std::uint16_t id, bool on) {
        // The toggle event names only the control, so the screen can learn the new state from
        // nowhere but the widget. It must be set beforehand.
        view.states[index(id)].as<widget::Check>()->checked = on;
        ScreenContext c = context();
        screen.event(c, view, ev::CheckToggle{index(id)}, false);
    }
};

TEST(SeasonBets, TheCoachItemsStoreNoneOrTheirOwnPersonAndQuote) {
    BetRig rig(testkit::season_bets_dialog(), 410, 5000);
    bets::SeasonBetsScreen screen;
    rig.open(screen);
    // Three coaches and the "no bet" entry in front of them make four items, so item k is coach
    // 500 + k.
    ASSERT_EQ(rig.combo(5164).items.size(), 4u);
    EXPECT_EQ(rig.combo(5164).items[0], "keine Wette");
    // Quotes are held in tenths. From 100 on the decimal is dropped, so 1,234 shows as 123,
    // although the stored bet keeps the full number.
    EXPECT_EQ(rig.combo(5164).items[3].substr(rig.combo(5164).items[3].find('\t')), "\t123");
    rig.pick(screen, 5164, 3);
    EXPECT_EQ(rig.betting().rows[0].values[3], 503);
    EXPECT_EQ(rig.betting().rows[0].values[4], 1234);
    rig.pick(screen, 5164, 0);
    // Choosing "no bet" stores -1 as the person, not 0, and clears the quote. The cast reads the
    // 16 bits as signed.
    EXPECT_EQ(static_cast<std::int16_t>(rig.betting().rows[0].values[3]), -1);
    EXPECT_EQ(rig.betting().rows[0].values[4], 0);
    EXPECT_EQ(rig.text(bets::kCaptionId), "Wetten Otto Rehm");
}

// In 2000 and 2002 both nation bets are hidden, in 2003 the first one shows. The flags follow the
// number of further countries: the first is there in any case, and with two further ones the flag
// 5153 shows while 5154 does not.
TEST(SeasonBets, NationBetsByYearAndTheFlagsOfTheSimulatedCountries) {
    for (const std::uint16_t year : {2000, 2002}) {
        BetRig rig(testkit::season_bets_dialog(), 410, 5000, year);
        bets::SeasonBetsScreen screen;
        rig.open(screen);
        EXPECT_TRUE(rig.hidden(5242) && rig.hidden(5243) && rig.hidden(5245) && rig.hidden(5246)) << year;
        // The money text of a hidden bet becomes a blank, not an empty string.
        EXPECT_EQ(rig.text(5241), " ");
        EXPECT_EQ(rig.text(5244), " ");
        EXPECT_FALSE(rig.hidden(5237));
        EXPECT_FALSE(rig.hidden(5151));
        for (std::uint16_t f = 5152; f <= 5155; ++f) EXPECT_TRUE(rig.hidden(f));
    }
    BetRig odd(testkit::season_bets_dialog(), 410, 5000, 2003, 2);
    bets::SeasonBetsScreen screen;
    odd.open(screen);
    EXPECT_FALSE(odd.hidden(5242));
    EXPECT_TRUE(odd.hidden(5245));
    EXPECT_FALSE(odd.hidden(5153));
    EXPECT_TRUE(odd.hidden(5154));
    EXPECT_EQ(odd.view.states[odd.index(5151)].as<widget::Anim>()->frames.front(), 1526);
}

TEST(SeasonBets, APositionOutsideTheQuotesShowsTheFirstItem) {
    BetRig rig(testkit::season_bets_dialog(), 410, 5000);
    auto& block = *rig.state.world->block("0x1c67ce0[0]");
    // Writes 18 quotes, 20 to 37, into the manager's own block. This comes before the state is
    // loaded, so that the state stored back below is based on it.
    bet_put16(block, 360, 18);
    for (int k = 0; k < 18; ++k) bet_put16(block, 362 + 2 * k, 20 + k);
    BettingState st = rig.betting();
    // Position 30 lies beyond the 18 on offer, as if left over from a longer list. The screen must
    // fall back to item 0 instead of selecting past the end.
    st.trailer_values[1] = 30;
    qz::betting::store_header(*rig.state.world, 0, st);
    bets::SeasonBetsScreen screen;
    rig.open(screen);
    EXPECT_EQ(rig.combo(5167).items.size(), 19u);
    EXPECT_EQ(rig.combo(5167).selected, 0u);
    // Position 1 has quote 20, shown as 2.0, since quotes below 100 keep their decimal.
    EXPECT_EQ(rig.combo(5167).items[1], " 1\t2.0");
}

// Another row already holds 800 of the 1,000, so 200 remain. The 300 asked for are cut to 200, and
// the slider goes back from position 6 to 4 to match.
TEST(SeasonBets, ARaiseThatDoesNotFitIsCutToTheLargestStepThatDoes) {
    BetRig rig(testkit::season_bets_dialog(), 410, 1000);
    BettingState st = rig.betting();
    st.rows[1].stakes[0] = 800;
    qz::betting::store_header(*rig.state.world, 0, st);
    bets::SeasonBetsScreen screen;
    rig.open(screen);
    rig.raise(screen, 5148, 6);  // 300 asked, 200 left
    EXPECT_EQ(rig.betting().rows[0].stakes[0], 200u);
    EXPECT_EQ(rig.range(5148).value, 4);
    EXPECT_EQ(rig.text(5150), "200");
    // A stake only reserves money here: the private total stays as it was, and the limit comes
    // from adding up the stakes.
    EXPECT_EQ(rig.state.world->managers[0].private_total(), 1000);
    EXPECT_EQ(qz::betting::format_quote(95), "9.5");
    EXPECT_EQ(qz::betting::format_quote(100), "10");
    EXPECT_EQ(qz::betting::format_quote(1234), "123");
}

TEST(SeasonBets, WithoutAWorldTheFlagsAreHiddenAndNothingIsStored) {
    BetRig rig(testkit::season_bets_dialog(), 410, 1000);
    // The rig always makes a world, so it is taken away again before the screen opens.
    rig.state.world.reset();
    bets::SeasonBetsScreen screen;
    rig.open(screen);
    // The range starts at 5151 here, because even the first flag, which otherwise shows, has no
    // country to stand for.
    for (std::uint16_t f = 5151; f <= 5155; ++f) EXPECT_TRUE(rig.hidden(f));
    // Only the caption and the private money (none without a world) are set; every bet keeps its
    // controls as the dialog loaded them.
    EXPECT_EQ(rig.text(bets::kCaptionId), "Wetten Otto Rehm");
    EXPECT_EQ(rig.text(5282), "0");
    for (const std::uint16_t combo : {5149, 5164, 5236, 5167}) EXPECT_TRUE(rig.combo(combo).items.empty()) << combo;
    for (const std::uint16_t money : {5150, 5163, 5234, 5241, 5166}) EXPECT_EQ(rig.text(money), "") << money;
    // A raise and a choice have nowhere to go: the stake stays where the user put it, its money
    // text is not written and nothing else moves.
    rig.raise(screen, 5148, 3);
    rig.pick(screen, 5164, 1);
    EXPECT_EQ(rig.range(5148).value, 3);
    EXPECT_EQ(rig.text(5150), "");
    EXPECT_EQ(rig.text(5282), "0");
}

TEST(BetSlips, TheCouponCostsItsCombinationsAndAMarkMoves) {
    BetRig rig(testkit::bet_slips_dialog(), 411, 5000);
    BetSlip s;
    s.per_combination = 2;
    // The bits 4, 2 and 1 are the three tips of a match, and 8 marks it. With one, two and three
    // tips on the first matches and one on each other, there are 1 x 2 x 3 = 6 combinations, which
    // at 2 each cost 12.
    s.matches = {4, 4 | 2, 4 | 2 | 1, 1, 1, 1, 1, 1, 1, 1, 1};
    s.matches[1] |= 8;
    qz::betting::store_slip(*rig.state.world, 0, 0, s);
    bets::BetSlipsScreen screen;
    rig.open(screen);
    EXPECT_EQ(rig.text(5168), "12");
    EXPECT_EQ(rig.text(5233), "2 x");
    EXPECT_TRUE(rig.view.states[rig.index(5222)].as<widget::Check>()->checked);
    // Only one match can carry the mark, so setting it on another must clear the old bit and the
    // old box as well.
    rig.tick(screen, 5225, true);  // the marked box of match 5
    EXPECT_EQ(rig.slip().matches[4] & 8, 8);
    EXPECT_EQ(rig.slip().matches[1] & 8, 0);
    EXPECT_FALSE(rig.view.states[rig.index(5222)].as<widget::Check>()->checked);
    // A match without a tip makes the product 0, so the whole coupon costs nothing.
    rig.tick(screen, 5189, false);  // match 1 loses its only tip
    EXPECT_EQ(rig.text(5168), "0");
    // The stored -25 and -5 are tenths and are cut toward zero, which gives -2 and 0.
    EXPECT_EQ(rig.text(5249), "-2");
    EXPECT_EQ(rig.text(5250), "0");
}

// With one tip per match there is one combination, so the rows are the price. Five rows exceed the
// 3 available and the old value 2 comes back. It is not cut to 3, unlike a stake that is too high.
// Exactly 3 is accepted.
TEST(BetSlips, RowsOverTheBudgetAreRestored) {
    BetRig rig(testkit::bet_slips_dialog(), 411, 3);
    BetSlip s;
    s.per_combination = 2;
    s.matches.fill(1);
    qz::betting::store_slip(*rig.state.world, 0, 0, s);
    bets::BetSlipsScreen screen;
    rig.open(screen);
    rig.raise(screen, 5170, 5);
    EXPECT_EQ(rig.slip().per_combination, 2);
    EXPECT_EQ(rig.range(5170).value, 2);
    rig.raise(screen, 5170, 3);
    EXPECT_EQ(rig.slip().per_combination, 3);
}

TEST(BetSlips, NumberBetRaisesStopAtThePrivateMoney) {
    BetRig rig(testkit::bet_slips_dialog(), 411, 300);
    bets::BetSlipsScreen screen;
    rig.open(screen);
    // The 500 asked for are cut to the 300 there are, which is position 6. Asking for 400
    // afterwards leaves the bet at 300.
    rig.raise(screen, 5186, 10);  // 500 asked
    EXPECT_EQ(rig.slip().slip_value, 300);
    EXPECT_EQ(rig.range(5186).value, 6);
    rig.raise(screen, 5186, 8);
    EXPECT_EQ(rig.slip().slip_value, 300);
    // Another slip's number bet finds nothing left.
    ScreenContext c = rig.context();
    // From here on the controls act on slip 1. The money is shared by all slips, so what slip 0
    // holds is missing here.
    screen.show_slip(c, rig.view, 1);
    rig.raise(screen, 5186, 2);
    EXPECT_EQ(rig.slip(1).slip_value, 0);
    // The number bet of slip 0 holds all 300: nothing is left for a player stake either.
    rig.raise(screen, 5184, 7);
    EXPECT_EQ(rig.slip(1).fixed_a, 0);
}

// With money 300 held by a number bet, every other raise finds nothing left: the stakes never
// reach more than the private money.
TEST(BetSlips, ANumberBetHoldsItsMoneyAgainstEveryOtherRaise) {
    // One way to spend more money: the action, how to read the stake it would change, and the
    // start values that keep the coupon free of charge until then.
    struct Raise {
        const char* what;
        std::function<void(BetRig&, bets::BetSlipsScreen&)> act;
        std::function<std::int64_t(const BetSlip&)> stake;
        std::int16_t rows = 1;  // with match 1 untipped the coupon costs 0 until a case adds to it
        std::uint8_t first_match = 0;
    };
    const std::vector<Raise> raises = {
        {"player stake", [](BetRig& r, bets::BetSlipsScreen& s) { r.raise(s, 5184, 2); },
         [](const BetSlip& b) { return std::int64_t{b.fixed_a}; }},
        {"coach stake", [](BetRig& r, bets::BetSlipsScreen& s) { r.raise(s, 5162, 2); },
         [](const BetSlip& b) { return std::int64_t{b.fixed_b}; }},
        {"marked stake", [](BetRig& r, bets::BetSlipsScreen& s) { r.raise(s, 5171, 2); },
         [](const BetSlip& b) { return std::int64_t{b.per_marked}; }},
        {"rows", [](BetRig& r, bets::BetSlipsScreen& s) { r.raise(s, 5170, 2); },
         [](const BetSlip& b) { return std::int64_t{b.per_combination}; }, 0, 1},
        {"tip box", [](BetRig& r, bets::BetSlipsScreen& s) { r.tick(s, 5189, true); },
         [](const BetSlip& b) { return std::int64_t{b.matches[0] & 4}; }},
    };
    for (const Raise& raise : raises) {
        SCOPED_TRACE(raise.what);
        BetRig rig(testkit::bet_slips_dialog(), 411, 300);
        BetSlip s;
        s.per_combination = raise.rows;
        s.matches.fill(1);
        s.matches[0] = raise.first_match;
        // One match is marked from the start, so that the stake on the marked match has something
        // to apply to.
        s.matches[1] |= 8;
        qz::betting::store_slip(*rig.state.world, 0, 0, s);
        bets::BetSlipsScreen screen;
        rig.open(screen);
        rig.raise(screen, 5186, 6);
        // Everything after this needs the number bet to hold all the money, so the test stops here
        // if it does not.
        ASSERT_EQ(rig.slip().slip_value, 300);
        const std::int64_t before = raise.stake(rig.slip());
        raise.act(rig, screen);
        EXPECT_EQ(raise.stake(rig.slip()), before);
        // The number bet is added by hand because the total does not include it. With 300 held by
        // it, the other stakes together must come to 0.
        EXPECT_LE(qz::betting::total_stake(*rig.state.world, 0) + std::int64_t{rig.slip().slip_value}, 300);
    }
}

TEST(BetSlips, AFixedCoachBetShowsOneLockedItem) {
    BetRig rig(testkit::bet_slips_dialog(), 411, 300);
    BetSlip s;
    // The flag makes the coach bet a fixed one. Its only item is locked, its stake control gives
    // way to another one, and even a choice sent to the screen must leave person 601 in place.
    s.flag = 1;
    s.values[1] = 601;
    qz::betting::store_slip(*rig.state.world, 0, 0, s);
    bets::BetSlipsScreen screen;
    rig.open(screen);
    EXPECT_EQ(rig.combo(5164).items.size(), 1u);
    EXPECT_TRUE(rig.combo(5164).locked);
    EXPECT_TRUE(rig.hidden(5162));
    EXPECT_FALSE(rig.hidden(5335));
    rig.pick(screen, 5164, 0);
    EXPECT_EQ(rig.slip().values[1], 601);

    // The counterpart without the flag: "no bet" and the two coaches of the shared block make
    // three items, and item 2 stores person 602.
    BetRig open_bet(testkit::bet_slips_dialog(), 411, 300);
    bets::BetSlipsScreen other;
    open_bet.open(other);
    EXPECT_EQ(open_bet.combo(5164).items.size(), 3u);
    EXPECT_FALSE(open_bet.hidden(5162));
    EXPECT_TRUE(open_bet.hidden(5335));
    open_bet.pick(other, 5164, 2);
    EXPECT_EQ(open_bet.slip().values[1], 602);
}

// The same menu item leads to different dialogs by the half week of the season: 410 at 5, 411 at
// 11, and 380 at both 9 and 93.
TEST(BettingOffice, ThePersonalPageOpensTheDialogOfTheSeasonsTime) {
    struct Case {
        std::uint16_t half_week;
        std::uint16_t dialog;
    };
    for (const Case& k : {Case{5, 410}, Case{11, 411}, Case{9, 380}, Case{93, 380}}) {
        BetRig rig(testkit::personal_page_dialog(), 175, 0);
        // Written straight into the finished world, before the page is opened, so the page finds
        // it whenever it reads the date.
        testkit::put_u16(rig.state.world->globals, 74, k.half_week);
        screens::honours::HonoursScreen page;
        rig.open(page);
        ScreenContext c = rig.context();
        const Transition t = page.event(c, rig.view, ev::Item{rig.index(screens::honours::kMarketChoice), 1}, false);
        const auto* open = std::get_if<transition::Open>(&t);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->request.dialog, k.dialog) << k.half_week;
    }
    // An open request carries only a dialog number, so both betting numbers must also be known to
    // the registry that maps dialogs to screens.
    const auto map = registry::dialog_map(registry::screen_registry());
    EXPECT_TRUE(map.contains(410));
    EXPECT_TRUE(map.contains(411));
}

}  // namespace honours_betting_test
}  // namespace qz
