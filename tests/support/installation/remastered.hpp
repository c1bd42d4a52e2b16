// The remastered look's own parts of the demo installation. Nothing yet: each function adds its
// kind of parts (see areas.cpp).
#pragma once

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

void remastered_dialogs(GameInstallationPlan& plan);
void remastered_exe(PeBuilder& exe);
void remastered_files(GameInstallationPlan& plan);
void remastered_world(WorldBuilder& world);
void remastered_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
