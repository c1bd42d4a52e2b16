// LZ chunks of any bytes and any declared size: an error or exactly that many bytes. The same
// answer (and the same bytes) whether or not the caller reserved the buffer, and the checker
// agrees on whether the chunk is sound, with the same error.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_files/le.hpp"
#include "qz_files/lz.hpp"

namespace fuzz_lz {

QZ_FUZZ_TARGET(lz)(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes give the declared size, so sizes stay small enough to be quick.
    const std::uint32_t declared = qz::le::u16(data);
    const std::span<const std::uint8_t> input(data + 2, size - 2);

    std::vector<std::uint8_t> out = {1, 2, 3};
    const auto r = qz::unpack_chunk(input, declared, out);
    if (r && out.size() != 3 + declared) std::abort();

    std::vector<std::uint8_t> reserved = {1, 2, 3};
    reserved.reserve(3 + declared);
    const auto rr = qz::unpack_chunk(input, declared, reserved);
    if (r.has_value() != rr.has_value()) std::abort();
    if (r ? out != reserved : r.error() != rr.error()) std::abort();

    const auto checked = qz::check_chunk(input, declared);
    if (r.has_value() != checked.has_value()) std::abort();
    if (!r && r.error() != checked.error()) std::abort();
    return 0;
}

}  // namespace fuzz_lz
