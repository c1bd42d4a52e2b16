#include <cstdint>
#include <vector>

#include "seeds.hpp"

// Inputs are changes to the fake executable: a choice of loader (bit 7: a bonus country, whose three
// figure bytes follow), then records of a 3-byte offset, a length and the bytes.
QZ_FUZZ_SEEDS("fuzz_rules") {
    return {
        {0x00}, {0x7F},
        {0x01}, {0x02}, {0x03}, {0x06}, {0x0B}, {0x0D},
        {0x80, 0x02, 0x02, 0x05},
        // Seven training item counts of 0xFF at 0x88B6A0 (offset 0x5B6A0).
        {0x0B, 0xA0, 0xB6, 0x05, 0x1C, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0,
         0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0},
        // A section table entry changed through a file offset.
        {0x7F, 0x40, 0x01, 0x80, 0x08, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0},
    };
}

namespace seeds_rules {

void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A WAV file with one "fmt " chunk of the given format tag, channels, rate and bits, and the
// data bytes.
std::vector<std::uint8_t> wav(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                              std::uint16_t bits, std::uint16_t block, std::vector<std::uint8_t> data) {
    std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F'};
    put32(b, static_cast<std::uint32_t>(36 + data.size()));
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) b.push_back(static_cast<std::uint8_t>(c));
    put32(b, 16);
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * block);
    put16(b, block);
    put16(b, bits);
    for (char c : {'d', 'a', 't', 'a'}) b.push_back(static_cast<std::uint8_t>(c));
    put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

QZ_FUZZ_SEEDS("fuzz_wav") {
    std::vector<std::uint8_t> square;
    for (int i = 0; i < 64; ++i) put16(square, (i / 8) % 2 ? 0x2000 : 0xE000);
    return {
        wav(1, 1, 22050, 16, 2, square),
        wav(1, 2, 44100, 8, 2, std::vector<std::uint8_t>(32, 0x80)),
        wav(0x11, 1, 22050, 4, 256, std::vector<std::uint8_t>(256, 0x17)),  // IMA ADPCM
    };
}

// Strip fonts: width (u16), cell width and height, spacing, blank advance, flags, pixels.
QZ_FUZZ_SEEDS("fuzz_strip_font") {
    std::vector<std::uint8_t> plain = {12, 0, 4, 3, 1, 3, 0};
    std::vector<std::uint8_t> kerned = {12, 0, 4, 3, 1, 3, 1};
    const char* rows[] = {".#..##..#.#.", "###.#.#..#..", ".#..##..#.#."};
    for (const char* row : rows) {
        for (const char* c = row; *c; ++c) {
            plain.push_back(*c == '#' ? 0xC0 : 0);
            kerned.push_back(*c == '#' ? 0xF8 : 0);
        }
    }
    return {plain, kerned};
}

}  // namespace seeds_rules
