/*
 * Builds the starting inputs of the fuzz_texts target, each a count byte followed by the
 * characters of one format text.
 */
#include <string_view>

#include "seeds.hpp"

namespace seeds_texts {

// The text is appended without a terminating NUL.
std::vector<std::uint8_t> seed(std::uint8_t count, std::string_view text) {
    std::vector<std::uint8_t> bytes = {count};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

QZ_FUZZ_SEEDS("fuzz_texts") {
    return {
        seed(3, "%c %d,%02d Mio. DM"),
        seed(2, "%c %d.%03d DM"),
        seed(1, "100%% und 50%"),
        seed(0, "%s %5s %-3d %.2f %ld %1 x"),
        seed(4, "V1 v2 V12 V21 V0 V123 v"),
        seed(7, "\xc3\xa4%\xc3\xa4 %065535d"),
    };
}

}  // namespace seeds_texts
