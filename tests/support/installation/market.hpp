// The transfer market screens of the demo installation: lists, offers and deals. Nothing yet: each
// function adds its kind of parts (see areas.cpp).
#pragma once

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

void market_dialogs(GameInstallationPlan& plan);
void market_exe(PeBuilder& exe);
void market_files(GameInstallationPlan& plan);
void market_world(WorldBuilder& world);
void market_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
