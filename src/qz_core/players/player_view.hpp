// The row data that screens read for one player: what the squad lists, the contract talks and
// the person names show without going back to the Player record.
#pragma once

#include <cstdint>
#include <string>

namespace qz {

struct PlayerView {
    std::string surname;
    std::string first_name;
    std::uint32_t birth_date = 0;  // 0 = none
    std::uint8_t grade = 0;
    std::uint8_t lineup_slot = 0;
    std::uint16_t number = 0;      // the player's number in the world

    friend bool operator==(const PlayerView&, const PlayerView&) = default;
};

}  // namespace qz
