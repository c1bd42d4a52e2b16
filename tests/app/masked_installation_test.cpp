// A generated installation whose archives are masked, as a classic installation's are: the
// program learns the masks from the archives' names on its first start and reads them from the
// cache folder on the next, and plays as on the unmasked installation.
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/music.hpp"
#include "app/music_files.hpp"
#include "dialog_rig.hpp"
#include "program_run.hpp"
#include "qz_files/files.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1 {
namespace {

namespace fs = std::filesystem;
using qz::testkit::ScratchDir;

// The program run in `dir` with its cache folder there too.
ProgramRun masked_run(const ScratchDir& dir, const std::string& arguments) {
    return run_program(dir.path(), arguments, "XDG_CACHE_HOME=" + program_quoted((dir.path() / "cache").string()));
}

std::size_t masked_occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The saved-games list shows each save's time to the minute: the masked installation's files take
// the times of the plain one's, so that two installations written a minute apart show the same list.
void take_file_times(const fs::path& from, const fs::path& to) {
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        const fs::path twin = to / fs::relative(entry.path(), from);
        if (fs::is_regular_file(twin)) fs::last_write_time(twin, entry.last_write_time());
    }
}

constexpr const char* kMaskedFoundLine =
    "Archives/grafik.cpr: entry names read with mask 9c3ae751 (found from the archive's names)";

// The demo's first script (start menu, load, the saved-games list) on the unmasked and on the
// masked installation, the masked one twice: the same transcript and picture every time; the
// masks are searched for on the first start only.
TEST(MaskedInstallation, PlaysAsTheUnmaskedOneAndRemembersItsMasks) {
    ScratchDir dir;
    const fs::path plain = dir.path() / "plain";
    const fs::path masked = dir.path() / "masked";
    qz::testkit::write_game_installation(plain, qz::testkit::demo_game());
    qz::testkit::write_game_installation(masked, qz::testkit::masked_game(qz::testkit::demo_game()));
    take_file_times(plain, masked);
    const std::string script = dir.write("menu.txt", fmt::format("seed 7\nuntil dialog 9\nnow choose {} 1; ok\nuntil "
                                                                 "dialog 424\nnow row 5144 0\n",
                                                                 qz::testkit::kStartMenuChoices))
                                   .string();
    const auto play = [&](const fs::path& game, const std::string& shot) {
        return masked_run(dir,
                          fmt::format("--script {} --shot {} {}", program_quoted(script),
                                      program_quoted((dir.path() / shot).string()), program_quoted(game.string())));
    };

    const ProgramRun reference = play(plain, "plain.png");
    ASSERT_EQ(reference.code, 0) << reference.err;
    EXPECT_EQ(reference.err, "");  // zero masks read the unmasked archives: nothing searched, nothing said
    EXPECT_FALSE(fs::exists(dir.path() / "cache" / "brenlow-3.1" / "masks"));

    const ProgramRun first = play(masked, "first.png");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(masked_occurrences(first.err, kMaskedFoundLine), 1u) << first.err;
    EXPECT_EQ(masked_occurrences(first.err, "\n"), 1u) << first.err;  // the other archives take its masks
    const ProgramRun second = play(masked, "second.png");
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.err, "");

    EXPECT_EQ(first.out, reference.out);
    EXPECT_EQ(second.out, reference.out);
    const auto reference_picture = qz::files::read_file(dir.path() / "plain.png");
    ASSERT_TRUE(reference_picture);
    EXPECT_EQ(qz::files::read_file(dir.path() / "first.png").value(), *reference_picture);
    EXPECT_EQ(qz::files::read_file(dir.path() / "second.png").value(), *reference_picture);
}

// The music reader decodes the tracks of the masked "Data/music.cpr" as those of the unmasked
// one, with masks it finds once for the run.
TEST(MaskedInstallation, MusicTracksOfTheMaskedArchive) {
    ScratchDir dir;
    const fs::path plain = dir.path() / "plain";
    const fs::path masked = dir.path() / "masked";
    qz::testkit::write_game_installation(plain, qz::testkit::demo_game());
    qz::testkit::write_game_installation(masked, qz::testkit::masked_game(qz::testkit::demo_game()));
    const fs::path folder = dir.path() / "masks";

    dialog::testing::LogCapture log("qz_screens::host");
    music::MusicMasks plain_masks(folder);
    music::MusicMasks masks(folder);
    for (const std::uint8_t track : {0, 1, 0}) {
        auto expected = music::decode_track(plain / "Data/music.cpr", plain_masks, track);
        ASSERT_TRUE(expected) << expected.error().message;
        auto got = music::decode_track(masked / "Data/music.cpr", masks, track);
        ASSERT_TRUE(got) << got.error().message;
        EXPECT_EQ(*got, *expected);
    }
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "info: Data/music.cpr: entry names read with mask 9c3ae751 (found from the archive's names)"}));

    // The next run reads them from the cache folder.
    music::MusicMasks next(folder);
    auto again = music::decode_track(masked / "Data/music.cpr", next, 1);
    ASSERT_TRUE(again) << again.error().message;
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace brenlow_3_1
