// Option groups: items with a selection mark or picture, and the arrow keys' stepping of a
// dialog's choice.
#include "qz_screens/controls/options.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "qz_screens/controls/controls.hpp"

namespace qz::controls {
namespace {

using Kind = rch::ControlKind;

constexpr std::uint32_t kOptionsBlack = rgba(0, 0, 0);
// Centres each line of an item's text across the item; without a selection picture it also means
// that no mark is drawn.
constexpr std::uint16_t kCentredLines = 0x2;
// Uses the skin's hook bitmap as the mark and puts the text 12 units right of the item's origin. A
// selection picture takes precedence over it.
constexpr std::uint16_t kHookLook = 0x100;

// The flag vectors may be shorter than the item list; a missing entry counts as false.
bool flagged(const std::vector<bool>& list, std::size_t i) { return i < list.size() && list[i]; }

// The views point into `text`, which must outlive them. Empty text gives one empty line, and a
// closing line break gives an empty last line, so the result is never empty and line counts for
// centring include such lines.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

// An item lies inside the control when its origin does.
bool inside(const rch::OptionItem& item, float w, float h) { return item.rect.left < w && item.rect.top < h; }

// (value + n) modulo count, taken non-negative.
std::size_t wrap(std::int64_t value, std::int64_t n, std::size_t count) {
    const auto c = static_cast<std::int64_t>(count);
    // Both numbers are reduced before the addition so that the sum cannot overflow. The remainder
    // takes the sign of the sum, hence the correction: from item 0 of 5, a step of -1 gives -1 and
    // then 4. `count` must not be zero.
    const std::int64_t m = ((value % c) + (n % c)) % c;
    return static_cast<std::size_t>(m < 0 ? m + c : m);
}

// Draws the mark of the selected item in one of three looks: a piece of the selection picture, the
// hook bitmap, or the drawn tick. A negative selection means none, and a hidden or missing item
// gets no mark.
void draw_mark(const widget::Options& options, const Kind::Options& kind, ClassicCanvas& canvas,
               const DrawContext& ctx) {
    if (options.locked || options.hide_selected_mark || options.selected < 0) return;
    if ((kind.flags & kCentredLines) && kind.picture == 0) return;
    const auto s = static_cast<std::size_t>(options.selected);
    if (s >= kind.items.size() || flagged(options.hidden, s)) return;
    const auto& r = ctx.control.rect;
    const auto& item = kind.items[s].rect;
    if (kind.picture != 0) {
        const RgbaImage* graphic = ctx.skin.picture(kind.picture);
        if (!graphic) return;
        // The part of the selection picture under the item, within the control.
        const float w = r.right - r.left, h = r.bottom - r.top;
        // The selection picture is laid out like the whole control, so the item's own rectangle
        // picks the piece to show. In a control 50 wide, an item from 20 to 60 takes columns 20 to
        // 50.
        const std::int64_t l = std::max<std::int64_t>(whole(item.left), 0), t = std::max<std::int64_t>(whole(item.top), 0);
        const std::int64_t rr = std::min(whole(item.right), whole(w)), b = std::min(whole(item.bottom), whole(h));
        // This must come before the crop: the differences are cast to unsigned there, and a
        // negative one would become a huge size.
        if (rr <= l || b <= t || l >= graphic->width || t >= graphic->height) return;
        canvas.blend(classic::crop(*graphic, static_cast<std::uint32_t>(l), static_cast<std::uint32_t>(t),
                                   static_cast<std::uint32_t>(rr - l), static_cast<std::uint32_t>(b - t)),
                     whole(double{r.left} + item.left), whole(double{r.top} + item.top));
    } else if (kind.flags & kHookLook) {
        if (const RgbaImage* hook = ctx.skin.bitmap(bitmap::kCheckHook)) {
            canvas.blend(*hook, whole(double{r.left} + item.left), whole(double{r.top} + item.top + 3));
        }
    } else {
        const auto [x, y] = option_mark_position(r, kind.items[s]);
        canvas.draw_tick(x, y);
    }
}

}  // namespace

std::pair<float, float> option_mark_position(const rch::Rect& control, const rch::OptionItem& item) {
    // The mark of an item at (10, 20) in a control at (100, 50) stands at (114, 77).
    return {control.left + item.rect.left + 4, control.top + item.rect.top + 7};
}

void draw_options(const widget::Options& options, ClassicCanvas& canvas, const DrawContext& ctx) {
    const auto* kind = ctx.control.kind.get<Kind::Options>();
    if (!kind) return;
    const auto& r = ctx.control.rect;
    const float x0 = r.left, y0 = r.top, w = r.right - r.left, h = r.bottom - r.top;

    if (options.backdrop) {
        if (const RgbaImage* graphic = ctx.skin.picture(*options.backdrop)) {
            // The backdrop is cut to the control's size. Clamping before the cast turns a negative
            // width or height into 0 rather than a huge unsigned number.
            const auto cw = static_cast<std::uint32_t>(std::clamp<std::int64_t>(whole(w), 0, UINT32_MAX));
            const auto ch = static_cast<std::uint32_t>(std::clamp<std::int64_t>(whole(h), 0, UINT32_MAX));
            canvas.blend(classic::crop(*graphic, 0, 0, cw, ch), whole(x0), whole(y0));
        }
    }
    // The mark goes over the backdrop and under the texts, and is drawn even when the skin has no
    // font.
    draw_mark(options, *kind, canvas, ctx);

    const BitmapFont* font = ctx.skin.first_font();
    if (!font) return;
    const auto lh = static_cast<std::int64_t>(font->line_height);
    // An item needs both a text and a rectangle to be drawn, so the shorter list decides.
    const std::size_t n = std::min(options.texts.size(), kind->items.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto& item = kind->items[i];
        if (!inside(item, w, h) || flagged(options.hidden, i)) continue;
        std::uint32_t colour = colour_of(kind->colour);
        // The first match wins: hover, then disabled, then selected, then the ordinary colour. The
        // hovered key has to equal the one that options_targets makes for the item.
        if (ctx.view.hovered && *ctx.view.hovered == TargetKey{ev::Item{ctx.index, i}}) colour = kHoverColour;
        else if (flagged(options.disabled, i)) colour = colour_of(kind->third_colour);
        else if (options.selected >= 0 && static_cast<std::size_t>(options.selected) == i) colour = colour_of(kind->selected_colour);

        const std::string& text = options.texts[i];
        const auto& ir = item.rect;
        const float dx = item.offset[0], dy = item.offset[1];
        // Only this branch splits the text into lines and uses the item's text offset. The two
        // below draw the text in one call at fixed distances from the item's origin.
        if (kind->picture != 0 || (kind->flags & kCentredLines)) {
            const auto lines = split_lines(text);
            double top = double{y0} + ir.top + dy;
            // A dy of exactly 0 asks for the lines centred in the item's height.
            if (dy == 0.0f) {
                // Two lines of height 16 in an item 60 high leave 28, so the first starts 14 below
                // the item's top. The floor keeps an odd remainder on a whole step, also when the
                // lines are taller than the item.
                top = double{y0} + ir.top +
                      std::floor((double{ir.bottom} - ir.top - static_cast<double>(lines.size()) * static_cast<double>(lh)) / 2);
            }
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const std::int32_t y = whole(std::round(top + static_cast<double>(k) * static_cast<double>(lh)));
                std::int64_t x = whole(double{x0} + ir.left + dx);
                if (kind->flags & kCentredLines) {
                    x += whole(double{ir.right} - ir.left - dx) / 2 - std::int64_t{font->text_width(lines[k], false)} / 2;
                }
                font->draw_text(canvas.target(), static_cast<std::int32_t>(x), y, lines[k], colour, false);
            }
        } else if (kind->flags & kHookLook) {
            font->draw_text(canvas.target(), sat32(std::int64_t{whole(ir.left)} + whole(x0) + 12),
                            sat32(std::int64_t{whole(ir.top)} + whole(y0)), text, colour, false);
        } else {
            const std::int64_t x = std::int64_t{whole(double{ir.left} + 10)} + whole(x0);
            // Centres the line on the height 7 units below the item's top, the same 7 that
            // option_mark_position uses: a line height of 12 puts the text 1 unit below the top.
            const double y = std::floor(double{y0} + ir.top + 7 - static_cast<double>(lh) / 2);
            font->draw_text(canvas.target(), sat32(x), whole(y), text, colour, false);
        }
    }
}

// Hidden items and those starting outside the control are left out just as in draw_options;
// disabled items are drawn but get no target.
void options_targets(const widget::Options& options, std::size_t index, const rch::DialogControl& control,
                     const TargetGeometry& geometry, std::vector<InteractionTarget>& out) {
    const auto* kind = control.kind.get<Kind::Options>();
    if (!kind) return;
    const auto& r = control.rect;
    const float w = r.right - r.left, h = r.bottom - r.top;
    const float reach = kind->picture != 0 ? 0.0f : 2.0f;  // room for the mark left of the item
    for (std::size_t i = 0; i < kind->items.size(); ++i) {
        const auto& item = kind->items[i];
        if (flagged(options.hidden, i) || flagged(options.disabled, i) || !inside(item, w, h)) continue;
        // Items may reach past the control, so the right and bottom edges are cut to it.
        const RectF region{r.left + item.rect.left - reach, r.top + item.rect.top,
                           std::min(r.left + item.rect.right, r.right), std::min(r.top + item.rect.bottom, r.bottom)};
        out.push_back({ev::Item{index, i}, geometry.map_rect(region)});
    }
}

// The first option group without a selection picture settles the call, even when it has no items
// or no matching state; the lists are looked at only if there is no such group.
void step_options(View& view, const rch::DialogTemplate& dialog_template, std::int64_t n) {
    const auto& controls = dialog_template.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto* kind = controls[i].kind.get<Kind::Options>();
        if (!kind || kind->picture != 0) continue;
        auto* options = i < view.states.size() ? view.states[i].as<widget::Options>() : nullptr;
        if (!options || kind->items.empty()) return;
        // A key must not reach what a click cannot: hidden, disabled and crossed-out items are
        // stepped over in the key's direction, and a group with nothing to take keeps its choice.
        const auto takes = [&](std::size_t item) {
            return !flagged(options->hidden, item) && !flagged(options->disabled, item) &&
                   std::find(view.disabled.begin(), view.disabled.end(), TargetKey{ev::Item{i, item}}) == view.disabled.end();
        };
        const std::size_t count = kind->items.size();
        // With nothing selected the value is -1, so a step of +1 lands on item 0.
        std::size_t item = wrap(options->selected, n, count);
        // The first candidate lies n items away, and further tries move by one in the same
        // direction. Counting the tries ends the search after each item has been tested once, with
        // the selection unchanged.
        for (std::size_t tried = 1; !takes(item); ++tried) {
            if (tried >= count) return;
            item = wrap(static_cast<std::int64_t>(item), n < 0 ? -1 : 1, count);
        }
        options->selected = static_cast<std::int64_t>(item);
        return;
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind.id() != Kind::Id::List) continue;
        auto* list = i < view.states.size() ? view.states[i].as<widget::List>() : nullptr;
        if (!list || list->items.empty()) return;
        const std::size_t selected =
            list->selected ? wrap(static_cast<std::int64_t>(*list->selected), n, list->items.size()) : 0;
        list->selected = selected;
        // The selected row stays in sight.
        if (selected < list->first_row) list->first_row = selected;
        const std::size_t rows = view::visible_rows(controls[i]);
        // Scrolls just far enough to make the selected row the last one shown: with 10 rows, first
        // row 0 and selection 12, the first row becomes 3 and rows 3 to 12 are in sight.
        if (rows > 0 && selected >= list->first_row + rows) list->first_row = selected - rows + 1;
        return;
    }
}

namespace {

// Gives null for an index out of range, a control that is not a combo box and a closed one, so
// step_combo and combo_choice need only one test. The pointer leads into the view's own state, and
// changes through it stay there.
widget::Combo* open_combo_at(View& view, const rch::DialogTemplate& dialog_template, std::size_t c) {
    if (c >= view.states.size() || c >= dialog_template.controls.size()) return nullptr;
    auto* combo = view.states[c].as<widget::Combo>();
    return combo != nullptr && combo->open ? combo : nullptr;
}

// The drop-down's first row follows `item` into sight.
void show_item(widget::Combo& combo, const rch::DialogControl& control, std::size_t item) {
    const std::size_t rows = view::combo_rows(control);
    if (item < combo.first_row) combo.first_row = item;
    // With 5 rows, item 7 sets the first row to 3, which makes it the last row shown.
    if (item >= combo.first_row + rows) combo.first_row = item - rows + 1;
}

}  // namespace

std::optional<std::size_t> open_combo(const View& view) {
    for (std::size_t c = 0; c < view.states.size(); ++c) {
        const auto* combo = view.states[c].as<widget::Combo>();
        if (combo != nullptr && combo->open) return c;
    }
    return std::nullopt;
}

void step_combo(View& view, const rch::DialogTemplate& dialog_template, std::size_t c, std::int64_t n) {
    widget::Combo* combo = open_combo_at(view, dialog_template, c);
    if (combo == nullptr || combo->items.empty()) return;
    const std::optional<std::size_t> from = combo->selected;
    // The empty case must have returned by now, since size() - 1 would wrap round for an empty
    // list.
    const auto last = static_cast<std::int64_t>(combo->items.size() - 1);
    // A missing selection, or one past the end, goes to the first item whatever n is. A valid one
    // moves by n and is then clamped: from item 2 of 3, a step of +1 stays at 2.
    const std::int64_t at = from && *from < combo->items.size() ? static_cast<std::int64_t>(*from) + n : 0;
    const auto item = static_cast<std::size_t>(std::clamp<std::int64_t>(at, 0, last));
    combo->selected = item;
    show_item(*combo, dialog_template.controls[c], item);
}

std::optional<UiEvent> combo_choice(View& view, const rch::DialogTemplate& dialog_template, std::size_t c) {
    widget::Combo* combo = open_combo_at(view, dialog_template, c);
    if (combo == nullptr) return std::nullopt;
    const std::optional<std::size_t> item = combo->selected;
    if (!item || *item >= combo->items.size()) return std::nullopt;
    // Scrolling has to come first, because the event carries the row within the drop-down. Item 7
    // with first row 3 is sent as row 4; an item above the first row would make the unsigned
    // subtraction wrap.
    show_item(*combo, dialog_template.controls[c], *item);
    return UiEvent{ev::Row{c, *item - combo->first_row}};
}

}  // namespace qz::controls
