#include "qz_core/finances/mood.hpp"

#include "qz_files/fatal.hpp"

namespace qz::mood {

void adjust_component(Player&, int, int) { not_built("mood::adjust_component"); }

}  // namespace qz::mood
