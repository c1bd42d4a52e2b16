// `brenlow-3.1 --export-backgrounds` on the generated demo installation: the sources and masks it
// writes into the cache folder, and the message of a cache folder that cannot be made.
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/image.hpp"
#include "program_run.hpp"
#include "qz_files/files.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "app/dialog/backdrop.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace {

namespace fs = std::filesystem;

// The program run with the cache folder under `cache`.
ProgramRun export_run(const qz::testkit::ScratchDir& dir, const fs::path& game, const fs::path& cache) {
    return run_program(dir.path(), "--export-backgrounds " + program_quoted(game.string()),
                       "XDG_CACHE_HOME=" + program_quoted(cache.string()), "export");
}

std::vector<std::string> export_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A PNG's colour type from its header: 0 grey, 6 RGBA.
int export_colour_type(const std::vector<std::uint8_t>& png) { return png.size() > 25 ? png[25] : -1; }

TEST(ExportBackgrounds, SourcesAndMasksOfTheDemoInstallation) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::demo_game());
    const fs::path cache = dir.path() / "cache";
    const ProgramRun run = export_run(dir, game, cache);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");

    // In pairs, source then mask, "base" first.
    const auto lines = export_lines(run.out);
    ASSERT_GE(lines.size(), 2u);
    ASSERT_EQ(lines.size() % 2, 0u);
    const fs::path sources = cache / "brenlow-3.1" / "sources";
    EXPECT_EQ(lines[0], (sources / "base.png").string());
    EXPECT_EQ(lines[1], (sources / "base_mask.png").string());
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        const std::string key = fs::path(lines[i]).stem().string();
        EXPECT_EQ(lines[i + 1], (sources / (key + "_mask.png")).string());
        auto source = qz::files::read_file(lines[i]);
        auto mask = qz::files::read_file(lines[i + 1]);
        ASSERT_TRUE(source && mask) << key;
        EXPECT_EQ(export_colour_type(*source), 6) << key;
        EXPECT_EQ(export_colour_type(*mask), 0) << key;
        const auto s = engine::picture_size(*source), m = engine::picture_size(*mask);
        ASSERT_TRUE(s && m) << key;
        EXPECT_EQ(s->width, m->width) << key;
        EXPECT_EQ(s->height, m->height) << key;
    }
    // The calendar's and the office's keys are there too (their dialogs are in the installation).
    EXPECT_NE(std::find(lines.begin(), lines.end(), (sources / "147.png").string()), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), (sources / "1000.png").string()), lines.end());

    // The start menu's mask: its title line and the first check mark are repainted, the plain
    // background beside the choices is not.
    auto mask_png = qz::files::read_file(sources / "base_mask.png");
    ASSERT_TRUE(mask_png);
    const auto decoded = engine::decode_image(*mask_png);
    ASSERT_TRUE(decoded.image);
    const engine::Image& mask = *decoded.image;
    ASSERT_EQ(mask.width, 640u);
    ASSERT_EQ(mask.height, 480u);
    auto loaded = qz::Game::load(game);
    ASSERT_TRUE(loaded);
    qz::patches::patch_dialogs(*loaded);
    const auto marks = dialog::backdrop::option_positions(*loaded->dialog(9));
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(mask.pixel(320, 22).r, 255);
    EXPECT_EQ(mask.pixel(static_cast<std::uint32_t>(marks[0].first), static_cast<std::uint32_t>(marks[0].second)).r, 255);
    // The seven choices stand 24 apart from classic (48, 90), their texts without an offset from
    // the items' origins: each mark at (52, 97 + 24 k) is repainted.
    for (std::uint32_t k = 0; k < 7; ++k) EXPECT_EQ(mask.pixel(52, 97 + 24 * k).r, 255) << "choice " << k;
    EXPECT_EQ(mask.pixel(10, 300).r, 0);
}

TEST(ExportBackgrounds, ACacheFolderThatCannotBeMade) {
    qz::testkit::ScratchDir dir;
    const fs::path game = dir.path() / "game";
    qz::testkit::write_game_installation(game, qz::testkit::small_game());
    // The cache folder's place is taken by a file.
    dir.write("cache/brenlow-3.1", "a file");
    const ProgramRun run = export_run(dir, game, dir.path() / "cache");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("Cannot export the backgrounds: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("sources"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace brenlow_3_1
