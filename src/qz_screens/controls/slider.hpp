// The slider's track rules, shared by the classic drawing, the window's pointer handling (a press
// on the track pages or grabs the knob, a drag moves it) and the script runner; and the knob's
// offset along a track, which the spin box's thumb follows too.
#pragma once

#include <cstdint>
#include <optional>

#include "qz_screens/host/view.hpp"

namespace qz::controls {

// The value a press on the track at classic x gives: ±10 beside the default 20-px knob, none on
// the knob itself and none at all for a slider with its own knob length.
std::optional<std::int32_t> slider_page_step(const rch::Rect& rect, const widget::Range& slider, float x);
// The value that puts the knob's left edge at classic x, clamped to the range.
std::int32_t slider_value_at(const rch::Rect& rect, const widget::Range& slider, float x);
// The knob's rectangle (left, top, right, bottom).
RectF slider_knob_rect(const rch::Rect& rect, const widget::Range& slider);

// (value - min) × free / (max - min), truncated; 0 for an empty range. Worked wide enough that no
// range or knob length can overflow and throw the knob off its track.
std::int64_t knob_offset(const widget::Range& range, std::int64_t free);

}  // namespace qz::controls
