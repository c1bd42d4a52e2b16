/*
 * Writes JPEG streams for tests, marker by marker, with Huffman-coded sequential scans. The
 * writer's methods append to one byte vector and return the writer, so calls can be chained in
 * stream order. frame, huffman and restart_interval also remember what they wrote, and scan
 * encodes from that memory, so they have to come before it. Coefficients come from a callback and
 * are coded as given: neither a transform nor a division by the quantisation table takes place.
 * flat_jpeg shows the complete sequence for single-coloured components.
 */
#include "support/jpeg_writer.hpp"

#include <algorithm>
#include <stdexcept>

namespace qz::testkit {
namespace {

// Maps a zigzag position to the row-by-row index in the block: position 2 gives 8, the first
// coefficient of the second row. Callers supply tables and blocks row by row, and the stream needs
// zigzag order.
constexpr std::array<std::uint8_t, 64> kNatural = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

// Entry i of a counts table is the number of codes with i + 1 bits, and the symbols follow in
// order of code length. The counts must add up to the number of symbols: 12 for the DC tables, 162
// for the AC tables.
constexpr std::array<std::uint8_t, 16> kDcLumaCounts = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<std::uint8_t, 16> kDcChromaCounts = {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
constexpr std::array<std::uint8_t, 12> kDcSymbols = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr std::array<std::uint8_t, 16> kAcLumaCounts = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 125};
constexpr std::array<std::uint8_t, 162> kAcLumaSymbols = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
    0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
    0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
    0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
    0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa,
};
constexpr std::array<std::uint8_t, 16> kAcChromaCounts = {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 119};
constexpr std::array<std::uint8_t, 162> kAcChromaSymbols = {
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
    0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
    0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
    0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
    0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
    0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
    0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa,
};

// Entropy-coded bytes with FF stuffing.
struct BitWriter {
    // Refers to the vector of the JpegWriter itself, so markers pushed there directly land in the
    // right place only after a flush.
    std::vector<std::uint8_t>& out;
    std::uint32_t acc = 0;
    int bits = 0;

    // Appends the low n bits of value, highest bit first; n = 0 writes nothing, which suits a zero
    // difference. Bits that don't fill a byte wait in acc for the next call.
    void put(std::uint32_t value, int n) {
        for (int i = n - 1; i >= 0; --i) {
            acc = acc << 1 | ((value >> i) & 1);
            if (++bits == 8) {
                out.push_back(static_cast<std::uint8_t>(acc));
                // Inside entropy-coded data an FF starts a marker, so a data byte FF must be
                // followed by 00 to be read as data.
                if (acc == 0xFF) out.push_back(0);
                acc = 0;
                bits = 0;
            }
        }
    }
    // Pads the last byte with 1 bits.
    void flush() {
        while (bits != 0) put(1, 1);
    }
};

// Number of bits the magnitude needs, which is the size part of a Huffman symbol: 0 gives 0, while
// 5 and -5 both give 3.
int category(std::int32_t v) {
    std::uint32_t m = static_cast<std::uint32_t>(v < 0 ? -v : v);
    int n = 0;
    while (m != 0) ++n, m >>= 1;
    return n;
}

// Negative values are stored as v + 2^n - 1, so their top bit is 0 and the decoder can tell the
// sign: with n = 3, 5 becomes 101 and -5 becomes 010.
std::uint32_t value_bits(std::int32_t v, int n) {
    return static_cast<std::uint32_t>(v < 0 ? v + (1 << n) - 1 : v) & ((1u << n) - 1);
}

}  // namespace

JpegWriter& JpegWriter::soi() { return raw(std::array<std::uint8_t, 2>{0xFF, 0xD8}); }
JpegWriter& JpegWriter::eoi() { return raw(std::array<std::uint8_t, 2>{0xFF, 0xD9}); }

JpegWriter& JpegWriter::raw(std::span<const std::uint8_t> b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
}

JpegWriter& JpegWriter::segment(std::uint8_t code, std::span<const std::uint8_t> payload) {
    // The length field counts its own two bytes but not the marker, so a payload may have up to
    // 65533 bytes. The check comes before the first push, so a refused segment leaves the stream
    // unchanged.
    const std::size_t len = payload.size() + 2;
    if (len > 0xFFFF) throw std::invalid_argument("segment too long");
    bytes.push_back(0xFF);
    bytes.push_back(code);
    bytes.push_back(static_cast<std::uint8_t>(len >> 8));
    bytes.push_back(static_cast<std::uint8_t>(len));
    return raw(payload);
}

JpegWriter& JpegWriter::quant(std::uint8_t table, const std::array<std::uint16_t, 64>& natural, bool wide) {
    std::vector<std::uint8_t> p{static_cast<std::uint8_t>((wide ? 0x10 : 0) | table)};
    for (int k = 0; k < 64; ++k) {
        // Without wide only the low byte is written, so the entries then have to be 255 or less.
        const std::uint16_t q = natural[kNatural[static_cast<std::size_t>(k)]];
        if (wide) p.push_back(static_cast<std::uint8_t>(q >> 8));
        p.push_back(static_cast<std::uint8_t>(q));
    }
    return segment(0xDB, p);
}

JpegWriter& JpegWriter::frame(std::uint16_t width, std::uint16_t height, std::vector<JpegComponent> components,
                              std::uint8_t code, std::uint8_t precision) {
    std::vector<std::uint8_t> p{precision,
                                static_cast<std::uint8_t>(height >> 8),
                                static_cast<std::uint8_t>(height),
                                static_cast<std::uint8_t>(width >> 8),
                                static_cast<std::uint8_t>(width),
                                static_cast<std::uint8_t>(components.size())};
    for (const auto& c : components) {
        p.push_back(c.id);
        p.push_back(static_cast<std::uint8_t>(c.h << 4 | c.v));
        p.push_back(c.tq);
    }
    // Kept for scan, which derives its block grid from the size and sampling factors and looks up
    // component ids here. The move must follow the loop above, which still reads the vector.
    width_ = width;
    height_ = height;
    components_ = std::move(components);
    return segment(code, p);
}

JpegWriter& JpegWriter::huffman(int table_class, std::uint8_t table, const std::array<std::uint8_t, 16>& counts,
                                std::span<const std::uint8_t> symbols) {
    std::vector<std::uint8_t> p{static_cast<std::uint8_t>(table_class << 4 | table)};
    p.insert(p.end(), counts.begin(), counts.end());
    p.insert(p.end(), symbols.begin(), symbols.end());
    // Slots 0 to 3 hold the DC tables and 4 to 7 the AC tables. Clearing the slot removes codes of
    // a table defined earlier under the same number.
    auto& codes = codes_[static_cast<std::size_t>(table_class * 4 + (table & 3))];
    codes = {};
    std::uint32_t code = 0;
    std::size_t k = 0;
    // Assigns canonical codes: count up within a length, then shift left for the next. For the DC
    // luma table symbol 0 gets 00, symbols 1 to 5 get 010 to 110, and symbol 6 gets 1110. If
    // counts promises more codes than there are symbols, the assignment ends with the last symbol.
    for (int len = 1; len <= 16; ++len) {
        for (int i = 0; i < counts[static_cast<std::size_t>(len - 1)] && k < symbols.size(); ++i, ++k) {
            codes[symbols[k]] = {static_cast<std::uint16_t>(code), static_cast<std::uint8_t>(len)};
            ++code;
        }
        code <<= 1;
    }
    return segment(0xC4, p);
}

JpegWriter& JpegWriter::standard_huffman() {
    huffman(0, 0, kDcLumaCounts, kDcSymbols);
    huffman(1, 0, kAcLumaCounts, kAcLumaSymbols);
    huffman(0, 1, kDcChromaCounts, kDcSymbols);
    return huffman(1, 1, kAcChromaCounts, kAcChromaSymbols);
}

JpegWriter& JpegWriter::restart_interval(std::uint16_t interval) {
    // Counted in MCUs; 0 means that scan writes no restart markers.
    restart_ = interval;
    return segment(0xDD, std::array<std::uint8_t, 2>{static_cast<std::uint8_t>(interval >> 8),
                                                     static_cast<std::uint8_t>(interval)});
}

JpegWriter& JpegWriter::scan(const std::vector<JpegScanComponent>& sc, const JpegBlocks& blocks) {
    std::vector<std::uint8_t> p{static_cast<std::uint8_t>(sc.size())};
    for (const auto& s : sc) {
        p.push_back(components_.at(s.index).id);
        p.push_back(static_cast<std::uint8_t>(s.td << 4 | s.ta));
    }
    // Coefficients 0 to 63 without successive approximation: the scan carries complete blocks.
    p.insert(p.end(), {0, 63, 0});
    segment(0xDA, p);

    // The maxima run over all components of the frame, even those this scan leaves out, because
    // sampling factors are relative to the whole frame.
    int hmax = 1;
    int vmax = 1;
    for (const auto& c : components_) hmax = std::max<int>(hmax, c.h), vmax = std::max<int>(vmax, c.v);
    std::vector<std::int32_t> pred(sc.size(), 0);
    BitWriter bw{bytes};
    auto encode = [&](std::size_t i, std::size_t bx, std::size_t by) {
        const JpegBlock b = blocks(sc[i].index, bx, by);
        const auto& dc = codes_[sc[i].td & 3];
        const auto& ac = codes_[4 + (sc[i].ta & 3)];
        // DC values are coded as the difference from the previous block of the same component,
        // hence one predictor per scan entry. With the standard tables its size may reach 11, and
        // that of an AC value 10; they have no codes for more.
        const std::int32_t diff = b[0] - pred[i];
        pred[i] = b[0];
        const int s = category(diff);
        bw.put(dc[static_cast<std::size_t>(s)].code, dc[static_cast<std::size_t>(s)].length);
        bw.put(value_bits(diff, s), s);
        int run = 0;
        for (int k = 1; k < 64; ++k) {
            const std::int32_t v = b[kNatural[static_cast<std::size_t>(k)]];
            if (v == 0) {
                ++run;
                continue;
            }
            while (run >= 16) bw.put(ac[0xF0].code, ac[0xF0].length), run -= 16;
            const int n = category(v);
            // Zeros before the value go in the high four bits, the size in the low four. A value 3
            // after 18 zeros first emits F0 for 16 of them, then symbol 22 and the bits 11.
            const auto rs = static_cast<std::size_t>(run << 4 | n);
            bw.put(ac[rs].code, ac[rs].length);
            bw.put(value_bits(v, n), n);
            run = 0;
        }
        // The end-of-block code replaces all trailing zeros; it is left out when coefficient 63 is
        // not zero, as the block is then already full.
        if (run > 0) bw.put(ac[0].code, ac[0].length);
    };

    std::size_t mcus = 0;
    int rst = 0;
    // Runs before each MCU, so markers stand between MCUs but not before the first or after the
    // last. With an interval of 2 they come before MCUs 2 and 4, as D0 and D1, and start over
    // after D7. The flush must precede the marker, and the predictors return to 0 as the decoder's
    // do.
    auto next_mcu = [&]() {
        if (restart_ != 0 && mcus != 0 && mcus % restart_ == 0) {
            bw.flush();
            bytes.push_back(0xFF);
            bytes.push_back(static_cast<std::uint8_t>(0xD0 + rst));
            rst = (rst + 1) & 7;
            std::fill(pred.begin(), pred.end(), 0);
        }
        ++mcus;
    };
    // A scan of one component isn't interleaved: each MCU is a single block, and only blocks that
    // cover the picture are coded. At width 17 with h = 2 and hmax = 2 that is (34 + 15) / 16 = 3
    // columns.
    if (sc.size() == 1) {
        const auto& c = components_.at(sc[0].index);
        const std::size_t cols = (std::size_t{width_} * c.h + 8 * hmax - 1) / (8 * hmax);
        const std::size_t rows = (std::size_t{height_} * c.v + 8 * vmax - 1) / (8 * vmax);
        for (std::size_t by = 0; by < rows; ++by) {
            for (std::size_t bx = 0; bx < cols; ++bx) next_mcu(), encode(0, bx, by);
        }
    } else {
        // Interleaved MCUs cover 8 * hmax by 8 * vmax pixels and are coded whole. Width 17 with
        // hmax = 2 gives 2 MCUs, so a component with h = 2 has 4 block columns, and the callback
        // is also asked for the padding blocks.
        const std::size_t mcu_cols = (width_ + 8 * hmax - 1) / (8 * hmax);
        const std::size_t mcu_rows = (height_ + 8 * vmax - 1) / (8 * vmax);
        for (std::size_t my = 0; my < mcu_rows; ++my) {
            for (std::size_t mx = 0; mx < mcu_cols; ++mx) {
                next_mcu();
                for (std::size_t i = 0; i < sc.size(); ++i) {
                    const auto& c = components_.at(sc[i].index);
                    for (std::size_t v = 0; v < c.v; ++v) {
                        for (std::size_t h = 0; h < c.h; ++h) encode(i, mx * c.h + h, my * c.v + v);
                    }
                }
            }
        }
    }
    // Fills up the last byte so that the next marker starts on a byte boundary.
    bw.flush();
    return *this;
}

// Makes a picture in which each component has one constant level. Only quantisation table 0 is
// written, so the components have to refer to it, and levels needs an entry for each of them; a
// missing one makes at() throw.
std::vector<std::uint8_t> flat_jpeg(std::uint16_t width, std::uint16_t height,
                                    const std::vector<JpegComponent>& components,
                                    const std::vector<std::uint8_t>& levels, std::uint16_t restart) {
    std::array<std::uint16_t, 64> ones;
    ones.fill(1);
    JpegWriter w;
    w.soi().quant(0, ones).frame(width, height, components).standard_huffman();
    if (restart != 0) w.restart_interval(restart);
    std::vector<JpegScanComponent> sc;
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The first component uses the luma tables, the others the chroma tables.
        const std::uint8_t t = i == 0 ? 0 : 1;
        sc.push_back({i, t, t});
    }
    // A DC-only block with quantisation 1 decodes to DC / 8 + 128 everywhere.
    w.scan(sc, [&](std::size_t c, std::size_t, std::size_t) {
        JpegBlock b{};
        // The reverse of that formula: level 200 gives (200 - 128) * 8 = 576, which decodes to 576
        // / 8 + 128 = 200.
        b[0] = (std::int32_t{levels.at(c)} - 128) * 8;
        return b;
    });
    return w.eoi().bytes;
}

}  // namespace qz::testkit
