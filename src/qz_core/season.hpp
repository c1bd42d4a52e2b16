// Season steps of the running game.
#pragma once

#include <span>
#include <vector>

#include "qz_core/data_files.hpp"
#include "qz_core/lineup.hpp"
#include "qz_core/rng.hpp"

namespace qz::season {

// Starting line-up values of the players of a club taken from the base data, one per player in
// list order. `fresh_manager` is set when the human manager's entry is new (state field 0), not
// made from a loaded game. Draws from `rng` in a fixed order: two per player, and with
// `fresh_manager` one or two more.
std::vector<LineupPlayer> base_club_lineup_players(std::span<const BasePlayer> players, GameRng& rng,
                                                   bool fresh_manager);

}  // namespace qz::season
