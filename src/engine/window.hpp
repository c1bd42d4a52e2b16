// The one window of the program: an SDL window with an OpenGL 3.3 core context, its sizes and
// the refresh rate of the monitor that shows it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/color.hpp"
#include "engine/input.hpp"

namespace engine {

struct WindowSettings {
    std::string title = "engine";
    // Size in logical units; the window has width * scale_factor physical pixels across.
    int width = 1280;
    int height = 720;
    // Physical pixels per logical unit.
    float scale_factor = 1.0f;
    bool visible = true;
};

struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

class Window {
public:
    // Opens the window and makes its GL context current on the calling thread. On failure the
    // result is empty and `error` says why (no display, no OpenGL 3.3 ...).
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts a new input frame and moves every pending SDL event into `input`.
    void pump(Input& input);

    // Size of the drawable area in physical pixels.
    PixelSize physical_size() const;
    float scale_factor() const { return scale_factor_; }
    // The physical size divided by the scale factor.
    Vec2 logical_size() const;
    // Refresh rate of the monitor that currently shows the window, in hertz. Empty when SDL
    // cannot tell (a virtual display reports 0 Hz): never divide by a rate that is not there.
    std::optional<double> refresh_rate_hz() const;

    void set_title(const std::string& title);
    void swap();
    SDL_Window* sdl_window() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    float scale_factor_ = 1.0f;
};

}  // namespace engine
