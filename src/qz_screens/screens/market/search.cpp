#include "qz_screens/screens/market/search.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::search {

void patch_dialogs(rch::DialogMap&) { not_built("search::patch_dialogs"); }

}  // namespace qz::screens::search
