// The music's files: "musik.cfg" and the RIFF structure of the tracks in "Data/music.cpr".
#include "app/music_files.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_files/adpcm.hpp"
#include "qz_files/le.hpp"
#include "support/adpcm_writer.hpp"
#include "support/cpu_time.hpp"
#include "support/media_writer.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1::music {
namespace music_files_tests {

using Bytes = std::vector<std::uint8_t>;

// Appends the characters alone, with no terminator and no length, so a four-letter identifier
// takes exactly four bytes.
void put(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }
void put_u16(Bytes& out, std::uint16_t v) { qz::le::push_u16(out, v); }
void put_u32(Bytes& out, std::uint32_t v) { qz::le::push_u32(out, v); }

// A chunk as written: identifier, the size field (the body's length unless stated), the body,
// and the pad byte after an odd body.
void chunk(Bytes& out, std::string_view id, const Bytes& body, std::optional<std::uint32_t> size = std::nullopt) {
    put(out, id);
    // A stated size replaces only this field. The body and its pad still follow the real length,
    // which is how the cases below write headers that promise more than the file holds.
    put_u32(out, size.value_or(static_cast<std::uint32_t>(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    // The pad is not counted in the size field. A walk that moved on by the stated size alone
    // would take 0xEE as the first byte of the next identifier.
    if (body.size() % 2 == 1) out.push_back(0xEE);
}

// The 12 bytes before the first chunk. The RIFF size stays 0 even in files that must decode, so
// the reader may not depend on it.
Bytes riff() {
    Bytes out;
    put(out, "RIFF");
    put_u32(out, 0);
    put(out, "WAVE");
    return out;
}

// The fields take 2 + 2 + 4 + 4 + 2 = 14 bytes, and `size` then cuts or extends them: 13 loses the
// high byte of the block size, 20 adds six zero bytes.
Bytes fmt_body(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t block, std::size_t size) {
    Bytes b;
    put_u16(b, tag);
    put_u16(b, channels);
    put_u32(b, rate);
    put_u32(b, rate * block);  // bytes per second: not read
    put_u16(b, block);
    b.resize(size, 0);
    return b;
}

TEST(MusicConfig, ShortFilesFallBackFieldByField) {
    struct Case {
        Bytes bytes;
        MusicMode mode;
        bool sounds;
    };
    // The cases fix the layout: two bytes of mode, two of sounds, four of playlist mask, low byte
    // first. A field counts only when all its bytes are there. {1, 0, 0} has a whole mode but half
    // a sounds field, so sounds stay on; six bytes hold half a mask, so every track is ticked. In
    // the last case the sounds bytes 0, 1 make 256, and any value but 0 means on.
    const Case cases[] = {
        {{}, MusicMode::mood(), true},
        {{1}, MusicMode::mood(), true},
        {{1, 0, 0}, MusicMode::random(), true},
        {{3, 0, 0, 0, 0x10, 0}, MusicMode::playlist(0xFFFFFFFFu), false},
        {{3, 0, 1, 0, 0x20, 0, 0, 0}, MusicMode::playlist(0x20), true},
        {{0, 0, 7, 0, 0, 0, 0, 0}, MusicMode::off(), true},
        {{2, 0, 0, 0, 0, 0, 0, 0}, MusicMode::mood(), false},
        {{9, 0, 0, 1, 0, 0, 0, 0}, MusicMode::mood(), true},  // any other mode counts as mood
    };
    for (const Case& c : cases) {
        const MusicConfig got = parse_music_config(c.bytes);
        EXPECT_EQ(got.mode, c.mode) << c.bytes.size() << " bytes";
        EXPECT_EQ(got.sounds, c.sounds) << c.bytes.size() << " bytes";
    }
}

TEST(MusicConfig, DebugForms) {
    EXPECT_EQ(MusicMode::off().debug(), "Off");
    EXPECT_EQ(MusicMode::random().debug(), "Random");
    EXPECT_EQ(MusicMode::mood().debug(), "Mood");
    // The mask prints as an unsigned number: all 32 bits set must not come out as -1.
    EXPECT_EQ(MusicMode::playlist(4294967295u).debug(), "Playlist(4294967295)");
}

TEST(MusicConfig, TheGameDirectorysFileOrTheDefaults) {
    qz::testkit::ScratchDir dir;
    // The directory is still empty here: a missing file is no error and gives the same values as
    // an empty one.
    EXPECT_EQ(read_music_config(dir.path()).mode, MusicMode::mood());
    EXPECT_TRUE(read_music_config(dir.path()).sounds);
    // A long file: its first eight bytes count.
    Bytes file = {1, 0, 0, 0, 0, 0, 0, 0};
    file.resize(100000, 0xFF);
    dir.write("musik.cfg", file);
    // Random and silent effects both differ from the defaults, so a file refused for its length
    // would show up here.
    EXPECT_EQ(read_music_config(dir.path()).mode, MusicMode::random());
    EXPECT_FALSE(read_music_config(dir.path()).sounds);
}

// Each case wants either the body's offset from the start of the file with its length, or the
// exact error. The walk has to tell a file that simply ends (chunk missing) from a chunk that
// claims more bytes than there are (truncated chunk).
TEST(FindRiffChunk, Cases) {
    const Bytes fmt14 = fmt_body(17, 2, 22050, 1024, 14);
    struct Case {
        std::string name;
        Bytes bytes;
        std::string id;
        qz::Result<ChunkBody> want;
    };
    std::vector<Case> cases;
    {
        Bytes b = riff();
        // Leaves 11 bytes, one short of the header.
        b.pop_back();
        cases.push_back({"fewer than 12 bytes", b, "fmt ", qz::invalid_data("not a WAV file")});
    }
    {
        Bytes b = riff();
        // A valid fmt chunk follows, so the damaged identifier is the only reason to refuse the
        // file.
        b[3] = 'X';
        chunk(b, "fmt ", fmt14);
        cases.push_back({"no RIFF", b, "fmt ", qz::invalid_data("not a WAV file")});
        Bytes c = riff();
        c[11] = 'X';
        chunk(c, "fmt ", fmt14);
        cases.push_back({"no WAVE", c, "fmt ", qz::invalid_data("not a WAV file")});
    }
    {
        Bytes b = riff();
        // 12 + 7 bytes: one short of a chunk header, so there is nothing to walk.
        b.resize(19, 0);
        cases.push_back({"fewer than 20 bytes", b, "fmt ", qz::invalid_data("chunk missing")});
    }
    {
        Bytes b = riff();
        chunk(b, "LIST", Bytes(10, 0), 11);  // one byte more than the file has
        cases.push_back({"truncated chunk before", b, "fmt ", qz::invalid_data("truncated chunk")});
        Bytes c = riff();
        // The body starts at 20, and 20 + 0xFFFFFFF8 is 12 in 32 bits: a wrapped sum would lead
        // back to this same header for ever.
        chunk(c, "LIST", Bytes(4, 0), 0xFFFFFFF8u);  // a sum that wraps in 32 bits
        chunk(c, "fmt ", fmt14);
        cases.push_back({"size near 4 GiB", c, "fmt ", qz::invalid_data("truncated chunk")});
    }
    {
        Bytes b = riff();
        chunk(b, "junk", Bytes(3, 7));  // odd: a pad byte follows
        chunk(b, "fmt ", fmt14);
        // The junk body fills 20 to 22 and the pad is 23, so the fmt header stands at 24 and its
        // body at 32.
        cases.push_back({"odd size with pad", b, "fmt ", ChunkBody{12 + 8 + 4 + 8, 14}});
    }
    {
        Bytes b = riff();
        chunk(b, "data", Bytes(6, 1));
        chunk(b, "fmt ", fmt14);
        chunk(b, "bad!", Bytes(2, 0), 5000);  // after the sought chunk: never looked at
        cases.push_back({"data before fmt: fmt", b, "fmt ", ChunkBody{12 + 8 + 6 + 8, 14}});
        cases.push_back({"data before fmt: data", b, "data", ChunkBody{20, 6}});
        // The search for an absent chunk does reach "bad!", whose 5000 bytes are not there, so the
        // error is the truncation and not the absence.
        cases.push_back({"sought chunk absent", b, "cue ", qz::invalid_data("truncated chunk")});
    }
    {
        Bytes b = riff();
        chunk(b, "fmt ", fmt14);
        cases.push_back({"no such chunk", b, "data", qz::invalid_data("chunk missing")});
        b.push_back(0);  // fewer than 8 bytes after the last chunk
        cases.push_back({"a few bytes after the last chunk", b, "data", qz::invalid_data("chunk missing")});
    }
    for (const Case& c : cases) {
        const auto got = find_riff_chunk(c.bytes, c.id);
        // Both must agree on success or failure first, because the branches below open the value
        // or the error of both.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.name;
        if (got) {
            EXPECT_EQ(*got, *c.want) << c.name;
        } else {
            EXPECT_EQ(got.error(), c.want.error()) << c.name;
        }
    }
}

// The same data goes behind different fmt chunks, so the format checks alone decide the outcome.
// 14 bytes are the least accepted, and anything but tag 17 with two channels and a non-zero block
// size is refused.
TEST(DecodeImaAdpcmWav, FormatChecks) {
    struct Case {
        std::string name;
        Bytes fmt;
        std::string error;  // empty: decodes
    };
    const Case cases[] = {
        {"fmt of 14 bytes", fmt_body(17, 2, 22050, 64, 14), ""},
        {"fmt of 13 bytes", fmt_body(17, 2, 22050, 64, 13), "short fmt chunk"},
        {"mono", fmt_body(17, 1, 22050, 64, 20), "not stereo IMA ADPCM"},
        {"PCM", fmt_body(1, 2, 22050, 64, 16), "not stereo IMA ADPCM"},
        {"block size 0", fmt_body(17, 2, 22050, 0, 20), "not stereo IMA ADPCM"},
    };
    const auto blocks = qz::testkit::encode_ima_adpcm(qz::testkit::stereo_tone(200, 3), 64);
    for (const Case& c : cases) {
        Bytes b = riff();
        chunk(b, "fmt ", c.fmt);
        chunk(b, "data", blocks);
        const auto got = decode_ima_adpcm_wav(b);
        if (c.error.empty()) {
            ASSERT_TRUE(got) << c.name << ": " << got.error().message;
            // The expected bytes come from the same ADPCM functions, so this checks that block
            // size and rate are taken from the fmt chunk, not the decoder's arithmetic.
            EXPECT_EQ(*got, qz::adpcm::pcm_wav(qz::adpcm::decode_ima_adpcm(blocks, 64), 22050)) << c.name;
        } else {
            ASSERT_FALSE(got) << c.name;
            EXPECT_EQ(got.error().message, c.error) << c.name;
        }
    }
    Bytes no_data = riff();
    chunk(no_data, "fmt ", fmt_body(17, 2, 22050, 64, 14));
    // The format is valid here; the error of the search for "data" comes through unchanged.
    EXPECT_EQ(decode_ima_adpcm_wav(no_data).error().message, "chunk missing");
}

TEST(ReadImaAdpcmWav, ATrackOfAnArchiveDecodesToPcm) {
    qz::testkit::ScratchDir dir;
    const auto tone = qz::testkit::stereo_tone(5000, 9);
    const auto blocks = qz::testkit::encode_ima_adpcm(tone, qz::testkit::kTrackBlock);
    // A rate other than the 22050 used above, so a fixed rate in the reader would be noticed.
    const auto wav = qz::testkit::ima_adpcm_wav(blocks, qz::testkit::kTrackBlock, 32000);
    const auto archive = dir.write("music.cpr", qz::testkit::music_archive({{"samba.wav", wav}}));

    // The caller names the track without its extension; ".wav" is added for the lookup, as the
    // error text for "fire" shows.
    const auto got = read_ima_adpcm_wav(archive, "samba");
    ASSERT_TRUE(got) << got.error().message;
    EXPECT_EQ(*got, qz::adpcm::pcm_wav(qz::adpcm::decode_ima_adpcm(blocks, qz::testkit::kTrackBlock), 32000));

    const auto absent = read_ima_adpcm_wav(archive, "fire");
    ASSERT_FALSE(absent);
    EXPECT_EQ(absent.error().message, "fire.wav is not in the archive");
    // An archive that cannot be opened is an error result too, not an exception.
    EXPECT_FALSE(read_ima_adpcm_wav(dir.path() / "none.cpr", "samba"));
}

// Forged megabytes: a file of a hundred thousand empty chunks, and a data chunk of a megabyte
// in the smallest blocks. Each costs a fifth of a plain pass over its bytes; a chunk walk or a
// block loop gone quadratic would cost thousands of passes.
// The sanitizers slow the library code far more than the plain pass: there it costs up to
// some 6 passes.
constexpr double kMusicFilesForgedPasses = 30;

TEST(DecodeImaAdpcmWav, ForgedMegabytesCostLittle) {
    Bytes many = riff();
    while (many.size() < (1u << 20)) chunk(many, "junk", {});
    Bytes big = riff();
    chunk(big, "fmt ", fmt_body(17, 2, 8000, 8, 14));
    // With 8-byte blocks a megabyte makes 131072 blocks, each only the 4-byte headers of the two
    // channels: the most work per block for the fewest samples.
    chunk(big, "data", Bytes(1u << 20, 0x77));
    for (const Bytes* forged : {&many, &big}) {
        // The result is dropped on purpose: the first file has no fmt chunk and must fail, and
        // only the time counts.
        const double passes = qz::testkit::cost_ratio_to_plain_pass(*forged, [&] { (void)decode_ima_adpcm_wav(*forged); });
        EXPECT_LT(passes, kMusicFilesForgedPasses);
    }
}

}  // namespace
}  // namespace brenlow_3_1::music
