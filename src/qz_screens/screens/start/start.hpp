// The first dialogs of every run: the start menu (dialog 9) and the saved-games list (dialog 424),
// and the small operations that every dialog of the start and new-game family shares — OK and
// Cancel, option-group choices, the "%d"/"%s" placeholders of the manager's number and name, the
// alignment of column headings and the three-part date display.
//
// All of it works on the open dialog's `View` and template while the host holds the shared-state
// lock; nothing here blocks or talks to the game cycle except through the answer a screen returns.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/save.hpp"
#include "qz_screens/screens/start/start_menu.hpp"

namespace qz::screens::start {

inline constexpr std::uint16_t kSavedGamesDialog = 424;

// Date dialogs: texts and spin boxes of day, month and year.
inline constexpr std::uint16_t kDayText = 6197;
inline constexpr std::uint16_t kMonthText = 6198;
inline constexpr std::uint16_t kYearText = 6199;
inline constexpr std::uint16_t kDaySpin = 6200;
inline constexpr std::uint16_t kMonthSpin = 6201;
inline constexpr std::uint16_t kYearSpin = 6202;

// Saved-games dialog: the games and the details of the selected one.
inline constexpr std::uint16_t kSavedGamesList = 5144;
inline constexpr std::uint16_t kSavedGameDetails = 5146;

// --- Conventions of the start and setup dialogs ---

// A click on a picture button showing the OK picture (1272) or with control id 1.
bool is_ok(const DialogTemplate& dialog_template, const UiEvent& event);
// A click on a picture button showing the Cancel picture (1260) or with control id 2.
bool is_cancel(const DialogTemplate& dialog_template, const UiEvent& event);

// The index of the first control with that id.
std::optional<std::size_t> find_control(const DialogTemplate& dialog_template, std::uint16_t id);
// The first Options control whose style word is 0 (an option group).
std::optional<std::size_t> first_option_group(const DialogTemplate& dialog_template);
// The first Options control of any style.
std::optional<std::size_t> first_options(const DialogTemplate& dialog_template);
// The first Edit controls, in control order.
std::vector<std::size_t> edit_controls(const DialogTemplate& dialog_template);

// The choice a control's state holds: the selected item of an Options state (0 when none is
// selected), the value of a Bar; 0 for any other state or index.
std::uint64_t choice_of(const View& view, std::size_t index);
// Writes a choice back the same way; other states are left alone.
void set_choice(View& view, std::size_t index, std::uint64_t choice);
// Whether the dialog has an option group, and the choice of the first one.
std::optional<std::uint64_t> first_option_choice(const View& view, const DialogTemplate& dialog_template);

// Every control's own text from the dialog file with each "%d" replaced by `number` and then
// each "%s" by `text`, set as the text of its state (states that take no text are passed over).
void fill_placeholders(View& view, const DialogTemplate& dialog_template, std::uint64_t number,
                       std::string_view text);

// Lines the column stops of each TabText heading up with the nearest list below it.
void align_headings(View& view, const DialogTemplate& dialog_template);

// Every occurrence of `from` replaced, left to right, without looking again at what was put in.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

// The text with surrounding white space removed.
std::string trimmed(std::string_view text);

// --- Dates ---

struct DayMonthYear {
    std::int32_t day = 1;
    std::int32_t month = 1;
    std::int32_t year = 1970;
    friend bool operator==(const DayMonthYear&, const DayMonthYear&) = default;
};

// Days of the month; 31 for every month value outside 4, 6, 9, 11 and 2.
std::int32_t month_length(std::int32_t month, std::int32_t year);

// Cuts the day to the month's length and shows the date in the texts 6197..6199 and the spin
// boxes 6200..6202 (day 1..length, month 1..12, year 1900..first season year - 18). Returns the
// date as shown.
DayMonthYear date_dialog_clamp_day(View& view, const DialogTemplate& dialog_template, DayMonthYear date,
                                   std::int32_t first_season_year);

// --- Start menu (dialog 9) ---

void menu_open(ScreenContext& context, View& view);
Transition menu_event(ScreenContext& context, View& view, const UiEvent& event, bool flag);

class StartMenu final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

// --- Saved-games list (dialog 424) ---

// "name\tdd.mm.yyyy\tHH:MM" in local time.
std::string saved_game_list_row(const save::SaveEntry& entry);
// The first entry whose name equals `name` byte for byte.
std::optional<save::SaveEntry> collect_matching_entries(std::span<const save::SaveEntry> entries,
                                                        std::string_view name);
// Fills the details list 5146 for the game selected in list 5144 (listing the folder afresh).
void saved_game_rows(ScreenContext& context, View& view);
// Stores the selected game's name and closes with done; stays without a selection.
Transition choose_saved_game(ScreenContext& context, View& view);

void saved_games_open(ScreenContext& context, View& view);
Transition saved_games_event(ScreenContext& context, View& view, const UiEvent& event, bool flag);

class SavedGames final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::start
