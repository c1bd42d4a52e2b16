// The controls of the remastered look: the node markers that tie a node to the control it shows
// (list rows, scroll parts, fields, step buttons, slider parts, option boxes and rows, mascots,
// bitmaps, flags, bar symbols and the bar's tip), and the helpers that build them and that the
// per-frame systems share: the easing step, the sRGB mix, the step buttons' chevrons, the list's
// thumb, the option colours, the bar's strips and the tip cards.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "app/dialog/layout.hpp"
#include "app/remastered/nodes.hpp"
#include "app/screen.hpp"
#include "engine/image.hpp"
#include "engine/ui/node.hpp"
#include "engine/world.hpp"
#include "qz_screens/host/events.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/pictures.hpp"
#include "qz_screens/host/view.hpp"

namespace brenlow_3_1::remastered {

using ImageHandle = engine::Handle<engine::ImageAsset>;

// ---- node markers ----

// One visible row of a list: its text cells (one per column) and icon cells (one per icon column,
// with the column's classic x), and its two widths: all items fit, or a scroll bar takes room.
struct Slot {
    std::vector<engine::Entity> cells;
    std::vector<std::pair<float, engine::Entity>> icons;
    std::size_t control = 0;
    std::size_t row = 0;
    float width = 0.0f;
    float narrow_width = 0.0f;
};

// A part of a list's scroll bar: the track, an arrow button or (with `thumb`) the thumb.
struct ScrollPart {
    std::size_t control = 0;
    bool thumb = false;
};

// The box of an edit control with its text and caret nodes.
struct Field {
    engine::Entity text;
    engine::Entity caret;
    std::size_t control = 0;
};

// A round step button standing for the click target `key`, with its eased hover.
struct Push {
    qz::TargetKey key;
    float hover = 0.0f;
};
// A child of a step button whose colour follows the hover (a bar, or a glyph's tint).
struct PushMark {};

// The filled part of a slider's track, from `left` to the knob's centre.
struct SliderFill {
    std::size_t control = 0;
    float left = 0.0f;
};
struct SliderKnob {
    std::size_t control = 0;
};

// One item of an option group as a box with its label, or as a round dot with a label beside it.
struct OptionBox {
    qz::TargetKey key;
    engine::Entity label;
    float hover = 0.0f;
    float checked = 0.0f;
};
struct OptionRow {
    qz::TargetKey key;
    engine::Entity dot;
    engine::Entity label;
    float hover = 0.0f;
    float selected = 0.0f;
};

// A picture button shown as its picture, which brightens or changes and grows when hovered.
struct Mascot {
    qz::TargetKey key;
    ImageHandle normal_picture;
    ImageHandle hover_picture;
    std::optional<ImageHandle> pressed_picture;
    float hover = 0.0f;
};

// The picture of a static control, fitted into `bounds` (canvas x0, y0, x1, y1).
struct Bitmap {
    std::optional<qz::Picture> shown;
    std::size_t control = 0;
    qz::RectF bounds{};
};

// The frames of an animation control; `overlay` (a child image) fades the next frame in.
struct Flag {
    std::vector<ImageHandle> frames;
    engine::Entity overlay;
    std::size_t control = 0;
};

// One cell of a bar control, with its picture in each appearance and its eased hover.
struct BarSymbol {
    ImageHandle normal_picture;
    ImageHandle active_picture;
    ImageHandle hover_picture;
    ImageHandle disabled_picture;
    std::size_t control = 0;
    std::size_t cell = 0;
    float hover = 0.0f;
};

// The tip card of a bar, over the cell whose tip the view shows.
struct Tip {
    engine::Entity text;
};

// The icon pictures of the lists of the dialog on screen, by classic graphic id (a resource,
// made afresh by every build).
struct ListIcons {
    std::map<std::uint16_t, ImageHandle> pictures;
};

// The chevron pictures of the step buttons, made once and kept between dialogs (a resource).
struct Chevrons {
    std::array<ImageHandle, 4> images{};  // up, down, left, right
};

// ---- colours and easing ----

// a + (b − a)·t on each of the four sRGB components.
engine::Color mix(engine::Color a, engine::Color b, float t);

// The factor e^(−14·dt) of one frame.
float easing_factor(float dt);
// One step of `value` towards `target` by 1 − factor of the distance, snapped to the target when
// closer than 0.002.
float ease(float value, float target, float factor);

inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The hover fill of buttons and rows, and the border of the focused field.
inline constexpr engine::Color kHoverFill = rgb(255, 227, 138);
inline constexpr engine::Color kFocusBorder = rgb(232, 128, 16);
inline constexpr engine::Color kRestingBorder = rgb(90, 90, 98);

// Whether the view's hovered (pressed) target is `key`.
bool hovered(const qz::View& view, const qz::TargetKey& key);
bool pressed(const qz::View& view, const qz::TargetKey& key);

// ---- step buttons ----

// The glyph of a step button.
enum class StepGlyph : std::uint8_t { Minus, Plus, Up, Down, Left, Right };

// A 64 × 64 white chevron (up, down, left or right) with soft-edged strokes 3.5 pixels to each
// side of its two lines. Minus and plus give the right chevron.
engine::Image chevron_image(StepGlyph glyph);

// A round step button for `key` centred in the canvas rectangle (x0, y0, x1, y1), with its glyph;
// returns the button, a child of `parent`.
engine::Entity spawn_scroll_part(engine::World& world, engine::Entity parent, const qz::TargetKey& key,
                                 const qz::RectF& rect, StepGlyph glyph);

// The step button's colours at hover v.
struct PushColours {
    engine::Color fill;
    engine::Color border;
    engine::Color mark;
};
PushColours push_colours(float hover);

// ---- lists ----

// The thumb of list control `control` with `items` items, first shown row `first`: its canvas
// rectangle and the rows the list shows.
std::pair<qz::RectF, std::size_t> list_thumb_rect(const dialog::layout::Layout& layout,
                                                  const qz::rch::DialogControl& control, std::size_t items,
                                                  std::size_t first);

// Row and cell nodes the lists of one dialog make in all: real dialogs stay far below, a forged
// dialog file cannot make an unbounded tree.
inline constexpr std::size_t kListNodeBudget = 8192;

// ---- buttons and options ----

// A picture channel brightened for the hover picture: v·1.18 + 14, within 0..255.
std::uint8_t brighten_channel(std::uint8_t v);
engine::Image brightened(const engine::Image& picture);

// An option box's colours at hover a and checked b.
struct OptionBoxColours {
    engine::Color fill;
    engine::Color border;
    engine::Color label;
};
OptionBoxColours option_box_colours(float hover, float checked);

// An option row's dot at hover a and selected b.
struct OptionRowStyle {
    engine::ui::BackgroundGradient gradient;
    engine::Color border;
    engine::ui::BoxShadow shadow;
};
OptionRowStyle option_row_style(float hover, float selected);

// Whether the item target `key` is the marked item of its options control: the group shows its
// mark and selects that item.
bool option_marked(const qz::View& view, const qz::TargetKey& key);

// An item's text without the Unicode white space at both ends.
std::string trim_option_text(std::string_view text);

// The canvas x of the centre of a slider's knob for the values of `range` (none: all zero).
float slider_knob_centre(const dialog::layout::Layout& layout, const qz::rch::DialogControl& control,
                         const qz::widget::Range* range);

// ---- pictures ----

// The target of the remastered look's warnings about pictures it could not draw.
inline constexpr const char* kRemasteredLog = "brenlow_3_1::dialog::remastered";

// A classic graphic with pure black made transparent; none, with a warning, when it cannot be
// loaded; none, without one, for graphic 0, which names no picture.
std::optional<engine::Image> load_graphic(const qz::Game& game, std::uint16_t id);
// The picture enlarged four times as an image of the tree; the empty (default) image without one.
ImageHandle add_image(engine::World& world, const std::optional<engine::Image>& picture);
// Takes a picture the tree made out of the renderer's images (nothing for another handle).
void drop_tree_picture(engine::World& world, ImageHandle image);
// Each graphic black-cleared and enlarged, the default image where one cannot be loaded; `size`
// ends with the classic size of the last one loaded.
std::vector<ImageHandle> load_scaled_graphics(engine::World& world, const qz::Game& game,
                                              const std::vector<std::uint16_t>& ids,
                                              std::pair<std::uint32_t, std::uint32_t>& size);

// ---- bars and tips ----

// The five pictures a bar's cells are cut from (graphics 1130, 1131, 1132, 2510 and 1133 in this
// order), as loaded; a slot stays empty where its graphic cannot be loaded.
struct BarPictures {
    std::array<std::optional<engine::Image>, 5> pictures;
    // The strips cut so far, by (slot, first column, columns): cells of one span share them.
    std::map<std::tuple<std::size_t, std::uint32_t, std::uint32_t>, ImageHandle> strips;
};
BarPictures load_bar_pictures(const qz::Game& game);

// The columns x0..x1 (classic, relative to the bar's left edge) of bar picture `id`, enlarged
// twice, as an image of the tree; the default image for another id or a missing picture.
ImageHandle strip_image(engine::World& world, BarPictures& pictures, float x0, float x1, std::uint16_t id);
// The crop strip_image enlarges, for tests: (first column, columns).
std::pair<std::uint32_t, std::uint32_t> strip_columns(std::uint32_t picture_width, float x0, float x1);

// The left edge of a bar's tip over the cell (x0, x1) on the canvas: 80 left of the cell's
// middle, at least 10 from the canvas's left edge and, for a tip `width` wide, 10 from its right
// edge. Of a tip whose width is not known yet (0), the left edge goes no further than 1500.
float bar_tip_left(float x0, float x1, float width = 0.0f);

// The colour of a tip card's title for a rating.
engine::Color rating_colour(std::int32_t rating);

// The pictures a tip card made for its graphics, let go with the card.
struct TipPictures {
    std::vector<ImageHandle> images;
};

// A tip card at the canvas rectangle, under `parent`; returns the card.
engine::Entity spawn_tip(engine::World& world, engine::Entity parent, const qz::RectF& rect,
                         const qz::TipContent& content, const qz::Game& game, const UiFonts& fonts);
// Takes a tip card out of the tree with the pictures it made.
void despawn_tip(engine::World& world, engine::Entity card);

// The card of a tip control, with the content it was made from.
struct TipCard {
    std::size_t control = 0;
    qz::TipContent content;
};
// Brings the tip controls' cards in step with the view: a card whose control now shows another
// content (or none, or is hidden) is made again (or taken away), and a control that came to
// show one gets its card.
void sync_tip_cards(engine::World& world, const qz::View& view, const qz::rch::DialogTemplate& dialog_template,
                    const dialog::layout::Layout& layout, const qz::Game& game, const UiFonts& fonts);

// ---- the per-frame parts, one per widget, that the systems run ----

void sync_list_rows(engine::World& world, const qz::View& view, const ListIcons* icons);
void sync_fields(engine::World& world, const qz::View& view, bool caret_on);
void sync_static_texts(engine::World& world, const qz::View& view);
void sync_option_labels(engine::World& world, const qz::View& view);
void sync_mascot_alpha(engine::World& world, const qz::View& view);
void sync_sliders(engine::World& world, const qz::View& view, const dialog::layout::Layout& layout,
                  const qz::rch::DialogTemplate& dialog_template);
void sync_list_widths(engine::World& world, const qz::View& view, const dialog::layout::Layout& layout,
                      const qz::rch::DialogTemplate& dialog_template);
void sync_bitmaps(engine::World& world, const qz::View& view, const qz::Game& game);
void sync_flags(engine::World& world, const qz::View& view, float since_step);
void ease_option_rows_by(engine::World& world, const qz::View& view, float factor);
void ease_option_boxes_by(engine::World& world, const qz::View& view, float factor);
void ease_mascots_by(engine::World& world, const qz::View& view, float factor);
void ease_push_buttons_by(engine::World& world, const qz::View& view, float factor);
void ease_bar_symbols_by(engine::World& world, const qz::View& view, float factor);
void place_bar_tips(engine::World& world, const qz::View& view, const dialog::layout::Layout& layout,
                    const qz::rch::DialogTemplate& dialog_template);

// Writes `value` into `slot` only when it differs; true when it wrote.
template <class T>
bool write_if_differs(T& slot, const T& value) {
    if (slot == value) return false;
    slot = value;
    return true;
}

// The visibility of node `e` set to `visible` (Inherited) or Hidden, only when it differs.
void show_node(engine::World& world, engine::Entity e, bool visible);

// A text of one line that does not wrap, in `font` at `size`.
engine::ui::Text line_text(std::string text, engine::Handle<engine::Font> font, float size, engine::Color colour);

// A new node that lets the pointer through to what lies under it, a child of `parent` when one
// is given.
engine::Entity passive_child(engine::World& world, engine::Entity parent, engine::ui::Node node);

}  // namespace brenlow_3_1::remastered
