// The doping dialog (394) and the play-time dialog (158).
//
// The doping lab lists the active club's squad with each player's doping state; the manager
// chooses a preparation and an intensity, marks players and administers to all marked ones at
// once, or doses one player directly. A player may refuse (his mood drops); an accepted doping
// sets his doping state, books its cost on the club's accounts and may leave a trace found later.
// The doping rules themselves live in the simulation (qz_core/season/doping.hpp).
//
// The play-time dialog shows how long the game has been played: this run, the current game, all
// runs and the longest run, each as days and a clock time, and two counters of the play-time
// record; it refreshes itself once a second while it is open.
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

inline constexpr std::uint16_t kDopingDialog = 394;
inline constexpr std::uint16_t kDopingCaption = 9945;
inline constexpr std::uint16_t kSquadList = 4926;
inline constexpr std::uint16_t kIntensity = 4927;
inline constexpr std::uint16_t kPreparation = 4928;
inline constexpr std::uint16_t kAdministerButton = 4930;
inline constexpr std::uint16_t kMultiplayerButton = 5485;
// The mark column of the squad list: a click there marks or unmarks the player.
inline constexpr std::size_t kMarkColumn = 6;
// What one administering books on the club's doping item, plain and with high intensity.
inline constexpr std::int64_t kDopingPrice = 10'000;
inline constexpr std::int64_t kIntenseDopingPrice = 30'000;

// Dialog 394: caption 9945 with the dialog's title at the front.
void patch_dialog_394(rch::DialogMap& dialogs);

// Whether player p takes a doping: never without a running game or a world, for p = 0 or an id
// past the world's players; otherwise the candidate kind of his age today and the season decides
// with the current manager's detection limit.
bool player_accepts(const ScreenContext& context, std::uint16_t player);

// Gives player p the doping chosen in the dialog (one draw below 100 of the game's generator),
// books its price on the active club's current sheet and refreshes his line-up value in the
// club's overview. Nothing for a player outside the world's players.
void administer(ScreenContext& context, const View& view, std::uint16_t player);

class DopingScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

private:
    void fill(ScreenContext& context, View& view) const;
};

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
