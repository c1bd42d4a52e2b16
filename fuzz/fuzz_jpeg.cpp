// The JPEG decoder on any bytes: no picture, or one whose pixels fill exactly its size.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "qz_files/jpeg.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pic = qz::jpeg::decode(std::span<const std::uint8_t>(data, size));
    if (pic && pic->rgb.size() != std::size_t{pic->width} * pic->height * 3) std::abort();
    return 0;
}
