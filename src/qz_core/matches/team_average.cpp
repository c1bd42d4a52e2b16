/*
 * Folds a caller-supplied measure over line-up rows through one shared sum and count, the count
 * also deciding whether the fallbacks run.
 */
#include "qz_core/matches/team_average.hpp"

namespace qz::lineup {

std::int32_t team_average(const ClubOverview& overview, const PlayerMeasure& measure) {
    const std::span<const LineupPlayer> rows = overview.squad_values;
    std::int64_t sum = 0;
    std::int64_t count = 0;
    const auto add = [&](std::uint64_t slot) {
        sum += measure(values_at(rows, slot));
        ++count;
    };
    for (const auto& place : overview.lineup.places) {
        if (place) add(*place);
    }
    for (const auto& place : overview.lineup.substitutes) {
        if (place) add(*place);
    }
    if (count == 0) {
        for (std::uint64_t slot = 0; slot < overview.squad.size(); ++slot) add(slot);
    }
    if (count == 0) return 50;
    // Division truncates toward zero, so measures 70, 71 and 71 sum to 212 and give 70.
    return static_cast<std::int32_t>(sum / count);
}

}  // namespace qz::lineup
