#include "qz_screens/screens/squad/comparison.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::comparison {

void patch_dialog_78(rch::DialogMap&, std::span<const std::uint16_t>) { not_built("comparison::patch_dialog_78"); }

void patch_dialog_476(rch::DialogMap&) { not_built("comparison::patch_dialog_476"); }

}  // namespace qz::screens::comparison
