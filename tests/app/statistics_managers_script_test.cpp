// The manager lists of the statistics dialog through the program: a script on the generated demo
// installation opens the dialog from the office's bar and chooses the manager lists' category and
// a topic in it. The list of the saved manager's seasons fills the table; a kind without a list
// leaves it empty.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "statistics_page_shot.hpp"
#include "support/installation/statistics.hpp"
#include "support/installation/statistics_managers.hpp"

namespace brenlow_3_1 {
namespace statistics_managers_script_test {

namespace demo = qz::testkit::installation;

// The steps to topic `topic` of the manager lists' category.
std::vector<StatisticsStep> statistics_managers_steps(std::size_t topic) {
    return {statistics_category(demo::kDemoManagerListCategoryRow), statistics_topic(topic)};
}

TEST(StatisticsManagersProgram, TheSeasonListFillsTheTableFromTheOffice) {
    ProgramGame game;
    const auto [list, list_picture] = statistics_shot(game, statistics_managers_steps(0), "topic0");
    ASSERT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(list.out, statistics_transcript(statistics_managers_steps(0), false));
    const auto [none, none_picture] = statistics_shot(game, statistics_managers_steps(1), "topic1");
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
    // The saved manager's two seasons, a line each, on the list; none on the kind without one,
    // whose page is the empty page.
    const auto list_area = statistics_table_area(list_picture);
    const auto none_area = statistics_table_area(none_picture);
    ASSERT_TRUE(list_area && none_area);
    EXPECT_EQ(statistics_text_lines(*list_area), 2u);
    EXPECT_EQ(statistics_text_lines(*none_area), 0u);
}

}  // namespace statistics_managers_script_test
}  // namespace brenlow_3_1
