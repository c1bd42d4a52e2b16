#include "qz_core/season/medical.hpp"

#include "qz_files/fatal.hpp"

namespace qz::medical {

Treatment treat_injured(Player&, GameRng&, std::int32_t) { not_built("medical::treat_injured"); }

}  // namespace qz::medical
