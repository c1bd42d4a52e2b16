/*
 * Decides which squad rows a tactics list offers and turns row indices into display names.
 * `collect_available_players` runs the test for one row over a half-open range, and the indices it
 * returns can go straight to `append_player_names`. Both therefore have to count rows in the same
 * order: the contract rows of the club's overview and the name rows.
 */
#include "qz_screens/screens/squad/tactics.hpp"

#include <fmt/format.h>

#include "qz_core/matches/card_bans.hpp"
#include "qz_files/fatal.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"

namespace qz::screens::tactics {

bool player_available(const ScreenContext& context, std::optional<std::uint8_t> match_kind, std::size_t row) {
    // Decided before any state is read, so without a match every row passes even when there is no
    // World.
    if (!match_kind) return true;
    if (!context.state.world) return false;
    const World& world = *context.state.world;
    const Team* team = screen::active_club_record(context);
    const ClubOverview* overview = screen::own_club_overview(context.state);
    if (team == nullptr || overview == nullptr || row >= overview->squad_contracts.size()) return false;
    const std::uint16_t id = overview->squad_contracts[row].person_link;
    if (id == 0 || id >= world.players.size()) return false;
    return qz::discipline::card_ban_for(world, team->country(), team->league(), *match_kind, world.players[id]);
}

std::vector<std::size_t> collect_available_players(const ScreenContext& context,
                                                   std::optional<std::uint8_t> match_kind, std::size_t first,
                                                   std::size_t last) {
    std::vector<std::size_t> out;
    for (std::size_t i = first; i < last; ++i) {
        if (player_available(context, match_kind, i)) out.push_back(i);
    }
    return out;
}

void append_player_names(std::vector<std::string>& list, std::span<const std::size_t> rows,
                         std::span<const NameRow> names, const ScreenContext& context) {
    list.reserve(list.size() + rows.size());
    for (const std::size_t i : rows) {
        // With three name rows the indices 0 to 2 are valid; 3 stops the program instead of
        // reading past the end.
        if (i >= names.size()) fatal(fmt::format("tactics name row {} of {}", i, names.size()));
        // Just the identity part is filled in; the other parts of the view keep their defaults.
        PlayerView view;
        view.identity = names[i].identity;
        list.push_back(person_name_text(context, view, names[i].player));
    }
}

}  // namespace qz::screens::tactics
