// The window, renderer and UI drawer of the UI pixel tests: a 400 × 300 window, or a skipped
// test where no window can be opened.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/image.hpp"
#include "engine/renderer.hpp"
#include "engine/ui/draw.hpp"
#include "engine/window.hpp"

namespace ui_window {

constexpr int kW = 400;
constexpr int kH = 300;

struct Gfx {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::ui::UiRenderer> ui;
    engine::RenderAssets assets;
};

inline std::optional<Gfx> open(std::string& why) {
    engine::WindowSettings s;
    s.title = "ui test";
    s.width = kW;
    s.height = kH;
    Gfx g;
    g.window = engine::Window::open(s, why);
    if (!g.window) return std::nullopt;
    g.renderer = engine::Renderer::create(*g.window, why);
    if (!g.renderer) return std::nullopt;
    g.ui = engine::ui::UiRenderer::create(why);
    if (!g.ui) return std::nullopt;
    return g;
}

// A pixel of a screenshot, without its alpha, and a comparison within a tolerance per channel
// (software OpenGL rounds blends and gradients a step either way).
using Rgb = std::array<int, 3>;

inline Rgb at(const engine::Image& shot, int x, int y) {
    const engine::Rgba p = shot.pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    return {p.r, p.g, p.b};
}

inline ::testing::AssertionResult near(const Rgb& got, const Rgb& want, int tolerance = 2) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(got[c] - want[c]) > tolerance) {
            return ::testing::AssertionFailure() << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ") want ("
                                                 << want[0] << ", " << want[1] << ", " << want[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace ui_window

#define OPEN_OR_SKIP(var)                                        \
    std::string why_##var;                                       \
    auto var##_opt = ui_window::open(why_##var);                 \
    if (!var##_opt) GTEST_SKIP() << "no window: " << why_##var;  \
    ui_window::Gfx& var = *var##_opt
