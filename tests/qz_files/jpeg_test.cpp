#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "qz_files/jpeg.hpp"
#include "support/cpu_time.hpp"
#include "support/jpeg_writer.hpp"
#include "support/scratch.hpp"

extern char** environ;

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testkit::flat_jpeg;
using testkit::JpegBlock;
using testkit::JpegComponent;
using testkit::JpegWriter;

const std::vector<JpegComponent> kGrey = {{1, 1, 1, 0}};
const std::vector<JpegComponent> k444 = {{1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}};
const std::vector<JpegComponent> k420 = {{1, 2, 2, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}};

std::array<std::uint8_t, 3> pixel(const jpeg::Picture& p, std::size_t x, std::size_t y) {
    const std::size_t i = (y * p.width + x) * 3;
    return {p.rgb.at(i), p.rgb.at(i + 1), p.rgb.at(i + 2)};
}

// Every pixel of the picture has this colour.
bool all_pixels(const jpeg::Picture& p, std::array<std::uint8_t, 3> rgb) {
    for (std::size_t i = 0; i < p.rgb.size(); i += 3) {
        if (p.rgb[i] != rgb[0] || p.rgb[i + 1] != rgb[1] || p.rgb[i + 2] != rgb[2]) return false;
    }
    return p.rgb.size() == std::size_t{p.width} * p.height * 3;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A quantisation table of ones and a frame header, for pictures that end before any scan.
Bytes ones_quant_and_frame(std::uint16_t w, std::uint16_t h, const std::vector<JpegComponent>& comps) {
    std::array<std::uint16_t, 64> ones;
    ones.fill(1);
    JpegWriter jw;
    jw.quant(0, ones).frame(w, h, comps);
    return jw.bytes;
}

TEST(JpegDecode, MarkersAndEnds) {
    const Bytes grey = flat_jpeg(8, 8, kGrey, {77});
    Bytes after_end = grey;
    after_end.insert(after_end.end(), {0x12, 0x34, 0xFF});
    Bytes fill_bytes = grey;
    fill_bytes.insert(fill_bytes.end() - 2, {0xFF, 0xFF});  // FF FF FF D9
    Bytes restart_after_scan = grey;
    restart_after_scan.insert(restart_after_scan.end() - 2, {0xFF, 0xD3});  // passed over like data
    Bytes no_end(grey.begin(), grey.end() - 2);
    Bytes cut_scan(grey.begin(), grey.end() - 4);
    Bytes cut_scan_with_end = cut_scan;
    cut_scan_with_end.insert(cut_scan_with_end.end(), {0xFF, 0xD9});
    Bytes garbage_marker = grey;
    garbage_marker[2] = 0x00;  // where the first marker is due

    struct Case {
        const char* name;
        Bytes bytes;
        std::optional<std::array<std::uint16_t, 2>> size;  // none: no picture
    };
    const Case cases[] = {
        {"empty JPEG", {0xFF, 0xD8, 0xFF, 0xD9}, std::array<std::uint16_t, 2>{0, 0}},
        {"fill bytes before EOI", {0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0xD9}, std::array<std::uint16_t, 2>{0, 0}},
        {"nothing", {}, std::nullopt},
        {"one byte", {0xFF}, std::nullopt},
        {"SOI alone", {0xFF, 0xD8}, std::nullopt},
        {"not SOI", {0xFF, 0xD9, 0xFF, 0xD9}, std::nullopt},
        {"comment, no EOI", {0xFF, 0xD8, 0xFF, 0xFE, 0x00, 0x03, 0x41}, std::nullopt},
        {"segment length 1", {0xFF, 0xD8, 0xFF, 0xFE, 0x00, 0x01, 0xFF, 0xD9}, std::nullopt},
        {"segment past the end", {0xFF, 0xD8, 0xFF, 0xFE, 0x00, 0x09, 0xFF, 0xD9}, std::nullopt},
        {"length cut off", {0xFF, 0xD8, 0xFF, 0xFE, 0x00}, std::nullopt},
        {"FF at the end", {0xFF, 0xD8, 0xFF, 0xFF}, std::nullopt},
        {"grey", grey, std::array<std::uint16_t, 2>{8, 8}},
        {"bytes after EOI", after_end, std::array<std::uint16_t, 2>{8, 8}},
        {"fill bytes after the scan", fill_bytes, std::array<std::uint16_t, 2>{8, 8}},
        {"an RST marker after the scan", restart_after_scan, std::array<std::uint16_t, 2>{8, 8}},
        {"no EOI", no_end, std::nullopt},
        {"scan cut short", cut_scan, std::nullopt},
        {"scan cut short, then EOI", cut_scan_with_end, std::nullopt},
        {"no FF where a marker is due", garbage_marker, std::nullopt},
        // A frame without a scan: its samples stay 0.
        {"frame only", concat({{0xFF, 0xD8}, ones_quant_and_frame(3, 2, kGrey), {0xFF, 0xD9}}),
         std::array<std::uint16_t, 2>{3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pic = jpeg::decode(c.bytes);
        ASSERT_EQ(pic.has_value(), c.size.has_value());
        if (!pic) continue;
        EXPECT_EQ(pic->width, (*c.size)[0]);
        EXPECT_EQ(pic->height, (*c.size)[1]);
        EXPECT_EQ(pic->rgb.size(), std::size_t{pic->width} * pic->height * 3);
    }
    EXPECT_TRUE(all_pixels(*jpeg::decode(grey), {77, 77, 77}));
    EXPECT_TRUE(all_pixels(*jpeg::decode(concat({{0xFF, 0xD8}, ones_quant_and_frame(3, 2, kGrey), {0xFF, 0xD9}})),
                           {0, 0, 0}));
}

TEST(JpegDecode, FlatLevelsAndColour) {
    struct Case {
        const char* name;
        std::vector<JpegComponent> comps;
        std::vector<std::uint8_t> levels;
        std::array<std::uint8_t, 3> rgb;
    };
    const Case cases[] = {
        {"grey 0", kGrey, {0}, {0, 0, 0}},
        {"grey 1", kGrey, {1}, {1, 1, 1}},
        {"grey 254", kGrey, {254}, {254, 254, 254}},
        {"grey 255", kGrey, {255}, {255, 255, 255}},
        {"mid grey in colour", k444, {128, 128, 128}, {128, 128, 128}},
        {"red limited at 255", k444, {255, 128, 255}, {255, 164, 255}},
        {"blue and green limited at 0", k420, {0, 0, 255}, {178, 0, 0}},
        {"4:2:0", k420, {90, 200, 60}, {0, 114, 218}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [w, h] : {std::pair<std::uint16_t, std::uint16_t>{8, 8}, {19, 5}}) {
            const auto pic = jpeg::decode(flat_jpeg(w, h, c.comps, c.levels));
            ASSERT_TRUE(pic);
            EXPECT_EQ(pic->width, w);
            EXPECT_EQ(pic->height, h);
            EXPECT_TRUE(all_pixels(*pic, c.rgb)) << int(pixel(*pic, 0, 0)[0]) << "," << int(pixel(*pic, 0, 0)[1])
                                                 << "," << int(pixel(*pic, 0, 0)[2]);
        }
    }
}

// Flat blocks whose level depends on the block: (component, bx, by) → level.
JpegBlock flat_block(int level) {
    JpegBlock b{};
    b[0] = (level - 128) * 8;
    return b;
}

TEST(JpegDecode, ChromaIsReplicatedFromWholeMcuPlanes) {
    // 4:2:0, 18 pixels wide: two MCUs across, chroma planes 16 wide, the luma plane 32 wide.
    // Cb block column 1 (chroma columns 8..15) holds another level than column 0.
    std::array<std::uint16_t, 64> ones;
    ones.fill(1);
    JpegWriter w;
    w.soi().quant(0, ones).frame(18, 3, k420).standard_huffman();
    w.scan({{0, 0, 0}, {1, 1, 1}, {2, 1, 1}}, [](std::size_t c, std::size_t bx, std::size_t) {
        if (c == 0) return flat_block(bx >= 2 ? 100 : 128);  // luma blocks 2, 3 lie beyond pixel 15
        if (c == 1) return flat_block(bx == 1 ? 228 : 128);
        return flat_block(128);
    });
    const auto pic = jpeg::decode(w.eoi().bytes);
    ASSERT_TRUE(pic);
    // Pixel columns 14, 15 take chroma column 7; 16, 17 chroma column 8 (and luma block 2).
    const auto p15 = pixel(*pic, 15, 2);
    const auto p16 = pixel(*pic, 16, 2);
    const auto p17 = pixel(*pic, 17, 2);
    EXPECT_EQ(p15, (std::array<std::uint8_t, 3>{128, 128, 128}));
    EXPECT_EQ(p16, p17);
    // Y 100, Cb 228, Cr 128: green = 100 − 34, blue = 100 + 177 limited.
    EXPECT_EQ(p16, (std::array<std::uint8_t, 3>{100, 66, 255}));
}

TEST(JpegDecode, RestartIntervalsResetThePrediction) {
    // Levels change from block to block, so a prediction that did not restart would go wrong.
    auto level = [](std::size_t c, std::size_t bx, std::size_t by) {
        return static_cast<int>((c * 70 + bx * 37 + by * 53) % 256);
    };
    std::array<std::uint16_t, 64> ones;
    ones.fill(1);
    for (std::uint16_t interval : {1, 2, 3}) {
        SCOPED_TRACE(interval);
        // Interleaved 4:2:0 (interval in MCUs of 6 blocks) and one grey component (in blocks).
        for (const auto& comps : {k420, kGrey}) {
            JpegWriter w;
            w.soi().quant(0, ones).frame(40, 24, comps).standard_huffman().restart_interval(interval);
            std::vector<testkit::JpegScanComponent> sc;
            for (std::size_t i = 0; i < comps.size(); ++i) sc.push_back({i, 0, 0});
            w.scan(sc, [&](std::size_t c, std::size_t bx, std::size_t by) { return flat_block(level(c, bx, by)); });
            const auto pic = jpeg::decode(w.eoi().bytes);
            ASSERT_TRUE(pic);
            for (std::size_t y = 0; y < 24; y += 7) {
                for (std::size_t x = 0; x < 40; x += 5) {
                    const auto p = pixel(*pic, x, y);
                    if (comps.size() == 1) {
                        EXPECT_EQ(p[0], level(0, x / 8, y / 8)) << x << "," << y;
                    }
                }
            }
            if (comps.size() == 3) {
                // Compare with the same picture coded without restarts.
                JpegWriter plain;
                plain.soi().quant(0, ones).frame(40, 24, comps).standard_huffman();
                plain.scan({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
                           [&](std::size_t c, std::size_t bx, std::size_t by) { return flat_block(level(c, bx, by)); });
                const auto expected = jpeg::decode(plain.eoi().bytes);
                ASSERT_TRUE(expected);
                EXPECT_EQ(pic->rgb, expected->rgb);
            }
        }
    }
    // A restart interval announced while the data has no RST markers: no picture.
    JpegWriter w;
    w.soi().quant(0, ones).frame(40, 24, kGrey).standard_huffman();
    w.segment(0xDD, std::array<std::uint8_t, 2>{0, 2});
    w.scan({{0, 0, 0}}, [&](std::size_t c, std::size_t bx, std::size_t by) { return flat_block(level(c, bx, by)); });
    EXPECT_FALSE(jpeg::decode(w.eoi().bytes));
}

TEST(JpegDecode, SegmentsAndTables) {
    std::array<std::uint16_t, 64> ones;
    ones.fill(1);
    const Bytes app = {'J', 'F', 'I', 'F', 0};
    auto picture = [&](const std::function<void(JpegWriter&)>& before_frame,
                       const std::function<void(JpegWriter&)>& before_scan, std::uint8_t td = 0,
                       std::vector<JpegComponent> comps = k444) {
        JpegWriter w;
        w.soi();
        before_frame(w);
        w.quant(0, ones).frame(16, 8, comps).standard_huffman();
        before_scan(w);
        std::vector<testkit::JpegScanComponent> sc;
        for (std::size_t i = 0; i < comps.size(); ++i) sc.push_back({i, td, 0});
        w.scan(sc, [](std::size_t c, std::size_t bx, std::size_t) { return flat_block(int(60 + 50 * c + 20 * bx)); });
        return jpeg::decode(w.eoi().bytes);
    };
    auto nothing = [](JpegWriter&) {};
    const auto plain = picture(nothing, nothing);
    ASSERT_TRUE(plain);

    enum class Expect { Same, None };
    struct Case {
        const char* name;
        std::optional<jpeg::Picture> result;
        Expect expect;  // the same picture as plain, or none
    };
    const std::array<std::uint8_t, 16> odd_counts = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    const std::array<std::uint8_t, 12> odd_symbols = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    const Case cases[] = {
        {"APP0, APP1 and COM before the frame",
         picture([&](JpegWriter& w) { w.segment(0xE0, app).segment(0xE1, app).segment(0xFE, app); }, nothing), Expect::Same},
        {"stray D0 with a length",
         picture([&](JpegWriter& w) { w.segment(0xD0, {}); }, [&](JpegWriter& w) { w.segment(0xD0, {}); }), Expect::Same},
        {"other codes skipped by length",
         picture([&](JpegWriter& w) { w.segment(0xC8, app).segment(0xCC, app).segment(0x01, {}); }, nothing), Expect::Same},
        {"a later Huffman table replaces an earlier one",
         picture([&](JpegWriter& w) {
             // Written before the frame; the standard tables that follow replace it.
             w.huffman(0, 0, odd_counts, odd_symbols);
         }, nothing), Expect::Same},
        {"DC table 5", picture(nothing, nothing, 5), Expect::None},
        {"two components", picture(nothing, nothing, 0, {{1, 1, 1, 0}, {2, 1, 1, 0}}), Expect::None},
        {"four components (CMYK)", picture(nothing, nothing, 0, {{1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}, {4, 1, 1, 0}}),
         Expect::None},
        {"sampling factor 0", picture(nothing, nothing, 0, {{1, 1, 0, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}}), Expect::None},
        {"restart interval segment too short", picture([&](JpegWriter& w) { w.segment(0xDD, std::array<std::uint8_t, 1>{0}); },
                                                       nothing), Expect::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.result.has_value(), c.expect != Expect::None);
        if (c.expect == Expect::Same) {
            EXPECT_EQ(c.result->rgb, plain->rgb);
        }
    }
}

TEST(JpegDecode, ASecondFrameHeaderAddsItsComponents) {
    std::array<std::uint16_t, 64> ones;
    ones.fill(1);
    auto blocks = [](std::size_t c, std::size_t bx, std::size_t) { return flat_block(int(40 + 70 * c + 30 * bx)); };
    JpegWriter whole;
    whole.soi().quant(0, ones).frame(16, 8, k444).standard_huffman();
    const std::size_t scan_at = whole.bytes.size();
    whole.scan({{0, 0, 0}, {1, 1, 1}, {2, 1, 1}}, blocks).eoi();
    const auto expected = jpeg::decode(whole.bytes);
    ASSERT_TRUE(expected);

    // Luma in a first frame header of 4 x 4, both chroma components in a second one of 16 x 8.
    JpegWriter split;
    split.soi().quant(0, ones);
    split.segment(0xC0, std::array<std::uint8_t, 9>{8, 0, 4, 0, 4, 1, 1, 0x11, 0});
    split.segment(0xC0, std::array<std::uint8_t, 12>{8, 0, 8, 0, 16, 2, 2, 0x11, 0, 3, 0x11, 0});
    split.standard_huffman();
    split.raw(std::span<const std::uint8_t>(whole.bytes).subspan(scan_at));
    const auto pic = jpeg::decode(split.bytes);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 16);
    EXPECT_EQ(pic->height, 8);
    EXPECT_EQ(pic->rgb, expected->rgb);
}

TEST(JpegDecode, AFrameHeaderAfterAScanStartsThePlanesAfresh) {
    std::array<std::uint16_t, 64> ones;
    ones.fill(1);
    auto decoded = [&](std::optional<Bytes> second_frame) {
        JpegWriter w;
        w.soi().quant(0, ones).frame(16, 8, kGrey).standard_huffman();
        w.scan({{0, 0, 0}}, [](std::size_t, std::size_t, std::size_t) { return flat_block(200); });
        if (second_frame) w.segment(0xC0, *second_frame);
        return jpeg::decode(w.eoi().bytes);
    };
    struct Case {
        const char* name;
        std::optional<Bytes> second_frame;  // payload of a frame header after the scan
        std::array<std::uint16_t, 2> size;
        std::uint8_t level;
    };
    const Case cases[] = {
        {"the scan's samples", std::nullopt, {16, 8}, 200},
        {"the same size again, no new component", Bytes{8, 0, 8, 0, 16, 0}, {16, 8}, 0},
        {"another size", Bytes{8, 0, 4, 0, 4, 0}, {4, 4}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pic = decoded(c.second_frame);
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->width, c.size[0]);
        EXPECT_EQ(pic->height, c.size[1]);
        EXPECT_TRUE(all_pixels(*pic, {c.level, c.level, c.level}));
    }
}

TEST(JpegDecode, FramesAndScansRefused) {
    auto frame_then_end = [](std::uint8_t code, std::uint8_t precision, std::uint16_t w, std::uint16_t h,
                             std::vector<JpegComponent> comps) {
        JpegWriter jw;
        jw.soi().frame(w, h, std::move(comps), code, precision).eoi();
        return jw.bytes;
    };
    struct Case {
        const char* name;
        Bytes bytes;
        bool picture;
    };
    std::vector<Case> cases = {
        {"baseline", frame_then_end(0xC0, 8, 8, 8, kGrey), true},
        {"extended sequential", frame_then_end(0xC1, 8, 8, 8, kGrey), true},
        {"12-bit extended sequential", frame_then_end(0xC1, 12, 8, 8, kGrey), false},
        {"precision 16", frame_then_end(0xC0, 16, 8, 8, kGrey), false},
        {"no components", frame_then_end(0xC0, 8, 8, 8, {}), false},
        // Too large to hold: refused before anything is allocated.
        {"65535 x 65535", frame_then_end(0xC0, 8, 65535, 65535, kGrey), false},
        {"65535 x 65535 with factors 15", frame_then_end(0xC0, 8, 65535, 65535, {{1, 15, 15, 0}, {2, 1, 1, 0}, {3, 15, 1, 0}}),
         false},
        {"2^26 + 1 pixels", frame_then_end(0xC0, 8, 65535, 1025, kGrey), false},
        // Nothing to allocate when a side is 0: the empty picture.
        {"0 x 65535", frame_then_end(0xC0, 8, 0, 65535, kGrey), true},
        {"frame header cut short", {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x07, 8, 0, 8, 0, 8, 0xFF, 0xD9}, false},
        {"component cut short", {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0A, 8, 0, 8, 0, 8, 1, 1, 0x11, 0xFF, 0xD9}, false},
        {"scan before any frame", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 63, 0, 0xFF, 0xD9}, false},
    };
    for (std::uint8_t code : {0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF}) {
        cases.push_back({"another process", frame_then_end(code, 8, 8, 8, kGrey), false});
    }
    // A scan naming a component the frame does not have.
    Bytes unknown = frame_then_end(0xC0, 8, 8, 8, kGrey);
    unknown.insert(unknown.end() - 2, {0xFF, 0xDA, 0x00, 0x08, 1, 9, 0, 0, 63, 0});
    cases.push_back({"scan of an unknown component", unknown, false});
    Bytes empty_scan = frame_then_end(0xC0, 8, 8, 8, kGrey);
    empty_scan.insert(empty_scan.end() - 2, {0xFF, 0xDA, 0x00, 0x02});
    cases.push_back({"empty scan header", empty_scan, false});
    Bytes short_scan = frame_then_end(0xC0, 8, 8, 8, kGrey);
    short_scan.insert(short_scan.end() - 2, {0xFF, 0xDA, 0x00, 0x04, 2, 1});
    cases.push_back({"scan header cut short", short_scan, false});
    Bytes dqt_short = frame_then_end(0xC0, 8, 8, 8, kGrey);
    dqt_short.insert(dqt_short.begin() + 2, {0xFF, 0xDB, 0x00, 0x05, 0x00, 1, 2});
    cases.push_back({"quantisation table cut short", dqt_short, false});
    Bytes dht_short = frame_then_end(0xC0, 8, 8, 8, kGrey);
    dht_short.insert(dht_short.begin() + 2, {0xFF, 0xC4, 0x00, 0x14, 0x00, 0, 2, 0, 0, 0, 0, 0, 0,
                                             0,    0,    0,    0,    0,    0, 0, 0, 0});
    cases.push_back({"Huffman table with fewer symbols than announced", dht_short, false});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jpeg::decode(c.bytes).has_value(), c.picture);
    }
}

TEST(JpegDecode, HuffmanCodesThatMatchNothing) {
    // A DC table with one code of length 1 ("0"); the data then holds only 1 bits.
    std::array<std::uint16_t, 64> ones;
    ones.fill(1);
    JpegWriter w;
    w.soi().quant(0, ones).frame(8, 8, kGrey);
    w.huffman(0, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, std::array<std::uint8_t, 1>{0});
    w.huffman(1, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, std::array<std::uint8_t, 1>{0});
    Bytes head = w.bytes;
    head.insert(head.end(), {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, 63, 0});
    // "0" "0": DC 0, end of block → a picture of level 128.
    EXPECT_TRUE(all_pixels(*jpeg::decode(concat({head, {0x3F, 0xFF, 0xD9}})), {128, 128, 128}));
    // 1 bits match no code: no picture. The same where the data reaches a marker (bits read as 1).
    EXPECT_FALSE(jpeg::decode(concat({head, {0xFF, 0x00, 0xFF, 0xD9}})));
    EXPECT_FALSE(jpeg::decode(concat({head, {0xFF, 0xD9}})));
    // An empty AC table (never defined) finds no symbol.
    Bytes no_ac = w.bytes;
    no_ac.insert(no_ac.end(), {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x03, 0, 63, 0, 0x3F, 0xFF, 0xD9});
    EXPECT_FALSE(jpeg::decode(no_ac));
    // A DC difference of more than 16 bits cannot be coded: refused.
    JpegWriter big;
    big.soi().quant(0, ones).frame(8, 8, kGrey);
    big.huffman(0, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, std::array<std::uint8_t, 1>{17});
    big.huffman(1, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, std::array<std::uint8_t, 1>{0});
    Bytes big_bytes = big.bytes;
    big_bytes.insert(big_bytes.end(), {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, 63, 0, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xD9});
    EXPECT_FALSE(jpeg::decode(big_bytes));
}

TEST(JpegDecode, BlocksBeyondTheEndOfTheScanData) {
    // DC codes "0" (difference 0) and "1" (one more bit follows); AC codes "0" and "1", both the
    // end of the block. A block takes two or three bits, and 1 bits still decode.
    std::array<std::uint16_t, 64> eights;
    eights.fill(8);
    const std::array<std::uint8_t, 16> two_codes = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto picture = [&](std::uint16_t w, std::uint16_t h, int scans, const Bytes& data) {
        JpegWriter jw;
        jw.soi().quant(0, eights).frame(w, h, kGrey);
        jw.huffman(0, 0, two_codes, std::array<std::uint8_t, 2>{0, 1});
        jw.huffman(1, 0, two_codes, std::array<std::uint8_t, 2>{0, 0});
        for (int i = 0; i < scans; ++i) {
            jw.raw(Bytes{0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, 63, 0}).raw(data);
        }
        return jpeg::decode(jw.eoi().bytes);
    };
    struct Case {
        const char* name;
        std::optional<jpeg::Picture> result;
        bool picture;
    };
    const Case cases[] = {
        {"five blocks, data for all", picture(8, 40, 1, {0x00, 0x3F}), true},
        // Blocks 1 to 3 take "00" each, block 4 "1" "1" from the data and its end of block from
        // the 1 bits at the marker.
        {"the last block runs past the data", picture(8, 32, 1, {0x03}), true},
        {"four blocks' data for five", picture(8, 40, 1, {0x00}), false},
        {"no data at all", picture(8, 8, 1, {}), false},
        // Only scan headers: each scan would decode the whole frame from the 1 bits.
        {"many scans without data over a large frame", picture(2048, 2048, 200, {}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.has_value(), c.picture);
    }
    // The straddling block's difference of +1 from the data: level 129 in the last block row.
    const auto straddling = picture(8, 32, 1, {0x03});
    ASSERT_TRUE(straddling);
    EXPECT_EQ(pixel(*straddling, 0, 23), (std::array<std::uint8_t, 3>{128, 128, 128}));
    EXPECT_EQ(pixel(*straddling, 0, 24), (std::array<std::uint8_t, 3>{129, 129, 129}));
}

// A grey frame with the shortest codes: DC "0" (difference 0) and AC "0" (end of block), so
// that every byte 00 of scan data is four whole blocks.
JpegWriter two_bit_blocks(std::uint16_t w, std::uint16_t h) {
    std::array<std::uint16_t, 64> ones;
    ones.fill(1);
    const std::array<std::uint8_t, 16> one_code = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    JpegWriter jw;
    jw.soi().quant(0, ones).frame(w, h, kGrey);
    jw.huffman(0, 0, one_code, std::array<std::uint8_t, 1>{0});
    jw.huffman(1, 0, one_code, std::array<std::uint8_t, 1>{0});
    return jw;
}

// A scan of the grey component over all blocks of a w x h frame (w and h multiples of 32).
void full_grey_scan(JpegWriter& jw, std::uint16_t w, std::uint16_t h) {
    jw.raw(Bytes{0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, 63, 0});
    jw.raw(Bytes(std::size_t{w} * h / 64 / 4, 0x00));
}

TEST(JpegDecode, LargePicturesNeedTheirScans) {
    // 17 bytes: a frame header of 8192 x 8192 and nothing to fill it.
    const Bytes blank_frame = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 8, 0x20, 0x00, 0x20, 0x00, 1, 1, 0x11, 0,
                               0xFF, 0xD9};
    auto with_scans = [](std::uint16_t w, std::uint16_t h, int scans) {
        JpegWriter jw = two_bit_blocks(w, h);
        for (int i = 0; i < scans; ++i) full_grey_scan(jw, w, h);
        return jpeg::decode(jw.eoi().bytes);
    };
    auto blank = [](std::uint16_t w, std::uint16_t h) {
        return jpeg::decode(concat({{0xFF, 0xD8}, ones_quant_and_frame(w, h, kGrey), {0xFF, 0xD9}}));
    };
    struct Case {
        const char* name;
        std::optional<jpeg::Picture> result;
        std::optional<std::array<std::uint16_t, 2>> size;
    };
    const Case cases[] = {
        {"a frame header of 8192 x 8192 alone", jpeg::decode(blank_frame), std::nullopt},
        {"256 x 256 without a scan", blank(256, 256), std::array<std::uint16_t, 2>{256, 256}},
        {"256 x 257 without a scan", blank(256, 257), std::nullopt},
        {"2048 x 1024 with its scan", with_scans(2048, 1024, 1), std::array<std::uint16_t, 2>{2048, 1024}},
        {"2048 x 1056 with its scan", with_scans(2048, 1056, 1), std::nullopt},  // 2 megapixels and more
        // As many blocks as the largest frame has, again and again: four times its blocks
        // still decode, five times are too many.
        {"the largest frame scanned 4 times", with_scans(2048, 1024, 4), std::array<std::uint16_t, 2>{2048, 1024}},
        {"the largest frame scanned 5 times", with_scans(2048, 1024, 5), std::nullopt},
        // Scans of an earlier frame header do not count for the next one.
        {"a scan, then a frame header of the same size",
         [] {
             JpegWriter jw = two_bit_blocks(1024, 1024);
             full_grey_scan(jw, 1024, 1024);
             jw.segment(0xC0, std::array<std::uint8_t, 6>{8, 0x04, 0x00, 0x04, 0x00, 0});
             return jpeg::decode(jw.eoi().bytes);
         }(),
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.result.has_value(), c.size.has_value());
        if (!c.result) continue;
        EXPECT_EQ(c.result->width, (*c.size)[0]);
        EXPECT_EQ(c.result->height, (*c.size)[1]);
        EXPECT_TRUE(all_pixels(*c.result, {128, 128, 128}) || all_pixels(*c.result, {0, 0, 0}));
    }
}

// Forged files of 1 MB each cost no more than a few plain passes over their bytes: the heaviest,
// the largest picture decoded four times over, takes some 4 passes; a loop that the counts of a
// forged file could drive without bound would take thousands.
// The sanitizers slow the library code far more than the plain pass: there it costs up to
// some 40 passes.
constexpr double kJpegForgedPasses = 200;

TEST(JpegDecode, ForgedMegabytesEndQuickly) {
    constexpr std::size_t kMegabyte = 1 << 20;
    auto timed = [](const Bytes& bytes) {
        EXPECT_GT(bytes.size(), kMegabyte - 65540);  // 1 MB, less one segment at most
        std::optional<jpeg::Picture> pic;
        const double passes = testkit::cost_ratio_to_plain_pass(bytes, [&] { pic = jpeg::decode(bytes); });
        EXPECT_LT(passes, kJpegForgedPasses);
        return pic;
    };
    {
        SCOPED_TRACE("frame headers of one component each");
        Bytes b = {0xFF, 0xD8};
        const Bytes header = {0xFF, 0xC0, 0x00, 0x0B, 8, 0, 8, 0, 8, 1, 1, 0x11, 0};
        while (b.size() + header.size() + 2 <= kMegabyte) b.insert(b.end(), header.begin(), header.end());
        b.insert(b.end(), {0xFF, 0xD9});
        EXPECT_FALSE(timed(b));
    }
    {
        SCOPED_TRACE("frame headers that add no component");
        Bytes b = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 8, 0, 8, 0, 8, 1, 1, 0x11, 0};
        const Bytes header = {0xFF, 0xC0, 0x00, 0x08, 8, 0x04, 0x00, 0x08, 0x00, 0};
        while (b.size() + header.size() + 2 <= kMegabyte) b.insert(b.end(), header.begin(), header.end());
        b.insert(b.end(), {0xFF, 0xD9});
        EXPECT_FALSE(timed(b));  // 2048 x 1024, no scan
    }
    {
        SCOPED_TRACE("scans of two-bit blocks over the largest frame, again and again");
        JpegWriter jw = two_bit_blocks(2048, 1024);
        while (jw.bytes.size() + 2048 * 1024 / 256 + 12 <= kMegabyte) full_grey_scan(jw, 2048, 1024);
        EXPECT_FALSE(timed(jw.eoi().bytes));
    }
    {
        SCOPED_TRACE("the largest picture, scanned as often as allowed, the rest of the megabyte a comment");
        JpegWriter jw = two_bit_blocks(2048, 1024);
        for (int i = 0; i < 4; ++i) full_grey_scan(jw, 2048, 1024);
        const Bytes comment(65533, 'x');
        while (jw.bytes.size() + comment.size() + 4 + 2 <= kMegabyte) jw.segment(0xFE, comment);
        const auto pic = timed(jw.eoi().bytes);
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->width, 2048);
    }
}

// ---- Against the standard tools ------------------------------------------------------------

// Runs a program with its arguments, no shell in between; true when it exits with 0.
bool run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool have_tools() {
    static const bool ok = run({"cjpeg", "-version"}) && run({"djpeg", "-version"});
    return ok;
}

Bytes read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A source picture with smooth gradients, hard edges and some texture, so that blocks carry
// many coefficients of all sizes.
Bytes source_pnm(std::size_t w, std::size_t h, bool grey, unsigned seed) {
    std::string head = std::string(grey ? "P5" : "P6") + "\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    Bytes out(head.begin(), head.end());
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::size_t y = 0; y < h; ++y) {
        for (std::size_t x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            const int noise = static_cast<int>(state >> 27) - 16;
            const bool edge = ((x / 7) + (y / 5)) % 3 == 0;
            const int base[3] = {static_cast<int>(x * 255 / (w + 1)), static_cast<int>(y * 255 / (h + 1)),
                                 edge ? 230 : 40};
            for (int c = 0; c < (grey ? 1 : 3); ++c) {
                const int v = base[c] / 2 + (c == 0 && edge ? 100 : 20) + noise;
                out.push_back(static_cast<std::uint8_t>(std::clamp(v, 0, 255)));
            }
        }
    }
    return out;
}

// Width, height and the samples (1 or 3 per pixel) of a binary PPM or PGM written by djpeg.
struct Pnm {
    std::size_t width = 0;
    std::size_t height = 0;
    int channels = 0;
    Bytes samples;
};

std::optional<Pnm> parse_pnm(const Bytes& b) {
    std::size_t i = 0;
    auto token = [&]() {
        while (i < b.size() && std::isspace(b[i])) ++i;
        std::string t;
        while (i < b.size() && !std::isspace(b[i])) t.push_back(static_cast<char>(b[i++]));
        return t;
    };
    const std::string magic = token();
    Pnm p;
    p.channels = magic == "P5" ? 1 : magic == "P6" ? 3 : 0;
    if (p.channels == 0) return std::nullopt;
    p.width = std::stoul(token());
    p.height = std::stoul(token());
    if (token() != "255") return std::nullopt;
    ++i;
    p.samples.assign(b.begin() + static_cast<std::ptrdiff_t>(i), b.end());
    if (p.samples.size() != p.width * p.height * p.channels) return std::nullopt;
    return p;
}

// The same JPEG file with its colour components named 'R', 'G', 'B' and without the JFIF
// segment: libjpeg then takes the samples for RGB and writes them without colour conversion, so
// djpeg shows the component samples themselves (replicated by -nosmooth as ours are).
Bytes with_rgb_names(const Bytes& in) {
    Bytes out(in.begin(), in.begin() + 2);
    std::array<std::uint8_t, 256> rename{};
    const std::uint8_t names[3] = {'R', 'G', 'B'};
    std::size_t i = 2;
    while (i + 4 <= in.size() + 2) {
        const std::uint8_t code = in[i + 1];
        if (code == 0xD9) {
            out.insert(out.end(), {0xFF, 0xD9});
            return out;
        }
        if (i + 4 > in.size()) break;
        const std::size_t len = std::size_t{in[i + 2]} << 8 | in[i + 3];
        Bytes seg(in.begin() + static_cast<std::ptrdiff_t>(i),
                  in.begin() + static_cast<std::ptrdiff_t>(std::min(in.size(), i + 2 + len)));
        if ((code == 0xC0 || code == 0xC1) && seg[9] == 3) {
            for (std::size_t c = 0; c < 3; ++c) rename[seg[10 + 3 * c]] = names[c], seg[10 + 3 * c] = names[c];
        }
        if (code == 0xDA) {
            for (std::size_t c = 0; c < seg[4]; ++c) {
                if (rename[seg[5 + 2 * c]] != 0) seg[5 + 2 * c] = rename[seg[5 + 2 * c]];
            }
            // The entropy-coded data runs to the next marker that is not a restart.
            std::size_t end = i + 2 + len;
            while (end + 1 < in.size() &&
                   !(in[end] == 0xFF && in[end + 1] != 0 && (in[end + 1] < 0xD0 || in[end + 1] > 0xD7))) {
                ++end;
            }
            out.insert(out.end(), seg.begin(), seg.end());
            out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(i + 2 + len),
                       in.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
            continue;
        }
        if (code != 0xE0) out.insert(out.end(), seg.begin(), seg.end());
        i += 2 + len;
    }
    return out;
}

int clamp255(int v) { return std::clamp(v, 0, 255); }

std::array<int, 3> ycbcr_to_rgb(int y, int cb, int cr) {
    return {clamp255(y + ((91881 * cr - 11728000) >> 16)), clamp255(y + ((-22554 * cb - 46802 * cr + 8910336) >> 16)),
            clamp255(y + ((116130 * cb - 14831872) >> 16))};
}

struct Comparison {
    std::size_t samples = 0;    // component samples, after replication
    std::size_t differing = 0;  // of those, the ones that differ from djpeg's by one
    std::size_t outside = 0;    // pixels that no component samples within one level of djpeg's explain
    std::size_t rgb_differing = 0;
    int rgb_max_difference = 0;
};

// Ours against djpeg's component samples: each pixel of ours must be the colour of component
// samples within one level of djpeg's; counts the fewest samples that must differ.
Comparison compare(const jpeg::Picture& ours, const Pnm& samples, const Pnm& rgb) {
    Comparison c;
    const std::size_t n = std::size_t{ours.width} * ours.height;
    for (std::size_t i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) {
            const int a = ours.rgb[3 * i + k];
            const int b = rgb.samples[rgb.channels == 1 ? i : 3 * i + k];
            if (a != b) ++c.rgb_differing;
            c.rgb_max_difference = std::max(c.rgb_max_difference, std::abs(a - b));
        }
        if (samples.channels == 1) {
            const int a = ours.rgb[3 * i];
            const int b = samples.samples[i];
            ++c.samples;
            if (a != b) ++c.differing;
            if (std::abs(a - b) > 1 || ours.rgb[3 * i + 1] != a || ours.rgb[3 * i + 2] != a) ++c.outside;
            continue;
        }
        c.samples += 3;
        const int y = samples.samples[3 * i];
        const int cb = samples.samples[3 * i + 1];
        const int cr = samples.samples[3 * i + 2];
        int fewest = 4;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int db = -1; db <= 1; ++db) {
                for (int dr = -1; dr <= 1; ++dr) {
                    if (y + dy != clamp255(y + dy) || cb + db != clamp255(cb + db) || cr + dr != clamp255(cr + dr)) continue;
                    const auto want = ycbcr_to_rgb(y + dy, cb + db, cr + dr);
                    if (want[0] != ours.rgb[3 * i] || want[1] != ours.rgb[3 * i + 1] || want[2] != ours.rgb[3 * i + 2]) continue;
                    fewest = std::min(fewest, (dy != 0) + (db != 0) + (dr != 0));
                }
            }
        }
        if (fewest == 4) {
            ++c.outside;
        } else {
            c.differing += static_cast<std::size_t>(fewest);
        }
    }
    return c;
}

TEST(JpegDecode, MatchesDjpegOnPicturesOfTheStandardEncoders) {
    if (!have_tools()) GTEST_SKIP() << "cjpeg and djpeg (libjpeg-turbo-progs) are not installed";
    struct Case {
        std::uint16_t width;
        std::uint16_t height;
        bool grey;
        const char* sample;  // cjpeg -sample of the luma component; chroma 1x1
        int quality;
        const char* restart;  // cjpeg -restart: rows, or MCU blocks with "B"; "" none
        bool imagemagick;     // made by ImageMagick's convert instead of cjpeg
        bool optimize;
        const char* scans = "";  // cjpeg -scans: one line per scan, components by index
    };
    const Case cases[] = {
        {64, 48, false, "1x1", 90, "", false, false},
        {1, 1, false, "2x2", 75, "", false, false},
        {17, 13, false, "2x2", 50, "", false, false},
        {33, 31, false, "2x1", 95, "", false, false},
        {100, 75, false, "2x2", 85, "2B", false, false},
        {129, 67, true, "1x1", 80, "3B", false, false},
        {40, 40, false, "2x2", 100, "", false, true},
        {250, 180, false, "1x1", 30, "1", false, false},
        {23, 41, false, "1x2", 70, "", false, false},
        {57, 19, false, "4x1", 60, "5B", false, false},
        {35, 22, false, "2x2", 5, "", false, false},
        {320, 240, false, "2x2", 85, "", false, true},
        {8, 8, true, "1x1", 100, "", false, false},
        {95, 61, true, "1x1", 20, "1B", false, true},
        {120, 90, false, "2x2", 85, "", true, false},
        {77, 45, false, "2x1", 92, "", true, false},
        {64, 64, false, "1x1", 60, "", true, false},
        // Sequential pictures in several scans: one per component, not interleaved.
        {45, 29, false, "2x2", 80, "", false, false, "0;\n1;\n2;\n"},
        {70, 33, false, "2x1", 75, "3B", false, true, "0;\n1,2;\n"},
        // Luma alone takes ceil(17 × 2 / 16) = 3 block rows, one fewer than its plane holds.
        {35, 17, false, "1x2", 75, "", false, false, "0;\n1,2;\n"},
    };
    testkit::ScratchDir dir;
    const auto src = dir.path() / "source.pnm";
    const auto jpg = dir.path() / "picture.jpg";
    const auto out = dir.path() / "decoded.pnm";
    const auto samples_jpg = dir.path() / "samples.jpg";
    std::size_t total = 0;
    std::size_t differing = 0;
    std::size_t rgb_differing = 0;
    int rgb_max = 0;
    unsigned seed = 1;
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + (c.grey ? " grey" : " ") +
                                 (c.grey ? "" : c.sample) + " q" + std::to_string(c.quality) +
                                 (c.restart[0] ? std::string(" restart ") + c.restart : "") +
                                 (c.imagemagick ? " convert" : "") + (c.optimize ? " optimized" : "") +
                                 (c.scans[0] ? " in scans" : "");
        SCOPED_TRACE(name);
        dir.write("source.pnm", source_pnm(c.width, c.height, c.grey, seed++));
        std::vector<std::string> enc;
        if (c.imagemagick) {
            enc = {"convert", src.string(), "-quality", std::to_string(c.quality), "-sampling-factor", c.sample,
                   jpg.string()};
        } else {
            enc = {"cjpeg", "-quality", std::to_string(c.quality)};
            if (c.grey) {
                enc.push_back("-grayscale");
            } else {
                enc.insert(enc.end(), {"-sample", std::string(c.sample) + ",1x1,1x1"});
            }
            if (c.restart[0]) enc.insert(enc.end(), {"-restart", c.restart});
            if (c.optimize) enc.push_back("-optimize");
            if (c.scans[0]) enc.insert(enc.end(), {"-scans", dir.write("scans.txt", c.scans).string()});
            enc.insert(enc.end(), {"-outfile", jpg.string(), src.string()});
        }
        ASSERT_TRUE(run(enc));
        const Bytes file = read_file(jpg);
        ASSERT_TRUE(run({"djpeg", "-dct", "float", "-nosmooth", "-outfile", out.string(), jpg.string()}));
        const auto theirs_rgb = parse_pnm(read_file(out));
        ASSERT_TRUE(theirs_rgb);
        dir.write("samples.jpg", with_rgb_names(file));
        ASSERT_TRUE(run({"djpeg", "-dct", "float", "-nosmooth", "-outfile", out.string(), samples_jpg.string()}));
        const auto theirs = parse_pnm(read_file(out));
        ASSERT_TRUE(theirs);
        const auto ours = jpeg::decode(file);
        ASSERT_TRUE(ours);
        ASSERT_EQ(ours->width, theirs->width);
        ASSERT_EQ(ours->height, theirs->height);
        ASSERT_EQ(theirs->channels, theirs_rgb->channels);
        const auto cmp = compare(*ours, *theirs, *theirs_rgb);
        EXPECT_EQ(cmp.outside, 0u);
        total += cmp.samples;
        differing += cmp.differing;
        rgb_differing += cmp.rgb_differing;
        rgb_max = std::max(rgb_max, cmp.rgb_max_difference);
        std::printf("[ jpeg     ] %-40s %6zu of %7zu samples differ by 1; RGB: %zu differ, at most by %d\n",
                    name.c_str(), cmp.differing, cmp.samples, cmp.rgb_differing, cmp.rgb_max_difference);
    }
    std::printf("[ jpeg     ] all: %zu of %zu component samples differ by 1 from djpeg -dct float -nosmooth; "
                "%zu RGB samples differ, at most by %d\n",
                differing, total, rgb_differing, rgb_max);
    std::fflush(stdout);
    RecordProperty("samples", static_cast<int>(total));
    RecordProperty("differing", static_cast<int>(differing));
}

TEST(JpegDecode, ExtendedSequentialDecodesLikeBaseline) {
    if (!have_tools()) GTEST_SKIP() << "cjpeg is not installed";
    testkit::ScratchDir dir;
    const auto src = dir.write("source.pnm", source_pnm(50, 30, false, 7));
    const auto jpg = dir.path() / "picture.jpg";
    ASSERT_TRUE(run({"cjpeg", "-quality", "80", "-outfile", jpg.string(), src.string()}));
    Bytes bytes = read_file(jpg);
    const auto baseline = jpeg::decode(bytes);
    ASSERT_TRUE(baseline);
    for (std::size_t i = 2; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 1] = 0xC1;
            break;
        }
    }
    const auto extended = jpeg::decode(bytes);
    ASSERT_TRUE(extended);
    EXPECT_EQ(extended->rgb, baseline->rgb);
}

TEST(JpegDecode, OtherProcessesAndComponentCountsGiveNone) {
    if (!have_tools()) GTEST_SKIP() << "cjpeg is not installed";
    testkit::ScratchDir dir;
    const auto src = dir.write("source.pnm", source_pnm(48, 32, false, 3));
    const auto jpg = dir.path() / "picture.jpg";
    struct Case {
        const char* name;
        std::vector<std::string> command;
    };
    const Case cases[] = {
        {"progressive", {"cjpeg", "-progressive", "-outfile", jpg.string(), src.string()}},
        {"arithmetic", {"cjpeg", "-arithmetic", "-outfile", jpg.string(), src.string()}},
        {"progressive arithmetic", {"cjpeg", "-progressive", "-arithmetic", "-outfile", jpg.string(), src.string()}},
        {"CMYK", {"convert", src.string(), "-colorspace", "CMYK", jpg.string()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(run(c.command));
        EXPECT_FALSE(jpeg::decode(read_file(jpg)));
    }
    // 12-bit: the tools here write 8-bit samples only, so a baseline file becomes a 12-bit
    // extended-sequential header by hand.
    ASSERT_TRUE(run({"cjpeg", "-outfile", jpg.string(), src.string()}));
    Bytes bytes = read_file(jpg);
    bool patched = false;
    for (std::size_t i = 2; i + 4 < bytes.size() && !patched; ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) bytes[i + 1] = 0xC1, bytes[i + 4] = 12, patched = true;
    }
    ASSERT_TRUE(patched);
    EXPECT_FALSE(jpeg::decode(bytes));
}

}  // namespace
}  // namespace qz
