// The staff, club contact, fans and relation dialogs of the demo installation, opened from the
// contacts menu: their dialogs and texts, and in the saved game the persons of both staff pools,
// the staff market lists of the human's country, the club contact lists of two leagues and the
// named contact persons.
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// A person of each pool on the market and one holding the human's first staff post.
inline constexpr std::uint16_t kDemoStaffPerson = 5;
inline constexpr std::uint16_t kDemoStaffHolder = 6;
inline constexpr std::uint16_t kDemoOtherPerson = 3;

void staff_dialogs(GameInstallationPlan& plan);
void staff_exe(PeBuilder& exe);
void staff_files(GameInstallationPlan& plan);
void staff_world(WorldBuilder& world);
void staff_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
