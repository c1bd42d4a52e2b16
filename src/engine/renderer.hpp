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
#include "engine/image.hpp"
#include "engine/window.hpp"
#include "engine/world.hpp"

namespace engine {

enum class SampleFilter : std::uint8_t { Nearest, Linear };
enum class SampleWrap : std::uint8_t { Clamp, Repeat };

// How a picture is sampled when drawn.
struct Sampler {
    SampleFilter filter = SampleFilter::Linear;
    SampleWrap wrap = SampleWrap::Clamp;

    friend bool operator==(const Sampler&, const Sampler&) = default;
};

// A picture to draw. Change it through `replace` (or bump `revision` after writing its pixels
// directly) and the next draw uploads it, under the same handle.
struct ImageAsset {
    Image image;
    Sampler sampler;
    std::uint64_t revision = 0;

    // Takes a new picture; the size may change. Fails (returns false, keeps the old picture)
    // when its buffer does not hold exactly width * height * 4 bytes.
    bool replace(Image picture);

    // The revision since which the pixels are the ones held now. A replace by an equal picture
    // counts as a revision but keeps this, so the GPU copy and what was drawn from the picture
    // stay good: nothing is uploaded or drawn again for a picture drawn anew the same. A revision
    // bumped by hand counts as a change.
    std::uint64_t pixels_revision() const { return replaced_ == revision ? pixels_since_ : revision; }

    // Kept by `replace`: the revision it left and the one at which the pixels last differed.
    std::uint64_t replaced_ = 0;
    std::uint64_t pixels_since_ = 0;
};

// A picture asset; an inconsistent picture (wrong buffer size) gives an empty asset, which
// draws nothing.
ImageAsset make_image(Image picture, Sampler sampler = {});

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

// The world's render assets, made empty the first time they are asked for.
RenderAssets& render_assets(World& world);

// The view of the 2D camera: `position` is the logical point shown at the window's top-left
// corner; the view spans the window's logical size, y downwards.
struct Camera2d {
    Vec2 position;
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
    // Binds the GPU copy of a picture to the active texture unit (uploading it when it changed),
    // for drawing code of its own such as the UI's. False when the picture is missing or cannot
    // be a texture; the empty handle binds a white pixel.
    bool bind_image(Handle<ImageAsset> image, const RenderAssets& assets);
    // Compiles a custom shader ahead of drawing; false with the compiler's log in `error`.
    bool prepare_shader(Handle<ShaderAsset> shader, const RenderAssets& assets, std::string& error);

    // Reads back what has been drawn this frame so far: the window's picture, rows top first,
    // opaque.
    Image capture();
    // Asks for the picture of this frame; it is delivered at `end_frame`, after all draws.
    void request_screenshot(std::function<void(const Image&)> deliver);
    bool has_screenshot_requests() const { return !screenshot_requests_.empty(); }
    // Delivers the requested screenshots and shows the frame.
    void end_frame();

    // Frees the GPU copies of pictures and shaders that are no longer in `assets`.
    void collect(const RenderAssets& assets);

private:
    struct Gpu;
    explicit Renderer(Window& window);
    Window& window_;
    std::unique_ptr<Gpu> gpu_;
    std::vector<std::function<void(const Image&)>> screenshot_requests_;
};

}  // namespace engine
