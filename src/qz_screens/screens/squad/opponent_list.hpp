// The rows of the opponent's squad list (dialog 476): one row per squad player, the squad row's
// cells without the ninth, coloured by the player's role in the opponent's line-up (starting
// eleven black, substitutes blue, the rest green), and the list scrolled no further than its
// last full page.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/club_overview.hpp"
#include "qz_screens/host/view.hpp"

namespace qz::screens::comparison {

inline constexpr std::uint16_t kOpponentList = 5261;
inline constexpr Rgb kStarterColour{0, 0, 0};
inline constexpr Rgb kSubstituteColour{10, 10, 250};
inline constexpr Rgb kSquadColour{69, 147, 11};

// The cells joined by tabs, leaving out the cell at index 8.
std::string opponent_list_row(std::span<const std::string> cells);
// Starting places are looked at first, then the substitute places.
Rgb opponent_row_colour(const Lineup& lineup, std::size_t squad_index);

struct OpponentListRows {
    std::vector<std::string> rows;
    std::vector<Rgb> colours;
};
// One row per squad index of the overview; `cells` gives the squad row's cells of an index.
OpponentListRows opponent_list_rows(const ClubOverview& overview,
                                    const std::function<std::vector<std::string>(std::size_t)>& cells);

// min(current, max(0, rows - visible rows of the control)).
std::size_t opponent_list_first_row(std::size_t current, std::size_t rows, const rch::DialogControl& control);

// The first control with id 5261, when it is a List: the rows, no selection, the row colours,
// the row order 0..n-1 and the first shown row kept within the last full page.
void fill_opponent_list(const rch::DialogTemplate& dialog_template, View& view, OpponentListRows list);

}  // namespace qz::screens::comparison
