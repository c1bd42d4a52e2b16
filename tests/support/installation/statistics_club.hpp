// The own club's pages of the statistics dialog in the demo installation: the headers and texts
// they show, topics for them in the topic table (categories 5 and 6, after the statistics area's
// categories 0 and 4), and the saved club's Extra record with achievements, chances of the
// played match days, past seasons, a person list and value lists, plus counted marks of its
// first players.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The captions of the own club's topics are texts kDemoClubTopicTexts + n.
inline constexpr std::uint16_t kDemoClubTopicTexts = 2950;
// How many topics they put first in each category (the own club's history pages follow them).
inline constexpr std::array<std::size_t, 8> kDemoClubTopicCount = {0, 0, 0, 0, 0, 1, 2, 0};
// The season-by-season page: topic 0 of category 6, its header text.
inline constexpr std::uint16_t kDemoClubSeasonsKind = 0;
inline constexpr std::uint16_t kDemoClubSeasonsHeader = 2642;

void statistics_club_dialogs(GameInstallationPlan& plan);
// Topics of the own club's pages in categories 5 and 6 of the topic table.
void statistics_club_exe(PeBuilder& exe);
void statistics_club_files(GameInstallationPlan& plan);
// The saved club's Extra record and its players' marks.
void statistics_club_world(WorldBuilder& world);
void statistics_club_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
