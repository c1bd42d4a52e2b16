// Builders of the read-only views of one player. Every call reads the record again; nothing is
// cached, and only the two name texts are allocated.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/player_view.hpp"
#include "qz_core/world/world.hpp"

namespace qz::players {

// Names from the world's names list (empty past its end), not the single name.
SquadEntry player_identity_view(const World& world, const Player& player);
// The identity fields the line-up reads: no names, no birth date, no shirt number (the automatic
// line-up builds one for every player of a league, and needs none of them).
SquadEntry player_lineup_identity(const Player& player);
// flag_a: the first-value penalty (bit 11 of the status word); flag_b: the reduced place
// strength (u16 504 at 8192 or more).
LineupPlayer player_summary(const Player& player);
// `injury_table` holds one byte per injury kind.
PlayerContractView player_contract_view(const World& world, std::span<const std::uint8_t> injury_table,
                                        const Player& player);
// None for id 0 and ids past the player slots.
std::optional<PlayerView> player_view(const World& world, const BaseData& base, std::uint16_t id);

// Days from today until the stored date (year, 0-based day of the year): the whole years
// between count 365 days each; dates of today, before it or in an earlier year give 0.
std::int32_t days_until(const Globals& globals, std::uint16_t year, std::uint16_t day);

}  // namespace qz::players
