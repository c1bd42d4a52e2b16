// The player rankings of the statistics dialog through the program: a script on the generated
// demo installation opens the dialog from the office's bar, chooses the players category and
// its second ranking, and goes back to the office by the bar.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "script_host.hpp"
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
    } cases[] = {{0, 5}, {1, 7}};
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

// Each caption of a ranking's header fits the column it heads in the classic font: a caption
// wider than its column is cut at the next one ("Torschü", "Vorrunc").
TEST(StatisticsRankingsProgram, EveryHeaderCaptionFitsItsColumn) {
    for (std::size_t topic = 0; topic < demo::kDemoRankingTopicCount; ++topic) {
        SCOPED_TRACE(topic);
        ScriptHost host;
        ASSERT_TRUE(host.runner);
        ASSERT_EQ(host.play(statistics_script({statistics_category(demo::kDemoRankingCategoryRow), statistics_topic(topic)},
                                              false)),
                  "");
        const qz::DialogTemplate& d = *host.game->dialog(demo::kDemoStatisticsDialog);
        const auto* header = qz::screen::control_state<qz::widget::TabText>(d, host.runner->host().top_view(), 1292);
        ASSERT_NE(header, nullptr);
        const qz::BitmapFont* font = qz::fonts::classic_fonts(*host.game)->first();
        ASSERT_NE(font, nullptr);
        const float width = d.controls.at(*qz::screen::control_index(d, 1292)).rect.right -
                            d.controls.at(*qz::screen::control_index(d, 1292)).rect.left;
        std::vector<std::string> captions;
        for (std::size_t from = 0;;) {
            const std::size_t at = header->text.find("\\t", from);
            captions.push_back(header->text.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) break;
            from = at + 2;
        }
        ASSERT_LE(captions.size(), header->tab_stops.size()) << header->text;
        for (std::size_t k = 0; k < captions.size(); ++k) {
            const float end = k + 1 < header->tab_stops.size() ? header->tab_stops[k + 1] : width;
            EXPECT_LT(header->tab_stops[k] + font->text_width(captions[k], false), end) << captions[k];
        }
    }
}

}  // namespace statistics_rankings_script_test
}  // namespace brenlow_3_1
