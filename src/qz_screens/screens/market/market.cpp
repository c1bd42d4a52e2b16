#include "qz_screens/screens/market/market.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::market {

void patch_dialog_287(rch::DialogMap&) { not_built("market::patch_dialog_287"); }

void patch_dialog_462(rch::DialogMap&) { not_built("market::patch_dialog_462"); }

void patch_dialogs_25_27_28(rch::DialogMap&) { not_built("market::patch_dialogs_25_27_28"); }

void patch_dialogs_289_290(rch::DialogMap&) { not_built("market::patch_dialogs_289_290"); }

}  // namespace qz::screens::market
