// The own club's history pages through the program: a script on the generated demo installation
// opens the statistics dialog from the office's bar, chooses the own club's category and one of
// its topics, and stays on the page for the final picture.
#include <cstdint>
#include <set>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"
#include "support/installation/statistics_rankings.hpp"

namespace brenlow_3_1 {
namespace statistics_own_club_script_test {

namespace demo = qz::testkit::installation;

// The pixels of the statistics table's area (162, 54)..(639, 420) of a 640 x 480 dialog in a BMP
// picture of the window, scaled to the picture's size, as one text of bytes; empty for a picture
// this reader does not take.
std::string own_club_table_area(const std::string& bmp) {
    const auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at]) | static_cast<unsigned char>(bmp[at + 1]) << 8 |
                                          static_cast<unsigned char>(bmp[at + 2]) << 16) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 3])) << 24;
    };
    if (bmp.size() < 54 || bmp.compare(0, 2, "BM") != 0) return {};
    const std::uint32_t offset = u32(10);
    const auto width = static_cast<std::int32_t>(u32(18));
    const auto height = static_cast<std::int32_t>(u32(22));
    const std::uint32_t bpp = u32(28) & 0xFFFF;
    if (width <= 0 || height == 0 || (bpp != 24 && bpp != 32)) return {};
    const std::int32_t rows = height < 0 ? -height : height;
    const std::size_t stride = (bpp * static_cast<std::size_t>(width) + 31) / 32 * 4;
    std::string area;
    for (std::int32_t y = 54 * rows / 480; y < 420 * rows / 480; ++y) {
        const std::int32_t stored = height < 0 ? y : rows - 1 - y;
        const std::size_t row = offset + static_cast<std::size_t>(stored) * stride;
        const std::size_t from = row + static_cast<std::size_t>(162 * width / 640) * (bpp / 8);
        const std::size_t to = row + static_cast<std::size_t>(639 * width / 640) * (bpp / 8);
        if (to > bmp.size()) return {};
        area.append(bmp, from, to - from);
    }
    return area;
}

TEST(StatisticsOwnClubProgram, FromTheOfficeToTheOwnClubsPages) {
    ProgramGame demo_run;
    // Row 1 of the combo is the own club's category; behind the rankings its topics are the goal
    // list and the fixtures. Each run ends on its page and leaves its picture.
    const auto run = [&](int topic) {
        const std::string name = fmt::format("topic{}", topic);
        const std::string script =
            demo_run.dir
                .write(name + ".txt",
                       fmt::format("seed 7\non 2 wait\non 381 wait\n"
                                   "until dialog 9\nnow choose {} 1; ok\n"
                                   "until dialog 424\nnow row 5144 0; ok\n"
                                   "until dialog 147\nnow click bar 14\n"
                                   "until dialog {}\nnow row {} {}\nnow row {} {}\n",
                                   qz::testkit::kStartMenuChoices, demo::kDemoStatisticsDialog,
                                   demo::kDemoStatisticsCategories, demo::kDemoRankingCategoryRow,
                                   demo::kDemoStatisticsTopics, topic))
                .string();
        const auto shot = demo_run.dir.path() / (name + ".bmp");
        const ProgramRun result = run_program(
            demo_run.dir.path(),
            fmt::format("--script {} --shot {} {}", program_quoted(script), program_quoted(shot.string()),
                        program_quoted(demo_run.game.string())),
            {}, name);
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.out, fmt::format("screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\n"
                                          "screen 147\n  Bar(14)\nscreen 18\n  Row({}, {})\n  Row({}, {})\n",
                                          qz::testkit::kStartMenuChoices, demo::kDemoStatisticsCategories,
                                          demo::kDemoRankingCategoryRow, demo::kDemoStatisticsTopics, topic))
            << result.err;
        return slurp(shot);
    };
    constexpr int kFirst = static_cast<int>(qz::testkit::installation::kDemoRankingTopicCount);
    const std::string goals = own_club_table_area(run(kFirst));
    const std::string fixtures = own_club_table_area(run(kFirst + 1));
    ASSERT_FALSE(goals.empty());
    ASSERT_FALSE(fixtures.empty());
    // Two pages of the own club, each with rows of its own in the table (the empty page would
    // leave the table's area alike in both).
    EXPECT_NE(goals, fixtures);
    EXPECT_GT(std::set<char>(goals.begin(), goals.end()).size(), 2u);
}

}  // namespace statistics_own_club_script_test
}  // namespace brenlow_3_1
