// The manager pages of the statistics dialog in the demo installation: topics of the manager
// lists (a category of their own, after categories 0 and 4), the named record lists' titles, and
// the saved manager's season lists and career record.
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"

namespace qz::testkit::installation {

// The category of the manager lists and the combo row it takes (after categories 0 and 4).
inline constexpr std::size_t kDemoManagerListCategory = 7;
inline constexpr std::size_t kDemoManagerListCategoryRow = demo_category_row(kDemoManagerListCategory);
// The manager list topics' captions are texts kDemoManagerTopicTexts + n.
inline constexpr std::uint16_t kDemoManagerTopicTexts = 6951;
// The name of the first entry of the saved manager's first season list.
inline constexpr const char* kDemoManagerSeasonName = "Saison 1997";

// Topic captions, the heading of the manager list kind 0 and the titles of the named record lists.
void statistics_managers_dialogs(GameInstallationPlan& plan);
// Topics: category 7 kinds 0 and 5 (a kind without a list).
void statistics_managers_exe(PeBuilder& exe);
void statistics_managers_files(GameInstallationPlan& plan);
// Human 1's season lists ("0x1c26dd8[0]", two seasons) and career record ("0xa53e38[0]").
void statistics_managers_world(WorldBuilder& world);
void statistics_managers_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
