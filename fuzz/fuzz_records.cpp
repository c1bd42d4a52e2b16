// Record bytes of any kind -> every reading accessor of Manager, Countries, Extra and the
// smaller records, over every argument that callers pass: record content alone must never reach
// an access fault. The first byte chooses the record (one record a run keeps the target fast);
// the rest fills it from its start, and bytes past the input stay 0.
#include <algorithm>
#include <cstdint>
#include <span>

#include "fuzz_target.hpp"

#include "qz_core/world/countries.hpp"
#include "qz_core/world/extra.hpp"
#include "qz_core/world/manager.hpp"
#include "qz_core/world/small_records.hpp"

#include "record_input.hpp"

namespace fuzz_records {

using qz::fuzzing::record_from;
using qz::fuzzing::use;

QZ_FUZZ_TARGET(records)(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::span<const std::uint8_t> in(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0: {
        const auto m = record_from<qz::Manager>(in);
        use(m.first_name().size() + m.last_name().size() + m.portrait().size());
        use(static_cast<std::uint64_t>(m.standing_total() + m.effective_level()));
        for (int w = -1; w <= 60; ++w) use(m.week_plan(w).name.size());
        use(m.ability_table()[15][6] + static_cast<std::uint64_t>(m.trophies().value));
        break;
    }
    case 1: {
        const auto k = record_from<qz::Countries>(in);
        for (int c = 0; c < qz::kCountryCount; ++c) {
            const int d = k.club_count(c);
            for (int n : {0, 7, 8, 107, 108, d - 1, d, 0x7FFF, 0xFFFF}) {
                use(k.has_club(c, static_cast<std::int16_t>(n)));
                use(k.crest_number(c, static_cast<std::uint16_t>(n)).value_or(0));
            }
            for (int t = 0; t <= 7; ++t) use(k.slot_text(c, t).size());
            use(k.slot_value(c)[7]);
        }
        for (int i = 0; i < 60; ++i) use(k.country_at(i) + k.country_at_one_based(i + 1));
        use(k.texts()[1].size());
        break;
    }
    case 2: {
        const auto x = record_from<qz::Extra>(in);
        use(x.rating_inputs() + x.training_list().size() + x.settlement_records().size() +
            x.statistics_list_a().size() + x.statistics_list_b().size() +
            x.statistics_list_c().size() + x.statistics_list_d().size() + x.team_records().size());
        auto appended = x;
        appended.add_settlement_record({});
        appended.add_team_record({});
        appended.add_statistics_a({});
        appended.add_statistics_b({});
        use(appended.settlement_records().size());
        break;
    }
    default: {
        const auto p = record_from<qz::Planner>(in);
        for (int day = -1; day <= 378; ++day) use(p.entry_head(day) + p.entry(day)[27]);
        use(record_from<qz::Note>(in).text().size());
        use(record_from<qz::TrikotBlock>(in).entries().size());
        use(record_from<qz::Person>(in).training_byte());
        break;
    }
    }
    return 0;
}

}  // namespace fuzz_records
