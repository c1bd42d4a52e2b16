// A classic skin made in memory for the control drawing tests: solid skin bitmaps and graphics
// of colours the test chooses, and a first font whose printable glyphs are 3-px bars.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qz_screens/classic/fonts.hpp"
#include "qz_screens/classic/frame.hpp"
#include "qz_screens/classic/skin.hpp"
#include "support/font_writer.hpp"

namespace qz::testing_skin {

constexpr std::uint32_t kGrey = rgba(200, 200, 200);
constexpr std::uint32_t kBlack = rgba(0, 0, 0);
constexpr std::uint32_t kHover = rgba(176, 48, 0);

// w × h pixels of one colour (R in the low byte of the word).
inline RgbaImage solid(std::uint32_t w, std::uint32_t h, std::uint32_t colour) {
    RgbaImage image{w, h, std::vector<std::uint8_t>(std::size_t{w} * h * 4)};
    for (std::size_t i = 0; i < std::size_t{w} * h; ++i) {
        for (int c = 0; c < 4; ++c) image.pixels[i * 4 + c] = static_cast<std::uint8_t>(colour >> (8 * c));
    }
    return image;
}

// A tall thumb strip: rows (or columns) before 442 in `body`, the three from 442 in `cap`.
inline RgbaImage thumb_strip(std::uint32_t across, std::uint32_t body, std::uint32_t cap, bool horizontal) {
    const std::uint32_t along = 445;
    RgbaImage image = horizontal ? solid(along, across, body) : solid(across, along, body);
    for (std::uint32_t a = 442; a < along; ++a) {
        for (std::uint32_t c = 0; c < across; ++c) {
            const std::uint32_t x = horizontal ? a : c, y = horizontal ? c : a;
            const std::size_t i = (std::size_t{y} * image.width + x) * 4;
            for (int k = 0; k < 4; ++k) image.pixels[i + k] = static_cast<std::uint8_t>(cap >> (8 * k));
        }
    }
    return image;
}

inline std::shared_ptr<const ClassicFonts> bar_fonts() {
    testkit::Picture strip = testkit::bar_strip(14, 13, 3);
    auto font = BitmapFont::from_strip(strip.view(), 14, 13, 0, 2, false);
    auto fonts = std::make_shared<ClassicFonts>();
    if (font) fonts->entries[0] = std::move(*font);
    return fonts;
}

inline ClassicSkin skin(std::uint32_t w, std::uint32_t h, bool with_font = true) {
    ClassicSkin s;
    s.canvas = ClassicCanvas::filled(w, h, kGrey);
    if (with_font) s.fonts = bar_fonts();
    return s;
}

struct Probe {
    std::uint32_t x, y, colour;
};

inline void expect_probes(const ClassicCanvas& canvas, const std::vector<Probe>& probes, const std::string& what = {}) {
    for (const auto& p : probes) {
        ASSERT_LT(p.x, canvas.width);
        ASSERT_LT(p.y, canvas.height);
        EXPECT_EQ(canvas.at(p.x, p.y), p.colour) << what << " at (" << p.x << ", " << p.y << ")";
    }
}

// Every pixel that differs from the skin's canvas.
inline std::size_t changed(const ClassicCanvas& a, const ClassicCanvas& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
}

}  // namespace qz::testing_skin
