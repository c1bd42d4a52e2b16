#include <gtest/gtest.h>

#include <vector>

#include "qz_core/world/history.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;
namespace hi = history;

constexpr std::size_t kEntry = 2418;
std::size_t entry_at(int r, int k) { return 8828 + 24180 * static_cast<std::size_t>(r) + kEntry * static_cast<std::size_t>(k); }

struct HistoryBytes {
    Bytes b = Bytes(8828 + 24180 * 8);
    // The season entry (r, k) listing the clubs, every cell unplayed.
    HistoryBytes& entry(int r, int k, std::vector<std::uint8_t> clubs) {
        const std::size_t at = entry_at(r, k);
        le::put_u16(&b[at + 2], static_cast<std::uint16_t>(clubs.size()));
        for (std::size_t i = 0; i < clubs.size(); ++i) {
            b[at + 18 + i] = clubs[i];
            for (std::size_t j = 0; j < 24; ++j) b[at + 114 + 96 * i + 4 * j] = 255;
        }
        return *this;
    }
    HistoryBytes& cell(int r, int k, int i, int column, int g0, int g1) {
        const std::size_t at = entry_at(r, k) + 114 + 96 * static_cast<std::size_t>(i) + 4 * static_cast<std::size_t>(column);
        b[at] = static_cast<std::uint8_t>(g0);
        b[at + 1] = static_cast<std::uint8_t>(g1);
        return *this;
    }
};

Team club(int country, int number, int level = 0) {
    Team t;
    put_u8(t, 269, static_cast<std::uint8_t>(country));
    put_u8(t, 265, static_cast<std::uint8_t>(number));
    put_u8(t, 270, static_cast<std::uint8_t>(level));
    return t;
}

// Main country 3 with three levels, further country 8 (row 7: the second further country).
testkit::WorldBuilder base(int seasons_played) {
    testkit::WorldBuilder b;
    put_i16(b.globals, 40, 3);
    put_i16(b.globals, 38, 2);
    put_i16(b.globals, 44, 5);
    put_i16(b.globals, 46, 8);
    put_u16(b.globals, 64, static_cast<std::uint16_t>(seasons_played));
    put_i16(b.countries, 1420 + 2 * 3, 3);
    return b;
}

World world(testkit::WorldBuilder b, const HistoryBytes& h) {
    b.blocks.emplace_back("0xb1f860", h.b);
    return b.world();
}

TEST(History, LevelOfAClubAndFurtherCountryRows) {
    HistoryBytes h;
    h.entry(0, 9, {1, 2, 3}).entry(1, 9, {4, 5}).entry(2, 8, {5});
    le::put_u16(&h.b[entry_at(0, 8) + 2], 0x8001);  // empty, though it lists club 4
    h.b[entry_at(0, 8) + 18] = 4;
    const World w = world(base(5), h);
    EXPECT_EQ(hi::history_level_of_club(w, 5, 9), 1);
    EXPECT_EQ(hi::history_level_of_club(w, 5, 8), 2);
    EXPECT_EQ(hi::history_level_of_club(w, 4, 8), std::nullopt);
    EXPECT_EQ(hi::history_level_of_club(w, 9, 9), std::nullopt);
    EXPECT_EQ(hi::history_level_of_club(w, 1, 10), std::nullopt);
    EXPECT_EQ(hi::extra_country_row(w, 5), 6);
    EXPECT_EQ(hi::extra_country_row(w, 8), 7);
    EXPECT_EQ(hi::extra_country_row(w, 3), std::nullopt);
    EXPECT_EQ(hi::history_level_of_club(world(base(5), HistoryBytes{Bytes(8828)}), 1, 9),
              std::nullopt);  // the block ends before the entries
}

TEST(History, HomeRecordCountsOnlyKeptSeasonsAndHomeMatches) {
    HistoryBytes h;
    for (int k = 7; k <= 9; ++k) h.entry(0, k, {1, 2});
    h.cell(0, 9, 0, 1, 2, 0);   // season 9: A (club 1) beat B at home
    h.cell(0, 9, 1, 0, 3, 0);   // B's home win: not A's home match
    h.cell(0, 8, 0, 1, 1, 1);   // season 8: draw
    h.cell(0, 7, 0, 1, 0, 4);   // season 7: loss
    const Team a = club(3, 1), b = club(3, 2);
    const CalendarTemplate no_calendar;
    struct Row { int seasons; league_blocks::Record record; };
    for (const Row& r : std::vector<Row>{{1, {0, 0, 0}}, {2, {1, 0, 0}}, {3, {1, 1, 0}},
                                         {4, {1, 1, 1}}, {20, {1, 1, 1}}}) {
        const World w = world(base(r.seasons), h);
        EXPECT_EQ(hi::home_record_against(w, no_calendar, a, b), r.record) << r.seasons;
    }
    // B at another level that season: skipped.
    HistoryBytes split;
    split.entry(0, 9, {1}).entry(1, 9, {2});
    EXPECT_EQ(hi::home_record_against(world(base(2), split), no_calendar, a, b),
              (league_blocks::Record{}));
}

TEST(History, AHomeCellPastTheEntryCountsAsADraw) {
    // 25 clubs listed (numbers 10..34): the cells of index 24 would start at byte 2418, past the
    // 24 rows the entry holds; those bytes are the next entry's and hold a win there.
    struct Case {
        int a, b;  // indexes among the listed clubs
        league_blocks::Record record;
    };
    for (const Case c : {Case{24, 0, {0, 1, 0}}, Case{23, 22, {1, 0, 0}}}) {
        HistoryBytes h;
        std::vector<std::uint8_t> clubs;
        for (int i = 0; i < 25; ++i) clubs.push_back(static_cast<std::uint8_t>(10 + i));
        h.entry(0, 9, clubs);
        h.cell(0, 9, 23, 22, 2, 0);  // bytes 2410 and 2411: the last row's cells are inside
        h.b[entry_at(0, 9) + 2418] = 5;
        h.b[entry_at(0, 9) + 2419] = 0;
        const Team a = club(3, 10 + c.a), b = club(3, 10 + c.b);
        EXPECT_EQ(hi::home_record_against(world(base(2), h), CalendarTemplate{}, a, b), c.record) << c.a;
    }
}

TEST(History, HomeRecordOfAFurtherCountryUsesItsRowAndTheRunningSeason) {
    HistoryBytes h;
    h.entry(7, 9, {4, 6});
    h.cell(7, 9, 0, 1, 1, 0);
    testkit::WorldBuilder b = base(2);
    // The running season: country 8 of kind 1, league block 50, A in slot 0 at home on md 1.
    put_u8(b.countries, 1654 + 8, 1);
    put_u16(b.countries, 1186 + 2 * 8, 50);
    Bytes league(6792);
    le::put_u16(&league[48], 2);
    le::put_u16(&league[50], 2);
    le::put_u16(&league[82], 4);
    le::put_u16(&league[84], 6);
    league[1338] = 0;
    league[1339] = 1;
    league[3658 + 4 * 1] = 0;  // 0:2
    league[3658 + 4 * 1 + 1] = 2;
    b.blocks.emplace_back("0x1a09d48[50]", league);
    CalendarTemplate calendar;
    calendar.rows.assign(34, std::vector<std::uint32_t>(364, 0));
    calendar.first_row.assign(117, 0);
    calendar.first_row[8] = 20;
    calendar.rows[20][30] = 1;
    const World w = world(b, h);
    const Team a = club(8, 4), opp = club(8, 6);
    EXPECT_EQ(hi::home_record_against(w, calendar, a, opp), (league_blocks::Record{1, 0, 1}));
}

TEST(History, CompareClubs) {
    HistoryBytes h;
    h.entry(1, 9, {7, 1, 2}).entry(1, 8, {1, 2});
    h.cell(1, 9, 1, 2, 3, 1);      // first cycle
    h.cell(1, 9, 1, 3 + 2, 0, 2);  // second cycle: column n + index
    h.cell(1, 8, 0, 1, 4, 4);
    const Team a = club(3, 1, 1), b = club(3, 2, 1);
    using C = hi::Comparison;
    EXPECT_EQ(hi::compare_clubs(world(base(1), h), a, b, 0, false), C{});
    const World w = world(base(3), h);
    EXPECT_EQ(hi::compare_clubs(w, a, b, 0, false), (C{true, 3, 1}));
    EXPECT_EQ(hi::compare_clubs(w, a, b, 0, true), (C{true, 0, 2}));
    EXPECT_EQ(hi::compare_clubs(w, a, b, 1, false), (C{true, 4, 4}));
    EXPECT_EQ(hi::compare_clubs(w, a, b, 2, false), C{});  // not kept yet
    EXPECT_EQ(hi::compare_clubs(w, a, club(3, 7), 0, false), (C{true, 255, 0}));
    EXPECT_EQ(hi::compare_clubs(w, a, club(3, 9), 0, false), C{});  // B in no league that season

    // A further country's clubs: their own row, only when both are also at the top level.
    HistoryBytes f;
    f.entry(6, 9, {4, 6}).cell(6, 9, 0, 1, 2, 2);
    const Team fa = club(5, 4), fb = club(5, 6);
    EXPECT_EQ(hi::compare_clubs(world(base(2), f), fa, fb, 0, false), C{});
    f.entry(0, 9, {4, 6});
    EXPECT_EQ(hi::compare_clubs(world(base(2), f), fa, fb, 0, false), (C{true, 2, 2}));
}

TEST(History, ClubStatistics) {
    HistoryBytes h;
    h.entry(0, 9, {1, 2, 3}).entry(0, 8, {2, 3});  // club 1 not listed in season 8
    h.cell(0, 9, 0, 1, 2, 1);   // home against 2
    h.cell(0, 9, 1, 0, 0, 3);   // away at 2: 0:3 for club 1
    h.cell(0, 9, 2, 0, 1, 1);   // away at 3
    const World w = world(base(3), h);
    EXPECT_EQ(hi::club_statistics(w, club(3, 1)),
              (std::vector<hi::ClubStatisticsEntry>{{1, 2, 1, 2, 1, 3, 0}, {0, 255, 0, 3, 1, 1, 1}}));
    EXPECT_TRUE(hi::club_statistics(world(base(1), h), club(3, 1)).empty());
}

TEST(History, ClubCounters) {
    testkit::WorldBuilder b = base(3);
    put_i16(b.countries, 718 + 2 * 3, 10);
    put_u8(b.countries, 351 + 3, 1);
    Bytes counters(69200 + 648 + 6 * 4 + 4);  // club 4's third further counter is cut off
    const auto put = [&](std::size_t at, std::int16_t v) { le::put_u16(&counters[at], static_cast<std::uint16_t>(v)); };
    put(65960 + 216 + 8, 5);
    put(67040 + 216 + 8, -2);
    put(68120 + 216 + 8, 7);
    put(69200 + 648 + 24, 1);
    put(69200 + 648 + 26, 2);
    b.blocks.emplace_back("0xb0b6b8", counters);
    const World w = b.world();
    EXPECT_EQ(hi::club_history_counts(w, club(3, 4)), (std::array<std::int32_t, 4>{5, -2, 7, 3}));
    EXPECT_EQ(hi::club_history_counts(w, club(3, 10)), (std::array<std::int32_t, 4>{}));
    EXPECT_EQ(hi::club_history_counts(w, club(4, 4)), (std::array<std::int32_t, 4>{}));
}

TEST(History, OddsRows) {
    Bytes h(8032 + 144 * 2 + 100);  // slot 1 whole, slot 2 cut after its first four-byte entries
    le::put_u16(&h[8032 + 144 + 2 + 4 * 23], 0xFFFF);
    le::put_u16(&h[8032 + 144 + 96 + 2 * 23], 9);
    const auto rows = hi::history_odds_rows(h, 1);
    EXPECT_EQ(rows[23], (std::pair<std::int16_t, std::int16_t>{-1, 9}));
    EXPECT_EQ(hi::history_odds_rows(h, 2)[23].second, 0);
    EXPECT_EQ(hi::history_odds_rows(h, ~std::uint64_t{0})[0].first, 0);
}

}  // namespace
}  // namespace qz
