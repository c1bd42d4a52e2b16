// Seeds for the JPEG decoder: small pictures written by the fixture kit with coefficients of
// all kinds: grey, 4:4:4 with 16-bit quantisation in an extended-sequential frame, 4:2:0 with
// restart intervals, 4:2:2 in one scan per component, and application and comment segments.
// Then the forged shapes that the decoder's bounds are for: a frame header of 8192 x 8192 with
// nothing else, a run of frame headers, and a frame scanned again and again with two-bit blocks
// (kept small: a seed that decodes a large picture would make every run of its mutants slow).
#include "seeds.hpp"
#include "support/jpeg_writer.hpp"

namespace seeds_jpeg {

using qz::testkit::JpegBlock;
using qz::testkit::JpegComponent;
using qz::testkit::JpegWriter;

// A block with a DC level and a few AC coefficients that depend on where it is.
JpegBlock textured(std::size_t c, std::size_t bx, std::size_t by) {
    JpegBlock b{};
    const auto seed = static_cast<std::int32_t>(c * 31 + bx * 7 + by * 13);
    b[0] = (seed % 23 - 11) * 40;
    b[1] = seed % 9 - 4;
    b[8] = 5 - seed % 11;
    b[9] = seed % 3;
    b[18] = (seed % 5) * 3 - 6;
    b[63] = seed % 2;
    if (seed % 4 == 0) b[40] = 17;
    return b;
}

std::array<std::uint16_t, 64> quant_table(std::uint16_t base) {
    std::array<std::uint16_t, 64> q{};
    for (std::size_t i = 0; i < 64; ++i) q[i] = static_cast<std::uint16_t>(base + i / 4);
    return q;
}

QZ_FUZZ_SEEDS("fuzz_jpeg") {
    const std::vector<JpegComponent> grey = {{1, 1, 1, 0}};
    const std::vector<JpegComponent> c444 = {{1, 1, 1, 0}, {2, 1, 1, 1}, {3, 1, 1, 1}};
    const std::vector<JpegComponent> c420 = {{1, 2, 2, 0}, {2, 1, 1, 1}, {3, 1, 1, 1}};
    const std::vector<JpegComponent> c422 = {{1, 2, 1, 0}, {2, 1, 1, 1}, {3, 1, 1, 1}};
    qz::fuzz::Seeds seeds;

    JpegWriter g;
    g.soi().quant(0, quant_table(2)).frame(13, 7, grey).standard_huffman().scan({{0, 0, 0}}, textured).eoi();
    seeds.push_back(g.bytes);

    JpegWriter wide;
    wide.soi().quant(0, quant_table(300), true).quant(1, quant_table(3)).frame(16, 8, c444, 0xC1).standard_huffman();
    wide.scan({{0, 0, 0}, {1, 1, 1}, {2, 1, 1}}, textured).eoi();
    seeds.push_back(wide.bytes);

    JpegWriter restart;
    restart.soi().quant(0, quant_table(1)).quant(1, quant_table(4)).frame(24, 20, c420).standard_huffman();
    restart.restart_interval(2).scan({{0, 0, 0}, {1, 1, 1}, {2, 1, 1}}, textured).eoi();
    seeds.push_back(restart.bytes);

    JpegWriter scans;
    const std::vector<std::uint8_t> text = {'s', 'e', 'e', 'd'};
    scans.soi().segment(0xE0, text).segment(0xFE, text).quant(0, quant_table(5)).quant(1, quant_table(6));
    scans.frame(18, 9, c422).standard_huffman();
    for (std::size_t i = 0; i < 3; ++i) {
        const std::uint8_t t = i == 0 ? 0 : 1;
        scans.scan({{i, t, t}}, textured);
    }
    seeds.push_back(scans.eoi().bytes);

    seeds.push_back(qz::testkit::flat_jpeg(8, 8, grey, {77}));

    seeds.push_back({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 8, 0x20, 0x00, 0x20, 0x00, 1, 1, 0x11, 0, 0xFF, 0xD9});

    std::vector<std::uint8_t> headers = {0xFF, 0xD8};
    for (int i = 0; i < 300; ++i) {
        headers.insert(headers.end(), {0xFF, 0xC0, 0x00, 0x0B, 8, 0, 8, 0, 8, 1, static_cast<std::uint8_t>(i), 0x11, 0});
    }
    headers.insert(headers.end(), {0xFF, 0xD9});
    seeds.push_back(headers);

    // DC code "0" (difference 0) and AC code "0" (end of block): each byte 00 is four blocks.
    const std::array<std::uint8_t, 16> one_code = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    JpegWriter again;
    again.soi().quant(0, quant_table(1)).frame(128, 64, grey);
    again.huffman(0, 0, one_code, std::array<std::uint8_t, 1>{0}).huffman(1, 0, one_code, std::array<std::uint8_t, 1>{0});
    for (int i = 0; i < 4; ++i) {
        again.raw(std::vector<std::uint8_t>{0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, 63, 0});
        again.raw(std::vector<std::uint8_t>(128 * 64 / 256, 0x00));
    }
    seeds.push_back(again.eoi().bytes);
    return seeds;
}

}  // namespace seeds_jpeg
