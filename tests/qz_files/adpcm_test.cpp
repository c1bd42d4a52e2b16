#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qz_files/adpcm.hpp"
#include "qz_files/files.hpp"
#include "qz_files/le.hpp"
#include "support/adpcm_writer.hpp"
#include "support/scratch.hpp"

extern char** environ;

namespace qz::adpcm {
namespace {

using testkit::AdpcmHeader;
using testkit::adpcm_block;

// The first samples of the left channel of a 16-byte block whose header and first codes are
// given (the right channel stays silent).
std::vector<std::int16_t> left_samples(AdpcmHeader left, const std::vector<std::uint8_t>& codes) {
    const auto block = adpcm_block(left, {}, codes, {}, 16);
    const auto out = decode_ima_adpcm(block, 16);
    std::vector<std::int16_t> l;
    for (std::size_t i = 0; i < out.size() && l.size() <= codes.size(); i += 2) l.push_back(out[i]);
    return l;
}

TEST(AdpcmDecode, OneCodeFromAFreshHeader) {
    struct Case {
        AdpcmHeader header;
        std::uint8_t code;
        std::int16_t sample;
    };
    const Case cases[] = {
        // Step 7: 7 >> 3 is 0, so codes 0 and 8 leave the predictor alone.
        {{100, 0}, 0, 100},  {{100, 0}, 8, 100},  {{100, 0}, 7, 111},  {{100, 0}, 15, 89},
        {{100, 0}, 4, 107},  {{100, 0}, 2, 103},  {{100, 0}, 1, 101},  {{100, 0}, 12, 93},
        // Clamps at both ends, at the smallest and the largest step.
        {{32767, 0}, 7, 32767}, {{-32768, 0}, 15, -32768},
        {{32767, 88}, 4, 32767}, {{-32768, 88}, 12, -32768},
        // Step 32767 in shift-and-add form: 4095 + 8191.
        {{0, 88}, 1, 12286},
        // A header index above 88 is read as 88.
        {{0, 200}, 1, 12286}, {{0, 89}, 9, -12286},
    };
    for (const auto& c : cases) {
        const auto l = left_samples(c.header, {c.code});
        EXPECT_EQ(l, (std::vector<std::int16_t>{c.header.first, c.sample}))
            << "first " << c.header.first << " index " << int(c.header.index) << " code " << int(c.code);
    }
}

TEST(AdpcmDecode, TheStepIndexMovesAndStopsAtItsEnds) {
    struct Case {
        const char* name;
        AdpcmHeader header;
        std::vector<std::uint8_t> codes;
        std::vector<std::int16_t> left;
    };
    const Case cases[] = {
        // Code 7 moves the index from 0 to 8 (step 16: 2 + 16 + 8 + 4), then code 0 from 16
        // (step 34) adds 4.
        {"up by 8", {0, 0}, {7, 7, 0}, {0, 11, 41, 45}},
        // Codes 0..3 lower the index but not below 0: code 7 still adds 11.
        {"not below 0", {0, 0}, {0, 3, 0, 7}, {0, 0, 4, 4, 15}},
        // Code 7 at 88 stays at 88: the next code still has step 32767.
        {"not above 88", {0, 88}, {7, 15, 15}, {0, 32767, -28669, -32768}},
    };
    for (const auto& c : cases) EXPECT_EQ(left_samples(c.header, c.codes), c.left) << c.name;
}

TEST(AdpcmDecode, BlockLayoutInterleavesTheChannels) {
    // Silence at step 7, but for one code 7 in each channel: where its +11 shows tells which
    // nibble went to which sample.
    std::vector<std::uint8_t> l(16, 0);
    std::vector<std::uint8_t> r(16, 0);
    l[1] = 7;  // high nibble of the first left byte: the second left code
    r[8] = 7;  // low nibble of the second group's first right byte
    const auto block = adpcm_block({1000, 0, 0x5A}, {-1000, 0, 0xA5}, l, r, 24);
    EXPECT_EQ(block[8], 0x70);
    EXPECT_EQ(block[16 + 4], 0x07);
    const auto out = decode_ima_adpcm(block, 24);
    ASSERT_EQ(out.size(), 34u);
    const std::vector<std::int16_t> head(out.begin(), out.begin() + 20);
    const std::vector<std::int16_t> want = {
        1000, -1000,  // the headers' samples
        // After the 7 the index is 8 and falls by one per code 0: step 16 adds 2, steps 9..14
        // add 1.
        1000, -1000, 1011, -1000, 1013, -1000, 1014, -1000, 1015, -1000,
        1016, -1000, 1017, -1000, 1018, -1000,  // first group
        1019, -989,  // second group, first pair
    };
    EXPECT_EQ(head, want);
}

TEST(AdpcmDecode, BlockSizes) {
    const auto tone = testkit::stereo_tone(129 * 3, 7);
    const auto b136 = testkit::encode_ima_adpcm(tone, 136);
    ASSERT_EQ(b136.size(), 3u * 136u);

    struct Case {
        const char* name;
        std::size_t bytes;
        std::size_t block;
        std::size_t values;
    };
    const Case cases[] = {
        {"shorter than one block", 135, 136, 0},
        {"one block of 136 gives 129 pairs", 136, 136, 258},
        {"an incomplete tail is dropped", 2 * 136 + 100, 136, 516},
        {"block size 8 is just the headers", 16, 8, 4},
        {"block size 7 has no layout", 136, 7, 0},
        {"block size 0", 136, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode_ima_adpcm(std::span(b136).first(c.bytes), c.block).size(), c.values) << c.name;
    }

    // Block size 140: the same 16 groups, the last 4 bytes of each block are not read.
    std::vector<std::uint8_t> b140;
    for (std::size_t k = 0; k < 3; ++k) {
        b140.insert(b140.end(), b136.begin() + static_cast<std::ptrdiff_t>(136 * k),
                    b136.begin() + static_cast<std::ptrdiff_t>(136 * (k + 1)));
        b140.insert(b140.end(), {0xFF, 0x77, 0x12, 0x9A});
    }
    EXPECT_EQ(decode_ima_adpcm(b140, 140), decode_ima_adpcm(b136, 136));
}

TEST(AdpcmDecode, EveryBlockStartsFromItsOwnHeader) {
    const std::vector<std::uint8_t> up(16, 7);
    auto stream = adpcm_block({0, 0}, {0, 0}, up, up, 16);
    const auto second = adpcm_block({-5, 0}, {5, 0}, {}, {}, 16);
    stream.insert(stream.end(), second.begin(), second.end());
    const auto out = decode_ima_adpcm(stream, 16);
    ASSERT_EQ(out.size(), 36u);
    EXPECT_GT(out[16], 1000);
    // Had the first block's predictor or index carried over, code 0 would not give -5 and 5.
    for (std::size_t i = 18; i < 36; i += 2) {
        EXPECT_EQ(out[i], -5);
        EXPECT_EQ(out[i + 1], 5);
    }
}

TEST(PcmWav, HeaderFields) {
    const std::vector<std::int16_t> samples = {1, -2, 0x1234, -32768, 32767, 0};
    const auto wav = pcm_wav(samples, 22050);
    ASSERT_EQ(wav.size(), 44u + 12u);
    const std::string text(wav.begin(), wav.end());
    EXPECT_EQ(text.substr(0, 4), "RIFF");
    EXPECT_EQ(le::u32(&wav[4]), 36u + 12u);
    EXPECT_EQ(text.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le::u32(&wav[16]), 16u);
    EXPECT_EQ(le::u16(&wav[20]), 1u);
    EXPECT_EQ(le::u16(&wav[22]), 2u);
    EXPECT_EQ(le::u32(&wav[24]), 22050u);
    EXPECT_EQ(le::u32(&wav[28]), 88200u);
    EXPECT_EQ(le::u16(&wav[32]), 4u);
    EXPECT_EQ(le::u16(&wav[34]), 16u);
    EXPECT_EQ(text.substr(36, 4), "data");
    EXPECT_EQ(le::u32(&wav[40]), 12u);
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(le::i16(&wav[44 + 2 * i]), samples[i]);
    // An odd count is taken as it is.
    EXPECT_EQ(le::u32(&pcm_wav(std::vector<std::int16_t>{5}, 8000)[40]), 2u);
}

TEST(PcmWav, EmptyIsAHeaderAlone) {
    const auto wav = pcm_wav({}, 44100);
    ASSERT_EQ(wav.size(), 44u);
    EXPECT_EQ(le::u32(&wav[4]), 36u);
    EXPECT_EQ(le::u32(&wav[40]), 0u);
    EXPECT_EQ(le::u32(&wav[28]), 176400u);
}

// Runs a program with fixed arguments (no shell); the exit status, or -1 when it cannot start.
int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// sox's own IMA ADPCM decoder on the same blocks, as interleaved 16-bit samples.
std::vector<std::int16_t> sox_decode(const testkit::ScratchDir& dir, std::span<const std::uint8_t> blocks,
                                     std::size_t block_size) {
    const auto in = dir.write("in.wav", testkit::ima_adpcm_wav(blocks, block_size, 22050));
    const auto out = dir.path() / "out.raw";
    const int status = run({"sox", "-V1", in.string(), "-t", "raw", "-e", "signed", "-b", "16", out.string()});
    if (status != 0) {
        ADD_FAILURE() << "sox exited with " << status << " (scripts/setup installs it)";
        return {};
    }
    const auto raw = files::read_file(out);
    if (!raw) {
        ADD_FAILURE() << raw.error().message;
        return {};
    }
    std::vector<std::int16_t> samples(raw->size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = le::i16(raw->data() + 2 * i);
    return samples;
}

TEST(AdpcmSox, DecodesAsSoxDoes) {
    testkit::ScratchDir dir;
    for (std::size_t block_size : {136u, 140u, 1024u, 2048u}) {
        const auto tone = testkit::stereo_tone(20000, static_cast<std::uint32_t>(block_size));
        const auto blocks = testkit::encode_ima_adpcm(tone, block_size);
        const auto ours = decode_ima_adpcm(blocks, block_size);
        ASSERT_FALSE(ours.empty());
        EXPECT_EQ(sox_decode(dir, blocks, block_size), ours) << "block size " << block_size;
    }
}

TEST(AdpcmSox, ArbitraryCodesDecodeAsSoxDoes) {
    // Random codes swing the predictor into its clamps and the index over its whole range. sox
    // reads an out-of-range header index differently, so the headers stay within 0..88.
    testkit::ScratchDir dir;
    const std::size_t block_size = 136;
    std::vector<std::uint8_t> blocks(block_size * 400);
    std::uint32_t x = 99;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        x = x * 1103515245u + 12345u;
        blocks[i] = static_cast<std::uint8_t>(x >> 23);
    }
    for (std::size_t b = 0; b < blocks.size(); b += block_size) {
        blocks[b + 2] %= 89;
        blocks[b + 6] %= 89;
        blocks[b + 3] = 0;
        blocks[b + 7] = 0;
    }
    const auto ours = decode_ima_adpcm(blocks, block_size);
    ASSERT_EQ(ours.size(), 400u * 258u);
    EXPECT_EQ(sox_decode(dir, blocks, block_size), ours);
}

}  // namespace
}  // namespace qz::adpcm
