// The stars of the world (dialog 462): the star player of every position (Globals stars list A)
// and of every ability of field players and goalkeepers (lists B and C), each with his club,
// contract value and last contract year; a row approaches his club through the planner.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/date.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::market {

inline constexpr std::uint16_t kPositionStars = 6016;
inline constexpr std::uint16_t kAbilityStars = 6017;

// The seven cells of a star's row: name, age, position (empty unless asked for), nation, club,
// contract value and last contract year ("-" for both without a contract year left); none when
// the player has no view.
std::optional<std::vector<std::string>> star_row_cells(const ScreenContext& context,
                                                       std::span<const std::uint16_t> stars, const Date& today,
                                                       std::int32_t season_year, std::uint16_t player,
                                                       bool with_position);

// Fills the list control with the id (when it is a list): the rows in black, their players, and
// each row's tip texts as the row's tip card (one line per text id); no row selected.
void set_list_rows_with_tips(View& view, const DialogTemplate& dialog_template, std::uint16_t list_id,
                             std::vector<std::string> rows, const std::vector<std::vector<std::uint16_t>>& tips,
                             std::vector<std::uint64_t> values, const Game& game);

class StarsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::market
