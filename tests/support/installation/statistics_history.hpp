// The statistics dialog's history and record pages in the demo installation: two topics of the
// history category (the league history of the season that ended last and the ranking of the
// European countries) and, in the saved game, one kept season of the top league, the countries'
// coefficient rows and the top league slot's club counters and first named list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The topics' captions are texts kDemoHistoryTopicTexts + n; they follow the statistics area's
// topics of the history category and those of the cup, record and country pages.
inline constexpr std::size_t kDemoHistoryTopicCount = 2;
inline constexpr std::size_t kDemoHistoryFirstTopicRow = 5;
inline constexpr std::uint16_t kDemoHistoryTopicTexts = 2910;
// The heading of the league history page, as the demo's text list holds it.
inline constexpr const char* kDemoHistoryHeading = "Pl.\\tVerein\\tPunkte\\tDiff.\\tTore";
// The kept season: the top league's four clubs, club 2 (the human's) the champion.
inline constexpr std::uint8_t kDemoHistoryChampion = 2;

void statistics_history_dialogs(GameInstallationPlan& plan);
// The two topics, after the statistics area's two topics of the history category.
void statistics_history_exe(PeBuilder& exe);
void statistics_history_files(GameInstallationPlan& plan);
void statistics_history_world(WorldBuilder& world);
void statistics_history_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
