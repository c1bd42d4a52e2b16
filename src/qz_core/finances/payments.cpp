/*
 * Settles waiting payments into the receiving clubs' sheets and snapshots the human clubs'
 * accounts for a later look back. The two functions share no state beyond the world.
 */
#include "qz_core/finances/payments.hpp"

#include <algorithm>
#include <array>

#include "qz_core/finances/finances.hpp"
#include "qz_core/world/lookups.hpp"

namespace qz::finances {

void credit_payments(World& world, std::vector<PendingPayment>& payments) {
    for (const PendingPayment& p : payments) {
        if (p.amount <= 0) continue;
        const auto club = std::find_if(world.teams.begin(), world.teams.end(), [&](const Team& t) {
            // The club number is compared as unsigned 16 bits, the form the team table gives.
            return t.country() == p.country && t.club_number() == static_cast<std::uint16_t>(p.club);
        });
        if (club != world.teams.end()) book(*club, sheet_at::kPaymentsReceived, p.amount);
    }
    payments.clear();
}

namespace {
constexpr std::int64_t kCopyFrom = 1128;  // Team
constexpr std::int64_t kCopyTo = 1168;    // Extra
constexpr std::int64_t kCopyBytes = 1000;
constexpr std::int64_t kFixedCostsAt = 1344;  // Extra i32
constexpr std::int64_t kCopyMarkAt = 2168;    // Extra u16
constexpr std::array<int, 5> kFixedCostFields = {140, 144, 152, 160, 232};
}  // namespace

void season_start_bookings(World& world) {
    const std::uint16_t humans = world.globals.get_at<records::U16>(70, "season_start_bookings");
    const bool mark = world.globals.seasons_played() > 1;
    for (std::uint16_t i = 0; i < humans; ++i) {
        const auto slot = lookups::human_slot(world, i);
        // One slot indexes both the manager and the extra record, so it must lie inside both
        // lists.
        if (!slot || *slot >= world.managers.size() || *slot >= world.extras.size()) continue;
        const Manager& manager = world.managers[*slot];
        const Team* team = lookups::country_team(world, manager.club_country(), manager.club_number());
        if (team == nullptr) continue;
        Extra& extra = world.extras[*slot];
        // Team bytes 1128..2127 land at Extra 1168..2167, directly before the mark at 2168. The
        // fixed costs at 1344 lie inside this range, so they must be written after the copy or it
        // would overwrite them.
        std::copy_n(team->bytes.begin() + kCopyFrom, kCopyBytes, extra.bytes.begin() + kCopyTo);
        const AccountSheet plan = plan_sheet(team->bytes);
        std::int64_t fixed = service_cost(*team);
        for (const int f : kFixedCostFields) fixed = plus(fixed, plan.i32_at(f));
        // The total is kept wide while adding and only its low 32 bits are stored.
        extra.put_at<records::I32>(kFixedCostsAt, static_cast<std::int32_t>(static_cast<std::uint64_t>(fixed)),
                                   "season_start_bookings");
        if (mark) extra.put_at<records::U16>(kCopyMarkAt, 1, "season_start_bookings");
    }
}

}  // namespace qz::finances
