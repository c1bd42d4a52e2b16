#include "qz_core/season/human_day.hpp"

#include "qz_files/fatal.hpp"

namespace qz::human_day {

std::array<std::uint16_t, 4> roll_events(GameRng&, std::uint64_t) { not_built("human_day::roll_events"); }

}  // namespace qz::human_day
