// The manager's office hub (dialogs 147, 429, 302) and the frame that the office screens share:
// the caption line at the top, the navigation bar across the bottom, the popup menu over a
// line-up place or a list row, and the texts of the caption, dates and position names.
//
// Navigation never opens an office dialog itself: a screen that navigates closes with an answer
// that tells the game cycle which dialog to ask for next, so every screen of the bar is a root.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "qz_core/world/date.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz {
struct LineupRules;
struct LineupPlayer;
struct SquadEntry;
struct TipContent;
}

namespace qz::screens::hub {

inline constexpr std::uint16_t kNavigationBarId = 9930;
inline constexpr std::uint16_t kHubCaptionId = 9920;
inline constexpr std::uint16_t kPopupMenuId = 9950;

inline constexpr std::uint64_t kContinueButton = 18;
inline constexpr std::uint64_t kButtons = 19;

// The entry kinds of the popup menu 9950; a code above 5 reads as `Watch`.
enum class HubEntryKind : std::uint8_t { Info = 0, Talk = 1, Blank = 2, Bonus = 3, Fine = 4, Watch = 5 };
HubEntryKind entry_kind(std::uint8_t code);
std::uint16_t entry_text_id(HubEntryKind kind);
std::string_view debug_name(HubEntryKind kind);

// The dialog a switching button asks for; none for button 15, continue and numbers past the bar.
std::optional<std::uint16_t> button_dialog(std::uint64_t button);

// Appends the navigation bar: control 9930, a bar (kind 17) over (0, 448)-(640, 480) with one
// 32-pixel-wide button per x position of `bar`.
void add_navigation_bar(rch::DialogTemplate& dialog, std::span<const std::uint16_t> bar);

// Dialogs 147, 429 and 302: removes the OK button; adds the caption control 9920, the popup menu
// 9950 (147, 429) and the navigation bar 9930. On 147 the line-up and substitute places become
// tips placed by the first formation of `rules` (all at the origin without one); on 429 they
// become images. A dialog missing from the map is skipped.
void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar, const LineupRules* rules);

// Dialog 218: removes the OK button, inserts the caption 9935 at position 0 and appends the
// navigation bar.
void patch_dialog_218(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// Dialog 404: removes the OK button, adds an empty caption 9935 and the navigation bar; the
// contact dialogs it opens get their titles as caption 9935.
void patch_dialog_404(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// Whether entry `entry` of the office navigation (a bar button, an office button, a menu item) is
// closed to the current human now: always without a running game or current human; for a
// manager without a club where the base data closes the entry to such managers; on the last day
// of a game week for 3 and 5; while the season flag is set (not 0) for 8..13 and 15; and 15
// while the manager's value that allows it is 0. The one rule of the bar, the office buttons
// and the office menu.
bool entry_closed(const Game& game, const SharedState& state, std::uint64_t entry);

// Fills the bar state of control 9930: the screen's own button as the current one, which
// buttons are closed (`entry_closed`) and the labels. Changes nothing without a control 9930
// holding a bar.
void set_navigation_bar(ScreenContext& context, View& view, std::uint64_t own_button);

// A click on item `button` of the bar: continue ends the office turn when the club's plan holds
// entries (else the question pop-up with text 3238), the own button stays, a switching button
// closes with a switch to its dialog, any other button logs that it is not built and stays.
Transition navigate(ScreenContext& context, View& view, std::uint64_t button, std::uint64_t own_button);

// "{title} {first name} {surname} ({club}), {date}", without the bracket for a manager without a
// club the base data holds; empty without a current human.
std::string caption_text(const Game& game, const SharedState& state, std::string_view title);

// Classic text 1997 with "%1" the day, "%2" the month and "%3" the four-digit year.
std::string date_text(const Game& game, const Date& date);
// The same from a packed date (day in bits 0..7, month 8..15, year 16..31), the year in two digits.
std::string packed_date_text(const Game& game, std::uint32_t packed);

// Classic text 1431 with its "%s" filled in turn by text `text_id`, the manager's first name,
// surname, club name and nothing; trailing white space removed; empty without a current human.
std::string manager_heading(const Game& game, const SharedState& state, std::uint16_t text_id);

// The classic name of a position class; empty past the table or without the text.
std::string position_text(const Game& game, std::uint8_t position_class);

// Opens the popup menu 9950 over the target the event's element names, with the texts of the
// entry kinds (codes) in order. False when the element has no target or the dialog no 9950.
bool point_at_target(ScreenContext& context, View& view, const ElementRef& hit, std::span<const std::uint8_t> kinds);

}  // namespace qz::screens::hub
