// The training screens of the demo installation: plans, sessions and camps. Nothing yet: each
// function adds its kind of parts (see areas.cpp).
#pragma once

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

void training_dialogs(GameInstallationPlan& plan);
void training_exe(PeBuilder& exe);
void training_files(GameInstallationPlan& plan);
void training_world(WorldBuilder& world);
void training_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
