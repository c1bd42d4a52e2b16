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
    ProgramRun run;
    const auto supercup = statistics_page_area(demo_run, std::nullopt, demo::kDemoSingleMatchTopicRow, "supercup", &run);
    ASSERT_TRUE(supercup) << run.out << run.err;
    EXPECT_EQ(statistics_text_lines(*supercup), 1u);
    const auto finals =
        statistics_page_area(demo_run, demo::kDemoHistoryCategoryRow, demo::kDemoMatchRecordsTopicRow, "finals", &run);
    ASSERT_TRUE(finals) << run.out << run.err;
    EXPECT_EQ(statistics_text_lines(*finals), demo::kDemoSeasonFinals.size());
    const auto transfers =
        statistics_page_area(demo_run, demo::kDemoHistoryCategoryRow, demo::kDemoTransfersTopicRow, "transfers", &run);
    ASSERT_TRUE(transfers) << run.out << run.err;
    EXPECT_EQ(statistics_text_lines(*transfers), demo::kDemoSeasonTransfers.size());
}

}  // namespace statistics_cups_script_test
}  // namespace brenlow_3_1
