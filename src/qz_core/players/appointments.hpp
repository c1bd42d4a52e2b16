// What a human manager plans in his year planner beside the day entry: appointments with other
// clubs (block "0x1ba0438": u16 count, rows of 10 bytes from 2, at most 28) and planned
// purchases of players (block "0x1c53ee8": u16 count, rows of 8 bytes from 2, at most 30).
// A count with the top bit set reads as 0; rows past a block's end read as zeros, and the
// writers refuse what would not fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::appointments {

inline constexpr std::uint32_t kAppointmentsAddress = 0x1ba0438;
inline constexpr std::uint32_t kPlannedPurchasesAddress = 0x1c53ee8;
inline constexpr std::size_t kAppointmentRowSize = 10;
inline constexpr std::size_t kMaxAppointments = 28;
inline constexpr std::size_t kPurchaseRowSize = 8;
inline constexpr std::size_t kMaxPlannedPurchases = 30;
// Planner day kinds of the two entries.
inline constexpr std::uint8_t kAppointmentKind = 20;
inline constexpr std::uint8_t kPurchaseKind = 12;

struct Appointment {
    std::uint8_t country = 0;
    std::uint16_t club = 0;
    std::uint16_t manager = 0;  // manager slot + 1; 0 = none
    std::uint16_t day = 0;
    friend bool operator==(const Appointment&, const Appointment&) = default;
};

struct PlannedPurchase {
    std::uint16_t day = 0;
    std::uint16_t player = 0;
    std::uint16_t country = 0;
    std::uint16_t club = 0;
    friend bool operator==(const PlannedPurchase&, const PlannedPurchase&) = default;
};

std::vector<Appointment> planned_meetings(const World& world);
std::vector<PlannedPurchase> planned_purchases(const World& world);

// Adds manager m's appointment with the club on that day and enters it into his planner.
// Refused for an m without a planner, a planner day that is not empty, 28 appointments, one of
// the same manager on that day, or a block too short for the row.
bool add_planned_meeting(World& world, std::uint16_t m, std::int16_t day, std::uint8_t country, std::uint16_t club);
bool has_planned_meeting(const World& world, std::uint16_t m, std::uint8_t country, std::int16_t club);
// In the current week: days p .. p + 6, p the period's first day (`Globals` 78).
bool has_meeting_this_week(const World& world, std::uint16_t m);
bool has_club_meeting_this_week(const World& world, std::uint8_t country, std::int16_t club);

// Plans the purchase of a player on a day (a planned player only moves to the new day) and enters
// it into manager m's planner when m has one. Refused past 30 rows or without room.
bool plan_player_entry(World& world, std::uint16_t m, std::uint16_t player, std::uint16_t country,
                       std::uint16_t club, std::int16_t day);

// Neither in the pending transfers nor the player of an offer.
bool player_free_for_offer(const World& world, std::int16_t player);

}  // namespace qz::appointments
