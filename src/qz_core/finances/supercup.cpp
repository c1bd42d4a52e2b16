#include "qz_core/finances/supercup.hpp"

#include "qz_files/fatal.hpp"

namespace qz::supercup {

void arrange(World&, std::uint16_t, GameRng&) { not_built("supercup::arrange"); }

CupFinal cup_finalists(const World&, std::uint16_t, std::span<const std::uint8_t>) {
    not_built("supercup::cup_finalists");
}

}  // namespace qz::supercup
