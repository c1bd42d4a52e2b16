/*
 * Runs a dialog with two switches that exclude each other and two lists that show the same squad
 * rows with different marks. open loads both from the current club entry, and event handles the
 * input after that. A click on a player row changes the club entry and the Player record at once
 * and then refills both lists, while the switches live only in the view until store_switches runs
 * just before the dialog closes. A list row, a squad entry and a contract row belong together by
 * sharing one index.
 */
#include "qz_screens/screens/office/club_marks.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::special {
namespace {

constexpr std::array<std::uint16_t, 1> kDialogs = {kDialog};
constexpr std::uint16_t kOkPicture = 1272;
constexpr std::uint16_t kTooManyText = 4282;
constexpr std::uint16_t kNoticeDialog = 380;
constexpr std::uint16_t kFirstBit = 2;
constexpr std::uint16_t kSecondBit = 4;

// Without a Check state for the id the switch counts as off, so store_switches then writes its bit
// as 0.
bool checked(const DialogTemplate& d, const View& view, std::uint16_t id) {
    const auto* check = screen::control_state<widget::Check>(d, view, id);
    return check != nullptr && check->checked;
}

void set_checked(const DialogTemplate& d, View& view, std::uint16_t id, bool on) {
    if (auto* check = screen::control_state<widget::Check>(d, view, id)) check->checked = on;
}

// The marks are the player's own status bits: the squad list's picture, the line-up refit and
// the automatic line-up read them from the club entry's rows, and they are saved with his
// Player record. So a changed mark goes into both.
constexpr std::uint8_t kPreferredBit = 0x20;  // mark A
constexpr std::uint8_t kSetAsideBit = 0x10;   // mark B

// Copies both marks of one contract row into the Player that person_link names. Link 0 stands for
// no player and a link past the list is ignored; the marks then stay in the club entry alone.
void write_marks(SharedState& state, PlayerContractView& row) {
    if (!state.world || row.person_link == 0 || row.person_link >= state.world->players.size()) return;
    Player& player = state.world->players[row.person_link];
    // The other six bits of the byte are kept: with 0x35 stored and only mark B set in the row,
    // 0x35 & ~0x30 leaves 0x05, and adding 0x10 gives 0x15.
    const auto others = static_cast<std::uint8_t>(player.bits_593() & ~(kPreferredBit | kSetAsideBit));
    player.set_bits_593(static_cast<std::uint8_t>(others | (row.bit_593_5 ? kPreferredBit : 0) |
                                                  (row.bit_593_4 ? kSetAsideBit : 0)));
}

}  // namespace

// open writes the title to the control kCaptionId, which is added here. A map without the dialog
// is left as it is.
void patch_dialog(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kDialog);
    if (it == dialogs.end()) return;
    patches::insert_caption(it->second, kCaptionId, it->second.title);
}

// Keeps the squad order and skips nobody, so row i is squad entry i. fill_lists and the row clicks
// in event rely on that.
std::vector<std::string> squad_rows(const Game& game, const ClubOverview& overview) {
    std::vector<std::string> rows;
    rows.reserve(overview.squad.size());
    for (const SquadEntry& entry : overview.squad) {
        rows.push_back(fmt::format("{} {}\t{}\t{}", entry.other_name, entry.name,
                                   hub::position_text(game, entry.position_class), entry.strength));
    }
    return rows;
}

ClubOverview* current_club(SharedState& state) { return screen::own_club_overview(state); }

void fill_lists(ScreenContext& context, View& view) {
    const ClubOverview* club = current_club(context.state);
    if (club == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    const std::vector<std::string> rows = squad_rows(context.game, *club);
    for (const std::uint16_t id : {kMarkAList, kMarkBList}) {
        auto* list = screen::control_state<widget::List>(d, view, id);
        if (list == nullptr) continue;
        list->items = rows;
        list->selected.reset();
        // Sized to the rows and not to the contract rows, so a player without a contract row has
        // an entry too and shows as unmarked.
        list->marked.assign(rows.size(), false);
        for (std::size_t i = 0; i < rows.size() && i < club->squad_contracts.size(); ++i) {
            const PlayerContractView& row = club->squad_contracts[i];
            list->marked[i] = id == kMarkAList ? row.bit_593_5 : row.bit_593_4;
        }
    }
}

void store_switches(const DialogTemplate& d, const View& view, SharedState& state) {
    const std::uint16_t value = static_cast<std::uint16_t>((checked(d, view, kFirstSwitch) ? kFirstBit : 0) |
                                                           (checked(d, view, kSecondSwitch) ? kSecondBit : 0));
    ClubOverview* club = current_club(state);
    if (club == nullptr) return;
    // 0xFFF9 has every bit set except 2 and 4, so the rest of the word survives: 0x0013 with only
    // the second switch on becomes 0x0011 | 0x0004 = 0x0015.
    club->extra_word_10244 = static_cast<std::uint16_t>((club->extra_word_10244 & 0xFFF9u) | value);
    if (!state.world) return;
    // The Extra record is found through the slot of the current human. If there is no slot, or it
    // lies past the list, only the club entry has the new word.
    const auto slot = lookups::human_slot(*state.world, state.game->current_human);
    if (slot && *slot < state.world->extras.size()) state.world->extras[*slot].set_training_mode(club->extra_word_10244);
}

std::span<const std::uint16_t> SpecialScreen::dialogs() const { return kDialogs; }

void SpecialScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaptionId, d.title);
    if (auto* menu = screen::control_state<widget::Options>(d, view, kMenuId)) menu->locked = true;

    const ClubOverview* club = current_club(context.state);
    // With permission 0, or without a club entry, both switches are shown off and are disabled,
    // whatever the stored word says.
    if (club != nullptr && club->training_mode_permission != 0) {
        set_checked(d, view, kFirstSwitch, (club->extra_word_10244 & kFirstBit) != 0);
        set_checked(d, view, kSecondSwitch, (club->extra_word_10244 & kSecondBit) != 0);
    } else {
        for (const std::uint16_t id : {kFirstSwitch, kSecondSwitch}) {
            set_checked(d, view, id, false);
            // The key is a CheckToggle with the control's index in the template, not its id. event
            // looks for the same key when a toggle arrives.
            if (const auto at = screen::control_index(d, id)) view.disable(ev::CheckToggle{*at});
        }
    }
    fill_lists(context, view);
}

Transition SpecialScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const std::size_t index = events::control(event);
    if (index >= d.controls.size()) return transition::Stay{};
    const DialogControl& control = d.controls[index];

    if (std::holds_alternative<ev::Click>(event)) {
        const auto* button = std::get_if<rch::ControlKind::Button>(&control.kind.payload);
        // A button counts as OK by its picture or by control id 1. A click on another control
        // leaves the dialog open and stores nothing.
        if (button != nullptr && (button->picture == kOkPicture || control.id == 1)) {
            store_switches(d, view, context.state);
            return transition::Close{answer::Done{}};
        }
        return transition::Stay{};
    }
    if (const auto* item = std::get_if<ev::Item>(&event); item != nullptr && control.id == kMenuId) {
        // Stored before closing, because the switches exist only in the view up to this point.
        store_switches(d, view, context.state);
        return transition::Close{answer::Choice{item->item}};
    }
    if (const auto* row = std::get_if<ev::Row>(&event);
        row != nullptr && (control.id == kMarkAList || control.id == kMarkBList)) {
        Transition result = transition::Stay{};
        ClubOverview* club = current_club(context.state);
        const auto* list = screen::control_state<widget::List>(d, view, *control.id);
        if (club != nullptr && list != nullptr) {
            // The event counts rows from the top of the visible part, so the scroll offset is
            // added: row 3 with first_row 10 is squad entry 13.
            const std::size_t player = row->row + list->first_row;
            // Gives each squad player a contract row that can hold a mark. This has to come before
            // marks is bound below, since a resize may move the rows.
            if (club->squad_contracts.size() < club->squad.size()) club->squad_contracts.resize(club->squad.size());
            const auto marked_a = static_cast<std::size_t>(
                std::count_if(club->squad_contracts.begin(), club->squad_contracts.end(),
                              [](const PlayerContractView& r) { return r.bit_593_5; }));
            if (player < club->squad_contracts.size()) {
                PlayerContractView& marks = club->squad_contracts[player];
                if (control.id == kMarkAList) {
                    // Only setting mark A is limited, taking it away is not. With eleven marked, a
                    // click on one of them leaves ten, while a click on another player changes
                    // nothing and opens the notice.
                    if (marked_a < kMostMarkedA || marks.bit_593_5) {
                        marks.bit_593_5 = !marks.bit_593_5;
                        if (marks.bit_593_5) marks.bit_593_4 = false;
                        write_marks(context.state, marks);
                    } else {
                        result = transition::Open{CycleRequest{kNoticeDialog, args::Text{kTooManyText}}};
                    }
                } else {
                    // Mark B has no limit. Setting it on a player with mark A removes that mark
                    // and so frees one of the eleven places.
                    marks.bit_593_4 = !marks.bit_593_4;
                    if (marks.bit_593_4) marks.bit_593_5 = false;
                    write_marks(context.state, marks);
                }
            }
        }
        // Both lists are refilled, because a click in one can remove a mark shown in the other.
        // This also drops the selection in both.
        fill_lists(context, view);
        return result;
    }
    if (std::holds_alternative<ev::CheckToggle>(event)) {
        // A toggle on a disabled switch is undone by clearing its tick, so store_switches still
        // reads it as off.
        if (std::find(view.disabled.begin(), view.disabled.end(), TargetKey{event}) != view.disabled.end()) {
            if (index < view.states.size()) {
                if (auto* check = view.states[index].as<widget::Check>()) check->checked = false;
            }
        } else if ((control.id == kFirstSwitch || control.id == kSecondSwitch) && checked(d, view, *control.id)) {
            // The two switches exclude each other.
            set_checked(d, view, control.id == kFirstSwitch ? kSecondSwitch : kFirstSwitch, false);
        }
    }
    return transition::Stay{};
}

}  // namespace qz::screens::special
