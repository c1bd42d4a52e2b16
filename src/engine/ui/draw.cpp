#include "engine/ui/draw.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/gl.hpp"
#include "engine/log.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

namespace {

// Four programs draw everything. The software rasterisers run every branch of a shader for
// every fragment and store their whole state again at each change of program, so each program
// does one kind of work and primitives are regrouped into few runs per program where they do not
// overlap (see `place`):
// - plain: what needs no distance field: the straight parts of boxes and borders, and two-stop
//   linear gradients, whose colours are mixed per vertex;
// - textured: glyphs, and the straight edges of blurred shadows (the Gaussian's integral across
//   an edge looked up in a ramp kept below the glyphs in the atlas);
// - shape: the corners of rounded boxes and borders, gradients of more stops, radial and Oklab
//   gradients, pictures;
// - shadow: the corners of blurred shadows, and small shadows whole.
//
// A primitive is eight texels of the primitive buffer. Plain and textured programs:
//   0 quad x0, y0, x1, y1 (logical window units, already cut to the clip)
//   1 covered box x0, y0, x1, y1 (antialiased edges)   2 uncovered inner box (borders)
//   3 colour at gradient position 0                    4 colour at gradient position 1
//   5 atlas u = a x + b y + c                          6 atlas v = a x + b y + c
//   7 gradient position = a x + b y + c
// Shape and shadow programs:
//   0 box x, y, width, height                          1 corner radii tl, tr, br, bl
//   2 clip x0, y0, x1, y1                              3 colour (fill or tint)
//   4 mask (0 box, 1 border ring, 2 shadow), fill (0 colour, 1 picture, 3 linear, 4 radial),
//     shadow sigma or first stop, stop count
//   5 ring: border widths l, t, r, b; picture: uv rectangle; linear: angle; radial: centre x, y
//   6 gradient colour space (1 Oklab)
// Gradient stops are two texels each in the stop buffer: colour, then (position 0..1, hint).
constexpr int kTexelsPerPrim = 8;

enum Mask { kBox = 0, kRing = 1, kShadow = 2 };
enum Fill { kColour = 0, kPicture = 1, kLinear = 3, kRadial = 4 };
// The opaque program is the plain one drawn without blending (see `plain_box`).
enum ProgramKind { kProgPlain = 0, kProgTextured, kProgShape, kProgShadow, kProgOpaque, kPrograms };

// The atlas texture is the glyph cache's square plus four rows: one empty (so that linear
// filtering keeps glyphs and ramp apart) and three of the ramp, read along the middle one.
constexpr int kAtlasW = GlyphCache::kAtlasSize;
constexpr int kAtlasH = GlyphCache::kAtlasSize + 4;
constexpr float kRampV = (static_cast<float>(GlyphCache::kAtlasSize) + 2.5f) / kAtlasH;
// The ramp holds the Gaussian's integral (the cover at a signed distance s deviations inside a
// straight edge) for s from -3 to 3 across the atlas width.
constexpr float kRampReach = 3.0f;

constexpr const char* kPlainVertex = R"(#version 330 core
uniform samplerBuffer prims;
uniform vec2 view_size;
flat out vec4 outer;
flat out vec4 inner;
out vec4 tint;
out vec2 uv;
out vec2 pos;
const vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(1, 0), vec2(1, 1), vec2(0, 1));
void main() {
    int base = (gl_VertexID / 6) * 8;
    vec4 quad = texelFetch(prims, base);
    outer = texelFetch(prims, base + 1);
    inner = texelFetch(prims, base + 2);
    vec4 c0 = texelFetch(prims, base + 3);
    vec4 c1 = texelFetch(prims, base + 4);
    vec4 u = texelFetch(prims, base + 5);
    vec4 v = texelFetch(prims, base + 6);
    vec4 g = texelFetch(prims, base + 7);
    vec2 p = mix(quad.xy, quad.zw, corners[gl_VertexID % 6]);
    pos = p;
    // Both the position along a two-stop gradient and the mix of its colours are linear in p,
    // so the colour is exact when interpolated between the corners.
    tint = mix(c0, c1, dot(g.xy, p) + g.z);
    uv = vec2(dot(u.xy, p) + u.z, dot(v.xy, p) + v.z);
    vec2 ndc = p / view_size;
    gl_Position = vec4(ndc.x * 2.0 - 1.0, 1.0 - ndc.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kPlainFragment = R"(
flat in vec4 outer;
flat in vec4 inner;
in vec4 tint;
in vec2 uv;
in vec2 pos;
uniform sampler2D atlas;
uniform float px;
out vec4 colour;
// The share of the pixel about pos inside an axis-aligned box (x0, y0, x1, y1).
float cover(vec4 r) {
    vec2 d = clamp(min(pos - r.xy, r.zw - pos) * px + 0.5, 0.0, 1.0);
    return d.x * d.y;
}
void main() {
    float c = cover(outer) - cover(inner);
#ifdef TEXTURED
    c *= texture(atlas, uv).r;
#endif
    colour = vec4(tint.rgb, tint.a * c);
}
)";

// The vertex stage reads the primitive once per corner and hands it on unchanged (flat), so
// fragments read no buffer except the gradient stops.
constexpr const char* kShapeVertex = R"(#version 330 core
uniform samplerBuffer prims;
uniform vec2 view_size;
flat out vec4 box;
flat out vec4 radii;
flat out vec4 tint;
flat out vec4 kind;
flat out vec4 extra;
flat out float oklab;
out vec2 pos;
const vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(1, 0), vec2(1, 1), vec2(0, 1));
void main() {
    int base = (gl_VertexID / 6) * 8;
    vec2 corner = corners[gl_VertexID % 6];
    box = texelFetch(prims, base);
    radii = texelFetch(prims, base + 1);
    vec4 clip = texelFetch(prims, base + 2);
    tint = texelFetch(prims, base + 3);
    kind = texelFetch(prims, base + 4);
    extra = texelFetch(prims, base + 5);
    oklab = texelFetch(prims, base + 6).x;
    // Room for the antialiased edge, and for the blur of a shadow.
    float grow = kind.x == 2.0 ? 3.0 * kind.z + 1.0 : 1.0;
    vec2 p = box.xy - grow + corner * (box.zw + 2.0 * grow);
    p = clamp(p, clip.xy, max(clip.xy, clip.zw));
    pos = p;
    vec2 ndc = p / view_size;
    gl_Position = vec4(ndc.x * 2.0 - 1.0, 1.0 - ndc.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kShapeFragment = R"(
flat in vec4 box;
flat in vec4 radii;
flat in vec4 tint;
flat in vec4 kind;
flat in vec4 extra;
flat in float oklab;
in vec2 pos;
uniform samplerBuffer stops;
uniform sampler2D pixels;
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
            if (oklab == 1.0)
                return vec4(from_oklab(mix(to_oklab(c0.rgb), to_oklab(c1.rgb), f)), mix(c0.a, c1.a, f));
            return mix(c0, c1, f);
        }
        c0 = c1;
        p0 = p1;
    }
    return c0;
}

void main() {
    vec2 half_size = box.zw * 0.5;
    vec2 centre = box.xy + half_size;
    float d = sd_box(pos - centre, half_size, radii);
    float cover = clamp(0.5 - d * px, 0.0, 1.0);
#ifdef SHADOW
    // Deep inside or far outside the blurred box nothing needs summing.
    float sigma = kind.z;
    if (sigma > 0.001 && abs(d) <= 3.0 * sigma) cover = shadow_cover(pos - centre, half_size, radii, sigma);
    else if (sigma > 0.001 && d < 0.0) cover = 1.0;
    colour = vec4(tint.rgb, tint.a * cover);
#else
    if (kind.x == 1.0) {
        vec4 w = extra;  // l, t, r, b
        vec2 inner_half = half_size - 0.5 * vec2(w.x + w.z, w.y + w.w);
        if (inner_half.x > 0.0 && inner_half.y > 0.0) {
            vec2 inner_centre = centre + 0.5 * vec2(w.x - w.z, w.y - w.w);
            vec4 inner_r = max(radii - vec4(max(w.x, w.y), max(w.z, w.y), max(w.z, w.w), max(w.x, w.w)), 0.0);
            float di = sd_box(pos - inner_centre, inner_half, inner_r);
            cover *= clamp(0.5 + di * px, 0.0, 1.0);
        }
    }
    vec4 c = tint;
    if (kind.y == 1.0) {
        vec2 uv = mix(extra.xy, extra.zw, (pos - box.xy) / box.zw);
        c = texture(pixels, uv) * tint;
    } else if (kind.y >= 3.0) {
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
    }
    colour = vec4(c.rgb, c.a * cover);
#endif
}
)";

struct Program {
    GLuint id = 0;
    GLint view = -1, px = -1;
};

std::optional<Program> link(int kind, std::string& error) {
    Program p;
    const bool plain = kind == kProgPlain || kind == kProgTextured || kind == kProgOpaque;
    std::string fragment = "#version 330 core\n";
    if (kind == kProgTextured) fragment += "#define TEXTURED\n";
    if (kind == kProgShadow) fragment += "#define SHADOW\n";
    fragment += plain ? kPlainFragment : kShapeFragment;
    p.id = gl::link_program(plain ? kPlainVertex : kShapeVertex, fragment, error);
    if (p.id == 0) return std::nullopt;
    p.view = glGetUniformLocation(p.id, "view_size");
    p.px = glGetUniformLocation(p.id, "px");
    // Fixed texture units: pictures 0, glyph atlas 2, primitives 3, gradient stops 4.
    glUseProgram(p.id);
    glUniform1i(glGetUniformLocation(p.id, "pixels"), 0);
    glUniform1i(glGetUniformLocation(p.id, "atlas"), 2);
    glUniform1i(glGetUniformLocation(p.id, "prims"), 3);
    glUniform1i(glGetUniformLocation(p.id, "stops"), 4);
    glUseProgram(0);
    return p;
}

struct Prim {
    float t[kTexelsPerPrim * 4] = {};
};

// A run of primitives drawn with one program and one picture, or one custom-material node.
struct Batch {
    enum class Kind { Prims, Material } kind = Kind::Prims;
    int program = kProgPlain;
    Handle<ImageAsset> picture;
    int first = 0;
    int count = 0;
    // material
    Rect rect;
    Rect clip;
    Handle<Material> material;
};

Rect draw_intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

Rect grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2.0f * by, r.height + 2.0f * by}; }

float clamp_radius(float r, float limit) { return std::clamp(std::isnan(r) ? 0.0f : r, 0.0f, limit); }

// Nothing inside: the inner box of a plain primitive that is not a border.
constexpr float kNowhere[4] = {-1e9f, -1e9f, -1e9f, -1e9f};

// The rows below the glyph cache's square in the atlas texture: the ramp.
std::vector<std::uint8_t> atlas_extra_rows() {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(kAtlasW) * (kAtlasH - GlyphCache::kAtlasSize), 0);
    for (int x = 0; x < kAtlasW; ++x) {
        const double s = -kRampReach + 2.0 * kRampReach * x / (kAtlasW - 1);
        // The ends are exactly nothing and all: the blur stops three deviations out, as in the
        // shape program, and the shadow's middle is plain colour.
        const double cover = x == 0 ? 0.0 : x == kAtlasW - 1 ? 1.0 : 0.5 * std::erfc(-s / std::sqrt(2.0));
        const auto v = static_cast<std::uint8_t>(std::lround(cover * 255.0));
        for (int row = 1; row <= 3; ++row) rows[static_cast<std::size_t>(row * kAtlasW + x)] = v;
    }
    return rows;
}

// How many deviations from a blurred edge a shadow of opacity `alpha` shows: further out it
// would change a colour of 8 bits by less than half a step (and likewise further in it is
// within half a step of full). At most three, where the blur is cut off anyway.
float visible_reach(float alpha) {
    const double limit = 1.0 / (255.0 * std::max(static_cast<double>(alpha), 1e-6));
    auto tail = [](double z) { return std::erfc(z / std::sqrt(2.0)); };  // twice the cover at z outside
    if (tail(kRampReach) > limit) return kRampReach;
    double lo = 0.0, hi = kRampReach;
    for (int i = 0; i < 12; ++i) {
        const double mid = 0.5 * (lo + hi);
        (tail(mid) > limit ? lo : hi) = mid;
    }
    return static_cast<float>(hi);
}

// A plain primitive's texture coordinate along one axis: a x + b y + c.
struct Affine {
    float a = 0.0f, b = 0.0f, c = 0.0f;
};

// ---- the retained layer ----
//
// The composed UI is kept in a texture of the window's size. A frame builds its primitives as
// always (cheap next to drawing them) and compares them, node by node, with those the layer
// shows; only where they differ is the layer drawn again (cut to those rectangles by the
// scissor), and the frame itself gets the layer as one quad. A primitive's look depends on its
// bytes, its program and picture, the gradient stops it reads, the pictures' revisions and, for
// a custom material, the material's shader, tint and picture; everything else (the view, the
// pixel scale, the camera) is the same for every node and redraws the whole layer when it moves.

// What one frame item drew: its primitives (a range of the frame's, in the order made), its
// gradient stops (a range of floats) and its custom material.
struct NodeDraw {
    std::uint64_t entity = 0;
    int prim_begin = 0, prim_end = 0;
    int stop_begin = 0, stop_end = 0;
    int material = -1;  // into the frame's materials
    Rect bounds;        // of everything it drew, in logical units
};

// A picture as far as drawing it goes: while this stays the same, so do the texels drawn.
struct PictureState {
    std::uint64_t id = 0;
    bool present = false;
    std::uint64_t revision = 0;
    Sampler sampler;
    std::uint32_t width = 0, height = 0;
    friend bool operator==(const PictureState&, const PictureState&) = default;
};

PictureState picture_state(Handle<ImageAsset> h, const RenderAssets& assets) {
    PictureState s;
    s.id = h.id;
    if (const ImageAsset* a = assets.images.get(h)) {
        s.present = true;
        s.revision = a->pixels_revision();
        s.sampler = a->sampler;
        s.width = a->image.width;
        s.height = a->image.height;
    }
    return s;
}

// A custom-material node as the renderer draws it.
struct MaterialState {
    Rect rect;
    Rect clip;
    std::uint64_t material = 0;
    bool present = false;
    Color tint;
    std::uint64_t shader = 0;
    bool shader_present = false;
    std::string source;
    PictureState texture;
    friend bool operator==(const MaterialState&, const MaterialState&) = default;
};

MaterialState material_state(const Rect& rect, const Rect& clip, Handle<Material> h, const RenderAssets& assets) {
    MaterialState s;
    s.rect = rect;
    s.clip = clip;
    s.material = h.id;
    if (const Material* m = assets.materials.get(h)) {
        s.present = true;
        s.tint = m->tint;
        s.shader = m->shader.id;
        if (const ShaderAsset* sh = assets.shaders.get(m->shader)) {
            s.shader_present = true;
            s.source = sh->fragment;
        }
        s.texture = picture_state(m->texture, assets);
    }
    return s;
}

// How a primitive is drawn besides its bytes.
struct PrimKey {
    int program = kProgPlain;
    std::uint64_t picture = 0;
    friend bool operator==(const PrimKey&, const PrimKey&) = default;
};

// A rectangle of the layer in whole pixels, rows counted from the top; x1 and y1 are past the end.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
};

PixelRect hull(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelRect meet(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The pixels a logical rectangle touches, with one more around it: the GPU's arithmetic of a
// quad's corners may differ from ours in the last bits.
PixelRect pixels_of(const Rect& r, float px, const PixelRect& limit) {
    if (r.width <= 0.0f || r.height <= 0.0f) return {};
    // Held to the limit before becoming whole numbers (which also sends NaN to an edge).
    auto whole = [](float v, int lo, int hi) {
        if (!(v > static_cast<float>(lo))) return lo;
        if (!(v < static_cast<float>(hi))) return hi;
        return static_cast<int>(v);
    };
    return {whole(std::floor(r.x * px) - 1.0f, limit.x0, limit.x1), whole(std::floor(r.y * px) - 1.0f, limit.y0, limit.y1),
            whole(std::ceil((r.x + r.width) * px) + 1.0f, limit.x0, limit.x1),
            whole(std::ceil((r.y + r.height) * px) + 1.0f, limit.y0, limit.y1)};
}

Rect bounding(const Rect& a, const Rect& b) {
    if (a.width <= 0.0f || a.height <= 0.0f) return b;
    if (b.width <= 0.0f || b.height <= 0.0f) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0};
}

constexpr const char* kCompositeVertex = R"(#version 330 core
out vec2 uv;
void main() {
    // The view as two triangles of a strip; at a pixel's centre uv is the centre of the
    // layer's texel for that pixel.
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The layer holds colours premultiplied by their alpha (what blending over transparent black
// leaves), so it goes over the frame as (one, one minus alpha).
constexpr const char* kCompositeFragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D layer;
out vec4 colour;
void main() { colour = texture(layer, uv); }
)";

}  // namespace

struct UiRenderer::Gpu {
    Program programs[kPrograms];
    GLuint vao = 0;
    GLuint prim_buffer = 0, prim_texture = 0;
    GLuint stop_buffer = 0, stop_texture = 0;
    GLuint atlas = 0;
    std::uint64_t atlas_revision = 0;
    GLint max_texels = 65536;
    Vec2 uniform_view{-1.0f, -1.0f};
    float uniform_px = -1.0f;

    std::vector<Prim> prims;      // in the order they were made
    std::vector<int> batch_of;    // the batch of each
    std::vector<Rect> areas;      // the area each covers
    std::vector<PrimKey> keys;    // the program and picture of each
    std::vector<Prim> ordered;    // grouped by batch, as uploaded
    std::vector<float> stops;
    std::vector<Batch> batches;
    std::vector<NodeDraw> nodes;
    std::vector<MaterialState> materials;
    std::vector<int> material_at;        // the primitives made before each material node
    std::vector<PictureState> pictures;  // every picture a primitive draws
    std::size_t last = 0;
    std::size_t last_batches = 0;
    long long last_redrawn = 0;

    // The layer, and the frame it shows.
    GLuint layer_fbo = 0, layer_texture = 0;
    int layer_w = 0, layer_h = 0;
    bool layer_failed = false;
    bool layer_valid = false;
    GLuint composite = 0;
    struct Shown {
        std::vector<Prim> prims;
        std::vector<PrimKey> keys;
        std::vector<float> stops;
        std::vector<NodeDraw> nodes;
        std::vector<MaterialState> materials;
        std::vector<PictureState> pictures;
        Vec2 view;
        float px = 0.0f;
        Vec2 camera;
        PixelRect content;  // where the layer is not empty
    } shown;
    // Scratch of the comparison and of partial redraws, kept to spare allocations.
    std::unordered_map<std::uint64_t, int> shown_index;
    std::vector<char> shown_matched;
    std::vector<std::uint64_t> changed_pictures;
    std::vector<PixelRect> damage;
    std::vector<int> chosen;             // primitives of a partial redraw
    std::vector<char> chosen_materials;  // material nodes of a partial redraw
    Rect clip;
    float px = 1.0f;  // pixels per logical unit

    // What `prepare` readied for the next draw: the primitives built for this view, and the
    // damage against the layer of this size when it found one.
    struct Prepared {
        bool built = false;
        bool damage = false;
        Vec2 view;
        float px = 0.0f;
        Vec2 camera;
        PixelRect whole;
    } prepared;

    // Reordering: a primitive may join an earlier batch of its own program (and picture) when no
    // later batch drew anything it overlaps, so primitives that do not overlap share draws in
    // whatever order their nodes come. To find what a primitive overlaps, the window is cut into
    // cells that list the areas drawn in them.
    static constexpr float kCell = 32.0f;
    struct Drawn {
        Rect area;
        int batch;
    };
    struct Cell {
        int latest = -1;  // the last batch that drew in the cell
        std::vector<Drawn> drawn;
    };
    int cols = 0, rows = 0;
    std::vector<Cell> cells;
    // The batches of each program and picture, in drawing order.
    struct Runs {
        int program;
        std::uint64_t picture;
        std::vector<int> batches;
    };
    std::vector<Runs> runs;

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
        if (composite != 0) glDeleteProgram(composite);
        if (layer_fbo != 0) glDeleteFramebuffers(1, &layer_fbo);
        if (layer_texture != 0) glDeleteTextures(1, &layer_texture);
    }

    void cells_of(const Rect& r, int& c0, int& r0, int& c1, int& r1) const {
        c0 = std::clamp(static_cast<int>(std::floor(r.x / kCell)), 0, cols - 1);
        r0 = std::clamp(static_cast<int>(std::floor(r.y / kCell)), 0, rows - 1);
        c1 = std::clamp(static_cast<int>(std::floor((r.x + r.width) / kCell)), 0, cols - 1);
        r1 = std::clamp(static_cast<int>(std::floor((r.y + r.height) / kCell)), 0, rows - 1);
    }

    static bool overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    // The last batch that drew anything overlapping `area`, -1 for none.
    int latest_in(const Rect& area) const {
        int c0, r0, c1, r1;
        cells_of(area, c0, r0, c1, r1);
        int latest = -1;
        for (int y = r0; y <= r1; ++y) {
            for (int x = c0; x <= c1; ++x) {
                const Cell& cell = cells[static_cast<std::size_t>(y * cols + x)];
                if (cell.latest <= latest) continue;
                for (const Drawn& d : cell.drawn)
                    if (d.batch > latest && overlap(d.area, area)) latest = d.batch;
            }
        }
        return latest;
    }

    void mark(const Rect& area, int batch) {
        int c0, r0, c1, r1;
        cells_of(area, c0, r0, c1, r1);
        for (int y = r0; y <= r1; ++y) {
            for (int x = c0; x <= c1; ++x) {
                Cell& cell = cells[static_cast<std::size_t>(y * cols + x)];
                cell.latest = std::max(cell.latest, batch);
                cell.drawn.push_back(Drawn{area, batch});
            }
        }
    }

    // The batch a primitive covering `area` goes to: the first batch of its program and picture
    // after everything it overlaps, or a new one.
    int place(const Rect& area, int program, Handle<ImageAsset> picture) {
        const int latest = latest_in(area);
        auto run = std::find_if(runs.begin(), runs.end(),
                                [&](const Runs& r) { return r.program == program && r.picture == picture.id; });
        if (run == runs.end()) run = runs.insert(runs.end(), Runs{program, picture.id, {}});
        int batch;
        auto later = std::upper_bound(run->batches.begin(), run->batches.end(), latest - 1);
        if (later != run->batches.end()) {
            batch = *later;
        } else {
            batch = static_cast<int>(batches.size());
            Batch b;
            b.program = program;
            b.picture = picture;
            batches.push_back(b);
            run->batches.push_back(batch);
        }
        mark(area, batch);
        ++batches[static_cast<std::size_t>(batch)].count;
        return batch;
    }

    // A plain primitive over `quad` (cut to the current clip).
    void plain(int program, const Rect& quad, const float outer[4], const float inner[4], const Color& c0,
               const Color& c1, const Affine& u, const Affine& v, const Affine& g) {
        const Rect q = draw_intersect(quad, clip);
        if (q.width <= 0.0f || q.height <= 0.0f) return;
        Prim p;
        float* t = p.t;
        const float texels[] = {q.x,      q.y,      q.x + q.width, q.y + q.height, outer[0], outer[1], outer[2], outer[3],
                                inner[0], inner[1], inner[2],      inner[3],       c0.r,     c0.g,     c0.b,     c0.a,
                                c1.r,     c1.g,     c1.b,          c1.a,           u.a,      u.b,      u.c,      0.0f,
                                v.a,      v.b,      v.c,           0.0f,           g.a,      g.b,      g.c,      0.0f};
        std::copy(std::begin(texels), std::end(texels), t);
        keys.push_back(PrimKey{program, 0});
        prims.push_back(p);
        areas.push_back(q);
    }

    // A plain box of one colour (or a gradient along `g`) covering `box` with antialiased edges,
    // drawn over `quad`; `inner` is left out (a border's inside).
    void plain_box(const Rect& quad, const Rect& box, const float inner[4], const Color& c0, const Color& c1,
                   const Affine& g) {
        const float outer[4] = {box.x, box.y, box.x + box.width, box.y + box.height};
        const Rect q = draw_intersect(quad, clip);
        // The whole pixels inside an opaque box are covered entirely: drawn without blending,
        // the rasteriser need not read what lies beneath (and drops what it had for tiles they
        // cover). The rest, along the edges, is blended as usual.
        const Rect whole = draw_intersect(
            q, Rect{std::ceil(box.x * px) / px, std::ceil(box.y * px) / px,
                    std::floor((box.x + box.width) * px) / px - std::ceil(box.x * px) / px,
                    std::floor((box.y + box.height) * px) / px - std::ceil(box.y * px) / px});
        if (inner != kNowhere || c0.a < 1.0f || c1.a < 1.0f || whole.width <= 0.0f || whole.height <= 0.0f) {
            plain(kProgPlain, q, outer, inner, c0, c1, Affine{}, Affine{}, g);
            return;
        }
        plain(kProgOpaque, whole, outer, inner, c0, c1, Affine{}, Affine{}, g);
        const float wx1 = whole.x + whole.width, wy1 = whole.y + whole.height;
        const float qx1 = q.x + q.width, qy1 = q.y + q.height;
        plain(kProgPlain, Rect{q.x, q.y, q.width, whole.y - q.y}, outer, inner, c0, c1, Affine{}, Affine{}, g);
        plain(kProgPlain, Rect{q.x, wy1, q.width, qy1 - wy1}, outer, inner, c0, c1, Affine{}, Affine{}, g);
        plain(kProgPlain, Rect{q.x, whole.y, whole.x - q.x, whole.height}, outer, inner, c0, c1, Affine{}, Affine{}, g);
        plain(kProgPlain, Rect{wx1, whole.y, qx1 - wx1, whole.height}, outer, inner, c0, c1, Affine{}, Affine{}, g);
    }

    // A shape primitive; its quad is `box` grown for its edge (or blur), cut to the current clip.
    void shape(const Rect& box, const float radii[4], const Color& c, int mask, int fill, float z, float w,
               const float extra[4], bool oklab = false, Handle<ImageAsset> picture = {}) {
        const float grow = mask == kShadow ? 3.0f * z + 1.0f : 1.0f;
        const Rect area = draw_intersect(grown(box, grow), clip);
        if (area.width <= 0.0f || area.height <= 0.0f) return;
        Prim p;
        const float texels[] = {box.x,    box.y,    box.width,         box.height,        radii[0], radii[1],
                                radii[2], radii[3], clip.x,            clip.y,            clip.x + clip.width,
                                clip.y + clip.height, c.r,             c.g,               c.b,      c.a,
                                static_cast<float>(mask), static_cast<float>(fill), z,    w,        extra[0],
                                extra[1], extra[2], extra[3],          oklab ? 1.0f : 0.0f};
        std::copy(std::begin(texels), std::end(texels), p.t);
        keys.push_back(PrimKey{mask == kShadow ? kProgShadow : kProgShape, picture.id});
        prims.push_back(p);
        areas.push_back(area);
    }

    // Runs `draw` with the clip cut to each section in turn.
    template <class Draw>
    void in_sections(const Rect* sections, int count, Draw draw) {
        const Rect node_clip = clip;
        for (int i = 0; i < count; ++i) {
            if (sections[i].width <= 0.0f || sections[i].height <= 0.0f) continue;
            clip = draw_intersect(node_clip, sections[i]);
            draw();
        }
        clip = node_clip;
    }

    // The squares of a box's rounded corners, as deep as its largest radius `m` and one unit
    // outside it for the antialiased edge. Outside them every edge of the box is straight.
    static void corner_squares(const Rect& r, float m, Rect out[4]) {
        out[0] = {r.x - 1.0f, r.y - 1.0f, m + 1.0f, m + 1.0f};
        out[1] = {r.x + r.width - m, r.y - 1.0f, m + 1.0f, m + 1.0f};
        out[2] = {r.x + r.width - m, r.y + r.height - m, m + 1.0f, m + 1.0f};
        out[3] = {r.x - 1.0f, r.y + r.height - m, m + 1.0f, m + 1.0f};
    }

    // A filled box: the corner squares by the shape program (`shaped`, with the clip cut to
    // each), the straight rest by the plain program (`flat`, over a quad): a column between the
    // corners and the two side strips between them.
    template <class Shaped, class Flat>
    void fill(const Rect& r, const float radii[4], Shaped shaped, Flat flat) {
        const float m = std::max({radii[0], radii[1], radii[2], radii[3]});
        if (m <= 0.0f) {
            flat(grown(r, 1.0f));
            return;
        }
        Rect corners[4];
        corner_squares(r, m, corners);
        in_sections(corners, 4, shaped);
        flat(Rect{r.x + m, r.y - 1.0f, r.width - 2.0f * m, r.height + 2.0f});
        flat(Rect{r.x - 1.0f, r.y + m, m + 1.0f, r.height - 2.0f * m});
        flat(Rect{r.x + r.width - m, r.y + m, m + 1.0f, r.height - 2.0f * m});
    }

    void push_box(const Rect& r, const float radii[4], const Color& c) {
        const float zero[4] = {0, 0, 0, 0};
        fill(
            r, radii, [&] { shape(r, radii, c, kBox, kColour, 0.0f, 0.0f, zero); },
            [&](const Rect& quad) { plain_box(quad, r, kNowhere, c, c, Affine{}); });
    }

    // A border: the ring between the box and the box inset by the widths, drawn only along the
    // edges: the corner squares (as deep as the largest radius, and at least as the border and
    // its antialiased edge) by the shape program when rounded, and between them bands as deep as
    // the border on their side.
    void push_ring(const Rect& r, const float radii[4], const Color& c, const float widths[4]) {
        const float rmax = std::max({radii[0], radii[1], radii[2], radii[3]});
        const float m = std::max({rmax, widths[0] + 1.0f, widths[1] + 1.0f, widths[2] + 1.0f, widths[3] + 1.0f});
        const float inner[4] = {r.x + widths[0], r.y + widths[1], r.x + r.width - widths[2], r.y + r.height - widths[3]};
        auto shaped = [&] { shape(r, radii, c, kRing, kColour, 0.0f, 0.0f, widths); };
        auto flat = [&](const Rect& quad) { plain_box(quad, r, inner, c, c, Affine{}); };
        if (2.0f * m >= r.width || 2.0f * m >= r.height) {
            if (rmax > 0.0f) {
                shaped();
            } else {
                flat(grown(r, 1.0f));
            }
            return;
        }
        Rect corners[4];
        corner_squares(r, m, corners);
        if (rmax > 0.0f) {
            in_sections(corners, 4, shaped);
        } else {
            for (const Rect& q : corners) flat(q);  // sharp corners: their edges are straight too
        }
        const float mid_w = r.width - 2.0f * m;
        const float side_h = r.height - 2.0f * m;
        flat(Rect{r.x + m, r.y - 1.0f, mid_w, widths[1] + 2.0f});
        flat(Rect{r.x + m, r.y + r.height - widths[3] - 1.0f, mid_w, widths[3] + 2.0f});
        flat(Rect{r.x - 1.0f, r.y + m, widths[0] + 2.0f, side_h});
        flat(Rect{r.x + r.width - widths[2] - 1.0f, r.y + m, widths[2] + 2.0f, side_h});
    }

    // A blurred shadow: the box convolved with a Gaussian of deviation sigma, drawn as far from
    // the box's edges as it shows (see `visible_reach`). Inside that its middle is plain colour;
    // beside the straight edges, away from the corners, the blur is the Gaussian's integral
    // across the edge alone, read from the ramp; only the corner squares need the shadow
    // program's sum.
    void push_shadow(const Rect& box, const float radii[4], const Color& c, float sigma) {
        const float zero[4] = {0, 0, 0, 0};
        if (sigma <= 0.001f) {
            push_box(box, radii, c);
            return;
        }
        const float reach = visible_reach(c.a) * sigma + 1.0f;
        const float inset = reach + std::max({radii[0], radii[1], radii[2], radii[3]});
        const Rect inner{box.x + inset, box.y + inset, box.width - 2.0f * inset, box.height - 2.0f * inset};
        if (inner.width <= 0.0f || inner.height <= 0.0f) {
            const Rect node_clip = clip;
            clip = draw_intersect(node_clip, grown(box, reach));
            shape(box, radii, c, kShadow, kColour, sigma, 0.0f, zero);
            clip = node_clip;
            return;
        }
        const Rect outer = grown(box, reach);
        const float x1 = inner.x + inner.width;
        const float y1 = inner.y + inner.height;
        const float ox1 = outer.x + outer.width;
        const float oy1 = outer.y + outer.height;
        const Rect corners[] = {{outer.x, outer.y, inner.x - outer.x, inner.y - outer.y},
                                {x1, outer.y, ox1 - x1, inner.y - outer.y},
                                {x1, y1, ox1 - x1, oy1 - y1},
                                {outer.x, y1, inner.x - outer.x, oy1 - y1}};
        in_sections(corners, 4, [&] { shape(box, radii, c, kShadow, kColour, sigma, 0.0f, zero); });
        // The ramp's u at s deviations inside an edge: texel centres span s = -3 .. 3.
        const float per_s = static_cast<float>(kAtlasW - 1) / (2.0f * kRampReach * kAtlasW);
        const float u0 = (0.5f + static_cast<float>(kAtlasW - 1) * 0.5f) / kAtlasW;
        const float k = per_s / sigma;
        const float everywhere[4] = {outer.x - 2.0f, outer.y - 2.0f, ox1 + 2.0f, oy1 + 2.0f};
        const Affine v{0.0f, 0.0f, kRampV};
        auto strip = [&](const Rect& quad, const Affine& u) {
            plain(kProgTextured, quad, everywhere, kNowhere, c, c, u, v, Affine{});
        };
        strip(Rect{inner.x, outer.y, inner.width, inner.y - outer.y}, Affine{0.0f, k, u0 - k * box.y});
        strip(Rect{inner.x, y1, inner.width, oy1 - y1}, Affine{0.0f, -k, u0 + k * (box.y + box.height)});
        strip(Rect{outer.x, inner.y, inner.x - outer.x, inner.height}, Affine{k, 0.0f, u0 - k * box.x});
        strip(Rect{x1, inner.y, ox1 - x1, inner.height}, Affine{-k, 0.0f, u0 + k * (box.x + box.width)});
        plain_box(inner, grown(outer, 2.0f), kNowhere, c, c, Affine{});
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
        const bool oklab = space == ColorSpace::Oklab;
        if (g.kind == Gradient::Kind::Radial) {
            const float extra[4] = {box.x + box.width * g.radial.center.x / 100.0f,
                                    box.y + box.height * g.radial.center.y / 100.0f, 0.0f, 0.0f};
            shape(box, radii, Color{}, kBox, kRadial, static_cast<float>(first), static_cast<float>(s.size()), extra, oklab);
            return;
        }
        const float extra[4] = {g.linear.angle, 0.0f, 0.0f, 0.0f};
        auto shaped = [&] {
            shape(box, radii, Color{}, kBox, kLinear, static_cast<float>(first), static_cast<float>(s.size()), extra, oklab);
        };
        // Two stops mixed in sRGB with the halfway point in the middle, the first at or before
        // the start and the second at or after the end: the colour is linear in the position,
        // so the plain program mixes it per vertex.
        const float p0 = stops[static_cast<std::size_t>(first) * 8 + 4];
        const float p1 = s.size() == 2 ? stops[static_cast<std::size_t>(first) * 8 + 12] : 0.0f;
        const bool linear_mix = s.size() == 2 && !oklab && std::abs(s[0].hint - 0.5f) <= 1e-6f && p0 <= 0.0f &&
                                p1 >= 1.0f && p1 > p0 && std::isfinite(g.linear.angle);
        if (!linear_mix) {
            shaped();
            return;
        }
        const float a = g.linear.angle;
        const float dx = std::sin(a), dy = -std::cos(a);
        const float len = std::max(std::abs(box.width * dx) + std::abs(box.height * dy), 1e-6f);
        const float cx = box.x + box.width * 0.5f, cy = box.y + box.height * 0.5f;
        // position t = dot(p - centre, dir) / len + 0.5, mixed as (t - p0) / (p1 - p0).
        const float span = p1 - p0;
        const Affine along{dx / (len * span), dy / (len * span), (0.5f - (cx * dx + cy * dy) / len - p0) / span};
        fill(box, radii, shaped,
             [&](const Rect& quad) { plain_box(quad, box, kNowhere, s[0].color, s[1].color, along); });
    }

    void push_text(World& w, const FrameItem& it, const Node& n, float s, const Text& text) {
        const TextLayout* tl = w.get<TextLayout>(it.entity);
        if (tl == nullptr || tl->glyphs.empty()) return;
        const float k = it.scale;
        const float content_x = it.rect.x + (n.border.left + n.padding.left) * s * k;
        const float content_y = it.rect.y + (n.border.top + n.padding.top) * s * k;
        const float content_w = it.rect.width - (n.border.left + n.border.right + n.padding.left + n.padding.right) * s * k;
        const float justify = text.justify == TextJustify::Center ? 0.5f : text.justify == TextJustify::Right ? 1.0f : 0.0f;
        constexpr float kInvW = 1.0f / static_cast<float>(kAtlasW);
        constexpr float kInvH = 1.0f / static_cast<float>(kAtlasH);
        auto glyphs = [&](Vec2 offset, const Color& colour) {
            if (colour.a <= 0.0f) return;
            for (const PlacedGlyph& g : tl->glyphs) {
                const float line_w = g.line < tl->lines.size() ? tl->lines[g.line].width : 0.0f;
                const float shift = std::round((content_w / k - line_w) * justify);
                const Rect box{std::round(content_x + offset.x) + (g.x + shift) * k, std::round(content_y + offset.y) + g.y * k,
                               static_cast<float>(g.glyph->width) * k, static_cast<float>(g.glyph->height) * k};
                if (box.width <= 0.0f || box.height <= 0.0f) continue;
                // Its quad is its bitmap on whole pixels (and within the clip), with no edge of
                // its own: the bitmap's coverage is the glyph's.
                const float su = static_cast<float>(g.glyph->width) * kInvW / box.width;
                const float sv = static_cast<float>(g.glyph->height) * kInvH / box.height;
                const Affine u{su, 0.0f, static_cast<float>(g.glyph->atlas_x) * kInvW - su * box.x};
                const Affine v{0.0f, sv, static_cast<float>(g.glyph->atlas_y) * kInvH - sv * box.y};
                const Rect around = grown(box, 2.0f);
                const float outer[4] = {around.x, around.y, around.x + around.width, around.y + around.height};
                plain(kProgTextured, box, outer, kNowhere, colour, colour, u, v, Affine{});
            }
        };
        if (const TextShadow* sh = w.get<TextShadow>(it.entity))
            glyphs(Vec2{sh->offset.x * s * k, sh->offset.y * s * k}, sh->color);
        glyphs(Vec2{}, text.color);
    }

    void material(const Rect& r, Handle<Material> m, const RenderAssets& assets) {
        materials.push_back(material_state(r, clip, m, assets));
        material_at.push_back(static_cast<int>(prims.size()));
    }

    // A custom-material node's batch of its own.
    void place_material(const MaterialState& m) {
        const Rect area = draw_intersect(m.rect, m.clip);
        const int b = static_cast<int>(batches.size());
        Batch batch;
        batch.kind = Batch::Kind::Material;
        batch.rect = m.rect;
        batch.clip = m.clip;
        batch.material = Handle<Material>{m.material};
        batches.push_back(batch);
        // Everything drawn in its cells later stays after it.
        mark(area.width > 0.0f && area.height > 0.0f ? area : m.rect, b);
    }

    // Shares the frame's primitives (all, or those `select_damaged` chose) out into batches (see
    // `place`) and groups them by batch in `ordered`: needed only when something is drawn. A
    // subset keeps the order of whatever overlaps in it, so it batches on its own.
    void batch(Vec2 view, bool all) {
        batch_of.clear();
        batches.clear();
        runs.clear();
        cols = std::max(1, static_cast<int>(std::ceil(view.x / kCell)));
        rows = std::max(1, static_cast<int>(std::ceil(view.y / kCell)));
        cells.resize(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
        for (Cell& c : cells) {
            c.latest = -1;
            c.drawn.clear();
        }
        const std::size_t count = all ? prims.size() : chosen.size();
        auto prim_at = [&](std::size_t k) { return all ? k : static_cast<std::size_t>(chosen[k]); };
        // Material nodes go before the primitives made after them.
        std::size_t next_material = 0;
        auto materials_before = [&](std::size_t i) {
            for (; next_material < materials.size() && static_cast<std::size_t>(material_at[next_material]) <= i;
                 ++next_material)
                if (all || chosen_materials[next_material] != 0) place_material(materials[next_material]);
        };
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = prim_at(k);
            materials_before(i);
            batch_of.push_back(place(areas[i], keys[i].program, Handle<ImageAsset>{keys[i].picture}));
        }
        materials_before(prims.size());
        // Group the primitives by batch, keeping their order within each.
        int first = 0;
        for (Batch& b : batches) {
            b.first = first;
            first += b.count;
            b.count = 0;
        }
        ordered.resize(count);
        for (std::size_t k = 0; k < count; ++k) {
            Batch& b = batches[static_cast<std::size_t>(batch_of[k])];
            ordered[static_cast<std::size_t>(b.first + b.count++)] = prims[prim_at(k)];
        }
    }

    // Whether node `d` of this frame draws exactly what node `o` of the shown frame drew.
    bool same(const NodeDraw& d, const NodeDraw& o) const {
        const int count = d.prim_end - d.prim_begin;
        if (count != o.prim_end - o.prim_begin || d.stop_end - d.stop_begin != o.stop_end - o.stop_begin ||
            (d.material < 0) != (o.material < 0)) {
            return false;
        }
        if (d.material >= 0 &&
            !(materials[static_cast<std::size_t>(d.material)] == shown.materials[static_cast<std::size_t>(o.material)]))
            return false;
        if (d.stop_end > d.stop_begin &&
            std::memcmp(stops.data() + d.stop_begin, shown.stops.data() + o.stop_begin,
                        static_cast<std::size_t>(d.stop_end - d.stop_begin) * sizeof(float)) != 0)
            return false;
        // A gradient names its first stop by its place among all the frame's stops, which moves
        // with the gradients of the nodes before it: compared from the node's own first stop.
        const float new_first = static_cast<float>(d.stop_begin / 8);
        const float old_first = static_cast<float>(o.stop_begin / 8);
        for (int i = 0; i < count; ++i) {
            const auto a = static_cast<std::size_t>(d.prim_begin + i);
            const auto b = static_cast<std::size_t>(o.prim_begin + i);
            const PrimKey& k = keys[a];
            if (!(k == shown.keys[b])) return false;
            if (k.picture != 0 &&
                std::find(changed_pictures.begin(), changed_pictures.end(), k.picture) != changed_pictures.end())
                return false;
            if ((k.program == kProgShape) && prims[a].t[17] >= static_cast<float>(kLinear)) {
                Prim x = prims[a];
                Prim y = shown.prims[b];
                x.t[18] -= new_first;
                y.t[18] -= old_first;
                if (std::memcmp(x.t, y.t, sizeof x.t) != 0) return false;
            } else if (std::memcmp(prims[a].t, shown.prims[b].t, sizeof(Prim::t)) != 0) {
                return false;
            }
        }
        return true;
    }

    // The rectangles of the layer that this frame must draw again: where a node that is new,
    // gone or changed drew before or draws now. The whole layer when what every node depends
    // on moved, or when nodes that stay changed their order.
    void find_damage(Vec2 view, float pixels, Vec2 camera, const PixelRect& whole) {
        damage.clear();
        if (!layer_valid || !(view == shown.view) || pixels != shown.px || !(camera == shown.camera)) {
            damage.push_back(whole);
            return;
        }
        changed_pictures.clear();
        for (const PictureState& p : pictures) {
            auto it = std::find_if(shown.pictures.begin(), shown.pictures.end(),
                                   [&](const PictureState& q) { return q.id == p.id; });
            if (it == shown.pictures.end() || !(*it == p)) changed_pictures.push_back(p.id);
        }
        shown_index.clear();
        for (std::size_t i = 0; i < shown.nodes.size(); ++i) shown_index.emplace(shown.nodes[i].entity, static_cast<int>(i));
        shown_matched.assign(shown.nodes.size(), 0);
        auto add = [&](const Rect& r) {
            const PixelRect p = pixels_of(r, pixels, whole);
            if (!p.empty()) damage.push_back(p);
        };
        int last = -1;
        for (const NodeDraw& d : nodes) {
            auto it = shown_index.find(d.entity);
            if (it == shown_index.end()) {
                add(d.bounds);
                continue;
            }
            const int i = it->second;
            if (i < last) {
                damage.assign(1, whole);
                return;
            }
            last = i;
            shown_matched[static_cast<std::size_t>(i)] = 1;
            const NodeDraw& o = shown.nodes[static_cast<std::size_t>(i)];
            if (!same(d, o)) {
                add(o.bounds);
                add(d.bounds);
            }
        }
        for (std::size_t i = 0; i < shown.nodes.size(); ++i)
            if (shown_matched[i] == 0) add(shown.nodes[i].bounds);
        merge_damage(whole);
    }

    // Each pass over a rectangle draws every primitive that touches it: rectangles that overlap
    // or lie close are joined, many become one, and most of the layer becomes all of it.
    void merge_damage(const PixelRect& whole) {
        constexpr long long kSlack = 64 * 64;
        constexpr std::size_t kMostPasses = 8;
        // Joining is quadratic in the rectangles for each join: past a few dozen (a moved parent,
        // a new screen) their hull is as good.
        constexpr std::size_t kMostToJoin = 32;
        bool joined = damage.size() <= kMostToJoin;
        while (joined) {
            joined = false;
            for (std::size_t i = 0; i < damage.size() && !joined; ++i) {
                for (std::size_t j = i + 1; j < damage.size(); ++j) {
                    const PixelRect h = hull(damage[i], damage[j]);
                    if (h.area() <= damage[i].area() + damage[j].area() + kSlack) {
                        damage[i] = h;
                        damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(j));
                        joined = true;
                        break;
                    }
                }
            }
        }
        long long area = 0;
        for (const PixelRect& r : damage) area += r.area();
        if (damage.size() > kMostPasses || area * 2 > whole.area()) {
            PixelRect all;
            for (const PixelRect& r : damage) all = hull(all, r);
            damage.assign(1, area * 2 > whole.area() ? whole : all);
        }
    }

    // The primitives and material nodes that touch the damage (in the order made): the only
    // ones a partial redraw needs.
    void select_damaged(float pixels, const PixelRect& whole) {
        chosen.clear();
        chosen_materials.assign(materials.size(), 0);
        auto touches = [&](const Rect& area) {
            const PixelRect p = pixels_of(area, pixels, whole);
            return std::any_of(damage.begin(), damage.end(), [&](const PixelRect& d) { return !meet(p, d).empty(); });
        };
        for (std::size_t i = 0; i < prims.size(); ++i)
            if (touches(areas[i])) chosen.push_back(static_cast<int>(i));
        for (std::size_t m = 0; m < materials.size(); ++m)
            chosen_materials[m] = touches(draw_intersect(materials[m].rect, materials[m].clip)) ? 1 : 0;
    }

    void submit(const std::vector<Batch>& list, std::size_t prim_count, Renderer& renderer, const RenderAssets& assets,
                Vec2 view_size, float px, const Camera2d& camera, const PixelRect* region, GLint renderer_vao);
    std::size_t upload(const World& world, const std::vector<Prim>& list, Vec2 view_size, float px);

    // The layer's texture and framebuffer at the size of the view; false when the driver
    // cannot draw into such a texture.
    bool layer_for(int width, int height) {
        if (layer_failed || width <= 0 || height <= 0) return false;
        if (layer_fbo != 0 && width == layer_w && height == layer_h) return true;
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        if (layer_texture == 0) glGenTextures(1, &layer_texture);
        if (layer_fbo == 0) glGenFramebuffers(1, &layer_fbo);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, layer_texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, layer_fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer_texture, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glBindTexture(GL_TEXTURE_2D, 0);
        layer_w = width;
        layer_h = height;
        layer_valid = false;
        if (!complete) {
            layer_failed = true;
            logger("engine::ui")->warn("no offscreen layer: the UI is drawn again every frame");
        }
        return complete;
    }

    void build(World& w, const RenderAssets& assets, float pixels_per_unit) {
        px = pixels_per_unit;
        prims.clear();
        areas.clear();
        keys.clear();
        stops.clear();
        nodes.clear();
        materials.clear();
        material_at.clear();
        pictures.clear();
        const UiFrame* frame = w.resource<UiFrame>();
        if (frame == nullptr) return;
        const UiScale* scale_res = w.resource<UiScale>();
        const float s = scale_res != nullptr && scale_res->scale > 0.0f ? scale_res->scale : 1.0f;
        for (const FrameItem& it : frame->items) {
            const Node* n = w.get<Node>(it.entity);
            if (n == nullptr) continue;
            clip = it.clip;
            const Rect& r = it.rect;
            const std::size_t prim_begin = prims.size();
            const std::size_t stop_begin = stops.size();
            const std::size_t material_begin = materials.size();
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
                push_box(r, radii, bg->color);
            if (const BackgroundGradient* gs = w.get<BackgroundGradient>(it.entity))
                for (const Gradient& g : gs->gradients) push_gradient(r, radii, g);
            if (const UiMaterial* m = w.get<UiMaterial>(it.entity); m != nullptr && m->material)
                material(r, m->material, assets);
            if (const UiImage* img = w.get<UiImage>(it.entity)) {
                const float uv[4] = {0, 0, 1, 1};
                if (!img->image) {
                    push_box(r, radii, img->tint);
                } else if (assets.images.contains(img->image)) {
                    shape(r, radii, img->tint, kBox, kPicture, 0.0f, 0.0f, uv, false, img->image);
                }
            }
            if (const BorderColor* bc = w.get<BorderColor>(it.entity);
                bc != nullptr && bc->color.a > 0.0f &&
                (n->border.left > 0.0f || n->border.top > 0.0f || n->border.right > 0.0f || n->border.bottom > 0.0f)) {
                const float widths[4] = {n->border.left * k, n->border.top * k, n->border.right * k, n->border.bottom * k};
                push_ring(r, radii, bc->color, widths);
            }
            if (const Text* t = w.get<Text>(it.entity)) push_text(w, it, *n, s, *t);
            if (prims.size() == prim_begin && materials.size() == material_begin) continue;
            NodeDraw d;
            d.entity = it.entity.id;
            d.prim_begin = static_cast<int>(prim_begin);
            d.prim_end = static_cast<int>(prims.size());
            d.stop_begin = static_cast<int>(stop_begin);
            d.stop_end = static_cast<int>(stops.size());
            for (std::size_t i = prim_begin; i < prims.size(); ++i) d.bounds = bounding(d.bounds, areas[i]);
            if (materials.size() > material_begin) {
                d.material = static_cast<int>(material_begin);
                const MaterialState& m = materials[material_begin];
                d.bounds = bounding(d.bounds, draw_intersect(m.rect, m.clip));
            }
            nodes.push_back(d);
        }
        // Every picture drawn, once.
        std::uint64_t last_picture = 0;
        for (const PrimKey& k : keys) {
            if (k.picture == 0 || k.picture == last_picture) continue;
            last_picture = k.picture;
            if (std::none_of(pictures.begin(), pictures.end(), [&](const PictureState& p) { return p.id == k.picture; }))
                pictures.push_back(picture_state(Handle<ImageAsset>{k.picture}, assets));
        }
    }
};

UiRenderer::UiRenderer() : gpu_(std::make_unique<Gpu>()) {}
UiRenderer::~UiRenderer() = default;

std::unique_ptr<UiRenderer> UiRenderer::create(std::string& error) {
    std::unique_ptr<UiRenderer> r(new UiRenderer());
    Gpu& g = *r->gpu_;
    for (int k = 0; k < kPrograms; ++k) {
        auto p = link(k, error);
        if (!p) return nullptr;
        g.programs[k] = *p;
    }
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &g.max_texels);
    g.composite = gl::link_program(kCompositeVertex, kCompositeFragment, error);
    if (g.composite == 0) return nullptr;
    glUseProgram(g.composite);
    glUniform1i(glGetUniformLocation(g.composite, "layer"), 0);
    glUseProgram(0);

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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasW, kAtlasH, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    const std::vector<std::uint8_t> extra = atlas_extra_rows();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, GlyphCache::kAtlasSize, kAtlasW, kAtlasH - GlyphCache::kAtlasSize, GL_RED,
                    GL_UNSIGNED_BYTE, extra.data());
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

// Draws batches of primitives already uploaded (`prim_count` of them) into the bound
// framebuffer; with `region` set (pixels, rows from the top) the scissor holds every draw to it.
void UiRenderer::Gpu::submit(const std::vector<Batch>& list, std::size_t prim_count, Renderer& renderer,
                             const RenderAssets& assets, Vec2 view_size, float px, const Camera2d& camera,
                             const PixelRect* region, GLint renderer_vao) {
    Gpu& g = *this;
    const float fb_h = view_size.y * px;
    auto scissor = [&](const PixelRect& r) {
        glScissor(r.x0, static_cast<GLint>(std::lround(fb_h)) - r.y1, r.x1 - r.x0, r.y1 - r.y0);
    };
    if (region != nullptr) {
        glEnable(GL_SCISSOR_TEST);
        scissor(*region);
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
    int bound_program = -1;
    bool blending = true;  // as the renderer left it
    auto blend = [&](bool on) {
        if (on == blending) return;
        if (on) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        blending = on;
    };
    std::uint64_t bound_picture = ~std::uint64_t{0};
    for (const Batch& b : list) {
        if (b.kind == Batch::Kind::Material) {
            if (b.clip.width <= 0.0f || b.clip.height <= 0.0f) continue;
            blend(true);
            glBindVertexArray(static_cast<GLuint>(renderer_vao));
            glEnable(GL_SCISSOR_TEST);
            const GLint x0 = static_cast<GLint>(std::floor(b.clip.x * px));
            const GLint y0 = static_cast<GLint>(std::floor(fb_h - (b.clip.y + b.clip.height) * px));
            const auto w = static_cast<GLsizei>(std::ceil(b.clip.width * px));
            const auto h = static_cast<GLsizei>(std::ceil(b.clip.height * px));
            if (region != nullptr) {
                // The clip in rows from the top, cut to the region.
                const GLint top = static_cast<GLint>(std::lround(fb_h)) - (y0 + h);
                const PixelRect cut = meet(PixelRect{x0, top, x0 + w, top + h}, *region);
                if (cut.empty()) {
                    bind_own();
                    continue;
                }
                scissor(cut);
            } else {
                glScissor(x0, y0, w, h);
            }
            renderer.draw(Rect{b.rect.x + camera.position.x, b.rect.y + camera.position.y, b.rect.width, b.rect.height},
                          b.material, assets);
            if (region != nullptr) {
                scissor(*region);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            bind_own();
            bound_program = -1;
            bound_picture = ~std::uint64_t{0};
            continue;
        }
        if (b.count == 0 || static_cast<std::size_t>(b.first) >= prim_count) continue;
        const int count = static_cast<int>(std::min<std::size_t>(b.count, prim_count - static_cast<std::size_t>(b.first)));
        if (b.picture && b.picture.id != bound_picture) {
            if (!renderer.bind_image(b.picture, assets)) continue;  // cannot be a texture
            bound_picture = b.picture.id;
        }
        blend(b.program != kProgOpaque);
        if (bound_program != b.program) {
            glUseProgram(g.programs[b.program].id);
            bound_program = b.program;
        }
        // The batch's place goes in as the first vertex (gl_VertexID counts from it) rather than
        // as a uniform, which would make the software rasterisers store their state again.
        glDrawArrays(GL_TRIANGLES, b.first * 6, count * 6);
    }
    blend(true);
    if (region != nullptr) glDisable(GL_SCISSOR_TEST);
}

// Uploads primitives (at most `max_prims`) and all gradient stops, and whatever the glyph atlas
// and the uniforms need; returns how many primitives went up.
std::size_t UiRenderer::Gpu::upload(const World& world, const std::vector<Prim>& list, Vec2 view_size, float px) {
    Gpu& g = *this;
    const std::size_t max_prims = static_cast<std::size_t>(std::max(g.max_texels, kTexelsPerPrim)) / kTexelsPerPrim;
    if (list.size() > max_prims) logger("engine::ui")->warn("{} UI primitives, {} drawn", list.size(), max_prims);
    if (const GlyphCache* cache = world.resource<GlyphCache>(); cache != nullptr && cache->revision() != g.atlas_revision) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, g.atlas);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphCache::kAtlasSize, GlyphCache::kAtlasSize, GL_RED, GL_UNSIGNED_BYTE,
                        cache->atlas().data());
        glActiveTexture(GL_TEXTURE0);
        g.atlas_revision = cache->revision();
    }
    // One upload per buffer and frame; new storage each time, so that the upload never waits for
    // the draws of the frame before.
    const std::size_t count = std::min(list.size(), max_prims);
    glBindBuffer(GL_TEXTURE_BUFFER, g.prim_buffer);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Prim)), list.data(), GL_STREAM_DRAW);
    if (!g.stops.empty()) {
        glBindBuffer(GL_TEXTURE_BUFFER, g.stop_buffer);
        glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(g.stops.size() * sizeof(float)), g.stops.data(),
                     GL_STREAM_DRAW);
    }
    glBindBuffer(GL_TEXTURE_BUFFER, 0);

    // A changed uniform makes the software rasterisers store their whole state again: set them
    // only when the window changed.
    if (view_size.x != g.uniform_view.x || view_size.y != g.uniform_view.y || px != g.uniform_px) {
        for (const Program& p : g.programs) {
            glUseProgram(p.id);
            glUniform2f(p.view, view_size.x, view_size.y);
            glUniform1f(p.px, px);
        }
        g.uniform_view = view_size;
        g.uniform_px = px;
    }
    return count;
}

bool UiRenderer::prepare(World& world, const RenderAssets& assets, Vec2 view, float pixels_per_unit,
                         PixelSize frame_size, const Camera2d& camera) {
    Gpu& g = *gpu_;
    const Vec2 view_size{view.x > 0.0f ? view.x : 1.0f, view.y > 0.0f ? view.y : 1.0f};
    const float px = pixels_per_unit > 0.0f ? pixels_per_unit : 1.0f;
    const PixelRect whole{0, 0, frame_size.width, frame_size.height};
    g.build(world, assets, px);
    g.prepared = Gpu::Prepared{true, false, view_size, px, camera.position, whole};
    // Without a layer of this size the next draw draws everything.
    if (g.layer_failed || !g.layer_valid || g.layer_w != whole.x1 || g.layer_h != whole.y1) return true;
    g.find_damage(view_size, px, camera.position, whole);
    g.prepared.damage = true;
    return !g.damage.empty();
}

void UiRenderer::draw(World& world, Renderer& renderer, const RenderAssets& assets, Vec2 view, float pixels_per_unit,
                      const Camera2d& camera) {
    Gpu& g = *gpu_;
    const Vec2 view_size{view.x > 0.0f ? view.x : 1.0f, view.y > 0.0f ? view.y : 1.0f};
    const float px = pixels_per_unit > 0.0f ? pixels_per_unit : 1.0f;

    GLint renderer_vao = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &renderer_vao);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const PixelRect whole{0, 0, viewport[2], viewport[3]};
    // What `prepare` readied holds when it was made for this very frame.
    const Gpu::Prepared ready = g.prepared;
    g.prepared = {};
    const bool built = ready.built && ready.view == view_size && ready.px == px && ready.camera == camera.position &&
                       ready.whole.x1 == whole.x1 && ready.whole.y1 == whole.y1;
    if (!built) g.build(world, assets, px);
    g.last = g.prims.size();
    g.last_redrawn = 0;

    if (!g.layer_for(whole.x1, whole.y1)) {
        // No layer: drawn straight into the frame, all of it every time.
        g.batch(view_size, true);
        g.last_batches = g.batches.size();
        if (g.batches.empty()) return;
        const std::size_t count = g.upload(world, g.ordered, view_size, px);
        g.submit(g.batches, count, renderer, assets, view_size, px, camera, nullptr, renderer_vao);
        g.last_redrawn = whole.area();
        glBindVertexArray(static_cast<GLuint>(renderer_vao));
        return;
    }

    // The layer kept its size (layer_for made none anew) since `prepare` compared with it.
    if (!(built && ready.damage && g.layer_valid)) g.find_damage(view_size, px, camera.position, whole);
    if (!g.damage.empty()) {
        GLint frame_fbo = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frame_fbo);
        GLint read_fbo = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_fbo);
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        GLint blend_src_rgb = 0, blend_dst_rgb = 0, blend_src_a = 0, blend_dst_a = 0;
        glGetIntegerv(GL_BLEND_SRC_RGB, &blend_src_rgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blend_dst_rgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend_src_a);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blend_dst_a);

        glBindFramebuffer(GL_FRAMEBUFFER, g.layer_fbo);
        // Blending over transparent black, with the alpha summed as one over another, leaves
        // colours premultiplied by the coverage they add up to.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        const bool everything = g.damage.size() == 1 && g.damage[0].area() == whole.area();
        if (!everything) g.select_damaged(px, whole);
        g.batch(view_size, everything);
        g.last_batches = g.batches.size();
        const std::vector<Batch>* batches = &g.batches;
        const std::size_t count = batches->empty() ? 0 : g.upload(world, g.ordered, view_size, px);
        for (const PixelRect& r : g.damage) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(r.x0, whole.y1 - r.y1, r.x1 - r.x0, r.y1 - r.y0);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
            if (!batches->empty())
                g.submit(*batches, count, renderer, assets, view_size, px, camera, everything ? nullptr : &r,
                       renderer_vao);
            g.last_redrawn += r.area();
        }
        g.layer_valid = true;

        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(frame_fbo));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_fbo));
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glBlendFuncSeparate(static_cast<GLenum>(blend_src_rgb), static_cast<GLenum>(blend_dst_rgb),
                            static_cast<GLenum>(blend_src_a), static_cast<GLenum>(blend_dst_a));
    }

    // What the layer shows now is this frame.
    std::swap(g.shown.prims, g.prims);
    std::swap(g.shown.keys, g.keys);
    std::swap(g.shown.stops, g.stops);
    std::swap(g.shown.nodes, g.nodes);
    std::swap(g.shown.materials, g.materials);
    std::swap(g.shown.pictures, g.pictures);
    g.shown.view = view_size;
    g.shown.px = px;
    g.shown.camera = camera.position;
    g.shown.content = {};
    for (const NodeDraw& d : g.shown.nodes) g.shown.content = hull(g.shown.content, pixels_of(d.bounds, px, whole));

    if (!g.shown.content.empty()) {
        const PixelRect& c = g.shown.content;
        GLint blend_src_rgb = 0, blend_dst_rgb = 0, blend_src_a = 0, blend_dst_a = 0;
        glGetIntegerv(GL_BLEND_SRC_RGB, &blend_src_rgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blend_dst_rgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend_src_a);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blend_dst_a);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const bool cut = c.area() != whole.area();
        if (cut) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(c.x0, whole.y1 - c.y1, c.x1 - c.x0, c.y1 - c.y0);
        }
        glBindVertexArray(g.vao);
        glUseProgram(g.composite);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, g.layer_texture);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // Not left bound where drawing into the layer could read it.
        glBindTexture(GL_TEXTURE_2D, 0);
        if (cut) glDisable(GL_SCISSOR_TEST);
        glBlendFuncSeparate(static_cast<GLenum>(blend_src_rgb), static_cast<GLenum>(blend_dst_rgb),
                            static_cast<GLenum>(blend_src_a), static_cast<GLenum>(blend_dst_a));
    }
    glBindVertexArray(static_cast<GLuint>(renderer_vao));
    glActiveTexture(GL_TEXTURE0);
}

long long UiRenderer::last_redrawn_pixels() const { return gpu_->last_redrawn; }

}  // namespace engine::ui
