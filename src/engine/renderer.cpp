/*
 * Draws textured, tinted quads with OpenGL and keeps GPU copies of image and shader assets.
 * begin_frame sets the GL state and view that each draw relies on, and end_frame answers
 * screenshot requests and swaps the buffers. Draws look up their program and texture in caches
 * keyed by asset id, which compile or upload on first use and again when the asset has changed.
 * collect drops cache entries whose asset is gone. All of it needs the window's GL context to be
 * current.
 */
#include "engine/renderer.hpp"

#include "engine/gl.hpp"
#include "engine/log.hpp"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <cstring>
#include <optional>

namespace engine {

namespace {

// One quad from four vertices without vertex buffers: the corner comes from gl_VertexID.
constexpr const char* kVertexShader = R"(#version 330 core
uniform vec4 rect;        // x, y, width, height in logical units
uniform vec2 view_origin; // logical point at the window's top-left corner
uniform vec2 view_size;   // logical size of the view
out vec2 uv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vec2 p = (rect.xy + corner * rect.zw - view_origin) / view_size;
    gl_Position = vec4(p.x * 2.0 - 1.0, 1.0 - p.y * 2.0, 0.0, 1.0);
    uv = corner;
}
)";

// Used for materials without a shader. With the white texture bound the result is the tint alone.
constexpr const char* kPlainFragment = R"(#version 330 core
in vec2 uv;
uniform vec4 tint;
uniform sampler2D pixels;
out vec4 colour;
void main() { colour = texture(pixels, uv) * tint; }
)";

// Custom fragment shaders are linked with the same vertex shader and may leave out `tint` or
// `pixels`: the location is then -1, and OpenGL ignores uniform calls on -1.
struct Program {
    GLuint id = 0;
    GLint rect = -1;
    GLint view_origin = -1;
    GLint view_size = -1;
    GLint tint = -1;
    GLint pixels = -1;
};

struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    std::uint64_t revision = 0;  // the picture's pixels_revision() uploaded
    Sampler sampler;
};

std::optional<Program> link(const std::string& fragment, std::string& error) {
    Program p;
    p.id = gl::link_program(kVertexShader, fragment, error);
    if (p.id == 0) return std::nullopt;
    p.rect = glGetUniformLocation(p.id, "rect");
    p.view_origin = glGetUniformLocation(p.id, "view_origin");
    p.view_size = glGetUniformLocation(p.id, "view_size");
    p.tint = glGetUniformLocation(p.id, "tint");
    p.pixels = glGetUniformLocation(p.id, "pixels");
    return p;
}

// Changes the texture currently bound, so bind first. The filters use no mipmaps because only
// level 0 is uploaded; OpenGL's default minifying filter would leave such a texture incomplete.
void apply_sampler(const Sampler& s) {
    const GLint filter = s.filter == SampleFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = s.wrap == SampleWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Four bytes per pixel: a 2 by 3 picture must hold exactly 24. The casts widen before multiplying,
// so large sizes do not wrap at 32 bits.
bool consistent(const Image& p) {
    return p.pixels.size() == static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4;
}

}  // namespace

// Refuses a picture whose byte count does not fit its size and leaves the asset as it was. Every
// accepted picture raises `revision`, but pixels_since_ moves only when the content differs. From
// revision 0, a first picture gives 1 and 1, an equal one then 2 and 1, a different one 3 and 3.
bool ImageAsset::replace(Image picture) {
    if (!consistent(picture)) return false;
    // Must be worked out before the move below. If `revision` has moved since the last replace(),
    // the picture counts as changed even when its bytes are equal.
    const bool same = replaced_ == revision && revision != 0 && picture.width == image.width &&
                      picture.height == image.height && picture.pixels == image.pixels;
    image = std::move(picture);
    ++revision;
    if (!same) pixels_since_ = revision;
    replaced_ = revision;
    return true;
}

// An inconsistent picture is refused by replace(), so the asset then keeps its initial image and
// only the sampler is set.
ImageAsset make_image(Image picture, Sampler sampler) {
    ImageAsset asset;
    asset.sampler = sampler;
    asset.replace(std::move(picture));
    return asset;
}

// The GL objects of one renderer, plus the camera and view size that begin_frame stores for the
// draws of that frame.
struct Renderer::Gpu {
    GLuint vao = 0;
    GLuint white = 0;
    GLint max_texture_size = 0;
    Program plain;
    // Custom shaders by asset id; a failed compilation is kept (id 0) so that it is reported
    // once, and retried only when the source changes.
    struct Custom {
        std::string source;
        Program program;
        std::string error;
    };
    std::unordered_map<std::uint64_t, Custom> shaders;
    std::unordered_map<std::uint64_t, Texture> textures;
    Camera2d camera;
    Vec2 view_size{1.0f, 1.0f};

    // Returns the plain program for an empty handle, and null with the reason in `error` (if
    // given) when the shader is missing or did not compile. The pointer leads into the cache and
    // holds until that shader is recompiled or collected.
    const Program* program_for(Handle<ShaderAsset> h, const RenderAssets& assets, std::string* error) {
        if (!h) return &plain;
        const ShaderAsset* shader = assets.shaders.get(h);
        if (shader == nullptr) {
            if (error != nullptr) *error = "no such shader";
            return nullptr;
        }
        auto it = shaders.find(h.id);
        if (it == shaders.end() || it->second.source != shader->fragment) {
            // The old program goes before the new source is tried, so a shader whose new source
            // fails has no program at all until its source changes again.
            if (it != shaders.end() && it->second.program.id != 0) glDeleteProgram(it->second.program.id);
            Custom c;
            c.source = shader->fragment;
            if (auto p = link(shader->fragment, c.error)) {
                c.program = *p;
            } else {
                logger("engine::renderer")->error("shader {}: {}", h.id, c.error);
            }
            it = shaders.insert_or_assign(h.id, std::move(c)).first;
        }
        if (it->second.program.id == 0) {
            if (error != nullptr) *error = it->second.error;
            return nullptr;
        }
        return &it->second.program;
    }

    // Binds the picture's texture, uploading its pixels when they changed.
    bool bind_texture(Handle<ImageAsset> h, const RenderAssets& assets) {
        if (!h) {
            glBindTexture(GL_TEXTURE_2D, white);
            return true;
        }
        const ImageAsset* asset = assets.images.get(h);
        if (asset == nullptr) return false;
        const Image& picture = asset->image;
        const auto max = static_cast<std::uint32_t>(max_texture_size);
        // Checked before a cache entry is made, so an unusable picture creates no texture. The
        // byte count matters because OpenGL reads width * height * 4 bytes from the pointer
        // without knowing its length.
        if (picture.width == 0 || picture.height == 0 || picture.width > max || picture.height > max ||
            !consistent(picture)) {
            return false;
        }
        const auto w = static_cast<GLsizei>(picture.width);
        const auto ht = static_cast<GLsizei>(picture.height);
        auto [it, fresh] = textures.try_emplace(h.id);
        Texture& t = it->second;
        if (fresh) glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        if (fresh || t.revision != asset->pixels_revision() || t.width != w || t.height != ht) {
            // Rows are packed without padding. At width 3 a row is 12 bytes, and an alignment of 8
            // left by other code would make OpenGL step 16.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // New storage is allocated only for a new texture or a new size; otherwise the pixels
            // are written into the existing storage.
            if (fresh || t.width != w || t.height != ht) {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, ht, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
            } else {
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, ht, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
            }
            t.width = w;
            t.height = ht;
            t.revision = asset->pixels_revision();
        }
        // Compared apart from the pixels, so a changed sampler alone causes no upload. A new
        // texture always gets its parameters set, even when the sampler equals the default one.
        if (fresh || t.sampler != asset->sampler) {
            apply_sampler(asset->sampler);
            t.sampler = asset->sampler;
        }
        return true;
    }
};

Renderer::Renderer(Window& window) : window_(window), gpu_(std::make_unique<Gpu>()) {}

std::unique_ptr<Renderer> Renderer::create(Window& window, std::string& error) {
    // epoxy gives the version as major * 10 + minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available";
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer(window));
    Gpu& g = *r->gpu_;
    auto plain = link(kPlainFragment, error);
    // The half-built renderer is destroyed here; its ids are still 0, which the destructor skips.
    if (!plain) return nullptr;
    g.plain = *plain;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &g.max_texture_size);
    // Holds no attributes, but the core profile draws nothing without a bound vertex array.
    glGenVertexArrays(1, &g.vao);
    glGenTextures(1, &g.white);
    glBindTexture(GL_TEXTURE_2D, g.white);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    apply_sampler(Sampler{SampleFilter::Nearest, SampleWrap::Clamp});
    return r;
}

// Deletes the GL objects, so the context they were made in must still be current at this point.
Renderer::~Renderer() {
    Gpu& g = *gpu_;
    for (auto& [id, t] : g.textures) glDeleteTextures(1, &t.id);
    for (auto& [id, c] : g.shaders) {
        if (c.program.id != 0) glDeleteProgram(c.program.id);
    }
    if (g.plain.id != 0) glDeleteProgram(g.plain.id);
    if (g.white != 0) glDeleteTextures(1, &g.white);
    if (g.vao != 0) glDeleteVertexArrays(1, &g.vao);
}

void Renderer::begin_frame(Color clear, const Camera2d& camera) {
    Gpu& g = *gpu_;
    const PixelSize size = window_.physical_size();
    // The viewport is in physical pixels while the projection uses logical units, so rects keep
    // their place and proportions at any display scale.
    glViewport(0, 0, size.width, size.height);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Colours are blended with straight alpha, but alpha itself adds up by coverage: 0.5 over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA for both would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(g.vao);
    glActiveTexture(GL_TEXTURE0);
    g.camera = camera;
    const Vec2 logical = window_.logical_size();
    // A minimised window has no size; keep the projection finite.
    g.view_size = Vec2{logical.x > 0.0f ? logical.x : 1.0f, logical.y > 0.0f ? logical.y : 1.0f};
}

void Renderer::draw(const Rect& rect, Handle<Material> material, const RenderAssets& assets) {
    if (const Material* m = assets.materials.get(material)) draw(rect, *m, assets);
}

// A quad whose shader or texture cannot be used is left out without a message. Uniform values
// belong to a program, so all are set again for each draw.
void Renderer::draw(const Rect& rect, const Material& material, const RenderAssets& assets) {
    Gpu& g = *gpu_;
    const Program* p = g.program_for(material.shader, assets, nullptr);
    if (p == nullptr) return;
    if (!g.bind_texture(material.texture, assets)) return;
    glUseProgram(p->id);
    glUniform4f(p->rect, rect.x, rect.y, rect.width, rect.height);
    // With the camera at x = 100 and a view 800 wide, a rect at x = 300 lands at (300 - 100) / 800
    // = 0.25 of the width, which is -0.5 in clip space.
    glUniform2f(p->view_origin, g.camera.position.x, g.camera.position.y);
    glUniform2f(p->view_size, g.view_size.x, g.view_size.y);
    glUniform4f(p->tint, material.tint.r, material.tint.g, material.tint.b, material.tint.a);
    // Unit 0 is the one begin_frame made active and bind_texture binds to.
    glUniform1i(p->pixels, 0);
    // Vertex ids 0 to 3 give the corners (0,0), (1,0), (0,1) and (1,1), two triangles that fill
    // the rect.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Binds to whichever texture unit is active. An empty handle binds the white texture and counts as
// success.
bool Renderer::bind_image(Handle<ImageAsset> image, const RenderAssets& assets) {
    return gpu_->bind_texture(image, assets);
}

// Compiles ahead of the first draw. For a source that already failed, the stored message is
// returned without compiling again.
bool Renderer::prepare_shader(Handle<ShaderAsset> shader, const RenderAssets& assets, std::string& error) {
    return gpu_->program_for(shader, assets, &error) != nullptr;
}

// Reads the frame drawn so far, so it belongs before the swap, after which the back buffer's
// content is undefined. A window without a size gives an empty picture.
Image Renderer::capture() {
    const PixelSize size = window_.physical_size();
    Image shot;
    if (size.width <= 0 || size.height <= 0) return shot;
    shot.width = static_cast<std::uint32_t>(size.width);
    shot.height = static_cast<std::uint32_t>(size.height);
    const std::size_t row = static_cast<std::size_t>(size.width) * 4;
    std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(size.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    // OpenGL reads the bottom row first; pictures here start at the top. The window is opaque,
    // whatever alpha the framebuffer kept.
    shot.pixels.resize(bottom_up.size());
    for (int y = 0; y < size.height; ++y) {
        // With height 3, row 0 of the result comes from row 2 of the buffer.
        std::memcpy(shot.pixels.data() + static_cast<std::size_t>(y) * row,
                    bottom_up.data() + static_cast<std::size_t>(size.height - 1 - y) * row, row);
    }
    for (std::size_t i = 3; i < shot.pixels.size(); i += 4) shot.pixels[i] = 255;
    return shot;
}

void Renderer::request_screenshot(std::function<void(const Image&)> deliver) {
    screenshot_requests_.push_back(std::move(deliver));
}

void Renderer::end_frame() {
    if (!screenshot_requests_.empty()) {
        // Moved out first so that a callback may request another screenshot: that one joins the
        // emptied list and is answered by the next end_frame, without disturbing the loop.
        auto requests = std::move(screenshot_requests_);
        screenshot_requests_.clear();
        const Image shot = capture();
        for (auto& deliver : requests) deliver(shot);
    }
    window_.swap();
}

// Looks each cached id up in the assets and deletes the GL object when it is gone. Erasing returns
// the next iterator, so the loop advances by itself only for entries it keeps.
void Renderer::collect(const RenderAssets& assets) {
    Gpu& g = *gpu_;
    for (auto it = g.textures.begin(); it != g.textures.end();) {
        if (!assets.images.contains(Handle<ImageAsset>{it->first})) {
            glDeleteTextures(1, &it->second.id);
            it = g.textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = g.shaders.begin(); it != g.shaders.end();) {
        if (!assets.shaders.contains(Handle<ShaderAsset>{it->first})) {
            if (it->second.program.id != 0) glDeleteProgram(it->second.program.id);
            it = g.shaders.erase(it);
        } else {
            ++it;
        }
    }
}

// Creates the resource on first use, so callers need not depend on window_plugin having added it.
RenderAssets& render_assets(World& world) {
    if (!world.has_resource<RenderAssets>()) world.insert_resource(RenderAssets{});
    return *world.resource_mut<RenderAssets>();
}

}  // namespace engine
