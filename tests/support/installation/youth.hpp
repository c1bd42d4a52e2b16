// The youth screens of the demo installation: the youth team and its players. Nothing yet: each
// function adds its kind of parts (see areas.cpp).
#pragma once

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

void youth_dialogs(GameInstallationPlan& plan);
void youth_exe(PeBuilder& exe);
void youth_files(GameInstallationPlan& plan);
void youth_world(WorldBuilder& world);
void youth_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
