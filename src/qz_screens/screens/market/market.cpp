/*
 * Holds what the market screens share: dialog patches, list and pop-up handling, and the rules for
 * approaching a player. row_player and show_popup turn a click into a player number;
 * approach_check gives the text id of a refusal or nothing; approach_listing opens a bid dialog or
 * goes straight to planner_request, which after_bid_dialog also leads to. BidScreen shows the
 * figures made by bid_dialog_request and answers only done or cancelled. Where a function returns
 * an optional transition, a refusal is a message dialog and an empty result means that nothing can
 * be opened.
 */
#include "qz_screens/screens/market/market.hpp"

#include <algorithm>
#include <utility>

#include "qz_core/finances/bank.hpp"
#include "qz_core/finances/finances.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/squad/player_dialogs.hpp"
#include "qz_screens/screens/squad/squad.hpp"

namespace qz::screens::market {
namespace {

using screen::control_index;
using screen::control_state;

constexpr std::int32_t kMarketDateYear = 2025;
// Asking prices of players are stored in steps of this size: a stored 150 means 1500000.
constexpr std::int64_t kPriceUnit = 10'000;
constexpr std::size_t kWatchFeeField = 84;
constexpr std::uint8_t kInfoEntry = 0;
constexpr std::uint8_t kWatchEntry = 5;
constexpr std::array<std::uint8_t, 1> kInfoOnly = {kInfoEntry};
constexpr std::array<std::uint8_t, 2> kInfoAndWatch = {kInfoEntry, kWatchEntry};
constexpr std::array<std::uint16_t, 2> kBidDialogs = {kSmallBidDialog, kBidDialog};

// The refusals of the approach rules.
constexpr std::uint16_t kOwnBidText = 2350;
constexpr std::uint16_t kSpecialContractText = 3135;
constexpr std::uint16_t kUnavailableText = 3077;
constexpr std::uint16_t kHasOfferText = 2512;
constexpr std::uint16_t kOwnPlayerText = 4307;
constexpr std::uint16_t kListedText = 2360;
constexpr std::uint16_t kNoMoneyForPriceText = 3071;
constexpr std::uint16_t kTooManyBidsText = 4237;
constexpr std::uint16_t kNoMoneyText = 4073;
constexpr std::uint16_t kSellerBusyText = 4963;
constexpr std::uint16_t kNoClubBusyText = 4181;
constexpr std::uint16_t kDayTakenText = 2503;
constexpr std::uint16_t kOwnSquadText = 3053;
constexpr std::uint16_t kWatchedAgainText = 3052;
constexpr std::uint16_t kWatchFullText = 2436;

constexpr std::uint8_t kSpecialBit = 0x80;
constexpr std::int64_t kUnavailableByte = 300;
constexpr std::uint8_t kHiddenStrengthBit = 0x40;

bool valid_player(const World& world, std::uint16_t player) { return player != 0 && player < world.players.size(); }

DialogTemplate* find_dialog(rch::DialogMap& dialogs, std::uint16_t number) {
    auto it = dialogs.find(number);
    return it == dialogs.end() ? nullptr : &it->second;
}

// The caption first, then (when asked for) the pop-up list right behind it.
void add_caption(rch::DialogMap& dialogs, std::uint16_t number, std::uint16_t caption, bool popup) {
    DialogTemplate* d = find_dialog(dialogs, number);
    if (d == nullptr) return;
    patches::insert_caption(*d, caption, d->title);
    // Position 1 exists because the caption has just gone in at 0. Both inserts move the controls
    // behind them, so the code here looks controls up by id and not by a fixed index.
    if (popup) d->controls.insert(d->controls.begin() + 1, popup_control());
}

std::optional<transfers::TransferListing> listing_of(const World& world, std::uint16_t player) {
    for (const transfers::TransferListing& l : transfers::transfer_list(world)) {
        // The listing's number is cast to the unsigned type of player, so that numbers above 32767
        // compare equal too. The first match wins.
        if (static_cast<std::uint16_t>(l.player) == player) return l;
    }
    return std::nullopt;
}

bool has_offer_bid_of(const World& world, std::uint16_t player, const OwnClub& own) {
    for (const transfers::TransferOffer& offer : transfers::transfer_offers(world)) {
        if (static_cast<std::uint16_t>(offer.player) != player) continue;
        for (const transfers::Bid& bid : offer.bids) {
            if (bid.country == own.country && bid.club == own.club) return true;
        }
    }
    return false;
}

Transition open_planner(args::PlannerEntry entry) { return transition::Open{CycleRequest{kPlannerDialog, entry}}; }

const Team* own_team(const ScreenContext& context) { return screen::active_club_record(context); }

std::uint16_t picture_of(const DialogControl& control) {
    const auto* button = control.kind.get<rch::ControlKind::Button>();
    return button != nullptr ? button->picture : 0;
}

// Either the picture or the id is enough. A control that is no button has picture 0 and can then
// match by id alone.
bool button_clicked(const DialogTemplate& d, const UiEvent& event, std::uint16_t picture, std::uint16_t id) {
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr || click->control >= d.controls.size()) return false;
    const DialogControl& c = d.controls[click->control];
    return picture_of(c) == picture || c.id == id;
}

}  // namespace

// Patches --------------------------------------------------------------------------------------

DialogControl popup_control() {
    DialogControl popup;
    popup.kind.payload = rch::ControlKind::PopupList{};
    popup.id = kPopupId;
    return popup;
}

void patch_dialog_287(rch::DialogMap& dialogs) { add_caption(dialogs, 287, kListCaption, true); }

void patch_dialog_462(rch::DialogMap& dialogs) { add_caption(dialogs, 462, kStarsCaption, false); }

void patch_dialogs_25_27_28(rch::DialogMap& dialogs) {
    add_caption(dialogs, 25, kMarketCaption, true);
    add_caption(dialogs, 27, kMarketCaption, true);
    add_caption(dialogs, 28, kMarketCaption, false);
}

void patch_dialogs_289_290(rch::DialogMap& dialogs) {
    add_caption(dialogs, 290, kMarketCaption, false);
    add_caption(dialogs, 289, kMarketCaption, false);
}

// Shared pieces --------------------------------------------------------------------------------

Manager* active_manager_record(SharedState& state) { return screen::current_manager(state); }

std::optional<OwnClub> own_club_key(const ScreenContext& context) {
    const Team* team = own_team(context);
    if (team == nullptr) return std::nullopt;
    return OwnClub{team->country(), static_cast<std::int16_t>(team->club_number())};
}

// The club word has the country in its low byte and the club in its high byte: 0x0C05 is country
// 5, club 12. A negative club number becomes a large word and matches nobody.
bool plays_for(const Player& player, const OwnClub& club) {
    const std::uint16_t word = player.club();
    return (word & 0xFF) == club.country && (word >> 8) == static_cast<std::uint16_t>(club.club);
}

std::int64_t own_credit_line(const ScreenContext& context) {
    const Team* team = own_team(context);
    if (team == nullptr) return 0;
    const World& world = *context.state.world;
    const auto deals = lookups::finance_entries(world);
    return qz::finances::bank_summary(*team, world.globals.finance_figures(), deals).credit_line();
}

int level_class(const World& world, std::uint8_t country, std::int16_t club) {
    return std::min(lookups::club_league_level(world, country, club), 2);
}

// Without a running game the start of the 2025 season stands in, so that contract values can still
// be worked out.
Date market_date(const SharedState& state) {
    return state.game ? qz::calendar::current_date(*state.game) : qz::calendar::season_start(kMarketDateYear);
}

std::optional<PlayerCells> player_cells(const ScreenContext& context, std::uint16_t player) {
    const BaseData* base = context.game.base().get();
    if (!context.state.world || base == nullptr) return std::nullopt;
    auto view = players::player_view(*context.state.world, *base, player);
    if (!view) return std::nullopt;
    // source is built from parts of view, so the cells are made before view is moved out. resize
    // then pads or cuts them to exactly 8.
    const squad::RowSource source{view->identity, view->contract, view->summary, player};
    std::vector<std::string> cells = squad::row_cells(context, source);
    cells.resize(8);
    return PlayerCells{std::move(cells), std::move(*view)};
}

std::array<std::uint16_t, 11> star_lineup(const World& world) {
    std::array<std::uint16_t, 11> out{};
    const auto stars = world.globals.stars_a();
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = static_cast<std::uint16_t>(stars[k]);
    return out;
}

// 0 stands for no contract to value: missing data, an unknown player or less than one year left.
std::int64_t contract_value_now(const ScreenContext& context, std::uint16_t player) {
    const SharedState& state = context.state;
    const BaseData* base = context.game.base().get();
    if (!state.world || base == nullptr || !valid_player(*state.world, player)) return 0;
    const auto view = players::player_view(*state.world, *base, player);
    if (!view || view->contract.contract_years_left < 1) return 0;
    const auto stars = star_lineup(*state.world);
    return squad::contract_value_of(context.game, *view, state.world->players[player], stars,
                                    view->contract.contract_years_left, market_date(state));
}

std::optional<std::uint16_t> row_player(const View& view, const DialogTemplate& dialog_template, std::uint16_t list_id,
                                        std::size_t row) {
    const auto* list = control_state<widget::List>(dialog_template, view, list_id);
    if (list == nullptr) return std::nullopt;
    // row counts from the top of the visible part: scrolled by 20, row 3 is entry 23. Values and
    // items are separate vectors, so the index is tested against both.
    const std::size_t at = row + list->first_row;
    if (at >= list->row_values.size() || at >= list->items.size()) return std::nullopt;
    return static_cast<std::uint16_t>(list->row_values[at]);
}

// Takes only a secondary click on a row of the given list. The pop-up is made visible last, after
// the player was found and point_at_target accepted the entries, so a failed step does not show
// it. The later item event does not name the player, so the caller has to keep the returned number
// for handle_info_popup or handle_info_watch_popup.
std::optional<std::uint16_t> show_popup(ScreenContext& context, View& view, const UiEvent& event,
                                        std::uint16_t list_id, std::span<const std::uint8_t> entries) {
    const DialogTemplate& d = context.dialog_template;
    const auto* click = std::get_if<ev::SecondaryClick>(&event);
    if (click == nullptr) return std::nullopt;
    const auto* row = std::get_if<element::Row>(&click->element);
    if (row == nullptr || control_index(d, list_id) != row->control) return std::nullopt;
    const auto player = row_player(view, d, list_id, row->row);
    if (!player || !hub::point_at_target(context, view, click->element, entries)) return std::nullopt;
    if (const auto popup = control_index(d, kPopupId); popup && *popup < view.states.size()) {
        view.states[*popup].hidden = false;
    }
    return player;
}

std::optional<std::uint16_t> show_info_popup(ScreenContext& context, View& view, const UiEvent& event,
                                             std::uint16_t list_id) {
    return show_popup(context, view, event, list_id, kInfoOnly);
}

// Hides the pop-up on whatever event comes in, so a click elsewhere dismisses it, and only then
// looks whether the event chose one of its items. An empty result means that nothing was chosen or
// that the dialog has no pop-up.
std::optional<std::size_t> close_popup(const ScreenContext& context, View& view, const UiEvent& event) {
    const auto popup = control_index(context.dialog_template, kPopupId);
    if (!popup || *popup >= view.states.size()) return std::nullopt;
    view.states[*popup].hidden = true;
    if (auto* list = view.states[*popup].as<widget::PopupList>()) list->position.reset();
    const auto* item = std::get_if<ev::Item>(&event);
    if (item == nullptr || item->control != *popup) return std::nullopt;
    return item->item;
}

Transition open_player_info(ScreenContext& context, const View& view, std::uint16_t list_id, std::uint16_t player) {
    SharedState& state = context.state;
    if (const auto* list = control_state<widget::List>(context.dialog_template, view, list_id)) {
        std::vector<std::uint16_t> players;
        players.reserve(list->row_values.size());
        // The numbers are handed over from the last row to the first: rows 5, 9, 12 become 12, 9,
        // 5. Rows scrolled out of view go in too.
        for (auto it = list->row_values.rbegin(); it != list->row_values.rend(); ++it) {
            players.push_back(static_cast<std::uint16_t>(*it));
        }
        state.player_numbers = std::move(players);
    } else {
        state.player_numbers.reset();
    }
    return transition::Open{CycleRequest{kInfoDialog, args::Number{player}}};
}

Transition handle_info_popup(View& view, ScreenContext& context, const UiEvent& event, std::uint16_t list_id,
                             std::uint16_t player) {
    if (close_popup(context, view, event) == std::optional<std::size_t>(0)) {
        return open_player_info(context, view, list_id, player);
    }
    return transition::Stay{};
}

Transition handle_info_watch_popup(View& view, ScreenContext& context, const UiEvent& event, std::uint16_t list_id,
                                   std::uint16_t player) {
    const auto item = close_popup(context, view, event);
    // Items count by their position in the pop-up: 0 opens the info dialog, 1 puts the player on
    // the watch list. An empty result equals neither and just stays.
    if (item == std::optional<std::size_t>(0)) return open_player_info(context, view, list_id, player);
    if (item == std::optional<std::size_t>(1)) return watch_player(context, player);
    return transition::Stay{};
}

// Rows, colours and values belong together by index; row_player reads the player from the values
// at the row's position. Selection and scroll position are reset because they would point into the
// old rows.
void set_list_rows(View& view, const DialogTemplate& dialog_template, std::uint16_t list_id,
                   std::vector<std::string> rows, std::vector<std::optional<Rgb>> colours,
                   std::vector<std::uint64_t> values) {
    auto* list = control_state<widget::List>(dialog_template, view, list_id);
    if (list == nullptr) return;
    list->items = std::move(rows);
    list->row_colours = std::move(colours);
    list->row_values = std::move(values);
    list->selected.reset();
    list->first_row = 0;
}

bool is_ok(const DialogTemplate& dialog_template, const UiEvent& event) {
    return button_clicked(dialog_template, event, 1272, 1);
}

bool is_cancel(const DialogTemplate& dialog_template, const UiEvent& event) {
    return button_clicked(dialog_template, event, 1260, 2);
}

Transition message(std::uint16_t text) { return transition::Open{CycleRequest{kMessageDialog, args::Text{text}}}; }

bool opens_bid_dialog(const Transition& transition) {
    const auto* open = std::get_if<transition::Open>(&transition);
    return open != nullptr && (open->request.dialog == kSmallBidDialog || open->request.dialog == kBidDialog);
}

// Approach rules -------------------------------------------------------------------------------

std::optional<std::uint16_t> approach_check(const ScreenContext& context, std::uint16_t player, CheckMode mode) {
    // The order of the tests decides which text the user sees when several refusals apply. An
    // empty result means no objection, but also no active club or an invalid player number, so it
    // does not prove that the player exists.
    const auto own = own_club_key(context);
    if (!own) return std::nullopt;
    const World& world = *context.state.world;
    if (has_offer_bid_of(world, player, *own)) return kOwnBidText;
    if (!valid_player(world, player)) return std::nullopt;
    const Player& p = world.players[player];
    if ((p.flags_591() & kSpecialBit) != 0) return kSpecialContractText;
    if (p.get_at<records::U8>(kUnavailableByte, "approach_check") != 0) return kUnavailableText;
    const auto listing = listing_of(world, player);
    if (mode == CheckMode::Other) {
        if (transfers::player_has_offer(world, static_cast<std::int16_t>(player))) return kHasOfferText;
        if (plays_for(p, *own)) return kOwnPlayerText;
        if (listing) return kListedText;
    }
    // The price of a listed player must be covered up to kLastDealDay. A stored price of 150 needs
    // 1500000: a credit line of 1400000 is refused, one of exactly 1500000 passes. Flag 2, a price
    // of 0 or a later day skips the test.
    if (mode == CheckMode::Offers && listing && listing->flag != 2 && p.asking_price() != 0 &&
        world.globals.season_day() <= kLastDealDay &&
        own_credit_line(context) < std::int64_t{p.asking_price()} * kPriceUnit) {
        return kNoMoneyForPriceText;
    }
    // Two counted bids still allow a third; with three the next is refused.
    if (transfers::count_recent_bids_of_club(world, own->country, own->club) > 2) return kTooManyBidsText;
    return std::nullopt;
}

// Takes one of two ways: any state but 1 opens a bid dialog, while state 1 goes to the planner
// after a test of the credit line.
std::optional<Transition> approach_listing(ScreenContext& context, std::uint16_t player,
                                           const transfers::TransferListing& listing) {
    if (listing.state != 1) {
        auto request = bid_dialog_request(context, player, listing);
        if (!request) return std::nullopt;
        return transition::Open{std::move(*request)};
    }
    // A listing in state 1 has no price of its own: the asking price of the record, or the
    // value of the contract, is what the club must be able to pay.
    std::int64_t required = 0;
    const SharedState& state = context.state;
    const BaseData* base = context.game.base().get();
    // required stays 0 when the flag is 2, data is missing, or the contract has no year left or is
    // in its last year after kLastDealDay. The test below then asks only for a credit line that is
    // not negative.
    if (listing.flag != 2 && state.world && state.game && base != nullptr && valid_player(*state.world, player)) {
        const auto view = players::player_view(*state.world, *base, player);
        const std::int32_t years = view ? view->contract.contract_years_left : 0;
        const bool last_season_over = years == 1 && state.world->globals.season_day() > kLastDealDay;
        if (years >= 1 && !last_season_over) {
            const std::uint16_t price = state.world->players[player].asking_price();
            required = price != 0 ? std::int64_t{price} * kPriceUnit : contract_value_now(context, player);
        }
    }
    if (own_credit_line(context) >= required) return planner_request(context, player, kListingMode);
    return message(kNoMoneyText);
}

std::optional<CycleRequest> bid_dialog_request(const ScreenContext& context, std::uint16_t player,
                                               const transfers::TransferListing& listing) {
    const SharedState& state = context.state;
    const BaseData* base = context.game.base().get();
    if (!state.world || !state.game || base == nullptr || !valid_player(*state.world, player)) return std::nullopt;
    const auto view = players::player_view(*state.world, *base, player);
    if (!view) return std::nullopt;
    const Date today = qz::calendar::current_date(*state.game);
    const auto stars = star_lineup(*state.world);
    const ValuationInput input =
        screen::contract_valuation_input(*view, state.world->players[player], stars, today);
    const std::int32_t years = std::max(view->contract.contract_years_left, 0);
    const PriceSuggestions s = base->rules.value.price_suggestions(input, years, today.month);
    args::MarketFigures figures;
    figures.value = player;
    // The order of the four figures is shared with two readers: BidScreen::open unpacks them as
    // asking, suggested, second and contract, and after_bid_dialog takes the suggestion from index
    // 1. The small dialog has no controls for the last two, hence the zeros.
    if (listing.state == 2) {
        figures.figures = {listing.asking_price, s.base_price, 0, 0};
        return CycleRequest{kSmallBidDialog, figures};
    }
    figures.figures = {listing.asking_price, s.raised_price, listing.second_amount, s.term_amount};
    return CycleRequest{kBidDialog, figures};
}

// Looks the listing up and prices it again, so a listing that has gone since the dialog opened
// gives an empty result. The credit line must be above the suggestion: 500000 against 500000 is
// refused, and a suggestion of 0 or less passes untested.
std::optional<Transition> after_bid_dialog(ScreenContext& context, std::uint16_t player) {
    if (!context.state.world) return std::nullopt;
    const auto listing = listing_of(*context.state.world, player);
    if (!listing) return std::nullopt;
    const auto request = bid_dialog_request(context, player, *listing);
    if (!request) return std::nullopt;
    const std::int32_t suggested = std::get<args::MarketFigures>(request->args).figures[1];
    if (suggested <= 0 || own_credit_line(context) > suggested) return planner_request(context, player, kBidMode);
    return message(kNoMoneyText);
}

args::PlannerEntry planner_entry(std::uint16_t offer_flag, std::uint16_t day, std::uint16_t player, std::uint16_t mode,
                                 bool first_flag, bool second_flag, std::uint8_t purpose) {
    args::PlannerEntry entry;
    entry.words = {offer_flag, day, player, mode};
    entry.bytes = {static_cast<std::uint8_t>(first_flag ? 1 : 0), static_cast<std::uint8_t>(second_flag ? 1 : 0), purpose,
                   0};
    return entry;
}

// Splits on whether the player already has an offer day. Without one, the bids counted for his
// club decide, and the planner opens with offer flag 0. With one, the planner opens on that day
// with flag 1, provided the day is in the current period and still free for the user's club.
std::optional<Transition> planner_request(const ScreenContext& context, std::uint16_t player, std::uint16_t mode) {
    if (!context.state.world) return std::nullopt;
    const World& world = *context.state.world;
    std::uint8_t country = 0;
    std::int16_t club = 0;
    if (valid_player(world, player)) {
        const std::uint16_t word = world.players[player].club();
        country = static_cast<std::uint8_t>(word & 0xFF);
        club = static_cast<std::int16_t>(word >> 8);
    }
    const bool has_club = country != 0;
    // A player without a club, or an invalid number, is counted under country 0 and club 0,
    // whatever the club byte held.
    if (!has_club) club = 0;
    const bool listing_mode = mode == kListingMode;
    const auto day = transfers::offer_day_for_player(world, static_cast<std::int16_t>(player));
    if (!day) {
        const int bids = transfers::count_recent_bids_of_club(world, country, club);
        // Three bids make a club busy in either mode. The difference is the player without a club:
        // listing mode does not stop him here, the other modes do from three bids on.
        if (listing_mode) {
            if (has_club && bids >= 3) return message(kSellerBusyText);
        } else if (bids > 2) {
            return message(has_club ? kSellerBusyText : kNoClubBusyText);
        }
        return open_planner(planner_entry(0, mode, player, mode, false, listing_mode, kRulePurpose));
    }
    if (listing_mode && !has_club) return std::nullopt;
    const int first = world.globals.period_start_day();
    const Team* own = own_team(context);
    // The period covers 14 days: starting at 100 it takes 100 to 113. extra_slot counts from 1
    // with 0 for none, so it must be tested before the subtraction below.
    if (*day < first || *day >= first + 14 || own == nullptr || own->extra_slot() == 0) return std::nullopt;
    const std::size_t slot = own->extra_slot() - 1u;
    // A day counts as planned when bits 32 to 39 of its entry head are not all zero. A slot past
    // the planners counts as not planned; a bid of the club on that day blocks it as well.
    const bool planned = slot < world.planners.size() && ((world.planners[slot].entry_head(*day) >> 32) & 0xFF) != 0;
    if (planned || transfers::club_has_bid(world, own->country(), static_cast<std::int16_t>(own->club_number()), *day)) {
        return message(kDayTakenText);
    }
    return open_planner(planner_entry(1, static_cast<std::uint16_t>(*day), player, mode, false, listing_mode, kRulePurpose));
}

// The check runs in mode Other, so listed players, players with an offer and the club's own are
// turned away. No day is fixed yet: offer flag and day go in as 0.
Transition approach_by_planner(const ScreenContext& context, std::uint16_t player, bool first_flag, bool second_flag) {
    if (const auto refusal = approach_check(context, player, CheckMode::Other)) return message(*refusal);
    return open_planner(planner_entry(0, 0, player, kApproachMode, first_flag, second_flag, kScreenPurpose));
}

// Success is silent, and so are the cases with nothing to do: no human with a club, player 0, or a
// club without an extra slot. The own squad is tested before the watch list is touched.
Transition watch_player(ScreenContext& context, std::uint16_t player) {
    SharedState& state = context.state;
    if (screen::current_club_human(state) == nullptr || player == 0) return transition::Stay{};
    if (const ClubOverview* own = screen::own_club_overview(std::as_const(state))) {
        for (const PlayerContractView& row : own->squad_contracts) {
            if (row.person_link == player) return message(kOwnSquadText);
        }
    }
    Team* team = screen::active_club_record_mut(context);
    if (team == nullptr || team->extra_slot() == 0) return transition::Stay{};
    switch (transfers::watch_player(*state.world, team->extra_slot() - 1u, player)) {
        case transfers::WatchResult::added: return transition::Stay{};
        case transfers::WatchResult::already_watched:
            // The fee is booked on every repeated try, before the message appears; a first entry
            // books nothing here.
            qz::finances::book(*team, kWatchFeeField, kWatchAgainFee);
            return message(kWatchedAgainText);
        case transfers::WatchResult::full: return message(kWatchFullText);
    }
    return transition::Stay{};
}

// Bid dialogs --------------------------------------------------------------------------------

namespace {

// BidScreen::open tests contract alone before it writes contract and second, so the two ids must
// be set together or be 0 together.
struct BidControls {
    std::uint16_t name = 0;
    std::uint16_t suggested = 0;
    std::uint16_t asking = 0;
    std::uint16_t contract = 0;  // 0: the dialog has none
    std::uint16_t second = 0;
};
constexpr BidControls kSmallBidControls{3957, 3955, 3956, 0, 0};
constexpr BidControls kBidControls{3951, 3948, 3949, 3950, 3952};

// The control's template text filled printf-style with one argument.
void fill_template(const DialogTemplate& d, View& view, std::uint16_t id, const std::string& argument) {
    const auto i = control_index(d, id);
    if (!i || *i >= view.states.size()) return;
    view.set_text_at(*i, finances::format_printf(d.controls[*i].text, {argument}));
}

}  // namespace

std::span<const std::uint16_t> BidScreen::dialogs() const { return kBidDialogs; }

// One screen serves both dialogs: view.dialog picks the set of ids, and the figures come ready
// made in the arguments. With arguments of another kind nothing is filled in.
void BidScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const auto* figures = std::get_if<args::MarketFigures>(&args);
    if (figures == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const BidControls& ids = view.dialog == kBidDialog ? kBidControls : kSmallBidControls;
    const auto& [asking, suggested, second, contract] = figures->figures;
    std::string name;
    if (context.state.world) name = lookups::player_name(*context.state.world, figures->value).value_or(std::string());
    fill_template(d, view, ids.name, name);
    fill_template(d, view, ids.suggested, money_text(game, suggested));
    // The suggestion and the contract figure are put into the control's own template text, while
    // asking and second replace the text whole.
    view.set_text(d, ids.asking, money_text(game, asking));
    if (ids.contract != 0) {
        fill_template(d, view, ids.contract, money_text(game, contract));
        view.set_text(d, ids.second, money_text(game, second));
    }
    if (auto* anim = control_state<widget::Anim>(d, view, kAnimId)) {
        const auto frames = squad::player_anim_frames();
        anim->frames.assign(frames.begin(), frames.end());
        anim->current = 0;
        anim->playing = true;
    }
    view.enable_all_targets(d);
}

// Neither answer changes the game here; a confirmed bid goes on only when the caller acts on Done.
Transition BidScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    if (is_ok(context.dialog_template, event)) return transition::Close{answer::Done{}};
    if (is_cancel(context.dialog_template, event)) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

}  // namespace qz::screens::market
