#include "qz_core/world/world.hpp"

#include <algorithm>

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
    out.assign(count, R{});
    for (std::size_t i = 0; i < count; ++i) {
        auto data = block_by_name(save, index, group_block_name(address, i));
        if (!data) return std::move(data).error();
        QZ_TRY_VOID(records::take_into(out[i], *data));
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
    out.assign(kPlayerSlots, Player{});
    for (std::size_t b = 0; b < kPlayerBlockCount; ++b) {
        auto data = block_by_name(save, index, player_block_name(b));
        if (!data) return std::move(data).error();
        const std::size_t end = std::min(kPlayerSlots, (b + 1) * kPlayersPerBlock);
        for (std::size_t i = b * kPlayersPerBlock; i < end; ++i) {
            QZ_TRY_VOID(records::take_into(out[i], *data, (i % kPlayersPerBlock) * Player::kSize));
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
    return w;
}

namespace {

// Copies a record back over its block's bytes. The load took the record's full size from the
// same place and block data keeps its length, so a patch that does not fit cannot occur.
class Patcher {
public:
    Patcher(QtxSave& out, const SaveBlockIndex& index) : out_(out), index_(index) {}

    void patch(std::string_view name, std::size_t offset, std::span<const std::uint8_t> bytes) {
        const auto it = index_.find(name);
        if (it == index_.end()) fatal(fmt::format("World::to_save: no block {} to patch", name));
        auto& data = out_.blocks[it->second].data;
        if (offset > data.size() || data.size() - offset < bytes.size()) {
            fatal(fmt::format("World::to_save: {} bytes at {} do not fit the {} bytes of {}",
                              bytes.size(), offset, data.size(), name));
        }
        std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(offset));
    }

    template <class R>
    void group(std::uint32_t address, const std::vector<R>& records) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            patch(group_block_name(address, i), 0, records[i].bytes);
        }
    }

private:
    QtxSave& out_;
    const SaveBlockIndex& index_;
};

}  // namespace

QtxSave World::to_save() const {
    QtxSave out = save;
    Patcher p(out, block_index_);
    for (std::size_t b = 0; b * kPlayersPerBlock < players.size(); ++b) {
        const std::string name = player_block_name(b);
        const std::size_t end = std::min(players.size(), (b + 1) * kPlayersPerBlock);
        for (std::size_t i = b * kPlayersPerBlock; i < end; ++i) {
            p.patch(name, (i % kPlayersPerBlock) * Player::kSize, players[i].bytes);
        }
    }
    p.group(kTeamAddress, teams);
    p.group(kManagerAddress, managers);
    p.group(kExtraAddress, extras);
    p.group(kTrikotBlockAddress, trikot_blocks);
    p.group(kPlannerAddress, planners);
    p.group(kSecondPlannerAddress, second_planners);
    p.group(kIndividualStoreAddress, individual_stores);
    p.group(kNoteAddress, notes);
    p.patch(single_block_name(kGlobalsBlockAddress), 0, globals.bytes);
    p.patch(single_block_name(kLuckAddress), 0, luck.bytes);
    p.patch(single_block_name(kCountriesAddress), 0, countries.bytes);
    // Play changes persons (coach event counters, contract years): they go back too.
    p.group(kPersonAddress, persons);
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
