// Seeds for the UI resource readers, written with the fixture kit: a BAUM archive with every
// kind of entry, a dialog file with every kind of control, and both resource headers.
#include <iterator>
#include <string>
#include <vector>

#include "seeds.hpp"
#include "support/baum_writer.hpp"
#include "support/rch_writer.hpp"
#include "support/scratch.hpp"

namespace seeds_uires {

using namespace qz::testkit;

// The masks fuzz_cpr reads with.
constexpr std::array<std::uint8_t, 4> kNameMask = {0x5A, 0xC3, 0x17, 0x9E};
constexpr std::uint8_t kChunkMask = 0xA5;

// Repeatable bytes, the same on every run: index 40 gives 280 ^ 3 = 283, which the cast cuts to
// 27.
std::vector<std::uint8_t> sample(std::size_t n) {
    std::vector<std::uint8_t> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>((i * 7) ^ (i / 13));
    return out;
}

QZ_FUZZ_SEEDS("fuzz_cpr") {
    const auto data = sample(600);
    // The one chunk is made from all 600 bytes, the same size that baum_chunked is given below.
    std::vector<BaumChunk> chunks = {lz_chunk(data)};
    BaumBlock first;
    first.slots = {
        {"Bilder\\Logo.BMP", bytes_of("plain")},
        {"a.wav", baum_chunked(600, chunks)},
        {"gone", {}, true, 40},
        {"b.bmp", baum_pack(data, kChunkMask, 1)},
    };
    // A.WAV and the first block's a.wav differ only in case and hold different bytes, so the
    // archive with both blocks has two entries that a search ignoring case cannot tell apart.
    BaumBlock second;
    second.slots = {{"c.bmp", baum_pack(data, kChunkMask, 2)}, {"A.WAV", bytes_of("later")}};
    const BaumBlock both[] = {first, second};
    const BaumBlock one[] = {second};
    // An archive whose masks fuzz_cpr learns from its names: entries of its list, some with masked
    // stored first chunks.
    const auto names = picture_names(40, 8);
    // The third input is packed data as a slot holds it, with no archive around it; the last uses
    // other masks than the two constants above.
    return {write_baum(both, kNameMask), write_baum(one, kNameMask), baum_pack(data, kChunkMask, 0),
            named_archive(names, {0x9C, 0x3A, 0xE7, 0x51}, 0x3C).file};
}

QZ_FUZZ_SEEDS("fuzz_rch") {
    // Position, caption, id and padding are the same for every control; only the kind, the tail
    // and, where given, the size vary.
    auto control = [](std::uint8_t kind, RchBytes tail, std::int32_t w = 100, std::int32_t h = 20) {
        RchControl c;
        c.kind = kind;
        c.left = 5;
        c.top = 6;
        c.width = w;
        c.height = h;
        c.caption = "Text";
        c.id = 3;
        c.padding = 2;
        c.tail = std::move(tail);
        return c;
    };
    const std::vector<RchTabStop> stops = {{5, 255, 0}, {40, 1, 30}, {100, 2, 50}};
    RchDialog big;
    big.number = 1;
    big.title = "Haupt";
    // Kind 8 comes twice with the same tail, once 100 by 20 and once 10 by 50, so there is a wide
    // and a tall one. Kinds 6 and 7 are in the small dialog.
    big.controls = {
        control(1, text_tail({200, 100, 50}, 3)),
        control(2, button_tail(1, 2, false)),
        control(3, state_button_tail({1, 2, 3}, true)),
        control(4, list_tail(stops, {7, 8}, 18, 2)),
        control(5, combo_tail(stops, 150, 3)),
        control(8, slider_tail(1, 2)),
        control(8, slider_tail(1, 2), 10, 50),
        control(9, tab_text_tail(stops, 2)),
        control(10, edit_tail(20)),
        control(11, options_tail({{1, 2, 30, 10, 0, 0, "Eins", "a"}, {1, 20, 30, 10, 1, -1, "Zwei", "b"}}, 4, 5,
                                 {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}})),
        control(12, fader_tail(9, true)),
        control(13, check_tail(true)),
        control(14, press_button_tail(1, 2)),
        control(15, {}),
    };
    RchDialog small;
    small.number = 2;
    small.width = 320;
    small.height = 200;
    small.identifier = "DLG_SMALL";
    small.controls = {control(7, {}), control(6, {})};
    return {write_rch({big, small}, {{1, "Ja"}, {2, "Nein"}, {3, "\x80uro"}})};
}

QZ_FUZZ_SEEDS("fuzz_rh") {
    // Literals are split where the next character (e, C, 9) is a hex digit, which would otherwise
    // join the escape before it. The last source mixes both line ends, 0xA0 bytes in place of
    // spaces, a plus sign and a value above 65535.
    return {
        bytes_of(text_list_source({{1, "Ja"}, {2, " Nein "}, {300, "Gr\xFC\xDF" "e"}})),
        bytes_of(graphic_list_source({{5, "Bilder\\Logo.bmp"}, {6, "flaggen\\\\d.bmp//alt"}})),
        bytes_of("#define A +7\r\n//x\n#define B 70000\n//y\n#define\xA0" "C\xA0" "9 // a\\b\n"),
    };
}

QZ_FUZZ_SEEDS("fuzz_patches") {
    auto text = [](std::uint16_t id) {
        RchControl c;
        c.kind = 1;
        c.left = 10;
        c.top = 10;
        c.width = 100;
        c.height = 14;
        c.caption = "Zeile";
        c.id = id;
        c.tail = text_tail({0, 0, 0}, 0);
        return c;
    };
    auto ok = [] {
        RchControl c;
        c.kind = 2;
        c.left = 500;
        c.top = 440;
        c.width = 60;
        c.height = 24;
        c.id = 1;
        c.tail = button_tail(1272, 1273, false);
        return c;
    };
    std::vector<RchDialog> dialogs;
    const std::uint16_t numbers[] = {241, 271, 349, 417, 423, 489, 9};
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        RchDialog d;
        d.number = numbers[i];
        d.title = "Titel";
        // Runs 0, 1, 2, 3, 0, 1, 2 over the seven dialogs.
        d.extra = static_cast<std::uint32_t>(i % 4);
        // Dialogs 271, 417 and 489 get this size, so the button's position of 500, 440 is beyond
        // their width and height; the others keep RchDialog's default size.
        if (i % 2 == 1) {
            d.width = 400;
            d.height = 300;
        }
        d.controls = {text(7), ok(), text(8)};
        dialogs.push_back(std::move(d));
    }
    return {write_rch(dialogs, {{1, "Ja"}})};
}

}  // namespace seeds_uires
