/*
 * Shows what the board thinks of the manager and carries out the five requests he can put to it.
 * open() fills the panels, event() turns a chosen request into a child dialog, and returned()
 * finishes what that request left pending and redraws. Between the last two, BoardFlags is the
 * only memory; lasting results go straight into the manager's record. Some functions that read
 * like queries write to that record too: opinion(), and through it statement_text(), can clear the
 * board date, and draw_reaction() changes the standing.
 */
#include "qz_screens/screens/office/board.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_core/finances/stadium.hpp"
#include "qz_core/players/appointments.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/market.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::board {
namespace {

using screen::control_index;
using screen::control_state;
using screen::current_human;
using screen::current_manager;

constexpr std::array<std::uint16_t, 1> kDialogs = {439};
constexpr std::uint16_t kMessage = 380;
constexpr std::uint16_t kQuestion = 384;
constexpr std::uint16_t kPlanner = 412;

// Bit 12 of the manager's request bits. third_request() sets it once an attempt gets past the job
// and meeting checks; while it is set, further attempts end in text 5006.
constexpr std::uint32_t kGrantAsked = 0x1000;

// The Team record of the active human's club, found as every office screen finds it.
const Team* club_team(const Game& game, const SharedState& state) { return screen::active_club_record(game, state); }

Manager* manager_mut(SharedState& state) { return screen::current_manager(state); }

int clamp_percent(int v) { return std::clamp(v, 0, 100); }

// Does nothing when the template lacks the control or the view has no state for it, so callers may
// pass ids without checking.
void set_hidden(View& view, const DialogTemplate& d, std::uint16_t id, bool hidden) {
    if (const auto i = control_index(d, id); i && *i < view.states.size()) view.states[*i].hidden = hidden;
}

// The total must not be 0; show_shares() returns before this for clubs without issued shares.
// Example: 1250 of 40000 gives "3.125%".
std::string share_text(std::int64_t count, std::int32_t total) {
    return fmt::format("{:.3f}%", static_cast<double>(count) * 100.0 / static_cast<double>(total));
}

transition::Open board_message(std::uint16_t text) { return transition::Open{CycleRequest{kMessage, args::Text{text}}}; }

// The pending job answers both requests that need the manager free: text 1802 naming the club.
transition::Open job_message(const Manager& m) {
    return transition::Open{
        CycleRequest{kMessage, args::TextWithClub{1802, m.job_club(), m.job_country()}}};
}

// Level 0 is the special case throughout the dialog: the percentage stays at "-" and request 2 is
// disabled.
int level_byte(const Team& team) { return team.board_level(); }

void show_percentage(View& view, const DialogTemplate& d, const Manager* manager, int level) {
    // Leaves the "-" written by open() in place, so returned() can call this without looking at
    // the level itself.
    if (level == 0) return;
    const int percent = manager != nullptr ? manager->board_percent() : 0;
    view.set_text(d, kPercentage, fmt::format("{}%", percent));
}

// An index of -1 means no request is marked; without this the last choice would stay selected
// after its child dialog has closed.
void clear_requests_selection(View& view, const DialogTemplate& d) {
    if (auto* options = control_state<widget::Options>(d, view, kRequests)) options->selected = -1;
}

}  // namespace

void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar) {
    // A map without dialog 439 is left as it is. open() later writes the club caption into the
    // control inserted here, so the patch has to come first.
    auto it = dialogs.find(439);
    if (it == dialogs.end()) return;
    patches::remove_ok_button(it->second.controls);
    patches::insert_caption(it->second, kCaptionId, {});
    hub::add_navigation_bar(it->second, bar);
}

// A value returned here also proves that the world is present and that managers[slot] exists.
// standing(), statement_text() and request_verdict() dereference the world on the strength of
// that, so both checks must stay.
std::optional<std::size_t> manager_slot(const SharedState& state) {
    if (!state.game || !state.world) return std::nullopt;
    const auto slot = lookups::human_slot(*state.world, state.game->current_human);
    if (!slot || *slot >= state.world->managers.size()) return std::nullopt;
    return slot;
}

int standing(const SharedState& state) {
    const auto slot = manager_slot(state);
    return slot ? stock::human_standing(*state.world, *slot) : 0;
}

// Without a manager the request counts as unused. returned() sets the bit when it grants the
// request.
bool request_used(const SharedState& state) {
    const Manager* m = current_manager(state);
    return m != nullptr && (m->board_request() & 1) != 0;
}

std::array<std::uint8_t, 10> standing_history(const Manager& manager) { return manager.history_bytes(); }

// The tests run in a fixed order: low standing first, then the board date, then the number of
// contacts. Without a game the first half of the year is assumed, and without a world the day is
// 0.
std::pair<std::uint16_t, int> opinion(SharedState& state, int s) {
    Manager* m = manager_mut(state);
    const int d = state.world ? state.world->globals.season_day() : 0;
    const int b = m != nullptr ? m->board_date() : 0;
    const int c = m != nullptr ? m->contact_count() : 0;
    const bool first_half = !state.game || qz::calendar::current_date(*state.game).month <= 6;
    // From January to June one contact is not counted. With a contact count of 1, f is 0 in March
    // but 1 in September, so the same manager can get a meeting in one half and not in the other.
    const int f = first_half ? c - 1 : c;

    if (s < 60) return {3709, 0};
    if (s < 70) return {3710, 0};
    // Two bands for a date still ahead. On day 100, a date of 190 gives 3712, a date of 150 gives
    // 3711, and a date of 100 counts as reached and falls through to be cleared.
    if (b > d + 80) return {3712, 0};
    if (b > d) return {3711, 0};
    // From here on the date word lies in the past: the board forgets it.
    if (m != nullptr) m->set_board_date(0);
    // Takes every standing up to 89 with one counted contact, so the second f == 1 test below only
    // sees 90 and more.
    if (s <= 89 && f == 1) return {3713, 0};
    if (f >= 2) return {3714, 0};
    // With no counted contact a meeting is on offer at every standing from 70 up. Example: 85
    // gives text 3716 and level 2, while 97 gives 3720 and level 4.
    if (f == 0) {
        if (s < 80) return {3715, 1};
        if (s < 90) return {3716, 2};
        if (s < 97) return {3719, 1};
        return {3720, 4};
    }
    // After one counted contact only a full standing of 100 still earns a meeting.
    if (f == 1) return s == 100 ? std::pair<std::uint16_t, int>{3716, 2} : std::pair<std::uint16_t, int>{3718, 0};
    // Reached only when f is negative, for instance with no contacts at all in the first half of
    // the year, where f is -1.
    return {3721, 0};
}

std::string statement_text(const Game& game, SharedState& state, int s) {
    const auto slot = manager_slot(state);
    const Team* team = club_team(game, state);
    if (slot && team != nullptr &&
        appointments::has_planned_meeting(*state.world, static_cast<std::uint16_t>(*slot), team->country(),
                                          team->club_number())) {
        return game.text(3823);
    }
    // A country of 0 means no job is pending. An unknown nation or absent base data falls back to
    // nation row 0 for the text expansion.
    if (const Manager* m = current_manager(state); m != nullptr && m->job_country() != 0) {
        const BaseData* base = game.base().get();
        std::size_t row = 0;
        if (base != nullptr) row = base->nation_index(m->job_country()).value_or(0);
        return game.expand_text(game.text(3886), row, m->job_club());
    }
    // Only the text is used here, but the call can still clear the board date. That happens only
    // if neither a planned meeting nor a pending job has answered first.
    return game.text(opinion(state, s).first);
}

void show_standing(ScreenContext& context, View& view, int s) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const Team* team = club_team(game, context.state);
    if (team == nullptr) return;

    int index = 0;
    // Counts the thresholds reached, and each one lowers the picture number by one. Example: 72
    // passes 50, 55, 60 and 70, so the index is 4 and the picture 1918; below 50 it is 1922.
    for (int threshold : {50, 55, 60, 70, 80, 90, 999}) index += s >= threshold ? 1 : 0;
    index = std::min(index, 6);
    if (const auto i = control_index(d, kStandingPicture); i && *i < view.states.size()) {
        view.set_picture_at(*i, Picture{source::Graphic{static_cast<std::uint16_t>(1922 - index)}, std::nullopt, false});
    }
    view.set_text(d, kStandingText, fmt::format("{}%", s));
    const std::uint8_t kind = team->report_259();
    view.set_text(d, kBoardName, kind <= 5 ? game.text(static_cast<std::uint16_t>(1040 + kind)) : "Vorstand???");

    std::string judgement;
    // Only a full 100 gets the text with a name filled in, taken from the first stadium record.
    // When no records load, the name is empty and the placeholder is still removed.
    if (s >= 100) {
        std::string second;
        if (const auto records = qz::stadium::load_stadium(*context.state.world, team->country(), team->club_number())) {
            second = (*records)[0].second_name();
        }
        judgement = screen::replace_first(game.text(2470), "%s", second);
    } else {
        const std::uint16_t id = s >= 90 ? 2471 : s >= 80 ? 2472 : s >= 70 ? 2473 : s >= 60 ? 2474 : s >= 55 ? 2475 : 2476;
        judgement = game.text(id);
    }
    view.set_text(d, kJudgement, std::move(judgement));

    // Cleared before the checks below, so a redraw neither piles a second chart on the first nor
    // keeps an old one when there is nothing to draw.
    view.lines.clear();
    const Manager* manager = current_manager(context.state);
    const auto chart = control_index(d, kChart);
    if (manager == nullptr || !chart) return;
    // Eleven points: the ten stored standings and, as the last, the current one.
    std::array<int, 11> h{};
    const auto history = standing_history(*manager);
    std::copy(history.begin(), history.end(), h.begin());
    h[10] = s;
    // Leading zeros count as standings not yet recorded, and the chart starts at the first other
    // value. Zeros after it are drawn as real points. If all ten are 0 there is no chart, whatever
    // the current standing.
    const auto first = std::find_if(history.begin(), history.end(), [](std::uint8_t v) { return v != 0; });
    if (first == history.end()) return;
    const int b = static_cast<int>(first - history.begin());
    const rch::Rect& r = d.controls[*chart].rect;
    const int left = static_cast<int>(r.left);
    const int top = static_cast<int>(r.top);
    const int width = static_cast<int>(r.right - r.left);
    const int height = static_cast<int>(r.bottom - r.top);
    // A step is always a tenth of the width, so a short history fills only the left part. Example:
    // width 200 and b = 4 put point 10 at left + 120. A value of 75 in a height of 100 lies at top
    // + 25, since y grows downwards.
    const auto point = [&](int k) {
        const int y = top + height - static_cast<int>(static_cast<double>(h[static_cast<std::size_t>(k)]) / 100.0 * height);
        return std::pair<int, int>{left + (k - b) * width / 10, y};
    };
    const auto segment = [&](std::pair<int, int> p, std::pair<int, int> q) {
        view.lines.push_back(OverlayLine{p.first, p.second, q.first, q.second, 0, 0, 0});
    };
    // Segments of zero length mark the first point here and the last one after the loop.
    segment(point(b), point(b));
    for (int k = b + 1; k <= 10; ++k) segment(point(k - 1), point(k));
    segment(point(10), point(10));
}

void show_shares(ScreenContext& context, View& view, const std::optional<EntryHolders>& holders) {
    const DialogTemplate& d = context.dialog_template;
    if (!holders || holders->issued <= 0) {
        view.set_text(d, kShareHeading, context.game.text(4498));
        for (std::uint16_t id = 5366; id <= 5382; ++id) {
            // Ids 5370 and 5379 lie in this range but are the judgement text and the chart, which
            // belong to the standing panel and must stay visible.
            if (id != 5370 && id != 5379) set_hidden(view, d, id, true);
        }
        return;
    }
    // Puts back the heading from the template, which the branch without shares replaces.
    if (const auto i = control_index(d, kShareHeading)) view.set_text(d, kShareHeading, d.controls[*i].text);
    const std::int32_t total = holders->issued;
    // Takes off every other holder, including those beyond the three rows shown. Example: 1000
    // issued, 510 own, 200 and 90 held by others leave 200, shown as "20.000%".
    std::int64_t rest = total - holders->own;
    for (const auto& [manager, count] : holders->others) rest -= count;
    view.set_text(d, kOwnShare, share_text(holders->own, total));
    view.set_text(d, kFreeShare, share_text(rest, total));
    for (std::uint16_t id : {std::uint16_t{5369}, kOwnShare, kFreeShare}) set_hidden(view, d, id, false);
    const World* world = context.state.world ? &*context.state.world : nullptr;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto row = static_cast<std::uint16_t>(i);
        const bool listed = i < holders->others.size();
        if (listed) {
            const auto& [manager, count] = holders->others[i];
            view.set_text(d, static_cast<std::uint16_t>(5372 + row), share_text(count, total));
            std::string first_name;
            std::string last_name;
            // A holder index outside the manager list keeps both names empty; the share itself is
            // still shown.
            if (world != nullptr && manager >= 0 && static_cast<std::size_t>(manager) < world->managers.size()) {
                first_name = world->managers[static_cast<std::size_t>(manager)].first_name();
                last_name = world->managers[static_cast<std::size_t>(manager)].last_name();
            }
            view.set_text(d, static_cast<std::uint16_t>(5380 + row), fmt::format("{} {}", first_name, last_name));
        }
        // The four controls of a row are shown or hidden together. Row 1 consists of 5373, 5381,
        // 5377 and 5367.
        for (int base : {5372, 5380, 5376, 5366}) set_hidden(view, d, static_cast<std::uint16_t>(base + row), !listed);
    }
}

std::uint16_t draw_reaction(SharedState& state) {
    if (!state.game) return 3763;
    // Moving the draw below the checks would change how many random numbers a refused request uses
    // up, and with it the results of later draws.
    const std::uint32_t r = state.game->rng.below(100);
    Manager* m = manager_mut(state);
    if (m == nullptr) return 3763;
    if (m->board_asked_flag() != 0) return 3763;
    // Leaves before the counter and the flag are touched, so asking at a standing above 90 has no
    // effect on the record.
    if (standing(state) > 90) return 3764;
    const std::uint8_t n = m->board_asked();
    std::uint16_t text = 0;
    int change = 0;
    // The first counted request is a gamble: 70 in 100 for +5, 20 in 100 for +10, 10 in 100 for
    // -10. The second changes nothing, and from the third on each costs 5.
    if (n == 0) {
        if (r < 70) {
            text = 3765;
            change = 5;
        } else if (r < 90) {
            text = 3766;
            change = 10;
        } else {
            text = 3767;
            change = -10;
        }
    } else if (n == 1) {
        text = 3768;
    } else {
        text = r < 50 ? 3769 : 3770;
        change = -5;
    }
    // A negative stored standing counts as 0 before the change, and the result is held within
    // 0..100. Example: 95 with +10 ends at 100, and 3 with -5 ends at 0.
    const int base = std::max<int>(m->standing(), 0);
    m->set_standing(static_cast<std::int16_t>(clamp_percent(base + change)));
    // The counter stops at 255 instead of wrapping to 0, which would bring back the favourable
    // first answer.
    m->set_board_asked(static_cast<std::uint8_t>(std::min(n + 1, 255)));
    m->set_board_asked_flag(1);
    return text;
}

Transition request_meeting(ScreenContext& context, BoardFlags& flags) {
    SharedState& state = context.state;
    const Manager* m = current_manager(state);
    if (m == nullptr) return transition::Stay{};
    const auto slot = static_cast<std::uint16_t>(*manager_slot(state));
    if (m->job_country() != 0) {
        // Nothing in the record has changed on this path, so returned() can leave the panels as
        // they are.
        flags.no_refresh = true;
        return job_message(*m);
    }
    if (appointments::has_meeting_this_week(*state.world, slot)) {
        flags.no_refresh = true;
        return board_message(3142);
    }
    // A level above 0 opens the planner and the text is dropped; at level 0 the text is the
    // answer. The planner receives the club but not the level.
    const auto [text, level] = opinion(state, standing(state));
    if (level > 0) {
        const Team* team = club_team(context.game, state);
        if (team == nullptr) return transition::Stay{};
        flags.planner_opened = true;
        return transition::Open{CycleRequest{kPlanner, args::PlannerSecondValue{team->club_number(), team->country()}}};
    }
    flags.no_refresh = true;
    return board_message(text);
}

Transition third_request(ScreenContext& context, BoardFlags& flags) {
    SharedState& state = context.state;
    Manager* m = manager_mut(state);
    if (m == nullptr) return transition::Stay{};
    const auto slot = *manager_slot(state);
    if (m->job_country() != 0) return job_message(*m);
    if (appointments::has_meeting_this_week(*state.world, static_cast<std::uint16_t>(slot))) {
        flags.no_refresh = true;
        return board_message(3142);
    }
    const std::uint32_t bits = m->request_bits();
    if ((bits & kGrantAsked) != 0) {
        flags.no_refresh = true;
        return board_message(5006);
    }
    // Set before the answer is known, so a refusal uses up the attempt as well. The earlier exits
    // leave the bit clear and the request can be made again.
    m->set_request_bits(bits | kGrantAsked);
    if ((m->grant_byte() & 1) != 0) return board_message(2786);
    if ((m->grant_word() & 8) != 0) return board_message(1811);

    std::uint16_t text = 1812;
    // A manager with a position keeps text 1812 and gets the grant at no cost to his standing.
    if (!stock::has_position(*state.world, slot)) {
        // The board takes the asking amiss: the standing drops whatever it answers.
        m->set_standing(static_cast<std::int16_t>(m->standing() - 5));
        text = 1814;
        const Team* team = club_team(context.game, state);
        const BaseData* base = context.game.base().get();
        // All four conditions are needed to turn the refusal 1814 into the grant 1813. The
        // comparison with 80 is made after the deduction above.
        if (team != nullptr && base != nullptr && m->grant_count() > 1 &&
            stock::human_standing(*state.world, slot) < 80 &&
            qz::market::league_place_outcome(*state.world, base->rules.settlement_bytes, *team) > qz::market::season_target(*team)) {
            text = 1813;
        }
    }
    // Texts 1812 and 1813 are the two grants. An attempt that gets past the asked bit later on
    // ends in 2786, because the byte is tested before the word.
    if (text == 1812 || text == 1813) {
        m->set_grant_byte(1);
        m->set_grant_word(static_cast<std::uint16_t>(m->grant_word() | 8u));
    }
    return board_message(text);
}

// Places to spare, or a state_274 of 1 to 3, lead to a refusal; a value of 0 does not count among
// those three. Otherwise the board approval decides, and 71 is the lowest that approves.
std::pair<std::uint16_t, bool> table_verdict(const World& world, const Team& team, std::span<const std::uint8_t> table) {
    const std::uint8_t place = team.state_274();
    if (qz::market::places_to_spare(world, table, team) >= 0 || (place >= 1 && place <= 3)) return {1808, false};
    if (team.board_approval() >= 71) return {1809, true};
    return {1810, false};
}

// The first matching rule wins, so the order matters: position and board flags come before the
// manager's own value, and that comes before anything read from the table.
std::pair<std::uint16_t, bool> request_verdict(const Game& game, const SharedState& state) {
    const BaseData* base = game.base().get();
    const Team* team = club_team(game, state);
    const auto slot = manager_slot(state);
    if (team == nullptr || base == nullptr || !slot) return {1808, false};
    const World& world = *state.world;
    const std::span<const std::uint8_t> table = base->rules.settlement_bytes;
    if (stock::has_position(world, *slot)) return {1803, true};
    if ((team->board_flags() & 0x0C) != 0) return {1803, true};
    const Manager& m = world.managers[*slot];
    // Compared as a signed 16-bit number, so negative values also fall under 60 and approve the
    // request.
    if (static_cast<std::int16_t>(m.value_286()) < 60) return {1804, true};
    const int played = qz::market::league_matchday(world, *team);
    // Matchdays 0 to 4 refuse outright, 5 to 30 go by the table alone, and from 31 on the distance
    // to the target and the standing are looked at first.
    if (played < 5) return {1805, false};
    if (played <= 30) return table_verdict(world, *team, table);
    if (qz::market::places_to_target(world, table, *team) > 1 || standing(state) <= 59) {
        // Example: an effective level of 40 gives 60, so an approval of 61 lets the request
        // through and one of 60 does not.
        if (20 + m.effective_level() < team->board_approval()) return {1806, true};
        return {1807, false};
    }
    return table_verdict(world, *team, table);
}

std::span<const std::uint16_t> BoardScreen::dialogs() const { return kDialogs; }

void BoardScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    SharedState& state = context.state;
    hub::set_navigation_bar(context, view, kOwnButton);
    clear_requests_selection(view, d);

    const Team* team = club_team(context.game, state);
    const HumanManager* human = current_human(state);
    const auto slot = manager_slot(state);
    const int level = team != nullptr ? level_byte(*team) : 0;
    // If the club, the human or the slot is absent the panels are not filled. Without a club the
    // level is also 0, which disables request 2 further down.
    if (team != nullptr && human != nullptr && slot) {
        const std::string club = context.game.club_name(team->country(), team->club_number(), &*state.world);
        view.set_text(d, kCaptionId,
                      finances::format_printf(context.game.text(4490), {human->first_name, human->last_name, club}));
        const int s = stock::human_standing(*state.world, *slot);
        show_standing(context, view, s);
        if (level != 0) {
            show_percentage(view, d, current_manager(state), level);
        } else {
            view.set_text(d, kPercentage, "-");
        }
        // Level 0 shows text 4497, level 1 shows 4496, and level 6 or higher shows 4491.
        view.set_text(d, kLevelText, context.game.text(static_cast<std::uint16_t>(4497 - std::min(level, 6))));
        show_shares(context, view,
                    stock::entry_holders(*state.world, stock::human_value(*state.world, *slot), team->country(),
                                         team->club_number()));
        view.set_text(d, kStatement, statement_text(context.game, state, s));
    }
    if (auto* options = control_state<widget::Options>(d, view, kRequests); options != nullptr && level == 0) {
        // The list of disabled entries may be shorter than the options, so it is lengthened before
        // index 2 is written. The added entries stay enabled.
        if (options->disabled.size() < 3) options->disabled.resize(3, false);
        options->disabled[2] = true;
    }
    disable_filters::apply(view, d, disable_filters::Rule::Board, {.flag = level != 0});
}

Transition BoardScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto* item = std::get_if<ev::Item>(&event);
    if (item == nullptr || item->control >= d.controls.size()) {
        flags_.continue_question = false;
        return transition::Stay{};
    }
    const auto id = d.controls[item->control].id;
    if (id == hub::kNavigationBarId) {
        Transition t = hub::navigate(context, view, item->item, kOwnButton);
        // Set only when navigating opened a child dialog. A Done answer to it then closes the
        // board dialog in returned().
        flags_.continue_question = std::holds_alternative<transition::Open>(t);
        return t;
    }
    if (id != kRequests) return transition::Stay{};
    switch (item->item) {
        case 0: return request_meeting(context, flags_);
        // The reaction has changed the standing before its message appears. No flag is set, so
        // returned() redraws the panels with the new value.
        case 1: return board_message(draw_reaction(context.state));
        case 2: {
            const bool used = request_used(context.state);
            // Only noted here; the percentage and the standing change once the message has been
            // closed.
            flags_.grant_pending = !used;
            return board_message(used ? 4997 : 4499);
        }
        case 3: return third_request(context, flags_);
        case 4:
            // Request 4 passes through returned() twice: first with the answer to the question,
            // then with the closing of the verdict message.
            flags_.question_pending = true;
            return transition::Open{CycleRequest{kQuestion, args::Text{3888}}};
        default: clear_requests_selection(view, d); return transition::Stay{};
    }
}

Transition BoardScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    const DialogTemplate& d = context.dialog_template;
    SharedState& state = context.state;
    const bool done = std::holds_alternative<answer::Done>(answer);
    // Takes the flags of the child that has just answered and clears them at once, so that a flag
    // set further down belongs to the next child.
    const BoardFlags was = std::exchange(flags_, BoardFlags{});
    if (was.continue_question && done) return transition::Close{answer::Done{}};

    // Applied whatever the answer was, and before the redraw below so that the new numbers show.
    // Example: a standing of 72 and a percentage of 10 become 67 and 15. Setting the request byte
    // to 1 makes request_used() true from now on.
    if (was.grant_pending) {
        if (Manager* m = manager_mut(state)) {
            m->set_standing(static_cast<std::int16_t>(clamp_percent(m->standing() - 5)));
            m->set_board_request(1);
            m->set_board_percent(static_cast<std::int16_t>(clamp_percent(m->board_percent() + 5)));
        }
    }
    clear_requests_selection(view, d);
    // The approved verdict has been read: Done closes the board dialog, any other answer keeps it
    // open.
    if (was.approved) return done ? Transition{transition::Close{answer::Done{}}} : Transition{transition::Stay{}};

    if (!was.question_pending) {
        const Team* team = club_team(context.game, state);
        if (was.planner_opened) {
            const auto slot = manager_slot(state);
            // The planner can close without a meeting being made, so the appointments are asked
            // again before the statement changes.
            if (done && slot && team != nullptr &&
                appointments::has_planned_meeting(*state.world, static_cast<std::uint16_t>(*slot), team->country(),
                                                  team->club_number())) {
                view.set_text(d, kStatement, context.game.text(3823));
            }
        } else if (!was.no_refresh && team != nullptr) {
            // Redraws the standing, percentage and statement; the share panel keeps what open()
            // wrote.
            const int s = standing(state);
            show_standing(context, view, s);
            show_percentage(view, d, current_manager(state), level_byte(*team));
            view.set_text(d, kStatement, statement_text(context.game, state, s));
        }
        return transition::Stay{};
    }
    // Request 4 goes ahead only on a Done answer. Otherwise no verdict is worked out and the flags
    // stay cleared.
    if (!done) return transition::Stay{};
    const auto [text, approval] = request_verdict(context.game, state);
    // Remembered until the verdict message closes; a refusal stores false, and the next call then
    // just refreshes the panels.
    flags_.approved = approval;
    return board_message(text);
}

}  // namespace qz::screens::board
