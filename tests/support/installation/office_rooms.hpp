// The office's further dialogs in the demo installation, each with the controls its screen
// fills and reads: from the navigation bar the comparison (78), the year planner (348), the
// week's appointments (413) and the board (439); from the hub the duties (418), the special
// dialog (386), the appointment of a talk (412), the bonus (195) and the fine (85); from the
// game menu the music (259), the options (503) and the 3D settings (511); and the start menu's
// network player (474).
#pragma once

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

void office_rooms_dialogs(GameInstallationPlan& plan);
void office_rooms_exe(PeBuilder& exe);
void office_rooms_files(GameInstallationPlan& plan);
void office_rooms_world(WorldBuilder& world);
void office_rooms_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
