/*
 * Wires the UI into the app: it creates the resources, picks in `PreUpdate`, and registers an
 * overlay that lays out, prepares and draws. The overlay's `prepare` refreshes `UiFrame` through
 * `update`, and `pick_pointer` tests the pointer against whatever frame list is stored at that
 * time. Both overlay callbacks share one lazily made `UiRenderer`.
 */
#include "engine/ui/plugin.hpp"

#include <memory>

#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/ui/draw.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/pick.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

Plugin ui_plugin() {
    return [](App& app) {
        app.init_resource<UiScale>();
        app.init_resource<Assets<Font>>();
        app.init_resource<PointerState>();
        app.init_resource<UiFrame>();
        // A cache that is already in the world is kept.
        if (!app.world().has_resource<GlyphCache>()) app.world().emplace_resource<GlyphCache>();
        app.add_systems(Schedule::PreUpdate, SystemNode(pick_pointer).named("engine::ui::pick_pointer"));
        auto* overlays = app.world().resource_mut<FrameOverlays>();
        if (overlays == nullptr) {
            logger("engine::ui")->warn("no window: the UI is laid out and picked but not drawn");
            return;
        }
        // The GL objects are made on the first draw, where the window's context is current.
        auto drawer = std::make_shared<std::unique_ptr<UiRenderer>>();
        // Remembers a failed creation, so the error is logged once and not retried every frame.
        auto failed = std::make_shared<bool>(false);
        // The layout runs in the preparation of every frame; the drawing only in frames that are
        // drawn (see render_frame).
        FrameOverlays::Overlay overlay;
        overlay.prepare = [drawer, failed](World& world, Renderer&, RenderAssets& assets) {
            const auto* window = world.resource<PrimaryWindow>();
            if (window == nullptr || window->window == nullptr) return false;
            const Vec2 view = window->window->logical_size();
            // Comes before the renderer is checked, so layout and picking data stay current even
            // if the renderer could not be created.
            update(world, view);
            if (!*drawer && !*failed) {
                std::string error;
                *drawer = UiRenderer::create(error);
                if (!*drawer) {
                    *failed = true;
                    logger("engine::ui")->error("cannot draw the UI: {}", error);
                }
            }
            if (!*drawer) return false;
            const auto* camera = world.resource<Camera2d>();
            return (*drawer)->prepare(world, assets, view, window->window->scale_factor(), window->window->physical_size(),
                                      camera != nullptr ? *camera : Camera2d{});
        };
        // Captures the same pointer as `prepare`, which alone creates the renderer; until that has
        // succeeded, nothing is drawn.
        overlay.draw = [drawer](World& world, Renderer& renderer, RenderAssets& assets) {
            const auto* window = world.resource<PrimaryWindow>();
            if (window == nullptr || window->window == nullptr || !*drawer) return;
            // The renderer's frame began with the world's camera; custom materials are drawn
            // through it and must be placed for it.
            const auto* camera = world.resource<Camera2d>();
            (*drawer)->draw(world, renderer, assets, window->window->logical_size(), window->window->scale_factor(),
                            camera != nullptr ? *camera : Camera2d{});
        };
        overlays->overlays.push_back(std::move(overlay));
    };
}

// Before the first layout the frame list is empty, so nothing is hit. It runs even when no button
// message arrived, because the cursor entry alone updates hover for nodes that moved or vanished.
void pick_pointer(SystemContext& cx) {
    const Input* input = cx.res<Input>();
    if (input == nullptr) return;
    const auto* window = cx.res<PrimaryWindow>();
    // The window's factor converts physical positions to the logical units of the layout, so 300
    // at factor 2 becomes 150; without a window positions pass unchanged.
    const float scale = window != nullptr && window->window != nullptr ? window->window->scale_factor() : 1.0f;
    pick(cx.world(), pointer_inputs(*input, scale));
}

}  // namespace engine::ui
