// What the office hub changes besides its view: the club's line-up (a player in or out, a drop
// between places, the automatic line-up and bench, the formations), the panel's page and sort
// settings, the hub variant, the career-end list, and the small questions the hub asks of the
// running game (its human's manager slot, the next opponent's report dialog).
//
// Every change to the line-up rebuilds the hub view afterwards; a change of the list settings
// only refreshes it (the player tips of an unchanged line-up are kept).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "qz_core/world/date.hpp"
#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/office/hub_view.hpp"

namespace qz::screens::hub {

// The active human's club overview; none without a running game, a current human with a club
// or his club's overview.
ClubOverview* active_overview(SharedState& state);
const ClubOverview* active_overview(const SharedState& state);

// Puts the squad player into the line-up (first free starting place, the line-up refitted; else
// the first free substitute place) or takes him out, then rebuilds.
void toggle_player(ScreenContext& context, View& view, const HubViewState& view_state, std::uint64_t slot);

// Empties the seven substitute places and fills them anew from the squad, then rebuilds.
void auto_substitutes(ScreenContext& context, View& view, const HubViewState& view_state);

// The human's automatic line-up of type `type` on today's date, then a rebuild; false (and no
// change) for an unknown type.
bool auto_lineup(ScreenContext& context, View& view, const HubViewState& view_state, std::uint32_t type);

// A formation preset's eleven points: (x, y) as little-endian i16 pairs; none when short.
std::optional<std::array<PitchPoint, 11>> preset_points(const Formation& formation);

// Preset `preset` of the human's formations becomes the line-up's coordinates and the
// overview's preset index, then a full rebuild; nothing past the list or without an overview.
void apply_formation(ScreenContext& context, View& view, std::uint64_t preset, const HubViewState& view_state);

// The reverse: the line-up's coordinates go into the human's preset at the overview's preset
// index and into the same entry of his Manager record; nothing past the list.
void store_formation(SharedState& state);

// The panel's page button: the selection of the page left is kept for it, the other page shows
// with the selection it had, the page button shows that page's picture; then a light rebuild.
void toggle_page(ScreenContext& context, View& view, HubViewState& view_state);

// Dialog 429 is the hub with the line-up kept in the squad list, 147 the one with the pitch:
// the switch sets the human's variant byte (1 from 147, 0 from 429) and the low option bits of
// his Manager record alike; going to 429 freezes the line-up's strength in the overview.
void set_variant(const Game& game, SharedState& state, bool from_147);

// The local calendar date as (day, month, year); none when the clock gives no such date.
using LocalDate = std::function<std::optional<Date>()>;
std::optional<Date> local_today();

// Unless the current human is listed already, appends (human index, the date packed as day,
// month << 8, year << 16) to the career-end list. The date is the computer's local date; when
// `today` gives none, the game's date is taken with a warning.
void record_career_end(SharedState& state, const LocalDate& today = local_today);

// A World and a game exist and the current human has a manager slot in the world.
bool has_manager_slot(const SharedState& state);

// The report dialog on an opponent: 81 without a world or the opponent's Team record, otherwise
// 83, 82 or 81 for a simulated league, a kind-2 country or any other.
std::uint16_t opponent_report_dialog(const Game& game, const SharedState& state, std::uint64_t country,
                                     std::uint64_t club);

struct OpponentReport {
    std::uint16_t dialog = 0;
    std::uint64_t country = 0;
    std::uint64_t club = 0;
    friend bool operator==(const OpponentReport&, const OpponentReport&) = default;
};

// The next fixture of the active human's club from today, when it lies less than 63 days ahead
// and the opponent's country is in the base data: the report dialog and the opponent.
std::optional<OpponentReport> next_opponent_report(const Game& game, const SharedState& state);

}  // namespace qz::screens::hub
