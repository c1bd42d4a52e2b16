// The training week (dialogs 346 and its companion 513, which shows the training settings as
// pictures), the unit chooser it opens for a cell of the week (362), and what the training
// screens share: the unit buttons and tables of the base data, laying a program's week into the
// club's schedule, and the list of the club's players.
//
// Every change to the club's training is made in the running game's club overview and mirrored
// at once into the world: the training word into the club's Team record, the six-week schedule
// into its Extra record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/players/training_plans.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz {
class Game;
}

namespace qz::screens::training {

inline constexpr std::uint16_t kWeekDialog = 346;
inline constexpr std::uint16_t kPictureWeekDialog = 513;
inline constexpr std::uint16_t kChooserDialog = 362;
inline constexpr std::uint16_t kEditorDialog = 350;
inline constexpr std::uint16_t kWeekCaption = 9926;
inline constexpr std::uint16_t kChooserCaption = 9927;
inline constexpr std::uint16_t kFirstCell = 3831;  // 21 cells: day d, unit u at 3831 + 3 d + u
inline constexpr std::uint16_t kProgramList = 5035;
inline constexpr std::uint16_t kPlayerList = 4427;
inline constexpr std::array<std::uint16_t, 3> kOwnFigures = {4419, 4420, 4421};
inline constexpr std::array<std::uint16_t, 3> kOpponentFigures = {4422, 4423, 4424};
inline constexpr std::array<std::uint16_t, 6> kOwnSettings = {4434, 4430, 4436, 4432, 4438, 4428};
inline constexpr std::array<std::uint16_t, 6> kOpponentSettings = {4435, 4431, 4437, 4433, 4439, 4429};
inline constexpr std::uint16_t kOpponentName = 4426;
inline constexpr std::uint16_t kOpponentCrest = 4440;
inline constexpr std::uint16_t kFirstSwitch = 4425;   // bit 11 of the training word
inline constexpr std::uint16_t kSecondSwitch = 4441;  // bit 12
inline constexpr std::uint16_t kSwitchButton = 6480;
inline constexpr std::uint16_t kChooserCancel = 3882;
inline constexpr std::uint16_t kFirstUnitButton = 35000;  // + 100 x group + item
inline constexpr std::uint64_t kOwnBarButton = 4;

inline constexpr std::uint16_t kWeekTitleText = 3653;
inline constexpr std::uint16_t kMatchDayText = 3215;
inline constexpr std::uint16_t kHalfDayText = 4943;
inline constexpr std::uint16_t kPastDayText = 4944;
inline constexpr std::uint16_t kNoPlayerText = 1091;
inline constexpr std::uint16_t kUnknownSettingsPicture = 2282;
inline constexpr std::uint8_t kUnknownSetting = 7;

// The base data's tables of the training screens, as the classic executable holds them with the
// training rules: the unit groups of the unit buttons (the group's word pair is its x and y, an
// item's bytes the index into the unit names and the unit value), the unit names (one classic
// text id per unit code, the first of the two 40-entry lists), the settings texts and pictures
// (seven each, one per settings value), the text of an unknown setting and the visibility table
// of the opponents' settings (31 entries per cost class).

// The classic text of a unit code; empty past the table.
std::string unit_name(const Game& game, std::uint8_t code);
// The text of settings value 0..6, the unknown text for 7; empty past the table.
std::string settings_text(const Game& game, std::uint8_t value);
// The graphic of settings value 0..6, 2282 for 7 and 0 past the table.
std::uint16_t settings_picture(const Game& game, std::uint8_t value);
// Whether setting `k` (0..5) of an opponent is shown: the visibility table's entry at
// cost class x 31 + (w + k) mod 30 is not 0, with w the world's luck value of the opponent's club
// number. An entry past the table reads 0.
bool setting_visible(const Game& game, std::uint8_t cost_class, std::int16_t luck, std::size_t k);

// A unit button's id gives back its group and item; none for an id below 35000.
struct UnitButton {
    std::size_t group = 0;
    std::size_t item = 0;
    friend bool operator==(const UnitButton&, const UnitButton&) = default;
};
std::uint16_t unit_button_id(std::size_t group, std::size_t item);
std::optional<UnitButton> unit_button(std::uint16_t id);
// The item of the base data's unit groups the button stands for (name index, unit value); none
// when the group or its item does not exist.
std::optional<std::array<std::uint8_t, 2>> unit_item(const Game& game, std::uint16_t id);
// Appends the unit buttons of group `group` with `items` items: item i is 100 x 13 pixels from
// (x, y + 12 i + i / 2).
void add_unit_buttons(DialogTemplate& dialog, std::size_t group, std::size_t items, float x, float y);
// Every unit button of the dialog shows the name of its unit (the name table's entry of the
// item's first byte) and can be pressed.
void show_unit_buttons(const Game& game, const DialogTemplate& dialog_template, View& view);

// The schedule operations: the program's 21 unit values go into row `row` (0 = the running
// week, 1..5 the weeks after it) of the active human's club schedule from day `weekday` on in
// row 0 (the days of the running week before it keep their units) and from day 0 in the later
// rows; then the club's training word and schedule are mirrored. Nothing without a running game,
// an active human with a club and the club's overview; nothing is mirrored without a world, the
// club's country (not of kind 2), its Team record, and the schedule not without an Extra record.
using ProgramUnits = std::array<std::uint8_t, ::qz::training::kUnitsPerProgram>;
void apply_to_club(SharedState& state, const BaseData* base, std::size_t row, const ProgramUnits& units,
                   std::uint32_t weekday);
// Row 0 from `weekday` on.
void apply_plan_to_club(SharedState& state, const BaseData* base, const ProgramUnits& units, std::uint32_t weekday);
// The Extra record of the active human's club (its Team record's 1-based Extra slot) under the
// same conditions; none without one.
Extra* club_extra_record(SharedState& state, const BaseData* base);
// The club's year planner: the one of its Team record's 1-based Extra slot in the second planner
// group; none for slot 0 or a slot past the group.
const Planner* club_planner(const World& world, const Team& team);
// Only the mirroring: the overview's training word into the club's Team record and its schedule
// into the club's Extra record, under the conditions above.
void mirror_club_training(SharedState& state, const BaseData* base);

// The club's players as the training screens list them: first a row for no player (player 0,
// classic text 1091), then the squad's players whose status days are below 8, by strength (the
// weakest first, squad order among equals), each as "name<TAB>position<TAB>strength". Empty
// without the active club's overview.
std::vector<std::pair<std::uint16_t, std::string>> club_player_list(const ScreenContext& context);

// Dialogs 346 and 513: removes the OK control, adds the navigation bar and inserts the caption
// 9926; dialog 362: inserts the caption 9927 (its title) and one unit button per item of each
// unit group, 100 x 13 pixels at the group's place, item i 12 i + i / 2 pixels further down.
// `bar`: the x positions of the navigation-bar buttons.
void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar, const BaseData* base);

// The training week (346, 513).
class TrainingWeekScreen final : public DialogScreen {
public:
    // A club met this week: the nation id (as the Team records hold it) and the club number.
    struct Opponent {
        std::uint16_t nation = 0;
        std::uint16_t club = 0;
        friend bool operator==(const Opponent&, const Opponent&) = default;
    };

    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const std::vector<Opponent>& opponents() const { return opponents_; }
    std::size_t page() const { return page_; }
    std::uint8_t cost_class() const { return cost_class_; }
    const std::vector<std::uint16_t>& players() const { return players_; }
    bool cell_enabled(std::size_t cell) const { return cell < cell_enabled_.size() && cell_enabled_[cell]; }

private:
    void refresh_week(ScreenContext& context, View& view);
    void show_opponent(ScreenContext& context, View& view) const;
    void fill_programs(ScreenContext& context, View& view) const;
    void save_switches(ScreenContext& context, const View& view) const;

    bool pending_ = false;
    std::uint8_t pending_day_ = 0;
    std::uint8_t pending_unit_ = 0;
    std::vector<Opponent> opponents_;
    std::size_t page_ = 0;
    std::vector<std::uint16_t> players_;
    std::uint8_t cost_class_ = 0;
    std::array<bool, 21> cell_enabled_{};
    bool editor_open_ = false;
    bool navigated_ = false;
};

// The unit chooser (362): a press on a unit button closes with the unit's value as the choice,
// control 3882 cancels.
class UnitChooserScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

// The abilities' names in Windows-1252, each with its index, for listing them by name: indices
// 0..8 of the goalkeepers' table, 0..15 of the field players' (text 0 past a table's end).
std::vector<std::pair<std::vector<std::uint8_t>, std::size_t>> ability_name_keys(const Game& game, bool goalkeeper);

}  // namespace qz::screens::training
