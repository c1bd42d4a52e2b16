// The year planner's entries of the managers. The season-start rebuild and the daily next-match
// fields are still to build: those two operations end the program when reached. The two-legged
// cup's entries are built: the match day refreshes them after each leg.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_core/cycle/calendar.hpp"

namespace qz {
namespace year {

// Processes the planner entries at the start of a season.
void process_day(World& world, const CalendarTemplate& calendar);

// Turns the planner entries of that day into events.
void daily_entries(World& world, const CalendarTemplate& calendar, std::uint64_t day);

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
