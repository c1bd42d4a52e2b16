// The season's deals and the moves every change of club is made of: taking a player out of his
// club, putting him into a squad, his career entries, the club value that reacts to arrivals and
// departures, the human clubs' transfer history and the league level that conditional deals test.
//
// The deals block "0x1be0b40": u16 count at 0, rows of 40 bytes from 8 (a row is active when
// its first word is not 0). Rows that do not fit in the block are ignored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "qz_core/players/release.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/turnover_types.hpp"
#include "qz_core/world/world.hpp"

namespace qz::deals {

inline constexpr std::uint32_t kDealsAddress = 0x1be0b40;
inline constexpr std::size_t kDealsHeader = 8;
inline constexpr std::size_t kDealRowSize = 40;
// The block without deals: its count 0 and the u16 beside it, as the savegame holds it.
inline constexpr std::size_t kEmptyDealsBytes = 4;
// The release list that the free-agent step reads holds at most this many players; past it
// the deals release a player at once.
inline constexpr std::size_t kReleaseListLimit = 5000;

// One row of the deals block.
struct DealRow {
    std::uint16_t active = 0;          // 0: not active
    std::uint16_t player = 0;
    std::uint8_t seller_country = 0;   // 0: no selling club
    std::int16_t seller_club = 0;
    std::uint8_t buyer_country = 0;
    std::int16_t buyer_club = 0;       // negative: none
    std::int32_t fee = 0;
    std::uint16_t salary = 0;          // thousands, -> Player 304
    std::uint16_t match_bonus = 0;     // -> 306
    std::uint16_t scoring_bonus = 0;   // -> 308
    std::uint16_t asking_price = 0;    // -> 310
    std::uint32_t value_312 = 0;       // -> 312
    std::int8_t years = 0;             // contract length in seasons
    std::uint16_t contract_flags = 0;  // -> 318; bits 0..1 the league clause
    std::uint8_t byte_321 = 0;         // row 32 -> 321
    std::uint8_t byte_320 = 0;         // row 33 -> 320
    std::uint8_t terms_as_stored = 0;  // row 37: 0 = the length counts one season more
    std::uint32_t seller_value = 0;    // the 32-bit club value at 4 (country, 0, club number)
    std::uint32_t buyer_value = 0;     // the one at 8

    int league_clause() const { return contract_flags & 3; }
    friend bool operator==(const DealRow&, const DealRow&) = default;
};

DealRow parse_deal_row(const std::array<std::uint8_t, kDealRowSize>& row);
// The rows of the block that are there: at most the count, and only those that fit.
std::vector<DealRow> deal_rows(const World& world);

// The operations of other modules that the moves reach, in one table so that tests can record
// them. `standard_steps` holds the real ones.
struct MoveSteps {
    std::function<void(World&, std::uint8_t country, std::int16_t club, std::uint16_t player, GameRng&)>
        release_player;
    std::function<bool(const World&, const Player&, int club_class)> can_release;
    std::function<void(Extra&, const rollover::TransferHistoryEntry&)> push_history_entry;
};
MoveSteps standard_steps();

// Runs every deal of the block once and then sets its count to 0, cutting the block to the
// kEmptyDealsBytes that a count of 0 leaves it. A deal that fails after the seller let the
// player go puts him on `released` (player, club number, country) while it holds fewer than
// 5,000 entries, and releases him at once otherwise. Draws through
// `rng::below_or_n`: an arrival draws 100, 1000, 15, 15, 1000 as far as its strength needs.
void execute_deals(World& world, std::vector<ReleasedPlayer>& released, GameRng& rng, const MoveSteps& steps);

// An arriving player's new strength (his byte 508 and class 514 as they stand): draws below 100
// (not used), then 1000 (+2), 15 (+1), 15 (-1), 1000 (-2) as far as needed; the result is held
// below the cap of his class (12 - class, 10 from class 5 on), at least 1, and 13 stays 13.
std::uint8_t arrival_strength(const Player& player, GameRng& rng);

// Whether the id names one of the world's player records (not 0, below the table's size).
bool valid_player(const World& world, std::uint16_t player);
// The stored date of today; none when it forms no calendar date.
std::optional<Date> today(const World& world);
// His age today; 0 without a birth date, for id 0 or an id past the table.
std::int32_t age_today(const World& world, std::uint16_t player);

// Takes the player out of club (country, club): the club value, his career entry, his season
// figures, the fee to the club, the squad and the line-up. Does not change his club bytes
// (512/513). `moving` with a new country other than his own clears bit 0x10 of byte 610.
void transfer_player(World& world, std::uint8_t country, std::int16_t club, std::uint16_t player,
                     std::int32_t fee, bool moving, std::uint8_t new_country);

// Where a new player goes in a squad ordered by position: right after the last member whose
// position is at most his (an invalid member counts as position 0), else at the front.
std::size_t squad_place(const World& world, const std::vector<std::uint16_t>& squad, std::uint8_t position);

// Puts the player into the club's squad (ordered by position), books the fee, writes the club
// into his record and opens a career entry. Refused (nothing changes, false) for a negative club
// number, a club that is not found, an invalid player or a squad that has no room
// (`Team::can_take_player`).
bool add_player_to_squad(World& world, std::uint8_t country, std::int16_t club, std::uint16_t player,
                         std::int32_t fee);

void close_career_entry(World& world, std::uint16_t player);
void open_career_entry(World& world, std::uint16_t player, std::uint8_t country, std::uint8_t club,
                       std::int32_t fee);

// The history entry of a move, for a club run by a human (Team byte 149 = 1..4) only: season
// year, 255, kind (1 arrival, 2 departure), the name indices, the other club's 32-bit value,
// strength, position, fee / 1000.
void record_transfer_history(World& world, std::uint8_t country, std::uint16_t club, std::uint16_t player,
                             std::uint8_t kind, std::int32_t other_club, std::int32_t fee,
                             const MoveSteps& steps);

// The level (0 = top) of the league whose next-season team list holds the club; 10 when none
// does or the country has no levels; 0 for a country that is not simulated.
std::uint16_t league_level_of_team(const World& world, std::uint8_t country, std::int16_t club);
// The level a league clause is tested against: 0 outside the main country, at most 3 (country
// 16) or 2 (every other main country) inside it; 10 stays 10.
std::uint16_t clause_level(const World& world, std::uint8_t country, std::int16_t club);

}  // namespace qz::deals
