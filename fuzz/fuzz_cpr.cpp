// BAUM archives of any bytes: the block walk and the unpacking of every entry found, read with
// the masks the seed archives were written with.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "qz_files/cpr.hpp"
#include "qz_files/le.hpp"

namespace {
const qz::cpr::Masks kMasks{{0x5A, 0xC3, 0x17, 0x9E}, 0xA5};

void unpack(std::span<const std::uint8_t> stored) {
    // Entries that claim many MiB are legal but slow to fill; the unpacking rules are the same
    // for small ones.
    if (stored.size() >= 4 && qz::le::u32(stored.data()) > (1u << 22)) return;
    auto out = qz::cpr::unpack_entry(stored, kMasks.chunk);
    if (!out) return;
    const std::size_t claimed = stored.size() >= 4 ? qz::le::u32(stored.data()) : 0;
    if (out->size() > std::max(stored.size(), claimed)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    auto table = qz::cpr::read_entry_table(file, kMasks);
    if (table) {
        for (const auto& [name, place] : *table) {
            if (name != qz::cpr::normalise_name(name)) std::abort();
            if (place.offset > size || size - place.offset < place.size) continue;
            unpack(file.subspan(place.offset, place.size));
        }
    }
    unpack(file);
    return 0;
}
