// The statistics screens of the demo installation: tables, results and records. Nothing yet: each
// function adds its kind of parts (see areas.cpp).
#pragma once

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

void statistics_dialogs(GameInstallationPlan& plan);
void statistics_exe(PeBuilder& exe);
void statistics_files(GameInstallationPlan& plan);
void statistics_world(WorldBuilder& world);
void statistics_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
