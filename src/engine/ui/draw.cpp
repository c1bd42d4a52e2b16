#include "engine/ui/draw.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/log.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

namespace {

// A primitive is six texels of the primitive buffer:
//   0 box x, y, width, height (logical window units)   1 corner radii tl, tr, br, bl
//   2 clip x0, y0, x1, y1                               3 colour (fill, tint or text)
//   4 mask (0 box, 1 border ring, 2 shadow), fill (0 colour, 1 picture, 2 glyph, 3 linear,
//     4 radial), shadow sigma or first stop, stop count
//   5 ring: border widths l, t, r, b; picture and glyph: uv rectangle; linear: angle, colour
//     space; radial: centre x, y, colour space
// Gradient stops are two texels each in the stop buffer: colour, then (position 0..1, hint).
constexpr int kTexelsPerPrim = 6;

enum Mask { kBox = 0, kRing = 1, kShadow = 2 };
enum Fill { kColour = 0, kPicture = 1, kGlyph = 2, kLinear = 3, kRadial = 4 };

// The vertex stage reads the primitive once per corner and hands it on unchanged (flat), so
// fragments read no buffer except the gradient stops.
constexpr const char* kVertex = R"(#version 330 core
uniform samplerBuffer prims;
uniform vec2 view_size;
flat out vec4 box;
flat out vec4 radii;
flat out vec4 clip;
flat out vec4 tint;
flat out vec4 kind;
flat out vec4 extra;
out vec2 pos;
const vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(1, 0), vec2(1, 1), vec2(0, 1));
void main() {
    int base = (gl_VertexID / 6) * 6;
    vec2 corner = corners[gl_VertexID % 6];
    box = texelFetch(prims, base);
    radii = texelFetch(prims, base + 1);
    clip = texelFetch(prims, base + 2);
    tint = texelFetch(prims, base + 3);
    kind = texelFetch(prims, base + 4);
    extra = texelFetch(prims, base + 5);
    // Room for the antialiased edge, and for the blur of a shadow; glyphs lie on whole pixels.
    float grow = kind.x == 2.0 ? 3.0 * kind.z + 1.0 : (kind.y == 2.0 ? 0.0 : 1.0);
    vec2 p = box.xy - grow + corner * (box.zw + 2.0 * grow);
    p = clamp(p, clip.xy, max(clip.xy, clip.zw));
    pos = p;
    vec2 ndc = p / view_size;
    gl_Position = vec4(ndc.x * 2.0 - 1.0, 1.0 - ndc.y * 2.0, 0.0, 1.0);
}
)";

// The fragment stage is built once per kind of primitive (VARIANT): the software rasterisers
// run every branch of a shader for every fragment, so one shader for all kinds would make each
// glyph pay for the gradients and the shadows.
constexpr const char* kFragment = R"(
#define BOX 0
#define RING 1
#define PICTURE 2
#define GLYPH 3
#define GRADIENT 4
#define GRADIENT_OKLAB 5
#define SHADOW 6
flat in vec4 box;
flat in vec4 radii;
flat in vec4 clip;
flat in vec4 tint;
flat in vec4 kind;
flat in vec4 extra;
in vec2 pos;
uniform samplerBuffer stops;
uniform sampler2D pixels;
uniform sampler2D glyphs;
uniform float px;
out vec4 colour;

// Signed distance to a box with a circular radius per corner (tl, tr, br, bl); y grows down.
float sd_box(vec2 p, vec2 half_size, vec4 r) {
    float rad = p.x < 0.0 ? (p.y < 0.0 ? r.x : r.w) : (p.y < 0.0 ? r.y : r.z);
    vec2 q = abs(p) - half_size + rad;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - rad;
}

// The blurred box: the box convolved with a Gaussian of deviation sigma. Across x the integral
// has a closed form (for each row of the box, the distance between its rounded ends); along y
// it is summed over a few rows within three deviations of the point.
// Abramowitz and Stegun 7.1.27 (error below 5e-4, no exponential), for both ends of a row.
vec2 erf2(vec2 x) {
    vec2 s = sign(x);
    vec2 a = abs(x);
    vec2 q = 1.0 + (0.278393 + (0.230389 + 0.078108 * (a * a)) * a) * a;
    q *= q;
    return s - s / (q * q);
}
float row_cover(float x, float y, float sigma, float r, vec2 half_size) {
    float delta = min(half_size.y - r - abs(y), 0.0);
    float half_row = half_size.x - r + sqrt(max(0.0, r * r - delta * delta));
    vec2 e = erf2((vec2(x) + vec2(half_row, -half_row)) * (0.70710678 / sigma));
    return 0.5 * (e.x - e.y);
}
float shadow_cover(vec2 p, vec2 half_size, vec4 radii, float sigma) {
    float r = p.x < 0.0 ? (p.y < 0.0 ? radii.x : radii.w) : (p.y < 0.0 ? radii.y : radii.z);
    float low = p.y - half_size.y;
    float high = p.y + half_size.y;
    float start = clamp(-3.0 * sigma, low, high);
    float end = clamp(3.0 * sigma, low, high);
    float step = (end - start) / 4.0;
    float y = start + 0.5 * step;
    float sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        float g = exp(-0.5 * y * y / (sigma * sigma)) / (2.50662827 * sigma);
        sum += row_cover(p.x, p.y - y, sigma, r, half_size) * g * step;
        y += step;
    }
    return sum;
}

vec3 to_linear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}
vec3 to_srgb(vec3 c) {
    c = max(c, vec3(0.0));
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
vec3 to_oklab(vec3 srgb) {
    vec3 c = to_linear(srgb);
    float l = 0.4122214708 * c.r + 0.5363325363 * c.g + 0.0514459929 * c.b;
    float m = 0.2119034982 * c.r + 0.6806995451 * c.g + 0.1073969566 * c.b;
    float s = 0.0883024619 * c.r + 0.2817188376 * c.g + 0.6299787005 * c.b;
    l = pow(l, 1.0 / 3.0); m = pow(m, 1.0 / 3.0); s = pow(s, 1.0 / 3.0);
    return vec3(0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
                1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
                0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s);
}
vec3 from_oklab(vec3 lab) {
    float l = lab.x + 0.3963377774 * lab.y + 0.2158037573 * lab.z;
    float m = lab.x - 0.1055613458 * lab.y - 0.0638541728 * lab.z;
    float s = lab.x - 0.0894841775 * lab.y - 1.2914855480 * lab.z;
    l = l * l * l; m = m * m * m; s = s * s * s;
    return to_srgb(vec3(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
                        -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
                        -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s));
}

vec4 gradient(float t, int first_stop, int count) {
    vec4 c0 = texelFetch(stops, first_stop * 2);
    vec4 p0 = texelFetch(stops, first_stop * 2 + 1);
    if (t <= p0.x || count == 1) return c0;
    for (int i = 1; i < count; ++i) {
        vec4 c1 = texelFetch(stops, (first_stop + i) * 2);
        vec4 p1 = texelFetch(stops, (first_stop + i) * 2 + 1);
        if (t < p1.x) {
            float f = p1.x > p0.x ? (t - p0.x) / (p1.x - p0.x) : 1.0;
            float h = clamp(p0.y, 0.001, 0.999);
            if (abs(h - 0.5) > 1e-6) f = pow(f, log(0.5) / log(h));
#if VARIANT == GRADIENT_OKLAB
            return vec4(from_oklab(mix(to_oklab(c0.rgb), to_oklab(c1.rgb), f)), mix(c0.a, c1.a, f));
#else
            return mix(c0, c1, f);
#endif
        }
        c0 = c1;
        p0 = p1;
    }
    return c0;
}

void main() {
#if VARIANT == GLYPH
    // Its quad is its bitmap on whole pixels (and within the clip).
    vec2 uv = mix(extra.xy, extra.zw, (pos - box.xy) / box.zw);
    colour = vec4(tint.rgb, tint.a * texture(glyphs, uv).r);
#else
    vec2 half_size = box.zw * 0.5;
    vec2 centre = box.xy + half_size;
    float d = sd_box(pos - centre, half_size, radii);
#if VARIANT == SHADOW
    float sigma = kind.z;
    float cover;
    // Deep inside or far outside the blurred box nothing needs summing.
    if (sigma <= 0.001 || d > 3.0 * sigma) {
        cover = clamp(0.5 - d * px, 0.0, 1.0);
    } else if (d < -3.0 * sigma) {
        cover = 1.0;
    } else {
        cover = shadow_cover(pos - centre, half_size, radii, sigma);
    }
#else
    float cover = clamp(0.5 - d * px, 0.0, 1.0);
#endif
#if VARIANT == RING
    vec4 w = extra;  // l, t, r, b
    vec2 inner_half = half_size - 0.5 * vec2(w.x + w.z, w.y + w.w);
    if (inner_half.x > 0.0 && inner_half.y > 0.0) {
        vec2 inner_centre = centre + 0.5 * vec2(w.x - w.z, w.y - w.w);
        vec4 inner_r = max(radii - vec4(max(w.x, w.y), max(w.z, w.y), max(w.z, w.w), max(w.x, w.w)), 0.0);
        float di = sd_box(pos - inner_centre, inner_half, inner_r);
        cover *= clamp(0.5 + di * px, 0.0, 1.0);
    }
#endif
    vec4 c = tint;
#if VARIANT == PICTURE
    vec2 uv = mix(extra.xy, extra.zw, (pos - box.xy) / box.zw);
    c = texture(pixels, uv) * tint;
#elif VARIANT == GRADIENT || VARIANT == GRADIENT_OKLAB
    float t;
    if (kind.y == 3.0) {
        float a = extra.x;
        vec2 dir = vec2(sin(a), -cos(a));
        float len = abs(box.z * sin(a)) + abs(box.w * cos(a));
        t = dot(pos - centre, dir) / max(len, 1e-6) + 0.5;
    } else {
        vec2 o = extra.xy;
        vec2 far = max(abs(box.xy - o), abs(box.xy + box.zw - o));
        t = length(pos - o) / max(length(far), 1e-6);
    }
    c = gradient(t, int(kind.z), int(kind.w));
#endif
    colour = vec4(c.rgb, c.a * cover);
#endif
}
)";

GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = log.c_str();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The fragment variants (VARIANT in the shader).
enum Variant { kVBox = 0, kVRing, kVPicture, kVGlyph, kVGradient, kVGradientOklab, kVShadow, kVariants };

struct Program {
    GLuint id = 0;
    GLint prims = -1, stops = -1, pixels = -1, glyphs = -1, view = -1, px = -1;
};

std::optional<Program> link(int variant, std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertex, error);
    if (vs == 0) return std::nullopt;
    const GLuint fs =
        compile(GL_FRAGMENT_SHADER, "#version 330 core\n#define VARIANT " + std::to_string(variant) + "\n" + kFragment, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return std::nullopt;
    }
    Program p;
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        glGetProgramiv(p.id, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(p.id, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = log.c_str();
        glDeleteProgram(p.id);
        return std::nullopt;
    }
    p.prims = glGetUniformLocation(p.id, "prims");
    p.stops = glGetUniformLocation(p.id, "stops");
    p.pixels = glGetUniformLocation(p.id, "pixels");
    p.glyphs = glGetUniformLocation(p.id, "glyphs");
    p.view = glGetUniformLocation(p.id, "view_size");
    p.px = glGetUniformLocation(p.id, "px");
    // Fixed texture units: pictures 0, glyph atlas 2, primitives 3, gradient stops 4.
    glUseProgram(p.id);
    glUniform1i(p.pixels, 0);
    glUniform1i(p.glyphs, 2);
    glUniform1i(p.prims, 3);
    glUniform1i(p.stops, 4);
    glUseProgram(0);
    return p;
}

struct Prim {
    float t[kTexelsPerPrim * 4];
};

// A run of primitives drawn with one program and one picture, or one custom-material node.
struct Batch {
    enum class Kind { Prims, Material } kind = Kind::Prims;
    int variant = kVBox;
    int first = 0;
    int count = 0;
    Handle<ImageAsset> picture;
    // material
    Rect rect;
    Rect clip;
    Handle<Material> material;
};

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

float clamp_radius(float r, float limit) { return std::clamp(std::isnan(r) ? 0.0f : r, 0.0f, limit); }

}  // namespace

struct UiRenderer::Gpu {
    Program programs[kVariants];
    GLuint vao = 0;
    GLuint prim_buffer = 0, prim_texture = 0;
    GLuint stop_buffer = 0, stop_texture = 0;
    GLuint atlas = 0;
    std::uint64_t atlas_revision = 0;
    GLint max_texels = 65536;

    std::vector<Prim> prims;
    std::vector<float> stops;
    std::vector<Batch> batches;
    std::size_t last = 0;
    std::size_t last_batches = 0;

    ~Gpu() {
        // Without a current context (the window went first) the objects went with the context.
        if (SDL_GL_GetCurrentContext() == nullptr) return;
        for (const Program& p : programs)
            if (p.id != 0) glDeleteProgram(p.id);
        if (vao != 0) glDeleteVertexArrays(1, &vao);
        if (prim_texture != 0) glDeleteTextures(1, &prim_texture);
        if (stop_texture != 0) glDeleteTextures(1, &stop_texture);
        if (prim_buffer != 0) glDeleteBuffers(1, &prim_buffer);
        if (stop_buffer != 0) glDeleteBuffers(1, &stop_buffer);
        if (atlas != 0) glDeleteTextures(1, &atlas);
    }

    // ---- building the primitives of a frame ----

    Rect clip;  // of the node being drawn

    void push(int variant, const Rect& box, const float radii[4], const Color& c, int mask, int fill, float z, float w,
              const float extra[4], Handle<ImageAsset> pic = {}) {
        if (box.width <= 0.0f || box.height <= 0.0f) return;
        if (clip.width <= 0.0f || clip.height <= 0.0f) return;
        // Whole primitive outside its clip (with the blur's reach): nothing to draw.
        const float reach = mask == kShadow ? 3.0f * z + 1.0f : 1.0f;
        if (box.x - reach >= clip.x + clip.width || box.y - reach >= clip.y + clip.height ||
            box.x + box.width + reach <= clip.x || box.y + box.height + reach <= clip.y) {
            return;
        }
        if (batches.empty() || batches.back().kind != Batch::Kind::Prims || batches.back().variant != variant ||
            batches.back().picture != pic) {
            batches.push_back(Batch{Batch::Kind::Prims, variant, static_cast<int>(prims.size()), 0, pic, {}, {}, {}});
        }
        Prim p{};
        const float values[] = {box.x, box.y, box.width, box.height,
                                radii[0], radii[1], radii[2], radii[3],
                                clip.x, clip.y, clip.x + clip.width, clip.y + clip.height,
                                c.r, c.g, c.b, c.a,
                                static_cast<float>(mask), static_cast<float>(fill), z, w,
                                extra[0], extra[1], extra[2], extra[3]};
        std::copy(std::begin(values), std::end(values), p.t);
        prims.push_back(p);
        ++batches.back().count;
    }

    // Pushes a primitive once per piece of its box (each a clip of its own), so that the
    // fragments of a piece that cannot change are not shaded by an expensive variant.
    void push_pieces(int variant, const Rect& box, const float radii[4], const Color& c, int mask, float z,
                     const float extra[4], const Rect* pieces, int count) {
        const Rect node_clip = clip;
        for (int i = 0; i < count; ++i) {
            clip = intersect(node_clip, pieces[i]);
            push(variant, box, radii, c, mask, kColour, z, 0.0f, extra);
        }
        clip = node_clip;
    }

    // A border is drawn only along the edges: strips as deep as the border or the corner radius.
    void push_ring(const Rect& r, const float radii[4], const Color& c, const float widths[4]) {
        const float top = std::max({widths[1], radii[0], radii[1]}) + 1.0f;
        const float bottom = std::max({widths[3], radii[3], radii[2]}) + 1.0f;
        const float left = std::max({widths[0], radii[0], radii[3]}) + 1.0f;
        const float right = std::max({widths[2], radii[1], radii[2]}) + 1.0f;
        const float middle = r.height - top - bottom;
        if (middle <= 0.0f || left + right >= r.width) {
            push(kVRing, r, radii, c, kRing, kColour, 0.0f, 0.0f, widths);
            return;
        }
        // One unit outside the box for the antialiased edge.
        const Rect pieces[] = {{r.x - 1.0f, r.y - 1.0f, r.width + 2.0f, top + 1.0f},
                               {r.x - 1.0f, r.y + r.height - bottom, r.width + 2.0f, bottom + 1.0f},
                               {r.x - 1.0f, r.y + top, left + 1.0f, middle},
                               {r.x + r.width - right, r.y + top, right + 1.0f, middle}};
        push_pieces(kVRing, r, radii, c, kRing, 0.0f, widths, pieces, 4);
    }

    // A blurred shadow's middle, three deviations inside its box, is plain colour; only the band
    // around the edges needs the blur.
    void push_shadow(const Rect& box, const float radii[4], const Color& c, float sigma) {
        const float zero[4] = {0, 0, 0, 0};
        const float reach = 3.0f * sigma + 1.0f;
        const float inset = 3.0f * sigma + std::max({radii[0], radii[1], radii[2], radii[3]}) + 1.0f;
        const Rect inner{box.x + inset, box.y + inset, box.width - 2.0f * inset, box.height - 2.0f * inset};
        if (sigma <= 0.001f || inner.width <= 0.0f || inner.height <= 0.0f) {
            push(kVShadow, box, radii, c, kShadow, kColour, sigma, 0.0f, zero);
            return;
        }
        const Rect outer{box.x - reach, box.y - reach, box.width + 2.0f * reach, box.height + 2.0f * reach};
        const Rect band[] = {{outer.x, outer.y, outer.width, inner.y - outer.y},
                             {outer.x, inner.y + inner.height, outer.width, outer.y + outer.height - inner.y - inner.height},
                             {outer.x, inner.y, inner.x - outer.x, inner.height},
                             {inner.x + inner.width, inner.y, outer.x + outer.width - inner.x - inner.width, inner.height}};
        push_pieces(kVShadow, box, radii, c, kShadow, sigma, zero, band, 4);
        push_pieces(kVBox, box, zero, c, kBox, 0.0f, zero, &inner, 1);
    }

    void push_gradient(const Rect& box, const float radii[4], const Gradient& g) {
        const std::vector<ColorStop>& s = g.kind == Gradient::Kind::Linear ? g.linear.stops : g.radial.stops;
        if (s.empty()) return;
        const int first = static_cast<int>(stops.size() / 8);
        float last_pos = -1e30f;
        for (const ColorStop& stop : s) {
            // Stops never go back: a stop before the one preceding it sits on it, as in CSS.
            const float position = std::max(stop.position / 100.0f, last_pos);
            last_pos = position;
            const float texels[] = {stop.color.r, stop.color.g, stop.color.b, stop.color.a, position, stop.hint, 0.0f,
                                    0.0f};
            stops.insert(stops.end(), std::begin(texels), std::end(texels));
        }
        const ColorSpace space = g.kind == Gradient::Kind::Linear ? g.linear.space : g.radial.space;
        const int variant = space == ColorSpace::Oklab ? kVGradientOklab : kVGradient;
        if (g.kind == Gradient::Kind::Linear) {
            const float extra[4] = {g.linear.angle, 0.0f, 0.0f, 0.0f};
            push(variant, box, radii, Color{}, kBox, kLinear, static_cast<float>(first), static_cast<float>(s.size()), extra);
        } else {
            const float extra[4] = {box.x + box.width * g.radial.center.x / 100.0f,
                                    box.y + box.height * g.radial.center.y / 100.0f, 0.0f, 0.0f};
            push(variant, box, radii, Color{}, kBox, kRadial, static_cast<float>(first), static_cast<float>(s.size()), extra);
        }
    }

    void push_text(World& w, const FrameItem& it, const Node& n, float s, const Text& text) {
        const TextLayout* tl = w.get<TextLayout>(it.entity);
        if (tl == nullptr || tl->glyphs.empty()) return;
        const float k = it.scale;
        const float content_x = it.rect.x + (n.border.left + n.padding.left) * s * k;
        const float content_y = it.rect.y + (n.border.top + n.padding.top) * s * k;
        const float content_w = it.rect.width - (n.border.left + n.border.right + n.padding.left + n.padding.right) * s * k;
        const float justify = text.justify == TextJustify::Center ? 0.5f : text.justify == TextJustify::Right ? 1.0f : 0.0f;
        const float zero[4] = {0, 0, 0, 0};
        constexpr float kInv = 1.0f / static_cast<float>(GlyphCache::kAtlasSize);
        auto glyphs = [&](Vec2 offset, const Color& colour) {
            if (colour.a <= 0.0f) return;
            for (const PlacedGlyph& g : tl->glyphs) {
                const float line_w = g.line < tl->lines.size() ? tl->lines[g.line].width : 0.0f;
                const float shift = std::round((content_w / k - line_w) * justify);
                const Rect box{std::round(content_x + offset.x) + (g.x + shift) * k, std::round(content_y + offset.y) + g.y * k,
                               static_cast<float>(g.glyph->width) * k, static_cast<float>(g.glyph->height) * k};
                const float uv[4] = {static_cast<float>(g.glyph->atlas_x) * kInv, static_cast<float>(g.glyph->atlas_y) * kInv,
                                     static_cast<float>(g.glyph->atlas_x + g.glyph->width) * kInv,
                                     static_cast<float>(g.glyph->atlas_y + g.glyph->height) * kInv};
                push(kVGlyph, box, zero, colour, kBox, kGlyph, 0.0f, 0.0f, uv);
            }
        };
        if (const TextShadow* sh = w.get<TextShadow>(it.entity))
            glyphs(Vec2{sh->offset.x * s * k, sh->offset.y * s * k}, sh->color);
        glyphs(Vec2{}, text.color);
    }

    void build(World& w, const RenderAssets& assets) {
        prims.clear();
        stops.clear();
        batches.clear();
        const UiFrame* frame = w.resource<UiFrame>();
        if (frame == nullptr) return;
        const UiScale* scale_res = w.resource<UiScale>();
        const float s = scale_res != nullptr && scale_res->scale > 0.0f ? scale_res->scale : 1.0f;
        const float zero[4] = {0, 0, 0, 0};
        for (const FrameItem& it : frame->items) {
            const Node* n = w.get<Node>(it.entity);
            if (n == nullptr) continue;
            clip = it.clip;
            const Rect& r = it.rect;
            const float k = s * it.scale;
            const float limit = std::min(r.width, r.height) * 0.5f;
            float radii[4] = {0, 0, 0, 0};
            if (const CornerRadius* cr = w.get<CornerRadius>(it.entity)) {
                const float given[4] = {cr->top_left, cr->top_right, cr->bottom_right, cr->bottom_left};
                for (int i = 0; i < 4; ++i) radii[i] = clamp_radius(given[i] * k, limit);
            }
            if (const BoxShadow* sh = w.get<BoxShadow>(it.entity); sh != nullptr && sh->color.a > 0.0f) {
                const float spread = sh->spread * k;
                const Rect box{r.x + sh->x * k - spread, r.y + sh->y * k - spread, r.width + 2.0f * spread,
                               r.height + 2.0f * spread};
                const float shadow_limit = std::min(box.width, box.height) * 0.5f;
                float sr[4];
                for (int i = 0; i < 4; ++i) sr[i] = radii[i] > 0.0f ? clamp_radius(radii[i] + spread, shadow_limit) : 0.0f;
                push_shadow(box, sr, sh->color, std::max(sh->blur, 0.0f) * 0.5f * k);
            }
            if (const BackgroundColor* bg = w.get<BackgroundColor>(it.entity); bg != nullptr && bg->color.a > 0.0f)
                push(kVBox, r, radii, bg->color, kBox, kColour, 0.0f, 0.0f, zero);
            if (const BackgroundGradient* gs = w.get<BackgroundGradient>(it.entity))
                for (const Gradient& g : gs->gradients) push_gradient(r, radii, g);
            if (const UiMaterial* m = w.get<UiMaterial>(it.entity); m != nullptr && m->material) {
                batches.push_back(Batch{Batch::Kind::Material, 0, 0, 0, {}, r, clip, m->material});
            }
            if (const UiImage* img = w.get<UiImage>(it.entity)) {
                const float uv[4] = {0, 0, 1, 1};
                if (!img->image) {
                    push(kVBox, r, radii, img->tint, kBox, kColour, 0.0f, 0.0f, zero);
                } else if (assets.images.contains(img->image)) {
                    push(kVPicture, r, radii, img->tint, kBox, kPicture, 0.0f, 0.0f, uv, img->image);
                }
            }
            if (const BorderColor* bc = w.get<BorderColor>(it.entity);
                bc != nullptr && bc->color.a > 0.0f &&
                (n->border.left > 0.0f || n->border.top > 0.0f || n->border.right > 0.0f || n->border.bottom > 0.0f)) {
                const float widths[4] = {n->border.left * k, n->border.top * k, n->border.right * k, n->border.bottom * k};
                push_ring(r, radii, bc->color, widths);
            }
            if (const Text* t = w.get<Text>(it.entity)) push_text(w, it, *n, s, *t);
        }
    }
};

UiRenderer::UiRenderer() : gpu_(std::make_unique<Gpu>()) {}
UiRenderer::~UiRenderer() = default;

std::unique_ptr<UiRenderer> UiRenderer::create(std::string& error) {
    std::unique_ptr<UiRenderer> r(new UiRenderer());
    Gpu& g = *r->gpu_;
    for (int v = 0; v < kVariants; ++v) {
        auto p = link(v, error);
        if (!p) return nullptr;
        g.programs[v] = *p;
    }
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &g.max_texels);

    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.prim_buffer);
    glGenBuffers(1, &g.stop_buffer);
    // Both buffers get storage before their textures are tied to them.
    const float empty[8] = {};
    glBindBuffer(GL_TEXTURE_BUFFER, g.prim_buffer);
    glBufferData(GL_TEXTURE_BUFFER, sizeof(empty), empty, GL_STREAM_DRAW);
    glBindBuffer(GL_TEXTURE_BUFFER, g.stop_buffer);
    glBufferData(GL_TEXTURE_BUFFER, sizeof(empty), empty, GL_STREAM_DRAW);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    glGenTextures(1, &g.prim_texture);
    glBindTexture(GL_TEXTURE_BUFFER, g.prim_texture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, g.prim_buffer);
    glGenTextures(1, &g.stop_texture);
    glBindTexture(GL_TEXTURE_BUFFER, g.stop_texture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, g.stop_buffer);
    glBindTexture(GL_TEXTURE_BUFFER, 0);

    glGenTextures(1, &g.atlas);
    glBindTexture(GL_TEXTURE_2D, g.atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphCache::kAtlasSize, GlyphCache::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    // Glyph quads are placed on whole pixels at the size they were rasterised for.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return r;
}

std::size_t UiRenderer::last_primitives() const { return gpu_->last; }
std::size_t UiRenderer::last_batches() const { return gpu_->last_batches; }

void UiRenderer::draw(World& world, Renderer& renderer, const RenderAssets& assets, Vec2 view, float pixels_per_unit,
                      const Camera2d& camera) {
    Gpu& g = *gpu_;
    g.build(world, assets);
    g.last = g.prims.size();
    g.last_batches = g.batches.size();
    if (g.batches.empty()) return;

    const std::size_t max_prims = static_cast<std::size_t>(std::max(g.max_texels, 6)) / kTexelsPerPrim;
    if (g.prims.size() > max_prims) {
        logger("engine::ui")->warn("{} UI primitives, {} drawn", g.prims.size(), max_prims);
    }

    GLint renderer_vao = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &renderer_vao);

    if (const GlyphCache* cache = world.resource<GlyphCache>(); cache != nullptr && cache->revision() != g.atlas_revision) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, g.atlas);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphCache::kAtlasSize, GlyphCache::kAtlasSize, GL_RED, GL_UNSIGNED_BYTE,
                        cache->atlas().data());
        g.atlas_revision = cache->revision();
    }
    glBindBuffer(GL_TEXTURE_BUFFER, g.prim_buffer);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(std::min(g.prims.size(), max_prims) * sizeof(Prim)),
                 g.prims.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_TEXTURE_BUFFER, g.stop_buffer);
    if (!g.stops.empty()) {
        glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(g.stops.size() * sizeof(float)), g.stops.data(),
                     GL_STREAM_DRAW);
    }
    glBindBuffer(GL_TEXTURE_BUFFER, 0);

    const Vec2 view_size{view.x > 0.0f ? view.x : 1.0f, view.y > 0.0f ? view.y : 1.0f};
    const float px = pixels_per_unit > 0.0f ? pixels_per_unit : 1.0f;
    for (const Program& p : g.programs) {
        glUseProgram(p.id);
        glUniform2f(p.view, view_size.x, view_size.y);
        glUniform1f(p.px, px);
    }
    auto bind_own = [&] {
        glBindVertexArray(g.vao);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, g.atlas);
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_BUFFER, g.prim_texture);
        glActiveTexture(GL_TEXTURE4);
        glBindTexture(GL_TEXTURE_BUFFER, g.stop_texture);
        glActiveTexture(GL_TEXTURE0);
    };
    bind_own();
    int bound_variant = -1;
    for (const Batch& b : g.batches) {
        if (b.kind == Batch::Kind::Material) {
            if (b.clip.width <= 0.0f || b.clip.height <= 0.0f) continue;
            glBindVertexArray(static_cast<GLuint>(renderer_vao));
            glEnable(GL_SCISSOR_TEST);
            const float fb_h = view_size.y * px;
            const GLint x0 = static_cast<GLint>(std::floor(b.clip.x * px));
            const GLint y0 = static_cast<GLint>(std::floor(fb_h - (b.clip.y + b.clip.height) * px));
            glScissor(x0, y0, static_cast<GLsizei>(std::ceil(b.clip.width * px)),
                      static_cast<GLsizei>(std::ceil(b.clip.height * px)));
            renderer.draw(Rect{b.rect.x + camera.position.x, b.rect.y + camera.position.y, b.rect.width, b.rect.height},
                          b.material, assets);
            glDisable(GL_SCISSOR_TEST);
            bind_own();
            bound_variant = -1;
            continue;
        }
        if (static_cast<std::size_t>(b.first) >= max_prims) break;
        const int count = static_cast<int>(std::min<std::size_t>(b.count, max_prims - static_cast<std::size_t>(b.first)));
        if (b.variant == kVPicture && !renderer.bind_image(b.picture, assets)) continue;  // cannot be a texture
        const Program& p = g.programs[b.variant];
        if (bound_variant != b.variant) {
            glUseProgram(p.id);
            bound_variant = b.variant;
        }
        // The batch's place goes in as the first vertex (gl_VertexID counts from it) rather than
        // as a uniform: a changed uniform makes the software rasterisers store their whole state
        // again for the draw.
        glDrawArrays(GL_TRIANGLES, b.first * 6, count * 6);
    }
    glBindVertexArray(static_cast<GLuint>(renderer_vao));
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine::ui
