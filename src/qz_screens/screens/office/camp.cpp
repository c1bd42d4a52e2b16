#include "qz_screens/screens/office/camp.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::camp {

void patch_dialogs(rch::DialogMap&, std::span<const std::uint16_t>) { not_built("camp::patch_dialogs"); }

}  // namespace qz::screens::camp
