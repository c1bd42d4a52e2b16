#include "qz_core/finances/supercup.hpp"

#include "qz_files/fatal.hpp"

namespace qz::supercup {

void arrange(World&, std::uint16_t, GameRng&) { not_built("supercup::arrange"); }

}  // namespace qz::supercup
