#include "qz_screens/screens/squad/squad.hpp"

#include <algorithm>
#include <optional>

#include "qz_core/matches/lineup_strength.hpp"
#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/fatal.hpp"
#include "qz_screens/host/decimals.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::squad {

void patch_dialog_216(rch::DialogMap&) { not_built("squad::patch_dialog_216"); }

void patch_dialog_217(rch::DialogMap&) { not_built("squad::patch_dialog_217"); }

void patch_dialogs(rch::DialogMap&) { not_built("squad::patch_dialogs"); }

namespace {

constexpr std::uint16_t kValueNotShownText = 2487;

// The contract years left of a player: the low byte of (contract word - season year) taken as a
// signed byte; a contract that ends this season or earlier has 0.
std::int32_t contract_years(const Player& p, std::int32_t season_year) {
    const auto left = static_cast<std::int8_t>(static_cast<std::uint8_t>(p.contract_word() - season_year));
    return std::max<std::int32_t>(left, 0);
}

bool clicked(const DialogTemplate& dialog_template, const UiEvent& event, std::uint16_t id) {
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr) return false;
    const auto& controls = dialog_template.controls;
    const auto it = std::find_if(controls.begin(), controls.end(), [&](const DialogControl& c) { return c.id == id; });
    return it != controls.end() && static_cast<std::size_t>(it - controls.begin()) == click->control;
}

}  // namespace

Transition message_event_262(const DialogTemplate& dialog_template, const UiEvent& event) {
    if (clicked(dialog_template, event, 3705)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

Transition message_event_305(const DialogTemplate& dialog_template, const UiEvent& event) {
    if (clicked(dialog_template, event, 4057)) return transition::Close{answer::Done{}};
    if (clicked(dialog_template, event, 4058)) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

std::vector<std::int64_t> contract_values(const Game& game, const World& world, const ClubOverview& overview,
                                          std::span<const std::uint16_t> lineup, std::int32_t season_year,
                                          const Date& today, std::size_t first, std::size_t last) {
    std::vector<std::int64_t> out;
    for (std::size_t i = first; i < last; ++i) {
        std::int64_t value = 0;
        const std::uint16_t id = i < overview.squad_contracts.size() ? overview.squad_contracts[i].person_link : 0;
        if (id != 0 && id < world.players.size() && id <= kNoPersonLink && i < overview.squad.size()) {
            const Player& p = world.players[id];
            if ((p.flags_591() & 0x80) == 0) {
                const std::int32_t years = contract_years(p, season_year);
                PlayerView view{overview.squad[i],
                                i < overview.squad_values.size() ? overview.squad_values[i]
                                                                 : LineupPlayer{5000, {5000, 0, 0}, 100, 10, 0, 0},
                                overview.squad_contracts[i]};
                value = static_cast<std::int64_t>(screen::player_contract_value(game, view, p, lineup, years, today));
            }
        }
        out.push_back(value);
    }
    return out;
}

std::vector<std::string> overview_row_cells(const ScreenContext& context, const ClubOverview& overview, std::size_t k,
                                            const Date& today) {
    const Game& game = context.game;
    const PlayerView view{overview.squad.at(k), lineup::values_at(overview.squad_values, k),
                          k < overview.squad_contracts.size() ? overview.squad_contracts[k] : PlayerContractView{}};
    const SquadEntry& who = view.identity;
    const LineupPlayer& summary = view.summary;
    const std::uint16_t index = view.contract.person_link;
    const auto& world = context.state.world;
    const bool valid = world && index != 0 && index < world->players.size();

    const auto first = static_cast<std::uint8_t>(who.word_510);
    const auto second = static_cast<std::uint8_t>(who.word_510 >> 8);
    std::string secondary = " ";
    if (first != 0) {
        secondary = hub::position_text(game, first);
        if (second != 0) {
            secondary.push_back('/');
            secondary.append(hub::position_text(game, second));
        }
    }
    const bool hidden = valid && (world->players[index].bits_593() & 0x40) != 0;
    const BaseData* base = game.base().get();
    const std::uint8_t nationality = view.contract.nationality;
    return {
        person_name_text(context, view, index),
        hub::position_text(game, who.position_class),
        std::move(secondary),
        hidden ? std::string("?") : std::to_string(who.strength),
        std::to_string(lineup::base_strength(summary)),
        decimals::tenths_text(lineup::place_strength_with_bonus(who, summary, view.contract.byte_589)),
        std::to_string(age_on(who.birth_date, today)),
        base != nullptr ? std::string(base->nation_name(nationality)) : std::string(),
        std::to_string(summary.condition),
        std::to_string(lineup::strength_part_a(summary)),
        std::to_string(lineup::strength_part_b(summary)),
    };
}

std::vector<std::string> contract_row(const ScreenContext& context, const ClubOverview& overview,
                                      std::span<const std::int64_t> values, std::span<const std::size_t> rows,
                                      std::int32_t season_year) {
    const Game& game = context.game;
    const World* world = context.state.world ? &*context.state.world : nullptr;
    std::vector<std::string> out;
    out.reserve(rows.size());
    for (const std::size_t i : rows) {
        PlayerView view;
        if (i < overview.squad.size()) view.identity = overview.squad[i];
        if (i < overview.squad_values.size()) view.summary = overview.squad_values[i];
        if (i < overview.squad_contracts.size()) view.contract = overview.squad_contracts[i];
        const std::uint16_t id = view.contract.person_link;
        const bool manager = id > kNoPersonLink;
        const Player* p = !manager && id != 0 && world != nullptr && id < world->players.size() ? &world->players[id]
                                                                                               : nullptr;
        const bool value_hidden = p != nullptr && (p->flags_591() & 0x80) != 0;
        const std::int64_t value = i < values.size() ? values[i] : 0;

        std::string value_cell;
        std::string asking_cell;
        if (manager) {
            value_cell = "-";
        } else if (value_hidden) {
            value_cell = game.text(kValueNotShownText);
        } else {
            value_cell = money_text(game, value);
            const std::uint16_t asking = p ? p->asking_price() : 0;
            asking_cell = asking != 0 ? money_text(game, std::int64_t{asking} * 10000) : "-";
        }
        std::string end = "-";
        if (p != nullptr) {
            if (const std::int32_t years = contract_years(*p, season_year); years != 0) {
                end = hub::date_text(game, Date{season_year + years, 6, 30});
            }
        }
        const bool unknown_strength = p != nullptr && (p->bits_593() & 0x40) != 0;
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
            if (&cell != &cells[0]) row += '\t';
            row += cell;
        }
        out.push_back(std::move(row));
    }
    return out;
}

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

}  // namespace qz::screens::squad
