// The honours screens of the demo installation: titles, trophies and the managers' records.
// Nothing yet: each function adds its kind of parts (see areas.cpp).
#pragma once

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

void honours_dialogs(GameInstallationPlan& plan);
void honours_exe(PeBuilder& exe);
void honours_files(GameInstallationPlan& plan);
void honours_world(WorldBuilder& world);
void honours_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
