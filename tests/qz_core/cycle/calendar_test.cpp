/*
 * Checks how a season maps to dates, which calendar cell counts for a club on a day, and how the
 * next fixture is found from those cells. The date and cell tests call the calendar functions
 * directly. FixtureWorld writes chosen rows into a fake executable, loads the template from it
 * together with the base data, and hands both to season::next_fixture. Loading reads the base
 * data, so a changed bonus figure needs a new load.
 */
#include "qz_core/world/calendar.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "qz_core/cycle/season.hpp"
#include "qz_core/world/shared_state.hpp"
#include "support/pe_builder.hpp"

namespace qz {
namespace {

// 0 Sunday .. 6 Saturday; 1 January 1970 was a Thursday.
int weekday(const Date& d) { return static_cast<int>(((days_from_civil(d) + 4) % 7 + 7) % 7); }

// The expected first days lie between 1 and 7 July, on a Sunday or a Monday depending on the year.
// Day 7 must fall on the same weekday as day 0.
TEST(SeasonDates, FirstDayOfTheSeason) {
    struct Case {
        std::int32_t year;
        Date first;
        int weekday;
    };
    const Case cases[] = {
        {1975, {1975, 7, 6}, 0}, {1994, {1994, 7, 3}, 0}, {1995, {1995, 7, 2}, 0},
        {1998, {1998, 7, 6}, 1}, {1999, {1999, 7, 4}, 0}, {2000, {2000, 7, 2}, 0},
        {2001, {2001, 7, 2}, 1}, {2024, {2024, 7, 7}, 0}, {2025, {2025, 7, 7}, 1},
        // A remainder of 0 gives 1 July.
        {1990, {1990, 7, 1}, 0}, {2002, {2002, 7, 1}, 1}, {2013, {2013, 7, 1}, 1},
    };
    for (const auto& c : cases) {
        const Date first = calendar::season_start(c.year);
        EXPECT_EQ(first, c.first) << c.year;
        EXPECT_EQ(weekday(first), c.weekday) << c.year;
        EXPECT_EQ(calendar::date_of_day(c.year, 0), first) << c.year;
        EXPECT_EQ(weekday(calendar::date_of_day(c.year, 7)), c.weekday) << c.year;
    }
}

// Days count from 0 at the season start: season 1998 starts on 6 July, so day 26 is 1 August. Day
// 240 of season 1999 lands on 29 February 2000 only if the leap day is counted.
TEST(SeasonDates, DaysOfTheSeason) {
    struct Case {
        std::int32_t year;
        std::uint64_t day;
        Date date;
    };
    const Case cases[] = {
        {1999, 363, {2000, 7, 1}},  // the day before season 2000 starts
        {1999, 364, {2000, 7, 2}},
        {1998, 26, {1998, 8, 1}},
        {1998, 179, {1999, 1, 1}},
        {1999, 240, {2000, 2, 29}},
    };
    for (const auto& c : cases) EXPECT_EQ(calendar::date_of_day(c.year, c.day), c.date) << c.year << " " << c.day;

    GameState game;
    game.season_year = 1999;
    game.day = 363;
    EXPECT_EQ(calendar::current_date(game), (Date{2000, 7, 1}));
}

TEST(SeasonDatesDeathTest, YearsAndDaysOutsideTheCalendarEndTheProgram) {
    EXPECT_DEATH(calendar::season_start(std::numeric_limits<std::int32_t>::min()), "a day early in July");
    EXPECT_DEATH(calendar::season_start(300000), "a day early in July");
    // This day is one more than a signed 32-bit number holds.
    EXPECT_DEATH(calendar::date_of_day(1998, std::uint64_t{1} << 31), "out of range");
}

CalendarTemplate empty_template() {
    CalendarTemplate t;
    t.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays, 0));
    t.first_row.assign(CalendarTemplate::kNations, 0);
    return t;
}

// The upper bound is today plus 6, inclusive, and there is no lower bound. The match day is taken
// as a signed 16-bit word, so 0xFFF0 is -16 and passes; as an unsigned 65520 it would lie far
// ahead.
TEST(SeasonCalendar, PrematchWeekHoldsTheNextSixDaysAndEveryDayBefore) {
    struct Case {
        std::uint16_t match_day;
        std::uint16_t today;
        bool within;
    };
    const Case cases[] = {
        {100, 100, true},   {106, 100, true}, {107, 100, false}, {300, 100, false},
        {40, 100, true},    {0, 0, true},     {6, 0, true},      {7, 0, false},
        {0xFFF0, 100, true},  // a negative word lies before any day
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calendar::within_prematch_week(c.match_day, c.today), c.within) << c.match_day << " from " << c.today;
    }
}

// A league day in the row of the club's own level wins, so day 3 at level 1 gives 7 although rows
// 10 and 0 hold other events that day. After it come the top row's cup and then row 0, whose cells
// count only with a kind in the high bits. Numbers outside the table fall back to the top row, to
// row 0 or to 0.
TEST(SeasonCalendar, ClubDayCombinesItsRows) {
    CalendarTemplate t = empty_template();
    t.first_row[5] = 10;  // nation 5: top level in row 10, level 1 in row 11
    t.rows[10][3] = 0x40000001;
    t.rows[11][3] = 7;
    t.rows[11][4] = 0x10000005;
    t.rows[11][5] = 0x20000000;
    t.rows[0][5] = 0x60000000;
    t.rows[0][6] = 3;
    t.rows[0][3] = 0x50000000;
    struct Case {
        const char* name;
        std::uint8_t kind;
        std::uint32_t nation, level;
        std::uint64_t day;
        std::uint32_t cell;
    };
    const Case cases[] = {
        {"own league day before the top row's cup", 1, 5, 1, 3, 7},
        {"top level: the cup of its own row", 1, 5, 0, 3, 0x40000001},
        {"kind 0x10 counts as a league day", 1, 5, 1, 4, 0x10000005},
        {"an event of the own row falls through to row 0", 1, 5, 1, 5, 0x60000000},
        {"row 0 without a kind is nothing", 1, 5, 1, 6, 0},
        {"another kind of nation: row 0 only", 2, 5, 1, 3, 0x50000000},
        {"level above 9: the top row", 1, 5, 10, 3, 0x40000001},
        {"level past the rows: the top row", 1, 5, 30, 3, 0x40000001},
        {"nation past the table: row 0", 1, 117, 0, 3, 0x50000000},
        {"day past the season", 1, 5, 1, 364, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calendar::club_day_cell(t, c.kind, c.nation, c.level, c.day), c.cell) << c.name;
    }
}

// A data folder in memory and a classic executable whose calendar rows hold chosen matchdays.
struct FixtureWorld : ::testing::Test {
    static constexpr std::uint32_t kCells = calendar::kDayCellsAddress;
    static constexpr std::uint32_t kRows = calendar::kFirstRowAddress;

    BaseData base;
    GameState game;
    std::vector<std::pair<std::uint32_t, std::uint16_t>> first_rows;                  // nation, row
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> cells;  // row, day, value

    static LeagueData league(const char* name, std::vector<std::uint32_t> clubs) {
        LeagueData l;
        l.name = name;
        l.clubs = std::move(clubs);
        // Schedule entries are positions in the club list, not club numbers: the pair {0, 1} of
        // Liga B means clubs 4 and 5.
        if (l.clubs.size() == 4) {
            l.schedule = {{{0, 1}, {2, 3}}, {{3, 0}, {1, 2}}, {{0, 2}, {3, 1}}};
        } else {
            l.schedule = {{{0, 1}}, {{1, 0}}};
        }
        return l;
    }

    // A country's place in the list is not its nation number: country 0 is nation 3 and country 2
    // is nation 5. Each lower league uses the row after the one above it, so Liga A starts in row
    // 1 and Liga E is in row 5. Country 10 is absent, while the places left over hold an empty
    // country.
    void SetUp() override {
        CountryData c0;
        c0.nation_id = 3;
        c0.leagues = {league("Liga A", {0, 1, 2, 3}), league("Liga B", {4, 5, 6, 7}), league("Liga C", {8, 9}),
                      league("Liga D", {10, 11}), league("Liga E", {20, 21})};
        CountryData c2;
        c2.nation_id = 5;
        c2.leagues = {league("Top", {0, 1}), league("Second", {2, 3})};
        CountryData bonus;
        bonus.nation_id = 40;
        bonus.bonus = BonusFigures{3, 0x2};  // row 3 + 10
        bonus.leagues = {league("Bonusliga", {0, 1})};
        for (std::size_t i = 0; i < 11; ++i) base.data_files.countries[i] = CountryData{};
        base.data_files.countries[0] = c0;
        base.data_files.countries[2] = c2;
        base.data_files.countries[10].reset();
        base.data_files.countries[11] = bonus;

        first_rows = {{3, 1}, {5, 7}};
        cells = {
            {1, 5, 50},          // a matchday the league does not have
            {1, 8, 0x40000001},  // a cup day is no matchday
            {1, 10, 1}, {1, 17, 2}, {1, 24, 3},
            {2, 12, 1},
            {4, 50, 1},
            {5, 40, 1},
            {7, 30, 1}, {8, 30, 1},
            {13, 60, 1},
        };
    }

    CalendarTemplate load() {
        auto bytes = testkit::fake_classic_exe([&](testkit::PeBuilder& pe) {
            // Clean rows, so that the fill pattern cannot look like a matchday.
            for (std::uint32_t r = 0; r < CalendarTemplate::kRows; ++r) {
                // The zeros go in before the chosen values, or they would wipe them out. Cells
                // take 4 bytes, 364 to a row: row 1, day 10 is cell 374, 1496 bytes after the
                // first.
                for (std::uint32_t d = 0; d < CalendarTemplate::kDays; ++d) pe.poke_u32(kCells + (r * 364 + d) * 4, 0);
            }
            for (auto [nation, row] : first_rows) pe.poke_u16(kRows + 2 * nation, row);
            for (auto [row, day, value] : cells) pe.poke_u32(kCells + (row * 364 + day) * 4, value);
        });
        auto exe = ExeImage::parse(std::move(bytes));
        EXPECT_TRUE(exe);
        auto t = calendar::load_calendar_template(*exe, base.data_files);
        EXPECT_TRUE(t) << t.error().message;
        return std::move(*t);
    }
};

// No first row is poked for nation 40, so its row 13 and the cells on days 45 and 55 come from the
// bonus figures. With 0x2 both days are filled; with 0x0 day 55 stays 0 and the 0x80000 bit is on
// day 45 instead.
TEST_F(FixtureWorld, BonusCountryRowIsPatched) {
    const CalendarTemplate t = load();
    EXPECT_EQ(t.first_row[3], 1);
    EXPECT_EQ(t.first_row[40], 13);
    EXPECT_EQ(t.rows[13][45], 0x30000004u);
    EXPECT_EQ(t.rows[13][55], 0xB0080004u);
    EXPECT_EQ(t.rows[1][10], 1u);

    base.data_files.countries[11]->bonus = BonusFigures{3, 0x0};
    const CalendarTemplate single = load();
    EXPECT_EQ(single.rows[13][45], 0x30080004u);
    EXPECT_EQ(single.rows[13][55], 0u);
}

TEST_F(FixtureWorld, NextFixture) {
    base.calendar = load();
    struct Case {
        const char* name;
        std::size_t country;
        std::uint64_t club, first_day;
        std::optional<Fixture> expected;
    };
    // k counts matchdays from 1, so k = 2 is schedule[1], where Liga A pairs 3 with 0 and club 0
    // plays away.
    auto fx = [](const char* league, std::uint64_t day, std::uint32_t k, std::uint64_t country, std::uint64_t home,
                 std::uint64_t away) {
        return std::optional<Fixture>(Fixture{league, day, k, {country, home}, {country, away}});
    };
    // For club 2 from day 0 the search passes day 5, whose matchday 50 is beyond the three rounds,
    // and the cup on day 8, and stops at day 10. An unknown club, country or day gives no fixture
    // instead of an error.
    const Case cases[] = {
        {"first matchday", 0, 2, 0, fx("Liga A", 10, 1, 0, 2, 3)},
        {"away side", 0, 0, 11, fx("Liga A", 17, 2, 0, 3, 0)},
        {"the first day itself counts", 0, 0, 17, fx("Liga A", 17, 2, 0, 3, 0)},
        {"no match left", 0, 0, 25, std::nullopt},
        {"second level of the main country", 0, 5, 0, fx("Liga B", 12, 1, 0, 4, 5)},
        {"fifth level of the main country", 0, 21, 0, fx("Liga E", 40, 1, 0, 20, 21)},
        {"club in no league", 0, 99, 0, std::nullopt},
        {"first day past the season", 0, 2, 364, std::nullopt},
        {"first day is the last day", 0, 2, 363, std::nullopt},
        {"other country: its top league", 2, 1, 0, fx("Top", 30, 1, 2, 0, 1)},
        {"other country: lower leagues are not searched", 2, 3, 0, std::nullopt},
        {"absent country", 10, 0, 0, std::nullopt},
        {"country past the list", 12, 0, 0, std::nullopt},
        {"bonus country plays in its patched row", 11, 1, 0, fx("Bonusliga", 60, 1, 11, 0, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(season::next_fixture(game, base, base.calendar, c.country, c.club, c.first_day), c.expected)
            << c.name;
    }

    // From the game's day of the season.
    game.day = 11;
    EXPECT_EQ(season::next_fixture_from_today(game, base, base.calendar, 0, 0), fx("Liga A", 17, 2, 0, 3, 0));

    // The main country decides which leagues are searched.
    game.day = 0;
    // Now the second league of country 2 is found, in row 8, and club 5 of country 0 no longer is,
    // because Liga B is not a top league.
    game.country = 2;
    EXPECT_EQ(season::next_fixture(game, base, base.calendar, 0, 5, 0), std::nullopt);
    EXPECT_EQ(season::next_fixture(game, base, base.calendar, 2, 3, 0), fx("Second", 30, 1, 2, 2, 3));

    // Country 0 from a first season of 2000 on: four levels only.
    game.country = 0;
    base.data_files.first_season_year = 2000;
    EXPECT_EQ(season::next_fixture(game, base, base.calendar, 0, 21, 0), std::nullopt);
    // Club 11 plays in the fourth league and is still found, so the limit cuts off just the fifth.
    EXPECT_EQ(season::next_fixture(game, base, base.calendar, 0, 11, 0), fx("Liga D", 50, 1, 0, 10, 11));
}

}  // namespace
}  // namespace qz
