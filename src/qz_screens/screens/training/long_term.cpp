#include "qz_screens/screens/training/long_term.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::training::long_term {

void patch_dialog(rch::DialogMap&, std::span<const std::uint16_t>) { not_built("training::long_term::patch_dialog"); }

}  // namespace qz::screens::training::long_term
