/*
 * Gives the plan a drawn picture for each button picture number that has no graphic yet.
 * button_pictures walks the controls of every dialog, reads two picture numbers from a button's
 * tail and hands them to buttons_add, which adds a graphic and its bitmap file. The graphics list
 * itself records what is done, so the pass must run after the areas have added their own graphics.
 */
#include "support/installation/buttons.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "support/readable_look.hpp"

namespace qz::testkit::installation {
namespace {

constexpr std::uint8_t kButtonKind = 2;

// Also finds the graphics this pass has added, so a number shared by several buttons is drawn
// once, with the size and caption of the first.
bool buttons_has_graphic(const GameInstallationPlan& plan, std::uint16_t number) {
    return std::any_of(plan.graphics.begin(), plan.graphics.end(), [number](const RchText& g) { return g.number == number; });
}

void buttons_add(GameInstallationPlan& plan, std::uint16_t number, const RchControl& button, bool hovered) {
    // Number 0 stands for no picture.
    if (number == 0 || buttons_has_graphic(plan, number)) return;
    const std::string name = fmt::format("Knoepfe/Knopf{}.bmp", number);
    // The lower bound is applied before the cast, so a zero or negative size becomes 8 instead of
    // a huge unsigned number.
    const auto width = static_cast<std::uint32_t>(std::max(button.width, 8));
    const auto height = static_cast<std::uint32_t>(std::max(button.height, 8));
    plan.graphics.push_back({number, name});
    plan.main_archive.push_back({name, bmp_file(button_picture(width, height, button.caption, hovered)), false});
}

}  // namespace

void button_pictures(GameInstallationPlan& plan) {
    // A text button's tail begins with its picture and its hover picture (u16 each).
    for (const RchDialog& dialog : plan.dialogs) {
        for (const RchControl& c : dialog.controls) {
            // The size check keeps the four byte reads below inside the tail.
            if (c.kind != kButtonKind || c.tail.size() < 4) continue;
            // Low byte first: the bytes 0xF8 and 0x04 give 248 + 4 * 256 = 1272.
            const auto picture = static_cast<std::uint16_t>(c.tail[0] | (c.tail[1] << 8));
            const auto hover = static_cast<std::uint16_t>(c.tail[2] | (c.tail[3] << 8));
            buttons_add(plan, picture, c, false);
            // If both numbers are equal, the plain picture added just before stays and no hovered
            // one is drawn.
            buttons_add(plan, hover, c, true);
        }
    }
}

}  // namespace qz::testkit::installation
