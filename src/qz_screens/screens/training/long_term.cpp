/*
 * Runs the long-term training screen, where the manager assigns a program and a player to the
 * weeks of his season plan. Week changes go through change_plan_week, which edits the running
 * game's entry and then copies it into the Manager record, so the two stay in step. Opening the
 * screen reads the club's choices into the controls and ends with fill_weeks, which draws one page
 * of weeks and also stores the current week's figures. Events change the plan directly or open
 * another dialog; a member flag set before opening tells returned which dialog has answered. The
 * tactics switch is held in the screen and reaches the club when navigation leaves it.
 */
#include "qz_screens/screens/training/long_term.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "qz_core/matches/tactics_settings.hpp"
#include "qz_core/matches/team_average.hpp"
#include "qz_core/players/training_plans.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/stored_week_plans.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/club_marks.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/training/training.hpp"

namespace qz::screens::training::long_term {
namespace {

// The running game's entry of the week, or none (see the header).
WeekPlan* plan_week(SharedState& state, std::uint64_t week) {
    // The result points into the human's own week list, so a change through it takes effect in the
    // running game at once.
    HumanManager* human = screen::current_human(state);
    if (human == nullptr || week >= human->week_plans.size()) return nullptr;
    return &human->week_plans[static_cast<std::size_t>(week)];
}

// Writes the entry into the Manager record in the stored form, with the mark the record holds.
void mirror_plan_week(SharedState& state, std::uint64_t week, const WeekPlan& plan) {
    Manager* manager = screen::current_manager(state);
    if (manager == nullptr) return;
    store_week_plan(*manager, static_cast<std::size_t>(week), plan);
}

// The shared path of the plan's writers: the change is applied to the live entry first and the
// whole entry is mirrored afterwards. A week outside the plan, or no current human, changes
// neither copy.
template <typename Change> void change_plan_week(SharedState& state, std::uint64_t week, Change&& change) {
    WeekPlan* plan = plan_week(state, week);
    if (plan == nullptr) return;
    change(*plan);
    mirror_plan_week(state, week, *plan);
}

}  // namespace

void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar) {
    auto it = dialogs.find(kDialog);
    if (it == dialogs.end()) return;
    patches::remove_ok_button(it->second.controls);
    // The caption goes in empty; open writes its text.
    patches::insert_caption(it->second, kCaptionId, {});
    hub::add_navigation_bar(it->second, bar);
}

// Overwrites the whole entry, including the done mark, texts and averages, while the functions
// below change a single field.
void replace_plan_entry(SharedState& state, std::uint64_t week, const WeekPlan& entry) {
    change_plan_week(state, week, [&](WeekPlan& plan) { plan = entry; });
}

// Programs are stored one-based because 0 means that the week has no program: index 0 becomes
// number 1. The week's player is left as he is.
void edit_plan_entry(SharedState& state, std::uint64_t week, std::uint64_t program_index) {
    change_plan_week(state, week, [&](WeekPlan& plan) { plan.template_number = program_index + 1; });
}

void set_plan_program(SharedState& state, std::uint64_t week, std::uint64_t program_index) {
    edit_plan_entry(state, week, program_index);
}

void set_plan_player(SharedState& state, std::uint64_t week, std::uint16_t player) {
    change_plan_week(state, week, [&](WeekPlan& plan) { plan.player = player; });
}

// An answer that does not fit 16 bits stands for no player: 65535 is stored as it is, 65536
// becomes 0.
void edit_plan_entry_from_answer(SharedState& state, std::uint64_t week, std::uint64_t value) {
    set_plan_player(state, week, value < 0x10000 ? static_cast<std::uint16_t>(value) : std::uint16_t{0});
}

// Clears the program number alone; a player chosen for the week stays.
void reset_plan_entry(SharedState& state, std::uint64_t week) {
    change_plan_week(state, week, [](WeekPlan& plan) { plan.template_number = 0; });
}

}  // namespace qz::screens::training::long_term

// ---------------------------------------------------------------------------------------------
// The long-term training screen.

namespace qz::screens::training::long_term {
namespace {

constexpr std::array<std::uint16_t, 1> kLongTermDialogs = {kDialog};
constexpr std::uint16_t kTitleText = 3652;
constexpr std::uint16_t kNoPlanPlayerText = 5032;
constexpr std::uint16_t kAutomaticText = 4231;
constexpr std::uint16_t kFirstMarkText = 1439;
constexpr std::uint16_t kFirstSpecialProgramText = 2686;  // programs 101 and 102
constexpr std::uint16_t kMatchMarkText = 4638;
constexpr std::uint16_t kSpecialWeekText = 3606;
constexpr std::uint16_t kNoTrainerText = 3131;
constexpr std::uint16_t kClearQuestionText = 3885;
constexpr std::uint16_t kNoticeDialog = 380;
constexpr std::uint16_t kQuestionDialog = 384;
constexpr std::uint16_t kPlayerChoiceDialog = 281;
constexpr std::uint16_t kSettingsDialog = 391;
constexpr std::uint16_t kPerformanceDialog = 406;
constexpr std::uint16_t kRoomsDialog = 407;
constexpr std::uint16_t kPlanFileDialog = 506;
// Page 0 holds weeks 0 to 24 and page 1 weeks 25 to 49, counted from zero; the list shows them one
// higher.
constexpr std::uint64_t kWeeksPerPage = 25;
constexpr std::uint64_t kLastPlanWeek = 49;
// Day 342 is the last day of week 48 (48 * 7 + 6). After it no plan week follows the current one,
// so there is nothing to clear.
constexpr std::uint64_t kLastClearDay = 342;
// Numbers up to here point into the human's own programs; higher ones are special and cannot be
// replaced from the program list.
constexpr std::uint64_t kLastProgram = 100;
constexpr std::uint16_t kLastRealPlayer = 17000;
constexpr std::uint32_t kFillDraw = 110;
// The bit is inverted against the switch: set means off, clear means on.
constexpr std::uint16_t kTacticsSwitchBit = 0x8000;
constexpr int kPlannerDays = 378;
constexpr std::size_t kTitleLength = 29;
constexpr Rgb kCurrentWeekColour = {255, 0, 0};
constexpr Rgb kSelectionColour = {0, 255, 0};

// Turns an event's control index into the control's id. An index outside the template gives none,
// which equals no id in the comparisons of event.
std::optional<std::uint16_t> long_control_id(const DialogTemplate& d, std::size_t index) {
    return index < d.controls.size() ? d.controls[index].id : std::nullopt;
}

// The running game's state, the active human with a club and his club's overview, or none.
struct LongTermClub {
    GameState* game = nullptr;
    HumanManager* human = nullptr;
    ClubOverview* overview = nullptr;
};
// The pointers lead into the shared state, so writes through them change the running game. A human
// whose has_club is anything but 1 counts as having no club.
std::optional<LongTermClub> long_term_club(SharedState& state) {
    HumanManager* human = screen::current_human(state);
    if (!state.game || human == nullptr || human->has_club != 1) return std::nullopt;
    ClubOverview* overview = special::current_club(state);
    if (overview == nullptr) return std::nullopt;
    return LongTermClub{&*state.game, human, overview};
}

std::uint16_t long_squad_player(const ClubOverview& overview, std::size_t k) {
    return k < overview.squad_contracts.size() ? overview.squad_contracts[k].person_link : std::uint16_t{0};
}

// The squad and its contracts are matched by position k. If one list is shorter, that part of the
// view keeps its default values.
std::string long_squad_name(const ScreenContext& context, const ClubOverview& overview, std::size_t k) {
    PlayerView view;
    if (k < overview.squad.size()) view.identity = overview.squad[k];
    if (k < overview.squad_contracts.size()) view.contract = overview.squad_contracts[k];
    return person_name_text(context, view, long_squad_player(overview, k));
}

// The two-state switch shows state 1 for on, as a picture of a state button or the chosen item of
// an option group.
void long_show_switch(const DialogTemplate& d, View& view, bool on) {
    // Both kinds of control are tried under the same id, so the caller need not know which one the
    // template uses.
    if (auto* button = screen::control_state<widget::Button>(d, view, kSwitch)) button->picture_index = on ? 1 : 0;
    if (auto* options = screen::control_state<widget::Options>(d, view, kSwitch)) options->selected = on ? 1 : 0;
}

std::uint16_t long_tactics_word(const ClubOverview& overview) {
    return TacticsSettings::from_bytes(overview.settings).option_word;
}

// The kind is the byte above the low 32 bits of the entry's head. Days outside the planner give 0,
// which differs from the match kind 1, so callers can pass them freely.
std::uint8_t long_planner_kind(const Planner* planner, int day) {
    if (planner == nullptr || day < 0 || day >= kPlannerDays) return 0;
    return static_cast<std::uint8_t>(planner->entry_head(day) >> 32);
}

// Whether the week meets a match: one of its days is a match day, or the match day nearest
// before that day carries a value.
bool long_week_has_match(const Planner* planner, std::uint64_t week) {
    if (planner == nullptr) return false;
    for (int n = static_cast<int>(7 * week); n < static_cast<int>(7 * week + 7); ++n) {
        if (long_planner_kind(planner, n) == 1) return true;
        // Searches backwards from the day before n; the cap at kPlannerDays makes a start past the
        // planner's end begin at its last day. For week 2 (days 14 to 20) a match on day 12 with a
        // value counts if no later match day lies between.
        for (int m = std::min(n, kPlannerDays) - 1; m >= 0; --m) {
            if (long_planner_kind(planner, m) != 1) continue;
            if (static_cast<std::uint32_t>(planner->entry_head(m)) != 0) return true;
            // The nearest earlier match day settles the question for day n, even if its value is
            // 0; older ones are not looked at.
            break;
        }
    }
    return false;
}

// Without a world or a club record there is no planner, and long_week_has_match then reports no
// match.
const Planner* long_planner(const SharedState& state, const Game& game) {
    if (!state.world) return nullptr;
    const Team* team = screen::active_club_record(game, state);
    return team != nullptr ? club_planner(*state.world, *team) : nullptr;
}

// The mark comes from the Manager record, not from the running game's entry. A missing record or a
// week past its end reads as mark 0.
std::uint8_t long_week_mark(const SharedState& state, std::uint64_t week) {
    const Manager* manager = screen::current_manager(state);
    if (manager == nullptr || week >= kWeekPlanEntries) return 0;
    return manager->week_plan(static_cast<int>(week)).values[0];
}

// A value of -1 leaves an option group with nothing chosen; a bar cannot hold a negative index and
// gets 0 instead.
void long_set_value(const DialogTemplate& d, View& view, std::uint16_t id, std::int64_t value) {
    if (auto* options = screen::control_state<widget::Options>(d, view, id)) options->selected = value;
    if (auto* bar = screen::control_state<widget::Bar>(d, view, id)) bar->current = value < 0 ? 0 : static_cast<std::size_t>(value);
}

}  // namespace

std::span<const std::uint16_t> LongTermTrainingScreen::dialogs() const { return kLongTermDialogs; }

void LongTermTrainingScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    // Everything kept from an earlier opening is reset first. A leftover flag would make returned
    // take an answer for the wrong dialog, and player_ids_ is appended to below.
    pending_choice_ = false;
    choice_week_ = 0;
    player_ids_.clear();
    page_ = 0;
    selected_week_ = 0;
    file_mode_ = 0;
    // Step 2 means that no file action is under way; 0 and 1 are its first and second dialog.
    file_step_ = 2;
    navigated_ = false;
    clear_asked_ = false;
    settings_open_ = false;
    // Stays empty when no club is found below, so that leave does not touch the club's switch bit.
    switch_on_.reset();

    const DialogTemplate& d = context.dialog_template;
    SharedState& state = context.state;
    hub::set_navigation_bar(context, view, kOwnBarButton);
    if (state.game && state.game->day % 7 == 6) {
        // The training week cannot be planned on the week's last day.
        if (auto* bar = screen::control_state<widget::Bar>(d, view, hub::kNavigationBarId); bar && bar->disabled.size() > 4) {
            bar->disabled[4] = true;
        }
    }
    view.set_text(d, kCaptionId, hub::caption_text(context.game, state, context.game.text(kTitleText)));
    disable_filters::apply(view, d, disable_filters::Rule::LongTermTraining, disable_filters::ScreenFacts{});

    const auto club = long_term_club(state);
    if (!club) return;
    const ClubOverview& overview = *club->overview;
    const BaseData* base = context.game.base().get();
    if (auto* combo = screen::control_state<widget::Combo>(d, view, kPlanOption)) {
        combo->items.clear();
        if (base != nullptr) {
            for (const std::uint16_t text : base->rules.training.six_values) combo->items.push_back(context.game.text(text));
        }
        combo->selected = club->human->settings[0];
    }
    // Item 0 is the text for no player, so item j + 1 belongs to player_ids_[j]. Names and ids
    // must be added together, or a choice would store another player.
    if (auto* combo = screen::control_state<widget::Combo>(d, view, kPlanPlayer)) {
        combo->items = {context.game.text(kNoPlanPlayerText)};
        for (std::size_t k = 0; k < overview.squad.size(); ++k) {
            const std::uint16_t p = long_squad_player(overview, k);
            if (p > kLastRealPlayer) continue;
            combo->items.push_back(long_squad_name(context, overview, k));
            player_ids_.push_back(p);
        }
        combo->selected = 0;
        for (std::size_t j = 0; j < player_ids_.size(); ++j) {
            // An id of 0 is never matched, because a stored 0 means that no player is chosen and
            // item 0 has to stay selected.
            if (player_ids_[j] != 0 && player_ids_[j] == overview.extra_word_10260) {
                combo->selected = j + 1;
                break;
            }
        }
    }
    const std::uint64_t day = club->game->day;
    // A page spans 175 days: day 174 is on page 0, while day 180 gives page 1 and week 25.
    page_ = day / (7 * kWeeksPerPage);
    long_set_value(d, view, kPageSwitch, static_cast<std::int64_t>(page_));
    selected_week_ = day / 7;
    if (auto* list = screen::control_state<widget::List>(d, view, kWeekList)) list->highlight_colour = kSelectionColour;
    fill_program_items(context, view);
    // Both groups act like buttons, so they start with nothing chosen and are set back to -1 after
    // a choice.
    long_set_value(d, view, kPrograms, -1);
    long_set_value(d, view, kFileActions, -1);
    // The three levels are settings 1 to 3; setting 0 belongs to the plan option above.
    for (std::size_t k = 0; k < 3; ++k) {
        if (widget::Range* range = screen::range_of(d, view, static_cast<std::uint16_t>(kFirstLevel + k))) {
            range->min = 0;
            range->max = 4;
            range->set_clamped(club->human->settings[k + 1]);
        }
    }
    switch_on_ = (long_tactics_word(overview) & kTacticsSwitchBit) == 0;
    long_show_switch(d, view, *switch_on_);
    // Comes last because it needs page_ and selected_week_. It also writes the current week's
    // entry, so merely opening the screen can change the plan.
    fill_weeks(context, view);
}

// Rebuilds all rows of the shown page from the state, so callers change the plan, the page or the
// selection first and then call this.
void LongTermTrainingScreen::fill_weeks(ScreenContext& context, View& view) {
    SharedState& state = context.state;
    const auto club = long_term_club(state);
    if (!club) return;
    const ClubOverview& overview = *club->overview;
    const HumanManager& human = *club->human;
    const std::uint64_t cw = club->game->day / 7;
    const std::int32_t a0 = lineup::team_average(overview, lineup::strength_part_a);
    const std::int32_t b0 = lineup::team_average(overview, lineup::strength_part_b);
    const auto& days = overview.extra_bytes_10246;
    // Both numbers are 16-bit values with the low byte first: bytes 0x2C and 0x01 give 300.
    const auto training_days = static_cast<std::uint16_t>(days[0] | days[1] << 8);
    const auto units = static_cast<std::uint16_t>(days[2] | days[3] << 8);
    const bool any_share = std::any_of(overview.extra_bytes_10250.begin(), overview.extra_bytes_10250.end(),
                                       [](std::uint8_t s) { return s != 0; }) ||
                           overview.extra_byte_10258 != 0;
    // The automatic text needs a training_ref, the low bit of the word, at least one share other
    // than 0 and a positive number of units. The units are tested as signed, so 0x8000 and above
    // do not count.
    const bool automatic = overview.has_training_ref && (overview.extra_word_10244 & 1) != 0 && any_share &&
                           static_cast<std::int16_t>(units) > 0;
    std::string automatic_text = context.game.text(kAutomaticText);
    // The two replacements fill the placeholders from left to right: units into the first,
    // training days into the second. Swapping the calls would swap the numbers.
    automatic_text = screen::replace_first(automatic_text, "%d", std::to_string(units));
    automatic_text = screen::replace_first(automatic_text, "%d", std::to_string(training_days));
    const Planner* planner = long_planner(state, context.game);

    // The three lists run in parallel with one element per row, so each pass of the loop has to
    // add to all of them.
    std::vector<std::string> rows;
    std::vector<std::optional<Rgb>> colours;
    std::vector<std::uint64_t> values;
    std::optional<WeekPlan> current;
    // Number 101 gives text 2686 and 102 gives 2687; 1 to 100 name the human's program one index
    // lower. Anything else, including a number past his list, gives an empty name.
    const auto program_name = [&](std::uint64_t program) -> std::string {
        if (program == 101 || program == 102) return context.game.text(static_cast<std::uint16_t>(kFirstSpecialProgramText + program - 101));
        if (program >= 1 && program <= kLastProgram && program - 1 < human.plan_templates.size()) {
            return human.plan_templates[program - 1].name;
        }
        return {};
    };
    for (std::uint64_t r = 0; r < kWeeksPerPage; ++r) {
        const std::uint64_t q = kWeeksPerPage * page_ + r;
        // A copy, so nothing done to it here reaches the plan; a week past the plan's end shows as
        // an empty default entry.
        const WeekPlan e = q < human.week_plans.size() ? human.week_plans[q] : WeekPlan{};
        std::string second;
        std::string third;
        std::int32_t fig_a = 0;
        std::int32_t fig_b = 0;
        // A finished week shows the texts and averages stored in it, so renaming a program or
        // losing a player does not change its row.
        if (e.done) {
            second = e.first_text;
            third = e.second_text;
            fig_a = e.first_average;
            fig_b = e.second_average;
        } else {
            // A week without a player skips the search, and a player no longer in the squad leaves
            // the column empty.
            for (std::size_t k = 0; k < overview.squad.size() && e.player != 0; ++k) {
                if (long_squad_player(overview, k) == e.player) {
                    third = long_squad_name(context, overview, k);
                    break;
                }
            }
            // The automatic text appears in the current week alone, and a program set for that
            // week takes its place.
            second = e.template_number == 0 ? (q == cw && automatic ? automatic_text : std::string())
                                             : program_name(e.template_number);
            // The current week's averages are today's team figures. They are kept for storing
            // after the loop, while later weeks show 0 in both columns.
            if (q == cw) {
                WeekPlan entry = e;
                // The stored text is cut to 29 characters; the row shows the full one.
                if (e.template_number == 0 && automatic) entry.first_text = first_characters(automatic_text, kTitleLength);
                entry.done = false;
                entry.first_average = a0;
                entry.second_average = b0;
                current = entry;
                fig_a = a0;
                fig_b = b0;
            }
        }
        // Marks 0 to 4 select the texts 1439 to 1443; any higher mark shows a dash.
        const std::uint8_t mark = long_week_mark(state, q);
        std::string mark_text = mark <= 4 ? context.game.text(static_cast<std::uint16_t>(kFirstMarkText + mark)) : std::string("-");
        if (long_week_has_match(planner, q)) mark_text += context.game.text(kMatchMarkText);
        rows.push_back(std::to_string(q + 1) + "\t" + second + "\t" + third + "\t" + mark_text + "\t" + std::to_string(fig_a) +
                       "\t" + std::to_string(fig_b) + "\t");
        colours.push_back(q == cw ? std::optional<Rgb>(kCurrentWeekColour) : std::nullopt);
        values.push_back(q);
    }
    // Set only when the current week is on the shown page and not done. With week 10 current and
    // page 1 shown, nothing is written.
    if (current) replace_plan_entry(state, cw, *current);
    if (auto* list = screen::control_state<widget::List>(context.dialog_template, view, kWeekList)) {
        list->items = std::move(rows);
        list->row_colours = std::move(colours);
        list->row_values = std::move(values);
        // The selection can lie on the other page, and then no row is marked. Week 30 on page 1 is
        // row 5.
        list->selected = selected_week_ / kWeeksPerPage == page_ ? std::optional<std::size_t>(selected_week_ % kWeeksPerPage)
                                                                 : std::nullopt;
    }
}

// The number of items comes from the control; items beyond the human's programs are blanked, so no
// name from an earlier fill remains.
void LongTermTrainingScreen::fill_program_items(ScreenContext& context, View& view) const {
    auto* options = screen::control_state<widget::Options>(context.dialog_template, view, kPrograms);
    if (options == nullptr) return;
    const HumanManager* human = context.state.game ? screen::current_human(context.state) : nullptr;
    for (std::size_t j = 0; j < options->texts.size(); ++j) {
        options->texts[j] = human != nullptr && j < human->plan_templates.size() ? human->plan_templates[j].name : std::string();
    }
}

// Sets the player of the whole plan, unlike the free function of the same name, which sets one
// week's player. The overview's word is changed first and then copied into the club's Extra record
// if there is one.
void LongTermTrainingScreen::set_plan_player(ScreenContext& context, bool chosen, std::uint16_t player) const {
    const auto club = long_term_club(context.state);
    if (!club) return;
    club->overview->extra_word_10260 = chosen ? player : std::uint16_t{0};
    if (Extra* extra = club_extra_record(context.state, context.game.base().get())) {
        extra->set_active_training(club->overview->extra_word_10260);
    }
}

void LongTermTrainingScreen::write_plan_choices(ScreenContext& context) const {
    const HumanManager* human = screen::current_human(context.state);
    Manager* manager = screen::current_manager(context.state);
    if (human == nullptr || manager == nullptr) return;
    manager->set_individual_byte(human->settings[0]);
    // Packs the three levels into one number with the first in the lowest byte: levels 1, 2 and 3
    // give 0x030201.
    manager->set_individual_triple(std::uint32_t{human->settings[1]} | std::uint32_t{human->settings[2]} << 8 |
                                   std::uint32_t{human->settings[3]} << 16);
}

// Moves the page switch but does not redraw the rows; callers run fill_weeks afterwards.
void LongTermTrainingScreen::set_page(ScreenContext& context, View& view, std::uint64_t page) {
    if (page == page_) return;
    page_ = page;
    long_set_value(context.dialog_template, view, kPageSwitch, static_cast<std::int64_t>(page_));
}

// Puts the program into the selected week, passes it to the club if the week is near, then moves
// the selection on so that several weeks can be filled in a row.
Transition LongTermTrainingScreen::choose_program(ScreenContext& context, View& view, std::size_t item) {
    SharedState& state = context.state;
    long_set_value(context.dialog_template, view, kPrograms, -1);
    if (!state.game) return transition::Stay{};
    const std::uint64_t cw = state.game->day / 7;
    const auto d = static_cast<std::uint32_t>(state.game->day % 7);
    const std::uint64_t w = selected_week_;
    const HumanManager* human = screen::current_human(state);
    // A week with a special program (above 100) keeps it, and a notice opens instead.
    if (human != nullptr && w < human->week_plans.size() &&
        static_cast<std::int64_t>(human->week_plans[w].template_number) > static_cast<std::int64_t>(kLastProgram)) {
        return transition::Open{CycleRequest{kNoticeDialog, args::Text{kSpecialWeekText}}};
    }
    edit_plan_entry(state, w, item);
    // The club takes programs for the current week and the five after it, addressed by their
    // distance of 0 to 5. Testing cw <= w first keeps the unsigned difference from wrapping.
    if (human != nullptr && item < human->plan_templates.size() && cw <= w && w < cw + 6) {
        apply_to_club(state, context.game.base().get(), static_cast<std::size_t>(w - cw), human->plan_templates[item].settings, d);
    }
    // The selection moves to the next week, back to the first weeks of the second page once the
    // plan's end is passed.
    const std::uint64_t s = std::max(cw, w + 1);
    std::uint64_t next = 0;
    // Past the plan's end the selection returns to the current week if that is 26 or later,
    // otherwise to week 25, the first of the second page.
    if (s >= kWeekPlans && w >= kWeeksPerPage) {
        next = cw >= kWeeksPerPage + 1 ? cw : kWeeksPerPage;
    } else {
        // Normally the next week, but never before the current one and at most 25 weeks ahead:
        // current week 10 and w = 12 give 13, current week 40 and w = 2 give 27.
        next = std::min(s, w + kWeeksPerPage);
    }
    selected_week_ = next;
    set_page(context, view, next >= kWeeksPerPage ? 1 : 0);
    fill_weeks(context, view);
    return transition::Stay{};
}

// Gives each week from the current one to week 49 that has no program a drawn one. Weeks that
// already have a program, special ones included, are left alone.
Transition LongTermTrainingScreen::fill_free_weeks(ScreenContext& context, View& view) {
    SharedState& state = context.state;
    const auto club = long_term_club(state);
    if (!club) return transition::Stay{};
    if (!club->overview->has_training_ref) return transition::Open{CycleRequest{kNoticeDialog, args::Text{kNoTrainerText}}};
    // Stays 0 when the club's record has no valid person index; the weeks are still filled, with a
    // lower bound on what level_for is given.
    std::uint8_t skill = 0;
    if (const Team* team = screen::active_club_record(context); team != nullptr && state.world) {
        const std::int16_t person = team->training_ref();
        if (person >= 0 && static_cast<std::size_t>(person) < state.world->persons.size()) {
            skill = state.world->persons[static_cast<std::size_t>(person)].training_byte();
        }
    }
    const BaseData* base = context.game.base().get();
    const std::uint64_t cw = club->game->day / 7;
    const auto d = static_cast<std::uint32_t>(club->game->day % 7);
    struct FreeWeek {
        std::uint64_t week = 0;
        std::uint8_t level = 0;
        bool first = false;
    };
    // Every draw is made before any week changes.
    std::vector<FreeWeek> free;
    for (std::uint64_t w = cw; w <= kLastPlanWeek; ++w) {
        if (w >= club->human->week_plans.size() || club->human->week_plans[w].template_number != 0) continue;
        // Drawn for free weeks only and even without base data, so the number of draws depends on
        // how many weeks are free. Moving this line changes the random numbers that later code
        // receives.
        const auto r = static_cast<std::uint8_t>(club->game->rng.below(kFillDraw));
        const std::uint8_t level = base != nullptr ? ::qz::training::level_for(base->rules.training, skill, r) : 0;
        free.push_back({w, level, w == cw});
    }
    for (const FreeWeek& f : free) {
        // The level serves as a zero-based program index: level 3 is stored as program number 4.
        edit_plan_entry(state, f.week, f.level);
        const HumanManager* human = screen::current_human(state);
        // The current week is already running, so its program goes to the club at once, together
        // with the day of the week.
        if (f.first && human != nullptr && f.level < human->plan_templates.size()) {
            apply_plan_to_club(state, base, human->plan_templates[f.level].settings, d);
        }
    }
    fill_weeks(context, view);
    return transition::Stay{};
}

Transition LongTermTrainingScreen::file_action(std::size_t item) {
    struct Action {
        std::uint8_t mode;
        std::uint16_t dialog;
        bool flag;
    };
    // The columns are mode, first dialog and its flag. The modes do not follow the item order:
    // item 3 opens dialog 241 with the flag set and runs as mode 2.
    constexpr std::array<Action, 5> kActions = {
        {{0, 241, false}, {1, 242, false}, {4, 243, false}, {2, 241, true}, {3, 242, true}}};
    if (item < kActions.size()) {
        // Step and mode must be set before the dialog opens, because returned has nothing else to
        // recognise the answer by.
        file_step_ = 0;
        file_mode_ = kActions[item].mode;
        return transition::Open{CycleRequest{kActions[item].dialog, args::TrainingFlag{kActions[item].flag}}};
    }
    if (item == 5) {
        clear_asked_ = true;
        return transition::Open{CycleRequest{kQuestionDialog, args::Text{kClearQuestionText}}};
    }
    return transition::Stay{};
}

// Writes back what the screen has held: the switch bit into the club's settings, the plan's player
// into the Extra record, and the settings into the Team record. It is called when the navigation
// bar really leads away.
void LongTermTrainingScreen::leave(ScreenContext& context) const {
    SharedState& state = context.state;
    ClubOverview* overview = special::current_club(state);
    if (overview == nullptr) return;
    TacticsSettings settings = TacticsSettings::from_bytes(overview->settings);
    // The switch holds the bit read at open, flipped by the clicks on it; a club not read at open
    // keeps its bit.
    if (switch_on_) {
        // An on switch clears the bit and an off switch sets it; the other bits of the word keep
        // their values.
        settings.option_word = static_cast<std::uint16_t>(*switch_on_ ? settings.option_word & ~kTacticsSwitchBit
                                                                      : settings.option_word | kTacticsSwitchBit);
    }
    overview->settings = settings.to_bytes();
    if (Extra* extra = club_extra_record(state, context.game.base().get())) extra->set_active_training(overview->extra_word_10260);
    if (state.game && state.world) {
        if (Team* team = screen::active_club_record_mut(context)) settings.store_into_team(*team);
    }
}

Transition LongTermTrainingScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool flag) {
    const DialogTemplate& d = context.dialog_template;
    SharedState& state = context.state;
    const auto id = long_control_id(d, events::control(event));
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (id == hub::kNavigationBarId) {
            Transition next = hub::navigate(context, view, item->item, kOwnBarButton);
            // A Stay means that the screen remains open, so nothing is stored yet.
            if (std::holds_alternative<transition::Stay>(next)) return next;
            leave(context);
            // Remembered for an opened dialog only: when it answers Done, returned closes this
            // screen as well. A Close needs no such note.
            navigated_ = std::holds_alternative<transition::Open>(next);
            return next;
        }
        if (id == kPrograms) return choose_program(context, view, item->item);
        if (id == kFileActions) {
            long_set_value(d, view, kFileActions, -1);
            return file_action(item->item);
        }
        if (id == kPageSwitch) {
            // Turning the page leaves selected_week_ alone, so the next chosen program still goes
            // to a week that may not be visible.
            set_page(context, view, item->item);
            fill_weeks(context, view);
        }
        return transition::Stay{};
    }
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        if (id == kWeekList) {
            const std::uint64_t u = kWeeksPerPage * page_ + row->row;
            const HumanManager* human = screen::current_human(state);
            // A finished week cannot be selected or given a player. The list's own mark is then
            // set back to the previous week just below.
            const bool locked = human != nullptr && u < human->week_plans.size() && human->week_plans[u].done;
            if (!locked) selected_week_ = u;
            if (auto* list = screen::control_state<widget::List>(d, view, kWeekList)) {
                list->selected = selected_week_ / kWeeksPerPage == page_
                                     ? std::optional<std::size_t>(selected_week_ % kWeeksPerPage)
                                     : std::nullopt;
            }
            if (flag && !locked) {
                pending_choice_ = true;
                // The week is noted for returned, which stores the chosen player there.
                choice_week_ = u;
                return transition::Open{CycleRequest{kPlayerChoiceDialog, args::Plain{}}};
            }
            return transition::Stay{};
        }
        if (id == kPlanOption) {
            HumanManager* human = screen::current_human(state);
            const auto* combo = screen::control_state<widget::Combo>(d, view, kPlanOption);
            if (human != nullptr) {
                // A combo without a selection stores option 0. The running game's value changes
                // first, as write_plan_choices copies it from there.
                human->settings[0] = combo != nullptr && combo->selected ? static_cast<std::uint8_t>(*combo->selected) : 0;
                write_plan_choices(context);
            }
            return transition::Stay{};
        }
        if (id == kPlanPlayer) {
            const auto* combo = screen::control_state<widget::Combo>(d, view, kPlanPlayer);
            const std::size_t k = combo != nullptr && combo->selected ? *combo->selected : 0;
            // Undoes the shift by one from open: item 3 is player_ids_[2], and item 0 clears the
            // player.
            if (k >= 1 && k - 1 < player_ids_.size()) {
                set_plan_player(context, true, player_ids_[k - 1]);
            } else {
                set_plan_player(context, false, 0);
            }
        }
        return transition::Stay{};
    }
    // Whichever way a level was changed, all three are read again, since the Manager record takes
    // them as one packed number. A missing control counts as 0.
    if (std::holds_alternative<ev::Step>(event) || std::holds_alternative<ev::SpinStep>(event) ||
        std::holds_alternative<ev::SetValue>(event)) {
        if (id && *id >= kFirstLevel && *id < kFirstLevel + 3) {
            if (HumanManager* human = screen::current_human(state)) {
                for (std::size_t k = 0; k < 3; ++k) {
                    const widget::Range* range = screen::range_of(d, view, static_cast<std::uint16_t>(kFirstLevel + k));
                    human->settings[k + 1] = range != nullptr ? static_cast<std::uint8_t>(range->value) : std::uint8_t{0};
                }
                write_plan_choices(context);
            }
        }
        return transition::Stay{};
    }
    if (id == kSwitch) {
        // A click or a secondary click flips the switch; the club learns it when the screen is left.
        const auto* secondary = std::get_if<ev::SecondaryClick>(&event);
        const bool on_control = secondary != nullptr && std::holds_alternative<element::Control>(secondary->element);
        if (switch_on_ && (std::holds_alternative<ev::Click>(event) || on_control)) {
            switch_on_ = !*switch_on_;
            long_show_switch(d, view, *switch_on_);
        }
        return transition::Stay{};
    }
    // What remains are plain buttons, which react to a click and to no other event.
    if (!std::holds_alternative<ev::Click>(event)) return transition::Stay{};
    if (id == kFillButton) return fill_free_weeks(context, view);
    if (id == kSettingsButton) {
        const ClubOverview* overview = special::current_club(state);
        // The settings dialog needs the club's training_ref; without it the same notice appears as
        // for filling the free weeks.
        if (overview != nullptr && overview->has_training_ref) {
            settings_open_ = true;
            return transition::Open{CycleRequest{kSettingsDialog, args::Plain{}}};
        }
        return transition::Open{CycleRequest{kNoticeDialog, args::Text{kNoTrainerText}}};
    }
    if (id == kPerformanceButton) return transition::Open{CycleRequest{kPerformanceDialog, args::Plain{}}};
    if (id == kRoomsButton) return transition::Open{CycleRequest{kRoomsDialog, args::Plain{}}};
    return transition::Stay{};
}

// The answer does not say which dialog it came from, so the flags are tested in turn.
// std::exchange clears each one as it is read, so a later answer is not taken for the same dialog.
Transition LongTermTrainingScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    SharedState& state = context.state;
    const bool done = std::holds_alternative<answer::Done>(answer);
    // The rows and program names are drawn anew whatever the answer was.
    if (std::exchange(settings_open_, false)) {
        fill_weeks(context, view);
        fill_program_items(context, view);
        return transition::Stay{};
    }
    if (std::exchange(pending_choice_, false)) {
        // Any answer other than a choice leaves the week's player unchanged.
        if (const auto* choice = std::get_if<answer::Choice>(&answer)) {
            edit_plan_entry_from_answer(state, choice_week_, choice->value);
            fill_weeks(context, view);
        }
        return transition::Stay{};
    }
    if (file_step_ != 2) {
        // The step goes back to 2 before the answer is looked at, so anything but Done ends the
        // file action here.
        const std::uint8_t step = std::exchange(file_step_, std::uint8_t{2});
        if (!done) return transition::Stay{};
        // Mode 4 has no second dialog: the human's programs are replaced by the defaults at once.
        // The same list is encoded into the Manager record, which keeps both copies equal.
        if (file_mode_ == 4) {
            HumanManager* human = screen::current_human(state);
            const BaseData* base = context.game.base().get();
            if (human != nullptr && base != nullptr) {
                const auto defaults = ::qz::training::default_programs(base->rules.training);
                human->plan_templates.clear();
                for (const auto& program : defaults) human->plan_templates.push_back(PlanTemplate{program.name, program.units});
                write_plan_choices(context);
                if (Manager* manager = screen::current_manager(state)) {
                    manager->set_training_plan(::qz::training::encode_programs(defaults));
                }
            }
            fill_weeks(context, view);
            fill_program_items(context, view);
            return transition::Stay{};
        }
        // After the first dialog the file dialog follows. Mode 2, for example, opens it with both
        // flags true; its Done arrives with step 1 and falls through to the refresh below.
        if (step == 0) {
            file_step_ = 1;
            const bool save = file_mode_ == 0 || file_mode_ == 2;
            const bool plan = file_mode_ == 2 || file_mode_ == 3;
            return transition::Open{CycleRequest{kPlanFileDialog, args::TwoFlags{save, plan}}};
        }
        // Of the modes 0 to 3, mode 2 alone leaves the week rows as they are; the program names
        // are refilled for all four.
        if (file_mode_ != 2) fill_weeks(context, view);
        fill_program_items(context, view);
        return transition::Stay{};
    }
    // The flag is cleared even when the question is refused, because the exchange runs before done
    // is tested.
    if (std::exchange(clear_asked_, false) && done) {
        if (state.game && state.game->day <= kLastClearDay) {
            // Begins after the current week, whose program stays. On day 342 this clears week 49
            // alone.
            for (std::uint64_t w = state.game->day / 7 + 1; w <= kLastPlanWeek; ++w) reset_plan_entry(state, w);
        }
        fill_weeks(context, view);
        return transition::Stay{};
    }
    if (std::exchange(navigated_, false) && done) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

}  // namespace qz::screens::training::long_term
