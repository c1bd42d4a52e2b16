#include "qz_core/statistics/season_history.hpp"

#include "qz_files/fatal.hpp"

namespace qz::statistics {

void roll_yearly_histories(World&) { not_built("statistics::roll_yearly_histories"); }

void archive_season(World&) { not_built("statistics::archive_season"); }

void add_season_to_alltime(World&) { not_built("statistics::add_season_to_alltime"); }

void roll_country_coefficients(World&) { not_built("statistics::roll_country_coefficients"); }

}  // namespace qz::statistics
