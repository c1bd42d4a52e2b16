// The doping dialog (394) and the play-time dialog (158). The play-time dialog shows how long the
// game has been played: this run, the current game, all runs and the longest run, each as days
// and a clock time, and two counters of the play-time record; it refreshes itself once a second
// while it is open.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "qz_core/world/play_time.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::doping {

inline constexpr std::uint16_t kPlayTimeDialog = 158;
inline constexpr std::uint16_t kCaption = 9924;
// The (days, clock) controls of this run, this game, all runs and the longest run.
inline constexpr std::array<std::pair<std::uint16_t, std::uint16_t>, 4> kFigureControls = {
    {{2685, 2690}, {2686, 2691}, {2688, 2692}, {6411, 6412}}};
inline constexpr std::uint16_t kRunsControl = 2687;
inline constexpr std::uint16_t kKeptControl = 2689;

// Dialog 158: caption control.
void patch_dialog_158(rch::DialogMap& dialogs);

// Dialog 394: caption control.
void patch_dialog_394(rch::DialogMap& dialogs);

// The days text of a figure: empty for no day, classic text 1597 for one, text 1598 with its
// "%d" the number for more.
std::string days_text(const Game& game, std::uint32_t days);

class PlayTimeScreen final : public DialogScreen {
public:
    using Clock = std::function<Instant()>;

    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition tick(ScreenContext& context, View& view, float dt) override;
    bool ticks() const override { return true; }

    // The clock the figures are counted to (the steady clock unless a test sets another).
    void set_clock(Clock clock) { clock_ = std::move(clock); }
    float accumulated() const { return accumulated_; }

private:
    void refresh(ScreenContext& context, View& view) const;

    Clock clock_ = [] { return std::chrono::steady_clock::now(); };
    float accumulated_ = 0;
};

}  // namespace qz::screens::doping
