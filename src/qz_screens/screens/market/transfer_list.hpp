// The transfer market (dialog 287): every player the clubs of the world have put on the transfer
// list, narrowed by region, mode and a minimum strength, with the money the own club may spend.
// A row of another club's player is approached (bid dialog, planner); a row of an own player is
// withdrawn from the list; the right-click pop-up opens his information or watches him. Region
// and mode are stored in the manager's record at once, the minimum strength when OK is clicked.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "qz_core/players/transfers.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::market {

inline constexpr std::uint16_t kListingList = 3937;
inline constexpr std::uint16_t kListingCount = 3936;
inline constexpr std::uint16_t kRegionCombo = 3939;
inline constexpr std::uint16_t kModeOptions = 5658;
inline constexpr std::uint16_t kStrengthSpin = 5660;
inline constexpr std::uint16_t kStrengthText = 5659;
inline constexpr std::uint16_t kSquadOptions = 3940;
inline constexpr std::uint16_t kMoneyText = 3941;

// The filter modes.
inline constexpr std::uint16_t kAllListings = 0;
inline constexpr std::uint16_t kNewListings = 1;
inline constexpr std::uint16_t kOwnListings = 2;

// The settings of the list, as the screen keeps them between openings.
struct TransferListState {
    std::vector<std::uint16_t> region_values;  // the code of each item of combo 3939
    bool popup_pending = false;
    std::uint16_t popup_player = 0;
    bool withdraw_pending = false;
    std::uint16_t withdraw_player = 0;
    bool bid_pending = false;
    std::uint16_t bid_player = 0;
    std::uint16_t region = 0;
    std::uint16_t mode = 0;
    std::uint16_t min_strength = 1;
    bool rebuild_after_return = false;
};

// Whether a listing passes the region filter `code` (0 all, 1..3 a level class of the simulated
// countries, 4..8 one simulated country, 9 the other countries; any other code passes all).
bool region_passes(const World& world, std::uint16_t code, const transfers::TransferListing& listing);

// The region items of combo 3939 with their codes.
std::vector<std::pair<std::string, std::uint16_t>> region_items(const ScreenContext& context);

// (Re)builds list 3937 and the count text 3936 from the filters.
void build_transfer_list(const TransferListState& state, const ScreenContext& context, View& view);

// What a click on the row of player `player` does.
Transition on_listing_click(TransferListState& state, ScreenContext& context, std::uint16_t player);

class TransferListScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const TransferListState& state() const { return state_; }

private:
    TransferListState state_;
};

}  // namespace qz::screens::market
