#include "qz_core/season/settlement.hpp"

#include "qz_files/fatal.hpp"

namespace qz::settlement {

void season_settlement(World&, const BaseData&) { not_built("settlement::season_settlement"); }

void contract_years(World&, GameRng&) { not_built("settlement::contract_years"); }

}  // namespace qz::settlement
