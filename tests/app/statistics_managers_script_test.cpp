// The manager lists of the statistics dialog through the program: a script on the generated demo
// installation opens the dialog from the office's bar and chooses the manager lists' category and
// a topic in it. The list of the saved manager's seasons fills the table; a kind without a list
// leaves it empty.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "qz_files/files.hpp"
#include "qz_screens/host/pictures.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"
#include "support/installation/statistics_managers.hpp"

namespace brenlow_3_1 {
namespace statistics_managers_script_test {

namespace demo = qz::testkit::installation;
namespace fs = std::filesystem;

// The run's transcript and its final picture, the dialog still open on topic `topic`.
std::pair<ProgramRun, std::optional<qz::RgbaImage>> statistics_managers_run(ProgramGame& game, std::size_t topic) {
    const std::string name = fmt::format("topic{}", topic);
    const std::string script =
        game.dir
            .write(name + ".txt",
                   fmt::format("seed 7\non 2 wait\non 381 wait\n"
                               "until dialog 9\nnow choose {} 1; ok\n"
                               "until dialog 424\nnow row 5144 0; ok\n"
                               "until dialog 147\nnow click bar 14\n"
                               "until dialog {}\nnow row {} {}\nnow row {} {}\n",
                               qz::testkit::kStartMenuChoices, demo::kDemoStatisticsDialog,
                               demo::kDemoStatisticsCategories, demo::kDemoManagerListCategoryRow,
                               demo::kDemoStatisticsTopics, topic))
            .string();
    const fs::path shot = game.dir.path() / (name + ".png");
    ProgramRun run = run_program(game.dir.path(),
                                 fmt::format("--script {} --shot {} {}", program_quoted(script),
                                             program_quoted(shot.string()), program_quoted(game.game.string())),
                                 {}, name);
    const auto bytes = qz::files::read_file(shot);
    if (!bytes) return {std::move(run), std::nullopt};
    auto picture = qz::pictures::decode_by_content(*bytes);
    if (!picture) return {std::move(run), std::nullopt};
    return {std::move(run), std::move(*picture)};
}

TEST(StatisticsManagersProgram, TheSeasonListFillsTheTableFromTheOffice) {
    ProgramGame game;
    const auto [list, list_picture] = statistics_managers_run(game, 0);
    ASSERT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(list.out, fmt::format("screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\nscreen 147\n"
                                    "  Bar(14)\nscreen 18\n  Row({}, {})\n  Row({}, 0)\n",
                                    qz::testkit::kStartMenuChoices, demo::kDemoStatisticsCategories,
                                    demo::kDemoManagerListCategoryRow, demo::kDemoStatisticsTopics));
    const auto [none, none_picture] = statistics_managers_run(game, 1);
    ASSERT_EQ(none.code, 0) << none.err;
    ASSERT_TRUE(list_picture && none_picture);
    ASSERT_EQ(list_picture->width, none_picture->width);
    ASSERT_EQ(list_picture->height, none_picture->height);
    // The table's rows lie right of the topic list and below the heading line: there the two
    // pictures differ only by what the season list drew.
    std::size_t differing = 0;
    for (std::uint32_t y = 60; y < std::min<std::uint32_t>(400, list_picture->height); ++y) {
        for (std::uint32_t x = 170; x < std::min<std::uint32_t>(630, list_picture->width); ++x) {
            const std::size_t i = 4 * (static_cast<std::size_t>(y) * list_picture->width + x);
            if (list_picture->pixels[i] != none_picture->pixels[i] ||
                list_picture->pixels[i + 1] != none_picture->pixels[i + 1] ||
                list_picture->pixels[i + 2] != none_picture->pixels[i + 2]) {
                ++differing;
            }
        }
    }
    EXPECT_GT(differing, 100u);
}

}  // namespace statistics_managers_script_test
}  // namespace brenlow_3_1
