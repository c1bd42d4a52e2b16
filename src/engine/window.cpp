/*
 * Opens an SDL window with its OpenGL context and answers questions about its size and monitor.
 * Opening builds the object step by step, and the destructor copes with a half-built one, so each
 * failure cleans up by dropping it. The scale factor checked at opening is what later converts
 * physical pixels to logical units.
 */
#include "engine/window.hpp"

#include <cmath>

namespace engine {

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
    // The negated comparison also refuses a NaN scale; logical_size later divides by this value.
    if (!(settings.scale_factor > 0.0f) || settings.width <= 0 || settings.height <= 0) {
        error = "window size and scale factor must be positive";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Created only after SDL's video subsystem has started, because the destructor always quits
    // it. From here on, an early return releases whatever exists so far.
    std::unique_ptr<Window> w(new Window());
    w->scale_factor_ = settings.scale_factor;

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // A width of 1280 at a scale of 1.5 opens 1920 pixels wide.
    const int pw = static_cast<int>(std::lround(settings.width * settings.scale_factor));
    const int ph = static_cast<int>(std::lround(settings.height * settings.scale_factor));
    const Uint32 flags = SDL_WINDOW_OPENGL | (settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, pw, ph, flags);
    if (w->window_ == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_ == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    // Frames are paced by the program, not by waiting in the buffer swap.
    SDL_GL_SetSwapInterval(0);
    return w;
}

Window::~Window() {
    // The context goes before its window, and the video subsystem last.
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::pump(Input& input) { pump_events(input); }

PixelSize Window::physical_size() const {
    PixelSize s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

Vec2 Window::logical_size() const {
    const PixelSize s = physical_size();
    return Vec2{static_cast<float>(s.width) / scale_factor_,
                static_cast<float>(s.height) / scale_factor_};
}

std::optional<double> Window::refresh_rate_hz() const {
    // Looked up on every call, so the answer follows the window to another monitor.
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0) return std::nullopt;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0) return std::nullopt;
    if (mode.refresh_rate <= 0) return std::nullopt;
    return static_cast<double>(mode.refresh_rate);
}

void Window::set_title(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
