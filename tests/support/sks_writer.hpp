// SK10 videos from values a test states: the header fields, and per frame its picture bytes and
// the sound bytes that follow it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace qz::testkit {

struct SkFramePlan {
    std::vector<std::uint8_t> picture;      // the frame's bytes (any bytes: the reader does not decode)
    std::vector<std::uint8_t> sound_after;  // bytes between this frame and the next (or the end)
};

struct SkVideoPlan {
    std::uint32_t width = 4;
    std::uint32_t height = 2;
    std::uint32_t frames_per_second = 15;
    std::uint32_t sample_rate = 22050;
    std::optional<std::uint32_t> frame_count;  // written instead of the number of frames when set
    std::vector<std::uint8_t> before_frames;   // bytes between the table and the first frame
    std::vector<SkFramePlan> frames;
};

// Header, frame table, the bytes before the frames, then each frame followed by its sound bytes.
std::vector<std::uint8_t> write_sks(const SkVideoPlan& plan);

// Where frame i's table entry (u32 offset, u32 size) sits, for tests that damage it.
inline std::size_t sks_table_entry(std::size_t i) { return 32 + 8 * i; }

}  // namespace qz::testkit
