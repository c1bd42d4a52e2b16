// Pictures of any bytes: an error, or an RGBA buffer of exactly the stated size that survives a
// PNG round trip unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_target.hpp"

#include <stb_image.h>

#include "engine/image.hpp"

namespace fuzz_image {

QZ_FUZZ_TARGET(image)(const std::uint8_t* data, std::size_t size) {
    // Pictures up to the decoder's own limit (512 MiB of RGBA) are legal but take long to fill;
    // keep the fuzzer on pictures of at most 16 Kpixel, where the decoders' paths are the same
    // and thousands of inputs a second go through.
    int w = 0, h = 0, n = 0;
    if (size < (1u << 24) && stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &n) &&
        static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > (1u << 14))
        return 0;
    auto decoded = engine::decode_image(std::span(data, size));
    if (!decoded.image) {
        if (decoded.error.empty()) std::abort();
        return 0;
    }
    const engine::Image& img = *decoded.image;
    if (img.width == 0 || img.height == 0) std::abort();
    if (img.pixels.size() != static_cast<std::size_t>(img.width) * img.height * 4) std::abort();
    // The PNG writer tries every line filter and compresses: on small pictures only, where it
    // shows the same faults at a fraction of the cost.
    if (static_cast<std::uint64_t>(img.width) * img.height <= 256) {
        auto png = engine::encode_png(img);
        if (!png) std::abort();
        auto back = engine::decode_image(*png);
        if (!back.image || back.image->pixels != img.pixels) std::abort();
    }
    return 0;
}

}  // namespace fuzz_image
