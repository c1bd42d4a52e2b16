// Season steps of the running game: the next league fixture of a club, and the starting
// line-up values of a club taken from the base data.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_core/cycle/calendar.hpp"
#include "qz_core/world/data_files.hpp"
#include "qz_core/matches/lineup.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/cycle/shared_state.hpp"

namespace qz {

struct Fixture {
    std::string league;      // the league's name
    std::uint64_t day = 0;   // day of the season
    std::uint32_t matchday = 0;
    ClubKey home;            // (country index, club number)
    ClubKey away;

    friend bool operator==(const Fixture&, const Fixture&) = default;
};

namespace season {

// The next league fixture of club `club` of country `country` (0..11) from day `first_day` on,
// that day included. Only the main country's leagues below the top are searched (six levels,
// four for country 0 from a first season of 2000 on); other countries have their top league only.
// None when the club is in none of them or its league has no match left this season.
std::optional<Fixture> next_fixture(const GameState& game, const BaseData& base, const CalendarTemplate& calendar,
                                    std::size_t country, std::uint64_t club, std::uint64_t first_day);

// The same from the game's day of the season.
std::optional<Fixture> next_fixture_from_today(const GameState& game, const BaseData& base,
                                               const CalendarTemplate& calendar, std::size_t country,
                                               std::uint64_t club);

// Starting line-up values of the players of a club taken from the base data, one per player in
// list order. `fresh_manager` is set when the human manager's entry is new (state field 0), not
// made from a loaded game. Draws from `rng` in a fixed order: two per player, and with
// `fresh_manager` one or two more.
std::vector<LineupPlayer> base_club_lineup_players(std::span<const BasePlayer> players, GameRng& rng,
                                                   bool fresh_manager);

}  // namespace season
}  // namespace qz
