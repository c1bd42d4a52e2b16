#include "qz_screens/screens/market/talk.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::talk {

void patch_dialogs(rch::DialogMap&) { not_built("talk::patch_dialogs"); }

std::int32_t strength_of(const StrengthMap& strengths, std::uint16_t player) {
    auto it = strengths.find(player);
    return it == strengths.end() ? 0 : it->second;
}

}  // namespace qz::screens::talk
