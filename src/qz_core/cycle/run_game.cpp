/*
 * Drives a running game week by week. WeekLoop::run changes the season when it is over, gives the
 * humans their office turns, runs the weekly steps, removes ended careers and then plays seven
 * days, with dialogs in between. The simulation itself lies behind the WeekSteps table, and what
 * is shown goes out through env.ask, whose empty answer means that the host is gone. World and
 * game sit in the shared state; they are locked for each block of work and released before each
 * question, so every block tests again whether they exist.
 */
#include "qz_core/cycle/run_game.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <fmt/format.h>

#include "qz_core/season/highscore.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/cup_draw.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/office_dialogs.hpp"
#include "qz_core/world/rules/lineup.hpp"
#include "qz_core/world/stored_week_plans.hpp"
#include "qz_core/world/world_reads.hpp"
#include "qz_files/files.hpp"

namespace qz::cycle {
namespace {

// Index of the option byte that must be 1 for prematch_dialog to offer a dialog.
constexpr std::size_t kPrematchOption = 2;
// In this option mode a treated injury opens the medical dialog on any day; see day_event.
constexpr std::uint8_t kOptionModeAlways = 5;

// Texts of the pending message.
constexpr std::uint16_t kTextPlayerNews = 5048;
constexpr std::uint16_t kTextInjury = 2221;
constexpr std::uint16_t kTextTalk = 4230;

constexpr std::uint16_t kDialogYearReview = 417;
constexpr std::uint16_t kDialogOverlay = 381;
constexpr std::uint16_t kDialogNotepad = 397;
constexpr std::uint16_t kRunGameHighscoresDialog = 95;
constexpr std::uint16_t kDialogMedical = 210;
constexpr std::uint16_t kDialogTalk = 461;
constexpr std::uint16_t kRunGameMessageDialog = 380;

// A request for a dialog that needs no arguments beyond its number.
CycleRequest run_game_plain(std::uint16_t dialog) { return CycleRequest{dialog, args::Plain{}}; }

const Team* human_team(const World& world, const BaseData& base, std::uint64_t country, std::uint64_t club) {
    const CountryData* entry = base.country_entry(country);
    // The country is an index into the base data, while the world finds its teams by nation id, so
    // the entry translates between them.
    if (entry == nullptr || club > 0xFFFF) return nullptr;
    return world_reads::team(world, entry->nation_id, static_cast<std::int64_t>(club));
}

// The display surname of a player: the names-list entry of his surname reference.
std::string player_surname(const World& world, std::uint16_t player) {
    // Player id 0 stands for no player, and an id or name reference past its table gives an empty
    // name.
    if (player == 0 || player >= world.players.size()) return {};
    const std::uint16_t ref = world.players[player].surname_ref();
    return ref < world.names.size() ? world.names[ref] : std::string{};
}

// Row of the player in the overview's notes, which squad_values follows by index. No value means
// that he is not in this squad.
std::optional<std::size_t> squad_row_of(const ClubOverview& o, std::uint16_t player) {
    for (std::size_t i = 0; i < o.squad_notes.size(); ++i) {
        if (o.squad_notes[i].player == player) return i;
    }
    return std::nullopt;
}

// A file that cannot be opened gives the same empty result as an empty file.
std::vector<std::uint8_t> read_whole_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How an office turn ended: Next lets the following human play, EndGame and Gone make run return
// true, StartMenu makes it return false.
enum class Turn { Next, EndGame, StartMenu, Gone };

// One run of the weekly cycle. It stores only references, so the environment must outlive it, and
// keeps no game data of its own between weeks. The lock is released before each ask and before
// finish_career, which takes it itself; new steps must keep to that.
class WeekLoop {
public:
    WeekLoop(const GameEnvironment& env) : env_(env), base_(env.base), steps_(env.steps) {}

    // False when a human chose the start menu or no game is left before the days are played; true
    // for the other ends.
    bool run(bool show_overlay);

private:
    const GameEnvironment& env_;
    const BaseData& base_;
    const WeekSteps& steps_;

    auto lock() { return env_.state.lock(); }
    // False when the host is gone.
    bool ask(CycleRequest request) { return env_.ask(std::move(request)).has_value(); }

    // The world follows the game's day counter (nothing without a world).
    static void follow_day(SharedState& s) {
        if (s.world && s.game) put_running_day(s.world->globals, s.game->season_year, s.game->day);
    }
    // The planners, the market and the appointments offer the days of the week being played; it
    // starts on the day the loop has reached, whatever weekday a loaded game stopped on.
    static void start_week(SharedState& s) {
        if (!s.world || !s.game) return;
        // Capped at 32767 so that the cast to the signed 16-bit field cannot turn negative.
        s.world->globals.set_period_start_day(static_cast<std::int16_t>(std::min<std::uint64_t>(s.game->day, 0x7FFF)));
    }

    bool season_change();  // false: host gone
    void season_end_steps(SharedState& s);
    void new_season_steps(SharedState& s);
    Turn office_turn(std::size_t h);
    void weekly_steps();
    std::optional<bool> day(std::uint16_t calendar);  // a value: leave the loop with it
};

bool WeekLoop::run(bool show_overlay) {
    // Brings the world's date in line with the day counter before anything reads it, as a loaded
    // game may arrive here.
    follow_day(*lock());
    for (;;) {
        bool due = false;
        {
            auto s = lock();
            due = s->game && season_over(*s->game, base_);
        }
        // Tested at the start of a week, before any office turn, so the humans plan in the new
        // season.
        if (due && !season_change()) return true;

        if (show_overlay && !ask(run_game_plain(kDialogOverlay))) return true;
        start_week(*lock());

        std::vector<std::size_t> turns;
        {
            auto s = lock();
            // A start mode of 2 or more gives every human a turn, also those without a club or
            // national team.
            if (s->game) turns = office_turn_humans(s->game->humans, s->start_mode >= 2);
        }
        for (std::size_t h : turns) {
            switch (office_turn(h)) {
                case Turn::Next: break;
                case Turn::EndGame: return true;
                case Turn::StartMenu: return false;
                case Turn::Gone: return true;
            }
        }

        weekly_steps();

        // Done after the weekly steps and before the payments, so the humans who leave are gone
        // from the game when the calendar dialog is chosen below.
        const CareerCheck career = finish_career(base_, env_.state, steps_);
        if (!career.goes_on) return true;
        if (career.show_highscores && !ask(run_game_plain(kRunGameHighscoresDialog))) return true;

        {
            auto s = lock();
            if (s->world && s->game) {
                steps_.credit_payments(*s->world, s->game->pending_payments);
                steps_.lower_works_counters(*s->world);
            }
        }
        {
            auto s = lock();
            // Cleared only after the office turns and weekly steps of the first week have run.
            if (s->game) s->game->first_week = 0;
        }

        std::uint16_t calendar = 0;
        {
            auto s = lock();
            if (!s->game) return false;
            refresh_club_overviews(*s->game);
            // Chosen once for the whole week; the seven days show the same dialog again.
            calendar = calendar_dialog(*s->game);
        }
        if (!ask(run_game_plain(calendar))) return true;

        // Seven days are played from the day reached, not up to a week boundary. A game loaded on
        // day 10 passes its week end on day 14, after the fourth of them.
        for (int d = 0; d < 7; ++d) {
            if (auto leave = day(calendar)) return *leave;
        }
        // The caller decides about the overlay only for the first week; later weeks show it.
        show_overlay = true;
    }
}

// Closes the old season, shows the year review to each human with a club and opens the new one.
// The reviews lie between the two halves, so they show the world after the season-end steps but
// before the new season's start.
bool WeekLoop::season_change() {
    {
        auto s = lock();
        // While this is set, season_over answers false.
        if (s->game) s->game->season_change = 1;
    }
    {
        auto s = lock();
        if (s->world && s->game) season_end_steps(*s);
    }
    // The indexes are collected first, because the lock cannot be held while the reviews are
    // shown.
    std::vector<std::size_t> with_club;
    {
        auto s = lock();
        if (s->game) {
            for (std::size_t h = 0; h < s->game->humans.size(); ++h) {
                if (s->game->humans[h].has_club != 0) with_club.push_back(h);
            }
        }
    }
    for (std::size_t h : with_club) {
        {
            // Set before the question, since the request itself does not say whose review it is.
            auto s = lock();
            if (s->game) s->game->current_human = h;
        }
        if (!ask(CycleRequest{kDialogYearReview, args::YearReview{}})) return false;
    }
    {
        auto s = lock();
        if (s->game) {
            if (s->world) new_season_steps(*s);
            // Also without a world the new season begins, so that the season check can find the
            // next season's end.
            s->game->day = 0;
            // Has to follow new_season_steps, which sets the season year that the date is worked
            // out from.
            follow_day(*s);
            s->game->season_change = 0;
        }
    }
    return true;
}

// The order of the calls matters where one hands its result to another. The league changes are
// worked out first and applied last, and the released players pass through three calls. The steps
// that draw random numbers share the game's generator, so moving one of them changes the results
// of those after it.
void WeekLoop::season_end_steps(SharedState& s) {
    World& w = *s.world;
    GameState& g = *s.game;
    GameRng& rng = g.rng;
    // Holds the generator by reference: a draw made through it advances the game's own state.
    const RandomOrder order = [&rng](std::uint32_t n) { return cup_draw::random_order(n, rng); };
    // Kept until the last call; the steps in between run before the new league compositions are
    // applied.
    const LeagueChanges changes = steps_.promotion_season_end(w, order);
    steps_.promotion_credit_moves(w);
    steps_.youth_day(w, g.club_overviews, base_.data_files, true);
    steps_.roll_yearly_histories(w);
    steps_.develop_players(w, false, base_, rng);
    steps_.rollover_human_squads(w, rng);
    steps_.archive_season(w);
    steps_.add_season_to_alltime(w);
    steps_.europe_mark_outcomes(w, base_);
    steps_.europe_enter_clubs(w, rng);
    steps_.mark_squad_players(w);
    // The released players are handed on to execute_deals and then to free_agents, so these three
    // must stay in this order.
    std::vector<ReleasedPlayer> released = steps_.contracts_and_youth(w, rng);
    steps_.execute_deals(w, rng, released);
    steps_.team_position_gap(w, base_);
    steps_.reset_country_squads(w, rng);
    steps_.reset_listed_teams(w, rng);
    steps_.free_agents(w, released, base_, rng);
    steps_.season_settlement(w, base_);
    steps_.contract_years(w, rng);
    steps_.roll_country_coefficients(w);
    steps_.complete_pending_transfers(w, true, rng);
    steps_.shift_transfer_list_days(w, 360);
    steps_.apply_league_compositions(w, changes);
}

// Starts the season in the world first and then brings the running game's own copies, week plans,
// club overviews and season year, in line with it.
void WeekLoop::new_season_steps(SharedState& s) {
    World& w = *s.world;
    GameState& g = *s.game;
    steps_.start_new_season(w, g.rng, base_);
    // The season start clears the plan's marks and players in the Manager records; the running
    // game takes the plan from there again, or its weekly step would write last season's marks
    // back over the cleared weeks.
    for (std::size_t h = 0; h < g.humans.size(); ++h) {
        // A human's index in the game is not his manager slot: humans are removed from the list,
        // while the records stay where they are.
        const auto slot = world_reads::human_slot(w, h);
        if (!slot || *slot >= w.managers.size()) continue;
        std::vector<WeekPlan>& plans = g.humans[h].week_plans;
        // Bounded by both sides, so a shorter plan is not extended and no week past the stored
        // entries is read.
        for (std::size_t week = 0; week < plans.size() && week < static_cast<std::size_t>(kWeekPlanEntries); ++week) {
            plans[week] = week_plan_from_stored(w.managers[*slot].week_plan(static_cast<int>(week)));
        }
    }
    steps_.autolineup_all_teams(w, base_);
    steps_.season_odds_update(w, base_, g.rng);
    steps_.update_star_scales(w, base_);
    steps_.year_process_day(w, base_.calendar);
    // Day 0 is given outright because g.day still holds the old season's last day; season_change
    // resets it only after this method returns.
    steps_.year_daily_entries(w, base_.calendar, 0);
    for (auto& [key, overview] : g.club_overviews) {
        // Replaced in place under the same key; a club for which no overview can be built keeps
        // its old one.
        if (auto fresh = steps_.club_overview_at(w, base_, key.first, key.second)) overview = std::move(*fresh);
    }
    g.season_year = w.globals.season_year();
}

// One human's turn: an optional prematch dialog, the notepad if he has notes, then his office
// until he gives an answer other than a switch. The dialogs are chosen under the lock and shown
// without it.
Turn WeekLoop::office_turn(std::size_t h) {
    std::uint16_t dialog = 0;
    std::optional<std::uint16_t> prematch;
    {
        auto s = lock();
        if (!s->game) return Turn::Next;
        // Dialogs find the human whose turn it is through this index.
        s->game->current_human = h;
        dialog = office_dialog(&*s->game, base_, h);
        if (s->world) prematch = prematch_dialog(*s->game, *s->world, base_, h);
    }
    if (prematch && !ask(run_game_plain(*prematch))) return Turn::Gone;

    bool notepad = false;
    {
        auto s = lock();
        if (s->world) {
            const auto slot = world_reads::human_slot(*s->world, h);
            // The notepad comes up only for a human with a manager slot, a note record and some
            // text in it.
            notepad = slot && *slot < s->world->notes.size() && !s->world->notes[*slot].text().empty();
        }
    }
    if (notepad && !ask(run_game_plain(kDialogNotepad))) return Turn::Gone;

    for (;;) {
        const auto answer = env_.ask(run_game_plain(dialog));
        if (!answer) return Turn::Gone;
        if (const auto* to = std::get_if<answer::Switch>(&*answer)) {
            // A switch does not end the turn: the loop asks again with the new dialog, which
            // office_switch_dialog may replace to suit this human.
            auto s = lock();
            dialog = to->dialog;
            if (s->game && h < s->game->humans.size()) dialog = office_switch_dialog(s->game->humans[h], dialog);
            continue;
        }
        if (std::holds_alternative<answer::EndGame>(*answer)) {
            // Settles careers that ended during this turn, as the loop is left before its own
            // check. The result is not needed, because the game ends either way.
            finish_career(base_, env_.state, steps_);
            return Turn::EndGame;
        }
        if (std::holds_alternative<answer::StartMenu>(*answer)) return Turn::StartMenu;
        // Any other answer means that the human is done.
        return Turn::Next;
    }
}

// The first block is left out when skip_weekly is set, the second runs in any case. The flag holds
// for one week, because the second block clears it.
void WeekLoop::weekly_steps() {
    {
        auto s = lock();
        if (s->world && s->game && s->game->skip_weekly == 0) {
            World& w = *s->world;
            GameState& g = *s->game;
            steps_.transfer_week_run(w, g.rng);
            steps_.youth_day(w, g.club_overviews, base_.data_files, false);
            steps_.friendly_daily_offers(w, g.day);
            steps_.stock_daily_update(w, g.day, g.rng);
        }
    }
    {
        auto s = lock();
        if (s->world && s->game) {
            World& w = *s->world;
            GameState& g = *s->game;
            // Read before the flag is cleared below; the last line of the block still needs it.
            const bool skipped = g.skip_weekly != 0;
            update_base_strengths(w, g.club_overviews, base_.data_files);
            steps_.store_manager_club_data(w);
            for (const auto& [country, club] : world_reads::human_clubs(w)) {
                steps_.plan_club_presale(w, base_.calendar, country, club, g.day, g.rng, base_.presale);
            }
            g.skip_weekly = 0;
            steps_.autolineup_all_teams(w, base_);
            // A skipped week made no new friendly offers, so the cache stays.
            if (!skipped) g.friendly_cache = {};
        }
    }
}

// Plays one day: the humans' planner events, the day's simulation, the week end if one is reached,
// then the calendar. No value means that the week goes on; the only value returned is true, when
// the host is gone.
std::optional<bool> WeekLoop::day(std::uint16_t calendar) {
    std::size_t humans = 0;
    {
        auto s = lock();
        if (s->game) humans = s->game->humans.size();
    }
    // In ascending order, as day_event clears the message argument at human 0. The count was taken
    // earlier, so the index is tested again under the lock.
    for (std::size_t h = 0; h < humans; ++h) {
        std::optional<CycleRequest> request;
        {
            auto s = lock();
            if (s->game && s->world && h < s->game->humans.size()) {
                request = day_event(*s->game, *s->world, steps_, h);
            }
        }
        if (request && !ask(std::move(*request))) return true;
    }
    {
        auto s = lock();
        // day_event leaves the index on the last human it handled.
        if (s->game) s->game->current_human = 0;
    }
    bool week_end = false;
    {
        auto s = lock();
        if (s->game) {
            GameState& g = *s->game;
            // The day being finished. Steps above the increment work with d, those below it with
            // g.day. For d = 6 the weekday is 6; afterwards g.day is 7, matches are played for day
            // 7 and the week end is due.
            const std::uint64_t d = g.day;
            const std::uint64_t weekday = d % 7;
            // Drawn even without a world, so the generator moves on in the same way.
            const auto events = steps_.roll_events(g.rng, weekday);
            if (s->world) {
                World& w = *s->world;
                steps_.half_week_step(w, d, base_, g.rng);
                steps_.daily_presale(w, d, g.rng, base_.presale);
                steps_.training_day(w, g.club_overviews, base_.data_files, d, calendar::current_date(g), events,
                                    events.size(), g.rng);
                steps_.world_day(w, weekday, g.rng);
            }
            daily_club_step(g);
            g.day = d + 1;
            // Must come between the increment and play_day, so that the world's date already shows
            // the new day when the matches are played.
            follow_day(*s);
            if (s->world) {
                World& w = *s->world;
                steps_.play_day(w, base_.data_files, base_.calendar, g);
                steps_.play_youth_league_day(w, base_.calendar, g.day, g.rng);
                steps_.year_daily_entries(w, base_.calendar, g.day);
            }
            if (g.day % 7 == 0) {
                if (s->world) apply_week_plans(g, steps_.team_averages, *s->world);
                else apply_week_plans(g, steps_.team_averages);
            }
            week_end = g.day % 7 == 0;
        }
    }
    // In a block of its own after the day's work, so that the failure message can be shown once
    // the lock is released.
    if (week_end) {
        std::string failure;
        bool failed = false;
        {
            auto s = lock();
            if (s->world && s->game) {
                steps_.day_cycle_team_reset(*s->world);
                // The file is saved under the number of weeks completed: day 14 gives 2. By now
                // the week plans are applied and the teams reset, so the save holds the finished
                // week.
                failed = auto_save(*s->world, base_.game_dir, s->game->day / 7, env_.write_file, &failure,
                                   &*s->game, &base_) == AutoSaveOutcome::Failed;
            }
        }
        // The user learns that this week's save is not there; the earlier ones are as they were.
        if (failed && !ask(CycleRequest{kRunGameMessageDialog, args::Message{auto_save_notice(failure)}})) return true;
    }
    if (!ask(run_game_plain(calendar))) return true;
    return std::nullopt;
}

}  // namespace

// Writes the day to the globals in three forms, as season day, as date and as day of the year, all
// taken from the same two arguments. Setting only one of them would leave the others on another
// day.
void put_running_day(Globals& globals, std::int32_t season_year, std::uint64_t day) {
    constexpr std::string_view kAccessor = "put_running_day";
    const Date today = calendar::date_of_day(season_year, day);
    globals.set_season_day(static_cast<std::uint16_t>(day));
    globals.put(Globals::stored_date, {today.day, today.month, static_cast<std::uint16_t>(today.year)}, kAccessor);
    globals.put(Globals::stored_day_of_year, static_cast<std::uint16_t>(day_of_year0(today)), kAccessor);
}

// True when the main country's calendar has no cell from 1 to 59 on any day after the current one,
// up to day 363. On day 363 the scan is empty and the season is over. Missing country or calendar
// data gives false, so the season goes on.
bool season_over(const GameState& game, const BaseData& base) {
    if (game.season_change != 0) return false;
    const CountryData* entry = base.country_entry(game.country);
    if (entry == nullptr) return false;
    const auto& first_row = base.calendar.first_row;
    if (entry->nation_id >= first_row.size()) return false;
    const std::size_t row = first_row[entry->nation_id];
    // A row past the table is no calendar: nothing says the season is over.
    if (row >= base.calendar.rows.size()) return false;
    // Starts at the next day: what the current day holds does not delay the end.
    for (std::uint64_t d = game.day + 1; d <= 363; ++d) {
        const std::uint32_t cell = calendar::day_cell(base.calendar, row, d);
        if (cell >= 1 && cell <= 59) return false;
    }
    return true;
}

std::vector<std::size_t> office_turn_humans(const std::vector<HumanManager>& humans, bool everybody) {
    std::vector<std::size_t> out;
    for (std::size_t h = 0; h < humans.size(); ++h) {
        if (everybody || humans[h].has_club != 0 || humans[h].national_team != 0) out.push_back(h);
    }
    // If nobody qualifies, the first human still gets a turn, so the loop does not run on without
    // an office: two humans without club or team give just 0.
    if (out.empty() && !humans.empty()) out.push_back(0);
    return out;
}

// Office kinds 1 and 2 go before the club check, so they also apply without a club. For the other
// kinds, no club gives 302, and a club gives 429 or 147 depending on office_alt.
std::uint16_t office_dialog(const GameState* game, const BaseData& base, std::size_t h) {
    if (game == nullptr || h >= game->humans.size()) return 302;
    const HumanManager& human = game->humans[h];
    switch (human.office_kind) {
        case 1: {
            if (human.has_club != 0) {
                const CountryData* entry = base.country_entry(human.country);
                // Kind 1 with a figure of 5 gives 504; a figure of 4, no club or an unknown club
                // gives 483.
                if (entry != nullptr && human.club < entry->clubs.size() && entry->clubs[human.club].figure_29 >= 5) {
                    return 504;
                }
            }
            return 483;
        }
        case 2: return 501;
        default:
            if (human.has_club == 0) return 302;
            return human.office_alt != 0 ? 429 : 147;
    }
}

// Every test must pass for a dialog: a club with a team, the option set to 1, an opponent country
// other than 0 and a match day close enough. The match kind then decides between 358 and 201.
std::optional<std::uint16_t> prematch_dialog(const GameState& game, const World& world, const BaseData& base,
                                             std::size_t h) {
    if (h >= game.humans.size()) return std::nullopt;
    const HumanManager& human = game.humans[h];
    if (human.has_club == 0) return std::nullopt;
    const Team* team = human_team(world, base, human.country, human.club);
    if (team == nullptr) return std::nullopt;
    if (world_reads::option_byte(world, kPrematchOption) != 1) return std::nullopt;
    if (team->next_opponent_country() == 0) return std::nullopt;
    if (!calendar::within_prematch_week(team->next_match_day(), world.globals.season_day())) return std::nullopt;
    return team->next_match_kind() == 2 ? 358 : 201;
}

// Works out the strengths from the overview rows and writes them to two places: the overview's
// notes and the players' records in the world.
void update_base_strengths(World& world, ClubOverviews& overviews, const DataFiles& data) {
    for (auto& [key, overview] : overviews) {
        std::vector<std::uint16_t> squad;
        // Without country data or a team the squad stays empty; then only the overview is updated
        // and no player record.
        if (key.first < data.countries.size() && data.countries[key.first]) {
            const auto nation = data.countries[key.first]->nation_id;
            if (const Team* team = world_reads::team(world, nation, static_cast<std::int64_t>(key.second))) {
                squad = world_reads::squad_ids(*team);
            }
        }
        std::vector<std::int32_t> strengths(overview.squad_values.size());
        for (std::size_t j = 0; j < overview.squad_values.size(); ++j) {
            const std::int32_t v = lineup::base_strength(overview.squad_values[j]);
            strengths[j] = v;
            // There may be fewer notes than values, so each row is tested.
            if (j < overview.squad_notes.size()) {
                overview.squad_notes[j].marker = 1;
                overview.squad_notes[j].base_strength = v;
            }
        }
        // Each squad player gets his own row's strength: the rows leave out empty and unknown ids.
        for (std::size_t i = 0; i < squad.size(); ++i) {
            const auto row = season::overview_row(overview, squad, i);
            if (!row || *row >= strengths.size() || squad[i] >= world.players.size()) continue;
            // The record field is one byte, so the strength is limited to 0..255: 300 is stored as
            // 255 and -4 as 0, while the overview keeps the full number.
            world.players[squad[i]].put_at<records::U8>(
                813, static_cast<std::uint8_t>(std::clamp(strengths[*row], 0, 255)), "base_strength");
        }
    }
}

void refresh_club_overviews(GameState& game) {
    game.current_human = 0;
    for (auto& [key, overview] : game.club_overviews) {
        // Replaces the whole history with a single entry for the current line-up; older entries
        // are dropped.
        overview.history.assign(1, lineup_averages(overview.lineup, overview.squad_values));
    }
}

std::uint16_t calendar_dialog(const GameState& game) {
    const auto with_club = std::count_if(game.humans.begin(), game.humans.end(),
                                         [](const HumanManager& h) { return h.has_club != 0; });
    // Two humans with a club give 1002, none gives 1000, and more than four still give 1004.
    return static_cast<std::uint16_t>(1000 + std::min<std::ptrdiff_t>(with_club, 4));
}

// Carries out the human's planner entry for today. It sets the pending message where one is due
// and returns a request only when a dialog must be shown; the caller sends it after releasing the
// lock. The human index must be valid, as it is not tested here.
std::optional<CycleRequest> day_event(GameState& game, World& world, const WeekSteps& steps, std::size_t h) {
    game.current_human = h;
    // Only the first human clears the argument, so a message set for one human survives the calls
    // for those after him on the same day.
    if (h == 0) game.message_argument.reset();
    const HumanManager& human = game.humans[h];
    const std::string last_name = human.last_name;
    const auto slot = world_reads::human_slot(world, h);
    if (!slot || *slot >= world.planners.size()) return std::nullopt;
    // The day is limited to 1000 before it is narrowed to int. The kind lies in bits 32 to 39 of
    // the head and the player in the low 16: 0x0B0000002A is kind 11 for player 42.
    const std::uint64_t head = world.planners[*slot].entry_head(static_cast<int>(std::min<std::uint64_t>(game.day, 1000)));
    const auto kind = static_cast<std::uint8_t>(head >> 32);
    const auto player = static_cast<std::uint16_t>(head & 0xFFFF);
    if (player == 0) return std::nullopt;

    auto set_message = [&](std::uint16_t text, std::string argument) {
        game.message_text = text;
        game.message_argument = std::move(argument);
    };
    ClubOverview* overview = nullptr;
    if (human.has_club != 0) {
        auto it = game.club_overviews.find(ClubKey{human.country, human.club});
        if (it != game.club_overviews.end()) overview = &it->second;
    }
    // No row if the human has no club, the club has no overview or the player is not in its squad.
    const std::optional<std::size_t> row = overview ? squad_row_of(*overview, player) : std::nullopt;

    if (kind == 15) {
        if (row) set_message(kTextPlayerNews, player_surname(world, player));
        return std::nullopt;
    }
    // Handled before the row test below, because this player is looked up in the two groups and
    // not in the overview.
    if (kind == 16) {
        const Manager& m = world.managers.at(*slot);
        const auto groups = steps.amateur_slots(world, m.club_country(), m.club_number());
        const auto in = [player](const std::vector<std::uint16_t>& g) {
            return std::find(g.begin(), g.end(), player) != g.end();
        };
        if (in(groups.first) || in(groups.second)) set_message(kTextPlayerNews, player_surname(world, player));
        return std::nullopt;
    }
    // The kinds below need a player of the squad; kind 11 also uses the row to reach his notes and
    // values.
    if (!row) return std::nullopt;
    if (kind == 11) {
        if (player >= world.players.size()) return std::nullopt;
        Player& p = world.players[player];
        const Treatment t = steps.treat_injured(p, game.rng, overview->squad_notes[*row].injury);
        // Read after the treatment, so that the overview takes over the value the record holds
        // now.
        const std::uint8_t value = p.get_at<records::U8>(630, "value_630");
        if (*row < overview->squad_values.size()) overview->squad_values[*row].condition = value;
        set_message(kTextInjury, last_name);
        // Up to day 41 the dialog appears only in option mode 5, from day 42 in every mode.
        // Without it the message alone remains.
        if (world.globals.option_mode() == kOptionModeAlways || game.day > 41) {
            return CycleRequest{kDialogMedical, args::Medical{player, t.flag, t.outcome}};
        }
        return std::nullopt;
    }
    if (kind == 25) {
        set_message(kTextTalk, last_name);
        return CycleRequest{kDialogTalk, args::Number{player}};
    }
    return std::nullopt;
}

// Settles the queued career ends in one locked pass: scores into the highscore files, manager
// slots released, humans removed, files queued. The result says whether highscores should be shown
// and whether any human is left to play on.
CareerCheck finish_career(const BaseData& base, StateMutex& state, const WeekSteps& steps) {
    auto s = state.lock();
    std::vector<std::pair<std::uint64_t, std::int32_t>> ends;
    // Emptying the queue at once means that a second call does not score the same ends again.
    ends.swap(s->career_ends);
    if (!s->game) return {false, true};
    GameState& game = *s->game;
    if (ends.empty()) return {false, !game.humans.empty()};

    // Newest contents per file, so that a second career ending in the same call builds on the
    // table with the first one in it. The separate list keeps the order in which the files were
    // first produced.
    std::map<std::string, std::vector<std::uint8_t>> produced;
    std::vector<std::string> produced_order;
    if (s->world) {
        World& world = *s->world;
        std::vector<std::optional<std::size_t>> slots;
        // Looked up for all ends before anything changes: the code below clears slot entries and
        // erases humans, after which the indexes would no longer fit.
        for (const auto& end : ends) slots.push_back(world_reads::human_slot(world, end.first));

        const auto table = world.globals.get_at<records::U16>(62, "highscore_table");
        const Date today = calendar::current_date(game);
        for (std::size_t i = 0; i < ends.size(); ++i) {
            // A table number above 9 only skips the score; the slot is still released below.
            if (!slots[i] || table > 9) continue;
            const Manager& m = world.managers.at(*slots[i]);
            const std::string name = highscore::table_file(table);
            std::vector<std::uint8_t> current;
            // The newest version wins: first this call's own result, then a file still waiting to
            // be written, last the one on disk. Reading the disk first would lose entries that are
            // queued but not yet written.
            if (auto it = produced.find(name); it != produced.end()) {
                current = it->second;
            } else if (auto pending = std::find_if(s->pending_files.begin(), s->pending_files.end(),
                                                   [&](const PendingFile& f) { return f.name == name; });
                       pending != s->pending_files.end()) {
                current = pending->bytes;
            } else {
                // Where the installation holds it, in whatever case: the exit writes it back there.
                const auto path = files::path_ignoring_case(base.game_dir, name);
                current = path ? read_whole_file(*path) : std::vector<std::uint8_t>{};
            }
            // Manager numbers count from 1, slots from 0.
            const auto number = static_cast<std::uint16_t>(*slots[i] + 1);
            std::int64_t score = 0;
            for (std::int32_t v : steps.evaluate_manager(world, m, number)) score += v;
            HighscoreEntry entry{table, current, &m, score, static_cast<std::uint32_t>(m.age_on(today)), ends[i].second};
            // Without returned contents the file stays as it is and is not queued.
            if (auto contents = steps.insert_highscore(entry)) {
                if (!produced.count(name)) produced_order.push_back(name);
                produced[name] = std::move(*contents);
            }
        }

        // Runs after all scores are in, since it changes globals, managers and teams that the
        // evaluation is handed through the world.
        for (const auto& slot : slots) {
            if (!slot) continue;
            const auto number = static_cast<std::int16_t>(*slot + 1);
            Globals& g = world.globals;
            auto order = g.get_at<records::I16s<4>>(10, "turn_order");
            auto found = std::find(order.begin(), order.end(), number);
            if (found != order.end()) {
                // Closes the gap and marks the free end with -1: removing 2 from 1, 2, 3, 4 leaves
                // 1, 3, 4, -1.
                std::copy(found + 1, order.end(), found);
                order.back() = -1;
                g.put_at<records::I16s<4>>(10, order, "turn_order");
                // Two bytes per slot from offset 20 on, so slot 3 lies at 26.
                g.put_at<records::I16>(20 + 2 * static_cast<std::int64_t>(*slot), 0, "human_slots");
            }
            const auto seasons = g.get_at<records::U16>(70, "career_count");
            // Stops at 0, as an unsigned count would wrap to 65535.
            g.put_at<records::U16>(70, seasons == 0 ? 0 : static_cast<std::uint16_t>(seasons - 1), "career_count");
            for (Manager& m : world.managers) {
                // Clears this manager's number from whichever records hold it, so that none still
                // refers to the slot just released.
                if (m.get_at<records::U16>(432, "career_end") == static_cast<std::uint16_t>(number)) {
                    m.put_at<records::U16>(432, 0, "career_end");
                }
            }
            for (Team& t : world.teams) {
                // Teams hold the number negated: slot 1 is number 2 and is stored as -2.
                if (t.get_at<records::I16>(142, "career_end") == -number) {
                    t.put_at<records::U16>(142, 0, "career_end");
                    t.put_at<records::U16>(144, 0, "career_end");
                }
            }
        }
    }

    // The set removes duplicate ends and sorts the indexes. Erasing from the highest down keeps
    // the smaller ones valid: with 1 and 3, human 3 goes first and 1 still means the same human.
    std::set<std::uint64_t> leaving;
    for (const auto& end : ends) leaving.insert(end.first);
    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it) {
        if (*it >= game.humans.size()) continue;
        // A copy, because the club key is needed after the entry is erased.
        const HumanManager human = game.humans[*it];
        game.humans.erase(game.humans.begin() + static_cast<std::ptrdiff_t>(*it));
        if (human.has_club != 0) game.club_overviews.erase(ClubKey{human.country, human.club});
    }
    // Fewer humans may be left than the index allows for, so it is pulled back to the last one, or
    // to 0 when the list is empty.
    game.current_human = game.humans.empty() ? 0 : std::min<std::uint64_t>(game.current_human, game.humans.size() - 1);
    for (const auto& name : produced_order) queue_file(*s, name, produced[name]);
    return {true, !game.humans.empty()};
}

// The loop object lives for this one call, and env must last as long.
bool run_game(const GameEnvironment& env, bool show_overlay) { return WeekLoop(env).run(show_overlay); }

bool run_game(GameCycleContext& context, bool show_overlay) {
    // Never destroyed: the detached cycle thread may still be inside a step when the process
    // exits and runs its static destructors.
    static const WeekSteps& steps = *new WeekSteps(default_week_steps());
    // Binds the loop to the live context: questions go through exchange, which gets the context by
    // reference. The environment is a local that lasts until run_game returns, as WeekLoop needs.
    GameEnvironment env{*context.base, *context.state,
                        [&context](CycleRequest r) { return exchange(context, std::move(r)); }, steps};
    return run_game(env, show_overlay);
}

}  // namespace qz::cycle
