// The squad and club queries behind the own club's pages of the statistics screen: plain lists
// built from one club's records, read from the world only.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/world.hpp"

namespace qz::statistics {

// The first min(count, 50) squad ids in name order: names compare by their Windows-1252 bytes
// (a player without a name has the empty name and comes first). The order is the one an
// exchange sort leaves, so players of equal names need not keep their squad order.
std::vector<std::uint16_t> squad_player_rows(const World& world, const Team& club);

// One squad player's counted marks over the club's league matches: sums of the marks and the
// number of marks counted at home and away.
struct MarksRow {
    std::uint16_t player = 0;
    std::uint16_t home_sum = 0;
    std::uint16_t home_count = 0;
    std::uint16_t away_sum = 0;
    std::uint16_t away_count = 0;
    std::uint16_t total = 0;
    friend bool operator==(const MarksRow&, const MarksRow&) = default;
};

// One row per squad place (the first min(count, 50)), in squad order. The club's league matches
// are walked in day order and the n-th match reads the player's n-th mark byte: its mark
// (bits 2..5) counts only when the byte's top two bits are not both clear. An id of 0 or past the
// player slots has no marks; so has every player of a league the calendar does not place.
std::vector<MarksRow> player_rows_of_club(const World& world, const BaseData& base, const Team& club);

}  // namespace qz::statistics
