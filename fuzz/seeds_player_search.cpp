#include <string_view>

#include "seeds.hpp"

namespace seeds_player_search {

// Byte 0 places the cut between name and pattern (as a share of the rest), byte 1 the scope.
std::vector<std::uint8_t> seed(std::string_view name, std::string_view pattern, std::uint8_t scope) {
    const std::size_t total = name.size() + pattern.size();
    std::vector<std::uint8_t> bytes = {
        static_cast<std::uint8_t>(total == 0 ? 0 : (name.size() * 256 + total - 1) / total), scope};
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.insert(bytes.end(), pattern.begin(), pattern.end());
    return bytes;
}

QZ_FUZZ_SEEDS("fuzz_player_search") {
    return {
        seed("MEIER", "M*ER", 0),
        seed("ABEL", "A*", 0),
        seed("MANN", "*N", 1),
        seed("AB*", "A**", 0),
        seed("M\xFCLLER", "m\xFC?ller", 0),
        seed("AAAAAAAAAAAA", "*A*A*A*A*A*B", 7),
        seed("", "*?*?", 6),
    };
}

}  // namespace seeds_player_search
