// The youth dialogs (107, 325, 428, 427, 11).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "qz_core/world/world.hpp"
#include "qz_files/rch.hpp"

namespace qz::screens::youth {

// Dialogs 107, 325, 428, 427 and 11: caption 9935.
void patch_dialogs(rch::DialogMap& dialogs);

// One non-empty entry of the world's youth talent pool.
struct YouthPoolItem {
    std::uint64_t pool_position = 0;  // 0 to 49
    std::uint16_t player = 0;         // 0: none
    std::int16_t club = 0;            // negative: no club
    std::int16_t day = 0;             // a day of the season stored with the entry
    std::uint8_t country = 0;
    friend bool operator==(const YouthPoolItem&, const YouthPoolItem&) = default;
};

// A pool entry the youth screen lists, with the player's playing position.
struct TalentRow {
    std::uint64_t pool_position = 0;
    std::uint16_t player = 0;
    std::int16_t club = 0;
    std::int16_t day = 0;
    std::uint8_t country = 0;
    std::uint8_t position = 0;
    friend bool operator==(const TalentRow&, const TalentRow&) = default;
};

// The club of the current human: country and club number.
struct OwnClubKey {
    std::uint8_t country = 0;
    std::uint16_t club = 0;
};

// Takes items off the front of `items` until one is listed (that one is taken too): not of the
// own club, of the own club's country, without a club or of a club no human manages or held for
// 28 days at least, with a valid player. None when the items run out.
std::optional<TalentRow> next_talent_row(std::span<const YouthPoolItem>& items, const OwnClubKey& own,
                                         const Team& own_team, const World& world, std::int32_t season_day);

}  // namespace qz::screens::youth
