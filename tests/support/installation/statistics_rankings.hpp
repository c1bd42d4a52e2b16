// The player rankings of the statistics dialog in the demo installation: two topics of the
// players category (the goals and the marks of the own squad) in the dialog's topic table, with
// their captions, so that a script can choose them.
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"

namespace qz::testkit::installation {

// The captions of the two pages: their header lines.
inline constexpr std::uint16_t kDemoRankingGoalsText = 2413;
inline constexpr std::uint16_t kDemoRankingMarksText = 2406;
// The topics' own captions in the topic list, texts kDemoRankingTopicTexts + n.
inline constexpr std::uint16_t kDemoRankingTopicTexts = 2945;
// The category of the rankings in the category combo's order of the demo: the second offered.
inline constexpr std::size_t kDemoRankingCategoryRow = demo_category_row(1);
// How many topics the rankings put first in their category (later areas' topics follow them).
inline constexpr std::size_t kDemoRankingTopicCount = 2;

void statistics_rankings_dialogs(GameInstallationPlan& plan);
// The two topics, the first of category 1 of the topic table.
void statistics_rankings_exe(PeBuilder& exe);
void statistics_rankings_files(GameInstallationPlan& plan);
void statistics_rankings_world(WorldBuilder& world);
void statistics_rankings_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
