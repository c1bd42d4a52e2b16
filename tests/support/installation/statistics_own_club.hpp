// The own-club history pages of the statistics dialog in the demo installation: their topics
// (appended to the categories of the statistics area's topic table), their heading and section
// texts, and in the saved game the human's goal list, player moves and season series in his
// club's Extra record, and a second human manager, so that the comparison has two clubs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The topics' captions are texts kDemoOwnClubTopicTexts + n.
inline constexpr std::uint16_t kDemoOwnClubTopicTexts = 2890;
// How many own-club topics the demo appends to a category: 8 to category 1, 2 to category 3,
// 2 to category 5.
constexpr std::size_t demo_own_club_topics(std::size_t category) {
    return category == 1 ? 8 : category == 3 ? 2 : category == 5 ? 2 : 0;
}

// The second human's club: club 1 of the saved nation.
inline constexpr std::uint16_t kDemoSecondHumanClub = 1;

void statistics_own_club_dialogs(GameInstallationPlan& plan);
// Appends the topics after the entries a category already holds.
void statistics_own_club_exe(PeBuilder& exe);
void statistics_own_club_files(GameInstallationPlan& plan);
// The lists go into the Extra record the human's club already has (Team byte 149), or into the
// first unused record when it has none.
void statistics_own_club_world(WorldBuilder& world);
void statistics_own_club_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
