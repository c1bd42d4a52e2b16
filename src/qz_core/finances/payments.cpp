#include "qz_core/finances/payments.hpp"

#include <algorithm>

#include "qz_core/finances/finances.hpp"

namespace qz::finances {

void credit_payments(World& world, std::vector<PendingPayment>& payments) {
    for (const PendingPayment& p : payments) {
        if (p.amount <= 0) continue;
        const auto club = std::find_if(world.teams.begin(), world.teams.end(), [&](const Team& t) {
            return t.country() == p.country && t.club_number() == static_cast<std::uint16_t>(p.club);
        });
        if (club != world.teams.end()) book(*club, sheet_at::kPaymentsReceived, p.amount);
    }
    payments.clear();
}

}  // namespace qz::finances
