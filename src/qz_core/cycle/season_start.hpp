// The season state of a new game: the league places and season targets of every club of the
// simulated leagues, the human managers with their starting standing, and the club overview of
// every human's club. All draws come from the game state's own generator, in this order: the
// league places (country by country, level by level, club by club in rating order), one standing
// draw per human with a club, then per human club the line-up rows, then the job offers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_core/cycle/start_steps.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/shared_state.hpp"

namespace qz {

// The figures of a data-folder club that the new game reads: the club's standing in the
// game's eyes (prestige), its class, its kind (low 3 bits 1..6, bit 6 a flag) and the stadium
// figure that caps its growth.
struct ClubFigures {
    std::int64_t prestige = 0;
    std::int64_t club_class = 0;
    std::int64_t club_kind = 0;
    std::int64_t stadium_figure = 0;
};
ClubFigures club_figures(const ClubEntry& club);

// The squad of a data-folder club as the season code sees it, one entry per player in list order.
std::vector<SquadEntry> squad_entries(const ClubEntry& club);

namespace season {

// The game state of the first season. `countries` are the simulated country indexes, the main
// country first.
GameState new_game_state(const BaseData& base, std::span<const std::size_t> countries, std::size_t main_country,
                         std::span<const HumanSetup> humans, std::int64_t first_state, std::int64_t second_state,
                         const StartSteps& steps);

// The league places and targets of the simulated leagues (the first step of a new game).
void fill_league_places(GameState& game, const BaseData& base, std::span<const std::size_t> countries,
                        std::size_t main_country);

// The manager as the setup made him: his rating is the first of the setup's ability values.
HumanManager new_human_manager(const HumanSetup& row, const BaseData& base, GameRng& rng);

// The starting standing of a manager at a club of that prestige and kind; one draw below 4.
std::int32_t standing(std::int64_t prestige, std::int64_t kind, std::int32_t rating, GameRng& rng);

// Human `human` takes club `club` of country `country`: new standing, no more job offers, a new
// overview of the club.
void take_club(GameState& game, const BaseData& base, const StartSteps& steps, std::size_t human,
               std::uint64_t country, std::uint64_t club);

// The overview of the club, built for human `human` and stored (replacing an earlier one);
// nothing happens for a country or club that does not exist.
void new_club_overview(GameState& game, const BaseData& base, const StartSteps& steps, std::size_t human,
                       std::uint64_t country, std::uint64_t club);

// The base formations, padded to nine with unnamed copies of the first.
std::vector<Formation> default_formations(std::span<const LineupFormation> base);

}  // namespace season
}  // namespace qz
