/*
 * Shows the seven days of the manager's current week and lets a request be planned on one of them.
 * For the scheduling dialog, schedule_of turns the arguments into a Schedule, show_week works out
 * which days may be chosen, and commit stores the result when a day is clicked or OK confirms a
 * fixed day. The overview dialog uses the same show_week only for display and leads on through its
 * navigation bar, the notepad and the pre-match button. The week itself comes from week_of, which
 * yields nothing without a game, a world, a human slot and a start day.
 */
#include "qz_screens/screens/office/planner.hpp"

#include "qz_core/cycle/season.hpp"
#include "qz_core/players/appointments.hpp"
#include "qz_core/players/transfers.hpp"
#include "qz_core/players/youth.hpp"
#include "qz_core/world/date.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/world_reads.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/squad/prematch.hpp"

namespace qz::screens::planner {
namespace {

using screen::control_index;
using screen::control_state;
using screen::replace_first;
using screen::replace_all;

constexpr std::array<std::uint16_t, 1> kScheduleDialogs = {412};
constexpr std::array<std::uint16_t, 1> kOverviewDialogs = {413};
constexpr std::uint16_t kLeaguePrematch = 358;
constexpr std::uint16_t kOtherPrematch = 201;
constexpr std::uint8_t kLeagueMatch = 2;
constexpr std::size_t kWeekEndButton = 4;
constexpr std::uint16_t kNotepadDialog = 397;
constexpr std::uint16_t kPlannerText = 3876;
constexpr std::uint16_t kBidText = 4238;
constexpr std::uint16_t kFirstWeekday = 3866;
constexpr std::uint16_t kDateText = 1778;
constexpr std::uint16_t kOkPicture = 1272;
constexpr std::uint16_t kCancelPicture = 1260;

// The week of a running game: the human's manager slot and the week's first day.
struct Week {
    std::size_t slot = 0;
    std::int16_t first = 0;
};

std::optional<Week> week_of(const SharedState& state) {
    // Callers dereference state.world without a test of their own once a week has come back, so
    // this check must stay.
    if (!state.game || !state.world) return std::nullopt;
    const auto slot = world_reads::human_slot(*state.world, state.game->current_human);
    if (!slot) return std::nullopt;
    const std::int16_t first = state.world->globals.period_start_day();
    if (first < 0) return std::nullopt;
    return Week{*slot, first};
}

std::uint16_t picture_of(const DialogControl& control) {
    const auto* button = control.kind.get<rch::ControlKind::Button>();
    // 0 for a control that is no button, which matches neither the OK nor the cancel picture.
    return button ? button->picture : 0;
}

}  // namespace

void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar) {
    auto it = dialogs.find(413);
    if (it == dialogs.end()) return;
    DialogTemplate& d = it->second;
    // OverviewScreen::event has no branch for OK, so the button goes and the navigation bar takes
    // over the way out.
    patches::remove_ok_button(d.controls);
    patches::insert_caption(d, patches::kCaptionId, d.title);
    hub::add_navigation_bar(d, bar);
}

std::optional<Schedule> schedule_of(const DialogArgs& args) {
    Schedule s;
    if (const auto* talk = std::get_if<args::Number>(&args)) {
        s.mode = kModeAction;
        s.action = kActionTalk;
        s.value = talk->number;
    } else if (const auto* action = std::get_if<args::PlannerValue>(&args)) {
        s.mode = kModeAction;
        // In this argument the second number is the action and the first its value; the meeting
        // below carries its value second.
        s.action = action->second;
        s.value = action->first;
    } else if (const auto* transfer = std::get_if<args::PlannerEntry>(&args)) {
        s.mode = transfer->words[0];
        s.fixed_day = transfer->words[1];
        s.player = transfer->words[2];
        s.offer_value = static_cast<std::int16_t>(transfer->words[3]);
        s.with_loan = transfer->bytes[0] != 0;
        s.show_text = transfer->bytes[1] != 0;
        s.action = transfer->bytes[2];
        // commit stores value in the day's entry and day_label reads it back as a player index, so
        // the player has to be copied here.
        s.value = s.player;
    } else if (const auto* meeting = std::get_if<args::PlannerSecondValue>(&args)) {
        s.mode = kModeAction;
        s.action = kActionMeeting;
        s.value = meeting->second;
        s.meeting_value = meeting->first;
    } else {
        return std::nullopt;
    }
    return s;
}

std::string date_text(const Game& game, const std::optional<Date>& date) {
    if (!date) return {};
    std::string text = replace_all(game.text(kDateText), "%1", std::to_string(date->day));
    return replace_all(std::move(text), "%2", std::to_string(date->month));
}

std::string day_label(const Game& game, const World* world, std::uint64_t head) {
    // A day's entry packs the value into bits 0 to 31, the kind into bits 32 to 39 and a mark into
    // bit 40. The cast to eight bits drops the mark: 0x11900000005 gives kind 25 and value 5.
    const auto kind = static_cast<std::uint8_t>(head >> 32);
    const auto value = static_cast<std::uint32_t>(head);
    const auto player = [&] {
        if (world == nullptr) return std::string();
        // Only the low 16 bits are the player's index; an unknown player leaves the second line
        // empty.
        return lookups::player_name(*world, static_cast<std::uint16_t>(value)).value_or(std::string());
    };
    // The line break is added even when nothing follows, so each label has two lines.
    const auto line = [&](std::uint16_t text, std::string second = {}) { return game.text(text) + "\n" + second; };
    switch (kind) {
        case 0: return "\n";
        case 1: return line(2231);
        case 11: return line(2221, player());
        case 12: return line(2224, player());
        case 13: case 14: case 16: case 17: return line(2220, player());
        case 15: return line(1676, player());
        case 18: return line(2229);
        case 19: return line(2228);
        case 20:
            // Here the value holds a club instead of a player: 0x00050003 passes 3 from the low
            // byte and 5 from the upper half.
            return line(2220, game.club_name(static_cast<std::uint8_t>(value), static_cast<std::int16_t>(value >> 16),
                                             world));
        case 21: return line(2222);
        case 22: return line(1730);
        case 23: return line(2238);
        case 24: return line(3661);
        case 25: return line(4230, player());
        default: return " Fehlt !!!! \n";
    }
}

void commit(const Schedule& s, SharedState& state, std::int64_t day) {
    const auto week = week_of(state);
    if (!week) return;
    World& world = *state.world;
    if (week->slot >= world.managers.size()) return;
    const Manager& manager = world.managers[week->slot];
    const std::uint16_t c = manager.club_country();
    const std::uint16_t n = manager.club_number();
    const auto slot = static_cast<std::uint16_t>(week->slot);
    const auto d = static_cast<std::int16_t>(day);
    if (s.mode == kModeAction) {
        // A meeting, like action 12 below, is handed over whole and returns before the planner
        // entry at the end is written.
        if (s.action == kActionMeeting) {
            appointments::add_planned_meeting(world, slot, d, static_cast<std::uint8_t>(s.value), s.meeting_value);
            return;
        }
        if (s.action == 12) {
            appointments::plan_player_entry(world, slot, s.value, c, n, d);
            return;
        }
        // Both youth actions need their list entry first; when it is refused, no planner entry is
        // made either. Other actions skip the call through the short circuit.
        if ((s.action == 15 || s.action == 16) &&
            !qz::youth::add_youth_list_entry(world, s.action == 15, s.value, c, n, static_cast<std::uint16_t>(d))) {
            return;
        }
    } else {
        // The player's present club, taken apart as low byte and high byte: 0x1203 gives 3 and 18.
        // Index 0 or one past the list leaves both at 0.
        std::uint8_t r = 0;
        std::uint8_t t = 0;
        if (s.player > 0 && s.player < world.players.size()) {
            const std::uint16_t club = world.players[s.player].club();
            r = static_cast<std::uint8_t>(club & 0xFF);
            t = static_cast<std::uint8_t>(club >> 8);
        }
        const auto player = static_cast<std::int16_t>(s.player);
        // Mode 1 adds this club's bid to an offer; each other mode that gets here makes a new
        // offer, with loan terms only if asked for.
        if (s.mode == 1) {
            transfers::add_bid_to_offer(world, player, static_cast<std::uint8_t>(c), static_cast<std::int16_t>(n));
        } else {
            const transfers::StoredTerms loan = s.with_loan ? transfers::loan_view(world, s.player) : transfers::StoredTerms{};
            transfers::add_transfer_offer(world, s.offer_value, d, player, r, t, static_cast<std::uint8_t>(c),
                                          static_cast<std::int16_t>(n), loan);
        }
    }
    if (week->slot < world.planners.size() && day >= 0 && day <= 0x7FFFFFFF) {
        // Builds what day_label takes apart: value 5 with action 25 becomes 0x11900000005, bit 40
        // being the mark.
        const std::uint64_t head = std::uint64_t{s.value} | std::uint64_t{s.action} << 32 | std::uint64_t{1} << 40;
        world.planners[week->slot].set_entry_head(static_cast<int>(day), head);
    }
}

std::array<bool, 7> show_week(ScreenContext& context, View& view) {
    // Starts with all days closed, so a missing week leaves nothing to choose.
    std::array<bool, 7> choosable{};
    const auto week = week_of(context.state);
    if (!week) return choosable;
    const DialogTemplate& d = context.dialog_template;
    const World& world = *context.state.world;
    const Globals& g = world.globals;
    if (const auto i = control_index(d, kWeekCaption); i && *i < view.states.size()) {
        std::string caption = view.control_text(*i);
        // Each call uses up one "%s", so the order decides: the first takes the week's first day,
        // the second the day six later.
        caption = replace_first(std::move(caption), "%s", date_text(context.game, g.date_after(week->first)));
        caption = replace_first(std::move(caption), "%s",
                                date_text(context.game, g.date_after(static_cast<std::int16_t>(week->first + 6))));
        view.set_text_at(*i, std::move(caption));
    }
    const Planner* planner = week->slot < world.planners.size() ? &world.planners[week->slot] : nullptr;
    const std::int64_t today = g.season_day();
    auto* days = control_state<widget::Options>(d, view, kDays);
    for (int k = 0; k < 7; ++k) {
        const int day = week->first + k;
        const std::uint64_t head = planner ? planner->entry_head(day) : 0;
        if (days != nullptr && static_cast<std::size_t>(k) < days->texts.size()) {
            days->texts[static_cast<std::size_t>(k)] = day_label(context.game, &world, head);
        }
        // A day is open if its kind is 0 and it is not past: in a week from day 21 with today 23,
        // days 21 and 22 are closed even when empty.
        choosable[static_cast<std::size_t>(k)] = ((head >> 32) & 0xFF) == 0 && day >= today;
    }
    // OverviewScreen::open lifts this lock after the call.
    if (days != nullptr) days->locked = true;
    return choosable;
}

std::span<const std::uint16_t> ScheduleScreen::dialogs() const { return kScheduleDialogs; }

void ScheduleScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    // Cleared before anything can return, so a day left open by an earlier request cannot be
    // clicked.
    choosable_ = {};
    schedule_ = schedule_of(args);
    if (!schedule_) return;
    const Schedule& s = *schedule_;
    // Only mode 1 shows OK to confirm its fixed day; the others are settled by clicking a day.
    if (const auto ok = control_index(d, 1); ok && *ok < view.states.size()) view.states[*ok].hidden = s.mode != 1;
    if (s.mode == kModeAction) {
        view.set_text(d, kActionText, context.game.text(kPlannerText));
    } else if (s.mode % 2 == 1) {
        // Day 9 gives 9 % 7 = 2 and so text 3868; the weekday texts have to follow kFirstWeekday
        // without a gap.
        const std::string weekday = context.game.text(static_cast<std::uint16_t>(kFirstWeekday + s.fixed_day % 7));
        view.set_text(d, kActionText, finances::format_printf(context.game.text(kBidText), {weekday}));
    } else if (s.show_text) {
        view.set_text(d, kActionText, context.game.text(kPlannerText));
    }
    view.enable_all_targets(d);
    choosable_ = show_week(context, view);
    // The day is fixed already: the week is still painted, but its days take no click.
    if (s.mode == 1) choosable_ = {};
}

Transition ScheduleScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* click = std::get_if<ev::Click>(&event)) {
        if (click->control >= d.controls.size()) return transition::Stay{};
        const DialogControl& control = d.controls[click->control];
        if (control.id == kNotepad) return transition::Open{CycleRequest{kNotepadDialog, args::Plain{}}};
        const std::uint16_t picture = picture_of(control);
        if (control.id == 2 || picture == kCancelPicture) return transition::Close{answer::Cancel{}};
        if (control.id == 1 || picture == kOkPicture) {
            // An odd mode carries its day in fixed_day; with an even one a day has to be clicked,
            // so OK does nothing.
            if (!schedule_ || schedule_->mode % 2 == 0) return transition::Stay{};
            commit(*schedule_, context.state, schedule_->fixed_day);
            return transition::Close{answer::Done{}};
        }
        return transition::Stay{};
    }
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        const auto days = control_index(d, kDays);
        if (!schedule_ || !days || item->control != *days || item->item > 6 || !choosable_[item->item]) {
            return transition::Stay{};
        }
        const auto week = week_of(context.state);
        if (!week) return transition::Stay{};
        // A week from day 21 and item 3 give day 24.
        commit(*schedule_, context.state, week->first + static_cast<std::int64_t>(item->item));
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

void overview_targets(ScreenContext& context, View& view) {
    disable_filters::apply(view, context.dialog_template, disable_filters::Rule::Planner,
                           disable_filters::ScreenFacts{.flag = match_within_week(context)});
}

std::span<const std::uint16_t> OverviewScreen::dialogs() const { return kOverviewDialogs; }

namespace {

// Whether the navigation bar's pre-match button (7) may stay usable: the human's club has a next
// match (in the world: a next opponent; without one: a fixture of the season's plan).
bool has_next_match(const ScreenContext& context) {
    const SharedState& state = context.state;
    const HumanManager* human = screen::current_human(state);
    if (human == nullptr || human->has_club == 0) return false;
    if (state.world) {
        const Team* team = screen::active_club_record(context);
        return team != nullptr && team->next_opponent_country() != 0;
    }
    const BaseData* base = context.game.base().get();
    // The country goes into the search of the season's plan, so one outside the loaded data has to
    // stop here.
    if (base == nullptr || human->country >= base->data_files.countries.size()) return false;
    return season::next_fixture_from_today(*state.game, *base, base->calendar, human->country, human->club).has_value();
}

}  // namespace

void OverviewScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    close_pending_ = false;
    hub::set_navigation_bar(context, view, kOwnButton);
    if (auto* bar = control_state<widget::Bar>(d, view, hub::kNavigationBarId)) {
        // The two buttons are marked by index, so the list is grown first if it is shorter than
        // the bar.
        if (bar->disabled.size() < hub::kButtons) bar->disabled.resize(hub::kButtons, false);
        // Day 13 gives 13 % 7 = 6, the last day of a week.
        if (context.state.game && context.state.game->day % 7 == 6) bar->disabled[kWeekEndButton] = true;
        if (!has_next_match(context)) bar->disabled[kOwnButton] = true;
    }
    if (const auto i = control_index(d, kActionText); i && *i < view.states.size()) view.states[*i].hidden = true;
    show_week(context, view);
    if (auto* days = control_state<widget::Options>(d, view, kDays)) {
        // Undoes the lock that show_week sets for the scheduling dialog and starts without a
        // selected day.
        days->locked = false;
        days->selected = -1;
    }
    overview_targets(context, view);
}

Transition OverviewScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        const auto bar = control_index(d, hub::kNavigationBarId);
        // The days send item events too, but only the bar's lead anywhere.
        if (!bar || item->control != *bar) return transition::Stay{};
        Transition t = hub::navigate(context, view, item->item, kOwnButton);
        // returned hands this flag to close_when_confirmed once the opened dialog has answered, so
        // it is set only when the bar really opened something.
        if (std::holds_alternative<transition::Open>(t)) close_pending_ = true;
        return t;
    }
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr || click->control >= d.controls.size()) return transition::Stay{};
    const std::optional<std::uint16_t> id = d.controls[click->control].id;
    if (id == kNotepad) return transition::Open{CycleRequest{kNotepadDialog, args::Plain{}}};
    if (id == kPrematch && match_within_week(context)) {
        // Without a fixture the click has no effect; with one, match kind 2 opens dialog 358 and
        // any other kind 201.
        if (const auto fixture = next_fixture(context)) {
            const std::uint16_t dialog = fixture->own->next_match_kind() == kLeagueMatch ? kLeaguePrematch : kOtherPrematch;
            return transition::Open{CycleRequest{dialog, args::Plain{}}};
        }
    }
    return transition::Stay{};
}

Transition OverviewScreen::returned(ScreenContext&, View&, const CycleAnswer& answer) {
    return screen::close_when_confirmed(close_pending_, answer);
}

}  // namespace qz::screens::planner
