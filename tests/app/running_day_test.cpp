// The running day through the program: a saved game loaded, played on from the office and saved
// again comes back on the day it was saved on, with that day's date.
#include <chrono>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/files.hpp"
#include "qz_files/qtx.hpp"
#include "qz_screens/screens/save.hpp"
#include "support/full_size_world.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1::running_day_test {
namespace {

namespace fs = std::filesystem;

// The demo installation with the office's save dialog 489 (its list, name field, OK and Cancel)
// and the two texts it uses.
qz::testkit::GameInstallationPlan running_day_installation() {
    using namespace qz::testkit;
    namespace save = qz::screens::save;
    GameInstallationPlan plan = demo_game();
    RchDialog dialog = sample_dialog(save::kSaveDialog, "Speichern");
    dialog.controls = {
        rch_item(4, 20, 40, 400, 200, "", list_tail({{0, 255, 0}, {270, 255, 0}, {325, 255, 0}}, {}, 14, 0),
                 save::kSaveList),
        rch_item(10, 20, 260, 200, 20, "", edit_tail(30), save::kSaveNameEdit),
        rch_item(2, 440, 420, 60, 24, "OK", button_tail(1272, 1273, false), 1),
        rch_item(2, 520, 420, 60, 24, "Abbrechen", button_tail(1260, 1261, false), 2),
    };
    plan.dialogs.push_back(std::move(dialog));
    plan.texts.push_back({save::kFileEndingText, ".qtx"});
    plan.texts.push_back({save::kOverwriteText, "Vorhandenen Spielstand ersetzen?"});
    return plan;
}

std::string running_day_date(const qz::Date& d) { return fmt::format("{}-{:02}-{:02}", d.year, d.month, d.day); }

// The generated saves hold the date their day falls on, in the calendar the game computes.
TEST(RunningDay, TheGeneratedSavesHoldTheDateOfTheirDay) {
    using namespace qz::testkit;
    const qz::World demo = small_game_world().world();
    EXPECT_EQ(demo.globals.season_day(), kSavedDay);
    EXPECT_EQ(demo.globals.today(), kSavedDate);
    EXPECT_EQ(demo.globals.day_of_year(), kSavedDayOfYear);
    EXPECT_EQ(running_day_date(qz::calendar::date_of_day(kSavedSeasonYear, kSavedDay)), "1998-10-12");

    const qz::World full = full_size_world().builder.world();
    const qz::Date first = qz::calendar::date_of_day(kFullSizeSeasonYear, full.globals.season_day());
    EXPECT_EQ(full.globals.today(),
              (qz::records::U16s<3>{first.day, first.month, static_cast<std::uint16_t>(first.year)}));
    EXPECT_EQ(full.globals.day_of_year(), qz::day_of_year0(first));
}

// The demo save (day 98) is loaded, two weeks are played from the office, the game is saved from
// the office's menu hub (302, then the save dialog 489) on day 112, and after the start menu that
// save is loaded: it continues on day 112, 12 + 14 days into October.
TEST(RunningDay, ASaveFromTheOfficeLoadsOnTheDayItWasMadeOn) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, running_day_installation());
    // The demo save is older than the one the script writes, so the newest row is the new one.
    const fs::path demo = game / "saves" / (std::string(qz::testkit::kSmallSaveName) + ".qtx");
    fs::last_write_time(demo, fs::last_write_time(demo) - std::chrono::hours(24));

    const std::string load = fmt::format("until dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n",
                                         qz::testkit::kStartMenuChoices);
    const std::string week = "until dialog 147\nnow click bar 18\nuntil dialog 381\n";
    const std::string save = "until dialog 147\nnow click bar 17\nuntil dialog 302\nnow choose 4035 2\n"
                             "until dialog 489\nnow type 1866 Herbst; ok\nuntil dialog 302\nnow choose 4035 3\n";
    // The first week brings a talk with a player (461), which OK closes.
    const std::string text = "seed 7\non 2 wait\non 381 wait\non 384 press 4741\non 461 ok\n" + load + week + week + save +
                             load + "until dialog 147\n";
    const std::string script = dir.write("two_weeks.txt", text).string();
    const ProgramRun run =
        run_program(dir.path(), fmt::format("--script {} {}", program_quoted(script), program_quoted(game.string())));
    ASSERT_EQ(run.code, 0) << run.err;

    const auto first = run.err.find("Spielstand \"Demo\" geladen: Tag 98, 1998-10-12\n");
    const auto again = run.err.find("Spielstand \"Herbst\" geladen: Tag 112, 1998-10-26\n");
    EXPECT_NE(first, std::string::npos) << run.err;
    EXPECT_NE(again, std::string::npos) << run.err;
    EXPECT_LT(first, again);
    EXPECT_TRUE(run.out.ends_with("screen 147\n")) << run.out;

    // The file itself holds the day, its date and its day of the year.
    const auto bytes = qz::files::read_file(game / "saves" / "Herbst.qtx");
    ASSERT_TRUE(bytes) << run.out;
    auto parsed = qz::QtxSave::parse(*bytes);
    ASSERT_TRUE(parsed) << parsed.error().message;
    auto world = qz::World::from_save(std::move(*parsed));
    ASSERT_TRUE(world) << world.error().message;
    EXPECT_EQ(world->globals.season_day(), qz::testkit::kSavedDay + 14);
    EXPECT_EQ(world->globals.today(), (qz::records::U16s<3>{26, 10, 1998}));
    EXPECT_EQ(world->globals.day_of_year(), qz::testkit::kSavedDayOfYear + 14);
}

}  // namespace
}  // namespace brenlow_3_1::running_day_test
