/*
 * Builds a complete TrueType font in memory: each of seven tables is filled into its own
 * big-endian buffer, then a directory is written and the tables are appended behind it. Some
 * tables depend on others, so glyf must be finished and padded before loca can give its end. The
 * directory's offsets hold only because both final loops walk the same list and round sizes up in
 * the same way.
 */
#include "support/ttf_writer.hpp"

namespace qz::testkit {

namespace {

// Big-endian fields, as TrueType stores them.
struct BigEndianBytes {
    std::vector<std::uint8_t> b;
    // Keeps the low 16 bits only: negative values come out in two's complement, larger ones wrap.
    void u16(int v) {
        b.push_back(static_cast<std::uint8_t>(v >> 8));
        b.push_back(static_cast<std::uint8_t>(v));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<int>(v >> 16));
        u16(static_cast<int>(v & 0xFFFF));
    }
    void tag(const char* t) { b.insert(b.end(), t, t + 4); }
    void pad4() {
        while (b.size() % 4 != 0) b.push_back(0);
    }
};

}  // namespace

std::vector<std::uint8_t> square_font(int units_per_em, int width) {
    BigEndianBytes head;
    head.u32(0x00010000);
    head.u32(0x00010000);
    head.u32(0);           // checksum adjustment
    head.u32(0x5F0F3CF5);  // magic
    head.u16(0);
    head.u16(units_per_em);
    for (int i = 0; i < 8; ++i) head.u16(0);  // created, modified
    head.u16(0);
    head.u16(0);
    head.u16(1024);
    head.u16(1024);
    head.u16(0);           // mac style
    head.u16(8);           // smallest readable size
    head.u16(2);
    head.u16(0);           // short loca offsets
    head.u16(0);

    BigEndianBytes glyf;
    glyf.u16(1);  // one contour
    glyf.u16(128);
    glyf.u16(0);
    glyf.u16(128 + width);
    glyf.u16(768);
    glyf.u16(3);  // last point of the contour
    glyf.u16(0);  // no instructions
    for (int i = 0; i < 4; ++i) glyf.b.push_back(0x01);  // on-curve, 16-bit deltas
    // Each delta is relative to the point before; with width 768 the outline runs (128, 0), (128,
    // 768), (896, 768), (896, 0).
    for (int dx : {128, 0, width, 0}) glyf.u16(dx & 0xFFFF);
    for (int dy : {0, 768, 0, -768}) glyf.u16(dy & 0xFFFF);
    glyf.pad4();

    BigEndianBytes loca;  // offsets / 2
    loca.u16(0);
    loca.u16(0);
    // Glyph 0 spans 0 to 0 and so is empty. Glyph 1 takes 34 bytes, padded to 36, and ends at 36 /
    // 2 = 18; an odd size could not be stored halved.
    loca.u16(static_cast<int>(glyf.b.size() / 2));

    BigEndianBytes hhea;
    hhea.u32(0x00010000);
    hhea.u16(900);
    hhea.u16(-124 & 0xFFFF);
    hhea.u16(0);
    hhea.u16(1024);
    hhea.u16(0);
    hhea.u16(0);
    hhea.u16(128 + width);
    hhea.u16(1);
    hhea.u16(0);
    hhea.u16(0);
    for (int i = 0; i < 4; ++i) hhea.u16(0);
    hhea.u16(0);
    hhea.u16(2);  // two metrics

    BigEndianBytes hmtx;
    hmtx.u16(1024);
    hmtx.u16(0);
    hmtx.u16(1024);
    hmtx.u16(128);

    BigEndianBytes maxp;
    maxp.u32(0x00010000);
    maxp.u16(2);  // glyphs
    maxp.u16(4);
    maxp.u16(1);
    for (int i = 0; i < 11; ++i) maxp.u16(i == 2 ? 2 : 0);

    BigEndianBytes cmap;
    cmap.u16(0);
    cmap.u16(1);
    cmap.u16(3);
    cmap.u16(1);
    cmap.u32(12);
    cmap.u16(4);       // format 4
    cmap.u16(32);      // length: 16 + 4 arrays of 2 segments
    cmap.u16(0);
    cmap.u16(4);       // 2 segments
    cmap.u16(4);
    cmap.u16(1);
    cmap.u16(0);
    cmap.u16('A');     // end codes
    cmap.u16(0xFFFF);
    cmap.u16(0);
    cmap.u16('A');     // start codes
    cmap.u16(0xFFFF);
    // Deltas add modulo 65536: 65 + 65472 = 65537 gives glyph 1, and the closing segment 0xFFFF +
    // 1 gives glyph 0.
    cmap.u16((1 - 'A') & 0xFFFF);  // deltas
    cmap.u16(1);
    cmap.u16(0);       // range offsets
    cmap.u16(0);

    struct Table {
        const char* tag;
        const BigEndianBytes* data;
    };
    // Sorted by tag, as the format requires of the directory.
    const Table tables[] = {{"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
                            {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}};
    BigEndianBytes out;
    out.u32(0x00010000);
    out.u16(7);
    out.u16(64);
    out.u16(2);
    out.u16(7 * 16 - 64);
    // The first table starts at 124. The 44 bytes of cmap put glyf at 168, its 36 put head at 204,
    // and head's 54 count as 56, which puts hhea at 260.
    std::uint32_t offset = 12 + 16 * 7;
    for (const Table& t : tables) {
        out.tag(t.tag);
        out.u32(0);  // checksum (not checked when reading)
        out.u32(offset);
        out.u32(static_cast<std::uint32_t>(t.data->b.size()));
        offset += static_cast<std::uint32_t>((t.data->b.size() + 3) / 4 * 4);
    }
    for (const Table& t : tables) {
        out.b.insert(out.b.end(), t.data->b.begin(), t.data->b.end());
        out.pad4();
    }
    return out.b;
}

}  // namespace qz::testkit
