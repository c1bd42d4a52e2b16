/*
 * Builds inputs of three parts in a row: a counted text, a counted list of delivery slots, and a
 * block that takes up the rest. The seeds differ in the text's placeholders, the slots listed and
 * the block's size.
 */
#include <cstdint>
#include <string_view>
#include <vector>

#include "seeds.hpp"

namespace seeds_merchandise {

void put_u16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Article text, delivery slots, then a block of `size` bytes with articles of kinds 0..3 in
// slots 0, 5, 17 and 39 (slot 5 flagged), names set and a fans' discount.
std::vector<std::uint8_t> seed(std::string_view text, std::vector<std::uint16_t> delivery, std::size_t size) {
    std::vector<std::uint8_t> b;
    put_u16(b, static_cast<std::uint16_t>(text.size()));
    b.insert(b.end(), text.begin(), text.end());
    put_u16(b, static_cast<std::uint16_t>(delivery.size()));
    for (std::uint16_t d : delivery) put_u16(b, d);
    std::vector<std::uint8_t> block(size);
    const auto put = [&](std::size_t at, std::uint8_t v) {
        // Writes past the end are dropped, so one list of writes serves short blocks too: with 400
        // bytes only slot 0 is filled, as slot 5 starts at 80 * 5 = 400, and 3214 bytes keep
        // offset 3212 but lose the name at 3228.
        if (at < block.size()) block[at] = v;
    };
    const std::size_t slots[] = {0, 5, 17, 39};
    for (std::size_t i = 0; i < 4; ++i) {
        put(80 * slots[i], 1);
        put(80 * slots[i] + 2, static_cast<std::uint8_t>(i));
        put(80 * slots[i] + 12, 200);
        put(80 * slots[i] + 15, 0x0F);  // near a million units
    }
    put(80 * 5 + 1, 1);
    put(3212, 10);
    put(3224, 1);
    put(3226, 1);
    for (std::size_t i = 0; i < 6; ++i) put(3228 + i, static_cast<std::uint8_t>("Fanbox"[i]));
    // The comma drops the iterator that insert returns and yields b.
    return b.insert(b.end(), block.begin(), block.end()), b;
}

QZ_FUZZ_SEEDS("fuzz_merchandise") {
    return {
        seed("%1 f\xFCr %2 gegen %4, Design %7 %3 100%", {0, 1, 3, 7, 0xFFFF}, 3338),
        seed("plain", {}, 3338),
        seed("%5%", {2, 2}, 3214),
        seed("%2", {1}, 400),
    };
}

}  // namespace seeds_merchandise
