// The own club's pages of the statistics dialog through the program: a script on the generated
// demo installation opens the dialog from the office's bar, chooses the club's category and its
// season-by-season page, and goes back to the office by the bar.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "statistics_page_shot.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"

namespace brenlow_3_1 {
namespace statistics_club_script_test {

namespace demo = qz::testkit::installation;

TEST(StatisticsClubProgram, FromTheOfficeToTheClubsSeasonsAndBack) {
    ProgramGame demo_run;
    // The own club's category 6, chosen by its row in the combo: its first topic is the
    // season-by-season page.
    expect_statistics_round_trip(demo_run, {statistics_category(demo::demo_category_row(6)), statistics_topic(0)},
                                 "statistics_club");
}

// What the page shows: the saved club's three seasons, the running one first.
TEST(StatisticsClubProgram, TheClubsSeasonsShowTheirRows) {
    ProgramGame demo_run;
    expect_statistics_page_lines(demo_run, demo::demo_category_row(6), 0, "seasons", 3u);
}

// Its header line, as drawn: the seven captions apart, each in its own column.
TEST(StatisticsClubProgram, TheSeasonsHeaderShowsEveryCaptionApart) {
    ProgramGame demo_run;
    const StatisticsShot shot =
        statistics_shot(demo_run, {statistics_category(demo::demo_category_row(6)), statistics_topic(0)}, "seasons_header");
    ASSERT_EQ(shot.run.code, 0) << shot.run.err;
    const auto header = statistics_header_area(shot.picture);
    ASSERT_TRUE(header);
    EXPECT_EQ(statistics_words(*header, header->width / 80).size(), 7u);
}

}  // namespace statistics_club_script_test
}  // namespace brenlow_3_1
