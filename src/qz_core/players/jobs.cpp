#include "qz_core/players/jobs.hpp"

#include "qz_files/fatal.hpp"

namespace qz::jobs {

void set_up_offers(GameState&, const BaseData&) { not_built("jobs::set_up_offers"); }

}  // namespace qz::jobs
