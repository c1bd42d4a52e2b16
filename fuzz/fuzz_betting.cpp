// The betting blocks of a savegame: a human's betting block, the shared betting block, the match
// data and the match records, each of any length and content. Every read, the stake limits, the
// pages' lists and the header and slip writes run over them; a write must change nothing but the
// fields it names and only in a block of the full 444 bytes, and what it wrote must read back.
//
// Input: byte 0 the human slot (0..3), then up to four parts, each a tag byte (0 betting, 1 shared,
// 2 match data, 3 match records), a u16 length and that many bytes. A block without a part is
// absent.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/finances/betting.hpp"
#include "qz_core/world/world.hpp"
#include "support/world_builder.hpp"

namespace fuzz_betting {

namespace {

namespace b = qz::betting;

const std::array<std::string, 4> kNames = {
    qz::group_block_name(b::kBettingAddress, 0), qz::single_block_name(b::kSharedAddress),
    qz::single_block_name(b::kMatchDataAddress), qz::single_block_name(b::kMatchRecordsAddress)};

qz::World make_world() {
    qz::testkit::WorldBuilder builder;
    for (std::size_t n = 0; n < 4; ++n) builder.blocks.emplace_back(qz::group_block_name(b::kBettingAddress, n), std::vector<std::uint8_t>{});
    for (std::size_t i = 1; i < kNames.size(); ++i) builder.blocks.emplace_back(kNames[i], std::vector<std::uint8_t>{});
    return builder.world();
}

volatile std::uint64_t sink;
void use(std::uint64_t v) { sink = sink + v; }

}  // namespace

QZ_FUZZ_TARGET(betting)(const std::uint8_t* data, std::size_t size) {
    static qz::World world = make_world();
    if (size < 1) return 0;
    const std::size_t n = data[0] % 4;
    std::array<std::vector<std::uint8_t>*, 4> blocks = {world.block(qz::group_block_name(b::kBettingAddress, n)),
                                                        world.block(kNames[1]), world.block(kNames[2]), world.block(kNames[3])};
    for (std::size_t k = 0; k < 4; ++k) world.block(qz::group_block_name(b::kBettingAddress, k))->clear();
    for (std::size_t i = 1; i < 4; ++i) blocks[i]->clear();
    for (std::size_t at = 1; at + 3 <= size;) {
        const std::size_t tag = data[at] % 4;
        const std::size_t length = std::min<std::size_t>(data[at + 1] | (std::size_t{data[at + 2]} << 8), size - at - 3);
        blocks[tag]->assign(data + at + 3, data + at + 3 + length);
        at += 3 + length;
    }

    const b::BettingState state = b::load_state(world, n);
    use(static_cast<std::uint64_t>(state.remaining_stake(static_cast<std::int64_t>(size) * 1'000)));
    use(static_cast<std::uint64_t>(b::total_stake(world, n)) + static_cast<std::uint64_t>(b::remaining_stake(world, n, 50'000)));
    use(b::results_history(world, n).size() + b::is_active(world));
    if (const auto f = b::account_figures(world, n)) use(f->triples.size() + f->quads.size() + f->rows[10].a);
    if (const auto m = b::match_list(world, n)) {
        use(m->pairs.size() + m->triples.size() + m->quads.size() + m->first_rows.size() + m->second_rows.size() +
            m->first_pairs.size() + m->second_pairs.size() + m->records[23]);
    }
    for (int k = -1; k <= 5; ++k) use(static_cast<std::uint64_t>(b::slip(world, n, k).combinations()));
    use(b::format_quote(static_cast<std::int32_t>(state.trailer_values[0]) * 7).size());

    // Writing back what was read changes nothing; a changed header and slip read back as written.
    const std::vector<std::uint8_t> before = *blocks[0];
    b::store_header(world, n, state);
    b::store_slip(world, n, 2, b::slip(world, n, 2));
    if (*blocks[0] != before) std::abort();
    b::BettingState changed = state;
    changed.rows[3].stakes[1] ^= 0x5A5A5A5A;
    changed.trailer_values[4] = static_cast<std::int16_t>(changed.trailer_values[4] + 1);
    b::BetSlip slip = b::slip(world, n, 4);
    slip.matches[10] ^= 0x0F;
    slip.per_combination = static_cast<std::int16_t>(slip.per_combination - 3);
    b::store_header(world, n, changed);
    b::store_slip(world, n, 4, slip);
    const bool full = before.size() >= b::kBlockSize;
    if (blocks[0]->size() != before.size()) std::abort();
    if (full && (b::load_state(world, n) != changed || b::slip(world, n, 4) != slip)) std::abort();
    if (!full && *blocks[0] != before) std::abort();
    for (std::size_t i = 444; i < before.size(); ++i) {
        if ((*blocks[0])[i] != before[i]) std::abort();  // nothing past the fields
    }
    return 0;
}

}  // namespace fuzz_betting
