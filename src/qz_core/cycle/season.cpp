#include "qz_core/cycle/season.hpp"

#include <algorithm>
#include <cstdint>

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
    const std::size_t row = std::size_t{calendar.first_row[data.nation_id]} + level;
    if (row >= calendar.rows.size()) return std::nullopt;
    const auto& cells = calendar.rows[row];

    for (std::uint64_t day = first_day; day < cells.size(); ++day) {
        const std::uint32_t k = cells[day];
        if (k < 1 || k > 59 || k > league.schedule.size()) continue;
        for (const auto& [home, away] : league.schedule[k - 1]) {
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

namespace {

// The classic program adds the low byte of a draw as a signed char.
std::int32_t low_byte_signed(std::uint32_t draw) {
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(draw));
}

std::int32_t adjustment(const BasePlayer& p) {
    if ((p.value_14 & 64) != 0 || (p.value_13 & 8) != 0) return -1000;
    if ((p.value_13 & 4) != 0 || (p.value_14 & 2) != 0 || (p.value_14 & 512) != 0) return 1000;
    return 0;
}

}  // namespace

std::vector<LineupPlayer> base_club_lineup_players(std::span<const BasePlayer> players, GameRng& rng,
                                                   bool fresh_manager) {
    std::vector<LineupPlayer> out;
    out.reserve(players.size());
    for (const BasePlayer& p : players) {
        const std::uint32_t a = rng.below(1600);
        const std::uint32_t b = rng.below(2100);
        const std::int32_t d = adjustment(p);
        std::int32_t second = 6000 + d + low_byte_signed(b);
        std::int32_t first = 0;
        if (fresh_manager) {
            first = 5100 + 100 * static_cast<std::int32_t>(rng.below(9));
            if (second <= 5199) second = 5100 + 100 * static_cast<std::int32_t>(rng.below(9));
        } else {
            first = 3500 + d + low_byte_signed(a);
        }
        LineupPlayer entry;
        entry.first_value = first;
        entry.partial_values = {second, 0, 0};
        entry.condition = 100;
        entry.skill = 10;
        out.push_back(entry);
    }
    return out;
}

}  // namespace qz::season
