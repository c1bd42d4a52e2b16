#include "qz_screens/screens/training/training.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::training {

void patch_dialogs(rch::DialogMap&, std::span<const std::uint16_t>) { not_built("training::patch_dialogs"); }

}  // namespace qz::screens::training
