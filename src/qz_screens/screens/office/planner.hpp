// The planner dialogs (412, 413). Dialog 412 schedules one action (a talk, a meeting, a planned
// purchase, a youth action, a transfer offer or a bid) on a free day of the current week of the
// human's appointment planner, carries it out and records it; dialog 413 shows that week.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "qz_core/world/date.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz {
class Game;
}

namespace qz::screens::planner {

inline constexpr std::uint16_t kWeekCaption = 3811;
inline constexpr std::uint16_t kDays = 5034;
inline constexpr std::uint16_t kActionText = 5037;
inline constexpr std::uint16_t kNotepad = 5036;
inline constexpr std::uint16_t kPrematch = 6215;
inline constexpr std::uint64_t kOwnButton = 7;
inline constexpr std::uint8_t kModeAction = 2;
inline constexpr std::uint8_t kActionMeeting = 20;
inline constexpr std::uint8_t kActionTalk = 25;

// Dialog 413: removes the OK button, adds the navigation bar. `bar`: the x positions of the navigation-bar buttons.
void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// What the opening request of dialog 412 asks to schedule.
struct Schedule {
    std::uint16_t mode = 0;  // 2 a planner action, 1 a bid on an existing offer, else a new offer
    std::uint16_t fixed_day = 0;
    std::uint16_t player = 0;
    std::int16_t offer_value = 0;
    bool with_loan = false;
    bool show_text = false;
    std::uint16_t value = 0;
    std::uint16_t meeting_value = 0;
    std::uint8_t action = 0;
};

// The schedule a request carries: a talk (a player number), an action with its value, a transfer
// action, a meeting (club number and country); none for any other request.
std::optional<Schedule> schedule_of(const DialogArgs& args);

// Classic text 1778 with "%1" the day of the month and "%2" the month; empty without a date.
std::string date_text(const Game& game, const std::optional<Date>& date);

// The label of one planner day head (kind in bits 32..39, value in bits 0..31).
std::string day_label(const Game& game, const World* world, std::uint64_t head);

// Carries out the schedule on day `day` and records it in the human's appointment planner.
void commit(const Schedule& schedule, SharedState& state, std::int64_t day);

// Fills the week caption and the day labels; the days that can be chosen.
std::array<bool, 7> show_week(ScreenContext& context, View& view);

class ScheduleScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    const std::optional<Schedule>& schedule() const { return schedule_; }
    const std::array<bool, 7>& choosable() const { return choosable_; }

private:
    std::optional<Schedule> schedule_;
    std::array<bool, 7> choosable_{};
};

// The disable filter of dialog 413: every button but the notepad, help and, while a match lies
// within the week (`match_within_week`), the pre-match button; the navigation bar's items 15 and
// 19 on.
void overview_targets(ScreenContext& context, View& view);

// Dialog 413: the current week of the human's planner under the navigation bar (own button 7),
// with the notepad and the pre-match view (dialog 358 before a league match, 201 before another)
// as children. A navigation that opens a child closes the overview once that child answers done.
class OverviewScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

private:
    bool close_pending_ = false;
};

}  // namespace qz::screens::planner
