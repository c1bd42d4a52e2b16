// The 2D renderer: textured quads through an orthographic camera in logical window units, over
// OpenGL 3.3 core.
//
// Pictures, shaders and materials are assets (engine/assets.hpp) kept in `RenderAssets`; the
// renderer holds only their GPU copies and refreshes a texture when its picture's revision
// changes, so a picture can be replaced in place under the same handle.
//
// A custom material is a fragment shader in GLSL 330 core with this interface:
//
//     in vec2 uv;               // 0..1 across the quad, (0, 0) at its top-left corner
//     uniform vec4 tint;        // the material's tint
//     uniform sampler2D pixels; // the material's picture with the picture's own sampler
//     out vec4 colour;
//
// The quad is rasterised normally, so the screen-space derivatives (dFdx, dFdy, fwidth) of uv
// and of anything computed from it are available.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets.hpp"
#include "engine/color.hpp"
#include "engine/window.hpp"

namespace engine {

enum class Filter : std::uint8_t { Nearest, Linear };
enum class Wrap : std::uint8_t { Clamp, Repeat };

struct Sampler {
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;

    friend bool operator==(const Sampler&, const Sampler&) = default;
};

// An RGBA picture, 8 bits per channel, rows top first. Change the pixels through `replace` (or
// bump `revision` after writing `rgba` directly) and the next draw uploads them.
struct ImageAsset {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    Sampler sampler;
    std::uint64_t revision = 0;

    // Takes new pixels; the size may change. Fails (returns false, keeps the old pixels) when
    // the buffer does not hold exactly width * height * 4 bytes.
    bool replace(int new_width, int new_height, std::vector<std::uint8_t> pixels);
};

// Makes a picture asset; `rgba` must hold width * height * 4 bytes, else the picture is empty.
ImageAsset make_image(int width, int height, std::vector<std::uint8_t> rgba, Sampler sampler = {});

// The fragment stage of a custom material (see the interface above).
struct ShaderAsset {
    std::string fragment;
};

struct Material {
    Handle<ShaderAsset> shader;     // empty: the built-in shader, picture times tint
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    Handle<ImageAsset> texture;     // empty: a white pixel
};

struct RenderAssets {
    Assets<ImageAsset> images;
    Assets<ShaderAsset> shaders;
    Assets<Material> materials;
};

// The view of the 2D camera: `position` is the logical point shown at the window's top-left
// corner; the view spans the window's logical size, y downwards.
struct Camera2d {
    Vec2 position;
};

// The window's picture as rendered: RGBA, 8 bits per channel, rows top first.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class Renderer {
public:
    // Needs the window's GL context current on the calling thread.
    static std::unique_ptr<Renderer> create(Window& window, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the window and sets the camera for the draws of this frame.
    void begin_frame(Color clear, const Camera2d& camera = {});
    // Draws the material over `rect` (logical units). Nothing is drawn when the material, its
    // picture or its shader is missing or the shader does not compile.
    void draw(const Rect& rect, Handle<Material> material, const RenderAssets& assets);
    void draw(const Rect& rect, const Material& material, const RenderAssets& assets);
    // Compiles a custom shader ahead of drawing; false with the compiler's log in `error`.
    bool prepare_shader(Handle<ShaderAsset> shader, const RenderAssets& assets, std::string& error);

    // Reads back what has been drawn this frame so far.
    Screenshot capture();
    // Asks for the picture of this frame; it is delivered at `end_frame`, after all draws.
    void request_screenshot(std::function<void(Screenshot)> deliver);
    // Delivers the requested screenshots and shows the frame.
    void end_frame();

    // Frees the GPU copies of pictures and shaders that are no longer in `assets`.
    void collect(const RenderAssets& assets);

private:
    struct Gpu;
    explicit Renderer(Window& window);
    Window& window_;
    std::unique_ptr<Gpu> gpu_;
    std::vector<std::function<void(Screenshot)>> screenshot_requests_;
};

}  // namespace engine
