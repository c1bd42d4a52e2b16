// Music files of any bytes: "musik.cfg" always gives settings, and a track is either an error or
// a PCM WAV file no longer than its ADPCM data can make (four times the data bytes, plus the
// header), whatever chunk sizes it claims.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_target.hpp"

#include "app/music_files.hpp"

namespace fuzz_music {

QZ_FUZZ_TARGET(music)(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto config = brenlow_3_1::music::parse_music_config(bytes);
    if (config.mode.debug().empty()) std::abort();

    for (const char* id : {"fmt ", "data", "LIST"}) {
        const auto chunk = brenlow_3_1::music::find_riff_chunk(bytes, id);
        if (chunk && (chunk->start > size || chunk->size > size - chunk->start)) std::abort();
    }
    const auto wav = brenlow_3_1::music::decode_ima_adpcm_wav(bytes);
    if (wav && (wav->size() < 44 || wav->size() > 44 + 4 * size)) std::abort();
    return 0;
}

}  // namespace fuzz_music
