// The dialogs that the office's own controls lead to and that no other area holds: the week
// planner's notepad, the long-term training's notices and plan files, the results of a fine,
// the other pages of the player information, the year planner's camp and friendly, the week
// planner's pre-match views, the grounds editor's information pages, the works planner's
// stadium picture, the network game's birth date and lobby, and the offices of the other two
// office kinds; with the texts, camps and plan files they show.
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The training camps of the executable's year table: 26 records of 56 bytes.
inline constexpr std::uint32_t kReachCampTable = 0x8AB318;
inline constexpr std::size_t kReachCamps = 26;
// The first camp's name text; camp k is named by text kReachCampNames + k.
inline constexpr std::uint16_t kReachCampNames = 7650;
// The file endings of the training programs (3470) and of the yearly plan (3468), and the
// plan folder's files of each.
inline constexpr const char* kReachProgramsEnding = ".tpg";
inline constexpr const char* kReachPlanEnding = ".jpl";

// 397; 241, 242, 243, 506; 86, 87, 88, 392; 400, 401, 402; 488, 285, 50, 72; 358, 201; 465,
// 468, 469; 249; 473, 416; 483, 504, 501; and the texts they show.
void office_reach_dialogs(GameInstallationPlan& plan);
// The camps of the year table.
void office_reach_exe(PeBuilder& exe);
// The plan folder with one file of each kind, the fine result's bar pictures.
void office_reach_files(GameInstallationPlan& plan);
void office_reach_world(WorldBuilder& world);
void office_reach_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
