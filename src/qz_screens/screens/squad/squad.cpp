/*
 * Builds the text rows of the squad dialogs, handles their pop-up and message events, and works
 * out and extends player contracts. Rows come from the club overview, whose lists of identities,
 * contracts and summaries share one row index but may differ in length, so each is checked on its
 * own; the contract row's person_link leads on to the player record in the World. A right click
 * goes through show_info_popup, and the event after it through close_info_popup. An extension
 * offer runs from contract_terms through club_contract_context to the contract rules, and
 * extend_contract writes the new end year to the World and the overview.
 */
#include "qz_screens/screens/squad/squad.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "qz_core/cycle/season.hpp"
#include "qz_core/finances/stadium.hpp"
#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_screens/host/decimals.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/squad/discipline.hpp"

namespace qz::screens::squad {

namespace {

constexpr std::uint16_t kValueNotShownText = 2487;
// The ages of the standard cells without a running game are those at the start of this season.
constexpr std::int32_t kSquadCellsYear = 2025;

struct SquadPatch {
    std::uint16_t dialog;
    bool titled;  // the caption shows the dialog's title; else it starts empty
    bool popup;   // the pop-up list 9950 is appended
};
// Dialogs 216 and 217 are missing here because they have patch functions of their own; listing
// them as well would give them a second caption and pop-up when all the patches run.
constexpr std::array<SquadPatch, 8> kSquadPatches{{
    {500, true, false},
    {92, false, true},
    {292, true, false},
    {205, true, false},
    {219, false, true},
    {300, false, false},
    {305, true, false},
    {262, true, false},
}};

DialogControl squad_popup_control() {
    DialogControl popup;
    popup.kind.payload = rch::ControlKind::PopupList{};
    popup.id = kPopupId;
    return popup;
}

// Compares the click's control index with the first control that has the id. A later control with
// the same id does not count, and a dialog without the id gives false.
bool clicked(const DialogTemplate& dialog_template, const UiEvent& event, std::uint16_t id) {
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr) return false;
    const auto& controls = dialog_template.controls;
    const auto it = std::find_if(controls.begin(), controls.end(), [&](const DialogControl& c) { return c.id == id; });
    return it != controls.end() && static_cast<std::size_t>(it - controls.begin()) == click->control;
}

// Slot 0 stands for no player, so the usable indexes run from 1 to the size of the player list
// less one.
bool valid_player(const World& world, std::uint16_t player) { return player != 0 && player < world.players.size(); }

// The eleven cells of one row; `index` is the player's index in the World (0 for none).
std::vector<std::string> standard_cells(const ScreenContext& context, const SquadEntry& who,
                                        const PlayerContractView& contract, const LineupPlayer& summary,
                                        std::uint16_t index, const Date& date) {
    const Game& game = context.game;
    const auto& world = context.state.world;
    const bool valid = world && valid_player(*world, index);

    const bool hidden = valid && (world->players[index].bits_593() & 0x40) != 0;
    const BaseData* base = game.base().get();
    // Only the identity is filled in; the name lookup gets the player's index as a separate
    // argument.
    const PlayerView named{who, {}, {}};
    return {
        person_name_text(context, named, index),
        hub::position_text(game, who.position_class),
        side_positions_text(game, who),
        hidden ? std::string("?") : std::to_string(who.strength),
        std::to_string(lineup::base_strength(summary)),
        decimals::tenths_text(lineup::place_strength_with_bonus(who, summary, contract.byte_589)),
        std::to_string(age_on(who.birth_date, date)),
        base != nullptr ? std::string(base->nation_name(contract.nationality)) : std::string(),
        std::to_string(summary.condition),
        std::to_string(lineup::strength_part_a(summary)),
        std::to_string(lineup::strength_part_b(summary)),
    };
}

}  // namespace

// Narrows each of the first eleven entries to 16 bits, so that it can be compared directly with a
// player index. The position class is the index into the result, as contract_terms uses it.
std::array<std::uint16_t, 11> star_ids(const World& world) {
    std::array<std::uint16_t, 11> out{};
    const auto stars = world.globals.stars_a();
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = static_cast<std::uint16_t>(stars[k]);
    return out;
}

// The pop-up goes to the end so that it moves no other control's index. Each run appends another
// one, so the patch must run once per loaded dialog map.
void patch_dialog_216(rch::DialogMap& dialogs) {
    auto it = dialogs.find(216);
    if (it == dialogs.end()) return;
    patches::insert_caption(it->second, kCaptionId, {});
    it->second.controls.push_back(squad_popup_control());
}

void patch_dialog_217(rch::DialogMap& dialogs) {
    auto it = dialogs.find(217);
    if (it == dialogs.end()) return;
    patches::insert_caption(it->second, kCaptionId, {});
    it->second.controls.push_back(squad_popup_control());
}

void patch_dialogs(rch::DialogMap& dialogs) {
    for (const SquadPatch& edit : kSquadPatches) {
        auto it = dialogs.find(edit.dialog);
        if (it == dialogs.end()) continue;
        DialogTemplate& d = it->second;
        // The title is copied into a string of its own before the call, so inserting the caption
        // cannot disturb the text it is given.
        patches::insert_caption(d, kCaptionId, edit.titled ? d.title : std::string());
        if (edit.popup) d.controls.push_back(squad_popup_control());
    }
}

Transition message_event_262(const DialogTemplate& dialog_template, const UiEvent& event) {
    if (clicked(dialog_template, event, 3705)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

Transition message_event_305(const DialogTemplate& dialog_template, const UiEvent& event) {
    if (clicked(dialog_template, event, 4057)) return transition::Close{answer::Done{}};
    if (clicked(dialog_template, event, 4058)) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

// Unlike `clicked`, this starts from the clicked control and looks at what it is, so any button
// with the picture counts, whatever its id. The index is checked against the template before it is
// used.
bool is_ok_click(const DialogTemplate& dialog_template, const UiEvent& event) {
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr || click->control >= dialog_template.controls.size()) return false;
    const DialogControl& c = dialog_template.controls[click->control];
    const auto* button = c.kind.get<rch::ControlKind::Button>();
    return (button != nullptr && button->picture == 1272) || c.id == 1;
}

// The visible row is shifted by the scroll position: with first_row 5, visible row 2 reads entry
// 7. Values and items are separate lists, so the entry must exist in both.
std::optional<std::uint64_t> row_value_at(const widget::List& list, std::size_t row) {
    const std::size_t at = row + list.first_row;
    if (at >= list.row_values.size() || at >= list.items.size()) return std::nullopt;
    return list.row_values[at];
}

// The caller has to keep the returned value: close_info_popup later tells only that Info was
// chosen, not for which row.
std::optional<std::uint64_t> show_info_popup(ScreenContext& context, View& view, const UiEvent& event,
                                             std::uint16_t list_id) {
    static constexpr std::array<std::uint8_t, 1> kInfoOnly = {0};
    const DialogTemplate& d = context.dialog_template;
    const auto* click = std::get_if<ev::SecondaryClick>(&event);
    if (click == nullptr) return std::nullopt;
    const auto* row = std::get_if<element::Row>(&click->element);
    // control_index gives an optional, and an empty one differs from every control number, so a
    // dialog without the list ends here too.
    if (row == nullptr || screen::control_index(d, list_id) != row->control) return std::nullopt;
    const auto* list = screen::control_state<widget::List>(d, view, list_id);
    if (list == nullptr) return std::nullopt;
    const auto value = row_value_at(*list, row->row);
    // The pop-up is placed only once the row has a value, and it is unhidden only after the
    // placing has succeeded. The entry number 0 in kInfoOnly is the one close_info_popup tests
    // for.
    if (!value || !hub::point_at_target(context, view, click->element, kInfoOnly)) return std::nullopt;
    if (const auto popup = screen::control_index(d, kPopupId); popup && *popup < view.states.size()) {
        view.states[*popup].hidden = false;
    }
    return value;
}

void hide_popup(const DialogTemplate& dialog_template, View& view) {
    const auto at = screen::control_index(dialog_template, kPopupId);
    if (!at || *at >= view.states.size()) return;
    view.states[*at].hidden = true;
    if (auto* popup = view.states[*at].as<widget::PopupList>()) popup->position.reset();
}

// Hides the pop-up before looking at the event, so it disappears whatever the event is. The answer
// depends on the event alone, not on whether the pop-up was showing.
bool close_info_popup(const DialogTemplate& dialog_template, View& view, const UiEvent& event) {
    hide_popup(dialog_template, view);
    const auto at = screen::control_index(dialog_template, kPopupId);
    const auto* item = std::get_if<ev::Item>(&event);
    // Without a pop-up `at` is empty and equals no control number, so the result is false.
    return item != nullptr && at == item->control && item->item == 0;
}

std::vector<std::uint64_t> browse_values(const DialogTemplate& dialog_template, const View& view,
                                         std::uint16_t list_id) {
    const auto* list = screen::control_state<widget::List>(dialog_template, view, list_id);
    if (list == nullptr) return {};
    return std::vector<std::uint64_t>(list->row_values.rbegin(), list->row_values.rend());
}

// The low 12 bits of the contract word hold the last year; the upper four are masked off. In
// season 2025 the year 2027 gives 2, and 2024 gives the byte 255, read as -1. Results lie in
// -128..127, so callers that need a count of years clamp at 0.
std::int32_t contract_years_signed(const Player& player, std::int32_t season_year) {
    return static_cast<std::int8_t>(static_cast<std::uint8_t>((player.contract_word() & 0x0FFF) - season_year));
}

std::int64_t contract_value_of(const Game& game, const PlayerView& view, const Player& player,
                               std::span<const std::uint16_t> stars, std::int32_t years, const Date& today) {
    return static_cast<std::int64_t>(screen::player_contract_value(game, view, player, stars, years, today));
}

// Every row adds exactly one entry, also an unusable one, so entry k belongs to row first + k.
// contract_row looks values up by the overview's own row index, so a list made for it has to start
// at row 0. The argument `lineup` is passed on as the star ids.
std::vector<std::int64_t> contract_values(const Game& game, const World& world, const ClubOverview& overview,
                                          std::span<const std::uint16_t> lineup, std::int32_t season_year,
                                          const Date& today, std::size_t first, std::size_t last) {
    std::vector<std::int64_t> out;
    for (std::size_t i = first; i < last; ++i) {
        std::int64_t value = 0;
        // A row past the contract list gets id 0 and so fails the test below, as do ids above
        // kNoPersonLink, which contract_row treats as managers.
        const std::uint16_t id = i < overview.squad_contracts.size() ? overview.squad_contracts[i].person_link : 0;
        if (id != 0 && id < world.players.size() && id <= kNoPersonLink && i < overview.squad.size()) {
            const Player& p = world.players[id];
            if ((p.flags_591() & 0x80) == 0) {
                // A contract that has run out is valued with 0 years rather than a negative
                // number.
                const std::int32_t years = std::max(contract_years_signed(p, season_year), 0);
                const PlayerView view{overview.squad[i], lineup::values_at(overview.squad_values, i),
                                      overview.squad_contracts[i]};
                value = contract_value_of(game, view, p, lineup, years, today);
            }
        }
        out.push_back(value);
    }
    return out;
}

// The word 0x0703 gives the texts of positions 3 and 7 joined by a slash. The low byte decides
// first: with 0x0700 the result is the single blank, and the high byte is not looked at.
std::string side_positions_text(const Game& game, const SquadEntry& who) {
    const auto first = static_cast<std::uint8_t>(who.word_510);
    const auto second = static_cast<std::uint8_t>(who.word_510 >> 8);
    if (first == 0) return " ";
    std::string text = hub::position_text(game, first);
    if (second != 0) {
        text.push_back('/');
        text.append(hub::position_text(game, second));
    }
    return text;
}

std::vector<std::string> row_cells(const ScreenContext& context, const RowSource& source) {
    const Date date = context.state.game ? qz::calendar::current_date(*context.state.game)
                                         : qz::calendar::season_start(kSquadCellsYear);
    return standard_cells(context, source.identity, source.contract, source.summary, source.player, date);
}

std::vector<std::string> overview_row_cells(const ScreenContext& context, const ClubOverview& overview, std::size_t k,
                                            const Date& today) {
    // One lasting empty contract lets the reference below bind without copying, whether or not the
    // row exists.
    static const PlayerContractView kNoContract{};
    // Throws std::out_of_range when k is past the squad; the contract and summary lists are
    // allowed to be shorter.
    const SquadEntry& who = overview.squad.at(k);
    const PlayerContractView& contract = k < overview.squad_contracts.size() ? overview.squad_contracts[k] : kNoContract;
    return standard_cells(context, who, contract, lineup::values_at(overview.squad_values, k), contract.person_link,
                          today);
}

// `rows` picks and orders the overview rows, while `values` is indexed by overview row and not by
// place in `rows`. So a sorted or filtered list can use the same values.
std::vector<std::string> contract_row(const ScreenContext& context, const ClubOverview& overview,
                                      std::span<const std::int64_t> values, std::span<const std::size_t> rows,
                                      std::int32_t season_year) {
    const Game& game = context.game;
    const World* world = context.state.world ? &*context.state.world : nullptr;
    std::vector<std::string> out;
    out.reserve(rows.size());
    for (const std::size_t i : rows) {
        // Starts from an empty view and fills in what the overview has, so a row past one of its
        // lists still gives a full set of cells.
        PlayerView view;
        if (i < overview.squad.size()) view.identity = overview.squad[i];
        if (i < overview.squad_values.size()) view.summary = overview.squad_values[i];
        if (i < overview.squad_contracts.size()) view.contract = overview.squad_contracts[i];
        const std::uint16_t id = view.contract.person_link;
        const bool manager = id > kNoPersonLink;
        // Stays null for a manager, for id 0, without a World and for an index past the players.
        // The cells below then fall back to zero amounts and an empty contract end.
        const Player* p = !manager && id != 0 && world != nullptr && id < world->players.size() ? &world->players[id]
                                                                                               : nullptr;
        const bool value_hidden = p != nullptr && (p->flags_591() & 0x80) != 0;
        const std::int64_t value = i < values.size() ? values[i] : 0;

        // The asking price shows only beside a value shown; the contract end only for a player
        // whose record is there and whose contract runs past this season.
        std::string value_cell;
        std::string asking_cell;
        std::string end = manager ? std::string("-") : std::string();
        if (manager) {
            // Assigned as a string: GCC 12 takes the literal's assignment here for an overlapping
            // copy (a false -Wrestrict) when the file is compiled with many others.
            value_cell = std::string("-");
        } else if (value_hidden) {
            value_cell = game.text(kValueNotShownText);
        } else {
            value_cell = money_text(game, value);
            // The price is stored in units of 10,000: 25 is shown as 250,000. The factor is
            // widened to 64 bits so that the product cannot overflow.
            const std::uint16_t asking = p ? p->asking_price() : 0;
            if (asking != 0) asking_cell = money_text(game, std::int64_t{asking} * 10000);
        }
        if (p != nullptr) {
            // With season year 2025 and contract year 2027 there are 2 years left, which gives 30
            // June 2027. Clamping at 0 lets contracts that ended earlier share the empty cell of
            // those ending this season.
            if (const std::int32_t years = std::max(contract_years_signed(*p, season_year), 0); years != 0) {
                end = hub::date_text(game, Date{season_year + years, 6, 30});
            }
        }
        const bool unknown_strength = p != nullptr && (p->bits_593() & 0x40) != 0;
        // The order here is the column order of the list. The amounts are stored in thousands or
        // hundreds and scaled to full money first. The moved strings are not used again in this
        // pass.
        const std::string cells[] = {
            person_name_text(context, view, id),
            hub::position_text(game, view.identity.position_class),
            unknown_strength ? std::string("?") : std::to_string(view.identity.strength),
            std::move(value_cell),
            money_text(game, p ? std::int64_t{p->value_thousands()} * 1000 : 0),
            money_text(game, p ? std::int64_t{p->money_hundreds()} * 100 : 0),
            money_text(game, p ? std::int64_t{p->money_value()} * 100 : 0),
            std::move(asking_cell),
            std::move(end),
        };
        std::string row;
        for (const std::string& cell : cells) {
            // The first cell is recognised by its address, so tabs stand only between cells. Empty
            // cells keep their tab, which holds the later columns in place.
            if (&cell != &cells[0]) row += '\t';
            row += cell;
        }
        out.push_back(std::move(row));
    }
    return out;
}

// Names follow the order of `ids`, and an id given twice appears twice. Ids outside the squad are
// dropped, so the result can be shorter than `ids` and its positions do not match theirs.
std::vector<std::string> collect_player_names(std::span<const std::uint16_t> ids, const ClubOverview& overview,
                                              const World& world) {
    std::vector<std::string> out;
    for (const std::uint16_t id : ids) {
        if (id == 0) continue;
        const bool in_squad = std::any_of(overview.squad_contracts.begin(), overview.squad_contracts.end(),
                                          [&](const PlayerContractView& row) { return row.person_link == id; });
        if (in_squad) out.push_back(lookups::player_name(world, id).value_or(std::string()));
    }
    return out;
}

ClubDeals club_deals(const ScreenContext& context) {
    ClubDeals out;
    const SharedState& state = context.state;
    const HumanManager* human = screen::current_human(state);
    if (human == nullptr || human->has_club != 1 || !state.world) return out;
    // The manager's country is a key into the base data, while the deals are compared by
    // nation_id, so it has to be translated first.
    const CountryData* nation = screen::base_country(context.game, human->country);
    if (nation == nullptr) return out;
    const std::int64_t country = nation->nation_id;
    const auto club = static_cast<std::int64_t>(human->club);
    for (const lookups::FinanceEntry& deal : lookups::finance_entries(*state.world)) {
        // Club numbers are compared only together with the country, on the first side and then on
        // the second. The selling test comes first, which settles a deal that has the club on both
        // sides.
        if (deal.first_country == country && deal.first_club == club) {
            out.selling.push_back(deal);
        } else if (deal.second_country == country && deal.second_club == club) {
            (deal.flag ? out.buying_kind1 : out.buying_kind0).push_back(deal);
        }
    }
    return out;
}

ContractContext club_contract_context(const ScreenContext& context, const ClubOverview& overview, const Team& team) {
    ContractContext out;
    // A member needs both an identity and a contract row, so the shorter list sets the count and
    // surplus rows are left out.
    const std::size_t n = std::min(overview.squad_contracts.size(), overview.squad.size());
    out.members.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.members.push_back(
            SquadMember{overview.squad_contracts[i].person_link, overview.squad[i].position_class, overview.squad[i].strength});
    }
    if (context.state.game) out.month_index = qz::calendar::current_date(*context.state.game).month;
    // league_figures returns a pair: the second figure goes here, and club_matchdays_played takes
    // the first. Without a World or a game the matching field keeps its default.
    if (context.state.world) out.match_days = qz::stadium::league_figures(*context.state.world, team).second;
    out.league_level = team.league();
    return out;
}

std::int32_t club_matchdays_played(const World& world, const Team& team) {
    return qz::stadium::league_figures(world, team).first;
}

std::optional<PlayerValuation> contract_terms(const ScreenContext& context, std::uint16_t player) {
    const SharedState& state = context.state;
    const BaseData* base = context.game.base().get();
    if (!state.world || base == nullptr) return std::nullopt;
    const World& world = *state.world;
    const auto view = players::player_view(world, *base, player);
    if (!view) return std::nullopt;
    if (!state.game || !valid_player(world, player)) return std::nullopt;
    const Date today = qz::calendar::current_date(*state.game);
    const std::uint8_t position = view->identity.position_class;
    const auto stars = star_ids(world);
    // The position class indexes the eleven stars, so the bound of 10 must be tested before the
    // access; a higher class counts as no star.
    const bool star = position <= 10 && stars[position] == player;
    return players::player_valuation(world.players[player], age_on(view->identity.birth_date, today),
                                     lineup::base_strength(view->summary), base->rules.value, star ? 1 : 0,
                                     world.globals.season_year());
}

// The values are matched by place, not by name, so their order must follow the fields of
// ContractTerms. The years are narrowed to a signed byte.
ContractTerms present_terms(const PlayerValuation& valuation) {
    return ContractTerms{valuation.salary,        valuation.match_bonus,   valuation.scoring_bonus,
                         valuation.asking_price,  valuation.contract_flags, static_cast<std::int8_t>(valuation.years_left)};
}

// In season 2025 a contract to 2027 has 2 years left and becomes 3, ending in 2028. One that ended
// in 2023 is clamped to 0 years and becomes 1, ending in 2026.
void extend_contract(SharedState& state, std::uint16_t player) {
    if (!state.world || player >= state.world->players.size()) return;
    Player& p = state.world->players[player];
    const std::int32_t season_year = state.world->globals.season_year();
    const std::int32_t left = std::max(contract_years_signed(p, season_year), 0);
    const std::int32_t seasons = left + 1;
    const std::uint16_t word = p.contract_word();
    // Replaces only the 12 bits of the year; the upper four bits of the word are carried over
    // unchanged.
    p.set_contract_word(static_cast<std::uint16_t>(((season_year + seasons) & 0x0FFF) | (word & 0xF000)));
    // The overview holds its own count of years, which would stay at the old number if only the
    // player record changed. The first matching row is updated.
    if (ClubOverview* overview = discipline::current_club_overview(state)) {
        for (PlayerContractView& row : overview->squad_contracts) {
            if (row.person_link == player) {
                row.contract_years_left = seasons;
                break;
            }
        }
    }
}

// Only judges the offer; the contract itself is changed by extend_contract.
int evaluate_extension_offer(ScreenContext& context, std::uint16_t player) {
    constexpr int kRefused = 0;
    constexpr int kAccepted = 1;
    constexpr int kImpossible = 2;
    const std::optional<PlayerValuation> terms = contract_terms(context, player);
    if (!terms) return kImpossible;
    SharedState& state = context.state;
    const BaseData* base = context.game.base().get();
    const ClubOverview* overview = discipline::current_club_overview(state);
    const Team* team = screen::active_club_record(context);
    if (!state.world || !state.game || base == nullptr || overview == nullptr || team == nullptr) return kImpossible;
    const ContractContext club = club_contract_context(context, *overview, *team);
    // The offer judged consists of the player's present terms, so the rules weigh the same
    // valuation both as his demands and as what he is offered.
    const auto [answer, chance] = qz::season::contract_answer(base->rules.contract, *terms, club,
                                                              club_matchdays_played(*state.world, *team),
                                                              present_terms(*terms));
    switch (answer) {
        case qz::season::ContractAnswer::Accept: return kAccepted;
        case qz::season::ContractAnswer::Refuse: return kRefused;
        case qz::season::ContractAnswer::Chance:
            // With a chance of 30 the draws 0 to 29 accept and 30 to 99 refuse. The random
            // generator is used in this case only, so a clear yes or no leaves its sequence
            // untouched.
            return static_cast<std::int64_t>(state.game->rng.below(100)) < chance ? kAccepted : kRefused;
    }
    // Reached only if the answer is none of the three named cases.
    return kImpossible;
}

}  // namespace qz::screens::squad
