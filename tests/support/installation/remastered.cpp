/*
 * Draws two pictures in memory and enters each one twice in the plan: its number with a path among
 * the graphics, and the bitmap's bytes under that same path in the main archive. The drawing
 * helpers keep no state, and only remastered_files adds anything, the other four hooks being
 * empty.
 */
#include "support/installation/remastered.hpp"

#include <utility>

#include "support/picture_writer.hpp"

namespace qz::testkit::installation {
namespace {

// Checks no bounds, so x and y must lie inside the picture. At width 640 the pixel (8, 22) starts
// at byte (22 × 640 + 8) × 4 = 56352.
void remastered_put(Pixels& p, std::uint32_t x, std::uint32_t y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::uint8_t* at = &p.rgba[(std::size_t{y} * p.width + x) * 4];
    at[0] = r;
    at[1] = g;
    at[2] = b;
    at[3] = 255;
}

// A calm view of a desk: a warm vertical gradient with a darker frame round the part the panel
// shows.
Pixels remastered_office_picture() {
    Pixels p = filled_pixels(640, 480, 0, 0, 0);
    for (std::uint32_t y = 0; y < 480; ++y) {
        for (std::uint32_t x = 0; x < 640; ++x) {
            // The frame is the outermost pixel line of the shown part: columns 8 to 515, rows 22
            // to 264.
            const bool frame = (x >= 8 && x < 516 && (y == 22 || y == 264)) || (y >= 22 && y < 265 && (x == 8 || x == 515));
            // Runs from 150 to 229 (479 / 6 = 79), so shade - 70 stays above zero as well.
            const auto shade = static_cast<std::uint8_t>(150 + y / 6);
            if (frame) {
                remastered_put(p, x, y, 90, 60, 40);
            } else {
                remastered_put(p, x, y, shade, static_cast<std::uint8_t>(shade - 30), static_cast<std::uint8_t>(shade - 70));
            }
        }
    }
    return p;
}

// Seven coloured day pictures, one for each weekday, with a light band at the top of each.
Pixels remastered_calendar_days() {
    static constexpr std::uint8_t kDays[7][3] = {{200, 90, 80},  {220, 160, 70}, {190, 200, 90}, {90, 180, 120},
                                                 {80, 150, 200}, {130, 110, 200}, {200, 100, 170}};
    Pixels p = filled_pixels(120, 480, 240, 240, 236);
    for (std::uint32_t d = 0; d < 7; ++d) {
        // The seventh band covers rows 404 to 459, and the seven rows between two bands keep the
        // background.
        const std::uint32_t top = 26 + 63 * d;
        for (std::uint32_t y = top; y < top + 56; ++y) {
            for (std::uint32_t x = 0; x < 120; ++x) {
                const bool band = y < top + 12;
                remastered_put(p, x, y, band ? 250 : kDays[d][0], band ? 250 : kDays[d][1], band ? 250 : kDays[d][2]);
            }
        }
    }
    return p;
}

}  // namespace

void remastered_dialogs(GameInstallationPlan&) {}
void remastered_exe(PeBuilder&) {}

void remastered_files(GameInstallationPlan& plan) {
    plan.graphics.push_back({kOfficePanelPicture, "Bilder/Schreibtisch.bmp"});
    plan.main_archive.push_back({"Bilder/Schreibtisch.bmp", bmp_file(remastered_office_picture()), false});
    plan.graphics.push_back({kCalendarDayPictures, "Bilder/Wochentage.bmp"});
    plan.main_archive.push_back({"Bilder/Wochentage.bmp", bmp_file(remastered_calendar_days()), false});
}

void remastered_world(WorldBuilder&) {}
void remastered_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
