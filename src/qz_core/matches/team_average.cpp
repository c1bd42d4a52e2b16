#include "qz_core/matches/team_average.hpp"

#include "qz_files/fatal.hpp"

namespace qz::lineup {

std::int32_t team_average(const ClubOverview&, const PlayerMeasure&) { not_built("lineup::team_average"); }

std::int32_t strength_part_a(const LineupPlayer&) { not_built("lineup::strength_part_a"); }

std::int32_t strength_part_b(const LineupPlayer&) { not_built("lineup::strength_part_b"); }

}  // namespace qz::lineup
