// Seeds of the settings files: a "musik.cfg" of each mode and of odd lengths, "Konfig3D.cfg" as
// the game writes it, short and with a tail.
#include "seeds.hpp"

namespace seeds_settings {

std::vector<std::uint8_t> settings_words(std::initializer_list<std::uint32_t> words) {
    std::vector<std::uint8_t> out;
    for (std::uint32_t w : words) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    }
    return out;
}

QZ_FUZZ_SEEDS("fuzz_settings_files") {
    return {
        {},
        {3, 0, 1},
        {3, 0, 1, 0, 0xFB, 0xBF, 0, 0},
        {0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},
        settings_words({640, 480, 0, 2, 2, 1, 1, 1, 1, 1, 0x7FFF7FFF}),
        settings_words({800, 600, 0, 1}),
        settings_words({1024, 768, 0, 2, 2, 1, 0, 1, 0, 1, 0x7FFF7FFF, 9, 9, 9, 9}),
    };
}

}  // namespace seeds_settings
