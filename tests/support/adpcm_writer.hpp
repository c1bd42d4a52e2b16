// Stereo IMA ADPCM streams for tests: blocks laid out from stated headers and codes, a standard
// encoder for realistic sound, and the WAV file (format 0x11) that other tools read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qz::testkit {

struct AdpcmHeader {
    std::int16_t first = 0;
    std::uint8_t index = 0;
    std::uint8_t spare = 0;  // the header's fourth byte, which decoders do not read
};

// One block of `block_size` bytes: both headers, then the codes (4-bit values, one per sample)
// packed eight per channel per 8-byte group, low nibble first. Missing codes are 0; bytes after
// the last whole group are `fill`.
std::vector<std::uint8_t> adpcm_block(AdpcmHeader left, AdpcmHeader right,
                                      std::span<const std::uint8_t> left_codes,
                                      std::span<const std::uint8_t> right_codes,
                                      std::size_t block_size, std::uint8_t fill = 0);

// Encodes interleaved stereo samples with the standard IMA ADPCM encoder into blocks of
// `block_size` bytes (the step index carries from block to block, each block's first pair is
// stored in its headers). The last block is padded with repeats of the last sample pair.
std::vector<std::uint8_t> encode_ima_adpcm(std::span<const std::int16_t> samples, std::size_t block_size);

// Interleaved stereo test sound: two sines of different pitch with a little noise, loud enough
// to reach the clamps now and then.
std::vector<std::int16_t> stereo_tone(std::size_t pairs, std::uint32_t seed);

// A RIFF WAV file of format 0x11 (IMA ADPCM), two channels, with the "fact" chunk and the
// samples-per-block field that readers of that format expect.
std::vector<std::uint8_t> ima_adpcm_wav(std::span<const std::uint8_t> blocks, std::size_t block_size,
                                        std::uint32_t sample_rate);

}  // namespace qz::testkit
