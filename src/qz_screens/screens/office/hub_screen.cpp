/*
 * Runs three dialogs with one screen class: the line-up hub as a pitch (147) or as a squad list
 * (429), and the game menu (302). Opening fills the view, and each later event is sorted by kind,
 * control id and dialog number into a line-up change, a panel change or a child dialog. Two small
 * memories link the calls: a pending player, set while the popup menu shows and used up by the
 * next event, and a child tag, noted when a dialog opens and read back when it answers. Line-up
 * changes go into the club overview in the shared state, and the view is then rebuilt from it.
 */
#include "qz_screens/screens/office/hub_screen.hpp"

#include <array>

#include "qz_core/log.hpp"
#include "qz_core/matches/autolineup_fill.hpp"
#include "qz_files/fatal.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/office/hub_lineup.hpp"

namespace qz::screens::hub {
namespace {

constexpr std::array<std::uint16_t, 3> kHubDialogs = {147, 429, 302};

// Ids of controls in the dialog templates. The place ids must stay contiguous, because a place's
// index is its id minus the first id of its range: 2510 to 2520 are starting places 0 to 10, 2521
// to 2527 substitute places 0 to 6.
constexpr std::uint16_t kSquadList = 2509;
constexpr std::uint16_t kHubScreenFirstPlace = 2510;
constexpr std::uint16_t kLastPlace = 2520;
constexpr std::uint16_t kHubScreenFirstSubstitute = 2521;
constexpr std::uint16_t kLastSubstitute = 2527;
constexpr std::uint16_t kHubScreenPageButton = 2571;
constexpr std::uint16_t kLineupActions = 2572;
constexpr std::uint16_t kOfficeActions = 5266;
constexpr std::uint16_t kHubScreenFirstPanel = 5514;
constexpr std::uint16_t kHubScreenSecondPanel = 5515;
constexpr std::uint16_t kGameMenu = 4035;
constexpr std::uint16_t kSecondPanelPicture = 2259;

// Dialog numbers first, then text numbers. They are separate from the control ids above, so the
// menu title 2527 has nothing to do with the last substitute place, which has the same number.
constexpr std::uint16_t kQuestion = 384;
constexpr std::uint16_t kHubScreenMessage = 380;
constexpr std::uint16_t kHubTitle = 2515;
constexpr std::uint16_t kMenuTitle = 2527;
constexpr std::uint16_t kStoreFormationText = 5071;
constexpr std::uint16_t kAutomationRefusedText = 3131;
constexpr std::uint16_t kSaveRefusedText = 4594;
constexpr std::uint16_t kStartMenuText = 2689;
constexpr std::uint16_t kEndOfGameText = 2690;
constexpr std::uint16_t kCareerEndText = 2691;
// Upper bound of the player numbers the talk dialog is opened for; the lower bound is 1, so a link
// of 0 opens nothing.
constexpr std::uint16_t kHighestPlayerNumber = 17000;

// Index of the navigation bar button that stands for the dialog itself. The same value has to go
// to set_navigation_bar when the view opens and to navigate when the bar is used.
constexpr std::uint64_t kHubOwnButton = 0;
constexpr std::uint64_t kMenuOwnButton = 17;

auto hub_log() { return logger("qz_screens::screens::hub"); }

// Gives none both for an index past the template's controls and for a control without an id, so
// callers can compare the result with a wanted id without checking the index first.
std::optional<std::uint16_t> id_at(const DialogTemplate& d, std::size_t index) {
    return index < d.controls.size() ? d.controls[index].id : std::nullopt;
}

// Line-up places as `Lineup::move_player` names them: kind 0 a starting place, 1 a substitute
// place, 2 a squad player.
struct LineupPoint {
    std::int32_t kind = 0;
    std::uint64_t value = 0;
};

// Turns a control id into a starting or substitute place, for example 2513 into {0, 3} and 2523
// into {1, 2}. It never gives kind 2; squad players come from squad_row instead.
std::optional<LineupPoint> place_of(std::optional<std::uint16_t> id) {
    if (!id) return std::nullopt;
    if (*id >= kHubScreenFirstPlace && *id <= kLastPlace) return LineupPoint{0, static_cast<std::uint64_t>(*id - kHubScreenFirstPlace)};
    if (*id >= kHubScreenFirstSubstitute && *id <= kLastSubstitute) {
        return LineupPoint{1, static_cast<std::uint64_t>(*id - kHubScreenFirstSubstitute)};
    }
    return std::nullopt;
}

// The squad index a row of the squad list stands for: the row counted from the first row shown
// plus the list's scroll offset, looked up in the list's row values.
std::optional<std::uint64_t> squad_row(const DialogTemplate& d, const View& view, std::size_t control,
                                       std::size_t row) {
    // The template and the view's states are separate arrays, so the index is checked against both
    // before the state is read. A row of any other list is turned away here, which lets callers
    // pass on row events unfiltered.
    if (id_at(d, control) != std::optional<std::uint16_t>(kSquadList) || control >= view.states.size()) {
        return std::nullopt;
    }
    const auto* list = view.states[control].as<widget::List>();
    if (list == nullptr) return std::nullopt;
    // With the list scrolled so that row 5 is on top, a hit on shown row 2 reads row value 7. A
    // hit below the last filled row falls past the values and gives none.
    const std::size_t at = row + list->first_row;
    if (at >= list->row_values.size()) return std::nullopt;
    return list->row_values[at];
}

// The player a place holds, when it holds one.
std::optional<std::uint64_t> place_player(const ClubOverview& overview, const LineupPoint& place) {
    // Anything but kind 0 is read as a substitute place and the index is not checked, so pass in
    // only what place_of returned.
    if (place.kind == 0) return overview.lineup.places[place.value];
    return overview.lineup.substitutes[place.value];
}

widget::Options* options_of(const DialogTemplate& d, View& view, std::uint16_t id) {
    return screen::control_state<widget::Options>(d, view, id);
}

// A selection of -1 means no entry is marked. The menu later sets a mark directly on its options
// while its child dialog is open, and clear_menu_mark comes back here to remove it.
void set_no_mark(const DialogTemplate& d, View& view, std::uint16_t id) {
    if (auto* options = options_of(d, view, id)) {
        options->locked = true;
        options->selected = -1;
    }
}

// The label of an option item for the log: the classic item text with every "\n" written as a
// blank.
std::string item_label(const DialogTemplate& d, const ev::Item& item) {
    if (item.control >= d.controls.size()) return {};
    const auto* options = d.controls[item.control].kind.get<rch::ControlKind::Options>();
    if (options == nullptr || item.item >= options->items.size()) return {};
    // The text searched for is the two characters backslash and n, not a line break.
    return screen::replace_all(options->items[item.item].text, "\\n", " ");
}

}  // namespace

void disable_rule(View& view, const DialogTemplate& dialog_template, bool manager_slot) {
    disable_filters::apply(view, dialog_template, disable_filters::Rule::OfficeHub,
                           disable_filters::ScreenFacts{manager_slot, 0});
}

std::span<const std::uint16_t> HubScreen::dialogs() const { return kHubDialogs; }

// The slot counts only while the tag is 1. Slot 0 is a valid squad index, so the slot alone cannot
// tell whether a player is pending.
std::optional<std::uint64_t> HubScreen::pending_player() const {
    return pending_tag_ == 1 ? std::optional<std::uint64_t>(pending_slot_) : std::nullopt;
}

std::optional<std::uint16_t> HubScreen::child() const {
    return child_flag_ == 1 ? std::optional<std::uint16_t>(child_dialog_) : std::nullopt;
}

// Without a current human the method stops before caption, navigation bar and disable rule are
// touched. The menu dialog gets those three but skips the line-up part, as does a human without a
// club or overview.
void HubScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    SharedState& state = context.state;
    const DialogTemplate& d = context.dialog_template;
    // A fresh view shows no popup.
    pending_tag_ = 0;
    const HumanManager* human = screen::current_human(state);
    if (human == nullptr) return;
    const bool menu = view.dialog == 302;

    view.set_text(d, kHubCaptionId,
                  caption_text(context.game, state, context.game.text(menu ? kMenuTitle : kHubTitle)));
    set_navigation_bar(context, view, menu ? kMenuOwnButton : kHubOwnButton);
    for (std::uint16_t id : {kLineupActions, kOfficeActions, kGameMenu}) set_no_mark(d, view, id);

    ClubOverview* overview = active_overview(state);
    if (!menu && human->has_club != 0 && overview != nullptr) {
        if (view.dialog == 429) {
            // The squad-list variant shows only players who may play in the line-up.
            const autolineup::Squad squad = autolineup::squad_of(*overview);
            // This takes the players out of the club's line-up itself, not just out of the
            // picture. They stay in the squad, so the slot numbers remain valid throughout the
            // loop, and it must run before the rebuild below, which shows the result.
            for (std::uint64_t slot = 0; slot < overview->squad.size(); ++slot) {
                if (!autolineup::available(squad, slot)) overview->lineup.remove_player(slot);
            }
        }
        // Page, selection and counter start afresh at each opening, so earlier panel settings do
        // not carry over.
        view_state_ = HubViewState{};
        view_state_.selected = 0;
        view_state_.counter = 1;
        view_state_.page = 0;
        view_state_.variant = view.dialog == 429 ? 1 : 0;
        view_state_.saved = {0, 0};
        // The two panels match the two pages. Since the page was just set to 0, the first is left
        // showing and the second hidden, but the second already gets its picture and selection for
        // when toggle_page brings it up.
        if (auto* first = options_of(d, view, kHubScreenFirstPanel)) first->selected = 0;
        if (const auto at = screen::control_index(d, kHubScreenSecondPanel); at && *at < view.states.size()) {
            view.states[*at].hidden = true;
            if (auto* second = view.states[*at].as<widget::Options>()) {
                second->backdrop = kSecondPanelPicture;
                second->selected = 0;
            }
        }
        rebuild_view(context, view, view_state_, false);
    }
    // Outside the block above on purpose: the menu dialog needs the rule too.
    disable_rule(view, d, has_manager_slot(state));
}

Transition HubScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const std::uint32_t tag = pending_tag_;
    // Cleared before anything else, so the popup lasts for exactly one event. That event belongs
    // to the popup whatever its kind: a second secondary click, for example, closes the menu and
    // does not open a new one.
    pending_tag_ = 0;
    if (tag == 1) return on_popup(context, view, event, pending_slot_);

    const bool hub = view.dialog == 147 || view.dialog == 429;
    const DialogTemplate& d = context.dialog_template;
    // Passed on for all three dialogs; on_drop itself ignores those other than 147.
    if (const auto* drop = std::get_if<ev::Drop>(&event)) return on_drop(context, view, *drop);
    if (const auto* click = std::get_if<ev::SecondaryClick>(&event)) {
        return hub ? on_secondary_click(context, view, *click) : Transition{transition::Stay{}};
    }
    if (const auto* item = std::get_if<ev::Item>(&event)) return on_item(context, view, *item);
    if (const auto* click = std::get_if<ev::Click>(&event)) {
        if (hub && id_at(d, click->control) == std::optional<std::uint16_t>(kHubScreenPageButton)) {
            toggle_page(context, view, view_state_);
        }
        return transition::Stay{};
    }
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        // A plain row click moves a player in or out in the squad-list form only. In the pitch
        // form the rows are drag sources, so a click there must leave the line-up alone.
        if (view.dialog == 429) {
            if (const auto slot = squad_row(d, view, row->control, row->row)) {
                toggle_player(context, view, view_state_, *slot);
            }
        }
        return transition::Stay{};
    }
    return transition::Stay{};
}

// Ends the popup. The menu is hidden first, so it disappears even when the event was not a choice
// from it; after that only an item of the popup itself, within the entries stored by the secondary
// click, has any effect.
Transition HubScreen::on_popup(ScreenContext& context, View& view, const UiEvent& event, std::uint64_t slot) {
    const DialogTemplate& d = context.dialog_template;
    const auto menu = screen::control_index(d, kPopupMenuId);
    if (menu && *menu < view.states.size()) {
        view.states[*menu].hidden = true;
        if (auto* popup = view.states[*menu].as<widget::PopupList>()) popup->position.reset();
    }
    const auto* item = std::get_if<ev::Item>(&event);
    if (item == nullptr || !menu || item->control != *menu || item->item >= entries_.size()) return transition::Stay{};

    const HubEntryKind kind = entry_kind(entries_[item->item]);
    SharedState& state = context.state;
    switch (kind) {
        case HubEntryKind::Info: {
            // Hands over the player numbers in the order the squad list shows them. The pitch form
            // leaves player_refs as it finds it.
            if (view.dialog == 429) {
                const auto* list = screen::control_state<widget::List>(d, view, kSquadList);
                state.player_refs = list != nullptr ? std::optional(list->row_values) : std::nullopt;
            }
            // Kept in a member because returned() uses the same person again when the answer asks
            // for another of the dialogs 399 to 402.
            info_args_ = args::PersonRef{slot};
            return open_child(399, CycleRequest{399, info_args_});
        }
        case HubEntryKind::Talk: {
            const ClubOverview* overview = active_overview(state);
            // The slot was noted during an earlier event, so it is checked against the contracts
            // again before use.
            if (overview == nullptr || slot >= overview->squad_contracts.size()) return transition::Stay{};
            const std::uint16_t number = overview->squad_contracts[slot].person_link;
            if (number < 1 || number > kHighestPlayerNumber) return transition::Stay{};
            return open_child(412, CycleRequest{412, args::Number{number}});
        }
        case HubEntryKind::Bonus: return open_child(195, CycleRequest{195, args::PersonRef{slot}});
        case HubEntryKind::Fine: return open_child(85, CycleRequest{85, args::PersonRef{slot}});
        case HubEntryKind::Blank:
        case HubEntryKind::Watch:
            hub_log()->info("{} ({}): not built yet", debug_name(kind), slot);
            return transition::Stay{};
    }
    return transition::Stay{};
}

// Works out both ends of the drag as line-up points and leaves the move to Lineup::move_player.
// Dragging starting place 2512 onto substitute place 2521 becomes a move from {0, 2} to {1, 0}.
Transition HubScreen::on_drop(ScreenContext& context, View& view, const ev::Drop& drop) {
    if (view.dialog != 147) return transition::Stay{};
    ClubOverview* overview = active_overview(context.state);
    if (overview == nullptr) return transition::Stay{};
    const DialogTemplate& d = context.dialog_template;

    std::optional<LineupPoint> source;
    if (const auto* control = std::get_if<element::Control>(&drop.dragged)) {
        source = place_of(id_at(d, control->control));
    } else if (const auto* row = std::get_if<element::Row>(&drop.dragged)) {
        if (const auto slot = squad_row(d, view, row->control, row->row)) source = LineupPoint{2, *slot};
    } else {
        return transition::Stay{};  // cells and items are not dragged onto the line-up
    }
    if (!source) return transition::Stay{};

    // Kind -1 stands for a drop on nothing useful: no target, or one that is neither a place nor a
    // filled squad row. It is still passed to move_player, whose result decides whether the view
    // is rebuilt.
    LineupPoint target{-1, 0};
    if (drop.target) {
        if (const auto* control = std::get_if<element::Control>(&*drop.target)) {
            if (const auto place = place_of(id_at(d, control->control))) target = *place;
        } else if (const auto* row = std::get_if<element::Row>(&*drop.target)) {
            if (const auto slot = squad_row(d, view, row->control, row->row)) target = LineupPoint{2, *slot};
        }
    }
    if (overview->lineup.move_player(source->kind, source->value, target.kind, target.value)) {
        if (!context.state.game) fatal("the season");
        rebuild_view(context, view, view_state_, false);
    }
    return transition::Stay{};
}

Transition HubScreen::on_secondary_click(ScreenContext& context, View& view, const ev::SecondaryClick& click) {
    const DialogTemplate& d = context.dialog_template;
    const std::size_t control = element_control(click.element);
    if (id_at(d, control) == std::optional<std::uint16_t>(kHubScreenPageButton)) {
        toggle_page(context, view, view_state_);
        return transition::Stay{};
    }
    // Stored for on_popup, which looks up the chosen item by index in this list, so the menu shown
    // and these entries must stay in step.
    entries_ = player_menu_entries(view.dialog, context.state.game ? &*context.state.game : nullptr);

    // Stays empty for a vacant place, for controls that are not places and for rows outside the
    // squad list; no popup appears then.
    std::optional<std::uint64_t> player;
    if (const ClubOverview* overview = active_overview(context.state)) {
        if (std::holds_alternative<element::Control>(click.element)) {
            if (const auto place = place_of(id_at(d, control))) player = place_player(*overview, *place);
        } else if (const auto* row = std::get_if<element::Row>(&click.element)) {
            player = squad_row(d, view, row->control, row->row);
        }
    }
    if (player && point_at_target(context, view, click.element, entries_)) {
        if (const auto menu = screen::control_index(d, kPopupMenuId); menu && *menu < view.states.size()) {
            view.states[*menu].hidden = false;
        }
        // Set last, once the popup has been placed: from here on the next event goes to on_popup.
        pending_tag_ = 1;
        pending_slot_ = *player;
    }
    return transition::Stay{};
}

// Sorts an item by the control it belongs to. The navigation bar comes first because all three
// dialogs share it; an item no branch takes ends in the log line at the bottom.
Transition HubScreen::on_item(ScreenContext& context, View& view, const ev::Item& item) {
    const DialogTemplate& d = context.dialog_template;
    const auto id = id_at(d, item.control);
    const bool menu = view.dialog == 302;
    if (id == std::optional<std::uint16_t>(kNavigationBarId)) {
        return navigate(context, view, item.item, menu ? kMenuOwnButton : kHubOwnButton);
    }
    // The popup's items act only while it shows over a player (handled before any other event).
    if (id == std::optional<std::uint16_t>(kPopupMenuId)) return transition::Stay{};
    if (menu) {
        if (id == std::optional<std::uint16_t>(kGameMenu) && item.item >= 1 && item.item <= 8) {
            return on_menu_item(context, view, item.item);
        }
    } else if (id == std::optional<std::uint16_t>(kOfficeActions) && item.item <= 7) {
        SharedState& state = context.state;
        switch (item.item) {
            case 0: {
                // The variant is kept with the human and his saved manager: switched to a form
                // the installation cannot show, every later office turn would ask for it.
                const std::uint16_t other = view.dialog == 147 ? 429 : 147;
                if (context.game.dialog(other) == nullptr) {
                    hub_log()->warn("dialog {} is not in the game's dialog file", other);
                    return transition::Stay{};
                }
                set_variant(context.game, state, view.dialog == 147);
                // The answer names 147 in both directions, so the form chosen is recorded solely
                // by set_variant, which therefore has to run before the dialog closes.
                return transition::Close{answer::Switch{147}};
            }
            case 1: return open_child(244, CycleRequest{244, args::Plain{}});
            case 2: {
                const ClubOverview* overview = active_overview(state);
                const std::uint64_t preset = overview != nullptr ? overview->formation_index : 0;
                // Both forms ask through dialog 384 but with different arguments. The child tag is
                // kStoreFormationQuestion rather than 384, so that returned() can tell this
                // question from the menu's three.
                DialogArgs question = view.dialog == 429
                                          ? DialogArgs{args::FormationQuestion{preset}}
                                          : DialogArgs{args::FormationText{preset, kStoreFormationText}};
                return open_child(kStoreFormationQuestion, CycleRequest{kQuestion, std::move(question)});
            }
            case 3: return open_child(418, CycleRequest{418, args::Plain{}});
            case 4: return open_child(428, CycleRequest{428, args::Plain{}});
            case 5: return open_child(427, CycleRequest{427, args::Plain{}});
            case 6: return open_child(151, CycleRequest{151, args::Plain{}});
            // Item 7, as larger ones were excluded above. Without a suitable next fixture the
            // click has no effect.
            default: {
                const auto report = next_opponent_report(context.game, state);
                if (!report) return transition::Stay{};
                return open_child(report->dialog, CycleRequest{report->dialog, args::Club{report->country, report->club}});
            }
        }
    } else if (id == std::optional<std::uint16_t>(kLineupActions)) {
        // Item 0 asks for an automatic line-up type, which comes back through returned() as the
        // answer of dialog 386. Any other item refills the substitutes at once, without a dialog.
        if (item.item == 0) return open_child(386, CycleRequest{386, args::Plain{}});
        auto_substitutes(context, view, view_state_);
        return transition::Stay{};
    } else if (id == std::optional<std::uint16_t>(kHubScreenFirstPanel) || id == std::optional<std::uint16_t>(kHubScreenSecondPanel)) {
        // The item count follows the page, not the control that was hit: page 0 has items 0 to 10,
        // page 1 items 0 to 9.
        const std::size_t n = view_state_.page == 0 ? 11 : 10;
        if (item.item == 0) {
            // Item 0 steps the counter round, from the opening value 1 through 2, 3 and 4 to 0 and
            // then 1 again, and drops the selection back to 0.
            view_state_.counter = (view_state_.counter + 1) % 5;
            view_state_.selected = 0;
        } else if (item.item < n) {
            // The last item of page 1 returns to selection 0; the others select themselves. On
            // page 0 item 9 is an ordinary selection.
            view_state_.selected = view_state_.page == 1 && item.item == 9 ? 0 : item.item;
        }
        refresh(context, view, view_state_);
        return transition::Stay{};
    }
    hub_log()->info("{}: not built yet", item_label(d, item));
    return transition::Stay{};
}

Transition HubScreen::on_menu_item(ScreenContext& context, View& view, std::size_t item) {
    const SharedState& state = context.state;
    // Has to come before the entry is marked: no child opens in this case, so nothing would return
    // to clear the mark.
    if (item == 6 && !has_manager_slot(state)) return transition::Stay{};
    // The chosen entry stays marked while its dialog or question is open.
    if (auto* options = options_of(context.dialog_template, view, kGameMenu)) {
        options->selected = static_cast<std::int64_t>(item);
    }
    switch (item) {
        case 1: return open_child(259, CycleRequest{259, args::Plain{}});
        case 2:
            // Start modes from 2 up get a refusal message instead of dialog 489. Its return, under
            // tag 380, clears the mark as well.
            if (state.start_mode < 2) return open_child(489, CycleRequest{489, args::Plain{}});
            return open_child(kHubScreenMessage, CycleRequest{kHubScreenMessage, args::Text{kSaveRefusedText}});
        case 3: return open_child(kStartMenuQuestion, CycleRequest{kQuestion, args::Text{kStartMenuText}});
        case 4: return open_child(kEndOfGameQuestion, CycleRequest{kQuestion, args::Text{kEndOfGameText}});
        case 5: return open_child(kCareerEndQuestion, CycleRequest{kQuestion, args::Text{kCareerEndText}});
        case 6: return open_child(503, CycleRequest{503, args::Plain{}});
        case 7: return open_child(511, CycleRequest{511, args::Plain{}});
        // Item 8, since on_item lets through only 1 to 8.
        default: return open_child(158, CycleRequest{158, args::Plain{}});
    }
}

// The tag is what returned() switches on, and it may differ from the dialog in the request: the
// questions all open 384 under tags of their own. A new child therefore needs a case there if its
// answer matters.
Transition HubScreen::open_child(std::uint16_t child, CycleRequest request) {
    child_flag_ = 1;
    child_dialog_ = child;
    return transition::Open{std::move(request)};
}

void HubScreen::clear_menu_mark(ScreenContext& context, View& view) {
    set_no_mark(context.dialog_template, view, kGameMenu);
}

// Acts on a child's answer according to the tag noted by open_child. With no child noted, Done
// closes this screen too and any other answer leaves it open.
Transition HubScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    const std::optional<std::uint16_t> child = this->child();
    // Cleared before the switch because some branches open another child, which sets the tag anew;
    // clearing afterwards would wipe it.
    child_flag_ = 0;
    child_dialog_ = 0;
    const bool done = std::holds_alternative<answer::Done>(answer);
    if (!child) return done ? Transition{transition::Close{answer::Done{}}} : Transition{transition::Stay{}};

    SharedState& state = context.state;
    const bool squad_variant = view.dialog == 429;
    switch (*child) {
        case 85:
        case 195:
        case 427:
            // These three children lead to a rebuild in the pitch form only, while the next group
            // rebuilds both forms.
            if (!squad_variant) rebuild_view(context, view, view_state_, true);
            return transition::Stay{};
        case 151:
        case 418:
        case 428: rebuild_view(context, view, view_state_, true); return transition::Stay{};
        case 244:
            if (const auto* choice = std::get_if<answer::Choice>(&answer)) {
                apply_formation(context, view, choice->value, view_state_);
            }
            return transition::Stay{};
        case 386: {
            const auto* choice = std::get_if<answer::Choice>(&answer);
            if (choice == nullptr) return transition::Stay{};
            const std::uint64_t type = choice->value;
            // Types 8 to 10 need a training reference in the overview. The test comes before
            // auto_lineup, so a refusal leaves the line-up as it was and shows a message instead.
            if (type >= 8 && type <= 10) {
                const ClubOverview* overview = active_overview(state);
                if (overview == nullptr || !overview->has_training_ref) {
                    return open_child(kHubScreenMessage, CycleRequest{kHubScreenMessage, args::Text{kAutomationRefusedText}});
                }
            }
            // The range test must precede the cast: 4294967297 would otherwise shrink to 1 and
            // pass for a known type. Too large a value and a type auto_lineup rejects both end in
            // the log line.
            const bool known = type <= 0xFFFFFFFFu && auto_lineup(context, view, view_state_, static_cast<std::uint32_t>(type));
            if (!known) hub_log()->info("variant {}: not built yet", type);
            return transition::Stay{};
        }
        case 399:
        case 400:
        case 401:
        case 402:
            // The dialogs 399 to 402 can switch among themselves. Each switch opens the next one
            // for the same person, and the new tag brings its answer back to this case.
            if (const auto* to = std::get_if<answer::Switch>(&answer); to != nullptr && to->dialog >= 399 && to->dialog <= 402) {
                return open_child(to->dialog, CycleRequest{to->dialog, info_args_});
            }
            return transition::Stay{};
        case 158:
        case 259:
        case 380:
        // The message dialog is also opened from the hub after a refused automatic line-up.
        // Clearing the mark is harmless there, as set_no_mark skips a control it cannot find.
        case 489:
        case 503:
        case 511: clear_menu_mark(context, view); return transition::Stay{};
        case kStartMenuQuestion:
            if (done) return transition::Close{answer::StartMenu{}};
            clear_menu_mark(context, view);
            return transition::Stay{};
        case kEndOfGameQuestion:
            if (done) {
                // The entry is written before the screen closes, and only for start modes 0 and 1.
                // The career-end question below records it in any mode and answers Done instead of
                // EndGame.
                if (state.start_mode < 2) record_career_end(state);
                return transition::Close{answer::EndGame{}};
            }
            clear_menu_mark(context, view);
            return transition::Stay{};
        case kCareerEndQuestion:
            if (done) {
                record_career_end(state);
                return transition::Close{answer::Done{}};
            }
            clear_menu_mark(context, view);
            return transition::Stay{};
        case kStoreFormationQuestion:
            // Any answer but Done keeps the stored preset unchanged.
            if (done) store_formation(state);
            return transition::Stay{};
        default: return transition::Stay{};
    }
}

}  // namespace qz::screens::hub
