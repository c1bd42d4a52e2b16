// "zeit.saq" of any bytes: the record read from it writes back the same first numbers.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_target.hpp"

#include "qz_core/cycle/play_time.hpp"
#include "qz_files/le.hpp"

namespace fuzz_play_time {

QZ_FUZZ_TARGET(play_time)(const std::uint8_t* data, std::size_t size) {
    const qz::Instant now{};
    const auto record = qz::cycle::play_time_from_bytes(std::span(data, size), now);
    const auto out = qz::cycle::play_time_so_far(record, now);
    if (size >= 4 && qz::le::u32(out.data()) != qz::le::u32(data) + 1u) std::abort();
    if (size >= 16) {
        for (std::size_t i = 4; i < 16; ++i) {
            if (out[i] != data[i]) std::abort();
        }
    }
    return 0;
}

}  // namespace fuzz_play_time
