// Picture operations of the widescreen presentation: Scale2x, which doubles classic pixel art
// without blurring it, and the widening of a 4:3 picture into a 16:9 backdrop with side bars
// made from its own edges. Both work on 8-bit RGBA pictures and return new pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/image.hpp"

namespace brenlow_3_1::look {

// The Scale2x rule: every pixel P becomes a 2 × 2 block; a corner of the block takes the colour
// of the two neighbours that meet there when they agree and the two others do not, else P.
// Neighbours beyond the border are the nearest pixel of the border row or column.
engine::Image scale2x(const engine::Image& picture);

// A 1920 × 1080 backdrop: the picture centred, and the side bars on its left and right grown
// from its edge columns reflected outwards, turning blurred, then towards the slowly varying
// mean colour of their rows and slightly darker towards the screen's edge. A picture 1920 wide
// or wider gets no bars. Pictures that are not 1080 tall are first resized to 1080 rows, and
// pictures narrower than 640 to 640 columns, so that a bar never reaches past the picture.
engine::Image widen_backdrop(const engine::Image& picture);

// The `width` × height mirror image of the picture's edge: for the left bar (right == false)
// column x shows picture column width − 1 − x; for the right bar column x shows picture
// column picture.width − 1 − x.
engine::Image mirror_copy(const engine::Image& picture, std::uint32_t width, bool right);

// Per row the mean of red, green and blue over the row.
struct RowMean {
    double r = 0.0, g = 0.0, b = 0.0;
};
std::vector<RowMean> row_averages(const engine::Image& picture);

// For row y the mean of rows max(0, y − 60) .. min(last, y + 60).
std::vector<RowMean> moving_average(const std::vector<RowMean>& rows);

}  // namespace brenlow_3_1::look
