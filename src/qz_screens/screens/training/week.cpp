// The training week screen (dialogs 346 and 513).
#include <algorithm>
#include <utility>

#include "qz_core/cycle/season.hpp"
#include "qz_core/matches/club_overview.hpp"
#include "qz_core/matches/team_average.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/club_marks.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/training/long_term.hpp"
#include "qz_screens/screens/training/training.hpp"

namespace qz::screens::training {
namespace {

constexpr std::array<std::uint16_t, 2> kTrainingWeekDialogs = {kWeekDialog, kPictureWeekDialog};
constexpr std::uint16_t kWeekNotice = 380;
// The day kinds this screen acts on, as week_day_kind reads them from the planner: kind 6 takes
// all three units of its day, kind 7 just the first one.
constexpr std::uint8_t kWeekMatchDay = 6;
constexpr std::uint8_t kWeekHalfDay = 7;
constexpr std::uint64_t kWeekLastDay = 363;  // the last day whose opponent the week looks up
constexpr std::uint8_t kNationalTeamNumber = 200;
constexpr std::uint32_t kFirstSwitchBit = 1u << 11;
constexpr std::uint32_t kSecondSwitchBit = 1u << 12;
constexpr std::uint16_t kOpponentFlagBit = 0x8000;  // of the opponent's formation code
constexpr std::size_t kLastTacticByte = 11;          // of the overview's tactics settings

// Gives none both for an index past the controls and for a control without an id. An empty
// optional compares unequal to every id constant, so event can test the result against ids without
// checking it first.
std::optional<std::uint16_t> week_control_id(const DialogTemplate& d, std::size_t index) {
    return index < d.controls.size() ? d.controls[index].id : std::nullopt;
}

// The cell (day x 3 + unit) of a grid control.
std::optional<std::size_t> week_cell(const DialogTemplate& d, std::size_t index) {
    // The 21 grid ids run on without gaps, so the distance from the first one is the cell. Id 3840
    // gives cell 9, which is day 3, unit 0; id 3852 lies one past the grid and gives none.
    const auto id = week_control_id(d, index);
    if (!id || *id < kFirstCell || *id >= kFirstCell + 21) return std::nullopt;
    return std::size_t{*id} - kFirstCell;
}

// The kind is the low byte of the upper half of the day's entry head: a head of 0x0000000600000000
// gives 6, a match day. Without a planner, or for a day above 1000, the kind is 0, which
// refresh_week treats as an ordinary training day. The limit also keeps the cast to int in range.
std::uint8_t week_day_kind(const Planner* planner, std::uint64_t day) {
    if (planner == nullptr || day > 1000) return 0;
    return static_cast<std::uint8_t>(planner->entry_head(static_cast<int>(day)) >> 32);
}

const Team* week_opponent_team(const SharedState& state, const TrainingWeekScreen::Opponent& opponent) {
    return state.world ? lookups::country_team(*state.world, opponent.nation, opponent.club) : nullptr;
}

// The two line-up averages and the last tactic byte in tenths.
std::array<std::int32_t, 3> week_figures(const ClubOverview& overview) {
    // The division drops the remainder, so a tactic byte of 57 is shown as 5.
    return {lineup::team_average(overview, lineup::strength_part_a), lineup::team_average(overview, lineup::strength_part_b),
            overview.settings[kLastTacticByte] / 10};
}

// A settings value as text (346) or picture (513).
void show_setting(const Game& game, const DialogTemplate& d, View& view, std::uint16_t id, std::uint8_t value) {
    // The control is looked up by id and skipped when the template or the view lacks it. The open
    // dialog's number decides between text and picture, so the callers pass the same ids and
    // values for both dialogs.
    const auto index = screen::control_index(d, id);
    if (!index || *index >= view.states.size()) return;
    if (view.dialog == kPictureWeekDialog) {
        const std::uint16_t graphic = settings_picture(game, value);
        ControlState& state = view.states[*index];
        // A picture control may be a static picture or a button, and whichever it is receives the
        // graphic. A button gets the same graphic for its normal and hover state, so the setting
        // doesn't change under the pointer.
        if (auto* picture = state.as<widget::Static>()) picture->picture = Picture{source::Graphic{graphic}, std::nullopt, false};
        if (auto* button = state.as<widget::Button>()) {
            button->override_pictures = true;
            button->normal_picture = graphic;
            button->hover_picture = graphic;
        }
        return;
    }
    view.set_text_at(*index, settings_text(game, value));
}

// Handles both widget kinds because show_opponent uses it for the opponent's name and for the
// crest.
void set_clickable(const DialogTemplate& d, View& view, std::uint16_t id, bool clickable) {
    const auto index = screen::control_index(d, id);
    if (!index || *index >= view.states.size()) return;
    if (auto* text = view.states[*index].as<widget::Text>()) text->clickable = clickable;
    if (auto* picture = view.states[*index].as<widget::Static>()) picture->clickable = clickable;
}

void set_check(const DialogTemplate& d, View& view, std::uint16_t id, bool checked) {
    if (auto* check = screen::control_state<widget::Check>(d, view, id)) check->checked = checked;
}

// A switch that the dialog doesn't contain reads as not checked, and save_switches then stores its
// bit as 0.
bool is_checked(const DialogTemplate& d, const View& view, std::uint16_t id) {
    const auto* check = screen::control_state<widget::Check>(d, view, id);
    return check != nullptr && check->checked;
}

}  // namespace

std::span<const std::uint16_t> TrainingWeekScreen::dialogs() const { return kTrainingWeekDialogs; }

// Every field is reset first, so nothing from an earlier visit survives. The order after that
// matters: the opponents come first, then the cost class worked out from the first of them, and
// show_opponent last, because it reads both.
void TrainingWeekScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    pending_ = false;
    pending_day_ = 0;
    pending_unit_ = 0;
    opponents_.clear();
    page_ = 0;
    players_.clear();
    cost_class_ = 0;
    cell_enabled_.fill(false);
    editor_open_ = false;
    navigated_ = false;

    const DialogTemplate& d = context.dialog_template;
    hub::set_navigation_bar(context, view, kOwnBarButton);
    view.set_text(d, kWeekCaption, hub::caption_text(context.game, context.state, context.game.text(kWeekTitleText)));
    disable_filters::apply(view, d, disable_filters::Rule::NavBar, disable_filters::ScreenFacts{});

    const ClubOverview* overview = special::current_club(context.state);
    // Without a current club the dialog still has its navigation bar and caption, so it can be
    // left, but it gets no further content.
    if (overview == nullptr) return;
    const GameState& game = *context.state.game;
    const Team* own = screen::active_club_record(context);

    if (own != nullptr && own->next_opponent_country() != 0) {
        // Weeks start at multiples of 7, and just the rest of the running week is searched. On day
        // 45 the week began on day 42, so the loop looks at days 45 to 48 and a match on day 43 is
        // no longer listed.
        const std::uint64_t first = game.day - game.day % 7;
        if (const Planner* planner = club_planner(*context.state.world, *own)) {
            for (std::uint64_t day = game.day; day < first + 7 && day <= kWeekLastDay; ++day) {
                if (week_day_kind(planner, day) != kWeekMatchDay) continue;
                const auto payload = planner->entry_payload(static_cast<int>(day));
                if (!payload) continue;
                // The day names both sides, the home club first: the opponent is the other one.
                const bool home = (*payload)[0] == own->country() && (*payload)[1] == own->club_number();
                // Payload entries 0 and 1 are the home side's nation and club, entries 2 and 3 the
                // away side's. Both nation and club must match for the own club to count as the
                // home side, since a club number alone could belong to another nation.
                opponents_.push_back(home ? Opponent{(*payload)[2], (*payload)[3]} : Opponent{(*payload)[0], (*payload)[1]});
            }
        }
        // When the planner yields no match for the rest of the week, the next opponent in the Team
        // record stands in. Its club number is signed, and a negative one adds no opponent, so the
        // list can stay empty.
        if (opponents_.empty() && own->next_opponent_club() >= 0) {
            opponents_.push_back({own->next_opponent_country(), static_cast<std::uint16_t>(own->next_opponent_club())});
        }
    }
    // The cost class is fixed here from the first opponent's flag and the own club's data. Paging
    // to another opponent later doesn't recompute it, so every opponent of the week is judged by
    // the same class.
    if (own != nullptr && !opponents_.empty()) {
        const Team* next = week_opponent_team(context.state, opponents_[0]);
        const bool flagged = next != nullptr && (next->formation_code() & kOpponentFlagBit) != 0;
        cost_class_ = ::qz::training::cost_class(own->money_1236()[0], own->club_number() == kNationalTeamNumber, flagged);
    }

    refresh_week(context, view);

    const std::vector<std::pair<std::uint16_t, std::string>> rows = club_player_list(context);
    const HumanManager* human = screen::current_human(context.state);
    const std::uint64_t week = game.day / 7;
    const std::uint16_t chosen = week < human->week_plans.size() ? human->week_plans[week].player : 0;
    if (auto* list = screen::control_state<widget::List>(d, view, kPlayerList)) {
        list->items.clear();
        list->row_values.clear();
        list->selected.reset();
        list->first_row = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            list->items.push_back(rows[r].second);
            list->row_values.push_back(rows[r].first);
            // Player 0 in the week's plan means that no player is chosen. Without the test for 0
            // the first row, which also carries player 0, would show up as selected.
            if (chosen != 0 && rows[r].first == chosen && !list->selected) list->selected = r;
        }
    }
    // The ids are kept in row order, because event turns a selected row back into a player through
    // this list. It has to stay in step with the rows put into the control above.
    for (const auto& row : rows) players_.push_back(row.first);

    const std::array<std::int32_t, 3> own_figures = week_figures(*overview);
    for (std::size_t k = 0; k < kOwnFigures.size(); ++k) view.set_text(d, kOwnFigures[k], std::to_string(own_figures[k]));
    if (own != nullptr) {
        const TrainingSettings settings = ::qz::training::training_settings(*own);
        for (std::size_t k = 0; k < kOwnSettings.size(); ++k) show_setting(context.game, d, view, kOwnSettings[k], settings[k]);
    }
    show_opponent(context, view);
    set_check(d, view, kFirstSwitch, (overview->training_word & kFirstSwitchBit) != 0);
    set_check(d, view, kSecondSwitch, (overview->training_word & kSecondSwitchBit) != 0);
    fill_programs(context, view);
}

// Rebuilds the texts of the 21 cells and cell_enabled_ together, so what a cell shows and whether
// it can be changed agree. It has to run again after each change to row 0 of the schedule, as
// event and returned do.
void TrainingWeekScreen::refresh_week(ScreenContext& context, View& view) {
    cell_enabled_.fill(false);
    const ClubOverview* overview = special::current_club(context.state);
    if (overview == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    const std::uint64_t first = context.state.game->day - context.state.game->day % 7;
    const Team* own = screen::active_club_record(context);
    const Planner* planner = own != nullptr ? club_planner(*context.state.world, *own) : nullptr;
    for (std::size_t day = 0; day < 7; ++day) {
        const std::uint8_t kind = week_day_kind(planner, first + day);
        for (std::size_t unit = 0; unit < 3; ++unit) {
            const std::size_t cell = 3 * day + unit;
            const auto index = screen::control_index(d, static_cast<std::uint16_t>(kFirstCell + cell));
            if (!index || *index >= view.states.size()) continue;
            // Blocked cells become clickable as well. What a click may do is decided in event
            // through cell_enabled_, not by the control.
            if (auto* text = view.states[*index].as<widget::Text>()) text->clickable = true;
            // On a day of kind 6 all three cells show the match text and stay disabled. On a day
            // of kind 7 this applies to the first cell alone: for day 5, cell 15 shows the
            // half-day text while 16 and 17 keep their units and can be changed.
            if (kind == kWeekMatchDay) {
                view.set_text_at(*index, context.game.text(kMatchDayText));
            } else if (kind == kWeekHalfDay && unit == 0) {
                view.set_text_at(*index, context.game.text(kHalfDayText));
            } else {
                view.set_text_at(*index, unit_name(context.game, overview->training_week[0][cell]));
                // Days already past are enabled here too, so that a click on them reaches the
                // notice in event instead of being ignored.
                cell_enabled_[cell] = true;
            }
        }
    }
}

// Draws the opponent at page_ and overwrites every field of the previous one, with empty or
// unknown values where nothing is found. This matters because event calls it again for each page.
void TrainingWeekScreen::show_opponent(ScreenContext& context, View& view) const {
    const DialogTemplate& d = context.dialog_template;
    const bool several = opponents_.size() > 1;
    set_clickable(d, view, kOpponentName, several);
    set_clickable(d, view, kOpponentCrest, several);
    if (opponents_.empty()) {
        view.set_text(d, kOpponentName, {});
        for (const std::uint16_t id : kOpponentFigures) view.set_text(d, id, {});
        // The picture dialog keeps its pictures; the text dialog empties its texts.
        if (view.dialog == kWeekDialog) {
            for (const std::uint16_t id : kOpponentSettings) view.set_text(d, id, {});
        }
        return;
    }
    // The index is valid because page_ starts at 0 in open and is afterwards only advanced modulo
    // the number of opponents, while the empty list has already returned.
    const Opponent& opponent = opponents_[page_];
    const Team* team = week_opponent_team(context.state, opponent);
    const BaseData* base = context.game.base().get();
    view.set_text(d, kOpponentName, team != nullptr ? team->name() : std::string());

    // A plain value beside a flag: GCC cannot follow an optional index through the branches below.
    const std::optional<std::size_t> found_index =
        base != nullptr ? base->nation_index(static_cast<std::int16_t>(opponent.nation)) : std::nullopt;
    const bool index = found_index.has_value();
    const std::size_t nation_row = found_index.value_or(0);
    // Holds an overview read from the world for the length of the function. The pointer below may
    // refer to it, so it must be declared outside the branch that fills it.
    std::optional<ClubOverview> read;
    const ClubOverview* overview = nullptr;
    if (index) {
        const auto& overviews = context.state.game->club_overviews;
        // The running game's own overview of the club takes precedence. Just when the game holds
        // none is one built from the world, and if that fails too the figures are left blank.
        if (const auto found = overviews.find(ClubKey{nation_row, opponent.club}); found != overviews.end()) {
            overview = &found->second;
        } else if (context.state.world) {
            read = players::club_overview_at(*context.state.world, *base, nation_row, opponent.club);
            if (read) overview = &*read;
        }
    }
    if (overview != nullptr) {
        const std::array<std::int32_t, 3> figures = week_figures(*overview);
        for (std::size_t k = 0; k < kOpponentFigures.size(); ++k) {
            view.set_text(d, kOpponentFigures[k], std::to_string(figures[k]));
        }
    } else {
        for (const std::uint16_t id : kOpponentFigures) view.set_text(d, id, {});
    }

    TrainingSettings settings{};
    // Each setting starts as unknown and is replaced only when the visibility table allows it. A
    // hidden setting therefore shows the unknown text or picture, and an opponent without a Team
    // record shows it for all six.
    settings.fill(kUnknownSetting);
    if (team != nullptr) {
        const TrainingSettings known = ::qz::training::training_settings(*team);
        const std::int16_t luck = context.state.world->luck.value_for(opponent.club);
        for (std::size_t k = 0; k < settings.size(); ++k) {
            if (setting_visible(context.game, cost_class_, luck, k)) settings[k] = known[k];
        }
    }
    for (std::size_t k = 0; k < kOpponentSettings.size(); ++k) {
        show_setting(context.game, d, view, kOpponentSettings[k], settings[k]);
    }

    std::optional<Picture> crest;
    if (base != nullptr && index) {
        const World* world = context.state.world ? &*context.state.world : nullptr;
        if (auto path = season::crest_bitmap_path(*base, base->rules.nation_crest_names, world, nation_row, opponent.club)) {
            crest = Picture{source::File{std::move(*path)}, std::nullopt, true};
        }
    }
    // Assigned even when no crest was found, so that the crest of the opponent shown before
    // doesn't remain beside the new name.
    if (auto* picture = screen::control_state<widget::Static>(d, view, kOpponentCrest)) picture->picture = std::move(crest);
}

// The program control may be a set of options or a list. Options have a fixed number of places, so
// those beyond the manager's programs are blanked; a list is rebuilt to the exact number. Called
// again after the editor closes, since names may have changed there.
void TrainingWeekScreen::fill_programs(ScreenContext& context, View& view) const {
    const HumanManager* human = screen::current_human(context.state);
    const auto name = [&](std::size_t j) {
        return human != nullptr && j < human->plan_templates.size() ? human->plan_templates[j].name : std::string();
    };
    const DialogTemplate& d = context.dialog_template;
    if (auto* options = screen::control_state<widget::Options>(d, view, kProgramList)) {
        for (std::size_t j = 0; j < options->texts.size(); ++j) options->texts[j] = name(j);
    } else if (auto* list = screen::control_state<widget::List>(d, view, kProgramList)) {
        list->items.clear();
        if (human != nullptr) {
            for (const PlanTemplate& program : human->plan_templates) list->items.push_back(program.name);
        }
    }
}

// The two switches live only in the view while the dialog is open, and this writes them into the
// overview and on into the world. Each way out of the screen that should keep them has to call it.
void TrainingWeekScreen::save_switches(ScreenContext& context, const View& view) const {
    ClubOverview* overview = special::current_club(context.state);
    if (overview == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    // Clears just the two switch bits and keeps the rest of the training word. With a word of
    // 0x1803 and the first switch alone checked, the mask leaves 0x0003 and the result is 0x0803.
    std::uint32_t word = overview->training_word & ~(kFirstSwitchBit | kSecondSwitchBit);
    if (is_checked(d, view, kFirstSwitch)) word |= kFirstSwitchBit;
    if (is_checked(d, view, kSecondSwitch)) word |= kSecondSwitchBit;
    overview->training_word = word;
    mirror_club_training(context.state, context.game.base().get());
}

// Events that carry their own data, such as items, right clicks and list rows, are answered first,
// each in a branch that returns. What remains is a plain press on a control, handled by cell or by
// id.
Transition TrainingWeekScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    SharedState& state = context.state;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        const auto id = week_control_id(d, item->control);
        if (id == hub::kNavigationBarId) {
            Transition next = hub::navigate(context, view, item->item, kOwnBarButton);
            // A navigation that closes the screen saves the switches at once, as this is the last
            // chance. One that opens another dialog first is remembered in navigated_, and
            // returned finishes the job when that dialog is done.
            if (std::holds_alternative<transition::Close>(next)) save_switches(context, view);
            navigated_ = std::holds_alternative<transition::Open>(next);
            return next;
        }
        if (id == kProgramList && state.game) {
            const std::uint64_t week = state.game->day / 7;
            // The choice is recorded in the long-term plan and also laid into the running
            // schedule. On day 45 that is plan week 6, applied from weekday 3 on, so the units of
            // days 0 to 2 stay as they were.
            long_term::set_plan_program(state, week, item->item);
            const HumanManager* human = screen::current_human(state);
            if (human != nullptr && item->item < human->plan_templates.size()) {
                const ProgramUnits units = human->plan_templates[item->item].settings;
                apply_plan_to_club(state, context.game.base().get(), units, static_cast<std::uint32_t>(state.game->day % 7));
                refresh_week(context, view);
            }
        }
        return transition::Stay{};
    }
    if (const auto* secondary = std::get_if<ev::SecondaryClick>(&event)) {
        const auto* item = std::get_if<element::Item>(&secondary->element);
        if (item != nullptr && week_control_id(d, item->control) == kProgramList) {
            // A right click on a program opens its editor. The flag tells returned to reload the
            // program names.
            editor_open_ = true;
            return transition::Open{CycleRequest{kEditorDialog, args::Selection{item->item}}};
        }
        return transition::Stay{};
    }
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        if (week_control_id(d, row->control) != kPlayerList || !state.game) return transition::Stay{};
        const auto* list = screen::control_state<widget::List>(d, view, kPlayerList);
        if (list == nullptr || !list->selected) return transition::Stay{};
        const std::size_t r = *list->selected;
        // Row 0 stands for no player and changes nothing here; the other rows are translated
        // through players_, which open filled in the same order.
        if (r >= 1 && r < players_.size()) long_term::set_plan_player(state, state.game->day / 7, players_[r]);
        return transition::Stay{};
    }

    // Two event kinds can report a press, and both lead to the same control index. Cells and the
    // opponent's name or crest accept either, while the switches and the switch button below
    // insist on ev::Click.
    std::optional<std::size_t> control;
    if (const auto* click = std::get_if<ev::Click>(&event)) control = click->control;
    if (const auto* press = std::get_if<ev::ControlClick>(&event)) control = press->control;
    if (!control) return transition::Stay{};
    const auto id = week_control_id(d, *control);
    if (const auto cell = week_cell(d, *control)) {
        if (!cell_enabled_[*cell] || !state.game) return transition::Stay{};
        const std::size_t day = *cell / 3;
        // On day 45, weekday 3, cells 0 to 8 belong to past days and bring up the notice. It
        // returns before pending_ is set, so closing the notice changes no unit.
        if (day < state.game->day % 7) return transition::Open{CycleRequest{kWeekNotice, args::Text{kPastDayText}}};
        // The chooser answers with just a unit value, so the cell it is meant for has to be
        // remembered until returned runs.
        pending_ = true;
        pending_day_ = static_cast<std::uint8_t>(day);
        pending_unit_ = static_cast<std::uint8_t>(*cell % 3);
        return transition::Open{CycleRequest{kChooserDialog, args::Plain{}}};
    }
    if (id == kOpponentName || id == kOpponentCrest) {
        if (opponents_.size() > 1) {
            // Wraps round after the last opponent: with two matches the page goes 0, 1, 0.
            page_ = (page_ + 1) % opponents_.size();
            show_opponent(context, view);
        }
        return transition::Stay{};
    }
    if ((id == kFirstSwitch || id == kSecondSwitch) && std::holds_alternative<ev::Click>(event)) {
        // Changes the view alone; save_switches carries the state over when the screen is left.
        if (auto* check = screen::control_state<widget::Check>(d, view, *id)) check->checked = !check->checked;
        return transition::Stay{};
    }
    if (id == kSwitchButton && std::holds_alternative<ev::Click>(event)) {
        // The switches must be saved before the dialog closes, because the other dialog's open
        // reads them back from the training word.
        save_switches(context, view);
        const bool to_pictures = view.dialog == kWeekDialog;
        // The chosen form is stored with both the human manager and the world's manager. The
        // answer below names dialog 346 in either direction, so these marks are what tells the two
        // directions apart.
        if (HumanManager* human = screen::current_human(state)) human->training_alt = to_pictures ? 1 : 0;
        if (Manager* manager = screen::current_manager(state)) manager->set_option_bit8(to_pictures);
        return transition::Close{answer::Switch{kWeekDialog}};
    }
    return transition::Stay{};
}

// The three flags say which dialog was open, and each is cleared as it is read, so an answer is
// used once. With none set, as after the past-day notice, the screen simply stays.
Transition TrainingWeekScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    if (std::exchange(editor_open_, false)) {
        fill_programs(context, view);
        return transition::Stay{};
    }
    if (std::exchange(pending_, false)) {
        const auto* choice = std::get_if<answer::Choice>(&answer);
        ClubOverview* overview = special::current_club(context.state);
        if (choice != nullptr && overview != nullptr) {
            // Day 4, unit 2 is written to entry 14 of the running week, the cell with id 3845. A
            // cancelled chooser brings no choice, so the schedule stays untouched although the
            // pending mark is gone.
            overview->training_week[0][3u * pending_day_ + pending_unit_] = static_cast<std::uint8_t>(choice->value);
            mirror_club_training(context.state, context.game.base().get());
            refresh_week(context, view);
        }
        return transition::Stay{};
    }
    // The flag is cleared whatever the answer is, but the screen closes only on Done. After
    // another answer it stays open with its switches still unsaved in the view.
    if (std::exchange(navigated_, false) && std::holds_alternative<answer::Done>(answer)) {
        save_switches(context, view);
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

}  // namespace qz::screens::training
