// The JPEG decoder on any bytes: no picture, or one whose pixels fill exactly its size.
//
// Frame headers reach the decoder as the fuzzer made them, sides up to 65535: the decoder's own
// bounds (the frame limit, and the picture that only its scans' blocks may make large) keep
// every run's cost in step with its bytes, so that nothing here needs to hold them smaller.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_target.hpp"

#include "qz_files/jpeg.hpp"

namespace fuzz_jpeg {

QZ_FUZZ_TARGET(jpeg)(const std::uint8_t* data, std::size_t size) {
    const auto pic = qz::jpeg::decode(std::span<const std::uint8_t>(data, size));
    if (pic && pic->rgb.size() != std::size_t{pic->width} * pic->height * 3) std::abort();
    return 0;
}

}  // namespace fuzz_jpeg
