// The office hub view (dialogs 147 and 429): what the hub shows of the manager's club. The
// line-up places (tips on 147's pitch, coloured markers on 429's), the substitutes' tips, the
// squad list, the own and the next opponent's strengths, the next match and the cohesion, and the
// count line of 429's occupied places. Everything here only fills the view from the running game;
// the operations that change the line-up or the hub's settings belong to the hub screen, which
// calls `build_view` (or `rebuild_view`) after each change.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_screens/host/screen.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz {
struct ClubOverview;
struct LineupPlayer;
struct SquadEntry;
struct World;
}  // namespace qz

namespace qz::screens::hub {

// The hub's choice of the squad list, owned by the hub screen and handed to the view builder.
// `selected` is the sort column of the visible panel (0 = none); `counter` (0..4) is stepped by
// item 0 of the panel and is a parameter of sort column 0; `page` is the list layout (0: eleven
// columns, panel 5514; 1: nine columns, panel 5515); `variant` is 1 in dialog 429; `saved` holds
// each page's column while the other page is shown.
struct HubViewState {
    std::uint64_t selected = 0;
    std::uint64_t counter = 1;
    std::uint8_t page = 0;
    std::uint8_t variant = 0;
    std::array<std::uint64_t, 2> saved{};

    friend bool operator==(const HubViewState&, const HubViewState&) = default;
};

// Fills the hub's controls from the game: the places, the squad list, the strengths, the next
// match and the cohesion (the last three only while the current human has a club). With `keep`
// set only the list settings changed: the starting places' tips keep their content (only their
// duty line is renewed) and the substitutes' tips are left alone. Missing controls are skipped.
void build_view(View& view, const DialogTemplate& dialog_template, const Game& game, const GameState& game_state,
                const ClubOverview& overview, const World* world, bool keep, const HubViewState& state);

// Looks up the club overview of the current human's club and builds the view from it with the
// shared state's world. Does nothing (false) without a game state, a current human with a club or
// his club's overview.
bool rebuild_view(ScreenContext& context, View& view, const HubViewState& state, bool keep);

// A rebuild after a new sort column or counter: the line-up is unchanged, so `keep` is set.
bool refresh(ScreenContext& context, View& view, const HubViewState& state);

// The tip of a player in a line-up place of kind `place_kind` (a position class): his name, his
// main position, his strength for the place and his ability pictures. `values` is his line-up
// input (the defaults without one).
TipContent lineup_player_row(const Game& game, const SquadEntry& player, const LineupPlayer* values,
                             std::uint8_t place_kind);

// The average base strength of the occupied starting places as "{:.1}"; empty when none is.
std::string collect_strengths(const ClubOverview& overview);

// The six strength texts of a club into the controls `ids` (keeper, defence, midfield, attack,
// total, average base strength): the frozen strengths when given, else the line-up's.
void fill_strengths(View& view, const DialogTemplate& dialog_template, const LineupRules& rules,
                    const ClubOverview& overview, std::span<const std::uint16_t, 6> ids);

// The marker of a pitch point in dialog 429: (trunc(x / 2.8) + 465, y + 30).
std::pair<std::int32_t, std::int32_t> marker_position(std::int16_t x, std::int16_t y);

// Control 5277 of dialog 429: text 4686 for no occupied place, 4687 for one, text 4688 with its
// first "%d" the count for more.
std::string occupied_places_text(const Game& game, std::size_t occupied);

// The popup entries over a player: every kind but `Watch`, and `Talk` only in dialog 147 on a
// day that is not the last of the week (or without a game).
std::vector<std::uint8_t> player_menu_entries(std::uint16_t dialog, const GameState* game);

}  // namespace qz::screens::hub
