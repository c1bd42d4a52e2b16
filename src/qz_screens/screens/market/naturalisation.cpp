/*
 * Lists the squad players who count as foreign in the club's country and lets the user try to
 * naturalise one by clicking his row. The list text and the squad index behind each row are built
 * together, so a click can be traced back to the squad. A click ends in a message dialog, and what
 * must follow is held in a pending state until that dialog returns: either the attempt itself
 * after a warning, or a rebuild of the list after a success.
 */
#include "qz_screens/screens/market/naturalisation.hpp"

#include <algorithm>
#include <array>

#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/office/hub_lineup.hpp"
#include "qz_screens/screens/start/start.hpp"

namespace qz::screens::naturalisation {
namespace {

constexpr std::array<std::uint16_t, 1> kDialogs = {kDialog};
constexpr std::uint16_t kMessage = 380;
// Exclusive limit: a player aged exactly 25 no longer counts as young.
constexpr std::int32_t kYoungBelow = 25;

// The player id of squad row `index`, 0 when there is none.
std::uint16_t player_at(const ClubOverview& overview, std::size_t index) {
    return index < overview.squad_contracts.size() ? overview.squad_contracts[index].person_link : 0;
}

Transition popup(std::uint16_t text, std::uint16_t player) {
    return transition::Open{CycleRequest{kMessage, args::TextWithPlayer{text, player}}};
}

}  // namespace

// Returns no rows without an overview, a club record or a World. A player is left out as soon as
// either his nationality or his value_518 equals the club's country.
ForeignRows foreign_rows(const ScreenContext& context) {
    ForeignRows out;
    const ClubOverview* overview = hub::active_overview(context.state);
    const Team* team = screen::active_club_record(context);
    if (overview == nullptr || team == nullptr || !context.state.world) return out;
    const World& world = *context.state.world;
    const std::uint8_t country = team->country();
    // Squad and contracts are read with the same index, so the shorter of the two bounds the loop.
    const std::size_t n = std::min(overview->squad.size(), overview->squad_contracts.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint16_t id = overview->squad_contracts[i].person_link;
        if (id == 0 || id > kNoPersonLink || id >= world.players.size()) continue;
        const Player& p = world.players[id];
        if (p.nationality() == country || p.value_518() == country) continue;
        const SquadEntry& who = overview->squad[i];
        // Three tab-separated cells: name, position, strength. The "?" hides the strength only in
        // the list; try_player still decides by the real figure.
        out.items.push_back(lookups::player_name(world, id).value_or(std::string()) + "\t" +
                            hub::position_text(context.game, who.position_class) + "\t" +
                            (overview->squad_contracts[i].bit_593_6 ? std::string("?") : std::to_string(who.strength)));
        // Pushed in step with items. Skipped players make row and squad index differ: if squad
        // entries 0 and 1 are left out, row 0 stands for index 2.
        out.squad_indexes.push_back(i);
    }
    return out;
}

std::span<const std::uint16_t> NaturalisationScreen::dialogs() const { return kDialogs; }

void NaturalisationScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    pending_ = Nothing;
    rows_.clear();
    rebuild(context, view);
    view.enable_all_targets(context.dialog_template);
}

void NaturalisationScreen::rebuild(ScreenContext& context, View& view) {
    // Leaves both the shown list and rows_ untouched, so they still match each other.
    if (hub::active_overview(context.state) == nullptr || screen::active_club_record(context) == nullptr) return;
    ForeignRows rows = foreign_rows(context);
    if (auto* list = screen::control_state<widget::List>(context.dialog_template, view, kList)) {
        list->items = std::move(rows.items);
        list->row_values.clear();
        list->row_colours.clear();
        list->row_pictures.clear();
        list->selected.reset();
        list->first_row = 0;
    }
    rows_ = std::move(rows.squad_indexes);
}

Transition NaturalisationScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (std::holds_alternative<ev::Click>(event) && start::is_ok(d, event)) return transition::Close{answer::Done{}};
    const auto* row = std::get_if<ev::Row>(&event);
    if (row == nullptr || row->control >= d.controls.size() || d.controls[row->control].id != kList) {
        return transition::Stay{};
    }
    const auto* list = view.states[row->control].as<widget::List>();
    // The event counts from the first visible row, so the scroll offset is added: row 2 with
    // first_row 5 gives entry 7 of rows_.
    const std::size_t r = row->row + (list != nullptr ? list->first_row : 0);
    if (r >= rows_.size()) return transition::Stay{};
    return try_player(context, rows_[r]);
}

// Sorts the player by strength and age. Above 9 is refused at any age, and 8 or 9 is refused when
// young; 7 or less is tried at once. What remains, 8 or 9 from age 25, gets a warning first.
Transition NaturalisationScreen::try_player(ScreenContext& context, std::size_t index) {
    const ClubOverview* overview = hub::active_overview(context.state);
    if (overview == nullptr || index >= overview->squad.size()) return transition::Stay{};
    const std::uint16_t player = player_at(*overview, index);
    const SquadEntry& who = overview->squad[index];
    const std::uint8_t strength = who.strength;
    // Without a running game there is no date to reckon the age by, and the stricter rule for the
    // young applies.
    const bool young = !context.state.game ||
                       age_on(who.birth_date, ::qz::calendar::current_date(*context.state.game)) < kYoungBelow;
    if (strength > 9 || (young && strength > 7)) return popup(kRefusedText, player);
    if (strength < 8) return popup(naturalise(context, index), player);
    // The index must outlive this event, because the attempt runs only in returned, once the
    // warning has closed.
    pending_ = TryAfterWarning;
    index_ = index;
    return popup(kWarningText, player);
}

std::uint16_t NaturalisationScreen::naturalise(ScreenContext& context, std::size_t index) {
    const ClubOverview* overview = hub::active_overview(context.state);
    const std::uint16_t player = overview != nullptr ? player_at(*overview, index) : 0;
    const Team* team = screen::active_club_record(context);
    const std::uint8_t country = team != nullptr ? team->country() : 0;
    if (!context.state.world) return kFailedText;
    World& world = *context.state.world;
    // An odd value fails the attempt and leaves pending_ unset, so no rebuild follows.
    if (world.luck.value_for(player) % 2 != 0) return kFailedText;
    if (player != 0 && player < world.players.size()) world.players[player].set_contact_mark(country);
    // The list is refreshed only after the success message has returned.
    pending_ = Rebuild;
    return kDoneText;
}

Transition NaturalisationScreen::returned(ScreenContext& context, View& view, const CycleAnswer&) {
    // Cleared before the attempt below, since naturalise may set Rebuild for the next return;
    // clearing afterwards would lose it.
    const Pending pending = std::exchange(pending_, Nothing);
    if (pending == TryAfterWarning) {
        const ClubOverview* overview = hub::active_overview(context.state);
        const std::uint16_t player = overview != nullptr ? player_at(*overview, index_) : 0;
        return popup(naturalise(context, index_), player);
    }
    if (pending == Rebuild) rebuild(context, view);
    return transition::Stay{};
}

}  // namespace qz::screens::naturalisation
