/*
 * Turns blocks of stereo IMA ADPCM into 16-bit samples, and wraps a list of samples in a WAV file
 * in memory. The arithmetic of the format is folded at compile time into one table, so a channel's
 * whole state is its last sample and a row of that table. decode_ima_adpcm sizes the output with
 * values_per_block and hands the blocks to decode_blocks, four at a time and then singly. No state
 * passes from one block to the next, which is what lets them be decoded side by side.
 */
#include "qz_files/adpcm.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "qz_files/le.hpp"

namespace qz::adpcm {
namespace {

constexpr std::array<std::int32_t, 89> kSteps = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

constexpr std::array<std::int32_t, 16> kIndexChange = {-1, -1, -1, -1, 2, 4, 6, 8,
                                                       -1, -1, -1, -1, 2, 4, 6, 8};

constexpr std::int32_t kMaxIndex = 88;

// What one code does at one step index: the signed change of the predictor and the row of the
// next index (index × 16). Precomputed so that the inner loop is a load, an add and a clamp per
// sample.
struct Move {
    std::int32_t delta;
    std::int32_t next_row;
};

// With step index 0 (step 7) and code 7, diff is 0 + 7 + 3 + 1 = 11, where 7 × 15 / 8 would give
// 13. The index rises by 8, so next_row is 128; code 15 gives -11 and the same row.
constexpr std::array<Move, 89 * 16> make_moves() {
    std::array<Move, 89 * 16> moves{};
    for (std::int32_t i = 0; i <= kMaxIndex; ++i) {
        for (std::int32_t n = 0; n < 16; ++n) {
            const std::int32_t step = kSteps[static_cast<std::size_t>(i)];
            // The shift-and-add form of the standard; it rounds differently from a product.
            std::int32_t diff = step >> 3;
            if (n & 4) diff += step;
            if (n & 2) diff += step >> 1;
            if (n & 1) diff += step >> 2;
            // Keeps every next_row inside the table, so decode can follow it without a check of
            // its own.
            const std::int32_t next = std::clamp(i + kIndexChange[static_cast<std::size_t>(n)], 0, kMaxIndex);
            moves[static_cast<std::size_t>(i * 16 + n)] = Move{(n & 8) ? -diff : diff, next * 16};
        }
    }
    return moves;
}

constexpr std::array<Move, 89 * 16> kMoves = make_moves();

struct Channel {
    std::int32_t predictor;
    std::int32_t row;  // step index × 16

    // The code must be below 16, or the load lands in the row of another step index. The predictor
    // is clamped after each step and the clamped value is carried on, so the order of calls
    // matters.
    std::int16_t decode(unsigned code) {
        const Move m = kMoves[static_cast<std::size_t>(row) + code];
        predictor = std::clamp(predictor + m.delta, -32768, 32767);
        row = m.next_row;
        return static_cast<std::int16_t>(predictor);
    }
};

// The step index in the third byte is the one row number that comes from the input instead of
// kMoves, so it is capped at 88 here. The fourth byte is not read.
Channel header(const std::uint8_t* p) {
    return Channel{le::i16(p), std::min<std::int32_t>(p[2], kMaxIndex) * 16};
}

// Decodes K blocks side by side. Each channel of each block is a chain of dependent table
// loads; interleaving 2K independent chains keeps the processor busy instead of waiting on
// each load in turn.
template <std::size_t K>
void decode_blocks(const std::uint8_t* in, std::size_t block_size, std::int16_t* out, std::size_t per_block) {
    // Needs a block size of at least 8, or the subtraction wraps round to a huge count;
    // decode_ima_adpcm returns before this for smaller sizes.
    const std::size_t groups = (block_size - 8) / 8;
    Channel left[K];
    Channel right[K];
    std::int16_t* o[K];
    for (std::size_t b = 0; b < K; ++b) {
        const std::uint8_t* block = in + b * block_size;
        left[b] = header(block);
        right[b] = header(block + 4);
        o[b] = out + b * per_block;
        o[b][0] = static_cast<std::int16_t>(left[b].predictor);
        o[b][1] = static_cast<std::int16_t>(right[b].predictor);
        o[b] += 2;
    }
    for (std::size_t k = 0; k < groups; ++k) {
        const std::size_t at = 8 + 8 * k;
        for (std::size_t j = 0; j < 4; ++j) {
            for (std::size_t b = 0; b < K; ++b) {
                // One byte per channel gives two samples of each, so the four passes over j write
                // the 16 values that values_per_block counts for a group.
                const unsigned l = in[b * block_size + at + j];
                const unsigned r = in[b * block_size + at + 4 + j];
                o[b][0] = left[b].decode(l & 0x0F);
                o[b][1] = right[b].decode(r & 0x0F);
                o[b][2] = left[b].decode(l >> 4);
                o[b][3] = right[b].decode(r >> 4);
                o[b] += 4;
            }
        }
    }
}

}  // namespace

std::size_t values_per_block(std::size_t block_size) {
    if (block_size < 8) return 0;
    // A block of 20 bytes has one whole group after its headers: 2 + 16 × 1 = 18 values, with 4
    // bytes left over.
    return 2 + 16 * ((block_size - 8) / 8);
}

std::vector<std::int16_t> decode_ima_adpcm(std::span<const std::uint8_t> bytes, std::size_t block_size) {
    const std::size_t per_block = values_per_block(block_size);
    // Also keeps a block size of 0 away from the division below.
    if (per_block == 0) return {};
    const std::size_t blocks = bytes.size() / block_size;

    std::vector<std::int16_t> out(blocks * per_block);
    constexpr std::size_t kSideBySide = 4;
    std::size_t b = 0;
    for (; b + kSideBySide <= blocks; b += kSideBySide) {
        decode_blocks<kSideBySide>(bytes.data() + b * block_size, block_size, out.data() + b * per_block, per_block);
    }
    for (; b < blocks; ++b) {
        decode_blocks<1>(bytes.data() + b * block_size, block_size, out.data() + b * per_block, per_block);
    }
    return out;
}

std::vector<std::uint8_t> pcm_wav(std::span<const std::int16_t> samples, std::uint32_t sample_rate) {
    const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + samples.size() * 2);
    const auto tag = [&](const char* four) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(four[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 on top of the data.
    le::push_u32(out, 36 + data_size);
    tag("WAVE");
    tag("fmt ");
    le::push_u32(out, 16);
    le::push_u16(out, 1);
    le::push_u16(out, 2);
    le::push_u32(out, sample_rate);
    // Bytes per second: two channels of two bytes each make the 4-byte frame written next.
    le::push_u32(out, sample_rate * 4);
    le::push_u16(out, 4);
    le::push_u16(out, 16);
    tag("data");
    le::push_u32(out, data_size);
    const std::size_t at = out.size();
    out.resize(at + samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        le::put_u16(out.data() + at + 2 * i, static_cast<std::uint16_t>(samples[i]));
    }
    return out;
}

}  // namespace qz::adpcm
