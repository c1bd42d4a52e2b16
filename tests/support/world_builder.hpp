// A minimal world for tests: every block `World::from_save` looks up, at the exact size of its
// records, all zero unless a test sets something. Records are edited through their own
// accessors (`b.players[7].set_club(...)`, `b.globals.set_word_at(...)`), then `build` turns
// them into a savegame in memory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_core/world.hpp"
#include "qz_files/qtx.hpp"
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

    // The savegame: the four header fields and the world's blocks, in the order a savegame
    // holds them.
    QtxSave build() const;

    // A savegame builder with the world's blocks set (stored) and every other block of the
    // layout absent, for tests that start from file bytes or change how blocks are encoded.
    SaveBuilder save_builder() const;
    // The savegame file.
    std::vector<std::uint8_t> file_bytes() const { return save_builder().bytes(); }
};

// A 64-byte stadium record with the two names and the capacity at their places.
std::vector<std::uint8_t> stadium_bytes(std::string_view name, std::string_view second_name,
                                        std::int32_t capacity);

// The first block of that name, or null.
SaveBlock* find_block(QtxSave& save, std::string_view name);
// Takes the block out of the list; false when there is none.
bool remove_block(QtxSave& save, std::string_view name);

}  // namespace qz::testkit
