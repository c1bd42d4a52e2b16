// The grounds screens of the demo installation: the stadium and the club's buildings. Nothing yet:
// each function adds its kind of parts (see areas.cpp).
#pragma once

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

void grounds_dialogs(GameInstallationPlan& plan);
void grounds_exe(PeBuilder& exe);
void grounds_files(GameInstallationPlan& plan);
void grounds_world(WorldBuilder& world);
void grounds_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
