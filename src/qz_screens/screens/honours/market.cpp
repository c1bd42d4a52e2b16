#include "qz_screens/screens/honours/market.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::honours::market {

void patch_dialogs(rch::DialogMap&) { not_built("honours::market::patch_dialogs"); }

std::string row_cells(std::span<const std::uint8_t>) { not_built("honours::market::row_cells"); }

}  // namespace qz::screens::honours::market
