#include "qz_core/finances/stock.hpp"

#include "qz_files/fatal.hpp"

namespace qz::stock {

void daily_update(World&, std::uint64_t, GameRng&) { not_built("stock::daily_update"); }

}  // namespace qz::stock
