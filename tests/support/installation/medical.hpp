// The medical side of the demo installation: the medical department (151) that the office's
// action 6 opens, the treatment report (210) and the doping lab (394), with their texts and, in
// the executable, the names of the injury kinds and which of them may be treated. The saved club gains three players: one out
// injured for weeks, one for a few days (on the treatment plan), and one with a fitness remark;
// the first has had a doping and the remarked one is marked for one.
#pragma once

#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

inline constexpr std::uint16_t kDemoLongInjured = 16030;   // 30 days out, long injured
inline constexpr std::uint16_t kDemoShortInjured = 16031;  // 10 days out, on the treatment plan
inline constexpr std::uint16_t kDemoRemarked = 16032;      // no injury, a fitness remark
inline constexpr std::int32_t kDemoLongInjuryDays = 30;
inline constexpr std::int32_t kDemoShortInjuryDays = 10;
inline constexpr std::uint8_t kDemoInjuryKind = 3;
inline constexpr std::uint16_t kDemoInjuryNames = 8760;  // 8760 + kind: the name of each injury kind
inline constexpr std::uint16_t kDemoInjuryKinds = 8;
inline constexpr std::uint8_t kDemoUntreatableKind = 6;  // the one kind the treatment table refuses
// The pictures of the department's doping button and the lab's two own buttons, each followed by
// its hovered one: pictures of their own, so that neither reads nor acts as the cancel button.
inline constexpr std::uint16_t kDemoDopingPicture = 7800;
inline constexpr std::uint16_t kDemoAdministerPicture = 7802;
inline constexpr std::uint16_t kDemoMultiplayerPicture = 7804;

void medical_dialogs(GameInstallationPlan& plan);
void medical_exe(PeBuilder& exe);
void medical_files(GameInstallationPlan& plan);
void medical_world(WorldBuilder& world);
void medical_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
