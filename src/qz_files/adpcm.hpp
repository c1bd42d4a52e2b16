// Stereo IMA ADPCM sound (the music tracks and the intro's sound track) and the plain 16-bit PCM
// WAV file the audio output plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qz::adpcm {

// Decodes stereo IMA ADPCM in blocks of `block_size` bytes into interleaved 16-bit samples
// (left, right, left, right …). Each block starts afresh from its two 4-byte channel headers
// (first sample, step index) and yields that pair, then 8 pairs per 8-byte group (4 bytes of
// the left channel, 4 of the right, low nibble first). Bytes after the last whole group of a
// block, and a last block shorter than `block_size`, are ignored.
//
// Never fails. A block size below 8 cannot hold the two headers and decodes to nothing.
std::vector<std::int16_t> decode_ima_adpcm(std::span<const std::uint8_t> bytes, std::size_t block_size);

// Samples in one block of `block_size` bytes: the output list holds this many values per block.
std::size_t values_per_block(std::size_t block_size);

// A complete PCM WAV file in memory: 44 header bytes (PCM, two channels, 16 bits) followed by
// the samples as they are, taken as interleaved stereo.
std::vector<std::uint8_t> pcm_wav(std::span<const std::int16_t> samples, std::uint32_t sample_rate);

}  // namespace qz::adpcm
