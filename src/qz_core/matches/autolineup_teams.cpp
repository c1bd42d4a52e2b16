/*
 * Walks the active countries and gives each computer club a fresh line-up straight from its Team
 * record. For one club, the squad ids are resolved into parallel tables, the starting places and
 * then the bench are chosen on those tables, and the places, coordinates and strength go back to
 * the record. A squad index means a position in these tables, not in the record's id list.
 */
#include "qz_core/matches/autolineup_teams.hpp"

#include <algorithm>
#include <vector>

#include "qz_core/matches/autolineup_fill.hpp"
#include "qz_core/matches/club_overview.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/player_views.hpp"

namespace qz::autolineup {

namespace {

constexpr std::string_view kAutolineupTeamsAccessor = "autolineup::all_teams";
constexpr std::size_t kSquadLimit = 50;
constexpr std::int64_t kSquadCount = 242;
constexpr std::int64_t kSquadIds = 466;
constexpr std::int64_t kLeagueLevel = 270;
constexpr std::int64_t kStrength = 152;

// The tables of one club, kept between clubs so that the weekly run allocates once.
struct Scratch {
    // The id behind each squad index. The four vectors grow together, one entry per accepted
    // player, so an index fits all of them.
    std::vector<std::uint16_t> ids;
    std::vector<SquadEntry> players;
    std::vector<LineupPlayer> values;
    std::vector<PlayerContractView> statuses;
};

void line_up(const World& world, const BaseData& base, Team& team, Scratch& s) {
    const LineupRules& rules = base.rules.lineup;
    s.ids.clear();
    s.players.clear();
    s.values.clear();
    s.statuses.clear();
    // The cap bounds the id reads below: the last possible one is at 466 + 2 * 49 = 564.
    const std::size_t count = std::min<std::size_t>(team.get_at<records::U16>(kSquadCount, kAutolineupTeamsAccessor), kSquadLimit);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t id = team.get_at<records::U16>(kSquadIds + 2 * static_cast<std::int64_t>(i), kAutolineupTeamsAccessor);
        // A skipped id leaves no gap, so later players move down: ids 7, 0, 9 give player 9 squad
        // index 1.
        if (id == 0 || id >= world.players.size()) continue;
        const Player& p = world.players[id];
        s.ids.push_back(id);
        s.players.push_back(players::player_lineup_identity(p));
        s.values.push_back(players::player_summary(p));
        s.statuses.push_back(players::player_contract_view(world, base.injury_bytes, p));
    }

    Lineup lineup;
    lineup.coordinates = players::lineup_coordinates(team, base);
    // The spans point into the scratch vectors, which must not grow or be cleared while this squad
    // is in use.
    const Squad squad{s.players, s.values, s.statuses};
    fill(rules, lineup, squad, players::foreigner_rule(base, team), kForeignerLimit | kChooseFormation);
    context(rules, lineup, squad);

    // The size counts resolved players, not the stored count: 12 ids of which two are skipped
    // leave 10, which takes the league level's default.
    const TeamStrength strength = s.players.size() >= 11
                                      ? lineup::team_strength(rules, lineup, s.players, s.values)
                                      : lineup::default_team_strength(team.get_at<records::U8>(kLeagueLevel, kAutolineupTeamsAccessor));

    // The ids turn squad indices back into player ids, so they must still be those the line-up was
    // chosen from.
    players::store_lineup(team, lineup, s.ids);
    const std::int32_t values[4] = {strength.keeper, strength.defence, strength.midfield, strength.attack};
    for (std::int64_t i = 0; i < 4; ++i) {
        team.put_at<records::U16>(kStrength + 2 * i, static_cast<std::uint16_t>(values[i]), kAutolineupTeamsAccessor);
    }
}

}  // namespace

void all_teams(World& world, const BaseData& base) {
    Scratch scratch;
    for (const int country : world.globals.active_countries()) {
        if (country >= kCountryCount) continue;
        const std::int32_t clubs = world.countries.club_count(country);
        for (std::int32_t k = 0; k < clubs; ++k) {
            Team* team = lookups::country_team_mut(world, static_cast<std::uint16_t>(country), static_cast<std::uint16_t>(k));
            // A missing club ends this country's run, while a club managed by a human is merely
            // passed over.
            if (team == nullptr) break;
            if (team->managed_by_human()) continue;
            line_up(world, base, *team, scratch);
        }
    }
}

}  // namespace qz::autolineup
