// The league blocks of the simulated countries: a league's name, its clubs by slot, the
// schedule of pairings of every matchday, the result of every match and how many matchdays are
// played; and a club's view of its league season (fixtures, home and away record, recent form).
//
// Every read is tolerant: a field beyond the end of the block reads as 0 and a negative count
// as 0, so nothing here fails.
//
// A league with t teams has 2t - 2 schedule rows. With the second cycle set, matchdays from
// index 2t - 2 on play the schedule again from row 0 and keep their results in the columns
// t + away slot of the home slot's row, so one row of 24 cells holds both cycles. The count of
// matchdays (the i16 at 50) is the season's: with the second cycle it counts both, 4t - 4, and
// the calendar's matchday numbers run up to it. Matchday numbers and indexes are checked
// against it before the second cycle moves them back onto the schedule's rows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

inline constexpr std::uint32_t kLeagueBlockAddress = 0x1a09d48;
inline constexpr int kLeagueSlots = 24;

struct LeaguePairing {
    std::uint8_t home = 0;
    std::uint8_t away = 0;
    friend bool operator==(const LeaguePairing&, const LeaguePairing&) = default;
};

// A fixture of the next matchday with the block offset of its 4-byte result cell.
struct LeagueFixture {
    std::uint8_t home = 0;
    std::uint8_t away = 0;
    std::size_t cell_offset = 0;
    friend bool operator==(const LeagueFixture&, const LeagueFixture&) = default;
};

// A result cell: byte 0 home goals (255 = not played), byte 1 away goals, bytes 2 and 3 the
// half-time goals.
struct LeagueResult {
    std::uint8_t home = 0;
    std::uint8_t away = 0;
    bool played = false;
    std::uint32_t cell = 0;
    friend bool operator==(const LeagueResult&, const LeagueResult&) = default;
};

struct TeamFixture {
    std::uint8_t home = 0;
    std::uint8_t away = 0;
    bool played = false;
    std::uint8_t home_goals = 0;
    std::uint8_t away_goals = 0;
    friend bool operator==(const TeamFixture&, const TeamFixture&) = default;
};

// A view of one league block's bytes; it owns nothing.
struct LeagueBlock {
    std::span<const std::uint8_t> bytes;

    std::string name() const;
    int team_count() const;
    int matchday_count() const;
    int matchdays_played() const;
    bool has_second_cycle() const;
    std::uint16_t team_at(int slot) const;

    // The pairs of a schedule row that are used: teams / 2, at most the row's twelve. A damaged
    // team count past the 24 slots would otherwise read another day's pairs or the results as
    // pairs; every reader of the rows stops here.
    int pair_count() const;
    // The `pair_count` pairs of schedule row m (0-based), without the second-cycle adjustment.
    std::vector<LeaguePairing> pairings(int m) const;
    // The readers of a day's row below take only the pairs that day plays: both slots teams of
    // the league, and a result cell within the home slot's row (in the second cycle of a league
    // of more than 12 teams the highest away slots have none).
    // The fixtures of the next matchday; empty once the season is played.
    std::vector<LeagueFixture> next_matchday_fixtures() const;
    // The results of matchday index m.
    std::vector<LeagueResult> matchday_results(int m) const;
    // The same into `out` (emptied first), so that a loop over the days reuses one buffer.
    void matchday_results(int m, std::vector<LeagueResult>& out) const;
    // The fixture of a slot on matchday number m (from 1); a cell beyond the block reads as a
    // played 0:0.
    std::optional<TeamFixture> fixture_of_team(int m, int slot) const;

    std::array<std::int32_t, kLeagueSlots> matchday_figures() const;
    std::array<std::int16_t, kLeagueSlots> slot_words() const;
    std::uint8_t slot_day_byte(int slot) const;
};

namespace league_blocks {

// "0x1a09d48[n]", n = the country's league block base + level, when the save holds it.
std::optional<std::string> league_block_name(const World& w, std::uint16_t country,
                                             std::uint8_t level);
std::optional<LeagueBlock> league_block(const World& w, std::uint16_t country, std::uint8_t level);

// The day byte of the first slot that holds the club number; 0 when no slot does.
std::uint8_t illegal_value(const LeagueBlock& block, std::uint16_t club_number);

struct SeasonFixture {
    std::uint16_t day = 0;
    std::uint16_t opponent = 0;  // club number
    bool home = false;
    std::uint8_t matchday = 0;  // its number, from 1
    friend bool operator==(const SeasonFixture&, const SeasonFixture&) = default;
};

// The club's league fixtures in day order, at most 46: the days whose calendar word is a
// matchday number of the league's season and on which the club's slot has a pair.
std::vector<SeasonFixture> league_fixtures_of_team(const World& w,
                                                   const CalendarTemplate& calendar,
                                                   const Team& team);

struct Record {
    std::int32_t wins = 0;
    std::int32_t draws = 0;
    std::int32_t losses = 0;
    friend bool operator==(const Record&, const Record&) = default;
};
// Wins, draws and losses of the club's played league fixtures at home (or away).
Record home_away_record(const World& w, const CalendarTemplate& calendar, const Team& team,
                        bool home);

struct RecentForm {
    // One letter per played matchday of the last six: s win, n loss, u draw, x goalless draw;
    // upper case away.
    std::string letters;
    int played = 0;
    int figure = 0;         // 3 x byte 180 + byte 181
    std::uint8_t place = 0;  // Team::state_274
    friend bool operator==(const RecentForm&, const RecentForm&) = default;
};
std::optional<RecentForm> recent_form(const World& w, const Team& team);

}  // namespace league_blocks
}  // namespace qz
