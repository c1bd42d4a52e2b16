#include <cstdint>
#include <string_view>
#include <vector>

#include "seeds.hpp"

namespace seeds_training_plans {

using Bytes = std::vector<std::uint8_t>;

void put_text(Bytes& b, std::size_t at, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) b[at + i] = static_cast<std::uint8_t>(text[i]);
}

// A program block: 18 named programs of 51 bytes, the units counting up from the program's
// number (some above 38, which loading caps).
Bytes program_block() {
    Bytes b(918, 0);
    for (std::size_t i = 0; i < 18; ++i) {
        const std::size_t at = 51 * i;
        put_text(b, at, "Program ");
        b[at + 8] = static_cast<std::uint8_t>('A' + i);
        for (std::size_t k = 0; k < 21; ++k) b[at + 30 + k] = static_cast<std::uint8_t>((i + k) % 45);
    }
    put_text(b, 51 * 17, "A name of thirty bytes, no NUL");  // the last one fills its field
    return b;
}

// A week plan: 50 weeks of 58 bytes with flags, two words, a name and a note.
Bytes plan_block() {
    Bytes b(2900, 0);
    for (std::size_t j = 0; j < 50; ++j) {
        const std::size_t at = 58 * j;
        b[at] = static_cast<std::uint8_t>(j & 1);
        b[at + 1] = 3;
        b[at + 2] = 1;
        b[at + 3] = 2;
        b[at + 4] = static_cast<std::uint8_t>(j);
        b[at + 6] = 0xFF;
        put_text(b, at + 8, "Week");
        b[at + 12] = static_cast<std::uint8_t>('0' + j % 10);
        put_text(b, at + 38, "note \xE4\xF6\xFC");
    }
    return b;
}

QZ_FUZZ_SEEDS("fuzz_training_plans") {
    Bytes choice{2, 55};
    for (std::uint8_t r = 0; r < 7; ++r) {
        for (std::uint8_t k = 0; k < 14; ++k) choice.push_back(static_cast<std::uint8_t>(7 * k + r));
    }
    Bytes short_plan = plan_block();
    short_plan.pop_back();
    return {program_block(), plan_block(), short_plan, choice, Bytes(919, 0x27)};
}

}  // namespace seeds_training_plans
