#include "qz_files/sks.hpp"

#include <algorithm>
#include <cstring>

#include "qz_files/adpcm.hpp"
#include "qz_files/cpr.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/files.hpp"

namespace qz::sks {

Result<SkVideo> SkVideo::open(const std::filesystem::path& path) {
    auto bytes = files::read_file(path);
    if (!bytes) return std::move(bytes).error();
    auto video = parse(std::move(*bytes));
    if (!video) return with_path(video.error(), files::display(path));
    return video;
}

Result<SkVideo> SkVideo::parse(std::vector<std::uint8_t> bytes) {
    const std::span<const std::uint8_t> file(bytes);
    if (file.size() < 4 || std::memcmp(file.data(), "SK10", 4) != 0) return cpr::invalid_data("not an SK10 video");
    if (file.size() < 20) return cpr::invalid_data("truncated file");

    SkVideo v;
    v.width = *cpr::u32_at(file, 4);
    v.height = *cpr::u32_at(file, 8);
    v.frames_per_second = *cpr::u32_at(file, 12);
    const std::uint32_t count = *cpr::u32_at(file, 16);
    auto rate = cpr::u32_at(file, 28);
    if (!rate) return std::move(rate).error();
    v.sample_rate = *rate;
    if (v.frames_per_second == 0 || count == 0) return cpr::invalid_data("video has no frames");

    // Only as many entries as the file can hold are reserved; a larger count fails below.
    v.frames.reserve(std::min<std::size_t>(count, (file.size() - 32) / 8));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 32 + 8 * i;
        if (file.size() < at + 8) return cpr::invalid_data("truncated file");
        const std::uint64_t offset = *cpr::u32_at(file, at);
        const std::uint64_t end = offset + *cpr::u32_at(file, at + 4);
        if (end > file.size()) return cpr::invalid_data("frame runs past the end of the file");
        v.frames.push_back(ByteRange{static_cast<std::size_t>(offset), static_cast<std::size_t>(end)});
    }

    v.sound.reserve(v.frames.size());
    std::size_t sound_bytes = 0;
    for (std::size_t i = 0; i < v.frames.size(); ++i) {
        const std::size_t start = v.frames[i].end;
        const std::size_t next = i + 1 < v.frames.size() ? v.frames[i + 1].start : file.size();
        // Frames that overlap or come out of order leave no sound between them.
        v.sound.push_back(ByteRange{start, std::max(start, next)});
        // Frames out of order can make the gaps overlap, so that the same bytes count again
        // and again: a small file could then ask for a sound track of gigabytes. Gaps that do
        // not overlap add up to less than the file.
        sound_bytes += v.sound.back().end - start;
        if (sound_bytes > file.size()) return cpr::invalid_data("sound track longer than the file");
    }
    v.bytes = std::move(bytes);
    return v;
}

std::span<const std::uint8_t> SkVideo::frame(std::size_t i) const {
    if (i >= frames.size()) fatal("a frame of the video past its last");
    return std::span(bytes).subspan(frames[i].start, frames[i].end - frames[i].start);
}

std::vector<std::uint8_t> SkVideo::audio_wav() const {
    std::size_t total = 0;
    for (const auto& r : sound) total += r.end - r.start;
    std::vector<std::uint8_t> stream;
    stream.reserve(total);
    for (const auto& r : sound) {
        stream.insert(stream.end(), bytes.begin() + static_cast<std::ptrdiff_t>(r.start),
                      bytes.begin() + static_cast<std::ptrdiff_t>(r.end));
    }
    return adpcm::pcm_wav(adpcm::decode_ima_adpcm(stream, kSoundBlock), sample_rate);
}

}  // namespace qz::sks
