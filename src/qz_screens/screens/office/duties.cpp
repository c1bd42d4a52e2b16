/*
 * Shows the squad in the order chosen for the duty of the current tab and lets a click move a
 * player to the top. order_ is the working copy, a list of squad indexes: rebuild loads it, event
 * changes it, fill_rows draws it and store writes it to the club entry and the Extra record. store
 * finds its target through tab_, so it has to run before tab_ changes. OK also compares the head
 * of duty list 5 with the one found on opening, and a change can cost that player ability.
 */
#include "qz_screens/screens/office/duties.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_core/matches/duties.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/fatal.hpp"
#include "qz_screens/host/decimals.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/squad/discipline.hpp"

namespace qz::screens::duties {
namespace {

using screen::control_index;
using screen::control_state;

constexpr std::array<std::uint16_t, 1> kDialogs = {418};
constexpr std::uint16_t kMarkerText = 4036;
constexpr std::uint16_t kPlayerInfo = 399;
constexpr std::int32_t kHolderPenalty = -30;
constexpr std::uint8_t kExclusionBit = 0x40;  // of Player byte 610
constexpr std::string_view kDutiesAccessor = "duties screen";

// Dialogs 399 to 402 form one group; returned lets an answer lead from one of them to another, but
// not out of the group.
bool is_info_page(std::uint16_t dialog) { return dialog >= 399 && dialog <= 402; }

// The two record bytes a tab shows beside the rating: 555/556 on tab 2, 557/558 on tabs 0 and 3.
std::pair<std::string, std::string> record_pair(const SharedState& state, std::size_t tab, std::uint16_t id) {
    std::int64_t first = 0;
    if (tab == 2) {
        first = 555;
    } else if (tab == 0 || tab == 3) {
        first = 557;
    } else {
        return {"-", "-"};
    }
    // Comes after the tab check, so tabs without a record show dashes for everyone, while a player
    // who can't be looked up shows zeros on tabs 0, 2 and 3. Id 0 stands for no player.
    if (!state.world || id == 0 || id >= state.world->players.size()) return {"0", "0"};
    const Player& p = state.world->players[id];
    return {std::to_string(p.get_at<records::U8>(first, kDutiesAccessor)),
            std::to_string(p.get_at<records::U8>(first + 1, kDutiesAccessor))};
}

}  // namespace

void patch_dialog(rch::DialogMap& dialogs) {
    auto it = dialogs.find(418);
    if (it == dialogs.end()) return;
    DialogTemplate& d = it->second;
    patches::insert_caption(d, kCaptionId, d.title);
    // The marker has no size, position or text of its own yet; event fills these in when a table
    // row gets a secondary click.
    DialogControl marker;
    marker.kind.payload = rch::ControlKind::PopupList{};
    marker.rect = rch::Rect{0, 0, 0, 0};
    marker.id = kMarkerId;
    // Needs at least one control in the list, since it goes in behind the first. Later controls
    // move up by one index, which is why this screen finds its controls by id.
    d.controls.insert(d.controls.begin() + 1, std::move(marker));
}

// Five columns: club, attempts, successes, failures and the success rate, so 8 attempts with 6
// successes give 8, 6, 2 and the percentage. Zero attempts give dashes, which also keeps a zero
// divisor away from the percentage.
std::string summary_text(const std::string& club, std::uint32_t attempts, std::uint32_t successes) {
    if (attempts == 0) return club + "\t-\t-\t-\t-";
    // The difference is taken in signed 64-bit numbers, so 3 attempts with 5 successes would show
    // -2 and not a huge wrapped value.
    return fmt::format("{}\t{}\t{}\t{}\t{}%", club, attempts, successes,
                       static_cast<std::int64_t>(attempts) - static_cast<std::int64_t>(successes),
                       decimals::percent_one_decimal(successes, attempts));
}

std::span<const std::uint16_t> DutiesScreen::dialogs() const { return kDialogs; }

void DutiesScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    view.set_text(context.dialog_template, kCaptionId, context.dialog_template.title);
    order_.clear();
    marked_.reset();
    info_.reset();
    tab_ = 0;
    holder_.reset();
    // Remembers who heads list 5 before the user can change it, for the comparison on OK. With no
    // club entry or an empty list holder_ stays empty, and OK then skips the penalty.
    if (const ClubOverview* overview = discipline::current_club_overview(context.state)) {
        if (!overview->duty_lists[5].empty()) holder_ = overview->duty_lists[5].front();
    }
    rebuild(context, view);
}

// Loads order_ for the current tab from the club entry and draws it, so moves that were not stored
// are lost. Without a club entry order_ keeps what it held.
void DutiesScreen::rebuild(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    if (auto* tabs = control_state<widget::Options>(d, view, kTabs)) tabs->selected = static_cast<std::int64_t>(tab_);
    ClubOverview* overview = discipline::current_club_overview(context.state);
    if (overview == nullptr) return;
    const std::size_t slot = kTabSlots[tab_];
    // List 5 is put together by pick_players, which also gets the contract rows and can report a
    // fallback. The other slots take their order from duty_order.
    if (slot == 5) {
        ::qz::duties::PickedOrder picked =
            ::qz::duties::pick_players(overview->squad.size(), overview->squad_contracts, overview->duty_lists[5]);
        // On a fallback the exclusion bit is cleared for the whole squad, in the contract rows as
        // well as in the Player records, so that the two agree. The row's bit goes before the link
        // check, so a row without a player loses it too.
        if (picked.fallback && context.state.world) {
            World& world = *context.state.world;
            for (PlayerContractView& row : overview->squad_contracts) {
                row.bit_610_6 = false;
                if (row.person_link == 0 || row.person_link >= world.players.size()) continue;
                Player& p = world.players[row.person_link];
                p.set_squad_flags(static_cast<std::uint8_t>(p.foot_flags() & ~kExclusionBit));
            }
        }
        order_ = std::move(picked.order);
    } else {
        order_ = ::qz::duties::duty_order(overview->squad, overview->duty_lists[slot]);
    }
    fill_rows(context, view);
}

// Draws the table and the summary from order_ without changing it. event calls this alone after a
// move, because rebuild would load the stored order again and undo the move.
void DutiesScreen::fill_rows(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    ClubOverview* overview = discipline::current_club_overview(context.state);
    if (overview == nullptr) return;
    const BaseData* base = context.game.base().get();
    std::vector<std::string> rows;
    rows.reserve(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const std::uint64_t e = order_[i];
        // Each entry of order_ indexes both lists, so both bounds are checked before the lookups
        // below. A bad index is a fatal error and not a skipped row.
        if (e >= overview->squad.size() || e >= overview->squad_contracts.size()) {
            fatal("a duty order names a squad index past the squad lists");
        }
        const SquadEntry& who = overview->squad[e];
        const LineupPlayer& values = lineup::values_at(overview->squad_values, e);
        const PlayerContractView& status = overview->squad_contracts[e];
        const std::uint16_t id = status.person_link;

        std::string position;
        // Without base data, or with a class past the table, the position is left empty, but its
        // column stays and the later ones don't shift.
        if (base != nullptr && who.position_class < base->rules.lineup.second_place_kind_words.size()) {
            position = context.game.text(
                static_cast<std::uint16_t>(base->rules.lineup.second_place_kind_words[who.position_class]));
        }
        // With bit_591_5 set the strength is not worked out at all and the column shows a question
        // mark.
        const std::string rating =
            status.bit_591_5 ? "?" : decimals::tenths_text(lineup::place_strength_with_bonus(who, values, status.byte_589));
        // Whole weeks, rounded down: 20 days show 2. Below 7 days the column is empty and not 0.
        const std::string weeks = status.days_until_442 >= 7 ? std::to_string(status.days_until_442 / 7) : "";
        const auto [first, second] = record_pair(context.state, tab_, id);

        std::string row = fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}", i + 1,
                                      person_name_text(context, PlayerView{who, values, status}, id), position,
                                      rating, weeks, first, second);
        // Each ability text adds a column behind the seven fixed ones, so rows can differ in
        // length.
        if (base != nullptr) {
            for (const std::uint16_t text : lineup::ability_text_ids(base->rules.lineup, who)) {
                row += '\t';
                row += context.game.text(text);
            }
        }
        rows.push_back(std::move(row));
    }
    if (auto* table = control_state<widget::List>(d, view, kTable)) {
        table->items = std::move(rows);
        table->selected.reset();
        // The scroll position is kept, so the table doesn't jump after a move; it is only capped
        // at the number of rows in case the new list is shorter.
        table->first_row = std::min<std::size_t>(table->first_row, table->items.size());
    }

    // The record of the duty: slot 0 in the Team u16 at 786, slots 1 and 2 in the u32 at 788.
    const Team* team = screen::active_club_record(context);
    std::string club;
    if (team != nullptr) {
        const World* world = context.state.world ? &*context.state.world : nullptr;
        club = context.game.club_name(team->country(), static_cast<std::int16_t>(team->club_number()), world);
    }
    // Both counts stay 0 without a club record and for slots above 2, and the summary then shows
    // dashes.
    std::uint32_t attempts = 0;
    std::uint32_t successes = 0;
    const std::size_t slot = kTabSlots[tab_];
    if (team != nullptr && slot == 0) {
        // The low byte holds the attempts and the high byte the successes: 0x0305 means 5 attempts
        // and 3 successes.
        const std::uint16_t word = team->duties_786();
        attempts = word & 0xFFu;
        successes = word >> 8;
    } else if (team != nullptr && (slot == 1 || slot == 2)) {
        // The same layout with 16 bits for each count: 0x00040009 means 9 attempts and 4
        // successes. Slots 1 and 2 share this one word.
        const auto word = static_cast<std::uint32_t>(team->get_at<records::U32>(788, kDutiesAccessor));
        attempts = word & 0xFFFFu;
        successes = word >> 16;
    }
    view.set_text(d, kSummary, summary_text(club, attempts, successes));
}

// Saves order_ under the slot of the current tab. The club entry gets it first, so the order is
// kept there even if no Extra record is found for the club.
void DutiesScreen::store(ScreenContext& context) {
    ClubOverview* overview = discipline::current_club_overview(context.state);
    if (overview == nullptr) return;
    const std::size_t slot = kTabSlots[tab_];
    overview->duty_lists[slot] = order_;
    Team* team = screen::active_club_record_mut(context);
    if (team == nullptr || team->extra_slot() == 0 || !context.state.world) return;
    World& world = *context.state.world;
    // extra_slot counts from 1, with 0 for none, so slot 1 is extras[0] and a slot equal to the
    // size is still valid.
    if (team->extra_slot() > world.extras.size()) return;
    Extra& extra = world.extras[team->extra_slot() - 1];
    std::vector<std::uint16_t> ids;
    ids.reserve(overview->squad_contracts.size());
    // One id for each contract row, in the same order, so the indexes in order_ fit this list as
    // well.
    for (const PlayerContractView& row : overview->squad_contracts) ids.push_back(row.person_link);
    const auto values = ::qz::duties::values_of(ids, order_);
    // All slots lie in one flat array with kOrderLength places each, so slot 2 begins at 2 *
    // kOrderLength. The array is read first so that the other slots are written back with their
    // old values.
    auto groups = extra.read_duties();
    for (std::size_t j = 0; j < values.size(); ++j) {
        groups[slot * ::qz::duties::kOrderLength + j] = static_cast<std::int16_t>(values[j]);
    }
    extra.write_duties(groups);
}

// Clearing the position hides the marker. marked_ goes with it, so no player stays remembered for
// a marker that isn't shown.
void DutiesScreen::hide_marker(ScreenContext& context, View& view) {
    if (auto* marker = control_state<widget::PopupList>(context.dialog_template, view, kMarkerId)) marker->position.reset();
    marked_.reset();
}

Transition DutiesScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto* marker_state = control_state<widget::PopupList>(d, view, kMarkerId);
    // Every event hides the marker, including the click on the marker itself. Its visibility and
    // its player are therefore saved before hide_marker clears them.
    const bool marker_was_shown = marker_state != nullptr && marker_state->position.has_value();
    const std::optional<std::uint64_t> marked = marked_;
    hide_marker(context, view);

    const auto marker_index = control_index(d, kMarkerId);
    const auto table_index = control_index(d, kTable);
    const auto tabs_index = control_index(d, kTabs);
    auto* table = control_state<widget::List>(d, view, kTable);
    const std::size_t scroll = table != nullptr ? table->first_row : 0;

    if (const auto* item = std::get_if<ev::Item>(&event)) {
        // The marker has a single item, number 0. It opens the info page only if it was on show
        // and had a player; info_ then tells returned that a page is open.
        if (marker_index && item->control == *marker_index && item->item == 0 && marker_was_shown && marked) {
            info_ = kPlayerInfo;
            return transition::Open{CycleRequest{kPlayerInfo, args::PersonRef{*marked}}};
        }
        // Choosing the tab already shown does nothing. For another one the order matters: store
        // saves under the old tab_, then tab_ changes, then rebuild loads the new list.
        if (tabs_index && item->control == *tabs_index && item->item <= 5 && item->item != tab_) {
            store(context);
            tab_ = item->item;
            rebuild(context, view);
        }
        return transition::Stay{};
    }
    if (discipline::button_role(d, event) == discipline::ButtonRole::Ok) {
        // Stored first, so the comparison below sees list 5 as the user leaves it, even when it is
        // the tab on show.
        store(context);
        ClubOverview* overview = discipline::current_club_overview(context.state);
        if (holder_ && context.state.game && overview != nullptr) {
            const auto& list = overview->duty_lists[5];
            // An empty list counts as a change of holder too.
            const bool kept = !list.empty() && list.front() == *holder_;
            const std::uint64_t day = context.state.world ? context.state.world->globals.season_day() : 0;
            // No penalty applies if the former holder's row has bit_610_6 set, or on season day 0.
            // The day is also 0 without a world, so the world is dereferenced below only when
            // there is one.
            if (!kept && *holder_ < overview->squad_contracts.size() &&
                !overview->squad_contracts[*holder_].bit_610_6 && day != 0) {
                const std::uint16_t id = overview->squad_contracts[*holder_].person_link;
                World& world = *context.state.world;
                if (id != 0 && id < world.players.size()) world.players[id].add_to_ability(kHolderPenalty);
                discipline::refresh_squad_rows(context.state);
            }
        }
        return transition::Close{answer::Done{}};
    }
    if (const auto* secondary = std::get_if<ev::SecondaryClick>(&event)) {
        const auto* row = std::get_if<element::Row>(&secondary->element);
        if (row == nullptr || !table_index || row->control != *table_index) return transition::Stay{};
        // Visible row plus scroll offset: row 2 with 15 rows scrolled away is order_[17]. Clicks
        // below the last player are ignored.
        const std::size_t at = row->row + scroll;
        if (at >= order_.size()) return transition::Stay{};
        const DialogControl& control = d.controls[*table_index];
        const float h = view::row_height(control);
        const float x = (control.rect.left + control.rect.right) / 2;
        // Uses the visible row, without the scroll offset, and aims at its middle: with the top at
        // 100 and rows 20 high, row 2 gives 100 + 2.5 * 20 = 150.
        const float y = control.rect.top + (static_cast<float>(row->row) + 0.5f) * h;
        if (auto* marker = control_state<widget::PopupList>(d, view, kMarkerId)) {
            marker->items = {context.game.text(kMarkerText)};
            marker->position = std::make_pair(x, y);
            // Keeps the squad index and not the table row, and is set only together with a
            // position.
            marked_ = order_[at];
        }
        return transition::Stay{};
    }
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        if (!table_index || row->control != *table_index) return transition::Stay{};
        const std::size_t at = row->row + scroll;
        if (at >= order_.size()) return transition::Stay{};
        // Moves the clicked player to the front and the ones above him down by one: a click on the
        // third of 7, 4, 9, 2 gives 9, 7, 4, 2. The club entry doesn't change until store runs.
        std::rotate(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(at),
                    order_.begin() + static_cast<std::ptrdiff_t>(at) + 1);
        fill_rows(context, view);
    }
    return transition::Stay{};
}

// An info page can answer with a switch to another page of its group, which is then opened from
// here with plain arguments; only the first page gets the player. A different answer, or a page
// outside the group, ends the chain and leaves the duties screen as it was.
Transition DutiesScreen::returned(ScreenContext&, View&, const CycleAnswer& answer) {
    const auto* to = std::get_if<answer::Switch>(&answer);
    if (info_ && to != nullptr && is_info_page(*info_) && is_info_page(to->dialog)) {
        info_ = to->dialog;
        return transition::Open{CycleRequest{to->dialog, args::Plain{}}};
    }
    info_.reset();
    return transition::Stay{};
}

}  // namespace qz::screens::duties
