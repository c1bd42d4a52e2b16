// The squad screens of the demo installation: the team menu (218) that the office's bar button
// 10 opens, the squad list (216) with its relations (500), the transfer listing (292), the release
// (205), the question (305) and the notice (262), and the current page of the player information
// (399); their texts; and in the saved game a club whose three players show the squad list's
// cases: one on the transfer list, one asking for an extension, one whose contract ends with this
// season.
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The saved club's players (the small installation's two and one more).
inline constexpr std::uint16_t kDemoListedPlayer = 5;     // on the transfer list
inline constexpr std::uint16_t kDemoAskingPlayer = 6;     // asks for one more season
inline constexpr std::uint16_t kDemoEndingPlayer = 49;    // his contract ends with this season
inline constexpr std::uint16_t kDemoSquadMenu = 5042;     // the team menu's squad group
inline constexpr std::uint16_t kDemoMarketMenu = 6371;    // its market group
inline constexpr std::uint16_t kDemoSquadList = 3298;     // the players of 216 (and of 500)
inline constexpr std::uint16_t kDemoSquadActions = 5657;  // the actions of 216
inline constexpr std::uint16_t kDemoRelationsPicture = 2640;  // and 2641: the relations button

void squad_dialogs(GameInstallationPlan& plan);
void squad_exe(PeBuilder& exe);
// The pictures of the relations button.
void squad_files(GameInstallationPlan& plan);
// The saved club's third player, the contracts, salaries and price of its players, the
// extension wish and the transfer list with its one listing.
void squad_world(WorldBuilder& world);
void squad_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
