// The media of a classic installation for tests and the generated demo installation: music
// tracks (stereo IMA ADPCM WAV files), the music archive "Data/music.cpr" that holds them, and
// an SK10 intro video of plain-coloured JPEG frames with a sound track.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qz::testkit {

// Block size of the generated tracks' ADPCM blocks.
inline constexpr std::size_t kTrackBlock = 1024;

// A stereo IMA ADPCM WAV file of `pairs` sample pairs of test tone at `sample_rate`.
std::vector<std::uint8_t> music_track(std::size_t pairs, std::uint32_t sample_rate, std::uint32_t seed = 1);

// A BAUM archive with the members as they are (name → bytes), written with zero masks.
std::vector<std::uint8_t> music_archive(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& members);

struct IntroPlan {
    std::uint16_t width = 64;
    std::uint16_t height = 48;
    std::uint32_t frames_per_second = 10;
    std::uint32_t sample_rate = 22050;
    // One grey level per frame: frame i is a plain picture of that level.
    std::vector<std::uint8_t> levels = {40, 120, 200};
    // Sound per frame in seconds (whole ADPCM blocks, at least one).
    double sound_per_frame = 0.1;
};

// The SK10 video: frame i is a baseline JPEG of levels[i] everywhere, followed by its sound.
std::vector<std::uint8_t> intro_video(const IntroPlan& plan);

}  // namespace qz::testkit
