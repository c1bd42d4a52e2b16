// The cup and record pages of the statistics dialog through the program: a script on the
// generated demo installation opens the dialog from the office's bar, chooses the single match
// of the first category, then the remarkable matches and the biggest transfers of the history
// category, and goes back to the office by the bar.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/installation/season.hpp"
#include "statistics_page_shot.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"
#include "support/installation/statistics_cups.hpp"

namespace brenlow_3_1 {
namespace statistics_cups_script_test {

namespace demo = qz::testkit::installation;

TEST(StatisticsCupsProgram, FromTheOfficeToTheCupAndRecordPagesAndBack) {
    ProgramGame demo_run;
    // The history category (4), chosen by its row in the combo.
    expect_statistics_round_trip(demo_run,
                                 {statistics_topic(demo::kDemoSingleMatchTopicRow),
                                  statistics_category(demo::kDemoHistoryCategoryRow),
                                  statistics_topic(demo::kDemoMatchRecordsTopicRow),
                                  statistics_topic(demo::kDemoTransfersTopicRow)},
                                 "statistics_cups");
}

// What the three pages show: last season's supercup, the saved game's finals and its biggest
// transfers, a row each.
TEST(StatisticsCupsProgram, TheSupercupTheFinalsAndTheTransfersShowTheirRows) {
    ProgramGame demo_run;
    expect_statistics_page_lines(demo_run, std::nullopt, demo::kDemoSingleMatchTopicRow, "supercup", 1u);
    expect_statistics_page_lines(demo_run, demo::kDemoHistoryCategoryRow, demo::kDemoMatchRecordsTopicRow, "finals",
                                 demo::kDemoSeasonFinals.size());
    expect_statistics_page_lines(demo_run, demo::kDemoHistoryCategoryRow, demo::kDemoTransfersTopicRow, "transfers",
                                 demo::kDemoSeasonTransfers.size());
}

}  // namespace statistics_cups_script_test
}  // namespace brenlow_3_1
