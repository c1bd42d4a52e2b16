/*
 * Decodes V10 dialog files into dialogs keyed by number, and reads the string table that the same
 * container can carry. Both parsers check the header and walk the index of 8-byte entries that
 * starts at byte 16. For dialogs, the offsets of neighbouring entries cut the file into records;
 * each record is scanned for control signatures, each control's common fields are read, and its
 * kind byte decides how the remaining tail is understood. A broken header, index or record
 * boundary fails the whole dialog parse, while a record or control that does not make sense is
 * simply left out.
 */
#include "qz_files/rch.hpp"

#include <algorithm>
#include <cmath>

#include "qz_files/cpr.hpp"
#include "qz_files/files.hpp"
#include "qz_files/le.hpp"
#include "qz_files/text.hpp"

namespace qz::rch {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Filler byte. Runs of it are skipped after a record's identifier and after a control's last
// string, and two of them are part of the signature that marks a control.
constexpr std::uint8_t kPad = 0xCD;

// Written as a subtraction so that a huge `pos` cannot wrap the sum `pos + width`; the first test
// keeps the subtraction itself from wrapping.
bool has(Bytes data, std::size_t pos, std::size_t width) {
    return pos <= data.size() && data.size() - pos >= width;
}
// Does no bounds check: the caller must already know that two bytes exist at `pos`.
std::uint16_t u16_at(Bytes data, std::size_t pos) { return le::u16(data.data() + pos); }
std::uint16_t u16_or_zero(Bytes data, std::size_t pos) {
    return has(data, pos, 2) ? u16_at(data, pos) : 0;
}

// UTF-8 with every maximal ill-formed part replaced by one U+FFFD.
std::string utf8_lossy(Bytes bytes) {
    std::string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t b0 = bytes[i];
        if (b0 < 0x80) {
            out.push_back(static_cast<char>(b0));
            ++i;
            continue;
        }
        std::size_t need = 0;
        // The narrowed range applies to the second byte only. It shuts out overlong forms (after
        // E0 and F0), surrogates (after ED) and code points above U+10FFFF (after F4).
        std::uint8_t lo = 0x80;
        std::uint8_t hi = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            need = 1;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            need = 2;
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            need = 3;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            // Stray continuation bytes, C0, C1 and F5 upwards can never start a sequence, so each
            // is replaced on its own.
            append_utf8(out, 0xFFFD);
            ++i;
            continue;
        }
        std::size_t k = 1;
        for (; k <= need && i + k < bytes.size(); ++k) {
            const std::uint8_t b = bytes[i + k];
            const std::uint8_t min = k == 1 ? lo : 0x80;
            const std::uint8_t max = k == 1 ? hi : 0xBF;
            if (b < min || b > max) break;
        }
        // `k` counts the lead byte and the continuation bytes accepted. For E2 82 41 it stops at
        // 2: one U+FFFD is written and 41 is read afresh as "A".
        if (k == need + 1) {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), need + 1);
        } else {
            append_utf8(out, 0xFFFD);
        }
        i += k;
    }
    return out;
}

// Gives the first match. `pattern` must have at least four characters, and only the first four are
// compared.
std::optional<std::size_t> find(Bytes data, const char* pattern) {
    for (std::size_t n = 0; n + 4 <= data.size(); ++n) {
        if (std::equal(data.begin() + n, data.begin() + n + 4, pattern)) return n;
    }
    return std::nullopt;
}

// Exact, case-sensitive match. `read_control` leaves the text unset for these captions.
bool is_default_caption(std::string_view caption) {
    static constexpr std::string_view kDefaults[] = {
        "Edit",    "Liste",    "Button",     "Bitmap",     "Static",     "ListBox",
        "Control", "Combobox", "Scrollbar",  "AniStatic",  "HighButton", "SC",
    };
    return std::find(std::begin(kDefaults), std::end(kDefaults), caption) != std::end(kDefaults);
}

// Asks for four bytes although only three are used, so a colour at the very end of the data with
// no fourth byte comes back as the default.
Rgb rgb_at(Bytes data, std::size_t pos) {
    if (!has(data, pos, 4)) return {};
    return Rgb{data[pos], data[pos + 1], data[pos + 2]};
}

Rect ordered(float x0, float y0, float x1, float y1) {
    return Rect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

struct ItemHeader {
    std::uint16_t x, y, width, height;
    std::int16_t offset_x, offset_y;
};

// Doubles as the plausibility test by which both passes of `read_option_items` recognise an entry.
// At least 12 bytes must exist at `at`; the callers step over 16, and the last four are not read.
std::optional<ItemHeader> item_header(Bytes tail, std::size_t at) {
    ItemHeader h{u16_at(tail, at), u16_at(tail, at + 2), u16_at(tail, at + 4), u16_at(tail, at + 6),
                 le::i16(tail.data() + at + 8), le::i16(tail.data() + at + 10)};
    if (h.width < 1 || h.width > 640 || h.height == 0 || h.y > 479 || h.x > 639 || h.height > 200) {
        return std::nullopt;
    }
    return h;
}

OptionItem make_item(const ItemHeader& h, Bytes text) {
    return OptionItem{cp1252_to_string(text),
                      ordered(h.x, h.y, static_cast<float>(h.x + h.width), static_cast<float>(h.y + h.height)),
                      {static_cast<float>(h.offset_x), static_cast<float>(h.offset_y)}};
}

// Bytes from 128 up pass, so accented cp1252 letters do not disqualify a text.
bool has_control_byte(Bytes text) {
    return std::any_of(text.begin(), text.end(), [](std::uint8_t b) { return b < 32; });
}

// The kind and its payload from the kind byte and the tail; none when the tail is too short for
// a kind that needs it (the whole control is then left out).
std::optional<ControlKind> read_kind(std::uint8_t k, Bytes tail, std::int32_t width, std::int32_t height) {
    using K = ControlKind;
    const std::size_t n = tail.size();
    switch (k) {
        case 1: return K{K::Text{}};
        case 2: {
            if (n < 6) return std::nullopt;
            // The fields are counted back from the tail's end, rounded down to even. With 9 bytes
            // `e` is 8: picture at 2, hover at 4, and the flag that selects a press button in byte
            // 7.
            const std::size_t e = n & ~std::size_t{1};
            const std::uint16_t picture = u16_at(tail, e - 6);
            const std::uint16_t hover = u16_at(tail, e - 4);
            if (tail[e - 1] & 1) return K{K::PressButton{picture, hover}};
            return K{K::Button{picture, hover}};
        }
        case 3: {
            const std::uint16_t count = u16_or_zero(tail, 16);
            // An implausible count keeps the control, as Unknown, instead of dropping it.
            if (n < 18 || count < 1 || count > 8) return K{K::Unknown{}};
            return K{K::StateButton{read_state_pictures(tail, count), (tail[6] & 0x08) != 0}};
        }
        case 4: {
            K::List list{read_tab_stops(tail, 24, 30), read_nonzero_words(tail, 4, 10), 0, 0};
            // Row height and style are accepted together or not at all: a value of 64 or more in
            // byte 28 leaves both at 0.
            if (n >= 30 && tail[28] < 64) {
                list.row_height = tail[28];
                list.style = tail[29];
            }
            return K{std::move(list)};
        }
        case 5: {
            K::Combo combo{read_tab_stops(tail, 24, 32), 100, 0};
            // A tail too short for the word at 28 leaves the drop height at 100.
            if (n >= 30) combo.drop_height = u16_at(tail, 28);
            if (n >= 32) combo.style = tail[31];
            return K{std::move(combo)};
        }
        case 6: return K{K::Anim{}};
        case 7: return K{K::Static{}};
        case 8: {
            const std::uint16_t colour = u16_or_zero(tail, 0);
            const std::uint16_t style = u16_or_zero(tail, 4);
            // The shape decides: only a control wider than it is high is a slider. A spin
            // tolerates an empty tail, reading both words as 0, but a slider needs its first word.
            if (width <= height) return K{K::Spin{colour, style}};
            if (n < 2) return std::nullopt;
            return K{K::Slider{colour, style}};
        }
        case 9: return K{K::TabText{read_tab_stops(tail, 6, 8)}};
        case 10: {
            if (n < 10) return std::nullopt;
            // Keeps the limit within 1 to 64: a stored 0 becomes 1 and 500 becomes 64.
            return K{K::Edit{std::clamp<std::uint16_t>(u16_at(tail, 8), 1, 64)}};
        }
        case 11: {
            if (n < 4) return std::nullopt;
            K::Options options;
            options.items = read_option_items(tail, u16_at(tail, 0));
            options.picture = u16_at(tail, 2);
            options.flags = u16_or_zero(tail, 22);
            options.colour = rgb_at(tail, 4);
            options.selected_colour = rgb_at(tail, 8);
            options.third_colour = rgb_at(tail, 12);
            return K{std::move(options)};
        }
        case 12: {
            if (n < 4) return K{K::Unknown{}};
            const std::uint16_t direction = u16_at(tail, 2);
            if (direction > 1) return K{K::Unknown{}};
            return K{K::Fader{u16_at(tail, 0), direction == 0}};
        }
        // True only when the low two bits are exactly 2; a value of 3 does not count.
        case 13: return K{K::Check{n >= 10 && (tail[9] & 3) == 2}};
        case 14: {
            if (n < 14) return std::nullopt;
            return K{K::PressButton{u16_at(tail, 10), u16_at(tail, 12)}};
        }
        case 15: return K{K::Paint{}};
        // The control signature admits kind bytes up to 31, so 16 to 31 end here and keep their
        // rectangle and text.
        default: return K{K::Unknown{}};
    }
}

std::optional<DialogTemplate> read_record(Bytes record) {
    const std::size_t size = record.size();
    if (size < 24) return std::nullopt;
    const std::uint32_t width = le::u32(record.data() + 16);
    const std::uint32_t height = le::u32(record.data() + 20);

    DialogTemplate dialog;
    // The title is optional: a record without one is still read.
    if (size > 30) {
        if (auto title = read_cstr(record, 30)) dialog.title = cp1252_to_string(title->bytes);
    }

    // "IDD_" anywhere in the record wins over an earlier "DLG_"; the second prefix is tried only
    // when the first is absent.
    auto at = find(record, "IDD_");
    if (!at) at = find(record, "DLG_");
    if (!at) return std::nullopt;
    const auto identifier = read_cstr(record, *at);
    if (!identifier) return std::nullopt;
    dialog.identifier = utf8_lossy(identifier->bytes);

    std::size_t p = identifier->next;
    if (p >= size) return std::nullopt;
    while (p < size && record[p] == kPad) ++p;
    if (p + 1 >= size) return std::nullopt;
    dialog.background = u16_at(record, p);
    dialog.extra = u32_or_zero(record, p + 2);

    // The scan stops short of the last 10 bytes, and the test keeps the subtraction from wrapping.
    // No control is lost, since `read_control` refuses anything of 25 bytes or less.
    const auto starts = control_starts(record, p, size > 10 ? size - 10 : 0);
    dialog.controls = read_controls(record, starts);

    // A dialog smaller than 640x480 in either direction is centred on that area, and its controls
    // move from dialog to screen coordinates. A 300x200 dialog gets x0 = 320 - 150 = 170 and y0 =
    // 240 - 100 = 140, so its frame is 170, 140, 470, 340. Other sizes get no frame here and their
    // controls stay put.
    if (width != 0 && height != 0 && (width < 640 || height < 480)) {
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        const float x0 = 320.0f - std::floor(w / 2.0f);
        const float y0 = 240.0f - std::floor(h / 2.0f);
        dialog.frame = Rect{x0, y0, x0 + w, y0 + h};
        for (auto& c : dialog.controls) {
            c.rect = ordered(c.rect.left + x0, c.rect.top + y0, c.rect.right + x0, c.rect.bottom + y0);
        }
    }
    return dialog;
}

Result<void> check_header(Bytes file) {
    static constexpr std::uint8_t kMagic[] = {'V', '1', '0', 0};
    if (file.size() < 4 || !std::equal(std::begin(kMagic), std::end(kMagic), file.begin())) {
        return cpr::invalid_data("not a V10 dialog file");
    }
    // Guarantees eight bytes, so both parsers can read the entry count at offset 4 without a check
    // of their own.
    if (file.size() <= 7) return cpr::invalid_data("truncated file");
    return {};
}

}  // namespace

// The result views `data` and excludes the zero byte; `next` is the position after it. `next` may
// equal the size, which a following call answers with none, so calls can be chained without a
// check between them.
std::optional<CStr> read_cstr(Bytes data, std::size_t pos) {
    if (pos >= data.size()) return std::nullopt;
    const auto zero = std::find(data.begin() + static_cast<std::ptrdiff_t>(pos), data.end(), 0);
    if (zero == data.end()) return std::nullopt;
    const auto end = static_cast<std::size_t>(zero - data.begin());
    return CStr{data.subspan(pos, end - pos), end + 1};
}

// The caller cannot tell a missing value from a stored zero.
std::uint32_t u32_or_zero(Bytes data, std::size_t pos) {
    auto value = cpr::u32_at(data, pos);
    return value ? *value : 0;
}

// Recognises a control by its first ten bytes: the kind as a u16 written twice, two filler bytes
// and four zeros. Kind 2 starts 02 00 02 00 CD CD 00 00 00 00.
bool is_control_start(Bytes record, std::size_t n) {
    if (!has(record, n, 10)) return false;
    const std::uint8_t* b = record.data() + n;
    return b[0] >= 1 && b[0] <= 31 && b[1] == 0 && b[2] == b[0] && b[3] == 0 && b[4] == kPad &&
           b[5] == kPad && le::u32(b + 6) == 0;
}

std::vector<std::size_t> control_starts(Bytes record, std::size_t from, std::size_t to) {
    std::vector<std::size_t> starts;
    for (std::size_t n = from; n < to; ++n) {
        if (is_control_start(record, n)) starts.push_back(n);
    }
    return starts;
}

// `starts` must ascend, as `control_starts` returns them: each control runs to the next start and
// the last to the record's end. A control that is refused does not move the bounds of the others.
std::vector<DialogControl> read_controls(Bytes record, std::span<const std::size_t> starts) {
    std::vector<DialogControl> controls;
    for (std::size_t j = 0; j < starts.size(); ++j) {
        const std::size_t end = j + 1 < starts.size() ? starts[j + 1] : record.size();
        if (auto control = read_control(record.subspan(starts[j], end - starts[j]))) {
            controls.push_back(std::move(*control));
        }
    }
    return controls;
}

std::optional<DialogControl> read_control(Bytes control) {
    const std::size_t size = control.size();
    if (size <= 25) return std::nullopt;
    // Read unsigned, so a negative position turns into a huge number and fails the range test
    // below.
    const std::uint32_t left = le::u32(control.data() + 10);
    const std::uint32_t top = le::u32(control.data() + 14);
    const std::int32_t width = le::i32(control.data() + 18);
    const std::int32_t height = le::i32(control.data() + 22);
    if (left > 640 || top > 480 || width < 1 || width > 640 || height < 1) return std::nullopt;
    const std::uint8_t k = control[0];
    if (!has(control, 26, 4)) return std::nullopt;
    const std::uint32_t style = le::u32(control.data() + 26);

    const auto caption = read_cstr(control, 32);
    if (!caption) return std::nullopt;
    std::size_t q = caption->next;
    // Three further strings follow the caption. They are not kept, but each must be terminated,
    // because the id is found only by walking past them.
    for (int i = 0; i < 3; ++i) {
        const auto skipped = read_cstr(control, q);
        if (!skipped) return std::nullopt;
        q = skipped->next;
    }
    if (q + 5 >= size) return std::nullopt;
    const std::uint16_t id = u16_at(control, q + 4);
    const auto fifth = read_cstr(control, q + 6);
    if (!fifth) return std::nullopt;
    // The tail begins at the first byte that is not filler, and the offsets in `read_kind` count
    // from there. It may be empty.
    std::size_t t = fifth->next;
    while (t < size && control[t] == kPad) ++t;
    const Bytes tail = control.subspan(t);

    auto kind = read_kind(k, tail, width, height);
    if (!kind) return std::nullopt;

    DialogControl out;
    const std::string text = cp1252_to_string(caption->bytes);
    if (!is_default_caption(text)) out.text = text;
    // The edges are summed exactly and only then made f32: a height past 2^24 would otherwise be
    // rounded twice.
    out.rect = Rect{static_cast<float>(left), static_cast<float>(top),
                    static_cast<float>(std::int64_t{left} + width),
                    static_cast<float>(std::int64_t{top} + height)};
    // 0xFFFF stands for no id, and the field is left unset.
    if (id != 0xFFFF) out.id = id;
    const std::uint32_t align = style & 3;
    // Only 1 and 2 are taken over; a 3 in these two bits is treated like 0.
    out.align = align == 1 || align == 2 ? static_cast<std::uint8_t>(align) : 0;
    // Fetched before `kind` is moved into the result below.
    const auto kind_id = kind->id();
    if (kind_id == ControlKind::Id::Text || kind_id == ControlKind::Id::TabText) {
        if (tail.size() >= 6 && u16_at(tail, 4) < 6) out.font = static_cast<std::uint8_t>(u16_at(tail, 4));
    }
    if (kind_id == ControlKind::Id::Text && tail.size() >= 3) out.colour = Rgb{tail[0], tail[1], tail[2]};
    out.kind = std::move(*kind);
    return out;
}

// Stops lie 8 bytes apart and only the first four bytes of each are read. The top two bits of the
// first word give the alignment, bit 15 winning over bit 14, and the low 14 the position. Words
// 0x8064 and 0x0050 give alignment 2, position 100 and width 80; with neither bit set the
// alignment is 255 and the width 0. The count is capped at 50, and a tail that ends early gives
// fewer stops.
std::vector<TabStop> read_tab_stops(Bytes tail, std::size_t count_at, std::size_t first_at) {
    const std::size_t count = std::min<std::size_t>(u16_or_zero(tail, count_at), 50);
    std::vector<TabStop> stops;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = first_at + 8 * i;
        if (!has(tail, at, 4)) break;
        const std::uint16_t w0 = u16_at(tail, at);
        const std::uint16_t w1 = u16_at(tail, at + 2);
        TabStop stop;
        stop.align = (w0 & 0x8000) ? 2 : (w0 & 0x4000) ? 1 : 255;
        stop.width = stop.align == 255 ? 0.0f : static_cast<float>(w1);
        stop.position = static_cast<float>(w0 & 0x3FFF);
        stops.push_back(stop);
    }
    return stops;
}

// The first zero word ends the list; values behind it are not looked at.
std::vector<float> read_nonzero_words(Bytes tail, std::size_t from, std::size_t max_count) {
    std::vector<float> values;
    for (std::size_t i = 0; i < max_count && has(tail, from + 2 * i, 2); ++i) {
        const std::uint16_t w = u16_at(tail, from + 2 * i);
        if (w == 0) break;
        values.push_back(static_cast<float>(w));
    }
    return values;
}

// May return fewer than `count`: a 26-byte tail holds the words at 18 and 24, but not a third at
// 30.
std::vector<std::uint16_t> read_state_pictures(Bytes tail, std::size_t count) {
    std::vector<std::uint16_t> pictures;
    for (std::size_t i = 0; i < count; ++i) {
        if (has(tail, 18 + 6 * i, 2)) pictures.push_back(u16_at(tail, 18 + 6 * i));
    }
    return pictures;
}

// Tries two readings of the tail. The tolerant scan comes first; the strict stride reading is
// tried only when the scan finds too few items, and replaces it only if it yields exactly `count`.
// Otherwise the partial scan is returned.
std::vector<OptionItem> read_option_items(Bytes tail, std::size_t count) {
    if (count == 0) return {};
    const std::size_t size = tail.size();

    // Scan pass: any text of printable bytes that stands behind a plausible 16-byte header.
    std::vector<OptionItem> scanned;
    if (size >= 5) {
        std::size_t f = 4;
        while (scanned.size() < count && f < size) {
            const auto text = read_cstr(tail, f);
            // Without a zero byte from f on, no later position has one either: stop here
            // instead of searching the rest of the tail again for every byte of it.
            if (!text) break;
            if (text->bytes.empty()) {
                ++f;
                continue;
            }
            const std::size_t j = text->bytes.size();
            // The header would start 16 bytes before the text, so below 16 the subtraction would
            // wrap. Adding `j` lands on the text's zero byte, which the empty-text branch then
            // steps over.
            if (has_control_byte(text->bytes) || f < 16) {
                f += j;
                continue;
            }
            const auto header = item_header(tail, f - 16);
            if (!header) {
                f += j;
                continue;
            }
            scanned.push_back(make_item(*header, text->bytes));
            if (text->next == size) {
                // The second text belongs to the item just taken and is jumped over, so that it is
                // not scanned as an item itself.
                f = size;
            } else if (const auto second = read_cstr(tail, text->next)) {
                f = second->next;
            } else {
                f = text->next;
            }
        }
    }
    if (scanned.size() >= count || size < 25) return scanned;

    // Stride pass: entries back to back from offset 24, each header, text, second text, at even
    // offsets.
    std::vector<OptionItem> strided;
    std::size_t f = 24;
    while (f < size) {
        // A header of 16 bytes and at least one byte of text.
        if (!has(tail, f, 17)) break;
        const auto header = item_header(tail, f);
        if (!header) break;
        const auto text = read_cstr(tail, f + 16);
        if (!text) break;
        const auto second = read_cstr(tail, text->next);
        if (!second) break;
        if (has_control_byte(text->bytes)) break;
        strided.push_back(make_item(*header, text->bytes));
        if (strided.size() == count) break;
        // The 20 covers the header, both zero bytes and two more bytes. Texts of 5 and 0
        // characters give 25, rounded up to 26, so an entry at 24 is followed by one at 50.
        std::size_t step = 20 + text->bytes.size() + second->bytes.size();
        if (step % 2 == 1) ++step;
        f += step;
    }
    return strided.size() == count ? strided : scanned;
}

Result<DialogMap> DialogFile::parse(Bytes file) {
    QZ_TRY_VOID(check_header(file));
    const std::uint32_t count = le::u32(file.data() + 4);
    struct Entry {
        std::uint32_t offset;
        std::uint16_t number;
    };
    std::vector<Entry> index;
    // The count comes from the file, so the reservation is capped by the number of entries the
    // file could hold.
    index.reserve(std::min<std::size_t>(count, file.size() / 8));
    for (std::uint32_t i = 0; i < count; ++i) {
        // Worked out in 64 bits, since a large count would wrap a 32-bit offset back into the
        // file.
        const std::uint64_t at = 16 + 8 * std::uint64_t{i};
        if (at + 8 > file.size()) return cpr::invalid_data("truncated file");
        index.push_back(Entry{le::u32(file.data() + at), le::u16(file.data() + at + 4)});
    }
    DialogMap dialogs;
    for (std::size_t i = 0; i < index.size(); ++i) {
        const std::uint64_t offset = index[i].offset;
        // A record ends where the next entry's begins, so the index must not descend. Equal
        // offsets give an empty record, which `read_record` turns down.
        const std::uint64_t end = i + 1 < index.size() ? index[i + 1].offset : file.size();
        if (end < offset || end > file.size()) return cpr::invalid_data("dialog out of bounds");
        auto dialog = read_record(file.subspan(offset, end - offset));
        // When a number repeats, the last readable record wins; an unreadable one does not
        // displace an earlier one.
        if (dialog) dialogs.insert_or_assign(index[i].number, std::move(*dialog));
    }
    return dialogs;
}

Result<DialogMap> DialogFile::open(const std::filesystem::path& path) {
    auto bytes = files::read_file(path);
    if (!bytes) return std::move(bytes).error();
    return parse(*bytes);
}

Result<StringTable> parse_string_table(Bytes file) {
    QZ_TRY_VOID(check_header(file));
    const std::uint32_t count = le::u32(file.data() + 4);
    // The lowest offset in the index marks the end of the string area, which starts right after
    // the index. Without entries it stays 0, the loop below never runs and the table is empty.
    std::uint64_t first = 0;
    bool any = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = 16 + 8 * std::uint64_t{i};
        if (at + 8 > file.size()) break;  // entries past the end are passed over
        const std::uint32_t offset = le::u32(file.data() + at);
        first = any ? std::min<std::uint64_t>(first, offset) : offset;
        any = true;
    }
    StringTable table;
    std::uint64_t g = 16 + 8 * std::uint64_t{count};
    while (g + 2 < first && g + 2 < file.size()) {
        const std::uint16_t number = le::u16(file.data() + g);
        const auto text = read_cstr(file, static_cast<std::size_t>(g + 2));
        // An unterminated text ends the table without an error; the strings read so far are kept.
        if (!text) break;
        table.insert_or_assign(number, cp1252_to_string(text->bytes));
        // Steps over the number, the text and its zero byte, then up to an even offset: from 24, a
        // text of 4 characters leads to 31 and so to 32.
        g += 3 + text->bytes.size();
        g += g % 2;
    }
    return table;
}

Result<StringTable> read_string_table(const std::filesystem::path& path) {
    auto bytes = files::read_file(path);
    if (!bytes) return std::move(bytes).error();
    return parse_string_table(*bytes);
}

}  // namespace qz::rch
