#include "seeds.hpp"

#include "qz_core/world/countries.hpp"
#include "qz_core/world/extra.hpp"
#include "qz_core/world/small_records.hpp"

QZ_FUZZ_SEEDS("fuzz_records") {
    // Full lists and a simulated country of each kind, so that the clamps and crest lookups are
    // near.
    qz::Extra x;
    for (int i = 0; i < 25; ++i) {
        x.add_settlement_record({i, static_cast<std::int16_t>(1990 + i), 0, 0, 0, 0, 0});
        x.add_team_record({i, 0, 0, 1});
    }
    qz::Countries k;
    k.bytes[1654 + 1] = 1;
    k.bytes[351 + 1] = 4;
    k.bytes[718 + 2 * 1] = 120;
    k.bytes[1654 + 2] = 2;
    k.bytes[718 + 2 * 2] = 9;
    return {
        std::vector<std::uint8_t>(x.bytes.begin(), x.bytes.end()),
        std::vector<std::uint8_t>(k.bytes.begin(), k.bytes.end()),
        std::vector<std::uint8_t>(qz::Planner::kSize, 0xFF),
        {},
    };
}
