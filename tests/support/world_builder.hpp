// A minimal world for tests: every block `World::from_save` looks up, at the exact size of its
// records, all zero unless a test sets something. Records are edited through their own
// accessors (`b.players[7].set_club(...)`, `b.globals.set_word_at(...)`), then `build` turns
// them into a savegame in memory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_files/qtx.hpp"
#include "qz_files/text.hpp"
#include "support/save_builder.hpp"

namespace qz::testkit {

struct WorldBuilder {
    WorldBuilder();

    std::vector<Player> players;
    std::vector<Team> teams;
    std::vector<Manager> managers;
    std::vector<Extra> extras;
    std::vector<TrikotBlock> trikot_blocks;
    std::vector<Planner> planners;
    std::vector<Planner> second_planners;
    std::vector<IndividualStore> individual_stores;
    std::vector<Note> notes;
    std::vector<Person> persons;
    Globals globals;
    Luck luck;
    Countries countries;
    // Joined with zero bytes into the "names" block (no zero after the last).
    std::vector<std::string> names;
    // The data of the stadium blocks "0x1a48138[i]" (268) and "0x1a3af38[i]" (224).
    std::vector<std::vector<std::uint8_t>> stadiums;
    std::vector<std::vector<std::uint8_t>> second_stadiums;
    std::uint16_t version = 50;
    // Further blocks (league blocks, histories, small tables ...), added after the world's own.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> blocks;

    // The savegame: the four header fields and the world's blocks, in the order a savegame
    // holds them.
    QtxSave build() const;

    // A savegame builder with the world's blocks set (stored) and every other block of the
    // layout absent, for tests that start from file bytes or change how blocks are encoded.
    SaveBuilder save_builder() const;
    // The savegame file.
    std::vector<std::uint8_t> file_bytes() const { return save_builder().bytes(); }
    // The same savegame with every world block compressed as runs of equal bytes: a full-size
    // world in a few tens of kilobytes (fuzz seeds). Reading it gives the same world.
    SaveBuilder compact_save_builder() const;
    std::vector<std::uint8_t> compact_file_bytes() const { return compact_save_builder().bytes(); }

    // The world read from `build()`; ends the test program when it cannot be built.
    World world() const;
};

// A compressed block as it stands in a file (length word, size word, LZ stream), with runs of
// three or more equal bytes as copies. `data` must not be empty.
std::vector<std::uint8_t> run_compressed_block(std::span<const std::uint8_t> data);

// Field values at stored offsets, for fields whose accessors a test does not use (or that have
// none yet). Checked like every record access.
template <class R> void put_u8(R& rec, std::size_t offset, std::uint8_t v) {
    rec.template put_at<records::U8>(static_cast<std::int64_t>(offset), v, "testkit::put_u8");
}
template <class R> void put_u16(R& rec, std::size_t offset, std::uint16_t v) {
    rec.template put_at<records::U16>(static_cast<std::int64_t>(offset), v, "testkit::put_u16");
}
template <class R> void put_i16(R& rec, std::size_t offset, std::int16_t v) {
    rec.template put_at<records::I16>(static_cast<std::int64_t>(offset), v, "testkit::put_i16");
}
template <class R> void put_u32(R& rec, std::size_t offset, std::uint32_t v) {
    rec.template put_at<records::U32>(static_cast<std::int64_t>(offset), v, "testkit::put_u32");
}
template <class R> void put_i32(R& rec, std::size_t offset, std::int32_t v) {
    rec.template put_at<records::I32>(static_cast<std::int64_t>(offset), v, "testkit::put_i32");
}
template <class R> void put_i64(R& rec, std::size_t offset, std::int64_t v) {
    rec.template put_at<std::int64_t>(static_cast<std::int64_t>(offset), v, "testkit::put_i64");
}
// The club of human `number` (1-based): its manager word at 136 names him in both bytes, the
// manager who trains the club (low) and the one it is run by (high).
template <class R> void put_human_club(R& team, std::uint8_t number) {
    put_u16(team, 136, static_cast<std::uint16_t>(number << 8 | number));
}
// Windows-1252 bytes of the text at the offset (no terminating zero is added).
template <class R> void put_text(R& rec, std::size_t offset, std::string_view text) {
    const auto bytes = encode_windows_1252(text);
    for (std::size_t i = 0; i < bytes.size(); ++i) put_u8(rec, offset + i, bytes[i]);
}

// A 64-byte stadium record with the two names and the capacity at their places.
std::vector<std::uint8_t> stadium_bytes(std::string_view name, std::string_view second_name,
                                        std::int32_t capacity);

// The first block of that name, or null.
SaveBlock* find_block(QtxSave& save, std::string_view name);
// Takes the block out of the list; false when there is none.
bool remove_block(QtxSave& save, std::string_view name);

}  // namespace qz::testkit
