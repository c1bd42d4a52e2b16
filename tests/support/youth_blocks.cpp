/*
 * Each builder fills a zeroed byte vector at fixed offsets and returns it paired with its block
 * name. They share no state and can be called in any order. Whatever a caller does not give stays
 * zero.
 */
#include "support/youth_blocks.hpp"

#include <algorithm>

#include "qz_core/players/newplayer.hpp"
#include "qz_core/players/youth.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/le.hpp"

namespace qz::testkit {

NamedBlock youth_squad_block(std::size_t team, const std::vector<std::uint16_t>& ids, std::int16_t in_first_squad,
                             std::size_t size) {
    // The larger of the two lengths wins, so a small `size` never cuts ids off: 20 ids need 10 +
    // 40 = 50 bytes, 21 make it 52.
    std::vector<std::uint8_t> b(std::max(size, youth::kSquadHead + 2 * ids.size()), 0);
    // One byte holds the count, so it matches the ids only up to 255.
    b[7] = static_cast<std::uint8_t>(ids.size());
    // The cast keeps the bit pattern: -1 is stored as 0xFFFF.
    le::put_u16(b.data() + 8, static_cast<std::uint16_t>(in_first_squad));
    for (std::size_t k = 0; k < ids.size(); ++k) le::put_u16(b.data() + youth::kSquadHead + 2 * k, ids[k]);
    return {group_block_name(youth::kSquadAddress, team), std::move(b)};
}

NamedBlock amateur_block(std::size_t team, const std::vector<std::int16_t>& first,
                         const std::vector<std::int16_t>& second) {
    std::vector<std::uint8_t> b(youth::kAmateurBytes, 0);
    for (std::size_t k = 0; k < first.size() && k < 5; ++k) le::put_u16(b.data() + 2 * k, static_cast<std::uint16_t>(first[k]));
    for (std::size_t k = 0; k < second.size() && k < 5; ++k) {
        // The second group follows the first group's five 2-byte slots, so its third id lands at
        // 14.
        le::put_u16(b.data() + 10 + 2 * k, static_cast<std::uint16_t>(second[k]));
    }
    return {group_block_name(youth::kAmateurAddress, team), std::move(b)};
}

NamedBlock youth_pool_block(const std::vector<PoolRow>& rows) {
    std::vector<std::uint8_t> b(8 * youth::kPoolEntries, 0);
    for (const PoolRow& r : rows) {
        // `place` must be below `kPoolEntries`; of two rows with the same place, the later
        // overwrites the earlier.
        std::uint8_t* e = b.data() + 8 * r.place;
        le::put_u16(e, r.id);
        e[2] = r.byte_2;
        le::put_u16(e + 4, static_cast<std::uint16_t>(r.value_4));
        le::put_u16(e + 6, static_cast<std::uint16_t>(r.value_6));
    }
    return {single_block_name(youth::kPoolAddress), std::move(b)};
}

NamedBlock youth_list_block(bool list_b88, const std::vector<std::uint16_t>& players, std::size_t size) {
    std::vector<std::uint8_t> b(std::max(size, 2 + youth::kListRowSize * players.size()), 0);
    le::put_u16(b.data(), static_cast<std::uint16_t>(players.size()));
    // Only the player id of each row is set.
    for (std::size_t k = 0; k < players.size(); ++k) le::put_u16(b.data() + 2 + youth::kListRowSize * k, players[k]);
    return {single_block_name(list_b88 ? youth::kListB88Address : youth::kListA48Address), std::move(b)};
}

NamedBlock player_pool_block(const std::vector<PlayerPoolRow>& rows) {
    std::vector<std::uint8_t> b(newplayer::kPoolEntries * newplayer::kPoolEntrySize, 0);
    for (const PlayerPoolRow& r : rows) {
        // `index` picks the entry, independently of `id`: index 5 starts at byte 20.
        std::uint8_t* e = b.data() + newplayer::kPoolEntrySize * r.index;
        le::put_u16(e, static_cast<std::uint16_t>(r.id));
        e[2] = r.group;
        e[3] = r.position;
    }
    return {single_block_name(newplayer::kPoolAddress), std::move(b)};
}

}  // namespace qz::testkit
