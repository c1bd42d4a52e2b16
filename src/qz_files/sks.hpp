// SK10 videos (the intro film): a header, a table of frames, each frame a complete JPEG
// picture, and a stereo IMA ADPCM sound track in the bytes between the frames.
//
// The reader checks the header and the frame table, hands out the bytes of single frames and
// turns the sound track into an in-memory WAV file. It does not decode the pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "qz_files/result.hpp"

namespace qz::sks {

// Block size of the sound track's ADPCM blocks.
inline constexpr std::size_t kSoundBlock = 136;

struct ByteRange {
    std::size_t start = 0;
    std::size_t end = 0;

    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// Built once and not changed; owns the file's bytes.
struct SkVideo {
    std::vector<std::uint8_t> bytes;
    std::vector<ByteRange> frames;  // in table order
    // One per frame: from the end of the frame to the start of the next frame (to the end of
    // the file for the last frame). A range whose next frame starts earlier is empty.
    std::vector<ByteRange> sound;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t frames_per_second = 0;
    std::uint32_t sample_rate = 0;

    // Reads the whole file and checks it. A read error is passed on as it is; a damaged file
    // gives "path: text". Sound ranges that together hold more bytes than the file (frames
    // out of order whose gaps overlap) make a damaged file, so the sound track of a video that
    // opened is never longer than its file.
    static Result<SkVideo> open(const std::filesystem::path& path);
    // The same checks on bytes in memory; errors name no file.
    static Result<SkVideo> parse(std::vector<std::uint8_t> bytes);

    std::size_t frame_count() const { return frames.size(); }
    // The bytes of frame i (one JPEG picture); i must be below frame_count().
    std::span<const std::uint8_t> frame(std::size_t i) const;
    // The sound track as a complete 16-bit stereo PCM WAV file at the header's sample rate.
    std::vector<std::uint8_t> audio_wav() const;
};

}  // namespace qz::sks
