// The start of the program in the demo installation: the intro video and the music the start
// menu plays. The start menu (9), the message dialog (380), the pop-up (423) and the saved-games
// list (424) themselves come with the small installation.
#pragma once

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

void start_dialogs(GameInstallationPlan& plan);
void start_exe(PeBuilder& exe);
// A two-second intro "videos/Intro.sks" of 640 × 480, the music archive "Data/music.cpr" with
// tracks 0 and 1 ("1987", "qyback") and a "musik.cfg" playing them as a playlist.
void start_files(GameInstallationPlan& plan);
void start_world(WorldBuilder& world);
void start_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
