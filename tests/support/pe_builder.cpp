/*
 * Assembles a PE32 file from sections kept in memory. Sections are added first, then filled with
 * the pattern, then poked, since the fill overwrites every stored byte; build() lays the result
 * out without changing the builder. Each write and peek finds its bytes through at(), which turns
 * an absolute address into a place in one section. The classic builder at the end follows this
 * order, and can leave a one-byte gap in the data range.
 */
#include "support/pe_builder.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "qz_files/le.hpp"

namespace qz::testkit {

// Each step can be undone on 32 bits, so the mixed words of two addresses differ, but only the low
// byte is kept and two addresses may still share it.
std::uint8_t pattern_byte(std::uint32_t va) {
    std::uint32_t x = va;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<std::uint8_t>(x);
}

std::uint16_t pattern_u16(std::uint32_t va) {
    return static_cast<std::uint16_t>(pattern_byte(va) | (pattern_byte(va + 1) << 8));
}

std::uint32_t pattern_u32(std::uint32_t va) {
    return static_cast<std::uint32_t>(pattern_u16(va)) |
           (static_cast<std::uint32_t>(pattern_u16(va + 2)) << 16);
}

PeBuilder::PeBuilder(std::uint32_t image_base) : image_base_(image_base) {}

PeBuilder& PeBuilder::section(std::uint32_t va, std::uint32_t raw_size,
                              std::uint32_t virtual_size) {
    sections_.push_back(Section{va, virtual_size, std::vector<std::uint8_t>(raw_size, 0)});
    return *this;
}

PeBuilder& PeBuilder::fill_pattern() {
    for (Section& s : sections_) {
        for (std::size_t i = 0; i < s.raw.size(); ++i) {
            s.raw[i] = pattern_byte(s.va + static_cast<std::uint32_t>(i));
        }
    }
    return *this;
}

// The whole range has to lie in one section's stored bytes; the virtual size does not count. The
// test subtracts instead of adding va + len, which could wrap. With 0x200 bytes at 0x401000,
// address 0x4011FE leaves 2 bytes: a length of 2 passes, 4 throws.
std::uint8_t* PeBuilder::at(std::uint32_t va, std::size_t len) {
    for (Section& s : sections_) {
        if (va >= s.va && va - s.va <= s.raw.size() && s.raw.size() - (va - s.va) >= len) {
            return s.raw.data() + (va - s.va);
        }
    }
    throw std::out_of_range(fmt::format("poke of {} bytes at {:#x} is outside the sections", len, va));
}

std::uint32_t PeBuilder::peek_u32(std::uint32_t va) {
    const std::uint8_t* p = at(va, 4);
    // The top byte is widened before its shift, as a byte of 0x80 or more would reach the sign bit
    // of an int.
    return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | std::uint32_t{p[3]} << 24;
}

PeBuilder& PeBuilder::poke_u8(std::uint32_t va, std::uint8_t v) {
    *at(va, 1) = v;
    return *this;
}
PeBuilder& PeBuilder::poke_u16(std::uint32_t va, std::uint16_t v) {
    le::put_u16(at(va, 2), v);
    return *this;
}
PeBuilder& PeBuilder::poke_u32(std::uint32_t va, std::uint32_t v) {
    le::put_u32(at(va, 4), v);
    return *this;
}
PeBuilder& PeBuilder::poke_f32(std::uint32_t va, float v) {
    return poke_u32(va, std::bit_cast<std::uint32_t>(v));
}
PeBuilder& PeBuilder::poke_f64(std::uint32_t va, double v) {
    le::put_u64(at(va, 8), std::bit_cast<std::uint64_t>(v));
    return *this;
}
PeBuilder& PeBuilder::poke_bytes(std::uint32_t va, std::span<const std::uint8_t> bytes) {
    // An empty span never reaches at(), so it is accepted at any address.
    if (!bytes.empty()) std::copy(bytes.begin(), bytes.end(), at(va, bytes.size()));
    return *this;
}
PeBuilder& PeBuilder::poke_cstr(std::uint32_t va, std::string_view text) {
    // Room for the closing zero is asked for too, so a text that does not fit throws before
    // anything is written.
    std::uint8_t* p = at(va, text.size() + 1);
    std::copy(text.begin(), text.end(), p);
    p[text.size()] = 0;
    return *this;
}

std::vector<std::uint8_t> PeBuilder::build() const {
    constexpr std::uint32_t kPe = 0x80;
    constexpr std::uint16_t kOptionalSize = 224;
    constexpr std::uint32_t kFileAlign = 0x200;
    // 24 is the 4-byte signature plus the 20-byte file header, so the table starts at 376. Two
    // sections of 40 bytes end it at 456, which aligns to 512.
    const std::uint32_t table = kPe + 24 + kOptionalSize;
    const std::uint32_t headers_end = table + 40 * static_cast<std::uint32_t>(sections_.size());
    auto align = [](std::size_t n) { return (n + kFileAlign - 1) / kFileAlign * kFileAlign; };

    std::vector<std::uint8_t> out(align(headers_end), 0);
    out[0] = 'M';
    out[1] = 'Z';
    le::put_u32(out.data() + 0x3C, kPe);
    std::uint8_t* pe = out.data() + kPe;
    pe[0] = 'P';
    pe[1] = 'E';
    le::put_u16(pe + 4, 0x14C);  // i386
    le::put_u16(pe + 6, static_cast<std::uint16_t>(sections_.size()));
    le::put_u16(pe + 20, kOptionalSize);
    le::put_u16(pe + 22, 0x102);
    std::uint8_t* opt = pe + 24;
    le::put_u16(opt, 0x10B);  // PE32
    le::put_u32(opt + 28, image_base_);
    le::put_u32(opt + 32, 0x1000);
    le::put_u32(opt + 36, kFileAlign);

    std::vector<std::uint32_t> raw_offsets;
    for (const Section& s : sections_) {
        // The offset is noted before the bytes go in, while the file size is still a multiple of
        // the alignment. Growing the vector may move it, so pe and opt must not be used from here
        // on.
        raw_offsets.push_back(static_cast<std::uint32_t>(out.size()));
        out.insert(out.end(), s.raw.begin(), s.raw.end());
        out.resize(align(out.size()), 0);
    }
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        std::uint8_t* h = out.data() + table + 40 * i;
        const std::string name = fmt::format(".s{}", i);
        // The name field is 8 bytes and needs no closing zero when full.
        std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 8), h);
        le::put_u32(h + 8, s.virtual_size);
        // The table holds addresses relative to the image base.
        le::put_u32(h + 12, s.va - image_base_);
        // The size without the padding added above.
        le::put_u32(h + 16, static_cast<std::uint32_t>(s.raw.size()));
        le::put_u32(h + 20, raw_offsets[i]);
        le::put_u32(h + 36, 0xC0000040u);
    }
    return out;
}

namespace {

// The private life page's five texts where the rule tables place them. Each ends before the
// next one's address, as the loader asks (the pattern bytes hold no zero there): the room after
// the second address, 8 bytes, takes the two-value offer of row 2, the third the three-value one.
void poke_private_life_texts(PeBuilder& pe, std::uint32_t hole) {
    const std::pair<std::uint32_t, std::string_view> texts[] = {
        {0x88664C, "%s - %s %s"}, {0x886658, "%s (%s)"}, {0x886660, "%s %s %s"},
        {0x88666C, "noch nicht geboren"}, {0x886684, "%d Monate"}};
    for (const auto& [va, text] : texts) {
        // A text covers va to va + size, its zero included, and is left out when the hole falls
        // there, because the poke would throw. "%s (%s)" fills 0x886658 to 0x88665F, right up to
        // the next text.
        if (hole < va || hole > va + text.size()) pe.poke_cstr(va, text);
    }
}

}  // namespace

PeBuilder classic_exe_builder(std::uint32_t hole) {
    PeBuilder pe(0x400000);
    pe.section(0x401000, 0x200, 0x1000);
    // The stored data covers the table range; the virtual size runs on past it, as an
    // initialised-data section followed by zero-filled data does.
    const std::uint32_t tail = 0x10000;
    // The strict bounds leave at least one byte on both sides. A hole at 0x840000 gives parts of
    // 0x10000 and 0x6FFFF bytes; only the second gets the tail, since a tail on the first would
    // cover the hole.
    if (hole > kClassicDataStart && hole < kClassicDataEnd - 1) {
        pe.section(kClassicDataStart, hole - kClassicDataStart, hole - kClassicDataStart);
        pe.section(hole + 1, kClassicDataEnd - hole - 1, kClassicDataEnd - hole - 1 + tail);
    } else {
        pe.section(kClassicDataStart, kClassicDataEnd - kClassicDataStart,
                   kClassicDataEnd - kClassicDataStart + tail);
    }
    pe.fill_pattern();
    for (std::uint32_t a = 0; a < 7; ++a) {
        const std::uint32_t va = 0x88B6A0 + 4 * a;
        // A count with the hole in any of its four bytes keeps the pattern, as no single section
        // holds all four.
        if (hole < va || hole >= va + 4) pe.poke_u32(va, kFakeTrainingItemCounts[a]);
    }
    poke_private_life_texts(pe, hole);
    return pe;
}

std::vector<std::uint8_t> fake_classic_exe(const std::function<void(PeBuilder&)>& pokes) {
    PeBuilder pe = classic_exe_builder();
    // The default argument is an empty function, and calling that would throw.
    if (pokes) pokes(pe);
    return pe.build();
}

}  // namespace qz::testkit
