#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qz_files/exe.hpp"
#include "qz_files/le.hpp"
#include "support/pe_builder.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testkit::PeBuilder;

// A file of `size` bytes with the PE signature at `pe` (when it fits) and the offset at 0x3C.
Bytes headed(std::size_t size, std::uint32_t pe) {
    Bytes b(size, 0);
    le::put_u32(b.data() + 0x3C, pe);
    const char sig[4] = {'P', 'E', 0, 0};
    for (std::size_t i = 0; i < 4 && pe + i < size; ++i) b[pe + i] = static_cast<std::uint8_t>(sig[i]);
    return b;
}

std::string open_error(Bytes b) {
    auto r = ExeImage::parse(std::move(b));
    if (r) return "";
    EXPECT_EQ(r.error().kind, ErrorKind::InvalidData);
    return r.error().message;
}

TEST(ExeImageOpen, HeaderErrors) {
    struct Case {
        Bytes file;
        std::string error;
    };
    Bytes bad_sig = headed(128, 64);
    bad_sig[65] = 'X';
    Bytes cut_table = headed(64 + 24 + 40, 64);
    le::put_u16(cut_table.data() + 64 + 6, 2);  // two sections, room for one
    const Case cases[] = {
        {Bytes(63, 0), "truncated file"},
        {headed(64, 64), "not a Windows executable"},       // offset points at the end
        {headed(64, 0xFFFFFFFF), "not a Windows executable"},  // offset + 4 wraps
        {bad_sig, "not a Windows executable"},
        {headed(64 + 21, 64), "truncated header"},
        {headed(64 + 22, 64), "truncated file"},  // image base unreadable
        {headed(64 + 55, 64), "truncated file"},
        {headed(64 + 56, 64), ""},  // no sections: opens
        {cut_table, "truncated file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(open_error(c.file), c.error) << "file of " << c.file.size() << " bytes";
    }
}

TEST(ExeImageOpen, SectionFieldsAndImageBase) {
    PeBuilder pe(0x10000000);
    pe.section(0x10001000, 0x200, 0x1800).section(0x10004000, 0x400, 0x100);
    auto image = ExeImage::parse(pe.build());
    ASSERT_TRUE(image) << image.error().message;
    EXPECT_EQ(image->image_base(), 0x10000000u);
    ASSERT_EQ(image->sections().size(), 2u);
    EXPECT_EQ(image->sections()[0].virtual_address, 0x10001000u);
    EXPECT_EQ(image->sections()[0].virtual_size, 0x1800u);
    EXPECT_EQ(image->sections()[0].raw_size, 0x200u);
    EXPECT_EQ(image->sections()[1].virtual_address, 0x10004000u);
    EXPECT_EQ(image->sections()[1].raw_size, 0x400u);
    EXPECT_GT(image->sections()[1].raw_offset, image->sections()[0].raw_offset);
}

TEST(ExeImageOpen, FromPath) {
    testkit::ScratchDir dir;
    PeBuilder pe;
    pe.section(0x401000, 0x200, 0x200).poke_u32(0x401010, 0xDEADBEEF);
    auto image = ExeImage::open(dir.write("brenlow3.exe", pe.build()));
    ASSERT_TRUE(image) << image.error().message;
    EXPECT_EQ(image->u32s(0x401010, 1)->at(0), 0xDEADBEEFu);

    auto missing = ExeImage::open(dir.path() / "none.exe");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ErrorKind::NotFound);

    const auto short_file = dir.write("short.exe", Bytes(10, 0));
    auto bad = ExeImage::open(short_file);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), invalid_data(short_file.string() + ": truncated file"));
}

// Sections: a virtual size above the raw size (0x2000 over 0x1000) and a raw size above the
// virtual size.
ExeImage sample_image() {
    PeBuilder pe(0x400000);
    pe.section(0x401000, 0x1000, 0x2000)
        .section(0x404000, 0x300, 0x100)
        .fill_pattern();
    return *ExeImage::parse(pe.build());
}

TEST(ExeImageBytes, VirtualVersusRaw) {
    const ExeImage image = sample_image();
    struct Case {
        std::uint32_t va;
        std::size_t len;
        bool ok;
    };
    const Case cases[] = {
        {0x401000, 16, true},
        {0x401FFF, 1, true},    // last stored byte
        {0x402000, 1, false},   // zero-filled virtual tail: never supplied
        {0x401FFF, 2, false},   // crosses the end of the stored data
        {0x402FFF, 1, false},   // last byte of the virtual span
        {0x403000, 1, false},   // past the virtual span, in no section
        {0x404000, 0x300, true},  // raw size above the virtual size serves up to the raw size
        {0x4042FF, 1, true},
        {0x404300, 1, false},
        {0x3FFFFF, 1, false},   // below the image base
        {0x401800, 0, true},    // length 0 inside a section: empty view
        {0x400000, 0, false},   // in no section
        {0x401000, SIZE_MAX, false},
    };
    for (const auto& c : cases) {
        auto r = image.bytes(c.va, c.len);
        EXPECT_EQ(bool(r), c.ok) << std::hex << c.va << " + " << c.len;
        if (r) {
            ASSERT_EQ(r->size(), c.len);
            for (std::size_t i = 0; i < c.len; ++i) {
                ASSERT_EQ((*r)[i], testkit::pattern_byte(c.va + static_cast<std::uint32_t>(i)));
            }
        } else {
            char text[64];
            std::snprintf(text, sizeof text, "%#x is not in the executable's file", c.va);
            EXPECT_EQ(r.error(), invalid_data(text));
        }
    }
}

TEST(ExeImageBytes, FirstMatchingSectionDecides) {
    // 0x402800 lies in the first section's virtual tail, so the read fails even though the
    // second section starts right there and stores a byte for it.
    PeBuilder pe(0x400000);
    pe.section(0x401000, 0x1000, 0x2000).section(0x402800, 0x100, 0x100);
    pe.poke_u8(0x401800, 0x11).poke_u8(0x402800, 0x22);
    auto image = ExeImage::parse(pe.build());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bytes(0x401800, 1)->front(), 0x11);
    auto r = image->bytes(0x402800, 1);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message, "0x402800 is not in the executable's file");
}

TEST(ExeImageBytes, RawDataCutByEndOfFile) {
    PeBuilder pe(0x400000);
    pe.section(0x401000, 0x400, 0x400).fill_pattern();
    Bytes file = pe.build();
    file.resize(file.size() - 0x200);  // the section claims more than the file holds
    auto image = ExeImage::parse(std::move(file));
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->bytes(0x4011FF, 1));
    EXPECT_FALSE(image->bytes(0x401200, 1));
    EXPECT_FALSE(image->bytes(0x401100, 0x200));
}

TEST(ExeImageBytes, NoSectionsFailsEverywhere) {
    auto image = ExeImage::parse(headed(64 + 56, 64));
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->bytes(0, 0));
    EXPECT_FALSE(image->bytes(0x401000, 1));
}

TEST(ExeImageBytes, ImageBaseWrapsSectionAddress) {
    PeBuilder pe(0xFFFFF000);
    pe.section(0xFFFFF800, 0x200, 0x200);
    Bytes file = pe.build();
    // Point the section at RVA 0x1800: image base + RVA wraps to 0x800, which lies below the
    // image base, so nothing in it can be read.
    auto first = ExeImage::parse(file);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->bytes(0xFFFFF800, 0x200));
    const std::size_t header = 0x80 + 24 + 224;
    le::put_u32(file.data() + header + 12, 0x1800);
    auto image = ExeImage::parse(std::move(file));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->sections()[0].virtual_address, 0x800u);
    EXPECT_FALSE(image->bytes(0x800, 1));
}

TEST(ExeImageWords, ArraysAndCountZero) {
    const ExeImage image = sample_image();
    auto w16 = image.u16s(0x401001, 3);
    ASSERT_TRUE(w16);
    EXPECT_EQ(*w16, (std::vector<std::uint16_t>{testkit::pattern_u16(0x401001),
                                                 testkit::pattern_u16(0x401003),
                                                 testkit::pattern_u16(0x401005)}));
    auto w32 = image.u32s(0x401FF8, 2);
    ASSERT_TRUE(w32);
    EXPECT_EQ(*w32, (std::vector<std::uint32_t>{testkit::pattern_u32(0x401FF8),
                                                 testkit::pattern_u32(0x401FFC)}));
    EXPECT_TRUE(image.u16s(0x401500, 0)->empty());
    EXPECT_TRUE(image.u32s(0x401500, 0)->empty());
    EXPECT_EQ(image.u32s(0x401FFC, 2).error().message, "0x401ffc is not in the executable's file");
    EXPECT_EQ(image.u16s(0x8a77c8, 1).error().message, "0x8a77c8 is not in the executable's file");
    EXPECT_FALSE(image.u32s(0x401000, SIZE_MAX / 2));
}

TEST(ExeImageCstr, Strings) {
    PeBuilder pe(0x400000);
    pe.section(0x401000, 0x100, 0x1000).section(0x402000, 0x100, 0x100);
    pe.poke_cstr(0x401000, "Nordheim M\xfchlbach");  // Windows-1252 u-umlaut
    pe.poke_cstr(0x401020, "");
    pe.poke_bytes(0x4010F0, Bytes(16, 'x'));  // runs to the end of the stored data
    pe.poke_bytes(0x4020F8, Bytes(8, 'y'));   // runs to the end of the file's last section
    auto image = ExeImage::parse(pe.build());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->cstr(0x401000), std::optional<std::string>("Nordheim M\xc3\xbchlbach"));
    EXPECT_EQ(image->cstr(0x401009), std::optional<std::string>("M\xc3\xbchlbach"));
    EXPECT_EQ(image->cstr(0x401020), std::optional<std::string>(""));
    EXPECT_EQ(image->cstr(0x4010F0), std::nullopt);
    EXPECT_EQ(image->cstr(0x4020F8), std::nullopt);
    EXPECT_EQ(image->cstr(0x401800), std::nullopt);  // virtual tail
    EXPECT_EQ(image->cstr(0x300000), std::nullopt);  // below the image base
    EXPECT_EQ(image->cstr(0x403000), std::nullopt);  // in no section
}

TEST(ExeImageCstr, StringContinuesIntoNextSection) {
    // The address advances past the end of one section's stored data into the next section,
    // which starts right there.
    PeBuilder pe(0x400000);
    pe.section(0x401000, 0x10, 0x10).section(0x401010, 0x10, 0x10);
    pe.poke_bytes(0x401000, Bytes(16, 'a')).poke_cstr(0x401010, "bc");
    auto image = ExeImage::parse(pe.build());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->cstr(0x40100E), std::optional<std::string>("aabc"));
}

TEST(ExeImageCstr, EachByteIsTakenFromTheFirstSectionThatHoldsIt) {
    // The second section of the table spans the first one; from the first one's start on, a
    // one-byte read there is answered by the first one, so the string continues with its bytes.
    PeBuilder pe(0x400000);
    pe.section(0x402000, 0x10, 0x10).section(0x401000, 0x2000, 0x2000);
    pe.poke_cstr(0x402000, "AB");
    pe.poke_bytes(0x401FFE, Bytes{'b', 'b'});
    Bytes file = pe.build();
    // The spanning section's own bytes at 0x402000 (never supplied) hold another string.
    auto first = ExeImage::parse(file);
    ASSERT_TRUE(first);
    const std::size_t shadowed = first->sections()[1].raw_offset + 0x1000;
    file[shadowed] = 'x';
    file[shadowed + 1] = 'y';
    auto image = ExeImage::parse(std::move(file));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->cstr(0x401FFE), std::optional<std::string>("bbAB"));
    EXPECT_EQ(image->cstr(0x402001), std::optional<std::string>("B"));
}

TEST(ExeImageCstr, AddressWrapsPast4GiB) {
    // A section at the very top of the address space stores bytes beyond 0xFFFFFFFF; the next
    // one-byte read is at address 0, which lies in no section.
    PeBuilder pe(0);
    pe.section(0xFFFFFF00u, 0x200, 0x100);
    pe.poke_bytes(0xFFFFFF00u, Bytes(0x100, 'w'));  // the stored zero lies past the wrap
    auto image = ExeImage::parse(pe.build());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->cstr(0xFFFFFFF0u), std::nullopt);
}

TEST(ExeImageCstr, EndlessStringThroughOverlaidSectionsGivesNone) {
    // Many sections map consecutive addresses onto the same stored bytes: a string without a
    // zero byte would grow far beyond the file, and gives none.
    PeBuilder pe(0);
    pe.section(0x1000, 0x100, 0x100).poke_bytes(0x1000, Bytes(0x100, 'z'));
    Bytes file = pe.build();
    // Copy the one header into 200 headers whose addresses follow each other but share the
    // same stored bytes.
    const std::size_t table = 0x80 + 24 + 224;
    Bytes header(file.begin() + table, file.begin() + table + 40);
    const std::uint32_t raw_offset = le::u32(header.data() + 20);
    Bytes big(table, 0);
    std::copy(file.begin(), file.begin() + table, big.begin());
    const std::uint16_t count = 200;
    le::put_u16(big.data() + 0x80 + 6, count);
    const std::size_t data_at = table + 40 * count;
    for (std::uint32_t i = 0; i < count; ++i) {
        le::put_u32(header.data() + 12, 0x1000 + 0x100 * i);
        le::put_u32(header.data() + 20, static_cast<std::uint32_t>(data_at));
        big.insert(big.end(), header.begin(), header.end());
    }
    big.insert(big.end(), file.begin() + raw_offset, file.begin() + raw_offset + 0x100);
    auto image = ExeImage::parse(std::move(big));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bytes(0x1000 + 0x100 * 150, 1)->front(), 'z');
    EXPECT_EQ(image->cstr(0x1000), std::nullopt);
}

}  // namespace
}  // namespace qz
