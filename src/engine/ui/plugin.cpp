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
        if (!app.world().has_resource<GlyphCache>()) app.world().emplace_resource<GlyphCache>();
        app.add_systems(Schedule::PreUpdate, SystemNode(pick_pointer).named("engine::ui::pick_pointer"));
        auto* overlays = app.world().resource_mut<FrameOverlays>();
        if (overlays == nullptr) {
            logger("engine::ui")->warn("no window: the UI is laid out and picked but not drawn");
            return;
        }
        // The GL objects are made on the first draw, where the window's context is current.
        auto drawer = std::make_shared<std::unique_ptr<UiRenderer>>();
        auto failed = std::make_shared<bool>(false);
        overlays->draws.push_back([drawer, failed](World& world, Renderer& renderer, RenderAssets& assets) {
            const auto* window = world.resource<PrimaryWindow>();
            if (window == nullptr || window->window == nullptr) return;
            const Vec2 view = window->window->logical_size();
            update(world, view);
            if (!*drawer && !*failed) {
                std::string error;
                *drawer = UiRenderer::create(error);
                if (!*drawer) {
                    *failed = true;
                    logger("engine::ui")->error("cannot draw the UI: {}", error);
                }
            }
            // The renderer's frame began with the world's camera; custom materials are drawn
            // through it and must be placed for it.
            const auto* camera = world.resource<Camera2d>();
            if (*drawer)
                (*drawer)->draw(world, renderer, assets, view, window->window->scale_factor(),
                                camera != nullptr ? *camera : Camera2d{});
        });
    };
}

void pick_pointer(SystemContext& cx) {
    const Input* input = cx.res<Input>();
    if (input == nullptr) return;
    const auto* window = cx.res<PrimaryWindow>();
    const float scale = window != nullptr && window->window != nullptr ? window->window->scale_factor() : 1.0f;
    pick(cx.world(), pointer_inputs(*input, scale));
}

}  // namespace engine::ui
