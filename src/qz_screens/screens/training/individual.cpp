#include "qz_screens/screens/training/individual.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::training::individual {

void patch_dialogs(rch::DialogMap&, std::span<const std::uint16_t>) { not_built("training::individual::patch_dialogs"); }

}  // namespace qz::screens::training::individual
