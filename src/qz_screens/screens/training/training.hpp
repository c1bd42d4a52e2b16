// The training dialogs (346 and its companion 513, 362).
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "qz_core/players/training_plans.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_files/rch.hpp"

namespace qz {
class Game;
}

namespace qz::screens::training {

// Dialog 346 and its companion: removes the OK control; caption 9926 and further controls. `bar`: the x positions of the navigation-bar buttons.
void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// Lays a program's week into the active human's club from `weekday` on (the days of the running
// week before it keep their units) and mirrors the club's training word into its Team record
// and the schedule into its Extra record. Nothing without a running game, an active human with
// a club or the club's entry; nothing is mirrored without a world, the club's country (not of
// kind 2) or its Team record.
void apply_plan_to_club(SharedState& state, const BaseData* base, const std::array<std::uint8_t, 21>& units,
                        std::uint32_t weekday);

// The abilities' names in Windows-1252, each with its index, for listing them by name: indices
// 0..8 of the goalkeepers' table, 0..15 of the field players' (text 0 past a table's end).
std::vector<std::pair<std::vector<std::uint8_t>, std::size_t>> ability_name_keys(const Game& game, bool goalkeeper);

}  // namespace qz::screens::training
