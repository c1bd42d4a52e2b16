// The squad screens of the demo installation: the players of the own club, their cards and the
// line-up. Nothing yet: each function adds its kind of parts (see areas.cpp).
#pragma once

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

void squad_dialogs(GameInstallationPlan& plan);
void squad_exe(PeBuilder& exe);
void squad_files(GameInstallationPlan& plan);
void squad_world(WorldBuilder& world);
void squad_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
