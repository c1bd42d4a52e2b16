// SK10 videos of any bytes: either an error or a video whose frames and sound ranges lie inside
// the file, with a sound track that decodes and is no longer than the file's bytes can make
// (frames out of order must not let the same bytes count twice).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_files/sks.hpp"

namespace fuzz_sks {

QZ_FUZZ_TARGET(sks)(const std::uint8_t* data, std::size_t size) {
    auto video = qz::sks::SkVideo::parse(std::vector<std::uint8_t>(data, data + size));
    if (!video) return 0;
    const std::size_t n = video->bytes.size();
    if (video->frame_count() == 0 || video->sound.size() != video->frame_count()) std::abort();
    for (std::size_t i = 0; i < video->frame_count(); ++i) {
        const auto f = video->frame(i);
        if (video->frames[i].end > n || f.size() != video->frames[i].end - video->frames[i].start) std::abort();
        if (video->sound[i].start > video->sound[i].end || video->sound[i].end > n) std::abort();
    }
    // Each whole block of 136 bytes gives 258 samples of two bytes.
    const std::size_t most = 44 + n / qz::sks::kSoundBlock * 258 * 2;
    const auto wav = video->audio_wav();
    if (wav.size() < 44 || wav.size() > most) std::abort();
    return 0;
}

}  // namespace fuzz_sks
