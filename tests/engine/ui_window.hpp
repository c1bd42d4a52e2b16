// The window, renderer and UI drawer of the UI pixel tests: a 400 × 300 window, or a skipped
// test where no window can be opened.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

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

}  // namespace ui_window

#define OPEN_OR_SKIP(var)                                        \
    std::string why_##var;                                       \
    auto var##_opt = ui_window::open(why_##var);                 \
    if (!var##_opt) GTEST_SKIP() << "no window: " << why_##var;  \
    ui_window::Gfx& var = *var##_opt
