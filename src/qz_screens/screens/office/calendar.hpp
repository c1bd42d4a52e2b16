// The calendar dialogs of the week (1000-1004). The game cycle asks for dialog 1000 + n (n the
// human managers with a club, at most 4) before the days of a week and again after every day.
// The calendar shows one panel per such manager and seven day markers that appear as the days
// pass; the user does nothing in it: it closes itself 0.3 s after it was shown or refreshed.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::calendar {

inline constexpr std::uint16_t kFirstDialog = 1000;
inline constexpr std::uint16_t kLastDialog = 1004;
inline constexpr std::uint16_t kFirstMarker = 9900;
inline constexpr std::size_t kMarkers = 7;
// How long the calendar stays after it was shown or refreshed.
inline constexpr float kShowSeconds = 0.3f;

// Builds the calendar dialogs 1000-1004 from the classic dialogs 2 (the frame) and 460 (one
// manager's panel, copied once per panel) and appends the day markers 9900-9906. Nothing is
// built when either classic dialog is missing.
void patch_dialogs(rch::DialogMap& dialogs);

bool is_calendar_dialog(std::uint16_t dialog);

// Text 2843 (home) or 2844 (away) with its "%s" the club's name from the base data.
std::string fixture_line(const Game& game, bool home, std::uint64_t country, std::uint64_t club);

// Writes every text and picture of the panels and the day's note (not the frame picture and the
// markers). Manager k with a club fills the k-th occurrence of each panel control.
void fill_panels(View& view, const DialogTemplate& dialog_template, const Game& game, const GameState& game_state,
                 const World* world);

class CalendarScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    // The cycle's next request after a day: shows the markers of the days passed since opening,
    // refreshes the panels and restarts the wait. Always taken.
    bool message(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition tick(ScreenContext& context, View& view, float dt) override;
    bool ticks() const override { return true; }

private:
    std::uint64_t day_ = 0;
    float timer_ = 0;
};

}  // namespace qz::screens::calendar
