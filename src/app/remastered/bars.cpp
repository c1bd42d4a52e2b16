// Bars and tips in the remastered look: a bar is a dark panel along the bottom of the canvas with
// one symbol per cell, cut from the bar's five strip pictures, which grows and changes picture
// under the pointer, and a tooltip over the cell whose tip the view shows; a tip control and a
// dragged list item show a tip card with a title, pictures and details.
#include <algorithm>
#include <cmath>

#include "app/look_pictures.hpp"
#include "app/remastered/parts.hpp"
#include "app/remastered/widgets.hpp"
#include "engine/log.hpp"
#include "engine/ui/text.hpp"
#include "qz_screens/host/shown_graphic.hpp"

namespace brenlow_3_1::remastered {
namespace {

namespace ui = engine::ui;
using dialog::layout::kCanvasHeight;
using dialog::layout::kCanvasWidth;
using dialog::layout::kRowScale;

// The position here is the slot in BarPictures and part of the key of a cached strip: 1130 has
// slot 0 and 2510 slot 3.
constexpr std::array<std::uint16_t, 5> kStripGraphics = {1130, 1131, 1132, 2510, 1133};
// How much a symbol grows when fully hovered: a hover value of 1 gives the scale 1.1.
constexpr float kSymbolGrowth = 0.1f;
constexpr float kBarTipTextSize = 20.0f;
// The bar's tip and the dragged item's card lie over the other nodes of the tree.
constexpr int kTipLayer = 10;

std::optional<std::size_t> strip_slot(std::uint16_t id) {
    const auto it = std::find(kStripGraphics.begin(), kStripGraphics.end(), id);
    if (it == kStripGraphics.end()) return std::nullopt;
    return static_cast<std::size_t>(it - kStripGraphics.begin());
}

// Null for a control without a state or with the state of another kind, so callers need no range
// check of their own.
const qz::widget::Bar* bar_state(const qz::View& view, std::size_t control) {
    return control < view.states.size() ? view.states[control].as<qz::widget::Bar>() : nullptr;
}

// A cell past the end of the disabled list counts as enabled, so the list may be shorter than the
// bar.
bool cell_disabled(const qz::widget::Bar& bar, std::size_t cell) { return cell < bar.disabled.size() && bar.disabled[cell]; }

}  // namespace

// A graphic that cannot be had leaves its slot empty and the others are still loaded; strip_image
// answers with an empty handle for such a slot.
BarPictures load_bar_pictures(const qz::Game& game) {
    BarPictures table;
    for (std::size_t k = 0; k < kStripGraphics.size(); ++k) {
        auto picture = qz::pictures::shown_graphic(game, kStripGraphics[k], false, kRemasteredLog);
        if (!picture) continue;
        table.pictures[k] = engine::Image{picture->width, picture->height, std::move(picture->pixels)};
    }
    return table;
}

// The first column and the number of columns that a cell's span covers, rounded down and kept
// inside the picture. In a picture 100 wide, the span 90.6 to 120.2 starts at column 90 and its 29
// columns are cut to 10; a span wholly to the right of the picture gets width 0.
std::pair<std::uint32_t, std::uint32_t> strip_columns(std::uint32_t picture_width, float x0, float x1) {
    const double w = picture_width;
    const double x = std::min(w, std::floor(std::max(double{x0}, 0.0)));
    // The width comes from the span and not from its rounded ends, so equal cells get equally wide
    // strips wherever they start.
    const double width = std::min(w - x, std::floor(std::max(double{x1} - x0, 0.0)));
    return {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(width)};
}

// Each combination of slot, first column and width is cropped once and kept in pictures.strips, so
// cells with the same span share one handle as long as they use the same table.
ImageHandle strip_image(engine::World& world, BarPictures& pictures, float x0, float x1, std::uint16_t id) {
    const auto slot = strip_slot(id);
    if (!slot || !pictures.pictures[*slot]) return {};
    const engine::Image& picture = *pictures.pictures[*slot];
    const auto [x, width] = strip_columns(picture.width, x0, x1);
    // Nothing of the picture lies in the span: the cell shows no strip of it.
    if (width == 0 || picture.height == 0) return {};
    const auto key = std::tuple{*slot, x, width};
    if (const auto it = pictures.strips.find(key); it != pictures.strips.end()) return it->second;
    engine::Image crop = engine::Image::filled(width, picture.height, engine::Rgba{0, 0, 0, 0});
    for (std::uint32_t row = 0; row < picture.height; ++row) {
        // Pixels take four bytes: with a picture 100 wide and x at 30, row 2 starts at byte (2 *
        // 100 + 30) * 4 = 920. The row is widened to size_t before it is multiplied, so the offset
        // is not computed in 32 bits.
        const auto* from = &picture.pixels[(std::size_t{row} * picture.width + x) * 4];
        std::copy(from, from + std::size_t{width} * 4, &crop.pixels[std::size_t{row} * width * 4]);
    }
    // The strip is cut out before it is enlarged, so the scaler sees no pixels of the neighbouring
    // cells.
    const ImageHandle handle = add_picture(world, look::scale2x(crop), false);
    pictures.strips.emplace(key, handle);
    return handle;
}

float bar_tip_left(float x0, float x1, float width) {
    // A fixed limit of 1500 leaves room for a tip 410 wide: a short tip over a cell at the right
    // end then stands two cells to the left of it, over the wrong button.
    const float last = width > 0.0f ? std::max(kCanvasWidth - 10.0f - width, 10.0f) : 1500.0f;
    // The tip starts 80 to the left of the cell's centre: a cell from 300 to 400 puts it at 270 if
    // the limit allows. A known width moves the limit so that the tip ends 10 before the right
    // edge of the canvas. That limit is never below 10, because std::clamp needs its bounds in
    // order.
    return std::clamp((x0 + x1) / 2.0f - 80.0f, 10.0f, last);
}

// Each limit belongs to the lower band: 5 is still red, 7 pale blue and 9 green, and from 10 on
// the colour is white.
engine::Color rating_colour(std::int32_t rating) {
    if (rating <= 5) return rgb(255, 72, 72);
    if (rating <= 7) return rgb(150, 210, 255);
    if (rating <= 9) return rgb(96, 255, 96);
    return kWhite;
}

// Makes the panel, a symbol for each cell that is wide enough, and one hidden tip. The bar's state
// is not read here: symbols start with the normal picture, and ease_bar_symbols_by and
// place_bar_tips bring symbols and tip in line with the view afterwards.
void build_bar(Build& b, std::size_t i) {
    const auto& c = b.dialog_template.controls[i];
    const qz::RectF r = b.layout.control_rect(c);
    // The panel reaches from the control's top edge to the bottom of the canvas. With min and max
    // the height is not negative even for a control that starts below the canvas.
    const float top = std::min(r[1], kCanvasHeight), bottom = std::max(r[1], kCanvasHeight);
    const engine::Entity panel = spawn_box(b.world, b.root, 0.0f, top, kCanvasWidth, bottom - top);
    b.world.get<ui::Node>(panel)->border.top = 2.0f;
    b.world.insert(panel, gradient(kTopToBottom, {{0, rgb(92, 88, 102)}, {100, rgb(44, 42, 50)}}));
    b.world.insert(panel, ui::BorderColor{kAmber});
    b.world.insert(panel, shadow(with_alpha(kBlack, 0.35f), -4.0f, 16.0f));

    // The first bar built loads the five pictures; bars built later with the same table reuse them
    // and the strips already cut.
    if (!b.bar_pictures) b.bar_pictures = std::make_shared<BarPictures>(load_bar_pictures(b.game));
    BarPictures& pictures = *b.bar_pictures;
    const auto* kind = c.kind.get<qz::rch::ControlKind::Bar>();
    // A control of another kind has no cells here and gets only the panel and the tip.
    const std::size_t cells = kind != nullptr ? kind->parts.size() : 0;
    for (std::size_t j = 0; j < cells; ++j) {
        // Two rectangles of the same cell: part is in classic pixels and tells what to cut from
        // the strip pictures, cell is in canvas pixels and tells where the symbol goes.
        const qz::RectF part = qz::view::part_rect(c, j);
        const qz::RectF cell = b.layout.bar_item_rect(c, j);
        // A cell narrower than a classic pixel shows nothing of its strips: it gets no symbol.
        if (part[2] - part[0] < 1.0f || cell[2] - cell[0] < kRowScale) continue;
        // Columns are counted from the bar's own left edge: in a bar that starts at 100, a part
        // from 110 to 150 takes 40 columns from column 10.
        const float x0 = part[0] - c.rect.left, x1 = part[2] - c.rect.left;
        const ImageHandle normal = strip_image(b.world, pictures, x0, x1, 1130);
        const ImageHandle active = strip_image(b.world, pictures, x0, x1, 1131);
        // Hover strips alternate between two pictures: even cells use 1132, odd ones 2510.
        const ImageHandle hover = strip_image(b.world, pictures, x0, x1, j % 2 == 0 ? 1132 : 2510);
        const ImageHandle disabled = strip_image(b.world, pictures, x0, x1, 1133);
        const engine::Entity symbol = spawn_rect(b.world, b.root, cell);
        b.world.insert(symbol, ui::UiImage{normal, kWhite});
        b.world.insert(symbol, ui::UiTransform{1.0f});
        // The control and cell numbers lead ease_bar_symbols_by back to the state in the view; j
        // stays the true cell number even when narrow cells before it were skipped.
        b.world.insert(symbol, BarSymbol{normal, active, hover, disabled, i, j, 0.0f});
    }

    ui::Node card;
    card.position = ui::Position::Absolute;
    card.padding = ui::Edges{14.0f, 6.0f, 14.0f, 6.0f};
    const engine::Entity tip = passive_child(b.world, b.root, card);
    b.world.insert(tip, ui::CornerRadius::all(10.0f));
    b.world.insert(tip, ui::BackgroundColor{with_alpha(kInk, 0.88f)});
    b.world.insert(tip, shadow(with_alpha(kBlack, 0.3f), 3.0f, 10.0f));
    b.world.insert(tip, ui::Visibility::Hidden);
    b.world.insert(tip, ui::ZIndex{kTipLayer, false});
    const engine::Entity text = passive_child(b.world, tip, ui::Node{});
    b.world.insert(text, line_text({}, b.fonts.regular, kBarTipTextSize, kWhite));
    // Remembers the text node, so place_bar_tips can change the words without searching the tree.
    b.world.insert(tip, Tip{text});
}

namespace {

// The card of tip control i showing `content`, at the control's rectangle or moved to the
// content's position, under `root`.
void spawn_tip_card(engine::World& world, engine::Entity root, const dialog::layout::Layout& layout,
                    const qz::rch::DialogControl& c, std::size_t i, const qz::TipContent& content, const qz::Game& game,
                    const UiFonts& fonts) {
    qz::RectF rect{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom};
    // A placement moves the top left corner and keeps the size: a control from (10, 20) to (110,
    // 60) placed at (200, 300) covers (200, 300) to (300, 340). This happens before the layout
    // maps the rectangle to the canvas.
    if (content.placement) {
        const auto [x, y] = *content.placement;
        rect = {x, y, x + (c.rect.right - c.rect.left), y + (c.rect.bottom - c.rect.top)};
    }
    const engine::Entity card = spawn_tip(world, root, layout.map_rect(rect), content, game, fonts);
    // The card carries the content it was made from, which sync_tip_cards compares with the view
    // to find cards that are out of date.
    world.insert(card, TipCard{i, content});
}

// The content a tip control's card should show now: none while the control is hidden or empty.
const qz::TipContent* wanted_tip(const qz::View& view, std::size_t i) {
    if (i >= view.states.size() || view.states[i].hidden) return nullptr;
    const auto* tip = view.states[i].as<qz::widget::Tip>();
    return tip != nullptr && tip->content ? &*tip->content : nullptr;
}

}  // namespace

// Control i must have a state in the view. An empty tip gets no card now; sync_tip_cards makes one
// when content appears.
void build_tip(Build& b, std::size_t i) {
    const auto* tip = b.view.states[i].as<qz::widget::Tip>();
    if (tip == nullptr || !tip->content) return;
    spawn_tip_card(b.world, b.root, b.layout, b.dialog_template.controls[i], i, *tip->content, b.game, b.fonts);
}

void despawn_tip(engine::World& world, engine::Entity card) {
    // A card that is already gone is left alone, so a second call does nothing.
    if (!world.alive(card)) return;
    if (const auto* made = world.get<TipPictures>(card)) {
        // The handles are copied first, so the loop does not depend on the component while
        // dropping pictures changes the world. The pictures go before the card, because the list
        // of them is lost with it.
        const std::vector<ImageHandle> images = made->images;
        for (const ImageHandle image : images) drop_tree_picture(world, image);
    }
    world.despawn(card);
}

// Works in two passes: the first removes cards whose content no longer matches and marks the
// controls whose card still fits, the second makes a card for each unmarked tip control that wants
// one. A changed tip is therefore replaced within one call.
void sync_tip_cards(engine::World& world, const qz::View& view, const qz::rch::DialogTemplate& dialog_template,
                    const dialog::layout::Layout& layout, const qz::Game& game, const UiFonts& fonts) {
    // The screens rewrite a tip when what it shows changes (a player placed in the line-up by a
    // drag, by the bench button): its card is made again from the new content.
    std::vector<bool> carded(view.states.size(), false);
    for (const engine::Entity e : world.with<TipCard>()) {
        const TipCard& card = *world.get<TipCard>(e);
        const std::size_t i = card.control;
        const qz::TipContent* wanted = wanted_tip(view, i);
        if (wanted != nullptr && *wanted == card.content) {
            // The index is in range, because wanted_tip gives null for a control past the end of
            // the states.
            carded[i] = true;
            continue;
        }
        despawn_tip(world, e);
    }
    const auto roots = world.with<Root>();
    // New cards need a root to hang from; outdated ones have been removed by now even when there
    // is none.
    if (roots.empty()) return;
    const std::size_t n = std::min(view.states.size(), dialog_template.controls.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (carded[i] || dialog_template.controls[i].kind.id() != qz::rch::ControlKind::Id::Tip) continue;
        if (const qz::TipContent* wanted = wanted_tip(view, i))
            spawn_tip_card(world, roots.front(), layout, dialog_template.controls[i], i, *wanted, game, fonts);
    }
}

// Content that is not marked as a card gives a yellow plate with the title alone. Marked content
// gives a blue plate whose title is coloured by the rating, with a row of icons and details below;
// the pictures added for it are listed in TipPictures so that despawn_tip can drop them.
engine::Entity spawn_tip(engine::World& world, engine::Entity parent, const qz::RectF& rect,
                         const qz::TipContent& content, const qz::Game& game, const UiFonts& fonts) {
    const engine::Entity card = spawn_rect(world, parent, rect);
    auto* node = world.get<ui::Node>(card);
    node->padding = ui::Edges{8.0f, 0.0f, 8.0f, 0.0f};
    node->border = ui::Edges::all(1.0f);
    node->direction = ui::Direction::Column;
    node->align_items = ui::Align::Center;
    node->justify_content = ui::Justify::Center;
    world.insert(card, ui::BorderColor{with_alpha(kWhite, 0.5f)});
    world.insert(card, ui::CornerRadius::all(9.0f));
    world.insert(card, ui::BoxShadow{with_alpha(kBlack, 0.3f), 0.0f, 3.0f, 0.0f, 8.0f});
    const bool highlighted = content.card;
    world.insert(card, highlighted ? gradient(kTopToBottom, {{0, rgb(116, 142, 196)}, {100, rgb(78, 102, 156)}})
                                   : gradient(kTopToBottom, {{0, rgb(244, 200, 76)}, {100, rgb(220, 164, 34)}}));

    const engine::Entity title = passive_child(world, card, ui::Node{});
    // This form returns before TipPictures is added, which is why despawn_tip allows for a card
    // without it.
    if (!highlighted) {
        world.insert(title, line_text(content.title, fonts.bold, 19.0f, kInk));
        return card;
    }
    const ui::TextShadow text_shadow{with_alpha(kBlack, 0.45f), {1.0f, 1.0f}};
    world.insert(title, line_text(content.title, fonts.bold, 19.0f, rating_colour(content.rating)));
    world.insert(title, text_shadow);

    ui::Node row;
    // The row needs the full width for SpaceBetween to push the icons to the left edge and the
    // details to the right.
    row.width = ui::Val::percent(100.0f);
    row.align_items = ui::Align::Center;
    row.justify_content = ui::Justify::SpaceBetween;
    const engine::Entity details_row = passive_child(world, card, row);
    ui::Node icons;
    icons.gap = 3.0f;
    const engine::Entity icon_row = passive_child(world, details_row, icons);
    std::vector<std::uint16_t> ids = content.icons;
    if (content.extra_icon) ids.push_back(*content.extra_icon);
    TipPictures made;
    for (const std::uint16_t id : ids) {
        auto picture = qz::pictures::shown_graphic(game, id, false, kRemasteredLog);
        // A picture that cannot be had is left out before its node is made, so it leaves no empty
        // square in the row.
        if (!picture) continue;
        ui::Node icon;
        icon.width = ui::Val::px(22.0f);
        icon.height = ui::Val::px(22.0f);
        const engine::Entity e = passive_child(world, icon_row, icon);
        world.insert(e, ui::CornerRadius::all(4.0f));
        const ImageHandle image =
            add_picture(world, engine::Image{picture->width, picture->height, std::move(picture->pixels)}, true);
        made.images.push_back(image);
        world.insert(e, ui::UiImage{image, kWhite});
    }
    world.insert(card, std::move(made));
    const engine::Entity details = passive_child(world, details_row, ui::Node{});
    world.insert(details, line_text(content.text + "  " + content.sub_text, fonts.bold, 17.0f, kWhite));
    world.insert(details, text_shadow);
    return card;
}

// Moves each symbol's hover value toward 1 under the pointer and toward 0 elsewhere, then derives
// the picture and the scale from it. The hover picture appears once the value passes 0.5, when the
// symbol has grown by about 5 percent.
void ease_bar_symbols_by(engine::World& world, const qz::View& view, float factor) {
    for (const engine::Entity e : world.with<BarSymbol>()) {
        BarSymbol& symbol = *world.get<BarSymbol>(e);
        const auto* bar = bar_state(view, symbol.control);
        if (bar == nullptr) continue;
        const bool disabled = cell_disabled(*bar, symbol.cell);
        const bool active = bar->current == symbol.cell;
        // Disabled and current cells do not count as hovered, so a symbol that was enlarged when
        // its cell became one of these eases back to its normal size.
        const bool over = !disabled && !active && hovered(view, qz::ev::Item{symbol.control, symbol.cell});
        symbol.hover = ease(symbol.hover, over ? 1.0f : 0.0f, factor);
        // The order decides: a cell that is both disabled and current shows the disabled picture.
        const ImageHandle picture = disabled              ? symbol.disabled_picture
                                    : active              ? symbol.active_picture
                                    : symbol.hover > 0.5f ? symbol.hover_picture
                                                          : symbol.normal_picture;
        if (auto* image = world.get<ui::UiImage>(e)) {
            write_if_differs(image->image, picture);
            write_if_differs(image->tint, with_alpha(kWhite, disabled ? 0.5f : 1.0f));
        }
        if (auto* transform = world.get<ui::UiTransform>(e)) write_if_differs(transform->scale, 1.0f + kSymbolGrowth * symbol.hover);
    }
}

// Looks up the label under the view's rest tip once, then shows, places and fills the tip nodes
// with it, or hides them when there is no such label.
void place_bar_tips(engine::World& world, const qz::View& view, const dialog::layout::Layout& layout,
                    const qz::rch::DialogTemplate& dialog_template) {
    const std::string* text = nullptr;
    qz::RectF cell{};
    if (view.rest_tip.shown) {
        const std::size_t c = view.rest_tip.control, k = view.rest_tip.item;
        const auto* bar = bar_state(view, c);
        // The rest tip may name a control that is no bar or a cell without a label; the text then
        // stays null and the tips are hidden.
        if (bar != nullptr && c < dialog_template.controls.size() && k < bar->labels.size()) {
            text = &bar->labels[k];
            cell = layout.bar_item_rect(dialog_template.controls[c], k);
        }
    }
    for (const engine::Entity e : world.with<Tip>()) {
        show_node(world, e, text != nullptr);
        if (text == nullptr) continue;
        if (auto* node = world.get<ui::Node>(e)) {
            // The tip's width as the last layout made it (in window units, UI scale times canvas
            // pixels); a new text is measured by the next layout, and the tip follows a frame later.
            float width = 0.0f;
            if (const auto* computed = world.get<ui::ComputedNode>(e)) {
                const auto* scale = world.resource<ui::UiScale>();
                // A missing or zero scale counts as 1, which keeps the division below valid. A tip
                // 300 wide in the window at scale 1.5 is 200 canvas pixels wide.
                const float s = scale != nullptr && scale->scale > 0.0f ? scale->scale : 1.0f;
                width = computed->rect.width / s;
            }
            // Before the first layout the width is 0 and bar_tip_left uses its fixed limit.
            write_if_differs(node->left, ui::Val::px(bar_tip_left(cell[0], cell[2], width)));
            write_if_differs(node->top, ui::Val::px(cell[1] - 52.0f));
        }
        if (auto* shown = world.get<ui::Text>(world.get<Tip>(e)->text); shown != nullptr && shown->text != *text)
            shown->text = *text;
    }
}

}  // namespace brenlow_3_1::remastered
