// The running game: the blocks of one classic savegame, held whole, and typed copies of the
// fixed-layout records that the simulation and the screens use most. Records are copied out of
// their blocks once at load and patched back into a copy of the blocks when saving; everything
// else is read and changed directly in the held save's blocks, found by name. The players, too
// many to copy, are read and changed in their own blocks, which `players` holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qz_core/world/countries.hpp"
#include "qz_core/world/extra.hpp"
#include "qz_core/world/globals.hpp"
#include "qz_core/world/manager.hpp"
#include "qz_core/world/player.hpp"
#include "qz_core/world/player_blocks.hpp"
#include "qz_core/world/small_records.hpp"
#include "qz_core/world/team.hpp"
#include "qz_files/qtx.hpp"
#include "qz_files/result.hpp"

namespace qz {

struct BaseData;
struct GameRng;

// Block names: the classic address of the data, with the element index for arrays.
inline constexpr std::uint32_t kTeamAddress = 0x1a72ff8;
inline constexpr std::uint32_t kManagerAddress = 0xa62578;
inline constexpr std::uint32_t kExtraAddress = 0xa58078;
inline constexpr std::uint32_t kTrikotBlockAddress = 0xa51ea8;
inline constexpr std::uint32_t kPlannerAddress = 0x1c39620;
inline constexpr std::uint32_t kSecondPlannerAddress = 0x1c2f030;
inline constexpr std::uint32_t kIndividualStoreAddress = 0xa50028;
inline constexpr std::uint32_t kNoteAddress = 0x8ed3e0;
inline constexpr std::uint32_t kPersonAddress = 0xbe3920;
inline constexpr std::uint32_t kStadiumAddress = 0x1a48138;
inline constexpr std::uint32_t kSecondStadiumAddress = 0x1a3af38;
inline constexpr std::uint32_t kGlobalsBlockAddress = 0xb5cb68;
inline constexpr std::uint32_t kLuckAddress = 0xae6de8;
inline constexpr std::uint32_t kCountriesAddress = 0xae5b18;

inline constexpr std::size_t kTeamCount = 492;
inline constexpr std::size_t kHumanSlots = 4;
inline constexpr std::size_t kPersonCount = 1500;
inline constexpr std::size_t kPlayerBlockCount = (kPlayerSlots + kPlayersPerBlock - 1) / kPlayersPerBlock;

// "0x1a72ff8[17]", "0xb5cb68", "players[3]".
std::string group_block_name(std::uint32_t address, std::size_t index);
std::string single_block_name(std::uint32_t address);
std::string player_block_name(std::size_t block);

// One stadium record reduced to what the club lookups read.
struct StadiumSummary {
    std::string name;
    std::string second_name;
    std::int32_t capacity = 0;

    friend bool operator==(const StadiumSummary&, const StadiumSummary&) = default;
};

// A hash of a block name for the name index. Names are short ("0x1a72ff8[17]", "players[3]"):
// read as whole words, a few multiplies, instead of a byte-by-byte hash.
inline std::uint64_t block_name_hash(std::string_view name) noexcept {
    constexpr std::uint64_t kMix = 0xbf58476d1ce4e5b9ULL;
    const char* p = name.data();
    std::size_t n = name.size();
    std::uint64_t h = (n + 1) * 0x9e3779b97f4a7c15ULL;
    while (n >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * kMix;
        h ^= h >> 31;
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        // 1..7 bytes left: two overlapping 4-byte reads, or first, middle and last byte. The
        // length went into the seed, so tails of different lengths do not meet.
        std::uint64_t w;
        if (n >= 4) {
            std::uint32_t a;
            std::uint32_t b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + n - 4, 4);
            w = a | std::uint64_t{b} << 32;
        } else {
            w = std::uint64_t{static_cast<unsigned char>(p[0])} |
                std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
                std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16;
        }
        h = (h ^ w) * kMix;
    }
    h ^= h >> 29;
    h *= 0x94d049bb133111ebULL;
    h ^= h >> 32;
    return h;
}

// Block name -> position of the first block of that name in a save's block list. An open table
// of hash codes beside the entries: a probe compares a code before it reads a name, and a lookup
// takes the name as it comes, without building a string.
class SaveBlockIndex {
public:
    struct Entry {
        std::uint32_t name_at = 0;    // in `names_`
        std::uint32_t name_size = 0;
        std::size_t position = 0;     // in the save's block list
        std::size_t player_block = kNotPlayerBlock;  // which player block it is, if one
    };
    static constexpr std::size_t kNotPlayerBlock = static_cast<std::size_t>(-1);

    SaveBlockIndex() = default;
    explicit SaveBlockIndex(const QtxSave& save);

    // The entry of this name, or null.
    const Entry* find(std::string_view name) const noexcept {
        if (slots_.empty()) return nullptr;
        const std::uint64_t h = block_name_hash(name);
        const std::uint32_t code = static_cast<std::uint32_t>(h >> 32);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = static_cast<std::size_t>(h) & mask;; at = (at + 1) & mask) {
            const std::uint64_t slot = slots_[at];
            if (slot == 0) return nullptr;
            if (static_cast<std::uint32_t>(slot >> 32) != code) continue;
            const Entry& e = entries_[static_cast<std::uint32_t>(slot) - 1];
            if (e.name_size == name.size() && same_name(names_.data() + e.name_at, name.data(), name.size())) return &e;
        }
    }

    // Notes that the block of this name is player block `block` (the name is indexed).
    void mark_player_block(std::string_view name, std::size_t block);

private:
    // Whether n bytes at a and b agree, read as words like the hash reads them: a short name
    // costs two or three compares, not a call.
    static bool same_name(const char* a, const char* b, std::size_t n) noexcept {
        for (; n >= 8; a += 8, b += 8, n -= 8) {
            std::uint64_t x;
            std::uint64_t y;
            std::memcpy(&x, a, 8);
            std::memcpy(&y, b, 8);
            if (x != y) return false;
        }
        if (n >= 4) {
            std::uint32_t x[2];
            std::uint32_t y[2];
            std::memcpy(&x[0], a, 4);
            std::memcpy(&x[1], a + n - 4, 4);
            std::memcpy(&y[0], b, 4);
            std::memcpy(&y[1], b + n - 4, 4);
            return x[0] == y[0] && x[1] == y[1];
        }
        for (; n > 0; ++a, ++b, --n) {
            if (*a != *b) return false;
        }
        return true;
    }

    std::vector<std::uint64_t> slots_;  // hash code << 32 | entry + 1; 0: free
    std::vector<Entry> entries_;
    std::string names_;                 // every indexed name, one after the other
};
SaveBlockIndex index_blocks(const QtxSave& save);

// The block's data, or "no block {} in the save".
Result<std::span<const std::uint8_t>> block_by_name(const QtxSave& save,
                                                    const SaveBlockIndex& index,
                                                    std::string_view name);

struct World {
    PlayerBlocks players;               // by player id, kPlayerSlots of them
    std::vector<Team> teams;            // by team index
    std::vector<Manager> managers;      // manager slots 0..3
    std::vector<Extra> extras;
    std::vector<TrikotBlock> trikot_blocks;
    std::vector<Planner> planners;
    std::vector<Planner> second_planners;
    std::vector<IndividualStore> individual_stores;
    std::vector<Note> notes;
    // Texts addressed by a u16 index, as loaded. Nothing in the game changes the list, so it is
    // not written back; the "names" block of `save` stays the source of the saved list.
    std::vector<std::string> names;
    std::vector<Person> persons;        // by person id; written back (play changes them)
    // Derived from the stadium blocks at load; read only.
    std::vector<StadiumSummary> stadium_table;         // by team index
    std::vector<StadiumSummary> second_stadium_table;
    Globals globals;
    Countries countries;
    Luck luck;

    // The savegame the world was built from, with all its blocks; the data of the player
    // blocks is in `players` instead (here those blocks are empty). Code that changes a block
    // changes its data through `block` (never the list itself); `to_save` carries such changes
    // over.
    QtxSave save;

    // Builds the world from a loaded savegame (taken over). The first missing or short block
    // ends it with an error of kind invalid data.
    static Result<World> from_save(QtxSave save);

    // A new savegame holding the world's current state: a copy of the held save with every
    // record patched back into its block. The world is not changed. The new save shares the
    // bytes of every block it does not change with the world (copy on write), so references
    // into the world's blocks or players taken before are not to be written through after.
    QtxSave to_save() const;

    // The data of the first block of the held save with exactly this name (for a player block,
    // the one `players` holds), or null. The changeable data is the world's own: a block shared
    // with a save made before is copied first.
    const std::vector<std::uint8_t>* block(std::string_view name) const;
    std::vector<std::uint8_t>* block(std::string_view name);

    // While tracked, the places in `save.blocks` of the blocks handed out for writing by `block`
    // are noted, each once, until `forget_written_blocks` (player blocks go to the players' own
    // note, see PlayerBlocks::track_writes): code that runs steps many times on one world puts
    // back only those. Untracked (the default) nothing is noted.
    void track_block_writes(bool on);
    const std::vector<std::size_t>& written_blocks() const { return written_blocks_; }
    void forget_written_blocks();

    // Moves rows of the clubless pool into the reusable-slot table, for one name group or (none)
    // all of them, so that new players can take their records.
    void refill_player_pool(std::optional<std::uint8_t> group, GameRng& rng);
    // Whether the clubless pool holds a row that such a refill could move: a player of a name
    // group. Without one no refill brings a player in.
    bool can_refill_player_pool() const;

    // Season start: every league's order of its teams by squad value (league block bytes from
    // 1282, Team byte 272), then every squad's value (Team u16 808) and best place value per
    // position (Team bytes 770..785).
    void rank_league_teams();
    void rank_all_squads();
    // The season's star players: the best player of each position and of each ability over the
    // squads of every country with clubs, into Globals 5192 (entries 1..10), 5214 and 5246.
    void update_stars(const BaseData& base);
    // The rank values of the best players of each position group (two keepers, six defenders,
    // five midfielders, three attackers) averaged times 10; 1 when nobody counts.
    std::int32_t squad_value(const Team& team) const;

    // The country's youth leagues: set up for the new season (results cleared, club levels
    // recomputed), and closed at the season change (promotion, relegation, candidates in).
    void set_up_youth_leagues(std::uint8_t country);
    void close_youth_league_season(std::uint8_t country);

private:
    // Which player block an indexed name is, if any.
    std::optional<std::size_t> player_block_at(const SaveBlockIndex::Entry& entry) const;

    SaveBlockIndex block_index_;
    std::vector<std::size_t> player_block_positions_;  // by player block
    std::vector<std::uint8_t> block_marks_;            // by place while tracked, else empty
    std::vector<std::size_t> written_blocks_;          // the places marked, in the order noted
};

}  // namespace qz
