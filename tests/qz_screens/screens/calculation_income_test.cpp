// The calculation pages of the club's income: ticket prices with the coming home matches (137),
// advertising (125) and its contract (246), merchandise (115) and the contractor's page (130),
// served by the real registry on the finance rig's club world.
#include <gtest/gtest.h>

#include "qz_core/finances/presale.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/kalkulation.hpp"
#include "qz_screens/screens/finances/kalkulation_income.hpp"
#include "finance_rig.hpp"
#include "support/league_builder.hpp"

namespace qz {
namespace calculation_income_test {

namespace kalk = screens::kalkulation;
using finance_rig::Rig;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u8;

const Transition kDone = transition::Close{answer::Done{}};
const Transition kStay = transition::Stay{};

// The level texts do not have rising numbers: levels 0, 1, 2 and 3 use 1005, 1003, 1002 and 1004.
// Naming them L0 to L3 makes a level mapped by plain counting show up in the list rows.
const std::map<std::uint16_t, std::string> kIncomeTexts = {
    {1777, "%1.%2.%3"}, {1005, "L0"}, {1003, "L1"}, {1002, "L2"}, {1004, "L3"}, {1692, "Liga"}, {1694, "Pokal"},
    {3668, "Schnitt %d"}, {3312, "Vorverkauf %d"}, {1083, "drei"}, {1587, "%d Jahre"}, {1628, "Fanartikel GmbH"}};

// Makes a page with the two buttons and the slider that the pages share, adds the wanted ids by
// kind and runs the real patch over it. The title "Seite" with the number later appears as the
// page's caption.
rch::DialogTemplate income_dialog(std::uint16_t number, std::initializer_list<std::uint16_t> texts,
                                  std::initializer_list<std::uint16_t> buttons = {}, std::initializer_list<std::uint16_t> spins = {},
                                  std::initializer_list<std::uint16_t> pictures = {}, std::optional<std::uint16_t> list = {}) {
    testkit::DialogBuilder b("Seite " + std::to_string(number));
    b.button(1, 1272);
    b.button(2, 1260);
    b.control(rch::ControlKind::Slider{}, {0, 0, 120, 20}, kalk::kNavigationSlider);
    for (std::uint16_t id : texts) b.control(rch::ControlKind::Text{}, {0, 0, 80, 14}, id);
    // The visible caption "B" lets a test tell a button the page has blanked with "---" from one
    // it did not touch.
    for (std::uint16_t id : buttons) b.control(rch::ControlKind::Button{}, {0, 0, 80, 20}, id, "B");
    for (std::uint16_t id : spins) b.control(rch::ControlKind::Spin{}, {0, 0, 16, 20}, id);
    for (std::uint16_t id : pictures) b.control(rch::ControlKind::Static{}, {0, 0, 60, 20}, id);
    if (list) b.control(rch::ControlKind::List{}, {0, 0, 400, 200}, *list);
    rch::DialogMap map;
    map[number] = b.build();
    kalk::patch_dialogs(map);
    return map[number];
}

// Expected amounts go through the same formatter as the page, so the tests compare sums and do not
// depend on how money is written.
std::string income_money(const Rig& rig, std::int64_t amount) { return money_text(rig.game, amount); }

// ---- 137 -------------------------------------------------------------------------------------

rch::DialogTemplate income_137() {
    return income_dialog(137, {2440, 2441, 2442, 2444, 2445, 2446, 2439, 2402, 2403, 5790, 5793}, {}, {2423, 2424, 5791, 5794}, {},
                         2437);
}

TEST(CalculationTickets, APriceStepWritesTheNextChoiceAtOnce) {
    auto world = finance_rig::builder();
    put_u16(world.teams.at(finance_rig::kTeam), 1780, 39);
    put_u16(world.teams.at(finance_rig::kTeam), 1810, 211);  // past the last choice of kind 3
    Rig rig(income_137(), 137, world, kIncomeTexts);
    rig.open();
    const widget::Range* spin = screen::range_of(rig.d, rig.view, 2423);
    // The spin holds an index into the price choices and not the price. Price 39 is found at index
    // 33, and 35 is the last index.
    EXPECT_EQ(std::tuple(spin->min, spin->value, spin->max), std::tuple(0, 33, 35));
    EXPECT_EQ(rig.text(2402), "39");
    // The stored 211 is beyond the choices of its kind. The spin then stands at index 78 and
    // opening the page does not fail.
    EXPECT_EQ(screen::range_of(rig.d, rig.view, 5794)->value, 78);

    EXPECT_EQ(rig.handle(ev::SpinStep{rig.index(2423), 1}), kStay);
    // Index 34 still stands for the price 39, so the first step changes no price. The second
    // reaches index 35 and the price 40.
    EXPECT_EQ(rig.team().get_at<records::U16>(1780, "test"), 39);
    rig.handle(ev::SpinStep{rig.index(2423), 1});
    EXPECT_EQ(rig.team().get_at<records::U16>(1780, "test"), 40);
    EXPECT_EQ(rig.text(2402), "40");
    rig.handle(ev::SpinStep{rig.index(2423), 1});  // the last choice holds
    EXPECT_EQ(rig.team().get_at<records::U16>(1780, "test"), 40);
    // The steps wrote straight into the team's record, so cancelling has no pending value to drop.
    EXPECT_EQ(rig.click(2), (Transition{transition::Close{answer::Cancel{}}}));
    EXPECT_EQ(rig.team().get_at<records::U16>(1780, "test"), 40);  // a cancel keeps the price
}

TEST(CalculationTickets, TheAttendanceAverageCountsOnlyTheValuesTheListHolds) {
    struct Case {
        std::uint8_t count;
        std::vector<std::int32_t> values;
        std::string shown;
    };
    std::vector<std::int32_t> full(23, 1'000);
    // The odd value sits in the last of the 23 places. Leaving that place out would give an
    // average of 1,000 instead of 46,000 / 23 = 2,000.
    full[22] = 24'000;  // sum 46,000 over 23
    // A count of 255 is cut to the 23 values the list holds, so bytes behind the list are not read
    // as attendances. Count 0 gives an empty text instead of a division by zero, even with a value
    // in the list.
    for (const Case& c : {Case{4, {1'000, 2'000, 3'000, 4'000}, "Schnitt 2500"}, Case{255, full, "Schnitt 2000"},
                          Case{23, full, "Schnitt 2000"}, Case{0, {5}, ""}}) {
        auto world = finance_rig::builder();
        Team& team = world.teams.at(finance_rig::kTeam);
        put_u8(team, 576, c.count);
        for (std::size_t k = 0; k < c.values.size(); ++k) put_i32(team, 580 + 4 * k, c.values[k]);
        Rig rig(income_137(), 137, world, kIncomeTexts);
        rig.open();
        EXPECT_EQ(rig.text(2439), c.shown) << int{c.count};
    }
}

// The human's club 1 in a league of the four clubs whose six matchdays lie on days 20, 27 ... 55.
struct TicketLeague {
    // The base data and the world belong together: the calendar goes into one and the league, cup
    // and presale blocks into the other. A rig built from the world needs a Game with this base
    // too, or the fixtures have no days.
    std::shared_ptr<BaseData> base = finance_rig::base();
    testkit::WorldBuilder world = finance_rig::builder();

    TicketLeague() {
        CalendarTemplate calendar = testkit::empty_calendar();
        testkit::LeagueBlockBuilder league("Liga", {0, 1, 2, 3});
        league.round_robin();
        calendar.first_row[3] = 3;
        league.calendar_row(calendar, 3, testkit::weekly_days(20, 6));
        // A cup round of two legs on days 37 and 51: club 1 at home to club 9 of country 7 first.
        calendar.rows[3][37] = 0x40000002;
        std::vector<std::uint8_t> cup(12 + 14);
        le::put_u16(cup.data() + 4, 1);
        cup[12] = 3;
        le::put_u16(cup.data() + 14, 1);
        cup[16] = 7;
        le::put_u16(cup.data() + 18, 9);
        world.blocks.push_back({"0x1ba5390[0]", cup});
        auto& rounds = base->rules.market_tables.tickets.cup_rounds;
        rounds.assign(1024, 0);
        le::put_u32(rounds.data() + 128 + 36, 1);
        // The calendar is copied here, so the league's days and the cup round have to be entered
        // before this line.
        base->calendar = calendar;
        world.blocks.push_back({finance_rig::kCountry.league_name(0), league.bytes});
        // The presale block starts with zeros and has room for kEntries entries. income_presale()
        // finds it by this name and writes into it.
        world.blocks.emplace_back("0x1c5c468", std::vector<std::uint8_t>(presale::kEntries * presale::kEntrySize, 0));
        for (int k = 0; k < 4; ++k) {
            put_u8(finance_rig::kCountry.team(world, k), 270, 0);
            put_u8(finance_rig::kCountry.team(world, k), 271, static_cast<std::uint8_t>(k));
            // The names carry the club's number, so the expected rows can be made from a fixture's
            // opponent without a table of names.
            testkit::put_text(finance_rig::kCountry.team(world, k), 0, "Verein " + std::to_string(k));
        }
    }
};

// Fills one presale entry for a home match of club 1 against a club of the same country 3. The
// world must already hold the presale block, and slot must be below presale::kEntries, as neither
// is checked here.
void income_presale(World& world, std::size_t slot, std::int16_t opponent, std::uint16_t day, std::int32_t sold) {
    std::uint8_t* e = world.block("0x1c5c468")->data() + slot * presale::kEntrySize;
    e[0] = 3;
    le::put_u16(e + 2, 1);
    e[4] = 3;
    le::put_u16(e + 6, static_cast<std::uint16_t>(opponent));
    le::put_u16(e + 12, day);
    le::put_u16(e + 14, 2);
    le::put_u32(e + 20, static_cast<std::uint32_t>(sold));
}

TEST(CalculationTickets, HomeMatchesFromTodayByDayWithLevelsAndPresale) {
    TicketLeague league;
    put_u16(league.world.globals, 76, 27);  // today
    Rig rig(income_137(), 137, league.world, kIncomeTexts);
    // The rig's own Game knows nothing of the league's calendar. It is replaced before open(),
    // because the page lists its matches while opening.
    rig.game = Game{{}, {}, league.base, rig.text_table, {}};
    const auto fixtures = league_blocks::league_fixtures_of_team(*rig.state.world, league.base->calendar, rig.team());
    std::vector<std::pair<std::size_t, league_blocks::SeasonFixture>> home;
    for (std::size_t k = 0; k < fixtures.size(); ++k) {
        // The match number counts through the whole season list from 1, with away matches and past
        // ones included, because the levels are stored under that number. Counting the listed home
        // matches instead would read the wrong level.
        if (fixtures[k].home && fixtures[k].day >= 27) home.emplace_back(k + 1, fixtures[k]);
    }
    ASSERT_GE(home.size(), 2u);
    put_u16(rig.team(), 1802, 4);
    put_u16(rig.team(), 1782, 2'500);
    // The first listed home match plays at level 3; two of the matches have presale entries.
    const std::size_t number = home[0].first;
    // A level takes two bits, four matches to a byte. Match 3 would lie in byte 1840 + 2 / 4 =
    // 1840, shifted by 2 * 2 = 4; match 5 begins byte 1841.
    put_u8(rig.team(), 1840 + (number - 1) / 4, static_cast<std::uint8_t>(3 << (2 * ((number - 1) % 4))));
    // Slots 4 and 9 have empty entries before and between them, so the search must not stop at the
    // first empty one.
    income_presale(*rig.state.world, 4, static_cast<std::int16_t>(home[0].second.opponent), home[0].second.day, 8'000);
    income_presale(*rig.state.world, 9, static_cast<std::int16_t>(home[1].second.opponent), home[1].second.day, 9'001);
    rig.open();

    // The average covers the two matches that have an entry: (8,000 + 9,001) / 2 = 8,500, with the
    // half dropped. Matches without presale do not pull it down.
    EXPECT_EQ(rig.text(2445), "Vorverkauf 8500");
    // Without a presale entry the cup leg shows the club's own two figures; the away leg is left out.
    std::vector<std::pair<std::uint16_t, std::string>> expected;
    for (std::size_t k = 0; k < home.size(); ++k) {
        const auto& [n, f] = home[k];
        const std::string level = k == 0 ? "L3" : "L0";
        // The odd 9.001 keeps the two presale numbers apart and shows the dot between thousands. A
        // further home match has no entry and shows 0.
        const std::string sold = k == 0 ? "8.000" : k == 1 ? "9.001" : "0";
        expected.emplace_back(f.day, level + "\tLiga\tVerein " + std::to_string(f.opponent) + "\t" + sold);
    }
    expected.emplace_back(37, "4/" + income_money(rig, 2'500) + "\tPokal\t" + rig.game.club_name(7, 9, &*rig.state.world) + "\t0");
    // The cup leg was added last, and sorting by day moves it between the league matches as the
    // page must show it.
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto* list = screen::control_state<widget::List>(rig.d, rig.view, 2437);
    ASSERT_EQ(list->items.size(), expected.size());
    EXPECT_FALSE(list->selected);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const auto date = rig.state.world->globals.date_after(static_cast<std::int16_t>(expected[k].first));
        EXPECT_EQ(list->items[k], kalk::format_date(rig.game, *date) + "\t" + expected[k].second) << k;
    }
    EXPECT_NE(expected.front().first, 37);  // the cup leg lies between league matches
    EXPECT_NE(expected.back().first, 37);
}

TEST(CalculationTickets, EntryRowsShowLevelsForLeagueAndNumberAndMoneyForCupLegs) {
    auto world = finance_rig::builder();
    testkit::put_text(finance_rig::kCountry.team(world, 0), 0, "Köln");
    Rig rig(income_137(), 137, world, kIncomeTexts);
    // Kind 0 shows number and money in the second column, "3/" and the amount, while kind 1 shows
    // the level's text there. No page is opened, since entry_rows() needs just the game, the world
    // and the entries.
    const std::vector<kalk::CalculationEntry> entries = {
        {.kind = 0, .country = 3, .club = 2, .value = 1'234'567, .number = 3, .amount = 1500, .day = 5, .text = 1694},
        {.kind = 1, .level = 2, .country = 3, .club = 0, .value = 0, .day = 12, .text = 1692},
    };
    const auto rows = kalk::entry_rows(rig.game, &*rig.state.world, entries);
    const std::string date5 = kalk::format_date(rig.game, *rig.state.world->globals.date_after(5));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], date5 + "\t3/" + income_money(rig, 1500) + "\tPokal\t" + rig.game.club_name(3, 2, &*rig.state.world) +
                           "\t1.234.567");
    // Cutting at the first tab leaves out the date. The umlaut shows that a club name passes from
    // the record to the row with its letters intact.
    EXPECT_EQ(rows[1].substr(rows[1].find('\t')), "\tL2\tLiga\tKöln\t0");
    // Missing parts become empty columns and the tabs stay, so the text and the number keep their
    // places in the list.
    EXPECT_EQ(kalk::entry_rows(rig.game, nullptr, entries)[1], "\tL2\tLiga\t\t0");  // no date nor club without a world
}

// ---- 125 / 246 -------------------------------------------------------------------------------

rch::DialogTemplate income_125() {
    return income_dialog(125, {2349, 2350, 2357, 2358, 2359, 2360, 2361, 5784, 6193}, {2351, 5732, 6194}, {}, {2348});
}

// Gives the path of the picture shown, or nothing when the control is missing, has no picture or
// takes it from something other than a file.
std::optional<std::string> income_picture_file(Rig& rig, std::uint16_t id) {
    const auto* s = screen::control_state<widget::Static>(rig.d, rig.view, id);
    if (s == nullptr || !s->picture) return std::nullopt;
    const auto* file = std::get_if<source::File>(&s->picture->source);
    return file ? std::optional(file->path) : std::nullopt;
}

TEST(CalculationAdvertising, TheContractPartnersBoardAndTheBoardIncome) {
    // 480 has a picture of its own; 481 and 500 fall back to the one numbered 999. The direct
    // neighbour 481 shows that the choice is not made by a simple lower bound.
    for (const auto& [partner, file] : std::vector<std::pair<std::uint16_t, std::string>>{
             {500, "Banden/Kom999.bmp"}, {480, "Banden/Kom480.bmp"}, {481, "Banden/Kom999.bmp"}}) {
        auto world = finance_rig::builder();
        Team& team = world.teams.at(finance_rig::kTeam);
        put_u8(team, 1889, 3);
        put_u16(team, 1858, partner);
        put_u16(team, 1108, 4);
        // The contract's value is the amount times word 1108: 4 * 2,500 = 10,000.
        put_i32(team, 1884, 2'500);
        put_u8(team, 1929, 1);  // two boards in use: 2 x 100 and 3 x 1,000; one not in use
        put_u8(team, 1930, 2);
        put_i32(team, 1932, 100);
        put_u8(team, 1937, 1);
        put_u8(team, 1938, 3);
        put_i32(team, 1940, 1'000);
        // Board entries are 8 bytes apart, with the mark for use at 1929 and 1937. This third one
        // has a count and an amount but no mark at 1945, so its 9 * 50,000 must stay out of the
        // sum 200 + 3,000 = 3,200.
        put_u8(team, 1946, 9);
        put_i32(team, 1948, 50'000);
        Rig rig(income_125(), 125, world, kIncomeTexts);
        // The page fills the contract's years into the dialog's own text, so the pattern with %s
        // has to be in place before open().
        rig.d.controls[rig.index(2350)].text = "für %s";
        rig.open();
        EXPECT_EQ(income_picture_file(rig, 2348), file);
        EXPECT_EQ(rig.text(2350), "für drei");
        EXPECT_EQ(rig.text(2357), income_money(rig, 10'000));
        EXPECT_EQ(rig.text(5784), income_money(rig, 3'200));
        EXPECT_EQ(rig.click(2351), (Transition{transition::Open{CycleRequest{246, args::Plain{}}}}));
    }
}

TEST(CalculationAdvertising, WithoutAContractDashesAndTheButtonDoesNothing) {
    auto world = finance_rig::builder();
    // With byte 2041 set, the amount at 2044 is shown as it stands, and the board entries are not
    // added up.
    put_u8(world.teams.at(finance_rig::kTeam), 2041, 1);
    put_i32(world.teams.at(finance_rig::kTeam), 2044, 77'000);  // replaces the board entries
    Rig rig(income_125(), 125, world, kIncomeTexts);
    rig.open();
    EXPECT_EQ(rig.text(2349), "---");
    EXPECT_EQ(rig.text(2350), "---");
    const auto* button = screen::control_state<widget::Button>(rig.d, rig.view, 2351);
    EXPECT_TRUE(button->inactive);
    EXPECT_EQ(button->caption, "---");
    // The button is not just drawn inactive: a click that still arrives must not open the contract
    // page.
    EXPECT_EQ(rig.click(2351), kStay);
    EXPECT_EQ(rig.text(5784), income_money(rig, 77'000));
    EXPECT_FALSE(income_picture_file(rig, 2348));
    EXPECT_EQ(rig.click(1), kDone);
}

TEST(CalculationSponsor, TheCupPaymentShowsForClubsFlaggedForIt) {
    auto world = finance_rig::builder();
    put_u16(world.teams.at(finance_rig::kTeam), 2130, 0x8000);
    // The dialog has just two of the page's controls, so opening must also cope with those that
    // are absent.
    Rig rig(income_dialog(246, {3404, 3414}), 246, world, kIncomeTexts);
    rig.open();
    EXPECT_FALSE(rig.view.states[rig.index(3404)].hidden);
    EXPECT_FALSE(rig.view.states[rig.index(3414)].hidden);
}

TEST(CalculationSponsor, TheLargerOfTheAlternativesCountsOnceAndTheBonusFiveTimes) {
    struct Case {
        std::int32_t a1900;
        std::int32_t a1904;
        std::int64_t sum;
    };
    // The amounts differ, so a term left out or counted twice changes the sum. With 5 and 5 it is
    // 1 + 5 + 8 + 50 + 20 + 40 = 124: equal alternatives still count once. The other rows put the
    // larger one on either side and give 126 and 128.
    for (const Case c : {Case{5, 5, 1 + 5 + 8 + 5 * 10 + 20 + 40}, Case{7, 3, 1 + 7 + 8 + 50 + 20 + 40},
                         Case{3, 9, 1 + 9 + 8 + 50 + 20 + 40}}) {
        auto world = finance_rig::builder();
        Team& team = world.teams.at(finance_rig::kTeam);
        put_i32(team, 1896, 1);
        put_i32(team, 1900, c.a1900);
        put_i32(team, 1904, c.a1904);
        put_i32(team, 1908, 8);
        put_i32(team, 1912, 10);
        put_i32(team, 1916, 20);
        put_i32(team, 1920, 40);
        put_u8(team, 1890, 12);
        put_u8(team, 1889, 3);
        Rig rig(income_dialog(246, {3403, 3404, 3412, 3413, 3414, 3415, 3416, 3417, 3418, 3419, 3420, 3421, 3424, 3425}, {}, {}, {3423}), 246,
                world, kIncomeTexts);
        rig.open();
        EXPECT_EQ(rig.text(3421), income_money(rig, c.sum)) << c.a1900 << " " << c.a1904;
        EXPECT_EQ(rig.text(3416), "12 %");
        EXPECT_EQ(rig.text(3420), "drei");
        EXPECT_TRUE(rig.view.states[rig.index(3404)].hidden);  // the club's country is played and bit 15 is clear
        EXPECT_TRUE(rig.view.states[rig.index(3414)].hidden);
        EXPECT_EQ(rig.click(2), kStay);  // neither cancel nor paging leave the contract page
        EXPECT_EQ(rig.handle(ev::Step{rig.index(kalk::kNavigationSlider), 1}), kStay);
        EXPECT_EQ(rig.click(1), kDone);
    }
}

// ---- 115 / 130 -------------------------------------------------------------------------------

rch::DialogTemplate income_115() {
    return income_dialog(115, {2203, 2205, 2206, 2207, 2208, 2216, 6019}, {2204, 2214, 6020, 6021});
}

TEST(CalculationMerchandise, AContractorBlanksTheRangeButtonOwnMerchandiseOpensIt) {
    // Byte 2049 decides between the two modes: 2 stands for a running contract with a contractor,
    // 0 for the club's own merchandise.
    for (const std::uint8_t years : {std::uint8_t{2}, std::uint8_t{0}}) {
        auto world = finance_rig::builder();
        Team& team = world.teams.at(finance_rig::kTeam);
        put_u8(team, 2049, years);
        put_i32(team, 2052, 90'000);
        // Both amounts are in the record in either mode, so the page has to choose: 90,000 with a
        // contractor, 45,000 without. The 60,000 from the other block shows in both.
        put_i32(team, 1152 + 228, 45'000);
        put_i32(team, 888 + 228, 60'000);
        Rig rig(income_115(), 115, world, kIncomeTexts);
        rig.open();
        const auto* button = screen::control_state<widget::Button>(rig.d, rig.view, 2204);
        EXPECT_EQ(button->inactive, years != 0);
        EXPECT_EQ(rig.text(6019), income_money(rig, years != 0 ? 90'000 : 45'000));
        EXPECT_EQ(rig.text(2216), income_money(rig, 60'000));
        EXPECT_EQ(rig.text(2205), "---");
        EXPECT_TRUE(rig.view.states[rig.index(2203)].hidden);
        // Dialog 56 opens when the club sells for itself; with a contractor the same click leaves
        // the page as it is.
        const Transition range = years != 0 ? kStay : Transition{transition::Open{CycleRequest{56, args::Plain{}}}};
        EXPECT_EQ(rig.click(2204), range) << int{years};
        EXPECT_EQ(rig.click(2214), kDone);
    }
}

TEST(CalculationMerchandise, TheContractorsPageNamesHimAndTheYears) {
    auto world = finance_rig::builder();
    put_u8(world.teams.at(finance_rig::kTeam), 2048, 2);
    // Byte 2048 selects the contractor's name and byte 2049 gives the years left, which the page
    // writes as a word.
    put_u8(world.teams.at(finance_rig::kTeam), 2049, 3);
    Rig rig(income_dialog(130, {2384, 2385}), 130, world, kIncomeTexts);
    rig.d.controls[rig.index(2385)].text = "noch %s";
    rig.open();
    EXPECT_EQ(rig.text(2384), "Fanartikel GmbH");
    EXPECT_EQ(rig.text(2385), "noch drei");
    EXPECT_EQ(rig.text(kalk::kCaptionId), "Seite 130");
    // Button 2 does nothing on this page, as on the contract page 246, while on page 137 it closes
    // with a cancel.
    EXPECT_EQ(rig.click(2), kStay);
    EXPECT_EQ(rig.click(1), kDone);
}

}  // namespace calculation_income_test
}  // namespace qz
