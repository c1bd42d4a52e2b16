// Click targets of an open dialog: each is the event a click there produces and its rectangle.
// The rectangles pass through a `TargetGeometry`, which turns classic dialog rectangles (640×480
// dialog pixels) into the caller's space; the classic geometry leaves them as they are.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "qz_files/rch.hpp"
#include "qz_screens/host/events.hpp"

namespace qz {

using RectF = std::array<float, 4>;  // left, top, right, bottom

struct InteractionTarget {
    TargetKey key;
    RectF region{};
    friend bool operator==(const InteractionTarget&, const InteractionTarget&) = default;
};

namespace view {
// A Bar control's part i moved to the control's top-left corner, normalised; the empty rectangle
// at that corner for a part beyond the list. Any other control: its own rectangle.
RectF part_rect(const rch::DialogControl& control, std::size_t part);
}  // namespace view

// The classic implementation: classic dialog coordinates unchanged.
class TargetGeometry {
public:
    virtual ~TargetGeometry() = default;
    virtual RectF map_rect(const RectF& rect) const { return rect; }
    virtual float scale() const { return 1.0f; }
    virtual RectF control_rect(const rch::DialogControl& control) const {
        return {control.rect.left, control.rect.top, control.rect.right, control.rect.bottom};
    }
    // Upper and lower half.
    virtual std::pair<RectF, RectF> halves(const rch::DialogControl& control) const;
    // The 20×20 squares at the top right and the bottom right.
    virtual std::pair<RectF, RectF> arrow_squares(const rch::DialogControl& control) const;
    virtual RectF bar_item_rect(const rch::DialogControl& control, std::size_t part) const {
        return view::part_rect(control, part);
    }
};

// The geometry of the classic renderer and the test runner.
inline const TargetGeometry& classic_geometry() {
    static const TargetGeometry geometry;
    return geometry;
}

}  // namespace qz
