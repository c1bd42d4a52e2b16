// The contacts screens of the demo installation: the contacts menu of the office (404) with its
// nine entries, the dialogs the entries open and the people the manager deals with. Each function
// adds its kind of parts (see areas.cpp).
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The contacts menu and its group of nine entries (club contact, club contact of the other kind,
// 58, 166, 398, the partner club, naturalisation, 493, the national contacts).
inline constexpr std::uint16_t kDemoContactsMenu = 404;
inline constexpr std::uint16_t kDemoContactsEntries = 4975;
inline constexpr std::uint16_t kDemoPartnerEntry = 5;
inline constexpr std::uint16_t kDemoNaturalisationEntry = 6;

void contacts_dialogs(GameInstallationPlan& plan);
void contacts_exe(PeBuilder& exe);
void contacts_files(GameInstallationPlan& plan);
void contacts_world(WorldBuilder& world);
void contacts_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
