// The statistics dialog's history pages through the program: a script on the generated demo
// installation opens the dialog from the office's bar, chooses the history category, the league
// history of the season that ended last and the ranking of the countries, and goes back to the
// office by the bar.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "statistics_page_shot.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"
#include "support/installation/statistics_history.hpp"

namespace brenlow_3_1 {
namespace statistics_history_script_test {

namespace demo = qz::testkit::installation;

TEST(StatisticsHistoryProgram, FromTheOfficeToTheLeagueHistoryAndTheCountryRanking) {
    ProgramGame demo_run;
    // The history category, chosen by its row in the combo, and its two history pages.
    expect_statistics_trip(demo_run,
                           {statistics_category(demo::kDemoHistoryCategoryRow),
                            statistics_topic(demo::kDemoHistoryFirstTopicRow),
                            statistics_topic(demo::kDemoHistoryFirstTopicRow + 1)},
                           "history");
}

// What the two pages show: the kept season's four clubs, and the countries' ranking filling the
// table's 25 visible rows.
TEST(StatisticsHistoryProgram, TheLeagueHistoryAndTheCountryRankingShowTheirRows) {
    ProgramGame demo_run;
    expect_statistics_page_lines(demo_run, demo::kDemoHistoryCategoryRow, demo::kDemoHistoryFirstTopicRow, "history", 4u);
    expect_statistics_page_lines(demo_run, demo::kDemoHistoryCategoryRow, demo::kDemoHistoryFirstTopicRow + 1, "ranking", 25u);
}

}  // namespace statistics_history_script_test
}  // namespace brenlow_3_1
