/*
 * Runs the own club's watch list and the window for one watched player. build_watch_list() turns
 * the stored entries into rows that carry the player's number; a click passes that number to the
 * second dialog, whose Done answer makes the first rebuild its list. Starting a scouting service
 * takes two dialogs in a row, so WatchListScreen keeps a step and the chosen service between
 * event() and returned(), and books the fee at the end. Both screens find the club's data through
 * watch_slot().
 */
#include "qz_screens/screens/market/watch_list.hpp"

#include <utility>
#include <vector>

#include "qz_core/finances/finances.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_screens/host/decimals.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/market/market.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/squad/player_dialogs.hpp"

namespace qz::screens::market {
namespace {

using screen::control_index;
using screen::control_state;

constexpr std::array<std::uint16_t, 1> kWatchListDialogs = {27};
constexpr std::array<std::uint16_t, 1> kWatchedDialogs = {28};
constexpr std::uint16_t kWatchedDialog = 28;
constexpr std::uint16_t kNoWatchedText = 2611;
constexpr std::uint16_t kOneWatchedText = 2612;
constexpr std::uint16_t kServiceRunningText = 4232;
constexpr std::uint16_t kOtherServiceText = 4627;
constexpr std::uint16_t kServiceCostText = 4626;
constexpr std::uint16_t kServiceStartedText = 4133;
constexpr std::uint16_t kFirstServiceText = 4134;
constexpr std::size_t kServices = transfers::kMarketSlots;
// The steps name the dialog whose answer is awaited: the question about the cost, then the notice
// that the service has started. kStepNone covers every other dialog.
constexpr std::uint8_t kStepCost = 0;
constexpr std::uint8_t kStepConfirm = 1;
constexpr std::uint8_t kStepNone = 2;
// The sheet fields a scouting service is booked into.
constexpr int kServiceFields[] = {84, 88};

// The watch list's slot of the own club: its Extra slot - 1; none without one.
std::optional<std::size_t> watch_slot(const ScreenContext& context) {
    // Extra slots count from 1 with 0 for none, while watch lists count from 0: slot 3 reads list
    // 2.
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || team->extra_slot() == 0) return std::nullopt;
    return static_cast<std::size_t>(team->extra_slot() - 1);
}

// Compares the player's present strength with his average: 7 against 6.75 gives a plus, 6 against
// 6.75 a minus, and equal values a blank so that the column stays filled.
std::string trend_text(std::int32_t base, double average) {
    if (base > average) return "+";
    if (base < average) return "-";
    return " ";
}

}  // namespace

std::array<std::uint8_t, 5> mark_bytes(const transfers::WatchEntry& entry) {
    // The lowest byte comes first and byte_6 last: bytes_2 of 0x04030201 yields 1, 2, 3, 4 and
    // then byte_6. marks_text() relies on this order, as it stops at the first zero.
    return {static_cast<std::uint8_t>(entry.bytes_2), static_cast<std::uint8_t>(entry.bytes_2 >> 8),
            static_cast<std::uint8_t>(entry.bytes_2 >> 16), static_cast<std::uint8_t>(entry.bytes_2 >> 24), entry.byte_6};
}

std::string marks_text(const Game& game, std::span<const std::uint8_t> marks) {
    std::string text;
    for (const std::uint8_t b : marks) {
        // A zero byte ends the marks; bytes after it are not looked at.
        if (b == 0) break;
        // The bits are tested in a fixed order and the first hit decides, so a byte with both 0x20
        // and 0x10 gives text 2171 alone.
        if ((b & 0x20) != 0) {
            text += game.text(2171);
        } else if ((b & 0x10) != 0) {
            text += game.text(2172);
        } else if ((b & 0x80) != 0) {
            text += game.text(2174);
        } else if ((b & 0x08) != 0) {
            // Bit 0x80 has been dealt with above, so 64 or more means that bit 0x40 is set. The
            // low three bits are then a mark in halves, shown without its half: 0x45 holds 5 and
            // gives '2', 0x41 holds 1 and gives '0', and 0x40 gives '-'. A smaller byte that fits
            // no test, such as 0x05, adds nothing, and the loop goes on.
            text += game.text(2173);
        } else if (b >= 64) {
            text += (b & 0x07) == 0 ? '-' : static_cast<char>('0' + ((b >> 1) & 3));
        }
    }
    return text;
}

// Without a watch slot the list and the count text stay as they are.
void build_watch_list(const ScreenContext& context, View& view) {
    const auto slot = watch_slot(context);
    if (!slot) return;
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const World& world = *context.state.world;
    const int year = world.globals.season_year();
    std::vector<std::string> rows;
    std::vector<std::uint64_t> values;
    for (const transfers::WatchEntry& entry : transfers::watch_list(world, *slot)) {
        const auto player = static_cast<std::uint16_t>(entry.player);
        const auto cells = player_cells(context, player);
        // An entry whose player yields no cells is skipped, and the count below leaves him out
        // too, as it is taken from the finished rows.
        if (!cells) continue;
        const std::int32_t base = lineup::base_strength(cells->view.summary);
        // value_12 is the sum and value_8 the number of values in it: 27 over 4 gives 6.75, with
        // the cast keeping the fraction. With no values yet the present strength stands in, which
        // also spares a division by zero and leaves the trend blank.
        const double average = entry.value_8 != 0 ? static_cast<double>(entry.value_12) / entry.value_8 : base;
        std::string row;
        for (const std::string& cell : cells->cells) row += cell + '\t';
        row += decimals::one_decimal(average) + '\t';
        row += marks_text(game, mark_bytes(entry)) + '\t';
        row += trend_text(base, average) + '\t';
        const std::int32_t years = cells->view.contract.contract_years_left;
        // Two years left in season year 2000 shows 2002; zero or fewer shows a dash.
        row += years > 0 ? std::to_string(year + years) : std::string("-");
        rows.push_back(std::move(row));
        values.push_back(player);
    }
    // Read before rows is moved into the list, since the colours and the count text still need it.
    const std::size_t count = rows.size();
    set_list_rows(view, d, kWatchList, std::move(rows), std::vector<std::optional<Rgb>>(count), std::move(values));
    if (const auto i = control_index(d, kWatchCount); i && *i < view.states.size()) {
        if (count == 0) {
            view.set_text_at(*i, game.text(kNoWatchedText));
        } else if (count == 1) {
            view.set_text_at(*i, game.text(kOneWatchedText));
        } else {
            view.set_text_at(*i, screen::replace_first(d.controls[*i].text, "%d", std::to_string(count)));
        }
    }
}

// Dialog 27 ----------------------------------------------------------------------------------

std::span<const std::uint16_t> WatchListScreen::dialogs() const { return kWatchListDialogs; }

void WatchListScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    // A step left over from an earlier opening would make returned() take an unrelated answer for
    // one about a service.
    service_step_ = kStepNone;
    service_item_ = 0;
    popup_pending_ = false;
    if (context.state.game) view.set_text(d, kMarketCaption, hub::caption_text(context.game, context.state, d.title));
    if (auto* services = control_state<widget::Options>(d, view, kServiceOptions)) services->selected = -1;
    build_watch_list(context, view);
    view.enable_all_targets(d);
}

Transition WatchListScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    // The event after a pop-up goes to the pop-up's handler before anything else is examined, and
    // the flag is cleared on the way.
    if (std::exchange(popup_pending_, false)) return handle_info_popup(view, context, event, kWatchList, popup_player_);
    if (std::holds_alternative<ev::SecondaryClick>(event)) {
        if (const auto player = show_info_popup(context, view, event, kWatchList)) {
            popup_pending_ = true;
            popup_player_ = *player;
        }
        return transition::Stay{};
    }
    if (const auto* item = std::get_if<ev::Item>(&event); item != nullptr && control_index(d, kServiceOptions) == item->control) {
        const auto slot = watch_slot(context);
        // Only the five services can be started: an item past them would book for nothing.
        if (!slot || item->item >= kServices) return transition::Stay{};
        const auto slots = transfers::watch_list_settings(*context.state.world, *slot);
        // The chosen service is tested first to give the more exact message; then a value of 1 or
        // more in any slot blocks the start, so two services cannot run side by side.
        if (slots[item->item] >= 1) return market::message(kServiceRunningText);
        for (const std::int16_t s : slots) {
            if (s >= 1) return market::message(kOtherServiceText);
        }
        // Nothing is paid at this point: the step and the service are kept for returned(), which
        // acts on the answer.
        service_step_ = kStepCost;
        service_item_ = static_cast<std::uint16_t>(item->item);
        return transition::Open{CycleRequest{kQuestionDialog, args::TextWithAmount{kServiceFee, kServiceCostText}}};
    }
    if (is_ok(d, event)) return transition::Close{answer::Done{}};
    if (const auto* row = std::get_if<ev::Row>(&event); row != nullptr && control_index(d, kWatchList) == row->control) {
        const auto* list = control_state<widget::List>(d, view, kWatchList);
        // Without a valid selection there is no player number to open the window with.
        if (list == nullptr || !list->selected || *list->selected >= list->row_values.size()) return transition::Stay{};
        const auto player = static_cast<std::uint16_t>(list->row_values[*list->selected]);
        return transition::Open{CycleRequest{kWatchedDialog, args::Number{player}}};
    }
    return transition::Stay{};
}

Transition WatchListScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    // Both fields are taken and cleared at once, so a refused cost question needs no tidying up
    // and leaves no step behind.
    const std::uint8_t step = std::exchange(service_step_, kStepNone);
    const std::uint16_t item = std::exchange(service_item_, 0);
    const bool done = std::holds_alternative<answer::Done>(answer);
    if (step == kStepCost) {
        if (!done) return transition::Stay{};
        // Step and service were just cleared and must be set again for the second dialog. The
        // service names follow each other as texts, so item 2 is text 4136.
        service_step_ = kStepConfirm;
        service_item_ = item;
        return transition::Open{
            CycleRequest{kQuestionDialog, args::TextInText{kServiceStartedText, static_cast<std::uint16_t>(kFirstServiceText + item)}}};
    }
    // Follows the notice and does not look at its answer: the consent was given at the cost
    // question. The current season day is stored in the service's slot, where event() finds it
    // when testing for a running service.
    if (step == kStepConfirm) {
        const auto slot = watch_slot(context);
        Team* team = screen::active_club_record_mut(context);
        if (slot && team != nullptr) {
            World& world = *context.state.world;
            transfers::set_market_day(world, *slot, item, static_cast<std::int16_t>(world.globals.season_day()));
            // The same fee goes into both sheet fields, so a change of the amount has to reach the
            // two together.
            for (const int field : kServiceFields) qz::finances::book(*team, field, kServiceFee);
        }
        return transition::Stay{};
    }
    // Reached for the dialogs outside the service steps. The watched player's window answers Done
    // after removing him and Cancel on its other options, so the list is rebuilt when it may have
    // changed.
    if (done) build_watch_list(context, view);
    return transition::Stay{};
}

// Dialog 28 ----------------------------------------------------------------------------------

std::span<const std::uint16_t> WatchedPlayerScreen::dialogs() const { return kWatchedDialogs; }

void WatchedPlayerScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    planner_pending_ = false;
    view.set_text(d, kMarketCaption, d.title);
    // With other arguments the number from the last opening is kept.
    if (const auto* number = std::get_if<args::Number>(&args)) player_ = number->number;
    if (auto* options = control_state<widget::Options>(d, view, kWatchedOptions)) options->selected = -1;
    if (auto* anim = control_state<widget::Anim>(d, view, kAnimId)) {
        const auto frames = squad::player_anim_frames();
        anim->frames.assign(frames.begin(), frames.end());
        anim->current = 0;
        anim->playing = true;
    }
    view.enable_all_targets(d);
}

Transition WatchedPlayerScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const auto* item = std::get_if<ev::Item>(&event);
    if (item == nullptr || control_index(context.dialog_template, kWatchedOptions) != item->control) {
        return transition::Stay{};
    }
    if (item->item == 0) {
        Transition t = approach_by_planner(context, player_, true, false);
        const auto* open = std::get_if<transition::Open>(&t);
        // Set only when the approach really opened the planner; after any other outcome returned()
        // is told that no planner answer is due. The pointer looks into t, so it is read before t
        // is returned.
        planner_pending_ = open != nullptr && open->request.dialog == kPlannerDialog;
        return t;
    }
    if (item->item == 1) {
        // Without a watch slot nothing is removed, but the window still closes with Done and the
        // list is built again.
        if (const auto slot = watch_slot(context)) transfers::unwatch_player(*context.state.world, *slot, player_);
        return transition::Close{answer::Done{}};
    }
    return transition::Close{answer::Cancel{}};
}

Transition WatchedPlayerScreen::returned(ScreenContext&, View&, const CycleAnswer& answer) {
    // The pending flag goes along with the answer, so that the helper can tell a planner's answer
    // from that of another dialog.
    return screen::close_when_confirmed(planner_pending_, answer);
}

}  // namespace qz::screens::market
