// The world's players, held in the bytes of their savegame blocks ("players[0]", "players[1]"
// ...): 1000 to a block, player id i at 820 x (i % 1000) in block i / 1000. A block may hold
// bytes past its players; they are kept, and saved, as they are.
//
// Loading takes the blocks' bytes over and saving hands them on shared, so that neither copies
// the players (nearly all of a save's bytes). A block is copied only when one of its players is
// changed while a save made from the world still holds it. A `Player&` is therefore good for
// writing only until the world is next saved or copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qz_core/world/player.hpp"
#include "qz_files/qtx.hpp"

namespace qz {

class PlayerBlocks {
public:
    PlayerBlocks() = default;
    // `count` players in `blocks`, whose bytes are taken over. Each block must hold all of its
    // players (the loader checks this and reports a short block).
    PlayerBlocks(std::vector<BlockBytes> blocks, std::size_t count);

    std::size_t size() const { return count_; }
    // Player `id`, below size().
    const Player& operator[](std::size_t id) const;
    Player& operator[](std::size_t id);

    std::size_t block_count() const { return blocks_.size(); }
    const BlockBytes& block(std::size_t b) const { return blocks_.at(b); }
    std::vector<std::uint8_t>& edit_block(std::size_t b);

    // Equal when every player's bytes are; bytes past the players do not count.
    friend bool operator==(const PlayerBlocks& a, const PlayerBlocks& b);

    // While tracked, the players handed out for writing (through the changeable operator[], or
    // all of a block's through edit_block) are noted, each once, until `forget_written`: code
    // that runs steps many times on one world (fuzz targets, benchmarks) puts back only those.
    // Untracked (the default) nothing is noted.
    void track_writes(bool on);
    const std::vector<std::uint16_t>& written() const { return written_; }
    void forget_written();

private:
    void note_written(std::size_t id) {
        if (!marks_.empty() && marks_[id] == 0) {
            marks_[id] = 1;
            written_.push_back(static_cast<std::uint16_t>(id));
        }
    }

    std::vector<BlockBytes> blocks_;
    std::size_t count_ = 0;
    std::vector<std::uint8_t> marks_;     // by id while tracked, else empty
    std::vector<std::uint16_t> written_;  // the ids marked, in the order noted
};

}  // namespace qz
