// BAUM archives of any bytes: the block walk and the unpacking of every entry found, read with
// the masks the seed archives were written with; and the masks learned from the archive's own
// names and first chunks, with a list of names like a graphics list's.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_files/cpr.hpp"
#include "qz_files/cpr_masks.hpp"
#include "qz_files/le.hpp"
#include "qz_files/text.hpp"
#include "support/baum_writer.hpp"

namespace fuzz_cpr {

namespace {
const qz::cpr::Masks kMasks{{0x5A, 0xC3, 0x17, 0x9E}, 0xA5};

// The names of the seed archives (fuzz/seeds_uires.cpp).
const qz::cpr::ExpectedNames& listed_names() {
    static const qz::cpr::ExpectedNames names = [] {
        auto list = qz::testkit::picture_names(40, 8);
        for (const char* name : {"Bilder\\Logo.BMP", "a.wav", "b.bmp", "c.bmp"}) list.emplace_back(name);
        return qz::cpr::ExpectedNames(list, "the list");
    }();
    return names;
}

void unpack(std::span<const std::uint8_t> stored) {
    // Entries that claim many MiB are legal but slow to fill; the unpacking rules are the same
    // for small ones.
    if (stored.size() >= 4 && qz::le::u32(stored.data()) > (1u << 22)) return;
    auto out = qz::cpr::unpack_entry(stored, kMasks.chunk);
    if (!out) return;
    const std::size_t claimed = stored.size() >= 4 ? qz::le::u32(stored.data()) : 0;
    if (out->size() > std::max(stored.size(), claimed)) std::abort();
}

// Masks that were found make entries read as listed names.
void check_found(std::span<const std::uint8_t> file, const qz::cpr::Masks& masks) {
    auto table = qz::cpr::read_entry_table(file, masks);
    if (!table) std::abort();
    std::size_t listed = 0;
    for (const auto& [name, place] : *table) {
        std::string bytes;
        for (std::size_t pos = 0; pos < name.size();) bytes.push_back(static_cast<char>(qz::next_utf8(name, pos)));
        listed += listed_names().contains(bytes);
    }
    if (listed == 0) std::abort();
}
}  // namespace

QZ_FUZZ_TARGET(cpr)(const std::uint8_t* data, std::size_t size) {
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
    if (auto found = qz::cpr::find_masks(file, listed_names())) check_found(file, *found);
    return 0;
}

}  // namespace fuzz_cpr
