// The classic frame renderer: one open dialog drawn as an RGBA picture from its template, its
// live view and the dialog's skin: the canvas, the shades and lines, every visible control in
// template order, then what lies over the controls (a dragged tip or picture, the marks of the
// switched-off click targets, open drop-downs and the rest tip). Nothing it reads is changed.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "qz_screens/classic/canvas.hpp"
#include "qz_screens/classic/skin.hpp"
#include "qz_screens/host/view.hpp"

namespace qz {

class Game;

namespace classic {

// Colours of the classic look.
inline constexpr std::uint32_t kEmptyComposite = rgba(224, 222, 226);
inline constexpr std::uint32_t kRestTipFill = rgba(255, 255, 225);
inline constexpr std::uint32_t kDisabledMark = rgba(220, 20, 20);

// The dialogs drawn over another dialog, whose buttons show their hover picture only while held.
constexpr bool is_overlay_dialog(std::uint16_t dialog) { return dialog == 381 || dialog == 483 || dialog == 504; }

// The dialog's background picture; a plain 640×480 picture (with a warning) when it cannot be read.
RgbaImage dialog_background(const Game& game, const rch::DialogTemplate& dialog_template);

// The canvas a dialog is drawn on: its background, cut to its own rectangle with a 2-px black
// frame when it has one.
ClassicCanvas dialog_canvas(const Game& game, const rch::DialogTemplate& dialog_template);

ClassicCanvas render_frame(const ClassicSkin& skin, const rch::DialogTemplate& dialog_template, const View& view,
                           bool caret_visible, float animation_blend);

// The tip card that follows a dragged element: the index of the dialog's Tip control and the
// card placed under the pointer.
std::optional<std::pair<std::size_t, TipContent>> drag_tip(const View& view, const rch::DialogTemplate& dialog_template);

}  // namespace classic
}  // namespace qz
