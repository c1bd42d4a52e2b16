// The share market and holdings blocks of a savegame, with the records they are read beside:
// the weekly price step, floating a club, buying, selling and every valuation over damaged
// blocks. Nothing may fault, end the program or change a block's length.
//
// The input is a list of chunks: a target byte, a 3-byte offset, a 2-byte length and that many
// bytes, written at the offset of the target (records keep their size and the offset wraps in
// them; blocks grow to hold the chunk, and an empty chunk sets a block's length). Targets: 0 the
// share market block, 1..4 the holdings blocks, 5 the European entries, 6 a league block, 7 the
// Globals, 8 the Countries, 9..12 Team records 0..3, 13 manager 0. One world of empty records is
// built once; each input replaces the targets in it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/finances/stock.hpp"
#include "qz_core/world/rng.hpp"
#include "support/world_builder.hpp"

#include "record_input.hpp"

namespace fuzz_shares {

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::array<std::string, 7> kBlocks{"0x8be408",    "0x8dc6e0[0]", "0x8dc6e0[1]", "0x8dc6e0[2]",
                                         "0x8dc6e0[3]", "0xae6dd4",    "0x1a09d48[0]"};
// A share block of 64 KiB holds 248 entries: enough for every path, small enough for speed.
constexpr std::size_t kMaxBlock = 1 << 16;

qz::World make_world() {
    qz::testkit::WorldBuilder b;
    for (const std::string& name : kBlocks) b.blocks.push_back({name, Bytes{}});
    return b.world();
}

template <class R> void write_record(R& r, std::size_t at, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) r.bytes[(at + i) % R::kSize] = bytes[i];
}

using qz::fuzzing::use;

}  // namespace

QZ_FUZZ_TARGET(shares)(const std::uint8_t* data, std::size_t size) {
    using namespace qz;
    static World w = make_world();
    std::array<Bytes*, kBlocks.size()> blocks{};
    for (std::size_t i = 0; i < kBlocks.size(); ++i) {
        blocks[i] = w.block(kBlocks[i]);
        blocks[i]->clear();
    }
    w.globals = Globals{};
    w.countries = Countries{};
    for (std::size_t t = 0; t < 4; ++t) w.teams[t] = Team{};
    w.managers[0] = Manager{};
    const std::span<const std::uint8_t> in(data, size);
    std::size_t i = 0;
    while (const auto edit = fuzzing::next_edit(in, i)) {
        const std::uint8_t target = edit->target % 14;
        const std::size_t at = edit->at;
        const std::span<const std::uint8_t> bytes = edit->bytes;
        if (target < kBlocks.size()) {
            fuzzing::write_into(*blocks[target], *edit, kMaxBlock);
        } else if (target == 7) {
            write_record(w.globals, at, bytes);
        } else if (target == 8) {
            write_record(w.countries, at, bytes);
        } else if (target < 13) {
            write_record(w.teams[target - 9u], at, bytes);
        } else {
            write_record(w.managers[0], at, bytes);
        }
    }
    std::array<std::size_t, kBlocks.size()> lengths{};
    for (std::size_t i = 0; i < kBlocks.size(); ++i) lengths[i] = blocks[i]->size();

    GameRng rng = GameRng::from_seed(size);
    const std::uint8_t pick = size > 0 ? data[size - 1] : 0;
    stock::daily_update(w, pick, rng);
    for (std::size_t t : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{5000}}) {
        stock::set_club_listing(w, t, static_cast<std::int32_t>(pick) * 1000 - 7, rng);
    }
    for (std::size_t n = 0; n < 5; ++n) {
        for (std::int64_t share : {std::int64_t{-1}, std::int64_t{0}, std::int64_t{pick}, std::int64_t{247}}) {
            use(static_cast<std::uint64_t>(stock::buy_shares(w, n, share, 2'147'483'647)));
            use(stock::holds_share(w, n, share));
        }
        for (std::size_t k : {std::size_t{0}, std::size_t{pick % 50u}, std::size_t{49}, std::size_t{50}}) {
            stock::sell_shares(w, n, k, pick);
            stock::sell_shares(w, n, k, 2'147'483'647);
            stock::set_holding_flag(w, n, k, pick);
        }
        use(stock::share_holdings(w, n).slots[pick % 50u].count);
    }
    for (std::size_t s = 0; s < 5; ++s) {
        use(stock::has_position(w, s));
        use(static_cast<std::uint64_t>(stock::human_standing(w, s) + stock::human_value(w, s)));
    }
    for (int h = -1; h < 6; ++h) {
        use(static_cast<std::uint64_t>(stock::holdings_value(w, h)));
        for (const Team& t : {w.teams[0], w.teams[1]}) {
            if (auto holders = stock::entry_holders(w, h, t.country(), t.club_number())) use(holders->others.size());
        }
    }
    if (auto market = stock::shares(w)) {
        for (const Share& s : market->shares) use(static_cast<std::uint64_t>(s.ring_price(pick) != 0.0f));
    }
    for (std::size_t i = 0; i < kBlocks.size(); ++i) {
        if (blocks[i]->size() != lengths[i]) std::abort();
    }
    return 0;
}

}  // namespace fuzz_shares
