// The youth leagues of the simulated countries: per country three age classes, each with up to
// three league levels, played day by day beside the senior leagues. Clubs outside the leagues
// are candidates whose rank moves with the days; the best of them take the places of the lowest
// level's bottom three at the season change.
//
// Each country keeps its leagues in one block "0xb77500[slot]" (slot = the country's simulation
// slot): nine 3464-byte league records and a 12-byte entry per club. A record is read and its
// matches played whenever that record lies inside the block; the set-up, the season change, the
// candidates and the club entries need the whole block and leave a shorter one alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz::youth_league {

inline constexpr std::uint32_t kBlockAddress = 0xb77500;  // [simulation slot]
inline constexpr std::size_t kBlockSize = 32474;
inline constexpr std::size_t kRecordSize = 3464;
inline constexpr int kLevels = 3;
inline constexpr int kClasses = 3;
inline constexpr int kTeams = 24;
inline constexpr int kMatchdays = 46;
inline constexpr int kClubs = 108;

// Club entry level bytes beside the league levels 0..2.
inline constexpr std::uint8_t kCandidate = 3;
inline constexpr std::uint8_t kNoPart = 4;

struct YouthResult {
    std::uint8_t home_goals = 0;
    std::uint8_t away_goals = 0;
    std::uint8_t home_half_time = 0;
    std::uint8_t away_half_time = 0;

    friend bool operator==(const YouthResult&, const YouthResult&) = default;
};

struct YouthLeagueRow {
    std::uint16_t team = 0;  // club number
    std::uint16_t played = 0;
    std::uint16_t points = 0;
    std::uint16_t goals_for = 0;
    std::uint16_t goals_against = 0;
    std::uint16_t wins = 0;
    std::uint16_t draws = 0;
    std::uint16_t losses = 0;

    friend bool operator==(const YouthLeagueRow&, const YouthLeagueRow&) = default;
};

struct YouthStrength {
    std::int16_t strength = 0;
    std::vector<std::pair<std::uint16_t, std::int32_t>> scorers;  // (player, weight), in walking order

    friend bool operator==(const YouthStrength&, const YouthStrength&) = default;
};

struct YouthClubEntry {
    std::uint8_t processed = 0;
    std::uint8_t level = 0;
    std::uint8_t rank = 0;

    friend bool operator==(const YouthClubEntry&, const YouthClubEntry&) = default;
};

enum class TableMode { all = 0, home = 1, away = 2 };

// One league record: exactly kRecordSize bytes of the country's block.
struct YouthLeague {
    std::span<const std::uint8_t> bytes;

    // The stored count held to 0..24.
    int team_count() const;
    int last_matchday() const;  // at least 0
    bool repeats() const;
    std::uint16_t club_at(int index) const;
    // The first n club numbers.
    std::vector<std::uint16_t> clubs() const;

    // The n/2 pairs of matchday index + 1 (none past matchday 46), less any that pairs a team
    // with itself.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> pairings(int matchday_index) const;
    // The result of the first pair of the matchday (1-based) holding the team; none for matchday 0,
    // no such pair, an entry past the 24 result columns or one not played.
    std::optional<YouthResult> result(int matchday, int team_index) const;
    std::vector<YouthLeagueRow> standings(TableMode mode) const;
};

// The record of (level, class) of the country, or none when its block is missing or does not
// hold the record.
std::optional<YouthLeague> youth_league(const World& world, int country, int level, int age_class);

// (processed, level, rank) of the club's entry for the class; none for a missing or short block
// or 12 * club + class above 1286.
std::optional<YouthClubEntry> youth_club_entry(const World& world, int country, int club, int age_class);

// The match strength and scorers of the club's youth team of the class.
YouthStrength youth_team_strength(const World& world, int country, int age_class, int club, std::int16_t base);

// The daily step: the matchday of every youth league whose senior league plays on that day, and
// the candidates of the countries' top levels.
void play_day(World& world, const CalendarTemplate& calendar, std::uint64_t day, GameRng& rng);

// Season start: results cleared, every club's level recomputed from the team lists.
void set_up(World& world, int country);

// Season change: three up and three down between the levels moved, candidates in for the
// lowest level's bottom three.
void close_season(World& world, int country);

}  // namespace qz::youth_league
