#include "app/run_script.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/command_line.hpp"
#include "program_run.hpp"
#include "qz_core/cycle/play_time.hpp"
#include "qz_core/cycle/run_game.hpp"
#include "qz_core/cycle/start_menu.hpp"
#include "qz_core/cycle/start_steps.hpp"
#include "qz_core/players/training_plans.hpp"
#include "qz_files/files.hpp"
#include "qz_files/qtx.hpp"
#include "qz_screens/classic/frame.hpp"
#include "qz_screens/host/pictures.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/screens/save.hpp"
#include "qz_screens/script/runner.hpp"
#include "support/dialog_builder.hpp"
#include "support/fake_probe.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace {

namespace fs = std::filesystem;
using qz::testkit::ScratchDir;

TEST(CommandLine, OptionsAndTheGameDirectory) {
    const std::vector<std::string> args = {"--script", "a", "/g", "--shot", "p.png", "--script", "b", "--explore",
                                           "other", "--draws"};
    const CommandLine line = read_command_line(args);
    EXPECT_EQ(line.game_dir, fs::path("/g"));
    EXPECT_EQ(line.script, fs::path("b"));
    EXPECT_EQ(line.shot, fs::path("p.png"));
    EXPECT_FALSE(line.draws);  // the option stands last: no value
    EXPECT_TRUE(line.explore);
    EXPECT_FALSE(line.screens);

    const std::vector<std::string> values = {"--original", "--screens", "--unknown"};
    const CommandLine taken = read_command_line(values);
    EXPECT_EQ(taken.probe_script, fs::path("--screens"));
    EXPECT_FALSE(taken.screens);
    EXPECT_EQ(taken.game_dir, fs::path("--unknown"));

    EXPECT_EQ(choose_game_dir(taken, "/env", std::nullopt), fs::path("--unknown"));
    EXPECT_EQ(choose_game_dir(CommandLine{}, "", std::nullopt), fs::path(""));
    EXPECT_EQ(choose_game_dir(CommandLine{}, nullptr, fs::path("/nowhere")), fs::path(kDefaultGameDir));
}

// Screens for the picture: dialog 9 full-size, dialog 423 with a rectangle of its own that the
// screen of 9 opens as a child on a click of its first control.
class Opener final : public qz::DialogScreen {
public:
    explicit Opener(std::uint16_t dialog) : dialogs_{dialog} {}
    std::span<const std::uint16_t> dialogs() const override { return dialogs_; }
    void open(qz::ScreenContext&, qz::View&, const qz::DialogArgs&) override {}
    qz::Transition event(qz::ScreenContext&, qz::View&, const qz::UiEvent&, bool) override {
        return qz::transition::Open{qz::CycleRequest{423, qz::args::Plain{}}};
    }

private:
    std::vector<std::uint16_t> dialogs_;
};

struct PictureRig {
    qz::Game game;
    qz::Sender<qz::CycleRequest> to_host;
    qz::Receiver<qz::CycleAnswer> from_host;
    std::optional<qz::ScreenHost> host;

    PictureRig() : game(make_game()) {
        qz::ScreenRegistry registry;
        registry.push_back(qz::registry::entry("full", std::make_unique<Opener>(9)));
        registry.push_back(qz::registry::entry("small", std::make_unique<Opener>(423)));
        auto [request_tx, request_rx] = qz::make_channel<qz::CycleRequest>();
        auto [answer_tx, answer_rx] = qz::make_channel<qz::CycleAnswer>();
        to_host = std::move(request_tx);
        from_host = std::move(answer_rx);
        host.emplace(std::move(registry), qz::make_shared_state(qz::cycle::new_play_time()),
                     qz::CycleHostEnds{std::move(request_rx), std::move(answer_tx)});
    }
    static qz::Game make_game() {
        qz::rch::DialogMap dialogs;
        dialogs[9] = qz::testkit::DialogBuilder("Voll").button(1).build();
        dialogs[423] = qz::testkit::DialogBuilder("Klein").button(1).frame({80, 40, 560, 440}).build();
        qz::Game game("/nonexistent", std::move(dialogs), nullptr, {}, {});
        game.settle_help(std::nullopt);
        return game;
    }
    void request(std::uint16_t dialog) {
        EXPECT_FALSE(to_host.send(qz::CycleRequest{dialog, qz::args::Plain{}}));
        host->poll(game);
    }
    std::array<std::uint8_t, 4> pixel(const qz::RgbaImage& p, std::uint32_t x, std::uint32_t y) const {
        const std::size_t i = (std::size_t{y} * p.width + x) * 4;
        return {p.pixels[i], p.pixels[i + 1], p.pixels[i + 2], p.pixels[i + 3]};
    }
    qz::RgbaImage alone(std::uint16_t dialog) const {
        return qz::classic::dialog_canvas(game, *game.dialog(dialog)).to_image();
    }
};

TEST(ComposePicture, NoScreenNoPicture) {
    PictureRig rig;
    auto picture = compose_picture(rig.game, *rig.host);
    ASSERT_TRUE(picture);
    EXPECT_FALSE(*picture);
}

TEST(ComposePicture, ASmallDialogAloneLiesOverAPlainScreen) {
    PictureRig rig;
    rig.request(423);
    auto picture = compose_picture(rig.game, *rig.host);
    ASSERT_TRUE(picture && *picture);
    const qz::RgbaImage& p = **picture;
    ASSERT_EQ(p.width, 640u);
    ASSERT_EQ(p.height, 480u);
    EXPECT_EQ(rig.pixel(p, 0, 0), (std::array<std::uint8_t, 4>{224, 222, 226, 255}));
    EXPECT_EQ(rig.pixel(p, 300, 300), rig.pixel(rig.alone(423), 220, 260));
}

TEST(ComposePicture, ASmallDialogOverAFullOne) {
    PictureRig rig;
    rig.request(9);
    ASSERT_EQ(rig.host->event(rig.game, qz::ev::Click{0}, false), qz::DialogAction::Show);
    ASSERT_EQ(rig.host->stack().size(), 2u);
    auto picture = compose_picture(rig.game, *rig.host);
    ASSERT_TRUE(picture && *picture);
    const qz::RgbaImage& p = **picture;
    const qz::RgbaImage full = qz::classic::render_frame(
        qz::ClassicSkin::load(rig.game, *rig.game.dialog(9), rig.host->stack()[0].view,
                              qz::classic::dialog_canvas(rig.game, *rig.game.dialog(9))),
        *rig.game.dialog(9), rig.host->stack()[0].view, false, 0.0f).to_image();
    EXPECT_EQ(rig.pixel(p, 0, 0), rig.pixel(full, 0, 0));
    EXPECT_EQ(rig.pixel(p, 639, 479), rig.pixel(full, 639, 479));
    EXPECT_EQ(rig.pixel(p, 300, 300), rig.pixel(rig.alone(423), 220, 260));
}

TEST(SavePicture, FormatsByExtension) {
    ScratchDir dir;
    qz::RgbaImage picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    for (const char* name : {"a.png", "a.PNG", "a.bmp", "a.tga"}) {
        EXPECT_TRUE(save_picture(picture, dir.path() / name)) << name;
        EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
    }
    auto png = qz::files::read_file(dir.path() / "a.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(std::vector<std::uint8_t>(png->begin(), png->begin() + 4), (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
    auto unknown = save_picture(picture, dir.path() / "a.xyz");
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().message, "no picture format can be written for the extension \".xyz\"");
    EXPECT_FALSE(fs::exists(dir.path() / "a.xyz"));
}

struct Installation {
    ScratchDir dir;
    fs::path game;
    explicit Installation(const qz::testkit::GameInstallationPlan& plan = qz::testkit::small_game())
        : game(dir.path() / "game") {
        qz::testkit::write_game_installation(game, plan);
    }
    std::string script(const std::string& name, std::string_view text) const { return dir.write(name, text).string(); }
};

TEST(Program, ScreensNeedNoInstallation) {
    ScratchDir dir;
    const ProgramRun run = run_program(dir.path(), "--screens /nowhere");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out.substr(0, 2), "9\n");
}

TEST(Program, ScriptFilesThatCannotBePlayed) {
    Installation inst;
    const std::string missing = (inst.dir.path() / "missing.txt").string();
    ProgramRun run = run_program(
        inst.dir.path(), fmt::format("--script {} {}", program_quoted(missing), program_quoted(inst.game.string())));
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err.rfind(missing + ": ", 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");

    const std::string bad = inst.script("bad.txt", "# two comments\n#\nwalk\n");
    run = run_program(inst.dir.path(),
                      fmt::format("{} --script {}", program_quoted(inst.game.string()), program_quoted(bad)));
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, bad + ": line 3: no such line: walk\n");

    const std::string latin = inst.script("latin.txt", "now type 7 gr\xfcn\n");
    run = run_program(inst.dir.path(),
                      fmt::format("{} --script {}", program_quoted(inst.game.string()), program_quoted(latin)));
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, latin + ": stream did not contain valid UTF-8\n");
}

TEST(Program, NoInstallation) {
    ScratchDir dir;
    const ProgramRun run = run_program(dir.path(), program_quoted((dir.path() / "none").string()));
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, fmt::format("No BRENLOW 3 installation found at {}\nPass the game directory as the first "
                                   "argument, set BRENLOW3_DIR, or put this program into the game directory.\n",
                                   (dir.path() / "none").string()));
}

TEST(Program, AgainstAProbe) {
    Installation inst;
    qz::testkit::FakeProbe probe([](const std::string& command) -> std::optional<std::string> {
        if (command == "dialogs") return "ok 3 9:0x10:0x10:0x0:0\n";
        return "ok\n";
    });
    const std::string script = inst.script("probe.txt", "until dialog 9\nnow random 1 2\n");
    ProgramRun run = run_program(
        inst.dir.path(), fmt::format("--original {} {}", program_quoted(script), program_quoted(inst.game.string())),
        fmt::format("QZPROBE_PORT=+{}", probe.port()));
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "screen 9\n  Random(1, 2)\n");
    EXPECT_EQ(probe.commands().back(), "poke 0x89dcc4 02000000");
}

TEST(Program, NoProbeListening) {
    Installation inst;
    std::uint16_t port;
    {
        qz::testkit::FakeProbe probe([](const std::string&) { return std::optional<std::string>("<close>"); });
        port = probe.port();
    }
    const std::string script = inst.script("probe.txt", "until end\n");
    ProgramRun run = run_program(
        inst.dir.path(), fmt::format("--original {} {}", program_quoted(script), program_quoted(inst.game.string())),
        fmt::format("QZPROBE_PORT={}", port));
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(fmt::format("{}: the probe: cannot connect on port {}: ", script, port), 0), 0u) << run.err;
}

// From the start menu to the saved-games list with the generated saved game chosen. Confirming
// it loads the game, whose week runs into steps of the running game that are still to build
// (below), so this script stops at the chosen row.
TEST(Program, ScriptOnTheSystem) {
    Installation inst;
    const std::string script =
        inst.script("start.txt", fmt::format("seed 7\nuntil dialog 9\nnow choose {} 1; ok\nuntil dialog 424\n"
                                             "now row 5144 0\n",
                                             qz::testkit::kStartMenuChoices));
    const fs::path shot = inst.dir.path() / "final.png";
    const fs::path draws = inst.dir.path() / "draws.txt";
    const std::string args =
        fmt::format("--script {} --shot {} --draws {} {}", program_quoted(script), program_quoted(shot.string()),
                    program_quoted(draws.string()), program_quoted(inst.game.string()));
    const ProgramRun first = run_program(inst.dir.path(), args);
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, fmt::format("screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n",
                                     qz::testkit::kStartMenuChoices));
    const std::string picture = slurp(shot);
    ASSERT_GT(picture.size(), 8u);
    EXPECT_EQ(picture.substr(1, 3), "PNG");
    EXPECT_TRUE(fs::exists(draws));
    const std::string record = slurp(draws);

    const ProgramRun second = run_program(inst.dir.path(), args);
    EXPECT_EQ(second.code, 0);
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(slurp(shot), picture);
    EXPECT_EQ(slurp(draws), record);

    const std::string stuck = inst.script("stuck.txt", "on 9 wait\nuntil end\n");
    const ProgramRun waited = run_program(
        inst.dir.path(), fmt::format("{} --script {}", program_quoted(inst.game.string()), program_quoted(stuck)));
    EXPECT_EQ(waited.code, 1);
    EXPECT_EQ(waited.out, "screen 9\n  Wait\n");
    EXPECT_EQ(waited.err.substr(waited.err.rfind('\n', waited.err.size() - 2) + 1),
              stuck + ": dialog 9 did not move on\n");
}

// The saved game of the generated installation is an ordinary game in the middle of a season:
// loading it gives the running game that the week loop goes on with, and the loop's first
// request is the office of the one human, not the season change.
TEST(GeneratedInstallation, ItsSavedGameLoadsInTheMiddleOfASeason) {
    Installation inst;
    // The saved-games list shows the game by its header.
    const auto listed = qz::screens::save::list_saves_in(inst.game / "saves");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, qz::testkit::kSmallSaveName);
    EXPECT_EQ(listed[0].manager, "Jonas Quendel");
    EXPECT_EQ(listed[0].club, "Club 0.3");
    EXPECT_EQ(listed[0].country, "Nation 1");

    auto base = qz::BaseData::load(inst.game);
    ASSERT_TRUE(base) << base.error().message;
    auto path = qz::cycle::savegame_path(inst.game, qz::testkit::kSmallSaveName);
    ASSERT_TRUE(path);
    auto save = qz::QtxSave::read(*path);
    ASSERT_TRUE(save) << save.error().message;
    auto world = qz::World::from_save(std::move(*save));
    ASSERT_TRUE(world) << world.error().message;

    const qz::GameState game =
        qz::cycle::game_state_from_world(*world, *base, 1, 2, qz::default_start_steps());
    ASSERT_EQ(game.humans.size(), 1u);
    const qz::HumanManager& human = game.humans[0];
    EXPECT_EQ(human.first_name, qz::testkit::kSavedFirstName);
    EXPECT_EQ(human.last_name, qz::testkit::kSavedLastName);
    EXPECT_EQ(human.has_club, 1u);
    EXPECT_EQ(human.country, 0u);
    EXPECT_EQ(human.club, qz::testkit::kSavedClub);
    EXPECT_EQ(game.country, 0u);
    EXPECT_EQ(game.day, qz::testkit::kSavedDay);
    EXPECT_EQ(game.season_year, qz::testkit::kSavedSeasonYear);
    EXPECT_FALSE(game.first_week);
    ASSERT_EQ(game.club_overviews.size(), 1u);
    const auto& [key, overview] = *game.club_overviews.begin();
    EXPECT_EQ(key, (qz::ClubKey{0, qz::testkit::kSavedClub}));
    EXPECT_EQ(overview.squad.size(), 2u);  // the two players of the club's section in the country file
    // Its line-up holds them in the first two starting places.
    EXPECT_EQ(overview.lineup.places[0], std::optional<std::uint64_t>(0));
    EXPECT_EQ(overview.lineup.places[1], std::optional<std::uint64_t>(1));
    EXPECT_EQ(overview.lineup.places[2], std::nullopt);

    EXPECT_FALSE(qz::cycle::season_over(game, *base));
    EXPECT_EQ(qz::cycle::office_turn_humans(game.humans, false), std::vector<std::size_t>{0});
    EXPECT_EQ(qz::cycle::office_dialog(&game, *base, 0), 147);
    EXPECT_EQ(qz::cycle::prematch_dialog(game, *world, *base, 0), std::nullopt);  // pre-match dialogs off
    EXPECT_EQ(qz::cycle::calendar_dialog(game), 1001);

    // The season ends with its last match day.
    struct Case {
        std::uint64_t day;
        bool over;
    };
    const std::uint64_t last = qz::testkit::kMatchDays.back();
    for (const Case c : {Case{0, false}, Case{last - 1, false}, Case{last, true}, Case{363, true}}) {
        qz::GameState at = game;
        at.day = c.day;
        EXPECT_EQ(qz::cycle::season_over(at, *base), c.over) << "day " << c.day;
    }
}

// The whole of `text` with the time stamps of the log lines ("[date time] ") taken out.
std::string without_times(const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // "21:09:11.662 info  target: text": the clock time goes.
        if (line.size() > 13 && line[2] == ':' && line[5] == ':' && line[8] == '.' && line[12] == ' ')
            line = line.substr(13);
        out += line + "\n";
    }
    return out;
}

// The generated saved game loaded through the start menu and the saved-games list. The cycle
// loads it and, the season still running, asks for the office of its one human (dialog 147),
// where the script continues the week with the navigation bar's last button (and would answer
// the question 384 with yes, which the club's plan for the week makes unnecessary). The week
// then goes on with its weekly and daily steps, and the calendar (dialog 2 to scripts) shows
// the day until it closes itself; on the week's second day a player of the club asks for a talk
// (dialog 461), which OK closes; the save holds every block the week reads, so nothing is
// warned about. After the week the game shows its week overlay (dialog 381), then the office of
// the next week, where the script ends with its transcript, picture and draw record. Two runs
// from the same seed play the same week.
TEST(Program, LoadingTheSavedGame) {
    Installation inst(qz::testkit::demo_game());
    const std::string script = inst.script(
        "load.txt", fmt::format("seed 7\nuntil dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                                "on 2 wait\non 381 wait\non 384 press 4741\non 461 ok\n"
                                "until dialog 147\nnow click bar 18\nuntil dialog 381\nuntil dialog 147\n",
                                qz::testkit::kStartMenuChoices));
    const auto play = [&](const std::string& name) {
        const fs::path shot = inst.dir.path() / (name + ".png");
        const fs::path draws = inst.dir.path() / (name + "-draws.txt");
        const ProgramRun run =
            run_program(inst.dir.path(), fmt::format("--script {} --shot {} --draws {} {}", program_quoted(script),
                                                     program_quoted(shot.string()), program_quoted(draws.string()),
                                                     program_quoted(inst.game.string())));
        return std::make_tuple(run, shot, draws);
    };
    const std::string expected_log = fmt::format("info  qz_core::cycle: Spielstand \"{}\" geladen: Tag {}, 1998-10-12\n",
                                                 qz::testkit::kSmallSaveName, qz::testkit::kSavedDay);
    std::string transcript = fmt::format(
        "screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\nscreen 147\n  Bar(18)\nscreen 2\n",
        qz::testkit::kStartMenuChoices);
    transcript += "  Wait\n  Wait\nscreen 461\n  Ok\nscreen 2\n";
    for (int day = 0; day < 6; ++day) transcript += "  Wait\n";
    transcript += "screen 381\n  Wait\nscreen 147\n";

    const auto [first, first_shot, first_draws] = play("first");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(without_times(first.err), expected_log);
    EXPECT_EQ(first.out, transcript);
    EXPECT_TRUE(fs::exists(first_shot));
    const auto first_record = qz::files::read_file(first_draws);
    ASSERT_TRUE(first_record);
    EXPECT_FALSE(first_record->empty());

    const auto [second, second_shot, second_draws] = play("second");
    EXPECT_EQ(second.code, 0);
    EXPECT_EQ(without_times(second.err), expected_log);
    EXPECT_EQ(second.out, transcript);
    const auto second_record = qz::files::read_file(second_draws);
    ASSERT_TRUE(second_record);
    EXPECT_EQ(*second_record, *first_record);
}

// The files the user names keep what they are: a link is written through, a pipe is written
// into; both get what a regular file gets.
TEST(Program, DrawsThroughALinkAndIntoAPipe) {
    Installation inst;
    const std::string script =
        inst.script("start.txt", fmt::format("seed 7\nuntil dialog 9\nnow choose {} 1; ok\nuntil dialog 424\n",
                                             qz::testkit::kStartMenuChoices));
    auto play = [&](const fs::path& draws) {
        return run_program(inst.dir.path(),
                           fmt::format("--script {} --draws {} {}", program_quoted(script),
                                       program_quoted(draws.string()), program_quoted(inst.game.string())));
    };
    const fs::path plain = inst.dir.path() / "plain.txt";
    ASSERT_EQ(play(plain).code, 0);
    const std::string record = slurp(plain);

    const fs::path target = inst.dir.path() / "target.txt";
    inst.dir.write("target.txt", std::string(record.size() + 100, 'x'));
    const fs::path link = inst.dir.path() / "link.txt";
    fs::create_symlink(target, link);
    const ProgramRun linked = play(link);
    EXPECT_EQ(linked.code, 0) << linked.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(slurp(target), record);

    // The reader is open before the program starts, so the program's open does not wait; the
    // record is far smaller than a pipe holds.
    const fs::path pipe = inst.dir.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const ProgramRun piped = play(pipe);
    EXPECT_EQ(piped.code, 0) << piped.err;
    std::string received;
    char buffer[4096];
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<std::size_t>(n));
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(received, record);
    EXPECT_FALSE(fs::exists(inst.dir.path() / "pipe.tmp"));
}

// A script whose actions send the start menu away only for the cycle to ask for it again, while
// its goal is a dialog that nothing shows, ends within the bound on requests without progress.
TEST(Program, AScriptThatGoesRoundInCirclesEnds) {
    Installation inst;
    const std::string script = inst.script("circles.txt", "on 9 cancel\nuntil dialog 4242\n");
    const ProgramRun run = run_program(
        inst.dir.path(), fmt::format("--script {} {}", program_quoted(script), program_quoted(inst.game.string())));
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("4242"), std::string::npos) << run.err;  // the goal that nothing shows is named
    EXPECT_EQ(run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1), script + ": dialog 9 did not move on\n");
    // The transcript, the run's memory, stays within the bound: a screen line and an action
    // line for each time the menu came back.
    const auto lines = static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n'));
    EXPECT_LE(lines, 2 * qz::script::kMaxRequestsWithoutProgress + 4);
    EXPECT_GE(lines, 2 * qz::script::kMaxRequestsWithoutProgress);
}

// The picture the demo shows a newcomer: the saved-games list of the readable installation with
// the generated game chosen, its texts and buttons legible. It is compared with the picture kept
// beside these tests, allowing for small differences (another FreeType may set a few pixels of
// a glyph otherwise). QZ_UPDATE_REFERENCE=1 writes the reference anew instead.
TEST(Program, TheDemoPictureShowsTheSavedGames) {
    Installation inst(qz::testkit::demo_game());
    // The list shows the game's time in local time: a fixed time, read in UTC.
    const fs::path save = inst.game / "saves" / (std::string(qz::testkit::kSmallSaveName) + ".qtx");
    const utimbuf fixed{921425400, 921425400};  // 14.03.1999, 15:30 UTC
    ASSERT_EQ(::utime(save.c_str(), &fixed), 0);
    const std::string script =
        inst.script("menu.txt", fmt::format("seed 7\nuntil dialog 9\nnow choose {} 1; ok\nuntil dialog 424\n"
                                            "now row 5144 0\n",
                                            qz::testkit::kStartMenuChoices));
    const fs::path shot = inst.dir.path() / "menu.png";
    const ProgramRun run = run_program(inst.dir.path(),
                                       fmt::format("--script {} --shot {} {}", program_quoted(script),
                                                   program_quoted(shot.string()), program_quoted(inst.game.string())),
                                       "TZ=UTC");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;  // every picture is there

    const fs::path reference = fs::path(QZ_TEST_DATA) / "saved_games.png";
    if (std::getenv("QZ_UPDATE_REFERENCE")) fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
    auto expected = qz::files::read_file(reference);
    ASSERT_TRUE(expected) << reference;
    auto actual = qz::files::read_file(shot);
    ASSERT_TRUE(actual);
    const auto want = qz::pictures::decode_by_content(*expected);
    const auto got = qz::pictures::decode_by_content(*actual);
    ASSERT_TRUE(want && got);
    ASSERT_EQ(got->width, want->width);
    ASSERT_EQ(got->height, want->height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 3 < want->pixels.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(int{got->pixels[i + c]} - int{want->pixels[i + c]}));
        if (most > 24) ++differing;
    }
    // At most one pixel in two hundred differs markedly: a word or two set otherwise.
    EXPECT_LE(differing, want->pixels.size() / 4 / 200) << differing << " pixels differ from " << reference;
}

TEST(Program, PictureWithAnUnknownExtension) {
    Installation inst;
    const std::string script = inst.script("start.txt", "until dialog 9\n");
    const fs::path draws = inst.dir.path() / "draws.txt";
    const ProgramRun run =
        run_program(inst.dir.path(), fmt::format("--script {} --shot {} --draws {} {}", program_quoted(script),
                                                 program_quoted((inst.dir.path() / "final.xyz").string()),
                                                 program_quoted(draws.string()), program_quoted(inst.game.string())));
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(fs::exists(draws));
    EXPECT_NE(run.err.find("final.xyz: no picture format can be written for the extension \".xyz\"\n"),
              std::string::npos)
        << run.err;
}

// The demo installation with the save dialog: the saved games' list, the name field, OK and
// Cancel, and the texts of the file ending and the overwrite question.
qz::testkit::GameInstallationPlan saving_game() {
    using namespace qz::testkit;
    GameInstallationPlan plan = demo_game();
    RchDialog save = sample_dialog(qz::screens::save::kSaveDialog, "Speichern");
    save.controls = {
        rch_item(4, 20, 40, 400, 200, "", list_tail({{0, 255, 0}, {270, 255, 0}, {325, 255, 0}}, {}, 14, 0),
                 qz::screens::save::kSaveList),
        rch_item(10, 20, 260, 200, 20, "", edit_tail(30), qz::screens::save::kSaveNameEdit),
        rch_item(2, 440, 420, 60, 24, "OK", button_tail(1272, 1273, false), 1),
        rch_item(2, 520, 420, 60, 24, "Abbrechen", button_tail(1260, 1261, false), 2),
    };
    plan.dialogs.push_back(std::move(save));
    plan.texts.push_back({qz::screens::save::kFileEndingText, ".qtx"});
    plan.texts.push_back({qz::screens::save::kOverwriteText, "Vorhandenen Spielstand ersetzen?"});
    return plan;
}

// The office saves the loaded game from its menu hub (302, then the save dialog 489), goes back
// to the start menu, loads that save and saves it again under another name: the two files are
// the same bytes, and they hold the blocks that the world they decode to gives again.
TEST(Program, SavingFromTheOfficeAndLoadingTheSaveAgain) {
    Installation inst(saving_game());
    // The demo save is older than the saves the script writes, so the newest row is the new one.
    const fs::path demo = inst.game / "saves" / (std::string(qz::testkit::kSmallSaveName) + ".qtx");
    fs::last_write_time(demo, fs::last_write_time(demo) - std::chrono::hours(24));
    const auto choices = qz::testkit::kStartMenuChoices;
    const std::string script = inst.script(
        "save.txt",
        fmt::format("seed 7\non 2 wait\non 381 wait\n"
                    "until dialog 9\nnow choose {0} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                    "until dialog 147\nnow click bar 17\nuntil dialog 302\nnow choose 4035 2\n"
                    "until dialog 489\nnow type 1866 Erster; ok\nuntil dialog 302\nnow choose 4035 3\n"
                    "until dialog 384\nnow press 4741\n"
                    "until dialog 9\nnow choose {0} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                    "until dialog 147\nnow click bar 17\nuntil dialog 302\nnow choose 4035 2\n"
                    "until dialog 489\nnow type 1866 Zweiter; ok\nuntil dialog 302\n",
                    choices));
    const ProgramRun run = run_program(
        inst.dir.path(), fmt::format("--script {} {}", program_quoted(script), program_quoted(inst.game.string())));
    EXPECT_EQ(run.code, 0) << run.err;
    const auto count = [&](std::string_view what) {
        std::size_t n = 0;
        for (auto at = run.out.find(what); at != std::string::npos; at = run.out.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("screen 424\n"), 2u) << run.out;
    EXPECT_EQ(count("screen 489\n  Type(1866, "), 2u) << run.out;
    EXPECT_EQ(count("screen 384\n  Press(4741)"), 1u) << run.out;

    const auto first = qz::files::read_file(inst.game / "saves" / "Erster.qtx");
    const auto second = qz::files::read_file(inst.game / "saves" / "Zweiter.qtx");
    ASSERT_TRUE(first) << run.out << run.err;
    ASSERT_TRUE(second) << run.out << run.err;
    EXPECT_TRUE(*first == *second);
    auto parsed = qz::QtxSave::parse(*first);
    ASSERT_TRUE(parsed) << parsed.error().message;
    auto world = qz::World::from_save(std::move(*parsed));
    ASSERT_TRUE(world) << world.error().message;
    const auto again = world->to_save().encode();
    ASSERT_TRUE(again);
    EXPECT_TRUE(*again == *first);
}

// The season plan is saved with the game and comes back with it: the office's season plan
// (345) gives the loaded game's week 14 (its current week) program 2 and week 15 program 3, the
// office saves, and that save is loaded through the start menu; its season plan is opened again
// and the game played to the end of week 15. The save made then holds both weeks as planned and
// trained: each closed by the weekly step under its own program.
TEST(Program, ASeasonPlanComesBackWithTheLoadedGame) {
    Installation inst(saving_game());
    const fs::path demo = inst.game / "saves" / (std::string(qz::testkit::kSmallSaveName) + ".qtx");
    fs::last_write_time(demo, fs::last_write_time(demo) - std::chrono::hours(24));
    const std::string script = inst.script(
        "plan.txt",
        fmt::format("seed 7\non 2 wait\non 381 wait\non 384 press 4741\non 461 ok\non 417 ok\n"
                    "until dialog 9\nnow choose {0} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                    "until dialog 147\nnow click bar 3\nuntil dialog 345\n"
                    "now row 4407 14\nnow choose 5035 1\nnow choose 5035 2\nnow click bar 0\n"
                    "until dialog 147\nnow click bar 17\nuntil dialog 302\nnow choose 4035 2\n"
                    "until dialog 489\nnow type 1866 Plan; ok\nuntil dialog 302\nnow choose 4035 3\n"
                    "until dialog 9\nnow choose {0} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                    "until dialog 147\nnow click bar 3\nuntil dialog 345\nnow click bar 0\nuntil dialog 147\n"
                    "on 147 click bar 18\nuntil day 112\nuntil dialog 147\nnow click bar 17\nuntil dialog 302\n"
                    "now choose 4035 2\nuntil dialog 489\nnow type 1866 Woche; ok\nuntil dialog 302\n",
                    qz::testkit::kStartMenuChoices));
    const ProgramRun run = run_program(
        inst.dir.path(), fmt::format("--script {} {}", program_quoted(script), program_quoted(inst.game.string())));
    ASSERT_EQ(run.code, 0) << run.err << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
    EXPECT_NE(run.err.find("Spielstand \"Plan\" geladen"), std::string::npos) << run.err;

    const auto world_of = [&](const char* file) -> std::optional<qz::World> {
        auto save = qz::QtxSave::read(inst.game / "saves" / file);
        EXPECT_TRUE(save) << file << ": " << save.error().message;
        if (!save) return std::nullopt;
        auto world = qz::World::from_save(std::move(*save));
        EXPECT_TRUE(world) << file << ": " << world.error().message;
        if (!world) return std::nullopt;
        return std::move(*world);
    };
    const auto planned = world_of("Plan.qtx");
    const auto trained = world_of("Woche.qtx");
    ASSERT_TRUE(planned && trained);
    EXPECT_EQ(planned->managers[0].week_plan(14).first, 2);
    EXPECT_EQ(planned->managers[0].week_plan(15).first, 3);
    EXPECT_EQ(trained->globals.season_day(), 112u);
    const auto stored = trained->managers[0].get(qz::Manager::training_plans, "test");
    const auto programs = qz::training::decode_programs(stored);
    ASSERT_GE(programs.size(), 3u);
    for (const int week : {14, 15}) {
        const qz::Manager::WeekPlan entry = trained->managers[0].week_plan(week);
        EXPECT_EQ(entry.first, week - 12) << week;
        EXPECT_TRUE(entry.flag) << week;  // closed by the week's end
        EXPECT_EQ(entry.name, programs[static_cast<std::size_t>(week - 13)].name) << week;
    }
}

// The standing answers of a player for the season's dialogs: the calendar and the week overlay
// go on by themselves, the office continues the week, a talk is closed, the year review read.
constexpr const char* kSeasonAnswers =
    "seed 7\non 2 wait\non 381 wait\non 384 press 4741\non 461 ok\non 147 click bar 18\non 417 ok\n";

// The save the saved-games list shows first, as its newest: the one that is to be loaded. Dated
// `days` days ahead, so that it also passes a file made newest before with fewer days.
void make_newest(const fs::path& save, int days) {
    fs::last_write_time(save, fs::file_time_type::clock::now() + std::chrono::hours(24 * days));
}

// The generated saved game played through the season change with the weekly auto-save on, as a
// new user would: loaded from the start menu on day 98, played up to the new season's third
// week, whose office saves the game. Every save the run wrote loads again with the game's own
// reader, and through the start menu the last auto-save and the office save each play on for
// two more weeks, the auto-saves of those weeks loading again too. Each save is looked for as the
// installation spells its folder, and found once: none is written beside another of its name.
void play_through_the_season_change(qz::testkit::GameInstallationPlan plan) {
    Installation inst(plan);
    ASSERT_NO_FATAL_FAILURE(switch_on_the_auto_save(inst.game));
    const auto choices = qz::testkit::kStartMenuChoices;
    // The year review comes while the old season's day still counts: the days are counted from
    // the new season's first office.
    const std::string through = inst.script(
        "through.txt",
        fmt::format("{}until dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                    "until dialog 417\nuntil dialog 147\nuntil day 14\nuntil dialog 147\nnow click bar 17\n"
                    "until dialog 302\n"
                    "now choose 4035 2\nuntil dialog 489\nnow type 1866 Neu; ok\nuntil dialog 302\n",
                    kSeasonAnswers, choices));
    const ProgramRun run = run_program(
        inst.dir.path(), fmt::format("--script {} {}", program_quoted(through), program_quoted(inst.game.string())), {},
        "through");
    ASSERT_EQ(run.code, 0) << run.err << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
    EXPECT_EQ(run.err.find(".qtx"), std::string::npos) << run.err;  // no save failed
    EXPECT_NE(run.out.find("screen 417\n"), std::string::npos);   // the season changed

    // The day each save holds: the last week of the old season, the new season's first two.
    const fs::path saves = installation_file(inst.game, "saves");
    const struct {
        const char* file;
        std::uint64_t day;
    } written[] = {{"Auto2.qtx", 266}, {"Auto1.qtx", 7}, {"Autos.qtx", 14}, {"Neu.qtx", 14}};
    for (const auto& w : written) {
        auto save = qz::QtxSave::read(saves / w.file);
        ASSERT_TRUE(save) << w.file << ": " << save.error().message;
        auto world = qz::World::from_save(std::move(*save));
        ASSERT_TRUE(world) << w.file << ": " << world.error().message;
        EXPECT_EQ(world->globals.season_day(), w.day) << w.file;
    }
    std::vector<std::string> held;
    for (const auto& entry : fs::directory_iterator(saves)) held.push_back(entry.path().filename().string());
    for (std::size_t i = 0; i < held.size(); ++i) {
        for (std::size_t j = i + 1; j < held.size(); ++j) {
            EXPECT_FALSE(qz::files::same_name_ignoring_case(held[i], held[j])) << held[i] << " beside " << held[j];
        }
    }

    const std::string on_from_the_menu = inst.script(
        "on.txt", fmt::format("{}until dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                              "until dialog 147\nuntil day 28\nuntil dialog 147\n",
                              kSeasonAnswers, choices));
    int days = 0;
    for (const char* loaded : {"Autos", "Neu"}) {
        make_newest(saves / (std::string(loaded) + ".qtx"), ++days);
        const ProgramRun on = run_program(
            inst.dir.path(), fmt::format("--script {} {}", program_quoted(on_from_the_menu), program_quoted(inst.game.string())),
            {}, std::string("on-") + loaded);
        ASSERT_EQ(on.code, 0) << loaded << ": " << on.err;
        EXPECT_NE(on.err.find(fmt::format("Spielstand \"{}\" geladen: Tag 14,", loaded)), std::string::npos)
            << loaded << ": " << on.err;
        EXPECT_EQ(on.err.find(".qtx"), std::string::npos) << loaded << ": " << on.err;
        auto last = qz::QtxSave::read(saves / "Autos.qtx");
        ASSERT_TRUE(last) << loaded << ": " << last.error().message;
        auto world = qz::World::from_save(std::move(*last));
        ASSERT_TRUE(world) << loaded << ": " << world.error().message;
        EXPECT_EQ(world->globals.season_day(), 28u) << loaded;
    }
}

TEST(Program, SavesMadeAfterTheSeasonChangeLoadAndPlayOn) { play_through_the_season_change(saving_game()); }

// The same on an installation whose file and folder names are all upper case ("SAVES/DEMO.QTX").
TEST(Program, SavesMadeAfterTheSeasonChangeLoadAndPlayOnWithUpperCaseNames) {
    qz::testkit::GameInstallationPlan plan = saving_game();
    plan.upper_case_names = true;
    play_through_the_season_change(std::move(plan));
}

}  // namespace
}  // namespace brenlow_3_1
