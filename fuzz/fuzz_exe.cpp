// The executable reader on any bytes: opening never crashes, and reads at addresses taken from
// the input either fail or give exactly the asked number of bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_files/exe.hpp"
#include "qz_files/le.hpp"

namespace fuzz_exe {

QZ_FUZZ_TARGET(exe)(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    auto image = qz::ExeImage::parse(std::move(file));
    if (!image) return 0;
    // Addresses come from the last 64 bytes of the input: 8-byte steps of (address, length).
    const std::size_t tail = size < 64 ? size : 64;
    for (std::size_t i = size - tail; i + 8 <= size; i += 8) {
        const std::uint32_t va = qz::le::u32(data + i);
        const std::size_t len = qz::le::u16(data + i + 4);
        auto bytes = image->bytes(va, len);
        if (bytes && bytes->size() != len) std::abort();
        auto words = image->u16s(va, len / 2);
        if (words && words->size() != len / 2) std::abort();
        auto longs = image->u32s(va, len / 4);
        if (longs && longs->size() != len / 4) std::abort();
        (void)image->cstr(va);
        // An address relative to each section, so that reads hit stored data often.
        for (const qz::ExeSection& s : image->sections()) {
            const std::uint32_t at = s.virtual_address + (va & 0xFFF);
            auto r = image->bytes(at, len & 0xFF);
            if (r && r->size() != (len & 0xFF)) std::abort();
            (void)image->cstr(at);
        }
    }
    return 0;
}

}  // namespace fuzz_exe
