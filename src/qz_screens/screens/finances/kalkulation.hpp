// The calculation: thirteen budget dialogs of the human's club, each showing a group of the
// season's planned amounts beside what has been booked so far. The finance statement (417) opens
// them by index; inside one, the navigation slider 5671 pages to the next or previous index.
//
// This file holds what all of them share (the index and its dialog table, paging, the caption,
// the common event handling, the dialog patch, the date and count texts) and the screen of the
// six dialogs that are nothing but rows of account values (446, 448, 450, 451, 457, 458).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "qz_core/world/date.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::kalkulation {

inline constexpr std::uint16_t kCaptionId = 9935;
inline constexpr std::uint16_t kNavigationSlider = 5671;
inline constexpr std::size_t kCalculations = 13;
// The choices a calculation dialog closes with when the manager pages.
inline constexpr std::uint64_t kNext = 6;
inline constexpr std::uint64_t kPrevious = 7;

// Inserts the caption control 9935 at position 0 of every calculation dialog the file has; the
// advertising, merchandise, ticket and sponsor dialogs get their title in it, the others an
// empty text that their screens fill.
void patch_dialogs(rch::DialogMap& dialogs);

// The dialog of calculation index 0..12; indexes 4 and 8 depend on the human's club (its
// merchandise kind, Team i8 at 2049, and bit 7 of Team byte 2130) when it is found. An index above
// 12 is a fault of the caller and ends the program.
std::uint16_t calculation_dialog(const ScreenContext& context, std::uint64_t index);
// The next (choice 6) or previous (any other choice) index; index 4 is skipped both ways while
// the human's club sells its merchandise through the partner dialog (Team i8 at 2049 >= 1).
std::uint64_t step_calculation(const ScreenContext& context, std::uint64_t index, std::uint64_t choice);

// The navigation slider 5671 at 1 of 0..2.
void set_navigation(const DialogTemplate& dialog_template, View& view);
// Whether a calculation dialog's close keeps what the manager chose: OK and paging do, cancel
// does not.
bool keeps_choices(const Transition& close);

// The caption (title, the human's names and club), the navigation slider at 1 of 0..2, and the
// listed controls hidden.
void prepare_view(const ScreenContext& context, View& view, std::span<const std::uint16_t> hidden);
// The event handling every paging calculation screen shares: OK and Cancel by picture and id, and
// the navigation slider; none lets the screen go on with its own handling.
std::optional<Transition> common_event(const DialogTemplate& dialog_template, const View& view,
                                       const UiEvent& event);

// Text 1777 with "%1" the day, "%2" the month (both unpadded) and "%3" the four-digit year.
std::string format_date(const Game& game, const Date& date);
// Texts 1081..1090 for 1 to 10; text 1587 with n for any other count.
std::string count_text(const Game& game, std::int64_t n);
// The first control with the id, when it is a button: disabled and captioned "---".
void blank_button(View& view, const DialogTemplate& dialog_template, std::uint16_t id);

// Dialogs 446, 448, 450, 451, 457 and 458: the plan and booked amounts of their account rows.
// The screen writes nothing into the world.
class AccountRowsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::kalkulation
