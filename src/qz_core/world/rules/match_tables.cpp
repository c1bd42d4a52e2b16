/*
 * Splits one block of bytes into eight groups of three-word records and reads two plain lists
 * beside it.
 */
#include "qz_core/world/rules/match_tables.hpp"

#include "qz_core/world/rules_read.hpp"
#include "qz_files/le.hpp"

namespace qz {

Result<StatisticsTables> load_rule_tables(const ExeImage& exe) {
    rules::Reader r(exe);
    StatisticsTables t;
    const std::vector<std::uint8_t> raw = r.bytes(0x87A818, 7680);
    // The pointer arithmetic below has no bounds checks and needs the whole block. Group 1, record
    // 2 starts at 960 + 24 = 984.
    if (raw.size() == 7680) {
        for (std::size_t g = 0; g < 8; ++g) {
            for (std::size_t k = 0; k < 80; ++k) {
                const std::uint8_t* p = raw.data() + 960 * g + 12 * k;
                StatisticsRecord rec{le::u32(p), le::u32(p + 4), le::u32(p + 8)};
                if (rec.b == 0) break;
                t.groups[g].push_back(rec);
            }
        }
    }
    t.bytes = r.bytes(0x876D86, 182);
    t.words = r.u16s(0x8A3820, 11);
    return r.finish(std::move(t));
}

}  // namespace qz
