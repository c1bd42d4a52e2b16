/*
 * Filters the world's transfer listings into the rows of the market list and turns clicks on them
 * into approaches or withdrawals. The filters sit in one TransferListState: open() loads them from
 * the manager's record, event() changes them, and build_transfer_list() reads them whenever rows
 * are made anew. A row carries its player's number as value, which a click hands to
 * on_listing_click(). That method may open another dialog, so it leaves pending flags in the
 * state, and returned() consumes them to finish the withdrawal, the bid or the rebuild.
 */
#include "qz_screens/screens/market/transfer_list.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/market/market.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/squad/squad.hpp"

namespace qz::screens::market {
namespace {

using screen::control_index;
using screen::control_state;
using screen::replace_first;

constexpr std::array<std::uint16_t, 1> kTransferListDialogs = {287};
constexpr std::uint16_t kSquadListDialog = 216;
// Upper end of the strength filter, used for the spin's range as well as for clamping stored and
// entered values.
constexpr std::uint16_t kMaxStrength = 13;
// The simulated countries take the codes from here on: region_items() gives the country at
// one-based place j the code j + 3, and region_passes() reads codes 4 to 8 the same way.
constexpr std::uint16_t kFirstSimulatedCode = 4;
constexpr std::uint16_t kOtherCountriesCode = 9;
constexpr std::int32_t kMaxYearsShown = 127;

constexpr std::uint16_t kAllRegionsText = 2345;
constexpr std::uint16_t kFirstLevelText = 2346;  // 2346..2348: level classes 0..2
constexpr std::uint16_t kOtherCountriesText = 2349;
constexpr std::uint16_t kNewText = 2178;
constexpr std::uint16_t kContractYearText = 2217;
constexpr std::uint16_t kPriceText = 2218;
constexpr std::uint16_t kPriceAndSecondText = 2219;
constexpr std::uint16_t kLoanOnlyText = 4806;
constexpr std::uint16_t kNoListingText = 2392;
constexpr std::uint16_t kOneListingText = 2393;
constexpr std::uint16_t kOfferedText = 3217;
constexpr std::uint16_t kOtherwiseListedText = 3190;
constexpr std::uint16_t kWithdrawText = 4072;

constexpr std::array<std::uint8_t, 2> kListPopupEntries = {0, 5};  // Info, Watch
// Used when the template gives the list no row height above zero, so show_rows() does not divide
// by zero.
constexpr float kDefaultRowHeight = 14;

// A listing new to the list: on it for less than a week (16-bit signed, as the days are kept).
bool is_new(std::int16_t listing_day, std::uint16_t today) {
    // A player listed on day 10 counts as new up to and including day 16, since 10 + 6 >= 16; on
    // day 17 he no longer does.
    return static_cast<std::int16_t>(listing_day + 6) >= static_cast<std::int16_t>(today);
}

// The first offer row's day of every player with one.
std::unordered_map<std::int16_t, std::int16_t> offer_days(const World& world) {
    // emplace() leaves an existing entry alone, so with several offers for one player the day of
    // the earliest row in the offer table stays. Assigning through the index operator would keep
    // the last one instead.
    std::unordered_map<std::int16_t, std::int16_t> days;
    for (const transfers::TransferOffer& offer : transfers::transfer_offers(world)) days.emplace(offer.player, offer.day);
    return days;
}

// The order of the tests decides the cell: an ending contract hides any price, a price (state 2 or
// 3) comes before the loan-only text, and the year the contract runs to is what remains. With
// season year 2000 and two years left, that last case ends in " (2002)".
std::string price_cell(const Game& game, const transfers::TransferListing& listing, std::int32_t years,
                       std::uint16_t today, std::uint16_t year) {
    // A last contract year counts as ending once the final deal day has passed; on that day itself
    // the price or year is still shown.
    if (years == 0 || (years == 1 && today > kLastDealDay)) return game.text(kContractEndsText);
    if (listing.state == 2) return replace_first(game.text(kPriceText), "%s", money_text(game, listing.asking_price));
    if (listing.state == 3) {
        return replace_first(game.text(kPriceAndSecondText), "%s", money_text(game, listing.asking_price));
    }
    if (listing.flag == 2) return game.text(kLoanOnlyText);
    return game.text(kContractYearText) + " (" + std::to_string(year + years) + ")";
}

// The list's rows, their colours and players; the rows shown keep their scroll position as far
// as the new rows allow.
void show_rows(const DialogTemplate& d, View& view, std::uint16_t id, std::vector<std::string> rows,
               std::vector<std::optional<Rgb>> colours, std::vector<std::uint64_t> values) {
    // A dialog without this control, or a view without a list state for it, is left untouched.
    const auto i = control_index(d, id);
    if (!i || *i >= view.states.size()) return;
    auto* list = view.states[*i].as<widget::List>();
    if (list == nullptr) return;
    const auto* kind = d.controls[*i].kind.get<rch::ControlKind::List>();
    const float row_height = kind != nullptr && kind->row_height > 0 ? static_cast<float>(kind->row_height) : kDefaultRowHeight;
    const float height = d.controls[*i].rect.bottom - d.controls[*i].rect.top;
    const auto visible = static_cast<std::size_t>(std::max(0.0f, std::floor(height / row_height)));
    // Must be worked out before rows is moved from below. A list 140 high with rows of 14 shows 10
    // of them; with 25 rows the last sensible first row is 15, so an old position of 20 becomes 15
    // and one of 8 stays. When everything fits, the limit is 0.
    const std::size_t last_first = rows.size() > visible ? rows.size() - visible : 0;
    list->items = std::move(rows);
    list->row_colours = std::move(colours);
    list->row_values = std::move(values);
    // The old selection is an index into the former rows and could point at a different player
    // now, so it is dropped.
    list->selected.reset();
    list->first_row = std::min(list->first_row, last_first);
}

// Text 3936: the count of the whole list, whatever the filters show.
void show_count(const Game& game, const DialogTemplate& d, View& view, std::size_t count) {
    const auto i = control_index(d, kListingCount);
    if (!i || *i >= view.states.size()) return;
    if (count == 0) {
        view.set_text_at(*i, game.text(kNoListingText));
    } else if (count == 1) {
        view.set_text_at(*i, game.text(kOneListingText));
    } else {
        // The pattern comes from the template and not from the view, whose text has lost its "%d"
        // after the first count was put in.
        view.set_text_at(*i, replace_first(d.controls[*i].text, "%d", std::to_string(count)));
    }
}

}  // namespace

bool region_passes(const World& world, std::uint16_t code, const transfers::TransferListing& listing) {
    const Globals& g = world.globals;
    const int country = listing.country;
    switch (code) {
        case 0: return true;
        case 1:
        case 2:
        // Codes 1 to 3 stand for level classes 0 to 2, and clubs of countries that are not active
        // never match, whatever their class.
        case 3: return g.is_active_country(country) && level_class(world, listing.country, listing.club) == code - 1;
        case 4: return country == g.main_country();
        case 5:
        case 6:
        case 7:
        // The count is tested first so that the index stays inside the filled entries: code 6
        // needs at least two extra countries and then compares with entry 1. With fewer, the code
        // matches no listing.
        case 8: return g.extra_country_count() >= code - 4 && country == g.extra_countries()[code - 5];
        case 9: return !g.is_active_country(country);
        default: return true;
    }
}

std::vector<std::pair<std::string, std::uint16_t>> region_items(const ScreenContext& context) {
    const Game& game = context.game;
    std::vector<std::pair<std::string, std::uint16_t>> items;
    items.emplace_back(game.text(kAllRegionsText), 0);
    // The codes 1 to 3 pushed here are the ones region_passes() turns back into level classes by
    // subtracting one.
    for (std::uint16_t k = 0; k < 3; ++k) items.emplace_back(game.text(static_cast<std::uint16_t>(kFirstLevelText + k)), k + 1);
    if (context.state.world) {
        const World& world = *context.state.world;
        const BaseData* base = game.base().get();
        const int further = world.globals.extra_country_count();
        // Place 1 gets code 4, which region_passes() compares with the main country, hence the + 1
        // on the number of extra countries. With two extra countries j runs from 1 to 3 and yields
        // codes 4, 5 and 6; five places is the ceiling, as code 9 is taken by the other countries
        // and 4 to 8 are all there is between.
        for (int j = 1; j <= 5 && j <= further + 1; ++j) {
            const std::uint16_t nation = world.countries.country_at_one_based(j);
            // Without base data the item is still added with an empty name, so that the codes keep
            // their places.
            items.emplace_back(base != nullptr ? std::string(base->nation_name(nation)) : std::string(),
                               static_cast<std::uint16_t>(j + kFirstSimulatedCode - 1));
        }
    }
    items.emplace_back(game.text(kOtherCountriesText), kOtherCountriesCode);
    return items;
}

// Works from the state alone and not from the controls, so callers must update the state first.
// Without a world, a game or base data the list and the count keep what they had.
void build_transfer_list(const TransferListState& state, const ScreenContext& context, View& view) {
    const SharedState& shared = context.state;
    const BaseData* base = context.game.base().get();
    if (!shared.world || !shared.game || base == nullptr) return;
    const Game& game = context.game;
    const World& world = *shared.world;
    const DialogTemplate& d = context.dialog_template;

    const auto own = own_club_key(context);
    std::vector<std::uint16_t> watched;
    // Slot 0 means that the club has no watch list; the lists themselves are counted from zero,
    // hence the - 1.
    if (const Team* team = screen::active_club_record(context); team != nullptr && team->extra_slot() != 0) {
        watched = transfers::watch_list_entries(world, team->extra_slot() - 1u);
    }
    std::vector<transfers::TransferListing> listings = transfers::transfer_list(world);
    // Taken before any filter, because show_count() reports the whole list and not the rows left
    // over.
    const std::size_t all = listings.size();
    transfers::sort_listings(listings);
    const auto days = offer_days(world);

    const std::uint16_t today = world.globals.season_day();
    const std::uint16_t year = world.globals.season_year();
    const Date date = qz::calendar::current_date(*shared.game);

    // The three vectors run in parallel: every listing that passes the filters adds one entry to
    // each, and a skipped one must leave before the first push.
    std::vector<std::string> rows;
    std::vector<std::optional<Rgb>> colours;
    std::vector<std::uint64_t> values;
    for (const transfers::TransferListing& l : listings) {
        const auto player = static_cast<std::uint16_t>(l.player);
        if (player == 0 || !region_passes(world, state.region, l)) continue;
        // Without an own club the mode for own listings shows nothing. Club and country are
        // compared together, as the club number alone does not settle the match.
        if (state.mode == kOwnListings && (!own || l.club != own->club || l.country != own->country)) continue;
        if (state.mode == kNewListings && !is_new(l.day, today)) continue;
        const auto view_of = players::player_view(world, *base, player);
        // Players whose view cannot be built are left out of the rows, though they still count in
        // the total.
        if (!view_of || view_of->identity.strength < state.min_strength) continue;
        const PlayerView& v = *view_of;

        // The cells are joined by tabs, so the order of these appends is the order of the columns.
        std::string row = person_name_text(context, v, player);
        row += '\t';
        // Whole weeks on the list, rounded up: seven days after the listing gives (7 + 6) / 7 = 1,
        // and eight days gives 14 / 7 = 2. Anything younger shows the text for new listings.
        row += is_new(l.day, today) ? game.text(kNewText) : std::to_string((today + 6 - l.day) / 7);
        row += '\t';
        row += hub::position_text(game, v.identity.position_class);
        row += '\t';
        row += squad::side_positions_text(game, v.identity);
        row += '\t';
        row += std::to_string(v.identity.strength);
        row += '\t';
        row += std::to_string(age_on(v.identity.birth_date, date));
        row += '\t';
        row += base->nation_name(v.contract.nationality);
        row += '\t';
        row += game.club_name(l.country, l.club, &world);
        row += '\t';
        // A negative number of years left becomes 0 here, which price_cell() shows as an ending
        // contract.
        row += price_cell(game, l, std::clamp(v.contract.contract_years_left, 0, kMaxYearsShown), today, year);
        row += '\t';
        const auto day = days.find(l.player);
        if (day != days.end()) {
            // The remainder of a negative day is negative in C++, so 7 is added and the remainder
            // taken again: day 10 gives 3, and day -3 gives -3 + 7 = 4.
            const int weekday = ((day->second % 7) + 7) % 7;
            row += game.text(static_cast<std::uint16_t>(kFirstWeekdayText + weekday));
        } else {
            row += game.text(kNoDayText);
        }
        rows.push_back(std::move(row));

        std::optional<Rgb> colour;
        // The own club's colour wins over the watch colour when a player qualifies for both.
        if (own && plays_for(world.players[player], *own)) {
            colour = kOwnRow;
        } else if (std::find(watched.begin(), watched.end(), player) != watched.end()) {
            colour = kWatchedRow;
        }
        colours.push_back(colour);
        // event() reads this number back when the row is clicked; the row's text is never parsed.
        values.push_back(player);
    }
    show_rows(d, view, kListingList, std::move(rows), std::move(colours), std::move(values));
    show_count(game, d, view, all);
}

// Splits on whose player it is: others are approached, own ones may be withdrawn. The listings are
// looked up afresh for an approach, since the row shown may be older than the world's list. Before
// a dialog opens, the state records what returned() has to complete.
Transition on_listing_click(TransferListState& state, ScreenContext& context, std::uint16_t player) {
    if (!context.state.world) return transition::Stay{};
    const World& world = *context.state.world;
    const auto own = own_club_key(context);
    // Tested before players is indexed: number 0 or one past the table takes the approach branch,
    // where it ends without effect unless a listing carries it.
    const bool valid = player != 0 && player < world.players.size();
    if (!valid || !own || !plays_for(world.players[player], *own)) {
        const auto listings = transfers::transfer_list(world);
        const auto listing = std::find_if(listings.begin(), listings.end(), [&](const transfers::TransferListing& l) {
            return static_cast<std::uint16_t>(l.player) == player;
        });
        if (listing == listings.end()) return transition::Stay{};
        // Set ahead of the check so that it holds for a refusal and for an approach alike. event()
        // uses it up at once if no dialog opens; otherwise it waits for returned().
        state.rebuild_after_return = true;
        if (const auto refusal = approach_check(context, player, CheckMode::List)) return message(*refusal);
        Transition t = approach_listing(context, player, *listing).value_or(transition::Stay{});
        // The bid is followed up in returned() only if the approach really led to the bid dialog;
        // other outcomes leave the flag false.
        state.bid_pending = opens_bid_dialog(t);
        state.bid_player = player;
        return t;
    }
    // An open offer blocks the withdrawal, and so does a listing flag other than 1. A player with
    // no flag at all goes on to the contract test.
    if (transfers::offer_day_for_player(world, static_cast<std::int16_t>(player))) return message(kOfferedText);
    const auto flag = transfers::transfer_listing_flag(world, player);
    if (flag && *flag != 1) return message(kOtherwiseListedText);
    const Player& p = world.players[player];
    // The low twelve bits of the contract word hold the year the contract runs to. With 2001 there
    // and season year 2000 one year is left, and withdrawing is offered up to the last deal day;
    // with 2002 it is offered on any day, with 2000 the click does nothing.
    const int years = (p.contract_word() & 0x0FFF) - world.globals.season_year();
    if (years > 1 || (years == 1 && world.globals.season_day() <= kLastDealDay)) {
        // Nothing is removed yet: the listing goes in returned(), once the question has been
        // answered with Done.
        state.withdraw_pending = true;
        state.withdraw_player = player;
        return transition::Open{CycleRequest{kQuestionDialog, args::TextWithPlayer{kWithdrawText, player}}};
    }
    return transition::Stay{};
}

std::span<const std::uint16_t> TransferListScreen::dialogs() const { return kTransferListDialogs; }

void TransferListScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    SharedState& shared = context.state;
    state_.popup_pending = false;
    state_.popup_player = 0;
    state_.withdraw_pending = false;
    state_.withdraw_player = 0;
    if (!shared.world) return;
    // The manager's own settings come first; without a manager's record just the strength is
    // remembered, in the world's globals, and region and mode start at 0.
    if (const Manager* manager = active_manager_record(shared)) {
        state_.min_strength = manager->market_setting_a();
        state_.region = manager->market_setting_b();
        state_.mode = manager->market_setting_c();
    } else {
        state_.min_strength = shared.world->globals.market_setting();
        state_.region = 0;
        state_.mode = 0;
    }
    // A stored strength of 0 becomes 1 and anything above 13 becomes 13, so the spin and the
    // filter agree from the start.
    state_.min_strength = std::clamp<std::uint16_t>(state_.min_strength, 1, kMaxStrength);

    view.set_text(d, kListCaption, replace_first(d.title, "%s", hub::date_text(context.game, market_date(shared))));
    if (auto* spin = control_state<widget::Spin>(d, view, kStrengthSpin)) {
        spin->min = 1;
        spin->max = kMaxStrength;
        spin->value = state_.min_strength;
    }
    view.set_text(d, kStrengthText, std::to_string(state_.min_strength));
    if (auto* modes = control_state<widget::Options>(d, view, kModeOptions)) {
        // Read as a signed number, a stored mode of 0x8000 or more is negative and shows the first
        // option.
        modes->selected = static_cast<std::int16_t>(state_.mode) < 0 ? 0 : state_.mode;
    }
    if (auto* squad = control_state<widget::Options>(d, view, kSquadOptions)) squad->selected = -1;

    build_transfer_list(state_, context, view);

    const auto items = region_items(context);
    // Refilled in step with the combo's items, as event() turns the selected index into a region
    // code through this vector.
    state_.region_values.clear();
    if (auto* combo = control_state<widget::Combo>(d, view, kRegionCombo)) {
        combo->items.clear();
        combo->selected.reset();
        for (const auto& [text, code] : items) {
            // The size before the push is the index of the item about to be added. A stored code
            // that no item carries, such as a country not simulated in this world, leaves the
            // combo without a selection.
            if (code == state_.region && !combo->selected) combo->selected = combo->items.size();
            combo->items.push_back(text);
            state_.region_values.push_back(code);
        }
    }
    if (screen::active_club_record(context) != nullptr) {
        view.set_text(d, kMoneyText, finances::money_words(context.game, own_credit_line(context)));
    }
    view.enable_all_targets(d);
}

Transition TransferListScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    SharedState& shared = context.state;
    // Comes before all other handling: while the pop-up is up, the next event belongs to it,
    // whatever it is. The exchange clears the flag first, so one event is enough to end that
    // state.
    if (std::exchange(state_.popup_pending, false)) {
        return handle_info_watch_popup(view, context, event, kListingList, state_.popup_player);
    }
    if (std::holds_alternative<ev::SecondaryClick>(event)) {
        if (const auto player = show_popup(context, view, event, kListingList, kListPopupEntries)) {
            state_.popup_pending = true;
            state_.popup_player = *player;
        }
        return transition::Stay{};
    }
    const std::size_t control = events::control(event);
    const auto is_control = [&](std::uint16_t id) { return control_index(d, id) == control; };
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (is_control(kModeOptions)) {
            const auto mode = static_cast<std::uint16_t>(item->item);
            // Clicking the mode already set neither rebuilds the list nor writes to the manager's
            // record.
            if (mode != state_.mode) {
                state_.mode = mode;
                build_transfer_list(state_, context, view);
                if (Manager* manager = active_manager_record(shared)) manager->set_market_setting_c(mode);
            }
            return transition::Stay{};
        }
        if (is_control(kSquadOptions)) return transition::Open{CycleRequest{kSquadListDialog, args::Plain{}}};
        return transition::Stay{};
    }
    if (is_ok(d, event)) {
        if (shared.world) {
            // The strength goes to the globals too, because open() falls back on them when there
            // is no manager's record. Changes of the spin reach neither place until this point.
            shared.world->globals.set_market_setting(state_.min_strength);
            if (Manager* manager = active_manager_record(shared)) manager->set_market_setting_a(state_.min_strength);
        }
        return transition::Close{answer::Done{}};
    }
    if (std::holds_alternative<ev::Row>(event)) {
        if (is_control(kListingList)) {
            const auto* list = control_state<widget::List>(d, view, kListingList);
            // A selection may be missing or lie past the values, in which case there is no player
            // to act on.
            if (list == nullptr || !list->selected || *list->selected >= list->row_values.size()) return transition::Stay{};
            Transition t = on_listing_click(state_, context, static_cast<std::uint16_t>(list->row_values[*list->selected]));
            // With no dialog opened there will be no call of returned(), so a requested rebuild is
            // done here. The flag is exchanged only after the Stay test; otherwise an opened
            // dialog would lose its rebuild.
            if (std::holds_alternative<transition::Stay>(t) && std::exchange(state_.rebuild_after_return, false)) {
                build_transfer_list(state_, context, view);
            }
            return t;
        }
        if (is_control(kRegionCombo)) {
            const auto* combo = control_state<widget::Combo>(d, view, kRegionCombo);
            if (combo == nullptr || !combo->selected || *combo->selected >= state_.region_values.size()) {
                return transition::Stay{};
            }
            const std::uint16_t code = state_.region_values[*combo->selected];
            if (code != state_.region) {
                state_.region = code;
                build_transfer_list(state_, context, view);
                if (Manager* manager = active_manager_record(shared)) manager->set_market_setting_b(code);
            }
            return transition::Stay{};
        }
        return transition::Stay{};
    }
    if ((std::holds_alternative<ev::SpinStep>(event) || std::holds_alternative<ev::SetValue>(event)) &&
        is_control(kStrengthSpin)) {
        if (const auto* spin = control_state<widget::Spin>(d, view, kStrengthSpin)) {
            // Clamped while still 32 bits wide, so a negative value becomes 1 and does not wrap to
            // a large 16-bit number.
            state_.min_strength = static_cast<std::uint16_t>(std::clamp<std::int32_t>(spin->value, 1, kMaxStrength));
            view.set_text(d, kStrengthText, std::to_string(state_.min_strength));
            build_transfer_list(state_, context, view);
        }
    }
    return transition::Stay{};
}

Transition TransferListScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    const bool done = std::holds_alternative<answer::Done>(answer);
    // The exchange stands first so that the flag is cleared on a refusal as well; a later answer
    // from some other dialog then cannot remove the listing.
    if (std::exchange(state_.withdraw_pending, false) && done && context.state.world) {
        transfers::remove_transfer_listing(*context.state.world, state_.withdraw_player);
        build_transfer_list(state_, context, view);
    }
    if (std::exchange(state_.bid_pending, false) && done) {
        // If a further dialog follows the bid, the rebuild flag is left standing and is used when
        // that one returns.
        if (auto t = after_bid_dialog(context, state_.bid_player)) return *t;
    }
    if (std::exchange(state_.rebuild_after_return, false)) build_transfer_list(state_, context, view);
    return transition::Stay{};
}

}  // namespace qz::screens::market
