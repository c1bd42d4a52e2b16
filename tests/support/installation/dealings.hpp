// The illegal dealings (442, opened by the statement's dealings button) and the job offer
// dialogs of a career start (99 the offers, 103 the contract talks, 102 the broken-off talks,
// 104 the welcome) in the demo installation, with their texts and a crest. The saved game gets
// what the dealings need: the official of the club's next match, a record of the illegal list
// for the own country, a next match of kind 2 and the manager's private money.
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The pictures of the dealings' own buttons (the six offers and the purchase), each followed by
// its hovered one.
inline constexpr std::uint16_t kDemoDealingsButtonPictures = 7860;  // up to 7873

inline constexpr std::uint16_t kDemoDealingsButton = 2224;   // in the statement 417
inline constexpr std::uint16_t kDemoOfficialRecord = 41;     // "0x19f4ed8[41]"
inline constexpr std::int32_t kDemoPrivateMoney = 250'000;

void dealings_dialogs(GameInstallationPlan& plan);
void dealings_exe(PeBuilder& exe);
void dealings_files(GameInstallationPlan& plan);
void dealings_world(WorldBuilder& world);
void dealings_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
