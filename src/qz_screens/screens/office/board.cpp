#include "qz_screens/screens/office/board.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::board {

void patch_dialog(rch::DialogMap&) { not_built("board::patch_dialog"); }

}  // namespace qz::screens::board
