// The grounds screens of the demo installation: the stadium pages (the overview 464, the works
// planner 463 and the picture 510) with their texts, and the club's three stadium records in the
// saved game. Each function adds its kind of parts (see areas.cpp).
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The overview's page options (picture, message, nothing, works planner).
inline constexpr std::uint16_t kDemoStadiumPages = 5852;

void grounds_dialogs(GameInstallationPlan& plan);
void grounds_exe(PeBuilder& exe);
void grounds_files(GameInstallationPlan& plan);
void grounds_world(WorldBuilder& world);
void grounds_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
