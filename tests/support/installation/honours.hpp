// The honours screens of the demo installation: the personal page 175 and the share market
// (431, 432, 433) with its texts, the share sliders' scale and row colours in the executable,
// and in the saved game a share block of clubs and companies and the manager's holdings; the
// betting office (410, 411) with the human's betting block and the season's offers.
#pragma once

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

inline constexpr std::uint16_t kDemoPersonalDialog = 175;
inline constexpr std::uint16_t kDemoTradingDialog = 431;
inline constexpr std::uint16_t kDemoShareChartDialog = 432;
inline constexpr std::uint16_t kDemoMoversDialog = 433;
inline constexpr std::uint16_t kDemoSeasonBetsDialog = 410;
inline constexpr std::uint16_t kDemoBetSlipsDialog = 411;
// The pictures of the personal page's two "Los" and the market's winners button, each followed
// by its hovered one.
inline constexpr std::uint16_t kDemoHonoursButtonPictures = 7820;

void honours_dialogs(GameInstallationPlan& plan);
void honours_exe(PeBuilder& exe);
void honours_files(GameInstallationPlan& plan);
void honours_world(WorldBuilder& world);
void honours_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
