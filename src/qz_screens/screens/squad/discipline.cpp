/*
 * Runs the dialogs in which the active human fines or talks to a player (85), pays a bonus (195)
 * and sees the effect of a fine (392). The fine and bonus screens fill a player list whose rows
 * match `ids_` by index, turn slider steps into an amount through the rules' scales and pass the
 * choice to the `measures` functions, which work on the World. After a fine or bonus,
 * `refresh_squad_rows` copies the players' values into the club overview. FineScreen queues its
 * pop-ups, and `finish` and `returned` show them one at a time before the dialog closes;
 * BonusScreen opens one notice at most.
 */
#include "qz_screens/screens/squad/discipline.hpp"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "qz_core/matches/discipline_measures.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/step_scale.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::discipline {
namespace {

using screen::control_index;
using screen::control_state;

namespace measures = qz::discipline;

constexpr std::array<std::uint16_t, 1> kFineDialogs = {85};
constexpr std::array<std::uint16_t, 1> kBonusDialogs = {195};
constexpr std::array<std::uint16_t, 1> kResultDialogs = {392};

// Player ids from here up are left out of the fine list. The bonus list keeps them, but does not
// preselect such a player.
constexpr std::uint16_t kManagerIdsFrom = 17001;

// Dialog 85.
constexpr std::uint16_t kFinePlayers = 1866;
constexpr std::uint16_t kFineSlider = 1865;
constexpr std::uint16_t kFineAmount = 1863;
constexpr std::uint16_t kLevelOptions = 6196;
constexpr std::uint16_t kFineButton = 1867;
constexpr std::uint16_t kTalkButton = 1868;
constexpr std::int32_t kFineSteps = 500;

// Dialog 195.
constexpr std::uint16_t kBonusPlayers = 2945;
constexpr std::uint16_t kBonusSlider = 2942;
constexpr std::uint16_t kBonusAmount = 2941;
constexpr std::uint16_t kBonusMode = 2947;
constexpr std::int32_t kBonusSteps = 280;

// Both sliders open at this step, within 0..500 for a fine and 0..280 for a bonus.
constexpr std::int32_t kStartSteps = 100;

// Message and question pop-ups, and the notices of a player.
constexpr std::uint16_t kMessage = 380;
// Opened by the talk button; an answer of Done makes `FineScreen::returned` settle the player.
constexpr std::uint16_t kQuestion = 384;

// Does nothing if the dialog has no such range control. The bounds are written before the value,
// so that the value is set against the new bounds and not those left in the view.
void set_range(const DialogTemplate& dialog_template, View& view, std::uint16_t id, std::int32_t value,
               std::int32_t max) {
    if (widget::Range* r = screen::range_of(dialog_template, view, id)) {
        r->min = 0;
        r->max = max;
        r->set_clamped(value);
    }
}

// A missing control reads as 0 steps, the lower bound that `set_range` gives.
std::int32_t range_value(const DialogTemplate& dialog_template, View& view, std::uint16_t id) {
    const widget::Range* r = screen::range_of(dialog_template, view, id);
    return r ? r->value : 0;
}

// Events that can move a slider: item, click, row, and the combo, step, track and value kinds.
bool moves_slider(const DialogTemplate& dialog_template, const UiEvent& event, std::uint16_t id) {
    // The event only tells that the slider was touched. Callers then read the position from the
    // view with `range_value`, so the differing payloads of these kinds need no decoding.
    const std::uint64_t kind = events::kind(event);
    if (kind != 5 && kind != 6 && kind != 7 && (kind < 14 || kind > 17)) return false;
    const auto i = control_index(dialog_template, id);
    return i && events::control(event) == *i;
}

bool clicked(const DialogTemplate& dialog_template, const UiEvent& event, std::uint16_t id) {
    const auto* click = std::get_if<ev::Click>(&event);
    const auto i = control_index(dialog_template, id);
    return click != nullptr && i && click->control == *i;
}

// The player id of the overview's row at a squad index (the hub's row), none past the rows.
std::optional<std::uint16_t> row_player(SharedState& state, const DialogArgs& args) {
    // Arguments of another kind count as no row. FineScreen then selects the first player of its
    // list, BonusScreen none.
    const auto* ref = std::get_if<args::PersonRef>(&args);
    const ClubOverview* overview = current_club_overview(state);
    if (ref == nullptr || overview == nullptr || ref->reference >= overview->squad_contracts.size()) {
        return std::nullopt;
    }
    return overview->squad_contracts[ref->reference].person_link;
}

CycleRequest notice(std::uint16_t text) { return CycleRequest{kMessage, args::Text{text}}; }

// Null without base data. The amount displays then use the slider steps themselves as the amount,
// while a fine or bonus is not carried out at all.
const DisciplineRules* rules_of(const ScreenContext& context) {
    return context.game.base() ? &context.game.base()->rules.discipline : nullptr;
}

std::string scale_money(const Game& game, std::int64_t amount) { return money_text(game, amount); }

}  // namespace

// Finds whose club and squad the measures act on. Empty without a club record or a human slot;
// callers must check for that, as it also covers a missing world or game.
std::optional<ActiveSquad> active_club_squad(const Game& game, const SharedState& state) {
    const Team* team = screen::active_club_record(game, state);
    if (team == nullptr) return std::nullopt;
    // A record found means a current human whose club's country the base data holds.
    const HumanManager& human = *screen::current_human(state);
    const auto slot = lookups::human_slot(*state.world, state.game->current_human);
    if (!slot) return std::nullopt;
    // The country handed on is the `nation_id` of the base-data country, not the human's own
    // `country` field. The `measures` calls take this value, so the two must not be swapped.
    return ActiveSquad{*slot, screen::base_country(game, human.country)->nation_id,
                       static_cast<std::uint16_t>(human.club), team->squad()};
}

ClubOverview* current_club_overview(SharedState& state) { return screen::own_club_overview(state); }

// Refills the list with one row per id, in the order of `ids`. Callers turn a selected row back
// into a player by using it as an index into the same ids, so rows must not be skipped or sorted
// here.
void fill_player_list(const DialogTemplate& dialog_template, View& view, const SharedState& state,
                      std::uint16_t control_id, std::span<const std::uint16_t> ids, bool select,
                      std::uint16_t wanted) {
    widget::List* list = nullptr;
    for (std::size_t i = 0; i < dialog_template.controls.size() && i < view.states.size(); ++i) {
        // Several controls may share an id; the search goes on past a match whose state is not a
        // list.
        if (dialog_template.controls[i].id != control_id) continue;
        list = view.states[i].as<widget::List>();
        if (list != nullptr) break;
    }
    if (list == nullptr) return;
    list->items.clear();
    list->items.reserve(ids.size());
    for (const std::uint16_t id : ids) {
        std::optional<std::string> name;
        if (state.world) name = lookups::player_name(*state.world, id);
        // A player without a name still gets an empty row. Leaving it out would shift the later
        // rows against `ids`.
        list->items.push_back(name.value_or(std::string()));
    }
    // The old selection belongs to the previous rows. It stays cleared if `select` is false or
    // `wanted` is not among the ids.
    list->selected.reset();
    if (select) {
        const auto it = std::find(ids.begin(), ids.end(), wanted);
        if (it != ids.end()) list->selected = static_cast<std::size_t>(it - ids.begin());
    }
}

// The overview holds its own copies of these player values, so they go stale when a measure
// changes the World. Call this after the measure, not before.
void refresh_squad_rows(SharedState& state) {
    ClubOverview* overview = current_club_overview(state);
    if (overview == nullptr || !state.world) return;
    const World& world = *state.world;
    for (std::size_t i = 0; i < overview->squad_contracts.size(); ++i) {
        PlayerContractView& row = overview->squad_contracts[i];
        const std::uint16_t id = row.person_link;
        // Id 0 and ids beyond the player table have no record to read; such rows keep their
        // present values.
        if (id == 0 || id >= world.players.size()) continue;
        const Player& p = world.players[id];
        row.bits_587 = p.bits_587();
        // `squad_values` runs parallel to `squad_contracts` but may be shorter, hence its own
        // bounds check.
        if (i < overview->squad_values.size()) overview->squad_values[i].condition = p.value_630();
    }
}

// Recognises a button by its picture or its control id, so either is enough. The Ok test comes
// first: a button with picture 1272 is Ok even if its id is 2.
ButtonRole button_role(const DialogTemplate& dialog_template, const UiEvent& event) {
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr || click->control >= dialog_template.controls.size()) return ButtonRole::None;
    const DialogControl& control = dialog_template.controls[click->control];
    const auto* button = control.kind.get<rch::ControlKind::Button>();
    if (button == nullptr) return ButtonRole::None;
    if (button->picture == 1272 || control.id == 1) return ButtonRole::Ok;
    if (button->picture == 1260 || control.id == 2) return ButtonRole::Cancel;
    return ButtonRole::None;
}

// Scales the value to 120 parts of the width less one pixel. Width 241 and value 60 give 240 * 60
// / 120 = 120 pixels and graphic 2654; value 130 is cut to 120 and fills 240 pixels with graphic
// 2655.
ResultBar result_bar(std::int32_t width, std::int32_t value) {
    const std::int64_t v = std::clamp(value, 0, 120);
    const std::int64_t product = (std::int64_t{width} - 1) * v;
    ResultBar bar;
    // Also catches a negative product, as from width 0, which would turn into a huge number when
    // cast to unsigned.
    bar.fill = product < 120 ? 0 : static_cast<std::uint32_t>(product / 120);
    // Below 80, 80 to 99, and 100 or more. The value before clamping is used, which makes no
    // difference to these limits.
    bar.graphic = value < 80 ? 2654 : value < 100 ? 2653 : 2655;
    return bar;
}

// Fine dialog 85 ---------------------------------------------------------------------------------

std::span<const std::uint16_t> FineScreen::dialogs() const { return kFineDialogs; }

void FineScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaptionId, d.title);

    ids_.clear();
    const auto squad = active_club_squad(context.game, context.state);
    if (squad) {
        for (const std::uint16_t id : squad->ids) {
            if (id < kManagerIdsFrom) ids_.push_back(id);
        }
    }
    // Prefers the player of the row the dialog was opened from. If he was filtered out above or
    // there is no such row, the first player is selected; an empty list has no selection.
    std::optional<std::uint16_t> wanted;
    const auto row = row_player(context.state, args);
    if (row && std::find(ids_.begin(), ids_.end(), *row) != ids_.end()) {
        wanted = row;
    } else if (!ids_.empty()) {
        wanted = ids_.front();
    }
    fill_player_list(d, view, context.state, kFinePlayers, ids_, wanted.has_value(), wanted.value_or(0));

    set_range(d, view, kFineSlider, kStartSteps, kFineSteps);
    const DisciplineRules* rules = rules_of(context);
    // Must match `fine_for` in `event`, or the amount would jump at the first slider move. Without
    // rules, 100 steps give 100 * 100 = 10000.
    const std::int64_t fine = rules ? measures::amount_for_steps(rules->fine_scale, kStartSteps) : kStartSteps;
    view.set_text(d, kFineAmount, scale_money(context.game, fine * 100));

    std::uint16_t level = 0;
    if (squad && context.state.world) level = measures::discipline_level(*context.state.world, squad->country, squad->club);
    // The options end at index 2, so a higher level shows as 2.
    if (auto* options = control_state<widget::Options>(d, view, kLevelOptions)) options->selected = std::min<std::uint16_t>(level, 2);

    // Clears what an earlier opening of this screen object may have left; old pop-ups would
    // otherwise appear in the new dialog.
    queue_.clear();
    awaiting_answer_ = false;
    close_when_done_ = false;
}

// Maps the selected row to its id in `ids_`; empty without a selection or if the row lies past the
// ids.
std::optional<std::uint16_t> FineScreen::selected_player(const ScreenContext& context, const View& view) const {
    const auto* list = control_state<widget::List>(context.dialog_template, view, kFinePlayers);
    if (list == nullptr || !list->selected || *list->selected >= ids_.size()) return std::nullopt;
    return ids_[*list->selected];
}

// Passes the chosen level to the World and queues the notice if the measure returns one. The Ok,
// fine and talk buttons call this first, so its notice comes ahead of theirs; Cancel never does,
// which drops the choice.
void FineScreen::apply_discipline_level(ScreenContext& context, const View& view) {
    const auto* options = control_state<widget::Options>(context.dialog_template, view, kLevelOptions);
    const std::int64_t choice = options != nullptr ? std::max<std::int64_t>(options->selected, 0) : 0;
    const auto squad = active_club_squad(context.game, context.state);
    if (!squad || !context.state.world) return;
    const auto text = measures::set_team_level(*context.state.world, squad->country, squad->club,
                                               static_cast<std::int16_t>(choice));
    if (text) queue_.push_back(notice(*text));
}

// Marks the dialog for closing and shows the first waiting pop-up; `returned` shows the rest. With
// a level notice and a fine result queued, this opens the notice, the first return opens the
// result, and the second return closes the dialog with Done.
Transition FineScreen::finish() {
    close_when_done_ = true;
    if (queue_.empty()) return transition::Close{answer::Done{}};
    CycleRequest next = std::move(queue_.front());
    queue_.pop_front();
    return transition::Open{std::move(next)};
}

Transition FineScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    switch (button_role(d, event)) {
        case ButtonRole::Ok:
            apply_discipline_level(context, view);
            return finish();
        case ButtonRole::Cancel: return transition::Close{answer::Cancel{}};
        case ButtonRole::None: break;
    }
    const DisciplineRules* rules = rules_of(context);
    // The amount for the display and for the fine itself, with the factor 100 included in both.
    const auto fine_for = [&](std::int32_t steps) -> std::int64_t {
        return std::int64_t{rules ? measures::amount_for_steps(rules->fine_scale, steps) : steps} * 100;
    };
    if (moves_slider(d, event, kFineSlider)) {
        view.set_text(d, kFineAmount, scale_money(context.game, fine_for(range_value(d, view, kFineSlider))));
        return transition::Stay{};
    }
    if (clicked(d, event, kFineButton)) {
        apply_discipline_level(context, view);
        const auto player = selected_player(context, view);
        const auto squad = active_club_squad(context.game, context.state);
        // Rules are required here although the display works without them. If something is
        // missing, no fine is made and the dialog just finishes.
        if (player && squad && rules && context.state.world && context.state.game) {
            const std::int64_t amount = fine_for(range_value(d, view, kFineSlider));
            const measures::FineOutcome outcome =
                measures::fine_player(*rules, *context.state.world, context.state.game->rng, squad->country,
                                      squad->club, *player, amount);
            switch (outcome.kind) {
                case measures::FineOutcome::NoReason: queue_.push_back({88, args::Number{*player}}); break;
                case measures::FineOutcome::AlreadyMarked: queue_.push_back({87, args::Number{*player}}); break;
                case measures::FineOutcome::TraitCleared: queue_.push_back({86, args::Number{*player}}); break;
                // Queues nothing, so the dialog closes at once unless a level notice is waiting.
                case measures::FineOutcome::Invalid: break;
                case measures::FineOutcome::Fined:
                    // An unchanged value needs only a message; a changed one opens the result
                    // dialog with both numbers.
                    if (outcome.before == outcome.after) {
                        queue_.push_back({kMessage, args::TextWithPlayer{5324, *player}});
                    } else {
                        // The signed values travel as unsigned words, and `FineResultScreen::open`
                        // casts them back: -5 goes out as 65531 and is read as -5 again.
                        queue_.push_back({392, args::FourNumbers{{5324, *player, static_cast<std::uint16_t>(outcome.before),
                                                                  static_cast<std::uint16_t>(outcome.after)}}});
                    }
                    break;
            }
            refresh_squad_rows(context.state);
        }
        return finish();
    }
    if (clicked(d, event, kTalkButton)) {
        apply_discipline_level(context, view);
        const auto player = selected_player(context, view);
        if (!player) return transition::Stay{};
        World* world = context.state.world ? &*context.state.world : nullptr;
        // Id 0 and ids past the table are ruled out before the record is read. A settled player
        // gets notice 2248 and no question.
        if (world != nullptr && *player != 0 && *player < world->players.size() &&
            measures::is_settled(world->players[*player])) {
            queue_.push_back(notice(2248));
            measures::mark_misconduct_level(*world, *player);
        } else {
            queue_.push_back({kQuestion, args::Text{5322}});
            awaiting_answer_ = true;
        }
        return finish();
    }
    return transition::Stay{};
}

Transition FineScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    if (awaiting_answer_) {
        awaiting_answer_ = false;
        const auto player = selected_player(context, view);
        if (player && context.state.world) {
            // Done settles the player and adds notice 5323; another answer skips both. The
            // misconduct level is marked either way.
            if (std::holds_alternative<answer::Done>(answer)) {
                measures::settle_player(*context.state.world, *player);
                queue_.push_back(notice(5323));
            }
            measures::mark_misconduct_level(*context.state.world, *player);
            refresh_squad_rows(context.state);
        }
    }
    // Runs after the answer was handled, as that may have added a notice. One pop-up opens per
    // return, and the dialog closes only once the queue is empty.
    if (!queue_.empty()) {
        CycleRequest next = std::move(queue_.front());
        queue_.pop_front();
        return transition::Open{std::move(next)};
    }
    if (close_when_done_) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

// Bonus dialog 195 -------------------------------------------------------------------------------

std::span<const std::uint16_t> BonusScreen::dialogs() const { return kBonusDialogs; }

void BonusScreen::show_amount(ScreenContext& context, View& view) const {
    // Both modes store amounts in the same scale but show them in different units: a stored 50
    // appears as 5000 in mode 1 and as 50000 in mode 0.
    const std::int64_t unit = mode_ == 1 ? 100 : 1000;
    view.set_text(context.dialog_template, kBonusAmount, scale_money(context.game, std::int64_t{amounts_[mode_]} * unit));
}

void BonusScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaptionId, d.title);

    const auto row = row_player(context.state, args);
    const bool chosen = row && *row > 0 && *row < kManagerIdsFrom;
    const auto squad = active_club_squad(context.game, context.state);
    // Takes the squad unfiltered, unlike the fine dialog.
    ids_ = squad ? squad->ids : std::vector<std::uint16_t>{};
    fill_player_list(d, view, context.state, kBonusPlayers, ids_, chosen, chosen ? *row : 0);

    const DisciplineRules* rules = rules_of(context);
    const std::int32_t e = rules ? measures::amount_for_steps(rules->bonus_scale, kStartSteps) : kStartSteps;
    // Index 0 holds the team amount and index 1 the player amount; each keeps its own value while
    // the dialog is open.
    amounts_ = {e, e};
    mode_ = 1;
    done_ = false;

    set_range(d, view, kBonusSlider, kStartSteps, kBonusSteps);
    if (auto* options = control_state<widget::Options>(d, view, kBonusMode)) options->selected = chosen ? 1 : 0;
    show_amount(context, view);
}

Transition BonusScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    switch (button_role(d, event)) {
        case ButtonRole::Ok: {
            const auto* list = control_state<widget::List>(d, view, kBonusPlayers);
            // 0 stands for no selected player and is passed on as such in mode 1; the team bonus
            // does not use it.
            const std::uint16_t player =
                list != nullptr && list->selected && *list->selected < ids_.size() ? ids_[*list->selected] : 0;
            const auto squad = active_club_squad(context.game, context.state);
            const DisciplineRules* rules = rules_of(context);
            if (!squad || !rules || !context.state.world || !context.state.game) return transition::Close{answer::Done{}};
            World& world = *context.state.world;
            GameRng& rng = context.state.game->rng;
            // The stored amounts go in without the display factor of `show_amount`, whereas a fine
            // is passed with its factor of 100 already applied.
            const measures::BonusOutcome outcome =
                mode_ == 1 ? measures::player_bonus(*rules, world, rng, squad->country, squad->club,
                                                    squad->manager_slot, player, amounts_[1])
                           : measures::team_bonus(*rules, world, rng, squad->country, squad->club, amounts_[0]);
            refresh_squad_rows(context.state);
            if (!outcome.applied) return transition::Close{answer::Done{}};
            // Lets `returned` close the dialog after the notice. A bonus that was not applied
            // closes it directly, with no notice.
            done_ = true;
            return transition::Open{notice(outcome.text)};
        }
        case ButtonRole::Cancel: return transition::Close{answer::Cancel{}};
        case ButtonRole::None: break;
    }
    const DisciplineRules* rules = rules_of(context);
    const auto mode_item = std::get_if<ev::Item>(&event);
    const auto mode_index = control_index(d, kBonusMode);
    if (mode_item != nullptr && mode_index && mode_item->control == *mode_index) {
        mode_ = mode_item->item == 1 ? 1 : 0;
        // Switching modes brings back that mode's own amount, so the slider position is worked out
        // backwards from it. The clamp keeps the result within 0..280.
        const std::int32_t steps = rules ? measures::steps_for_amount(rules->bonus_scale, amounts_[mode_]) : 0;
        set_range(d, view, kBonusSlider, std::clamp(steps, 0, kBonusSteps), kBonusSteps);
        show_amount(context, view);
        return transition::Stay{};
    }
    if (moves_slider(d, event, kBonusSlider)) {
        const std::int32_t steps = range_value(d, view, kBonusSlider);
        amounts_[mode_] = rules ? measures::amount_for_steps(rules->bonus_scale, steps) : steps;
        show_amount(context, view);
        return transition::Stay{};
    }
    return transition::Stay{};
}

Transition BonusScreen::returned(ScreenContext&, View&, const CycleAnswer&) {
    if (done_) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

// Fine result dialog 392 -------------------------------------------------------------------------

std::span<const std::uint16_t> FineResultScreen::dialogs() const { return kResultDialogs; }

void FineResultScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const auto* numbers = std::get_if<args::FourNumbers>(&args);
    // The dialog needs the four numbers packed by `FineScreen::event`; with other arguments the
    // view stays as it is.
    if (numbers == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    const auto [text_id, player, before_word, after_word] = numbers->numbers;
    const auto before = static_cast<std::int16_t>(before_word);
    const auto after = static_cast<std::int16_t>(after_word);

    std::string first, last, club;
    if (const HumanManager* human = screen::current_human(context.state)) {
        first = human->first_name;
        last = human->last_name;
        const auto squad = active_club_squad(context.game, context.state);
        // The club name is looked up only for a human who has a club and an active squad;
        // otherwise the brackets in the caption stay empty.
        if (human->has_club == 1 && squad) {
            club = context.game.club_name(static_cast<std::uint8_t>(squad->country), static_cast<std::int16_t>(squad->club),
                                          context.state.world ? &*context.state.world : nullptr);
        }
    }
    view.set_text(d, kCaptionId, fmt::format("{} {} {} ({})", d.title, first, last, club));

    std::string text = context.game.text(text_id);
    std::string name;
    if (context.state.world) name = lookups::player_name(*context.state.world, player).value_or(std::string());
    // Only the first placeholder is replaced, and a text without one is shown unchanged.
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
    view.set_text(d, 4949, std::move(text));
    view.set_text(d, 4945, std::to_string(before));
    view.set_text(d, 4947, std::to_string(after));
    view.set_text(d, 4950, context.game.text(4771));

    const auto bar_index = control_index(d, 5331);
    if (!bar_index || *bar_index >= view.states.size()) return;
    auto* bar = view.states[*bar_index].as<widget::Static>();
    if (bar == nullptr) return;
    const rch::Rect& r = d.controls[*bar_index].rect;
    const auto width = static_cast<std::int32_t>(r.right - r.left);
    // A negative height is raised to 0 first, since casting a negative float to an unsigned type
    // is undefined.
    const auto height = static_cast<std::uint32_t>(std::max(0.0f, r.bottom - r.top));
    // The bar shows the value after the fine; the one before appears only as a number.
    const ResultBar shown = result_bar(width, after);
    // With nothing to fill, the picture is removed rather than drawn with zero width.
    if (shown.fill == 0) {
        bar->picture.reset();
    } else {
        bar->picture = Picture{source::Graphic{shown.graphic}, PicturePart{0, 0, shown.fill, height}, false};
    }
}

Transition FineResultScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    if (button_role(context.dialog_template, event) == ButtonRole::Ok) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

}  // namespace qz::screens::discipline
