/*
 * Serves the training dialogs with shared helpers and holds the dialog in which a unit is chosen.
 * The training rules in the base data supply text ids, pictures and unit groups; where they are
 * absent, the helpers fall back to empty results. Unit buttons are tied to the rules by their
 * control ids alone: patch_dialogs creates the buttons, and showing and clicking decode the same
 * ids. Changes to a club's week go into its overview first and are then mirrored into the Team and
 * Extra records of the world.
 */
#include "qz_screens/screens/training/training.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/club_marks.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::training {
namespace {

constexpr std::array<std::uint16_t, 1> kChooserDialogs = {kChooserDialog};
// Bytes per cost class in the visibility table. Only the first 30 of a row are read, as the turn
// in setting_visible stays below kLuckValues.
constexpr std::size_t kVisibilityRow = 31;
constexpr std::int32_t kLuckValues = 30;
constexpr float kUnitButtonWidth = 100;
constexpr float kUnitButtonHeight = 13;
constexpr std::int32_t kMostStatusDays = 8;  // a player out for longer is not offered

// Null without base data; each caller tests for it.
const TrainingRules* training_rules(const Game& game) {
    const BaseData* base = game.base().get();
    return base != nullptr ? &base->rules.training : nullptr;
}

// The club's Team record when its training may be mirrored: the club's country in the base data,
// not of kind 2, a club number of 16 bits and the record itself.
Team* mirrored_team(World& world, const BaseData* base, const HumanManager& human) {
    // The country has to be found first, since its nation id is what the kind is looked up by.
    const CountryData* country = base != nullptr ? screen::base_country(*base, human.country) : nullptr;
    if (country == nullptr || world.countries.kind(country->nation_id) == 2) return nullptr;
    return screen::base_club_team_mut(*base, world, human.country, human.club);
}

}  // namespace

// A code past the end of the list gives an empty name.
std::string unit_name(const Game& game, std::uint8_t code) {
    const TrainingRules* rules = training_rules(game);
    if (rules == nullptr || code >= rules->list_a.size()) return {};
    return game.text(rules->list_a[code]);
}

std::string settings_text(const Game& game, std::uint8_t value) {
    const TrainingRules* rules = training_rules(game);
    if (rules == nullptr) return {};
    // Tested before the range check, because the unknown value is a marker and not an index into
    // the list.
    if (value == kUnknownSetting) return game.text(static_cast<std::uint16_t>(rules->single));
    return value < rules->list_c.size() ? game.text(rules->list_c[value]) : std::string();
}

std::uint16_t settings_picture(const Game& game, std::uint8_t value) {
    // Unlike the text, this picture is a constant, so it is available without base data too.
    if (value == kUnknownSetting) return kUnknownSettingsPicture;
    const TrainingRules* rules = training_rules(game);
    return rules != nullptr && value < rules->list_d.size() ? rules->list_d[value] : std::uint16_t{0};
}

// Tells whether setting k shows for a given luck: k moves along a row of the table, starting at
// the luck value and going round after 30. Without rules, or past the table's end, nothing is
// visible.
bool setting_visible(const Game& game, std::uint8_t cost_class, std::int16_t luck, std::size_t k) {
    const TrainingRules* rules = training_rules(game);
    if (rules == nullptr) return false;
    // The remainder is taken on the circle of the 30 luck values, also for a negative value.
    const std::int32_t turn = ((std::int32_t{luck} + static_cast<std::int32_t>(k)) % kLuckValues + kLuckValues) % kLuckValues;
    // The second addition of 30 is there because a C++ remainder keeps the sign of the dividend.
    // Luck -5 with k 2 gives -3, then turn 27; in cost class 2 that is byte 2 x 31 + 27 = 89.
    const std::size_t at = std::size_t{cost_class} * kVisibilityRow + static_cast<std::size_t>(turn);
    return at < rules->bytes_a.size() && rules->bytes_a[at] != 0;
}

// Each group has a hundred ids: item 3 of group 2 is 203 above the first. This can be reversed
// only while a group has fewer than 100 items.
std::uint16_t unit_button_id(std::size_t group, std::size_t item) {
    return static_cast<std::uint16_t>(kFirstUnitButton + 100 * group + item);
}

// Reverses unit_button_id by division and remainder. There is no upper limit, so an unrelated
// higher id also decodes; unit_item sorts those out against the rules.
std::optional<UnitButton> unit_button(std::uint16_t id) {
    if (id < kFirstUnitButton) return std::nullopt;
    const std::size_t offset = static_cast<std::size_t>(id - kFirstUnitButton);
    return UnitButton{offset / 100, offset % 100};
}

// The first byte of the pair is the code for unit_name, the second is the answer the chooser
// gives.
std::optional<std::array<std::uint8_t, 2>> unit_item(const Game& game, std::uint16_t id) {
    const auto button = unit_button(id);
    const TrainingRules* rules = training_rules(game);
    if (!button || rules == nullptr || button->group >= rules->groups.size()) return std::nullopt;
    const auto& items = rules->groups[button->group].items;
    if (button->item >= items.size()) return std::nullopt;
    return items[button->item];
}

void add_unit_buttons(DialogTemplate& dialog, std::size_t group, std::size_t items, float x, float y) {
    for (std::size_t i = 0; i < items; ++i) {
        DialogControl button;
        button.kind.payload = rch::ControlKind::Text{};
        // Steps alternate between 12 and 13, giving tops at 0, 12, 25, 37 and 50 below y, an
        // average of 12.5 for buttons 13 high.
        const float top = y + static_cast<float>(12 * i + i / 2);
        button.rect = rch::Rect{x, top, x + kUnitButtonWidth, top + kUnitButtonHeight};
        button.id = unit_button_id(group, i);
        dialog.controls.push_back(std::move(button));
    }
}

void show_unit_buttons(const Game& game, const DialogTemplate& dialog_template, View& view) {
    // Template controls and view states share their index, so the loop ends with the shorter list.
    for (std::size_t i = 0; i < dialog_template.controls.size() && i < view.states.size(); ++i) {
        const auto id = dialog_template.controls[i].id;
        if (!id) continue;
        const auto item = unit_item(game, *id);
        if (!item) continue;
        view.set_text_at(i, unit_name(game, (*item)[0]));
        // A control may be shown as a text or as a button, and each needs its own switch to accept
        // clicks.
        if (auto* text = view.states[i].as<widget::Text>()) text->clickable = true;
        if (auto* button = view.states[i].as<widget::Button>()) button->inactive = false;
    }
}

void apply_to_club(SharedState& state, const BaseData* base, std::size_t row, const ProgramUnits& units,
                   std::uint32_t weekday) {
    ClubOverview* overview = special::current_club(state);
    if (overview == nullptr) return;
    ::qz::training::WeekSlots week{};
    // The units are a flat list with three to a day: day 2 takes units 6, 7 and 8.
    for (std::size_t d = 0; d < week.size(); ++d) std::copy_n(units.begin() + 3 * d, 3, week[d].begin());
    ::qz::training::set_week_slots(overview->training_week, row, week, weekday);
    // Has to follow the change, since the mirror copies the overview as it stands.
    mirror_club_training(state, base);
}

void apply_plan_to_club(SharedState& state, const BaseData* base, const ProgramUnits& units, std::uint32_t weekday) {
    apply_to_club(state, base, 0, units, weekday);
}

// Returns a pointer into the world's extras, to be used only while that list is not resized. Null
// stands for every missing step: no human, no club, no world, no mirrored team or no valid slot.
Extra* club_extra_record(SharedState& state, const BaseData* base) {
    const HumanManager* human = screen::current_human(state);
    if (human == nullptr || human->has_club != 1 || !state.world) return nullptr;
    const Team* team = mirrored_team(*state.world, base, *human);
    if (team == nullptr) return nullptr;
    const std::uint8_t slot = team->extra_slot();  // 1-based, 0 = none
    if (slot == 0 || slot > state.world->extras.size()) return nullptr;
    // Slot 1 is the first record, so slot 3 is extras[2].
    return &state.world->extras[slot - 1u];
}

// The Extra slot number also picks the planner, with the same 1-based count.
const Planner* club_planner(const World& world, const Team& team) {
    const std::size_t slot = team.extra_slot();
    if (slot == 0 || slot > world.second_planners.size()) return nullptr;
    return &world.second_planners[slot - 1];
}

void mirror_club_training(SharedState& state, const BaseData* base) {
    const ClubOverview* overview = special::current_club(state);
    if (overview == nullptr || !state.world) return;
    Team* team = mirrored_team(*state.world, base, *screen::current_human(state));
    if (team == nullptr) return;
    // Written before the Extra record is looked up, so a team without one still gets its training
    // word.
    team->set_training_word(overview->training_word);
    Extra* extra = club_extra_record(state, base);
    if (extra == nullptr) return;
    std::array<std::uint8_t, 126> schedule{};
    for (std::size_t r = 0; r < overview->training_week.size(); ++r) {
        // Rows lie one after another, 21 bytes each, so row 2 starts at byte 42; the 126 bytes
        // hold six rows.
        std::copy(overview->training_week[r].begin(), overview->training_week[r].end(), schedule.begin() + 21 * r);
    }
    extra->write_block_592(schedule);
}

// Lists the players on offer, weakest first, after a row with number 0 for no player. Without a
// club the list is wholly empty and lacks that row too.
std::vector<std::pair<std::uint16_t, std::string>> club_player_list(const ScreenContext& context) {
    std::vector<std::pair<std::uint16_t, std::string>> rows;
    const ClubOverview* overview = special::current_club(context.state);
    if (overview == nullptr) return rows;
    struct Candidate {
        // The squad row is kept because sorting breaks the link between position and player, and
        // name, values and contract are fetched by row afterwards.
        std::size_t row = 0;
        std::int32_t strength = 0;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < overview->squad_contracts.size(); ++i) {
        // Seven days are still offered, eight are not.
        if (overview->squad_contracts[i].days_until_442 >= kMostStatusDays) continue;
        candidates.push_back({i, lineup::base_strength(lineup::values_at(overview->squad_values, i))});
    }
    // Stable, so players of equal strength stay in squad order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.strength < b.strength; });
    rows.reserve(candidates.size() + 1);
    rows.emplace_back(std::uint16_t{0}, context.game.text(kNoPlayerText));
    for (const Candidate& c : candidates) {
        PlayerView view;
        // The identities may be fewer than the contracts; such a player keeps a default identity.
        if (c.row < overview->squad.size()) view.identity = overview->squad[c.row];
        view.summary = lineup::values_at(overview->squad_values, c.row);
        view.contract = overview->squad_contracts[c.row];
        const std::uint16_t id = view.contract.person_link;
        // Tabs part the three columns: name, position and strength.
        rows.emplace_back(id, fmt::format("{}\t{}\t{}", person_name_text(context, view, id),
                                          hub::position_text(context.game, view.identity.position_class), c.strength));
    }
    return rows;
}

// Prepares the templates before they are shown. A dialog missing from the map is skipped, but
// without the chooser the function ends there.
void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar, const BaseData* base) {
    for (const std::uint16_t number : {kWeekDialog, kPictureWeekDialog}) {
        auto it = dialogs.find(number);
        if (it == dialogs.end()) continue;
        patches::remove_ok_button(it->second.controls);
        hub::add_navigation_bar(it->second, bar);
        patches::insert_caption(it->second, kWeekCaption, {});
    }
    auto it = dialogs.find(kChooserDialog);
    if (it == dialogs.end()) return;
    DialogTemplate& chooser = it->second;
    patches::insert_caption(chooser, kChooserCaption, chooser.title);
    // Without base data the chooser keeps its caption but gets no unit buttons.
    if (base == nullptr) return;
    const auto& groups = base->rules.training.groups;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // The pair of a group is the x and y of its first button.
        add_unit_buttons(chooser, g, groups[g].items.size(), static_cast<float>(groups[g].pair[0]),
                         static_cast<float>(groups[g].pair[1]));
    }
}

std::span<const std::uint16_t> UnitChooserScreen::dialogs() const { return kChooserDialogs; }

void UnitChooserScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    show_unit_buttons(context.game, context.dialog_template, view);
}

// A unit answers to ControlClick and closes with the second byte of its pair; cancel answers to
// Click. Anything else leaves the dialog open.
Transition UnitChooserScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const auto& controls = context.dialog_template.controls;
    if (const auto* press = std::get_if<ev::ControlClick>(&event); press && press->control < controls.size()) {
        const auto id = controls[press->control].id;
        if (const auto item = id ? unit_item(context.game, *id) : std::nullopt) {
            return transition::Close{answer::Choice{(*item)[1]}};
        }
    }
    if (const auto* click = std::get_if<ev::Click>(&event); click && click->control < controls.size()) {
        if (controls[click->control].id == kChooserCancel) return transition::Close{answer::Cancel{}};
    }
    return transition::Stay{};
}

// Pairs each ability's name, as Windows-1252 bytes, with its index, so the ability is still known
// if the caller reorders the list.
std::vector<std::pair<std::vector<std::uint8_t>, std::size_t>> ability_name_keys(const Game& game, bool goalkeeper) {
    const BaseData* base = game.base().get();
    const std::vector<std::uint16_t>* table = nullptr;
    if (base != nullptr) table = goalkeeper ? &base->rules.screen_texts.ids_888820 : &base->rules.screen_texts.ids_8887e0;
    const std::size_t count = goalkeeper ? 9 : 16;
    std::vector<std::pair<std::vector<std::uint8_t>, std::size_t>> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // A missing table or a short one gives text id 0 instead of a shorter list, so the result
        // always has 9 entries for goalkeepers and 16 for others.
        const std::uint16_t id = table != nullptr && i < table->size() ? (*table)[i] : 0;
        keys.emplace_back(encode_windows_1252(game.text(id)), i);
    }
    return keys;
}

}  // namespace qz::screens::training
