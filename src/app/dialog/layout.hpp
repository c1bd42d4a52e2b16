// The placement of a classic 640 × 480 dialog on the 1920 × 1080 canvas in the remastered look.
// The dialog is not scaled as a whole: its controls keep their classic heights times 2.25, are
// stretched across by a factor of their own that fills the room beside a left margin, picture
// buttons move to the canvas's right edge, bars run across the full width, and spin boxes get two
// square buttons beside a value box. The layout also names the headings that the remastered
// builder draws as bands. Window dialogs and the overlay dialogs keep the classic placement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/classic/canvas.hpp"
#include "qz_screens/host/targets.hpp"

namespace brenlow_3_1::dialog::layout {

// A heading and how far down and left its group reaches (classic pixels).
struct Group {
    std::size_t control = 0;
    float bottom = 0.0f;
    float x = 0.0f;
    friend bool operator==(const Group&, const Group&) = default;
};

// A spin box with its label: the two buttons and the value box between them (canvas pixels).
struct SpinParts {
    qz::RectF left{};
    qz::RectF middle{};
    qz::RectF right{};
    std::size_t spin = 0;
    std::size_t label = 0;
    qz::rch::Rect spin_rect;  // the spin box's own rectangle, by which the placement finds it
    friend bool operator==(const SpinParts&, const SpinParts&) = default;
};

// Canvas x = classic x · x_scale + x_offset; canvas y = classic y · 2.25. A resource while the
// dialog on screen has a remastered rendition, and the remastered look's placement.
class Layout : public qz::TargetGeometry {
public:
    std::optional<std::size_t> title;
    std::vector<Group> groups;
    std::vector<SpinParts> spins;
    float x_offset = 240.0f;
    float x_scale = 2.25f;
    float right = 1680.0f;
    std::uint16_t dialog = 0;
    bool fixed = true;

    Layout() = default;
    Layout(const Layout&) = default;
    Layout(Layout&&) = default;
    Layout& operator=(const Layout&) = default;
    Layout& operator=(Layout&&) = default;
    ~Layout() override = default;

    qz::RectF map_rect(const qz::RectF& rect) const override;
    float scale() const override { return x_scale; }
    // Picture buttons of a layout that is not fixed keep their distance from the right edge.
    qz::RectF control_rect(const qz::rch::DialogControl& control) const override;
    // A paired spin box: the right button above, the left one below; else the two halves.
    std::pair<qz::RectF, qz::RectF> halves(const qz::rch::DialogControl& control) const override;
    // Two 36 × 36 squares at the right end of the control.
    std::pair<qz::RectF, qz::RectF> arrow_squares(const qz::rch::DialogControl& control) const override;
    // A bar's cells share the canvas's width and reach from the bar down to the bottom.
    qz::RectF bar_item_rect(const qz::rch::DialogControl& control, std::size_t part) const override;

    const SpinParts* spin_of(const qz::rch::DialogControl& control) const;
};

inline constexpr float kCanvasWidth = 1920.0f;
inline constexpr float kCanvasHeight = 1080.0f;
inline constexpr float kRowScale = 2.25f;

// The layout of dialog `dialog` with `dialog_template`; `base` is the picture the classic
// renderer draws the controls on, whose colours tell the headings.
Layout build_layout(std::uint16_t dialog, const qz::rch::DialogTemplate& dialog_template, const qz::ClassicCanvas& base);

// x · scale + offset for a control, or 1920 − (640 − x) · 2.25 for a picture button of a layout
// that is not fixed.
float map_x(const Layout& layout, const qz::rch::DialogControl& control, float x);

// Whether the control's area of `base` (from 6 rows above its top) is more than one sixth
// blue, yellow or red: the colour of the classic headings. Counted directly, for tests; the
// layout counts through a table of running sums.
bool passes_colour_test(const qz::ClassicCanvas& base, const qz::rch::Rect& rect);

}  // namespace brenlow_3_1::dialog::layout
