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
    // The first byte chooses the record: 0 Manager, 1 Countries, 2 Extra, 3 the smaller ones.
    auto with = [](std::uint8_t choice, auto first, auto last) {
        std::vector<std::uint8_t> seed = {choice};
        seed.insert(seed.end(), first, last);
        return seed;
    };
    const std::vector<std::uint8_t> full(qz::Planner::kSize, 0xFF);
    return {
        with(2, x.bytes.begin(), x.bytes.end()),
        with(1, k.bytes.begin(), k.bytes.end()),
        with(3, full.begin(), full.end()),
        with(0, full.begin(), full.end()),
        {0}, {1}, {2}, {3},
    };
}
