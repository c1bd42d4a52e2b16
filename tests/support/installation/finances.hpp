// The finances screens of the demo installation: the club's money, its income and its costs.
// Nothing yet: each function adds its kind of parts (see areas.cpp).
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The pictures of the finances dialogs' own buttons (the bank's, the statement's, the
// calculations'), each followed by its hovered one.
inline constexpr std::uint16_t kDemoFinancesButtonPictures = 7700;  // 19 buttons, up to 7737
inline constexpr std::uint16_t kDemoCalculationPictures = 7740;     // the statement's 13, up to 7765

void finances_dialogs(GameInstallationPlan& plan);
void finances_exe(PeBuilder& exe);
void finances_files(GameInstallationPlan& plan);
void finances_world(WorldBuilder& world);
void finances_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
