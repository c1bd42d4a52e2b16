/*
 * Builds the rows of three list dialogs from the World, the current club's overview and its deals,
 * and handles their events. Each screen's `open` clears its own leftovers, sets the caption and
 * calls the matching fill function, which replaces the rows as a whole. On 217 and 219 the value
 * stored with a row ties it back to a player: a squad position on 217, a player id on 219. A right
 * click keeps that value in the screen until the next event, which closes the pop-up and may open
 * the player information. The two kinds of value are not interchangeable, so the screens fill
 * different browse lists in the shared state.
 */
#include "qz_screens/screens/squad/squad_lists.hpp"

#include <algorithm>
#include <numeric>
#include <string>

#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_core/world/world_reads.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/squad/discipline.hpp"
#include "qz_screens/screens/squad/extensions.hpp"
#include "qz_screens/screens/squad/squad.hpp"

namespace qz::screens::squad {
namespace {

constexpr std::array<std::uint16_t, 1> kValuesDialogs = {kValuesDialog};
constexpr std::array<std::uint16_t, 1> kNextSeasonDialogs = {kNextSeasonDialog};
constexpr std::array<std::uint16_t, 1> kIncomingDialogs = {kIncomingDialog};

constexpr std::uint16_t kListsInfo = 399;
constexpr std::uint16_t kNextSeasonHeading = 1686;
constexpr std::uint16_t kYesText = 1028;
constexpr std::uint16_t kNoText = 1029;
constexpr std::uint16_t kBlockedInLists = 0x100;
constexpr std::uint16_t kFlagIncomingMark = 0x200;
constexpr std::uint8_t kSpecialContract = 0x80;
// Limit on the picks of 219; a further row is ignored until one of the picked ones is taken out.
constexpr std::size_t kMostPicked = 5;
// From this value on the manager's record lets the next season list its managers too.
constexpr std::uint16_t kManagersListed = 2;

const char* const kListsAccessor = "squad lists";

// Joins the first `n` cells with tabs, so that the list's tab stops can line them up. A shorter
// cell vector gives a shorter row without padding: {a, b, c} with n = 2 gives a, tab, b. Callers
// append their own columns with a leading tab, so `n` decides in which column those land.
std::string joined(const std::vector<std::string>& cells, std::size_t n) {
    std::string row;
    for (std::size_t i = 0; i < cells.size() && i < n; ++i) {
        if (i > 0) row += '\t';
        row += cells[i];
    }
    return row;
}

// The result can be null, so the fill functions test it before they touch any rows.
widget::List* list_of(const DialogTemplate& d, View& view, std::uint16_t id) {
    return screen::control_state<widget::List>(d, view, id);
}

// The row cells of a player of the World from his own view.
std::vector<std::string> view_cells(const ScreenContext& context, const PlayerView& view, std::uint16_t player) {
    return row_cells(context, RowSource{view.identity, view.contract, view.summary, player});
}

// The u16 at 370 of the current human's Manager record; 0 without it.
std::uint16_t manager_word_370(const SharedState& state) {
    // Every missing link on the way gives 0, which is below `kManagersListed`, so in doubt the
    // next season list leaves its managers out.
    if (!state.world || !state.game) return 0;
    const auto slot = world_reads::human_slot(*state.world, state.game->current_human);
    if (!slot || *slot >= state.world->managers.size()) return 0;
    return state.world->managers[*slot].get_at<records::U16>(370, kListsAccessor);
}

// The pop-up's choice of Info: the browse list and the player information.
Transition info_of_ids(const DialogTemplate& d, const View& view, SharedState& state, std::uint16_t list,
                       std::uint16_t player) {
    std::vector<std::uint16_t> ids;
    // Narrowing to 16 bits fits here because the row values of this list were written from u16
    // player ids.
    for (const std::uint64_t v : browse_values(d, view, list)) ids.push_back(static_cast<std::uint16_t>(v));
    // The browse list has to be in the shared state before the request goes out, since the request
    // itself carries just the one player.
    state.player_numbers = std::move(ids);
    return transition::Open{CycleRequest{kListsInfo, args::Number{player}}};
}

// One line of the next season list before it becomes text. Squad players and deals are brought
// into this common form so that they can be sorted together; `from_deal` later picks the colour.
// `salary` counts thousands and `price` ten thousands, as the factors in the text step show.
struct NextSeasonRow {
    PlayerView view;
    std::uint16_t player = 0;
    std::uint16_t salary = 0;
    std::uint16_t price = 0;
    std::int8_t years = 0;
    bool from_deal = false;
};

}  // namespace

// Sorts indices instead of the keys, so the result can address the squad directly. The stable sort
// is what keeps equal keys in squad order: keys {5, 9, 5} give {1, 0, 2}.
std::vector<std::size_t> order_by_value(std::span<const std::int64_t> keys) {
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] > keys[b]; });
    return order;
}

void fill_values_list(ScreenContext& context, View& view) {
    const SharedState& state = context.state;
    const ClubOverview* overview = discipline::current_club_overview(context.state);
    if (!state.world || !state.game || overview == nullptr) return;
    widget::List* list = list_of(context.dialog_template, view, kValuesList);
    if (list == nullptr) return;
    const World& world = *state.world;
    const std::int32_t season_year = world.globals.season_year();
    const auto stars = star_ids(world);
    // One key for each squad position from 0 up to the squad's size, which is what lets the sorted
    // order double as a list of squad positions.
    const std::vector<std::int64_t> keys =
        contract_values(context.game, world, *overview, stars, season_year, qz::calendar::current_date(*state.game), 0,
                        overview->squad.size());
    const std::vector<std::size_t> order = order_by_value(keys);
    list->items = contract_row(context, *overview, keys, order, season_year);
    // Row n shows squad position `order[n]`, and the pop-up reads that position back from here.
    // Items and values must come from the same `order`, or a right click would open a different
    // player.
    list->row_values.assign(order.begin(), order.end());
    list->selected.reset();
}

void fill_contracts_list(ScreenContext& context, View& view) {
    SharedState& state = context.state;
    const BaseData* base = context.game.base().get();
    const ClubOverview* overview = discipline::current_club_overview(state);
    if (!state.world || !state.game || base == nullptr || overview == nullptr) return;
    widget::List* list = list_of(context.dialog_template, view, kNextSeasonList);
    if (list == nullptr) return;
    const World& world = *state.world;
    const Game& game = context.game;
    const bool managers_too = manager_word_370(state) >= kManagersListed;

    std::vector<NextSeasonRow> rows;
    for (std::size_t k = 0; k < overview->squad_contracts.size(); ++k) {
        const PlayerContractView& contract = overview->squad_contracts[k];
        const std::uint16_t id = contract.person_link;
        // The id indexes the player table just below, so an empty link (0) or one past the end has
        // to be dropped first.
        if (id == 0 || id >= world.players.size()) continue;
        const Player& p = world.players[id];
        // Clamped before the cast, because a bare cast to 8 bits would wrap: 200 years become 127
        // here and not -56.
        const auto years = static_cast<std::int8_t>(std::clamp(contract.contract_years_left, -128, 127));
        // A squad player is left out when any one of these holds: a nonzero byte at 300, fewer
        // than two years left, the 0x80 bit of the flags at 591, the 0x100 bit of the flags at
        // 318, or an id above `kNoPersonLink` while managers are not listed. Two years left is the
        // lowest value that passes.
        if (p.get_at<records::U8>(300, kListsAccessor) != 0 || years < 2 || (p.flags_591() & kSpecialContract) != 0 ||
            (p.flags_318() & kBlockedInLists) != 0 || (id > kNoPersonLink && !managers_too)) {
            continue;
        }
        auto player_view = players::player_view(world, *base, id);
        if (!player_view) continue;
        rows.push_back({std::move(*player_view), id, p.value_thousands(), p.asking_price(), years, false});
    }
    const ClubDeals deals = club_deals(context);
    // Deals skip the filter above, so their contract length does not matter here. Both kinds are
    // listed, kind 0 first, with salary, price and years taken from the deal and not from the
    // player's record.
    for (const auto* kind : {&deals.buying_kind0, &deals.buying_kind1}) {
        for (const lookups::FinanceEntry& deal : *kind) {
            const auto id = static_cast<std::uint16_t>(deal.word_2);
            auto player_view = players::player_view(world, *base, id);
            if (!player_view) continue;
            rows.push_back({std::move(*player_view), id, static_cast<std::uint16_t>(deal.word_16),
                            static_cast<std::uint16_t>(deal.word_22), static_cast<std::int8_t>(deal.byte_28), true});
        }
    }
    // The stable sort keeps the order of insertion within a position class: squad players first,
    // then deals of kind 0, then those of kind 1.
    std::stable_sort(rows.begin(), rows.end(), [](const NextSeasonRow& a, const NextSeasonRow& b) {
        return a.view.identity.position_class < b.view.identity.position_class;
    });

    const std::int32_t season_year = world.globals.season_year();
    std::vector<std::string> items;
    std::vector<std::optional<Rgb>> colours;
    std::vector<std::uint64_t> values;
    for (const NextSeasonRow& r : rows) {
        // The eleven common cells are followed by salary, contract end and price. The tabs are
        // added even when one of these cells stays empty, so that the later ones keep their
        // columns.
        std::string item = joined(view_cells(context, r.view, r.player), 11);
        item += '\t';
        item += money_text(game, std::int64_t{r.salary} * 1000);
        item += '\t';
        // A deal's length counts the coming season too.
        if (r.years + (r.from_deal ? 1 : 0) != 0) {
            // The contract ends on 30 June of the season year plus the years: 2000 and 2 give 30
            // June 2002. If no date can be made the cell stays empty.
            if (const auto end = make_date(std::int64_t{season_year} + r.years, 6, 30)) item += hub::date_text(game, *end);
        }
        item += '\t';
        // A price of 0 leaves the cell blank instead of showing a zero amount; a stored 25 is
        // shown as 250000.
        if (r.price != 0) item += finances::money_words_short(game, std::int64_t{r.price} * 10000);
        items.push_back(std::move(item));
        colours.push_back(r.from_deal ? kDealRow : kSquadRow);
        values.push_back(r.player);
    }
    // Items, colours and values run in parallel, one entry per row, and are swapped in together. A
    // refill also scrolls to the top and drops the selection, so no old row number is applied to
    // new rows.
    list->items = std::move(items);
    list->row_colours = std::move(colours);
    list->row_values = std::move(values);
    list->first_row = 0;
    list->selected.reset();
}

// Unlike the other two fills this one does not ask for the club's overview itself; the rows come
// from the deals alone. It needs the control's index as well as its state, because the tab stops
// are read from the template.
void fill_incoming_list(ScreenContext& context, View& view) {
    const SharedState& state = context.state;
    const BaseData* base = context.game.base().get();
    if (!state.world || base == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    const auto at = screen::control_index(d, kIncomingList);
    if (!at || *at >= view.states.size()) return;
    auto* list = view.states[*at].as<widget::List>();
    if (list == nullptr) return;
    const World& world = *state.world;
    const Game& game = context.game;
    const std::int32_t season_year = world.globals.season_year();
    // The mood picture is placed at the list's first tab stop. A list without one still gets its
    // rows, each with an empty picture entry.
    const std::optional<float> picture_x = first_tab_stop(d.controls[*at]);

    std::vector<std::string> items;
    std::vector<std::optional<Rgb>> colours;
    std::vector<std::vector<std::pair<float, std::uint16_t>>> pictures;
    for (const lookups::FinanceEntry& deal : club_deals(context).buying_kind1) {
        const auto id = static_cast<std::uint16_t>(deal.word_2);
        // Checked before `world.players[id]` is read below; a deal whose player cannot be found
        // gives no row at all.
        if (id == 0 || id >= world.players.size()) continue;
        const auto player_view = players::player_view(world, *base, id);
        if (!player_view) continue;
        const Player& p = world.players[id];
        std::string item = joined(view_cells(context, *player_view, id), 8);
        item += '\t';
        // The byte is read as signed and widened before the season year is added: 3 in season year
        // 2000 shows 2003, and 0xFF counts as -1 and shows 1999.
        item += std::to_string(std::int64_t{static_cast<std::int8_t>(deal.byte_28)} + season_year);
        item += '\t';
        item += game.text((p.flags_318() & kFlagIncomingMark) != 0 ? kYesText : kNoText);
        item += '\t';
        // The u16 holds two parts, which are passed on separately: 0x0502 gives 2 from the low
        // byte and 5 from the high byte.
        const std::uint16_t club = p.club();
        item += game.club_name(static_cast<std::uint8_t>(club & 0xFF), static_cast<std::int16_t>(club >> 8), &world);
        items.push_back(std::move(item));
        colours.push_back(kSquadRow);
        std::vector<std::pair<float, std::uint16_t>> picture;
        // The cap at 3 keeps the mood class inside the part of the picture table used here; a
        // class of 5 shows the same picture as class 3.
        if (picture_x) picture.emplace_back(*picture_x, kMoodPictures[std::min<std::uint64_t>(players::mood_class(p), 3)]);
        pictures.push_back(std::move(picture));
    }
    // No row values are stored, as this dialog has no pop-up and no pick that would need to find
    // the player again.
    list->items = std::move(items);
    list->row_colours = std::move(colours);
    list->row_pictures = std::move(pictures);
}

// Squad values (217) -------------------------------------------------------------------------

std::span<const std::uint16_t> SquadValuesScreen::dialogs() const { return kValuesDialogs; }

void SquadValuesScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    // Reset on opening, because a flag left over from an earlier showing would make the first
    // event count as closing a pop-up.
    popup_open_ = false;
    popup_row_ = 0;
    if (context.state.game) view.set_text(d, kCaptionId, hub::caption_text(context.game, context.state, d.title));
    fill_values_list(context, view);
    view.enable_all_targets(d);
}

Transition SquadValuesScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    // While the pop-up is open it takes the next event whatever it is, so an OK click then closes
    // the pop-up and not the list. The flag is cleared first, which holds for both outcomes of
    // `close_info_popup`; just its true result leads on to the player information.
    if (popup_open_) {
        popup_open_ = false;
        if (!close_info_popup(d, view, event)) return transition::Stay{};
        // Set before the information dialog opens. The values are squad positions, the same
        // numbering as `popup_row_`, and so go out as references and not as player ids.
        context.state.player_refs = browse_values(d, view, kValuesList);
        return transition::Open{CycleRequest{kListsInfo, args::PersonRef{popup_row_}}};
    }
    if (const auto row = show_info_popup(context, view, event, kValuesList)) {
        popup_open_ = true;
        popup_row_ = *row;
        return transition::Stay{};
    }
    if (is_ok_click(d, event)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

// Next season (219) --------------------------------------------------------------------------

std::span<const std::uint16_t> NextSeasonSquadScreen::dialogs() const { return kNextSeasonDialogs; }

void NextSeasonSquadScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    popup_open_ = false;
    popup_player_ = 0;
    // Picks do not survive reopening; each showing starts with none.
    picked_.clear();
    if (context.state.game) {
        view.set_text(d, kCaptionId, hub::manager_heading(context.game, context.state, kNextSeasonHeading));
    }
    view.set_text(d, kNextSeasonText, {});
    // Summed in 64 bits. Deals of kind 1 appear among the rows but add nothing to this total.
    std::int64_t fees = 0;
    for (const lookups::FinanceEntry& deal : club_deals(context).buying_kind0) fees += deal.amount;
    view.set_text(d, kNextSeasonTotal, money_text(context.game, fees));
    fill_contracts_list(context, view);
    view.enable_all_targets(d);
}

Transition NextSeasonSquadScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (popup_open_) {
        popup_open_ = false;
        if (!close_info_popup(d, view, event)) return transition::Stay{};
        return info_of_ids(d, view, context.state, kNextSeasonList, popup_player_);
    }
    if (const auto row = show_info_popup(context, view, event, kNextSeasonList)) {
        popup_open_ = true;
        // The row value is a player id on this list, whereas on 217 it is a squad position; the
        // narrower type goes with that.
        popup_player_ = static_cast<std::uint16_t>(*row);
        return transition::Stay{};
    }
    if (is_ok_click(d, event)) return transition::Close{answer::Done{}};
    // The event names a control by its index in the dialog, so the list's id is translated to an
    // index first. If the dialog lacks the list, the comparison with the empty index fails and the
    // event is ignored.
    if (const auto* row = std::get_if<ev::Row>(&event); row && screen::control_index(d, kNextSeasonList) == row->control) {
        const auto* list = list_of(d, view, kNextSeasonList);
        const auto value = list != nullptr ? row_value_at(*list, row->row) : std::nullopt;
        if (!value) return transition::Stay{};
        const auto player = static_cast<std::uint16_t>(*value);
        const auto it = std::find(picked_.begin(), picked_.end(), player);
        // A second selection of the same player removes him, and this is tested before the limit,
        // so with five picked one can still be taken out. A sixth new one returns early, without
        // the refill below.
        if (it != picked_.end()) {
            picked_.erase(it);
        } else if (picked_.size() < kMostPicked) {
            picked_.push_back(player);
        } else {
            return transition::Stay{};
        }
        // Refilling drops the selection, so the same row can be selected again to undo the pick.
        fill_contracts_list(context, view);
    }
    return transition::Stay{};
}

// Incoming players (300) ----------------------------------------------------------------------

std::span<const std::uint16_t> IncomingPlayersScreen::dialogs() const { return kIncomingDialogs; }

void IncomingPlayersScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    if (context.state.game) view.set_text(d, kCaptionId, hub::caption_text(context.game, context.state, d.title));
    // Without a World the dialog keeps the caption set above, but its rows stay as they are and
    // the targets are not enabled here.
    if (!context.state.world) return;
    fill_incoming_list(context, view);
    view.enable_all_targets(d);
}

Transition IncomingPlayersScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    // Selecting a row has no meaning in this dialog, so the selection is taken back at once. The
    // index comes from the event and is checked against the view before use.
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        if (row->control < view.states.size()) {
            if (auto* list = view.states[row->control].as<widget::List>()) list->selected.reset();
        }
        return transition::Stay{};
    }
    if (is_ok_click(d, event)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

}  // namespace qz::screens::squad
