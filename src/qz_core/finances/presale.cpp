#include "qz_core/finances/presale.hpp"

#include "qz_files/fatal.hpp"

namespace qz::presale {

void daily_presale(World&, std::uint64_t, GameRng&, const PresaleTables&) { not_built("presale::daily_presale"); }

void plan_club_presale(World&, const CalendarTemplate&, std::uint16_t, std::uint16_t, std::uint64_t, GameRng&, const PresaleTables&) { not_built("presale::plan_club_presale"); }

}  // namespace qz::presale
