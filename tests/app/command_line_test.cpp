// The command line: how the arguments are read, how the game directory is chosen, and the
// program's start-up road as a user meets it (the built program run as a child process with a
// controlled environment and working directory).
#include "app/command_line.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "qz_screens/host/host.hpp"
#include "support/fake_probe.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace {

namespace fs = std::filesystem;
using qz::testkit::ScratchDir;

// ---- reading the arguments ----

struct LineCase {
    // Label added to a failed check, so the row at fault can be told from the others in the table.
    const char* name;
    std::vector<std::string> args;
    CommandLine expected;
};

// Builds the expected result by position. An argument left out or given as {} stays absent,
// whereas line("") holds an empty path; the comparison below keeps the two apart. The fifth value
// is the one --original fills.
CommandLine line(std::optional<fs::path> game_dir, std::optional<fs::path> script = {},
                 std::optional<fs::path> shot = {}, std::optional<fs::path> draws = {},
                 std::optional<fs::path> probe = {}, bool screens = false, bool explore = false,
                 bool export_backgrounds = false) {
    // The values go in by position, so this order has to follow CommandLine's own.
    return CommandLine{std::move(game_dir), std::move(script), std::move(shot), std::move(draws), std::move(probe),
                       screens, explore, export_backgrounds};
}

TEST(CommandLine, ArgumentsInOrder) {
    // An option with a value takes the next argument unseen: after --original, "--screens" becomes
    // the probe script and the screens flag stays false. With nothing after it, the option resets
    // its value, so "--draws d --draws" ends with no draws path. Anything that is not exactly a
    // known option counts as a directory, and the first of those wins: "--screen" is kept, then
    // "--SCRIPT" and "x" are dropped.
    const std::vector<LineCase> cases = {
        {"nothing", {}, line({})},
        {"game dir", {"/g"}, line("/g")},
        {"second dir ignored", {"/g", "/h"}, line("/g")},
        {"flags", {"--screens", "--explore", "--export-backgrounds"}, line({}, {}, {}, {}, {}, true, true, true)},
        {"values", {"--script", "s", "--shot", "p", "--draws", "d", "--original", "o", "/g"},
         line("/g", "s", "p", "d", "o")},
        {"a value is taken whatever it looks like", {"--original", "--screens"}, line({}, {}, {}, {}, "--screens")},
        {"repeated option replaces", {"--script", "a", "--script", "b"}, line({}, "b")},
        {"value option last is absent", {"/g", "--script"}, line("/g")},
        {"last one also drops an earlier value", {"--draws", "d", "--draws"}, line({})},
        {"unknown option is an argument", {"--unknown"}, line("--unknown")},
        {"options compare whole", {"--screen", "--SCRIPT", "x"}, line("--screen")},
        {"empty argument is a game dir", {"", "/g"}, line("")},
    };
    for (const auto& c : cases) {
        // The result is compared field by field, so a failure shows which value differs as well as
        // which row. A field added to CommandLine needs its own check here.
        const CommandLine got = read_command_line(c.args);
        EXPECT_EQ(got.game_dir, c.expected.game_dir) << c.name;
        EXPECT_EQ(got.script, c.expected.script) << c.name;
        EXPECT_EQ(got.shot, c.expected.shot) << c.name;
        EXPECT_EQ(got.draws, c.expected.draws) << c.name;
        EXPECT_EQ(got.probe_script, c.expected.probe_script) << c.name;
        EXPECT_EQ(got.screens, c.expected.screens) << c.name;
        EXPECT_EQ(got.explore, c.expected.explore) << c.name;
        EXPECT_EQ(got.export_backgrounds, c.expected.export_backgrounds) << c.name;
    }
}

TEST(CommandLine, GameDirectoryChoice) {
    ScratchDir dir;
    const fs::path with_exe = dir.path() / "with";
    dir.write("with/brenlow3.exe", "MZ");
    const fs::path with_folder = dir.path() / "folder";
    // Makes a directory that bears the program's name, so a test for mere existence would accept
    // this folder while a test for a regular file does not.
    fs::create_directories(with_folder / "brenlow3.exe");

    struct Case {
        const char* name;
        CommandLine line;
        // Null stands for a variable that is not set; an empty string is a variable set to
        // nothing, and the two lead to different choices.
        const char* env;
        std::optional<fs::path> program_dir;
        fs::path expected;
    };
    // The rows go down the order of precedence, and each leaves the lower sources filled in: the
    // first has an argument, an environment value and a usable program folder at once, and the
    // argument must win. The last two rows leave nothing usable, so the default remains.
    const std::vector<Case> cases = {
        {"command line first", line("/g"), "/env", with_exe, "/g"},
        {"then the environment", line({}), "/env", with_exe, "/env"},
        {"an empty environment value counts as set", line({}), "", with_exe, ""},
        {"then the program's folder", line({}), nullptr, with_exe, with_exe},
        {"a folder named like the program is not it", line({}), nullptr, with_folder, kDefaultGameDir},
        {"the program's folder unknown", line({}), nullptr, std::nullopt, kDefaultGameDir},
    };
    for (const auto& c : cases) EXPECT_EQ(choose_game_dir(c.line, c.env, c.program_dir), c.expected) << c.name;
}

// ---- the program as a child process ----


// Runs `program` with exactly `env` as its environment, in `cwd`, with a time limit.
ProgramRun run_in(const fs::path& program, const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& env, const fs::path& cwd, const ScratchDir& scratch) {
    // Output goes to files instead of pipes, so the parent can wait for the child to end before it
    // reads anything, and a long output cannot fill a pipe and block the run.
    const fs::path out = scratch.path() / "stdout.txt";
    const fs::path err = scratch.path() / "stderr.txt";
    std::vector<std::string> argv_text = {program.string()};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<std::string> env_text;
    for (const auto& [key, value] : env) env_text.push_back(key + "=" + value);
    // These arrays only point into the strings above, which must not change or move until the
    // exec. Both end with a null pointer, as execve requires. They are built before the fork, so
    // the child has only system calls left to make.
    std::vector<char*> argv, envp;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        // O_TRUNC matters when one scratch folder serves several runs: each starts with empty
        // files and cannot show the output of the run before.
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The change of directory comes last, after the output files are open. A failed step
        // leaves through _exit, which does not run the exit handlers or flush the buffers the
        // child inherited from the test process. The parent then sees code 127.
        if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(127);
        ::alarm(120);  // every run is bounded in time
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ProgramRun run;
    // A child ended by a signal has no exit status and is reported as -1. The alarm set before the
    // exec stays in force after it, so a run that exceeds 120 seconds ends this way.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(out);
    run.err = slurp(err);
    return run;
}

// The environment of every run: nothing of the caller's (no BRENLOW3_DIR, no display), only
// what a test adds.
std::map<std::string, std::string> bare_env(std::map<std::string, std::string> extra = {}) {
    // emplace leaves an existing key alone, so a value passed in by a test wins over these
    // defaults.
    extra.emplace("PATH", "/usr/bin:/bin");
    extra.emplace("SDL_AUDIODRIVER", "dummy");
    extra.emplace("SDL_VIDEODRIVER", "dummy");  // the window cannot open: its road ends at once
    return extra;
}

// The whole expected error text, compared exactly. The directory appears as it was given, so an
// empty one leaves nothing after "at ".
std::string not_found(const std::string& dir) {
    return fmt::format("No BRENLOW 3 installation found at {}\nPass the game directory as the first argument, set "
                       "BRENLOW3_DIR, or put this program into the game directory.\n",
                       dir);
}

// A scratch folder with a small generated installation in "game" and a script that stops at the
// start menu, so a run shows which installation it played on.
struct Rig {
    // Has to stay the first member: game, work and script are initialised from it, in the order of
    // declaration.
    ScratchDir dir;
    fs::path game = dir.path() / "game";
    fs::path work = dir.path() / "work";  // an empty working directory
    std::string script = dir.write("start.txt", "until dialog 9\n").string();
    Rig() {
        qz::testkit::write_game_installation(game, qz::testkit::small_game());
        fs::create_directories(work);
    }
    // Without a cwd the program starts in the empty work folder, where the default folder's
    // relative name finds nothing. An installation is then found only through what the test passes
    // in.
    ProgramRun run(const std::vector<std::string>& args, std::map<std::string, std::string> env = {},
                   std::optional<fs::path> cwd = {}) const {
        return run_in(QZ_PROGRAM, args, bare_env(std::move(env)), cwd.value_or(work), dir);
    }
};

// The complete output of a run that reaches the start menu and stops there; comparing it whole
// also rules out any further screen.
constexpr const char* kStartMenu = "screen 9\n";

TEST(StartUp, ScreensWithoutAnInstallation) {
    Rig s;
    // The variable points to a folder that does not exist, so success shows that listing the
    // screens needs no installation.
    const ProgramRun run = s.run({"--screens"}, {{"BRENLOW3_DIR", (s.dir.path() / "none").string()}});
    EXPECT_EQ(run.code, 0) << run.err;
    std::string expected;
    for (const auto dialog : qz::host::served_dialogs()) expected += fmt::format("{}\n", dialog);
    EXPECT_EQ(run.out, expected);
    // The expected text above comes from the same list the program prints, so a dialog lost from
    // it would go unnoticed there. The fixed count catches that and has to change whenever a
    // served dialog is added or removed.
    EXPECT_EQ(qz::host::served_dialogs().size(), 188u);
    EXPECT_EQ(run.err, "");
}

TEST(StartUp, NoInstallationNamesTheDirectory) {
    Rig s;
    fs::create_directories(s.dir.path() / "folder" / "brenlow3.exe");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        std::string dir;
    };
    // The expected directory is the text as passed, not a resolved path: "--unknown" is taken as a
    // directory and named unchanged, and the empty environment value is reported as empty instead
    // of falling through to the default folder.
    const std::vector<Case> cases = {
        {"a missing folder", {(s.dir.path() / "none").string()}, {}, (s.dir.path() / "none").string()},
        {"a folder named brenlow3.exe", {(s.dir.path() / "folder").string()}, {}, (s.dir.path() / "folder").string()},
        {"an unknown option", {"--unknown"}, {}, "--unknown"},
        {"the environment", {}, {{"BRENLOW3_DIR", (s.dir.path() / "env").string()}}, (s.dir.path() / "env").string()},
        {"an empty environment value", {}, {{"BRENLOW3_DIR", ""}}, ""},
        {"the default folder", {}, {}, kDefaultGameDir},
    };
    for (const auto& c : cases) {
        const ProgramRun run = s.run(c.args, c.env);
        EXPECT_EQ(run.code, 1) << c.name;
        EXPECT_EQ(run.err, not_found(c.dir)) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
    }
}

TEST(StartUp, WhereTheInstallationIsFound) {
    Rig s;
    // The default folder's name is a plain relative name outside Windows: it is found in the
    // working directory.
    const fs::path with_default = s.dir.path() / "with_default";
    fs::create_directories(with_default);
    // The installation's contents land directly in the folder with the default name, and that
    // folder's parent becomes the working directory.
    fs::copy(s.game, with_default / kDefaultGameDir, fs::copy_options::recursive);

    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        fs::path cwd;
    };
    // In the rows with two sources the other one points to a place without an installation, so a
    // wrong order of precedence would fail the run. An empty environment value gives an empty
    // path, which resolves against the working directory; that row therefore starts inside the
    // game folder.
    const std::vector<Case> cases = {
        {"the argument", {s.game.string(), "--script", s.script}, {}, s.work},
        {"the first of two arguments", {s.game.string(), (s.dir.path() / "none").string(), "--script", s.script},
         {}, s.work},
        {"the argument before the environment", {s.game.string(), "--script", s.script},
         {{"BRENLOW3_DIR", s.work.string()}}, s.work},
        {"the environment", {"--script", s.script}, {{"BRENLOW3_DIR", s.game.string()}}, s.work},
        {"an empty environment value: the working directory", {"--script", s.script}, {{"BRENLOW3_DIR", ""}},
         s.game},
        {"the default folder", {"--script", s.script}, {}, with_default},
    };
    for (const auto& c : cases) {
        const ProgramRun run = s.run(c.args, c.env, c.cwd);
        EXPECT_EQ(run.code, 0) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, kStartMenu) << c.name;
    }
}

TEST(StartUp, FoundBesideTheProgram) {
    Rig s;
    const fs::path copy = s.game / "brenlow-3.1";
    fs::copy_file(QZ_PROGRAM, copy);
    fs::permissions(copy, fs::perms::owner_exec, fs::perm_options::add);
    // Calls run_in directly, since Rig::run starts the program from its build location. With no
    // directory argument, no BRENLOW3_DIR and an empty working directory, only the copy's own
    // folder can lead to the installation.
    const ProgramRun run = run_in(copy, {"--script", s.script}, bare_env(), s.work, s.dir);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, kStartMenu);
}

TEST(StartUp, RepeatedScriptRunsTheLast) {
    Rig s;
    const std::string missing = (s.dir.path() / "missing.txt").string();
    ProgramRun run = s.run({"--script", missing, "--script", s.script, s.game.string()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, kStartMenu);

    // The same two scripts in reverse order: now the missing one comes last and must be the one
    // tried.
    run = s.run({"--script", s.script, "--script", missing, s.game.string()});
    EXPECT_EQ(run.code, 1);
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the missing script's path.
    EXPECT_EQ(run.err.rfind(missing + ": ", 0), 0u) << run.err;
}

TEST(StartUp, ProbeScriptBeforeScript) {
    Rig s;
    // Stands in for the program on the other side of the probe. Its answer to "dialogs" includes
    // dialog 9, which the probe script waits for; other commands get a bare "ok".
    qz::testkit::FakeProbe probe([](const std::string& command) -> std::optional<std::string> {
        if (command == "dialogs") return "ok 3 9:0x10:0x10:0x0:0\n";
        return "ok\n";
    });
    const std::string probe_script = s.dir.write("probe.txt", "until dialog 9\n").string();
    const std::string missing = (s.dir.path() / "missing.txt").string();
    // The script named after --script does not exist: were it run, the run would fail.
    const ProgramRun run = s.run({"--script", missing, "--original", probe_script, s.game.string()},
                                 {{"QZPROBE_PORT", std::to_string(probe.port())}});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, kStartMenu);
    // The output equals that of an ordinary script run, so the commands received are the proof
    // that the run went through the probe.
    EXPECT_FALSE(probe.commands().empty());
}

// Without --script, --original or --screens the program opens its window; with no display to
// open it on, it says so and fails instead of running a headless mode.
TEST(StartUp, WithoutAHeadlessModeTheWindowOpens) {
    Rig s;
    // A trailing --script has no value and counts as absent, while --shot and --explore do not
    // choose a headless mode by themselves, so each of these lines leads to the window.
    const std::vector<std::vector<std::string>> cases = {
        {s.game.string()},
        {s.game.string(), "--script"},
        {"--shot", (s.dir.path() / "shot.png").string(), s.game.string()},
        {"--explore", s.game.string()},
    };
    for (const auto& args : cases) {
        const ProgramRun run = s.run(args);
        EXPECT_EQ(run.code, 1) << args.size();
        EXPECT_NE(run.err.find("cannot open the window"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(s.dir.path() / "shot.png"));
    }
}

// An installation that is found but cannot be read names the missing part.
TEST(StartUp, UnreadableInstallationNamesWhatIsMissing) {
    // The path to delete, relative to the game folder, and the name the message must contain.
    struct Case {
        const char* removed;
        const char* named;
    };
    const std::vector<Case> cases = {
        {"Data.qz", "Data.qz"},
        {"deb/MeineDialoge.rch", "MeineDialoge.rch"},
        {"deb/ListeDerGrafik.rh", "ListeDerGrafik.rh"},
        {"Archives/grafik.cpr", "grafik.cpr"},
        {"Data.qz/Laender.sav", "Laender.sav"},  // the reader of the data folder names it itself
    };
    for (const auto& c : cases) {
        // Each case damages its installation, so each needs a new one; otherwise later cases would
        // also meet the parts removed earlier.
        Rig s;
        fs::remove_all(s.game / c.removed);
        const ProgramRun run = s.run({s.game.string(), "--script", s.script});
        EXPECT_EQ(run.code, 1) << c.removed;
        const std::string head = fmt::format("Cannot read the game's dialogs and graphics in {}: ", s.game.string());
        EXPECT_EQ(run.err.rfind(head, 0), 0u) << run.err;
        // The search starts behind the fixed head, so a match inside the game folder's own path
        // cannot count.
        EXPECT_NE(run.err.find(c.named, head.size()), std::string::npos) << c.removed << ": " << run.err;
        // Exactly one line break: the failure is reported as a single line, with no second message
        // after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace brenlow_3_1
