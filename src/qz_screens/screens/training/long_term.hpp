// The long-term training dialog (345) and the operations on the current human's week plan that
// the training screens share.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <vector>

#include "qz_core/world/shared_state.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::training::long_term {

inline constexpr std::uint16_t kDialog = 345;
inline constexpr std::uint16_t kCaptionId = 9928;
inline constexpr std::uint16_t kWeekList = 4407;
inline constexpr std::uint16_t kPageSwitch = 4403;
inline constexpr std::uint16_t kPrograms = 5035;
inline constexpr std::uint16_t kFileActions = 5652;
inline constexpr std::uint16_t kPlanOption = 4405;
inline constexpr std::uint16_t kPlanPlayer = 4406;
inline constexpr std::uint16_t kFirstLevel = 4408;  // three spin boxes to 4410
inline constexpr std::uint16_t kSwitch = 5344;      // on: bit 15 of the tactics word clear
inline constexpr std::uint16_t kSettingsButton = 4417;
inline constexpr std::uint16_t kPerformanceButton = 4418;
inline constexpr std::uint16_t kRoomsButton = 4890;
inline constexpr std::uint16_t kFillButton = 6465;
inline constexpr std::uint64_t kOwnBarButton = 3;

// Dialog 345: removes the OK control, caption 9928. `bar`: the x positions of the navigation-bar buttons.
void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// The week plan of the current human, one entry per week of the season (`week` counts from 0 at
// its first week). Each operation changes the running game's entry of that week and at once
// writes the changed entry as entry `week` of the human's Manager record, so that a save never
// holds a plan older than the one on screen; the week's mark, which only the record holds, is
// kept there. Nothing changes without a running game, a current human or a week inside his plan
// (a week of 50 or more); nothing is written without a world or a Manager record for his slot.

// The whole entry becomes `entry`.
void replace_plan_entry(SharedState& state, std::uint64_t week, const WeekPlan& entry);
// The entry names program `program_index` (0-based) of the human's programs: its program
// number becomes `program_index` + 1. `set_plan_program` is the same change.
void edit_plan_entry(SharedState& state, std::uint64_t week, std::uint64_t program_index);
void set_plan_program(SharedState& state, std::uint64_t week, std::uint64_t program_index);
// The entry names player `player` (0 = none).
void set_plan_player(SharedState& state, std::uint64_t week, std::uint16_t player);
// The player of a choice answer: the value when it fits 16 bits, else none (0).
void edit_plan_entry_from_answer(SharedState& state, std::uint64_t week, std::uint64_t value);
// The entry names no program.
void reset_plan_entry(SharedState& state, std::uint64_t week);

// The season's week plan, 25 weeks a page (dialog 345). The plan, the plan option, the levels
// and the plan player are written at once; the switch 5344 (bit 15 of the club's tactics word)
// and the tactics settings only when the screen is left through the navigation bar.
class LongTermTrainingScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    std::uint64_t page() const { return page_; }
    std::uint64_t selected_week() const { return selected_week_; }
    const std::vector<std::uint16_t>& player_ids() const { return player_ids_; }

private:
    void fill_weeks(ScreenContext& context, View& view);
    void fill_program_items(ScreenContext& context, View& view) const;
    void set_plan_player(ScreenContext& context, bool chosen, std::uint16_t player) const;
    void write_plan_choices(ScreenContext& context) const;
    void set_page(ScreenContext& context, View& view, std::uint64_t page);
    Transition choose_program(ScreenContext& context, View& view, std::size_t item);
    Transition fill_free_weeks(ScreenContext& context, View& view);
    Transition file_action(std::size_t item);
    void leave(ScreenContext& context) const;

    bool pending_choice_ = false;
    std::uint64_t choice_week_ = 0;
    std::vector<std::uint16_t> player_ids_;
    std::uint64_t page_ = 0;
    std::uint64_t selected_week_ = 0;
    std::uint8_t file_mode_ = 0;
    std::uint8_t file_step_ = 2;  // 2: no file action; 0: the question is open; 1: the file popup
    bool navigated_ = false;
    bool clear_asked_ = false;
    bool settings_open_ = false;
    std::optional<bool> switch_on_;  // the switch 5344 as read from the club at open, then flipped
};

}  // namespace qz::screens::training::long_term
