#include "qz_core/season/transfer_week.hpp"

#include "qz_files/fatal.hpp"

namespace qz::transfer_week {

void complete_pending(World&, bool, GameRng&) { not_built("transfer_week::complete_pending"); }

void run(World&, GameRng&) { not_built("transfer_week::run"); }

}  // namespace qz::transfer_week
