// The training screens of the demo installation: the training week (346, and 513 with its
// settings as pictures) that the office's bar button 4 opens, the unit chooser (362), the program
// editor (350), the training settings (391), the performance overview (406), the talk with a
// player (461) and the player choice (281), with their texts; in the executable the unit groups
// and names, the settings texts and pictures and the visibility table of the opponents'
// settings; in the saved game three training programs of the manager, a training schedule, the
// club's training settings, unit counters and performance list, and a talk with one of the
// club's players on the second day of the coming week.
#pragma once

#include <array>
#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

inline constexpr std::uint16_t kDemoTalkDay = 99;
inline constexpr std::uint16_t kDemoTalkPlayer = 6;       // a player of the saved club
inline constexpr std::uint16_t kDemoUnitNameTexts = 7200;  // 39 texts, one per unit code
inline constexpr std::uint16_t kDemoSettingsTexts = 7250;  // 7 texts, then the unknown one
inline constexpr std::uint16_t kDemoSettingsPictures = 7260;  // 7 graphics
inline constexpr std::uint16_t kDemoUnknownSettingPicture = 2282;
inline constexpr std::uint16_t kDemoTrainingButtonPictures = 7270;  // 7270..7275, each with its hovered one
inline constexpr std::uint16_t kDemoRoomsDragPicture = 1254;  // the rooms' drag picture
inline constexpr std::size_t kDemoPerformanceEntries = 12;

// The season plan (345, the office's bar button 3), the individual training (347, bar button 5)
// with its focus chooser (365), the training rooms (407) and the career (403).
inline constexpr std::uint16_t kDemoPlanOptionTexts = 7300;   // six texts
inline constexpr std::uint16_t kDemoIntensityTexts = 7310;    // five texts, classes 0..4
inline constexpr std::uint16_t kDemoFieldAreaTexts = 7320;    // sixteen area names
inline constexpr std::uint16_t kDemoKeeperAreaTexts = 7340;   // nine area names
inline constexpr std::uint16_t kDemoPlanPlayer = 5;           // the club's plan player (Extra 10260)
inline constexpr std::uint16_t kDemoCareerFirst = 5;          // the manager's career choices,
inline constexpr std::uint16_t kDemoCareerSecond = 6;         // both players of the club
inline constexpr std::uint32_t kDemoCareerLevels = 0x010302;  // levels 2, 3 and 1
// The class step table: a class clicked in a player's row becomes entry class (row 0) or
// 5 + class (row 1, a player out for more than six days).
inline constexpr std::array<std::uint16_t, 10> kDemoClassSteps = {0, 2, 3, 4, 1, 0, 0, 0, 0, 0};

void training_plan_dialogs(GameInstallationPlan& plan);
void training_plan_exe(PeBuilder& exe);
void training_plan_world(WorldBuilder& world);

void training_dialogs(GameInstallationPlan& plan);
void training_exe(PeBuilder& exe);
void training_files(GameInstallationPlan& plan);
void training_world(WorldBuilder& world);
void training_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
