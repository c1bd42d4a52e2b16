// Writes JPEG files segment by segment for tests and fuzz seeds: any marker, tables, frame
// headers, and scans Huffman-coded (T.81 Annex F) from quantised coefficient blocks that the
// test states. There is no forward DCT: a test gives coefficients, or flat levels through
// `flat_jpeg`.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace qz::testkit {

struct JpegComponent {
    std::uint8_t id = 1;
    std::uint8_t h = 1;
    std::uint8_t v = 1;
    std::uint8_t tq = 0;
};

struct JpegScanComponent {
    std::size_t index = 0;  // into the frame's components
    std::uint8_t td = 0;
    std::uint8_t ta = 0;
};

// Quantised coefficients of one block in natural (row-major) order.
using JpegBlock = std::array<std::int32_t, 64>;
// (frame component index, block column, block row) → its coefficients.
using JpegBlocks = std::function<JpegBlock(std::size_t, std::size_t, std::size_t)>;

class JpegWriter {
public:
    JpegWriter& soi();
    JpegWriter& eoi();
    JpegWriter& raw(std::span<const std::uint8_t> bytes);
    // FF, the code, the big-endian length (payload + 2), the payload.
    JpegWriter& segment(std::uint8_t code, std::span<const std::uint8_t> payload);
    // A quantisation table given in natural order, written in zig-zag order.
    JpegWriter& quant(std::uint8_t table, const std::array<std::uint16_t, 64>& natural, bool wide = false);
    JpegWriter& frame(std::uint16_t width, std::uint16_t height, std::vector<JpegComponent> components,
                      std::uint8_t code = 0xC0, std::uint8_t precision = 8);
    // A Huffman table (class 0 DC, 1 AC); later scans encode with it.
    JpegWriter& huffman(int table_class, std::uint8_t table, const std::array<std::uint8_t, 16>& counts,
                        std::span<const std::uint8_t> symbols);
    // The typical tables of T.81 K.3: DC and AC table 0 (luminance) and 1 (chrominance).
    JpegWriter& standard_huffman();
    JpegWriter& restart_interval(std::uint16_t interval);
    // A scan header and its entropy-coded data; with one component the scan is not interleaved.
    JpegWriter& scan(const std::vector<JpegScanComponent>& components, const JpegBlocks& blocks);

    std::vector<std::uint8_t> bytes;

private:
    struct Code {
        std::uint16_t code = 0;
        std::uint8_t length = 0;
    };
    std::array<std::array<Code, 256>, 8> codes_{};  // DC 0..3, AC 0..3
    std::uint16_t width_ = 0;
    std::uint16_t height_ = 0;
    std::vector<JpegComponent> components_;
    std::uint16_t restart_ = 0;
};

// A whole picture whose components each hold one level everywhere (DC-only blocks with
// quantisation 1), coded with the standard tables, restart interval optional.
std::vector<std::uint8_t> flat_jpeg(std::uint16_t width, std::uint16_t height,
                                    const std::vector<JpegComponent>& components,
                                    const std::vector<std::uint8_t>& levels, std::uint16_t restart = 0);

}  // namespace qz::testkit
