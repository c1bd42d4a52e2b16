#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "qz_files/adpcm.hpp"
#include "qz_files/le.hpp"
#include "qz_files/sks.hpp"
#include "support/adpcm_writer.hpp"
#include "support/cpu_time.hpp"
#include "support/scratch.hpp"
#include "support/sks_writer.hpp"

namespace qz::sks {
namespace {

using testkit::SkFramePlan;
using testkit::SkVideoPlan;
using testkit::write_sks;

std::vector<std::uint8_t> bytes(std::size_t n, std::uint8_t v) { return std::vector<std::uint8_t>(n, v); }

SkVideoPlan two_frames() {
    SkVideoPlan plan;
    plan.width = 320;
    plan.height = 240;
    plan.frames_per_second = 12;
    plan.sample_rate = 22050;
    plan.frames = {{bytes(10, 0xD8), bytes(3, 1)}, {bytes(7, 0xD9), bytes(5, 2)}};
    return plan;
}

TEST(SkVideo, ReadsHeaderAndFrames) {
    auto plan = two_frames();
    plan.before_frames = bytes(6, 0xEE);
    auto v = SkVideo::parse(write_sks(plan));
    ASSERT_TRUE(v) << v.error().message;
    EXPECT_EQ(v->width, 320u);
    EXPECT_EQ(v->height, 240u);
    EXPECT_EQ(v->frames_per_second, 12u);
    EXPECT_EQ(v->sample_rate, 22050u);
    ASSERT_EQ(v->frame_count(), 2u);
    const std::size_t first = 32 + 16 + 6;
    EXPECT_EQ(v->frames[0], (ByteRange{first, first + 10}));
    EXPECT_EQ(v->frames[1], (ByteRange{first + 13, first + 20}));
    // The header, the table and the bytes before frame 0 are no sound.
    EXPECT_EQ(v->sound[0], (ByteRange{first + 10, first + 13}));
    EXPECT_EQ(v->sound[1], (ByteRange{first + 20, first + 25}));
    const auto f1 = v->frame(1);
    EXPECT_EQ(std::vector<std::uint8_t>(f1.begin(), f1.end()), bytes(7, 0xD9));
}

TEST(SkVideo, HeaderErrorsInTheirOrder) {
    const auto good = write_sks(two_frames());
    const auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)); };
    const auto patched = [&](std::size_t at, std::uint32_t value) {
        auto b = good;
        le::put_u32(b.data() + at, value);
        return b;
    };
    const auto no_fps_short = [&] {
        auto b = cut(24);  // no sample rate either: the missing field is found first
        le::put_u32(b.data() + 12, 0);
        return b;
    };
    const auto last_end = le::u32(&good[40]) + le::u32(&good[44]);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        std::string error;
    };
    const Case cases[] = {
        {"three bytes", testkit::bytes_of("SK1"), "not an SK10 video"},
        {"another magic", testkit::bytes_of("SK11 and much more after it, long enough"), "not an SK10 video"},
        {"magic alone", cut(4), "truncated file"},
        {"19 bytes", cut(19), "truncated file"},
        {"20 bytes", cut(20), "truncated file"},
        {"31 bytes", cut(31), "truncated file"},
        {"fewer than 32 bytes before no frames", no_fps_short(), "truncated file"},
        {"zero frames per second with a table", patched(12, 0), "video has no frames"},
        {"zero frames", patched(16, 0), "video has no frames"},
        {"a table that does not fit",
         [&] { auto b = cut(40); le::put_u32(b.data() + 32, 0); le::put_u32(b.data() + 36, 40); return b; }(),
         "truncated file"},
        {"a frame past the end before the table ends",
         [&] { auto b = patched(16, 0x40000000); le::put_u32(b.data() + 36, 0xFFFFFFFF); return b; }(),
         "frame runs past the end of the file"},
        {"one byte more than the file", patched(44, static_cast<std::uint32_t>(good.size() - le::u32(&good[40]) + 1)),
         "frame runs past the end of the file"},
        {"offset and size that wrap in 32 bits", patched(44, 0xFFFFFFF0), "frame runs past the end of the file"},
    };
    ASSERT_LE(last_end, good.size());
    for (const auto& c : cases) {
        auto v = SkVideo::parse(c.file);
        ASSERT_FALSE(v) << c.name;
        EXPECT_EQ(v.error().kind, ErrorKind::InvalidData) << c.name;
        EXPECT_EQ(v.error().message, c.error) << c.name;
    }
}

TEST(SkVideo, FramesAtTheEdges) {
    // The last frame ends exactly at the end of the file, and a frame may be empty.
    SkVideoPlan plan = two_frames();
    plan.frames = {{{}, {}}, {bytes(9, 4), {}}};
    auto v = SkVideo::parse(write_sks(plan));
    ASSERT_TRUE(v) << v.error().message;
    EXPECT_TRUE(v->frame(0).empty());
    EXPECT_EQ(v->frames[1].end, v->bytes.size());
    // No sound bytes at all: a WAV header alone.
    const auto wav = v->audio_wav();
    ASSERT_EQ(wav.size(), 44u);
    EXPECT_EQ(le::u32(&wav[40]), 0u);
    EXPECT_EQ(le::u32(&wav[24]), 22050u);
}

TEST(SkVideo, SoundTrackJoinsTheGapsBetweenFrames) {
    // 272 bytes between the frames and 100 after the second: 372 bytes, two whole blocks (the
    // last 100 bytes are an incomplete block).
    const auto tone = testkit::stereo_tone(129 * 3, 5);
    const auto blocks = testkit::encode_ima_adpcm(tone, kSoundBlock);
    ASSERT_EQ(blocks.size(), 3 * kSoundBlock);
    SkVideoPlan plan = two_frames();
    plan.sample_rate = 11025;
    plan.frames[0].sound_after.assign(blocks.begin(), blocks.begin() + 272);
    plan.frames[1].sound_after.assign(blocks.begin() + 272, blocks.begin() + 372);
    auto v = SkVideo::parse(write_sks(plan));
    ASSERT_TRUE(v) << v.error().message;

    const auto wav = v->audio_wav();
    const auto expected = adpcm::pcm_wav(adpcm::decode_ima_adpcm(std::span(blocks).first(272), kSoundBlock), 11025);
    EXPECT_EQ(wav, expected);
    EXPECT_EQ(le::u32(&wav[40]), 2u * 258u * 2u);
    EXPECT_EQ(le::u32(&wav[28]), 44100u);

    // The same stream split unevenly across the gaps: blocks may straddle a frame.
    plan.frames[0].sound_after.assign(blocks.begin(), blocks.begin() + 200);
    plan.frames[1].sound_after.assign(blocks.begin() + 200, blocks.end());
    auto split = SkVideo::parse(write_sks(plan));
    ASSERT_TRUE(split);
    EXPECT_EQ(split->audio_wav(), adpcm::pcm_wav(adpcm::decode_ima_adpcm(blocks, kSoundBlock), 11025));
}

TEST(SkVideo, OverlappingFramesLeaveNoSoundBetweenThem) {
    SkVideoPlan plan = two_frames();
    plan.frames[1].sound_after = bytes(kSoundBlock, 0);
    auto file = write_sks(plan);
    // Frame 1 now starts inside frame 0.
    le::put_u32(file.data() + testkit::sks_table_entry(1), le::u32(&file[32]) + 2);
    auto v = SkVideo::parse(file);
    ASSERT_TRUE(v) << v.error().message;
    EXPECT_EQ(v->sound[0].start, v->sound[0].end);
    EXPECT_EQ(le::u32(&v->audio_wav()[40]), 258u * 2u);
}

// Frames whose table alternates between the start of the data and the end of the file: every
// second gap runs from the start of the data to the end, so the gaps overlap and together count
// the same bytes again and again.
std::vector<std::uint8_t> overlapping_gaps(std::size_t file_size, std::size_t frames) {
    std::vector<std::uint8_t> file(file_size, 0);
    std::memcpy(file.data(), "SK10", 4);
    le::put_u32(file.data() + 4, 320);
    le::put_u32(file.data() + 8, 240);
    le::put_u32(file.data() + 12, 15);
    le::put_u32(file.data() + 16, static_cast<std::uint32_t>(frames));
    le::put_u32(file.data() + 28, 22050);
    const auto data = static_cast<std::uint32_t>(testkit::sks_table_entry(frames));
    for (std::size_t i = 0; i < frames; ++i) {
        le::put_u32(file.data() + testkit::sks_table_entry(i), i % 2 == 0 ? data : static_cast<std::uint32_t>(file_size));
    }
    return file;
}

// Refusing the forged file below takes a quarter of a plain pass over it.
// The sanitizers slow the library code far more than the plain pass: there it costs up to
// some 4 passes.
constexpr double kSkForgedPasses = 20;

TEST(SkVideo, GapsThatOverlapBeyondTheFileAreRefused) {
    // Four frames in 400 bytes: two gaps of 336 bytes each, 672 bytes of sound from a file of 400.
    auto small = SkVideo::parse(overlapping_gaps(400, 4));
    ASSERT_FALSE(small);
    EXPECT_EQ(small.error().kind, ErrorKind::InvalidData);
    EXPECT_EQ(small.error().message, "sound track longer than the file");

    // Two frames out of order leave one gap that fits in the file: the video opens, and its
    // sound is that gap.
    auto two = SkVideo::parse(overlapping_gaps(400, 2));
    ASSERT_TRUE(two) << two.error().message;
    EXPECT_EQ(two->sound[0], (ByteRange{48, 400}));
    EXPECT_EQ(le::u32(&two->audio_wav()[40]), 2u * 258u * 2u);  // 352 bytes: two whole blocks

    // A forged file of 1 MB whose gaps would add up to 17 GB fails at once.
    const auto forged = overlapping_gaps(1 << 20, 1 << 16);
    std::optional<Result<SkVideo>> big;
    // At once: a few plain passes over the file, where adding up the gaps would take thousands.
    EXPECT_LT(testkit::cost_ratio_to_plain_pass(forged, [&] { big = SkVideo::parse(forged); }), kSkForgedPasses);
    ASSERT_FALSE(*big);
    EXPECT_EQ(big->error().message, "sound track longer than the file");
}

TEST(SkVideo, OpenAddsThePathToParseErrorsOnly) {
    testkit::ScratchDir dir;
    const auto bad = dir.write("videos/Intro.sks", "SK10 but short");
    auto v = SkVideo::open(bad);
    ASSERT_FALSE(v);
    EXPECT_EQ(v.error().kind, ErrorKind::InvalidData);
    EXPECT_EQ(v.error().message, bad.string() + ": truncated file");

    auto missing = SkVideo::open(dir.path() / "videos" / "none.sks");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ErrorKind::NotFound);
    EXPECT_EQ(missing.error().message.find(dir.path().string()), std::string::npos);

    auto good = SkVideo::open(dir.write("videos/good.sks", write_sks(two_frames())));
    ASSERT_TRUE(good) << good.error().message;
    EXPECT_EQ(good->frame_count(), 2u);
}

}  // namespace
}  // namespace qz::sks
