/*
 * Shows the squad's individual training plans and lets the manager change intensity, focus and two
 * flags per player, or set intensities for the whole squad by four switches. The plans live in the
 * club overview's plan slots; open() fills these with defaults where needed, because a cell click
 * works on an existing slot. A change replaces the slot, is mirrored into the world's records and
 * is followed by a rebuilt list. List rows carry squad indexes, which event() uses to find the
 * player. The focus chooser changes nothing itself: it answers with an area, which returned()
 * stores in the plan.
 */
#include "qz_screens/screens/training/individual.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "qz_core/players/individual_plan.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/club_marks.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/training/training.hpp"

namespace qz::screens::training::individual {
namespace {

namespace tp = ::qz::training;

constexpr std::array<std::uint16_t, 1> kIndividualDialogs = {kDialog};
constexpr std::array<std::uint16_t, 1> kFocusDialogs = {kFocusDialog};
constexpr std::uint16_t kTitleText = 3654;
constexpr std::uint16_t kInfoText = 4036;
constexpr std::uint16_t kCareerLockedText = 4957;
constexpr std::uint16_t kCareerDialog = 403;
constexpr std::uint16_t kFirstInfoDialog = 399;
constexpr std::uint16_t kLastInfoDialog = 402;
// From seven days out on, a player's default intensity is 0, and a click on his intensity uses the
// second row of the step table.
constexpr std::int32_t kMostDaysOut = 6;
constexpr std::uint8_t kNoDefaultClassBit = 16;  // of Player byte 587
constexpr std::size_t kNoFocusPicture = 56;      // entry of the line-up rules' picture list
constexpr std::array<float, 3> kAbilityIconX = {130, 146, 162};
constexpr float kFocusIconX = 186;
constexpr std::int32_t kListBarX = 210;
constexpr std::int32_t kChooserBarX = 140;
constexpr float kChooserIconX = 10;
constexpr std::uint8_t kGoalkeeperGroup = 1;
// The list runs through the position groups from the goalkeepers' to this one; a player with
// another group gets no row.
constexpr std::uint8_t kLastGroup = 10;

std::optional<std::uint16_t> individual_control_id(const DialogTemplate& d, std::size_t index) {
    return index < d.controls.size() ? d.controls[index].id : std::nullopt;
}

// Gives 0 for an index past the squad; the callers treat 0 as no player.
std::uint16_t individual_player(const ClubOverview& overview, std::size_t k) {
    return k < overview.squad_contracts.size() ? overview.squad_contracts[k].person_link : std::uint16_t{0};
}

std::int32_t individual_days_out(const ClubOverview& overview, std::size_t k) {
    return k < overview.squad_contracts.size() ? overview.squad_contracts[k].days_until_442 : 0;
}

// Bit 0x40 of the player's byte 593 hides his number, read as the performance view and the
// calculation settings read it; without the record, the squad row's copy of the bit.
bool individual_number_hidden(const SharedState& state, const ClubOverview& overview, std::size_t k) {
    const std::uint16_t p = individual_player(overview, k);
    if (state.world && p != 0 && p < state.world->players.size()) return (state.world->players[p].bits_593() & 0x40) != 0;
    return k < overview.squad_contracts.size() && overview.squad_contracts[k].bit_593_6;
}

bool individual_goalkeeper(const ClubOverview& overview, std::size_t k) {
    return k < overview.squad.size() && overview.squad[k].position_class == kGoalkeeperGroup;
}

// Player 0 is refused before the search, so a slot holding player 0 is not returned. The pointer
// leads into the overview's slots, so copy the plan before replacing a slot.
const tp::IndividualPlan* individual_slot(const ClubOverview& overview, std::uint16_t player) {
    if (player == 0) return nullptr;
    for (const tp::IndividualPlan& plan : overview.plan_slots) {
        if (plan.player == player) return &plan;
    }
    return nullptr;
}

// The default is only computed here, not stored; open() and the group switches are what put such
// plans into slots.
tp::IndividualPlan individual_plan_of(const SharedState& state, const ClubOverview& overview, std::size_t k) {
    if (const tp::IndividualPlan* slot = individual_slot(overview, individual_player(overview, k))) return *slot;
    return default_plan(state, overview, k);
}

// Gives the first row with this player. Unlike the slot search it does not refuse 0, so callers
// check for that themselves.
std::optional<std::size_t> individual_row_of(const ClubOverview& overview, std::uint16_t player) {
    for (std::size_t k = 0; k < overview.squad_contracts.size(); ++k) {
        if (overview.squad_contracts[k].person_link == player) return k;
    }
    return std::nullopt;
}

// The plans' two copies: the club's training byte into its Team record and the slots into the
// IndividualStore record of its slot.
void individual_mirror(ScreenContext& context) {
    const ClubOverview* overview = special::current_club(context.state);
    if (overview == nullptr || !context.state.world) return;
    Team* team = screen::active_club_record_mut(context);
    if (team == nullptr) return;
    // The byte is written before the store is looked up, so a team without a store still keeps its
    // switch settings.
    team->set_training_byte(overview->training_byte);
    const std::size_t slot = team->extra_slot();
    auto& stores = context.state.world->individual_stores;
    // The slot number counts from 1, so slot 1 is stores[0], and 0 means that the team has no
    // store.
    if (slot == 0 || slot > stores.size()) return;
    stores[slot - 1].store_plans(overview->plan_slots);
}

// The way a single changed plan is saved: the slot first, then the mirror, which copies the slots
// as they stand at that moment.
void individual_store_plan(ScreenContext& context, const tp::IndividualPlan& plan) {
    ClubOverview* overview = special::current_club(context.state);
    if (overview == nullptr) return;
    tp::replace_plan_slot(overview->plan_slots, plan);
    individual_mirror(context);
}

// The bar's scale of an area: 80, 100 or 120 by the area's class byte.
std::int32_t individual_area_scale(const Game& game, bool goalkeeper, std::size_t area) {
    const BaseData* base = game.base().get();
    const std::vector<std::uint8_t>* classes = nullptr;
    // Goalkeepers have their own class list. Without base data, or for an area past the list, the
    // class counts as 0 and the scale becomes 120.
    if (base != nullptr) classes = goalkeeper ? &base->rules.training_bytes_b : &base->rules.training_bytes_a;
    const std::uint8_t c = classes != nullptr && area < classes->size() ? (*classes)[area] : 0;
    return c == 1 ? 80 : c == 2 ? 100 : 120;
}

widget::RowBar individual_bar(std::int32_t x, std::int32_t scale, std::uint8_t value) {
    // The byte is read as signed and shown as a percentage of the scale: 60 gives 75 on a scale of
    // 80 and 50 on a scale of 120. A byte of 200 reads as -56 and shows an empty bar; 100 on a
    // scale of 80 would be 125 and is held at 100.
    const std::int32_t shown = static_cast<std::int8_t>(value);
    return widget::RowBar{x, scale, std::clamp(shown * 100 / scale, 0, 100), 0xFF000000u};
}

std::optional<std::uint16_t> individual_no_focus_picture(const Game& game) {
    const BaseData* base = game.base().get();
    if (base == nullptr || kNoFocusPicture >= base->rules.lineup.text_ids.size()) return std::nullopt;
    return base->rules.lineup.text_ids[kNoFocusPicture];
}

// The text id found for the ability serves as its picture id. An entry marked as not valid gives
// no picture, and the caller then leaves the icon out.
std::optional<std::uint16_t> individual_ability_picture(const Game& game, bool goalkeeper, bool first_mask, std::size_t area) {
    const BaseData* base = game.base().get();
    if (base == nullptr) return std::nullopt;
    const auto text = lineup::ability_text_id(base->rules.lineup, goalkeeper, first_mask, static_cast<std::uint32_t>(area));
    if (!text || !text->valid) return std::nullopt;
    return text->text_id;
}

// An intensity without a word in the rules gives an empty cell.
std::string individual_class_text(const Game& game, std::uint16_t intensity) {
    const BaseData* base = game.base().get();
    if (base == nullptr || intensity >= base->rules.individual_training_words.size()) return {};
    return game.text(base->rules.individual_training_words[intensity]);
}

// Compares raw unsigned bytes, not letters of the alphabet. Equal names give false both ways,
// which the stable sort needs to keep them in their given order.
bool individual_name_before(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return a[i] < b[i];
    }
    return a.size() < b.size();
}

}  // namespace

void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar) {
    if (auto it = dialogs.find(kDialog); it != dialogs.end()) {
        patches::remove_ok_button(it->second.controls);
        patches::insert_caption(it->second, kCaptionId, {});
        hub::add_navigation_bar(it->second, bar);
        DialogControl popup;
        popup.kind.payload = rch::ControlKind::PopupList{};
        popup.id = kPopupId;
        // The pop-up goes to the end of the controls, so the indexes of those before it do not
        // shift.
        it->second.controls.push_back(std::move(popup));
    }
    if (auto it = dialogs.find(kFocusDialog); it != dialogs.end()) {
        patches::insert_caption(it->second, kFocusCaptionId, it->second.title);
    }
}

// Builds the plan of a player who has no slot yet. Intensity is 0 for more than 6 days out or with
// the class bit set, 2 for 1 to 6 days out, and 3 for no days out or for an index without a squad
// row. So 7 days give 0, 4 days give 2 and 0 days give 3.
tp::IndividualPlan default_plan(const SharedState& state, const ClubOverview& overview, std::size_t k) {
    const bool has_row = k < overview.squad_contracts.size();
    const std::uint16_t p = individual_player(overview, k);
    const std::int32_t s = individual_days_out(overview, k);
    std::uint8_t f = has_row ? overview.squad_contracts[k].bits_587 : std::uint8_t{0};
    std::uint8_t c = 0;
    if (state.world && p != 0 && p < state.world->players.size()) {
        // The player's record wins over the squad row's copy of the byte; the copy counts only
        // when the record cannot be reached.
        f = state.world->players[p].bits_587();
        c = state.world->players[p].value_811();
    }
    std::uint16_t intensity = 2;
    if (!has_row) {
        intensity = 3;
    } else if (s > kMostDaysOut || (f & kNoDefaultClassBit) != 0) {
        intensity = 0;
    } else if (s < 1) {
        intensity = 3;
    }
    const std::uint32_t masks = k < overview.squad.size() ? overview.squad[k].identifier : 0;
    return tp::new_plan(p, individual_goalkeeper(overview, k), masks, c, intensity);
}

// One plan per squad row in the same order, so entry k belongs to row k; stored plans are taken as
// they are, the others are defaults.
std::vector<tp::IndividualPlan> current_plans(const SharedState& state, const ClubOverview& overview) {
    std::vector<tp::IndividualPlan> plans;
    plans.reserve(overview.squad_contracts.size());
    for (std::size_t k = 0; k < overview.squad_contracts.size(); ++k) plans.push_back(individual_plan_of(state, overview, k));
    return plans;
}

// --- 347 ---

std::span<const std::uint16_t> IndividualTrainingScreen::dialogs() const { return kIndividualDialogs; }

// Clears what an earlier opening left behind, since a pending pop-up or child dialog would
// otherwise change how the next event or answer is read.
void IndividualTrainingScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    focus_pending_ = false;
    focus_row_ = 0;
    popup_pending_ = false;
    popup_row_ = 0;
    child_.reset();
    navigated_ = false;
    switches_ = {};

    const DialogTemplate& d = context.dialog_template;
    SharedState& state = context.state;
    hub::set_navigation_bar(context, view, kOwnBarButton);
    // On days 6, 13, 20 and so on the bar's fifth button is disabled. The size is checked first
    // because the bar may have fewer buttons.
    if (state.game && state.game->day % 7 == 6) {
        if (auto* bar = screen::control_state<widget::Bar>(d, view, hub::kNavigationBarId); bar && bar->disabled.size() > 4) {
            bar->disabled[4] = true;
        }
    }
    view.set_text(d, kCaptionId, hub::caption_text(context.game, state, context.game.text(kTitleText)));
    // Makes the list report single cells; event() needs the column to know what was clicked.
    if (auto* list = screen::control_state<widget::List>(d, view, kSquadList)) list->cell_targets = true;

    if (ClubOverview* overview = special::current_club(state)) {
        // Every squad player gets his plan now, as far as the slots reach.
        for (const tp::IndividualPlan& plan : current_plans(state, *overview)) tp::replace_plan_slot(overview->plan_slots, plan);
        individual_mirror(context);
        // Each switch takes two bits, the first one the lowest: byte 36 gives 0, 1, 2, 0.
        // apply_group_settings() packs them the same way, so both must change together.
        for (std::size_t g = 0; g < switches_.size(); ++g) switches_[g] = static_cast<std::uint8_t>(overview->training_byte >> (2 * g) & 3);
    }
    show_switches(context, view);
    const Manager* manager = screen::current_manager(state);
    // Unless the manager's flag is 1, the career button is made inactive and gets another label.
    // Without a world or a manager it stays as the dialog has it.
    if (state.world && manager != nullptr && manager->honours_flag() != 1) {
        if (auto* button = screen::control_state<widget::Button>(d, view, kCareerButton)) {
            button->inactive = true;
            button->label = context.game.text(kCareerLockedText);
        }
    }
    fill_list(context, view);
    disable_filters::apply(view, d, disable_filters::Rule::IndividualTraining, disable_filters::ScreenFacts{});
}

void IndividualTrainingScreen::show_switches(ScreenContext& context, View& view) const {
    for (std::size_t g = 0; g < switches_.size(); ++g) {
        const auto id = static_cast<std::uint16_t>(kFirstSwitch + g);
        // A switch may be a button or an options control; both are tried, and the one that does
        // not fit is passed over.
        if (auto* button = screen::control_state<widget::Button>(context.dialog_template, view, id)) button->picture_index = switches_[g];
        if (auto* options = screen::control_state<widget::Options>(context.dialog_template, view, id)) options->selected = switches_[g];
    }
}

// Builds four lists side by side, texts, pictures, bars and row values, with one entry each per
// row, so a row that is skipped must be skipped in all four. Without a running game, a club or the
// list control the shown rows stay as they are.
void IndividualTrainingScreen::fill_list(ScreenContext& context, View& view) const {
    const SharedState& state = context.state;
    const ClubOverview* overview = state.game ? special::current_club(context.state) : nullptr;
    auto* list = screen::control_state<widget::List>(context.dialog_template, view, kSquadList);
    if (overview == nullptr || list == nullptr) return;
    const BaseData* base = context.game.base().get();
    std::vector<std::string> rows;
    std::vector<std::vector<std::pair<float, std::uint16_t>>> pictures;
    std::vector<std::optional<widget::RowBar>> bars;
    std::vector<std::uint64_t> values;
    // The outer loop sorts the rows by position group; inside a group the players keep their squad
    // order.
    for (std::uint8_t group = kGoalkeeperGroup; group <= kLastGroup; ++group) {
        for (std::size_t k = 0; k < overview->squad_contracts.size(); ++k) {
            if (k >= overview->squad.size() || overview->squad[k].position_class != group) continue;
            const SquadEntry& entry = overview->squad[k];
            const bool goalkeeper = group == kGoalkeeperGroup;
            const tp::IndividualPlan plan = individual_plan_of(state, *overview, k);
            const LineupPlayer& values_k = lineup::values_at(overview->squad_values, k);
            PlayerView player;
            player.identity = entry;
            player.contract = overview->squad_contracts[k];
            const std::string number = individual_number_hidden(state, *overview, k) ? std::string("?") : std::to_string(entry.shirt_number);
            // The tabs fix the column numbers that event() relies on: 0 is the name, 4 the number,
            // 5 to 7 the strengths, 8 the intensity, 9 flag_b and 10 flag_a. Columns 2 and 3 hold
            // no text. A column added here moves the cases there.
            rows.push_back(person_name_text(context, player, individual_player(*overview, k)) + "\t" +
                           hub::position_text(context.game, group) + "\t\t\t" + number + "\t" +
                           std::to_string(lineup::base_strength(values_k)) + "\t" +
                           std::to_string(lineup::strength_part_a(values_k)) + "\t" +
                           std::to_string(lineup::strength_part_b(values_k)) + "\t" +
                           individual_class_text(context.game, plan.state) + "\t" + (plan.flag_b ? "X" : "") + "\t" +
                           (plan.flag_a ? "X" : ""));
            std::vector<std::pair<float, std::uint16_t>> icons;
            if (base != nullptr) {
                const std::vector<std::uint16_t> abilities = lineup::ability_text_ids(base->rules.lineup, entry);
                // There are places for three ability icons; further abilities are not shown.
                for (std::size_t i = 0; i < abilities.size() && i < kAbilityIconX.size(); ++i) icons.emplace_back(kAbilityIconX[i], abilities[i]);
            }
            // A focus below kNoFocus is an area and indexes the plan's slots, so this test must
            // come before the bar reads its value. Without a focus the row gets the no-focus
            // picture and no bar.
            const bool focused = plan.focus < tp::kNoFocus;
            if (focused) {
                if (const auto picture = individual_ability_picture(context.game, goalkeeper, true, plan.focus)) icons.emplace_back(kFocusIconX, *picture);
            } else if (const auto picture = individual_no_focus_picture(context.game)) {
                icons.emplace_back(kFocusIconX, *picture);
            }
            pictures.push_back(std::move(icons));
            bars.push_back(focused ? std::optional<widget::RowBar>(individual_bar(kListBarX, individual_area_scale(context.game, goalkeeper, plan.focus),
                                                                                  plan.slots[plan.focus]))
                                   : std::nullopt);
            // The squad index is kept with the row, because sorting by group makes row and squad
            // order differ.
            values.push_back(k);
        }
    }
    list->items = std::move(rows);
    list->row_pictures = std::move(pictures);
    list->bars = std::move(bars);
    list->row_values = std::move(values);
}

// Works out each squad player's intensity anew from the four switches, replacing what was set by
// single clicks; focus and flags are kept, since the plans start as copies of the current ones.
// The order matters: the plans are collected first, then the byte and the slots are written, then
// both are mirrored.
void IndividualTrainingScreen::apply_group_settings(ScreenContext& context, View& view) {
    SharedState& state = context.state;
    // Two bits per switch: 0, 1, 2, 0 gives 4 + 32 = 36.
    const std::uint8_t bits = static_cast<std::uint8_t>(switches_[0] | switches_[1] << 2 | switches_[2] << 4 | switches_[3] << 6);
    ClubOverview* overview = special::current_club(state);
    if (overview != nullptr) {
        const std::uint64_t day = state.game ? state.game->day : 0;
        std::vector<tp::IndividualPlan> plans = current_plans(state, *overview);
        std::vector<std::uint16_t> squad;
        for (const PlayerContractView& row : overview->squad_contracts) squad.push_back(row.person_link);
        for (tp::IndividualPlan& plan : plans) {
            const auto k = individual_row_of(*overview, plan.player);
            if (!k) continue;
            // A player outside the world's players counts with a training value of 0.
            const std::uint8_t v =
                state.world && plan.player < state.world->players.size() ? state.world->players[plan.player].training_value_572() : 0;
            const LineupPlayer& row = lineup::values_at(overview->squad_values, *k);
            plan.state = static_cast<std::uint16_t>(tp::intensity_class(bits, individual_days_out(*overview, *k), v, day != 0,
                                                                        lineup::strength_part_a(row), lineup::strength_part_b(row)));
        }
        // Must be set before the mirror runs, which copies the byte from the overview into the
        // team's record.
        overview->training_byte = bits;
        // Runs before the plans are stored, so that slots freed here can take plans of the present
        // squad.
        tp::clear_unknown_slots(overview->plan_slots, squad);
        for (const tp::IndividualPlan& plan : plans) {
            if (individual_row_of(*overview, plan.player)) tp::replace_plan_slot(overview->plan_slots, plan);
        }
        individual_mirror(context);
        if (state.world) {
            for (const tp::IndividualPlan& plan : plans) {
                // The intensity also goes into the player's own record, as one byte. Id 0 and ids
                // past the world's players are passed over.
                if (plan.player != 0 && plan.player < state.world->players.size() && individual_row_of(*overview, plan.player)) {
                    state.world->players[plan.player].set_value_812(static_cast<std::uint8_t>(plan.state));
                }
            }
        }
    }
    fill_list(context, view);
}

Transition IndividualTrainingScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    SharedState& state = context.state;
    auto* popup = screen::control_state<widget::PopupList>(d, view, kPopupId);
    // While the pop-up is open, the next event belongs to it, whatever it is: it closes the pop-up
    // and goes no further unless it picks the first item. A click on a switch at that moment just
    // closes the pop-up.
    if (std::exchange(popup_pending_, false)) {
        if (popup != nullptr) popup->position.reset();
        const auto* item = std::get_if<ev::Item>(&event);
        if (item != nullptr && item->item == 0 && screen::control_index(d, kPopupId) == item->control) {
            const auto* list = screen::control_state<widget::List>(d, view, kSquadList);
            // Hands over the squad indexes of the shown rows, last row first.
            if (list != nullptr) state.player_refs = std::vector<std::uint64_t>(list->row_values.rbegin(), list->row_values.rend());
            // returned() reads the answer by this id, so it has to be set before the dialog opens.
            child_ = kFirstInfoDialog;
            return transition::Open{CycleRequest{kFirstInfoDialog, args::PersonRef{popup_row_}}};
        }
        return transition::Stay{};
    }
    const auto id = individual_control_id(d, events::control(event));
    if (const auto* item = std::get_if<ev::Item>(&event); item != nullptr && id == hub::kNavigationBarId) {
        Transition next = hub::navigate(context, view, item->item, kOwnBarButton);
        // Remembered only when the bar really opens a screen; returned() then closes this one once
        // that screen is done.
        navigated_ = std::holds_alternative<transition::Open>(next);
        return next;
    }
    if (const auto* secondary = std::get_if<ev::SecondaryClick>(&event)) {
        if (const auto* row = std::get_if<element::Row>(&secondary->element); row != nullptr && id == kSquadList && popup != nullptr) {
            const auto* list = screen::control_state<widget::List>(d, view, kSquadList);
            // The event counts rows from the top of the visible part: row 3 with first_row 10 is
            // entry 13. The sum is checked because a click may land below the last player.
            const std::size_t at = list != nullptr ? row->row + list->first_row : 0;
            if (list == nullptr || at >= list->row_values.size()) return transition::Stay{};
            // The list offers its cells, not its rows, as targets: the pop-up stands in the middle of
            // the band the row's cells make up together.
            const RectF band = view::list_row_rect(d.controls[row->control], row->row);
            // The band is found from the visible row, not from the list entry, since it is a place
            // on the screen.
            popup->position = std::make_pair((band[0] + band[2]) * 0.5f, (band[1] + band[3]) * 0.5f);
            popup->items = {context.game.text(kInfoText)};
            popup_pending_ = true;
            popup_row_ = list->row_values[at];
            return transition::Stay{};
        }
        if (std::holds_alternative<element::Control>(secondary->element) && id && *id >= kFirstSwitch && *id < kFirstSwitch + 4) {
            std::uint8_t& value = switches_[*id - kFirstSwitch];
            // The secondary click goes backwards, 0 to 2 to 1 to 0, and the plain click forwards.
            // A value of 3, which the stored two bits can hold, becomes 0 here and 1 with a plain
            // click.
            value = value == 0 ? 2 : value == 2 ? 1 : 0;
            show_switches(context, view);
            apply_group_settings(context, view);
        }
        return transition::Stay{};
    }
    if (const auto* click = std::get_if<ev::Click>(&event)) {
        (void)click;
        if (id && *id >= kFirstSwitch && *id < kFirstSwitch + 4) {
            std::uint8_t& value = switches_[*id - kFirstSwitch];
            value = static_cast<std::uint8_t>((value + 1) % 3);
            show_switches(context, view);
            apply_group_settings(context, view);
            return transition::Stay{};
        }
        if (id == kCareerButton) {
            child_ = kCareerDialog;
            return transition::Open{CycleRequest{kCareerDialog, args::Plain{}}};
        }
        return transition::Stay{};
    }
    const auto* cell = std::get_if<ev::RowCell>(&event);
    ClubOverview* overview = special::current_club(state);
    // From here on only clicks on a cell of the squad list count.
    if (cell == nullptr || id != kSquadList || overview == nullptr) return transition::Stay{};
    const auto* list = screen::control_state<widget::List>(d, view, kSquadList);
    const std::size_t at = list != nullptr ? cell->row + list->first_row : 0;
    if (list == nullptr || at >= list->row_values.size()) return transition::Stay{};
    const std::size_t k = static_cast<std::size_t>(list->row_values[at]);
    const std::uint16_t p = individual_player(*overview, k);
    const tp::IndividualPlan* slot = individual_slot(*overview, p);
    // A player without a stored plan cannot be changed here; open() stores the plans as far as
    // there are slots.
    if (p == 0 || slot == nullptr) return transition::Stay{};
    // Works on a copy, because storing the plan writes into the slots that the pointer leads to.
    tp::IndividualPlan plan = *slot;
    switch (cell->column) {
        case 0:
        case 2:
            // The squad row is kept for returned(), as the chooser's answer names the area but not
            // the player. Nothing is stored yet.
            focus_pending_ = true;
            focus_row_ = k;
            child_ = kFocusDialog;
            return transition::Open{CycleRequest{kFocusDialog, args::Number{p}}};
        case 8: {
            const BaseData* base = context.game.base().get();
            // The step table has two rows of five, the second for players more than 6 days out;
            // the entry is the next intensity. Intensity 2 at 8 days out reads entry 5 + 2 = 7.
            // Values above 4 use the last entry of their row, and intensity 0 cannot be changed by
            // a click.
            const std::size_t r = individual_days_out(*overview, k) > kMostDaysOut ? 1 : 0;
            const std::size_t at_step = r * 5 + std::min<std::size_t>(plan.state, 4);
            if (plan.state > 0 && base != nullptr && at_step < base->rules.training_values.size()) {
                plan.state = base->rules.training_values[at_step];
            }
            break;
        }
        case 9:
            plan.flag_b = !plan.flag_b;
            break;
        case 10:
            plan.flag_a = !plan.flag_a;
            break;
        default:
            return transition::Stay{};
    }
    // Reached by the three columns that change the plan; the list is rebuilt afterwards because it
    // holds finished texts.
    individual_store_plan(context, plan);
    fill_list(context, view);
    return transition::Stay{};
}

// Tells by the remembered child which dialog has answered. Both marks are taken and cleared at
// once, so an answer cannot be read again for a later dialog.
Transition IndividualTrainingScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    const bool navigated = std::exchange(navigated_, false);
    const std::optional<std::uint16_t> child = std::exchange(child_, std::nullopt);
    if (child == kFocusDialog) {
        const auto* choice = std::get_if<answer::Choice>(&answer);
        // Any answer other than a choice leaves the plan as it was. The slot is looked up again
        // through the remembered squad row, and without one nothing is stored.
        if (choice != nullptr && std::exchange(focus_pending_, false)) {
            const ClubOverview* overview = special::current_club(context.state);
            const std::uint16_t p = overview != nullptr ? individual_player(*overview, focus_row_) : 0;
            if (const tp::IndividualPlan* slot = overview != nullptr ? individual_slot(*overview, p) : nullptr) {
                tp::IndividualPlan plan = *slot;
                // The chooser has already turned its no-focus row into kNoFocus, so the value fits
                // the plan's 16 bits.
                plan.focus = static_cast<std::uint16_t>(choice->value);
                individual_store_plan(context, plan);
                fill_list(context, view);
            }
        }
        focus_pending_ = false;
        return transition::Stay{};
    }
    if (child && *child >= kFirstInfoDialog && *child <= kLastInfoDialog) {
        const auto* to = std::get_if<answer::Switch>(&answer);
        // The four info dialogs can switch among themselves: the one asked for opens for the same
        // player. The child must be set again, since it was cleared above; otherwise a second
        // switch would not be recognised.
        if (to != nullptr && to->dialog >= kFirstInfoDialog && to->dialog <= kLastInfoDialog) {
            child_ = to->dialog;
            return transition::Open{CycleRequest{to->dialog, args::PersonRef{popup_row_}}};
        }
        return transition::Stay{};
    }
    // Closes this screen too when one opened from the navigation bar is done. After the career
    // dialog a child is set, so the screen stays.
    if (!child && navigated && std::holds_alternative<answer::Done>(answer)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

// --- 365 ---

std::span<const std::uint16_t> FocusAreaScreen::dialogs() const { return kFocusDialogs; }

// Lists the areas that can become the player's focus. The caption is set and the old choice
// dropped in either case; without a running game, a club or the player in the squad, the list is
// not filled.
void FocusAreaScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    chosen_ = false;
    chosen_area_ = 0;
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kFocusCaptionId, d.title);
    const auto* number = std::get_if<args::Number>(&args);
    const HumanManager* human = screen::current_human(context.state);
    const ClubOverview* overview = special::current_club(context.state);
    if (number == nullptr || !context.state.game || human == nullptr || human->has_club != 1 || overview == nullptr) return;
    const auto k = individual_row_of(*overview, number->number);
    if (!k || number->number == 0) return;
    const bool goalkeeper = individual_goalkeeper(*overview, *k);
    // Two masks in one number: area n has its first bit at n and its second at 16 + n, so area 3
    // uses bits 3 and 19.
    const std::uint32_t masks = *k < overview->squad.size() ? overview->squad[*k].identifier : 0;
    const tp::IndividualPlan plan = individual_plan_of(context.state, *overview, *k);

    std::string name;
    if (context.state.world) name = lookups::player_name(*context.state.world, number->number).value_or(std::string());
    // The squad entry's two name parts stand in when the world gives no name.
    if (name.empty() && *k < overview->squad.size()) name = overview->squad[*k].other_name + " " + overview->squad[*k].name;
    if (const auto at = screen::control_index(d, kFocusText); at && *at < d.controls.size()) {
        // Starts from the template's text, not the shown one, so the placeholder is still there
        // when the dialog opens for another player.
        view.set_text_at(*at, screen::replace_first(d.controls[*at].text, "%s", name));
    }

    auto keys = ability_name_keys(context.game, goalkeeper);
    // By the names' bytes, a shorter name first on a common start, equal names by area.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return individual_name_before(a.first, b.first); });
    std::vector<std::string> rows;
    std::vector<std::vector<std::pair<float, std::uint16_t>>> pictures;
    std::vector<std::optional<widget::RowBar>> bars;
    std::vector<std::uint64_t> values;
    for (const auto& [key, area] : keys) {
        // An area whose first bit is set is not offered. The second bit does not exclude an area
        // but changes its picture: with bit 19 set and bit 3 clear, area 3 is listed with the
        // other mask's picture.
        if ((masks >> area & 1u) != 0) continue;
        const bool second = (masks >> (16 + area) & 1u) != 0;
        // The leading tab puts the name into the second column and leaves the first without text.
        std::string text(1, '\t');
        text += cp1252_to_string(key);
        rows.push_back(std::move(text));
        std::vector<std::pair<float, std::uint16_t>> icons;
        if (const auto picture = individual_ability_picture(context.game, goalkeeper, !second, area)) icons.emplace_back(kChooserIconX, *picture);
        pictures.push_back(std::move(icons));
        bars.push_back(individual_bar(kChooserBarX, individual_area_scale(context.game, goalkeeper, area), plan.slots[area]));
        values.push_back(area);
    }
    // The row for no focus is added after the sort, so it stays last. It needs an entry in all
    // four lists, hence the empty text and the empty bar.
    rows.emplace_back();
    std::vector<std::pair<float, std::uint16_t>> last;
    if (const auto picture = individual_no_focus_picture(context.game)) last.emplace_back(kChooserIconX, *picture);
    pictures.push_back(std::move(last));
    bars.emplace_back();
    values.push_back(kNoFocusRow);
    if (auto* list = screen::control_state<widget::List>(d, view, kAreaList)) {
        list->items = std::move(rows);
        list->row_pictures = std::move(pictures);
        list->bars = std::move(bars);
        list->row_values = std::move(values);
        list->selected.reset();
    }
}

// A row click only remembers the area; the answer goes out with OK. OK without a choice counts as
// a cancel, so the parent's plan stays unchanged.
Transition FocusAreaScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto id = individual_control_id(d, events::control(event));
    if (const auto* row = std::get_if<ev::Row>(&event); row != nullptr && id == kAreaList) {
        const auto* list = screen::control_state<widget::List>(d, view, kAreaList);
        const std::size_t at = list != nullptr ? row->row + list->first_row : 0;
        // A click below the last row drops an earlier choice.
        chosen_ = list != nullptr && at < list->row_values.size();
        chosen_area_ = chosen_ ? list->row_values[at] : 0;
        return transition::Stay{};
    }
    if (!std::holds_alternative<ev::Click>(event)) return transition::Stay{};
    if (id == kFocusCancel) return transition::Close{answer::Cancel{}};
    if (id == kFocusOk) {
        if (!chosen_) return transition::Close{answer::Cancel{}};
        // The row's marker for no focus is local to this list, so it is changed into the plan's
        // own value before it leaves the dialog.
        return transition::Close{answer::Choice{chosen_area_ == kNoFocusRow ? std::uint64_t{tp::kNoFocus} : chosen_area_}};
    }
    return transition::Stay{};
}

}  // namespace qz::screens::training::individual
