// The statistics dialog through the program: a script on the generated demo installation opens
// the dialog from the office's bar, chooses a category and one of its topics, and goes back to
// the office by the bar.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/installation/season.hpp"
#include "statistics_page_shot.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"

namespace brenlow_3_1 {
namespace statistics_script_test {

namespace demo = qz::testkit::installation;

TEST(StatisticsProgram, FromTheOfficeToATopicAndBack) {
    ProgramGame demo_run;
    // The history category, chosen by its row in the combo, and its second topic.
    expect_statistics_round_trip(demo_run, {statistics_category(demo::kDemoHistoryCategoryRow), statistics_topic(1)},
                                 "statistics");
}

// What the pages show: the top league after its two played match days (its four clubs), and the
// history category's second topic, the saved nation's second list of named records.
TEST(StatisticsProgram, TheLeagueTableAndTheNamedRecordsShowTheirRows) {
    ProgramGame demo_run;
    expect_statistics_page_lines(demo_run, std::nullopt, 0, "table", 4u);
    expect_statistics_page_lines(demo_run, demo::kDemoHistoryCategoryRow, 1, "records", demo::kDemoSeasonSecondRecords.size());
}

}  // namespace statistics_script_test
}  // namespace brenlow_3_1
