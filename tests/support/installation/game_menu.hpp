// The office's game menu in the demo installation (the menu hub 302 reaches it): the save dialog
// (489) with the savegame ending and the overwrite question, so that a player can save the
// running game and load it again from the start menu.
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The save dialog's list of saved games and its name field.
inline constexpr std::uint16_t kDemoSaveDialog = 489;
inline constexpr std::uint16_t kDemoSaveList = 5248;
inline constexpr std::uint16_t kDemoSaveName = 1866;
// The game menu's entries in the menu hub (302, options 4035): entry 2 saves, entry 3 asks to
// go back to the start menu.
inline constexpr std::uint16_t kDemoGameMenu = 4035;
inline constexpr std::uint16_t kDemoSaveEntry = 2;
inline constexpr std::uint16_t kDemoStartMenuEntry = 3;

void game_menu_dialogs(GameInstallationPlan& plan);
void game_menu_exe(PeBuilder& exe);
void game_menu_files(GameInstallationPlan& plan);
void game_menu_world(WorldBuilder& world);
void game_menu_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
