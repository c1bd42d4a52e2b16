#include "qz_core/season/turnover.hpp"

#include "qz_files/fatal.hpp"

namespace qz::season {

void start_new_season(World&, GameRng&, const BaseData&) { not_built("season::start_new_season"); }

void store_manager_club_data(World&) { not_built("season::store_manager_club_data"); }

}  // namespace qz::season
