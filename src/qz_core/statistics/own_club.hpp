// The histories a human-managed club keeps and the figures its statistics pages compare: the
// goal list and the player moves of its Extra record, its balance against every club of its
// country, the dated chronicle, the squad averages of a club on a date, and the club's two
// per-match-day series and its played league matches of the season.
//
// Everything here only reads. A club without Extra record (a computer club, or an index past the
// world's records), a missing league block or a missing block gives empty lists; counts are
// clamped to their lists' room, so a damaged record never reads past it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qz_core/world/date.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
struct BaseData;
}

namespace qz::statistics {

// One used entry of the club's goal list (50 places of 22 bytes).
struct GoalListEntry {
    std::uint8_t mark_a = 0;
    std::uint8_t mark_b = 0;
    std::uint16_t first_name = 0;
    std::uint16_t surname = 0;
    std::uint16_t goals_a = 0;
    std::uint16_t goals_b = 0;
    std::uint16_t goals_c = 0;
    std::int16_t matches = 0;
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::uint8_t z = 0;
    friend bool operator==(const GoalListEntry&, const GoalListEntry&) = default;
};

// One player move of the club's history (at most 100, oldest first).
struct PlayerMoveEntry {
    std::int16_t year = 0;
    std::uint8_t number = 0;  // 255 = none
    std::uint8_t kind = 0;
    std::uint16_t first_name = 0;
    std::uint16_t surname = 0;
    std::uint8_t country = 0;  // of the other club; 0 = none
    std::int16_t club = 0;
    std::uint8_t second_number = 0;
    std::uint8_t position_class = 0;
    std::int32_t amount = 0;  // thousands
    friend bool operator==(const PlayerMoveEntry&, const PlayerMoveEntry&) = default;
};

// The club's balance against one club of its country.
struct OpponentRecord {
    std::int16_t club = 0;
    std::int16_t played = 0;
    std::int16_t points = 0;
    std::int16_t points_against = 0;
    std::int16_t goals_for = 0;
    std::int16_t goals_against = 0;
    std::int16_t difference = 0;
    friend bool operator==(const OpponentRecord&, const OpponentRecord&) = default;
};

// One dated entry of the chronicle block.
struct ChronicleEntry {
    std::uint8_t day = 0;
    std::uint8_t month = 0;
    std::int16_t year = 0;
    std::string first;
    std::string second;
    friend bool operator==(const ChronicleEntry&, const ChronicleEntry&) = default;
};

inline constexpr const char* kChronicleBlock = "0xb0a088";

// The goal list's entries in use (either of the first two bytes set), in stored order.
std::vector<GoalListEntry> manager_list_5552(const World& world, const Team& team);
// The first count entries of the move history (count 0 when negative, at most 100).
std::vector<PlayerMoveEntry> manager_list_rows(const World& world, const Team& team);

// Flags of `club_history_rows`: which of the club's matches count.
inline constexpr std::uint8_t kHomeMatches = 1;
inline constexpr std::uint8_t kAwayMatches = 2;

// One record per club number of the club's country, from the season's league fixtures and the
// club's other results, best first: by points less points against, then points, difference and
// goals for (an exchange of each place against every later one; equal records stay).
std::vector<OpponentRecord> club_history_rows(const World& world, const BaseData& base, const Team& team,
                                              std::uint8_t flags);
// The order of `club_history_rows`, as signed 16-bit comparisons.
void order_opponent_records(std::vector<OpponentRecord>& records);

// The chronicle's entries (count 0 when negative, at most 20); none when the block is missing or
// too short to hold its count.
std::vector<ChronicleEntry> rows_b0a088(const World& world);

// The 24 squad figures of a club on a date (see `SquadFigure`).
using SquadAverages = std::array<std::int32_t, 24>;
enum SquadFigure : std::size_t {
    kAverageAgeTimes10 = 0,
    kYoungPlayers = 1,
    kOldPlayers = 2,
    kFiveWordTotal = 3,
    kForeignPlayers = 4,
    kFlaggedPlayers = 5,
    kAverageValue = 6,
    kAverageAbility = 7,
    kAverageCombinedTimes10 = 8,
    kGroupFigures = 9,  // four groups of (count, average season grade, goals) from here
    kSquadPlayers = 21,
    kSquadCombinedTimes10 = 22,
    kSquadGoals = 23,
};
SquadAverages squad_averages(const World& world, const Team& team, const Date& date);

// The club's two chart series of the season, one value per played match day.
struct SeasonCurves {
    std::vector<std::uint8_t> first;
    std::vector<std::uint8_t> second;
    friend bool operator==(const SeasonCurves&, const SeasonCurves&) = default;
};
SeasonCurves club_season_curve(const World& world, const Team& team);

// One played league match of the club: the opponent's club number, the two per-match values of
// the Extra record (0 without one), the goals and whether the club played at home.
struct ClubResultRow {
    std::uint16_t opponent = 0;
    std::uint8_t own_value = 0;
    std::uint8_t opponent_value = 0;
    std::uint8_t home_goals = 0;
    std::uint8_t away_goals = 0;
    std::uint8_t home = 0;
    std::uint8_t spare = 0;
    friend bool operator==(const ClubResultRow&, const ClubResultRow&) = default;
};

// The row of fixture position i, read on the fixture's own match day (with a bye the position
// runs behind it); none when the match has no result yet.
std::optional<ClubResultRow> club_result_of_day(const LeagueBlock& block, std::size_t i,
                                                const league_blocks::SeasonFixture& fixture, int slot,
                                                const Extra* extra);
// The club's played league matches among the played match days, in fixture order.
std::vector<ClubResultRow> club_results(const World& world, const BaseData& base, const Team& team);

}  // namespace qz::statistics
