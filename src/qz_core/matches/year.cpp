#include "qz_core/matches/year.hpp"

#include "qz_files/fatal.hpp"

namespace qz::year {

void process_day(World&, const CalendarTemplate&) { not_built("year::process_day"); }

void daily_entries(World&, const CalendarTemplate&, std::uint64_t) { not_built("year::daily_entries"); }

}  // namespace qz::year
