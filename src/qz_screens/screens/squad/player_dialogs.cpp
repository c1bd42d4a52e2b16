/*
 * Fills and answers five squad dialogs: a question, a notice, the release choice, the transfer
 * listing and the relations list. For each dialog an open function writes player data into the
 * view, mostly by filling "%s" placeholders of template texts, and an event function turns user
 * input into a transition that keeps the dialog up or closes it with an answer. The listing screen
 * remembers its player and mode between the two calls and changes the world itself on
 * confirmation. The release screen hands its choice back as a number, and the relations screen
 * rebuilds its list whenever its view is switched.
 */
#include "qz_screens/screens/squad/player_dialogs.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "qz_core/players/transfers.hpp"
#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_core/world/step_scale.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/squad/discipline.hpp"
#include "qz_screens/screens/squad/readers.hpp"
#include "qz_screens/screens/squad/squad.hpp"

namespace qz::screens::squad {
namespace {

// The dialogs() overrides return spans over these arrays, so the arrays need static storage; a
// span over a local array would dangle.
constexpr std::array<std::uint16_t, 1> kQuestionDialogs = {kQuestionDialog};
constexpr std::array<std::uint16_t, 1> kNoticeDialogs = {kNoticeDialog};
constexpr std::array<std::uint16_t, 1> kReleaseDialogs = {kReleaseDialog};
constexpr std::array<std::uint16_t, 1> kListingDialogs = {kListingDialog};
constexpr std::array<std::uint16_t, 1> kRelationsDialogs = {kRelationsDialog};

constexpr std::uint16_t kQuestionText = 4056;
constexpr std::uint16_t kNoticeText = 3704;
constexpr std::uint16_t kPlayerAnim = 1336;
// The three ids above name controls of a dialog template, whereas this one is a game text, fetched
// with game.text. Its %1, %2 and %3 stand for day, month and year.
constexpr std::uint16_t kEndDateText = 1997;

// Indexed by the low two bits of byte 608 of a player record, so the four entries cover every
// possible index.
constexpr std::array<const char*, 4> kGroupLetters = {"-", "B", "C", "D"};

const char* const kDialogsAccessor = "squad dialogs";

// The u16 argument of a request: the player.
std::optional<std::uint16_t> player_argument(const DialogArgs& args) {
    // Any other kind of argument gives nullopt, and the callers then skip the player's part of the
    // dialog.
    if (const auto* number = std::get_if<args::Number>(&args)) return number->number;
    return std::nullopt;
}

// A missing world and an unknown player both give an empty name, so a placeholder is still
// replaced and does not show as "%s".
std::string name_of_player(const SharedState& state, std::uint16_t player) {
    if (!state.world) return {};
    return lookups::player_name(*state.world, player).value_or(std::string());
}

// Reads the template and not the view. The template keeps its placeholders, so a text can be
// filled again for another player after the view's copy has been overwritten.
std::string own_text(const DialogTemplate& d, std::uint16_t id) {
    const auto i = screen::control_index(d, id);
    return i ? d.controls[*i].text : std::string();
}

// The control's template text with its first "%s" replaced by the player's name.
void name_in_text(const DialogTemplate& d, View& view, const SharedState& state, std::uint16_t id,
                  std::uint16_t player) {
    view.set_text(d, id, screen::replace_first(own_text(d, id), "%s", name_of_player(state, player)));
}

void play_player_anim(const DialogTemplate& d, View& view) {
    // A dialog without this control is left alone. Where it exists, the frame list is replaced and
    // playback starts again at the first frame.
    if (auto* anim = screen::control_state<widget::Anim>(d, view, kPlayerAnim)) {
        const auto frames = player_anim_frames();
        anim->frames.assign(frames.begin(), frames.end());
        anim->current = 0;
        anim->playing = true;
    }
}

void mark_option(const DialogTemplate& d, View& view, std::uint16_t id, bool chosen) {
    // Index 0 marks the control's first item and -1 marks none. The two listing options are
    // separate controls, so marking one does not clear the other and both have to be set together.
    if (auto* options = screen::control_state<widget::Options>(d, view, id)) options->selected = chosen ? 0 : -1;
}

bool clicked_on(const DialogTemplate& d, const UiEvent& event, std::uint16_t id) {
    const auto* click = std::get_if<ev::Click>(&event);
    // control_index gives an empty optional for an id the template lacks, and that never equals a
    // control position, so a missing control simply never counts as clicked.
    return click != nullptr && screen::control_index(d, id) == click->control;
}

std::optional<std::uint16_t> item_control_id(const DialogTemplate& d, const ev::Item& item) {
    // Events carry a control's position in the template, not its id. A position past the end, or a
    // control without an id, gives nullopt, which matches no id constant.
    return item.control < d.controls.size() ? d.controls[item.control].id : std::nullopt;
}

}  // namespace

std::array<std::uint16_t, 16> player_anim_frames() { return screen::kUpAndDownFrames; }

std::int32_t listing_steps(std::int64_t amount) {
    // The division drops the part below a full thousand: an amount of 212,900 is looked up on the
    // scale as 212.
    return qz::discipline::steps_for_amount(qz::discipline::listing_scale(), amount / 1000);
}

ListingSpin listing_spin(std::int64_t suggestion) {
    // A negative suggestion has no sensible range: the spin stands at 0 and cannot move.
    if (suggestion < 0) return {};
    // Dividing by 100 first turns the percentages into whole multiplications. A suggestion of
    // 250,050 has 2,500 hundreds, so the limits are the steps for 212,500 and 287,500, while the
    // value uses the full suggestion.
    const std::int64_t hundreds = suggestion / 100;
    return ListingSpin{listing_steps(suggestion), listing_steps(hundreds * 85), listing_steps(hundreds * 115)};
}

std::array<std::int64_t, 3> listing_suggestions(const ScreenContext& context, std::uint16_t player) {
    const SharedState& state = context.state;
    const BaseData* base = context.game.base().get();
    if (!state.world || !state.game || base == nullptr) return {};
    const World& world = *state.world;
    // Id 0 means no player here, and the upper check keeps the index below within the player
    // table.
    if (player == 0 || player >= world.players.size()) return {};
    const auto view = players::player_view(world, *base, player);
    if (!view) return {};
    const Player& p = world.players[player];
    const Date today = qz::calendar::current_date(*state.game);
    const std::uint8_t position = view->identity.position_class;
    const auto stars = world.globals.stars_a();
    // The range test must stand before the lookup, because it keeps the index into the star table
    // at 10 or less; a higher position class never counts as a star. The cast makes the entry
    // comparable with the unsigned person link.
    const bool star = position <= 10 && static_cast<std::uint16_t>(stars[position]) == p.person_link();
    const ValuationInput input = players::valuation_input(p, age_on(view->identity.birth_date, today), star ? 1 : 0);
    const PriceSuggestions s = base->rules.value.price_suggestions(input, view->contract.contract_years_left, today.month);
    // The order is a contract with kListingRows and with the confirm step: entries 0 and 1 belong
    // to the first option, entry 2 to the second.
    return {s.raised_price, s.term_amount, s.base_price};
}

// Question 305 ------------------------------------------------------------------------------

std::span<const std::uint16_t> PlayerQuestionScreen::dialogs() const { return kQuestionDialogs; }

void PlayerQuestionScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    // Without a player argument the template's text stays unfilled, but the animation still runs
    // and the dialog can still be answered.
    if (const auto player = player_argument(args)) name_in_text(d, view, context.state, kQuestionText, *player);
    play_player_anim(d, view);
    view.enable_all_targets(d);
}

Transition PlayerQuestionScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    return message_event_305(context.dialog_template, event);
}

// Notice 262 --------------------------------------------------------------------------------

std::span<const std::uint16_t> PlayerNoticeScreen::dialogs() const { return kNoticeDialogs; }

void PlayerNoticeScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto player = player_argument(args)) name_in_text(d, view, context.state, kNoticeText, *player);
    view.reset_anims(d);
    view.enable_all_targets(d);
}

Transition PlayerNoticeScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    return message_event_262(context.dialog_template, event);
}

// Release 205 -------------------------------------------------------------------------------

std::span<const std::uint16_t> ReleasePlayerScreen::dialogs() const { return kReleaseDialogs; }

void ReleasePlayerScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    SharedState& state = context.state;
    const auto player = player_argument(args);
    // The checks run from left to right, so the world is known to exist before its player table is
    // measured. An unusable argument leaves before any text is written.
    if (!player || *player == 0 || !state.world || *player >= state.world->players.size()) return;
    const World& world = *state.world;
    const Player& p = world.players[*player];
    const std::int32_t season_year = world.globals.season_year();
    // The signed year count can fall below zero; clamping it keeps the end date from lying before
    // the current season year and gives the severance rule no negative term.
    const std::int32_t years = std::max(contract_years_signed(p, season_year), 0);
    const std::uint64_t month = state.game ? qz::calendar::current_date(*state.game).month : 0;
    const BaseData* base = context.game.base().get();
    const std::int32_t severance =
        base != nullptr ? base->rules.contract.severance_pay(*player, p.value_thousands(), static_cast<std::int8_t>(years),
                                                             month, (p.flags_318() & 0x4000) != 0)
                        : 0;

    // The end date is day 30 of month 6 in the year the contract runs out. With season year 2000
    // and 2 years left the parts are 30, 6 and 2002.
    std::string end = screen::replace_first(context.game.text(kEndDateText), "%1", "30");
    end = screen::replace_first(std::move(end), "%2", "6");
    end = screen::replace_first(std::move(end), "%3", std::to_string(season_year + years));
    // This text holds two "%s". Replacing the first one at a time means the name must go in before
    // the date; swapping the two steps would swap them on screen.
    std::string names = screen::replace_first(own_text(d, kReleaseNameText), "%s", name_of_player(state, *player));
    view.set_text(d, kReleaseNameText, screen::replace_first(std::move(names), "%s", end));
    view.set_text(d, kReleasePayText,
                  screen::replace_first(own_text(d, kReleasePayText), "%s", money_text(context.game, severance)));
    // Nothing is preselected, since picking an item is what closes the dialog.
    if (auto* choice = screen::control_state<widget::Options>(d, view, kReleaseChoice)) choice->selected = -1;
    play_player_anim(d, view);
    view.enable_all_targets(d);
}

Transition ReleasePlayerScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto* item = std::get_if<ev::Item>(&event);
    // Clicks, ticking the box and items of other controls all keep the dialog open.
    if (item == nullptr || screen::control_index(d, kReleaseChoice) != item->control) return transition::Stay{};
    // The box is read at the moment an item is chosen, so a tick counts only if it was set before.
    const auto* check = screen::control_state<widget::Check>(d, view, kReleaseCheck);
    const std::uint64_t ticked = check != nullptr && check->checked ? 1 : 0;
    // The low bit carries the tick and the rest the item: item 1 with a tick gives 3, item 1
    // without gives 2.
    return transition::Close{answer::Choice{2 * std::uint64_t{item->item} + ticked}};
}

// Transfer listing 292 ----------------------------------------------------------------------

void refresh_listing_amounts(const DialogTemplate& dialog_template, View& view, const Game& game, std::uint8_t mode) {
    // The amounts are derived from the spins as they stand in the view, so the spins must be set
    // before this is called.
    const auto amounts = readers::listing_amounts(dialog_template, view);
    for (std::size_t k = 0; k < kListingRows.size(); ++k) {
        view.set_text(dialog_template, kListingRows[k].amount, money_text(game, amounts[k]));
    }
    mark_option(dialog_template, view, kListingFirstOption, mode == 0);
    mark_option(dialog_template, view, kListingSecondOption, mode == 1);
}

std::span<const std::uint16_t> TransferListingScreen::dialogs() const { return kListingDialogs; }

void TransferListingScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    const auto player = player_argument(args);
    if (!player) return;
    // The player and mode are kept for the later events; setting both here also drops what an
    // earlier opening left behind.
    player_ = *player;
    mode_ = 0;
    name_in_text(d, view, context.state, kListingName, player_);
    const auto suggestions = listing_suggestions(context, player_);
    for (std::size_t k = 0; k < kListingRows.size(); ++k) {
        const ListingRow& row = kListingRows[k];
        view.set_text(d, row.suggestion,
                      screen::replace_first(own_text(d, row.suggestion), "%s", money_text(context.game, suggestions[k])));
        if (widget::Range* spin = screen::range_of(d, view, row.spin)) {
            const ListingSpin s = listing_spin(suggestions[k]);
            spin->min = s.min;
            spin->max = s.max;
            spin->value = s.value;
        }
    }
    // Has to follow the loop, because the amounts shown are computed from the spin values just
    // written.
    refresh_listing_amounts(d, view, context.game, mode_);
    view.enable_all_targets(d);
}

Transition TransferListingScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        const auto id = item_control_id(d, *item);
        if (id == kListingFirstOption || id == kListingSecondOption) {
            // Mode and marks change together: the refresh below redraws both option marks from the
            // new mode. Items of other controls change nothing.
            mode_ = id == kListingFirstOption ? 0 : 1;
            refresh_listing_amounts(d, view, context.game, mode_);
        }
        return transition::Stay{};
    }
    // The spins' arrows, the slider's track and knob: the amounts follow the new values.
    if (std::holds_alternative<ev::SpinStep>(event) || std::holds_alternative<ev::Step>(event) ||
        std::holds_alternative<ev::SetValue>(event) || std::holds_alternative<ev::DragHandle>(event)) {
        refresh_listing_amounts(d, view, context.game, mode_);
        return transition::Stay{};
    }
    if (clicked_on(d, event, kListingCancel)) return transition::Close{answer::Cancel{}};
    if (clicked_on(d, event, kListingConfirm)) {
        // Read again from the view, so the amounts listed are the ones currently set on the spins.
        const auto amounts = readers::listing_amounts(d, view);
        if (context.state.world) {
            // A player already listed, or a full list, is simply not added.
            if (mode_ == 0) {
                // The flag runs opposite to the mode: mode 0 passes 1 with the first two amounts,
                // and mode 1 passes 0 with the third amount and a zero.
                qz::transfers::list_player_for_transfer(*context.state.world, player_, 1, amounts[0], amounts[1]);
            } else {
                qz::transfers::list_player_for_transfer(*context.state.world, player_, 0, amounts[2], 0);
            }
        }
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

// Relations 500 -----------------------------------------------------------------------------

void fill_relations_list(ScreenContext& context, View& view, std::uint8_t v) {
    SharedState& state = context.state;
    const ClubOverview* overview = discipline::current_club_overview(state);
    if (!state.world || overview == nullptr) return;
    const World& world = *state.world;
    const DialogTemplate& d = context.dialog_template;
    // The exclusive or flips the lowest bit of the id: view 0 shows text 4427 and view 1 shows
    // text 4426.
    view.set_text(d, kRelationsHeadline, context.game.text(static_cast<std::uint16_t>(4427 ^ v)));

    std::vector<std::uint16_t> squad;
    squad.reserve(overview->squad_contracts.size());
    for (const PlayerContractView& row : overview->squad_contracts) squad.push_back(row.person_link);
    const auto in_squad = [&](std::uint16_t id) {
        // 0 marks an empty link and is refused before the search, so an empty squad row cannot
        // match it.
        return id != 0 && std::find(squad.begin(), squad.end(), id) != squad.end();
    };
    // Byte offsets into the player record. The first is a single 16-bit link; the second begins
    // three consecutive ones, so view 1 reads 472, 474 and 476.
    const std::int64_t partner_at = v == 1 ? 484 : 486;
    const std::int64_t others_at = v == 1 ? 472 : 478;

    std::vector<std::string> rows;
    std::vector<std::optional<Rgb>> colours;
    std::vector<std::uint64_t> values;
    for (const std::uint16_t p : squad) {
        // Such a row is skipped before anything is appended, which keeps the three vectors below
        // equally long.
        if (p == 0 || p >= world.players.size()) continue;
        const Player& player = world.players[p];
        const auto word = [&](std::int64_t at) { return player.get_at<records::U16>(at, kDialogsAccessor); };
        const std::uint16_t partner = word(partner_at);
        std::string others;
        for (std::int64_t k = 0; k < 3; ++k) {
            const std::uint16_t id = word(others_at + 2 * k);
            if (!in_squad(id)) continue;
            // The comma goes in only once a name has been written, so skipped links leave no stray
            // separators.
            if (!others.empty()) others.push_back(',');
            others += name_of_player(state, id);
        }
        const std::uint8_t group = player.get_at<records::U8>(608, kDialogsAccessor) & 3;
        // A row has four columns parted by tabs: name, group letter, partner, and the other linked
        // players. A partner outside the squad shows as "-", while the last column may be empty.
        std::string row = name_of_player(state, p);
        row.push_back('\t');
        row += kGroupLetters[group];
        row.push_back('\t');
        row += in_squad(partner) ? name_of_player(state, partner) : std::string("-");
        row.push_back('\t');
        row += others;
        rows.push_back(std::move(row));
        colours.emplace_back(Rgb{0, 0, 0});
        values.push_back(p);
    }
    if (auto* list = screen::control_state<widget::List>(d, view, kRelationsList)) {
        list->items = std::move(rows);
        list->row_colours = std::move(colours);
        list->row_values = std::move(values);
        // Scroll position and selection referred to the previous rows, so both are reset with the
        // new content.
        list->first_row = 0;
        list->selected.reset();
    }
}

std::span<const std::uint16_t> SquadRelationsScreen::dialogs() const { return kRelationsDialogs; }

void SquadRelationsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    if (auto* choice = screen::control_state<widget::Options>(d, view, kRelationsChoice)) choice->selected = 0;
    // View 1 belongs to item 0 of the choice selected just above; the event handler uses the same
    // mapping, where any other item shows view 0.
    fill_relations_list(context, view, 1);
    view.enable_all_targets(d);
}

Transition SquadRelationsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (screen::control_index(d, kRelationsChoice) == item->control) fill_relations_list(context, view, item->item == 0 ? 1 : 0);
        return transition::Stay{};
    }
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        if (row->control < view.states.size()) {
            // Clearing the selection at once keeps the list for reading only: clicking a row
            // leaves no mark.
            if (auto* list = view.states[row->control].as<widget::List>()) list->selected.reset();
        }
        return transition::Stay{};
    }
    if (is_ok_click(d, event)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

}  // namespace qz::screens::squad
