#include "qz_core/matches/friendly.hpp"

#include "qz_files/fatal.hpp"

namespace qz::friendly {

void daily_offers(World&, std::uint64_t) { not_built("friendly::daily_offers"); }

}  // namespace qz::friendly
