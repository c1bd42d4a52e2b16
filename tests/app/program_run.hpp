// Runs of the program as a child process, as the end-to-end tests make them: its exit code and
// its two output streams, which the runs send to files, and the draw log of a script played on a
// scratch copy of the demo game.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "qz_core/world/world.hpp"
#include "qz_files/files.hpp"
#include "qz_files/qtx.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {

struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;
};

inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// `text` as one word of a shell command, whatever quotes it holds.
inline std::string program_quoted(const std::string& text) {
    std::string word = "'";
    for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// The program run with `arguments` (already quoted), bounded to two minutes so that a stuck run
// fails its test instead of hanging the suite. `env` holds assignments put before the command;
// the output streams go to `<name>-stdout.txt` and `<name>-stderr.txt` in `dir`.
inline ProgramRun run_program(const std::filesystem::path& dir, const std::string& arguments,
                              const std::string& env = {}, const std::string& name = "program") {
    const std::filesystem::path out = dir / (name + "-stdout.txt");
    const std::filesystem::path err = dir / (name + "-stderr.txt");
    const std::string command = fmt::format("{} timeout 120 {} {} >{} 2>{}", env, program_quoted(QZ_PROGRAM), arguments,
                                            program_quoted(out.string()), program_quoted(err.string()));
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(out);
    run.err = slurp(err);
    return run;
}

// The first of `dialogs` whose "screen N" line a transcript does not show after the ones before
// it (other screens may come between them), or an empty text when it shows them all in order.
inline std::string missing_screen(const std::string& transcript, std::initializer_list<int> dialogs) {
    std::size_t at = 0;
    for (const int dialog : dialogs) {
        const std::string line = fmt::format("screen {}\n", dialog);
        at = transcript.find(line, at);
        if (at == std::string::npos) return line;
        at += line.size();
    }
    return {};
}

// A scratch folder holding a generated game installation in `game`.
struct ProgramGame {
    qz::testkit::ScratchDir dir;
    std::filesystem::path game = dir.path() / "game";
    explicit ProgramGame(const qz::testkit::GameInstallationPlan& plan = qz::testkit::demo_game()) {
        qz::testkit::write_game_installation(game, plan);
    }
};

// The script at `script` played on `game`, with its draw log written to `<name>-draws.txt` in
// `dir`: the run and that log, which two runs from one seed must share.
inline std::pair<ProgramRun, std::string> play_program_script(const std::filesystem::path& dir,
                                                              const std::string& script,
                                                              const std::filesystem::path& game,
                                                              const std::string& name) {
    const std::filesystem::path draws = dir / (name + "-draws.txt");
    ProgramRun run = run_program(dir,
                                 fmt::format("--script {} --draws {} {}", program_quoted(script),
                                             program_quoted(draws.string()), program_quoted(game.string())),
                                 {}, name);
    return {std::move(run), slurp(draws)};
}

// The file `relative` of the installation as the installation spells it ("SAVES/DEMO.QTX").
inline std::filesystem::path installation_file(const std::filesystem::path& game, std::string_view relative) {
    auto found = qz::files::path_ignoring_case(game, relative);
    return found ? *found : game / relative;
}

// The generated installation's saved game with the weekly auto-save switched on in its options
// (the switch 1, the interval 0: every week), as a user sets it.
inline void switch_on_the_auto_save(const std::filesystem::path& game) {
    const std::filesystem::path path = installation_file(game, "saves/" + std::string(qz::testkit::kSmallSaveName) + ".qtx");
    auto save = qz::QtxSave::read(path);
    ASSERT_TRUE(save) << save.error().message;
    auto world = qz::World::from_save(std::move(*save));
    ASSERT_TRUE(world) << world.error().message;
    auto options = world->globals.options();
    options[15] = 1;
    options[31] = 0;
    world->globals.set_options(options);
    auto bytes = world->to_save().encode_checked();
    ASSERT_TRUE(bytes) << bytes.error().message;
    ASSERT_TRUE(qz::files::write_file(path, *bytes));
}

}  // namespace brenlow_3_1
