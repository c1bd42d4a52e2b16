/*
 * Edits a working copy of the club's weekly training settings. Opening unpacks it from the
 * overview's raw fields, show brings it within the rules and sets the controls from it, and events
 * change it. Nothing goes back to the club until control 1 is clicked; control 2 closes and drops
 * the copy. On confirming, the copy is packed into the overview first and then into the Extra
 * record, and if the trainer chooses and something was changed, a program may also be drawn for
 * the running week and laid into the club's training.
 */
#include "qz_screens/screens/training/settings.hpp"

#include <algorithm>
#include <numeric>
#include <string>

#include <fmt/format.h>

#include "qz_core/players/training_plans.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/club_marks.hpp"
#include "qz_screens/screens/training/long_term.hpp"

namespace qz::screens::training::settings {
namespace {

constexpr std::array<std::uint16_t, 1> kSettingsDialogs = {kDialog};
constexpr std::uint16_t kSettingsTrainerBit = 1;  // of the club's training-mode word
// Both limits come to three units a day: 15 / 5 and 18 / 6.
constexpr std::uint16_t kMostUnitsOfFive = 15;
constexpr std::uint16_t kMostUnitsOfSix = 18;
constexpr std::uint32_t kTrainerDraw = 110;
constexpr std::uint64_t kLastProgramNumber = 100;

// Any day count other than 6 gets the five-day limit, so callers bring the days to 5 or 6 first.
std::uint16_t most_units(std::uint16_t days) { return days == 6 ? kMostUnitsOfSix : kMostUnitsOfFive; }

// Turns a control's index into its area: id 4790 is area 4. Ids outside the nine bars and controls
// without an id give none.
std::optional<std::size_t> area_of_bar(const DialogTemplate& d, std::size_t index) {
    const auto id = index < d.controls.size() ? d.controls[index].id : std::nullopt;
    if (!id || *id < kFirstBar || *id >= kFirstBar + kAreas) return std::nullopt;
    return std::size_t{*id} - kFirstBar;
}

// The limits are stored before the value is set, so that it is fitted to the new limits and not to
// those of the last call. A dialog without the control is left as it is.
void set_range(const DialogTemplate& d, View& view, std::uint16_t id, std::int32_t low, std::int32_t high,
               std::int32_t value) {
    if (widget::Range* range = screen::range_of(d, view, id)) {
        range->min = low;
        range->max = high;
        range->set_clamped(value);
    }
}

// A value outside 16 bits is replaced, not cut: a plain cast would turn -1 into 65535.
std::uint16_t u16_or(std::int32_t value, std::uint16_t fallback) {
    return value >= 0 && value <= 0xFFFF ? static_cast<std::uint16_t>(value) : fallback;
}

}  // namespace

void patch_dialog(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kDialog);
    if (it != dialogs.end()) patches::insert_caption(it->second, kCaptionId, it->second.title);
}

void apply_to_club(SharedState& state, const BaseData* base, const ProgramUnits& units) {
    training::apply_to_club(state, base, 0, units, 0);
}

// The order matters: the days decide the most units, and the units decide what the shares may use.
// With 5 days, 20 units and shares 8, 8, 3, the units become 15 and the shares 8, 7, 0, so later
// areas lose first. No share exceeds what is left, hence the subtraction cannot wrap.
TrainingSettings normalised(TrainingSettings s) {
    s.days = s.days < 6 ? 5 : 6;
    s.units = std::min(s.units, most_units(s.days));
    std::uint32_t left = s.units;
    for (std::uint8_t& share : s.shares) {
        share = static_cast<std::uint8_t>(std::min<std::uint32_t>({share, kMostShare, left}));
        left -= share;
    }
    return s;
}

// Two units a day are 100%: 10 x 50 / 5. A full week gives 150% with either day count. The
// division drops the fraction, so 7 units in 6 days give 58%.
std::uint32_t load_percent(const TrainingSettings& s) {
    if (s.days == 0) return 0;
    const std::uint32_t sum = std::accumulate(s.shares.begin(), s.shares.end(), std::uint32_t{0});
    return sum * 50 / s.days;
}

std::span<const std::uint16_t> TrainingSettingsScreen::dialogs() const { return kSettingsDialogs; }

void TrainingSettingsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaptionId, d.title);
    // Starts from defaults, so `changed` is false until the user edits something. Without a club
    // the zero days are raised to 5 by show.
    settings_ = TrainingSettings{};
    if (const ClubOverview* club = special::current_club(context.state)) {
        const auto& b = club->extra_bytes_10246;
        // Both words are stored low byte first; confirm packs them the same way.
        settings_.days = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
        settings_.units = static_cast<std::uint16_t>(b[2] | (b[3] << 8));
        std::copy(club->extra_bytes_10250.begin(), club->extra_bytes_10250.end(), settings_.shares.begin());
        // The ninth share lies in a field of its own, apart from the others.
        settings_.shares[8] = club->extra_byte_10258;
        settings_.trainer_chooses = (club->extra_word_10244 & kSettingsTrainerBit) != 0;
        if (auto* check = screen::control_state<widget::Check>(d, view, kTrainerChooses)) {
            check->checked = settings_.trainer_chooses;
        }
    }
    show(context, view);
    disable_filters::apply(view, d, disable_filters::Rule::TrainingSettings, disable_filters::ScreenFacts{});
}

// Corrects the stored copy itself, not just the picture of it, so confirm later writes the
// corrected values. The correction alone does not set `changed`.
void TrainingSettingsScreen::show(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    settings_ = normalised(settings_);
    set_range(d, view, kDaysSpin, 5, 6, settings_.days);
    // The upper limit follows the days: going from 6 days to 5 with 18 units leaves 15, and the
    // shares are trimmed to match.
    set_range(d, view, kUnitsSpin, 0, most_units(settings_.days), settings_.units);
    // With fewer than 8 units a bar ends at the units: 5 units give bars from 0 to 5. That the
    // shares together stay within the units is checked when a bar is moved.
    const std::int32_t top = std::min<std::int32_t>(kMostShare, settings_.units);
    for (std::size_t k = 0; k < kAreas; ++k) {
        set_range(d, view, static_cast<std::uint16_t>(kFirstBar + k), 0, top, settings_.shares[k]);
    }
    show_texts(context, view);
}

// Writes texts only, so it can run while a bar is being moved without setting the bars again.
void TrainingSettingsScreen::show_texts(ScreenContext& context, View& view) const {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kDaysText, std::to_string(settings_.days));
    view.set_text(d, kUnitsText, std::to_string(settings_.units));
    for (std::size_t k = 0; k < kAreas; ++k) {
        view.set_text(d, static_cast<std::uint16_t>(kFirstShareText + k), std::to_string(settings_.shares[k]));
    }
    view.set_text(d, kLoadText, fmt::format("{}%", load_percent(settings_)));
}

Transition TrainingSettingsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const std::size_t index = events::control(event);
    // 0 for a control without an id: no control of the dialog's own has it.
    const std::uint16_t id = index < d.controls.size() ? d.controls[index].id.value_or(0) : 0;

    if (std::holds_alternative<ev::SpinStep>(event) && (id == kDaysSpin || id == kUnitsSpin)) {
        const widget::Range* range = screen::range_of(d, view, id);
        const std::int32_t value = range != nullptr ? range->value : 0;
        if (id == kDaysSpin) {
            settings_.days = u16_or(value, 5);
        } else {
            settings_.units = u16_or(value, 0);
        }
        settings_.changed = true;
        // A full show is needed, because days and units change the limits of other controls and
        // may cut shares.
        show(context, view);
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::Step>(event) || std::holds_alternative<ev::SetValue>(event)) {
        const auto area = area_of_bar(d, index);
        widget::Range* range = area ? screen::range_of(d, view, id) : nullptr;
        if (range == nullptr) return transition::Stay{};
        const std::int32_t units = settings_.units;
        std::int32_t others = 0;
        for (std::size_t k = 0; k < kAreas; ++k) {
            if (k != *area) others += settings_.shares[k];
        }
        // What the other areas leave free: with 15 units and 10 in the others the limit is 5, so a
        // bar pulled to 7 goes back to 5. The clamp keeps it within 0 and 8.
        const std::int32_t limit = std::clamp(std::min(units, units - others), 0, std::int32_t{kMostShare});
        if (range->value > limit) range->set_clamped(limit);
        settings_.shares[*area] = static_cast<std::uint8_t>(std::max(range->value, 0));
        settings_.changed = true;
        // The other shares have not moved, so new texts are enough.
        show_texts(context, view);
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::CheckToggle>(event) && id == kTrainerChooses) {
        const auto* check = screen::control_state<widget::Check>(d, view, kTrainerChooses);
        settings_.trainer_chooses = check != nullptr && check->checked;
        settings_.changed = true;
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::Click>(event)) {
        if (id == 2) return transition::Close{answer::Cancel{}};
        if (id == 1) {
            confirm(context);
            return transition::Close{answer::Done{}};
        }
    }
    return transition::Stay{};
}

// Without a club nothing is written, though the dialog still closes as done.
void TrainingSettingsScreen::confirm(ScreenContext& context) {
    SharedState& state = context.state;
    ClubOverview* club = special::current_club(state);
    if (club == nullptr) return;
    const BaseData* base = context.game.base().get();
    const TrainingSettings& s = settings_;
    club->extra_bytes_10246 = {static_cast<std::uint8_t>(s.days), static_cast<std::uint8_t>(s.days >> 8),
                               static_cast<std::uint8_t>(s.units), static_cast<std::uint8_t>(s.units >> 8)};
    std::copy_n(s.shares.begin(), club->extra_bytes_10250.size(), club->extra_bytes_10250.begin());
    club->extra_byte_10258 = s.shares[8];
    // Replaces the trainer's bit alone; the other bits of the word keep their values.
    club->extra_word_10244 = static_cast<std::uint16_t>((club->extra_word_10244 & ~kSettingsTrainerBit) |
                                                        (s.trainer_chooses ? kSettingsTrainerBit : 0));
    // Comes after the overview, because the mode word just built there is copied on.
    if (Extra* extra = club_extra_record(state, base)) {
        extra->set_training_mode(club->extra_word_10244);
        extra->training_10246(s.days);
        extra->training_10248(s.units);
        extra->training_10250(s.shares);
    }

    if (!s.trainer_chooses || !s.changed || !club->has_training_ref) return;
    const HumanManager* human = screen::current_human(state);
    // Weeks count from 0: day 20 is week 2.
    const std::uint64_t week = state.game->day / 7;
    if (week < human->week_plans.size()) {
        const std::uint64_t program = human->week_plans[week].template_number;
        // A week that already has a program from 1 to 100 keeps it; 0 or a higher number counts as
        // free.
        if (program >= 1 && program <= kLastProgramNumber) return;
    }
    // The trainer chooses the week's program by his skill and one draw.
    std::uint8_t skill = 0;
    if (const Team* team = screen::active_club_record(context); team != nullptr && state.world) {
        // A negative number or one past the persons leaves the skill at 0, and a program is still
        // drawn.
        const std::int16_t person = team->training_ref();
        if (person >= 0 && static_cast<std::size_t>(person) < state.world->persons.size()) {
            skill = state.world->persons[static_cast<std::size_t>(person)].training_byte();
        }
    }
    const auto draw = static_cast<std::uint8_t>(state.game->rng.below(kTrainerDraw));
    const std::uint8_t program = base != nullptr ? ::qz::training::level_for(base->rules.training, skill, draw) : 0;
    // The plan entry is written even if no template has that number; the units are laid into the
    // week only if one does.
    long_term::edit_plan_entry(state, week, program);
    if (program < human->plan_templates.size()) apply_to_club(state, base, human->plan_templates[program].settings);
}

}  // namespace qz::screens::training::settings
