// More squad screens of the demo installation, called from the squad area's functions: the
// contract extensions (92), the squad values (217), the next season (219) and the incoming
// players (300) of the team menu; the formations (244), the tactics (271) and the opponent
// reports (81, 82, 83) of the office; their texts; the tactics tables of the executable and a
// crest name for the saved nation; and in the saved game nine formations of the manager, a crest
// of the next opponent and two deals that bring players of the opponent into the club, one of
// each kind.
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

inline constexpr std::uint16_t kDemoExtensionModes = 1884;
inline constexpr std::uint16_t kDemoExtensionList = 1883;
inline constexpr std::uint16_t kDemoFormationNames = 3386;
inline constexpr std::uint16_t kDemoOfficeActions = 5266;  // the hub's action group (office area)
// The next opponent of the saved club (club 3 of the saved nation) and its crest number.
inline constexpr std::uint16_t kDemoOpponentClub = 3;
inline constexpr std::uint8_t kDemoOpponentCrest = 9;
inline constexpr std::uint16_t kDemoMoodPictures = 1806;  // 1806..1809, from content to angry

void squad_tactics_dialogs(GameInstallationPlan& plan);
void squad_tactics_exe(PeBuilder& exe);
void squad_tactics_files(GameInstallationPlan& plan);
void squad_tactics_world(WorldBuilder& world);
// The deals, a sized field of the savegame.
void squad_tactics_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
