#include "qz_screens/screens/training/editor.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::training::editor {

void patch_dialog(rch::DialogMap&, std::span<const std::uint16_t>) { not_built("training::editor::patch_dialog"); }

}  // namespace qz::screens::training::editor
