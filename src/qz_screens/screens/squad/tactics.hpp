// The row builders of the tactics dialog (271): which squad rows may be picked for the club's
// next match and the names its player lists show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/player_view.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::tactics {

// One row of the tactics dialog's player lists: the player's identity fields and his id (0 for a
// row that has no player of the world).
struct NameRow {
    SquadEntry identity;
    std::uint16_t player = 0;
};

// Whether squad row `row` of the current human's club passes the card test for the next match.
// `match_kind` is the kind of that match (the tactics screen's match header); without one every
// row passes. With one the row passes only when the world, the club's Team record and its club
// overview exist, the row is one of the overview's contract rows with a player id inside the
// player table, and `discipline::card_ban_for` holds for the club's country and league level,
// the kind and the player: the list of the players whose card count is critical.
bool player_available(const ScreenContext& context, std::optional<std::uint8_t> match_kind, std::size_t row);

// The row indices of [first, last), in order, that `player_available` lets through.
std::vector<std::size_t> collect_available_players(const ScreenContext& context,
                                                   std::optional<std::uint8_t> match_kind, std::size_t first,
                                                   std::size_t last);

// The list extended by the display names (`person_name_text`) of these name rows, in order. An
// index outside the name rows cannot occur: the program stops.
void append_player_names(std::vector<std::string>& list, std::span<const std::size_t> rows,
                         std::span<const NameRow> names, const ScreenContext& context);

}  // namespace qz::screens::tactics
