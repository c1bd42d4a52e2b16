#include "qz_screens/host/patches.hpp"

#include <array>

namespace qz {
namespace {

using DialogPatch = void (*)(rch::DialogMap& dialogs);

// The patches of the screen modules, in registry order; a module that edits its dialogs adds
// its patch function here. None of the screens built so far needs one.
constexpr std::array<DialogPatch, 0> kPatches{};

}  // namespace

void patch_dialogs(Game& game) {
    for (const auto patch : kPatches) patch(game.dialogs_mut());
}

}  // namespace qz
