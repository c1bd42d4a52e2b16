/*
 * Turns the host's top view into entities and keeps them in step with it. show_dialog builds a
 * dialog in a fixed order: it reads the previous classic picture, drops that dialog's assets, then
 * spawns the stage, the remastered tree where there is a rendition, the classic layer and the
 * hotspots of both looks. It leaves ClassicPicture, RedCross, ShownTargets and perhaps a Layout as
 * world resources, which the later systems read. refresh_hotspots compares the view with
 * ShownTargets and respawns hotspots on a difference, while redraw_classic repaints the image
 * ClassicPicture names. A change of look only switches which nodes are displayed, and
 * settle_backdrops brings in backdrops made in the background.
 */
#include "app/dialog/show.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <variant>

#include "app/dialog/backdrop.hpp"
#include "app/dialog/layout.hpp"
#include "app/dialog/pointer.hpp"
#include "app/dialog/state.hpp"
#include "app/look.hpp"
#include "app/remastered/builder.hpp"
#include "app/remastered/nodes.hpp"
#include "app/remastered/rendition.hpp"
#include "engine/app.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/pick.hpp"
#include "engine/ui/text.hpp"
#include "qz_screens/classic/frame.hpp"
#include "qz_screens/classic/skin.hpp"
#include "qz_screens/host/host.hpp"

namespace brenlow_3_1::dialog {
namespace {

namespace ui = engine::ui;

constexpr std::uint32_t kClassicWidth = 640;
constexpr std::uint32_t kClassicHeight = 480;

auto show_log() { return engine::logger("brenlow_3_1::dialog"); }

// Sorts the corners, so a rectangle given right to left or bottom to top still comes out as left,
// top, right, bottom. spawn_hotspot_nodes takes r[2] - r[0] as a node's width, which swapped
// corners would make negative.
qz::RectF normalised(float x0, float y0, float x1, float y1) {
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

qz::RectF rect_of(const qz::rch::DialogControl& control) {
    return {control.rect.left, control.rect.top, control.rect.right, control.rect.bottom};
}

// The pixels are moved out of the copy that to_image returns, so the canvas keeps its own and can
// be drawn on or converted again.
engine::Image to_engine(const qz::ClassicCanvas& canvas) {
    qz::RgbaImage image = canvas.to_image();
    return engine::Image{image.width, image.height, std::move(image.pixels)};
}

// The scroll bars of a table lie over the table's own target, and an open drop-down over
// everything: its catch-all takes every click beside its rows.
int hotspot_z(const qz::TargetKey& key, const qz::View& view) {
    const std::size_t control = qz::events::control(key);
    // An index past the view's states counts as no combo, so such a key falls through to 3 or 2
    // instead of reading beyond the vector.
    const auto* combo = control < view.states.size() ? view.states[control].as<qz::widget::Combo>() : nullptr;
    // This test comes first, so an open combo's own scroll targets get 4 as well, level with its
    // rows, and not the 3 they would get elsewhere.
    if (combo != nullptr && combo->open) return 4;
    return std::holds_alternative<qz::ev::ScrollRows>(key) || std::holds_alternative<qz::ev::ScrollPage>(key) ? 3 : 2;
}

// A key found here gets no observers from spawn_hotspots in either look, and a red cross from
// spawn_hotspot_nodes in the remastered one.
bool switched_off(const qz::View& view, const qz::TargetKey& key) {
    return std::find(view.disabled.begin(), view.disabled.end(), key) != view.disabled.end();
}

// The pictures of the dialog shown before go with the dialog: only the classic layer's nodes of
// that dialog named them, and those are gone with its state.
void drop_previous_assets(engine::World& world) {
    // Call this only after base_picture and remastered_backdrop have read the old picture. The two
    // resources stay in the world with handles to removed assets until show_dialog inserts their
    // successors.
    auto* assets = world.resource_mut<engine::RenderAssets>();
    if (assets == nullptr) return;
    if (const auto* previous = world.resource<ClassicPicture>()) {
        assets->images.remove(previous->image);
        assets->materials.remove(previous->material);
    }
    if (const auto* cross = world.resource<RedCross>()) assets->images.remove(cross->image);
}

using engine::render_assets;

// ---- the remastered half of show_dialog ----

// The pictures the previous remastered tree made go with it; the kept backdrops stay.
void drop_tree_pictures(engine::World& world) {
    auto* pictures = world.resource_mut<remastered::TreePictures>();
    if (pictures == nullptr) return;
    if (auto* assets = world.resource_mut<engine::RenderAssets>())
        for (const auto& image : pictures->images) assets->images.remove(image);
    // Emptying the list keeps the next dialog from removing the same handles a second time.
    pictures->images.clear();
}

// Whether the classic look covers the screen and stays: the remastered tree beneath it is not seen.
bool classic_look_only(const look::Look* look) {
    // Both values must be zero: at blend 0 with target 1 a change to the remastered look is about
    // to start, and its tree already has to be laid out. Without a Look the answer is false, so
    // the tree counts as visible.
    return look != nullptr && look->blend == 0.0f && look->target() == 0.0f;
}

// The remastered tree is laid out and drawn only while it can be seen: beneath the opaque
// classic layer it would cost the first frame of a dialog its drawing for nothing.
void show_remastered_trees(engine::World& world, bool seen) {
    const ui::Display display = seen ? ui::Display::Flex : ui::Display::None;
    for (const engine::Entity e : world.with<remastered::Root>()) {
        auto* node = world.get<ui::Node>(e);
        if (node != nullptr && node->display != display) node->display = display;
    }
}

// This count is the clock of the backdrop cache: remastered_backdrop reports it when a backdrop is
// asked for, and settle_backdrops passes a later count to start_due. Without graphics it reads 0.
std::uint64_t frames_presented(const engine::World& world) {
    const auto* graphics = world.resource<engine::Graphics>();
    return graphics != nullptr ? graphics->presented : 0;
}

// The backdrop of a dialog with a remastered rendition. A pop-up's stands on the screen beneath,
// so it is made while the classic picture of that screen is still in place. A new backdrop that
// the classic look hides is made on the task pool: the first frame of the dialog does not wait
// for it.
engine::Handle<engine::ImageAsset> remastered_backdrop(engine::World& world, std::uint16_t n,
                                                       const qz::rch::DialogTemplate& dialog_template,
                                                       const qz::Game& game) {
    const backdrop::Making making =
        classic_look_only(world.resource<look::Look>()) ? backdrop::Making::in_background : backdrop::Making::now;
    engine::RenderAssets& assets = render_assets(world);
    if (!world.has_resource<backdrop::BackdropCache>()) world.insert_resource(backdrop::BackdropCache{});
    backdrop::BackdropCache& cache = *world.resource_mut<backdrop::BackdropCache>();
    cache.frames_presented(frames_presented(world));
    // Only a dialog without a frame goes through the kept backdrops and heeds the making mode. A
    // pop-up's backdrop depends on the screen beneath it, so it is made at once below, even when
    // the classic look hides it.
    if (!dialog_template.frame) return backdrop::dialog_backdrop(cache, assets, n, dialog_template, game, making);
    const auto* underlay = world.resource<Underlay>();
    engine::Image picture = backdrop::popup_backdrop(dialog_template, underlay != nullptr ? *underlay : Underlay{},
                                                     world.resource<ClassicPicture>(), game, cache, assets);
    return remastered::add_picture(world, std::move(picture), false);
}

// The vector fonts of the remastered look; the engine's built-in one where they are missing.
UiFonts remastered_fonts(engine::World& world) {
    if (const auto* fonts = world.resource<UiFonts>()) return *fonts;
    const auto built_in = engine::ui::default_font(world);
    return UiFonts{built_in, built_in};
}

}  // namespace

qz::RectF ClassicLookPlacement::map_rect(const qz::RectF& rect) const {
    // The enlarged dialog is 640 × 2.25 = 1440 wide, which leaves (1920 - 1440) / 2 = 240 on
    // either side, so only x gets an offset. The classic area 0, 0, 640, 480 becomes 240, 0, 1680,
    // 1080.
    return normalised(240.0f + 2.25f * rect[0], 2.25f * rect[1], 240.0f + 2.25f * rect[2], 2.25f * rect[3]);
}

qz::RectF ClassicLookPlacement::control_rect(const qz::rch::DialogControl& control) const {
    return map_rect(rect_of(control));
}

// Gives the upper half first, then the lower, split after the enlargement: a control from y 100 to
// 120 lies at 225 to 270 on the stage and is divided at 247.5. The halves share that edge, so no
// gap is left between them.
std::pair<qz::RectF, qz::RectF> ClassicLookPlacement::halves(const qz::rch::DialogControl& control) const {
    const qz::RectF r = control_rect(control);
    const float middle = (r[1] + r[3]) / 2.0f;
    return {{r[0], r[1], r[2], middle}, {r[0], middle, r[2], r[3]}};
}

// Gives the squares in the top right and bottom right corners, 20 classic units or 45 stage pixels
// a side. With right 300 and top 100 the first covers x 870 to 915 and y 225 to 270. In a control
// less than 40 units high the two overlap.
std::pair<qz::RectF, qz::RectF> ClassicLookPlacement::arrow_squares(const qz::rch::DialogControl& control) const {
    const auto& r = control.rect;
    return {map_rect({r.right - 20.0f, r.top, r.right, r.top + 20.0f}),
            map_rect({r.right - 20.0f, r.bottom - 20.0f, r.right, r.bottom})};
}

qz::RectF ClassicLookPlacement::bar_item_rect(const qz::rch::DialogControl& control, std::size_t part) const {
    return map_rect(qz::view::part_rect(control, part));
}

// The root fills the window and centres a stage of fixed size. Only the root carries the state
// scope, so whatever belongs to the dialog has to be parented beneath the returned stage to go
// when the state is left.
engine::Entity spawn_stage(engine::World& world, const Screen& state) {
    const engine::Entity root = world.spawn();
    ui::Node root_node;
    root_node.width = ui::Val::percent(100.0f);
    root_node.height = ui::Val::percent(100.0f);
    root_node.align_items = ui::Align::Center;
    root_node.justify_content = ui::Justify::Center;
    world.insert(root, root_node);
    world.insert(root, engine::StateScoped<Screen>{state});

    const engine::Entity stage = world.spawn();
    ui::Node stage_node;
    stage_node.width = ui::Val::px(1920.0f);
    stage_node.height = ui::Val::px(1080.0f);
    stage_node.clip_x = true;
    stage_node.clip_y = true;
    world.insert(stage, stage_node);
    world.set_parent(stage, root);
    return stage;
}

qz::ClassicCanvas base_picture(const qz::rch::DialogTemplate& dialog_template, const qz::ClassicCanvas& canvas,
                               const engine::Image* beneath) {
    // A dialog without a frame fills the screen by itself, so the picture beneath does not matter.
    if (!dialog_template.frame) return canvas;
    // The byte count is checked along with the size, since a picture can state 640 × 480 and still
    // hold fewer than the 1,228,800 bytes that takes. One that fails counts as missing, and the
    // pop-up then stands on the plain kEmptyScreen colour.
    const bool readable = beneath != nullptr && beneath->width == kClassicWidth && beneath->height == kClassicHeight &&
                          beneath->pixels.size() >= std::size_t{kClassicWidth} * kClassicHeight * 4;
    qz::ClassicCanvas base =
        readable ? qz::ClassicCanvas::from_image(qz::RgbaImage{beneath->width, beneath->height, beneath->pixels})
                 : qz::ClassicCanvas::filled(kClassicWidth, kClassicHeight,
                                             qz::rgba(kEmptyScreen.r, kEmptyScreen.g, kEmptyScreen.b));
    // The frame's corner is cut toward zero to whole pixels: 12.7 becomes 12, and -0.5 becomes 0.
    base.blend(canvas.to_image(), static_cast<std::int64_t>(std::trunc(dialog_template.frame->left)),
               static_cast<std::int64_t>(std::trunc(dialog_template.frame->top)));
    return base;
}

void render_classic_layer(engine::World& world, engine::Entity stage, const qz::rch::DialogTemplate& dialog_template,
                          const qz::View& view, qz::ClassicCanvas base, const qz::Game& game) {
    qz::ClassicSkin skin = qz::ClassicSkin::load(game, dialog_template, view, std::move(base));
    // The first picture has no caret and phase 0, and the same 0 is stored in ClassicPicture
    // below, so redraw_classic draws again only when the phase moves on from it.
    const qz::ClassicCanvas picture = qz::classic::render_frame(skin, dialog_template, view, false, 0.0f);
    const auto image = render_assets(world).images.add(engine::make_image(to_engine(picture), look::kLinearClamp));
    const auto material = look::spawn_classic_layer(world, stage, image);
    world.insert_resource(ClassicPicture{std::move(skin), image, material, 0, view.dialog});
}

engine::Image red_cross_picture() {
    engine::Image picture = engine::Image::filled(64, 64, engine::Rgba{0, 0, 0, 0});
    // The limit is about 3.54, and the distances are whole numbers, so offsets 0 to 3 from a
    // diagonal are painted and 4 is not.
    const float half_width = 2.5f * std::sqrt(2.0f);  // the distance test without the division by √2
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The second term is zero on the other diagonal, where x + y = 63, as at pixel (0,
            // 63). The loop counters are signed because both differences go below zero.
            const float d = static_cast<float>(std::min(std::abs(x - y), std::abs(x + y + 1 - 64)));
            if (d <= half_width)
                picture.set_pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), {220, 20, 20, 200});
        }
    }
    return picture;
}

// Spawns one look's nodes, displayed or not, and returns them without observers. The look flag is
// true for the remastered set, and the markers of switched-off targets are not among the returned
// entities.
std::vector<engine::Entity> spawn_hotspot_nodes(engine::World& world, engine::Entity stage,
                                                const qz::rch::DialogTemplate& dialog_template, const qz::View& view,
                                                const qz::TargetGeometry& placement, bool look, bool remastered,
                                                bool allowed, engine::Handle<engine::ImageAsset> red_cross) {
    // The same view is asked twice, and the lists are paired by index: the placed region gives the
    // node its place on the stage, while the Hotspot keeps the classic target. This relies on both
    // geometries yielding the targets in the same order.
    const auto classic = view.targets(dialog_template, qz::classic_geometry());
    const auto placed = view.targets(dialog_template, placement);
    // The remastered set shows only if that look is both chosen and allowed for this dialog, and
    // the classic set in every other case. With remastered true but allowed false, the classic
    // nodes are the ones displayed.
    const bool shown = look == (remastered && allowed);
    std::vector<engine::Entity> nodes;
    for (std::size_t i = 0; i < std::min(classic.size(), placed.size()); ++i) {
        const qz::RectF& r = placed[i].region;
        ui::Node node;
        node.display = shown ? ui::Display::Flex : ui::Display::None;
        node.position = ui::Position::Absolute;
        node.left = ui::Val::px(r[0]);
        node.top = ui::Val::px(r[1]);
        node.width = ui::Val::px(r[2] - r[0]);
        node.height = ui::Val::px(r[3] - r[1]);
        const engine::Entity e = world.spawn();
        world.insert(e, node);
        world.insert(e, ui::ZIndex{hotspot_z(classic[i].key, view), false});
        world.insert(e, Hotspot{classic[i], placement.scale(), view.dialog});
        world.insert(e, ForLook{look});
        world.set_parent(e, stage);
        nodes.push_back(e);

        if (!look || !switched_off(view, classic[i].key)) continue;
        const engine::Entity marker = world.spawn();
        ui::Node whole;
        whole.width = ui::Val::percent(100.0f);
        whole.height = ui::Val::percent(100.0f);
        world.insert(marker, whole);
        world.insert(marker, ui::UiImage{red_cross, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}});
        // The cross covers its whole hotspot, so it is left out of picking to keep the pointer
        // from meeting it in place of the hotspot.
        world.insert(marker, ui::Pickable::ignore());
        world.set_parent(marker, e);
    }
    return nodes;
}

// A switched-off target still gets its node, and with it the cross in the remastered look, but the
// pointer observers are left off, so pointing at it or clicking it sets nothing going.
void spawn_hotspots(engine::World& world, engine::Entity stage, const qz::rch::DialogTemplate& dialog_template,
                    const qz::View& view, const qz::TargetGeometry& placement, bool look, bool remastered,
                    bool allowed, engine::Handle<engine::ImageAsset> red_cross) {
    for (const engine::Entity e :
         spawn_hotspot_nodes(world, stage, dialog_template, view, placement, look, remastered, allowed, red_cross)) {
        const auto* hotspot = world.get<Hotspot>(e);
        if (hotspot == nullptr || !switched_off(view, hotspot->target.key)) attach_hotspot_observers(world, e);
    }
}

namespace {

// The hotspots of both looks for the top view; the remastered ones only with the remastered
// layout of this dialog.
void spawn_both_looks(engine::World& world, engine::Entity stage, const qz::rch::DialogTemplate& dialog_template,
                      const qz::View& view, const layout::Layout* remastered_layout,
                      engine::Handle<engine::ImageAsset> cross) {
    // Without a Look resource the default one decides which set is displayed.
    const look::Look look = world.resource<look::Look>() ? *world.resource<look::Look>() : look::Look{};
    spawn_hotspots(world, stage, dialog_template, view, ClassicLookPlacement{}, false, look.remastered, look.allowed,
                   cross);
    if (remastered_layout != nullptr) {
        spawn_hotspots(world, stage, dialog_template, view, *remastered_layout, true, look.remastered, look.allowed,
                       cross);
    }
}

// Records what refresh_hotspots later compares against. The classic geometry is enough for both
// looks, since their hotspots come from the same view. The last value is the stale flag, which
// starts clear.
ShownTargets shown_targets(const qz::rch::DialogTemplate& dialog_template, const qz::View& view, engine::Entity stage) {
    return ShownTargets{view.dialog, stage, view.targets(dialog_template, qz::classic_geometry()), view.disabled, false};
}

}  // namespace

void show_dialog(engine::SystemContext& cx) {
    const Screen* screen = cx.state<Screen>();
    const auto* game = cx.res<qz::Game>();
    const auto* host = cx.res<qz::ScreenHost>();
    if (screen == nullptr || screen->kind != Screen::Kind::Dialog || game == nullptr) return;
    const std::uint16_t n = screen->dialog;

    const qz::rch::DialogTemplate* dialog_template = game->dialog(n);
    if (dialog_template == nullptr) {
        show_log()->warn("dialog {} is not in the game's dialog file", n);
        return;
    }
    // The state is entered only after the host opened a screen; without one there is nothing to
    // show, and the next navigation enters a dialog again.
    if (host == nullptr || host->stack().empty()) return;
    const qz::View& view = host->top_view();
    // The host's stack decides, not the state. If the state says dialog 5 while the top view is 7,
    // nothing is spawned here; the state is sent on to 7, and its entry builds that dialog.
    if (view.dialog != n) {
        cx.set_next_state(Screen::in_dialog(view.dialog));
        return;
    }
    show_log()->debug("dialog {}", n);

    const bool allowed = remastered::has_rendition(n);
    // The Look is taken for writing only if its permission really changes, because show_for_look
    // reacts to a changed Look. The blend jumps straight to the target, so a dialog opens in its
    // look without a fade, and target() is read after allowed is set.
    if (const auto* look = cx.res<look::Look>(); look != nullptr && look->allowed != allowed) {
        look::Look& changed = *cx.res_mut<look::Look>();
        changed.allowed = allowed;
        changed.blend = changed.target();
    }

    engine::World& world = cx.world();
    const qz::ClassicCanvas canvas = qz::classic::dialog_canvas(*game, *dialog_template);
    // This points into the image store, so it must not be used once images are added or removed.
    // base_picture copies the pixels, and nothing below reads the pointer after that.
    const engine::Image* beneath = nullptr;
    if (const auto* previous = world.resource<ClassicPicture>()) {
        if (const auto* assets = world.resource<engine::RenderAssets>())
            if (const auto* asset = assets->images.get(previous->image)) beneath = &asset->image;
    }
    qz::ClassicCanvas base = base_picture(*dialog_template, canvas, beneath);
    // The remastered half: the backdrop first, while the classic picture beneath a pop-up is
    // still there to be read.
    drop_tree_pictures(world);
    std::optional<engine::Handle<engine::ImageAsset>> backdrop;
    if (allowed) backdrop = remastered_backdrop(world, n, *dialog_template, *game);
    // Both readers of the old classic picture, base_picture and remastered_backdrop, are done by
    // now. Dropped any earlier, a pop-up would lose the screen it stands on.
    drop_previous_assets(world);

    const engine::Entity stage = spawn_stage(world, *screen);
    std::optional<layout::Layout> remastered_layout;
    if (backdrop) {
        remastered_layout = remastered::build_remastered(world, stage, *dialog_template, view, base, *backdrop, *game,
                                                         remastered_fonts(world));
        show_remastered_trees(world, !classic_look_only(world.resource<look::Look>()));
    }
    // The base is moved away here, so the remastered tree, which reads it too, has to be built
    // before.
    render_classic_layer(world, stage, *dialog_template, view, std::move(base), *game);
    const auto cross = render_assets(world).images.add(engine::make_image(red_cross_picture(), look::kLinearClamp));
    world.insert_resource(RedCross{cross});
    spawn_both_looks(world, stage, *dialog_template, view, remastered_layout ? &*remastered_layout : nullptr, cross);
    if (remastered_layout) {
        // refresh_hotspots places the remastered hotspots with this stored layout. It is moved
        // only after spawn_both_looks has used it through a pointer, and a dialog without a
        // rendition removes the one left by its predecessor.
        world.insert_resource(std::move(*remastered_layout));
    } else {
        world.remove_resource<layout::Layout>();
    }
    world.insert_resource(shown_targets(*dialog_template, view, stage));
}

void refresh_hotspots(engine::SystemContext& cx) {
    const auto* shown = cx.res<ShownTargets>();
    const auto* host = cx.res<qz::ScreenHost>();
    const auto* game = cx.res<qz::Game>();
    if (shown == nullptr || host == nullptr || game == nullptr || host->stack().empty()) return;
    // The stale flag carries a postponed refresh over to later frames in which the host itself
    // does not change.
    if (!cx.changed<qz::ScreenHost>() && !shown->stale) return;
    const qz::View& view = host->top_view();
    // A child that the host has opened is shown by its own state's entry.
    if (view.dialog != shown->dialog) return;
    const qz::rch::DialogTemplate* dialog_template = game->dialog(view.dialog);
    const auto* cross = cx.res<RedCross>();
    if (dialog_template == nullptr || cross == nullptr) return;
    // Replacing the nodes during a press would despawn the hotspot being held, so the refresh
    // waits for the release. The flag is set unmarked, so that this bookkeeping does not count as
    // a change of ShownTargets.
    if (const auto* pointer = cx.res<ui::PointerState>(); pointer != nullptr && !pointer->held.empty()) {
        cx.res_mut_unmarked<ShownTargets>()->stale = true;
        return;
    }
    ShownTargets now = shown_targets(*dialog_template, view, shown->stage);
    // Many host changes leave the targets alone. Keeping the nodes then also keeps the hovered
    // target, which the respawn below has to clear.
    if (now.targets == shown->targets && now.disabled == shown->disabled) {
        if (shown->stale) cx.res_mut_unmarked<ShownTargets>()->stale = false;
        return;
    }

    engine::World& world = cx.world();
    for (const engine::Entity e : world.with<Hotspot>()) world.despawn(e);
    const auto* placed = world.resource<layout::Layout>();
    // The layout is used only if it was made for this very dialog; otherwise just the classic
    // hotspots come back.
    spawn_both_looks(world, now.stage, *dialog_template, view,
                     placed != nullptr && placed->dialog == view.dialog ? placed : nullptr, cross->image);
    world.insert_resource(std::move(now));
    // The pointer finds its target among the new nodes when it moves over them next.
    cx.res_mut<qz::ScreenHost>()->top_view_mut().hovered.reset();
}

void redraw_classic(engine::SystemContext& cx) {
    const auto* picture = cx.res<ClassicPicture>();
    const auto* host = cx.res<qz::ScreenHost>();
    const auto* game = cx.res<qz::Game>();
    if (picture == nullptr || host == nullptr || game == nullptr || host->stack().empty()) return;
    const qz::View& view = host->top_view();
    // While the host's top view is already another dialog, the picture is left alone until that
    // dialog's own entry replaces it.
    if (picture->dialog != view.dialog) return;
    const qz::rch::DialogTemplate* dialog_template = game->dialog(view.dialog);

    const bool host_changed = cx.changed<qz::ScreenHost>();
    const auto* frames = cx.res<Frames>();
    const float elapsed = frames ? frames->elapsed : 0.0f;
    // The first 0.2 seconds are cut into steps of 0.025: at 0.1 s the phase is 4, and from 0.2 s
    // on it stays at 8. Redrawing only on a new step spares a repaint on every frame and ends once
    // 8 is reached.
    const auto phase = static_cast<std::uint32_t>(std::clamp(elapsed / 0.2f, 0.0f, 1.0f) * 8.0f);
    const bool phase_changed = cx.changed<Frames>() && phase != picture->phase;
    const bool caret_changed = cx.changed<Caret>();
    if (!host_changed && !phase_changed && !caret_changed) return;

    ClassicPicture& shown = *cx.res_mut<ClassicPicture>();
    // A new phase or caret needs no other pictures, so they are loaded only after a change of the
    // host, and before the frame that may use them is drawn.
    if (host_changed && dialog_template != nullptr)
        qz::classic::load_pictures(shown.skin, *game, *dialog_template, view);
    shown.phase = phase;
    if (dialog_template == nullptr) return;
    const auto* caret = cx.res<Caret>();
    const qz::ClassicCanvas frame = qz::classic::render_frame(shown.skin, *dialog_template, view,
                                                              caret != nullptr && caret->visible,
                                                              static_cast<float>(phase) / 8.0f);
    // The pixels are replaced under the same handle, so the material that shows the image stays as
    // it is.
    if (auto* assets = cx.res_mut<engine::RenderAssets>())
        if (auto* image = assets->images.get(shown.image)) image->replace(to_engine(frame));
}

// The hotspots of both looks exist side by side, so a change of look spawns nothing and only flips
// which set is displayed.
void show_for_look(engine::SystemContext& cx) {
    if (!cx.changed<look::Look>()) return;
    const bool remastered = cx.res<look::Look>()->remastered_shown();
    engine::World& world = cx.world();
    show_remastered_trees(world, !classic_look_only(cx.res<look::Look>()));
    for (const engine::Entity e : world.with<ForLook>()) {
        auto* node = world.get<ui::Node>(e);
        if (node == nullptr) continue;
        const ui::Display display = world.get<ForLook>(e)->remastered == remastered ? ui::Display::Flex : ui::Display::None;
        if (node->display != display) node->display = display;
    }
    // The hovered target was found through a node that may just have been hidden, so it is
    // cleared.
    if (const auto* host = cx.res<qz::ScreenHost>(); host != nullptr && !host->stack().empty())
        cx.res_mut<qz::ScreenHost>()->top_view_mut().hovered.reset();
}

void settle_backdrops(engine::SystemContext& cx) {
    auto* cache = cx.res_mut_unmarked<backdrop::BackdropCache>();
    if (cache == nullptr || !cache->making()) return;
    // A backdrop kept for a dialog starts once that dialog's first frame is on screen.
    cache->start_due(frames_presented(cx.world()));
    const bool wanted = !classic_look_only(cx.res<look::Look>());
    // While the classic look hides the backdrop, the assets are not touched until something has
    // been made. Once the remastered look can be seen, settle runs even if nothing is ready yet.
    if (!wanted && !cache->made_any()) return;
    if (auto* assets = cx.res_mut<engine::RenderAssets>()) cache->settle(*assets, wanted);
}

// An unknown dialog or an index past its controls gives false, so callers need not check either
// one first.
bool is_bar_control(const qz::Game& game, std::uint16_t dialog, std::size_t index) {
    const qz::rch::DialogTemplate* dialog_template = game.dialog(dialog);
    return dialog_template != nullptr && index < dialog_template->controls.size() &&
           dialog_template->controls[index].kind.id() == qz::rch::ControlKind::Id::Bar;
}

}  // namespace brenlow_3_1::dialog
