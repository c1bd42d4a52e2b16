/*
 * Produces stereo IMA ADPCM data in layers. An Encoder per channel turns samples into 4-bit codes
 * while tracking what a decoder would reconstruct, adpcm_block packs headers and codes into one
 * block, and encode_ima_adpcm joins such blocks into a stream. ima_adpcm_wav then wraps finished
 * blocks in a RIFF file, and stereo_tone supplies samples to encode. The block size must be the
 * same in encoding and wrapping, because the number of sample pairs per block is derived from it
 * both times.
 */
#include "support/adpcm_writer.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "qz_files/le.hpp"

namespace qz::testkit {
namespace {

constexpr std::array<int, 89> kSteps = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Looked up by the low three bits of a code: small differences shrink the step by one place, large
// ones move it up by as many as eight.
constexpr std::array<int, 8> kIndexChange = {-1, -1, -1, -1, 2, 4, 6, 8};

// State of one channel. The predictor is the decoder's last output rather than the last input
// sample, so coding errors are corrected by later codes instead of adding up.
struct Encoder {
    int predictor = 0;
    int index = 0;

    // Bit 3 is the sign; the other bits compare the rest of the difference with the step, its half
    // and its quarter. From the initial state, sample 10 meets step 7: 10 >= 7 sets 4 and leaves
    // 3, 3 >= 3 sets 2 and leaves 0, so the code is 6. The predictor becomes 0 + 7 + 3 = 10 and
    // the index 6.
    std::uint8_t encode(int sample) {
        const int step = kSteps[static_cast<std::size_t>(index)];
        int diff = sample - predictor;
        std::uint8_t code = 0;
        if (diff < 0) {
            code = 8;
            diff = -diff;
        }
        if (diff >= step) { code |= 4; diff -= step; }
        if (diff >= step >> 1) { code |= 2; diff -= step >> 1; }
        if (diff >= step >> 2) code |= 1;
        // Follow the decoder exactly so that encoder and decoder stay in step.
        int delta = step >> 3;
        if (code & 4) delta += step;
        if (code & 2) delta += step >> 1;
        if (code & 1) delta += step >> 2;
        // Both clamps belong to the decoder's arithmetic too: the first keeps the output in 16
        // bits, the second keeps the index inside the 89 steps.
        predictor = std::clamp(predictor + ((code & 8) ? -delta : delta), -32768, 32767);
        index = std::clamp(index + kIndexChange[code & 7], 0, 88);
        return code;
    }
};

void put_header(std::uint8_t* p, AdpcmHeader h) {
    le::put_u16(p, static_cast<std::uint16_t>(h.first));
    p[2] = h.index;
    p[3] = h.spare;
}

}  // namespace

// The block size must be at least 8, the room for both headers; below that the unsigned
// subtraction would wrap.
std::vector<std::uint8_t> adpcm_block(AdpcmHeader left, AdpcmHeader right,
                                      std::span<const std::uint8_t> left_codes,
                                      std::span<const std::uint8_t> right_codes,
                                      std::size_t block_size, std::uint8_t fill) {
    std::vector<std::uint8_t> out(block_size, fill);
    put_header(out.data(), left);
    put_header(out.data() + 4, right);
    // A size of 36 gives 28 / 8 = 3 whole groups, and the last four bytes keep the fill value.
    const std::size_t groups = (block_size - 8) / 8;
    for (std::size_t g = 0; g < groups; ++g) {
        for (std::size_t k = 0; k < 8; ++k) {
            const std::size_t s = g * 8 + k;
            const std::uint8_t l = s < left_codes.size() ? left_codes[s] & 0x0F : 0;
            const std::uint8_t r = s < right_codes.size() ? right_codes[s] & 0x0F : 0;
            // A group holds four bytes of left codes, then four of right. For g = 1 and k = 3 the
            // code is number 11, and it goes into the high nibble of bytes 17 and 21.
            std::uint8_t& lb = out[8 + g * 8 + k / 2];
            std::uint8_t& rb = out[8 + g * 8 + 4 + k / 2];
            // The even code assigns the whole byte and so clears the fill; the odd one can then be
            // OR-ed into the high nibble.
            if (k % 2 == 0) {
                lb = l;
                rb = r;
            } else {
                lb = static_cast<std::uint8_t>(lb | (l << 4));
                rb = static_cast<std::uint8_t>(rb | (r << 4));
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> encode_ima_adpcm(std::span<const std::int16_t> samples, std::size_t block_size) {
    const std::size_t groups = (block_size - 8) / 8;
    // The header supplies one pair and each group eight more, so 36 bytes hold 25 pairs.
    const std::size_t pairs_per_block = 1 + 8 * groups;
    const std::size_t pairs = samples.size() / 2;
    const auto pair_at = [&](std::size_t i, int ch) -> int {
        if (pairs == 0) return 0;
        return samples[std::min(i, pairs - 1) * 2 + static_cast<std::size_t>(ch)];
    };
    // Declared outside the loop so that the step index survives from block to block.
    std::array<Encoder, 2> enc;
    std::vector<std::uint8_t> out;
    for (std::size_t start = 0; start < pairs; start += pairs_per_block) {
        std::array<AdpcmHeader, 2> headers;
        std::array<std::vector<std::uint8_t>, 2> codes;
        for (int ch = 0; ch < 2; ++ch) {
            auto& e = enc[static_cast<std::size_t>(ch)];
            // The predictor restarts at the exact sample in the header, so coding starts from pair
            // 1.
            e.predictor = pair_at(start, ch);
            headers[static_cast<std::size_t>(ch)] =
                AdpcmHeader{static_cast<std::int16_t>(e.predictor), static_cast<std::uint8_t>(e.index)};
            for (std::size_t i = 1; i < pairs_per_block; ++i) {
                codes[static_cast<std::size_t>(ch)].push_back(e.encode(pair_at(start + i, ch)));
            }
        }
        const auto block = adpcm_block(headers[0], headers[1], codes[0], codes[1], block_size);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

std::vector<std::int16_t> stereo_tone(std::size_t pairs, std::uint32_t seed) {
    std::vector<std::int16_t> out;
    out.reserve(pairs * 2);
    std::uint32_t x = seed | 1u;
    for (std::size_t i = 0; i < pairs; ++i) {
        x = x * 1664525u + 1013904223u;
        const double t = static_cast<double>(i);
        // The upper half of x, centred and divided by 16, gives noise between -2048 and just under
        // 2048.
        const double noise = static_cast<double>(static_cast<std::int32_t>(x >> 16) - 32768) / 16.0;
        // Slightly more than full scale so that the decoder meets its clamps.
        const double l = 36000.0 * std::sin(t * 0.031) + noise;
        const double r = 20000.0 * std::sin(t * 0.173 + 1.0) - noise;
        // Clamping has to come before the cast, since converting a double outside the 16-bit range
        // is undefined.
        out.push_back(static_cast<std::int16_t>(std::clamp(l, -32768.0, 32767.0)));
        out.push_back(static_cast<std::int16_t>(std::clamp(r, -32768.0, 32767.0)));
    }
    return out;
}

std::vector<std::uint8_t> ima_adpcm_wav(std::span<const std::uint8_t> blocks, std::size_t block_size,
                                        std::uint32_t sample_rate) {
    const auto pairs_per_block = static_cast<std::uint16_t>(1 + 8 * ((block_size - 8) / 8));
    const std::size_t block_count = blocks.size() / block_size;
    // An incomplete block at the end is dropped, so the sizes below count whole blocks.
    const auto data = blocks.first(block_count * block_size);
    std::vector<std::uint8_t> out;
    const auto tag = [&](const char* four) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(four[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own eight bytes: 52 bytes of form type, chunk headers, format
    // and fact bodies, plus the data.
    le::push_u32(out, static_cast<std::uint32_t>(4 + 8 + 20 + 8 + 4 + 8 + data.size()));
    tag("WAVE");
    tag("fmt ");
    le::push_u32(out, 20);
    le::push_u16(out, 0x11);
    le::push_u16(out, 2);
    le::push_u32(out, sample_rate);
    // Average bytes per second, multiplied before dividing to keep precision: 22050 * 36 / 25 =
    // 31752.
    le::push_u32(out, static_cast<std::uint32_t>(sample_rate * block_size / pairs_per_block));
    le::push_u16(out, static_cast<std::uint16_t>(block_size));
    le::push_u16(out, 4);
    le::push_u16(out, 2);
    le::push_u16(out, pairs_per_block);
    tag("fact");
    le::push_u32(out, 4);
    // Counts samples per channel, so two blocks of 25 pairs give 50.
    le::push_u32(out, static_cast<std::uint32_t>(block_count * pairs_per_block));
    tag("data");
    le::push_u32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace qz::testkit
