#include "qz_screens/screens/office/planner.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::planner {

void patch_dialog(rch::DialogMap&, std::span<const std::uint16_t>) { not_built("planner::patch_dialog"); }

}  // namespace qz::screens::planner
