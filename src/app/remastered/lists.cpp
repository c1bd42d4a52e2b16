// Lists and edit fields in the remastered look: a list is a white card with one row node per
// visible row (text cells per column, icon cells per icon column) and a slim scroll bar with two
// round arrows and a thumb; an edit field is a rounded box with its text and caret. The rows,
// the scroll bar and the field follow the view every frame.
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string_view>

#include "app/remastered/parts.hpp"
#include "app/remastered/widgets.hpp"
#include "engine/log.hpp"
#include "engine/ui/text.hpp"
#include "qz_screens/host/shown_graphic.hpp"

namespace brenlow_3_1::remastered {
namespace {

namespace ui = engine::ui;
using dialog::layout::kRowScale;

// Rows are made down to the bottom of the classic screen, never below it.
constexpr float kListScreenBottom = 480.0f;
// In classic units, like the height from the list's definition, for which it stands in when that
// is missing or 0. It still has to be multiplied by kRowScale.
constexpr float kListDefaultRow = 14.0f;
// Canvas pixels, added after a column's x has been scaled. Text and icon cells both use it, so a
// text and an icon at the same column x start at the same place.
constexpr float kCellIndent = 12.0f;
constexpr float kCellTextSize = 21.0f;
constexpr float kIconSide = 24.0f;
// The scroll bar's column at the right edge of a list, and the room of its upper button.
constexpr float kScrollColumn = 36.0f;
// The space between a narrowed row and the scroll column. With a bar, a row is 36 + 6 = 42 pixels
// narrower than the list.
constexpr float kScrollGap = 6.0f;

// Makes a single-line text without a string. The list cells get their string and colour from
// sync_list_rows; build_edit uses the same style in a larger size.
ui::Text list_text(const UiFonts& fonts, float size, ui::TextJustify justify) {
    ui::Text t;
    t.font = fonts.regular;
    t.size = size;
    t.color = kInk;
    t.line_height = 1.0f;
    t.justify = justify;
    t.wrap = false;
    return t;
}

// The alignment of a column from the list's definition: none (255 or past the definitions), or
// left (0), centred (1), right (any other value).
std::optional<std::uint8_t> column_alignment(const qz::rch::ControlKind::List* kind, std::size_t k, float& width) {
    // `width` is written only when an alignment is returned, so a caller has to set it beforehand.
    // The definition may have fewer tab stops than the list shows columns; the columns past its
    // end count as unaligned.
    if (kind == nullptr || k >= kind->tab_stops.size() || kind->tab_stops[k].align == 255) return std::nullopt;
    width = kind->tab_stops[k].width;
    return kind->tab_stops[k].align;
}

// Returns the text node itself, never the box around an aligned one, because sync_list_rows writes
// string and colour straight to the entity kept in the slot. `x` is classic and counts from the
// row's left edge.
engine::Entity text_cell(Build& b, engine::Entity row, const qz::rch::ControlKind::List* kind, std::size_t k, float x,
                         float row_height) {
    const float s = b.layout.x_scale;
    float width = 0.0f;
    const auto alignment = column_alignment(kind, k, width);
    if (!alignment) {
        ui::Node node;
        node.position = ui::Position::Absolute;
        node.left = ui::Val::px(x * s + kCellIndent);
        // Centres a height of 27.3 pixels in the row: a row of 31.5 pixels gives a top of 2.1.
        node.top = ui::Val::px((row_height - 27.3f) / 2.0f);
        const engine::Entity text = passive_child(b.world, row, node);
        b.world.insert(text, list_text(b.fonts, kCellTextSize, ui::TextJustify::Left));
        return text;
    }
    const std::uint8_t a = *alignment;
    // An aligned cell needs a box as wide as its column and as high as the row, within which the
    // text can be pushed to the left, middle or right. That makes two nodes, which build_list
    // counts against the node budget.
    ui::Node box;
    box.position = ui::Position::Absolute;
    box.left = ui::Val::px(x * s + kCellIndent);
    box.top = ui::Val::px(0.0f);
    box.width = ui::Val::px(width * s);
    box.height = ui::Val::percent(100.0f);
    box.align_items = ui::Align::Center;
    box.justify_content = a == 0 ? ui::Justify::Start : a == 1 ? ui::Justify::Center : ui::Justify::End;
    const engine::Entity holder = passive_child(b.world, row, box);
    const engine::Entity text = passive_child(b.world, holder, ui::Node{});
    b.world.insert(text, list_text(b.fonts, kCellTextSize,
                                   a == 0   ? ui::TextJustify::Left
                                   : a == 1 ? ui::TextJustify::Center
                                            : ui::TextJustify::Right));
    return text;
}

// The icon columns: every icon position of every item, ascending, equal ones once.
std::vector<float> icon_columns(const qz::widget::List& list) {
    // Positions are compared exactly, here and again in sync_list_rows, so they must be passed on
    // unchanged and unscaled. Sorting comes first because `unique` drops only neighbouring equals:
    // {40, 0, 40} becomes {0, 40, 40} and then {0, 40}.
    std::vector<float> xs;
    for (const auto& icons : list.row_pictures)
        for (const auto& [x, id] : icons) xs.push_back(x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

// The icons of the list's items, merged into the dialog's `ListIcons`.
void load_list_icons(Build& b, const qz::widget::List& list) {
    // Created only when absent, so that a second list of the dialog adds to the pictures of the
    // first instead of replacing them.
    if (!b.world.has_resource<ListIcons>()) b.world.insert_resource(ListIcons{});
    // Keeps a graphic that cannot be loaded from being tried again for every row that uses it. The
    // set lasts for this call only, so another list tries the graphic once more.
    std::set<std::uint16_t> failed;
    for (const auto& icons : list.row_pictures) {
        for (const auto& [x, id] : icons) {
            if (failed.contains(id) || b.world.resource<ListIcons>()->pictures.contains(id)) continue;
            auto picture = qz::pictures::shown_graphic(b.game, id, false, kRemasteredLog);
            if (!picture) {
                failed.insert(id);
                continue;
            }
            const auto handle =
                add_picture(b.world, engine::Image{picture->width, picture->height, std::move(picture->pixels)}, true);
            // The resource is looked up afresh after add_picture, which itself changes the world,
            // so no pointer into the world is held across that call.
            b.world.resource_mut<ListIcons>()->pictures.emplace(id, handle);
        }
    }
}

// Adds nothing to a node that is to be seen. This is only the state at build time;
// sync_list_widths decides again later.
void hide_at_build(engine::World& world, engine::Entity e, bool hidden) {
    if (hidden) world.insert(e, ui::Visibility::Hidden);
}

// Builds track, thumb and both arrows even when every item fits, and merely hides them then. The
// number of items can change while the dialog is open, and sync_list_widths can only show parts
// that exist.
void scroll_bar(Build& b, std::size_t i, const qz::rch::DialogControl& c, const qz::widget::List& list, const qz::RectF& r,
                std::size_t rows) {
    const bool hidden = rows >= list.items.size();
    // The centre line lies 18 pixels inside the right edge. It has to agree with list_thumb_rect,
    // whose thumb runs from 21 to 15 pixels inside that edge.
    const float cx = std::max(r[0], r[2]) - kScrollColumn / 2.0f;
    const float y0 = r[1], y1 = r[3];
    // `min` and `abs` keep the box the right way up for a list lower than 80 pixels. With y0 = 100
    // and y1 = 160 the ends are 140 and 120, so the track starts at 120 and is 20 high.
    const engine::Entity track =
        spawn_box(b.world, b.root, cx - 3.0f, std::min(y0 + 40.0f, y1 - 40.0f), 6.0f, std::abs((y1 - 40.0f) - (y0 + 40.0f)));
    b.world.insert(track, ui::CornerRadius::pill());
    b.world.insert(track, ui::BackgroundColor{with_alpha(kBlack, 0.1f)});
    b.world.insert(track, ScrollPart{i, false});
    hide_at_build(b.world, track, hidden);

    const qz::RectF thumb_rect = list_thumb_rect(b.layout, c, list.items.size(), list.first_row).first;
    const engine::Entity thumb = spawn_rect(b.world, b.root, thumb_rect);
    b.world.insert(thumb, ui::CornerRadius::pill());
    b.world.insert(thumb, ui::BackgroundColor{kGreyInk});
    // `true` marks the thumb, the one part that sync_list_widths also moves and resizes. Track and
    // arrows carry `false` and are just shown or hidden.
    b.world.insert(thumb, ScrollPart{i, true});
    hide_at_build(b.world, thumb, hidden);

    // Each arrow is a square of 30 pixels around its centre, so it covers 3 to 33 pixels from its
    // end of the list and stays clear of the track, which begins at 40.
    const std::pair<float, StepGlyph> arrows[] = {{y0 + 18.0f, StepGlyph::Up}, {y1 - 18.0f, StepGlyph::Down}};
    for (const auto& [cy, glyph] : arrows) {
        // The second value is the direction: 1 scrolls up, 0 scrolls down.
        const qz::TargetKey key = qz::ev::ScrollRows{i, static_cast<std::uint8_t>(glyph == StepGlyph::Up ? 1 : 0)};
        const engine::Entity arrow =
            spawn_scroll_part(b.world, b.root, key, {cx - 15.0f, cy - 15.0f, cx + 15.0f, cy + 15.0f}, glyph);
        b.world.insert(arrow, ScrollPart{i, false});
        hide_at_build(b.world, arrow, hidden);
    }
}

// Null when the index is past the view's states or the control's state is not a list. Callers have
// to test for it, since the nodes keep a control index and not a pointer.
const qz::widget::List* list_state(const qz::View& view, std::size_t control) {
    return control < view.states.size() ? view.states[control].as<qz::widget::List>() : nullptr;
}

}  // namespace

// Gives the thumb's canvas rectangle and the number of visible rows. Both scroll_bar and
// sync_list_widths take the thumb from here, so the built and the updated thumb cannot drift
// apart.
std::pair<qz::RectF, std::size_t> list_thumb_rect(const dialog::layout::Layout& layout,
                                                  const qz::rch::DialogControl& control, std::size_t items,
                                                  std::size_t first) {
    const auto& c = control.rect;
    // `min` and `max` put the edges in order, so a control whose rectangle is stored upside down
    // or mirrored gives the same thumb.
    const double yt = std::min(c.top, c.bottom) * double{kRowScale};
    const double yb = std::max(c.top, c.bottom) * double{kRowScale};
    const double xr = std::max(dialog::layout::map_x(layout, control, c.left), dialog::layout::map_x(layout, control, c.right));
    // 40 pixels at each end belong to the arrows, hence a start 40 lower and a length 80 shorter
    // than the list.
    const double ts = yt + 40.0;
    const double track = (yb - yt) - 80.0;
    const std::size_t rows = qz::view::visible_rows(control);
    // An empty list counts as one item, which keeps the division by `n` below defined.
    const double n = static_cast<double>(std::max<std::size_t>(items, 1));
    const double v = static_cast<double>(rows);
    // The thumb takes the visible share of the track, but at least 28 pixels and at most the whole
    // track. On a track of 400 with 10 visible rows, 40 items give 100 pixels; 1000 items would
    // give 4 and are raised to 28.
    const double length = std::min(track, std::max(std::min(track, 28.0), track * v / n));
    // The free part of the track is shared out over the n - v possible first rows. With track 400,
    // length 100, 40 items and 10 rows, first = 15 puts the top 150 below the start, and first =
    // 30 puts it 300 below, with the thumb's end at the track's end. The floor of 1 avoids
    // dividing by zero when all items just fit. `first` is not clamped here.
    const double top = ts + (track - length) * static_cast<double>(first) / std::max(n - v, 1.0);
    return {{static_cast<float>(xr - 21.0), static_cast<float>(top), static_cast<float>(xr - 15.0),
             static_cast<float>(top + length)},
            rows};
}

// Builds empty rows and cells only; sync_list_rows fills them from the view. `i` must be a valid
// index into both the view's states and the template's controls.
void build_list(Build& b, std::size_t i) {
    const auto* list = b.view.states[i].as<qz::widget::List>();
    if (list == nullptr) return;
    const auto& c = b.dialog_template.controls[i];
    const auto* kind = c.kind.get<qz::rch::ControlKind::List>();
    const qz::RectF r = b.layout.control_rect(c);
    const float x0 = r[0], y0 = r[1], x1 = r[2], y1 = r[3];

    // The card reaches 8 pixels past the list on every side, hence the 16 added to width and
    // height.
    const engine::Entity card = spawn_box(b.world, b.root, x0 - 8.0f, y0 - 8.0f, x1 - x0 + 16.0f, y1 - y0 + 16.0f);
    b.world.insert(card, ui::BackgroundColor{kCardWhite});
    b.world.get<ui::Node>(card)->border = ui::Edges::all(1.0f);
    b.world.insert(card, ui::BorderColor{with_alpha(kSlate, 0.22f)});
    b.world.insert(card, ui::CornerRadius::all(14.0f));
    b.world.insert(card, shadow(with_alpha(kBlack, 0.13f), 4.0f, 16.0f));

    // A height of 0 in the definition means that none is given. `h` stays classic for placing
    // rows, while `row_height` is its size on the canvas.
    const std::uint8_t byte = kind != nullptr ? kind->row_height : 0;
    const float h = byte != 0 ? static_cast<float>(byte) : kListDefaultRow;
    const float row_height = byte != 0 ? h * kRowScale : kListDefaultRow * kRowScale;
    const std::size_t rows = qz::view::visible_rows(c);
    const float width = x1 - x0;
    // Both widths go into every slot, so that sync_list_widths can switch between them when the
    // number of items crosses the number of visible rows.
    const float narrow = width - kScrollColumn - kScrollGap;
    const float row_width = rows < list->items.size() ? narrow : width;
    const std::vector<float> icon_xs = icon_columns(*list);
    // A row, its icon cells and its text cells, of which an aligned one is a box with its text.
    std::size_t per_row = 1 + icon_xs.size();
    // Must match what the loop below really makes. Two icon columns and three text columns, one of
    // them aligned, give 1 + 2 + 2 + 1 + 1 = 7 nodes per row.
    for (std::size_t k = 0; k < list->tab_stops.size(); ++k) {
        float unused = 0.0f;
        per_row += column_alignment(kind, k, unused) ? 2 : 1;
    }

    for (std::size_t j = 0; j < rows; ++j) {
        // Rows start one classic unit below the list's top: with top 100 and height 14, row 2
        // starts at 100 + 28 + 1 = 129.
        const float classic_top = static_cast<float>(j) * h + c.rect.top + 1.0f;
        // The budget is checked for a whole row before any of it is made, so no row is left half
        // built. `list_nodes` belongs to the build, so all lists of the dialog draw on the same
        // budget.
        if (classic_top >= kListScreenBottom || b.list_nodes + per_row > kListNodeBudget) break;
        b.list_nodes += per_row;
        const engine::Entity row = spawn_box(b.world, b.root, x0, classic_top * kRowScale, row_width, row_height);
        // Cells past the row's right end are cut off there, as the classic list cuts its columns
        // at its rectangle: nothing of them shows beside the card.
        b.world.get<ui::Node>(row)->clip_x = true;
        b.world.insert(row, ui::CornerRadius::all(8.0f));
        // Invisible, but needed: sync_list_rows skips a row that has no background colour to write
        // to.
        b.world.insert(row, ui::BackgroundColor{with_alpha(kBlack, 0.0f)});
        // `j` is the visible row, not the item. Scrolling leaves the slots where they are and
        // changes which item each of them shows.
        Slot slot{{}, {}, i, j, width, narrow};
        slot.cells.reserve(list->tab_stops.size());
        slot.icons.reserve(icon_xs.size());
        for (std::size_t k = 0; k < list->tab_stops.size(); ++k)
            slot.cells.push_back(text_cell(b, row, kind, k, list->tab_stops[k], row_height));
        // Every row gets a node for every icon column, since any item may scroll into it. The
        // unscaled x is kept beside the node as the key by which sync_list_rows finds the item's
        // icon.
        for (const float x : icon_xs) {
            const engine::Entity icon =
                spawn_box(b.world, row, x * b.layout.x_scale + kCellIndent, (row_height - kIconSide) / 2.0f, kIconSide, kIconSide);
            b.world.insert(icon, ui::UiImage{});
            b.world.insert(icon, ui::Visibility::Hidden);
            slot.icons.emplace_back(x, icon);
        }
        b.world.insert(row, std::move(slot));
    }
    // Takes the number of rows that the control shows, not the number made, so rows left out for
    // the budget do not alter the bar.
    scroll_bar(b, i, c, *list, r, rows);
    load_list_icons(b, *list);
}

void build_edit(Build& b, std::size_t i) {
    const qz::RectF r = b.layout.control_rect(b.dialog_template.controls[i]);
    // The box is 3 pixels larger than the control on each side.
    const engine::Entity box = spawn_box(b.world, b.root, r[0] - 3.0f, r[1] - 3.0f, r[2] - r[0] + 6.0f, r[3] - r[1] + 6.0f);
    auto* node = b.world.get<ui::Node>(box);
    node->padding = ui::Edges{10.0f, 0.0f, 10.0f, 0.0f};
    node->border = ui::Edges::all(2.0f);
    node->direction = ui::Direction::Row;
    node->align_items = ui::Align::Center;
    node->justify_content = ui::Justify::Start;
    b.world.insert(box, ui::BorderColor{with_alpha(kSlate, 0.5f)});
    b.world.insert(box, ui::CornerRadius::all(9.0f));
    b.world.insert(box, ui::BackgroundColor{with_alpha(kWhite, 0.88f)});
    b.world.insert(box, shadow(with_alpha(kBlack, 0.08f), 2.0f, 8.0f));

    // Text and caret are children of a box laid out as a row, in this order, so the caret stands
    // right after the end of the text without its width being measured here.
    const engine::Entity text = passive_child(b.world, box, ui::Node{});
    ui::Text t = list_text(b.fonts, 22.0f, ui::TextJustify::Left);
    t.text = b.view.control_text(i);
    b.world.insert(text, std::move(t));

    ui::Node caret_node;
    caret_node.width = ui::Val::px(2.0f);
    caret_node.height = ui::Val::percent(60.0f);
    caret_node.margin.left = 1.0f;
    const engine::Entity caret = passive_child(b.world, box, caret_node);
    b.world.insert(caret, ui::BackgroundColor{kInk});
    // Starts hidden; sync_fields shows it while the field has the focus.
    b.world.insert(caret, ui::Visibility::Hidden);
    b.world.insert(box, Field{text, caret, i});
}

// Refills the fixed rows from the view, so scrolling, selection and changed items need no new
// nodes. Without `icons` all icon cells are hidden.
void sync_list_rows(engine::World& world, const qz::View& view, const ListIcons* icons) {
    for (const engine::Entity e : world.with<Slot>()) {
        const Slot& slot = *world.get<Slot>(e);
        const auto* list = list_state(view, slot.control);
        auto* background = world.get<ui::BackgroundColor>(e);
        if (list == nullptr || background == nullptr) continue;
        const std::size_t n = list->items.size();
        // The first test guards the unsigned subtraction in the second from wrapping round. With
        // 12 items and first_row 5, slot row 6 shows item 11 and row 7 stays blank.
        const bool shows = list->first_row < n && slot.row < n - list->first_row;
        const std::size_t r = shows ? slot.row + list->first_row : 0;
        const bool selected = shows && list->selected == r;
        // Selection is compared by item, hovering by visible row, because the pointer's target is
        // a place in the list. Selected wins over hovered, and both win over the item's own
        // colour.
        const bool hover = shows && hovered(view, qz::ev::Row{slot.control, slot.row});
        engine::Color fill = with_alpha(kBlack, 0.0f);
        engine::Color ink = kInk;
        if (selected) {
            fill = kInk;
            ink = kWhite;
        } else if (hover) {
            fill = with_alpha(kHoverFill, 0.55f);
            ink = kDeepOrange;
        } else if (shows && r < list->row_colours.size() && list->row_colours[r]) {
            const auto& own = *list->row_colours[r];
            ink = rgb(own[0], own[1], own[2]);
        }
        write_if_differs(background->color, fill);

        for (const auto& [x, node] : slot.icons) {
            std::optional<ImageHandle> picture;
            if (shows && r < list->row_pictures.size() && icons != nullptr) {
                // If an item has two icons at the same position, the first one is shown.
                const auto& row_icons = list->row_pictures[r];
                const auto found = std::find_if(row_icons.begin(), row_icons.end(),
                                                [x = x](const auto& icon) { return icon.first == x; });
                if (found != row_icons.end()) {
                    if (const auto it = icons->pictures.find(found->second); it != icons->pictures.end()) picture = it->second;
                }
            }
            // Without a picture the node keeps its old image and is only hidden, so the visibility
            // below must be set in both cases.
            if (picture) {
                if (auto* image = world.get<ui::UiImage>(node)) write_if_differs(image->image, *picture);
            }
            show_node(world, node, picture.has_value());
        }

        // The item's text is cut at its tabs, one piece per cell. With four cells "A\t\tC" gives
        // "A", "", "C" and ""; pieces past the last cell are dropped. The views point into the
        // item, so nothing is copied until a cell's text differs.
        std::string_view rest = shows ? std::string_view(list->items[r]) : std::string_view();
        bool more = shows;
        for (const engine::Entity cell : slot.cells) {
            std::string_view piece;
            if (more) {
                const std::size_t tab = rest.find('\t');
                piece = rest.substr(0, tab);
                if (tab == std::string_view::npos) more = false;
                else rest.remove_prefix(tab + 1);
            }
            // Looked up only after the piece has been cut off, so a cell without a text still uses
            // up its column and the following ones stay in place.
            auto* text = world.get<ui::Text>(cell);
            if (text == nullptr) continue;
            if (text->text != piece) text->text.assign(piece);
            write_if_differs(text->color, ink);
        }
    }
}

void sync_fields(engine::World& world, const qz::View& view, bool caret_on) {
    for (const engine::Entity e : world.with<Field>()) {
        const Field field = *world.get<Field>(e);
        const bool focused = view.focus == field.control;
        if (auto* border = world.get<ui::BorderColor>(e))
            write_if_differs(border->color, focused ? kFocusBorder : with_alpha(kRestingBorder, 0.5f));
        if (auto* text = world.get<ui::Text>(field.text)) {
            // A field whose control is past the view's states keeps the text it has.
            const std::string& now = field.control < view.states.size() ? view.control_text(field.control) : text->text;
            if (text->text != now) text->text = now;
        }
        show_node(world, field.caret, focused && caret_on);
    }
}

// Repeats the choice between wide and narrow rows that build_list made, since the number of items
// may have changed since. A row whose list state is gone goes back to full width.
void sync_list_widths(engine::World& world, const qz::View& view, const dialog::layout::Layout& layout,
                      const qz::rch::DialogTemplate& dialog_template) {
    const auto& controls = dialog_template.controls;
    for (const engine::Entity e : world.with<Slot>()) {
        const Slot& slot = *world.get<Slot>(e);
        auto* node = world.get<ui::Node>(e);
        if (node == nullptr) continue;
        float width = slot.width;
        if (const auto* list = list_state(view, slot.control); list != nullptr && slot.control < controls.size())
            if (qz::view::visible_rows(controls[slot.control]) < list->items.size()) width = slot.narrow_width;
        write_if_differs(node->width, ui::Val::px(width));
    }
    for (const engine::Entity e : world.with<ScrollPart>()) {
        const ScrollPart part = *world.get<ScrollPart>(e);
        const auto* list = list_state(view, part.control);
        if (list == nullptr || part.control >= controls.size()) continue;
        const auto& c = controls[part.control];
        // The exact opposite of the `hidden` test in scroll_bar: a list whose items just fit shows
        // no bar.
        show_node(world, e, qz::view::visible_rows(c) < list->items.size());
        if (!part.thumb) continue;
        if (auto* node = world.get<ui::Node>(e)) {
            const qz::RectF rect = list_thumb_rect(layout, c, list->items.size(), list->first_row).first;
            // Only top and height depend on the items and the scroll position. Left and width
            // follow from the control's rectangle and stay as built.
            node->top = ui::Val::px(rect[1]);
            node->height = ui::Val::px(rect[3] - rect[1]);
        }
    }
}

}  // namespace brenlow_3_1::remastered
