// The remastered look's own parts of the demo installation: the pictures of the special panels
// of the office (147) and of the calendar dialogs (1000 to 1004).
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The office's picture (640 × 480; the panel shows its part from (8, 22), 508 × 243) and the
// calendar's day pictures (120 × 480: seven bands of 56 rows from row 26 on, 63 rows apart).
inline constexpr std::uint16_t kOfficePanelPicture = 1010;
inline constexpr std::uint16_t kCalendarDayPictures = 2835;

void remastered_dialogs(GameInstallationPlan& plan);
void remastered_exe(PeBuilder& exe);
void remastered_files(GameInstallationPlan& plan);
void remastered_world(WorldBuilder& world);
void remastered_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
