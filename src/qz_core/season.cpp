/*
 * Searches the country's leagues from the top for the club, takes its position in that league's
 * club list, and walks the league's calendar row day by day until a matchday's pairs contain that
 * position. The matchday number in a calendar cell is what joins the calendar to the schedule. A
 * club, country or calendar row that cannot be found gives no fixture.
 */
#include "qz_core/season.hpp"

#include <algorithm>

namespace qz::season {

std::optional<Fixture> next_fixture(const GameState& game, const BaseData& base, const CalendarTemplate& calendar,
                                    std::size_t country, std::uint64_t club, std::uint64_t first_day) {
    const auto& countries = base.data_files.countries;
    if (country >= countries.size() || !countries[country]) return std::nullopt;
    const CountryData& data = *countries[country];

    const auto leagues = base.country_leagues(country, static_cast<std::size_t>(game.country));
    // The first level, top first, and the first position where the club stands.
    std::size_t level = 0;
    std::size_t position = 0;
    for (; level < leagues.size(); ++level) {
        const auto& clubs = leagues[level].clubs;
        const auto it = std::find(clubs.begin(), clubs.end(), club);
        if (it != clubs.end()) {
            position = static_cast<std::size_t>(it - clubs.begin());
            break;
        }
    }
    if (level == leagues.size()) return std::nullopt;
    const LeagueData& league = leagues[level];

    if (data.nation_id >= calendar.first_row.size()) return std::nullopt;
    // A nation's leagues take consecutive calendar rows, top first: with first row 10, the third
    // league (level 2) is in row 12.
    const std::size_t row = std::size_t{calendar.first_row[data.nation_id]} + level;
    if (row >= calendar.rows.size()) return std::nullopt;
    const auto& cells = calendar.rows[row];

    for (std::uint64_t day = first_day; day < cells.size(); ++day) {
        const std::uint32_t k = cells[day];
        // Matchdays count from 1, so a cell of 5 reads schedule[4]; the lower bound keeps k - 1
        // from wrapping on a cell of 0.
        if (k < 1 || k > 59 || k > league.schedule.size()) continue;
        for (const auto& [home, away] : league.schedule[k - 1]) {
            // Pairs hold positions in the club list; they become club numbers only in the returned
            // fixture.
            if (home != position && away != position) continue;
            // The league reader keeps pairs inside the club list; a pair outside it is skipped.
            if (home >= league.clubs.size() || away >= league.clubs.size()) continue;
            return Fixture{league.name, day, k, ClubKey{country, league.clubs[home]},
                           ClubKey{country, league.clubs[away]}};
        }
    }
    return std::nullopt;
}

std::optional<Fixture> next_fixture_from_today(const GameState& game, const BaseData& base,
                                               const CalendarTemplate& calendar, std::size_t country,
                                               std::uint64_t club) {
    return next_fixture(game, base, calendar, country, club, game.day);
}

}  // namespace qz::season
