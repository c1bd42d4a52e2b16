/*
 * Lists star players by position and by ability, and passes the player of a chosen row to
 * approach_by_planner. StarsScreen::open gathers the players, gets the cells shared by both lists
 * from star_row_cells, and hands set_list_rows_with_tips three parallel vectors: rows, tips and
 * player numbers. The numbers stay in the list control as row_values, where event looks up the
 * chosen player. A row, its tips and its number must therefore be added together or not at all.
 */
#include "qz_screens/screens/market/stars.hpp"

#include <array>
#include <utility>

#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/market/market.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/squad/squad.hpp"

namespace qz::screens::market {
namespace {

constexpr std::array<std::uint16_t, 1> kStarsDialogs = {462};
constexpr std::size_t kPositionClasses = 10;

}  // namespace

// Gives none without a world or base data too, so callers test the result before adding a row. The
// player's record is indexed only after player_view has accepted the number.
std::optional<std::vector<std::string>> star_row_cells(const ScreenContext& context,
                                                       std::span<const std::uint16_t> stars, const Date& today,
                                                       std::int32_t season_year, std::uint16_t player,
                                                       bool with_position) {
    const BaseData* base = context.game.base().get();
    if (!context.state.world || base == nullptr) return std::nullopt;
    const World& world = *context.state.world;
    const auto view = players::player_view(world, *base, player);
    if (!view) return std::nullopt;
    const Player& p = world.players[player];
    const std::int32_t years = view->contract.contract_years_left;
    std::vector<std::string> cells;
    cells.reserve(7);
    cells.push_back(lookups::player_name(world, player).value_or(std::string()));
    cells.push_back(std::to_string(age_on(view->identity.birth_date, today)));
    // The cell keeps its place even when empty, because open leaves it out by its index, 2.
    cells.push_back(with_position ? hub::position_text(context.game, view->identity.position_class) : std::string());
    cells.emplace_back(base->nation_name(view->contract.nationality));
    // The club word carries two numbers: 0x0503 gives 3 from the low byte as the first argument
    // and 5 from the high byte as the second.
    cells.push_back(context.game.club_name(static_cast<std::uint8_t>(p.club() & 0xFF),
                                           static_cast<std::int16_t>(p.club() >> 8), &world));
    if (years >= 1) {
        cells.push_back(money_text(context.game, squad::contract_value_of(context.game, *view, p, stars, years, today)));
        // With season year 2000 and 2 years left the cell reads 2002.
        cells.push_back(std::to_string(season_year + years));
    } else {
        cells.emplace_back("-");
        cells.emplace_back("-");
    }
    return cells;
}

void set_list_rows_with_tips(View& view, const DialogTemplate& dialog_template, std::uint16_t list_id,
                             std::vector<std::string> rows, const std::vector<std::vector<std::uint16_t>>& tips,
                             std::vector<std::uint64_t> values, const Game& game) {
    auto* list = screen::control_state<widget::List>(dialog_template, view, list_id);
    if (list == nullptr) return;
    // Sized while rows still holds its strings, since they are moved into the list further down.
    // Rows without tip texts keep an empty entry, so row and tip indexes agree.
    list->row_tips.assign(rows.size(), std::nullopt);
    for (std::size_t r = 0; r < rows.size() && r < tips.size(); ++r) {
        if (tips[r].empty()) continue;
        TipContent tip;
        for (const std::uint16_t id : tips[r]) {
            if (!tip.text.empty()) tip.text += '\n';
            tip.text += game.text(id);
        }
        list->row_tips[r] = std::move(tip);
    }
    list->items = std::move(rows);
    list->row_colours.clear();
    list->row_values = std::move(values);
    list->selected.reset();
}

std::span<const std::uint16_t> StarsScreen::dialogs() const { return kStarsDialogs; }

void StarsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kStarsCaption, d.title);
    const SharedState& state = context.state;
    const BaseData* base = context.game.base().get();
    if (!state.world || !state.game || base == nullptr) return;
    const World& world = *state.world;
    const Globals& g = world.globals;
    const Date today = qz::calendar::current_date(*state.game);
    const std::int32_t year = g.season_year();
    const auto stars = star_lineup(world);
    const LineupRules& rules = base->rules.lineup;

    std::vector<std::string> rows;
    std::vector<std::vector<std::uint16_t>> tips;
    std::vector<std::uint64_t> values;
    for (std::size_t i = 1; i <= kPositionClasses; ++i) {
        const std::uint16_t p = stars[i];
        if (p == 0) continue;
        const auto cells = star_row_cells(context, stars, today, year, p, false);
        if (!cells) continue;
        std::string row = hub::position_text(context.game, static_cast<std::uint8_t>(i));
        for (std::size_t k = 0; k < cells->size(); ++k) {
            // Cell 2 is the position, which already leads the row; the result is position, name,
            // age, nation, club, value and year.
            if (k != 2) row += '\t' + (*cells)[k];
        }
        rows.push_back(std::move(row));
        // The view is read without a test because star_row_cells gave cells only after the same
        // lookup succeeded.
        tips.push_back(lineup::ability_text_ids(rules, players::player_view(world, *base, p)->identity));
        values.push_back(p);
    }
    set_list_rows_with_tips(view, d, kPositionStars, std::move(rows), tips, std::move(values), context.game);

    // The first list took tips by const reference, so its entries are still here; left in place
    // they would turn up on the ability rows.
    rows.clear();
    tips.clear();
    values.clear();
    const auto add_ability_rows = [&](std::span<const std::int16_t> entries, bool goalkeepers) {
        for (std::size_t bit = 0; bit < entries.size(); ++bit) {
            // The entries are signed and zero or less means no star. The test comes before the
            // cast, which would turn -1 into 65535.
            if (entries[bit] <= 0) continue;
            const auto p = static_cast<std::uint16_t>(entries[bit]);
            const auto cells = star_row_cells(context, stars, today, year, p, true);
            if (!cells) continue;
            std::string row;
            // A tab precedes every cell, so the first column is empty and the name stands in the
            // second.
            for (const std::string& cell : *cells) row += '\t' + cell;
            rows.push_back(std::move(row));
            const auto text = lineup::ability_text_id(rules, goalkeepers, true, static_cast<std::uint32_t>(bit));
            // A missing or invalid text still adds an empty tip list, which keeps tips in step
            // with rows.
            tips.push_back(text && text->valid ? std::vector<std::uint16_t>{text->text_id} : std::vector<std::uint16_t>{});
            values.push_back(p);
        }
    };
    const auto field = g.stars_b();
    const auto keepers = g.stars_c();
    add_ability_rows(field, false);
    add_ability_rows(keepers, true);
    set_list_rows_with_tips(view, d, kAbilityStars, std::move(rows), tips, std::move(values), context.game);
    view.enable_all_targets(d);
}

Transition StarsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (is_ok(d, event)) return transition::Close{answer::Done{}};
    const auto* row = std::get_if<ev::Row>(&event);
    if (row == nullptr) return transition::Stay{};
    for (const std::uint16_t id : {kPositionStars, kAbilityStars}) {
        if (screen::control_index(d, id) != row->control) continue;
        auto* list = screen::control_state<widget::List>(d, view, id);
        if (list == nullptr) return transition::Stay{};
        // Reading the selection also clears it, so no row stays marked after the click, whatever
        // happens next.
        const std::optional<std::size_t> chosen = std::exchange(list->selected, std::nullopt);
        if (!chosen || *chosen >= list->row_values.size()) return transition::Stay{};
        return approach_by_planner(context, static_cast<std::uint16_t>(list->row_values[*chosen]), id == kAbilityStars,
                                   true);
    }
    return transition::Stay{};
}

}  // namespace qz::screens::market
