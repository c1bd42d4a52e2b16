/*
 * Turns editable records into a save and, from there, into a World or a SaveBuilder. build() is
 * the one place that fixes block names, order and layout; world() and both save builders start
 * from its result, so a change there reaches all of them. The free functions below pack single
 * blocks, or find and remove blocks in a finished save, for tests that need a damaged or unusual
 * one.
 */
#include "support/world_builder.hpp"

#include <algorithm>

#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"
#include "support/lz_writer.hpp"
#include "qz_files/text.hpp"

namespace qz::testkit {

// The names begin with one entry, so the first name a test appends gets index 1. Stadium entries
// have the 64 bytes that stadium_bytes() also produces.
WorldBuilder::WorldBuilder()
    : players(kPlayerSlots),
      teams(kTeamCount),
      managers(kHumanSlots),
      extras(kHumanSlots),
      trikot_blocks(kHumanSlots),
      planners(kHumanSlots),
      second_planners(kHumanSlots),
      individual_stores(kHumanSlots),
      notes(kHumanSlots),
      persons(kPersonCount),
      names{""},
      stadiums(268, std::vector<std::uint8_t>(64)),
      second_stadiums(224, std::vector<std::uint8_t>(64)) {}

namespace {

struct Blocks {
    QtxSave& save;
    void add(std::string name, std::vector<std::uint8_t> data,
             BlockState state = BlockState::Stored) {
        SaveBlock b;
        b.state = state;
        b.name = std::move(name);
        b.data = std::move(data);
        save.blocks.push_back(std::move(b));
    }
    // Takes any record with a `bytes` range. A byte vector matches both overloads equally well and
    // goes to the non-template one.
    template <class R>
    void add(std::string name, const R& rec) {
        add(std::move(name), std::vector<std::uint8_t>(rec.bytes.begin(), rec.bytes.end()));
    }
};

}  // namespace

QtxSave WorldBuilder::build() const {
    QtxSave save;
    save.header_values[3] = version;
    Blocks out{save};
    for (int i = 0; i < 4; ++i) {
        out.add(group_block_name(0x1b990d8, i), std::vector<std::uint8_t>(120), BlockState::Raw);
    }
    out.add(single_block_name(kGlobalsBlockAddress), globals);
    out.add(single_block_name(kLuckAddress), luck);
    // Players are packed in groups and the last block may be shorter: at 100 per block, 250
    // players would give blocks of 100, 100 and 50. An empty list writes no player block.
    for (std::size_t b = 0; b * kPlayersPerBlock < players.size(); ++b) {
        std::vector<std::uint8_t> data;
        const std::size_t end = std::min(players.size(), (b + 1) * kPlayersPerBlock);
        data.reserve((end - b * kPlayersPerBlock) * Player::kSize);
        for (std::size_t i = b * kPlayersPerBlock; i < end; ++i) {
            data.insert(data.end(), players[i].bytes.begin(), players[i].bytes.end());
        }
        out.add(player_block_name(b), std::move(data));
    }
    for (std::size_t i = 0; i < teams.size(); ++i) out.add(group_block_name(kTeamAddress, i), teams[i]);
    for (std::size_t i = 0; i < stadiums.size(); ++i) {
        out.add(group_block_name(kStadiumAddress, i), stadiums[i]);
    }
    for (std::size_t i = 0; i < second_stadiums.size(); ++i) {
        out.add(group_block_name(kSecondStadiumAddress, i), second_stadiums[i]);
    }
    // Blocks are interleaved by slot, not grouped by kind. A list that a test has shortened just
    // leaves out its blocks, and entries past kHumanSlots are not written.
    for (std::size_t i = 0; i < kHumanSlots; ++i) {
        if (i < managers.size()) out.add(group_block_name(kManagerAddress, i), managers[i]);
        if (i < extras.size()) out.add(group_block_name(kExtraAddress, i), extras[i]);
        if (i < trikot_blocks.size()) {
            out.add(group_block_name(kTrikotBlockAddress, i), trikot_blocks[i]);
        }
        if (i < planners.size()) out.add(group_block_name(kPlannerAddress, i), planners[i]);
        if (i < second_planners.size()) {
            out.add(group_block_name(kSecondPlannerAddress, i), second_planners[i]);
        }
        if (i < individual_stores.size()) {
            out.add(group_block_name(kIndividualStoreAddress, i), individual_stores[i]);
        }
    }
    for (std::size_t i = 0; i < persons.size(); ++i) {
        out.add(group_block_name(kPersonAddress, i), persons[i]);
    }
    std::vector<std::uint8_t> name_bytes;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Zero bytes separate the names, with none after the last: three names "", "A", "B" give 4
        // bytes. The count is stored as well because no names and one empty name both give 0
        // bytes.
        if (i > 0) name_bytes.push_back(0);
        const auto encoded = encode_windows_1252(names[i]);
        name_bytes.insert(name_bytes.end(), encoded.begin(), encoded.end());
    }
    std::vector<std::uint8_t> count, size;
    le::push_u32(count, static_cast<std::uint32_t>(names.size()));
    le::push_u32(size, static_cast<std::uint32_t>(name_bytes.size()));
    out.add("names.count", std::move(count));
    out.add("names.size", std::move(size));
    out.add("names", std::move(name_bytes));
    out.add(single_block_name(kCountriesAddress), countries);
    for (std::size_t i = 0; i < notes.size(); ++i) out.add(group_block_name(kNoteAddress, i), notes[i]);
    // Extra blocks come last and are not checked against the names above; find_block() and
    // remove_block() stop at the first of two equal names.
    for (const auto& [name, data] : blocks) out.add(name, data);
    return save;
}

World WorldBuilder::world() const {
    auto w = World::from_save(build());
    // The dereference below relies on fatal() not returning.
    if (!w) fatal("WorldBuilder::world: " + w.error().message);
    return std::move(*w);
}

SaveBuilder WorldBuilder::save_builder() const {
    SaveBuilder b;
    b.version(version);
    // Naming the member `blocks` directly keeps the whole temporary save alive during the loop; a
    // reference returned by a function call would not.
    for (const SaveBlock& block : build().blocks) {
        if (block.state == BlockState::Raw) continue;  // the header fields: zero-filled
        b.set(block.name, block.data.bytes());
    }
    return b;
}

SaveBuilder WorldBuilder::compact_save_builder() const {
    SaveBuilder b;
    b.version(version);
    for (const SaveBlock& block : build().blocks) {
        if (block.state == BlockState::Raw) continue;
        // Empty blocks take the ordinary path, so run_compressed_block() is called here only with
        // data.
        if (block.data.empty()) {
            b.set(block.name, {});
        } else {
            b.set_verbatim(block.name, run_compressed_block(block.data));
        }
    }
    return b;
}

// Packs data as literals and repeats of the previous byte: 7 7 7 7 5 becomes literal 7, a copy of
// length 3 at distance 1, literal 5. This keeps the long zero stretches of a world small without a
// search for matches.
std::vector<std::uint8_t> run_compressed_block(std::span<const std::uint8_t> data) {
    LzWriter w;
    std::size_t i = 0;
    while (i < data.size()) {
        w.literal(data[i]);
        std::size_t run = 0;
        while (i + 1 + run < data.size() && data[i + 1 + run] == data[i]) ++run;
        // A single repeat is written as another literal; a copy starts at two repeated bytes.
        if (run >= 2) {
            w.copy(1, static_cast<unsigned>(run));
            i += 1 + run;
        } else {
            ++i;
        }
    }
    std::vector<std::uint8_t> out;
    // The first field counts the 4 bytes of the second field plus the stream, but not itself; the
    // second is the unpacked size.
    le::push_u32(out, static_cast<std::uint32_t>(4 + w.bytes().size()));
    le::push_i32(out, static_cast<std::int32_t>(data.size()));
    out.insert(out.end(), w.bytes().begin(), w.bytes().end());
    return out;
}

std::vector<std::uint8_t> stadium_bytes(std::string_view name, std::string_view second_name,
                                        std::int32_t capacity) {
    std::vector<std::uint8_t> data(64);
    const auto a = encode_windows_1252(name);
    const auto b = encode_windows_1252(second_name);
    // Lengths are cut after encoding, so they count stored bytes. The first name has bytes 2 to 31
    // and the second 32 to 59, right up to the capacity at 60; a name that fills its field has no
    // zero after it.
    std::copy_n(a.begin(), std::min<std::size_t>(a.size(), 30), data.begin() + 2);
    std::copy_n(b.begin(), std::min<std::size_t>(b.size(), 28), data.begin() + 32);
    le::put_u32(data.data() + 60, static_cast<std::uint32_t>(capacity));
    return data;
}

// Gives null when no block has the name. The pointer leads into the save's own list, so adding or
// removing blocks may invalidate it.
SaveBlock* find_block(QtxSave& save, std::string_view name) {
    for (auto& b : save.blocks) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

// Removes the first block of that name and returns false, with the save unchanged, when there is
// none.
bool remove_block(QtxSave& save, std::string_view name) {
    const auto it = std::find_if(save.blocks.begin(), save.blocks.end(),
                                 [&](const SaveBlock& b) { return b.name == name; });
    if (it == save.blocks.end()) return false;
    save.blocks.erase(it);
    return true;
}

}  // namespace qz::testkit
