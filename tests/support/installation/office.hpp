// The office of the running game in the demo installation: the hub, the menu hub, the question
// pop-up, the calendar's frame and panel, the week overlay, their texts, the navigation bar and
// the duty marks in the executable, and the pictures of the player tips.
#pragma once

#include <array>
#include <cstdint>

#include "support/game_installation.hpp"

namespace qz::testkit::installation {

// The office's navigation bar in the executable: its 19 x positions (u16) and label text ids
// (u32), the labels being texts kOfficeBarTexts + button.
inline constexpr std::uint32_t kNavigationBarPositions = 0x8A364C;
inline constexpr std::uint32_t kNavigationBarLabels = 0x8A3560;
inline constexpr std::uint16_t kOfficeBarButtons = 19;
inline constexpr std::uint16_t kOfficeBarTexts = 7000;
// The bar's looks: the whole bar, the current button, a hovered even and odd one, the covered ones.
inline constexpr std::uint16_t kOfficeBarPicture = 1130;
inline constexpr std::uint16_t kOfficeBarCurrent = 1131;
inline constexpr std::uint16_t kOfficeBarHover = 1132;
inline constexpr std::uint16_t kOfficeBarCovered = 1133;
inline constexpr std::uint16_t kOfficeBarHoverOdd = 2510;
// The calendar's backgrounds of the dialogs with two to five days, its day marker and its frame's
// picture.
inline constexpr std::array<std::uint16_t, 4> kOfficeCalendarBackgrounds = {2798, 2799, 2800, 2801};
inline constexpr std::uint16_t kOfficeDayMarker = 1385;
inline constexpr std::uint16_t kOfficeCalendarFrame = 1522;
// Entries 50..55 of the line-up rules' text table (u32 each): the texts of the places' duty marks.
inline constexpr std::uint32_t kDutyMarkTexts = 0x89F918 + 50 * 4;
inline constexpr std::uint16_t kDutyMarkPicture = 2620;  // what the demo's tips show for a duty

// The hub (147, and its second variant 429 with the same controls) with its squad list 2509,
// line-up places 2510..2527, strength texts, page button 2571, action groups 2572 and 5266 and
// panels 5514 and 5515; the menu hub 302 with its game menu 4035; the question pop-up 384 (text
// 4738, yes 4741); the calendar's frame 2 and panel 460; the week overlay 381. Their texts, and
// the labels of the bar.
void office_dialogs(GameInstallationPlan& plan);
// The bar's positions and labels, and the duty marks of the line-up places.
void office_exe(PeBuilder& exe);
// The frames of the player tips (1253, 1255), the second panel's background (2259), the duty
// mark picture, the bar's looks with a face per button and the calendar's pictures.
void office_files(GameInstallationPlan& plan);
void office_world(WorldBuilder& world);
void office_save(SaveBuilder& save);

}  // namespace qz::testkit::installation
