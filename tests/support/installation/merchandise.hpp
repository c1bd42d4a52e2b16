// The merchandise and donations screens of the demo installation: the fan articles 56, one article
// 57, the merchandise account 372 and the donations 63, with the executable's article catalogue
// and the human's merchandise block (a scarf and a fixed pennant) in the saved game. Each
// function adds its kind of parts (see areas.cpp).
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The pictures of the merchandise dialogs' own buttons, each followed by its hovered one.
inline constexpr std::uint16_t kDemoMerchandiseButtonPictures = 7840;  // four buttons, up to 7847

// The classic texts of the two articles' names, named by the catalogue rows.
inline constexpr std::uint16_t kDemoScarfText = 3837;
inline constexpr std::uint16_t kDemoPennantText = 3838;

void merchandise_dialogs(GameInstallationPlan& plan);
void merchandise_exe(PeBuilder& exe);
void merchandise_files(GameInstallationPlan& plan);
void merchandise_world(WorldBuilder& world);
void merchandise_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
