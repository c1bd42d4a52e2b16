// UI nodes in the application framework. Add `ui_plugin` after `window_plugin`:
//   PreUpdate   pick_pointer: the frame's pointer input (button messages, the cursor) against
//               the nodes as last drawn, triggering the pointer events of pick.hpp;
//   render step the layout and the drawing of every node tree, in the window's render_frame
//               (a FrameOverlays entry): every frame the layout and the comparison with the UI
//               drawn before (its `prepare`), then, in a frame that is drawn, the drawing after
//               the DrawList and before screenshots are taken; the drawn UI is kept between
//               frames and drawn again only where it changed (see draw.hpp), and a frame in
//               which it did not change (nor anything else) is not drawn at all.
// Resources: UiScale (1), Assets<Font> (fonts for Text nodes), GlyphCache, PointerState, UiFrame.
#pragma once

#include "engine/app.hpp"

namespace engine::ui {

Plugin ui_plugin();

void pick_pointer(SystemContext& cx);

}  // namespace engine::ui
