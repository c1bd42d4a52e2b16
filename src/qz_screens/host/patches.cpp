#include "qz_screens/host/patches.hpp"

#include <array>

#include "qz_screens/screens/start/start.hpp"

namespace qz {
namespace {

using DialogPatch = void (*)(rch::DialogMap& dialogs);

// The patches of the screen modules, in registry order; a module that edits its dialogs adds
// its patch function here.
constexpr std::array<DialogPatch, 1> kPatches{screens::start::patch_start_menu};

}  // namespace

void patch_dialogs(Game& game) {
    for (const auto patch : kPatches) patch(game.dialogs_mut());
}

}  // namespace qz
