// The season of the demo installation's saved game as a classic savegame holds it: the league
// blocks of the saved nation's six leagues (two of their match days played) with the clubs'
// names and slots, the lists of the record topics, and the blocks the season change reads and
// writes at their classic sizes (the European block with last season's supercup, the title
// holders, the managers' watch lists, the pool of clubless players and the main country's
// two-legged cup), so that a season played on it runs the European start and entry, the
// releases and the supercup.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The leagues: four clubs each, club numbers 4 × level + slot, a double round robin of six match
// days (kMatchDays) of which the first two are played.
inline constexpr std::size_t kDemoSeasonLeagues = 6;
inline constexpr int kDemoSeasonPlayed = 2;
// The results of the two played match days of the top league, by match day and pair of the
// schedule (slot 0 at home to slot 3 and slot 2 to slot 1 on the first; slot 3 to slot 1 and
// slot 0 to slot 2 on the second), as home and away goals.
inline constexpr std::array<std::array<std::array<std::uint8_t, 2>, 2>, 2> kDemoSeasonTopResults = {{
    {{{1, 1}, {2, 0}}},
    {{{0, 2}, {1, 3}}},
}};
// Last season's supercup, the single match of the European block: the saved club at home to
// club 1, 2:1.
inline constexpr std::uint16_t kDemoSupercupHome = kSavedClub;
inline constexpr std::uint16_t kDemoSupercupAway = 1;
inline constexpr std::array<std::uint8_t, 2> kDemoSupercupGoals = {2, 1};

// The record topics' lists in the saved game: two finals of the game-wide list, the three
// biggest transfers (names by their number in the names list, fees in units of 10,000) and the
// saved nation's two lists of named records.
struct DemoSeasonFinal {
    std::size_t entry;  // its place in the list of 20, the newest last
    std::uint16_t season;
    std::uint16_t first_club;
    std::uint16_t second_club;
    std::array<std::uint8_t, 2> goals;
};
inline constexpr std::array<DemoSeasonFinal, 2> kDemoSeasonFinals = {{
    {18, 1996, kSavedClub, 0, {3, 1}},
    {19, 1997, 1, kSavedClub, {0, 2}},
}};
struct DemoSeasonTransfer {
    std::uint16_t first_name;
    std::uint16_t surname;
    std::uint32_t fee;
    std::uint16_t from_club;
    std::uint16_t to_club;
    std::uint8_t position;
    std::uint8_t value;
};
inline constexpr std::array<DemoSeasonTransfer, 3> kDemoSeasonTransfers = {{
    {1, 2, 450, 0, kSavedClub, 1, 7},
    {3, 4, 320, kSavedClub, 1, 10, 6},
    {1, 2, 120, 3, 0, 1, 5},
}};
struct DemoSeasonNamedRecord {
    std::uint16_t number;
    const char* name;
    std::uint16_t club;
};
inline constexpr std::array<DemoSeasonNamedRecord, 2> kDemoSeasonFirstRecords = {{
    {31, "Tor Wart", kSavedClub},
    {27, "Sturm Mann", 1},
}};
inline constexpr std::array<DemoSeasonNamedRecord, 1> kDemoSeasonSecondRecords = {{
    {12, "Sturm Mann", 0},
}};

void season_dialogs(GameInstallationPlan& plan);
void season_exe(PeBuilder& exe);
void season_files(GameInstallationPlan& plan);
// The league blocks, the clubs' slots in them and the season change's blocks.
void season_world(WorldBuilder& world);
void season_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
