/*
 * Links the club's stadium records with its money and its grounds. Two of the functions start from
 * the active club in the shared state and give up quietly without a club or a world, while
 * site_info_of works on the records handed to it alone. Nothing is kept between calls: place_sites
 * writes straight into the caller's records, the other two return values.
 */
#include "qz_screens/screens/finances/stadium_site.hpp"

#include "qz_core/finances/bank.hpp"
#include "qz_core/finances/grounds.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/finances/stadium.hpp"

namespace qz::screens::stadium {

std::int64_t club_credit_line(const ScreenContext& context) {
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return 0;
    const World& world = *context.state.world;
    const auto deals = lookups::finance_entries(world);
    return ::qz::finances::bank_summary(*team, world.globals.finance_figures(), deals).credit_line();
}

SiteInfo site_info_of(std::span<const Stadium> records, std::size_t in_use) {
    SiteInfo info;
    info.own_site = in_use;
    // Stops at the shorter of the records and the slots in SiteInfo, so surplus records are left
    // out.
    for (std::size_t k = 0; k < records.size() && k < info.names.size(); ++k) {
        info.names[k] = records[k].name();
        info.foundations[k] = foundation_entry(records[k]);
        info.capacities[k] = records[k].capacity();
    }
    if (in_use < records.size()) info.record = std::vector<std::uint8_t>(records[in_use].bytes.begin(), records[in_use].bytes.end());
    return info;
}

void place_sites(const ScreenContext& context, std::vector<Stadium>& records, std::optional<Stadium>& shown,
                 std::size_t shown_index) {
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    const auto grounds = ::qz::grounds::grounds_of_club(*context.state.world, team->country(), team->club_number());
    if (!grounds) return;
    const std::uint8_t* table = grounds->entry_table();
    for (std::size_t e = 0; e < static_cast<std::size_t>(::qz::grounds::kCells); ++e) {
        const auto entry = ::qz::grounds::Grounds::decode_entry(table + 8 * e);
        if (entry.in_use == 0 || entry.kind < ::qz::grounds::kFirstStadiumSite || entry.kind > ::qz::grounds::kLastStadiumSite) continue;
        // Site kinds map to record indexes in order: kind 91 belongs to record 1.
        const std::size_t k = entry.kind - ::qz::grounds::kFirstStadiumSite;
        const std::uint16_t flag = grounds->foundation(static_cast<std::uint32_t>(k))[2] != 0 ? 1 : 0;
        if (k < records.size()) records[k].set_placement(entry.x, entry.y, flag);
        // The shown record is a separate copy, so it needs the same placement; otherwise storing
        // it later would bring back the old cell.
        if (k == shown_index && shown) shown->set_placement(entry.x, entry.y, flag);
    }
}

}  // namespace qz::screens::stadium
