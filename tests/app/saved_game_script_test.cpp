// Saving and loading a game through the program is invisible to the game that plays on: what
// the player did in the office comes back with the loaded save, and a game loaded from a save
// plays on as the game that made it, down to its draws and its next save's bytes.
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/files.hpp"
#include "qz_files/qtx.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "script_host.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace saved_game_script_test {

namespace fs = std::filesystem;

constexpr std::uint16_t kOffice = 147;
constexpr std::uint16_t kFirstPlace = 2510;
constexpr std::array<std::uint16_t, 6> kOwnStrengths{2549, 2550, 2551, 2552, 2555, 2553};
constexpr std::uint16_t kTeamValue = 2556;

// What the office shows of the line-up: the title of each starting place's card (empty for a
// free place), the own club's strength texts and the line-up's team value.
struct OfficeLineup {
    std::array<std::string, 11> places;
    std::array<std::string, 6> strengths;
    std::string team_value;
    friend bool operator==(const OfficeLineup&, const OfficeLineup&) = default;
};

void saved_game_age_the_demo(const fs::path& game);
void saved_game_auto_save_on(const fs::path& game);

OfficeLineup shown_lineup(const ScriptHost& run) {
    OfficeLineup shown;
    const qz::ScreenHost& host = run.runner->host();
    const qz::View& view = host.top_view();
    EXPECT_EQ(view.dialog, kOffice);
    const qz::DialogTemplate& d = *run.game->dialog(kOffice);
    for (std::size_t k = 0; k < shown.places.size(); ++k) {
        const auto* tip = qz::screen::control_state<qz::widget::Tip>(d, view, static_cast<std::uint16_t>(kFirstPlace + k));
        if (tip != nullptr && tip->content) shown.places[k] = tip->content->title;
    }
    for (std::size_t k = 0; k < kOwnStrengths.size(); ++k) {
        if (const auto at = qz::screen::control_index(d, kOwnStrengths[k])) shown.strengths[k] = view.control_text(*at);
    }
    if (const auto at = qz::screen::control_index(d, kTeamValue)) shown.team_value = view.control_text(*at);
    return shown;
}

std::string shown_text(const OfficeLineup& shown) {
    return fmt::format("places [{}], strengths [{}], team value {}", fmt::join(shown.places, "|"),
                       fmt::join(shown.strengths, "|"), shown.team_value);
}

// A player's way through the office: a squad row dragged onto a free place of the pitch, the game
// saved under a new name from the game menu, the start menu, and that save loaded. The office of
// the loaded game shows him on his place and the team value of the changed line-up.
TEST(SavedGameProgram, APlayerDraggedOntoThePitchIsOnHisPlaceInTheLoadedSave) {
    ScriptHost run;
    ASSERT_TRUE(run.runner);
    saved_game_age_the_demo(run.dir.path());
    const auto lines = [&] { return fmt::format("{}", fmt::join(run.runner->lines(), "\n")); };
    ASSERT_EQ(run.play("seed 7\nuntil dialog 9\nnow choose 9001 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                       "until dialog 147\n"),
              "")
        << lines();
    const OfficeLineup loaded_demo = shown_lineup(run);
    ASSERT_EQ(run.play("now drag at 29 339 to 263 184\n"), "") << lines();
    const OfficeLineup changed = shown_lineup(run);
    std::size_t placed = 0;
    for (std::size_t k = 0; k < changed.places.size(); ++k) {
        if (loaded_demo.places[k].empty() && !changed.places[k].empty()) ++placed;
    }
    ASSERT_EQ(placed, 1u) << shown_text(loaded_demo) << "\n" << shown_text(changed);
    // The demo's line-up is worth 17.0; with the player placed it is worth 16.8.
    EXPECT_EQ(loaded_demo.team_value, "17.0");
    ASSERT_EQ(changed.team_value, "16.8") << shown_text(changed);

    ASSERT_EQ(run.play("now click bar 17\nuntil dialog 302\nnow choose 4035 2\nuntil dialog 489\n"
                       "now type 1866 Aufst; ok\nuntil dialog 302\non 384 press 4741\nnow choose 4035 3\n"
                       "until dialog 9\nnow choose 9001 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                       "until dialog 147\n"),
              "")
        << lines();
    EXPECT_EQ(shown_lineup(run), changed) << shown_text(shown_lineup(run));
}

// The standing answers of a player who plays on: the calendar and the week overlay go on by
// themselves, a question is answered yes, a talk and the year review are closed.
constexpr const char* kSavedGameAnswers = "seed 7\non 2 wait\non 381 wait\non 384 press 4741\non 461 ok\non 417 ok\n";
// The start menu's load entry and the newest saved game, up to its office.
constexpr const char* kSavedGameLoad = "until dialog 9\nnow choose 9001 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                                       "until dialog 147\n";
// The game's random generator put into one state at the office, for both runs alike.
constexpr const char* kSavedGameMark = "now random 12345 67890\n";

// A change on each office screen that keeps one, from the office back to it: a squad row dragged
// onto a free place, the bench filled ("Ersatzbank"), a formation applied, a tactic switched, the
// season plan given a program for this week and the next, the week's training given a program, an
// individual plan group switched, a ticket price of the calculation pages raised.
constexpr const char* kSavedGameChanges =
    "now drag at 29 339 to 263 184\n"
    "now choose 2572 1\n"
    "now choose 5266 1\nuntil dialog 244\nnow choose 3386 2; ok\nuntil dialog 147\n"
    "now click bar 2\nuntil dialog 271\nnow choose 3742 1\nnow click bar 0\nuntil dialog 147\n"
    "now click bar 3\nuntil dialog 345\nnow row 4407 14\nnow choose 5035 1\nnow choose 5035 2\nnow click bar 0\n"
    "until dialog 147\n"
    "now click bar 4\nuntil dialog 346\nnow choose 5035 3\nnow click bar 0\nuntil dialog 147\n"
    "now click bar 5\nuntil dialog 347\nnow click 4782\nnow click bar 0\nuntil dialog 147\n"
    "now click bar 9\nuntil dialog 417\nnow press 5768\nuntil dialog 448\nnow slide 5671 0\nuntil dialog 137\n"
    "now spin 2423 up\nnow ok\nuntil dialog 417\nnow click bar 0\nuntil dialog 147\n";

// The game saved from the office's game menu under `name`, back at the menu hub.
std::string saved_game_save_as(const std::string& name) {
    return fmt::format("now click bar 17\nuntil dialog 302\nnow choose 4035 2\nuntil dialog 489\n"
                       "now type 1866 {}; ok\nuntil dialog 302\n",
                       name);
}

// From the office: weeks played up to the office of `day`, and the game saved there as "Ende".
std::string saved_game_play_on(std::uint64_t day) {
    return fmt::format("on 147 click bar 18\nuntil day {}\nuntil dialog 147\n{}", day, saved_game_save_as("Ende"));
}

// A program run of a script on a copy of the demo installation.
struct SavedGameRun {
    ProgramRun run;
    std::vector<std::string> draws;  // one line per draw
    std::vector<std::uint8_t> last_save;  // "Ende.qtx", empty when there is none
};

std::vector<std::string> saved_game_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

SavedGameRun saved_game_play(ProgramGame& inst, const std::string& name, const std::string& script) {
    const fs::path file = inst.dir.write(name + ".txt", script);
    auto [run, draws] = play_program_script(inst.dir.path(), file.string(), inst.game, name);
    SavedGameRun out{std::move(run), saved_game_lines(draws), {}};
    if (auto bytes = qz::files::read_file(inst.game / "saves" / "Ende.qtx")) out.last_save = std::move(*bytes);
    return out;
}

// The demo installation whose own saved game is a day older than any save a run writes, so
// that the saved-games list shows a run's save first.
void saved_game_age_the_demo(const fs::path& game) {
    const fs::path demo = game / "saves" / (std::string(qz::testkit::kSmallSaveName) + ".qtx");
    fs::last_write_time(demo, fs::last_write_time(demo) - std::chrono::hours(24));
}

// The transcript from the office where the generator was put into its state.
std::string saved_game_from_mark(const std::string& transcript) {
    const auto at = transcript.rfind("Random(12345, 67890)");
    return at == std::string::npos ? std::string("no mark in:\n") + transcript : transcript.substr(at);
}

// The draws of `whole` after the first `before` ones, which its run shares with a shorter one.
std::vector<std::string> saved_game_draws_after(const std::vector<std::string>& whole, std::size_t before) {
    if (before > whole.size()) return {"the run drew less than its beginning"};
    return {whole.begin() + static_cast<std::ptrdiff_t>(before), whole.end()};
}

// The running game of a script host at the end of its script.
qz::GameState saved_game_state(ScriptHost& run) {
    auto s = run.runner->host().state()->lock();
    EXPECT_TRUE(s->game);
    return s->game ? *s->game : qz::GameState{};
}

// What a save carries of a running game is the same in `loaded` as in `kept`: each club overview's
// line-up, designations, tactics, duties, training and plans and the values its records add, and
// each manager's season plan, formations and training programs.
void saved_game_expect_the_same_game(const qz::GameState& kept, const qz::GameState& loaded) {
    ASSERT_EQ(loaded.club_overviews.size(), kept.club_overviews.size());
    for (const auto& [key, overview] : kept.club_overviews) {
        const auto found = loaded.club_overviews.find(key);
        ASSERT_NE(found, loaded.club_overviews.end());
        const qz::ClubOverview& again = found->second;
        EXPECT_EQ(again.lineup.places, overview.lineup.places);
        EXPECT_EQ(again.lineup.substitutes, overview.lineup.substitutes);
        EXPECT_EQ(again.lineup.coordinates, overview.lineup.coordinates);
        EXPECT_EQ(again.designations, overview.designations);
        EXPECT_EQ(again.settings, overview.settings);
        EXPECT_EQ(again.duty_lists, overview.duty_lists);
        EXPECT_EQ(again.training_week, overview.training_week);
        EXPECT_EQ(again.plan_slots, overview.plan_slots);
        EXPECT_EQ(again.formation_index, overview.formation_index);
        EXPECT_EQ(again.marking_words, overview.marking_words);
        EXPECT_EQ(again.words_416, overview.words_416);
        EXPECT_EQ(again.training_word, overview.training_word);
        EXPECT_EQ(again.formation_variant, overview.formation_variant);
        EXPECT_EQ(again.training_byte, overview.training_byte);
    }
    ASSERT_EQ(loaded.humans.size(), kept.humans.size());
    for (std::size_t h = 0; h < kept.humans.size(); ++h) {
        const qz::HumanManager& a = kept.humans[h];
        const qz::HumanManager& b = loaded.humans[h];
        ASSERT_EQ(b.week_plans.size(), a.week_plans.size());
        for (std::size_t w = 0; w < a.week_plans.size(); ++w) {
            EXPECT_EQ(b.week_plans[w].template_number, a.week_plans[w].template_number) << w;
            EXPECT_EQ(b.week_plans[w].player, a.week_plans[w].player) << w;
            EXPECT_EQ(b.week_plans[w].done, a.week_plans[w].done) << w;
        }
        ASSERT_EQ(b.formations.size(), a.formations.size());
        for (std::size_t f = 0; f < a.formations.size(); ++f) EXPECT_EQ(b.formations[f].settings, a.formations[f].settings) << f;
        ASSERT_EQ(b.plan_templates.size(), a.plan_templates.size());
        for (std::size_t t = 0; t < a.plan_templates.size(); ++t) {
            EXPECT_EQ(b.plan_templates[t].settings, a.plan_templates[t].settings) << t;
        }
    }
}

// The office changes made (a) and kept in the running game, and (b) saved from that office and
// the save loaded through the start menu: the loaded game holds every change, in its club
// overview as in its managers' plans, formations and programs. Only the history of the line-up's
// daily averages starts afresh with a load.
TEST(SavedGameProgram, AGameLoadedFromAnOfficeSaveHoldsEveryChangeOfThatOffice) {
    const std::string head = std::string(kSavedGameAnswers) + kSavedGameLoad + kSavedGameChanges;
    ScriptHost straight;
    ScriptHost reloaded;
    ASSERT_TRUE(straight.runner && reloaded.runner);
    saved_game_age_the_demo(straight.dir.path());
    saved_game_age_the_demo(reloaded.dir.path());
    ASSERT_EQ(straight.play(head), "");
    ASSERT_EQ(reloaded.play(head + saved_game_save_as("Mitte") + "now choose 4035 3\n" + kSavedGameLoad), "");
    const qz::GameState kept = saved_game_state(straight);
    const qz::GameState loaded = saved_game_state(reloaded);

    saved_game_expect_the_same_game(kept, loaded);
    // No day has passed: the whole overview is the same but for the history.
    for (const auto& [key, overview] : kept.club_overviews) {
        const auto found = loaded.club_overviews.find(key);
        ASSERT_NE(found, loaded.club_overviews.end());
        qz::ClubOverview again = found->second;
        again.history = overview.history;
        EXPECT_TRUE(again == overview);
    }
}

// The office changes and a week played with the auto-save on: the game loaded from the week's
// auto-save holds every change as the game that made it does.
TEST(SavedGameProgram, AGameLoadedFromTheAutoSaveHoldsTheOfficesChanges) {
    ScriptHost made;
    ScriptHost loaded;
    ASSERT_TRUE(made.runner && loaded.runner);
    ASSERT_NO_FATAL_FAILURE(saved_game_auto_save_on(made.dir.path()));
    ASSERT_NO_FATAL_FAILURE(saved_game_auto_save_on(loaded.dir.path()));
    ASSERT_EQ(made.play(std::string(kSavedGameAnswers) + kSavedGameLoad + kSavedGameChanges +
                        "on 147 click bar 18\nuntil day 105\nuntil dialog 147\n"),
              "");
    const auto autos = qz::files::read_file(made.dir.path() / "saves" / "Autos.qtx");
    ASSERT_TRUE(autos);
    ASSERT_TRUE(qz::files::write_file(loaded.dir.path() / "saves" / "Woche.qtx", *autos));
    ASSERT_EQ(loaded.play(std::string(kSavedGameAnswers) + kSavedGameLoad), "");
    const qz::GameState from_the_save = saved_game_state(loaded);
    EXPECT_EQ(from_the_save.day, 105u);
    saved_game_expect_the_same_game(saved_game_state(made), from_the_save);
}

// The office changes, then three weeks with a match day each played on (a) straight away and
// (b) after the game was saved in that office and the save loaded through the start menu: from
// the office on, both runs show the same dialogs, draw the same numbers and save the same bytes.
TEST(SavedGameProgram, AGameLoadedFromAnOfficeSavePlaysOnAsTheGameThatSavedIt) {
    const std::string head = std::string(kSavedGameAnswers) + kSavedGameLoad + kSavedGameChanges;
    const std::string save_and_load = saved_game_save_as("Mitte") + "now choose 4035 3\n" + kSavedGameLoad;
    ProgramGame straight;
    ProgramGame reloaded;
    saved_game_age_the_demo(straight.game);
    saved_game_age_the_demo(reloaded.game);

    const SavedGameRun a0 = saved_game_play(straight, "a0", head + kSavedGameMark);
    const SavedGameRun b0 = saved_game_play(reloaded, "b0", head + save_and_load + kSavedGameMark);
    ASSERT_EQ(a0.run.code, 0) << a0.run.err << a0.run.out;
    ASSERT_EQ(b0.run.code, 0) << b0.run.err << b0.run.out;
    // The runs in full load the demo's save again, not the one the shorter run made.
    fs::remove(reloaded.game / "saves" / "Mitte.qtx");
    const SavedGameRun a = saved_game_play(straight, "a", head + kSavedGameMark + saved_game_play_on(119));
    const SavedGameRun b = saved_game_play(reloaded, "b", head + save_and_load + kSavedGameMark + saved_game_play_on(119));
    ASSERT_EQ(a.run.code, 0) << a.run.err;
    ASSERT_EQ(b.run.code, 0) << b.run.err;
    EXPECT_NE(b.run.err.find("Spielstand \"Mitte\" geladen"), std::string::npos) << b.run.err;

    EXPECT_EQ(saved_game_from_mark(b.run.out), saved_game_from_mark(a.run.out));
    const auto drawn_a = saved_game_draws_after(a.draws, a0.draws.size());
    const auto drawn_b = saved_game_draws_after(b.draws, b0.draws.size());
    EXPECT_FALSE(drawn_a.empty());
    EXPECT_EQ(drawn_b, drawn_a);
    ASSERT_FALSE(a.last_save.empty());
    EXPECT_TRUE(b.last_save == a.last_save) << "the final saves differ";
}

// The weekly auto-save switched on in the demo's saved game, which is then a day older than any
// save a run writes.
void saved_game_auto_save_on(const fs::path& game) {
    ASSERT_NO_FATAL_FAILURE(switch_on_the_auto_save(game));
    saved_game_age_the_demo(game);
}

// The office changes, a week played and auto-saved at its end, then two more weeks (a) in the
// game that made the auto-save and (b) in the game loaded from it through the start menu: from
// the office after the auto-save on, both runs show the same dialogs, draw the same numbers and
// save the same bytes.
TEST(SavedGameProgram, AGameLoadedFromTheAutoSavePlaysOnAsTheGameThatMadeIt) {
    ProgramGame made;
    ProgramGame loaded;
    ASSERT_NO_FATAL_FAILURE(saved_game_auto_save_on(made.game));
    ASSERT_NO_FATAL_FAILURE(saved_game_auto_save_on(loaded.game));
    const std::string to_the_save = std::string(kSavedGameAnswers) + kSavedGameLoad + kSavedGameChanges +
                                    "on 147 click bar 18\nuntil day 105\nuntil dialog 147\n" + kSavedGameMark;
    const SavedGameRun a0 = saved_game_play(made, "a0", to_the_save);
    ASSERT_EQ(a0.run.code, 0) << a0.run.err << a0.run.out;
    // The week's auto-save, as the newest save of the other installation.
    const auto autos = qz::files::read_file(made.game / "saves" / "Autos.qtx");
    ASSERT_TRUE(autos);
    const fs::path week = loaded.game / "saves" / "Woche.qtx";
    ASSERT_TRUE(qz::files::write_file(week, *autos));
    // The run in full loads the demo's save again, not the auto-saves the shorter run made.
    for (const char* name : {"Autos.qtx", "Auto1.qtx", "Auto2.qtx"}) fs::remove(made.game / "saves" / name);
    const std::string from_the_save = std::string(kSavedGameAnswers) + kSavedGameLoad + kSavedGameMark;
    const SavedGameRun b0 = saved_game_play(loaded, "b0", from_the_save);
    ASSERT_EQ(b0.run.code, 0) << b0.run.err << b0.run.out;
    EXPECT_NE(b0.run.err.find("Spielstand \"Woche\" geladen: Tag 105,"), std::string::npos) << b0.run.err;

    const SavedGameRun a = saved_game_play(made, "a", to_the_save + saved_game_play_on(119));
    const SavedGameRun b = saved_game_play(loaded, "b", from_the_save + saved_game_play_on(119));
    ASSERT_EQ(a.run.code, 0) << a.run.err;
    ASSERT_EQ(b.run.code, 0) << b.run.err;
    EXPECT_EQ(saved_game_from_mark(b.run.out), saved_game_from_mark(a.run.out));
    EXPECT_EQ(saved_game_draws_after(b.draws, b0.draws.size()), saved_game_draws_after(a.draws, a0.draws.size()));
    ASSERT_FALSE(a.last_save.empty());
    EXPECT_TRUE(b.last_save == a.last_save) << "the final saves differ";
}

// A save made right after a load holds the bytes of the file it was loaded from: the demo's own
// save, and a save that holds the office's changes, loaded and saved again at once.
TEST(SavedGameProgram, ASaveRightAfterALoadIsTheLoadedFile) {
    ProgramGame inst;
    saved_game_age_the_demo(inst.game);
    const std::string script = std::string(kSavedGameAnswers) + kSavedGameLoad + saved_game_save_as("Gleich") +
                               "now click bar 0\nuntil dialog 147\n" + kSavedGameChanges + saved_game_save_as("Mitte") +
                               "now choose 4035 3\n" + kSavedGameLoad + saved_game_save_as("Wieder");
    const SavedGameRun run = saved_game_play(inst, "again", script);
    ASSERT_EQ(run.run.code, 0) << run.run.err << run.run.out;
    EXPECT_NE(run.run.err.find("Spielstand \"Mitte\" geladen"), std::string::npos) << run.run.err;
    const auto file = [&](const std::string& name) {
        auto bytes = qz::files::read_file(inst.game / "saves" / name);
        EXPECT_TRUE(bytes) << name;
        return bytes ? *bytes : std::vector<std::uint8_t>{};
    };
    const auto demo = file(std::string(qz::testkit::kSmallSaveName) + ".qtx");
    const auto middle = file("Mitte.qtx");
    EXPECT_TRUE(file("Gleich.qtx") == demo);
    EXPECT_FALSE(middle == demo);
    EXPECT_TRUE(file("Wieder.qtx") == middle);
}

}  // namespace saved_game_script_test
}  // namespace brenlow_3_1
