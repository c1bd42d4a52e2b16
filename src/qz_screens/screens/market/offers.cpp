/*
 * Fills dialog 25 with the world's transfer offers and lets the manager approach the selling club
 * from a row. Opening builds the rows and stores each player's id as the row value; a later click
 * reads that id back, finds the matching listing, checks whether an approach is refused and only
 * then starts it. Two pairs of flag and player id carry state between calls: one marks the next
 * event as the answer to the pop-up, the other lets the return from a bid dialog be followed up.
 */
#include "qz_screens/screens/market/offers.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/market/market.hpp"

namespace qz::screens::market {
namespace {

constexpr std::array<std::uint16_t, 1> kOffersDialogs = {25};
constexpr std::int16_t kHiddenKind = 2;
constexpr std::uint8_t kLowLeagueCountry = 14;
constexpr std::uint16_t kLowLeaguePriceText = 2609;
constexpr std::uint16_t kContractUntilText = 3069;
constexpr std::uint16_t kLoanText = 3070;
// From this season day on, a contract in its last year is shown as ending and no longer with its
// year.
constexpr std::uint16_t kFirstLateDay = 217;

bool valid_player(const World& world, std::int16_t player) {
    return player > 0 && static_cast<std::size_t>(player) < world.players.size();
}

// An invalid id counts as position 0, so its offer sorts ahead of players with a greater position.
std::uint8_t position_of(const World& world, std::int16_t player) {
    return valid_player(world, player) ? static_cast<std::uint8_t>(world.players[static_cast<std::size_t>(player)].position())
                                       : 0;
}

}  // namespace

// The exchange sort is not stable, so replacing it with a library sort would change the row order.
// Positions 3 (first), 3 (second), 1 become 1, 3 (second), 3 (first), because the swap throws the
// first entry to the end.
void order_offers_by_position(const World& world, std::vector<transfers::TransferOffer>& offers) {
    for (std::size_t c = 0; c < offers.size(); ++c) {
        for (std::size_t i = c + 1; i < offers.size(); ++i) {
            if (valid_player(world, offers[c].player) &&
                position_of(world, offers[i].player) < position_of(world, offers[c].player)) {
                std::swap(offers[c], offers[i]);
            }
        }
    }
}

std::string offer_price_cell(const ScreenContext& context, const transfers::TransferOffer& offer) {
    const Game& game = context.game;
    const World& world = *context.state.world;
    if (!valid_player(world, offer.player)) return "-";
    const Player& p = world.players[static_cast<std::size_t>(offer.player)];
    switch (offer.value) {
        case 1: {
            const std::uint16_t club = p.club();
            // The club word holds the country in its low byte and the club number in its high
            // byte.
            const auto country = static_cast<std::uint8_t>(club & 0xFF);
            if (country == kLowLeagueCountry && level_class(world, country, static_cast<std::int16_t>(club >> 8)) == 2) {
                return game.text(kLowLeaguePriceText);
            }
            // The price is kept in units of 10,000 and widened before the multiplication: 250 is
            // shown as 2,500,000.
            return money_text(game, std::int64_t{p.asking_price()} * 10'000);
        }
        case 3: {
            const int year = world.globals.season_year();
            // The low 12 bits of the contract word are the year it runs to. In season year 2001,
            // 2003 leaves 2 years and shows "(2003)"; 2002 shows "(2002)" only before day 217, and
            // 2001 or earlier gives the ending text.
            const int years = (p.contract_word() & 0x0FFF) - year;
            if (years > 0 && (world.globals.season_day() < kFirstLateDay || years > 1)) {
                return game.text(kContractUntilText) + " (" + std::to_string(year + years) + ")";
            }
            return game.text(kContractEndsText);
        }
        case 4: return game.text(kLoanText);
        default: return "-";
    }
}

std::span<const std::uint16_t> OffersScreen::dialogs() const { return kOffersDialogs; }

void OffersScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    popup_pending_ = false;
    view.set_text(d, kMarketCaption, d.title);
    if (!context.state.world) return;
    const World& world = *context.state.world;
    const Game& game = context.game;
    const auto own = own_club_key(context);
    std::vector<OwnClub> humans;
    for (const Manager* m : lookups::active_managers(world)) {
        humans.push_back(OwnClub{static_cast<std::uint8_t>(m->club_country()), static_cast<std::int16_t>(m->club_number())});
    }
    std::vector<transfers::TransferOffer> offers = transfers::transfer_offers(world);
    order_offers_by_position(world, offers);

    std::vector<std::string> rows;
    std::vector<std::optional<Rgb>> colours;
    std::vector<std::uint64_t> values;
    // Rows, colours and values are parallel, so an offer must be skipped before the first of the
    // three is filled.
    for (const transfers::TransferOffer& offer : offers) {
        if (offer.value == kHiddenKind) continue;
        const auto player = static_cast<std::uint16_t>(offer.player);
        const auto cells = player_cells(context, player);
        if (!cells) continue;
        const Player& p = world.players[player];
        const auto country = static_cast<std::uint8_t>(p.club() & 0xFF);
        const auto club = static_cast<std::int16_t>(p.club() >> 8);
        std::string row;
        for (std::size_t k = 0; k < 4; ++k) row += cells->cells[k] + '\t';
        row += std::to_string(level_class(world, country, club) + 1) + '\t';
        row += cells->cells[6] + '\t';
        row += game.club_name(country, club, &world) + '\t';
        row += offer_price_cell(context, offer) + '\t';
        // A negative day means that no day is set. Otherwise the remainder picks the weekday text:
        // day 16 gives 16 % 7 = 2, the third one.
        row += offer.day < 0 ? game.text(kNoDayText)
                             : game.text(static_cast<std::uint16_t>(kFirstWeekdayText + offer.day % 7));
        rows.push_back(std::move(row));

        // A bid by the club of any active manager counts, not only one by the manager at the
        // screen.
        const bool human_bid = std::any_of(offer.bids.begin(), offer.bids.end(), [&](const transfers::Bid& bid) {
            return std::find(humans.begin(), humans.end(), OwnClub{bid.country, bid.club}) != humans.end();
        });
        const bool own_player = own && plays_for(p, *own);
        colours.push_back(human_bid || own_player ? std::optional<Rgb>(kOwnRow) : std::nullopt);
        values.push_back(player);
    }
    set_list_rows(view, d, kOffersList, std::move(rows), std::move(colours), std::move(values));
    view.enable_all_targets(d);
}

Transition OffersScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    // This comes first because the event after a pop-up belongs to it, even if it would otherwise
    // mean OK or a row. The exchange clears the flag, so just one event is taken this way.
    if (std::exchange(popup_pending_, false)) return handle_info_popup(view, context, event, kOffersList, popup_player_);
    if (is_ok(d, event)) return transition::Close{answer::Done{}};
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        if (screen::control_index(d, kOffersList) != row->control || !context.state.world) return transition::Stay{};
        const auto* list = screen::control_state<widget::List>(d, view, kOffersList);
        if (list == nullptr || !list->selected || *list->selected >= list->row_values.size()) return transition::Stay{};
        const auto player = static_cast<std::uint16_t>(list->row_values[*list->selected]);
        // The listing is looked up afresh at the click; a player who is not listed leaves the
        // dialog as it is.
        const auto listings = transfers::transfer_list(*context.state.world);
        const auto listing = std::find_if(listings.begin(), listings.end(), [&](const transfers::TransferListing& l) {
            return static_cast<std::uint16_t>(l.player) == player;
        });
        if (listing == listings.end()) return transition::Stay{};
        if (const auto refusal = approach_check(context, player, CheckMode::Offers)) return market::message(*refusal);
        Transition t = approach_listing(context, player, *listing).value_or(transition::Stay{});
        // The flag is set only when the transition really opens a bid dialog, so the return from a
        // mere message is not taken for a finished bid.
        bid_pending_ = opens_bid_dialog(t);
        bid_player_ = player;
        return t;
    }
    if (const auto player = show_info_popup(context, view, event, kOffersList)) {
        popup_pending_ = true;
        popup_player_ = *player;
    }
    return transition::Stay{};
}

Transition OffersScreen::returned(ScreenContext& context, View&, const CycleAnswer& answer) {
    // The flag is cleared whatever the answer, so a cancelled bid cannot be followed up by a later
    // return.
    if (std::exchange(bid_pending_, false) && std::holds_alternative<answer::Done>(answer)) {
        if (auto t = after_bid_dialog(context, bid_player_)) return *t;
    }
    return transition::Stay{};
}

}  // namespace qz::screens::market
