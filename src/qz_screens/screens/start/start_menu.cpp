/*
 * Adds a caption made from the dialog's title to the start menu's template.
 */
#include "qz_screens/screens/start/start_menu.hpp"

#include <algorithm>
#include <utility>

namespace qz::screens::start {

void patch_start_menu(rch::DialogMap& dialogs) {
    auto found = dialogs.find(kStartMenuDialog);
    if (found == dialogs.end()) return;
    rch::DialogTemplate& dialog = found->second;
    // A dialog without a frame is taken as 640 wide at the origin.
    const rch::Rect frame = dialog.frame.value_or(rch::Rect{0, 0, 640, 0});
    rch::DialogControl caption;
    caption.text = dialog.title;
    caption.kind.payload = rch::ControlKind::Text{};
    const float left = frame.left + 8, top = frame.top + 2, right = frame.right, bottom = top + 18;
    // Keeps the edges in order even when the frame is narrower than the 8-pixel inset.
    caption.rect = rch::Rect{std::min(left, right), std::min(top, bottom), std::max(left, right),
                             std::max(top, bottom)};
    caption.id = kStartMenuCaption;
    caption.align = 0;
    caption.font = 3;
    caption.colour = rch::Rgb{0, 0, 0};
    // Every existing control moves up one index, and a second call would add a second caption.
    dialog.controls.insert(dialog.controls.begin(), std::move(caption));
}

}  // namespace qz::screens::start
