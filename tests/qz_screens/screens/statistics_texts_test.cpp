// The shared texts of the statistics pages: ratios, fixed decimals, season labels, the header
// line's stops, the club status marker, the cup match cells and the selector's step width.
#include <gtest/gtest.h>

#include "qz_screens/screens/statistics/row_texts.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

namespace st = screens::statistics;

// A zero numerator or a zero divisor gives a marker text, not a number: 5/0 and -3/0 both give
// "1.#J" whatever the sign, while a numerator of 0 gives "-1.#J" even over -2. Otherwise two
// decimals are kept and a tie goes up, so 1/8 = 0.125 becomes "0.13".
TEST(StatisticsTexts, RatioTextRoundsHalfUpAndMarksDivisionsByNothing) {
    struct Case {
        std::int16_t a, b;
        const char* text;
    };
    for (const Case& c : {Case{3, 4, "0.75"}, Case{1, 3, "0.33"}, Case{2, 3, "0.67"}, Case{5, 0, "1.#J"},
                          Case{0, 0, "-1.#J"}, Case{-3, 0, "1.#J"}, Case{0, -2, "-1.#J"}, Case{7, 1, "7.00"},
                          Case{1, 8, "0.13"}, Case{32767, 1, "32767.00"}}) {
        SCOPED_TRACE(testing::Message() << c.a << "/" << c.b);
        EXPECT_EQ(st::ratio_text(c.a, c.b), c.text);
    }
}

// Rounding looks at the stored binary value, not at the decimal literal. 0.25 is an exact tie and
// goes away from zero to "0.3", but 0.15 and 0.995 are stored slightly below their literals and
// round down. -0.05 is stored slightly past the tie and gives "-0.1", while -0.04 rounds to zero
// and must lose its minus sign. 1e20 does not fit a 64-bit integer, so scaling into one would fail
// here.
TEST(StatisticsTexts, FloatTextRoundsTheExactValue) {
    struct Case {
        double x;
        int decimals;
        const char* text;
    };
    for (const Case& c : {Case{0.25, 1, "0.3"}, Case{0.15, 1, "0.1"}, Case{-0.04, 1, "0.0"}, Case{-1.25, 1, "-1.3"},
                          Case{2.0, 2, "2.00"}, Case{0.995, 2, "0.99"}, Case{9.96, 1, "10.0"}, Case{0.0, 1, "0.0"},
                          Case{123456.789, 2, "123456.79"}, Case{1e20, 1, "100000000000000000000.0"},
                          Case{-0.05, 1, "-0.1"}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(st::float_text(c.x, c.decimals), c.text);
    }
    // Values that are not finite print as zero, still with the requested number of decimals.
    EXPECT_EQ(st::float_text(std::numeric_limits<double>::quiet_NaN(), 1), "0.0");
    EXPECT_EQ(st::float_text(-std::numeric_limits<double>::infinity(), 2), "0.00");
}

// The codes 101 to 110 stand for one to ten seasons back: 2010 with code 110 starts in 2010 - 10 =
// 2000. The second year has two digits, with a leading zero as in "2000/01", except where the
// century changes, as in "1999/2000". Codes on either side of that range give an empty text.
TEST(StatisticsTexts, SlotSeasonTextCountsBackFromTheRunningSeason) {
    EXPECT_EQ(st::slot_season_text(2000, 101), "1999/2000");
    EXPECT_EQ(st::slot_season_text(2000, 102), "1998/99");
    EXPECT_EQ(st::slot_season_text(2010, 110), "2000/01");
    EXPECT_EQ(st::slot_season_text(2000, 100), "");
    EXPECT_EQ(st::slot_season_text(2000, 111), "");
    EXPECT_EQ(st::slot_season_text(2000, 0), "");
}

TEST(StatisticsTexts, TextPairJoinsTheNamesThatAreSet) {
    testkit::WorldBuilder b;
    // Names are picked by index, and index 0 is the empty one. The space may appear only when both
    // names are set, whichever side is missing.
    b.names = {"", "Hans", "Meier", "", "", "", "", "Ulla"};
    const World world = b.world();
    EXPECT_EQ(st::text_pair(world, 0, 7), "Ulla");
    EXPECT_EQ(st::text_pair(world, 7, 0), "Ulla");
    EXPECT_EQ(st::text_pair(world, 1, 2), "Hans Meier");
    EXPECT_EQ(st::text_pair(world, 0, 0), "");
}

TEST(StatisticsTexts, HeaderLayoutAlignsByTheTwoHighBits) {
    // The low word holds the stop below its two high bits, and the high word holds the width.
    // 0x4000 gives format 1 and 0x8000 format 2, both with the width 40. With neither bit or with
    // both, the format is 255 and the width is dropped, though the stop of 200 is kept.
    const std::uint32_t columns[] = {0, 0x4000u | 30u | (40u << 16), 0x8000u | 30u | (40u << 16),
                                     0xC000u | 200u | (40u << 16)};
    const st::HeaderLayout layout = st::header_layout(columns);
    EXPECT_EQ(layout.tab_stops, (std::vector<float>{0, 30, 30, 200}));
    EXPECT_EQ(layout.formats, (std::vector<ColumnFormat>{{255, 0.0f}, {1, 40.0f}, {2, 40.0f}, {255, 0.0f}}));
    EXPECT_TRUE(st::header_layout({}).tab_stops.empty());
}

// Country 3 is the main country with ten clubs from Team record 20; club 0's status word is
// `status`. Text 1488 starts with three letters outside ASCII, so splitting bytes would miss.
struct StatisticsTextsClub {
    World world;
    Game game;

    explicit StatisticsTextsClub(std::uint16_t status)
        : world(make(status)),
          game({}, {}, nullptr,
               {{1488, "ÄÖÜabcd"}, {1489, "Ab"}, {1490, "Auf"}, {1889, "n.E."}, {1890, "n.V."}, {4079, "frei"}},
               {}) {}

    // Club k of country 3 lies in Team record 20 + k. Only record 20 gets the status word, so
    // clubs 1 and 2 carry no marker and the match cells below can be compared with their plain
    // names.
    static World make(std::uint16_t status) {
        testkit::WorldBuilder b;
        testkit::put_i16(b.globals, 40, 3);
        testkit::put_u8(b.countries, 1654 + 3, 1);
        testkit::put_i16(b.countries, 718 + 2 * 3, 10);
        testkit::put_i16(b.countries, 952 + 2 * 3, 20);
        for (int k = 0; k < 10; ++k) testkit::put_u8(b.teams[20 + k], 269, 3);
        testkit::put_u16(b.teams[20], 240, status);
        return b.world();
    }
};

// The letter's place in text 1488 is not the bit's number: 0x2 takes "b" (index 4), but 0x4 takes
// "a" (index 3). At most one letter is shown, followed after a comma by at most one of the texts
// 1489 (0x1000) and 1490 (0x2000), where 1489 wins. 0x100 has no marker at all.
TEST(StatisticsTexts, ClubMarkerTakesTheFirstBitOfItsOrder) {
    struct Case {
        std::uint16_t status;
        const char* marker;
    };
    for (const Case& c : {Case{0x2 | 0x1000, "b,Ab"}, Case{0x2000, "Auf"}, Case{0x1, "Ä"}, Case{0x10 | 0x40, "c"},
                          Case{0x4000, "d"}, Case{0x4, "a"}, Case{0x1000 | 0x2000, "Ab"}, Case{0x0, ""},
                          Case{0x100, ""}}) {
        SCOPED_TRACE(c.status);
        const StatisticsTextsClub club(c.status);
        EXPECT_EQ(st::status_marker(club.game, c.status), c.marker);
    }
    // Fewer letters than the bit's index: no letter.
    const Game short_game({}, {}, nullptr, {{1488, "ABCDE"}, {1489, "x"}}, {});
    // "ABCDE" ends before the letter that 0x40 asks for. The missing letter must not leave a comma
    // in front of text 1489 either.
    EXPECT_EQ(st::status_marker(short_game, 0x40), "");
    EXPECT_EQ(st::status_marker(short_game, 0x40 | 0x1000), "x");
}

TEST(StatisticsTexts, ClubNameCarriesItsMarker) {
    // Here the status comes from the Team record in the world and is not passed in. An empty
    // marker must add no parentheses.
    const StatisticsTextsClub marked(0x2 | 0x1000);
    const std::string name = marked.game.club_name(3, 0, &marked.world);
    EXPECT_EQ(st::club_name_marked(marked.game, marked.world, 3, 0), name + " (b,Ab)");
    const StatisticsTextsClub plain(0);
    EXPECT_EQ(st::club_name_marked(plain.game, plain.world, 3, 0), name);
}

TEST(StatisticsTexts, MatchCellsLeaveOutAMissingSecondResult) {
    const StatisticsTextsClub club(0);
    const std::string home = club.game.club_name(3, 1, &club.world);
    const std::string away = club.game.club_name(3, 2, &club.world);
    qz::statistics::CupMatch match;
    match.first_country = 3;
    match.first_club = 1;
    match.second_country = 3;
    match.second_club = 2;
    match.first_leg = qz::statistics::Leg{2, 1};
    match.mark_1889 = true;
    const std::string seven = st::match_row_text(club.game, club.world, match);
    EXPECT_EQ(seven, home + "\t-\t" + away + "\t2\t:\t1\tn.E.");
    // Seven cells make six tabs. A second leg adds three more cells in front of the mark, so the
    // row then has ten.
    EXPECT_EQ(std::count(seven.begin(), seven.end(), '\t'), 6);

    match.second_leg = qz::statistics::Leg{0, 3};
    // mark_1889 is still set from above, so this also shows that only one mark is printed.
    match.mark_1890 = true;  // comes before 1889
    EXPECT_EQ(st::match_row_text(club.game, club.world, match), home + "\t-\t" + away + "\t2\t:\t1\t0\t:\t3\tn.V.");

    // The first side keeps its default and is shown as text 4079. Without a first leg its three
    // cells stay empty and the mark cell holds a single space, which keeps the row at six tabs.
    qz::statistics::CupMatch open;
    open.second_country = 3;
    open.second_club = 2;
    EXPECT_EQ(st::match_row_text(club.game, club.world, open), "frei\t-\t" + away + "\t\t\t\t ");
}

// The width is divided by the count and then held between 8 and 160: 200/4 = 50 passes, 200/100 =
// 2 is raised to 8, and 200/1 is cut to 160. A count of 0 gives the upper limit and must not
// divide.
TEST(StatisticsTexts, SelectorStepWidthSharesTheControl) {
    EXPECT_EQ(st::selector_step_width(200, 100), 8);
    EXPECT_EQ(st::selector_step_width(200, 1000), 8);
    EXPECT_EQ(st::selector_step_width(200, 4), 50);
    EXPECT_EQ(st::selector_step_width(200, 1), 160);
    EXPECT_EQ(st::selector_step_width(200, 0), 160);
}

}  // namespace
}  // namespace qz
