/*
 * Provides the frame the office screens share and the texts that go with it. The patch functions
 * put caption, bar and popup controls with fixed ids into the dialog templates; later
 * set_navigation_bar and point_at_target find the bar and popup by those ids and fill their widget
 * state. A click on the bar goes to navigate, which answers with a transition for the caller to
 * carry out. Nothing is kept here between calls: game, shared state and view are passed in, so the
 * templates must be patched before the screens use them.
 */
#include "qz_screens/screens/office/hub.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "qz_core/log.hpp"
#include "qz_core/season/settlement.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/rules/lineup.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/host/decimals.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::hub {
namespace {

using screen::base_club_name;
using screen::control_index;
using screen::current_human;

// Button -> dialog of the switching buttons 0..17; 0 marks button 15, which has no screen.
constexpr std::array<std::uint16_t, 18> kButtonDialogs = {147, 78,  271, 345, 346, 347, 348, 413, 349,
                                                          417, 218, 464, 404, 439, 18,  0,   175, 302};
// Bit b is set when button b switches dialogs: bits 0 to 14, 16 and 17. Bit 15 is clear, so the 0
// in the table above is never handed out as a dialog number.
constexpr std::uint32_t kSwitchingButtons = 0x37fff;
constexpr std::uint16_t kNoPlanText = 3238;
constexpr std::uint16_t kQuestionPopup = 384;
constexpr std::uint16_t kDateText = 1997;
constexpr std::uint16_t kHeadingText = 1431;

// This table and the next are indexed by the value of HubEntryKind, so their order must follow the
// enum.
constexpr std::array<std::uint16_t, 6> kEntryTexts = {4036, 4045, 4046, 4066, 4067, 4044};
constexpr std::array<std::string_view, 6> kEntryNames = {"Info", "Talk", "Blank", "Bonus", "Fine", "Watch"};

// The pointer leads into the map itself, so callers change the template in place; it is null for a
// number the map lacks.
DialogTemplate* find(rch::DialogMap& dialogs, std::uint16_t number) {
    auto it = dialogs.find(number);
    return it == dialogs.end() ? nullptr : &it->second;
}

// Both ends count. A control without an id never matches, which is why callers may read *c.id once
// this is true.
bool id_in(const DialogControl& c, std::uint16_t first, std::uint16_t last) {
    return c.id && *c.id >= first && *c.id <= last;
}

DialogControl plain_control(rch::ControlKind::Payload payload, rch::Rect rect, std::uint16_t id) {
    DialogControl control;
    control.kind.payload = std::move(payload);
    control.rect = rect;
    control.id = id;
    return control;
}

// The placeholders are replaced by name and not by position, so the text may put the month before
// the day.
std::string date_with(const Game& game, std::uint32_t day, std::uint32_t month, std::string_view year) {
    std::string text = screen::replace_all(game.text(kDateText), "%1", std::to_string(day));
    text = screen::replace_all(std::move(text), "%2", std::to_string(month));
    return screen::replace_all(std::move(text), "%3", year);
}

// Gives an element the key under which the view lists its targets. The last branch takes every
// remaining alternative as an item, so a new kind of element needs its own branch unless it has
// control and item fields with that meaning.
TargetKey key_of(const ElementRef& hit) {
    return std::visit(
        [](const auto& e) -> TargetKey {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, element::Control>) {
                return ev::Click{e.control};
            } else if constexpr (std::is_same_v<T, element::Row>) {
                return ev::Row{e.control, e.row};
            } else if constexpr (std::is_same_v<T, element::Cell>) {
                return ev::RowCell{e.control, e.row, e.column};
            } else {
                return ev::Item{e.control, e.item};
            }
        },
        hit);
}

}  // namespace

// Clamping before the cast keeps the result inside the two six-entry tables: 5 stays 5, and 200
// becomes 5 as well.
HubEntryKind entry_kind(std::uint8_t code) { return static_cast<HubEntryKind>(std::min<std::uint8_t>(code, 5)); }

std::uint16_t entry_text_id(HubEntryKind kind) { return kEntryTexts[static_cast<std::size_t>(kind)]; }

std::string_view debug_name(HubEntryKind kind) { return kEntryNames[static_cast<std::size_t>(kind)]; }

std::optional<std::uint16_t> button_dialog(std::uint64_t button) {
    // The range test has to come first, because it also keeps the shift below the width of the
    // mask.
    if (button >= kButtonDialogs.size() || (kSwitchingButtons & (1u << button)) == 0) return std::nullopt;
    return kButtonDialogs[button];
}

void add_navigation_bar(rch::DialogTemplate& dialog, std::span<const std::uint16_t> bar) {
    rch::ControlKind::Bar payload;
    payload.parts.reserve(bar.size());
    for (std::uint16_t x : bar) {
        const float left = static_cast<float>(x);
        // Parts are measured from the bar's own top edge, hence 0 to 32 and not 448 to 480. A
        // start of 64 gives a button from 64 to 96.
        payload.parts.push_back({{{left, 0.0f}, {left + 32.0f, 32.0f}}});
    }
    dialog.controls.push_back(plain_control(std::move(payload), rch::Rect{0, 448, 640, 480}, kNavigationBarId));
}

void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar, const LineupRules* rules) {
    // Zeroed, so that missing rules or an empty formation list still leave usable points.
    std::array<PitchPoint, 11> points{};
    if (rules != nullptr && !rules->formations.empty()) points = rules->formations.front().points;

    for (std::uint16_t number : {147, 429, 302}) {
        DialogTemplate* d = find(dialogs, number);
        if (d == nullptr) continue;
        patches::remove_ok_button(d->controls);
        // Lays 5515 exactly over 5514, since toggle_page shows one of them in place of the other.
        // Both positions are used up before insert_caption puts a control in front and shifts
        // them.
        if (const auto source = control_index(*d, 5514)) {
            if (const auto target = control_index(*d, 5515)) d->controls[*target].rect = d->controls[*source].rect;
        }
        patches::insert_caption(*d, kHubCaptionId, {});
        for (DialogControl& c : d->controls) {
            if (number == 429 && id_in(c, 2510, 2520)) {
                c.kind.payload = rch::ControlKind::Image{};
            } else if (number == 147 && id_in(c, 2510, 2520)) {
                // Ids 2510 to 2520 are places 0 to 10, one for each of the eleven points.
                const PitchPoint& p = points[*c.id - 2510];
                const float x = p.x;
                const float y = p.y;
                c.kind.payload = rch::ControlKind::Tip{};
                // The tip is 99 wide and 24 high, set off from the place's point: a point at (100,
                // 50) gives (114, 72) to (213, 96).
                c.rect = rch::Rect{x + 14, y + 22, x + 113, y + 46};
            } else if (number == 147 && id_in(c, 2521, 2527)) {
                // The seven places stand in a column 26 apart: j = 0 spans 53 to 77 and j = 6
                // spans 209 to 233.
                const float j = static_cast<float>(*c.id - 2521);
                c.kind.payload = rch::ControlKind::Tip{};
                c.rect = rch::Rect{530, 53 + 26 * j, 629, 77 + 26 * j};
            }
        }
        // The rectangle can be empty because point_at_target sets the menu's position when it
        // opens.
        if (number != 302) d->controls.push_back(plain_control(rch::ControlKind::PopupList{}, {}, kPopupMenuId));
        add_navigation_bar(*d, bar);
    }
}

void patch_dialog_218(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar) {
    DialogTemplate* d = find(dialogs, 218);
    if (d == nullptr) return;
    patches::remove_ok_button(d->controls);
    patches::insert_caption(*d, 9935, {});
    add_navigation_bar(*d, bar);
}

void patch_dialog_404(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar) {
    constexpr std::uint16_t kContactsCaption = 9935;
    if (DialogTemplate* d = find(dialogs, 404)) {
        patches::remove_ok_button(d->controls);
        patches::insert_caption(*d, kContactsCaption, {});
        add_navigation_bar(*d, bar);
    }
    // Runs whether or not dialog 404 was found. These dialogs get a caption but no bar, and they
    // keep their OK button.
    for (std::uint16_t number : {35, 58, 166, 398, 494, 492, 493, 15, 12, 13, 14, 31, 32, 34, 37, 39}) {
        if (DialogTemplate* d = find(dialogs, number)) patches::insert_caption(*d, kContactsCaption, d->title);
    }
}

bool entry_closed(const Game& game, const SharedState& state, std::uint64_t entry) {
    const HumanManager* human = current_human(state);
    // This return also guards the dereference of state.game below, since there is no current human
    // without a running game.
    if (human == nullptr) return true;
    const BaseData* base = game.base().get();
    if (human->has_club == 0 && base != nullptr) {
        const auto& needs_club = base->rules.navigation_bar.needs_club;
        // The table may be shorter than the bar; an entry past its end is not closed by this rule.
        if (entry < needs_club.size() && needs_club[entry]) return true;
    }
    const GameState& running = *state.game;
    // Remainder 6 is the seventh day when days count from 0: days 6, 13 and 20 close entries 3 and
    // 5.
    if (running.day % 7 == 6 && (entry == 3 || entry == 5)) return true;
    if (running.season_change != 0 && ((entry >= 8 && entry <= 13) || entry == 15)) return true;
    return entry == 15 && human->national_team == 0;
}

void set_navigation_bar(ScreenContext& context, View& view, std::uint64_t own_button) {
    const auto at = control_index(context.dialog_template, kNavigationBarId);
    if (!at || *at >= view.states.size()) return;
    auto* bar = view.states[*at].as<widget::Bar>();
    if (bar == nullptr) return;

    const BaseData* base = context.game.base().get();
    bar->current = static_cast<std::size_t>(own_button);
    // Both lists are sized for all the buttons first, so the loop can write by index and a button
    // without a label text keeps an empty one.
    bar->disabled.assign(kButtons, false);
    bar->labels.assign(kButtons, std::string());
    for (std::uint64_t b = 0; b < kButtons; ++b) {
        // Bar buttons and office entries share their numbers. Button 18, continue, is covered too,
        // but just a missing human or the needs_club table can close it.
        bar->disabled[b] = entry_closed(context.game, context.state, b);
        if (base != nullptr && b < base->rules.navigation_bar.label_texts.size()) {
            const std::uint32_t id = base->rules.navigation_bar.label_texts[b];
            // Text ids have 16 bits. A larger value leaves the label empty, as cutting it down
            // would pick another text: 0x10001 would become 1.
            if (id <= 0xFFFF) bar->labels[b] = context.game.text(static_cast<std::uint16_t>(id));
        }
    }
}

Transition navigate(ScreenContext& context, View& view, std::uint64_t button, std::uint64_t own_button) {
    if (button == kContinueButton) {
        if (const ClubOverview* own = screen::own_club_overview(std::as_const(context.state))) {
            // The plan record: four bytes of head, then the week's 21 plan bytes.
            std::array<std::uint8_t, 25> plan{};
            std::copy(own->training_week[0].begin(), own->training_week[0].end(), plan.begin() + 4);
            // With no club overview, or with a plan that has no entries, control drops through to
            // the question and the turn does not end.
            if (Club::has_plan_entries(plan)) return transition::Close{answer::Done{}};
        }
        return transition::Open{CycleRequest{kQuestionPopup, args::Text{kNoPlanText}}};
    }
    // Tested before the table lookup, which would otherwise close the screen just to switch to its
    // own dialog.
    if (button == own_button) return transition::Stay{};
    if (const auto dialog = button_dialog(button)) return transition::Close{answer::Switch{*dialog}};

    std::string label;
    // Reached for button 15 and for numbers past the bar. The label serves the log line alone and
    // stays empty when the bar is absent or has no such button.
    if (const auto at = control_index(context.dialog_template, kNavigationBarId); at && *at < view.states.size()) {
        if (const auto* bar = view.states[*at].as<widget::Bar>(); bar != nullptr && button < bar->labels.size()) {
            label = bar->labels[button];
        }
    }
    logger("qz_screens::screens::hub")->info("{}: not built yet", label);
    return transition::Stay{};
}

std::string caption_text(const Game& game, const SharedState& state, std::string_view title) {
    const HumanManager* human = current_human(state);
    if (human == nullptr) return {};
    const std::string name = fmt::format("{} {} {}", title, human->first_name, human->last_name);
    const std::string date = date_text(game, qz::calendar::current_date(*state.game));
    if (human->has_club != 0) {
        if (const auto club = base_club_name(game, human->country, human->club)) {
            return fmt::format("{} ({}), {}", name, *club, date);
        }
    }
    return fmt::format("{}, {}", name, date);
}

std::string date_text(const Game& game, const Date& date) {
    return date_with(game, date.day, date.month, std::to_string(date.year));
}

std::string packed_date_text(const Game& game, std::uint32_t packed) {
    // Day and month are the two low bytes and the year the upper half: 0x07CF0C1F gives 31, 12 and
    // 99. The padding keeps two digits, so 2005 shows as 05.
    return date_with(game, packed & 0xFFu, (packed >> 8) & 0xFFu, fmt::format("{:02}", (packed >> 16) % 100));
}

std::string manager_heading(const Game& game, const SharedState& state, std::uint16_t text_id) {
    const HumanManager* human = current_human(state);
    if (human == nullptr) return {};
    std::string club;
    if (human->has_club != 0) club = base_club_name(game, human->country, human->club).value_or(std::string());
    std::string text = game.text(kHeadingText);
    // Each turn fills the first "%s" still left, so the order of the parts is the order of the
    // places in the text. The empty fifth part clears one more place if the text has it.
    for (const std::string& part : {game.text(text_id), human->first_name, human->last_name, club, std::string()}) {
        text = screen::replace_first(std::move(text), "%s", part);
    }
    // An empty club name or last part can leave blanks at the end of the line, which are cut here.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

std::string position_text(const Game& game, std::uint8_t position_class) {
    const BaseData* base = game.base().get();
    if (base == nullptr) return {};
    const auto& ids = base->rules.lineup.second_place_kind_words;
    // A class past the table falls back to text id 0.
    const std::uint32_t id = position_class < ids.size() ? ids[position_class] : 0;
    return id <= 0xFFFF ? game.text(static_cast<std::uint16_t>(id)) : std::string();
}

bool point_at_target(ScreenContext& context, View& view, const ElementRef& hit, std::span<const std::uint8_t> kinds) {
    const TargetKey key = key_of(hit);
    // A whole control is a button's click or, for tips and clickable pictures, a control click.
    const std::optional<TargetKey> other = std::holds_alternative<element::Control>(hit)
                                               ? std::optional<TargetKey>(ev::ControlClick{element_control(hit)})
                                               : std::nullopt;
    const auto targets = view.targets(context.dialog_template, classic_geometry());
    // For a row, cell or item, other is empty, and an empty optional equals no key, so just the
    // exact key can match. The first match wins.
    const auto target =
        std::find_if(targets.begin(), targets.end(), [&](const auto& t) { return t.key == key || t.key == other; });
    if (target == targets.end()) return false;
    // The region holds left, top, right and bottom, and the menu goes to its centre: (100, 40,
    // 200, 60) gives (150, 50).
    const float x = (target->region[0] + target->region[2]) / 2;
    const float y = (target->region[1] + target->region[3]) / 2;
    const auto at = control_index(context.dialog_template, kPopupMenuId);
    if (!at) return false;
    if (*at < view.states.size()) {
        if (auto* menu = view.states[*at].as<widget::PopupList>()) {
            // The menu's state is reused from one opening to the next, so the entries of the
            // previous target must go first.
            menu->items.clear();
            for (std::uint8_t code : kinds) menu->items.push_back(context.game.text(entry_text_id(entry_kind(code))));
            menu->position = std::make_pair(x, y);
        }
    }
    return true;
}

}  // namespace qz::screens::hub
