// The cup and record pages of the statistics dialog in the demo installation: topics appended to
// the statistics area's topic table (the single European match in category 0; the remarkable
// matches and the biggest transfers in category 4) and the texts of their headers.
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The topics' captions are texts kDemoCupTopicTexts + n.
inline constexpr std::uint16_t kDemoCupTopicTexts = 2880;
// Their rows in the topic lists: category 0 (row 0 of the combo) after its three topics, and
// category 4 (row 1) after its two.
inline constexpr std::size_t kDemoSingleMatchTopicRow = 3;
inline constexpr std::size_t kDemoMatchRecordsTopicRow = 2;
inline constexpr std::size_t kDemoTransfersTopicRow = 3;

void statistics_cups_dialogs(GameInstallationPlan& plan);
// The three topics, written behind the statistics area's ones.
void statistics_cups_exe(PeBuilder& exe);
void statistics_cups_files(GameInstallationPlan& plan);
void statistics_cups_world(WorldBuilder& world);
void statistics_cups_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
