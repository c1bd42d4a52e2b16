// LZ chunks of any bytes and any declared size: an error or exactly that many bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "qz_files/le.hpp"
#include "qz_files/lz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes give the declared size, so sizes stay small enough to be quick.
    std::uint32_t declared = qz::le::u16(data);
    std::vector<std::uint8_t> out = {1, 2, 3};
    auto r = qz::unpack_chunk(std::span(data + 2, size - 2), declared, out);
    if (r && out.size() != 3 + declared) std::abort();
    return 0;
}
