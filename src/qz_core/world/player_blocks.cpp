/*
 * Maps a player id to a block and a byte offset in it, and hands out the bytes there as a
 * `Player`. The constructor checks the number and length of the blocks once; each access checks
 * again, because `edit_block` hands out a vector that its caller may resize. Reading goes to the
 * shared bytes directly, while both ways of writing go through `edit()` and, when tracking is on,
 * note the ids concerned in `marks_` and `written_`.
 */
#include "qz_core/world/player_blocks.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include <fmt/format.h>

#include "qz_files/fatal.hpp"

namespace qz {

namespace {

// A player is its 820 bytes and nothing else, so the bytes of a block are its players: every
// access goes through the record's byte array.
static_assert(sizeof(Player) == Player::kSize && alignof(Player) == 1);
static_assert(std::is_standard_layout_v<Player> && std::is_trivially_copyable_v<Player>);

// Only the last block can be partly filled: with 2500 players, block 2 gives min(2500, 3000) -
// 2000 = 500. The block must start at or below `count`, or the subtraction wraps.
std::size_t players_in_block(std::size_t b, std::size_t count) {
    const std::size_t first = b * kPlayersPerBlock;
    return std::min(count, first + kPlayersPerBlock) - first;
}

void check_id(std::size_t id, std::size_t count) {
    if (id >= count) fatal(fmt::format("PlayerBlocks: player {} of {}", id, count));
}

// Where player `id` starts in its block. A block changed through `edit_block` to a length that
// no longer holds the player is a fault of that code.
std::size_t offset_of(std::size_t id, std::size_t block_size) {
    const std::size_t at = id % kPlayersPerBlock * Player::kSize;
    if (block_size < at + Player::kSize) {
        fatal(fmt::format("PlayerBlocks: player {} past the {} bytes of its block", id, block_size));
    }
    return at;
}

}  // namespace

PlayerBlocks::PlayerBlocks(std::vector<BlockBytes> blocks, std::size_t count)
    : blocks_(std::move(blocks)), count_(count) {
    // The division rounds up, so 2500 players need 3 blocks and none need 0. Each block thus has
    // at least one player, which `operator==` relies on.
    if (blocks_.size() != (count + kPlayersPerBlock - 1) / kPlayersPerBlock) {
        fatal(fmt::format("PlayerBlocks: {} blocks for {} players", blocks_.size(), count));
    }
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        // Longer blocks pass, since bytes after the last player are allowed.
        if (blocks_[b].size() < players_in_block(b, count) * Player::kSize) {
            fatal(fmt::format("PlayerBlocks: block {} of {} bytes is short", b, blocks_[b].size()));
        }
    }
}

const Player& PlayerBlocks::operator[](std::size_t id) const {
    check_id(id, count_);
    const BlockBytes& block = blocks_[id / kPlayersPerBlock];
    const std::uint8_t* at = block.data() + offset_of(id, block.size());
    return *std::launder(reinterpret_cast<const Player*>(at));
}

Player& PlayerBlocks::operator[](std::size_t id) {
    check_id(id, count_);
    // Must follow `check_id`: `note_written` indexes `marks_` without a check of its own.
    note_written(id);
    std::vector<std::uint8_t>& block = blocks_[id / kPlayersPerBlock].edit();
    std::uint8_t* at = block.data() + offset_of(id, block.size());
    return *std::launder(reinterpret_cast<Player*>(at));
}

std::vector<std::uint8_t>& PlayerBlocks::edit_block(std::size_t b) {
    std::vector<std::uint8_t>& bytes = blocks_.at(b).edit();
    if (!marks_.empty()) {
        // The caller may change any byte, so every player of the block counts as written; the
        // bound at `count_` keeps a part-filled last block inside `marks_`.
        for (std::size_t id = b * kPlayersPerBlock; id < std::min(count_, (b + 1) * kPlayersPerBlock); ++id) note_written(id);
    }
    return bytes;
}

void PlayerBlocks::track_writes(bool on) {
    marks_.assign(on ? count_ : 0, 0);
    written_.clear();
}

void PlayerBlocks::forget_written() {
    // Resets just the marks that were set, so the cost follows the number of writes and not of
    // players; `marks_` keeps its size and tracking stays on.
    for (const std::uint16_t id : written_) marks_[id] = 0;
    written_.clear();
}

bool operator==(const PlayerBlocks& a, const PlayerBlocks& b) {
    if (a.count_ != b.count_) return false;
    for (std::size_t k = 0; k < a.blocks_.size(); ++k) {
        const std::size_t n = players_in_block(k, a.count_) * Player::kSize;
        // Called for the length check alone: if the last player fits in both blocks, `memcmp`
        // stays inside them.
        offset_of(k * kPlayersPerBlock + n / Player::kSize - 1, a.blocks_[k].size());
        offset_of(k * kPlayersPerBlock + n / Player::kSize - 1, b.blocks_[k].size());
        if (std::memcmp(a.blocks_[k].data(), b.blocks_[k].data(), n) != 0) return false;
    }
    return true;
}

}  // namespace qz
