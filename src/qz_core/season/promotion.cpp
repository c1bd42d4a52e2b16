#include "qz_core/season/promotion.hpp"

#include "qz_files/fatal.hpp"

namespace qz::promotion {

LeagueChanges season_end(World&, const RandomOrder&) { not_built("promotion::season_end"); }

void credit_titles(World&) { not_built("promotion::credit_titles"); }

void apply_league_compositions(World&, const LeagueChanges&) { not_built("promotion::apply_league_compositions"); }

}  // namespace qz::promotion
