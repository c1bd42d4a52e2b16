// Discipline and rewards: the manager's fines, talks and bonuses and the club's discipline level,
// measured by the tables of `DisciplineRules`. The measures run from the office screens; they change the
// World's records and draw from the running game's generator, and give outcomes and classic text
// ids that the screens turn into dialogs. None of them fails: invalid input gives the outcomes
// named, and a club without a Team record books nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/rules/discipline.hpp"

namespace qz {

struct World;
struct GameRng;
struct Player;


namespace discipline {

// Flag-word bits the measures set (`Player::set_flag_bits`).
inline constexpr std::uint32_t kFineMoodBit = 0x4000;
inline constexpr std::uint32_t kBonusBit = 0x20000;
inline constexpr std::uint32_t kEnvyBit = 0x200;
// Trait bits (u32 at 424) the fine looks at.
inline constexpr std::uint32_t kTraitFineMood = 0x400000;
inline constexpr std::uint32_t kTraitStubborn = 0x20000;

struct FineOutcome {
    enum Kind : std::uint8_t {
        NoReason = 0,       // no misconduct
        AlreadyMarked = 1,  // a misconduct level was already dealt with
        Invalid = 2,        // no player, or an amount below 1
        TraitCleared = 3,   // booked, and the player lost trait 0x20000
        Fined = 4,          // booked; the first ability value before and after
    };
    Kind kind = Invalid;
    std::int32_t before = 0;
    std::int32_t after = 0;

    friend bool operator==(const FineOutcome&, const FineOutcome&) = default;
};

struct BonusOutcome {
    bool applied = false;
    std::uint16_t text = 0;  // 0: none

    friend bool operator==(const BonusOutcome&, const BonusOutcome&) = default;
};

// The divisor of fine thresholds and the shift of bonus amounts by the club's league level:
// top level 1 and 0, second 2 and 1, any other 4 and 2; 1 and 0 without a Team record.
struct LeagueScale {
    std::int32_t divisor = 1;
    std::int32_t shift = 0;
};
LeagueScale league_scale(const World& world, std::uint16_t country, std::uint16_t club);

// Fines the player of the club (given as the Team record's country and club number) `amount`
// money. Draws at most once: below 10 for a fine from the fifth threshold on, below 50 from the
// third, for a player with trait 0x20000.
FineOutcome fine_player(const DisciplineRules& rules, World& world, GameRng& rng, std::uint16_t country,
                        std::uint16_t club, std::uint16_t player, std::int64_t amount);

// A bonus of `amount` thousands to the whole squad: one pass per 50 thousands (after the league
// shift), each drawing below 100 and, under 30, below the squad size for the player who gets the
// bonus flag. Texts 4281 (under 150 thousands after the shift) and 4280.
BonusOutcome team_bonus(const DisciplineRules& rules, World& world, GameRng& rng, std::uint16_t country,
                        std::uint16_t club, std::int32_t amount);

// A bonus of `amount` hundreds to one player. The manager's own entry (17001 + slot) is refused
// with text 4286. One try per 300 hundreds (after the league shift) until a draw under 30; a hit
// flags the player and gives every other squad entry a draw below 100 whose value under 3 makes
// it envious.
BonusOutcome player_bonus(const DisciplineRules& rules, World& world, GameRng& rng, std::uint16_t country,
                          std::uint16_t club, std::uint64_t manager_slot, std::uint16_t player, std::int32_t amount);

// Stores the club's discipline level and gives the text that announces the change: 3643 or 3644
// downwards, 3642 or 3641 upwards, none when unchanged or without a Team record.
std::optional<std::uint16_t> set_team_level(World& world, std::uint16_t country, std::uint16_t club,
                                            std::int16_t level);

// Bit 4 of 587: the player has been talked to and has settled.
bool is_settled(const Player& player);
// The level of the misconduct byte 631: 4 from 128, 3 above 63, 2 above 31, 1 above 15, else 0.
int misconduct_level(const Player& player);
// Sets the bit of the player's current misconduct level (0 included) in byte 815, the levels
// already dealt with; nothing for id 0 or an id past the players.
void mark_misconduct_level(World& world, std::uint16_t player);
// The discipline level (i16 at 2064) of the club, as 16 bits; 0 without a Team record.
std::uint16_t discipline_level(const World& world, std::uint16_t country, std::uint16_t club);

// After a talk the player settles: bit 4 of 587, serious misconduct forgiven when his record of
// it is long, the high half of his flag word cleared. Nothing for id 0 or past the players.
void settle_player(World& world, std::uint16_t player);

}  // namespace discipline
}  // namespace qz
