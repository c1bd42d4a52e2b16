#include "qz_core/world/world.hpp"

#include <algorithm>

#include <fmt/compile.h>
#include <fmt/format.h>

#include "qz_files/fatal.hpp"
#include "qz_files/text.hpp"

namespace qz {

// Formatted by code made at compile time: a load looks up thousands of these names.
// "0x<address in lower-case hex>[<index>]", as "{:#x}[{}]" formats it. Written by hand: the
// season steps look blocks up by these names for every club, and the formatting showed there.
std::string group_block_name(std::uint32_t address, std::size_t index) {
    char text[48];
    char* at = text;
    *at++ = '0';
    *at++ = 'x';
    char digits[20];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[address & 0xF];
        address >>= 4;
    } while (address != 0);
    while (n > 0) *at++ = digits[--n];
    *at++ = '[';
    do {
        digits[n++] = static_cast<char>('0' + index % 10);
        index /= 10;
    } while (index != 0);
    while (n > 0) *at++ = digits[--n];
    *at++ = ']';
    return std::string(text, at);
}
std::string single_block_name(std::uint32_t address) { return fmt::format(FMT_COMPILE("{:#x}"), address); }
std::string player_block_name(std::size_t block) { return fmt::format(FMT_COMPILE("players[{}]"), block); }

SaveBlockIndex::SaveBlockIndex(const QtxSave& save) {
    std::size_t capacity = 16;
    // At most half full: probes stay short.
    while (capacity < 2 * save.blocks.size()) capacity *= 2;
    slots_.assign(capacity, 0);
    entries_.reserve(save.blocks.size());
    std::size_t name_bytes = 0;
    for (const SaveBlock& b : save.blocks) name_bytes += b.name.size();
    names_.reserve(name_bytes);
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < save.blocks.size(); ++i) {
        const std::string& name = save.blocks[i].name;
        // Only the first block of a name goes in: the one every lookup means.
        if (find(name) != nullptr) continue;
        if (names_.size() + name.size() > UINT32_MAX || entries_.size() >= UINT32_MAX) {
            fatal("SaveBlockIndex: more block names than the index holds");
        }
        const std::uint64_t h = block_name_hash(name);
        std::size_t at = static_cast<std::size_t>(h) & mask;
        while (slots_[at] != 0) at = (at + 1) & mask;
        entries_.push_back({static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(name.size()), i,
                            kNotPlayerBlock});
        names_ += name;
        slots_[at] = (h >> 32) << 32 | static_cast<std::uint64_t>(entries_.size());
    }
}

void SaveBlockIndex::mark_player_block(std::string_view name, std::size_t block) {
    const Entry* e = find(name);
    if (e == nullptr) fatal(fmt::format("SaveBlockIndex: no block {} to mark", name));
    entries_[static_cast<std::size_t>(e - entries_.data())].player_block = block;
}

SaveBlockIndex index_blocks(const QtxSave& save) { return SaveBlockIndex(save); }

Result<std::span<const std::uint8_t>> block_by_name(const QtxSave& save,
                                                    const SaveBlockIndex& index,
                                                    std::string_view name) {
    const auto* it = index.find(name);
    if (it == nullptr) return invalid_data(fmt::format("no block {} in the save", name));
    return std::span<const std::uint8_t>(save.blocks[it->position].data.bytes());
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

// The player blocks' bytes taken out of the save, with the blocks' positions in its list.
Result<PlayerBlocks> take_players(QtxSave& save, SaveBlockIndex& index,
                                  std::vector<std::size_t>& positions) {
    std::vector<BlockBytes> blocks;
    blocks.reserve(kPlayerBlockCount);
    positions.clear();
    for (std::size_t b = 0; b < kPlayerBlockCount; ++b) {
        const std::string name = player_block_name(b);
        const auto* it = index.find(name);
        if (it == nullptr) return invalid_data(fmt::format("no block {} in the save", name));
        BlockBytes& data = save.blocks[it->position].data;
        const std::size_t end = std::min(kPlayerSlots, (b + 1) * kPlayersPerBlock);
        const std::size_t count = end - b * kPlayersPerBlock;
        if (data.size() < count * Player::kSize) {
            // The first record that does not fit gives the error.
            Player short_record;
            QZ_TRY_VOID(records::take_into(short_record, data, data.size() / Player::kSize * Player::kSize));
            fatal("World::from_save: a short player block passed its check");
        }
        positions.push_back(it->position);
        index.mark_player_block(name, b);
        blocks.push_back(std::move(data));
    }
    return PlayerBlocks(std::move(blocks), kPlayerSlots);
}

// The data split at every zero byte; the piece after the last zero is an entry too.
std::vector<std::string> split_names(std::span<const std::uint8_t> data) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(std::count(data.begin(), data.end(), std::uint8_t{0})) + 1);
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
        const auto* it = index.find(group_block_name(address, i));
        if (it == nullptr) break;
        table.push_back(stadium_summary(save.blocks[it->position].data.bytes()));
    }
    return table;
}

}  // namespace

Result<World> World::from_save(QtxSave save) {
    World w;
    w.block_index_ = index_blocks(save);
    auto players = take_players(save, w.block_index_, w.player_block_positions_);
    const SaveBlockIndex& index = w.block_index_;
    if (!players) return std::move(players).error();
    w.players = std::move(*players);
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

// The data of a block as copying it and then copying `head` over its start would leave it. A
// record left as it was loaded leaves the held bytes as they are, shared; a changed one gets a
// block of its own, written once. The load took the record's full size from the same place and
// block data keeps its length, so a head that does not fit cannot occur.
void put_head(BlockBytes& data, std::span<const std::uint8_t> head, std::string_view name) {
    if (head.size() > data.size()) {
        fatal(fmt::format("World::to_save: {} bytes at 0 do not fit the {} bytes of {}", head.size(),
                          data.size(), name));
    }
    if (std::equal(head.begin(), head.end(), data.begin())) return;
    std::vector<std::uint8_t> patched;
    patched.reserve(data.size());
    patched.insert(patched.end(), head.begin(), head.end());
    patched.insert(patched.end(), data.begin() + head.size(), data.end());
    data = std::move(patched);
}

// Sets each record of the world into its block of the new save.
class RecordHeads {
public:
    RecordHeads(QtxSave& out, const SaveBlockIndex& index) : out_(out), index_(index) {}

    void single(std::string_view name, std::span<const std::uint8_t> bytes) {
        const auto* it = index_.find(name);
        if (it == nullptr) fatal(fmt::format("World::to_save: no block {} to patch", name));
        SaveBlock& block = out_.blocks[it->position];
        put_head(block.data, bytes, block.name);
    }

    template <class R>
    void group(std::uint32_t address, const std::vector<R>& records) {
        for (std::size_t i = 0; i < records.size(); ++i) single(group_block_name(address, i), records[i].bytes);
    }

private:
    QtxSave& out_;
    const SaveBlockIndex& index_;
};

}  // namespace

QtxSave World::to_save() const {
    // The held save's blocks, their bytes shared, with the player blocks' bytes from `players`
    // and the records set into their blocks.
    QtxSave out;
    out.header_word = save.header_word;
    out.header_values = save.header_values;
    out.header_byte = save.header_byte;
    out.blocks = save.blocks;
    if (players.block_count() != player_block_positions_.size()) {
        fatal(fmt::format("World::to_save: {} player blocks for {} places", players.block_count(),
                          player_block_positions_.size()));
    }
    for (std::size_t b = 0; b < players.block_count(); ++b) {
        out.blocks[player_block_positions_[b]].data = players.block(b);
    }

    RecordHeads heads(out, block_index_);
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
    return out;
}

std::optional<std::size_t> World::player_block_at(const SaveBlockIndex::Entry& entry) const {
    // Only the names of player blocks are marked so. Their places in the held save are left
    // empty (their bytes are in `players`); one given bytes of its own is read as it stands.
    if (entry.player_block == SaveBlockIndex::kNotPlayerBlock) return std::nullopt;
    if (!save.blocks[entry.position].data.empty()) return std::nullopt;
    return entry.player_block;
}

const std::vector<std::uint8_t>* World::block(std::string_view name) const {
    const auto* it = block_index_.find(name);
    if (it == nullptr) return nullptr;
    if (const auto b = player_block_at(*it)) return &players.block(*b).bytes();
    return &save.blocks[it->position].data.bytes();
}

std::vector<std::uint8_t>* World::block(std::string_view name) {
    const auto* it = block_index_.find(name);
    if (it == nullptr) return nullptr;
    if (const auto b = player_block_at(*it)) return &players.edit_block(*b);
    const std::size_t at = it->position;
    if (!block_marks_.empty() && block_marks_[at] == 0) {
        block_marks_[at] = 1;
        written_blocks_.push_back(at);
    }
    return &save.blocks[at].data.edit();
}

void World::track_block_writes(bool on) {
    block_marks_.assign(on ? save.blocks.size() : 0, 0);
    written_blocks_.clear();
}

void World::forget_written_blocks() {
    for (const std::size_t at : written_blocks_) block_marks_[at] = 0;
    written_blocks_.clear();
}


}  // namespace qz
