#include "qz_screens/screens/squad/formations.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::formations {

void patch_dialog(rch::DialogMap&, std::span<const std::uint16_t>) { not_built("formations::patch_dialog"); }

}  // namespace qz::screens::formations
