// Friendly matches. A human manager asks for opponents for a free day; up to ten offers are drawn
// (kept per club and day for the rest of the week) and accepting one records the friendly in the
// manager's year planner, in the season's list of club pairings that met in a friendly and in the
// list of friendly fixtures. Friendlies are recorded, never played, and book no fee. Once a week
// the pairing list forgets friendlies older than six weeks.
//
// The three save blocks keep their classic layouts: a count with the top bit set reads as 0, the
// count is capped at the list's capacity, and entries are read and written only where they lie
// wholly inside their block.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
namespace friendly {

inline constexpr std::uint32_t kPairingAddress = 0x8eabe8;
inline constexpr std::uint32_t kFixtureAddress = 0x1c51940;
inline constexpr std::uint32_t kClubEventAddress = 0x1c4be78;
inline constexpr std::uint32_t kSuperCupClubsAddress = 0x8e7c88;
inline constexpr std::size_t kMaxPairings = 50;
inline constexpr std::size_t kMaxFixtures = 300;
inline constexpr std::size_t kMaxClubEvents = 200;
inline constexpr std::size_t kMaxOffers = 10;

// One opponent offered for a day.
struct FriendlyOffer {
    std::int16_t club = 0;
    std::uint16_t venue = 0;    // 0 or 1
    std::uint8_t country = 0;
    std::uint8_t class_ = 0;    // 1 top division, 2 second, 3 and 4 lower divisions and foreign clubs
    std::uint8_t fee = 0;       // appearance fee in thousands; 0 = none
    friend bool operator==(const FriendlyOffer&, const FriendlyOffer&) = default;
};

// The club asking for offers.
struct FriendlyRequester {
    std::uint8_t country = 0;
    std::int16_t club = 0;
    std::uint16_t level = 0;   // 0 outside kind-1 and kind-2 countries; 10 without a Team record
    std::uint8_t fee_flag = 0; // bit 0 of Team byte 240 of a simulated country's club
    friend bool operator==(const FriendlyRequester&, const FriendlyRequester&) = default;
};

struct ClubPair {
    std::uint8_t country = 0;
    std::int16_t club = 0;
    friend bool operator==(const ClubPair&, const ClubPair&) = default;
};

// An entry of the season's pairing list: two clubs that met (or will meet) in a friendly.
struct FriendlyPairing {
    std::uint16_t day = 0;
    ClubPair first;  // the smaller pair
    ClubPair second;
    friend bool operator==(const FriendlyPairing&, const FriendlyPairing&) = default;
};

// An entry of the friendly fixture list.
struct FriendlyFixture {
    std::uint32_t key = 0;
    ClubPair requester;
    ClubPair opponent;
    std::uint32_t fee = 0;
    std::uint16_t day = 0;
    std::uint8_t goals_a = 0;
    std::uint8_t goals_b = 0;
    bool venue = false;
    friend bool operator==(const FriendlyFixture&, const FriendlyFixture&) = default;
};

// The offer cache of the running game (30 slots); the week loop empties it every week.
using OfferCache = std::span<FriendlyCacheEntry, kFriendlyCacheEntries>;

// An offer as a cache item, and back.
std::uint64_t pack_offer(const FriendlyOffer& offer);
FriendlyOffer unpack_offer(std::uint64_t item);

// The offers for one club and day of the planner (at most ten), cached per club and day.
std::vector<FriendlyOffer> arrange(OfferCache cache, const World& world, const CalendarTemplate& calendar,
                                   std::uint8_t country, std::int16_t club, std::uint16_t planner_day, GameRng& rng);

// Accepts an offer for the club whose human planner number (1-based) is given: the planner entry
// (both planners when the opponent is a human's club), the pairing and the fixture. True when the
// friendly was recorded; false, with nothing changed, when the fixture list is missing or full,
// the planner is unknown or a planner day is taken.
bool plan_for_board(World& world, std::uint8_t country, std::int16_t club, std::uint8_t planner_number,
                    const FriendlyOffer& offer, std::uint16_t day);

// Whether the club is busy on day `day` (the screen's free list; no day offset).
bool date_taken(const World& world, const CalendarTemplate& calendar, std::uint8_t country, std::int16_t club,
                std::int64_t day);

// The weekly purge of the pairing list: entries older than 42 days before `today` go.
void daily_offers(World& world, std::uint64_t today);

// The stricter busy test used while choosing opponents (calendar day `day`).
bool is_busy(const World& world, const CalendarTemplate& calendar, std::uint8_t country, std::int16_t club,
             std::int64_t day);

// The requester of a request.
FriendlyRequester requester_of(const World& world, std::uint8_t country, std::int16_t club);

// One attempt at an opponent of the requester's own country of the class index (0..2 and more);
// true when `offer` was filled.
bool national_offer(const World& world, const CalendarTemplate& calendar, std::uint16_t planner_day,
                    FriendlyOffer& offer, const FriendlyRequester& requester, int class_index, GameRng& rng);

// Venue flag and fee of a domestic offer.
void set_conditions(const World& world, FriendlyOffer& offer, const FriendlyRequester& requester, GameRng& rng);

// Appends the foreign candidates of one country: its clubs, for kind-1 and kind-2 countries only
// top-division clubs with a Team record; human clubs left out.
void top_clubs_of_country(const World& world, std::uint8_t country, std::vector<ClubPair>& list);

// Where the club lies (Team 750 and 752) for a club of a simulated country; (0, 0) otherwise.
std::pair<std::int32_t, std::int32_t> club_location(const World& world, std::uint8_t country, std::int16_t club);

// The lists as stored; empty without their block.
std::vector<FriendlyPairing> friendly_pairings(const World& world);
void store_friendly_pairings(World& world, std::span<const FriendlyPairing> entries);
std::vector<FriendlyFixture> friendly_fixtures(const World& world);

// What the friendly screen holds while it is open: the offers shown, in list order, and the
// planner day they are for.
struct ScreenState {
    std::vector<FriendlyOffer> offers;
    std::uint16_t day = 0;
};

// The club of the running game's current human, when the game runs, the human has a club, the
// club's country has data, the world is loaded and the club number fits 16 bits; nullptr else.
const Team* requester_team(const BaseData* base, const SharedState& state);

// Arranges offer `index` of the screen for the current human's club on the screen's day, and
// names the opponent in the year planner of a human-managed club. False, with nothing changed,
// when there is no such club, the index lies outside the list or the friendly cannot be arranged.
bool accept_offer(const ScreenState& screen, const BaseData* base, SharedState& state, std::size_t index);

}  // namespace friendly
}  // namespace qz
