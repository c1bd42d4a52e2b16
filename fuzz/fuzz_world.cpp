// The world's own records from any bytes: a Player, a Team, the Globals and the Luck record,
// each filled from the input (bytes past it stay 0), through the reads and the content-driven
// updates that the game makes on them, and the record loader's size check on blocks of any
// length. Record content alone must never reach an access fault.
//
// A whole world is 15 MB of records in some 5000 blocks; loading one per input would run a few
// inputs a second. The world's loading is its records' size check and copy (below) and the
// savegame's blocks (fuzz_qtx), each fuzzed on its own at thousands of inputs a second.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/world/date.hpp"
#include "qz_core/world/globals.hpp"
#include "qz_core/world/player.hpp"
#include "qz_core/world/records.hpp"
#include "qz_core/world/small_records.hpp"
#include "qz_core/world/team.hpp"

#include "record_input.hpp"

namespace fuzz_world {

namespace {

using qz::fuzzing::record_from;
using qz::fuzzing::use;

template <class R>
void check_take(std::span<const std::uint8_t> block, std::size_t start) {
    auto taken = qz::records::take<R>(block, start);
    const bool fits = start <= block.size() && block.size() - start >= R::kSize;
    if (taken.has_value() != fits) std::abort();
    if (taken && !std::equal(taken->bytes.begin(), taken->bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(start))) {
        std::abort();
    }
}

}  // namespace

QZ_FUZZ_TARGET(world)(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> in(data, size);

    // The loader's check: a record is taken whole or not at all.
    const std::size_t start = size > 0 ? data[0] : 0;
    check_take<qz::Player>(in, start);
    check_take<qz::Luck>(in, start);
    check_take<qz::Person>(in, start);

    auto p = record_from<qz::Player>(in);
    if (auto d = p.birth_date()) use(d->day);
    if (auto d = p.history_last_date()) use(d->month);
    if (p.word_470() > 5) std::abort();
    use(static_cast<std::uint64_t>(p.rank_value()) + p.capped_430());
    use(p.effective_abilities()[0]);
    const std::uint8_t overall = p.overall_strength();
    if (overall > 120) std::abort();
    for (int c = 32; c < 32 + 820; c += 97) use(p.byte_at(c) + p.word_at(c) + p.dword_bytes_at(c));
    std::vector<qz::Player> players(3, p);
    use(qz::Player::position_filter(players, {0, 1, 2, 3, 0xFFFF}).size());
    for (int cls = 0; cls < 3; ++cls) use(qz::Player::age_class_matches(players, 1, cls, 2001));
    auto q = p;
    q.open_history_entry(qz::Date{2001, 7, 1}, 0xFFFFFFFFu, 3, 7);
    q.append_info_value(0x1F);
    use(q.append_yearly_history());
    q.set_capped_430(0xFFFF);
    if (q.capped_430() > 10000) std::abort();
    q.consider_further_position([](int n) { return n - 400; });

    const auto t = record_from<qz::Team>(in);
    for (int c = 32; c < 32 + 2416; c += 131) use(t.byte_at(c) + t.word_at(c) + t.dword_at(c));

    auto g = record_from<qz::Globals>(in);
    for (int n = -1; n <= 5; ++n) use(g.tournament_entry_marked(n) + g.has_date_entry(n));
    for (std::int16_t n : {std::int16_t{-32768}, std::int16_t{-1}, std::int16_t{0}, std::int16_t{377}, std::int16_t{32767}}) {
        if (auto d = g.date_after(n)) use(d->day);
    }
    for (int c = -2; c <= 120; ++c) use(g.is_active_country(c));
    use(g.active_countries().size());

    const auto luck = record_from<qz::Luck>(in);
    for (std::uint16_t n : {0, 29, 30, 0xFFFF}) use(static_cast<std::uint64_t>(luck.value_for(n)));
    return 0;
}

}  // namespace fuzz_world
