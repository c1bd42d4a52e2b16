// The per-frame systems of the remastered look. After the host was ticked, the queued clicks
// handed over and the classic picture drawn, four synchronisers bring the tree in step with the
// top screen's view (list rows and fields; texts, option labels, mascots' alpha, sliders and
// scroll bars; bitmaps and tip cards; flags), each only when what it reads has changed, and the
// item tip card follows a dragged list item. Five easing systems move the hover, press and selection of the
// widgets every frame. All of them run only while the tree belongs to the top screen's dialog.
#pragma once

#include "engine/app.hpp"

namespace brenlow_3_1::remastered {

// Run condition: the `Layout` resource exists and belongs to the dialog of the host's top view.
bool layout_matches_top_screen(engine::SystemContext& cx);

void update_controls(engine::SystemContext& cx);
void sync_widgets(engine::SystemContext& cx);
void update_bitmaps(engine::SystemContext& cx);
void update_flags(engine::SystemContext& cx);
void show_item_tip(engine::SystemContext& cx);

void ease_option_rows(engine::SystemContext& cx);
void ease_option_boxes(engine::SystemContext& cx);
void ease_mascot(engine::SystemContext& cx);
void ease_push_buttons(engine::SystemContext& cx);
void update_tips(engine::SystemContext& cx);

}  // namespace brenlow_3_1::remastered
