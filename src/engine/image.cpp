/*
 * Moves RGBA8 pictures between file bytes, filters and compositing, with stb handling the file
 * formats. Decoding checks the bytes and the header's size before stb allocates pixels, and
 * encoding checks the buffer against its stated size first. Resizing and blurring run separate row
 * and column passes on float data and go back to bytes through to_byte at the end, so intermediate
 * results are not rounded to integers. The public functions deal with empty pictures before
 * calling those passes, because clamp_index and the row pointers need at least one pixel per axis.
 */
#include "engine/image.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

namespace {

std::uint8_t to_byte(double v) {
    // Round half away from zero after clamping; NaN cannot occur from finite weights.
    if (v <= 0.0) return 0;
    if (v >= 255.0) return 255;
    // Adding a half and truncating gives the nearest integer: 254.7 becomes 255.2 and is stored as
    // 255. The clamps above keep the cast within a byte's range.
    return static_cast<std::uint8_t>(v + 0.5);
}

// Implements clamp to edge: with n = 5, index -2 reads 0 and index 7 reads 4. n must be at least
// 1, since n - 1 would wrap around for 0. The negative test comes first so that the cast to an
// unsigned type keeps the value.
std::size_t clamp_index(std::int64_t i, std::size_t n) {
    if (i < 0) return 0;
    if (static_cast<std::size_t>(i) >= n) return n - 1;
    return static_cast<std::size_t>(i);
}

std::vector<float> to_float(const Image& image) {
    return std::vector<float>(image.pixels.begin(), image.pixels.end());
}

Image from_float(std::uint32_t w, std::uint32_t h, const std::vector<float>& data) {
    Image out;
    out.width = w;
    out.height = h;
    out.pixels.resize(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) out.pixels[i] = to_byte(data[i]);
    return out;
}

// Write callback for stb; context is the output vector. Appending rather than assigning keeps the
// result right however many pieces the encoder delivers.
void append_bytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// stb's reason for the last failure, or the fallback when it gives none.
std::string failure_reason(const char* fallback) {
    const char* reason = stbi_failure_reason();
    return reason && *reason ? std::string(reason) : std::string(fallback);
}

// stb takes its sizes and the row stride as int, so width * channels must not exceed INT_MAX. With
// 4 channels the widest row is 536870911 pixels.
bool fits_encoder(std::uint32_t width, std::uint32_t height, int channels) {
    return width > 0 && height > 0 && width <= static_cast<std::uint32_t>(INT_MAX / channels) &&
           height <= static_cast<std::uint32_t>(INT_MAX);
}

// ---- resampling ----

double sinc(double x) {
    // The limit of sin(px) / px at zero; computing it directly would be 0 / 0.
    if (x == 0.0) return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

// Returns exactly 0 at and beyond the filter's radius, which lets axis_taps round its range
// outwards and drop the surplus positions.
double kernel(Filter filter, double x) {
    const double ax = std::fabs(x);
    switch (filter) {
        case Filter::Triangle: return ax < 1.0 ? 1.0 - ax : 0.0;
        case Filter::Lanczos3: return ax < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
    }
    return 0.0;
}

double kernel_radius(Filter filter) { return filter == Filter::Triangle ? 1.0 : 3.0; }

// One weighted read of a source pixel. The index is already clamped, so the passes can use it
// without a bounds check.
struct Tap {
    std::size_t index;
    double weight;
};

// For each output position of one axis, the source pixels it reads and their weights.
std::vector<std::vector<Tap>> axis_taps(std::size_t src, std::size_t dst, Filter filter) {
    std::vector<std::vector<Tap>> taps(dst);
    const double ratio = static_cast<double>(src) / static_cast<double>(dst);
    // When enlarging, the kernel keeps its natural width; when shrinking, it is stretched by the
    // ratio so that no source pixel falls between two outputs.
    const double scale = std::max(ratio, 1.0);
    const double support = kernel_radius(filter) * scale;
    for (std::size_t o = 0; o < dst; ++o) {
        // Example with Triangle, src 4 and dst 2: output 0 has centre 1 and support 2, so i runs
        // from -1 to 3. The raw weights are 0.25, 0.75, 0.75, 0.25 and 0; the last is skipped and
        // the others, divided by their sum 2, become 0.125, 0.375, 0.375 and 0.125.
        const double centre = (static_cast<double>(o) + 0.5) * ratio;
        const auto lo = static_cast<std::int64_t>(std::floor(centre - support));
        const auto hi = static_cast<std::int64_t>(std::ceil(centre + support));
        double sum = 0.0;
        for (std::int64_t i = lo; i <= hi; ++i) {
            const double w = kernel(filter, (static_cast<double>(i) + 0.5 - centre) / scale);
            if (w == 0.0) continue;
            // Positions outside the source are kept as extra taps on the border pixel, so one
            // index can occur several times in a list. The weight comes from the unclamped
            // position.
            taps[o].push_back({clamp_index(i, src), w});
            sum += w;
        }
        // Sampled kernel values rarely add up to exactly 1; dividing by their sum keeps an area of
        // one colour at that colour.
        if (sum != 0.0)
            for (auto& t : taps[o]) t.weight /= sum;
    }
    return taps;
}

// ---- blur passes on float RGBA buffers ----

// Horizontal convolution of every row with a symmetric kernel of radius r (weights[0..2r]).
void convolve_rows(std::vector<float>& data, std::size_t w, std::size_t h, const std::vector<float>& weights) {
    const std::size_t r = weights.size() / 2;
    // Padding r border pixels on both sides lets the inner loop run without a clamp per read.
    std::vector<float> padded((w + 2 * r) * 4);
    std::vector<float> out(w * 4);
    for (std::size_t y = 0; y < h; ++y) {
        float* row = &data[y * w * 4];
        for (std::size_t i = 0; i < w + 2 * r; ++i) {
            const std::size_t src = clamp_index(static_cast<std::int64_t>(i) - static_cast<std::int64_t>(r), w);
            for (int c = 0; c < 4; ++c) padded[i * 4 + c] = row[src * 4 + c];
        }
        std::fill(out.begin(), out.end(), 0.0f);
        for (std::size_t k = 0; k < weights.size(); ++k) {
            const float wk = weights[k];
            // Shifting the start by k pixels makes out[x] collect source pixel x + k - r. Going
            // through one weight at a time keeps the inner loop a plain walk over adjacent floats.
            const float* p = &padded[k * 4];
            for (std::size_t i = 0; i < w * 4; ++i) out[i] += wk * p[i];
        }
        std::copy(out.begin(), out.end(), row);
    }
}

// Vertical convolution of every column, done row-wise so that memory is walked in order.
void convolve_columns(std::vector<float>& data, std::size_t w, std::size_t h, const std::vector<float>& weights) {
    const auto r = static_cast<std::int64_t>(weights.size() / 2);
    const std::size_t stride = w * 4;
    // The result needs its own buffer, because rows further down still read the unblurred rows
    // above them.
    std::vector<float> out(data.size(), 0.0f);
    for (std::size_t y = 0; y < h; ++y) {
        float* dst = &out[y * stride];
        for (std::size_t k = 0; k < weights.size(); ++k) {
            const std::size_t sy = clamp_index(static_cast<std::int64_t>(y) + static_cast<std::int64_t>(k) - r, h);
            const float wk = weights[k];
            const float* src = &data[sy * stride];
            for (std::size_t i = 0; i < stride; ++i) dst[i] += wk * src[i];
        }
    }
    data = std::move(out);
}

// Box blur of width `width` (odd) along rows, with a running sum over a copy of the row padded
// with its border pixels.
void box_rows(std::vector<float>& data, std::size_t w, std::size_t h, int width) {
    const auto r = static_cast<std::size_t>(width / 2);
    const double inv = 1.0 / width;
    // One pixel more than the window needs: after the last output, x = w - 1, the sum is still
    // advanced and reads padded pixel w + 2r.
    std::vector<float> padded((w + 2 * r + 1) * 4);
    for (std::size_t y = 0; y < h; ++y) {
        float* row = &data[y * w * 4];
        for (std::size_t i = 0; i < w + 2 * r + 1; ++i) {
            const std::size_t src = clamp_index(static_cast<std::int64_t>(i) - static_cast<std::int64_t>(r), w);
            for (int c = 0; c < 4; ++c) padded[i * 4 + c] = row[src * 4 + c];
        }
        // The sums are kept in double because the same total is added to and subtracted from along
        // the whole row, where float rounding would build up.
        double sum[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < static_cast<std::size_t>(width); ++i)
            for (int c = 0; c < 4; ++c) sum[c] += padded[i * 4 + c];
        for (std::size_t x = 0; x < w; ++x) {
            // Slides the window one pixel on. For a row 10, 20, 40 and width 3 the padded row is
            // 10, 10, 20, 40, 40, 40; the sums go 40, 70, 100 and the outputs are 13.3, 23.3 and
            // 33.3. Writing into row is fine as all reads come from padded.
            const float* add = &padded[(x + 2 * r + 1) * 4];
            const float* sub = &padded[x * 4];
            for (int c = 0; c < 4; ++c) {
                row[x * 4 + c] = static_cast<float>(sum[c] * inv);
                sum[c] += static_cast<double>(add[c]) - sub[c];
            }
        }
    }
}

// Box blur along columns, row by row with one running sum per column; `out` is scratch space of
// the same size as `data` and swapped with it at the end.
void box_columns(std::vector<float>& data, std::vector<float>& out, std::size_t w, std::size_t h, int width) {
    const std::int64_t r = width / 2;
    const double inv = 1.0 / width;
    const std::size_t stride = w * 4;
    std::vector<double> sum(stride, 0.0);
    // Allocates on the first pass; later passes over the same picture reuse the storage that the
    // swap handed back.
    out.resize(data.size());
    // Fills the window for row 0. Rows above the picture clamp to row 0, so that row counts r + 1
    // times.
    for (std::int64_t i = -r; i <= r; ++i) {
        const float* src = &data[clamp_index(i, h) * stride];
        for (std::size_t k = 0; k < stride; ++k) sum[k] += src[k];
    }
    for (std::size_t y = 0; y < h; ++y) {
        float* dst = &out[y * stride];
        for (std::size_t k = 0; k < stride; ++k) dst[k] = static_cast<float>(sum[k] * inv);
        const auto yi = static_cast<std::int64_t>(y);
        // Both rows come from the unmodified data: the row leaving the window lies above the
        // current one, so writing in place would subtract values that were never added.
        const float* add = &data[clamp_index(yi + r + 1, h) * stride];
        const float* sub = &data[clamp_index(yi - r, h) * stride];
        for (std::size_t k = 0; k < stride; ++k) sum[k] += static_cast<double>(add[k]) - sub[k];
    }
    data.swap(out);
}

}  // namespace

Image Image::filled(std::uint32_t width, std::uint32_t height, Rgba colour) {
    Image out;
    out.width = width;
    out.height = height;
    // The cast comes first so that the product is computed in size_t and not in 32 bits. A zero
    // side gives an empty buffer.
    out.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
        out.pixels[i] = colour.r;
        out.pixels[i + 1] = colour.g;
        out.pixels[i + 2] = colour.b;
        out.pixels[i + 3] = colour.a;
    }
    return out;
}

namespace {

// stb_image grows its buffer for a PNG data chunk to the chunk's stated length before it reads
// the chunk, so a few damaged bytes could ask for gigabytes. Every chunk must lie inside the file
// before stb sees it.
bool png_chunks_fit(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Other formats pass unchecked, since this test concerns PNG chunks alone; stb then decides
    // about them.
    if (bytes.size() < 8 || !std::equal(signature, signature + 8, bytes.begin())) return true;
    std::size_t pos = 8;
    while (pos < bytes.size()) {
        // A chunk begins with 8 bytes, a 4-byte length and a 4-byte type, which must be present
        // before they are read.
        if (bytes.size() - pos < 8) return false;
        // The length is big-endian. Holding it in 64 bits means that adding 12 below cannot wrap,
        // even for 0xFFFFFFFF.
        const std::uint64_t length = (std::uint64_t{bytes[pos]} << 24) | (std::uint64_t{bytes[pos + 1]} << 16) |
                                     (std::uint64_t{bytes[pos + 2]} << 8) | std::uint64_t{bytes[pos + 3]};
        const bool end = bytes[pos + 4] == 'I' && bytes[pos + 5] == 'E' && bytes[pos + 6] == 'N' && bytes[pos + 7] == 'D';
        // Length, type, data and CRC.
        if (length + 12 > bytes.size() - pos) return false;
        pos += static_cast<std::size_t>(length) + 12;
        // Bytes after the IEND chunk are not examined, so data appended to a picture does not make
        // it fail.
        if (end) break;
    }
    return true;
}

}  // namespace

DecodedImage decode_image(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {std::nullopt, "empty picture file"};
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return {std::nullopt, "picture file too large"};
    const int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &channels))
        return {std::nullopt, failure_reason("unknown picture format")};
    // Check the size the header claims before anything is allocated for it.
    if (w <= 0 || h <= 0) return {std::nullopt, "picture has no pixels"};
    if (!png_chunks_fit(bytes)) return {std::nullopt, "truncated picture"};
    // Two positive ints multiplied by 4 still fit in 64 bits. The limit lets 11585 x 11585 through
    // (536848900 bytes) and stops 11586 x 11586 (536941584 bytes).
    if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4 > max_decoded_bytes)
        return {std::nullopt, "picture too large"};
    // The final 4 asks stb for RGBA output whatever the file holds; channels receives the file's
    // own count and is not used for the buffer size.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), len, &w, &h, &channels, 4);
    if (!data) return {std::nullopt, failure_reason("cannot decode picture")};
    Image out;
    out.width = static_cast<std::uint32_t>(w);
    out.height = static_cast<std::uint32_t>(h);
    out.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return {std::move(out), {}};
}

// Reads the header without the chunk and memory checks of decode_image, so a size returned here
// does not promise that the picture will decode.
std::optional<PictureSize> picture_size(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) return std::nullopt;
    if (w <= 0 || h <= 0) return std::nullopt;
    return PictureSize{static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)};
}

std::optional<std::vector<std::uint8_t>> encode_png(const Image& image) {
    if (!fits_encoder(image.width, image.height, 4)) return std::nullopt;
    // stb is given a bare pointer and reads height rows of w * 4 bytes, so a shorter buffer would
    // be read past its end.
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) return std::nullopt;
    std::vector<std::uint8_t> out;
    const int w = static_cast<int>(image.width);
    if (!stbi_write_png_to_func(append_bytes, &out, w, static_cast<int>(image.height), 4, image.pixels.data(), w * 4))
        return std::nullopt;
    return out;
}

std::optional<std::vector<std::uint8_t>> encode_png_grey(std::uint32_t width, std::uint32_t height,
                                                         std::span<const std::uint8_t> grey) {
    if (!fits_encoder(width, height, 1)) return std::nullopt;
    if (grey.size() != static_cast<std::size_t>(width) * height) return std::nullopt;
    std::vector<std::uint8_t> out;
    const int w = static_cast<int>(width);
    if (!stbi_write_png_to_func(append_bytes, &out, w, static_cast<int>(height), 1, grey.data(), w)) return std::nullopt;
    return out;
}

Image resize(const Image& image, std::uint32_t width, std::uint32_t height, Filter filter) {
    return resize_columns(image, width, height, filter, 0, width);
}

Image resize_columns(const Image& image, std::uint32_t width, std::uint32_t height, Filter filter, std::uint32_t x0,
                     std::uint32_t x1) {
    // x1 is limited first and x0 then against it, so a reversed or outlying range becomes empty
    // and x1 - x0 cannot wrap.
    x1 = std::min(x1, width);
    x0 = std::min(x0, x1);
    if (width == 0 || height == 0 || x0 == x1) return Image{};
    const std::size_t cw = x1 - x0;
    if (image.width == 0 || image.height == 0) return Image::filled(static_cast<std::uint32_t>(cw), height, Rgba{});
    const std::size_t sw = image.width, sh = image.height, dw = width, dh = height;
    // The taps are made for the full target width and indexed with x0 + x below. Making them for
    // cw columns would change the scale, and strips would no longer match the whole resize.
    const auto htaps = axis_taps(sw, dw, filter);
    const auto vtaps = axis_taps(sh, dh, filter);

    // Rows first: sh rows of the chosen columns, kept in float between the passes.
    std::vector<float> mid(sh * cw * 4);
    for (std::size_t y = 0; y < sh; ++y) {
        const std::uint8_t* src = &image.pixels[y * sw * 4];
        float* dst = &mid[y * cw * 4];
        for (std::size_t x = 0; x < cw; ++x) {
            double acc[4] = {0, 0, 0, 0};
            for (const auto& t : htaps[x0 + x])
                for (int c = 0; c < 4; ++c) acc[c] += t.weight * src[t.index * 4 + c];
            // Not clamped here: Lanczos has negative weights, so values can leave 0..255, and the
            // column pass still needs them as they are.
            for (int c = 0; c < 4; ++c) dst[x * 4 + c] = static_cast<float>(acc[c]);
        }
    }
    Image out;
    out.width = static_cast<std::uint32_t>(cw);
    out.height = height;
    out.pixels.resize(cw * dh * 4);
    std::vector<double> acc(cw * 4);
    for (std::size_t y = 0; y < dh; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0);
        for (const auto& t : vtaps[y]) {
            const float* src = &mid[t.index * cw * 4];
            for (std::size_t i = 0; i < cw * 4; ++i) acc[i] += t.weight * src[i];
        }
        std::uint8_t* dst = &out.pixels[y * cw * 4];
        for (std::size_t i = 0; i < cw * 4; ++i) dst[i] = to_byte(acc[i]);
    }
    return out;
}

// For sigma 1.5 this is ceil(4.5) = 5, a kernel of 11 weights. NaN fails the comparison and gives
// 0.
int gaussian_radius(float sigma) { return sigma > 0.0f ? static_cast<int>(std::ceil(3.0 * sigma)) : 0; }

Image gaussian_blur(const Image& image, float sigma) {
    // Written as a negated test so that NaN also returns the plain copy.
    if (!(sigma > 0.0f) || image.width == 0 || image.height == 0) return image;
    const int r = gaussian_radius(sigma);
    std::vector<double> exact(2 * static_cast<std::size_t>(r) + 1);
    double sum = 0.0;
    for (int k = -r; k <= r; ++k) {
        const double v = std::exp(-static_cast<double>(k) * k / (2.0 * sigma * sigma));
        exact[static_cast<std::size_t>(k + r)] = v;
        sum += v;
    }
    std::vector<float> weights(exact.size());
    // Dividing by the sum of the cut-off kernel makes the weights add up to 1, which preserves
    // brightness.
    for (std::size_t i = 0; i < exact.size(); ++i) weights[i] = static_cast<float>(exact[i] / sum);
    auto data = to_float(image);
    convolve_rows(data, image.width, image.height, weights);
    convolve_columns(data, image.width, image.height, weights);
    return from_float(image.width, image.height, data);
}

std::vector<int> box_widths(float sigma) {
    // Three boxes of widths wl (the first m) and wl + 2 (the rest), both odd, whose variances
    // (w^2 - 1) / 12 add up as closely as possible to sigma^2.
    constexpr int n = 3;
    const double s2 = static_cast<double>(sigma) * sigma;
    // The width three equal boxes would need. For sigma 2 it is sqrt(17) = 4.12, so wl goes from 4
    // to 3 and wu is 5; m_ideal is -24 / -16 = 1.5, rounded to 2, and the widths are 3, 3, 5. For
    // sigma 0.5 they are 1, 1, 1, which leaves the picture unchanged.
    const double ideal = std::sqrt(12.0 * s2 / n + 1.0);
    int wl = static_cast<int>(std::floor(ideal));
    // An even window has no centre pixel and would shift the picture by half a pixel.
    if (wl % 2 == 0) --wl;
    wl = std::max(wl, 1);
    const int wu = wl + 2;
    const double m_ideal = (12.0 * s2 - n * wl * wl - 4.0 * n * wl - 3.0 * n) / (-4.0 * wl - 4.0);
    const int m = static_cast<int>(std::lround(m_ideal));
    std::vector<int> widths;
    for (int i = 0; i < n; ++i) widths.push_back(i < m ? wl : wu);
    return widths;
}

// The running sums make the work per pixel independent of sigma, whereas gaussian_blur's cost
// grows with its radius.
Image fast_blur(const Image& image, float sigma) {
    if (!(sigma > 0.0f) || image.width == 0 || image.height == 0) return image;
    auto data = to_float(image);
    std::vector<float> scratch;
    for (int width : box_widths(sigma)) {
        box_rows(data, image.width, image.height, width);
        box_columns(data, scratch, image.width, image.height, width);
    }
    return from_float(image.width, image.height, data);
}

void overlay(Image& bottom, const Image& top, std::int64_t x, std::int64_t y) {
    // Clips the rectangle in the coordinates of bottom. A 10-pixel-wide top at x = -3 over a wide
    // bottom covers columns 0 to 6 and reads its own columns 3 to 9; with no overlap the loops do
    // not run.
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(x + top.width, bottom.width);
    const std::int64_t y1 = std::min<std::int64_t>(y + top.height, bottom.height);
    for (std::int64_t by = y0; by < y1; ++by) {
        for (std::int64_t bx = x0; bx < x1; ++bx) {
            const std::uint8_t* t = &top.pixels[(static_cast<std::size_t>(by - y) * top.width + (bx - x)) * 4];
            std::uint8_t* b = &bottom.pixels[(static_cast<std::size_t>(by) * bottom.width + bx) * 4];
            // Besides saving work, this keeps oa above zero for the division below.
            if (t[3] == 0) continue;
            if (t[3] == 255) {
                std::copy(t, t + 4, b);
                continue;
            }
            const double ta = t[3] / 255.0;
            const double ba = b[3] / 255.0;
            const double oa = ta + ba * (1.0 - ta);
            // Example: top 200 with alpha 128 over an opaque 100 gives oa = 1 and 200 * 0.502 +
            // 100 * 0.498 = 150.2, stored as 150.
            for (int c = 0; c < 3; ++c) b[c] = to_byte((t[c] * ta + b[c] * ba * (1.0 - ta)) / oa);
            b[3] = to_byte(oa * 255.0);
        }
    }
}

}  // namespace engine
