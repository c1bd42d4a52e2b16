// Puts a world a target changed back as its base was, without building a new one: a copy of the
// world copies every block name and the block index, which costs more than the steps under test.
// The world holds bytes of its own in every player block (so a write never copies one) and notes
// the players and the blocks handed out for writing; a save block is copied at its first write
// and kept. Only those players and blocks are put back (and the records, compared and copied
// where they differ), and from one input to the next nothing is allocated or freed for it (so
// libFuzzer's leak check, which runs an input again whenever its allocations and frees do not
// pair up, stays quiet).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "qz_core/world/world.hpp"

#include "record_input.hpp"

namespace qz::fuzzing {

// A copy of `base` made ready for `reset_world`: its player blocks its own, the writes to them
// and to the save's blocks noted.
inline World kept_world(const World& base) {
    World now = base;
    for (std::size_t b = 0; b < now.players.block_count(); ++b) now.players.edit_block(b);
    now.players.track_writes(true);
    now.track_block_writes(true);
    return now;
}

// A record's bytes copied as a whole (an assignment of its byte array is copied byte by byte
// under the sanitizers).
template <class R>
void copy_record(R& now, const R& was) {
    std::memcpy(now.bytes.data(), was.bytes.data(), R::kSize);
}

// A list of records put back as it was: they are bytes, compared and copied in chunks, so that
// a list the steps did not change costs a comparison and no writes.
template <class R>
void restore_records(std::vector<R>& now, const std::vector<R>& was) {
    static_assert(std::is_trivially_copyable_v<R>);
    if (now.size() != was.size()) {
        now = was;
        return;
    }
    constexpr std::size_t kChunk = 4096;
    auto* to = reinterpret_cast<std::uint8_t*>(now.data());
    const auto* from = reinterpret_cast<const std::uint8_t*>(was.data());
    const std::size_t n = was.size() * sizeof(R);
    for (std::size_t at = 0; at < n; at += kChunk) {
        const std::size_t k = std::min(kChunk, n - at);
        if (std::memcmp(to + at, from + at, k) != 0) std::memcpy(to + at, from + at, k);
    }
}

// `now` must come from `kept_world(base)`: code changes a block's data, never the list of blocks.
// Nothing in the game changes the names or the stadium tables, which are not put back.
inline void reset_world(World& now, const World& base) {
    for (const std::uint16_t id : now.players.written()) copy_record(now.players[id], base.players[id]);
    now.players.forget_written();
    restore_records(now.teams, base.teams);
    restore_records(now.managers, base.managers);
    restore_records(now.extras, base.extras);
    restore_records(now.trikot_blocks, base.trikot_blocks);
    restore_records(now.planners, base.planners);
    restore_records(now.second_planners, base.second_planners);
    restore_records(now.individual_stores, base.individual_stores);
    restore_records(now.notes, base.notes);
    restore_records(now.persons, base.persons);
    copy_record(now.globals, base.globals);
    copy_record(now.countries, base.countries);
    copy_record(now.luck, base.luck);
    for (const std::size_t i : now.written_blocks()) restore(now.save.blocks[i].data.edit(), base.save.blocks[i].data.bytes());
    now.forget_written_blocks();
}

// The kept world `now` put back as `base` was, then an input's parts (see `next_part`) written
// into it. Tags below the count of `blocks` replace that block's bytes (any length, 0 included);
// the next four patch the Globals, the Countries and one Team record (its index in the first two
// bytes) from their first byte on, and remove a block (its index in the first byte). A tag past
// those goes to `further` as its distance from them, with its part.
template <class Further>
World& take_parts(World& now, const World& base, const std::vector<std::string>& blocks, std::span<const std::uint8_t> in,
                  Further&& further) {
    reset_world(now, base);
    const std::size_t count = blocks.size();
    while (const auto next = next_part(in)) {
        const std::size_t tag = next->tag;
        const auto part = next->bytes;
        if (tag < count) {
            now.block(blocks[tag])->assign(part.begin(), part.end());
        } else if (tag == count) {
            patch(now.globals, part);
        } else if (tag == count + 1) {
            patch(now.countries, part);
        } else if (tag == count + 2) {
            if (part.size() >= 2) patch(now.teams[(part[0] | (part[1] << 8)) % now.teams.size()], part.subspan(2));
        } else if (tag == count + 3) {
            if (!part.empty()) now.block(blocks[part[0] % count])->clear();
        } else {
            further(tag - count - 4, part);
        }
    }
    return now;
}

}  // namespace qz::fuzzing
