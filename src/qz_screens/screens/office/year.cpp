#include "qz_screens/screens/office/year.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::year {

void patch_dialog(rch::DialogMap&, std::span<const std::uint16_t>) { not_built("year::patch_dialog"); }

}  // namespace qz::screens::year
