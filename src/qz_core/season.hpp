// The running season as the game cycle sees it: the next league fixture of a club.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qz_core/base_data.hpp"
#include "qz_core/calendar.hpp"
#include "qz_core/shared_state.hpp"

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

}  // namespace season
}  // namespace qz
