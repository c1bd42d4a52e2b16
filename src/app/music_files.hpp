// The files of the music: the settings file "musik.cfg" and the tracks of "Data/music.cpr",
// stereo IMA ADPCM WAV files that are turned into the plain PCM WAV the audio output plays.
// Nothing here touches the application's state: the track reader runs on a worker thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_files/cpr.hpp"
#include "qz_files/result.hpp"
#include "qz_screens/host/archive_masks.hpp"

namespace brenlow_3_1::music {

// The sixteen tracks by number; the archive member of a track is its name followed by ".wav".
inline constexpr std::array<std::string_view, 16> kTrackNames = {
    "1987",     "qyback",  "bluesmit", "bluesohn", "ether",    "fire",     "floyp1",   "floyp2",
    "katzenja", "poprocks", "samba",   "song2",    "theabbys", "unplugge", "west_mit", "westohne",
};

struct MusicMode {
    enum class Kind { Off, Random, Mood, Playlist };
    Kind kind = Kind::Mood;
    std::uint32_t mask = 0;  // the playlist: bit i set = track i is in it

    static MusicMode off() { return {Kind::Off, 0}; }
    static MusicMode random() { return {Kind::Random, 0}; }
    static MusicMode mood() { return {Kind::Mood, 0}; }
    static MusicMode playlist(std::uint32_t mask) { return {Kind::Playlist, mask}; }
    // The mode of a coded value of "musik.cfg": 0 off, 1 random, 3 playlist, anything else mood.
    static MusicMode from_code(std::uint16_t code, std::uint32_t mask);

    // "Off", "Random", "Mood" or "Playlist(mask)".
    std::string debug() const;
    friend bool operator==(const MusicMode&, const MusicMode&) = default;
};

// What "musik.cfg" holds: mode (u16), sound-effects switch (u16), playlist mask (u32).
struct MusicConfig {
    MusicMode mode;
    bool sounds = true;
};

// The settings of a "musik.cfg" of these bytes. A file shorter than 2 bytes gives mood, shorter
// than 4 sounds on, shorter than 8 a mask with all bits set.
MusicConfig parse_music_config(std::span<const std::uint8_t> bytes);
// The settings file and the archive of the tracks, as the game directory names them (found
// without regard to the case of the letters).
inline constexpr const char* kMusicConfigFile = "musik.cfg";
inline constexpr const char* kMusicArchive = "Data/music.cpr";

// The settings file of the game directory; a missing or unreadable file gives mood and sounds on.
MusicConfig read_music_config(const std::filesystem::path& game_dir);

// The body of a RIFF chunk: where it starts in the file and how many bytes it has.
struct ChunkBody {
    std::size_t start = 0;
    std::size_t size = 0;
    friend bool operator==(const ChunkBody&, const ChunkBody&) = default;
};

// The first chunk with the identifier `id` of a RIFF WAVE file; the search starts at the first
// chunk and stops at a chunk whose size runs past the end ("truncated chunk").
qz::Result<ChunkBody> find_riff_chunk(std::span<const std::uint8_t> bytes, std::string_view id);

// A stereo IMA ADPCM WAV file decoded into a 16-bit stereo PCM WAV file at its sample rate.
qz::Result<std::vector<std::uint8_t>> decode_ima_adpcm_wav(std::span<const std::uint8_t> wav);

// Track `name` (without ".wav") of the archive at `archive`, read with these masks and decoded
// as decode_ima_adpcm_wav does. The archive is opened for this one read and closed again.
qz::Result<std::vector<std::uint8_t>> read_ima_adpcm_wav(const std::filesystem::path& archive, std::string_view name,
                                                         const qz::cpr::Masks& masks = {});

// The masks of the music archive, settled by the first track read of a run (remembered in
// `folder`, kept when zero masks read the track names, or learned from them) and then kept for
// the run, also when they could not be told.
class MusicMasks {
public:
    explicit MusicMasks(std::filesystem::path folder = qz::archive_masks::default_folder())
        : folder_(std::move(folder)) {}

    qz::Result<qz::cpr::Masks> of(const std::filesystem::path& archive);

private:
    std::mutex mutex_;
    std::filesystem::path folder_;
    std::optional<qz::Result<qz::cpr::Masks>> settled_;
};

}  // namespace brenlow_3_1::music
