// Chunks of bytes placed into the transfer market's save blocks (transfer list, offers, a watch
// list, deals, appointments, planned purchases, pending transfers), four clubs, the Globals record
// and a few players -> every market read and write, the deals and the appointments over them:
// damaged blocks must never reach an access fault or change a block's length.
//
// The input is a list of chunks: a target byte, a 3-byte offset, a 2-byte length and that many
// bytes, written at the offset of the target (records keep their size; blocks grow to hold the
// chunk, and an empty chunk sets a block's length). One world is built once; each input
// replaces the targets in it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/fatal.hpp"
#include "support/market_blocks.hpp"
#include "support/world_builder.hpp"

#include "record_input.hpp"

namespace fuzz_transfer_blocks {

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::array<const char*, 8> kBlocks{
    "0x1c49278",    // transfer list
    "0x1c54000",    // offers
    "0xa4d0f8[0]",  // watch list of manager 0
    "0x1be0b40",    // deals
    "0x1ba0438",    // appointments
    "0x1c53ee8",    // planned purchases
    "0x1c53d98",    // pending transfers
    "0xa4d0f8[1]",
};
// A little past the largest classic block (the transfer list: 11,208 bytes).
constexpr std::size_t kMaxBlock = 16384;
constexpr std::size_t kPlayers = 40;  // players 1..40 take chunks

qz::World make_world() {
    using namespace qz;
    testkit::WorldBuilder b;
    testkit::put_i16(b.globals, 40, 3);
    testkit::put_u16(b.globals, 66, 1998);
    testkit::put_u16(b.globals, 82, 1);
    testkit::put_u16(b.globals, 84, 7);
    testkit::put_u16(b.globals, 86, 1998);
    testkit::put_u8(b.countries, 1654 + 3, 1);
    testkit::put_i16(b.countries, 718 + 6, 4);
    testkit::put_i16(b.countries, 952 + 6, 20);
    testkit::put_i16(b.countries, 1420 + 6, 2);
    for (std::size_t k = 0; k < 4; ++k) testkit::put_u8(b.teams[20 + k], 149, static_cast<std::uint8_t>(k + 1));
    b.blocks.push_back({"0x1a09d48[0]", Bytes(6792)});
    for (const char* name : kBlocks) b.blocks.push_back({name, {}});
    return b.world();
}

}  // namespace

QZ_FUZZ_TARGET(transfer_blocks)(const std::uint8_t* data, std::size_t size) {
    using namespace qz;
    static World w = make_world();
    static const World pristine = w;
    static volatile std::uint64_t sink;

    std::array<Bytes*, kBlocks.size()> blocks{};
    for (std::size_t i = 0; i < kBlocks.size(); ++i) {
        blocks[i] = w.block(kBlocks[i]);
        blocks[i]->clear();
    }
    w.globals = pristine.globals;
    for (std::size_t k = 20; k < 24; ++k) w.teams[k] = pristine.teams[k];
    for (std::uint16_t id = 1; id <= kPlayers; ++id) w.players[id] = pristine.players[id];
    for (std::size_t m = 0; m < w.extras.size(); ++m) w.extras[m] = pristine.extras[m];
    for (std::size_t m = 0; m < w.planners.size(); ++m) w.planners[m] = pristine.planners[m];

    const std::span<const std::uint8_t> in(data, size);
    std::size_t i = 0;
    while (const auto edit = fuzzing::next_edit(in, i)) {
        const std::size_t at = edit->at;
        const std::span<const std::uint8_t> bytes = edit->bytes;
        const std::size_t t = edit->target % (kBlocks.size() + 3);
        if (t < kBlocks.size()) {
            fuzzing::write_into(*blocks[t], *edit, kMaxBlock);
            continue;
        }
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            const std::size_t pos = at + k;
            if (t == kBlocks.size()) {
                w.teams[20 + pos / Team::kSize % 4].bytes[pos % Team::kSize] = bytes[k];
            } else if (t == kBlocks.size() + 1) {
                w.globals.bytes[pos % Globals::kSize] = bytes[k];
            } else {
                w.players[1 + pos / Player::kSize % kPlayers].bytes[pos % Player::kSize] = bytes[k];
            }
        }
    }
    std::array<std::size_t, kBlocks.size()> sizes{};
    for (std::size_t i = 0; i < kBlocks.size(); ++i) sizes[i] = blocks[i]->size();
    GameRng rng = GameRng::from_seed(size);
    sink = sink + testkit::run_market_operations(w, rng);
    for (std::size_t i = 0; i < kBlocks.size(); ++i) {
        const std::size_t now = w.block(kBlocks[i])->size();
        // The deals, once run, leave their block in the shape of a count of 0: its first 4 bytes.
        const bool deals_emptied = std::string_view(kBlocks[i]) == "0x1be0b40" && now == std::min<std::size_t>(sizes[i], 4);
        if (now != sizes[i] && !deals_emptied) fatal("a market operation changed the length of a block");
    }
    return 0;
}

}  // namespace fuzz_transfer_blocks
