/*
 * Runs the setup dialogs for the game's frame, the number of managers, their names and their birth
 * dates. Events change the NewGameSetup in the shared state, and for the frame dialog the view is
 * then drawn again from it by fill. The dialogs depend on their order: humans_event creates the
 * entries and sets current_human to 0, and the name and birth dialogs then write to the entry at
 * that index. The small screen classes at the end only pass their calls on to the free functions.
 */
#include "qz_screens/screens/start/setup/setup.hpp"

#include <algorithm>

#include "qz_core/cycle/new_game.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/start/start.hpp"

namespace qz::screens::start::setup {
namespace {

const std::uint16_t kFrameDialogs[] = {kFrameDialog};
const std::uint16_t kHumansDialogs[] = {kHumansDialog};
const std::uint16_t kNameDialogs[] = {kNameDialog};
const std::uint16_t kBirthDialogs[] = {kBirthDialog};

constexpr std::uint16_t kOneYearText = 1719;
constexpr std::uint16_t kYearsText = 1720;
// Used for a new human, for the preselected option of the name dialog and as the fallback when
// that dialog has no option group.
constexpr std::uint64_t kDefaultDifficulty = 2;
constexpr std::int32_t kDefaultPosition = 9;
constexpr DayMonthYear kDefaultBirth{1, 1, 1970};

// The pointer refers into view.states and is null when the control is missing from the template or
// the view, so callers test it before use.
ControlState* state_of(View& view, const DialogTemplate& dialog_template, std::uint16_t id) {
    const auto index = find_control(dialog_template, id);
    if (!index || *index >= view.states.size()) return nullptr;
    return &view.states[*index];
}

// The value of the spin box with that id; 1 when it is missing or of another kind.
std::int32_t spin_value_or_one(const View& view, const DialogTemplate& dialog_template, std::uint16_t id) {
    const auto index = find_control(dialog_template, id);
    const widget::Range* range = index ? screen::range_of(view, *index) : nullptr;
    return range ? range->value : 1;
}

// Builds the animation from consecutive picture numbers: first_picture 1526 with 10 pictures gives
// frames 1526 to 1535. The frames are cleared first because fill calls this again after each
// click, and they would pile up otherwise. A playing flag marks a chosen country.
void show_flag(View& view, const DialogTemplate& dialog_template, std::uint16_t id, const CountryControls& row,
               bool playing) {
    ControlState* state = state_of(view, dialog_template, id);
    auto* anim = state ? state->as<widget::Anim>() : nullptr;
    if (!anim) return;
    anim->frames.clear();
    for (std::uint16_t k = 0; k < row.pictures; ++k) anim->frames.push_back(static_cast<std::uint16_t>(row.first_picture + k));
    anim->playing = playing;
    anim->clickable = true;
}

// The name reacts to clicks like its flag; home_choice and country_toggle accept either id.
void make_clickable_text(View& view, const DialogTemplate& dialog_template, std::uint16_t id) {
    ControlState* state = state_of(view, dialog_template, id);
    if (auto* text = state ? state->as<widget::Text>() : nullptr) text->clickable = true;
}

// The last item of the career-kind group names the fixed duration.
std::string duration_label(const Game& game, std::uint64_t duration_index) {
    if (duration_index == 0) return game.text(kOneYearText);
    const std::uint32_t years = newgame::kDurationYears[std::min<std::uint64_t>(duration_index, 8)];
    return replace_all(game.text(kYearsText), "%d", std::to_string(years));
}

// Counts characters instead of bytes, since an umlaut takes two bytes in UTF-8: "Jö" has three
// bytes but counts as 2. The loop relies on next_utf8 moving pos forward.
std::size_t character_count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) next_utf8(text, pos);
    return count;
}

// Null when current_human is past the entries, for example before dialog 209 has created them. The
// callers then skip storing but still go on with the dialog.
HumanSetup* current_human(SharedState& state) {
    auto& setup = state.setup;
    return setup.current_human < setup.humans.size() ? &setup.humans[setup.current_human] : nullptr;
}

// Without base data the default year stands in, so the birth dialog can still work out its limits.
std::int32_t first_season_year(const Game& game) {
    return game.base() ? game.base()->data_files.first_season_year : kDefaultFirstSeasonYear;
}

// The country that a click on a home flag or name chooses.
std::optional<std::size_t> home_choice(std::uint16_t id) {
    for (std::size_t i = 0; i < kHomeFlags.size(); ++i) {
        if (id == kHomeFlags[i] || id == kHomeNames[i]) return i;
    }
    return std::nullopt;
}

// The further country that a click on its flag or name switches.
std::optional<std::size_t> country_toggle(std::uint16_t id) {
    for (std::size_t i = 0; i < kCountries.size(); ++i) {
        if (id == kCountries[i].flag || id == kCountries[i].name) return i;
    }
    return std::nullopt;
}

}  // namespace

// The values hold until later dialogs replace them: the name dialog sets the difficulty, the birth
// dialog the date and position, and the club choice the level.
HumanSetup default_human() {
    HumanSetup human;
    human.choose_club = false;
    human.difficulty = kDefaultDifficulty;
    human.position = kDefaultPosition;
    human.national_team = 0;
    human.level = 2;
    human.abilities.fill(2);
    human.strength = 1;
    human.birth_day = kDefaultBirth.day;
    human.birth_month = kDefaultBirth.month;
    human.birth_year = kDefaultBirth.year;
    return human;
}

// --- Dialog 140 ---

void fill(ScreenContext& context, View& view) {
    const DialogTemplate& dialog_template = context.dialog_template;
    const NewGameSetup& setup = context.state.setup;
    for (std::size_t i = 0; i < kHomeFlags.size(); ++i) {
        // Home flag i borrows the pictures of kCountries[i], so the first five rows there must
        // stay in the order of the home countries.
        show_flag(view, dialog_template, kHomeFlags[i], kCountries[i], setup.main_country == i);
        make_clickable_text(view, dialog_template, kHomeNames[i]);
    }
    for (std::size_t i = 0; i < kCountries.size(); ++i) {
        show_flag(view, dialog_template, kCountries[i].flag, kCountries[i], setup.further_countries[i]);
        make_clickable_text(view, dialog_template, kCountries[i].name);
    }

    // The bonus country is offered only when the installation has it.
    const CountryControls& bonus = kCountries[kBonusCountry];
    const BaseData* base = context.game.base().get();
    // Missing base data counts as not offered, so flag and name are hidden in that case too. Both
    // are set each time, which also shows them again when the country is there.
    const CountryData* offered = base != nullptr ? base->country_entry(kBonusCountry) : nullptr;
    for (std::uint16_t id : {bonus.flag, bonus.name}) {
        if (ControlState* state = state_of(view, dialog_template, id)) state->hidden = offered == nullptr;
    }
    if (offered != nullptr) view.set_text(dialog_template, bonus.name, std::string(base->nation_name(offered->nation_id)));

    if (ControlState* state = state_of(view, dialog_template, kCareerKind); state && state->as<widget::Options>()) {
        // state_of has already found this control, so the optional cannot be empty here.
        const auto index = *find_control(dialog_template, kCareerKind);
        set_choice(view, index, static_cast<std::uint64_t>(setup.career_kind));
        auto* options = state->as<widget::Options>();
        // The last option names the duration, so its text has to follow the slider; this is why a
        // slider event calls fill.
        if (!options->texts.empty()) options->texts.back() = duration_label(context.game, setup.duration_index);
    }

    if (const auto index = find_control(dialog_template, kDurationSlider); index && screen::range_of(view, *index)) {
        widget::Range* range = screen::range_of(view, *index);
        // Nine positions, 0 to 8, match the indexes that duration_label accepts. The value is
        // limited the same way so that slider and label agree.
        range->min = 0;
        range->max = 8;
        range->value = static_cast<std::int32_t>(std::min<std::uint64_t>(setup.duration_index, 8));
    }
}

void open(ScreenContext& context, View& view) { fill(context, view); }

Transition on_event(ScreenContext& context, View& view, const UiEvent& event) {
    const DialogTemplate& dialog_template = context.dialog_template;
    NewGameSetup& setup = context.state.setup;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        // The position of the chosen option is stored directly as the career kind, so the options
        // must keep the order of the enum's values. fill makes the reverse conversion.
        setup.career_kind = static_cast<CareerKind>(choice_of(view, item->control));
        return transition::Stay{};
    }
    if (const auto* click = std::get_if<ev::ControlClick>(&event)) {
        // A control outside the template or without an id chooses nothing; the dialog is just
        // drawn again.
        const auto id = click->control < dialog_template.controls.size() ? dialog_template.controls[click->control].id
                                                                         : std::nullopt;
        if (id) {
            if (const auto home = home_choice(*id)) {
                // The new home country is taken out of the further ones, so it does not use up one
                // of their places. With 1 and 3 switched on, a click on home name 2475 makes 1 the
                // home country and leaves only 3 on. The old home country is not added in return.
                setup.further_countries[*home] = false;
                setup.main_country = *home;
            } else if (const auto country = country_toggle(*id); country && *country != setup.main_country) {
                bool& on = setup.further_countries[*country];
                const auto count = std::count(setup.further_countries.begin(), setup.further_countries.end(), true);
                // Switching off is possible at any count. Switching on needs fewer than four
                // already on, so with four on a click on a fifth has no effect.
                if (on) {
                    on = false;
                } else if (static_cast<std::size_t>(count) < kMaxFurtherCountries) {
                    on = true;
                }
            }
        }
        fill(context, view);
        return transition::Stay{};
    }
    const bool slider_event = std::holds_alternative<ev::Step>(event) || std::holds_alternative<ev::SetValue>(event);
    if (slider_event) {
        if (const widget::Range* range = screen::range_of(view, events::control(event))) {
            // A negative value becomes 0 before the cast, which would otherwise turn it into a
            // huge index.
            setup.duration_index = static_cast<std::uint64_t>(std::max(range->value, 0));
            fill(context, view);
        }
        return transition::Stay{};
    }
    if (is_ok(dialog_template, event)) return transition::Close{answer::Done{}};
    if (is_cancel(dialog_template, event)) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

// --- Dialog 209 ---

Transition humans_event(ScreenContext& context, View& view, const UiEvent& event) {
    const DialogTemplate& dialog_template = context.dialog_template;
    if (is_ok(dialog_template, event)) {
        // One human is assumed when the count control is missing or of another kind. Otherwise the
        // choice counts from 0, so the third option gives three humans.
        std::uint64_t count = 1;
        if (const auto index = find_control(dialog_template, kHumanCount); index && *index < view.states.size()) {
            const ControlState& state = view.states[*index];
            if (state.as<widget::Options>() || state.as<widget::Bar>()) count = choice_of(view, *index) + 1;
        }
        NewGameSetup& setup = context.state.setup;
        // Replaces all earlier entries, so names and clubs from a previous pass are lost.
        // current_human goes back to 0 to match the new vector.
        setup.humans.assign(static_cast<std::size_t>(count), default_human());
        setup.current_human = 0;
        return transition::Close{answer::Done{}};
    }
    if (is_cancel(dialog_template, event)) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

// --- Dialog 212 ---

void name_open(ScreenContext& context, View& view) {
    const DialogTemplate& dialog_template = context.dialog_template;
    const SharedState& state = context.state;
    // The human has no name from this dialog yet, so the placeholder takes the first network text
    // or a default name. The number is shown counting from 1.
    fill_placeholders(view, dialog_template, state.setup.current_human + 1,
                      newgame::manager_name_or_default(state.network_texts[0]));
    const auto edits = edit_controls(dialog_template);
    view.focus = edits.empty() ? std::nullopt : std::optional<std::size_t>(edits.front());
    // Preselects the default for each manager, whatever difficulty an earlier one chose.
    if (const auto group = first_option_group(dialog_template)) set_choice(view, *group, kDefaultDifficulty);
}

Transition name_event(ScreenContext& context, View& view, const UiEvent& event) {
    const DialogTemplate& dialog_template = context.dialog_template;
    if (is_ok(dialog_template, event)) {
        const auto edits = edit_controls(dialog_template);
        // The first two edit controls of the template are first name and last name, in that order.
        // With fewer than two, OK does nothing.
        if (edits.size() < 2) return transition::Stay{};
        const std::array<std::string, 2> names{trimmed(view.control_text(edits[0])),
                                               trimmed(view.control_text(edits[1]))};
        // Both names are checked before either is stored. Spaces around them do not count: " A "
        // is trimmed to one character, so the focus moves to that field and the dialog stays open.
        for (std::size_t k = 0; k < names.size(); ++k) {
            if (character_count(names[k]) < 2) {
                view.focus = edits[k];
                return transition::Stay{};
            }
        }
        if (HumanSetup* human = current_human(context.state)) {
            human->first_name = names[0];
            human->last_name = names[1];
            human->difficulty = first_option_choice(view, dialog_template).value_or(kDefaultDifficulty);
        }
        return transition::Close{answer::Done{}};
    }
    if (is_cancel(dialog_template, event)) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

// --- Dialog 491 ---

void birth_open(ScreenContext& context, View& view) {
    const DialogTemplate& dialog_template = context.dialog_template;
    fill_placeholders(view, dialog_template, context.state.setup.current_human + 1,
                      newgame::current_name(context.state.setup));
    // The entry gets the same defaults that the dialog shows. This matters because birth_event
    // stores the date on a spin step and not on OK: a player who accepts 1 January 1970 untouched
    // still has it in his entry.
    if (HumanSetup* human = current_human(context.state)) {
        human->birth_day = kDefaultBirth.day;
        human->birth_month = kDefaultBirth.month;
        human->birth_year = kDefaultBirth.year;
        human->position = kDefaultPosition;
    }
    date_dialog_clamp_day(view, dialog_template, kDefaultBirth, first_season_year(context.game));
    if (const auto index = find_control(dialog_template, kPosition)) set_choice(view, *index, kDefaultPosition);
}

Transition birth_event(ScreenContext& context, View& view, const UiEvent& event) {
    const DialogTemplate& dialog_template = context.dialog_template;
    if (std::holds_alternative<ev::SpinStep>(event)) {
        // The three boxes are read together because a step in one can make the day impossible,
        // such as going from 31 January to February.
        const DayMonthYear shown{spin_value_or_one(view, dialog_template, kDaySpin),
                                 spin_value_or_one(view, dialog_template, kMonthSpin),
                                 spin_value_or_one(view, dialog_template, kYearSpin)};
        date_dialog_clamp_day(view, dialog_template, shown, first_season_year(context.game));
        if (HumanSetup* human = current_human(context.state)) {
            // The boxes are read again rather than taken from shown, since the clamping may have
            // changed the day. View and entry then hold the same date.
            human->birth_day = spin_value_or_one(view, dialog_template, kDaySpin);
            human->birth_month = spin_value_or_one(view, dialog_template, kMonthSpin);
            human->birth_year = spin_value_or_one(view, dialog_template, kYearSpin);
        }
        return transition::Stay{};
    }
    if (is_ok(dialog_template, event)) {
        // The date was stored with the steps, so OK adds just the position. The choice is a 64-bit
        // number and is limited so that the cast to 32 bits cannot overflow.
        if (const auto index = find_control(dialog_template, kPosition)) {
            if (HumanSetup* human = current_human(context.state)) {
                human->position = static_cast<std::int32_t>(
                    std::min<std::uint64_t>(choice_of(view, *index), static_cast<std::uint64_t>(INT32_MAX)));
            }
        }
        return transition::Close{answer::Done{}};
    }
    if (is_cancel(dialog_template, event)) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

std::span<const std::uint16_t> FrameScreen::dialogs() const { return kFrameDialogs; }
// The namespace is spelled out because a plain open would find this member function instead of the
// free one.
void FrameScreen::open(ScreenContext& context, View& view, const DialogArgs&) { setup::open(context, view); }
Transition FrameScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    return on_event(context, view, event);
}

std::span<const std::uint16_t> HumansScreen::dialogs() const { return kHumansDialogs; }
// Nothing to prepare: humans_event reads the count from the view when OK arrives.
void HumansScreen::open(ScreenContext&, View&, const DialogArgs&) {}
Transition HumansScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    return humans_event(context, view, event);
}

std::span<const std::uint16_t> NameScreen::dialogs() const { return kNameDialogs; }
void NameScreen::open(ScreenContext& context, View& view, const DialogArgs&) { name_open(context, view); }
Transition NameScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    return name_event(context, view, event);
}

std::span<const std::uint16_t> BirthScreen::dialogs() const { return kBirthDialogs; }
void BirthScreen::open(ScreenContext& context, View& view, const DialogArgs&) { birth_open(context, view); }
Transition BirthScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    return birth_event(context, view, event);
}

}  // namespace qz::screens::start::setup
