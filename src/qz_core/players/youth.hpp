// The clubs' young and amateur players: each club's youth squad (at most 20, in three age
// classes), its two groups of amateur slots, the world-wide youth pool and the two lists of
// planned youth actions. Players move between these and the first squad, and a player sent up
// goes back when his weeks in the first squad are over.
//
// Everything lives in save blocks found by name. Readers take what a block does not hold as 0;
// a youth squad block too short for its 10-byte head and an amateur block shorter than its 20
// bytes come from a damaged save: they read empty and nothing is ever written into them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/world.hpp"

namespace qz::youth {

inline constexpr std::uint32_t kSquadAddress = 0xb71b48;    // [team index]
inline constexpr std::uint32_t kAmateurAddress = 0x8dd4c8;  // [team index]
inline constexpr std::uint32_t kPoolAddress = 0xb77338;
inline constexpr std::uint32_t kListB88Address = 0x1c53b88;
inline constexpr std::uint32_t kListA48Address = 0x1c53a48;

inline constexpr std::size_t kSquadLimit = 20;
inline constexpr std::size_t kSquadHead = 10;
inline constexpr std::size_t kAmateurGroup = 5;
inline constexpr std::size_t kAmateurBytes = 20;
inline constexpr std::size_t kPoolEntries = 50;
inline constexpr std::size_t kListRows = 28;
inline constexpr std::size_t kListRowSize = 10;

// Countdown given at a promotion: halved each week, the player goes back at 1.
inline constexpr std::uint8_t kPromotionCountdown = 8;

struct YouthSquad {
    std::vector<std::uint16_t> ids;     // list order
    std::int16_t in_first_squad = 0;    // the club's youth players now in the first squad, >= 0

    friend bool operator==(const YouthSquad&, const YouthSquad&) = default;
};

// `first`: amateurs now in the first squad; `second`: the others. Positive ids only.
struct AmateurSlots {
    std::vector<std::uint16_t> first;
    std::vector<std::uint16_t> second;

    friend bool operator==(const AmateurSlots&, const AmateurSlots&) = default;
};

struct YouthPoolEntry {
    std::size_t place = 0;  // 0..49
    std::uint16_t id = 0;
    std::uint8_t byte_2 = 0;
    std::int16_t value_4 = 0;
    std::int16_t value_6 = 0;

    friend bool operator==(const YouthPoolEntry&, const YouthPoolEntry&) = default;
};

// The Team index of a club: none when the country has no first team or the index is past the
// Team records.
std::optional<std::size_t> team_index(const World& world, std::uint16_t country, std::uint16_t club);

// 0 below 15, 1 for 15 and 16, 2 from 17, by the age reached at the end of June of the season
// (season year + 1 for a birth month before July, minus the birth year). Id 0 and ids past the
// players give 0.
int age_class(const World& world, std::uint16_t player);

// Youth squads --------------------------------------------------------------------------------

// Empty for a club without a team, a missing block or one shorter than its head.
YouthSquad youth_squad(const World& world, std::uint16_t country, std::uint16_t club);
// Rewrites the three class counts, the count byte and the ids that fit in the block; the bytes
// at 6 and 8 stay. False (nothing written) without a team or a block with its whole head.
bool store_youth_squad(World& world, std::uint16_t country, std::uint16_t club, std::span<const std::uint16_t> ids);
// The list without every occurrence of the player, whose youth-league goals (818) are cleared.
void remove_from_youth_squad(World& world, std::uint16_t country, std::uint16_t club, std::uint16_t player);

// Amateur slots -------------------------------------------------------------------------------

AmateurSlots amateur_slots(const World& world, std::uint16_t country, std::uint16_t club);
// Each group's first five ids, 0 in the places left over. False (nothing written) when the block
// is missing or short.
bool store_amateur_slots(World& world, std::uint16_t country, std::uint16_t club, const AmateurSlots& slots);
void remove_from_amateur_slots(World& world, std::uint16_t country, std::uint16_t club, std::uint16_t player);

// Youth pool ----------------------------------------------------------------------------------

std::vector<YouthPoolEntry> youth_pool(const World& world);
std::optional<YouthPoolEntry> youth_pool_entry(const World& world, std::size_t place);
// Every entry holding the player becomes empty.
void take_from_youth_pool(World& world, std::uint16_t player);

// Pool talents and youth players --------------------------------------------------------------

// Contract amount for a pool talent: d = 3 for league level 0, 2 for level 1, else 1;
// ((id mod 3) x 1000 + age x 1000 + 2000 d - 12000) x d.
std::int64_t talent_price(std::uint16_t player, std::int64_t age, std::uint8_t league_level);

// A youth player gets his contract: out of the pool, salary amount / 1000 (thousands), last
// contract year season year + 10.
void sign_youth_talent(World& world, std::uint16_t player, std::uint32_t amount);

// A pool talent joins the youth squad of (country, club): he leaves his old youth squad and the
// pool, gets salary amount / 1000 and a career entry. A full (or unwritable) youth squad takes
// nobody: false, and nothing changes.
bool move_to_youth_squad(World& world, std::uint16_t player, std::uint16_t country, std::uint16_t club,
                         std::uint32_t amount);

// A youth player (or, with `amateur`, an amateur) moves up into the first squad after the
// players of his own position, for eight weeks. False, with nothing changed, for an unknown
// player or club and for a squad that has no room for him.
bool promote_youth_player(World& world, const BaseData& base, ClubOverview* overview, const ClubKey& key,
                          std::uint16_t country, std::uint16_t club, std::uint16_t player, bool amateur);

// Toggles the youth mark (status bit 30): a marked player loses it; otherwise the players of the
// age class in the club's youth squad lose theirs and he gets it.
void mark_youth_player(World& world, std::uint16_t country, std::uint16_t club, std::uint16_t player,
                       int age_class);

// Gives a player without a shirt number the lowest of 1..98 that none of the listed players
// wears; nothing when all are worn.
void assign_free_shirt_number(World& world, std::span<const std::uint16_t> squad, std::uint16_t player);

// Planned youth action lists ------------------------------------------------------------------

bool in_youth_list_b88(const World& world, std::uint16_t player);
bool in_youth_list_a48(const World& world, std::uint16_t player);
// Appends (player, country, club, day, 0) to "0x1c53b88" (list_b88) or "0x1c53a48"; false when
// the block is missing, holds 28 rows already or has no room for the row.
bool add_youth_list_entry(World& world, bool list_b88, std::uint16_t player, std::uint16_t country,
                          std::uint16_t club, std::uint16_t day);

// The weekly step ----------------------------------------------------------------------------

// For every human club: each youth player or kind-1 amateur in the first squad counts down
// (8, 4, 2, 1) and goes back at 1, or at once with `force` (the season end).
void youth_week(World& world, ClubOverviews& overviews, const DataFiles& data, bool force);

}  // namespace qz::youth
