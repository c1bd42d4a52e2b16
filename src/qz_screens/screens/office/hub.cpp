#include "qz_screens/screens/office/hub.hpp"

#include "qz_files/fatal.hpp"

namespace qz::screens::hub {

void add_navigation_bar(rch::DialogTemplate& dialog, std::span<const std::uint16_t> bar) {
    rch::ControlKind::Bar payload;
    payload.parts.reserve(bar.size());
    for (std::uint16_t x : bar) {
        const float left = static_cast<float>(x);
        payload.parts.push_back({{{left, 0.0f}, {left + 32.0f, 32.0f}}});
    }
    rch::DialogControl control;
    control.kind.payload = std::move(payload);
    control.rect = rch::Rect{0, 448, 640, 480};
    control.id = kNavigationBarId;
    dialog.controls.push_back(std::move(control));
}

void patch_dialogs(rch::DialogMap&, std::span<const std::uint16_t>) { not_built("hub::patch_dialogs"); }

void patch_dialog_218(rch::DialogMap&) { not_built("hub::patch_dialog_218"); }

void patch_dialog_404(rch::DialogMap&) { not_built("hub::patch_dialog_404"); }

}  // namespace qz::screens::hub
