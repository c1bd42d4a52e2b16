#include "qz_screens/screens/training/youth.hpp"

#include "qz_core/world/lookups.hpp"
#include "qz_files/fatal.hpp"

namespace qz::screens::youth {
namespace {

// A club of another human holds its talents for 28 days.
bool club_lets_go(const YouthPoolItem& item, const World& world, std::int32_t season_day) {
    if (item.club < 0) return true;
    const Team* team = lookups::country_team(world, item.country, static_cast<std::uint16_t>(item.club));
    if (team == nullptr || team->extra_slot() == 0) return true;
    return static_cast<std::int64_t>(season_day) - 28 >= item.day;
}

}  // namespace

void patch_dialogs(rch::DialogMap&) { not_built("youth::patch_dialogs"); }

std::optional<TalentRow> next_talent_row(std::span<const YouthPoolItem>& items, const OwnClubKey& own,
                                         const Team& own_team, const World& world, std::int32_t season_day) {
    while (!items.empty()) {
        const YouthPoolItem item = items.front();
        items = items.subspan(1);
        if (item.country == own.country && static_cast<std::uint16_t>(item.club) == own.club) continue;
        if (item.country != own_team.country()) continue;
        if (!club_lets_go(item, world, season_day)) continue;
        if (item.player == 0 || item.player >= world.players.size()) continue;
        const auto position = static_cast<std::uint8_t>(world.players[item.player].position());
        return TalentRow{item.pool_position, item.player, item.club, item.day, item.country, position};
    }
    return std::nullopt;
}

}  // namespace qz::screens::youth
