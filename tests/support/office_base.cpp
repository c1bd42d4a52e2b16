/*
 * Builds, afresh on each call, a base of one country, one league and a one-row calendar that a
 * test may then change freely.
 */
#include "support/office_base.hpp"

#include <utility>
#include <vector>

namespace qz::testkit {

std::shared_ptr<BaseData> two_club_base(std::uint64_t match_day) {
    auto base = std::make_shared<BaseData>();
    CountryData country;
    country.clubs.resize(2);
    country.clubs[0].name = "Aue";
    country.clubs[1].name = "Bonn";
    LeagueData league;
    league.name = "Liga";
    league.clubs = {0, 1};
    league.schedule = {{{0, 1}}};
    country.leagues = {league};
    base->data_files.countries[0] = std::move(country);
    base->calendar.first_row = {0};
    base->calendar.rows.assign(1, std::vector<std::uint32_t>(CalendarTemplate::kDays, 0));
    // The bound keeps the index inside the row; a later day leaves the row all zero.
    if (match_day < CalendarTemplate::kDays) base->calendar.rows[0][match_day] = 1;
    return base;
}

}  // namespace qz::testkit
