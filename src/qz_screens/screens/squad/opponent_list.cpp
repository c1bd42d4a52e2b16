/*
 * Builds the opponent's squad list and puts it into its list control. The rows and colours are
 * made together in squad order, so entry i of both belongs to squad index i, and the fill step
 * keeps that order when it moves them into the view.
 */
#include "qz_screens/screens/squad/opponent_list.hpp"

#include <algorithm>

#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::comparison {
namespace {

constexpr std::size_t kLeftOutCell = 8;

}  // namespace

std::string opponent_list_row(std::span<const std::string> cells) {
    std::string row;
    bool first = true;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i == kLeftOutCell) continue;
        // The flag, not the length of the row, decides on the tab: an empty first cell still
        // counts, so "" and "A" give a tab and then "A".
        if (!first) row += '\t';
        row += cells[i];
        first = false;
    }
    return row;
}

Rgb opponent_row_colour(const Lineup& lineup, std::size_t squad_index) {
    if (lineup.is_starter(squad_index)) return kStarterColour;
    if (lineup.is_substitute(squad_index)) return kSubstituteColour;
    return kSquadColour;
}

OpponentListRows opponent_list_rows(const ClubOverview& overview,
                                    const std::function<std::vector<std::string>(std::size_t)>& cells) {
    OpponentListRows out;
    for (std::size_t i = 0; i < overview.squad.size(); ++i) {
        out.rows.push_back(opponent_list_row(cells(i)));
        out.colours.push_back(opponent_row_colour(overview.lineup, i));
    }
    return out;
}

std::size_t opponent_list_first_row(std::size_t current, std::size_t rows, const rch::DialogControl& control) {
    const std::size_t visible = view::visible_rows(control);
    // The comparison guards the unsigned subtraction. With 25 rows and 10 visible, a current row
    // of 20 becomes 15; with 8 rows it becomes 0.
    return std::min(current, rows > visible ? rows - visible : 0);
}

void fill_opponent_list(const rch::DialogTemplate& dialog_template, View& view, OpponentListRows list) {
    const auto index = screen::control_index(dialog_template, kOpponentList);
    if (!index || *index >= view.states.size()) return;
    auto* state = view.states[*index].as<widget::List>();
    if (state == nullptr) return;
    // Counted before the rows are moved out of the list.
    const std::size_t n = list.rows.size();
    state->items = std::move(list.rows);
    state->selected.reset();
    state->row_colours.assign(list.colours.begin(), list.colours.end());
    state->row_values.resize(n);
    for (std::size_t i = 0; i < n; ++i) state->row_values[i] = i;
    // Starts from the old scroll position, so a refill stays where it was if the new length allows
    // it.
    state->first_row = opponent_list_first_row(state->first_row, n, dialog_template.controls[*index]);
}

}  // namespace qz::screens::comparison
