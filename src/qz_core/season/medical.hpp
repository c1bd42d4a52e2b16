// The medical steps: one day's treatment of an injured player (the game cycle runs it when a
// human club's treatment event comes due), the start of medical plans from the medical screen
// and the texts of the medical report.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "qz_core/world/player.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/turnover_types.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
namespace medical {

// Bit 12 of u16 504, the recovery mark of the medical screen, for a level of 7 or more: cleared
// when set, else set when the table's byte for his plan code (byte 520) is 1. Whether it changed.
bool toggle_recovery_flag(std::span<const std::uint8_t> table, Player& player, std::int32_t level);
// Injury byte 592 above 63: a treatment stage is running.
bool is_long_injured(const Player& player);

// One treatment with the event's count n (0 or less ends the injury). A severe injury (bit 7 of
// byte 592) draws below 3 and is not treated; otherwise the ability rises by 2 and the outcome is
// drawn below 5. The treatment stage (bits 6-7 of byte 592) moves on by one, at most to 3.
Treatment treat_injured(Player& player, GameRng& rng, std::int32_t injury);

// Whether the report applies and its classic text (4946..4950) for the player's overall value.
std::pair<bool, std::uint16_t> treatment_text(const Player& player, bool flag);

// Starts the plans the medical screen asked for: (player, h) entries whose player wants a plan
// (bit 11 of u16 504) and whose h stays within the plan's limit. Gives (player, plan days) of
// each plan started.
std::vector<std::pair<std::uint16_t, std::int32_t>> plan_effects(
    World& world, std::span<const std::pair<std::uint16_t, std::int32_t>> entries);

}  // namespace medical
}  // namespace qz
