// The one door through which both looks ask for a classic graphic to show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qz_screens/host/pictures.hpp"

namespace qz {

class Game;

namespace pictures {

// Graphic 0 names no picture (a button, frame, icon or overlay without one): it is never looked
// up and never warned about.
constexpr bool names_picture(std::uint16_t number) { return number != 0; }

// The graphic, with pure black made transparent when `black_clear`; none for graphic 0; none when
// it cannot be loaded, warned about on the logger `target` ("graphic N: error") only the first
// time the run meets that graphic of that installation, so that a dialog drawn on every frame,
// or shown by both looks, writes one line per missing picture.
std::optional<RgbaImage> shown_graphic(const Game& game, std::uint16_t number, bool black_clear,
                                       const std::string& target);

// True only the first time the run meets a failing picture of `source` in this installation,
// whichever look, control or dialog background asks for it: the caller warns then and stays
// quiet afterwards, so that a dialog entered every week writes one line per missing picture.
// A graphic counts as one picture however it is asked for (whole, a part of it, keyed or not).
bool first_failure(const Game& game, const PictureSource& source);

}  // namespace pictures
}  // namespace qz
