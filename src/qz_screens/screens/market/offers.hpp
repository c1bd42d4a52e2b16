// The running transfer offers of the world (dialog 25): one row per offer with the player, his
// club, what the selling club wants and the weekday of the negotiation. Offers in which a human
// club bids, and offers for the own club's players, stand out in red. A row approaches the
// selling club as the market list does; the right-click pop-up opens the player's information.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_core/players/transfers.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::market {

inline constexpr std::uint16_t kOffersList = 1313;

// The offers ordered by the position of their players, with the classic exchange sort: an entry
// moves into place c when c's player is a valid id and its own player's position (0 for an
// invalid id) is smaller.
void order_offers_by_position(const World& world, std::vector<transfers::TransferOffer>& offers);

// The price cell of an offer by its kind (1 the asking price, 3 the contract's last year, 4 a
// loan; any other kind "-").
std::string offer_price_cell(const ScreenContext& context, const transfers::TransferOffer& offer);

class OffersScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

private:
    bool popup_pending_ = false;
    std::uint16_t popup_player_ = 0;
    bool bid_pending_ = false;
    std::uint16_t bid_player_ = 0;
};

}  // namespace qz::screens::market
