// The premiums a national cup win pays: the manager's contract bonus per won tie (and for the
// final) and, for a club with a cup sponsor, the sponsor's money.
#include "qz_core/finances/cup_premiums.hpp"

#include <cstdint>

#include "qz_core/world/lookups.hpp"

namespace qz::settlement {
namespace {

constexpr std::string_view kCupPremiumsAccessor = "settlement::match_income";

constexpr std::int64_t kManagerTieBonus = 356;
constexpr std::int64_t kManagerFinalBonus = 360;
constexpr std::int64_t kManagerIncome = 280;
constexpr std::int64_t kTeamManagerBonuses = 1248;
constexpr std::int64_t kTeamSponsorFlag = 1889;
constexpr std::int64_t kTeamSponsorBlock = 2132;
constexpr std::int64_t kTeamSponsorTie = 1912;
constexpr std::int64_t kTeamSponsorFinal = 1908;
constexpr std::int64_t kTeamSponsorIncome = 1356;

// Money fields wrap at 32 bits, as the stored records do.
std::int32_t wrapping(std::int32_t a, std::int32_t b) {
    // Adding as unsigned keeps the overflow defined: 2,147,483,647 plus 1 becomes -2,147,483,648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

template <class Record>
void add_i32(Record& r, std::int64_t at, std::int32_t n) {
    // The field is read, raised and written back at the same offset, so the call works for both
    // Manager and Team.
    r.template put_at<records::I32>(at, wrapping(r.template get_at<records::I32>(at, kCupPremiumsAccessor), n), kCupPremiumsAccessor);
}

}  // namespace

void match_income(World& world, std::uint16_t nation, std::uint16_t club, bool final) {
    Team* team = lookups::country_team_mut(world, nation, club);
    if (team == nullptr) return;
    // Slots count from 1 and 0 stands for no human manager, so slot 1 is managers[0]. A slot past
    // the end of the list skips the bonus but not the sponsor's money below.
    const std::uint16_t slot = team->human_manager().value_or(0);
    if (slot != 0 && slot <= world.managers.size()) {
        Manager& manager = world.managers[slot - 1u];
        std::int32_t bonus = manager.get_at<records::I32>(kManagerTieBonus, kCupPremiumsAccessor);
        // The final's bonus comes on top of the tie bonus: 50,000 and 100,000 give 150,000.
        if (final) bonus = wrapping(bonus, manager.get_at<records::I32>(kManagerFinalBonus, kCupPremiumsAccessor));
        add_i32(manager, kManagerIncome, bonus);
        // The club's field takes the same amount as the manager's income, so both grow in step.
        add_i32(*team, kTeamManagerBonuses, bonus);
    }
    // This does not depend on the manager, so a club without a human one gets its sponsor's money
    // too.
    if (team->get_at<records::U8>(kTeamSponsorFlag, kCupPremiumsAccessor) != 0 &&
        (team->get_at<records::U8>(kTeamSponsorBlock, kCupPremiumsAccessor) & 0x08) == 0) {
        std::int32_t money = team->get_at<records::I32>(kTeamSponsorTie, kCupPremiumsAccessor);
        if (final) money = wrapping(money, team->get_at<records::I32>(kTeamSponsorFinal, kCupPremiumsAccessor));
        add_i32(*team, kTeamSponsorIncome, money);
    }
}

}  // namespace qz::settlement
