// The start of the program in the demo installation: the intro video and the music the start
// menu plays. The start menu (9), the message dialog (380), the pop-up (423) and the saved-games
// list (424) themselves come with the small installation.
//
// The new-game setup: the frame (140), the number of humans (209), the name (212, two edit
// fields), the trainer's values (374), the birth date (491) and the summary (256), each with an
// OK button (picture 1272) and a Cancel button (1260) and no other controls, so that every value
// keeps its default. The message dialog (380) gets the caption and text controls its screen
// fills.
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

inline constexpr std::uint16_t kNewGameFirstName = 6301;  // the edit fields of dialog 212
inline constexpr std::uint16_t kNewGameLastName = 6302;

void start_dialogs(GameInstallationPlan& plan);
void start_exe(PeBuilder& exe);
// A two-second intro "videos/Intro.sks" of 640 × 480, the music archive "Data/music.cpr" with
// tracks 0 and 1 ("1987", "qyback") and a "musik.cfg" playing them as a playlist.
void start_files(GameInstallationPlan& plan);
void start_world(WorldBuilder& world);
void start_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
