// IMA ADPCM of any bytes at any block size, wrapped as WAV: never fails, never reads outside the
// input, and always gives the number of samples the block layout promises.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_target.hpp"

#include "qz_files/adpcm.hpp"
#include "qz_files/le.hpp"

namespace fuzz_adpcm {

QZ_FUZZ_TARGET(adpcm)(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte chooses the block size: 0..63 as they are (the damaged sizes below 8
    // included), otherwise the intro's 136 or a multiple of 8 from 8 (160) up to 1024 (255).
    const std::uint8_t select = data[0];
    const std::size_t block = select < 64 ? select : select < 160 ? 136 : 8u + 8u * ((select - 160u) * 127u / 95u);
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);

    const auto samples = qz::adpcm::decode_ima_adpcm(bytes, block);
    const std::size_t blocks = block == 0 ? 0 : bytes.size() / block;
    if (samples.size() != blocks * qz::adpcm::values_per_block(block)) std::abort();

    const auto wav = qz::adpcm::pcm_wav(samples, 22050);
    if (wav.size() != 44 + 2 * samples.size()) std::abort();
    if (qz::le::u32(&wav[40]) != 2 * samples.size()) std::abort();
    return 0;
}

}  // namespace fuzz_adpcm
