// The readable look of a generated installation, for people to look at (the demo, the pictures
// the program's end-to-end tests compare, the benchmarks): bitmap font strips rasterised from a
// free outline font, every skin bitmap of the classic look drawn as a plain bevelled shape,
// captioned button pictures, bar pictures, calm dialog backgrounds, dialogs with German texts
// and the sounds of buttons and bars. Tests that probe pixels keep the test pattern of the plain installation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/font_writer.hpp"
#include "support/game_installation.hpp"
#include "support/picture_writer.hpp"

namespace qz::testkit {

// The button pictures of the readable look: OK and Cancel, each normal and hovered; their
// numbers are those by which the classic screens tell OK and Cancel apart.
inline constexpr std::uint16_t kOkPicture = 1272;
inline constexpr std::uint16_t kOkHoverPicture = 1273;
inline constexpr std::uint16_t kCancelPicture = 1260;
inline constexpr std::uint16_t kCancelHoverPicture = 1261;
inline constexpr std::uint32_t kButtonWidth = 60;
inline constexpr std::uint32_t kButtonHeight = 24;

// The dialog backgrounds of the readable look, one per dialog family (640 × 480 each).
inline constexpr std::uint16_t kStartBackground = 2601;    // start menu, saved games, new-game setup
inline constexpr std::uint16_t kOfficeBackground = 2602;   // the office and its screens
inline constexpr std::uint16_t kMessageBackground = 2603;  // messages and pop-ups
inline constexpr std::uint16_t kCalendarBackground = 2604;
inline constexpr std::uint16_t kOtherBackground = 2605;

// RGBA pixels of a font-kit picture.
Pixels picture_pixels(const Picture& picture);

// The six font strips of the classic look (five files), rasterised from DejaVu.
std::vector<ArchiveEntry> readable_font_strips();

// The 26 skin bitmaps of the classic look: arrows, check mark, scroll tracks and thumbs.
std::vector<ArchiveEntry> skin_bitmaps();

// A button picture: a raised bevelled face with its caption centred, lighter and with the
// hover colour of text buttons when hovered.
Pixels button_picture(std::uint32_t width, std::uint32_t height, std::string_view caption, bool hovered);

// The background of a dialog family: a soft vertical gradient.
Pixels dialog_background(std::uint16_t graphic);
// The family background of a classic dialog number.
std::uint16_t background_of(std::uint16_t dialog);

// Text as the dialog file stores it: Windows-1252 bytes.
std::string file_text(std::string_view utf8);

// The start menu (9) and the saved-games list (424) with their controls' German texts.
RchDialog readable_start_menu();
RchDialog readable_saved_games();

// Turns a plan into the readable look: the font strips, skin bitmaps, buttons, bars and
// backgrounds above, every dialog's background by its family, and the click and bar sounds as
// real sounds.
void make_readable(GameInstallationPlan& plan);

}  // namespace qz::testkit
