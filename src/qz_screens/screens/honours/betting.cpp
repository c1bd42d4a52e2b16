/*
 * Runs the two betting dialogs: 410 takes season bets per country plus international ones, and 411
 * takes one slip of match tips per country. Both keep the country on show in slot_, which a click
 * on a flag changes and which decides where later input is written. Their events read the stored
 * bets afresh, change them and write them straight back, so closing has nothing left to save.
 * Stake controls count steps of a scale while the stored bets hold amounts, and a raise that the
 * private money cannot cover is cut down or taken back.
 */
#include "qz_screens/screens/honours/betting.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>

#include "qz_core/finances/betting.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/step_scale.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/honours/market.hpp"

namespace qz::screens::honours::betting {
namespace {

using screen::control_index;
using screen::control_state;
using qz::betting::BetSlip;
using qz::betting::BettingState;
using qz::betting::StakeRow;

constexpr std::array<std::uint16_t, 1> kSeasonDialogs = {410};
constexpr std::array<std::uint16_t, 1> kSlipDialogs = {411};
// First of ten consecutive frames for each country file number. File 5 and all higher ones use the
// last entry.
constexpr std::array<std::uint16_t, 6> kFlagPictures = {1526, 1546, 1536, 1556, 1566, 1526};

// Dialog 410: the four bets of a country (stake control, money text, combo).
struct BetRow {
    std::uint16_t stake;
    std::uint16_t text;
    std::uint16_t combo;
};
// The index in this array is also the index into the stakes of a country's StakeRow. The order is
// league club, second club bet, player and coach, as show_country fills them.
constexpr std::array<BetRow, 4> kCountryBets = {{{5148, 5150, 5149}, {5157, 5156, 5158}, {5160, 5159, 5161}, {5162, 5163, 5164}}};
// The four international bets: two club bets, two nation bets.
constexpr std::array<BetRow, 4> kWorldBets = {{{5237, 5234, 5236}, {5239, 5238, 5240}, {5242, 5241, 5243}, {5245, 5244, 5246}}};
// Its stake is trailer_stakes[0]; the international bets follow at 1 to 4.
constexpr BetRow kPositionBet{5165, 5166, 5167};

// Dialog 411.
constexpr std::uint16_t kRows = 5170;
constexpr std::uint16_t kRowsText = 5233;
constexpr std::uint16_t kCouponCost = 5168;
// This bet has no combo; its match is chosen with the boxes from kTipMarked on.
constexpr BetRow kMarkedBet{5171, 5235, 0};
constexpr std::uint16_t kMarkedTotal = 5169;
constexpr BetRow kPlayerBet{5184, 5183, 5187};
constexpr BetRow kNumberBet{5186, 5185, 5188};
constexpr BetRow kCoachBet{5162, 5163, 5164};
// Shown instead of the coach stake control when the slip's flag is 1.
constexpr std::uint16_t kFixedCoach = 5335;
// First of a run of consecutive ids, one per offered match; kMatchFigures starts a second run of
// the same kind.
constexpr std::uint16_t kMatchTexts = 5172;
constexpr std::uint16_t kMatchFigures = 5249;
// These ids are not consecutive, so they need a table. The three columns below are runs of eleven
// ids and are reached by adding the match index.
constexpr std::array<std::uint16_t, 11> kTipFour = {5189, 5190, 5232, 5191, 5192, 5193, 5194, 5195, 5196, 5197, 5198};
constexpr std::uint16_t kTipTwo = 5199;
constexpr std::uint16_t kTipOne = 5210;
constexpr std::uint16_t kTipMarked = 5221;

std::optional<std::size_t> betting_slot(const SharedState& state) { return market::manager_slot(state); }

// A slot is taken as proof that the world is loaded, since state.world is dereferenced without a
// further check. Without a slot the money is 0.
std::int64_t betting_money(const SharedState& state) {
    const auto slot = betting_slot(state);
    return slot ? state.world->managers[*slot].private_total() : 0;
}

// Does nothing when the dialog lacks the id or the view holds no state for it.
void betting_hidden(View& view, const DialogTemplate& d, std::uint16_t id, bool hidden) {
    if (const auto i = control_index(d, id); i && *i < view.states.size()) view.states[*i].hidden = hidden;
}

// Events carry a control's index, not its id. An index out of range and a control without an id
// both give an empty result, which matches none of the ids compared later.
std::optional<std::uint16_t> betting_id(const DialogTemplate& d, std::size_t index) {
    return index < d.controls.size() ? d.controls[index].id : std::nullopt;
}

// A control closes the dialog if it is a button with picture 1272 or if its id is 1.
bool betting_ok(const DialogTemplate& d, std::size_t index) {
    if (index >= d.controls.size()) return false;
    const auto* button = d.controls[index].kind.get<rch::ControlKind::Button>();
    return (button != nullptr && button->picture == 1272) || d.controls[index].id == std::optional<std::uint16_t>{1};
}

// These four events all mean that a stake or row control has moved; the new value is then read
// from the control's range, not from the event.
bool betting_value_event(const UiEvent& e) {
    return std::holds_alternative<ev::SpinStep>(e) || std::holds_alternative<ev::Step>(e) ||
           std::holds_alternative<ev::SliderTrack>(e) || std::holds_alternative<ev::SetValue>(e);
}

// The combo's selected position (0 without one).
std::size_t betting_selection(const View& view, std::size_t index) {
    if (index >= view.states.size()) return 0;
    const auto* combo = view.states[index].as<widget::Combo>();
    return combo != nullptr && combo->selected ? *combo->selected : 0;
}

// The range is checked before narrowing, because a cast alone would turn -1 into club 65535. An
// unknown club gives an empty name.
std::string betting_club(const World& world, std::uint16_t country, std::int32_t club) {
    if (club < 0 || club > 0xFFFF) return {};
    const Team* t = lookups::country_team(world, country, static_cast<std::uint16_t>(club));
    return t != nullptr ? t->name() : std::string();
}

std::uint16_t betting_country(const World& world, std::size_t slot) {
    return world.countries.country_at(static_cast<int>(slot));
}

// The stored index i shown as item i + 1 of a list of `count` candidates (0 when out of range).
std::size_t betting_item(std::int64_t stored, std::size_t count) {
    // With five candidates a stored 4 gives item 5, while -1 and 5 both give 0, the row for no
    // choice. The event handlers undo this by subtracting 1 from the selected item.
    return stored >= 0 && static_cast<std::uint64_t>(stored) < count ? static_cast<std::size_t>(stored) + 1 : 0;
}

// The limits are set before the value, so that the value is clamped to the new range and not to
// the previous one.
void betting_set_value(View& view, const DialogTemplate& d, std::uint16_t id, std::int32_t value, std::int32_t most) {
    if (auto* range = screen::range_of(d, view, id)) {
        range->min = 0;
        range->max = most;
        range->set_clamped(value);
    }
}

}  // namespace

void patch_dialogs(rch::DialogMap& dialogs) {
    // Each dialog gets the caption that set_caption fills on opening; a dialog missing from the
    // map is passed over.
    for (std::uint16_t n : {411, 410}) {
        if (auto it = dialogs.find(n); it != dialogs.end()) patches::insert_caption(it->second, kCaptionId, {});
    }
}

// The leading text, if given, takes row 0 and shifts the numbers by one: from 0 to 50 with a
// leading text, number 7 stands in row 8. Numbers are padded to two places.
std::vector<std::string> collect_number_texts(std::optional<std::string> leading, std::int16_t first,
                                              std::int16_t last) {
    std::vector<std::string> rows;
    if (leading) rows.push_back(std::move(*leading));
    // The counter is wider than the bounds, so the loop also ends when last is the largest 16-bit
    // value. If first is above last, no numbers are added.
    for (std::int32_t n = first; n <= last; ++n) rows.push_back(fmt::format("{:2}", n));
    return rows;
}

void set_caption(ScreenContext& context, View& view) {
    const HumanManager* human = context.state.game ? screen::current_human(*context.state.game) : nullptr;
    if (human == nullptr) return;
    // Each call fills the first placeholder still open, so title, first name and last name must be
    // put in in this order.
    std::string caption = screen::replace_first("%s %s %s", "%s", context.dialog_template.title);
    caption = screen::replace_first(std::move(caption), "%s", human->first_name);
    caption = screen::replace_first(std::move(caption), "%s", human->last_name);
    view.set_text(context.dialog_template, kCaptionId, std::move(caption));
}

// Shows a flag for each country taking part and loads its ten frames; the remaining flags are
// hidden. It does not choose which flag moves, so the callers follow it with select_flag through
// show_country or show_slip.
void set_country_flags(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    for (std::size_t i = 0; i < kCountrySlots; ++i) {
        const auto id = static_cast<std::uint16_t>(kFirstFlag + i);
        if (!context.state.world) {
            betting_hidden(view, d, id, true);
            continue;
        }
        const World& world = *context.state.world;
        // One country takes part in addition to the extra ones: with 2 extra countries, flags 0 to
        // 2 are shown.
        const bool takes_part = static_cast<std::int64_t>(i) < std::int64_t{world.globals.extra_country_count()} + 1;
        betting_hidden(view, d, id, !takes_part);
        if (!takes_part) continue;
        if (auto* anim = control_state<widget::Anim>(d, view, id)) {
            const std::uint8_t file = world.countries.country_file(betting_country(world, i));
            // File 1 starts at 1546, so its frames are 1546 to 1555. The minimum keeps a larger
            // file number inside the table.
            const std::uint16_t first = kFlagPictures[std::min<std::size_t>(file, kFlagPictures.size() - 1)];
            anim->frames.clear();
            for (std::uint16_t k = 0; k < 10; ++k) anim->frames.push_back(static_cast<std::uint16_t>(first + k));
            anim->current = 0;
            anim->clickable = true;
        }
    }
}

// Only the flag of the chosen country plays, which marks it as the current one; the others are
// stopped.
void select_flag(ScreenContext& context, View& view, std::size_t slot) {
    for (std::size_t i = 0; i < kCountrySlots; ++i) {
        if (auto* anim = control_state<widget::Anim>(context.dialog_template, view, static_cast<std::uint16_t>(kFirstFlag + i))) {
            anim->playing = i == slot;
        }
    }
}

// Without base data a default scale is used, so callers need no check of their own.
StepScale stake_scale(const Game& game) { return game.base() ? game.base()->rules.betting_scale : StepScale{}; }

// The control gets the amount converted to steps, while the text shows the amount itself. Callers
// that leave out the last argument get the default upper limit from the declaration.
void set_stake(ScreenContext& context, View& view, std::uint16_t control, std::uint16_t text, std::int64_t amount,
               std::int64_t most) {
    const StepScale scale = stake_scale(context.game);
    betting_set_value(view, context.dialog_template, control, ::qz::discipline::steps_for_amount(scale, amount),
                      ::qz::discipline::steps_for_amount(scale, most));
    view.set_text(context.dialog_template, text, money_text(context.game, amount));
}

// The list is replaced as a whole, so the scroll position goes back to the top; an old first row
// could lie beyond the end of a shorter list. Item 0 is the row for no choice unless the combo is
// locked to one entry.
void set_combo_items(ScreenContext& context, View& view, std::uint16_t combo, std::vector<std::string> items,
                     std::size_t selected, bool locked) {
    if (auto* c = control_state<widget::Combo>(context.dialog_template, view, combo)) {
        c->items = std::move(items);
        c->selected = selected;
        c->locked = locked;
        c->first_row = 0;
    }
}

// An id with the top bit set means a manager, and its complement is the record number: 0xFFFF is
// record 0 and 0xFFFE is record 1. Other ids are looked up as persons, and 0 stands for nobody.
std::string person_label(const SharedState& state, std::uint16_t id) {
    if (!state.game || !state.world || id == 0) return {};
    const World& world = *state.world;
    if ((id & 0x8000) != 0) {
        const auto record = static_cast<std::uint16_t>(~id);
        if (record >= world.managers.size()) return {};
        const Manager& m = world.managers[record];
        return fmt::format("{} {}", m.first_name(), m.last_name());
    }
    return lookups::person_name(world, id);
}

// Steps down one at a time until the amount fits the limit. If not even one step fits the result
// is 0, and a negative input also becomes 0.
std::int32_t fitting_steps(const StepScale& scale, std::int32_t v, std::int64_t limit) {
    while (v > 0 && ::qz::discipline::amount_for_steps(scale, v) > limit) --v;
    return std::max(v, 0);
}

// Dialog 410.

std::span<const std::uint16_t> SeasonBetsScreen::dialogs() const { return kSeasonDialogs; }

// The part that belongs to a country is filled by show_country, which a flag click calls again.
// The position bet and the international bets do not depend on the flag and are filled only here.
void SeasonBetsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    set_caption(context, view);
    set_country_flags(context, view);
    show_country(context, view, 0);
    view.set_text(d, kPrivateMoney, money_text(game, betting_money(context.state)));
    if (context.state.world) {
        const World& world = *context.state.world;
        const auto slot = betting_slot(context.state);
        // Without a manager slot an empty state is shown, so the lists and offers still appear.
        const BettingState st = slot ? qz::betting::load_state(world, *slot) : BettingState{};
        set_stake(context, view, kPositionBet.stake, kPositionBet.text, st.trailer_stakes[0]);
        std::vector<std::string> positions{game.text(kNoChoiceText)};
        if (slot) {
            // Entry k is the quote for position k + 1, and the row for no choice comes first, so
            // the item number equals the position.
            const auto quotes = qz::betting::results_history(world, *slot);
            for (std::size_t k = 0; k < quotes.size(); ++k) {
                positions.push_back(fmt::format("{:2}\t{}", k + 1, qz::betting::format_quote(static_cast<std::int16_t>(quotes[k]))));
            }
        }
        // The position is stored counting from 1, so it serves directly as the item number, unlike
        // the other bets, which store an index from 0. Position 3 selects item 3, and -1 selects
        // item 0.
        const std::int16_t position = st.trailer_values[1];
        const std::size_t chosen = position >= 0 && static_cast<std::size_t>(position) < positions.size() ? static_cast<std::size_t>(position) : 0;
        set_combo_items(context, view, kPositionBet.combo, std::move(positions), chosen, false);

        const std::uint16_t year = world.globals.season_year();
        // The first two bets are offered in every season, the third when the year leaves 3 on
        // division by 4 and the fourth when it leaves 1: 2003 has the third, 2005 the fourth.
        const std::array<bool, 4> offered = {true, true, year % 4 == 3, year % 4 == 1};
        // Listed in the order of kWorldBets. The last one is kept unsigned and is read as signed
        // here, so that 0xFFFF means -1, no choice.
        const std::array<std::int64_t, 4> stored = {st.trailer_values[2], st.trailer_values[3], st.trailer_values[4],
                                                    static_cast<std::int16_t>(st.trailer_last)};
        // The international offers are read from the list of slot 0, whichever country is on show.
        const auto offers = qz::betting::match_list(world, 0);
        for (std::size_t b = 0; b < kWorldBets.size(); ++b) {
            const BetRow& row = kWorldBets[b];
            betting_hidden(view, d, row.stake, !offered[b]);
            betting_hidden(view, d, row.combo, !offered[b]);
            if (!offered[b]) {
                // A bet that is not offered loses its controls, and its money text is blanked so
                // that no old amount remains.
                view.set_text(d, row.text, " ");
                continue;
            }
            set_stake(context, view, row.stake, row.text, st.trailer_stakes[b + 1]);
            std::vector<std::string> items{game.text(kNoChoiceText)};
            if (offers) {
                // The first two bets list clubs with their country, the other two list nations by
                // number; without base data the nation names stay empty.
                if (b < 2) {
                    for (const auto& e : b == 0 ? offers->first_rows : offers->second_rows) {
                        items.push_back(fmt::format("{}\t{}", betting_club(world, e.a, e.b), qz::betting::format_quote(e.c)));
                    }
                } else {
                    for (const auto& e : b == 2 ? offers->first_pairs : offers->second_pairs) {
                        const std::string nation =
                            game.base() ? std::string(game.base()->nation_name(static_cast<std::uint16_t>(e.first))) : std::string();
                        items.push_back(fmt::format("{}\t{}", nation, qz::betting::format_quote(e.second)));
                    }
                }
            }
            // The count is taken before the list is moved away, and it leaves out the row for no
            // choice.
            const std::size_t count = items.size() - 1;
            set_combo_items(context, view, row.combo, std::move(items), betting_item(stored[b], count), false);
        }
        const auto texts = world.countries.texts();
        view.set_text(d, 6284, texts[0]);
        view.set_text(d, 6285, texts[1]);
    }
    view.enable_all_targets(d);
}

// Refills the four country bets for slot c. c must be below kCountrySlots because it indexes the
// state's rows unchecked; open passes 0 and event passes a flag's offset.
void SeasonBetsScreen::show_country(ScreenContext& context, View& view, std::size_t c) {
    select_flag(context, view, c);
    // From here on event writes changed country bets to this slot, so it must change together with
    // the flag on show.
    slot_ = c;
    if (!context.state.world) return;
    const World& world = *context.state.world;
    const Game& game = context.game;
    const auto slot = betting_slot(context.state);
    const BettingState st = slot ? qz::betting::load_state(world, *slot) : BettingState{};
    // Without offers the defaults stand in, and the combos then hold little more than the row for
    // no choice.
    const qz::betting::MatchList offers = qz::betting::match_list(world, c).value_or(qz::betting::MatchList{});
    const StakeRow& row = st.rows[c];
    for (std::size_t b = 0; b < kCountryBets.size(); ++b) {
        set_stake(context, view, kCountryBets[b].stake, kCountryBets[b].text, row.stakes[b]);
    }
    const std::uint16_t country = betting_country(world, c);
    std::vector<std::string> league{game.text(kNoChoiceText)};
    std::size_t league_choice = 0;
    if (const auto block = league_blocks::league_block(world, country, 0)) {
        for (int s = 0; s < block->team_count(); ++s) {
            const std::uint16_t club = block->team_at(s);
            // Only the first 24 places have a quote in the records; a team beyond them is listed
            // with quote 0.
            const std::int32_t quote = s < 24 ? static_cast<std::int16_t>(offers.records[static_cast<std::size_t>(s)]) : 0;
            league.push_back(fmt::format("{}\t{}", betting_club(world, country, club), qz::betting::format_quote(quote)));
            // The league bet is stored as a club number, not as a place in the list, so the item
            // has to be found by comparing. The first match wins, and without a match no choice is
            // shown.
            if (league_choice == 0 && static_cast<std::int16_t>(row.values[0]) == static_cast<std::int16_t>(club)) {
                league_choice = static_cast<std::size_t>(s) + 1;
            }
        }
    }
    set_combo_items(context, view, kCountryBets[0].combo, std::move(league), league_choice, false);

    std::vector<std::string> clubs{game.text(kNoChoiceText)};
    for (const auto& p : offers.pairs) {
        clubs.push_back(fmt::format("{}\t{}", betting_club(world, country, p.first), qz::betting::format_quote(p.second)));
    }
    const std::size_t club_count = clubs.size() - 1;
    // The second and third bets store an index into the offers, so the item follows from it by
    // adding 1, without a search.
    set_combo_items(context, view, kCountryBets[1].combo, std::move(clubs),
                    betting_item(static_cast<std::int16_t>(row.values[1]), club_count), false);

    std::vector<std::string> players{game.text(kNoChoiceText)};
    for (const auto& t : offers.triples) {
        players.push_back(fmt::format("{}\t{}", lookups::joined_name(world, t.first, t.second),
                                      qz::betting::format_quote(static_cast<std::int32_t>(t.third))));
    }
    const std::size_t player_count = players.size() - 1;
    set_combo_items(context, view, kCountryBets[2].combo, std::move(players),
                    betting_item(static_cast<std::int16_t>(row.values[2]), player_count), false);

    std::vector<std::string> coaches{game.text(kNoChoiceText)};
    std::size_t coach_choice = 0;
    for (std::size_t k = 0; k < offers.quads.size(); ++k) {
        const auto& q = offers.quads[k].values;
        coaches.push_back(fmt::format("{}\t{}", person_label(context.state, q[2]), qz::betting::format_quote(q[3])));
        // The coach bet is stored as a person id, q[2], and is found again by that id and not by
        // its place in the list.
        if (coach_choice == 0 && q[2] == row.values[3]) coach_choice = k + 1;
    }
    set_combo_items(context, view, kCountryBets[3].combo, std::move(coaches), coach_choice, false);
}

// Handles closing and flags first, since they need no manager, then a choice in a combo, then a
// moved stake. Each change loads the whole state, alters one bet and stores the whole state again.
Transition SeasonBetsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* click = std::get_if<ev::Click>(&event)) {
        return betting_ok(d, click->control) ? Transition{transition::Close{answer::Done{}}} : Transition{transition::Stay{}};
    }
    if (const auto* flag = std::get_if<ev::ControlClick>(&event)) {
        const auto id = betting_id(d, flag->control);
        // The flags have consecutive ids, so the distance from kFirstFlag is the country slot.
        if (id && *id >= kFirstFlag && *id < kFirstFlag + kCountrySlots) show_country(context, view, *id - kFirstFlag);
        return transition::Stay{};
    }
    const auto slot = betting_slot(context.state);
    if (!slot) return transition::Stay{};
    World& world = *context.state.world;
    BettingState st = qz::betting::load_state(world, *slot);
    // This refers into st, so storing st also saves what is changed through row.
    StakeRow& row = st.rows[slot_];
    if (const auto* pick = std::get_if<ev::Row>(&event)) {
        const auto id = betting_id(d, pick->control);
        if (!id) return transition::Stay{};
        const std::size_t s = betting_selection(view, pick->control);
        // Item 0 becomes -1, the stored mark for no choice, and item 1 becomes index 0.
        const std::int64_t i = static_cast<std::int64_t>(s) - 1;
        // Narrows to 16 bits with the sign kept in the pattern, so -1 is stored as 0xFFFF and
        // reads back as -1 through int16.
        const auto word = [](std::int64_t v) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(v)); };
        if (*id == kWorldBets[0].combo) {
            st.trailer_values[2] = static_cast<std::int16_t>(i);
        } else if (*id == kWorldBets[1].combo) {
            st.trailer_values[3] = static_cast<std::int16_t>(i);
        } else if (*id == kWorldBets[2].combo) {
            st.trailer_values[4] = static_cast<std::int16_t>(i);
        } else if (*id == kWorldBets[3].combo) {
            st.trailer_last = word(i);
        } else if (*id == kCountryBets[0].combo) {
            const auto block = league_blocks::league_block(world, betting_country(world, slot_), 0);
            // Stores the team number at that place, which is what show_country compares when it
            // looks for the selected item.
            row.values[0] = i >= 0 && block ? block->team_at(static_cast<int>(i)) : word(-1);
        } else if (*id == kCountryBets[1].combo) {
            row.values[1] = word(i);
        } else if (*id == kCountryBets[2].combo) {
            row.values[2] = word(i);
        } else if (*id == kCountryBets[3].combo) {
            // The offers are read again here because the combo holds only texts; the selected item
            // leads back to the id and quote behind them.
            const auto offers = qz::betting::match_list(world, slot_);
            if (offers && i >= 0 && static_cast<std::size_t>(i) < offers->quads.size()) {
                const auto& q = offers->quads[static_cast<std::size_t>(i)].values;
                row.values[3] = q[2];
                // The quote is kept beside the coach's id, as it stood when the bet was chosen.
                if (q[2] != 0) row.values[4] = q[3];
            } else {
                row.values[3] = word(-1);
                row.values[4] = 0;
            }
        } else if (*id == kPositionBet.combo) {
            // Stores the item number itself, which is the position counted from 1; -1 marks no
            // choice.
            st.trailer_values[1] = s == 0 ? std::int16_t{-1} : static_cast<std::int16_t>(s);
            const Manager& m = world.managers[*slot];
            // The position is stored with the manager's club and country at the moment of
            // choosing, so the record also says which club the bet was placed for.
            st.trailer_first = m.club_number();
            st.trailer_values[0] = static_cast<std::int16_t>(m.club_country());
        } else {
            return transition::Stay{};
        }
        // All known combos end in this one store; an unknown one has already returned above
        // without writing.
        qz::betting::store_header(world, *slot, st);
        return transition::Stay{};
    }
    if (!betting_value_event(event)) return transition::Stay{};
    const std::size_t index = events::control(event);
    const auto id = betting_id(d, index);
    if (!id) return transition::Stay{};
    // The searches below point this at the stored stake that belongs to the moved control. If it
    // stays null, the control is not a stake and nothing is changed.
    std::uint32_t* stake = nullptr;
    std::uint16_t text = 0;
    for (std::size_t b = 0; b < kCountryBets.size(); ++b) {
        if (*id == kCountryBets[b].stake) {
            stake = &row.stakes[b];
            text = kCountryBets[b].text;
        }
    }
    for (std::size_t b = 0; b < kWorldBets.size(); ++b) {
        if (*id == kWorldBets[b].stake) {
            stake = &st.trailer_stakes[b + 1];
            text = kWorldBets[b].text;
        }
    }
    if (*id == kPositionBet.stake) {
        stake = &st.trailer_stakes[0];
        text = kPositionBet.text;
    }
    widget::Range* range = screen::range_of(view, index);
    if (stake == nullptr) return transition::Stay{};
    const StepScale scale = stake_scale(context.game);
    const std::int64_t old = static_cast<std::int32_t>(*stake);
    // The old stake of this bet is added back below, because the new amount replaces it. With 200
    // left and an old stake of 100, the new one may go up to 300.
    const std::int64_t remaining = st.remaining_stake(betting_money(context.state));
    std::int32_t v = range != nullptr ? range->value : 0;
    std::int32_t amount = ::qz::discipline::amount_for_steps(scale, v);
    if (amount > remaining + old) {
        // A raise that does not fit goes down to the largest step that does.
        v = fitting_steps(scale, v, remaining + old);
        amount = ::qz::discipline::amount_for_steps(scale, v);
        // Puts the control back to the reduced step, so that it agrees with the stored amount.
        if (range != nullptr) range->set_clamped(v);
    }
    *stake = static_cast<std::uint32_t>(amount);
    qz::betting::store_header(world, *slot, st);
    view.set_text(d, text, money_text(context.game, amount));
    return transition::Stay{};
}

// Dialog 411.

std::span<const std::uint16_t> BetSlipsScreen::dialogs() const { return kSlipDialogs; }

namespace {

// The match index must be below 11, the length of kTipFour. Bits 4, 2 and 1 are the three tip
// columns, and 8 is the marked match.
std::uint16_t betting_tip_box(std::size_t match, std::uint8_t bit) {
    switch (bit) {
        case 4: return kTipFour[match];
        case 2: return static_cast<std::uint16_t>(kTipTwo + match);
        case 1: return static_cast<std::uint16_t>(kTipOne + match);
        default: return static_cast<std::uint16_t>(kTipMarked + match);
    }
}

// The match and bit value of a tip or marked-match box.
std::optional<std::pair<std::size_t, std::uint8_t>> betting_box_of(std::uint16_t id) {
    // Tries each match and column through betting_tip_box, so the ids are defined in one place and
    // both directions agree. For example, 5211 is match 1 with bit 1.
    for (std::size_t j = 0; j < kTipFour.size(); ++j) {
        for (std::uint8_t bit : {4, 2, 1, 8}) {
            if (betting_tip_box(j, bit) == id) return std::pair{j, bit};
        }
    }
    return std::nullopt;
}

// Every stake of the human's slips: the core's total stake and the number bets, which it leaves
// out but which are paid from the same private money.
std::int64_t betting_all_stakes(const World& world, std::size_t slot) {
    std::int64_t total = qz::betting::total_stake(world, slot);
    // Adds the number bet of each slip, whichever country is on show, because all slips draw on
    // the same money.
    for (int s = 0; s < qz::betting::kSlips; ++s) total += qz::betting::slip(world, slot, s).slip_value;
    return total;
}

// Refreshes all amounts together, because a changed box can alter both the cost of the
// combinations and the total for marked matches.
void betting_slip_texts(ScreenContext& context, View& view, const BetSlip& slip) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    view.set_text(d, kRowsText, fmt::format("{} x", slip.per_combination));
    view.set_text(d, kCouponCost, money_text(game, slip.combinations()));
    view.set_text(d, kMarkedBet.text, money_text(game, slip.per_marked));
    // One factor is widened before multiplying, so the product cannot overflow 32 bits.
    view.set_text(d, kMarkedTotal, money_text(game, std::int64_t{slip.per_marked} * slip.marked_matches()));
    view.set_text(d, kPlayerBet.text, money_text(game, slip.fixed_a));
    view.set_text(d, kNumberBet.text, money_text(game, slip.slip_value));
    view.set_text(d, kCoachBet.text, money_text(game, slip.fixed_b));
}

// Sets each box from the stored bits and not only the one clicked, since marking a match clears
// the others and a tip that is too dear is taken back.
void betting_slip_boxes(ScreenContext& context, View& view, const BetSlip& slip) {
    for (std::size_t j = 0; j < slip.matches.size(); ++j) {
        for (std::uint8_t bit : {4, 2, 1, 8}) {
            if (auto* check = control_state<widget::Check>(context.dialog_template, view, betting_tip_box(j, bit))) {
                check->checked = (slip.matches[j] & bit) != 0;
            }
        }
    }
}

}  // namespace

void BetSlipsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    set_caption(context, view);
    set_country_flags(context, view);
    view.set_text(context.dialog_template, kPrivateMoney, money_text(context.game, betting_money(context.state)));
    show_slip(context, view, 0);
    view.enable_all_targets(context.dialog_template);
}

// Loads the slip of slot k into the controls. event calls it again on a flag click, so whatever
// depends on the country must be set here and not in open.
void BetSlipsScreen::show_slip(ScreenContext& context, View& view, std::size_t k) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    select_flag(context, view, k);
    slot_ = k;
    if (!context.state.world) return;
    const World& world = *context.state.world;
    const auto slot = betting_slot(context.state);
    const BetSlip slip = slot ? qz::betting::slip(world, *slot, static_cast<int>(k)) : BetSlip{};
    const qz::betting::AccountFigures offers = qz::betting::account_figures(world, k).value_or(qz::betting::AccountFigures{});
    const StepScale scale = stake_scale(game);
    // The rows are a plain number from 0 to 10, not steps of the stake scale as in the other
    // controls.
    betting_set_value(view, d, kRows, std::clamp<std::int32_t>(slip.per_combination, 0, 10), 10);
    betting_set_value(view, d, kMarkedBet.stake, ::qz::discipline::steps_for_amount(scale, slip.per_marked),
                      ::qz::discipline::steps_for_amount(scale, kMarkedStakeMost));
    const std::int32_t most = ::qz::discipline::steps_for_amount(scale, kSeasonStakeMost);
    betting_set_value(view, d, kPlayerBet.stake, ::qz::discipline::steps_for_amount(scale, slip.fixed_a), most);
    betting_set_value(view, d, kNumberBet.stake, ::qz::discipline::steps_for_amount(scale, slip.slip_value), most);
    betting_set_value(view, d, kCoachBet.stake, ::qz::discipline::steps_for_amount(scale, slip.fixed_b), most);
    betting_slip_texts(context, view, slip);

    std::vector<std::string> players{game.text(kNoSlipChoiceText)};
    for (const auto& t : offers.triples) {
        players.push_back(fmt::format("{}\t({})", lookups::joined_name(world, t.first, t.second),
                                      qz::betting::format_quote(static_cast<std::int32_t>(t.third))));
    }
    // Read as signed, so the stored 0xFFFF becomes -1 and selects item 0.
    const auto player = static_cast<std::int16_t>(slip.value0);
    set_combo_items(context, view, kPlayerBet.combo, std::move(players), player < 0 ? 0 : static_cast<std::size_t>(player) + 1, false);
    const std::int16_t number = slip.values[0];
    // The list holds the numbers 0 to 50 after the row for no choice, so a stored 7 selects item
    // 8.
    set_combo_items(context, view, kNumberBet.combo, collect_number_texts(game.text(kNoSlipChoiceText), 0, 50),
                    number < 0 ? 0 : static_cast<std::size_t>(number) + 1, false);

    // Read as unsigned, because person_label tests the top bit and the offers hold unsigned ids.
    const auto coach = static_cast<std::uint16_t>(slip.values[1]);
    // With flag 1 the coach is fixed: the combo is locked to his name alone, and the stake control
    // gives way to the fixed mark. The other branch must undo both, as the next country's slip may
    // be free.
    if (slip.flag == 1) {
        set_combo_items(context, view, kCoachBet.combo, {person_label(context.state, coach)}, 0, true);
        betting_hidden(view, d, kFixedCoach, false);
        betting_hidden(view, d, kCoachBet.stake, true);
    } else {
        std::vector<std::string> coaches{game.text(kNoSlipChoiceText)};
        std::size_t chosen = 0;
        for (std::size_t q = 0; q < offers.quads.size(); ++q) {
            const auto& v = offers.quads[q].values;
            coaches.push_back(fmt::format("{} ({})", person_label(context.state, v[2]), qz::betting::format_quote(v[3])));
            // On a slip a coach id of 0 means no choice, so it must not match an offer whose id is
            // 0.
            if (chosen == 0 && coach != 0 && v[2] == coach) chosen = q + 1;
        }
        set_combo_items(context, view, kCoachBet.combo, std::move(coaches), chosen, false);
        betting_hidden(view, d, kFixedCoach, true);
        betting_hidden(view, d, kCoachBet.stake, false);
    }
    for (std::size_t i = 0; i < offers.rows.size(); ++i) {
        const auto& r = offers.rows[i];
        view.set_text(d, static_cast<std::uint16_t>(kMatchTexts + i),
                      fmt::format("{} - {}", betting_club(world, r.a, r.b), betting_club(world, r.c, r.d)));
        // Integer division drops the last digit: 57 is shown as 5.
        view.set_text(d, static_cast<std::uint16_t>(kMatchFigures + i), std::to_string(r.e / 10));
    }
    betting_slip_boxes(context, view, slip);
}

// Works like the handler of the other dialog, but on one slip. Tips, rows and marked matches are
// stored first and taken back if too dear, while the three season stakes are cut to fit before
// they are stored.
Transition BetSlipsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* click = std::get_if<ev::Click>(&event)) {
        return betting_ok(d, click->control) ? Transition{transition::Close{answer::Done{}}} : Transition{transition::Stay{}};
    }
    if (const auto* flag = std::get_if<ev::ControlClick>(&event)) {
        const auto id = betting_id(d, flag->control);
        if (id && *id >= kFirstFlag && *id < kFirstFlag + kCountrySlots) show_slip(context, view, *id - kFirstFlag);
        return transition::Stay{};
    }
    const auto slot = betting_slot(context.state);
    if (!slot) return transition::Stay{};
    World& world = *context.state.world;
    const int k = static_cast<int>(slot_);
    BetSlip slip = qz::betting::slip(world, *slot, k);
    const std::int64_t money = betting_money(context.state);
    // The stakes are summed from the world, not from the local slip, so a change must be stored
    // before this can judge it.
    const auto over_budget = [&] { return money < betting_all_stakes(world, *slot); };
    const auto store = [&] { qz::betting::store_slip(world, *slot, k, slip); };
    const StepScale scale = stake_scale(context.game);

    if (const auto* pick = std::get_if<ev::Row>(&event)) {
        const auto id = betting_id(d, pick->control);
        const std::int64_t i = static_cast<std::int64_t>(betting_selection(view, pick->control)) - 1;
        // The id is optional here; a control without one equals none of these and falls through to
        // the branch that stores nothing.
        if (id == kPlayerBet.combo) {
            slip.value0 = static_cast<std::uint16_t>(static_cast<std::int16_t>(i));
        } else if (id == kNumberBet.combo) {
            slip.values[0] = static_cast<std::int16_t>(i);
        } else if (id == kCoachBet.combo) {
            // A fixed coach stays as he is, even if the locked combo reports a row.
            if (slip.flag != 1) {
                const auto offers = qz::betting::account_figures(world, slot_);
                if (offers && i >= 0 && static_cast<std::size_t>(i) < offers->quads.size()) {
                    const auto& q = offers->quads[static_cast<std::size_t>(i)].values;
                    // The coach's id and quote are copied with the offer's other two values, so
                    // the slip does not need the offer list later on.
                    slip.values[1] = static_cast<std::int16_t>(q[2]);
                    slip.values[2] = static_cast<std::int16_t>(q[3]);
                    slip.values[3] = static_cast<std::int16_t>(q[0]);
                    slip.values[4] = static_cast<std::int16_t>(q[1]);
                } else {
                    slip.values[1] = 0;
                }
            }
        } else {
            return transition::Stay{};
        }
        store();
        return transition::Stay{};
    }
    if (const auto* toggle = std::get_if<ev::CheckToggle>(&event)) {
        const auto id = betting_id(d, toggle->control);
        const auto box = id ? betting_box_of(*id) : std::nullopt;
        const auto* check = toggle->control < view.states.size() ? view.states[toggle->control].as<widget::Check>() : nullptr;
        if (!box || check == nullptr) return transition::Stay{};
        const auto [j, bit] = *box;
        // Kept so that the match can be put back if the new tip costs too much.
        const std::uint8_t before = slip.matches[j];
        if (check->checked) {
            if (bit == 8) {
                // Only one match can be marked at a time, so the mark is removed from all of them
                // before it is set on this one.
                for (auto& m : slip.matches) m = static_cast<std::uint8_t>(m & ~8u);
            }
            slip.matches[j] = static_cast<std::uint8_t>(slip.matches[j] | bit);
            store();
            // The check comes after the store because it counts stored stakes; a tip that exceeds
            // the money is removed and the slip stored a second time.
            if (over_budget()) {
                slip.matches[j] = static_cast<std::uint8_t>(before & ~bit);
                store();
            }
        } else {
            // Taking a tip away is not checked against the money, since it is not a raise.
            slip.matches[j] = static_cast<std::uint8_t>(slip.matches[j] & ~bit);
            store();
        }
        betting_slip_boxes(context, view, slip);
        betting_slip_texts(context, view, slip);
        return transition::Stay{};
    }
    if (!betting_value_event(event)) return transition::Stay{};
    const std::size_t index = events::control(event);
    const auto id = betting_id(d, index);
    widget::Range* range = screen::range_of(view, index);
    const std::int32_t v = range != nullptr ? range->value : 0;
    if (id == kRows) {
        const std::int16_t old = slip.per_combination;
        slip.per_combination = static_cast<std::int16_t>(v);
        store();
        // Only a raise is checked. Lowering the rows is accepted even while the stakes exceed the
        // money, so the player can always work back towards his budget.
        if (v > old && over_budget()) {
            slip.per_combination = old;
            store();
            betting_set_value(view, d, kRows, old, 10);
            return transition::Stay{};
        }
    } else if (id == kMarkedBet.stake) {
        const std::int32_t old = slip.per_marked;
        slip.per_marked = ::qz::discipline::amount_for_steps(scale, v);
        store();
        // Compares amounts and not steps; a raise that does not fit goes back to the old stake in
        // full, not to the largest step that would fit.
        if (slip.per_marked > old && over_budget()) {
            slip.per_marked = old;
            store();
            betting_set_value(view, d, kMarkedBet.stake, ::qz::discipline::steps_for_amount(scale, old),
                              ::qz::discipline::steps_for_amount(scale, kMarkedStakeMost));
            return transition::Stay{};
        }
    } else if (id == kPlayerBet.stake || id == kNumberBet.stake || id == kCoachBet.stake) {
        // The three bets follow the same rule, so the code below works through a pointer to the
        // stake that was moved.
        std::int32_t* stake = id == kPlayerBet.stake ? &slip.fixed_a : id == kNumberBet.stake ? &slip.slip_value : &slip.fixed_b;
        // Each raise is held to what every stake, of whatever kind, leaves of the private money.
        const std::int64_t remaining =
            std::clamp<std::int64_t>(money - betting_all_stakes(world, *slot), 0, qz::betting::kStakeLimit);
        // This stake is already part of the sum, so it is added back. With money 1000, stakes of
        // 900 and 300 of them here, 100 remains and the limit is 400. If the stakes already exceed
        // the money, the limit is the present stake.
        const std::int64_t limit = *stake + remaining;
        std::int32_t steps = v;
        std::int32_t amount = ::qz::discipline::amount_for_steps(scale, steps);
        if (amount > limit) {
            steps = fitting_steps(scale, steps, limit);
            amount = ::qz::discipline::amount_for_steps(scale, steps);
            // The control is moved only when the amount was cut; otherwise it already shows the
            // right step.
            betting_set_value(view, d, *id, steps, ::qz::discipline::steps_for_amount(scale, kSeasonStakeMost));
        }
        *stake = amount;
        store();
    } else {
        return transition::Stay{};
    }
    // Reached after an accepted change or a cut stake. The branches that take a change back return
    // earlier, because the texts on show still fit the old slip.
    betting_slip_texts(context, view, slip);
    return transition::Stay{};
}

}  // namespace qz::screens::honours::betting
