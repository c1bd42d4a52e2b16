#include "qz_core/world/world.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include <fmt/format.h>

#include "qz_files/fatal.hpp"
#include "qz_files/text.hpp"

namespace qz {

std::string group_block_name(std::uint32_t address, std::size_t index) {
    return fmt::format("{:#x}[{}]", address, index);
}
std::string single_block_name(std::uint32_t address) { return fmt::format("{:#x}", address); }
std::string player_block_name(std::size_t block) { return fmt::format("players[{}]", block); }

SaveBlockIndex index_blocks(const QtxSave& save) {
    SaveBlockIndex index;
    index.reserve(save.blocks.size());
    // emplace keeps the first block of a name: the one every lookup means.
    for (std::size_t i = 0; i < save.blocks.size(); ++i) index.emplace(save.blocks[i].name, i);
    return index;
}

Result<std::span<const std::uint8_t>> block_by_name(const QtxSave& save,
                                                    const SaveBlockIndex& index,
                                                    std::string_view name) {
    const auto it = index.find(name);
    if (it == index.end()) return invalid_data(fmt::format("no block {} in the save", name));
    return std::span<const std::uint8_t>(save.blocks[it->second].data);
}

namespace {

template <class R>
Result<void> load_group(const QtxSave& save, const SaveBlockIndex& index, std::uint32_t address,
                        std::size_t count, std::vector<R>& out) {
    // Each record made from its block's bytes: one made empty first would be written twice.
    out.clear();
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto data = block_by_name(save, index, group_block_name(address, i));
        if (!data) return std::move(data).error();
        auto record = records::take<R>(*data);
        if (!record) return std::move(record).error();
        out.push_back(*record);
    }
    return {};
}

template <class R>
Result<void> load_single(const QtxSave& save, const SaveBlockIndex& index, std::uint32_t address,
                         R& out) {
    auto data = block_by_name(save, index, single_block_name(address));
    if (!data) return std::move(data).error();
    return records::take_into(out, *data);
}

Result<void> load_players(const QtxSave& save, const SaveBlockIndex& index,
                          std::vector<Player>& out) {
    // Each record is made and filled in one pass over the buffer.
    out.clear();
    out.reserve(kPlayerSlots);
    for (std::size_t b = 0; b < kPlayerBlockCount; ++b) {
        auto data = block_by_name(save, index, player_block_name(b));
        if (!data) return std::move(data).error();
        const std::size_t end = std::min(kPlayerSlots, (b + 1) * kPlayersPerBlock);
        const std::size_t count = end - b * kPlayersPerBlock;
        if (data->size() < count * Player::kSize) {
            // The first record that does not fit gives the error.
            Player short_record;
            QZ_TRY_VOID(records::take_into(short_record, *data, data->size() / Player::kSize * Player::kSize));
            fatal("World::from_save: a short player block passed its check");
        }
        for (std::size_t k = 0; k < count; ++k) {
            // Copied once into place: a record made empty first would be written twice.
            std::array<std::uint8_t, Player::kSize> raw;
            std::memcpy(raw.data(), data->data() + k * Player::kSize, Player::kSize);
            out.push_back(std::bit_cast<Player>(raw));
        }
    }
    return {};
}

// The data split at every zero byte; the piece after the last zero is an entry too.
std::vector<std::string> split_names(std::span<const std::uint8_t> data) {
    std::vector<std::string> names;
    auto start = data.begin();
    while (true) {
        const auto zero = std::find(start, data.end(), std::uint8_t{0});
        names.push_back(cp1252_to_string(std::span<const std::uint8_t>(start, zero)));
        if (zero == data.end()) break;
        start = zero + 1;
    }
    return names;
}

StadiumSummary stadium_summary(std::span<const std::uint8_t> data) {
    StadiumSummary s;
    if (data.size() < 64) return s;
    s.name = cp1252_cstring(data.subspan(2, 30));
    s.second_name = cp1252_cstring(data.subspan(32, 28));
    s.capacity = le::i32(data.data() + 60);
    return s;
}

// Entries for i = 0, 1, ... while the save has a block of that name.
std::vector<StadiumSummary> read_stadium_table(const QtxSave& save, const SaveBlockIndex& index,
                                          std::uint32_t address) {
    std::vector<StadiumSummary> table;
    for (std::size_t i = 0;; ++i) {
        const auto it = index.find(group_block_name(address, i));
        if (it == index.end()) break;
        table.push_back(stadium_summary(save.blocks[it->second].data));
    }
    return table;
}

}  // namespace

Result<World> World::from_save(QtxSave save) {
    World w;
    w.block_index_ = index_blocks(save);
    const SaveBlockIndex& index = w.block_index_;

    QZ_TRY_VOID(load_players(save, index, w.players));
    QZ_TRY_VOID(load_group(save, index, kTeamAddress, kTeamCount, w.teams));
    QZ_TRY_VOID(load_group(save, index, kManagerAddress, kHumanSlots, w.managers));
    QZ_TRY_VOID(load_group(save, index, kExtraAddress, kHumanSlots, w.extras));
    QZ_TRY_VOID(load_group(save, index, kTrikotBlockAddress, kHumanSlots, w.trikot_blocks));
    QZ_TRY_VOID(load_group(save, index, kPlannerAddress, kHumanSlots, w.planners));
    QZ_TRY_VOID(load_group(save, index, kSecondPlannerAddress, kHumanSlots, w.second_planners));
    QZ_TRY_VOID(
        load_group(save, index, kIndividualStoreAddress, kHumanSlots, w.individual_stores));
    QZ_TRY_VOID(load_group(save, index, kNoteAddress, kHumanSlots, w.notes));

    QZ_TRY_VOID(load_single(save, index, kGlobalsBlockAddress, w.globals));
    QZ_TRY_VOID(load_single(save, index, kLuckAddress, w.luck));
    QZ_TRY_VOID(load_single(save, index, kCountriesAddress, w.countries));

    auto names = block_by_name(save, index, "names");
    if (!names) return std::move(names).error();
    w.names = split_names(*names);

    QZ_TRY_VOID(load_group(save, index, kPersonAddress, kPersonCount, w.persons));

    w.stadium_table = read_stadium_table(save, index, kStadiumAddress);
    w.second_stadium_table = read_stadium_table(save, index, kSecondStadiumAddress);

    w.save = std::move(save);
    // The file's bytes only sized the reader's work; the world and its saves never need them.
    w.save.file_bytes = {};
    return w;
}

namespace {

// What each held block starts with in the new save: the bytes of the record kept for it, or
// nothing when the block is copied as it is held.
class RecordHeads {
public:
    RecordHeads(std::size_t block_count, const SaveBlockIndex& index)
        : heads_(block_count), index_(index) {}

    void single(std::string_view name, std::span<const std::uint8_t> bytes) {
        const auto it = index_.find(name);
        if (it == index_.end()) fatal(fmt::format("World::to_save: no block {} to patch", name));
        heads_[it->second] = bytes;
    }

    template <class R>
    void group(std::uint32_t address, const std::vector<R>& records) {
        for (std::size_t i = 0; i < records.size(); ++i) single(group_block_name(address, i), records[i].bytes);
    }

    std::span<const std::uint8_t> operator[](std::size_t block) const { return heads_[block]; }

private:
    std::vector<std::span<const std::uint8_t>> heads_;
    const SaveBlockIndex& index_;
};

// The data of a block as copying it and then copying `head` over its start would leave it,
// written once. The load took the record's full size from the same place and block data keeps
// its length, so a head that does not fit cannot occur.
std::vector<std::uint8_t> block_with_head(const std::vector<std::uint8_t>& held,
                                          std::span<const std::uint8_t> head, std::string_view name) {
    if (head.size() > held.size()) {
        fatal(fmt::format("World::to_save: {} bytes at 0 do not fit the {} bytes of {}", head.size(),
                          held.size(), name));
    }
    std::vector<std::uint8_t> data;
    data.reserve(held.size());
    data.insert(data.end(), head.begin(), head.end());
    data.insert(data.end(), held.begin() + static_cast<std::ptrdiff_t>(head.size()), held.end());
    return data;
}

// The data of a player block as patching a copy of it would leave it: the block's players side
// by side from its start, then whatever the block holds past them. Written once, rather than
// copied and then overwritten (the players are nearly all of a save's bytes).
std::vector<std::uint8_t> player_block_data(const std::vector<std::uint8_t>& held,
                                            std::span<const Player> block_players,
                                            std::string_view name) {
    const std::size_t covered = block_players.size() * Player::kSize;
    if (covered > held.size()) {
        const std::size_t offset = held.size() / Player::kSize * Player::kSize;
        fatal(fmt::format("World::to_save: {} bytes at {} do not fit the {} bytes of {}", Player::kSize,
                          offset, held.size(), name));
    }
    std::vector<std::uint8_t> data;
    data.reserve(held.size());
    for (const Player& player : block_players) data.insert(data.end(), player.bytes.begin(), player.bytes.end());
    data.insert(data.end(), held.begin() + static_cast<std::ptrdiff_t>(covered), held.end());
    return data;
}

}  // namespace

QtxSave World::to_save() const {
    // The held save copied block by block, each block written once: the player blocks made from
    // the players, the blocks of the other records from the record and the rest of the block.
    constexpr std::size_t kNotPlayers = static_cast<std::size_t>(-1);
    std::vector<std::size_t> player_block_of(save.blocks.size(), kNotPlayers);
    for (std::size_t b = 0; b * kPlayersPerBlock < players.size(); ++b) {
        const auto it = block_index_.find(player_block_name(b));
        if (it == block_index_.end()) fatal(fmt::format("World::to_save: no block {} to patch", player_block_name(b)));
        player_block_of[it->second] = b;
    }
    RecordHeads heads(save.blocks.size(), block_index_);
    heads.group(kTeamAddress, teams);
    heads.group(kManagerAddress, managers);
    heads.group(kExtraAddress, extras);
    heads.group(kTrikotBlockAddress, trikot_blocks);
    heads.group(kPlannerAddress, planners);
    heads.group(kSecondPlannerAddress, second_planners);
    heads.group(kIndividualStoreAddress, individual_stores);
    heads.group(kNoteAddress, notes);
    heads.single(single_block_name(kGlobalsBlockAddress), globals.bytes);
    heads.single(single_block_name(kLuckAddress), luck.bytes);
    heads.single(single_block_name(kCountriesAddress), countries.bytes);
    // Play changes persons (coach event counters, contract years): they go back too.
    heads.group(kPersonAddress, persons);

    QtxSave out;
    out.header_word = save.header_word;
    out.header_values = save.header_values;
    out.header_byte = save.header_byte;
    out.blocks.reserve(save.blocks.size());
    for (std::size_t k = 0; k < save.blocks.size(); ++k) {
        const SaveBlock& held = save.blocks[k];
        const std::size_t b = player_block_of[k];
        if (b != kNotPlayers) {
            const std::size_t first = b * kPlayersPerBlock;
            const std::size_t end = std::min(players.size(), first + kPlayersPerBlock);
            out.blocks.push_back(SaveBlock{held.state, held.name,
                                           player_block_data(held.data, std::span(players).subspan(first, end - first), held.name),
                                           held.offset, held.file_length});
        } else if (!heads[k].empty()) {
            out.blocks.push_back(SaveBlock{held.state, held.name, block_with_head(held.data, heads[k], held.name),
                                           held.offset, held.file_length});
        } else {
            out.blocks.push_back(held);
        }
    }
    return out;
}

const std::vector<std::uint8_t>* World::block(std::string_view name) const {
    const auto it = block_index_.find(name);
    return it == block_index_.end() ? nullptr : &save.blocks[it->second].data;
}

std::vector<std::uint8_t>* World::block(std::string_view name) {
    const auto it = block_index_.find(name);
    return it == block_index_.end() ? nullptr : &save.blocks[it->second].data;
}

}  // namespace qz
