// The JPEG decoder on any bytes: no picture, or one whose pixels fill exactly its size.
//
// A frame header of a few bytes may declare up to 2^26 pixels, and the decoder makes and
// converts every plane of a frame even when no scan fills it (its samples stay 0): inputs that
// differ only in their declared size would each cost a large allocation and conversion, and a
// run would spend its time there rather than in the segment and entropy-data parsing. The target
// holds each dimension a baseline or extended frame header declares to at most kMaxSide; the
// refusal of too large frames has its own tests.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "qz_files/jpeg.hpp"

namespace {

constexpr unsigned kMaxSide = 512;

void hold_frame_sizes(std::vector<std::uint8_t>& bytes) {
    // FF C0/C1, a 2-byte length, the sample precision, then height and width, big-endian.
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        if (bytes[i] != 0xFF || (bytes[i + 1] != 0xC0 && bytes[i + 1] != 0xC1)) continue;
        for (std::size_t at : {i + 5, i + 7}) {
            const unsigned v = std::min<unsigned>(static_cast<unsigned>(bytes[at] << 8 | bytes[at + 1]), kMaxSide);
            bytes[at] = static_cast<std::uint8_t>(v >> 8);
            bytes[at + 1] = static_cast<std::uint8_t>(v);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    hold_frame_sizes(bytes);
    const auto pic = qz::jpeg::decode(bytes);
    if (pic && pic->rgb.size() != std::size_t{pic->width} * pic->height * 3) std::abort();
    return 0;
}
