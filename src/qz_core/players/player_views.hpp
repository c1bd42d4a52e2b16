// Read-only views of one player, built from his Player record on demand and never written back.
// Only the parts the club overview reads are here: the identity and the line-up summary.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "qz_core/world/world.hpp"

namespace qz::players {

// Who the player is, as the squad lists show him.
struct PlayerIdentityView {
    std::string first_name;  // from the names list; empty past its end
    std::string surname;
    std::uint8_t strength = 0;  // 508
    std::uint8_t position = 0;  // 509, 1 = goalkeeper
    std::array<std::uint16_t, 2> ability_words{};  // 420, 422 unchanged
    // Twice each half of the trait word at 424 (low half first), as the screens read them;
    // halve them again to get the stored halves.
    std::array<std::uint64_t, 2> trait_halves{};

    friend bool operator==(const PlayerIdentityView&, const PlayerIdentityView&) = default;
};

// The figures from which the line-up rules compute a player's strength.
struct PlayerSummary {
    std::int32_t first_value = 0;                   // hundredths, i16 at 430
    std::array<std::int32_t, 3> partial_values{};   // hundredths, i16 at 432, 434, 436
    std::int32_t condition = 0;                     // the overall value at 630, used as percent
    std::int32_t skill = 0;                         // i8 at 819
    bool place_penalty = false;                     // u16 at 504 is 8192 or more
    bool first_value_penalty = false;               // bit 11 of the status word

    friend bool operator==(const PlayerSummary&, const PlayerSummary&) = default;
};

PlayerIdentityView player_identity_view(const World& world, const Player& player);
PlayerSummary player_summary(const Player& player);

}  // namespace qz::players
