/*
 * Runs three dialogs that edit one shared network entry: names, choice and birth date in the
 * shared state. Each open function copies that state into the view, and each event function
 * answers Stay until a button closes the dialog. Names and choice are taken over on OK, while a
 * spin step on the birth date is stored at once. The names entered first feed the placeholder text
 * of the birth dialog and the row of the lobby. The screen classes at the end only forward to
 * these free functions.
 */
#include "qz_screens/screens/start/network.hpp"

#include <algorithm>

#include "qz_core/cycle/new_game.hpp"
#include "qz_screens/screens/start/start.hpp"

namespace qz::screens::start::network {
namespace {

const std::uint16_t kPlayerDialogs[] = {kPlayerDialog};
const std::uint16_t kBirthDialogs[] = {kBirthDialog};
const std::uint16_t kLobbyDialogs[] = {kLobbyDialog};

// Without a loaded base the default year stands in, so the date dialogs can open before any data
// exists.
std::int32_t first_season_year(const Game& game) {
    return game.base() ? game.base()->data_files.first_season_year : kDefaultFirstSeasonYear;
}

// "%d" is the number of the human being set up, "%s" the network player's first name.
void fill_texts(ScreenContext& context, View& view) {
    const SharedState& state = context.state;
    fill_placeholders(view, context.dialog_template, state.setup.current_human + 1,
                      newgame::manager_name_or_default(state.network_texts[0]));
}

// A template without an option group is left as it is.
void show_choice(ScreenContext& context, View& view) {
    if (const auto group = first_option_group(context.dialog_template)) {
        set_choice(view, *group, context.state.network_choice);
    }
}

// When no choice can be read from the view, the stored one stays, so closing with OK does not
// reset it.
void take_choice(ScreenContext& context, const View& view) {
    if (const auto choice = first_option_choice(view, context.dialog_template)) context.state.network_choice = *choice;
}

// Day and month are capped while still unsigned, so a huge stored value becomes 31 or 12 instead
// of turning negative in the cast. Zero passes through unchanged.
DayMonthYear as_date(const NetworkDate& date) {
    return DayMonthYear{static_cast<std::int32_t>(std::min<std::uint32_t>(date.day, 31)),
                        static_cast<std::int32_t>(std::min<std::uint32_t>(date.month, 12)), date.year};
}

// Maps any value onto 1..length. The second addition of length is needed because % keeps the sign
// in C++: wrap(0, 12) gives -1, then 11, then 12, and wrap(13, 12) gives 1.
std::int64_t wrap(std::int64_t value, std::int64_t length) { return ((value - 1) % length + length) % length + 1; }

}  // namespace

// Works in 64 bits so that adding delta to an unsigned day or month can go below 1 before
// wrapping. A wrapped month does not carry into the year: December plus one is January of the same
// year.
NetworkDate step_birth_date(NetworkDate date, DateField field, std::int32_t delta) {
    std::int64_t day = date.day;
    std::int64_t month = date.month;
    std::int64_t year = date.year;
    if (field == DateField::Day) day += delta;
    if (field == DateField::Month) month += delta;
    if (field == DateField::Year) year += delta;
    month = wrap(month, 12);
    year = std::clamp<std::int64_t>(year, kFirstBirthYear, kLastBirthYear);
    // The day comes last because its range depends on the final month and year. It wraps rather
    // than stopping at the month's end: 31 January stepped to a 28-day February becomes day 3.
    day = wrap(day, month_length(static_cast<std::int32_t>(month), static_cast<std::int32_t>(year)));
    return NetworkDate{static_cast<std::uint32_t>(day), static_cast<std::uint32_t>(month),
                       static_cast<std::int32_t>(year)};
}

void player_open(ScreenContext& context, View& view) {
    fill_texts(context, view);
    const auto edits = edit_controls(context.dialog_template);
    // Both name fields must exist, first name before last name in template order; otherwise
    // neither is filled. The OK branch of player_event makes the same test before reading them
    // back.
    if (edits.size() >= 2) {
        view.set_text_at(edits[0], context.state.network_texts[0]);
        view.set_text_at(edits[1], context.state.network_texts[1]);
        view.focus = edits[0];
    }
    show_choice(context, view);
}

Transition player_event(ScreenContext& context, View& view, const UiEvent& event) {
    if (is_ok(context.dialog_template, event)) {
        const auto edits = edit_controls(context.dialog_template);
        if (edits.size() >= 2) {
            context.state.network_texts[0] = trimmed(view.control_text(edits[0]));
            context.state.network_texts[1] = trimmed(view.control_text(edits[1]));
        }
        take_choice(context, view);
        return transition::Close{answer::Done{}};
    }
    // Cancel leaves the stored names and choice untouched.
    if (is_cancel(context.dialog_template, event)) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

void birth_open(ScreenContext& context, View& view) {
    fill_texts(context, view);
    show_choice(context, view);
    date_dialog_clamp_day(view, context.dialog_template, as_date(context.state.network_date),
                          first_season_year(context.game));
}

Transition birth_event(ScreenContext& context, View& view, const UiEvent& event) {
    const DialogTemplate& dialog_template = context.dialog_template;
    if (is_ok(dialog_template, event)) {
        take_choice(context, view);
        return transition::Close{answer::Done{}};
    }
    // The index is checked before it is used on the controls; a spin with another id leaves the
    // optional empty and changes nothing.
    if (const auto* step = std::get_if<ev::SpinStep>(&event); step && step->control < dialog_template.controls.size()) {
        const auto id = dialog_template.controls[step->control].id;
        std::optional<DateField> field;
        if (id == kDaySpin) field = DateField::Day;
        if (id == kMonthSpin) field = DateField::Month;
        if (id == kYearSpin) field = DateField::Year;
        if (field) {
            NetworkDate& date = context.state.network_date;
            // Direction 0 steps back by one, any other value forward by one.
            date = step_birth_date(date, *field, step->direction == 0 ? -1 : 1);
            date_dialog_clamp_day(view, dialog_template, as_date(date), first_season_year(context.game));
        }
    }
    // This dialog has no Cancel.
    return transition::Stay{};
}

void lobby_open(ScreenContext& context, View& view) {
    std::vector<std::string> rows;
    // In start mode 4 the list is still set, but with no rows.
    if (context.state.start_mode != 4) {
        // Trimming the joined text removes the separating space when one name is blank; when both
        // are, the fallback name is used.
        std::string name = trimmed(context.state.network_texts[0] + " " + context.state.network_texts[1]);
        if (name.empty()) name = "Trainer";
        // The tabs split the row into three cells, matching the three stops passed below.
        rows.push_back(name + "\t1/4\toffen");
    }
    set_list_rows(view, context.dialog_template, kLobbyList, std::move(rows), {0.0f, 150.0f, 205.0f});
    align_headings(view, context.dialog_template);
}

Transition lobby_event(ScreenContext& context, View&, const UiEvent& event) {
    if (is_ok(context.dialog_template, event)) return transition::Close{answer::Done{}};
    if (is_cancel(context.dialog_template, event)) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

std::span<const std::uint16_t> PlayerScreen::dialogs() const { return kPlayerDialogs; }
void PlayerScreen::open(ScreenContext& context, View& view, const DialogArgs&) { player_open(context, view); }
Transition PlayerScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    return player_event(context, view, event);
}

std::span<const std::uint16_t> BirthScreen::dialogs() const { return kBirthDialogs; }
void BirthScreen::open(ScreenContext& context, View& view, const DialogArgs&) { birth_open(context, view); }
Transition BirthScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    return birth_event(context, view, event);
}

std::span<const std::uint16_t> LobbyScreen::dialogs() const { return kLobbyDialogs; }
void LobbyScreen::open(ScreenContext& context, View& view, const DialogArgs&) { lobby_open(context, view); }
Transition LobbyScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    return lobby_event(context, view, event);
}

}  // namespace qz::screens::start::network
