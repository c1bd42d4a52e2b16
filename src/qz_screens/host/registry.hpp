// The fixed list of every screen of the system, in the order the host numbers them. Each entry
// names its screen, lists the classic dialogs it serves and holds the screen value; screens of
// areas that are not built yet are listed with their dialogs and no value, so the list of served
// dialogs is complete from the start and the host can tell a dialog that is still to build from
// one that no screen serves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qz_screens/host/screen.hpp"

namespace qz {

struct RegisteredScreen {
    std::string_view name;                 // the screen's module, or a short name of the dialog
    std::vector<std::uint16_t> dialogs;    // in the order of the screen's `dialogs` list
    std::unique_ptr<DialogScreen> screen;  // none while the screen is still to build
};

using ScreenRegistry = std::vector<RegisteredScreen>;

namespace registry {

// Every screen in registry order, each built screen with its initial state.
ScreenRegistry screen_registry();

// The number of screens in the registry.
std::size_t screen_count();

// The names of the screens that are listed but not built yet, in registry order.
std::vector<std::string_view> screens_to_build();

// Dialog number -> registry position; walking the registry in order, a later claim of a
// number replaces an earlier one.
std::unordered_map<std::uint16_t, std::size_t> dialog_map(const ScreenRegistry& registry);

// A registered entry for a built screen: its name and the screen's own dialog list.
RegisteredScreen entry(std::string_view name, std::unique_ptr<DialogScreen> screen);

}  // namespace registry
}  // namespace qz
