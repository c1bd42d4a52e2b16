/*
 * Lays the classic picture and its two bars as a layer over the remastered tree and fades that
 * layer; the tree itself is never touched here, it shows through as the layer turns transparent.
 * F9 flips the choice in `Look`, advance_blend moves `Look::blend` towards the target, and
 * apply_blend writes the matching opacity to the tagged nodes. Those systems pass data to each
 * other only through `Look`, and blend must advance before it is applied for a frame to show its
 * own value.
 */
#include "app/look.hpp"
#include "app/sharp_shader.hpp"

#include <algorithm>

#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/ui/node.hpp"

namespace brenlow_3_1::look {
namespace {

namespace ui = engine::ui;

constexpr float kCanvasWidth = 1920.0f;
constexpr float kCanvasHeight = 1080.0f;


// Later calls return the handle kept in `SharpShader`, so the sharp materials share one shader.
// The first call also creates `RenderAssets` when it is absent.
engine::Handle<engine::ShaderAsset> sharp_shader(engine::World& world) {
    if (const auto* registered = world.resource<SharpShader>()) return registered->shader;
    if (!world.has_resource<engine::RenderAssets>()) world.insert_resource(engine::RenderAssets{});
    const auto shader = world.resource_mut<engine::RenderAssets>()->shaders.add(engine::ShaderAsset{kSharpShader});
    world.insert_resource(SharpShader{shader});
    return shader;
}

ui::Node absolute(float left, float width) {
    ui::Node node;
    node.position = ui::Position::Absolute;
    node.left = ui::Val::px(left);
    node.top = ui::Val::px(0);
    node.width = ui::Val::px(width);
    node.height = ui::Val::px(kCanvasHeight);
    return node;
}

// Above the remastered tree (z 0), below the hotspots (z 2 and 3); the pointer passes through.
engine::Entity spawn_layer_node(engine::World& world, engine::Entity stage, float left, float width) {
    const engine::Entity e = world.spawn();
    world.insert(e, absolute(left, width));
    world.insert(e, ui::ZIndex{1, false});
    world.insert(e, ui::Pickable::ignore());
    world.insert(e, ClassicLayer{});
    world.set_parent(e, stage);
    return e;
}

}  // namespace

const char* sharp_shader_source() { return kSharpShader; }

engine::Handle<engine::Material> add_sharp_material(engine::World& world, engine::Handle<engine::ImageAsset> pixels) {
    // Must come before the lookup below: this call may be what creates `RenderAssets`, which is
    // then dereferenced without a check.
    const auto shader = sharp_shader(world);
    return world.resource_mut<engine::RenderAssets>()->materials.add(
        engine::Material{shader, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, pixels});
}

engine::Handle<engine::Material> spawn_classic_layer(engine::World& world, engine::Entity stage,
                                                     engine::Handle<engine::ImageAsset> image) {
    const auto material = add_sharp_material(world, image);
    const engine::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    // The three nodes tile the canvas without gap or overlap: 240 + 1440 = 1680, and 1680 + 240 =
    // 1920. The bars fade through their own background colour, the picture through the tint of its
    // material.
    world.insert(spawn_layer_node(world, stage, 0.0f, 240.0f), ui::BackgroundColor{black});
    world.insert(spawn_layer_node(world, stage, 1680.0f, 240.0f), ui::BackgroundColor{black});
    world.insert(spawn_layer_node(world, stage, 240.0f, 1440.0f), ui::UiMaterial{material});
    return material;
}

void plugin(engine::App& app) {
    sharp_shader(app.world());
    app.insert_resource(Look{});
    app.add_systems(engine::Schedule::Update, fit_ui_scale);
    app.add_systems(engine::Schedule::Update, toggle_look);
    app.add_systems(engine::Schedule::Update, engine::group({advance_blend, apply_blend}));
}

std::optional<float> fitted_ui_scale(float logical_width, float logical_height) {
    // The smaller ratio wins so that the whole canvas fits. A 1280 × 1024 window gives min(0.667,
    // 0.948) = 0.667, so the canvas covers 1280 × 720 of it.
    const float scale = std::min(logical_width / kCanvasWidth, logical_height / kCanvasHeight);
    // Written as a negated comparison so that a NaN scale is refused along with zero and negative
    // ones.
    if (!(scale > 0.0f)) return std::nullopt;
    return scale;
}

void fit_ui_scale(engine::SystemContext& cx) {
    const auto* primary = cx.res<engine::PrimaryWindow>();
    if (primary == nullptr || !primary->window) return;
    const engine::Vec2 size = primary->window->logical_size();
    const auto scale = fitted_ui_scale(size.x, size.y);
    const auto* current = cx.res<ui::UiScale>();
    // The same window size gives the same float, so exact equality is enough to skip the write in
    // frames without a resize.
    if (!scale || current == nullptr || current->scale == *scale) return;
    cx.res_mut<ui::UiScale>()->scale = *scale;
}

void toggle_look(engine::SystemContext& cx) {
    const auto* input = cx.res<engine::Input>();
    const auto* look = cx.res<Look>();
    // While the dialog has no remastered rendition the key is ignored, so the user's earlier
    // choice survives until one that has it appears.
    if (input == nullptr || look == nullptr || !look->allowed) return;
    if (!input->keys.just_pressed(engine::PhysicalKey::F9)) return;
    // Only the choice flips. The blend stays where it is, so a press in the middle of a fade turns
    // it round from the current opacity without a jump.
    Look& changed = *cx.res_mut<Look>();
    changed.remastered = !changed.remastered;
    engine::logger("brenlow_3_1::look")->info("{} look", changed.remastered ? "Remastered" : "Classic");
}

float step_blend(float blend, float target, float dt) {
    // With dt = 0.06 the step is 0.1: from 0.95 towards 1 the sum 1.05 is cut to exactly 1.
    // advance_blend relies on this exact landing, since it stops on equality with the target.
    const float step = dt / kFadeSeconds;
    return target > blend ? std::min(blend + step, target) : std::max(blend - step, target);
}

void advance_blend(engine::SystemContext& cx) {
    const auto* look = cx.res<Look>();
    const auto* time = cx.res<engine::Time>();
    if (look == nullptr || time == nullptr || look->blend == look->target()) return;
    const float next = step_blend(look->blend, look->target(), time->delta_f32());
    if (next != look->blend) cx.res_mut<Look>()->blend = next;
}

engine::Image feather_edges(const engine::Image& picture) {
    engine::Image out = picture;
    const std::uint32_t w = out.width;
    const std::uint32_t h = out.height;
    // The product is taken in size_t so that large dimensions cannot wrap in 32 bits. A pixel
    // buffer too short for its dimensions also comes back unchanged, before any indexing.
    if (w < 2 || h == 0 || out.pixels.size() < std::size_t{w} * h * 4) return out;
    // Halving keeps the columns taken from the left and from the right apart, so none is scaled
    // twice. Width 10 gives n = 5 and the pairs 0/9 to 4/5; from width 16 on there are eight
    // pairs.
    const std::uint32_t n = w < 16 ? w / 2 : 8;
    for (std::uint32_t i = 0; i < n; ++i) {
        // The denominator stays 8 for narrow pictures too, so their middle is not fully opaque.
        const float factor = (static_cast<float>(i) + 0.5f) / 8.0f;
        for (std::uint32_t y = 0; y < h; ++y) {
            std::uint8_t* row = &out.pixels[std::size_t{y} * w * 4];
            for (const std::uint32_t x : {i, w - 1 - i}) {
                std::uint8_t& alpha = row[std::size_t{x} * 4 + 3];
                // The existing alpha is scaled, not replaced, so transparent pixels stay
                // transparent. Alpha 200 in column 2 becomes 200 · 0.3125 = 62.5, stored as 62.
                alpha = static_cast<std::uint8_t>(static_cast<float>(alpha) * factor);
            }
        }
    }
    return out;
}

// Blend 0.25 gives 1 − 0.0625 · 2.5 = 0.84375. The curve is flat at both ends, so the fade starts
// and stops gently.
float classic_alpha(float blend) { return 1.0f - blend * blend * (3.0f - 2.0f * blend); }

void apply_blend(engine::SystemContext& cx) {
    const auto* look = cx.res<Look>();
    if (look == nullptr) return;
    const float alpha = classic_alpha(look->blend);
    engine::World& world = cx.world();
    // Runs even when the blend is at rest, so a layer spawned later takes on the current opacity
    // too. The comparisons below spare the writes when nothing changes.
    for (const engine::Entity e : world.with<ClassicLayer>()) {
        // The picture's opacity lives in the shared material asset, not in the node, so nodes
        // using the same material would fade together. A handle with no material behind it is
        // skipped.
        if (const auto* node = world.get<ui::UiMaterial>(e)) {
            const auto* assets = cx.res<engine::RenderAssets>();
            const engine::Material* material = assets ? assets->materials.get(node->material) : nullptr;
            if (material != nullptr && material->tint.a != alpha)
                cx.res_mut<engine::RenderAssets>()->materials.get(node->material)->tint.a = alpha;
        }
        if (auto* background = world.get<ui::BackgroundColor>(e); background && background->color.a != alpha)
            background->color.a = alpha;
    }
}

}  // namespace brenlow_3_1::look
