/*
 * Enlarges pictures in two independent ways: one doubles pixel art by copying whole pixels, the
 * other fills a wide screen around a picture. The second first secures a source of usable size,
 * then for each side mirrors the edge, blurs the mirror, averages its rows and mixes the three per
 * pixel. Nothing is kept between calls and the input is only read. A picture whose buffer does not
 * match its dimensions yields an empty image from scale2x, but a full-size backdrop built on a
 * plain fill from widen_backdrop.
 */
#include "app/look_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace brenlow_3_1::look {
namespace {

constexpr std::uint32_t kWideWidth = 1920;
constexpr std::uint32_t kWideHeight = 1080;
// The side bars are blurred like a Gaussian of this deviation, and their rows' mean colour is
// smoothed over this many rows each way.
constexpr float kBarBlur = 24.0f;
constexpr int kRowWindow = 60;

// The raw pointer reads in scale2x are in bounds only because this demands the exact byte count
// for the dimensions.
bool whole(const engine::Image& picture) {
    return picture.pixels.size() == std::size_t{picture.width} * picture.height * 4;
}

// Copying the bytes avoids the alignment and aliasing trouble of a pointer cast. The word is only
// compared and copied back, so byte order does not matter, and alpha counts in the comparison.
std::uint32_t word_at(const std::uint8_t* pixels, std::size_t index) {
    std::uint32_t v;
    std::memcpy(&v, pixels + index * 4, 4);
    return v;
}

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::clamp(std::round(v), 0.0, 255.0)); }

}  // namespace

engine::Image scale2x(const engine::Image& picture) {
    if (!whole(picture)) return {};
    const std::uint32_t w = picture.width, h = picture.height;
    engine::Image out;
    out.width = w * 2;
    out.height = h * 2;
    out.pixels.resize(std::size_t{out.width} * out.height * 4);
    const std::uint8_t* src = picture.pixels.data();
    std::uint8_t* dst = out.pixels.data();
    const std::size_t ow = out.width;
    for (std::uint32_t y = 0; y < h; ++y) {
        const std::size_t row = std::size_t{y} * w;
        // At the first and last row the offset stays on the row itself, so the pixel acts as its
        // own missing neighbour and no read leaves the buffer.
        const std::size_t up = std::size_t{y > 0 ? y - 1 : y} * w;
        const std::size_t down = std::size_t{y + 1 < h ? y + 1 : y} * w;
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint32_t left_x = x > 0 ? x - 1 : x, right_x = x + 1 < w ? x + 1 : x;
            const std::uint32_t p = word_at(src, row + x);
            const std::uint32_t a = word_at(src, up + x);
            const std::uint32_t b = word_at(src, row + right_x);
            const std::uint32_t c = word_at(src, row + left_x);
            const std::uint32_t d = word_at(src, down + x);
            // `a` is above, `b` right, `c` left, `d` below. With `a` and `c` black and `p`, `b`,
            // `d` white, only the top left corner turns black, which smooths a diagonal. When all
            // four neighbours agree the inequalities fail, so a lone pixel stays a plain 2 × 2
            // block.
            const std::uint32_t e0 = c == a && c != d && a != b ? a : p;
            const std::uint32_t e1 = a == b && a != c && b != d ? b : p;
            const std::uint32_t e2 = d == c && d != b && c != a ? c : p;
            const std::uint32_t e3 = b == d && b != a && d != c ? d : p;
            // Byte offsets into the doubled picture. For x = 3, y = 1 and an output width of 8,
            // `top` is (16 + 6) · 4 = 88 and `bottom` lies one output row of 32 bytes further, at
            // 120.
            const std::size_t top = (std::size_t{y} * 2 * ow + std::size_t{x} * 2) * 4;
            const std::size_t bottom = top + ow * 4;
            std::memcpy(dst + top, &e0, 4);
            std::memcpy(dst + top + 4, &e1, 4);
            std::memcpy(dst + bottom, &e2, 4);
            std::memcpy(dst + bottom + 4, &e3, 4);
        }
    }
    return out;
}

engine::Image mirror_copy(const engine::Image& picture, std::uint32_t width, bool right) {
    engine::Image out = engine::Image::filled(width, picture.height, engine::Rgba{});
    // The picture column shown at x = 0; later columns count down from it. For a 240 wide bar on a
    // 1440 wide picture the left bar runs from 239 to 0 and the right one from 1439 to 1200, so
    // the picture's outermost column meets its own reflection at either seam.
    const std::uint32_t first = right ? picture.width - 1 : width - 1;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        // The test against `first` keeps the unsigned `first - x` from wrapping; columns beyond it
        // keep the fill. For the left bar, `width` must not exceed the picture's width.
        for (std::uint32_t x = 0; x < width && x <= first; ++x) out.set_pixel(x, y, picture.pixel(first - x, y));
    }
    return out;
}

std::vector<RowMean> row_averages(const engine::Image& picture) {
    std::vector<RowMean> rows(picture.height);
    // Avoids dividing by zero; the rows then keep their zero means.
    if (picture.width == 0) return rows;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        double r = 0, g = 0, b = 0;
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            const engine::Rgba p = picture.pixel(x, y);
            r += p.r;
            g += p.g;
            b += p.b;
        }
        const double n = picture.width;
        rows[y] = {r / n, g / n, b / n};
    }
    return rows;
}

std::vector<RowMean> moving_average(const std::vector<RowMean>& rows) {
    // Signed, because `y - kRowWindow` is negative for the first rows.
    const auto n = static_cast<std::int64_t>(rows.size());
    // Running sums: sum[i] is the total of rows 0 .. i − 1.
    std::vector<RowMean> sum(rows.size() + 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        sum[i + 1] = {sum[i].r + rows[i].r, sum[i].g + rows[i].g, sum[i].b + rows[i].b};
    std::vector<RowMean> out(rows.size());
    for (std::int64_t y = 0; y < n; ++y) {
        const std::int64_t from = std::max<std::int64_t>(0, y - kRowWindow);
        const std::int64_t to = std::min<std::int64_t>(n - 1, y + kRowWindow);
        const double count = static_cast<double>(to - from + 1);
        // A difference of two running sums gives the window's total at a cost independent of its
        // size. Row 100 uses sum[161] − sum[40], which covers the 121 rows 40 to 160; row 0 has
        // only rows 0 to 60 and divides by 61.
        const RowMean& hi = sum[static_cast<std::size_t>(to + 1)];
        const RowMean& lo = sum[static_cast<std::size_t>(from)];
        out[static_cast<std::size_t>(y)] = {(hi.r - lo.r) / count, (hi.g - lo.g) / count, (hi.b - lo.b) / count};
    }
    return out;
}

engine::Image widen_backdrop(const engine::Image& given) {
    engine::Image fitted;
    // A pointer lets a picture that already fits be used without a copy.
    const engine::Image* source = &given;
    if (!whole(given) || given.height != kWideHeight || given.width < 640) {
        fitted = whole(given) ? engine::resize(given, std::max<std::uint32_t>(given.width, 640), kWideHeight,
                                               engine::Filter::Triangle)
                              : engine::Image::filled(640, kWideHeight, engine::Rgba{});
        source = &fitted;
    }
    const engine::Image& picture = *source;
    const std::uint32_t a = picture.width;
    // Testing the width first keeps the unsigned subtraction from wrapping. At the minimum width
    // of 640 the bar is (1920 − 640) / 2 = 640, exactly what the mirror can supply.
    const std::uint32_t b = a >= kWideWidth ? 0 : (kWideWidth - a) / 2;

    engine::Image out = engine::Image::filled(kWideWidth, kWideHeight, engine::Rgba{});
    engine::overlay(out, picture, b, 0);
    if (b == 0) return out;

    for (const bool right : {false, true}) {
        const engine::Image mirror = mirror_copy(picture, b, right);
        const engine::Image blurred = engine::fast_blur(mirror, kBarBlur);
        // The averages come from the mirrored strip, not the whole picture, so a bar takes its
        // colour from the part it borders on.
        const std::vector<RowMean> smoothed = moving_average(row_averages(mirror));
        // Per column: the share of the blurred mirror, of the row colour, and the darkening.
        std::vector<double> share_blur(b), share_row(b), light(b);
        for (std::uint32_t x = 0; x < b; ++x) {
            // Distance from the picture: 1 / b in the column beside it, 1 at the screen's edge, on
            // both sides.
            const double d = right ? static_cast<double>(x + 1) / b : static_cast<double>(b - x) / b;
            // Beside the picture the bar is nearly the sharp mirror, which hides the seam; from d
            // = 0.3 on it is fully blurred. The row colour sets in after d = 0.1 and reaches its
            // full share of 0.8 at d = 0.85.
            share_blur[x] = std::min(d / 0.3, 1.0);
            share_row[x] = 0.8 * smooth(std::clamp((d - 0.1) / 0.75, 0.0, 1.0));
            light[x] = 1.0 - 0.08 * d;
        }
        const std::uint32_t at = right ? b + a : 0;
        for (std::uint32_t y = 0; y < kWideHeight; ++y) {
            const RowMean& row = smoothed[y];
            for (std::uint32_t x = 0; x < b; ++x) {
                const engine::Rgba m = mirror.pixel(x, y);
                const engine::Rgba f = blurred.pixel(x, y);
                const double i = share_blur[x], hr = share_row[x], j = light[x];
                const auto mix = [&](double mean, std::uint8_t sharp, std::uint8_t soft) {
                    // At the screen's edge i = 1, hr = 0.8 and j = 0.92: a mean of 100 and a
                    // blurred value of 50 give (80 + 10) · 0.92 = 82.8, stored as 83.
                    return channel((mean * hr + (soft * i + sharp * (1.0 - i)) * (1.0 - hr)) * j);
                };
                out.set_pixel(at + x, y, {mix(row.r, m.r, f.r), mix(row.g, m.g, f.g), mix(row.b, m.b, f.b), 255});
            }
        }
    }
    return out;
}

}  // namespace brenlow_3_1::look
