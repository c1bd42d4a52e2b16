// The live state of one open classic dialog. The template (`DialogTemplate`) never changes while
// the program runs; the `View` holds everything that does: one `ControlState` per template
// control (texts, items, selections, values, pictures), the text focus, hover and press, a drag
// in progress, the switched-off click targets, drawing overlays and the dialog number. The host
// makes a fresh view for each opening of a dialog and drops it when the screen leaves the stack.
//
// Invariant: `states` has one entry per template control, in template order, and is never
// resized; every control index (focus, drag, rest tip, overlays, target keys) indexes the
// template's controls and `states` alike.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/events.hpp"
#include "qz_screens/host/pictures.hpp"
#include "qz_screens/host/targets.hpp"

namespace qz {

using Rgb = std::array<std::uint8_t, 3>;
using Rgba4 = std::array<std::uint8_t, 4>;
using RectF = std::array<float, 4>;  // left, top, right, bottom

// Per column: alignment (0 left, 1 centred, 255 no format, other values right-aligned) and
// width (0: up to the next tab stop).
using ColumnFormat = std::pair<std::uint8_t, float>;

// The content of a tip card.
struct TipContent {
    std::string title;
    std::string text;
    std::string sub_text;
    std::vector<std::uint16_t> icons;
    std::optional<std::pair<float, float>> placement;
    std::optional<RectF> mark;
    std::optional<std::uint16_t> extra_icon;
    std::int32_t rating = 0;
    bool card = false;
    friend bool operator==(const TipContent&, const TipContent&) = default;
};

namespace widget {

struct Text {
    std::string text;
    bool own_colour = false;
    Rgb colour{};
    bool clickable = false;
    bool keep_colour = false;
};

struct Button {
    std::vector<std::uint16_t> extra_pictures;
    std::optional<std::string> label;
    Rgba4 label_colour{};
    bool label_centred = false;
    std::optional<std::string> caption;
    std::optional<std::string> tip;
    std::size_t picture_index = 0;
    bool override_pictures = false;
    std::uint16_t normal_picture = 0;
    std::uint16_t hover_picture = 0;
    bool inactive = false;
    bool only_when_hovered = false;
};

struct RowBar {
    std::int32_t x = 0;
    std::int32_t width = 0;
    std::int32_t percent = 0;
    std::uint32_t colour = 0;  // RGBA, R in the low byte
};

struct List {
    std::optional<std::size_t> selected;
    std::vector<std::string> items;  // '\t' separates the cells of the columns
    std::vector<float> tab_stops;
    std::vector<ColumnFormat> column_formats;
    std::vector<std::optional<Rgb>> row_colours;
    std::vector<std::vector<std::pair<float, std::uint16_t>>> row_pictures;
    std::vector<std::uint16_t> keyed_pictures;
    std::vector<bool> marked;
    std::vector<std::optional<TipContent>> row_tips;
    std::vector<bool> full_width_rows;
    std::vector<std::uint64_t> row_values;
    std::vector<std::optional<RowBar>> bars;
    std::size_t first_row = 0;
    std::optional<Rgb> highlight_colour;
    bool cell_targets = false;

    // first_row := clamp(first_row + delta, 0, max(item count - visible, 0)).
    void scroll_by(std::int64_t delta, std::size_t visible);
};

struct TabText {
    std::string text;
    std::vector<float> tab_stops;
    std::vector<ColumnFormat> column_formats;
};

// A grid of clickable cells over a picture area: cells of side `cell_size` from the area's
// corner moved back by the shifts, numbered from the offsets.
struct Grid {
    std::uint64_t column_offset = 0;
    std::uint64_t row_offset = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float column_shift = 0;
    float row_shift = 0;
    float cell_size = 0;
};

struct Static {
    std::optional<Grid> grid;
    std::vector<RectF> masks;
    std::optional<std::vector<std::string>> label;
    std::pair<float, float> label_at{};
    std::optional<float> own_x;
    bool bottom_anchored = false;
    bool clickable = false;
    bool draggable = false;
    std::optional<Picture> picture;
};

struct Anim {
    std::vector<std::uint16_t> frames;
    std::size_t current = 0;
    bool playing = false;
    bool clickable = false;
};

// Spin boxes, sliders and faders share one payload. A `max` below `min` behaves as `min`.
struct Range {
    std::optional<std::int32_t> knob_length;
    std::int32_t value = 0;
    std::int32_t min = 0;
    std::int32_t max = 0;

    // value := clamp(v, min, max(min, max)).
    void set_clamped(std::int64_t v);
};
struct Spin : Range {};
struct Slider : Range {};
struct Fader : Range {};

struct Edit {
    std::string text;
    std::optional<Rgb> colour;
    bool read_only = false;
};

struct Options {
    std::vector<std::string> texts;
    std::vector<bool> hidden;
    std::vector<bool> disabled;
    std::int64_t selected = 0;  // -1: none
    std::optional<std::uint16_t> backdrop;
    bool locked = false;
    bool deselectable = false;
    // The selected item keeps its selected colour but shows no mark (a group of actions).
    bool hide_selected_mark = false;

    // The click rule: refused (false) for a hidden or disabled item; a deselectable group
    // clears its selection when the selected item is chosen again; otherwise, unless locked,
    // the item becomes the selection.
    bool choose(std::size_t item);
};

struct Tip {
    std::optional<TipContent> content;
};

struct ImageLabel {
    std::string label;
    std::pair<float, float> position{};
    std::uint16_t graphic = 0;
    Rgb colour{};
};
struct Image {
    std::optional<ImageLabel> content;
};

struct Check {
    std::string label;
    bool checked = false;
    bool disabled = false;
};

struct Combo {
    std::optional<std::size_t> selected;
    std::vector<std::string> items;
    std::vector<std::optional<Rgb>> item_colours;
    // Items with a mark beside their text (the current choice); absent or missing = unmarked.
    std::vector<bool> item_marks;
    std::size_t first_row = 0;
    bool open = false;
    bool locked = false;
    // There is nothing to choose: the box stays empty and its drop-down does not open.
    bool no_items = false;
};

struct PopupList {
    std::vector<std::string> items;
    std::optional<std::pair<float, float>> position;  // none: closed
};

struct Bar {
    std::vector<bool> disabled;  // a part past the end counts as enabled
    std::vector<std::string> labels;
    std::size_t current = 0;
};

struct PaintFill {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    Rgba4 colour{};
};
struct PaintLine {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Rgba4 colour{};
};
struct Paint {
    std::vector<PaintFill> fills;
    std::vector<PaintLine> lines;
};

struct TableRow {
    std::string text;  // '\t' separates the cells
    std::optional<std::vector<std::uint32_t>> column_words;
    std::uint8_t marker = 0;
    Rgb marker_colour{};
    Rgb text_colour{};
};

namespace chart {
struct FilledRect {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
    Rgb colour{};
};
struct LineWithEnd {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Rgb colour{};
};
struct Line {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Rgb colour{};
};
struct Label {
    std::string text;
    std::int32_t x = 0, y = 0;
    Rgb colour{};
};
struct PictureAt {
    RgbaImage picture;
    std::int32_t x = 0, y = 0;
};
}  // namespace chart
using ChartPrimitive = std::variant<chart::FilledRect, chart::LineWithEnd, chart::Line, chart::Label, chart::PictureAt>;

struct BarChart {};
struct ScrolledBarChart {
    std::uint64_t scroll_maximum = 0;
};
struct GridLayout {};
using TableLayout = std::variant<BarChart, ScrolledBarChart, GridLayout>;

struct Table {
    std::optional<std::size_t> page;  // none: no page scroller
    TableLayout layout = GridLayout{};
    std::vector<std::pair<std::int32_t, Rgb>> bar_values;
    std::string axis_caption;
    std::string title;
    std::vector<ChartPrimitive> primitives;
    std::int32_t tick_count = 0;
    std::int32_t top_margin = 0;
    std::vector<std::uint32_t> column_words;
    std::vector<TableRow> rows;
    std::size_t first_row = 0;
    std::int32_t width = 0;
    std::int32_t centre_limit = 0;

    // first_row := clamp(first_row + delta, 0, the scrolled chart's maximum, or otherwise
    // max(row count - 25, 0)).
    void scroll_rows(std::int64_t delta);
    // Only with a page scroller: page := clamp(page + delta, 0, max(row count - 10, 0)).
    void scroll_page(std::int64_t delta);
};

struct Empty {};

}  // namespace widget

// In this order: the numbering that drawing, hit regions and event handling test against.
using Widget = std::variant<widget::Text, widget::Button, widget::List, widget::TabText, widget::Static,
                            widget::Anim, widget::Spin, widget::Slider, widget::Fader, widget::Edit,
                            widget::Options, widget::Tip, widget::Image, widget::Check, widget::Combo,
                            widget::PopupList, widget::Bar, widget::Paint, widget::Table, widget::Empty>;

struct ControlState {
    Widget widget;
    bool hidden = false;  // neither drawn nor clickable

    // The state a template control starts with.
    static ControlState from_control(const rch::DialogControl& control);

    template <typename T> T* as() { return std::get_if<T>(&widget); }
    template <typename T> const T* as() const { return std::get_if<T>(&widget); }
};

struct RestTip {
    bool shown = false;
    std::size_t control = 0;
    std::size_t item = 0;
};

struct Drag {
    ElementRef element;
    std::pair<float, float> at{};      // pointer position, classic pixels
    std::pair<float, float> origin{};  // where the drag was pressed
};

struct OverlayLine {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::uint8_t red = 0, green = 0, blue = 0;
};

struct ShadeRect {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::uint8_t strength = 0;  // each channel times (255 - strength) / 255
};

struct View {
    std::optional<std::size_t> focus;
    RestTip rest_tip;
    std::optional<Drag> drag;
    std::optional<TargetKey> hovered;
    std::optional<TargetKey> pressed;
    std::vector<ControlState> states;
    std::vector<std::pair<std::string, std::uint8_t>> ambient_loops;  // sound name, volume in percent
    std::vector<TargetKey> disabled;
    std::vector<OverlayLine> lines;
    std::vector<ShadeRect> shades;
    std::vector<std::pair<std::size_t, std::uint16_t>> overlays;  // control index, picture id
    std::optional<std::pair<float, float>> pointer;               // classic dialog pixels
    std::array<std::uint8_t, 4> held_arrows{};                    // Left, Right, Up, Down
    std::uint16_t dialog = 0;
    bool arrows_to_screen = false;
    bool lines_on_top = false;

    // A fresh view: one new state per template control.
    static View make(const rch::DialogTemplate& dialog_template, std::uint16_t dialog);

    // The control's own reaction to an event (open and close combo boxes, pick rows, scroll, step
    // values, toggle check boxes, pick options, move the focus); true when the screen is to see
    // the event as well.
    bool handle_event(const rch::DialogTemplate& dialog_template, const UiEvent& event);
    // Mouse wheel over a list (its rows or arrows): `first_row` moves 3 rows per notch, towards
    // the first item for positive notches, within 0 .. max(item count - visible rows, 0).
    void scroll_list_by_wheel(const rch::DialogTemplate& dialog_template, std::int64_t notches);

    // Adds the key to `disabled` unless it is there already.
    void disable(const TargetKey& key);

    // Every click target of the dialog in stacking order (a later target lies over the earlier
    // ones): the visible controls' targets in control order, then the drop-downs of open combos.
    std::vector<InteractionTarget> targets(const rch::DialogTemplate& dialog_template,
                                           const TargetGeometry& geometry) const;
    // `disabled` := the keys of the targets the filter selects, then the keys of the title-bar
    // buttons (control id 3945), each once.
    template <typename Filter>
    void disable_targets(const rch::DialogTemplate& dialog_template, Filter&& filter) {
        disabled.clear();
        for (const auto& target : targets(dialog_template, classic_geometry())) {
            if (filter(target.key)) disabled.push_back(target.key);
        }
        disable_title_buttons(dialog_template);
    }
    // `disabled` := the keys of the title-bar buttons only.
    void enable_all_targets(const rch::DialogTemplate& dialog_template);

    // Writers. A writer aimed at a control that does not exist, or whose state has no place for
    // the value, drops the value.
    void set_text(const rch::DialogTemplate& dialog_template, std::uint16_t control_id, std::string text);
    void set_text_at(std::size_t index, std::string text);
    void set_text_at_str(std::size_t index, std::string_view text) { set_text_at(index, std::string(text)); }
    // The text of a Text, TabText or Edit state, the caption of a Button that has one; else empty.
    const std::string& control_text(std::size_t index) const;
    void set_tip_at(std::size_t index, std::optional<TipContent> content);
    void set_picture_at(std::size_t index, std::optional<Picture> picture);

    // The standard animation: controls 1336, 2116 and 4732 play the frames 1762..1773.
    void reset_anims(const rch::DialogTemplate& dialog_template);
    bool has_running_anim() const;
    void advance_anims();

    // The text field.
    void focus_next(const rch::DialogTemplate& dialog_template);
    void backspace();
    void type_text(const rch::DialogTemplate& dialog_template, std::string_view typed);

private:
    void disable_title_buttons(const rch::DialogTemplate& dialog_template);
};

namespace widget {
// Appends the typed characters that Windows-1252 can hold (no control characters, none of
// 127..159) while the text has fewer than `max_length` characters.
void insert_text(Edit& edit, std::string_view typed, std::size_t max_length);
}  // namespace widget

// A picture painted by a screen; `id` tells the caches that it is a new painting.
Picture drawn_picture(std::uint64_t id, RgbaImage image);

// Graphic ids a control needs in the picture cache, and whether pure black is to be transparent.
struct PictureNeeds {
    std::vector<std::uint16_t> ids;
    bool keyed = true;
};
PictureNeeds button_pictures(const rch::DialogControl& control, const widget::Button& button);
PictureNeeds options_pictures(const rch::DialogControl& control, const widget::Options& options);

namespace view {

// The first picture button showing the OK (1272) or Cancel (1260) picture or having the control
// id 1 or 2.
std::optional<std::size_t> ok_button(const rch::DialogTemplate& dialog_template);
std::optional<std::size_t> cancel_button(const rch::DialogTemplate& dialog_template);

// Which controls `control_indices` picks.
enum class ControlTest { Spin, PlainOptions, TabText, List, Button, Options, Edit, OkPictureButton, Anim };
// The indices i with first <= i < end whose control passes the test; an end beyond the controls
// is a fault of the caller and ends the program when the scan reaches it.
std::vector<std::size_t> control_indices(const rch::DialogTemplate& dialog_template, std::size_t first,
                                         std::size_t end, ControlTest test);

// Row height of a list-like control: its line height byte, 14 when that is 0 or the control is
// not a list.
float row_height(const rch::DialogControl& control);
// Rows a list shows: floor((bottom - top) / row height), at least 0.
std::size_t visible_rows(const rch::DialogControl& control);
// The band of the list's shown row `row` across the whole control, in classic coordinates: the
// row's click target, or the cells' together when the list offers its cells instead.
RectF list_row_rect(const rch::DialogControl& control, std::size_t row);
// Rows an open combo box shows, and how far its drop-down scrolls.
std::size_t combo_rows(const rch::DialogControl& control);
std::size_t combo_scroll_maximum(const rch::DialogControl& control, const widget::Combo& combo);

}  // namespace view
}  // namespace qz
