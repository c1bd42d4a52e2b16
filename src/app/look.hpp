// The two looks of a dialog and the fade between them, the UI scale that fits the 1920 × 1080
// design canvas into the window, and the sharp pixel-art material through which the classic
// picture is drawn.
#pragma once

#include <optional>

#include "engine/app.hpp"
#include "engine/image.hpp"
#include "engine/renderer.hpp"

namespace brenlow_3_1::look {

// The look on screen is the remastered one exactly when `remastered` and `allowed` both hold.
struct Look {
    float blend = 0.0f;       // 0: classic look fully shown, 1: remastered look fully shown
    bool remastered = false;  // the user's choice (F9)
    bool allowed = true;      // the dialog on screen has a remastered rendition

    bool remastered_shown() const { return remastered && allowed; }
    // Where the fade is heading.
    float target() const { return remastered_shown() ? 1.0f : 0.0f; }
};

// Marks the nodes that fade with the classic look: the classic picture and its two black bars.
struct ClassicLayer {};

// A full fade between the looks, in seconds.
inline constexpr float kFadeSeconds = 0.6f;

// The sampler of every picture the program draws scaled: linear filtering, clamped to the edges
// so that no border bleeds in from the opposite side. The sharp material needs the linear filter
// for its one-pixel seams.
inline constexpr engine::Sampler kLinearClamp{engine::SampleFilter::Linear, engine::SampleWrap::Clamp};

// The sharp material's fragment shader: every source pixel a solid square of the scaled size,
// blended only across the one screen pixel on the border between two source pixels.
const char* sharp_shader_source();

// The registered shader of the sharp material (a resource set up by the plugin).
struct SharpShader {
    engine::Handle<engine::ShaderAsset> shader;
};

// A sharp material for `pixels` with the tint (1, 1, 1, 1). Registers the shader first when the
// plugin has not done so.
engine::Handle<engine::Material> add_sharp_material(engine::World& world, engine::Handle<engine::ImageAsset> pixels);

// Adds a sharp material for the image and spawns under `stage` the two black bars and the picture
// node of the classic layer (left 240, 1440 × 1080). Returns the material.
engine::Handle<engine::Material> spawn_classic_layer(engine::World& world, engine::Entity stage,
                                                     engine::Handle<engine::ImageAsset> image);

// Registers the sharp shader, inserts `Look` and adds fit_ui_scale, toggle_look and
// advance_blend then apply_blend to the frame.
void plugin(engine::App& app);

void fit_ui_scale(engine::SystemContext& cx);
void toggle_look(engine::SystemContext& cx);
void advance_blend(engine::SystemContext& cx);
void apply_blend(engine::SystemContext& cx);

// A copy of the picture whose outer columns fade into transparency: the alpha of column i and of
// column w − 1 − i is multiplied by (i + 0.5) / 8 and cut to a whole number, for i below 8 (below
// w / 2 for pictures narrower than 16). Pictures narrower than 2 or without rows come back as
// they are.
engine::Image feather_edges(const engine::Image& picture);

// smoothstep(blend) turned into the classic layer's opacity: 1 − blend²·(3 − 2·blend).
float classic_alpha(float blend);

// `blend` moved towards `target` by dt / 0.6, never past it.
float step_blend(float blend, float target, float dt);

// The UI scale that fits the 1920 × 1080 canvas into a window of the given logical size; none
// when the window has no area (minimised), so the scale is left alone.
std::optional<float> fitted_ui_scale(float logical_width, float logical_height);

}  // namespace brenlow_3_1::look
