/*
 * Draws a plain, legible set of pictures, font strips, sounds and two dialogs in code, and puts
 * them into a game installation plan. Shapes are painted on a Picture of packed 32-bit colours,
 * picture_pixels turns that into separate bytes, and the BMP or TGA encoder makes the archive
 * entry. make_readable ties it together and depends on its order: the numbered graphics go in
 * first, then the dialogs get their backgrounds, because a dialog's own background needs a number
 * no graphic has taken. The caption font is the one piece of state kept between calls.
 */
#include "support/readable_look.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <stdexcept>

#include "qz_files/le.hpp"
#include "qz_files/text.hpp"
#include "support/rch_writer.hpp"

namespace qz::testkit {
namespace {

namespace fs = std::filesystem;

// Red sits in the lowest byte and alpha in the highest, the order picture_pixels unpacks: rgba(72,
// 72, 80) is 0xFF504848. Arguments above 255 would spill into the next channel.
constexpr std::uint32_t rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a = 255) {
    return r | g << 8 | b << 16 | a << 24;
}

// Colours of the bevelled shapes. None is pure black, which keyed bitmaps make transparent.
constexpr std::uint32_t kEdge = rgba(72, 72, 80);
constexpr std::uint32_t kLight = rgba(252, 252, 250);
constexpr std::uint32_t kShade = rgba(138, 136, 132);
constexpr std::uint32_t kFace = rgba(212, 208, 200);
constexpr std::uint32_t kHoverFace = rgba(234, 230, 220);
constexpr std::uint32_t kBrownFace = rgba(196, 164, 122);
constexpr std::uint32_t kInk = rgba(44, 44, 52);
constexpr std::uint32_t kHoverInk = rgba(176, 48, 0);  // the hover colour of the classic text buttons

// The name becomes part of four archive names in skin_bitmaps, so changing its spelling changes
// which files are replaced.
struct Tint {
    const char* name;        // as the skin bitmaps spell the colour
    std::uint32_t thumb;     // face of the thumb
    std::uint32_t track;     // the groove it runs in
};
constexpr std::array<Tint, 4> kTints{{
    {"Blau", rgba(150, 172, 204), rgba(222, 230, 240)},
    {"Rot", rgba(206, 154, 150), rgba(242, 226, 224)},
    {"Gruen", rgba(152, 192, 152), rgba(226, 238, 224)},
    {"Gelb", rgba(218, 204, 136), rgba(244, 238, 212)},
}};

// Moves each colour channel `by` percent of its way to 255 and keeps alpha. With 30, a channel of
// 138 becomes 138 + 117 * 30 / 100 = 173. Above 100 a sum could pass 255 and run into the
// neighbouring channel.
std::uint32_t lighter(std::uint32_t c, std::uint32_t by) {
    std::uint32_t out = c & 0xFF000000u;
    for (unsigned shift = 0; shift < 24; shift += 8) {
        const std::uint32_t v = (c >> shift) & 0xFF;
        out |= (v + (255 - v) * by / 100) << shift;
    }
    return out;
}

// Paints the half-open rectangle from (x0, y0) up to but without (x1, y1), overwriting without
// blending. Coordinates are signed and 64 bits wide, so a shape that hangs over an edge is clipped
// instead of wrapping round; a rectangle turned inside out paints nothing.
void fill(Picture& p, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::uint32_t colour) {
    x0 = std::max<std::int64_t>(x0, 0);
    y0 = std::max<std::int64_t>(y0, 0);
    x1 = std::min<std::int64_t>(x1, p.width);
    y1 = std::min<std::int64_t>(y1, p.height);
    for (std::int64_t y = y0; y < y1; ++y) {
        for (std::int64_t x = x0; x < x1; ++x) p.at(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) = colour;
    }
}

// A face with a dark outline, a light upper-left edge and a shaded lower-right one (the other
// way round when sunken).
void bevel(Picture& p, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::uint32_t face,
           bool raised = true) {
    // The outline colour covers the whole area first and the later fills leave one pixel of it
    // standing. The lower and right strokes come after the upper and left ones and so win the two
    // corners they share. The face begins two pixels in: a 20 × 20 button keeps a 16 × 16 face.
    fill(p, x0, y0, x1, y1, kEdge);
    const std::uint32_t upper = raised ? kLight : kShade;
    const std::uint32_t lower = raised ? kShade : kLight;
    fill(p, x0 + 1, y0 + 1, x1 - 1, y0 + 2, upper);
    fill(p, x0 + 1, y0 + 1, x0 + 2, y1 - 1, upper);
    fill(p, x0 + 1, y1 - 2, x1 - 1, y1 - 1, lower);
    fill(p, x1 - 2, y0 + 1, x1 - 1, y1 - 1, lower);
    fill(p, x0 + 2, y0 + 2, x1 - 2, y1 - 2, face);
}

enum class Direction { Up, Down, Left, Right };

// A filled triangle pointing in `direction`, centred in the picture, its base `size` pixels.
void arrow(Picture& p, Direction direction, std::int64_t size, std::uint32_t colour) {
    // One loop serves four directions: `along` is the axis the arrow points on, `across` the one
    // its rows spread over, and both are mapped back to x and y just before painting.
    const bool vertical = direction == Direction::Up || direction == Direction::Down;
    const std::int64_t along = vertical ? p.height : p.width;
    const std::int64_t across = vertical ? p.width : p.height;
    // The rows widen by one pixel on both sides, so about half the base gives the depth: size 11
    // needs 6 rows, which start at (20 - 6) / 2 = 7 in a picture of 20.
    const std::int64_t depth = (size + 1) / 2;
    const std::int64_t start = (along - depth) / 2;
    for (std::int64_t k = 0; k < depth; ++k) {
        const std::int64_t half = k;  // the tip is one pixel, each row one wider on both sides
        // k counts from the tip. Up and Left have the tip at the near end, Down and Right at the
        // far one: in a picture of 20 with a start of 7, the tip of Down is row 12 and its base
        // row 7.
        const std::int64_t a = direction == Direction::Up || direction == Direction::Left ? start + k
                                                                                          : along - 1 - (start + k);
        // An even breadth has no middle pixel, so one more pixel on the near side keeps the arrow
        // symmetrical: at 20 the first row covers columns 9 and 10, the sixth 4 to 15.
        for (std::int64_t c = across / 2 - half - (across % 2 == 0 ? 1 : 0); c <= across / 2 + half; ++c) {
            // Clips before the casts to unsigned below, where a negative coordinate would turn
            // into a huge one.
            if (c < 0 || c >= across || a < 0 || a >= along) continue;
            const auto x = static_cast<std::uint32_t>(vertical ? c : a);
            const auto y = static_cast<std::uint32_t>(vertical ? a : c);
            p.at(x, y) = colour;
        }
    }
}

Picture arrow_button(std::uint32_t width, std::uint32_t height, Direction direction, std::uint32_t face) {
    Picture p = filled_picture(width, height, face);
    bevel(p, 0, 0, width, height, face);
    // The shorter side sets the size so that the arrow fits flat buttons too: 20 × 20 gives 11, 16
    // × 10 gives 6.
    arrow(p, direction, std::min(width, height) / 2 + 1, kInk);
    return p;
}

// A thumb strip: a raised bar whose last three rows (columns, lying) are its closing edge.
Picture thumb(std::uint32_t length, std::uint32_t breadth, bool lying, std::uint32_t face) {
    // Length runs along the scrolling direction, so it is the width of a lying thumb and the
    // height of a standing one. Of the three closing rows of a standing thumb, the first still
    // shows the face between the side edges, then come the shade and the outline.
    Picture p = lying ? filled_picture(length, breadth, face) : filled_picture(breadth, length, face);
    bevel(p, 0, 0, p.width, p.height, face);
    return p;
}

// A scroll track: a pale groove with darker sides.
Picture track(std::uint32_t length, std::uint32_t breadth, bool lying, std::uint32_t colour) {
    Picture p = lying ? filled_picture(length, breadth, colour) : filled_picture(breadth, length, colour);
    // The shade lightened by 30 percent, (173, 171, 168). It is drawn along the two long sides and
    // the ends stay open, so the track shows no closing line there.
    const std::uint32_t side = lighter(kShade, 30);
    if (lying) {
        fill(p, 0, 0, p.width, 1, side);
        fill(p, 0, p.height - 1, p.width, p.height, side);
    } else {
        fill(p, 0, 0, 1, p.height, side);
        fill(p, p.width - 1, 0, p.width, p.height, side);
    }
    return p;
}

// A tick with soft edges on a clear ground, as the check mark's TGA keeps its alpha.
Picture check_mark() {
    Picture p = filled_picture(12, 12, 0);
    const std::array<std::array<int, 2>, 3> points{{{1, 6}, {4, 9}, {10, 2}}};
    // Draws the two strokes between neighbouring points. Stepping along the longer axis leaves no
    // gap: the second stroke runs 6 across and 7 up, so it takes 7 steps and the integer division
    // places x. Neighbouring points must differ, or the division by steps would be by zero.
    for (std::size_t s = 0; s + 1 < points.size(); ++s) {
        const auto [ax, ay] = points[s];
        const auto [bx, by] = points[s + 1];
        const int steps = std::max(std::abs(bx - ax), std::abs(by - ay));
        for (int t = 0; t <= steps; ++t) {
            const int x = ax + (bx - ax) * t / steps;
            const int y = ay + (by - ay) * t / steps;
            for (int dy = 0; dy < 2; ++dy) {
                if (y + dy < 12) p.at(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y + dy)) = rgba(24, 112, 48);
            }
        }
    }
    return p;
}

// Built at the first call and kept until the program ends, so the returned reference stays valid.
// If loading throws, the static stays unset and the next call tries again. The numbers 14 and 13
// go to both the strip and its reader and have to change together.
const bitmap_font::BitmapFont& caption_font() {
    static const bitmap_font::BitmapFont font = [] {
        const Picture strip = outline_strip(fs::path(kDejaVuFolder) / "DejaVuSansCondensed-Bold.ttf", 11, 14, 13);
        auto made = bitmap_font::BitmapFont::from_strip(strip.view(), 14, 13, 0, 2, false);
        if (!made) throw std::runtime_error("the caption font: " + made.error().message);
        return std::move(*made);
    }();
    return font;
}

// A bar picture of 600 × 22 pixels in one of its looks (the bar itself, its current part,
// disabled parts, hover): bars cut the columns of their parts out of it.
Pixels bar_picture(std::uint32_t face, bool raised) {
    Picture p = filled_picture(600, 22, face);
    bevel(p, 0, 0, p.width, p.height, face, raised);
    return picture_pixels(p);
}

struct Family {
    std::uint16_t graphic;
    std::uint32_t top;
    std::uint32_t bottom;
};
// family_background falls back to the last row for a number it does not find, so the row of
// kOtherBackground has to stay last.
constexpr std::array<Family, 5> kFamilies{{
    {kStartBackground, rgba(212, 222, 236), rgba(160, 180, 206)},
    {kOfficeBackground, rgba(236, 228, 210), rgba(204, 188, 160)},
    {kMessageBackground, rgba(240, 240, 236), rgba(214, 214, 206)},
    {kCalendarBackground, rgba(218, 234, 214), rgba(176, 204, 170)},
    {kOtherBackground, rgba(230, 228, 232), rgba(196, 194, 202)},
}};

// These three lists sort dialogs by number for background_of. No number stands in two of them, so
// the order in which they are asked does not change the answer.
constexpr std::uint16_t kStartFamily[] = {9, 424, 140, 209, 212, 304, 352, 374, 491, 256, 474, 473, 416, 95};
constexpr std::uint16_t kMessageFamily[] = {380, 381, 384, 386, 423, 483, 489, 501, 503, 504, 506};
constexpr std::uint16_t kOfficeFamily[] = {147, 429, 302, 404, 412, 513, 346};

bool among(std::uint16_t dialog, std::span<const std::uint16_t> numbers) {
    return std::find(numbers.begin(), numbers.end(), dialog) != numbers.end();
}

// A control whose caption is given as UTF-8.
RchControl control(std::uint8_t kind, std::uint32_t left, std::uint32_t top, std::int32_t width, std::int32_t height,
                   std::string_view caption, RchBytes tail, std::uint16_t id = 0xFFFF) {
    return rch_item(kind, left, top, width, height, file_text(caption), std::move(tail), id);
}

// A full-screen dialog of the start family.
RchDialog start_dialog(std::uint16_t number, std::string_view title, std::string identifier) {
    // Width and height keep their defaults of 640 × 480, the size of the family backgrounds. The
    // title is converted from UTF-8, while the identifier goes in as it is.
    RchDialog dialog;
    dialog.number = number;
    dialog.title = file_text(title);
    dialog.identifier = std::move(identifier);
    dialog.background = kStartBackground;
    return dialog;
}

constexpr std::array<std::uint8_t, 3> kTextColour{30, 30, 40};

// The buttons have the ids 1 and 2 and refer to their pictures by number; make_readable registers
// those numbers with pictures of the same kButtonWidth and kButtonHeight. A new vector comes back
// each time, so callers may move the controls out.
std::vector<RchControl> ok_and_cancel() {
    return {
        control(2, 490, 440, kButtonWidth, kButtonHeight, "OK", button_tail(kOkPicture, kOkHoverPicture, false), 1),
        control(2, 560, 440, kButtonWidth, kButtonHeight, "Abbruch",
                button_tail(kCancelPicture, kCancelHoverPicture, false), 2),
    };
}

// A soft click of 20 ms: 16-bit mono PCM at 22050 Hz in a RIFF WAV file.
std::vector<std::uint8_t> click_sound() {
    constexpr std::uint32_t kRate = 22050, kSamples = kRate / 50;
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8
    // of the data chunk's header and the samples. With 441 samples of two bytes that is 36 + 882 =
    // 918.
    le::push_u32(out, 36 + kSamples * 2);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    le::push_u32(out, 16);
    le::push_u16(out, 1);  // PCM
    le::push_u16(out, 1);  // mono
    le::push_u32(out, kRate);
    // Bytes per second, then bytes per sample frame (2) and bits per sample (16). All three follow
    // from 16-bit mono and must change with the sample format.
    le::push_u32(out, kRate * 2);
    le::push_u16(out, 2);
    le::push_u16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    le::push_u32(out, kSamples * 2);
    for (std::uint32_t k = 0; k < kSamples; ++k) {
        // A square wave of 1.1 kHz dying away.
        const std::int32_t level = static_cast<std::int32_t>(6000 * (kSamples - k) / kSamples);
        // The sign flips every 10 samples, so one period is 20 samples: 22050 / 20 is about 1.1
        // kHz. The level falls evenly from 6000 to 13 at the last sample, which lets the sound end
        // without a hard step. The cast keeps the two's complement bits of negative levels.
        le::push_u16(out, static_cast<std::uint16_t>((k / 10) % 2 == 0 ? level : -level));
    }
    return out;
}

}  // namespace

// Splits the packed colours by shifts into bytes of red, green, blue and alpha, so the result does
// not depend on the machine's byte order.
Pixels picture_pixels(const Picture& picture) {
    Pixels p{picture.width, picture.height, {}};
    p.rgba.reserve(picture.pixels.size() * 4);
    for (std::uint32_t v : picture.pixels) {
        p.rgba.insert(p.rgba.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                     static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)});
    }
    return p;
}

// Literals here are UTF-8, while the dialog files hold one byte per character: "ü" comes in as two
// bytes and leaves as the single byte 0xFC.
std::string file_text(std::string_view utf8) {
    const auto bytes = encode_windows_1252(utf8);
    return std::string(bytes.begin(), bytes.end());
}

// The last strip is made from the same font file and numbers as caption_font, so the captions
// painted on buttons match the bold strip of the archive.
std::vector<ArchiveEntry> readable_font_strips() {
    const fs::path dejavu = kDejaVuFolder;
    const fs::path plain = dejavu / "DejaVuSansCondensed.ttf";
    return {
        {"MSSans8_Neu.bmp", bmp_file(picture_pixels(outline_strip(plain, 11, 14, 13))), false},
        {"MSSans10_Neu.bmp", bmp_file(picture_pixels(outline_strip(plain, 13, 14, 16))), false},
        {"font15_18px.tga", tga_file(picture_pixels(outline_strip(plain, 15, 14, 18))), false},
        {"MSSans8Kursiv.bmp",
         bmp_file(picture_pixels(outline_strip(dejavu / "DejaVuSansCondensed-Oblique.ttf", 11, 14, 13))), false},
        {"MSSansBold8.bmp", bmp_file(picture_pixels(outline_strip(dejavu / "DejaVuSansCondensed-Bold.ttf", 11, 14, 13))),
         false},
    };
}

std::vector<ArchiveEntry> skin_bitmaps() {
    std::vector<ArchiveEntry> out;
    // The two helpers differ in the encoder alone. The name's ending is not checked against it, so
    // a ".bmp" name has to go through bmp and a ".tga" name through tga.
    auto bmp = [&](std::string name, const Picture& p) { out.push_back({std::move(name), bmp_file(picture_pixels(p)), false}); };
    auto tga = [&](std::string name, const Picture& p) { out.push_back({std::move(name), tga_file(picture_pixels(p)), false}); };
    bmp("Pfeile/PfeilO1.bmp", arrow_button(20, 20, Direction::Up, kFace));
    bmp("Pfeile/PfeilU1.bmp", arrow_button(20, 20, Direction::Down, kFace));
    bmp("Pfeile/PfeilU2.bmp", arrow_button(20, 20, Direction::Down, kFace));
    bmp("Pfeile/PfeilL1.bmp", arrow_button(20, 20, Direction::Left, kFace));
    bmp("Pfeile/PfeilR1.bmp", arrow_button(20, 20, Direction::Right, kFace));
    bmp("Pfeile/ScPfO1.bmp", arrow_button(16, 10, Direction::Up, kFace));
    bmp("Pfeile/ScPfU1.bmp", arrow_button(16, 10, Direction::Down, kFace));
    bmp("Pfeile/ScPfBraunO1.bmp", arrow_button(16, 10, Direction::Up, kBrownFace));
    bmp("Pfeile/ScPfBraunU1.bmp", arrow_button(16, 10, Direction::Down, kBrownFace));
    tga("CheckHacken.tga", check_mark());
    // Thumbs reach row (column) 444: their last three are the closing edge the scroll bars
    // put at the thumb's end.
    for (const Tint& tint : kTints) {
        // Each tint gives four entries. For "Blau" they are ScrGrossBlau.bmp,
        // ScrGrossBlauHori.bmp, ScrBlauV.tga and ScrBlauH.tga.
        bmp(std::string("ScrGross") + tint.name + ".bmp", thumb(445, 20, false, tint.thumb));
        bmp(std::string("ScrGross") + tint.name + "Hori.bmp", thumb(445, 20, true, tint.thumb));
        tga(std::string("Scr") + tint.name + "V.tga", track(480, 13, false, tint.track));
        tga(std::string("Scr") + tint.name + "H.tga", track(640, 13, true, tint.track));
    }
    return out;
}

Pixels button_picture(std::uint32_t width, std::uint32_t height, std::string_view caption, bool hovered) {
    Picture p = filled_picture(width, height, kFace);
    bevel(p, 0, 0, width, height, hovered ? kHoverFace : kFace);
    const bitmap_font::BitmapFont& font = caption_font();
    const auto w = static_cast<std::int32_t>(font.text_width(caption, false));
    const auto h = static_cast<std::int32_t>(font.line_height);
    // The sizes are signed before the subtraction, so a caption wider than the button starts at a
    // negative x and stays centred instead of wrapping to a huge offset.
    font.draw_text(p.target(), (static_cast<std::int32_t>(width) - w) / 2, (static_cast<std::int32_t>(height) - h) / 2,
                   caption, hovered ? kHoverInk : kInk, false);
    return picture_pixels(p);
}

Picture family_background(std::uint16_t graphic) {
    const auto found = std::find_if(kFamilies.begin(), kFamilies.end(), [&](const Family& f) { return f.graphic == graphic; });
    const Family family = found == kFamilies.end() ? kFamilies.back() : *found;
    Picture p = filled_picture(640, 480, family.top);
    for (std::uint32_t y = 0; y < p.height; ++y) {
        std::uint32_t colour = 0xFF000000u;
        for (unsigned shift = 0; shift < 24; shift += 8) {
            const std::uint32_t a = (family.top >> shift) & 0xFF, b = (family.bottom >> shift) & 0xFF;
            // A weighted mean of both ends, in integers: row 0 gives the top colour exactly and
            // row 479 the bottom one. In the start family red runs from 212 to 160, so row 240
            // gets (212 * 239 + 160 * 240) / 479 = 185. The weights stay unsigned, so it does not
            // matter which end is lighter.
            colour |= ((a * (p.height - 1 - y) + b * y) / (p.height - 1)) << shift;
        }
        fill(p, 0, y, p.width, y + 1, colour);
    }
    return p;
}

Pixels dialog_background(std::uint16_t graphic) { return picture_pixels(family_background(graphic)); }

// A classic dialog's background carries the boxes of its closed drop-downs: the classic look
// draws only the chosen item's text over it, and the pressed arrow while the list is open. Each
// full-size dialog with a drop-down (or a slate panel, below) gets its own copy of its family
// background with a sunken field and the arrow at the field's right end, where the pressed arrow
// is drawn.
constexpr std::uint8_t kComboKindByte = 5;
constexpr std::uint32_t kComboField = rgba(250, 250, 246);

// Lists whose screens colour rows too light for the calm backgrounds (the youth table's leader
// in yellow, 200, 200, 0) stand on a slate panel of the dialog's own background, on which that
// yellow, the purple of the last places and the black of the other rows all read.
struct SlatePanel {
    std::uint16_t dialog;
    std::uint16_t list;
};
constexpr SlatePanel kSlatePanels[] = {{430, 3729}};
constexpr std::uint32_t kSlate = rgba(128, 134, 144);

// Returns the panel's list control, or null when the panel belongs to another dialog or the dialog
// has no control with that id. The pointer leads into dialog.controls and holds until that vector
// changes.
const RchControl* slate_list(const RchDialog& dialog, const SlatePanel& panel) {
    if (panel.dialog != dialog.number) return nullptr;
    const auto found = std::find_if(dialog.controls.begin(), dialog.controls.end(),
                                    [&](const RchControl& c) { return c.id == panel.list; });
    return found == dialog.controls.end() ? nullptr : &*found;
}

bool wants_own_background(const RchDialog& dialog) {
    return std::any_of(dialog.controls.begin(), dialog.controls.end(),
                       [](const RchControl& c) { return c.kind == kComboKindByte; }) ||
           std::any_of(std::begin(kSlatePanels), std::end(kSlatePanels),
                       [&](const SlatePanel& panel) { return slate_list(dialog, panel) != nullptr; });
}

// Paints in layers on a fresh copy of the family background: slate panels first, then the
// drop-down fields, so a field that overlaps a panel stays visible. `family` is the graphic number
// of the family, not the number the finished picture will get.
Pixels own_background_of(std::uint16_t family, const RchDialog& dialog) {
    Picture p = family_background(family);
    for (const SlatePanel& panel : kSlatePanels) {
        if (const RchControl* list = slate_list(dialog, panel)) {
            // Left is unsigned and width signed; adding them as 32-bit values would turn a
            // negative width into a large one. In 64 bits it gives an empty rectangle, which fill
            // skips.
            fill(p, list->left, list->top, std::int64_t{list->left} + list->width, std::int64_t{list->top} + list->height, kSlate);
        }
    }
    for (const RchControl& c : dialog.controls) {
        // The arrow takes 20 columns and the field's outline one more, so a drop-down of 21 or
        // less has no room for text and is left out.
        if (c.kind != kComboKindByte || c.width <= 21 || c.height <= 0) continue;
        const std::int64_t x0 = c.left, y0 = c.top, x1 = x0 + c.width, y1 = y0 + c.height;
        bevel(p, x0, y0, x1, y1, kComboField, false);
        // The arrow is at most 20 high and shrinks with a lower field, so it does not reach below
        // it.
        const Picture arrow = arrow_button(20, static_cast<std::uint32_t>(std::min<std::int64_t>(c.height, 20)),
                                           Direction::Down, kFace);
        for (std::uint32_t y = 0; y < arrow.height; ++y) {
            for (std::uint32_t x = 0; x < arrow.width; ++x) {
                // Leaves the field's last column free for its outline: a field from 100 to 220
                // gets the arrow in columns 199 to 218, with the outline in 219.
                const std::int64_t px = x1 - 21 + x, py = y0 + y;
                if (px >= 0 && py >= 0 && px < p.width && py < p.height) {
                    p.at(static_cast<std::uint32_t>(px), static_cast<std::uint32_t>(py)) = arrow.at(x, y);
                }
            }
        }
    }
    return picture_pixels(p);
}

// Dialogs 1000 to 1004 share the calendar background, and a number found nowhere falls to the
// common one: 147 gives the office family, 1002 the calendar, 430 the other one.
std::uint16_t background_of(std::uint16_t dialog) {
    if (among(dialog, kStartFamily)) return kStartBackground;
    if (among(dialog, kMessageFamily)) return kMessageBackground;
    if (among(dialog, kOfficeFamily)) return kOfficeBackground;
    if (dialog >= 1000 && dialog <= 1004) return kCalendarBackground;
    return kOtherBackground;
}

RchDialog readable_start_menu() {
    RchDialog dialog = start_dialog(9, "Hauptmenü", "IDD_HAUPTMENUE");
    const char* choices[] = {"Neues Spiel",         "Spielstand laden", "Netzwerkspiel", "Netzwerk-Spielstand laden",
                             "Netzwerkspiel beitreten", "Bestenliste",  "Spiel beenden"};
    std::vector<RchOption> items;
    for (std::uint16_t k = 0; k < std::size(choices); ++k) {
        // Rows are 24 apart and 16 high. The seventh starts at 144 and ends at 160, inside the
        // control's height of 170; an eighth would end at 184 and need a taller control.
        items.push_back({0, static_cast<std::uint16_t>(k * 24), 240, 16, 0, 0, file_text(choices[k]), ""});
    }
    dialog.controls = {
        control(1, 40, 56, 400, 16, "Willkommen! Wie soll es weitergehen?", text_tail(kTextColour, 5)),
        control(11, 48, 90, 260, 170, "", options_tail(items, 0, 0, {{{30, 30, 40}, {150, 30, 0}, {128, 128, 128}}}),
                kStartMenuChoices),
        control(1, 40, 400, 420, 16, "Wählen Sie einen Eintrag und bestätigen Sie mit OK.", text_tail({70, 70, 80}, 4)),
    };
    for (auto& c : ok_and_cancel()) dialog.controls.push_back(std::move(c));
    return dialog;
}

// The three headings are placed by hand at 42 plus the stops of the first list: 42, 267 and 360
// for 0, 225 and 318. Moving a stop or the list means moving its heading too.
RchDialog readable_saved_games() {
    RchDialog dialog = start_dialog(424, "Spielstände", "IDD_SPIELSTAENDE");
    dialog.controls = {
        // The title in the caption line, where every patched dialog's caption stands.
        control(1, 8, 2, 400, 18, "Spielstand laden", text_tail(kTextColour, 3)),
        control(1, 40, 52, 400, 16, "Gespeicherte Spiele:", text_tail(kTextColour, 5)),
        // The headings stand over the list's columns (its stops are 0, 225 and 318).
        control(1, 42, 74, 200, 16, "Name", text_tail({70, 70, 80}, 0)),
        control(1, 267, 74, 90, 16, "Datum", text_tail({70, 70, 80}, 0)),
        control(1, 360, 74, 90, 16, "Uhrzeit", text_tail({70, 70, 80}, 0)),
        control(4, 40, 92, 460, 150, "", list_tail({{0, 255, 0}, {225, 255, 0}, {318, 255, 0}}, {}, 16, 0x08), 5144),
        control(1, 40, 262, 400, 16, "Angaben zum gewählten Spiel:", text_tail(kTextColour, 5)),
        control(4, 40, 284, 460, 100, "", list_tail({{0, 255, 0}, {95, 255, 0}}, {}, 16, 0x08), 5146),
    };
    for (auto& c : ok_and_cancel()) dialog.controls.push_back(std::move(c));
    return dialog;
}

void make_readable(GameInstallationPlan& plan) {
    // Replaces by exact name, so the archive keeps one entry under it, the newest. The old entry
    // has to go before the new one is moved in, since the comparison still reads entry.name.
    auto put = [](std::vector<ArchiveEntry>& archive, ArchiveEntry entry) {
        std::erase_if(archive, [&](const ArchiveEntry& e) { return e.name == entry.name; });
        archive.push_back(std::move(entry));
    };
    for (auto& entry : readable_font_strips()) put(plan.main_archive, std::move(entry));
    for (auto& entry : skin_bitmaps()) put(plan.main_archive, std::move(entry));

    // Graphics by number: the buttons, the bar's looks and the family backgrounds.
    std::vector<std::pair<std::uint16_t, std::pair<std::string, Pixels>>> graphics = {
        {kOkPicture, {"Knoepfe/Ok.bmp", button_picture(kButtonWidth, kButtonHeight, "OK", false)}},
        {kOkHoverPicture, {"Knoepfe/OkHover.bmp", button_picture(kButtonWidth, kButtonHeight, "OK", true)}},
        {kCancelPicture, {"Knoepfe/Abbruch.bmp", button_picture(kButtonWidth, kButtonHeight, "Abbruch", false)}},
        {kCancelHoverPicture,
         {"Knoepfe/AbbruchHover.bmp", button_picture(kButtonWidth, kButtonHeight, "Abbruch", true)}},
        {1130, {"Leisten/Leiste.bmp", bar_picture(rgba(226, 224, 218), false)}},
        {1131, {"Leisten/Aktuell.bmp", bar_picture(rgba(150, 172, 204), true)}},
        {1133, {"Leisten/Gesperrt.bmp", bar_picture(rgba(180, 178, 176), false)}},
        {1132, {"Leisten/Hover.bmp", bar_picture(rgba(244, 236, 196), true)}},
        {2510, {"Leisten/Hover2.bmp", bar_picture(rgba(244, 236, 196), true)}},
    };
    for (const Family& family : kFamilies) {
        graphics.push_back({family.graphic, {"Hintergruende/Familie" + std::to_string(family.graphic) + ".bmp",
                                             dialog_background(family.graphic)}});
    }
    for (auto& [number, named] : graphics) {
        const std::uint16_t id = number;  // clang 14 lets lambdas capture no structured bindings
        // A number must lead to one path, so an older graphic with this number goes first. The
        // same path then names the archive entry, which is how the number reaches its picture.
        std::erase_if(plan.graphics, [id](const RchText& g) { return g.number == id; });
        plan.graphics.push_back({id, named.first});
        put(plan.main_archive, {named.first, bmp_file(named.second), false});
    }

    // The click of buttons and the sound of bars, as real sounds.
    std::erase_if(plan.files, [](const auto& file) { return file.first == "Sounds/CLICK.WAV"; });
    plan.files.push_back({"Sounds/CLICK.WAV", click_sound()});
    plan.files.push_back({"Sounds/Leiste16.wav", click_sound()});

    // The numbers of the dialogs' own backgrounds: past every graphic the plan names.
    std::uint16_t own_background = 8000;
    // Looks at the plan as it stands at the moment of the call, including numbers given out in the
    // loop below. That is what moves own_background on: once 8000 is in the list, the next dialog
    // finds it taken and tries 8001.
    const auto taken = [&](std::uint16_t number) {
        return std::any_of(plan.graphics.begin(), plan.graphics.end(), [&](const RchText& g) { return g.number == number; });
    };
    for (auto& dialog : plan.dialogs) {
        // Dialogs 9 and 424 are replaced whole, with controls and texts; the others keep theirs
        // and change the background number alone.
        if (dialog.number == 9) dialog = readable_start_menu();
        else if (dialog.number == 424) dialog = readable_saved_games();
        else dialog.background = background_of(dialog.number);
        // Own backgrounds are painted at 640 × 480, so dialogs of another size stay with their
        // family's picture, as do those without a drop-down or slate panel.
        if (dialog.width != 640 || dialog.height != 480 || !wants_own_background(dialog)) continue;
        while (taken(own_background)) ++own_background;
        const std::string name = "Hintergruende/Dialog" + std::to_string(dialog.number) + ".bmp";
        plan.graphics.push_back({own_background, name});
        // dialog.background still holds the family's number here and chooses the gradient to paint
        // on. The new number may be stored after this call, not before, or family_background would
        // not find it and would take the last family.
        put(plan.main_archive, {name, bmp_file(own_background_of(dialog.background, dialog)), false});
        dialog.background = own_background;
    }
}

}  // namespace qz::testkit
