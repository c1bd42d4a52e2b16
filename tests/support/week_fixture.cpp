/*
 * Supplies the pieces of a small running game whose week steps do nothing but log themselves. The
 * describe overloads turn arguments into text, and the recorders pass that text to the CallLog.
 * Base data, world and game state are built separately but must agree: the base data and the game
 * state address the country by its index 0, while the world's records hold nation 7, and club
 * numbers and player ids have to match across them. A test should therefore pass the same club and
 * squad size to the world and to the game state.
 */
#include "support/week_fixture.hpp"

#include <fmt/format.h>

namespace qz::testkit {
namespace {

// Stands in for a step of any signature: it takes all arguments by const reference, so it cannot
// change them, and logs before it returns. R() gives a value-initialised result and is also valid
// when R is void. Only a pointer to the log is kept, so the log has to outlive every copy of the
// recorder.
template <class R> struct Recorder {
    CallLog* log;
    std::string name;
    template <class... A> R operator()(const A&... args) const {
        log->add_call(name, describe_call(name, args...));
        return R();
    }
};

}  // namespace

std::string describe(const World&) { return "world"; }
std::string describe(const GameRng&) { return "rng"; }
std::string describe(const BaseData&) { return "base"; }
std::string describe(const DataFiles&) { return "data"; }
std::string describe(const CalendarTemplate&) { return "calendar"; }
std::string describe(const PresaleTables&) { return "presale"; }
std::string describe(const ClubOverviews& overviews) { return fmt::format("overviews {}", overviews.size()); }
std::string describe(const ClubOverview& overview) { return fmt::format("overview {}", overview.squad.size()); }
std::string describe(const GameState& game) { return fmt::format("day {}", game.day); }
std::string describe(const RandomOrder&) { return "order"; }
std::string describe(const Player&) { return "player"; }
std::string describe(const Manager&) { return "manager"; }
std::string describe(const HighscoreEntry& entry) { return fmt::format("highscore {}", entry.table); }
// As a non-template this overload wins over the integral template for a bool, which would
// otherwise be written as 1 or 0.
std::string describe(bool flag) { return flag ? "true" : "false"; }

// Reads values 0 to 2 of each entry. The separator goes before every entry but the first, so an
// empty list gives "released []".
std::string describe(const std::vector<ReleasedPlayer>& released) {
    std::string out = "released [";
    for (std::size_t i = 0; i < released.size(); ++i) {
        const auto& v = released[i].values;
        out += fmt::format("{}{} {} {}", i == 0 ? "" : ", ", v[0], v[1], v[2]);
    }
    return out + "]";
}

std::string describe(const LeagueChanges& changes) {
    std::string out = "changes [";
    for (std::size_t i = 0; i < changes.size(); ++i) {
        out += fmt::format("{}{}/{}", i == 0 ? "" : ", ", changes[i].first, changes[i].second);
    }
    return out + "]";
}

std::string describe(const std::vector<PendingPayment>& payments) { return fmt::format("payments {}", payments.size()); }

std::string describe(const Date& date) { return fmt::format("{}-{:02}-{:02}", date.year, date.month, date.day); }

std::string describe(const std::array<std::uint16_t, 4>& values) {
    return fmt::format("[{} {} {} {}]", values[0], values[1], values[2], values[3]);
}

// The returned steps point at `log`, which must live as long as they are called. A test can
// replace single members afterwards and keep the rest recording.
WeekSteps recording_steps(CallLog& log) {
    WeekSteps s;
// The member's own name becomes the logged name, so renaming a step also changes the text that
// tests compare with. The return type is taken from the member's result_type, which lets one macro
// serve steps with different results.
#define QZ_RECORD_STEP(member) s.member = Recorder<typename decltype(s.member)::result_type>{&log, #member}
    QZ_RECORD_STEP(promotion_season_end);
    QZ_RECORD_STEP(promotion_credit_moves);
    QZ_RECORD_STEP(youth_day);
    QZ_RECORD_STEP(roll_yearly_histories);
    QZ_RECORD_STEP(develop_players);
    QZ_RECORD_STEP(rollover_human_squads);
    QZ_RECORD_STEP(archive_season);
    QZ_RECORD_STEP(add_season_to_alltime);
    QZ_RECORD_STEP(europe_mark_outcomes);
    QZ_RECORD_STEP(europe_enter_clubs);
    QZ_RECORD_STEP(mark_squad_players);
    QZ_RECORD_STEP(contracts_and_youth);
    QZ_RECORD_STEP(execute_deals);
    QZ_RECORD_STEP(team_position_gap);
    QZ_RECORD_STEP(reset_country_squads);
    QZ_RECORD_STEP(reset_listed_teams);
    QZ_RECORD_STEP(free_agents);
    QZ_RECORD_STEP(season_settlement);
    QZ_RECORD_STEP(contract_years);
    QZ_RECORD_STEP(roll_country_coefficients);
    QZ_RECORD_STEP(complete_pending_transfers);
    QZ_RECORD_STEP(shift_transfer_list_days);
    QZ_RECORD_STEP(apply_league_compositions);
    QZ_RECORD_STEP(start_new_season);
    QZ_RECORD_STEP(autolineup_all_teams);
    QZ_RECORD_STEP(season_odds_update);
    QZ_RECORD_STEP(update_star_scales);
    QZ_RECORD_STEP(year_process_day);
    QZ_RECORD_STEP(year_daily_entries);
    QZ_RECORD_STEP(club_overview_at);
    QZ_RECORD_STEP(transfer_week_run);
    QZ_RECORD_STEP(friendly_daily_offers);
    QZ_RECORD_STEP(stock_daily_update);
    QZ_RECORD_STEP(store_manager_club_data);
    QZ_RECORD_STEP(plan_club_presale);
    QZ_RECORD_STEP(credit_payments);
    QZ_RECORD_STEP(lower_works_counters);
    QZ_RECORD_STEP(roll_events);
    QZ_RECORD_STEP(half_week_step);
    QZ_RECORD_STEP(daily_presale);
    QZ_RECORD_STEP(training_day);
    QZ_RECORD_STEP(world_day);
    QZ_RECORD_STEP(play_day);
    QZ_RECORD_STEP(play_youth_league_day);
    QZ_RECORD_STEP(team_averages);
    QZ_RECORD_STEP(day_cycle_team_reset);
    QZ_RECORD_STEP(treat_injured);
    QZ_RECORD_STEP(amateur_slots);
    QZ_RECORD_STEP(evaluate_manager);
    QZ_RECORD_STEP(insert_highscore);
#undef QZ_RECORD_STEP
    return s;
}

BaseData fixture_base(std::uint64_t last_matchday) {
    BaseData base;
    base.calendar.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays, 0));
    base.calendar.first_row.assign(CalendarTemplate::kNations, 0);
    base.calendar.first_row[kFixtureNation] = 1;
    std::uint32_t matchday = 1;
    // Days 6, 13, 20 and so on; `last_matchday` itself counts, and a value below 6 gives no
    // matchday. The second bound keeps the index inside the row when a test asks for more days
    // than the calendar has.
    for (std::uint64_t d = 6; d <= last_matchday && d < CalendarTemplate::kDays; d += 7) {
        // The entries run 2, 3, ... 59, then 1, 2 and so on (58 % 59 + 1 = 59, 59 % 59 + 1 = 1).
        // They are never 0, the value that fills the days without a matchday.
        base.calendar.rows[1][d] = matchday++ % 59 + 1;
    }
    CountryData country;
    country.nation_id = kFixtureNation;
    country.clubs.resize(kFixtureClubs);
    for (std::size_t i = 0; i < kFixtureClubs; ++i) country.clubs[i].name = "Club " + std::to_string(i);
    LeagueData league;
    league.name = "League";
    // The league refers to its clubs by their index in `country.clubs`, so both loops must cover
    // the same count.
    for (std::uint32_t i = 0; i < kFixtureClubs; ++i) league.clubs.push_back(i);
    country.leagues.push_back(league);
    base.data_files.countries[0] = country;
    base.data_files.first_season_year = 1998;
    return base;
}

WorldBuilder fixture_world(std::size_t squad, std::uint16_t club) {
    WorldBuilder b;
    // Per-nation fields are arrays of 16-bit values indexed by nation: for nation 7 the club count
    // lands at 718 + 14 = 732 and the first team at 966.
    put_i16(b.countries, 718 + 2 * kFixtureNation, static_cast<std::int16_t>(kFixtureClubs));
    put_i16(b.countries, 952 + 2 * kFixtureNation, kFixtureFirstTeam);
    put_i16(b.globals, 40, kFixtureNation);  // the main country
    put_i16(b.globals, 20, 1);               // human slot 0 takes part
    put_u8(b.globals, 90, kFixtureNation);   // his club
    put_u16(b.globals, 92, club);
    put_i16(b.globals, 122, 1);
    put_u16(b.managers[0], 30, kFixtureNation);
    put_u16(b.managers[0], 32, club);
    std::uint16_t next_player = 1;
    for (std::size_t k = 0; k < kFixtureClubs; ++k) {
        Team& team = b.teams[static_cast<std::size_t>(kFixtureFirstTeam) + k];
        put_u8(team, 269, kFixtureNation);
        put_u8(team, 265, static_cast<std::uint8_t>(k));
        put_u16(team, 242, static_cast<std::uint16_t>(squad));
        // Ids run on from team to team, so club k starts at k * squad + 1: with 20 players, club 3
        // gets 61 to 80. A team record takes at most 50 ids here; beyond that squad size the
        // formula, which fixture_game uses too, no longer holds.
        for (std::size_t i = 0; i < squad && i < 50; ++i) put_u16(team, 466 + 2 * i, next_player++);
        if (k == club) put_u16(team, 136, 1);
    }
    return b;
}

GameState fixture_game(std::uint16_t club, std::size_t squad) {
    GameState game;
    // Fixed generator states make each run draw the same numbers.
    game.rng = GameRng::from_states(12345, 67890);
    game.season_year = 1998;
    HumanManager human;
    human.has_club = 1;
    human.country = 0;
    human.club = club;
    human.first_name = "Ida";
    human.last_name = "Quendlin";
    human.level = 2;
    game.humans.push_back(human);
    ClubOverview overview;
    for (std::size_t i = 0; i < squad; ++i) {
        // The three lists are parallel: entry i of squad, squad_values and squad_notes is the same
        // player, so they must grow together.
        overview.squad.push_back(SquadEntry{"Player" + std::to_string(i), "P", 0, 0, 0, 5, 2, 0, std::nullopt, 0, 0});
        overview.squad_values.push_back(LineupPlayer{5000, {3000, 2000, 1000}, 100, 10, 0, 0});
        // Gives the player the id that fixture_world stores in the club's Team record, such as 3 *
        // 20 + 0 + 1 = 61 for the first player of club 3.
        overview.squad_notes.push_back(SquadNote{0, 0, 0, {}, static_cast<std::uint16_t>(club * squad + i + 1)});
        // The first eleven players fill the lineup in squad order; a smaller squad leaves the
        // other places at their defaults.
        if (i < 11) overview.lineup.places[i] = i;
    }
    game.club_overviews[ClubKey{0, club}] = overview;
    return game;
}

}  // namespace qz::testkit
