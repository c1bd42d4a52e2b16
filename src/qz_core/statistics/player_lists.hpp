// The eight player lists that the statistics store keeps for each league with a statistics slot:
// the top scorers (ordered by their writer on match days) and seven further lists a..g of at most
// 20 players, as the savegame holds them. Every query gives the used entries in stored order; none
// sorts.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

struct PlayerCountsRow {
    std::array<std::uint16_t, 6> counts{};  // the list's values; unused places 0
    std::uint16_t first_name = 0;           // names-list indexes
    std::uint16_t surname = 0;
    std::uint16_t club = 0;  // club number within the league's country

    friend bool operator==(const PlayerCountsRow&, const PlayerCountsRow&) = default;
};

// Each takes the league as (country, level); a league without a statistics slot, a missing store
// block or one that ends inside the slot's region gives an empty list.
std::vector<PlayerCountsRow> top_scorers(const World& world, std::uint16_t country, std::uint8_t level);
std::vector<PlayerCountsRow> player_records_a(const World& world, std::uint16_t country, std::uint8_t level);
std::vector<PlayerCountsRow> player_records_b(const World& world, std::uint16_t country, std::uint8_t level);
std::vector<PlayerCountsRow> player_records_c(const World& world, std::uint16_t country, std::uint8_t level);
std::vector<PlayerCountsRow> player_records_d(const World& world, std::uint16_t country, std::uint8_t level);
std::vector<PlayerCountsRow> player_records_e(const World& world, std::uint16_t country, std::uint8_t level);
std::vector<PlayerCountsRow> player_records_f(const World& world, std::uint16_t country, std::uint8_t level);
// Counts: 5 x byte 5 + 3 x byte 6 + byte 7 (a weighted total, at most 2295), then the three bytes.
std::vector<PlayerCountsRow> player_records_g(const World& world, std::uint16_t country, std::uint8_t level);

}  // namespace qz::statistics
