/*
 * Turns the first bytes of the settings file into a mode and a sound switch, and an archive member
 * into a PCM WAV file in memory. A track is read by opening the archive with the given masks,
 * taking the member out, finding its "fmt " and "data" chunks and decoding the latter. MusicMasks
 * settles the masks under a lock on the first call and gives the same outcome to later callers.
 * Track failures travel up as qz::Result values, while a settings file that cannot be read falls
 * back to the defaults.
 */
#include "app/music_files.hpp"

#include <fstream>

#include <fmt/format.h>

#include "qz_files/adpcm.hpp"
#include "qz_files/cpr.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/game.hpp"

namespace brenlow_3_1::music {
namespace {

// The format tag that the fmt chunk of an IMA ADPCM WAV file carries (0x11).
constexpr std::uint16_t kImaAdpcm = 17;

// The length is checked first, so a tag that would run past the end counts as absent.
bool has_tag(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    if (bytes.size() < at + tag.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i)
        if (bytes[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

}  // namespace

// The mask matters for code 3 alone; the other modes are built with mask 0, so they compare equal
// whatever the file held there.
MusicMode MusicMode::from_code(std::uint16_t code, std::uint32_t mask) {
    switch (code) {
        case 0:
            return off();
        case 1:
            return random();
        case 3:
            return playlist(mask);
        default:
            return mood();
    }
}

std::string MusicMode::debug() const {
    switch (kind) {
        case Kind::Off:
            return "Off";
        case Kind::Random:
            return "Random";
        case Kind::Mood:
            return "Mood";
        case Kind::Playlist:
            return fmt::format("Playlist({})", mask);
    }
    return "Mood";
}

MusicConfig parse_music_config(std::span<const std::uint8_t> bytes) {
    // A field counts only when it lies whole in the bytes: of 5 bytes the mode and the switch are
    // used, and the mask gets all bits set. The stand-by mode 2 ends in the default branch of
    // from_code, which is mood.
    const std::uint16_t mode = bytes.size() >= 2 ? qz::le::u16(bytes.data()) : 2;
    const bool sounds = bytes.size() >= 4 ? qz::le::u16(bytes.data() + 2) != 0 : true;
    const std::uint32_t mask = bytes.size() >= 8 ? qz::le::u32(bytes.data() + 4) : 0xFFFFFFFFu;
    return MusicConfig{MusicMode::from_code(mode, mask), sounds};
}

MusicConfig read_music_config(const std::filesystem::path& game_dir) {
    // Only the first eight bytes mean anything: a longer file is not read whole.
    std::array<std::uint8_t, 8> head{};
    const auto path = qz::game::find_path(game_dir, kMusicConfigFile);
    if (!path) return MusicConfig{};
    std::ifstream in(*path, std::ios::binary);
    if (!in) return MusicConfig{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // A file shorter than eight bytes ends the read early without setting bad(), so the count
    // tells how much of the head to parse.
    const auto got = static_cast<std::size_t>(in.gcount());
    if (in.bad()) return MusicConfig{};
    return parse_music_config(std::span<const std::uint8_t>(head.data(), got));
}

qz::Result<ChunkBody> find_riff_chunk(std::span<const std::uint8_t> bytes, std::string_view id) {
    if (bytes.size() < 12 || !has_tag(bytes, 0, "RIFF") || !has_tag(bytes, 8, "WAVE"))
        return qz::invalid_data("not a WAV file");
    // The 12 bytes of the RIFF header and 8 of a chunk header: the loop reads its first size
    // without a further check.
    if (bytes.size() < 20) return qz::invalid_data("chunk missing");
    // Positions and sizes are summed in 64 bits: a size near 4 GiB must not wrap round.
    const std::uint64_t length = bytes.size();
    std::uint64_t pos = 12;
    for (;;) {
        const std::uint64_t size = qz::le::u32(bytes.data() + pos + 4);
        if (pos + 8 + size > length) return qz::invalid_data("truncated chunk");
        if (has_tag(bytes, static_cast<std::size_t>(pos), id))
            return ChunkBody{static_cast<std::size_t>(pos + 8), static_cast<std::size_t>(size)};
        // Chunks start at even offsets, so an odd size is followed by a pad byte: from 12, a chunk
        // of size 5 leads to 12 + 8 + 5 + 1 = 26.
        pos += 8 + size + (size & 1);
        // A missing pad byte can leave pos one past the end; testing that first keeps the unsigned
        // subtraction from wrapping.
        if (pos > length || length - pos < 8) return qz::invalid_data("chunk missing");
    }
}

qz::Result<std::vector<std::uint8_t>> decode_ima_adpcm_wav(std::span<const std::uint8_t> wav) {
    auto fmt_chunk = find_riff_chunk(wav, "fmt ");
    if (!fmt_chunk) return std::move(fmt_chunk).error();
    // The last field read below is the block size, in bytes 12 and 13.
    if (fmt_chunk->size < 14) return qz::invalid_data("short fmt chunk");
    const std::uint8_t* format = wav.data() + fmt_chunk->start;
    const std::uint16_t tag = qz::le::u16(format);
    const std::uint16_t channels = qz::le::u16(format + 2);
    const std::uint32_t sample_rate = qz::le::u32(format + 4);
    const std::uint16_t block_size = qz::le::u16(format + 12);
    if (tag != kImaAdpcm || channels != 2 || block_size == 0) return qz::invalid_data("not stereo IMA ADPCM");
    auto data = find_riff_chunk(wav, "data");
    if (!data) return std::move(data).error();
    const auto samples = qz::adpcm::decode_ima_adpcm(wav.subspan(data->start, data->size), block_size);
    return qz::adpcm::pcm_wav(samples, sample_rate);
}

qz::Result<std::vector<std::uint8_t>> read_ima_adpcm_wav(const std::filesystem::path& archive, std::string_view name,
                                                         const qz::cpr::Masks& masks) {
    std::vector<std::uint8_t> bytes;
    {
        auto opened = qz::cpr::BaumArchive::open(archive, masks);
        if (!opened) return std::move(opened).error();
        auto member = opened->read(fmt::format("{}.wav", name));
        if (!member) return std::move(member).error();
        bytes = std::move(*member);
    }
    return decode_ima_adpcm_wav(bytes);
}

qz::Result<qz::cpr::Masks> MusicMasks::of(const std::filesystem::path& archive) {
    // Held while the masks are being settled, so a second decoding task waits for the first one's
    // outcome instead of working it out again.
    const std::lock_guard lock(mutex_);
    if (!settled_) {
        static const qz::cpr::ExpectedNames kTrackFiles = [] {
            std::vector<std::string> names;
            for (const std::string_view track : kTrackNames) names.push_back(fmt::format("{}.wav", track));
            return qz::cpr::ExpectedNames(names, "the music tracks");
        }();
        const qz::cpr::Masks zero{};
        auto opened = qz::archive_masks::open(archive, "Data/music.cpr", kTrackFiles, std::span(&zero, 1), folder_);
        settled_ = opened ? qz::Result<qz::cpr::Masks>(opened->masks) : qz::Result<qz::cpr::Masks>(opened.error());
    }
    return *settled_;
}

}  // namespace brenlow_3_1::music
