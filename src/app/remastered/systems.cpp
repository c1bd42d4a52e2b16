/*
 * Connects the remastered widgets to the frame loop: each system fetches the top screen's view and
 * hands it to the functions that change the tree. The synchronising systems first ask whether the
 * host, the tree or a resource of their own has changed and otherwise return at once. The easing
 * systems skip that question, because a hover goes on moving for several frames after the view
 * last changed. A missing resource makes a system skip the work that needs it. Only the item tip
 * keeps state between runs, in a memory local to its system.
 */
#include "app/remastered/systems.hpp"

#include <optional>

#include "app/dialog/layout.hpp"
#include "app/dialog/state.hpp"
#include "app/remastered/widgets.hpp"
#include "engine/ui/text.hpp"
#include "qz_screens/classic/frame.hpp"
#include "qz_screens/host/host.hpp"

namespace brenlow_3_1::remastered {
namespace {

namespace ui = engine::ui;
using dialog::layout::Layout;

// The layer the dragged item's card gets through its ZIndex.
constexpr int kItemTipLayer = 10;

// The top screen's view; the systems run only in the dialog state, when the host has one.
const qz::View* systems_view(engine::SystemContext& cx) {
    const auto* host = cx.res<qz::ScreenHost>();
    if (host == nullptr || host->stack().empty()) return nullptr;
    return &host->top_view();
}

// A new tree (a new `Layout`) always counts as a change: it was built from the view as it was.
bool host_or_tree_changed(engine::SystemContext& cx) { return cx.changed<qz::ScreenHost>() || cx.changed<Layout>(); }

// Without a time resource the elapsed time counts as zero.
float frame_factor(engine::SystemContext& cx) {
    const auto* time = cx.res<engine::Time>();
    return easing_factor(time != nullptr ? time->delta_f32() : 0.0f);
}

// Null when there is no game resource or the game has no template for the view's dialog; callers
// check before using it.
const qz::rch::DialogTemplate* systems_template(engine::SystemContext& cx, const qz::View& view) {
    const auto* game = cx.res<qz::Game>();
    return game != nullptr ? game->dialog(view.dialog) : nullptr;
}

// The card of the dragged list item that show_item_tip shows, with the element it shows it for.
struct ItemTipMemory {
    std::optional<qz::ElementRef> key;
    engine::Entity card;
};

// Removes the card, if there is one, and empties the memory along with it, so no handle to a
// removed card is kept.
void forget_item_tip(engine::World& world, ItemTipMemory& memory) {
    if (memory.card) despawn_tip(world, memory.card);
    memory = {};
}

// Without loaded fonts, the built-in font serves as both regular and bold, so text can still be
// built.
UiFonts systems_fonts(engine::World& world) {
    if (const auto* fonts = world.resource<UiFonts>()) return *fonts;
    const auto built_in = ui::default_font(world);
    return UiFonts{built_in, built_in};
}

}  // namespace

bool layout_matches_top_screen(engine::SystemContext& cx) {
    const auto* layout = cx.res<Layout>();
    const qz::View* view = systems_view(cx);
    return layout != nullptr && view != nullptr && layout->dialog == view->dialog;
}

// The caret's blinking counts as a change too, since sync_fields draws it; without a caret
// resource it is treated as not visible.
void update_controls(engine::SystemContext& cx) {
    if (!host_or_tree_changed(cx) && !cx.changed<dialog::Caret>()) return;
    const qz::View* view = systems_view(cx);
    if (view == nullptr) return;
    const auto* caret = cx.res<dialog::Caret>();
    sync_list_rows(cx.world(), *view, cx.res<ListIcons>());
    sync_fields(cx.world(), *view, caret != nullptr && caret->visible);
}

void sync_widgets(engine::SystemContext& cx) {
    if (!host_or_tree_changed(cx)) return;
    const qz::View* view = systems_view(cx);
    if (view == nullptr) return;
    engine::World& world = cx.world();
    sync_static_texts(world, *view);
    sync_option_labels(world, *view);
    sync_mascot_alpha(world, *view);
    const auto* layout = cx.res<Layout>();
    const auto* dialog_template = systems_template(cx, *view);
    // Texts, option labels and mascots are already in step here; only the sliders and list widths
    // need the layout and the template's rectangles.
    if (layout == nullptr || dialog_template == nullptr) return;
    sync_sliders(world, *view, *layout, *dialog_template);
    sync_list_widths(world, *view, *layout, *dialog_template);
}

void update_bitmaps(engine::SystemContext& cx) {
    if (!host_or_tree_changed(cx)) return;
    const qz::View* view = systems_view(cx);
    const auto* game = cx.res<qz::Game>();
    if (view == nullptr || game == nullptr) return;
    sync_bitmaps(cx.world(), *view, *game);
    const auto* layout = cx.res<Layout>();
    const qz::rch::DialogTemplate* dialog_template = systems_template(cx, *view);
    if (layout != nullptr && dialog_template != nullptr)
        sync_tip_cards(cx.world(), *view, *dialog_template, *layout, *game, systems_fonts(cx.world()));
}

// Frames is watched as well, because a cross-fade moves on while the host stays the same. Without
// that resource the flags stand at the start of a step.
void update_flags(engine::SystemContext& cx) {
    if (!host_or_tree_changed(cx) && !cx.changed<dialog::Frames>()) return;
    const qz::View* view = systems_view(cx);
    if (view == nullptr) return;
    const auto* frames = cx.res<dialog::Frames>();
    sync_flags(cx.world(), *view, frames != nullptr ? frames->elapsed : 0.0f);
}

// Keeps at most one card, for the element being dragged. The same element only moves its card,
// another one replaces it, and the end of the drag removes it.
void show_item_tip(engine::SystemContext& cx) {
    if (!host_or_tree_changed(cx)) return;
    engine::World& world = cx.world();
    ItemTipMemory& memory = cx.local<ItemTipMemory>();
    const qz::View* view = systems_view(cx);
    const auto* layout = cx.res<Layout>();
    const auto* game = cx.res<qz::Game>();
    const qz::rch::DialogTemplate* dialog_template = view != nullptr ? systems_template(cx, *view) : nullptr;
    std::optional<std::pair<std::size_t, qz::TipContent>> content;
    // A template implies a view, so the view may be read here. The layout must belong to the same
    // dialog, as its mapping places the card below.
    if (dialog_template != nullptr && layout != nullptr && layout->dialog == view->dialog)
        content = qz::classic::drag_tip(*view, *dialog_template);
    if (!content || !view->drag) {
        forget_item_tip(world, memory);
        return;
    }
    const auto& control = dialog_template->controls[content->first];
    // Without a placement of its own, the card starts at the control's top left corner.
    const auto [px, py] = content->second.placement.value_or(std::pair{control.rect.left, control.rect.top});
    // The card takes the control's size at the new corner: a control from (10, 20) to (110, 60)
    // with the placement (50, 70) gives (50, 70) to (150, 110), which the layout then maps to the
    // canvas.
    const qz::RectF rect = layout->map_rect(
        {px, py, px + (control.rect.right - control.rect.left), py + (control.rect.bottom - control.rect.top)});

    // The card can be gone although it is remembered, so it must still be alive to be moved; if
    // not, a new one is built below.
    if (memory.key == view->drag->element && memory.card && world.alive(memory.card)) {
        if (auto* node = world.get<ui::Node>(memory.card)) {
            write_if_differs(node->left, ui::Val::px(rect[0]));
            write_if_differs(node->top, ui::Val::px(rect[1]));
        }
        return;
    }
    forget_item_tip(world, memory);
    const auto roots = world.with<Root>();
    // The memory is already empty at this point, so the next change tries again.
    if (roots.empty()) return;
    const engine::Entity card = spawn_tip(world, roots.front(), rect, content->second, *game, systems_fonts(world));
    world.insert(card, ui::ZIndex{kItemTipLayer, false});
    memory = {view->drag->element, card};
}

void ease_option_rows(engine::SystemContext& cx) {
    if (const qz::View* view = systems_view(cx)) ease_option_rows_by(cx.world(), *view, frame_factor(cx));
}

void ease_option_boxes(engine::SystemContext& cx) {
    if (const qz::View* view = systems_view(cx)) ease_option_boxes_by(cx.world(), *view, frame_factor(cx));
}

void ease_mascot(engine::SystemContext& cx) {
    if (const qz::View* view = systems_view(cx)) ease_mascots_by(cx.world(), *view, frame_factor(cx));
}

void ease_push_buttons(engine::SystemContext& cx) {
    if (const qz::View* view = systems_view(cx)) ease_push_buttons_by(cx.world(), *view, frame_factor(cx));
}

// The bar symbols are eased before the layout and template are checked, so they keep moving even
// when the tips cannot be placed.
void update_tips(engine::SystemContext& cx) {
    const qz::View* view = systems_view(cx);
    if (view == nullptr) return;
    ease_bar_symbols_by(cx.world(), *view, frame_factor(cx));
    const auto* layout = cx.res<Layout>();
    const auto* dialog_template = systems_template(cx, *view);
    if (layout == nullptr || dialog_template == nullptr) return;
    place_bar_tips(cx.world(), *view, *layout, *dialog_template);
}

}  // namespace brenlow_3_1::remastered
