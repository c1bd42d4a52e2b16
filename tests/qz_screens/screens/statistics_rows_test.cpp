// The table rows of the statistics pages: league tables with their zones and last positions,
// results grids, season tables, and the person, transfer and value rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_files/le.hpp"
#include "qz_screens/screens/statistics/table_rows.hpp"
#include "qz_screens/screens/statistics/value_rows.hpp"
#include "support/league_builder.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace statistics_rows_test {

namespace st = screens::statistics;
using testkit::LeagueBlockBuilder;

// Country 3 with 20 clubs "Club 0" .. "Club 19" from Team record 20; names list for persons.
struct StatisticsRowsRig {
    // Made before the game and passed to each row function beside it; the game gets no base data,
    // so the rows must manage with texts and world alone.
    World world = make();
    Game game{{}, {}, nullptr,
              {{1090, "TW"}, {1134, "LV"}, {1143, "ST"}, {1488, "abcdefg"}, {1489, "x"}, {1490, "y"}},
              {}};

    static World make() {
        testkit::WorldBuilder b;
        testkit::put_i16(b.globals, 40, 3);
        testkit::put_u8(b.countries, 1654 + 3, 1);
        // Per-country numbers are two bytes wide, so country 3 sits 6 bytes into each of these two
        // tables.
        testkit::put_i16(b.countries, 718 + 2 * 3, 20);
        testkit::put_i16(b.countries, 952 + 2 * 3, 20);
        for (int k = 0; k < 20; ++k) {
            // Club k of the country is team record 20 + k, and each record carries the country's
            // number.
            testkit::put_u8(b.teams[20 + static_cast<std::size_t>(k)], 269, 3);
            testkit::put_text(b.teams[20 + static_cast<std::size_t>(k)], 0, "Club " + std::to_string(k));
        }
        // Person names are indexes into this list. Index 0 is the empty text, so a first name or
        // surname of 0 means that the person has none.
        b.names = {"", "Hans", "Meier", "Ulla", "Ost"};
        return b.world();
    }
    // Expected names come from the game's own lookup, so the tests check where a name appears in a
    // row and not how it is formed.
    std::string club(int k) const { return game.club_name(3, static_cast<std::int16_t>(k), &world); }
};

// Builds rows already in table order, with numbers that differ from row to row: row 1 has 19 wins,
// 59 points and 50:41 goals. Draws and losses are left at their defaults and show as 0.
std::vector<statistics::LeagueTableRow> statistics_rows_table(int teams) {
    std::vector<statistics::LeagueTableRow> rows;
    for (int i = 0; i < teams; ++i) {
        statistics::LeagueTableRow r;
        r.index = static_cast<std::uint64_t>(i);
        r.team = static_cast<std::uint16_t>(i);
        r.played = 34;
        r.wins = 20 - i;
        r.points = 60 - i;
        r.goals_for = 50;
        r.goals_against = 40 + i;
        rows.push_back(r);
    }
    return rows;
}

TEST(StatisticsRows, LeagueTableZonesMarkTheirPlaces) {
    const StatisticsRowsRig rig;
    const auto table = statistics_rows_table(18);
    std::vector<std::uint16_t> zones = {1, 2};
    // Thirteen places without a zone follow the first two, and the three codes 6 then fall on
    // places 16 to 18 of the 18.
    zones.resize(15, 0);
    zones.insert(zones.end(), {6, 6, 6});
    const LeagueBlockBuilder league("Liga", {0, 1, 2, 3});
    st::Rows rows;
    st::league_table_rows(rig.game, rig.world, table, 3, 0, LeagueBlock{league.bytes}, false, zones,
                          st::ClubKey{3, 4}, rows);
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows[0].marker_colour, (Rgb{255, 255, 0}));
    EXPECT_EQ(rows[1].marker_colour, (Rgb{128, 128, 0}));
    // A marker of 0 means that the row carries none, so its marker colour is not looked at.
    for (std::size_t i = 2; i < 15; ++i) EXPECT_EQ(rows[i].marker, 0) << i;
    for (std::size_t i = 15; i < 18; ++i) {
        EXPECT_NE(rows[i].marker, 0);
        EXPECT_EQ(rows[i].marker_colour, (Rgb{200, 0, 0}));
    }
    // After the rank and name come matches, wins, draws, losses, points, goal difference (50 less
    // 40) and the goals, with the colon in its own cell.
    EXPECT_EQ(rows[0].text, "1.\t" + rig.club(0) + "\t34\t20\t0\t0\t60\t10\t50\t:\t40");
    // The club key names club 4 of country 3, which stands in row 4; the neighbouring row stays
    // black.
    EXPECT_EQ(rows[4].text_colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(rows[5].text_colour, (Rgb{0, 0, 0}));

    // The rank offset moves both the rank and the zone place; codes above 7 leave rows plain.
    st::Rows shifted;
    // With a rank offset of 1 the first row takes code 8 and the second code 7, while the 0 in
    // front is never reached.
    const std::vector<std::uint16_t> high = {0, 8, 7};
    st::league_table_rows(rig.game, rig.world, std::span(table).first(2), 3, 1, LeagueBlock{league.bytes}, false,
                          high, std::nullopt, shifted);
    EXPECT_EQ(shifted[0].text.substr(0, 3), "2.\t");
    EXPECT_EQ(shifted[0].marker, 0);
    EXPECT_EQ(shifted[1].marker_colour, (Rgb{0, 128, 128}));
}

TEST(StatisticsRows, LastPositionCellStaysWhenTheBlockHasNone) {
    const StatisticsRowsRig rig;
    const auto table = statistics_rows_table(2);
    LeagueBlockBuilder league("Liga", {0, 1});
    le::put_u16(&league.bytes[50], 34);
    // Selects match day 1, for which the block holds no place, so the position cell is present but
    // empty.
    le::put_u16(&league.bytes[70], 1);
    // Each row has 46 bytes of places starting at byte 176, which makes this byte 224.
    league.bytes[176 + 46 * 1 + 2] = 5;  // row 1's place after match day 2
    st::Rows rows;
    st::league_table_rows(rig.game, rig.world, table, 3, 0, LeagueBlock{league.bytes}, true, {}, std::nullopt, rows);
    EXPECT_EQ(rows[1].text.substr(0, 4), "2.\t\t");
    // Moving on to day 2 brings row 1's stored 5 into view as "(5.)". Row 0 has no place for that
    // day either and keeps its empty cell.
    le::put_u16(&league.bytes[70], 2);
    // The row functions append to the list they are given, so it has to be emptied before it is
    // used again.
    rows.clear();
    st::league_table_rows(rig.game, rig.world, table, 3, 0, LeagueBlock{league.bytes}, true, {}, std::nullopt, rows);
    EXPECT_EQ(rows[0].text.substr(0, 4), "1.\t\t");
    EXPECT_EQ(rows[1].text.substr(0, 8), "2.\t(5.)\t");

    st::Rows plain;
    st::league_table_rows_plain(rig.game, rig.world, table, 3, 0, st::ClubKey{3, 1}, plain);
    // The plain form leaves out the matches played and goes straight from the name to the wins.
    EXPECT_EQ(plain[1].text, "2.\t" + rig.club(1) + "\t19\t0\t0\t59\t9\t50\t:\t41");
    EXPECT_EQ(plain[1].text_colour, (Rgb{255, 0, 0}));
}

TEST(StatisticsRows, SeasonLabelsAndSeasonTable) {
    struct Case {
        std::int64_t year;
        const char* label;
    };
    // The second year has two digits, with a leading zero as in 2008/09, except where it starts a
    // new century: 1999 and 2099 write it in full.
    for (const Case c : {Case{2099, "2099/2100"}, Case{2008, "2008/09"}, Case{1999, "1999/2000"}, Case{1998, "1998/99"}}) {
        EXPECT_EQ(st::season_label(c.year), c.label);
    }
    const StatisticsRowsRig rig;
    // Year, country, club, points, goals for and goals against. The rows come out in the order
    // given, so any newest-first order has to be made before this call.
    const statistics::SeasonClubEntry entries[] = {{2000, 3, 2, 70, 60, 30}, {2001, 3, 5, 66, 40, 45}};
    st::Rows rows;
    st::season_table_rows(rig.game, rig.world, entries, st::ClubKey{3, 5}, rows);
    EXPECT_EQ(rows[0].text, "2000/01\t" + rig.club(2) + "\t70\t30\t60\t:\t30");
    // The goal difference carries its sign: 40 less 45 is -5.
    EXPECT_EQ(rows[1].text, "2001/02\t" + rig.club(5) + "\t66\t-5\t40\t:\t45");
    EXPECT_EQ(rows[1].text_colour, (Rgb{255, 0, 0}));
}

TEST(StatisticsRows, ResultsGridShowsTheColumnsFromTheFirstShown) {
    const StatisticsRowsRig rig;
    const LeagueBlockBuilder league("Liga", {7, 8, 9});
    std::vector<std::vector<statistics::GridCell>> grid(3, std::vector<statistics::GridCell>(3));
    // The first number marks the cell as filled and the other two are the goals. Cells left at
    // their defaults give empty text.
    grid[0][1] = {1, 2, 0};
    grid[0][2] = {1, 1, 1};
    st::Rows rows;
    // Starts at column 1, so the first row shows its two results and nothing for column 0.
    st::results_grid_rows(rig.game, rig.world, LeagueBlock{league.bytes}, 0, 2, grid, 1, 3, 3, st::ClubKey{3, 8},
                          rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "1 " + rig.club(7) + "\t2:0\t1:1");
    EXPECT_EQ(rows[1].text, "2 " + rig.club(8) + "\t\t");
    EXPECT_EQ(rows[1].text_colour, (Rgb{255, 0, 0}));
    rows.clear();
    st::results_grid_rows(rig.game, rig.world, LeagueBlock{league.bytes}, 0, 1, grid, 3, 3, 3, std::nullopt, rows);
    // Starting past the last of the three columns leaves the number and the name, without even a
    // tab.
    EXPECT_EQ(rows[0].text, "1 " + rig.club(7));

    const std::uint8_t clubs[] = {4, 6};
    rows.clear();
    // The rows start at the second listed club and the range reaches beyond the two clubs given,
    // so one row comes out. This form takes the clubs from a list in place of the league block.
    st::results_grid_rows_listed(rig.game, rig.world, clubs, 1, 5, grid, 0, 2, 3, std::nullopt, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "2 " + rig.club(6) + "\t\t");
}

TEST(StatisticsRows, RankedAndNamedValueRows) {
    const StatisticsRowsRig rig;
    const st::RankedClubValue clubs[] = {{3, {1, -2, 3}}};
    const statistics::NamedValuesRow named[] = {{"Nord", {1, 2, 3, 4, 5}}};
    st::Rows rows;
    // The 4 is the rank offset, so the first row is numbered 5.
    st::ranked_club_value_rows(rig.game, rig.world, clubs, 3, 4, rows);
    st::named_value_rows(named, 0, rows);
    EXPECT_EQ(rows[0].text, "5.\t" + rig.club(3) + "\t1\t-2\t3");
    // The last two values change places: the fifth is shown before the fourth. The numbering
    // starts at 1 again because this call has its own offset.
    EXPECT_EQ(rows[1].text, "1.\tNord\t1\t2\t3\t5\t4");
}

TEST(StatisticsRows, TransferFeesAndRows) {
    struct Case {
        std::uint32_t fee;
        const char* text;
    };
    // The form changes at 100 units of 10,000: 99 is still written as 990.000 and 100 as 1.00 Mio.
    // Zero is written as a bare 0, without the thousands.
    for (const Case c : {Case{1205, "12.05 Mio"}, Case{250, "2.50 Mio"}, Case{100, "1.00 Mio"}, Case{7, "70.000"},
                         Case{99, "990.000"}, Case{0, "0"}}) {
        EXPECT_EQ(st::transfer_fee_text(c.fee), c.text);
    }
    const StatisticsRowsRig rig;
    statistics::TransferRow used{.first_name = 1, .surname = 2, .fee = 25, .first_country = 3, .first_club = 1,
                                 .second_country = 3, .second_club = 2, .position = 10, .value = 77};
    statistics::TransferRow nameless = used;
    // An entry without a first name is skipped and uses up no rank, so the entry after it is still
    // number 1.
    nameless.first_name = 0;
    statistics::TransferRow far = used;
    far.position = 11;
    const statistics::TransferRow entries[] = {nameless, used, far};
    st::Rows rows;
    st::rows_texts_b(rig.game, rig.world, entries, 0, rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "1.\tMeier, H.\tST\t77\t250.000\t" + rig.club(1) + "\t" + rig.club(2));
    // Position 11 leaves the position cell empty but keeps its tabs. The 15 characters compared
    // end on the first digit of the value 77.
    EXPECT_EQ(rows[1].text.substr(0, 15), "2.\tMeier, H.\t\t7");
}

TEST(StatisticsRows, PersonRows) {
    const StatisticsRowsRig rig;
    const statistics::PersonClubRow people[] = {{1, 2, 10, 20, 30, 4, true}, {0, 4, 1, 2, 3, 5, false}};
    st::Rows rows;
    st::person_club_value_rows(rig.game, rig.world, people, 0, true, 3, st::ClubKey{3, 4}, rows);
    // Appends to the same list: rows 0 and 1 are the form with clubs, rows 2 and 3 the same people
    // without.
    st::person_club_value_rows(rig.game, rig.world, people, 0, false, 3, st::ClubKey{3, 4}, rows);
    // The third number comes first when clubs are shown, 30 before 10 and 20. Without clubs the
    // numbers keep their stored order.
    EXPECT_EQ(rows[0].text, "1.\tHans Meier\t" + rig.club(4) + "\t*\t30\t10\t20");
    EXPECT_EQ(rows[0].text_colour, (Rgb{0, 0, 255}));
    EXPECT_EQ(rows[1].text, "2.\tOst\t" + rig.club(5) + "\t \t3\t1\t2");
    EXPECT_EQ(rows[3].text, "2.\tOst\t1\t2\t3\t");
    // This is the person of row 0 again, blue there but black once the club is not shown.
    EXPECT_EQ(rows[2].text_colour, (Rgb{0, 0, 0}));

    statistics::PlayerCountsRow scorer;
    scorer.counts = {12, 3, 4, 5, 6, 7};
    scorer.first_name = 3;
    scorer.surname = 2;
    scorer.club = 4;
    statistics::PlayerCountsRow surname_only = scorer;
    surname_only.first_name = 0;
    const statistics::PlayerCountsRow scorers[] = {scorer, surname_only};
    st::Rows counted;
    // Ranks start after an offset of 2 and two of the six counts are shown. The name is the
    // surname and a bare initial, and the comma goes too when there is no first name.
    st::person_club_count_rows(rig.game, rig.world, scorers, 2, false, 3, 2, 1, st::ClubKey{3, 4}, counted);
    EXPECT_EQ(counted[0].text, "3.\tMeier, U\t" + rig.club(4) + "\t12\t3");
    EXPECT_EQ(counted[1].text, "4.\tMeier\t" + rig.club(4) + "\t12\t3");
    EXPECT_EQ(counted[0].text_colour, (Rgb{255, 0, 0}));
    counted.clear();
    // Nine counts are asked for but a person has six, so the row ends after the sixth. This form
    // writes the full name and marks the own club in blue, not red.
    st::person_club_count_rows(rig.game, rig.world, scorers, 0, true, 3, 9, 0, st::ClubKey{3, 4}, counted);
    EXPECT_EQ(counted[0].text, "1.\tUlla Meier\t" + rig.club(4) + "\t12\t3\t4\t5\t6\t7");
    EXPECT_EQ(counted[0].text_colour, (Rgb{0, 0, 255}));

    const statistics::PersonMarkRow marks[] = {{1, 2, 9, true}};
    st::Rows marked;
    st::person_mark_rows(rig.world, marks, 0, marked);
    EXPECT_EQ(marked[0].text, "1.\tHans Meier\t9\t*");

    struct SixValues {
        std::uint16_t first_name, surname;
        std::array<std::int16_t, 6> values;
    };
    // With a surname of 0 only the first name is written, with no space left after it.
    const SixValues six[] = {{1, 0, {1, 2, 3, 4, 5, -6}}};
    st::Rows six_rows;
    st::person_six_value_rows<SixValues>(rig.world, six, 0, six_rows);
    EXPECT_EQ(six_rows[0].text, "1.\tHans\t1\t2\t3\t4\t5\t-6");
}

TEST(StatisticsRows, RankTeamPlayersIsTheExchangeSort) {
    testkit::WorldBuilder b;
    const std::uint16_t ids[] = {11, 12, 0, 13, 14, 15};
    b.teams[1].set_squad(ids);
    // Each player's byte 508 holds its own id, which lets the test function below pick out player
    // 15.
    for (std::uint16_t id = 11; id <= 15; ++id) testkit::put_u8(b.players[id], 508, static_cast<std::uint8_t>(id));
    testkit::put_u8(b.players[11], 540, 1);
    testkit::put_u8(b.players[12], 540, 2);
    testkit::put_u8(b.players[13], 540, 1);
    testkit::put_u8(b.players[14], 540, 3);
    const std::uint16_t plain[] = {21, 22, 23, 24};
    b.teams[2].set_squad(plain);
    const std::uint8_t keys[] = {1, 2, 1, 3};
    for (std::size_t i = 0; i < 4; ++i) testkit::put_u8(b.players[plain[i]], 540, keys[i]);
    const World w = b.world();
    // Player 15 fails the test and drops out; the id 0 stays with key 0.
    const auto order = st::rank_team_players(
        w.teams[1], w.players, [](const Player& p) { return p.get_at<records::U8>(508, "test") != 15; },
        [](const Player& p) { return std::int64_t{p.get_at<records::U8>(540, "test")}; });
    // Each place is compared with all later ones and swapped whenever the later key is larger.
    // From 11, 12, 0, 13, 14 the first pass brings 14 to the front and the second 12. Then 13
    // replaces the 0 in third place, and 11 has the same key, so it stays behind 13.
    EXPECT_EQ(order, (std::vector<std::uint16_t>{14, 12, 13, 11, 0}));  // 11 and 13 change places
    // The second squad goes in without a test, so all four players are kept. 21 is swapped with
    // 22, and 22 with 24; then 22 is swapped with 21, which carries 21 behind 23 although their
    // keys are equal. A stable sort would give 24, 22, 21, 23 and fail here.
    const auto by_goals = [](const Player& p) { return std::int64_t{p.get_at<records::U8>(540, "test")}; };
    // Keys 1, 2, 1, 3 come out as 3, 2, 1, 1.
    EXPECT_EQ(st::rank_team_players(w.teams[2], w.players, nullptr, by_goals),
              (std::vector<std::uint16_t>{24, 22, 23, 21}));
}

TEST(StatisticsRows, NumberedAmountsTurnRedAtTheThreshold) {
    const std::int32_t amounts[] = {9999, 10000, 5};
    st::Rows rows;
    // The 30 is larger than the list, and just the three amounts present become rows.
    st::numbered_amount_rows(amounts, 0, 30, 10000, rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "1.\t9.999");
    EXPECT_EQ(rows[0].text_colour, (Rgb{0, 0, 0}));
    // The threshold itself already counts: 10000 is red while 9999 is black. Thousands are set off
    // with a dot.
    EXPECT_EQ(rows[1].text, "2.\t10.000");
    EXPECT_EQ(rows[1].text_colour, (Rgb{255, 0, 0}));

    st::Rows averages;
    const std::int32_t values[] = {25, 7};
    // The second number is the value divided by the 2.0 passed in, with one decimal: 25 gives 12.5
    // and 7 gives 3.5.
    st::value_average_rows(values, 0, 2.0, averages);
    EXPECT_EQ(averages[0].text, "1.\t25\t12.5");
    EXPECT_EQ(averages[1].text, "2.\t7\t3.5");
}

}  // namespace statistics_rows_test
}  // namespace qz
