// The youth screens of the demo installation: the youth squad (428) with the contract question
// (325) and the promotion dialog (11), the talent pool (107), the amateurs (427), the youth tables
// (430), the partner club (494) and naturalisation (492) dialogs the contacts menu opens, the
// licence (64) and the play time (158). The saved club has a youth department of its own, youth
// players of the three age classes, talents in the pool, amateurs, a youth league with one
// matchday played, licence conditions, partner data and a foreign player. Each function adds its
// kind of parts (see areas.cpp).
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The youth players of the saved club (ids), one per age class and a second of the oldest.
inline constexpr std::uint16_t kDemoYouthYoungest = 16001;  // age class 0, no contract
inline constexpr std::uint16_t kDemoYouthMiddle = 16002;    // age class 1, contracted
inline constexpr std::uint16_t kDemoYouthOldest = 16003;    // age class 2, contracted
inline constexpr std::uint16_t kDemoYouthUnsigned = 16004;  // age class 2, no contract
inline constexpr std::uint16_t kDemoOtherYouth = 16005;     // of club 1's youth squad
// Two talents of the pool (of no club) and the saved club's amateurs.
inline constexpr std::uint16_t kDemoPoolTalent = 16010;
inline constexpr std::uint16_t kDemoPoolTalentTwo = 16011;
inline constexpr std::uint16_t kDemoFirstAmateur = 16020;  // 16020 .. 16022
// The saved club's player with neither nationality of the club's country.
inline constexpr std::uint16_t kDemoForeignSquadIndex = 0;
inline constexpr std::uint16_t kDemoBallFrames = 1745;  // 1745..1753, the up-and-down animation

void youth_dialogs(GameInstallationPlan& plan);
void youth_exe(PeBuilder& exe);
void youth_files(GameInstallationPlan& plan);
void youth_world(WorldBuilder& world);
void youth_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
