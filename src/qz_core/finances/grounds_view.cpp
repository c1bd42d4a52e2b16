// The grounds view: the stored view, zoom changes, the scroll step, the animation step and the
// loudness of the ambience loops.
#include <algorithm>

#include <fmt/format.h>

#include "qz_core/finances/grounds.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"

namespace qz::grounds {
namespace {

// 3,200 pixels are 100 cells of 32 pixels, the same 100 columns that the cell numbers in
// kinds_in_view count by.
constexpr std::int64_t kMapPixels = 3'200;
constexpr std::int64_t kPixelsPerCell = 32;
constexpr float kSpeedDecay = 0.6F;
constexpr float kTopSpeed = 64.0F;

// The largest position of a view that shows `cells` cells across.
std::int64_t view_max(std::int64_t cells) { return kMapPixels - kPixelsPerCell * cells; }

// Takes 64-bit values so that a position plus a shift cannot overflow before it is limited. `max`
// must not be negative, because std::clamp needs its lower bound at or below the upper one.
std::int32_t clamp_position(std::int64_t v, std::int64_t max) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, max));
}

// A map is 100 cells across, so 100 cells give a largest position of 0 and 101 give -32, which
// ends in fatal before clamp_position sees it.
std::int64_t checked_max(std::int32_t cells) {
    const std::int64_t max = view_max(cells);
    if (max < 0) fatal(fmt::format("a grounds view of {} cells across", cells));
    return max;
}

// Speeds below 1 become 0, which ends the coasting. From rest, one step with the key held gives (0
// + 2) * 2 * 0.6 = 2.4 and a second gives 5.28. After release it runs 3.17, 1.90, 1.14 and then 0.
float decayed(float speed) {
    const float v = speed * kSpeedDecay;
    if (!(v >= 1.0F)) return 0.0F;  // NaN from a damaged save stops too
    return std::min(v, kTopSpeed);
}

// Rounds toward minus infinity where plain division cuts toward zero: -140 by 100 gives -2, not
// -1.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

GroundsView GroundsView::for_zoom(std::int32_t level) const {
    const auto row = static_cast<std::size_t>(std::clamp(level, 0, 2));
    const std::int32_t new_cells = kZoomCells[row];
    const std::int64_t max = view_max(new_cells);
    // Half the change in cells, at 32 pixels each, keeps the middle of the view in place. Going
    // from 20 cells to 10 moves the corner by 160 pixels, until the map edge limits it.
    const std::int64_t shift = (std::int64_t{cells} - new_cells) * 16;
    return {clamp_position(std::int64_t{x} + shift, max), clamp_position(std::int64_t{y} + shift, max), kZoomCellSizes[row],
            level, new_cells};
}

std::int32_t GroundsView::clamp_to_map() {
    const std::int64_t max = checked_max(cells);
    x = clamp_position(x, max);
    y = clamp_position(y, max);
    // A negative cell count can make the maximum larger than 32 bits hold, hence the limit before
    // the cast.
    return static_cast<std::int32_t>(std::min<std::int64_t>(max, INT32_MAX));
}

GroundsView Grounds::view_values() const {
    // Just the position and the zoom are taken from the store. Cell size and cell count come from
    // the tables, so they agree with the zoom whatever was saved.
    std::int32_t zoom = i32(at::kViewCellSize + 4);
    if (zoom < 0 || zoom > 2) zoom = 1;
    const auto row = static_cast<std::size_t>(zoom);
    return {i32(at::kViewX), i32(at::kViewX + 4), kZoomCellSizes[row], zoom, kZoomCells[row]};
}

void Grounds::set_view(const GroundsView& view) {
    if (view.zoom == 3) fatal("Grounds::set_view: a zoom level of 3");
    // The divisor is 3, 2 or 1 for zoom 0, 1 or 2, and zoom 3 would make it 0. With x = 100 at
    // zoom 1 the stored cell is 3 and the rest of 4 pixels is stored as 2.
    const std::int64_t divisor = 3 - std::int64_t{view.zoom};
    put_i32(at::kViewX, view.x);
    put_i32(at::kViewX + 4, view.y);
    put_i32(at::kViewX + 8, view.x >> 5);
    put_i32(at::kViewX + 12, static_cast<std::int32_t>((view.x & 31) / divisor));
    put_i32(at::kViewX + 16, view.y >> 5);
    put_i32(at::kViewX + 20, static_cast<std::int32_t>((view.y & 31) / divisor));
    put_i32(at::kViewCellSize, view.cell_size);
    put_i32(at::kViewCellSize + 4, view.zoom);
    put_i32(at::kViewCellSize + 8, view.cells);
}

std::array<float, 4> Grounds::scroll_speeds() const {
    return {f32(at::kScrollSpeeds), f32(at::kScrollSpeeds + 4), f32(at::kScrollSpeeds + 8), f32(at::kScrollSpeeds + 12)};
}

// Left wins over right and up over down when both flags are set. The answer tells whether a scroll
// flag is set, not whether the view moved: it can still coast on the saved speeds while the answer
// is false.
bool Grounds::scroll(GroundsView& view, std::uint32_t flags) {
    auto [left, right, up, down] = scroll_speeds();
    const auto speed_up = [](float& v) { v = (v + 2.0F) * 2.0F; };
    if ((flags & kScrollLeft) != 0) {
        speed_up(left);
    } else if ((flags & kScrollRight) != 0) {
        speed_up(right);
    }
    if ((flags & kScrollUp) != 0) {
        speed_up(up);
    } else if ((flags & kScrollDown) != 0) {
        speed_up(down);
    }
    left = decayed(left);
    right = decayed(right);
    up = decayed(up);
    down = decayed(down);
    const auto moved = [](std::int32_t at, float by) {
        return numbers::integer_part<std::int32_t>(static_cast<double>(static_cast<float>(at) + by));
    };
    const std::int32_t x = moved(view.x, right - left);
    const std::int32_t y = moved(view.y, down - up);
    const std::int64_t max = checked_max(view.cells);
    // Tested on the unlimited position, so it has to come before the clamping. The speed is
    // dropped at the far edge and is saved as 0 for the next step.
    if (x > max) right = 0.0F;
    if (y > max) down = 0.0F;
    view.x = clamp_position(x, max);
    view.y = clamp_position(y, max);
    put_f32(at::kScrollSpeeds, left);
    put_f32(at::kScrollSpeeds + 4, right);
    put_f32(at::kScrollSpeeds + 8, up);
    put_f32(at::kScrollSpeeds + 12, down);
    return (flags & (kScrollLeft | kScrollRight | kScrollUp | kScrollDown)) != 0;
}

void Grounds::animate(GameRng& rng) {
    if (building_count() == 0) return;
    const auto table = building_table();
    std::uint8_t* entries = entry_table();
    for (std::size_t e = 0; e < kCells; ++e) {
        std::uint8_t* p = entries + 8 * e;
        if (p[6] != 1) continue;
        const std::uint16_t kind = le::u16(p);
        if (kind >= table.size()) continue;
        const BuildingRow& row = table[kind];
        if (row.frames == 0 || row.chance == 0) continue;
        // Drawn only after the checks above, so entries that cannot animate use up no random
        // number. Moving the draw would change the sequence for whatever uses the generator next.
        const std::uint32_t r = rng::below_or_n(rng, 100);
        std::uint8_t& frame = p[4];
        if (frame == 0) {
            frame = r <= row.chance ? 1 : 0;
        } else if (r <= 4) {
            frame = 0;
        } else {
            // Frame 0 means at rest, so a running animation wraps to 1: with 3 frames it goes 1,
            // 2, 3, 1 until a draw of 4 or less stops it.
            frame = frame >= row.frames ? 1 : static_cast<std::uint8_t>(frame + 1);
        }
    }
}

std::array<std::int32_t, kAmbienceGroups> Grounds::kinds_in_view(const GroundsView& view) const {
    std::array<std::int64_t, kAmbienceGroups> count{};
    const auto table = building_table();
    const std::int64_t cells = view.cells;
    // Cell (i, j) of the view is base + 100 i + j for i, j in 0..cells; a column past 99 goes on
    // in the next row, and only cell numbers 0..9,999 count. The ranges below are those numbers.
    const std::int64_t base = std::int64_t{view.y} / kPixelsPerCell * kColumns + std::int64_t{view.x} / kPixelsPerCell;
    // The first row whose last column reaches cell 0. For base -150 and 10 cells it is row 2,
    // since row 1 ends at cell -40.
    const std::int64_t i_first = std::max<std::int64_t>(0, -floor_div(base + cells, kColumns));
    const std::int64_t i_last = std::min<std::int64_t>(cells, floor_div(kCells - 1 - base, kColumns));
    for (std::int64_t i = i_first; i <= i_last; ++i) {
        const std::int64_t row = base + kColumns * i;
        const std::int64_t j_last = std::min<std::int64_t>(cells, kCells - 1 - row);
        for (std::int64_t j = std::max<std::int64_t>(0, -row); j <= j_last; ++j) {
            const auto e = building_at(static_cast<std::int32_t>(row + j));
            if (!e) continue;
            const std::uint16_t kind = u16(8 * *e);
            if (kind < table.size() && table[kind].sound < kAmbienceGroups) ++count[table[kind].sound];
        }
    }
    const auto z = static_cast<std::size_t>(std::clamp(view.zoom, 0, 2));
    constexpr std::array<std::int64_t, 3> kOpenDivisors = {100, 400, 1'600};  // groups 0..2
    constexpr std::array<std::int64_t, 3> kNearDivisors = {20, 30, 40};       // groups 3..7
    std::array<std::int32_t, kAmbienceGroups> levels{};
    for (std::size_t g = 0; g < kAmbienceGroups; ++g) {
        const std::int64_t divisor = g <= 2 ? kOpenDivisors[z] : kNearDivisors[z];
        // Loudness grows with the number of matching cells and stops at 50. At zoom 1, 12 cells of
        // group 4 give 12 * 50 / 30 = 20, while 40 cells of group 1 give 40 * 50 / 400 = 5.
        levels[g] = static_cast<std::int32_t>(std::min<std::int64_t>(count[g] * 50 / divisor, 50));
    }
    return levels;
}

}  // namespace qz::grounds
