/*
 * Builds the bytes of dialog files and the text of resource headers, appending fields in order or
 * patching them into zero-filled blocks at fixed offsets. Data moves from the inside out: a tail
 * builder makes the bytes special to one kind, the caller stores them in a control, rch_control
 * wraps them, rch_record joins the controls into a dialog, and write_rch sets the records behind a
 * header, an index and the texts. The functions share no state. Counts are cast to 16 or 32 bits
 * without a range check.
 */
#include "support/rch_writer.hpp"

#include <fmt/format.h>

#include "qz_files/le.hpp"

namespace qz::testkit {
namespace {

// No length is stored; the closing zero alone ends the text, so a zero byte inside it would read
// as two texts.
void push_cstr(RchBytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// Eight bytes per stop. The position keeps the low 14 bits of the first word and the alignment
// takes the top two: a right-aligned stop at 225 (0xE1) becomes 0x80E1. An align other than 1 or 2
// leaves both bits clear.
void push_tab_stop(RchBytes& out, const RchTabStop& s) {
    std::uint16_t w0 = s.position & 0x3FFF;
    if (s.align == 2) w0 |= 0x8000;
    if (s.align == 1) w0 |= 0x4000;
    le::push_u16(out, w0);
    le::push_u16(out, s.width);
    le::push_u32(out, 0);
}

// Grows the block with zeros when the field lies past its end, so a caller can write at an offset
// that does not exist yet. It never shrinks the block.
void put_u16_at(RchBytes& out, std::size_t at, std::uint16_t v) {
    if (out.size() < at + 2) out.resize(at + 2, 0);
    le::put_u16(out.data() + at, v);
}

}  // namespace

RchBytes rch_control(const RchControl& c) {
    // The kind stands at bytes 0 and 2. With the five 32-bit fields and the zero word below, the
    // fixed part is 32 bytes, so the caption starts at offset 32.
    RchBytes out = {c.kind, 0, c.kind, 0, 0xCD, 0xCD, 0, 0, 0, 0};
    le::push_u32(out, c.left);
    le::push_u32(out, c.top);
    le::push_i32(out, c.width);
    le::push_i32(out, c.height);
    le::push_u32(out, c.style);
    le::push_u16(out, 0);
    push_cstr(out, c.caption);
    for (const auto& s : c.skipped) push_cstr(out, s);
    le::push_u32(out, 0);
    le::push_u16(out, c.id);
    push_cstr(out, c.fifth);
    // Nothing records how long this run is, so the tail has to start with a byte other than 0xCD
    // to be told apart from it.
    out.insert(out.end(), c.padding, 0xCD);
    out.insert(out.end(), c.tail.begin(), c.tail.end());
    return out;
}

RchBytes rch_record(const RchDialog& d) {
    // Raw bytes go out unchanged, but write_rch still indexes them under d.number and counts their
    // size into the offsets that follow.
    if (d.raw) return *d.raw;
    RchBytes out(16, 0);
    le::push_u32(out, d.width);
    le::push_u32(out, d.height);
    out.insert(out.end(), 6, 0);
    push_cstr(out, d.title);
    push_cstr(out, d.identifier);
    out.insert(out.end(), d.padding, 0xCD);
    le::push_u16(out, d.background);
    le::push_u32(out, d.extra);
    for (const auto& c : d.controls) {
        RchBytes bytes = rch_control(c);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

RchBytes write_rch(const std::vector<RchDialog>& dialogs, const std::vector<RchText>& texts) {
    RchBytes table;
    // The index size follows from the number of dialogs, so the table's offset is known before
    // anything is written: two dialogs give 16 + 16 = 32.
    const std::size_t table_at = 16 + 8 * dialogs.size();
    for (const auto& t : texts) {
        le::push_u16(table, t.number);
        push_cstr(table, t.text);
        // An entry takes 2 + length + 1 bytes: "OK" takes 5 and gets a filler zero, a text of
        // three letters takes 6 and gets none.
        if ((table_at + table.size()) % 2) table.push_back(0);
    }
    RchBytes out = {'V', '1', '0', 0};
    le::push_u32(out, static_cast<std::uint32_t>(dialogs.size()));
    out.insert(out.end(), 8, 0);
    std::size_t at = table_at + table.size();
    std::vector<RchBytes> records;
    // Records are built before their index entries are complete, since an offset depends on the
    // sizes of the records before it: with the table ending at 40 and a first record of 100 bytes,
    // the second entry holds 140.
    for (const auto& d : dialogs) {
        records.push_back(rch_record(d));
        le::push_u32(out, static_cast<std::uint32_t>(at));
        le::push_u16(out, d.number);
        le::push_u16(out, 0);
        at += records.back().size();
    }
    out.insert(out.end(), table.begin(), table.end());
    for (const auto& r : records) out.insert(out.end(), r.begin(), r.end());
    return out;
}

RchBytes text_tail(std::array<std::uint8_t, 3> colour, std::uint16_t font) {
    RchBytes out = {colour[0], colour[1], colour[2], 0};
    le::push_u16(out, font);
    return out;
}

RchBytes button_tail(std::uint16_t picture, std::uint16_t hover, bool press) {
    RchBytes out;
    le::push_u16(out, picture);
    le::push_u16(out, hover);
    out.push_back(0);
    out.push_back(press ? 1 : 0);
    return out;
}

RchBytes state_button_tail(const std::vector<std::uint16_t>& pictures, bool black_clear) {
    RchBytes out(18, 0);
    out[6] = black_clear ? 0x08 : 0;
    put_u16_at(out, 16, static_cast<std::uint16_t>(pictures.size()));
    for (std::size_t i = 0; i < pictures.size(); ++i) put_u16_at(out, 18 + 6 * i, pictures[i]);
    // The last put_u16_at stops right behind its picture number, so the final six-byte entry still
    // lacks four zeros: two pictures leave 26 bytes, which become 30.
    out.resize(18 + 6 * pictures.size(), 0);
    return out;
}

RchBytes list_tail(const std::vector<RchTabStop>& stops, const std::vector<std::uint16_t>& values,
                   std::uint8_t row_height, std::uint8_t style) {
    RchBytes out(30, 0);
    // Offsets 4 to 23 hold ten values. Further ones are dropped, as an eleventh would land on the
    // stop count at 24.
    for (std::size_t i = 0; i < values.size() && i < 10; ++i) put_u16_at(out, 4 + 2 * i, values[i]);
    put_u16_at(out, 24, static_cast<std::uint16_t>(stops.size()));
    out[28] = row_height;
    out[29] = style;
    for (const auto& s : stops) push_tab_stop(out, s);
    return out;
}

RchBytes combo_tail(const std::vector<RchTabStop>& stops, std::uint16_t drop_height, std::uint8_t style) {
    // The stop count stands at 24 as in list_tail, but the fixed part is two bytes longer, so the
    // stops begin at 32.
    RchBytes out(32, 0);
    put_u16_at(out, 24, static_cast<std::uint16_t>(stops.size()));
    put_u16_at(out, 28, drop_height);
    out[31] = style;
    for (const auto& s : stops) push_tab_stop(out, s);
    return out;
}

RchBytes slider_tail(std::uint16_t colour, std::uint16_t style) {
    RchBytes out;
    le::push_u16(out, colour);
    le::push_u16(out, 0);
    le::push_u16(out, style);
    return out;
}

RchBytes tab_text_tail(const std::vector<RchTabStop>& stops, std::uint16_t font) {
    RchBytes out(8, 0);
    out[0] = 1;  // a first byte of 0xCD would be taken for padding
    put_u16_at(out, 4, font);
    put_u16_at(out, 6, static_cast<std::uint16_t>(stops.size()));
    for (const auto& s : stops) push_tab_stop(out, s);
    return out;
}

RchBytes edit_tail(std::uint16_t max_length) {
    RchBytes out(10, 0);
    put_u16_at(out, 8, max_length);
    return out;
}

RchBytes options_tail(const std::vector<RchOption>& items, std::uint16_t picture, std::uint16_t flags,
                      std::array<std::array<std::uint8_t, 3>, 3> colours) {
    RchBytes out(24, 0);
    put_u16_at(out, 0, static_cast<std::uint16_t>(items.size()));
    put_u16_at(out, 2, picture);
    for (std::size_t i = 0; i < 3; ++i) {
        // The colours start at 4, 8 and 12; the fourth byte of each stays zero.
        for (std::size_t k = 0; k < 3; ++k) out[4 + 4 * i + k] = colours[i][k];
    }
    put_u16_at(out, 22, flags);
    // Entries back to back: header, text, second text, two spare bytes, even alignment.
    for (const auto& item : items) {
        const std::size_t start = out.size();
        le::push_u16(out, item.x);
        le::push_u16(out, item.y);
        le::push_u16(out, item.width);
        le::push_u16(out, item.height);
        le::push_u16(out, static_cast<std::uint16_t>(item.offset_x));
        le::push_u16(out, static_cast<std::uint16_t>(item.offset_y));
        le::push_u32(out, 0);
        push_cstr(out, item.text);
        push_cstr(out, item.second);
        // The 20 is 16 bytes of numbers, two closing zeros and the two spare bytes. Texts of 3 and
        // 0 letters give 23, rounded to 24. As the fixed part is 24 bytes, each entry starts at an
        // even offset.
        std::size_t step = 20 + item.text.size() + item.second.size();
        step += step % 2;
        out.resize(start + step, 0);
    }
    return out;
}

RchBytes fader_tail(std::uint16_t picture, bool vertical) {
    RchBytes out;
    le::push_u16(out, picture);
    le::push_u16(out, vertical ? 0 : 1);
    return out;
}

RchBytes check_tail(bool drawn_tick) {
    RchBytes out(10, 0);
    out[9] = drawn_tick ? 2 : 1;
    return out;
}

RchBytes press_button_tail(std::uint16_t picture, std::uint16_t hover) {
    RchBytes out(14, 0);
    put_u16_at(out, 10, picture);
    put_u16_at(out, 12, hover);
    return out;
}

std::string text_list_source(const std::vector<RchText>& texts) {
    std::string out = "// Texte\r\n";
    // Number 7 with the text "OK" gives the lines "#define TXT_7", a tab and 7, then "//OK". The
    // text is pasted unescaped, so a line break in it would leave the rest outside the comment.
    for (const auto& t : texts) out += fmt::format("#define TXT_{0}\t{0}\r\n//{1}\r\n", t.number, t.text);
    return out;
}

std::string graphic_list_source(const std::vector<RchText>& paths) {
    std::string out = "// Grafik\r\n";
    for (const auto& p : paths) out += fmt::format("#define PIC_{0} {0} // {1}\r\n", p.number, p.text);
    return out;
}

}  // namespace qz::testkit
