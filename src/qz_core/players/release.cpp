// Release of players and the clubless pool. Blocks that are missing, too short for their fixed
// layout or whose count carries bit 15 are left alone; a block too short for a row ends its scan
// at the last row that fits. Nothing is ever written outside a block.
#include "qz_core/players/release.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>

#include "qz_core/log.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/squad_list.hpp"
#include "qz_files/le.hpp"

namespace qz {
namespace rollover {
namespace {

namespace rd = block_read;

// The two block addresses here serve only to build block names; the sizes and row counts give the
// fixed layout that a block must have in full before a row is removed from it.
constexpr std::uint32_t kTransferListAddress = 0x1c49278;
constexpr std::size_t kListHeader = 8;
constexpr std::size_t kListRow = 28;
constexpr std::size_t kListRows = 400;
constexpr std::size_t kListBlockSize = kListHeader + kListRow * kListRows;  // 11208

constexpr std::uint32_t kWatchAddress = 0xa4d0f8;
constexpr std::size_t kWatchHeader = 4;
constexpr std::size_t kWatchRow = 16;
constexpr std::size_t kWatchRows = 50;
constexpr std::size_t kWatchBlockSize = kWatchHeader + kWatchRow * kWatchRows;  // 804

// Bit 15 would make the count negative as a signed 16-bit number. Without this test a count of
// 0x8000 would be cut down to the row limit and the whole block scanned as if in use.
constexpr std::uint16_t kUnusableCount = 0x8000;
// Ids above this still leave their club and the lists and have byte 591 cleared, but get no pool
// row.
constexpr std::uint16_t kLastPooled = 17000;
// Applied to eight bytes read little-endian: bits 0-15 are the lower row's player and bits 32-47
// the upper row's. The group and position bytes are masked out, so they cannot make an empty row
// look used.
constexpr std::uint64_t kTwoRowPlayers = 0x0000FFFF0000FFFFull;
static_assert(kPoolRowSize == 4, "two pool rows are read as eight bytes");

// The names are function-local statics, built on the first call and kept for the whole run, so
// scans do not build strings again and the returned references stay valid.
const std::string& list_name() {
    static const std::string name = single_block_name(kTransferListAddress);
    return name;
}
// `m` must be below 4; the array access does not check it.
const std::string& watch_name(std::size_t m) {
    static const std::array<std::string, 4> names{group_block_name(kWatchAddress, 0), group_block_name(kWatchAddress, 1),
                                                  group_block_name(kWatchAddress, 2), group_block_name(kWatchAddress, 3)};
    return names[m];
}
const std::string& pool_name() {
    static const std::string name = single_block_name(kClublessPoolAddress);
    return name;
}
const std::string& reusable_name() {
    static const std::string name = single_block_name(kReusableSlotsAddress);
    return name;
}

std::uint16_t get16(const std::vector<std::uint8_t>& b, std::size_t at) { return rd::u16(b, at); }
// A write that does not fit is dropped without a report, so a caller that must know has to check
// the size first.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    if (rd::fits(b, at, 2)) le::put_u16(b.data() + at, v);
}

// The pool rows the block holds whole.
std::size_t pool_rows(const std::vector<std::uint8_t>& pool) {
    // The sizes are unsigned: without this test a block shorter than the header would wrap to a
    // huge row count.
    if (pool.size() < kPoolHeader) return 0;
    // The division drops a partial row: 70 bytes less the 60 of the header leave 10, which is 2
    // whole rows.
    return std::min(kPoolRows, (pool.size() - kPoolHeader) / kPoolRowSize);
}
std::size_t pool_row_at(std::size_t r) { return kPoolHeader + kPoolRowSize * r; }
// A row's player: read without a bounds check, for rows below `pool_rows`, which lie whole inside
// the block (the scans below go over thousands of rows for each player released).
std::uint16_t row_player(const std::vector<std::uint8_t>& pool, std::size_t r) { return le::u16(pool.data() + pool_row_at(r)); }

// The first free pool row; none when every row that exists is in use.
std::optional<std::size_t> free_pool_row(const std::vector<std::uint8_t>& pool) {
    // A player word of 0 marks a free row; the other two bytes are not looked at.
    const std::size_t n = pool_rows(pool);
    for (std::size_t r = 0; r < n; ++r) {
        if (row_player(pool, r) == 0) return r;
    }
    return std::nullopt;
}

// Id 0 stands for no player, and the upper bound keeps the id usable as an index into `players`.
bool release_valid_player(const World& world, std::uint16_t player) { return player != 0 && player < world.players.size(); }

// Step 1 of a release: out of the squad (every occurrence) and the line-up and substitutes.
void take_out_of_club(World& world, std::uint8_t country, std::int16_t club, std::uint16_t player) {
    Team* team = club_team(world, country, club);
    // Only this step is skipped when there is no such club; the callers go on to the lists and the
    // pool.
    if (team == nullptr) return;
    const SquadList squad = squad_list(*team);
    if (std::find(squad.begin(), squad.end(), player) != squad.end()) {
        std::array<std::uint16_t, kSquadPlaces> kept{};
        std::size_t n = 0;
        for (const std::uint16_t id : squad) {
            // The others keep their order and close the gap, so the squad has no hole in the
            // middle.
            if (id != player) kept[n++] = id;
        }
        team->set_squad(std::span<const std::uint16_t>(kept.data(), n));
    }
    // Done even when the squad did not name the player, so a leftover line-up entry goes too.
    team->clear_from_lineup(player);
}

// Steps 2.. of a release.
void release_rest(World& world, std::uint16_t player, GameRng& rng) {
    // Runs before the id checks, so ids without a player record are also taken off the lists.
    unlist_and_unwatch(world, player);
    if (player == 0) return;
    if (player < world.players.size()) world.players[player].set_flags_591(0);
    if (player > kLastPooled) return;
    pool_player(world, player, rng);
}

}  // namespace

const Team* club_team(const World& world, int country, int club) {
    // The country is checked before it is used for the table lookups below.
    if (country < 0 || country >= kCountryCount || club < 0) return nullptr;
    const int first = world.countries.first_team(country);
    const int count = world.countries.club_count(country);
    // With first team 40 and 18 clubs, club 17 gives index 57 and club 18 gives null, not the next
    // country's first team.
    if (first < 0 || count <= 0 || club >= count) return nullptr;
    const std::size_t index = static_cast<std::size_t>(first + club);
    return index < world.teams.size() ? &world.teams[index] : nullptr;
}

Team* club_team(World& world, int country, int club) {
    // The cast is sound because the caller's world is not const; both versions thus share one set
    // of range checks.
    return const_cast<Team*>(club_team(static_cast<const World&>(world), country, club));
}

// Transfer history ---------------------------------------------------------------------------

namespace {
// The count word sits directly before the entries. Entry i starts at 3520 + 20 * i, so the last
// one, 99, covers 5500 to 5519.
constexpr std::int64_t kHistoryCount = 3518;
constexpr std::int64_t kHistoryEntries = 3520;
constexpr std::int64_t kEntrySize = 20;

int history_count(const Extra& extra) {
    // A stored -3 reads as 0 and a stored 250 as 100, so no loop over the count leaves the 100
    // entries.
    return std::clamp<int>(extra.get_at<records::I16>(kHistoryCount, "history_count"), 0,
                           static_cast<int>(kTransferHistoryEntries));
}
}  // namespace

void push_history_entry(Extra& extra, const TransferHistoryEntry& entry) {
    constexpr std::string_view kAccessor = "push_history_entry";
    constexpr int kFull = static_cast<int>(kTransferHistoryEntries);
    const int n = history_count(extra);
    int at = n;
    if (n >= kFull) {
        // Goes upwards so that each entry is read before the next step overwrites it; going down
        // would spread the newest entry over all places.
        for (int i = 1; i < kFull; ++i) {
            extra.put_at<TransferHistoryEntry>(kHistoryEntries + kEntrySize * (i - 1),
                                               extra.get_at<TransferHistoryEntry>(kHistoryEntries + kEntrySize * i, kAccessor),
                                               kAccessor);
        }
        at = kFull - 1;
    }
    extra.put_at<TransferHistoryEntry>(kHistoryEntries + kEntrySize * at, entry, kAccessor);
    // With 3 entries the new one goes to 3580 and the count becomes 4; on a full history it goes
    // to place 99 and the count stays 100. Storing the new value also replaces a count that was
    // out of range.
    extra.put_at<records::I16>(kHistoryCount, static_cast<std::int16_t>(at + 1), kAccessor);
}

std::vector<TransferHistoryEntry> history_entries(const Extra& extra) {
    const int n = history_count(extra);
    std::vector<TransferHistoryEntry> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        out.push_back(extra.get_at<TransferHistoryEntry>(kHistoryEntries + kEntrySize * i, "history_entries"));
    }
    return out;
}

void warn_short_release_blocks(const World& world) {
    // A block that is absent gives no warning, only one that is present and too short.
    const auto check = [&](const std::string& name, std::size_t size) {
        const auto* b = world.block(name);
        if (b != nullptr && b->size() < size) {
            logger("qz_core::season")
                ->warn("season end: block {} has {} of its {} bytes; the releases leave it as it is", name, b->size(), size);
        }
    };
    check(list_name(), kListBlockSize);
    for (std::size_t m = 0; m < 4; ++m) check(watch_name(m), kWatchBlockSize);
    // Only the header is asked for here, because a pool with fewer rows than the full layout is
    // still used up to its last whole row.
    check(pool_name(), kPoolHeader);
}

void unlist_player(World& world, std::uint16_t player) {
    auto* b = world.block(list_name());
    if (b == nullptr || b->size() < kListBlockSize) return;
    const std::uint16_t count = get16(*b, 0);
    if ((count & kUnusableCount) != 0) return;
    // A count of 450 is taken as 400, and a removal then stores 399.
    const std::size_t n = std::min<std::size_t>(count, kListRows);
    // The block holds all its rows (checked above): they are read without a check of their own.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = kListHeader + kListRow * i;
        if (le::u16(b->data() + at) != player) continue;
        // The rows behind move up; the last row's bytes stay as they were.
        std::memmove(b->data() + at, b->data() + at + kListRow, kListBlockSize - (at + kListRow));
        // Written from the limited `n`, not from the stored word, so the count afterwards fits the
        // rows.
        put16(*b, 0, static_cast<std::uint16_t>(n - 1));
        // Stops at the first match; a second row of the same player stays until another call,
        // which `release_listed_player` makes use of.
        return;
    }
}

void unlist_and_unwatch(World& world, std::uint16_t player) {
    unlist_player(world, player);
    for (std::size_t m = 0; m < 4; ++m) {
        auto* b = world.block(watch_name(m));
        // Moves on to the next list, so one unusable watch list does not keep the player on the
        // others.
        if (b == nullptr || b->size() < kWatchBlockSize) continue;
        const std::uint16_t count = get16(*b, 0);
        if ((count & kUnusableCount) != 0) continue;
        const std::size_t n = std::min<std::size_t>(count, kWatchRows);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t at = kWatchHeader + kWatchRow * i;
            if (le::u16(b->data() + at) != player) continue;
            // Only rows in use move here, unlike in the transfer list. With n = 5 and the player
            // in row 2, `at` is 36 and `end` 84, so the 32 bytes of rows 3 and 4 move up.
            const std::size_t end = kWatchHeader + kWatchRow * n;
            std::memmove(b->data() + at, b->data() + at + kWatchRow, end - (at + kWatchRow));
            put16(*b, 0, static_cast<std::uint16_t>(n - 1));
            // Leaves only this list's scan; the outer loop goes on with the next list.
            break;
        }
    }
}

void retire_from_pool(World& world, std::optional<std::uint8_t> group, GameRng& rng) {
    auto* pool = world.block(pool_name());
    auto* reuse = world.block(reusable_name());
    // Returns before the draw below, so a call without both blocks takes nothing from the random
    // generator.
    if (pool == nullptr || reuse == nullptr) return;
    std::array<std::int32_t, kNameGroups> running{};
    std::array<std::int32_t, kNameGroups> ends{};
    for (std::size_t g = 0; g < kNameGroups; ++g) {
        // Each group has a range of reusable rows, from the word at 128 + 2g up to but not
        // including the word at 188 + 2g. `running` is a local cursor: it is not written back, so
        // every call starts again at the front of the range.
        running[g] = world.globals.get_at<records::I16>(static_cast<std::int64_t>(128 + 2 * g), "retire_from_pool");
        ends[g] = world.globals.get_at<records::I16>(static_cast<std::int64_t>(188 + 2 * g), "retire_from_pool");
    }
    const bool ascending = rng.below(2) == 1;
    const std::size_t rows = pool_rows(*pool);
    const std::int64_t reuse_rows = static_cast<std::int64_t>(reuse->size() / kPoolRowSize);
    for (std::size_t i = 0; i < rows; ++i) {
        // With 6500 rows and descending order, i = 0 is row 6499 and i = 6499 is row 0.
        const std::size_t r = ascending ? i : rows - 1 - i;
        // Most rows of a pool are empty: this row and the next one in the walk's direction are
        // passed over together when both are (their player words are bytes 0-1 and 4-5 of the
        // eight bytes from the lower one).
        if (i + 1 < rows && (le::u64(pool->data() + pool_row_at(ascending ? r : r - 1)) & kTwoRowPlayers) == 0) {
            // Together with the loop's own step this passes two rows. The check on i + 1 also
            // guarantees that r - 1 exists in a descending walk.
            ++i;
            continue;
        }
        const std::size_t at = pool_row_at(r);
        const std::uint16_t player = row_player(*pool, r);
        const std::uint8_t g = pool->data()[at + 2];
        // A row with a group byte of 30 or more stays in the pool: it has no counter and no
        // reusable range.
        if (player == 0 || g >= kNameGroups || (group && g != *group)) continue;
        std::int64_t k = std::max<std::int64_t>(running[g], 0);
        const std::int64_t end = ends[g];
        bool found = false;
        // Rows past the block's end do not exist, so the search ends there.
        for (; k < end && k < reuse_rows; ++k) {
            if (le::u16(reuse->data() + static_cast<std::size_t>(k) * kPoolRowSize) == 0) {
                found = true;
                break;
            }
        }
        if (found) {
            // The pool header holds one 16-bit count per group, 30 of them in its 60 bytes, and
            // has to follow every row that leaves.
            put16(*pool, 2 * g, static_cast<std::uint16_t>(get16(*pool, 2 * g) - 1));
            // The row is copied whole before it is cleared; a cleared row counts as free for
            // `pool_player`.
            std::memcpy(reuse->data() + static_cast<std::size_t>(k) * kPoolRowSize, pool->data() + at, kPoolRowSize);
            std::memset(pool->data() + at, 0, kPoolRowSize);
            // Everything before k was found taken and k is now filled, so the group's next row can
            // search from k + 1.
            running[g] = static_cast<std::int32_t>(k + 1);
        } else {
            // Puts the cursor past the end: the group's remaining rows skip the search and stay in
            // the pool.
            running[g] = static_cast<std::int32_t>(std::max<std::int64_t>(end, 0) + 1);
        }
    }
}

bool can_retire_from_pool(const World& world) {
    const auto* pool = world.block(pool_name());
    if (pool == nullptr || world.block(reusable_name()) == nullptr) return false;
    for (std::size_t r = 0, rows = pool_rows(*pool); r < rows; ++r) {
        // Only looks for a row that may move. It does not test for a free reusable row, so true
        // does not promise that a move will happen.
        if (row_player(*pool, r) != 0 && pool->data()[pool_row_at(r) + 2] < kNameGroups) return true;
    }
    return false;
}

void pool_player(World& world, std::uint16_t player, GameRng& rng) {
    if (!release_valid_player(world, player)) return;
    auto* pool = world.block(pool_name());
    if (pool == nullptr) return;
    Player& p = world.players[player];
    const std::uint8_t g = p.get_at<records::U8>(519, "pool_player");
    const std::uint8_t position = p.get_at<records::U8>(509, "pool_player");

    std::optional<std::size_t> free;
    // The candidates for a name exchange come from the first 100 rows; the free row may lie past them.
    constexpr std::size_t kCandidateRows = 100;
    // Left uninitialised; only the first `candidate_count` entries are ever read.
    std::array<std::uint16_t, kCandidateRows> candidates;
    std::size_t candidate_count = 0;
    const std::size_t rows = pool_rows(*pool);
    // (A block too short for a row has no rows to point at: an empty one has no data at all.)
    const std::uint8_t* rows_at = rows == 0 ? nullptr : pool->data() + kPoolHeader;
    const std::size_t first_rows = std::min<std::size_t>(rows, kCandidateRows);
    // Runs through all of the first rows even after a free one is found, because the candidates
    // are collected on the way.
    for (std::size_t r = 0; r < first_rows; ++r) {
        const std::uint8_t* row = rows_at + kPoolRowSize * r;
        if (!free && le::u16(row) == 0) free = r;
        // Cleared rows have group byte 0, so for group 0 they enter the candidates with player 0;
        // the validity check before the exchange turns those away.
        if (row[2] == g) candidates[candidate_count++] = le::u16(row);
    }
    for (std::size_t r = first_rows; !free && r < rows; ++r) {
        if (le::u16(rows_at + kPoolRowSize * r) == 0) free = r;
    }
    if (!free) {
        // A full pool first retires rows of all groups. If that frees nothing, the player is not
        // pooled at all.
        retire_from_pool(world, std::nullopt, rng);
        pool = world.block(pool_name());
        if (pool == nullptr) return;
        free = free_pool_row(*pool);
        if (!free) return;
    }
    // The draw happens only when the byte is 1 and there is a candidate, so both conditions affect
    // the sequence of random numbers that follows.
    if (world.globals.get_at<records::U8>(1489, "pool_player") == 1 && candidate_count != 0) {
        const std::uint16_t other = candidates[rng.below(static_cast<std::uint32_t>(candidate_count))];
        if (release_valid_player(world, other)) {
            Player& q = world.players[other];
            // Kept aside because the next line overwrites it; the two players then swap first
            // names.
            const std::uint16_t mine = p.first_name_index();
            p.set_first_name_ref(q.first_name_index());
            q.set_first_name_ref(mine);
        }
    }
    const std::size_t at = pool_row_at(*free);
    put16(*pool, at, player);
    (*pool)[at + 2] = g;
    (*pool)[at + 3] = position;
    // Group 30 would put its count at offset 60, inside the first row, so groups without a counter
    // are kept out here.
    if (g < kNameGroups) {
        const auto count = static_cast<std::uint16_t>(get16(*pool, 2 * g) + 1);
        put16(*pool, 2 * g, count);
        // The new row is already written and counted, so the player can be among those moved.
        // Group 3 retires when its count reaches 50, group 12 at 20.
        if (count >= group_limit(g)) retire_from_pool(world, g, rng);
    }
}

void release_player(World& world, std::uint8_t country, std::int16_t club, std::uint16_t player, GameRng& rng) {
    take_out_of_club(world, country, club, player);
    release_rest(world, player, rng);
}

}  // namespace rollover

namespace transfer_week {

void release_listed_player(World& world, std::uint8_t country, std::int16_t club, std::uint16_t player,
                           GameRng& rng) {
    rollover::take_out_of_club(world, country, club, player);
    // `release_rest` calls `unlist_player` again, which removes the second row if there is one.
    rollover::unlist_player(world, player);
    if (player != 0 && player < world.players.size()) {
        Player& p = world.players[player];
        // Clears bit 0 alone; `release_rest` sets the whole byte to 0 afterwards.
        p.set_flags_591(static_cast<std::uint8_t>(p.flags_591() & ~1u));
    }
    rollover::release_rest(world, player, rng);
}

}  // namespace transfer_week

void World::refill_player_pool(std::optional<std::uint8_t> group, GameRng& rng) {
    // Without a group, rows of every name group may move.
    rollover::retire_from_pool(*this, group, rng);
}

bool World::can_refill_player_pool() const { return rollover::can_retire_from_pool(*this); }

}  // namespace qz
