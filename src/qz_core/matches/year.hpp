// The human managers' year planners and every club's next-match fields. The season start
// rebuilds the planners from the calendar (league, cup and two-legged cup match days); the match
// day refreshes the two-legged cup's entries after each leg; every game day refreshes the next
// match that each league club of the simulated countries keeps in its Team record. The screens
// read single entries and place friendlies and multi-day blocks with the small operations below.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
namespace year {

// One 28-byte day entry: kind at 0 (0 empty, 1 block, 5 friendly, 6 match), flag at 1, the
// entry's word at 4, and for a match the home, away and venue pairs, goals and result flags.
using PlannerDay = Planner::Entry;

inline constexpr std::uint8_t kEntryBlock = 1;
inline constexpr std::uint8_t kEntryFriendly = 5;
inline constexpr std::uint8_t kEntryMatch = 6;

// The season-start rebuild: every day entry of both planner groups is emptied, then each human's
// year planner gets the club's league, cup and two-legged cup match days of the season.
void process_day(World& world, const CalendarTemplate& calendar);

// The next-match fields (Team 560..570) of every league club of the simulated countries, as seen
// from `day`: the first match in the following 63 days. Allocates nothing.
void daily_entries(World& world, const CalendarTemplate& calendar, std::uint64_t day);

// A club's next match.
struct NextMatch {
    std::uint16_t day = 0;
    std::uint8_t opponent_country = 0;
    std::uint16_t opponent_club = 0;
    std::uint16_t away = 0;        // 1: the club plays away
    std::uint8_t competition = 0;  // 2 league, 3 cup or international cup, 4 two-legged cup
    std::uint8_t round = 0;        // the cup round; 5, 5, 6, 6, 7 in the two-legged cup
    friend bool operator==(const NextMatch&, const NextMatch&) = default;
};

// The club's first match on the days after `day`, up to 63 days on and never past day 363.
std::optional<NextMatch> next_match(const World& world, const CalendarTemplate& calendar, const Team& team,
                                    std::uint64_t day);

// Whether the club is still in the cup round of `word` (its low byte) of a knock-out cup block
// (the national cup or the international cup).
bool cup_round_member(std::span<const std::uint8_t> block, const Team& team, std::uint32_t word);

// Single entries. Days outside the planner read as empty and are not written.
PlannerDay entry_of_day(const Planner& planner, std::int64_t day);
// Kind, flag 1 and the u16 value at 4; every other byte 0.
void set_entry(Planner& planner, std::int64_t day, std::uint8_t kind, std::uint16_t value);
void clear_entry(Planner& planner, std::int64_t day);
// A friendly against (country, club): kind 5, flag 1, the country at 4 and the club at 6.
void set_board_entry(Planner& planner, std::int64_t day, std::uint8_t country, std::int16_t club);
// A block of two days: the first day with 1 at 4 and the value at 6, the second day its end.
void set_two_day_entry(Planner& planner, std::int64_t day, std::uint16_t value);
// Whether the day lies in a block (from its first day up to its last).
bool kind1_entry_covers(const Planner& planner, std::int64_t day);
// Moves the end of the block that lies before `end_day` to `end_day` when the days between are
// free and the block starts at or after `anchor_day` or reaches it without a break; true when it
// moved. Nothing changes otherwise.
bool is_free_span(Planner& planner, std::int64_t end_day, std::int64_t anchor_day);
// The u32 at 4.
std::uint32_t entry_second_word(const PlannerDay& entry);

// What the club has on `day`: its league's match day, else a cup or event day of its country's
// first row (clubs of kind-1 countries), else an event of row 0; 0 for none.
std::uint32_t club_calendar_word(const World& world, const CalendarTemplate& calendar, const Team& team,
                                 std::uint64_t day);

// Whether the club still takes part in the two-legged cup round of `word` (the low six bits),
// given the block's ties and seeds; `single_tie`: the country plays only the final.
bool two_legged_member(std::span<const std::uint8_t> block, const Team& team, std::uint32_t word, bool single_tie);

// Writes the club's two-legged cup entry of `day` (calendar word `word`) into `planner`: a match
// entry with the tie's clubs, goals and flags while the club is in the round; a match entry of a
// club that is out loses its kind. Nothing without the country's two-legged cup block.
void two_legged_entry(const World& world, const Team& team, std::uint64_t day, std::uint32_t word, Planner& planner);

// Rewrites the two-legged cup entries of year planner `planner` (the human's number - 1) for the
// club from `first_day` to the season's last day. Nothing without the club's Team record or the
// planner.
void refresh_two_legged(World& world, const CalendarTemplate& calendar, std::size_t planner, std::uint16_t country,
                        std::uint16_t club, std::uint64_t first_day);

}  // namespace year
}  // namespace qz
