// Builders of the youth and amateur save blocks, named as the save names them, ready for
// `WorldBuilder::blocks`. Each writes exactly the bytes a test states; a test that wants a
// damaged block cuts or pads the returned bytes itself.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qz::testkit {

using NamedBlock = std::pair<std::string, std::vector<std::uint8_t>>;

// Youth squad "0xb71b48[team]": the class counts at 0..5 as given, the count byte at 7, the i16
// at 8 and the ids from 10, padded with zeros to `size` bytes (at least the ids' end).
NamedBlock youth_squad_block(std::size_t team, const std::vector<std::uint16_t>& ids,
                             std::int16_t in_first_squad = 0, std::size_t size = 50);

// Amateur slots "0x8dd4c8[team]": up to five ids per group, 0 in the places left over.
NamedBlock amateur_block(std::size_t team, const std::vector<std::int16_t>& first,
                         const std::vector<std::int16_t>& second);

struct PoolRow {
    std::size_t place = 0;
    std::uint16_t id = 0;
    std::uint8_t byte_2 = 0;
    std::int16_t value_4 = 0;
    std::int16_t value_6 = 0;
};
// Youth pool "0xb77338": 50 entries of 8 bytes, the given ones filled.
NamedBlock youth_pool_block(const std::vector<PoolRow>& rows);

// A planned youth list ("0x1c53b88" for list_b88, else "0x1c53a48"): the count and the rows of
// (player, country, club, day, 0), in a block of `size` bytes (at least what the rows need).
NamedBlock youth_list_block(bool list_b88, const std::vector<std::uint16_t>& players, std::size_t size = 2 + 10 * 28);

struct PlayerPoolRow {
    std::size_t index = 0;
    std::int16_t id = 0;
    std::uint8_t group = 0;
    std::uint8_t position = 0;
};
// The player pool "0xb68ea8": 9000 entries of 4 bytes, the given ones filled.
NamedBlock player_pool_block(const std::vector<PlayerPoolRow>& rows);

}  // namespace qz::testkit
