// The country and record pages of the statistics dialog in the demo installation: a third topic
// of the history category (the running game's all-time records), one record in the saved game
// and a records file across games in the game folder.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The topic's caption and its row in the category (after the two topics the statistics area
// puts there and the two of the cup and record pages).
inline constexpr std::uint16_t kDemoRecordsTopicText = 2875;
inline constexpr std::size_t kDemoRecordsTopicRow = 4;

void statistics_country_dialogs(GameInstallationPlan& plan);
// The topic, in the history category's third entry of the topic table.
void statistics_country_exe(PeBuilder& exe);
// "alltimes.saq" with one record.
void statistics_country_files(GameInstallationPlan& plan);
// One record of the running game (Globals 404..1459).
void statistics_country_world(WorldBuilder& world);
void statistics_country_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
