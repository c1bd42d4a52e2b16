// The discipline dialogs of the office: the fine dialog 85 (fine a player, talk to him, set the
// club's discipline level), the bonus dialog 195 (for one player or the whole squad) and the fine
// result 392; and the helpers they share with the talk and duties screens (the active club's
// squad, a list of player names, refreshing the cached squad rows after a change).
//
// All of them act on the current human's club through the measures of `qz::discipline`; a
// missing running game, World, club or Team record makes an action do nothing.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::discipline {

inline constexpr std::uint16_t kCaptionId = 9924;

// The current human's club as the measures address it.
struct ActiveSquad {
    std::size_t manager_slot = 0;
    std::uint16_t country = 0;  // the Team record's country (the base data's nation id)
    std::uint16_t club = 0;
    std::vector<std::uint16_t> ids;  // the Team record's squad ids

    friend bool operator==(const ActiveSquad&, const ActiveSquad&) = default;
};

// None without a running game, a World, a current human with a club, his club's country in the
// base data, its Team record or his manager slot.
std::optional<ActiveSquad> active_club_squad(const Game& game, const SharedState& state);

// The club overview of the current human's club; none without a game, a club or an overview.
ClubOverview* current_club_overview(SharedState& state);

// The first control with the id that holds a list gets one item per id, the player's name (empty
// without a World). With `select` the first item whose id is `wanted` is selected; otherwise, or
// when no id matches, nothing is.
void fill_player_list(const DialogTemplate& dialog_template, View& view, const SharedState& state,
                      std::uint16_t control_id, std::span<const std::uint16_t> ids, bool select,
                      std::uint16_t wanted);

// After a measure changed players: every status row of the current club's overview whose player
// exists takes his status bits (587) again, and the line-up row at the same squad index his
// overall strength (630).
void refresh_squad_rows(SharedState& state);

class FineScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    // A `PersonRef` argument is the squad index of the hub row the dialog was opened from.
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

private:
    // Sets the level of option group 6196 and queues the message of a change.
    void apply_discipline_level(ScreenContext& context, const View& view);
    // The dialog closes once its queue is empty; the first queued dialog opens now.
    Transition finish();
    std::optional<std::uint16_t> selected_player(const ScreenContext& context, const View& view) const;

    std::vector<std::uint16_t> ids_;
    std::deque<CycleRequest> queue_;
    bool awaiting_answer_ = false;
    bool close_when_done_ = false;
};

class BonusScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

private:
    void show_amount(ScreenContext& context, View& view) const;

    std::vector<std::uint16_t> ids_;
    std::array<std::int32_t, 2> amounts_{};  // 0: whole squad, in thousands; 1: one player, in hundreds
    std::size_t mode_ = 1;
    bool done_ = false;
};

class FineResultScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    // Takes `FourNumbers`: the text id, the player, his first ability value before and after.
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

// The fill of the result bar: (width - 1) x value / 120 pixels for the value held to 0..120
// (0 when that product is below 120), and its graphic (2654 below 80, 2653 below 100, else 2655).
struct ResultBar {
    std::uint32_t fill = 0;
    std::uint16_t graphic = 0;

    friend bool operator==(const ResultBar&, const ResultBar&) = default;
};
ResultBar result_bar(std::int32_t width, std::int32_t value);

// Which of the two standard buttons a click hit: a picture button with the OK picture 1272 or id
// 1, or one with the Cancel picture 1260 or id 2.
enum class ButtonRole { None, Ok, Cancel };
ButtonRole button_role(const DialogTemplate& dialog_template, const UiEvent& event);

}  // namespace qz::screens::discipline
