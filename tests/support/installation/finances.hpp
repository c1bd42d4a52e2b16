// The finances screens of the demo installation: the club's money, its income and its costs.
// Nothing yet: each function adds its kind of parts (see areas.cpp).
#pragma once

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

void finances_dialogs(GameInstallationPlan& plan);
void finances_exe(PeBuilder& exe);
void finances_files(GameInstallationPlan& plan);
void finances_world(WorldBuilder& world);
void finances_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
