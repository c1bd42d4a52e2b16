#include "qz_core/matches/autolineup_teams.hpp"

#include "qz_files/fatal.hpp"

namespace qz::autolineup {

void all_teams(World&, const BaseData&) { not_built("autolineup::all_teams"); }

}  // namespace qz::autolineup
