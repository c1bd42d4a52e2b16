// The friendlies dialog (72): up to ten offers of friendly matches for the current human's club
// on one day of the season, and the clubs of up to three other human managers that are free on
// that day. Picking an offer arranges the friendly and closes the dialog with done; the close
// buttons close it with cancel.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/matches/friendly.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz {
class Game;
}

namespace qz::screens::friendly {

inline constexpr std::uint16_t kOffers = 1666;
inline constexpr std::uint16_t kHumanClubs = 1675;
inline constexpr std::uint16_t kClose = 1679;
inline constexpr std::array<std::uint16_t, 3> kHumanNames = {1667, 1668, 1669};
inline constexpr std::size_t kMaxHumanClubs = 3;

// Dialog 72: caption control 9924 with the dialog's title at position 0.
void patch_dialog(rch::DialogMap& dialogs);

// The list row of one offer: club name, level (1, 2 or 3), venue text and fee, tab-separated.
std::string offer_row(const Game& game, const World& world, const ::qz::friendly::FriendlyOffer& offer);

// The human clubs free on `day`, in the world's order, without `own` (when given), at most three.
std::vector<std::pair<std::uint8_t, std::uint16_t>> free_human_clubs(
    const World& world, const CalendarTemplate& calendar, const std::optional<::qz::friendly::ClubPair>& own,
    std::int64_t day);

class FriendlyScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    const ::qz::friendly::ScreenState& state() const { return state_; }

private:
    ::qz::friendly::ScreenState state_;
    std::vector<std::size_t> row_order_;  // row i shows offer row_order_[i]
};

}  // namespace qz::screens::friendly
