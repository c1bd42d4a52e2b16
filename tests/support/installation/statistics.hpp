// The statistics screens of the demo installation: the statistics dialog (18) that the office's
// bar button 14 opens, its category names and caption, and a small topic table in the
// executable: a few topics in two categories, all of which the saved manager may see.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

inline constexpr std::uint16_t kDemoStatisticsDialog = 18;
inline constexpr std::uint16_t kDemoStatisticsCategories = 1283;  // the combo of the categories
inline constexpr std::uint16_t kDemoStatisticsTopics = 1284;      // the list of a category's topics
// The topic table: 8 categories of 80 entries of 12 bytes each.
inline constexpr std::uint32_t kDemoStatisticsTopicTable = 0x87A818;
// The topics' captions are texts kDemoStatisticsTopicTexts + n.
inline constexpr std::uint16_t kDemoStatisticsTopicTexts = 2870;
// The categories that hold topics once every area has added its own, in the order the category
// combo offers them: a script chooses a category by its row there. DemoStatistics checks the list
// against the demo's topic table.
inline constexpr std::array<std::size_t, 7> kDemoTopicCategories = {0, 1, 3, 4, 5, 6, 7};
constexpr std::size_t demo_category_row(std::size_t category) {
    for (std::size_t r = 0; r < kDemoTopicCategories.size(); ++r) {
        if (kDemoTopicCategories[r] == category) return r;
    }
    return kDemoTopicCategories.size();
}
// The history category's row in the combo.
inline constexpr std::size_t kDemoHistoryCategoryRow = demo_category_row(4);

// Dialog 18 with its combo, topic list, selector, selector label, header line, the list the
// patch replaces by the table, and OK (which the patch takes out); the category names 2000..2006
// and 4718, the caption 2859 and the topics' captions.
void statistics_dialogs(GameInstallationPlan& plan);
// The topic table: three topics in category 0, two in category 4, every other category empty.
void statistics_exe(PeBuilder& exe);
void statistics_files(GameInstallationPlan& plan);
// The topics' condition flag, so that the saved game has data for them.
void statistics_world(WorldBuilder& world);
void statistics_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
