// Advance ticket sales of the match days: a table of 30 entries, one per coming match, in the
// save block "0x1c5c468". Once a week every human club plans its league matches of the next 28
// days into it and makes a first sale; every day the matches of the next seven days sell more
// and entries whose day has passed are freed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/rules/presale_tables.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
namespace presale {

inline constexpr std::uint32_t kBlockAddress = 0x1c5c468;
inline constexpr std::size_t kEntries = 30;
inline constexpr std::size_t kEntrySize = 36;
// No ticket is sold or planned before this day of the season.
inline constexpr std::uint64_t kFirstSaleDay = 42;

// Runs the day's advance ticket sales and frees the entries of past matches. A missing or short
// presale block skips the step with a warning.
void daily_presale(World& world, std::uint64_t day, GameRng& rng, const PresaleTables& tables);

// Plans the club's league matches of the next 28 days, home matches first, each new entry with
// a first sale at once.
void plan_club_presale(World& world, const CalendarTemplate& calendar, std::uint16_t country, std::uint16_t club,
                       std::uint64_t day, GameRng& rng, const PresaleTables& tables);

// One sale step of entry `entry` (0..29): stores the new number sold. League matches (kind 2)
// and the other matches a classic savegame holds (kinds 3 to 10) sell; entries of any other kind
// keep their number.
void sell_for_match(World& world, std::size_t entry, std::uint64_t day, GameRng& rng, const PresaleTables& tables);

// Whether some entry has that home club, a match on or after the day and more than `count`
// tickets sold.
bool has_entry(const World& world, std::uint8_t country, std::int16_t club, std::int32_t day, std::int32_t count);

struct EntryView {
    std::array<std::int16_t, 4> prices{};
    std::int32_t sold = 0;
    friend bool operator==(const EntryView&, const EntryView&) = default;
};
// The first entry of that day for the match; an entry planned here also matches with the sides
// the other way round.
std::optional<EntryView> entry_for_match(const World& world, std::uint8_t home_country, std::int16_t home_club,
                                         std::uint8_t away_country, std::int16_t away_club, std::int32_t day);

// The parts of the sale estimate.
int fan_class(const World& world, const PresaleTables& tables, const Team& team, const Team& opponent);
std::int32_t fan_share(const World& world, const PresaleTables& tables, const Team& team);
float distance_factor(const Team& team, const Team& other);
std::int32_t position_margin(const World& world, const PresaleTables& tables, const Team& team);
void adjust_demands(const World& world, const PresaleTables& tables, const Team& home, const Team& away,
                    double& home_crowd, double& away_crowd);
// The capacity of the club's main stadium; 0 without a stadium block of 64 bytes.
std::int32_t stadium_capacity(const World& world, std::uint8_t country, std::int16_t club);

}  // namespace presale
}  // namespace qz
