// Painting over decor of a classic background: a rectangle filled with the blend between its two
// edge pixels, across or down. Used to clean the start menu's background of its lines and marks
// before it is handed to an outside tool for widening.
#pragma once

#include <cstdint>

#include "engine/image.hpp"

namespace brenlow_3_1::dialog::decor {

// Rows y0 .. y1 − 1, columns x0 + 1 .. min(x1, width) − 1: each pixel the left edge pixel (x0, y)
// blended towards the right edge pixel (x1, y) by (x − x0) / (x1 − x0), every channel rounded;
// a flat fill of the left pixel when x1 lies at or beyond the picture's width. Rows outside the
// picture are left out, and nothing is painted when x0 lies outside it.
void fill_horizontal(engine::Image& picture, std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1);

// The same down the columns x0 .. x1 − 1, from the top pixel (x, y0) towards (x, y1).
void fill_vertical(engine::Image& picture, std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1);

}  // namespace brenlow_3_1::dialog::decor
