// The player rankings of the statistics dialog through the program: a script on the generated
// demo installation opens the dialog from the office's bar, chooses the players category and
// its second ranking, and goes back to the office by the bar.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "statistics_page_shot.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"
#include "support/installation/statistics_rankings.hpp"

namespace brenlow_3_1 {
namespace statistics_rankings_script_test {

namespace demo = qz::testkit::installation;

TEST(StatisticsRankingsProgram, FromTheOfficeToTheSquadRankingsAndBack) {
    ProgramGame demo_run;
    expect_statistics_round_trip(
        demo_run, {statistics_category(demo::kDemoRankingCategoryRow), statistics_topic(1), statistics_topic(0)},
        "rankings");
}

// What the two rankings show: each the saved club's six players.
TEST(StatisticsRankingsProgram, BothRankingsListTheSavedSquad) {
    ProgramGame demo_run;
    for (std::size_t topic = 0; topic < demo::kDemoRankingTopicCount; ++topic) {
        expect_statistics_page_lines(demo_run, demo::kDemoRankingCategoryRow, topic, fmt::format("ranking{}", topic), 6u);
    }
}

// The header line over each ranking, as drawn: every caption stands apart in its own column,
// the last one too.
TEST(StatisticsRankingsProgram, TheHeaderShowsEveryCaptionApart) {
    ProgramGame demo_run;
    const struct {
        std::size_t topic;
        std::size_t captions;
    } cases[] = {{0, 4}, {1, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        const StatisticsShot shot = statistics_shot(
            demo_run, {statistics_category(demo::kDemoRankingCategoryRow), statistics_topic(c.topic)},
            fmt::format("ranking_header{}", c.topic));
        ASSERT_EQ(shot.run.code, 0) << shot.run.err;
        const auto header = statistics_header_area(shot.picture);
        ASSERT_TRUE(header);
        EXPECT_EQ(statistics_words(*header, header->width / 80).size(), c.captions);
    }
}

}  // namespace statistics_rankings_script_test
}  // namespace brenlow_3_1
