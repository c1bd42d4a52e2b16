#include "qz_core/matches/autolineup_rating.hpp"

#include "qz_files/fatal.hpp"

namespace qz::autolineup {

void for_rating(const World&, const BaseData&, const Team&, ClubOverview&) { not_built("autolineup::for_rating"); }

}  // namespace qz::autolineup
