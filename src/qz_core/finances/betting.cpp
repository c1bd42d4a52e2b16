/*
 * Reads and writes the betting blocks of the human players at fixed byte offsets. load_state and
 * slip copy fields out of a player's block, and store_header and store_slip write them back, so a
 * changed copy has no effect until it is stored. Stored counts are clamped to the room of their
 * lists before any entry is read. The stake still open is worked out in two ways, from the rows of
 * a BettingState or from the stored slips, and both end in held_remaining.
 */
#include "qz_core/finances/betting.hpp"

#include <algorithm>
#include <bit>

#include <fmt/format.h>

#include "qz_core/world/block_read.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/le.hpp"

namespace qz::betting {
namespace {

using block_read::Bytes;

constexpr std::size_t kRowSize = 28;
constexpr std::size_t kSlipsAt = 140;
constexpr std::size_t kSlipSize = 44;
constexpr std::size_t kResultsCountAt = 360;
constexpr std::size_t kResultsAt = 362;
constexpr std::size_t kMostResults = 24;

// A missing block becomes an empty view here. Callers that must tell a missing block from an empty
// one ask the world themselves, as account_figures and match_list do.
Bytes block_of(const World& world, std::uint32_t address, std::size_t n) {
    const std::vector<std::uint8_t>* b = world.block(group_block_name(address, n));
    return b == nullptr ? Bytes{} : Bytes{*b};
}

Bytes single_of(const World& world, std::uint32_t address) {
    const std::vector<std::uint8_t>* b = world.block(single_block_name(address));
    return b == nullptr ? Bytes{} : Bytes{*b};
}

// The human's block when it can take a write.
std::vector<std::uint8_t>* writable(World& world, std::size_t n) {
    std::vector<std::uint8_t>* b = world.block(group_block_name(kBettingAddress, n));
    // The stores write through a bare pointer, up to byte 443 in store_header, so a block shorter
    // than the full size is refused as a whole.
    return b != nullptr && b->size() >= kBlockSize ? b : nullptr;
}

std::int32_t hold_i32(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

std::int32_t held_remaining(std::int64_t limit, std::int64_t staked) {
    // Both may be anything a savegame holds: the difference is taken without overflow.
    const __int128 left = static_cast<__int128>(limit) - staked;
    // A limit of 500 with 620 staked leaves 0, and a very high limit still gives no more than
    // kStakeLimit.
    return static_cast<std::int32_t>(std::clamp<__int128>(left, 0, kStakeLimit));
}

// Reads a list's count as i32 when wide, else as i16. A negative count becomes 0 and one that is
// too large becomes the most the list can hold, which keeps the entry loops inside their columns.
std::int64_t count_of(Bytes b, std::size_t at, bool wide, std::int64_t most) {
    const std::int64_t c = wide ? std::int64_t{block_read::i32(b, at)} : std::int64_t{block_read::i16(b, at)};
    return std::clamp<std::int64_t>(c, 0, most);
}

std::vector<Triple> triples_at(Bytes b, std::size_t e, std::int64_t count) {
    std::vector<Triple> out;
    for (std::int64_t k = 0; k < count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The three values of an entry lie in separate columns of 50, so entry 2 is read at 208,
        // 308 and 412 from e. The last column ends at 604, the distance from one player's list to
        // the next.
        out.push_back({block_read::u16(b, e + 204 + 2 * i), block_read::u16(b, e + 304 + 2 * i), block_read::u32(b, e + 404 + 4 * i)});
    }
    return out;
}

std::vector<Quad> quads_at(Bytes b, std::size_t e2, std::int64_t count) {
    std::vector<Quad> out;
    for (std::int64_t k = 0; k < count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Four columns of 50 follow the two-byte count: 2 + 4 x 100 = 402 bytes, the distance
        // between two players' lists.
        out.push_back({{block_read::u16(b, e2 + 2 + 2 * i), block_read::u16(b, e2 + 102 + 2 * i),
                        block_read::u16(b, e2 + 202 + 2 * i), block_read::u16(b, e2 + 302 + 2 * i)}});
    }
    return out;
}

std::vector<Pair> pairs_at(Bytes b, std::size_t first, std::size_t second, std::int64_t count) {
    std::vector<Pair> out;
    for (std::int64_t k = 0; k < count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        out.push_back({block_read::i16(b, first + 2 * i), block_read::i16(b, second + 2 * i)});
    }
    return out;
}

std::vector<RowEntry> rows_at(Bytes b, std::size_t at, std::size_t third, std::int64_t count) {
    std::vector<RowEntry> out;
    for (std::int64_t k = 0; k < count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The first two values share a four-byte entry whose second byte is not read; the third
        // comes from a column of its own.
        out.push_back({block_read::u8(b, at + 4 * i), block_read::i16(b, at + 2 + 4 * i), block_read::i16(b, third + 2 * i)});
    }
    return out;
}

}  // namespace

std::int32_t BettingState::remaining_stake(std::int64_t limit) const {
    // The stakes are unsigned 32-bit values, so a few large ones would already overflow a 32-bit
    // sum.
    std::int64_t staked = 0;
    for (const StakeRow& row : rows) {
        for (const std::uint32_t s : row.stakes) staked += s;
    }
    for (const std::uint32_t s : trailer_stakes) staked += s;
    return held_remaining(limit, staked);
}

std::int32_t BetSlip::combinations() const {
    std::int64_t product = per_combination;
    // Each match multiplies by the number of its low three bits that are set. With 10 per
    // combination, two matches with two bits, one with three and the rest with one, the result is
    // 10 x 2 x 2 x 3 = 120; a match with none of them makes it 0.
    for (const std::uint8_t m : matches) product *= std::popcount(static_cast<unsigned>(m & 0x07));
    return hold_i32(product);
}

std::int32_t BetSlip::marked_matches() const {
    // Bit 3 is a mark apart from the three bits that combinations counts.
    return static_cast<std::int32_t>(std::count_if(matches.begin(), matches.end(), [](std::uint8_t m) { return (m & 0x08) != 0; }));
}

BettingState load_state(const World& world, std::size_t n) {
    const Bytes b = block_of(world, kBettingAddress, n);
    BettingState state;
    for (std::size_t r = 0; r < state.rows.size(); ++r) {
        const std::size_t at = kRowSize * r;
        for (std::size_t i = 0; i < 5; ++i) state.rows[r].values[i] = block_read::u16(b, at + 2 * i);
        // The stakes start at 12, so bytes 10 and 11 of each row are passed over.
        for (std::size_t i = 0; i < 4; ++i) state.rows[r].stakes[i] = block_read::u32(b, at + 12 + 4 * i);
    }
    state.trailer_first = block_read::u16(b, 410);
    for (std::size_t i = 0; i < 5; ++i) state.trailer_values[i] = block_read::i16(b, 412 + 2 * i);
    state.trailer_last = block_read::u16(b, 422);
    for (std::size_t i = 0; i < 5; ++i) state.trailer_stakes[i] = block_read::u32(b, 424 + 4 * i);
    return state;
}

// Writes back the same fields that load_state reads; the rest of the block keeps its content.
// Without a writable block nothing happens, and the caller is not told.
void store_header(World& world, std::size_t n, const BettingState& state) {
    std::vector<std::uint8_t>* block = writable(world, n);
    if (block == nullptr) return;
    std::uint8_t* b = block->data();
    for (std::size_t r = 0; r < state.rows.size(); ++r) {
        const std::size_t at = kRowSize * r;
        for (std::size_t i = 0; i < 5; ++i) le::put_u16(b + at + 2 * i, state.rows[r].values[i]);
        for (std::size_t i = 0; i < 4; ++i) le::put_u32(b + at + 12 + 4 * i, state.rows[r].stakes[i]);
    }
    le::put_u16(b + 410, state.trailer_first);
    for (std::size_t i = 0; i < 5; ++i) le::put_u16(b + 412 + 2 * i, static_cast<std::uint16_t>(state.trailer_values[i]));
    le::put_u16(b + 422, state.trailer_last);
    for (std::size_t i = 0; i < 5; ++i) le::put_u32(b + 424 + 4 * i, state.trailer_stakes[i]);
}

BetSlip slip(const World& world, std::size_t n, int k) {
    BetSlip s;
    // A slip number out of range gives a default slip, while store_slip ignores such a number.
    if (k < 0 || k >= kSlips) return s;
    const Bytes b = block_of(world, kBettingAddress, n);
    const std::size_t at = kSlipsAt + kSlipSize * static_cast<std::size_t>(k);
    s.value0 = block_read::u16(b, at);
    for (std::size_t i = 0; i < 5; ++i) s.values[i] = block_read::i16(b, at + 2 + 2 * i);
    s.per_marked = block_read::i32(b, at + 12);
    s.fixed_a = block_read::i32(b, at + 16);
    s.slip_value = block_read::i32(b, at + 20);
    s.fixed_b = block_read::i32(b, at + 24);
    s.per_combination = block_read::i16(b, at + 28);
    for (std::size_t i = 0; i < kSlipMatches; ++i) s.matches[i] = block_read::u8(b, at + 30 + i);
    s.flag = block_read::u8(b, at + 41);
    return s;
}

void store_slip(World& world, std::size_t n, int k, const BetSlip& s) {
    std::vector<std::uint8_t>* block = writable(world, n);
    if (block == nullptr || k < 0 || k >= kSlips) return;
    std::uint8_t* b = block->data() + kSlipsAt + kSlipSize * static_cast<std::size_t>(k);
    le::put_u16(b, s.value0);
    // The casts to unsigned keep the bits, so negative values come back unchanged through slip.
    for (std::size_t i = 0; i < 5; ++i) le::put_u16(b + 2 + 2 * i, static_cast<std::uint16_t>(s.values[i]));
    le::put_u32(b + 12, static_cast<std::uint32_t>(s.per_marked));
    le::put_u32(b + 16, static_cast<std::uint32_t>(s.fixed_a));
    le::put_u32(b + 20, static_cast<std::uint32_t>(s.slip_value));
    le::put_u32(b + 24, static_cast<std::uint32_t>(s.fixed_b));
    le::put_u16(b + 28, static_cast<std::uint16_t>(s.per_combination));
    std::copy(s.matches.begin(), s.matches.end(), b + 30);
    b[41] = s.flag;
}

std::int32_t total_stake(const World& world, std::size_t n) {
    std::int64_t total = 0;
    for (int k = 0; k < kSlips; ++k) {
        const BetSlip s = slip(world, n, k);
        // The sum is taken in 64 bits and held to i32 at the end. Fixed parts of 50 and 20, three
        // marked matches at 10 each and 120 for combinations make 220.
        total += std::int64_t{s.fixed_a} + s.fixed_b + std::int64_t{s.marked_matches()} * s.per_marked + s.combinations();
    }
    return hold_i32(total);
}

std::int32_t remaining_stake(const World& world, std::size_t n, std::int64_t limit) {
    return held_remaining(limit, total_stake(world, n));
}

std::vector<std::uint16_t> results_history(const World& world, std::size_t n) {
    const Bytes b = block_of(world, kBettingAddress, n);
    // A block too short to reach the first result has no history, which also covers a missing
    // block.
    if (b.size() < kResultsAt) return {};
    const std::int16_t count = block_read::i16(b, kResultsCountAt);
    if (count <= 0) return {};
    std::vector<std::uint16_t> out;
    // At most 24 results are read: 362 + 48 = 410, where the trailer fields of load_state begin.
    for (std::size_t i = 0; i < std::min<std::size_t>(static_cast<std::size_t>(count), kMostResults); ++i) {
        out.push_back(block_read::u16(b, kResultsAt + 2 * i));
    }
    return out;
}

bool is_active(const World& world) {
    const Bytes b = single_of(world, kSharedAddress);
    // The size is tested first, as byte 2 is read directly.
    return b.size() >= 3 && b[2] != 0;
}

std::optional<AccountFigures> account_figures(const World& world, std::size_t n) {
    const std::vector<std::uint8_t>* block = world.block(single_block_name(kSharedAddress));
    if (block == nullptr) return std::nullopt;
    const Bytes b(*block);
    AccountFigures f;
    for (std::size_t k = 0; k < f.rows.size(); ++k) {
        // Each player has 250 bytes of rows, 22 bytes to a row: row 3 of player 1 starts at 250 +
        // 66 = 316.
        const std::size_t at = 250 * n + 22 * k;
        f.rows[k] = {block_read::u8(b, at + 2), block_read::i16(b, at + 4), block_read::u8(b, at + 6),
                     block_read::i16(b, at + 8), block_read::i16(b, at + 16)};
    }
    // Player 1's triples start at 1,252 + 604 = 1,856 with an i32 count; the quads below have an
    // i16 count.
    const std::size_t e = 1'252 + 604 * n;
    f.triples = triples_at(b, e, count_of(b, e, true, 50));
    const std::size_t e2 = 4'272 + 402 * n;
    f.quads = quads_at(b, e2, count_of(b, e2, false, 50));
    return f;
}

std::optional<MatchList> match_list(const World& world, std::size_t n) {
    const std::vector<std::uint8_t>* block = world.block(single_block_name(kMatchDataAddress));
    if (block == nullptr) return std::nullopt;
    const Bytes b(*block);
    MatchList m;
    // The records come from a second block. Only the match data block decides whether there is a
    // list at all.
    const Bytes records = single_of(world, kMatchRecordsAddress);
    for (std::size_t i = 0; i < m.records.size(); ++i) m.records[i] = block_read::u16(records, 8'128 + 144 * n + 2 * i);
    const std::size_t p = 5'030 + 258 * n;
    // The count and two columns of 64 values take 2 + 128 + 128 = 258 bytes, the distance between
    // two players' pairs.
    m.pairs = pairs_at(b, p + 2, p + 130, count_of(b, p, false, 64));
    const std::size_t e = 604 * n;
    m.triples = triples_at(b, e, count_of(b, e, true, 50));
    const std::size_t e2 = 3'020 + 402 * n;
    m.quads = quads_at(b, e2, count_of(b, e2, false, 50));
    m.first_rows = rows_at(b, 6'322, 6'482, count_of(b, 6'320, false, 40));
    m.second_rows = rows_at(b, 6'564, 6'724, count_of(b, 6'562, false, 40));
    // The last two lists are read only when the block reaches past their counts; in a shorter
    // block they stay empty.
    if (b.size() > 6'805) m.first_pairs = pairs_at(b, 6'806, 7'038, count_of(b, 6'804, false, 116));
    if (b.size() >= 7'272) m.second_pairs = pairs_at(b, 7'272, 7'504, count_of(b, 7'270, false, 116));
    return m;
}

std::string format_quote(std::int32_t tenths) {
    // Below 100 tenths one decimal is shown, so 25 gives 2.5. From 100 on the fraction is dropped,
    // not rounded: 127 gives 12.
    if (tenths < 100) return fmt::format("{:.1f}", tenths / 10.0);
    return fmt::format("{}", tenths / 10);
}

}  // namespace qz::betting
