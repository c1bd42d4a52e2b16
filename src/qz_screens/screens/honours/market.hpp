// The honours pages of the share market (dialogs 431, 432, 433).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "qz_files/rch.hpp"

namespace qz::screens::honours::market {

// Dialogs 431 and 432: adds their controls.
void patch_dialogs(rch::DialogMap& dialogs);

// The tab-separated cells of a share-market entry's row on the market-records page.
std::string row_cells(std::span<const std::uint8_t> entry);

}  // namespace qz::screens::honours::market
