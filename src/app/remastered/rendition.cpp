/*
 * Looks a dialog number up in a fixed table by binary search, so the entries must stay in
 * ascending order and match the array's declared size.
 */
#include "app/remastered/rendition.hpp"

#include <algorithm>
#include <array>

namespace brenlow_3_1::remastered {

bool has_rendition(std::uint16_t dialog) {
    static constexpr std::array<std::uint16_t, 30> kDialogs = {
        9,   95,  99,  102, 103, 104, 140, 147, 209, 212, 256,  302,  304,  352,  374,
        380, 381, 384, 416, 424, 473, 474, 483, 491, 504, 1000, 1001, 1002, 1003, 1004,
    };
    return std::binary_search(kDialogs.begin(), kDialogs.end(), dialog);
}

}  // namespace brenlow_3_1::remastered
