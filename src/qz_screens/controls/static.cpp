// Static controls: a rendered picture (bottom-anchored or masked where asked), a small white label
// box above or below a point, and the cells of a picture grid as click targets.
#include <algorithm>
#include <cmath>

#include "qz_screens/controls/controls.hpp"

namespace qz::controls {
namespace {

// Floors before converting, so that a negative label position moves down: -0.5 becomes -1.
std::int32_t floor_whole(float v) { return whole(std::floor(v)); }

}  // namespace

void grid_targets(const widget::Grid& grid, std::size_t index, const TargetGeometry& geometry,
                  std::vector<InteractionTarget>& out) {
    // Written as a negation so that NaN is turned away together with zero and negative sizes,
    // before anything is divided by it.
    if (!(grid.cell_size > 0.0f)) return;
    const auto count = [&](float extent) -> std::int64_t {
        // Rounding up counts a partly shown cell: an extent of 100 with cells of 32 gives 4. Each
        // axis is capped at a million.
        const double n = std::ceil(static_cast<double>(extent) / grid.cell_size);
        return n > 0 ? static_cast<std::int64_t>(std::min(n, 1e6)) : 0;
    };
    // The first cell starts `column_shift` before the area's left edge, so the stretch to cover is
    // longer by that much.
    const std::int64_t cols = count(grid.x1 - grid.x0 + grid.column_shift);
    const std::int64_t rows = count(grid.y1 - grid.y0 + grid.row_shift);
    for (std::int64_t r = 0; r < rows; ++r) {
        for (std::int64_t c = 0; c < cols; ++c) {
            const float x = grid.x0 - grid.column_shift + static_cast<float>(c) * grid.cell_size;
            const float y = grid.y0 - grid.row_shift + static_cast<float>(r) * grid.cell_size;
            // Cells are cut to the visible area. With x0 = 10, a shift of 8 and cells of 32, the
            // first cell runs from 2 to 34 and its target from 10 to 34.
            const RectF cell{std::max(x, grid.x0), std::max(y, grid.y0), std::min(x + grid.cell_size, grid.x1),
                             std::min(y + grid.cell_size, grid.y1)};
            // The loop counts from the first shown cell; the offsets turn that into the cell's
            // number in the grid.
            out.push_back({ev::GridCell{index, static_cast<std::size_t>(c) + grid.column_offset,
                                        static_cast<std::size_t>(r) + grid.row_offset},
                           geometry.map_rect(cell)});
        }
    }
}

void draw_static(const widget::Static& shown, ClassicCanvas& canvas, const DrawContext& ctx) {
    const auto& r = ctx.control.rect;
    if (shown.picture) {
        if (const RgbaImage* picture = ctx.skin.rendered_picture(*shown.picture)) {
            const float x = shown.own_x ? *shown.own_x : r.left;
            const float y = shown.bottom_anchored ? r.bottom - static_cast<float>(picture->height) : r.top;
            if (shown.masks.empty()) {
                canvas.blend(*picture, whole(x), whole(y));
            } else {
                // The skin hands out a read-only picture, so the masks are applied to a copy.
                RgbaImage masked = *picture;
                for (std::uint32_t py = 0; py < masked.height; ++py) {
                    for (std::uint32_t px = 0; px < masked.width; ++px) {
                        const float cx = x + static_cast<float>(px), cy = y + static_cast<float>(py);
                        const bool hidden = std::any_of(shown.masks.begin(), shown.masks.end(), [&](const RectF& m) {
                            // Masks are in the same coordinates as the control, not the picture.
                            // Left and top edges belong to the mask, right and bottom do not, so
                            // two masks that touch share no pixel.
                            return m[0] <= cx && cx < m[2] && m[1] <= cy && cy < m[3];
                        });
                        if (hidden) masked.pixels[(std::size_t{py} * masked.width + px) * 4 + 3] = 0;
                    }
                }
                canvas.blend(masked, whole(x), whole(y));
            }
        }
    }

    const BitmapFont* font = ctx.skin.first_font();
    if (!shown.label || !font) return;
    const auto& lines = *shown.label;
    const auto n = static_cast<std::int32_t>(lines.size());
    std::int32_t widest = 0;
    std::vector<std::int32_t> widths;
    for (const auto& line : lines) {
        widths.push_back(static_cast<std::int32_t>(font->text_width(line, false)));
        widest = std::max(widest, widths.back());
    }
    const std::int32_t ax = floor_whole(shown.label_at.first), ay = floor_whole(shown.label_at.second);
    std::int32_t L, R;
    // Near the right side the box is pinned to end at 449 and grows leftwards, with the same
    // width. A 100-pixel label at 300 gets 300 to 404; at 400 it gets 345 to 449.
    if (std::int64_t{ax} + widest + 4 < 451) {
        L = ax;
        R = ax + widest + 4;
    } else {
        L = 445 - widest;
        R = 449;
    }
    // The higher place is taken if it comes to at least 25, otherwise the lower one. With two
    // lines, ay = 100 gives 54, while ay = 60 would give 14 and so becomes 70.
    const std::int32_t T = ay - 14 * n - 18 >= 25 ? ay - 14 * n - 18 : ay + 10;

    // Only the control's own rectangle may change.
    const std::int64_t left = whole(r.left), top = whole(r.top);
    // Drawing goes to the clip area, whose coordinates start at the control's corner; hence the `-
    // left` and `- top` below. The canvas receives the label with put_back at the end.
    ClipArea area(canvas, left, top, whole(r.right), whole(r.bottom));
    if (area.empty()) return;
    area.fill(std::int64_t{L} + 2 - left, std::int64_t{T} + 25 - top, std::int64_t{R} + 2 - left,
              std::int64_t{T} + 25 + 14 * std::int64_t{n} - top, rgba(0, 0, 0));
    // One pixel inside the black fill on each side, which leaves a black frame around the white.
    area.fill(std::int64_t{L} + 3 - left, std::int64_t{T} + 26 - top, std::int64_t{R} + 1 - left,
              std::int64_t{T} + 24 + 14 * std::int64_t{n} - top, rgba(255, 255, 255));
    for (std::int32_t k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        area.text(*font, std::int64_t{L} + 2 + (R - L) / 2 - half_down(widths[i]) - left,
                  std::int64_t{T} + 26 + 14 * k - top, lines[i], rgba(0, 0, 0));
    }
    area.put_back(canvas);
}

}  // namespace qz::controls
