// The contacts screens of the demo installation: talks, messages and the people the manager deals
// with. Nothing yet: each function adds its kind of parts (see areas.cpp).
#pragma once

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

void contacts_dialogs(GameInstallationPlan& plan);
void contacts_exe(PeBuilder& exe);
void contacts_files(GameInstallationPlan& plan);
void contacts_world(WorldBuilder& world);
void contacts_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
