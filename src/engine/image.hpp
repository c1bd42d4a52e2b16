// RGBA8 picture buffers and the picture operations the presentation needs: decoding (BMP, PNG,
// TGA), PNG encoding, resizing with the triangle and Lanczos-3 filters, Gaussian blur (exact and a
// fast three-box approximation) and laying one picture over another with straight alpha.
//
// Conventions: pixels are 8-bit sRGB values with straight (not premultiplied) alpha, rows top to
// bottom. Filters work on each channel on its own, in float, with the sRGB values as they are
// (no conversion to linear light), and round to the nearest integer, clamped to 0..255.
// Edges: every filter that reaches past the border uses the border pixel again (clamp to edge).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba, Rgba) = default;
};

struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    static Image filled(std::uint32_t width, std::uint32_t height, Rgba colour);
    Rgba pixel(std::uint32_t x, std::uint32_t y) const {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void set_pixel(std::uint32_t x, std::uint32_t y, Rgba c) {
        std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
};

// Decoding refuses pictures whose RGBA buffer would exceed this many bytes.
inline constexpr std::uint64_t max_decoded_bytes = 512ull << 20;

struct DecodedImage {
    std::optional<Image> image;
    std::string error;  // set when image is empty
};

// Decodes a BMP, PNG or TGA picture into RGBA (grey, grey+alpha and RGB gain full alpha).
DecodedImage decode_image(std::span<const std::uint8_t> bytes);

// The width and height that the header of a BMP, PNG or TGA picture states, read without
// decoding it; none when the bytes are not such a picture.
struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};
std::optional<PictureSize> picture_size(std::span<const std::uint8_t> bytes);

// PNG files of an RGBA picture and of an 8-bit grey picture (`grey` holds width * height bytes);
// none for an empty picture, a size that does not fit the encoder, or a buffer of the wrong size.
std::optional<std::vector<std::uint8_t>> encode_png(const Image& image);
std::optional<std::vector<std::uint8_t>> encode_png_grey(std::uint32_t width, std::uint32_t height,
                                                         std::span<const std::uint8_t> grey);

enum class Filter {
    Triangle,  // bilinear: 1 - |x| on -1..1
    Lanczos3,  // sinc(x) * sinc(x / 3) on -3..3
};

// Separable resampling. Output pixel i of an axis samples the source around (i + 0.5) * src / dst
// (pixel centres at half-integers); when shrinking, the kernel is widened by src / dst so every
// source pixel contributes. Weights are normalised to sum 1. A zero target size gives an empty
// picture; an empty source gives a transparent picture of the target size.
Image resize(const Image& image, std::uint32_t width, std::uint32_t height, Filter filter);
// Columns [x0, x1) of that resize (x1 at most `width`), the same pixels for a share of the work.
Image resize_columns(const Image& image, std::uint32_t width, std::uint32_t height, Filter filter, std::uint32_t x0,
                     std::uint32_t x1);

// Gaussian blur with standard deviation `sigma` pixels: the separable kernel
// exp(-k^2 / (2 sigma^2)) for k in -r..r, r = ceil(3 sigma), normalised. sigma <= 0 copies.
Image gaussian_blur(const Image& image, float sigma);
int gaussian_radius(float sigma);

// The fast approximation: three box blurs per axis whose widths (odd) make the variance of the
// three passes as close as possible to sigma^2. sigma <= 0 copies.
Image fast_blur(const Image& image, float sigma);
// The three box widths used for `sigma`.
std::vector<int> box_widths(float sigma);

// Lays `top` over `bottom` with its top-left corner at (x, y), straight-alpha "over":
// a = at + ab (1 - at); c = (ct at + cb ab (1 - at)) / a. Parts outside `bottom` are cut off.
void overlay(Image& bottom, const Image& top, std::int64_t x, std::int64_t y);

}  // namespace engine
