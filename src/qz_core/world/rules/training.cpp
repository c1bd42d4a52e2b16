#include "qz_core/world/rules/training.hpp"

#include "qz_core/world/rules_read.hpp"

namespace qz {

Result<TrainingRules> TrainingRules::load(const ExeImage& exe) {
    rules::Reader r(exe);
    TrainingRules t;
    const std::vector<std::uint32_t> counts = r.u32s(0x88B6A0, 7);
    const std::vector<std::uint32_t> pairs = r.u32s(0x88B6BC, 14);
    for (std::uint32_t a = 0; a < counts.size() && !r.failed(); ++a) {
        TrainingGroup g;
        g.pair = {pairs[2 * a], pairs[2 * a + 1]};
        // The count is taken as stored; items are read until it is reached or a read fails,
        // which ends the load. Nothing is reserved up front for a count from the file.
        for (std::uint32_t k = 0; k < counts[a]; ++k) {
            const std::uint32_t va = 0x88B818 + 80 * a + 8 * k;
            const std::vector<std::uint16_t> w = r.u16s(va, 3);
            if (r.failed()) break;
            g.items.push_back({static_cast<std::uint8_t>(w[0]), static_cast<std::uint8_t>(w[2])});
        }
        t.groups.push_back(std::move(g));
    }
    t.list_a = r.low_halves(0x8A88D8, 40);
    t.list_b = r.low_halves(0x8A8978, 40);
    t.list_c = r.low_halves(0x88B354, 7);
    const std::vector<std::uint32_t> single = r.u32s(0x88B370, 1);
    if (!single.empty()) t.single = single[0];
    t.list_d = r.low_halves(0x88B420, 7);
    t.bytes_a = r.bytes(0x88B2B8, 155);
    t.six_values = r.low_halves(0x88B53C, 6);
    t.default_program_bytes = r.bytes(0x8AAD90, 918);
    t.program_choice = r.bytes(0x8AB1F0, 98);
    t.bytes_b = r.bytes(0x89DEC8, 120);
    return r.finish(std::move(t));
}

}  // namespace qz
