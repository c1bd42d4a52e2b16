/*
 * Holds the helpers shared by the start and setup dialogs, and the start menu built on them. Most
 * helpers pair a template, which describes the controls, with the view, which holds their current
 * states; both are addressed by the same control index. Lookups return an index or nothing, and
 * the state helpers check that index against the view, which may hold fewer states than the
 * template has controls. The start menu presets a choice on opening and hands the chosen number
 * back in its closing answer.
 */
#include "qz_screens/screens/start/start.hpp"

#include <algorithm>
#include <limits>

#include "qz_files/text.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::start {
namespace {

using Kind = rch::ControlKind;

const std::uint16_t kStartMenuDialogs[] = {kStartMenuDialog};

// Null for events other than a click, for an index outside the template and for controls that are
// not buttons. The id is set before the kind is checked, so it only means something when a button
// is returned.
const Kind::Button* picture_button(const DialogTemplate& dialog_template, const UiEvent& event,
                                   std::optional<std::uint16_t>& id) {
    const auto* click = std::get_if<ev::Click>(&event);
    if (!click || click->control >= dialog_template.controls.size()) return nullptr;
    const auto& control = dialog_template.controls[click->control];
    id = control.id;
    return control.kind.get<Kind::Button>();
}

void set_range(View& view, const DialogTemplate& dialog_template, std::uint16_t id, std::int32_t min,
               std::int32_t max, std::int32_t value) {
    const auto index = find_control(dialog_template, id);
    if (!index) return;
    if (auto* range = screen::range_of(view, *index)) {
        range->min = min;
        range->max = max;
        range->value = value;
    }
}

// Covers tab to carriage return (U+0009 to U+000D), space, next line and no-break space. Other
// Unicode spaces, such as U+2003, count as text.
bool is_white_space(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == U'\u0085' || c == U'\u00A0';
}

}  // namespace

// Picture or id is enough by itself. A control without an id fails the id test, because an empty
// optional never equals a number.
bool is_ok(const DialogTemplate& dialog_template, const UiEvent& event) {
    std::optional<std::uint16_t> id;
    const auto* button = picture_button(dialog_template, event, id);
    return button && (button->picture == 1272 || id == 1);
}

bool is_cancel(const DialogTemplate& dialog_template, const UiEvent& event) {
    std::optional<std::uint16_t> id;
    const auto* button = picture_button(dialog_template, event, id);
    return button && (button->picture == 1260 || id == 2);
}

std::optional<std::size_t> find_control(const DialogTemplate& dialog_template, std::uint16_t id) {
    for (std::size_t i = 0; i < dialog_template.controls.size(); ++i) {
        if (dialog_template.controls[i].id == id) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> first_option_group(const DialogTemplate& dialog_template) {
    for (std::size_t i = 0; i < dialog_template.controls.size(); ++i) {
        const auto* options = dialog_template.controls[i].kind.get<Kind::Options>();
        if (options && options->flags == 0) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> first_options(const DialogTemplate& dialog_template) {
    for (std::size_t i = 0; i < dialog_template.controls.size(); ++i) {
        if (dialog_template.controls[i].kind.id() == Kind::Id::Options) return i;
    }
    return std::nullopt;
}

std::vector<std::size_t> edit_controls(const DialogTemplate& dialog_template) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < dialog_template.controls.size(); ++i) {
        if (dialog_template.controls[i].kind.id() == Kind::Id::Edit) out.push_back(i);
    }
    return out;
}

// A negative selection reads as 0, so the result does not tell "nothing selected" from "first item
// selected".
std::uint64_t choice_of(const View& view, std::size_t index) {
    if (index >= view.states.size()) return 0;
    const auto& state = view.states[index];
    if (const auto* options = state.as<widget::Options>()) {
        return options->selected < 0 ? 0 : static_cast<std::uint64_t>(options->selected);
    }
    if (const auto* bar = state.as<widget::Bar>()) return bar->current;
    return 0;
}

void set_choice(View& view, std::size_t index, std::uint64_t choice) {
    if (index >= view.states.size()) return;
    auto& state = view.states[index];
    if (auto* options = state.as<widget::Options>()) {
        // Capped before the cast: a larger number would turn negative, which choice_of reads as no
        // selection.
        options->selected = static_cast<std::int64_t>(
            std::min<std::uint64_t>(choice, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())));
    } else if (auto* bar = state.as<widget::Bar>()) {
        bar->current = static_cast<std::size_t>(choice);
    }
}

std::optional<std::uint64_t> first_option_choice(const View& view, const DialogTemplate& dialog_template) {
    const auto group = first_option_group(dialog_template);
    if (!group) return std::nullopt;
    return choice_of(view, *group);
}

// The number goes in first so that a "%d" inside the name survives: "%d: %s" with 2 and "A%d"
// gives "2: A%d". The text comes from the template each time, so a second call still finds the
// placeholders, but it also overwrites texts set on the view in between.
void fill_placeholders(View& view, const DialogTemplate& dialog_template, std::uint64_t number,
                       std::string_view text) {
    const std::string digits = std::to_string(number);
    for (std::size_t i = 0; i < dialog_template.controls.size(); ++i) {
        const std::string with_number = replace_all(dialog_template.controls[i].text, "%d", digits);
        view.set_text_at(i, replace_all(with_number, "%s", text));
    }
}

void align_headings(View& view, const DialogTemplate& dialog_template) {
    const auto& controls = dialog_template.controls;
    for (std::size_t h = 0; h < controls.size() && h < view.states.size(); ++h) {
        if (controls[h].kind.id() != Kind::Id::TabText) continue;
        const float bottom = controls[h].rect.bottom;
        std::optional<std::size_t> below;
        for (std::size_t l = 0; l < controls.size(); ++l) {
            // A list may begin up to one unit above the heading's bottom edge and still count as
            // below it: with a bottom of 40, a top of 39 is accepted.
            if (controls[l].kind.id() != Kind::Id::List || controls[l].rect.top < bottom - 1) continue;
            // The strict comparison keeps the earlier control when two lists start at the same
            // height.
            if (!below || controls[l].rect.top < controls[*below].rect.top) below = l;
        }
        if (!below || *below >= view.states.size()) continue;
        const auto* list = view.states[*below].as<widget::List>();
        auto* heading = view.states[h].as<widget::TabText>();
        if (!list || !heading) continue;
        // Stops are measured from each control's own left edge. With the list at 20 and the
        // heading at 12 the shift is 8, so a list stop of 100 becomes 108 in the heading.
        const float shift = controls[*below].rect.left - controls[h].rect.left;
        // Emptied first so that aligning again does not append a second set of stops.
        heading->tab_stops.clear();
        for (float stop : list->tab_stops) heading->tab_stops.push_back(stop + shift);
    }
}

// The search resumes behind each match by the length of `from`, which therefore must not be empty.
// The inserted text goes only to the output and is not searched.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t pos = 0;
    for (std::size_t found; (found = text.find(from, pos)) != std::string_view::npos; pos = found + from.size()) {
        out.append(text.substr(pos, found - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

std::string trimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end) {
        // next_utf8 moves the position it is given, so a copy is tried first and `begin` advances
        // only over white space.
        std::size_t next = begin;
        if (!is_white_space(next_utf8(text, next))) break;
        begin = next;
    }
    // Walk forward to find the last character that is not white space.
    std::size_t last_end = begin;
    // Each non-white character pulls the end up behind itself, which keeps inner spaces: " a b "
    // has begin 1 and last_end 4, giving "a b". Text of white space alone leaves both equal and
    // gives an empty string.
    for (std::size_t pos = begin; pos < end;) {
        const char32_t c = next_utf8(text, pos);
        if (!is_white_space(c)) last_end = pos;
    }
    return std::string(text.substr(begin, last_end - begin));
}

std::int32_t month_length(std::int32_t month, std::int32_t year) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2: {
            // Century years are leap years only when divisible by 400: 2000 has a 29 February,
            // 1900 does not.
            const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
            return leap ? 29 : 28;
        }
        default:
            return 31;
    }
}

DayMonthYear date_dialog_clamp_day(View& view, const DialogTemplate& dialog_template, DayMonthYear date,
                                   std::int32_t first_season_year) {
    const std::int32_t length = month_length(date.month, date.year);
    date.day = std::min(date.day, length);
    view.set_text(dialog_template, kDayText, std::to_string(date.day));
    view.set_text(dialog_template, kMonthText, std::to_string(date.month));
    view.set_text(dialog_template, kYearText, std::to_string(date.year));
    set_range(view, dialog_template, kDaySpin, 1, length, date.day);
    set_range(view, dialog_template, kMonthSpin, 1, 12, date.month);
    // With a first season in 2000 the latest year offered is 1982.
    set_range(view, dialog_template, kYearSpin, 1900, first_season_year - 18, date.year);
    return date;
}

// --- Start menu ---

void menu_open(ScreenContext& context, View& view) {
    if (const auto group = first_option_group(context.dialog_template)) set_choice(view, *group, 0);
}

// With the flag set, an item event confirms the menu just as OK does; without it, such an event
// leaves the dialog open.
Transition menu_event(ScreenContext& context, View& view, const UiEvent& event, bool flag) {
    const DialogTemplate& dialog_template = context.dialog_template;
    if (is_ok(dialog_template, event) || (flag && std::holds_alternative<ev::Item>(event))) {
        // Reads the first Options control of any style, whereas menu_open presets the first one
        // with style word 0. They are the same control as long as no other style stands before it.
        const auto options = first_options(dialog_template);
        return transition::Close{answer::Choice{options ? choice_of(view, *options) : 0}};
    }
    if (is_cancel(dialog_template, event)) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

std::span<const std::uint16_t> StartMenu::dialogs() const { return kStartMenuDialogs; }

void StartMenu::open(ScreenContext& context, View& view, const DialogArgs&) { menu_open(context, view); }

Transition StartMenu::event(ScreenContext& context, View& view, const UiEvent& event, bool flag) {
    return menu_event(context, view, event, flag);
}

}  // namespace qz::screens::start
