// The records pages of the statistics dialog through the program: a script on the generated demo
// installation opens the dialog from the office's bar, chooses the history category and its
// records topic (the running game's all-time records), and goes back to the office by the bar.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "statistics_page_shot.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"
#include "support/installation/statistics_country.hpp"

namespace brenlow_3_1 {
namespace statistics_country_script_test {

namespace demo = qz::testkit::installation;

TEST(StatisticsCountryProgram, FromTheOfficeToTheRecordsPageAndBack) {
    ProgramGame demo_run;
    // The history category, chosen by its row in the combo.
    expect_statistics_trip(demo_run,
                           {statistics_category(demo::kDemoHistoryCategoryRow), statistics_topic(demo::kDemoRecordsTopicRow)},
                           "records");
}

// What the records page shows: the one record the running game holds (its other row is empty).
TEST(StatisticsCountryProgram, TheRecordsPageShowsTheHeldRecord) {
    ProgramGame demo_run;
    expect_statistics_page_lines(demo_run, demo::kDemoHistoryCategoryRow, demo::kDemoRecordsTopicRow, "records", 1u);
}

}  // namespace statistics_country_script_test
}  // namespace brenlow_3_1
