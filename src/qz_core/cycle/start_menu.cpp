/*
 * Runs the start menu as a loop of dialogs: each choice leads into a branch, and the branch
 * reports whether to show the menu again or to end because the host is gone. Dialogs get a request
 * through `env.ask` and leave their input in the shared state, which the branches read back
 * afterwards. The lock is taken in short blocks and never held while a dialog or the game itself
 * runs. A loaded save is first built up completely outside the shared state and only then put into
 * it. A new game instead goes on to `start_careers`, where humans with job offers pick their
 * clubs.
 */
#include "qz_core/cycle/start_menu.hpp"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "qz_core/cycle/saves_folder.hpp"
#include "qz_core/cycle/new_game.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_core/cycle/season_start.hpp"
#include "qz_core/log.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_files/files.hpp"
#include "qz_files/qtx.hpp"

namespace qz::cycle {
namespace {

constexpr std::uint16_t kDialogStartMenu = 9;
constexpr std::uint16_t kDialogRules = 140;
constexpr std::uint16_t kDialogHumans = 209;
constexpr std::uint16_t kDialogName = 212;
constexpr std::uint16_t kDialogClubChoice = 304;
constexpr std::uint16_t kDialogClubDetails = 352;
constexpr std::uint16_t kDialogTrainer = 374;
constexpr std::uint16_t kDialogBirthDate = 491;
constexpr std::uint16_t kDialogConfirm = 256;
constexpr std::uint16_t kDialogSavedGames = 424;
constexpr std::uint16_t kDialogNetwork = 474;
constexpr std::uint16_t kDialogNetworkDate = 473;
constexpr std::uint16_t kDialogNetworkStub = 416;
constexpr std::uint16_t kStartMenuHighscoresDialog = 95;
constexpr std::uint16_t kDialogJobList = 99;
constexpr std::uint16_t kDialogJobDetails = 103;
constexpr std::uint16_t kDialogJobGone = 102;
constexpr std::uint16_t kDialogJobTaken = 104;
constexpr std::uint16_t kDialogMessage = 380;
constexpr std::uint16_t kTextNoJob = 5053;
// This program's own notice after a confirmed new game: nothing makes the world of clubs and
// players a new game would play in, so the game is left for the start menu.
constexpr const char* kNewGameNeedsAWorld =
    "Ein neues Spiel braucht eine Welt aus Vereinen und Spielern, die diese Version noch nicht anlegen kann. "
    "Bitte einen Spielstand laden.";

constexpr std::uint16_t kFirstWeekMarker = 998;
constexpr std::size_t kFirstWeekOffset = 1514;

CycleRequest start_menu_plain(std::uint16_t dialog) { return CycleRequest{dialog, args::Plain{}}; }

// Where a branch goes next.
enum class Next { StartMenu, End };

// Asks for a dialog: none when the host is gone, else whether the answer was `Done`.
std::optional<bool> ask_done(const StartEnvironment& env, std::uint16_t dialog) {
    // An empty answer is kept apart from a refusal throughout: the first ends the whole menu, the
    // second only leaves the current branch.
    const auto answer = env.ask(start_menu_plain(dialog));
    if (!answer) return std::nullopt;
    return std::holds_alternative<answer::Done>(*answer);
}

// Asks and turns the answer into "go on" (nothing) or where to go instead.
std::optional<Next> step(const StartEnvironment& env, std::uint16_t dialog) {
    // An empty result means go on, so callers return only when there is a value in it.
    const auto done = ask_done(env, dialog);
    if (!done) return Next::End;
    if (!*done) return Next::StartMenu;
    return std::nullopt;
}

Next after_game(const StartEnvironment& env, bool show_overlay) {
    // A true result from the game ends the menu as well; false brings it back.
    return env.run_game(show_overlay) ? Next::End : Next::StartMenu;
}

Next stub(const StartEnvironment& env) { return network_game_stub(env) ? Next::End : Next::StartMenu; }

// The dialog requests for a human carry no number, so the index in the shared setup tells whose
// turn it is. It must be set before each dialog is asked for.
void set_setup_human(const StartEnvironment& env, std::size_t i) {
    auto s = env.state.lock();
    s->setup.current_human = i;
}

Next new_game(const StartEnvironment& env) {
    {
        auto s = env.state.lock();
        s->start_mode = 0;
        // A fresh setup drops whatever an earlier, abandoned attempt had entered.
        s->setup = NewGameSetup{};
    }
    for (const std::uint16_t dialog : {kDialogRules, kDialogHumans}) {
        if (auto next = step(env, dialog)) return *next;
    }
    std::size_t humans = 0;
    CareerKind kind = CareerKind::RealManager;
    {
        auto s = env.state.lock();
        // The number of humans is known only after the dialogs above. It is copied out so that the
        // loops can run without the lock.
        humans = s->setup.humans.size();
    }
    for (std::size_t i = 0; i < humans; ++i) {
        set_setup_human(env, i);
        if (auto next = step(env, kDialogName)) return *next;
    }
    {
        auto s = env.state.lock();
        kind = s->setup.career_kind;
    }
    // For a real manager the club dialogs are left out altogether.
    if (kind != CareerKind::RealManager) {
        for (std::size_t i = 0; i < humans; ++i) {
            set_setup_human(env, i);
            if (auto next = step(env, kDialogClubChoice)) return *next;
            bool chose_club = false;
            {
                auto s = env.state.lock();
                const auto& setup = s->setup;
                // The choice is read back after the dialog has closed, with the index checked
                // against the list; only a human who chose a club is shown the details.
                chose_club = setup.current_human < setup.humans.size() && setup.humans[setup.current_human].choose_club;
            }
            if (chose_club) {
                if (auto next = step(env, kDialogClubDetails)) return *next;
            }
        }
    }
    for (std::size_t i = 0; i < humans; ++i) {
        set_setup_human(env, i);
        for (const std::uint16_t dialog : {kDialogTrainer, kDialogBirthDate}) {
            if (auto next = step(env, dialog)) return *next;
        }
    }
    // Nothing of the running game has been touched up to here, so turning back leaves an earlier
    // game and world in place.
    switch (confirm_new_game(env)) {
        case 0: return Next::StartMenu;
        case 2: return Next::End;
        default: break;
    }
    const std::uint64_t seed = env.seed();
    {
        auto s = env.state.lock();
        newgame::log_new_game(env.base, s->setup);
        s->game = newgame::start_new_game(env.base, s->setup, seed, env.steps);
        // A new game has no world of its own; the world of an earlier load must not run (and be
        // auto-saved) with it.
        s->world.reset();
        start_game_clock(s->play_time, nullptr);
    }
    // True means that the host went away during the job dialogs, not that a career was begun.
    if (start_careers(env)) return Next::End;
    // Its weeks would run on no clubs and no players: the game ends here, with a word why.
    logger("qz_core::cycle")->warn("{}", kNewGameNeedsAWorld);
    if (!env.ask(CycleRequest{kDialogMessage, args::Message{kNewGameNeedsAWorld}})) return Next::End;
    {
        auto s = env.state.lock();
        s->game.reset();
    }
    return Next::StartMenu;
}

// Called with choice 1 for a plain load and 3 for the network list. Every failure on the way is
// logged and leads back to the menu, with the game and world in the shared state unchanged.
Next load_game(const StartEnvironment& env, std::uint8_t choice) {
    {
        auto s = env.state.lock();
        s->start_mode = choice;
    }
    if (auto next = step(env, kDialogSavedGames)) return *next;
    std::string name;
    bool network = false;
    {
        auto s = env.state.lock();
        // The mode is read again instead of using `choice`, so what counts is the state as the
        // dialog left it.
        network = s->start_mode == 3;
        if (!network) name = s->save_name.value_or("");
    }
    // The saved-game list of the network game leads to the stub, never to a load.
    if (network) return stub(env);
    {
        auto log = logger("qz_core::cycle");
        // Made beforehand for the log, since a name that is turned down yields no path to show.
        const std::string shown = files::display(saves_folder(env.base.game_dir) / fmt::format("{}.qtx", name));
        auto path = savegame_path(env.base.game_dir, name);
        if (!path) {
            log->warn("{}: {}", shown, path.error().message);
            return Next::StartMenu;
        }
        auto save = QtxSave::read(*path);
        if (!save) {
            log->warn("{}: {}", files::display(*path), save.error().message);
            return Next::StartMenu;
        }
        auto world = World::from_save(std::move(*save));
        if (!world) {
            log->warn("{}: {}", files::display(*path), world.error().message);
            return Next::StartMenu;
        }
        // The generator starts from a new seed and not from the save, so the same save can play on
        // differently after each load.
        const GameRng seeded = GameRng::from_seed(env.seed());
        GameState game = game_state_from_world(*world, env.base, seeded.s1, seeded.s2, env.steps);
        const Date date = calendar::date_of_day(game.season_year, game.day);
        log->info("Spielstand \"{}\" geladen: Tag {}, {:04}-{:02}-{:02}", name, game.day, date.year, date.month,
                  date.day);
        {
            auto s = env.state.lock();
            // The order matters: the clock still reads the local world, which is moved away in the
            // next step. The game was built from that world before the lock was taken.
            s->game = std::move(game);
            start_game_clock(s->play_time, &*world);
            s->world = std::move(*world);
        }
        return after_game(env, false);
    }
}

Next network_game(const StartEnvironment& env, std::uint8_t choice) {
    {
        auto s = env.state.lock();
        s->start_mode = choice;
    }
    if (auto next = step(env, kDialogNetwork)) return *next;
    std::uint8_t mode = 0;
    {
        auto s = env.state.lock();
        // As with loading, the mode counts as the dialog left it: entering with 2 leads to the
        // date dialog only if it is still 2.
        mode = s->start_mode;
    }
    if (mode == 2) {
        if (auto next = step(env, kDialogNetworkDate)) return *next;
    }
    return stub(env);
}

}  // namespace

void run_start_menu(const StartEnvironment& env) {
    for (;;) {
        const auto answer = env.ask(start_menu_plain(kDialogStartMenu));
        if (!answer) return;
        const auto* choice = std::get_if<answer::Choice>(&*answer);
        // An answer that is no choice just shows the menu again, while a choice above 5 leaves it.
        if (choice == nullptr) continue;
        Next next = Next::StartMenu;
        switch (choice->value) {
            case 0: next = new_game(env); break;
            case 1: next = load_game(env, 1); break;
            case 2: next = network_game(env, 2); break;
            case 3: next = load_game(env, 3); break;
            case 4: next = network_game(env, 4); break;
            case 5: next = env.ask(start_menu_plain(kStartMenuHighscoresDialog)) ? Next::StartMenu : Next::End; break;
            default: return;
        }
        if (next == Next::End) return;
    }
}

// Three outcomes as numbers: 0 for no, 1 for yes, 2 when the host is gone.
int confirm_new_game(const StartEnvironment& env) {
    const auto done = ask_done(env, kDialogConfirm);
    if (!done) return 2;
    return *done ? 1 : 0;
}

// Returns true only when the host is gone. Both kinds of answer lead back to the menu, and `Done`
// leaves a line in the log besides.
bool network_game_stub(const StartEnvironment& env) {
    const auto done = ask_done(env, kDialogNetworkStub);
    if (!done) return true;
    if (*done) {
        logger("qz_core::cycle")->info("{}: here the game itself would begin; back to the start menu", "Netzwerkspiel");
    }
    return false;
}

Result<std::filesystem::path> savegame_path(const std::filesystem::path& game_dir, std::string_view name) {
    const std::string file_name = fmt::format("{}.qtx", name);
    // The joined path serves only as a check of the name, and its error is handed on. The path
    // returned comes from the folder search, so its spelling can differ.
    if (auto checked = files::join_plain(game_dir / "saves", file_name); !checked) return checked;
    // The saved-games list names a game by its stem: "SAVES/SPIEL.QTX" is found as the folder
    // spells it.
    return saves_file(game_dir, file_name);
}

GameState game_state_from_world(const World& world, const BaseData& base, std::int64_t first_state,
                                std::int64_t second_state, const StartSteps& steps) {
    GameState game;
    const auto slots = world.globals.human_slots();
    for (std::size_t k = 0; k < slots.size(); ++k) {
        // Empty slots are skipped and the humans close up: slots 1, 0, 2 give humans 0 and 1, read
        // from slots 0 and 2. The record must therefore be read by `k`, not by the human's index.
        if (slots[k] > 0) game.humans.push_back(steps.human_from_manager(world, k, base));
    }
    for (const HumanManager& human : game.humans) {
        if (auto entry = steps.club_overview_entry(world, base, human)) {
            // Two humans can lead to the same club; the overview made for the first is then kept.
            game.club_overviews.try_emplace(entry->first, std::move(entry->second));
        }
    }
    for (const HumanManager& human : game.humans) {
        // The first human with a club sets the game's country. If nobody has one, the default of
        // `GameState` remains.
        if (human.has_club == 1) {
            game.country = human.country;
            break;
        }
    }
    game.day = world.globals.season_day();
    game.rng = GameRng::from_states(first_state, second_state);
    game.season_year = world.globals.season_year();
    game.first_week = world.globals.get_at<records::U16>(kFirstWeekOffset, "first_week_marker") == kFirstWeekMarker;
    // Every save is made before the weekly steps of the week that follows it (in the office, or at
    // the end of a week's last day), so the game that made it runs them next: a loaded game runs
    // them too, or it would play on without a week of transfers, youth, friendlies and stock.
    game.skip_weekly = 0;
    return game;
}

// Returns true when the host is gone and false when there is no game or no human has offers left.
// Each round takes the first human with offers; taking a club or giving up clears his list, which
// is how the loop gets to the next human.
bool start_careers(const StartEnvironment& env) {
    for (;;) {
        std::uint64_t row = 0;
        {
            auto s = env.state.lock();
            if (!s->game) return false;
            auto& humans = s->game->humans;
            std::size_t h = 0;
            while (h < humans.size() && humans[h].job_offers.empty()) ++h;
            if (h == humans.size()) return false;
            s->game->current_human = h;
        }
        for (;;) {
            auto list = env.ask(CycleRequest{kDialogJobList, args::Job{row}});
            if (!list) return true;
            const auto* choice = std::get_if<answer::Choice>(&*list);
            // Leaving the list without a choice turns down all offers of this human.
            if (choice == nullptr) {
                clear_job_rows(env.state);
                break;
            }
            // The row outlives this round, so the list opens again on the offer last looked at.
            row = choice->value;
            auto details = env.ask(CycleRequest{kDialogJobDetails, args::Job{row}});
            if (!details) return true;
            if (std::holds_alternative<answer::Done>(*details)) {
                {
                    auto s = env.state.lock();
                    // Game, human and row are all checked again, because the lock was free while
                    // the dialogs were open and the state may have changed.
                    if (s->game && s->game->current_human < s->game->humans.size()) {
                        GameState& game = *s->game;
                        const std::size_t h = static_cast<std::size_t>(game.current_human);
                        if (row < game.humans[h].job_offers.size()) {
                            const JobOffer offer = game.humans[h].job_offers[row];
                            season::take_club(game, env.base, env.steps, h, offer.nation_row, offer.club_slot);
                        }
                    }
                }
                if (!env.ask(start_menu_plain(kDialogJobTaken))) return true;
                break;
            }
            // Runs `pick` on the current human's offers under the lock and hands back only a row
            // number, so no reference into the list is used after the lock is released.
            auto open_row = [&](auto pick) -> std::optional<std::uint64_t> {
                auto s = env.state.lock();
                if (!s->game || s->game->current_human >= s->game->humans.size()) return std::nullopt;
                return pick(s->game->humans[s->game->current_human].job_offers);
            };
            const bool still_open = open_row([row](const std::vector<JobOffer>& offers) -> std::optional<std::uint64_t> {
                                        if (row < offers.size() && offers[row].open) return row;
                                        return std::nullopt;
                                    }).has_value();
            // The details were closed without taking an offer that can still be had, so this is
            // only a step back to the list.
            if (still_open) continue;
            if (!env.ask(start_menu_plain(kDialogJobGone))) return true;
            const auto first_open = open_row([](const std::vector<JobOffer>& offers) -> std::optional<std::uint64_t> {
                for (std::size_t i = 0; i < offers.size(); ++i) {
                    if (offers[i].open) return i;
                }
                return std::nullopt;
            });
            // After an offer has gone, the list moves to the first one still open: with rows 0 and
            // 1 closed and row 2 open, it opens on row 2.
            if (first_open) {
                row = *first_open;
                continue;
            }
            if (!env.ask(CycleRequest{kDialogMessage, args::Text{kTextNoJob}})) return true;
            // With no open offer left, the closed rows must go too, or the outer loop would find
            // this human again.
            clear_job_rows(env.state);
            break;
        }
    }
}

}  // namespace qz::cycle
