// Writes PE32 executables whose sections hold data at chosen classic addresses, so that the
// executable reader and the rule-table loaders can be given tables of known content.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace qz::testkit {

// The byte that the fill pattern stores at classic address `va`: a mix of the address bits, so
// that a read one byte off gives a different value.
std::uint8_t pattern_byte(std::uint32_t va);
// Little-endian words made of the pattern bytes at va, va + 1, ...
std::uint16_t pattern_u16(std::uint32_t va);
std::uint32_t pattern_u32(std::uint32_t va);

class PeBuilder {
public:
    explicit PeBuilder(std::uint32_t image_base = 0x400000);

    // A section at absolute address `va` (at or above the image base) with `raw_size` stored
    // bytes (zero until filled or poked) and the given virtual size, which may be larger or
    // smaller than the raw size. Sections are written in the order they are added.
    PeBuilder& section(std::uint32_t va, std::uint32_t raw_size, std::uint32_t virtual_size);
    // Fills the stored bytes of every section with the address pattern.
    PeBuilder& fill_pattern();

    // Values written into stored bytes at classic addresses. A poke outside every section's
    // stored bytes is a fault of the test and throws std::out_of_range.
    PeBuilder& poke_u8(std::uint32_t va, std::uint8_t v);
    PeBuilder& poke_u16(std::uint32_t va, std::uint16_t v);
    PeBuilder& poke_u32(std::uint32_t va, std::uint32_t v);
    PeBuilder& poke_f32(std::uint32_t va, float v);
    PeBuilder& poke_f64(std::uint32_t va, double v);
    PeBuilder& poke_bytes(std::uint32_t va, std::span<const std::uint8_t> bytes);
    // The bytes of `text` as they stand (Windows-1252 bytes) followed by a zero byte.
    PeBuilder& poke_cstr(std::uint32_t va, std::string_view text);
    // The u32 stored at a classic address, so that a table can be extended where it ends; an
    // address outside every section's stored bytes throws std::out_of_range.
    std::uint32_t peek_u32(std::uint32_t va);

    std::uint32_t image_base() const { return image_base_; }

    // The whole file: DOS stub with the PE offset at 0x3C, PE signature, file header, PE32
    // optional header, section table, then each section's stored bytes.
    std::vector<std::uint8_t> build() const;

private:
    struct Section {
        std::uint32_t va;
        std::uint32_t virtual_size;
        std::vector<std::uint8_t> raw;
    };
    std::uint8_t* at(std::uint32_t va, std::size_t len);

    std::uint32_t image_base_;
    std::vector<Section> sections_;
};

// The classic table range: one data section whose stored bytes run from kClassicDataStart to
// kClassicDataEnd, which holds every table that the base data reads from the executable.
inline constexpr std::uint32_t kClassicDataStart = 0x830000;
inline constexpr std::uint32_t kClassicDataEnd = 0x8B0000;

// A builder for a fake classic executable: a small code section and the data section over the
// whole table range, filled with the address pattern, with the few values poked that the
// loaders need to be sane (small training item counts). Poke further values, then build().
// A non-zero `hole` leaves that one address out of every section (the data section is split
// around it), so that the first read touching it fails.
PeBuilder classic_exe_builder(std::uint32_t hole = 0);

// The bytes of such an executable after `pokes` has been applied to the builder.
std::vector<std::uint8_t> fake_classic_exe(const std::function<void(PeBuilder&)>& pokes = {});

// The item counts poked at 0x88B6A0 for the seven training program records.
inline constexpr std::uint32_t kFakeTrainingItemCounts[7] = {3, 0, 10, 1, 5, 2, 7};

}  // namespace qz::testkit
