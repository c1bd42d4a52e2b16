/*
 * Tests the play-time record: reading it from a small file, adding the current run, showing totals
 * and formatting them. The file holds four little-endian 32-bit words: run count, a kept value,
 * total seconds and longest run. Loading already counts the new run, while the elapsed time is
 * added when the bytes are built or the totals are asked for. Time points are passed in as
 * arguments, so the tests choose the elapsed seconds themselves. A separate game clock takes its
 * starting seconds from a block of the saved game.
 */
#include "qz_core/cycle/play_time.hpp"

#include <chrono>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "qz_core/world/world.hpp"
#include "qz_files/files.hpp"
#include "qz_files/le.hpp"
#include "support/scratch.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using namespace std::chrono_literals;

// A thousand hours past the clock's epoch, which leaves room for readings before the start such as
// t0 - 5s.
const Instant t0 = Instant{} + 1000h;

std::vector<std::uint8_t> le_words(std::initializer_list<std::uint32_t> words) {
    std::vector<std::uint8_t> out;
    for (auto w : words) le::push_u32(out, w);
    return out;
}

// Splits a written record into its words in file order, so index 2 is the total and index 3 the
// longest run.
std::vector<std::uint32_t> words_of(const std::array<std::uint8_t, 16>& bytes) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < 16; i += 4) out.push_back(le::u32(bytes.data() + i));
    return out;
}

TEST(PlayTime, MissingFileIsAFirstRun) {
    testkit::ScratchDir dir;
    const PlayTime record = cycle::load_play_time(dir.path() / "zeit.saq", t0);
    EXPECT_EQ(record.runs, 1u);
    EXPECT_EQ(record.kept, 1u);
    EXPECT_EQ(record.total_seconds, 0u);
    EXPECT_EQ(record.longest_run, 0u);
    EXPECT_EQ(record.game_seconds, 0u);
    EXPECT_EQ(record.run_start, t0);
    EXPECT_EQ(record.game_start, t0);
    // The first exit writes one run and the run's seconds twice.
    EXPECT_EQ(words_of(cycle::play_time_so_far(record, t0 + 75s)), (std::vector<std::uint32_t>{1, 1, 75, 75}));
}

TEST(PlayTime, FileLengths) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint32_t runs, kept, total, longest;
    };
    // Six bytes hold the first word whole and half of the second.
    auto six = le_words({41, 7});
    six.resize(6);
    auto twenty = le_words({41, 7, 5000, 900, 123});
    // A word counts once all four of its bytes are there; otherwise its field keeps the first-run
    // default of 1, 1, 0 or 0. The stored run count goes up by one on loading, so 41 becomes 42,
    // and a file without a whole first word gives run 1.
    const Case cases[] = {
        {"empty", {}, 1, 1, 0, 0},
        {"three bytes", {9, 0, 0}, 1, 1, 0, 0},
        {"six bytes", six, 42, 1, 0, 0},
        {"eight bytes", le_words({41, 7}), 42, 7, 0, 0},
        {"eleven bytes", [] { auto b = le_words({41, 7, 5000}); b.pop_back(); return b; }(), 42, 7, 0, 0},
        {"twelve bytes", le_words({41, 7, 5000}), 42, 7, 5000, 0},
        {"fifteen bytes", [] { auto b = le_words({41, 7, 5000, 900}); b.pop_back(); return b; }(), 42, 7, 5000, 0},
        {"sixteen bytes", le_words({41, 7, 5000, 900}), 42, 7, 5000, 900},
        {"bytes past the sixteenth", twenty, 42, 7, 5000, 900},
        {"run count wraps", le_words({0xFFFFFFFF, 7, 1, 2}), 0, 7, 1, 2},
    };
    for (const auto& c : cases) {
        testkit::ScratchDir dir;
        const auto path = dir.path() / "zeit.saq";
        ASSERT_TRUE(files::write_file(path, c.bytes));
        const PlayTime r = cycle::load_play_time(path, t0);
        EXPECT_EQ(r.runs, c.runs) << c.name;
        EXPECT_EQ(r.kept, c.kept) << c.name;
        EXPECT_EQ(r.total_seconds, c.total) << c.name;
        EXPECT_EQ(r.longest_run, c.longest) << c.name;
    }
}

TEST(PlayTime, UnreadableFileKeepsTheDefaults) {
    testkit::ScratchDir dir;
    // A directory under the file's name makes the path exist while it cannot be read as a file.
    std::filesystem::create_directory(dir.path() / "zeit.saq");
    const PlayTime r = cycle::load_play_time(dir.path() / "zeit.saq", t0);
    EXPECT_EQ(r.runs, 1u);
    EXPECT_EQ(r.kept, 1u);
}

TEST(PlayTime, WrittenRecordAddsThisRun) {
    PlayTime r = cycle::play_time_from_bytes(le_words({41, 7, 5000, 900}), t0);
    // A short run leaves the longest run; a long one replaces it; the total wraps in 32 bits.
    EXPECT_EQ(words_of(cycle::play_time_so_far(r, t0 + 100s)), (std::vector<std::uint32_t>{42, 7, 5100, 900}));
    // The total starts again from 5000, giving 6000 and not 6100, so play_time_so_far leaves the
    // record unchanged. The run count also stays at 42, as loading has already raised it.
    EXPECT_EQ(words_of(cycle::play_time_so_far(r, t0 + 1000s)), (std::vector<std::uint32_t>{42, 7, 6000, 1000}));
    // This is 16 below 2^32, so 32 more seconds wrap to 16.
    r.total_seconds = 0xFFFFFFF0;
    EXPECT_EQ(words_of(cycle::play_time_so_far(r, t0 + 32s))[2], 16u);
    // A clock reading before the start counts as no time.
    EXPECT_EQ(words_of(cycle::play_time_so_far(r, t0 - 5s))[2], 0xFFFFFFF0u);
}

TEST(PlayTime, TotalsRaiseTheLongestRun) {
    PlayTime r = cycle::play_time_from_bytes(le_words({3, 1, 500, 60}), t0);
    r.game_start = t0 + 10s;
    r.game_seconds = 1000;
    // After 30 s the run shows 30, the game 1000 + (30 - 10) = 1020 because its clock started 10 s
    // later, and the total 500 + 30 = 530. The run is still shorter than 60, so the longest run
    // stays.
    EXPECT_EQ(cycle::play_time_totals(r, t0 + 30s), (PlayTimeTotals{30, 1020, 530, 60}));
    EXPECT_EQ(r.longest_run, 60u);
    EXPECT_EQ(cycle::play_time_totals(r, t0 + 90s), (PlayTimeTotals{90, 1080, 590, 90}));
    // play_time_totals writes the new longest run back into the record it was given; at 30 s it
    // had nothing to raise.
    EXPECT_EQ(r.longest_run, 90u);
    // Written at exit, the longest run is at least what the dialog showed.
    EXPECT_EQ(words_of(cycle::play_time_so_far(r, t0 + 90s))[3], 90u);
}

TEST(PlayTime, FormatPlayTime) {
    struct Case {
        std::uint32_t seconds;
        std::uint32_t days;
        const char* text;
    };
    // 90061 is 86400 + 3600 + 60 + 1. The largest 32-bit value is 49710 days with 23295 seconds
    // left, which is 06:28:15.
    const Case cases[] = {
        {90061, 1, "01:01:01"}, {59, 0, "00:00:59"}, {0, 0, "00:00:00"},
        {86399, 0, "23:59:59"}, {86400, 1, "00:00:00"}, {0xFFFFFFFF, 49710, "06:28:15"},
    };
    for (const auto& c : cases) {
        const auto [days, text] = cycle::format_play_time(c.seconds);
        EXPECT_EQ(days, c.days) << c.seconds;
        EXPECT_EQ(text, c.text) << c.seconds;
    }
}

TEST(PlayTime, GameClockTakesTheSavedGamesSeconds) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::uint8_t>> block;
        std::uint32_t expected;
    };
    // The first four bytes are the seconds and later ones are ignored; a shorter or absent block
    // gives 0.
    const Case cases[] = {
        {"four bytes", le_words({3600}), 3600},
        {"longer block", le_words({77, 5}), 77},
        {"short block", std::vector<std::uint8_t>{1, 2, 3}, 0},
        {"no block", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        QtxSave save = testkit::WorldBuilder().build();
        // Takes out a block the builder may have put in, so the save holds the one from the case
        // or none at all.
        testkit::remove_block(save, cycle::kGameSecondsBlock);
        if (c.block) save.blocks.push_back(SaveBlock{BlockState::Stored, cycle::kGameSecondsBlock, *c.block});
        auto world = World::from_save(std::move(save));
        ASSERT_TRUE(world) << world.error().message;
        PlayTime r = cycle::new_play_time(t0);
        // A leftover value that start_game_clock must replace, even when the save offers no
        // seconds.
        r.game_seconds = 999;
        cycle::start_game_clock(r, &*world, t0 + 50s);
        EXPECT_EQ(r.game_seconds, c.expected) << c.name;
        EXPECT_EQ(r.game_start, t0 + 50s) << c.name;
    }
    // A new game starts from nothing.
    PlayTime r = cycle::new_play_time(t0);
    r.game_seconds = 999;
    // A null world stands for a new game: the seconds go back to 0 and the clock starts at the
    // given time.
    cycle::start_game_clock(r, nullptr, t0 + 5s);
    EXPECT_EQ(r.game_seconds, 0u);
    EXPECT_EQ(r.game_start, t0 + 5s);
}

}  // namespace
}  // namespace qz
