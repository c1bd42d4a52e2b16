// Figures of whole squads for the statistics pages: one summary row per club of a league (ages,
// strength, foreigners, the clubs' player lists) and the orders the pages show them in.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_core/world/date.hpp"
#include "qz_core/world/world.hpp"

namespace qz::statistics {

struct SquadSummaryRow {
    float average_age = 0;     // 0 for an empty squad
    std::uint16_t club = 0;    // the slot's club number; top bit set = no club in the slot
    std::uint16_t strength = 0;  // tenths
    std::uint16_t squad_size = 0;
    std::uint16_t young = 0;   // younger than 22
    std::uint16_t old = 0;     // older than 30
    std::uint16_t foreigners = 0;
    std::uint16_t nations = 0;  // distinct nationalities besides the league's country
    std::uint16_t listed = 0;
    std::uint16_t listed_in_squad = 0;
    friend bool operator==(const SquadSummaryRow&, const SquadSummaryRow&) = default;
};

// One row per team slot of the league (at most 24), in slot order; none without its league block.
std::vector<SquadSummaryRow> squad_summary_rows(const World& world, std::int16_t country, std::uint8_t level,
                                                const Date& today);

// The strength of a squad in tenths: the average value of the best 2 keepers, 6 defenders, 5
// midfielders and 3 forwards (values below 1 left out); 1 when nobody counts.
std::uint16_t team_strength(const World& world, const Team& team);

// The club's player list of the season block (up to 50 ids, ending at the first 0); empty for a
// club number outside the country's clubs or a block too short for it.
std::vector<std::uint16_t> team_player_list(const World& world, std::int16_t country, std::int16_t club);

// The page orders. Each is an exchange sort: the row at i is swapped with every later row that
// must come strictly before it, so equal rows never swap, and a NaN age never moves ahead.
void sort_by_strength(std::vector<SquadSummaryRow>& rows);
void sort_by_average_age(std::vector<SquadSummaryRow>& rows);
void sort_by_foreigners(std::vector<SquadSummaryRow>& rows);
void sort_by_internationals(std::vector<SquadSummaryRow>& rows);

}  // namespace qz::statistics
