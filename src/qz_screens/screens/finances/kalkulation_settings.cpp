/*
 * Drives the dialogs 447, 453/454, 459 and 122, in which the manager sets parts of the active
 * club's calculation. On opening, a screen resets its own state, reads the plan sheet and the
 * current sheet out of the Team record and fills the money texts by control id. Events then change
 * that state and redraw the controls concerned; the record receives the choices when the dialog
 * closes in a way that keeps_choices accepts. Two things do not wait for that: a player's bonus in
 * 459 and the planned service cost in 122 go into the record at once. Sheet fields are read by
 * their offset within a sheet, but written at that offset plus the start of the sheet in the
 * record.
 */
#include "qz_screens/screens/finances/kalkulation_settings.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "qz_core/finances/finances.hpp"
#include "qz_core/finances/money_figures.hpp"
#include "qz_core/finances/stadium.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_files/fatal.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/kalkulation.hpp"
#include "qz_screens/screens/office/club_marks.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::kalkulation {
namespace {

constexpr std::array<std::uint16_t, 1> kLevelDialogs = {447};
// Both dialogs run through WageScreen, but only 454 has the two amount sliders, and only 454
// writes to the record on closing.
constexpr std::array<std::uint16_t, 2> kWageDialogs = {454, 453};
constexpr std::array<std::uint16_t, 1> kBonusPageDialogs = {459};
constexpr std::array<std::uint16_t, 1> kServiceDialogs = {122};

// Sheet offsets inside the Team record.
constexpr std::int64_t kSettingsPlan = 888;
// Added to a field's sheet offset when the record is accessed directly: the amount at 80 lies at
// 1152 + 80 = 1232. The two sheets start 264 bytes apart, so a plan offset of 264 or more would
// land in the current sheet.
constexpr std::int64_t kSettingsActual = 1152;

// 447
constexpr std::uint16_t kLevelSpin447 = 5704;
constexpr std::uint16_t kLevelPicture447 = 5685;
constexpr std::uint16_t kLevelAmount = 5693;
// The picture of level 0; the level is added to it, so 2940 to 2942 must stay consecutive and in
// level order.
constexpr std::uint16_t kFirstLevelPicture = 2940;
constexpr std::uint32_t kStaffUnit = 80'000;  // the cost of one unit of byte 216 in the total

// 453/454
constexpr std::uint16_t kSliderA = 5737;
constexpr std::uint16_t kSliderB = 6182;
constexpr std::uint16_t kUnusedButton = 5732;

// 459
constexpr std::uint16_t kBonusAmountSlider = 5765;
constexpr std::uint16_t kBonusSwitch = 5766;
constexpr std::uint16_t kBonusList = 2387;
constexpr std::uint16_t kFirstBonusPicture = 2943;
constexpr std::uint16_t kMarkedIcon = 1275;
constexpr std::uint16_t kAbsentPlayerText = 3127;
constexpr std::int64_t kPlayerBonus = 468;

// 122
constexpr std::array<std::uint16_t, 5> kRadiosA = {2314, 2315, 2316, 2317, 2318};
// A radio button's level is its position in the array, not its id: 6217 is level 3 although the
// others are consecutive. Reordering an array would change the levels that are saved.
constexpr std::array<std::uint16_t, 4> kRadiosB = {2319, 2320, 2321, 6217};
constexpr std::array<std::uint16_t, 2> kRadiosC = {2322, 2323};
// One pair for each level of kRadiosA, multiplied by n1 and n2 in refresh(). The number of pairs
// has to match the number of radio buttons, because the level is used as the index unchecked.
constexpr std::array<std::pair<std::int64_t, std::int64_t>, 5> kServiceFactors = {
    {{10, 30}, {15, 50}, {20, 80}, {30, 120}, {50, 200}}};

std::int32_t settings_i32(const Team& team, std::int64_t offset) { return team.get_at<records::I32>(offset, "calculation"); }
std::uint8_t settings_u8(const Team& team, std::int64_t offset) { return team.get_at<records::U8>(offset, "calculation"); }
// Reads the byte as signed, so 0xFF is -1. ServiceScreen::open clamps such a level to 0 for its
// state, and service_lock locks no button for it.
std::int8_t settings_i8(const Team& team, std::int64_t offset) { return static_cast<std::int8_t>(settings_u8(team, offset)); }

void settings_money(const ScreenContext& context, View& view, std::uint16_t id, std::int64_t amount) {
    view.set_text(context.dialog_template, id, money_text(context.game, amount));
}

// The amount an amount slider stands for; a control that is no slider counts as position 0.
std::int32_t settings_slider_amount(const DialogTemplate& d, View& view, std::uint16_t id, std::int64_t maximum) {
    const widget::Range* range = screen::range_of(d, view, id);
    // The maximum has to be the one given to settings_slider_from, because a position only stands
    // for the same amount on the same scale.
    const auto scale = ::qz::finances::amount_steps(maximum);
    return static_cast<std::int32_t>(::qz::finances::step_amount(scale, range != nullptr ? range->value : 0));
}

// The slider starts at the amount and cannot go below it.
void settings_slider_from(const DialogTemplate& d, View& view, std::uint16_t id, std::int64_t amount, std::int64_t maximum) {
    widget::Range* range = screen::range_of(d, view, id);
    if (range == nullptr) return;
    const auto scale = ::qz::finances::amount_steps(maximum);
    // The range holds positions on the scale, not money. Minimum and value are both set to the
    // position of the present amount, which is what keeps the manager from lowering it.
    range->min = static_cast<std::int32_t>(::qz::finances::step_position(scale, amount));
    range->value = range->min;
    range->max = static_cast<std::int32_t>(::qz::finances::step_position(scale, maximum));
}

// Events name a control by its index in the template, while the constants here are control ids;
// this joins the two. An index beyond the template's controls simply does not match.
bool settings_is_control(const DialogTemplate& d, std::size_t index, std::uint16_t id) {
    return index < d.controls.size() && d.controls[index].id == id;
}

}  // namespace

// Redraws the amount and the level picture together, for open() as well as for each change in
// event(). The level must be 0 to 2, since only the pictures 2940 to 2942 belong to it; callers
// clamp first, because a higher one ends in fatal. If the picture control is no Static, only the
// amount is shown.
void show_level_447(const ScreenContext& context, View& view, std::int32_t amount, std::uint8_t level) {
    if (level > 2) fatal("a licence level above 2");
    settings_money(context, view, kLevelAmount, amount);
    if (auto* picture = screen::control_state<widget::Static>(context.dialog_template, view, kLevelPicture447)) {
        picture->picture = Picture{source::Graphic{static_cast<std::uint16_t>(kFirstLevelPicture + level)}, std::nullopt, false};
    }
}

// ---- 447 -------------------------------------------------------------------------------------

std::span<const std::uint16_t> LevelScreen::dialogs() const { return kLevelDialogs; }

// Fills the booked and planned figures and takes the starting level and amount from the current
// sheet. The amount starts as the one stored at offset 80, not as the table's amount for the
// level; kLevelAmounts comes in only when the manager changes something. Without an active club
// the method stops with the state reset and no figures set.
void LevelScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    static constexpr std::array<std::uint16_t, 9> kHidden = {5696, 5697, 5698, 5699, 5700, 5701, 5702, 5703, 5705};
    const DialogTemplate& d = context.dialog_template;
    state_ = {};
    prepare_view(context, view, kHidden);
    const Team* team = screen::active_club_record(context);
    if (team == nullptr) return;
    const auto plan = ::qz::finances::plan_sheet(team->bytes);
    const auto actual = ::qz::finances::current_sheet(team->bytes);

    // Each row holds the control for the booked figure, the control for the planned one and the
    // field's offset, which is the same in both sheets. Offset 80 is left out because it is the
    // amount being edited and goes through the state.
    static constexpr std::array<std::array<std::uint16_t, 3>, 7> kPairs = {{{5676, 5677, 56},
                                                                            {5678, 5679, 60},
                                                                            {5680, 5681, 64},
                                                                            {5686, 5687, 84},
                                                                            {5688, 5689, 68},
                                                                            {5694, 5695, 72},
                                                                            {5690, 5691, 76}}};
    for (const auto& [booked, planned, offset] : kPairs) {
        settings_money(context, view, booked, actual.i32_at(offset));
        settings_money(context, view, planned, plan.i32_at(offset));
    }
    // Byte 216 is a count, turned into money by the unit cost: 3 units show as 240,000. The plan's
    // count is also shown as a plain number in 5684.
    settings_money(context, view, 5682, std::int64_t{actual.u8_at(216)} * kStaffUnit);
    settings_money(context, view, 5683, std::int64_t{plan.u8_at(216)} * kStaffUnit);
    view.set_text(d, 5684, std::to_string(plan.u8_at(216)));

    // Limited to 2 because the level later selects a picture and the plan level indexes
    // kLevelAmounts; a larger byte in the record would otherwise reach the fatal check in
    // show_level_447.
    state_.level = std::min<std::uint8_t>(actual.u8_at(217), 2);
    state_.base_level = state_.level;
    state_.plan_level = std::min<std::uint8_t>(plan.u8_at(217), 2);
    state_.amount = actual.i32_at(80);
    settings_money(context, view, 5692, state_.amount);

    // The level can only be raised above the one the club has.
    if (widget::Range* spin = screen::range_of(d, view, kLevelSpin447)) {
        spin->min = state_.level;
        spin->value = state_.level;
        spin->max = 2;
    }
    // The picture has to be clickable for the click branch in event(). Its widget kind is not
    // assumed here, so the flag is set on whichever of the three kinds the control turns out to
    // be.
    if (const auto i = screen::control_index(d, kLevelPicture447); i && *i < view.states.size()) {
        ControlState& s = view.states[*i];
        if (auto* t = s.as<widget::Text>()) t->clickable = true;
        if (auto* t = s.as<widget::Static>()) t->clickable = true;
        if (auto* t = s.as<widget::Anim>()) t->clickable = true;
    }
    show_level_447(context, view, state_.amount, state_.level);
    view.enable_all_targets(d);
}

// Handles closing first. A close that does not keep the choices returns before anything is
// written, so the level and amount in the state are dropped; otherwise both are stored and the
// staff total is worked out anew. A spin step or a click on the picture changes only the state and
// the view.
Transition LevelScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (auto close = common_event(d, view, event)) {
        if (!keeps_choices(*close)) return *close;
        if (Team* team = screen::active_club_record_mut(context)) {
            team->put_at<records::U8>(kSettingsActual + 217, state_.level, "calculation");
            team->put_at<records::I32>(kSettingsActual + 80, state_.amount, "calculation");
            // The total of the nine staff fields, read after the new amount went in.
            std::int64_t total = std::int64_t{settings_u8(*team, kSettingsActual + 216)} * kStaffUnit;
            // Offsets 52 to 84 in steps of 4 are nine 32-bit fields, the edited amount at 80 being
            // the eighth. The sum runs in 64 bits and is narrowed only when stored at 88.
            for (std::int64_t offset = 52; offset <= 84; offset += 4) total += settings_i32(*team, kSettingsActual + offset);
            team->put_at<records::I32>(kSettingsActual + 88, static_cast<std::int32_t>(total), "calculation");
        }
        return *close;
    }
    if (const auto* step = std::get_if<ev::SpinStep>(&event); step && settings_is_control(d, step->control, kLevelSpin447)) {
        const widget::Range* spin = screen::range_of(d, view, kLevelSpin447);
        const std::int32_t value = spin != nullptr ? spin->value : 0;
        // Raised to the club's own level first and then held within 0 to 2, so that the table
        // index and the picture stay valid. With a base level of 1, a spin value of 0 still gives
        // 1; a spin control that is not found counts as 0 and so gives the base level.
        state_.level = static_cast<std::uint8_t>(std::clamp<std::int32_t>(std::max<std::int32_t>(value, state_.base_level), 0, 2));
        state_.amount = kLevelAmounts[state_.level];
        show_level_447(context, view, state_.amount, state_.level);
        return transition::Stay{};
    }
    // With a base level of 1 the clicks go 1, 2, 1; with a base level of 2 the picture stays at 2.
    if (const auto* click = std::get_if<ev::ControlClick>(&event); click && settings_is_control(d, click->control, kLevelPicture447)) {
        // A click on the picture goes round the levels from the club's own; the amount shown is
        // the plan level's.
        state_.level = state_.level + 1 > 2 ? state_.base_level : static_cast<std::uint8_t>(state_.level + 1);
        state_.amount = kLevelAmounts[state_.plan_level];
        // Keeps the spin control in line with the picture, so that the next spin step goes on from
        // the level shown.
        if (widget::Range* spin = screen::range_of(d, view, kLevelSpin447)) spin->set_clamped(state_.level);
        show_level_447(context, view, state_.amount, state_.level);
    }
    return transition::Stay{};
}

// ---- 453 / 454 -------------------------------------------------------------------------------

std::span<const std::uint16_t> WageScreen::dialogs() const { return kWageDialogs; }

// Shows the wage figures of both sheets next to a freshly computed wage bill, applying the club's
// wage cap if one is in force. For 454 it also sets up the two sliders from the current sheet.
void WageScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    static constexpr std::array<std::uint16_t, 3> kHidden = {5730, 5727, 5734};
    const DialogTemplate& d = context.dialog_template;
    state_ = {};
    prepare_view(context, view, kHidden);
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    const World& world = *context.state.world;
    const auto plan = ::qz::finances::plan_sheet(team->bytes);
    const auto actual = ::qz::finances::current_sheet(team->bytes);

    const int figure = ::qz::stadium::league_figure(world, *team);
    std::int32_t wage = ::qz::finances::wage_bill(world, *team, figure);
    std::int32_t shown = plan.i32_at(92);
    // The cap is stored in units of 100,000, so 35 means 3,500,000. It counts only if bit 0x40 of
    // byte 267 is set and the units are not 0, and it only ever lowers the wage bill: a bill at or
    // below the cap stays as computed.
    const std::uint16_t cap_units = team->get_at<records::U16>(2098, "calculation");
    if ((settings_u8(*team, 267) & 0x40) != 0 && cap_units != 0) {
        const std::int64_t cap = std::int64_t{cap_units} * 100'000;
        if (cap < wage) {
            state_.capped = true;
            // The cast cannot overflow. A cap of up to 65,535 units would not fit in 32 bits, but
            // at this point it is below the wage bill, which does.
            state_.cap = static_cast<std::int32_t>(cap);
            wage = state_.cap;
            // Once the cap applies, the planned figure is replaced by it too, whatever the plan
            // held. The capped flag lets event() store the same figure in the plan later.
            shown = state_.cap;
        }
    }
    settings_money(context, view, 5729, shown);
    settings_money(context, view, 5731, wage);
    settings_money(context, view, 5726, plan.i32_at(100));
    settings_money(context, view, 5728, actual.i32_at(100));
    settings_money(context, view, 2941, ::qz::finances::estimate_for_class(world, *team, figure));
    settings_money(context, view, 5725, actual.i32_at(96));

    if (view.dialog == 454) {
        settings_money(context, view, 5733, plan.i32_at(104));
        settings_money(context, view, 5735, actual.i32_at(104));
        state_.amount_a = actual.i32_at(108);
        state_.amount_b = actual.i32_at(136);
        settings_slider_from(d, view, kSliderA, state_.amount_a, kWageSliderMaximum);
        settings_slider_from(d, view, kSliderB, state_.amount_b, kWageSliderMaximum);
        // Both texts start at the same amount, but event() updates only 5736, so 5738 goes on
        // showing the amount from the opening. The pair 6181 and 6180 works the same way.
        for (std::uint16_t id : {5738, 5736}) settings_money(context, view, id, state_.amount_a);
        for (std::uint16_t id : {6181, 6180}) settings_money(context, view, id, state_.amount_b);
    }
    // Blocks the targets of this one button. If the template has no such control, the predicate
    // matches nothing and no target is disabled.
    const auto unused = screen::control_index(d, kUnusedButton);
    view.disable_targets(d, [&](const TargetKey& key) { return unused && events::control(key) == *unused; });
}

// On a keeping close of 454, both slider amounts go to the current sheet, and a cap that applied
// goes to the plan's wage field. Dialog 453 returns the close without writing. In between, moving
// a slider changes only the state and the text beside it.
Transition WageScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (auto close = common_event(d, view, event)) {
        if (keeps_choices(*close) && view.dialog == 454) {
            if (Team* team = screen::active_club_record_mut(context)) {
                team->put_at<records::I32>(kSettingsActual + 108, state_.amount_a, "calculation");
                team->put_at<records::I32>(kSettingsActual + 136, state_.amount_b, "calculation");
                if (state_.capped) team->put_at<records::I32>(kSettingsPlan + 92, state_.cap, "calculation");
            }
        }
        return *close;
    }
    // Both kinds of slider event are reduced to the control they moved. The new amount is then
    // read from the slider's range in the view, not from the event.
    std::optional<std::size_t> moved;
    if (const auto* step = std::get_if<ev::Step>(&event)) moved = step->control;
    if (const auto* set = std::get_if<ev::SetValue>(&event)) moved = set->control;
    if (moved && settings_is_control(d, *moved, kSliderA)) {
        state_.amount_a = settings_slider_amount(d, view, kSliderA, kWageSliderMaximum);
        settings_money(context, view, 5736, state_.amount_a);
    } else if (moved && settings_is_control(d, *moved, kSliderB)) {
        state_.amount_b = settings_slider_amount(d, view, kSliderB, kWageSliderMaximum);
        settings_money(context, view, 6180, state_.amount_b);
    }
    return transition::Stay{};
}

// ---- 459 -------------------------------------------------------------------------------------

void fill_bonus_list(ScreenContext& context, View& view) {
    // Rebuilds the whole list and the bonus total from the world, on opening and after each bonus
    // change. Texts, player numbers and icons go into three vectors that must stay the same length
    // and order, because event() finds the clicked player through the numbers. Without a club
    // overview, world or game the list is left as it was.
    const DialogTemplate& d = context.dialog_template;
    const ClubOverview* overview = special::current_club(context.state);
    if (overview == nullptr || !context.state.world || !context.state.game) return;
    const World& world = *context.state.world;
    const Date today = ::qz::calendar::current_date(*context.state.game);

    // Players who are fit come first, each group in squad order.
    const std::size_t pairs = std::min(overview->squad.size(), overview->squad_contracts.size());
    std::vector<std::size_t> order;
    // Two passes over the squad: the first takes those with 0 days left, the second the rest. Days
    // of 0, 3 and 0 give the order 0, 2, 1.
    for (int group = 0; group < 2; ++group) {
        for (std::size_t k = 0; k < pairs; ++k) {
            if ((overview->squad_contracts[k].days_until_442 == 0) == (group == 0)) order.push_back(k);
        }
    }

    auto* list = screen::control_state<widget::List>(d, view, kBonusList);
    const bool columns = list != nullptr && !list->tab_stops.empty();
    std::vector<std::string> items;
    std::vector<std::uint64_t> keys;
    std::vector<std::vector<std::pair<float, std::uint16_t>>> icons;
    std::int64_t bonuses = 0;
    for (std::size_t k : order) {
        const std::uint16_t number = overview->squad_contracts[k].person_link;
        // A contract without a valid player number gets no row, so a row's position is not a squad
        // index. The check comes before anything is added, which keeps the three vectors in step.
        if (number == 0 || number >= world.players.size()) continue;
        const Player& player = world.players[number];
        PlayerView who;
        who.identity = overview->squad[k];
        // The list of values may be shorter than the squad; such a player keeps the default
        // summary.
        if (k < overview->squad_values.size()) who.summary = overview->squad_values[k];
        who.contract = overview->squad_contracts[k];
        const std::uint16_t bonus = player.get_at<records::U16>(kPlayerBonus, "bonus");
        // About 12 percent of the player's value, cut down to a full hundred by the integer
        // division. A value of 1,234 thousand gives 14,808, then 1,480, then 148,000.
        const std::int64_t value = std::int64_t{player.value_thousands()} * 12 / 10 * 100;
        // The row has six tab-separated columns: name, position, shirt number, age, the value
        // figure and the bonus. The number of tabs must stay the same for all players or the
        // columns shift.
        std::string row = person_name_text(context, who, number);
        row += '\t' + hub::position_text(context.game, who.identity.position_class);
        row += '\t' + ((player.bits_593() & 0x40) != 0 ? std::string("?") : std::to_string(who.identity.shirt_number));
        row += '\t' + std::to_string(age_on(who.identity.birth_date, today));
        row += '\t' + money_text(context.game, value);
        // The bonus is stored in thousands, so 25 shows as 25,000. No bonus shows as a space,
        // which still fills the column.
        row += '\t' + (bonus != 0 ? money_text(context.game, std::int64_t{bonus} * 1000) : std::string(" "));
        items.push_back(std::move(row));
        keys.push_back(number);
        std::vector<std::pair<float, std::uint16_t>> icon;
        // The icon sits at the first tab stop, if either of the bits 0x4 and 0x8 is set. The
        // columns flag also makes sure that there is a list with at least one tab stop before
        // front() is called.
        if (columns && (player.bits_504() & 0xC) != 0) icon.emplace_back(list->tab_stops.front(), kMarkedIcon);
        icons.push_back(std::move(icon));
        bonuses += std::int64_t{bonus} * 1000;
    }
    if (list != nullptr) {
        list->items = std::move(items);
        list->row_values = std::move(keys);
        list->row_pictures = std::move(icons);
        // A selection would refer to the rows as they were before. The first visible row is not
        // reset, so the list keeps its scroll position after a bonus change.
        list->selected.reset();
    }
    settings_money(context, view, 2389, bonuses);
}

std::span<const std::uint16_t> BonusScreen::dialogs() const { return kBonusPageDialogs; }

// Shows the bonus figures of both sheets, the plan's level picture and switch, and the player
// list. The slider starts at the current sheet's amount at offset 132, which is also its lower
// limit.
void BonusScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    static constexpr std::array<std::uint16_t, 2> kHidden = {5759, 5761};
    const DialogTemplate& d = context.dialog_template;
    amount_ = 0;
    prepare_view(context, view, kHidden);
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    const auto plan = ::qz::finances::plan_sheet(team->bytes);
    const auto actual = ::qz::finances::current_sheet(team->bytes);
    settings_money(context, view, 2388, ::qz::finances::bonus_wage_total(*context.state.world, *team));
    settings_money(context, view, 5757, plan.i32_at(120));
    settings_money(context, view, 5758, actual.i32_at(120));
    // Two fields are shown as one figure; the first is widened so that the sum cannot overflow 32
    // bits.
    settings_money(context, view, 5760, std::int64_t{plan.i32_at(124)} + plan.i32_at(128));
    settings_money(context, view, 5762, std::int64_t{actual.i32_at(124)} + actual.i32_at(128));
    amount_ = actual.i32_at(132);
    // As in 454, both texts start alike and only 5763 follows the slider.
    for (std::uint16_t id : {5764, 5763}) settings_money(context, view, id, amount_);
    settings_slider_from(d, view, kBonusAmountSlider, amount_, kBonusSliderMaximum);
    if (auto* picture = screen::control_state<widget::Static>(d, view, kLevelPicture447)) {
        const auto level = std::min<std::uint8_t>(plan.u8_at(218), 2);
        picture->picture = Picture{source::Graphic{static_cast<std::uint16_t>(kFirstBonusPicture + level)}, std::nullopt, false};
    }
    if (auto* options = screen::control_state<widget::Options>(d, view, kBonusSwitch)) {
        // The switch has a single item: 0 selects it, -1 leaves it off.
        options->selected = plan.u8_at(219) != 0 ? 0 : -1;
    }
    fill_bonus_list(context, view);
    view.enable_all_targets(d);
}

// Only the slider amount waits for a keeping close. A click on a player's row switches that
// player's bonus on or off immediately, unless the plan's byte 219 is set, which blocks all
// changes by row.
Transition BonusScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (auto close = common_event(d, view, event)) {
        if (keeps_choices(*close)) {
            if (Team* team = screen::active_club_record_mut(context)) {
                team->put_at<records::I32>(kSettingsActual + 132, amount_, "calculation");
            }
        }
        return *close;
    }
    const Team* team = screen::active_club_record(context);
    const bool fixed = team != nullptr && settings_u8(*team, kSettingsPlan + 219) != 0;
    if (const auto* item = std::get_if<ev::Item>(&event); item && settings_is_control(d, item->control, kBonusSwitch)) {
        // The switch shows the plan; the manager cannot change it here.
        if (auto* options = screen::control_state<widget::Options>(d, view, kBonusSwitch)) options->selected = fixed ? 0 : -1;
        return transition::Stay{};
    }
    if (const auto* row = std::get_if<ev::Row>(&event); row && settings_is_control(d, row->control, kBonusList)) {
        const auto* list = screen::control_state<widget::List>(d, view, kBonusList);
        if (fixed || list == nullptr) return transition::Stay{};
        // The event counts rows from the first visible one, so the scroll offset is added: row 3
        // in a list scrolled to 10 is entry 13. Both vectors are checked, since the number is read
        // from the second.
        const std::size_t at = row->row + list->first_row;
        if (at >= list->items.size() || at >= list->row_values.size()) return transition::Stay{};
        const auto number = static_cast<std::uint16_t>(list->row_values[at]);
        if (const ClubOverview* overview = special::current_club(context.state)) {
            for (const PlayerContractView& contract : overview->squad_contracts) {
                // A player with days still to run cannot have the bonus changed; dialog 380 opens
                // with the text instead and the record stays as it is.
                if (contract.person_link == number && contract.days_until_442 > 0) {
                    return transition::Open{CycleRequest{380, args::Text{kAbsentPlayerText}}};
                }
            }
        }
        if (!context.state.world || number >= context.state.world->players.size()) return transition::Stay{};
        // Written at once: a cancel of the dialog keeps it.
        Player& player = context.state.world->players[number];
        const std::uint16_t bonus = player.get_at<records::U16>(kPlayerBonus, "bonus");
        // Works as a toggle: an existing bonus becomes 0, and none becomes the computed share. The
        // result is stored in thousands, as fill_bonus_list expects.
        const std::uint16_t next = bonus != 0 ? 0 : ::qz::finances::tenths_share(player.value_thousands(), player.bits_504());
        player.put_at<records::U16>(kPlayerBonus, next, "bonus");
        // The total changes along with the row, so the list is rebuilt as a whole.
        fill_bonus_list(context, view);
        return transition::Stay{};
    }
    std::optional<std::size_t> moved;
    if (const auto* step = std::get_if<ev::Step>(&event)) moved = step->control;
    if (const auto* set = std::get_if<ev::SetValue>(&event)) moved = set->control;
    if (moved && settings_is_control(d, *moved, kBonusAmountSlider)) {
        amount_ = settings_slider_amount(d, view, kBonusAmountSlider, kBonusSliderMaximum);
        settings_money(context, view, 5763, amount_);
    }
    return transition::Stay{};
}

// ---- 122 -------------------------------------------------------------------------------------

namespace {

// Covers levels b and c only. The cost of level a depends on n1 and n2 and is merely displayed by
// refresh(), which is why choosing an a level does not rewrite the plan.
std::int32_t service_planned_cost(const ServiceState& s) { return kServiceCostsB[s.b] + kServiceCostsC[s.c]; }

// Called on opening and on each choice of b or c, not on closing, so the plan keeps the last
// choice even if the dialog is cancelled.
void service_write_plan(ScreenContext& context, const ServiceState& s) {
    if (Team* team = screen::active_club_record_mut(context)) {
        team->put_at<records::I32>(kSettingsPlan + 148, service_planned_cost(s), "calculation");
    }
}

// The radio buttons below the level already bought can no longer be chosen.
void service_lock(const DialogTemplate& d, View& view, std::span<const std::uint16_t> radios, std::int8_t bought) {
    // With level 2 bought, the buttons 0 and 1 are locked and 2 can still be chosen. A level of 0
    // or below locks nothing. Each button is an Options control of its own, so its only relevant
    // item is 0.
    for (std::size_t k = 0; k < radios.size() && static_cast<std::int64_t>(k) < bought; ++k) {
        auto* options = screen::control_state<widget::Options>(d, view, radios[k]);
        if (options == nullptr || options->texts.empty()) continue;
        // The disabled list may be shorter than the texts, even empty, so it is brought to their
        // length before item 0 is set.
        options->disabled.resize(options->texts.size(), false);
        options->disabled[0] = true;
        options->texts[0] = "---";
    }
}

}  // namespace

std::span<const std::uint16_t> ServiceScreen::dialogs() const { return kServiceDialogs; }

// Brings the radio buttons and the three cost figures in line with the state. The levels index the
// cost tables directly, so the state must already be within range.
void ServiceScreen::refresh(ScreenContext& context, View& view) const {
    const DialogTemplate& d = context.dialog_template;
    const auto check = [&](std::span<const std::uint16_t> radios, std::uint8_t level) {
        // The buttons of a group are separate controls and do not clear one another, so all of
        // them are set: the chosen one to item 0, the others to -1.
        for (std::size_t k = 0; k < radios.size(); ++k) {
            if (auto* options = screen::control_state<widget::Options>(d, view, radios[k])) options->selected = k == level ? 0 : -1;
        }
    };
    check(kRadiosA, state_.a);
    check(kRadiosB, state_.b);
    check(kRadiosC, state_.c);
    const auto [k1, k2] = kServiceFactors[state_.a];
    // For level 2 with the factors 20 and 80, n1 = 100 and n2 = 10 give (2,000 + 800) * 1000 =
    // 2,800,000.
    settings_money(context, view, 2301, (std::int64_t{state_.n1} * k1 + std::int64_t{state_.n2} * k2) * 1000);
    settings_money(context, view, 2303, kServiceCostsB[state_.b]);
    settings_money(context, view, 2305, kServiceCostsC[state_.c]);
}

// Loads the three bought levels, clamps them for the state and locks the buttons below them. The
// clamping must come before refresh(), and the state must be complete before the plan is written
// at the end; merely opening the dialog already updates the planned cost.
void ServiceScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    static constexpr std::array<std::uint16_t, 4> kHidden = {2310, 2311, 2312, 2313};
    const DialogTemplate& d = context.dialog_template;
    state_ = {};
    prepare_view(context, view, kHidden);
    if (!context.state.game) return;
    view.set_text(d, kCaptionId, hub::caption_text(context.game, context.state, d.title));
    const Team* team = screen::active_club_record(context);
    if (team == nullptr) return;
    const std::int8_t a = settings_i8(*team, 2104);
    const std::int8_t b = settings_i8(*team, 2105);
    const std::int8_t c = settings_i8(*team, 2106);
    state_.a = static_cast<std::uint8_t>(std::clamp<int>(a, 0, 4));
    state_.b = static_cast<std::uint8_t>(std::clamp<int>(b, 0, 3));
    // There are only two c levels, so any positive value counts as 1.
    state_.c = c > 0 ? 1 : 0;
    // Without a current manager both counts stay 0, and the cost shown for level a is then 0 as
    // well.
    if (const Manager* manager = screen::current_manager(context.state)) {
        state_.n1 = manager->get_at<records::U16>(8040, "calculation");
        state_.n2 = manager->get_at<records::U16>(8042, "calculation");
    }
    const auto plan = ::qz::finances::plan_sheet(team->bytes);
    const auto actual = ::qz::finances::current_sheet(team->bytes);
    settings_money(context, view, 2307, plan.i32_at(144));
    const std::int32_t reserve = plan.i32_at(152);
    // Rounds down to a full 100,000, for negative amounts too. Division alone cuts towards zero,
    // so a negative remainder takes off one more: 250,000 gives 200,000, -250,000 gives -300,000
    // and -200,000 stays.
    settings_money(context, view, 2309, (reserve / 100'000 - (reserve % 100'000 < 0 ? 1 : 0)) * std::int64_t{100'000});
    settings_money(context, view, 6191, actual.i32_at(160));
    settings_money(context, view, 6192, actual.i32_at(232));
    view.set_text(d, 2297, std::to_string(state_.n1));
    view.set_text(d, 2299, std::to_string(state_.n2));
    service_lock(d, view, kRadiosA, a);
    service_lock(d, view, kRadiosB, b);
    // Only button 0 can ever be locked here. With the whole array, a stored c above 1 would also
    // lock the button that stands for the bought level.
    service_lock(d, view, std::span(kRadiosC).first(1), c);
    refresh(context, view);
    service_write_plan(context, state_);
    view.enable_all_targets(d);
}

// A keeping close stores the levels and books their costs; an item event changes a level unless
// its button is locked.
Transition ServiceScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (auto close = common_event(d, view, event)) {
        if (!keeps_choices(*close)) return *close;
        if (Team* team = screen::active_club_record_mut(context)) {
            // A level is paid for once, when it is first raised to.
            team->put_at<records::U8>(2104, state_.a, "calculation");
            // Costs are added to what is already booked. Going from b level 1 to 3 adds only the
            // cost of level 3, not that of the level skipped, and closing again at the same level
            // adds nothing. Level a is stored without a booking here.
            std::int64_t booked = settings_i32(*team, kSettingsActual + 148);
            if (settings_u8(*team, 2105) < state_.b) {
                team->put_at<records::U8>(2105, state_.b, "calculation");
                booked += kServiceCostsB[state_.b];
            }
            if (settings_u8(*team, 2106) < state_.c) {
                team->put_at<records::U8>(2106, state_.c, "calculation");
                booked += kServiceCostsC[state_.c];
            }
            team->put_at<records::I32>(kSettingsActual + 148, static_cast<std::int32_t>(booked), "calculation");
        }
        return *close;
    }
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        // Turns the control of the event into a level, which is its position in the group, or into
        // nothing if it belongs to another group.
        const auto level_of = [&](std::span<const std::uint16_t> radios) -> std::optional<std::uint8_t> {
            for (std::size_t k = 0; k < radios.size(); ++k) {
                if (settings_is_control(d, item->control, radios[k])) return static_cast<std::uint8_t>(k);
            }
            return std::nullopt;
        };
        const auto* options = item->control < view.states.size() ? view.states[item->control].as<widget::Options>() : nullptr;
        const bool locked = options != nullptr && item->item < options->disabled.size() && options->disabled[item->item];
        if (!locked) {
            if (auto k = level_of(kRadiosA)) {
                state_.a = *k;
            } else if (auto b = level_of(kRadiosB)) {
                state_.b = *b;
                service_write_plan(context, state_);
            } else if (auto c = level_of(kRadiosC)) {
                state_.c = *c;
                service_write_plan(context, state_);
            }
        }
        // Runs for a locked button as well, so that the marks go back to the levels in the state
        // whatever the click did to the controls.
        refresh(context, view);
        return transition::Stay{};
    }
    // A click on a control that has an id only redraws, which sets the radio marks from the state
    // again.
    if (const auto* click = std::get_if<ev::Click>(&event); click && click->control < d.controls.size() && d.controls[click->control].id) {
        refresh(context, view);
    }
    return transition::Stay{};
}

}  // namespace qz::screens::kalkulation
