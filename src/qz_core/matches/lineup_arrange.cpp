#include "qz_core/matches/lineup_arrange.hpp"

#include "qz_files/fatal.hpp"

namespace qz {

Lineup lineup::arrange_by_formation(const LineupRules&, std::span<const SquadEntry>, std::size_t) {
    not_built("lineup::arrange_by_formation");
}

std::array<std::vector<std::uint64_t>, 6> duties::season_step(std::span<const SquadEntry>,
                                                              std::span<const LineupPlayer>,
                                                              std::span<const SquadNote>) {
    not_built("duties::season_step");
}

}  // namespace qz
