#include "qz_core/matches/match_day.hpp"

#include "qz_files/fatal.hpp"

namespace qz::matches {

void play_day(World&, const DataFiles&, const CalendarTemplate&, GameState&) { not_built("matches::play_day"); }

}  // namespace qz::matches
