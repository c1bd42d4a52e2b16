/*
 * Runs an office menu whose entries lead to other dialogs, next to the shared navigation bar.
 * event hands bar items to navigate and menu items to entry, which answers with the dialog or
 * notice to open. When that one is answered, returned decides whether the menu stays.
 * continue_asked_ links the two steps: it is set when a bar item opened something, and only then
 * does a Done answer close this screen as well.
 */
#include "qz_screens/screens/office/contacts.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::hub {
namespace {

constexpr std::array<std::uint16_t, 1> kContactsDialogs = {kContactsDialog};
constexpr std::uint16_t kContactsTitleText = 2523;
constexpr std::uint16_t kContactDialog = 35;
constexpr std::uint16_t kYouthDialog = 494;
constexpr std::uint16_t kNoticeDialog = 380;
constexpr std::uint16_t kAbroadText = 4458;
constexpr std::uint16_t kContactsNoYouthText = 4967;
constexpr std::uint16_t kLinkedText = 2422;
constexpr std::uint16_t kNationalDialog = 15;
constexpr std::uint16_t kYouthFlag = 0x80;

Transition open_plain(std::uint16_t dialog) { return transition::Open{CycleRequest{dialog, args::Plain{}}}; }
Transition notice(std::uint16_t text) { return transition::Open{CycleRequest{kNoticeDialog, args::Text{text}}}; }

// The menu's state can be an Options or a Bar, and each has its own value for nothing selected: -1
// for the first, the largest size_t for the second. Both kinds are tried, and a missing control or
// state is ignored.
void clear_menu(const DialogTemplate& d, View& view) {
    const auto at = screen::control_index(d, kContactsMenuId);
    if (!at || *at >= view.states.size()) return;
    if (auto* options = view.states[*at].as<widget::Options>()) options->selected = -1;
    if (auto* bar = view.states[*at].as<widget::Bar>()) bar->current = std::numeric_limits<std::size_t>::max();
}

// Entry 5: the youth contacts, after the club's checks.
Transition youth_entry(ScreenContext& context) {
    Team* team = screen::active_club_record_mut(context);
    // Without a club record there is nothing to check, so the youth dialog opens directly.
    if (team == nullptr) return open_plain(kYouthDialog);
    const Globals& globals = context.state.world->globals;
    // Capped at the largest value an int16_t can hold, so a longer count still reaches whatever
    // limit the record has.
    const std::int32_t seasons = std::min<std::int32_t>(globals.seasons_played(), 32767);
    std::int16_t pending = team->pending_youth();
    const std::int16_t limit = team->pending_youth_limit();
    // A pending value of -1 means that no club is pending. Once the limit is reached the record is
    // cleared here, ahead of the other checks, so this happens even if one of them ends in a
    // notice.
    if (pending != -1 && seasons >= limit) {
        pending = -1;
        team->set_pending_youth(pending);
    }
    // Comes before the flag check, so a club outside the main country gets this notice whatever
    // its youth flags are.
    if (static_cast<std::int32_t>(team->country()) != static_cast<std::int32_t>(globals.main_country())) {
        return notice(kAbroadText);
    }
    if ((team->youth_flags() & kYouthFlag) == 0) return notice(kContactsNoYouthText);
    if (pending != -1 && seasons < limit) {
        const BaseData* base = context.game.base().get();
        const std::int32_t first_year = base != nullptr ? base->data_files.first_season_year : kDefaultFirstSeasonYear;
        const std::int32_t year = first_year + (limit - seasons);
        return transition::Open{
            CycleRequest{kNoticeDialog, args::YearAndClub{year, static_cast<std::uint16_t>(pending)}}};
    }
    return open_plain(kYouthDialog);
}

// Entry 8: the national contacts, or a notice naming the club the manager is linked with.
Transition national_entry(const ScreenContext& context) {
    const SharedState& state = context.state;
    // If the game, the world or the manager's slot is missing, the national dialog opens without a
    // check.
    if (state.game && state.world) {
        const auto slot = lookups::human_slot(*state.world, state.game->current_human);
        if (slot && *slot < state.world->managers.size()) {
            const Manager& manager = state.world->managers[*slot];
            const std::uint8_t country = manager.job_country();
            // Country 0 means that there is no link; the club number is read only for a country
            // that is set.
            if (country != 0) {
                const std::uint16_t club = manager.job_club();
                return transition::Open{CycleRequest{kNoticeDialog, args::TextWithClub{kLinkedText, club, country}}};
            }
        }
    }
    return open_plain(kNationalDialog);
}

}  // namespace

std::span<const std::uint16_t> ContactsScreen::dialogs() const { return kContactsDialogs; }

void ContactsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    set_navigation_bar(context, view, kContactsButton);
    if (context.state.game) {
        // True on days 6, 13, 20 and so on. The bar entry with index 4 is disabled then, and the
        // size check keeps the write inside a bar with fewer than five entries.
        if (context.state.game->day % 7 == 6) {
            if (auto* bar = screen::control_state<widget::Bar>(d, view, kNavigationBarId); bar && bar->disabled.size() > 4) {
                bar->disabled[4] = true;
            }
        }
        view.set_text(d, kContactsCaptionId, caption_text(context.game, context.state, context.game.text(kContactsTitleText)));
    }
    clear_menu(d, view);
    disable_filters::apply(view, d, disable_filters::Rule::HubOverview, {});
}

Transition ContactsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const auto* item = std::get_if<ev::Item>(&event);
    const DialogTemplate& d = context.dialog_template;
    if (item == nullptr || item->control >= d.controls.size()) return transition::Stay{};
    const auto id = d.controls[item->control].id;
    if (id == kNavigationBarId) {
        Transition result = navigate(context, view, item->item, kContactsButton);
        // Only an Open puts a dialog over this screen whose answer comes to returned, so other
        // results of navigate leave the flag off.
        continue_asked_ = std::holds_alternative<transition::Open>(result);
        return result;
    }
    if (id == kContactsMenuId) {
        // Keeps a Done answer from an entry's own dialog from closing the menu.
        continue_asked_ = false;
        return entry(context, view, item->item);
    }
    return transition::Stay{};
}

// Entries 0 and 1 open the same dialog and differ only in the flag they pass. Entries 5 and 8 look
// at records first, and the others open their dialog without conditions.
Transition ContactsScreen::entry(ScreenContext& context, View& view, std::size_t item) {
    switch (item) {
        case 0: return transition::Open{CycleRequest{kContactDialog, args::ContactFlag{false}}};
        case 1: return transition::Open{CycleRequest{kContactDialog, args::ContactFlag{true}}};
        case 2: return open_plain(58);
        case 3: return open_plain(166);
        case 4: return open_plain(398);
        case 5: return youth_entry(context);
        case 6: return open_plain(492);
        case 7: return open_plain(493);
        case 8: return national_entry(context);
        // Nothing opens for an item past 8, so no answer will reach returned and the selection is
        // cleared here instead.
        default: clear_menu(context.dialog_template, view); return transition::Stay{};
    }
}

Transition ContactsScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    // The flag is read and cleared first, so it counts for a single answer on both ways out.
    const bool asked = continue_asked_;
    continue_asked_ = false;
    if (asked && std::holds_alternative<answer::Done>(answer)) return transition::Close{answer::Done{}};
    // Reached by an answer other than Done to the bar's question and by whatever a menu entry's
    // dialog answers. The screen stays, with no entry selected.
    clear_menu(context.dialog_template, view);
    return transition::Stay{};
}

}  // namespace qz::screens::hub
