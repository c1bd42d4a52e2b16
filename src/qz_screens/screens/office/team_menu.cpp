/*
 * Runs a menu of two option groups in which a chosen entry opens the dialog at the same position
 * in that group's table. Market entries first pass squad_action_block, and a refusal opens a
 * message in place of the dialog. One flag ties event to returned: it remembers whether the
 * pending request came from the navigation bar, and returned passes it on with the answer.
 */
#include "qz_screens/screens/office/team_menu.hpp"

#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::hub {
namespace {

constexpr std::array<std::uint16_t, 1> kTeamMenuDialogs = {218};
constexpr std::uint16_t kTeamMenuMessage = 380;
constexpr std::uint16_t kTeamMenuTitleText = 2520;
constexpr std::uint16_t kNoYouthLabel = 4628;
constexpr std::uint16_t kTeamMenuNoYouthText = 4698;
constexpr std::uint16_t kNoServiceText = 4443;
constexpr std::uint16_t kYouthBit = 0x80;

bool has_youth(const Team& team) { return (team.youth_flags() & kYouthBit) != 0; }

}  // namespace

// Items 3, 6 and 7 carry their text id even when they are allowed, so the bool must be read first.
std::pair<bool, std::uint16_t> squad_action_block(const ScreenContext& context, std::uint64_t item) {
    const Team* team = screen::active_club_record(context);
    if (team == nullptr) return {false, 0};
    if (item == 3) return {!has_youth(*team), kTeamMenuNoYouthText};
    if (item == 6 || item == 7) return {team->get(Team::service_level_b, "team menu") != 1, kNoServiceText};
    return {false, 0};
}

std::span<const std::uint16_t> TeamMenuScreen::dialogs() const { return kTeamMenuDialogs; }

void TeamMenuScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    set_navigation_bar(context, view, kTeamMenuButton);
    if (context.state.game) view.set_text(d, kTeamMenuCaptionId, caption_text(context.game, context.state, context.game.text(kTeamMenuTitleText)));
    for (std::uint16_t id : {kSquadMenu, kMarketMenu}) {
        if (auto* group = screen::control_state<widget::Options>(d, view, id)) {
            group->locked = true;
            group->selected = -1;
        }
    }
    if (const Team* team = screen::active_club_record(context); team != nullptr && !has_youth(*team)) {
        // The size check keeps the write to the fourth text inside a group that has fewer entries.
        if (auto* group = screen::control_state<widget::Options>(d, view, kSquadMenu); group != nullptr && group->texts.size() > 3) {
            group->texts[3] = context.game.text(kNoYouthLabel);
        }
    }
    disable_filters::apply(view, d, disable_filters::Rule::HubScreen, {});
}

Transition TeamMenuScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto* item = std::get_if<ev::Item>(&event);
    if (item == nullptr || item->control >= d.controls.size()) {
        continue_question_ = false;
        return transition::Stay{};
    }
    const auto id = d.controls[item->control].id;
    if (id == kNavigationBarId) {
        Transition t = navigate(context, view, item->item, kTeamMenuButton);
        // navigate can also give a transition that opens nothing; the flag is set just for an
        // Open, whose answer comes back through returned.
        continue_question_ = std::holds_alternative<transition::Open>(t);
        return t;
    }
    if (id == kMarketMenu) {
        continue_question_ = false;
        // Checked before the table lookup: without a youth department item 3 opens message 380
        // with text 4698 and not dialog 107.
        if (const auto [blocked, text] = squad_action_block(context, item->item); blocked) {
            return transition::Open{CycleRequest{kTeamMenuMessage, args::Text{text}}};
        }
        if (item->item < kMarketMenuDialogs.size()) {
            return transition::Open{CycleRequest{kMarketMenuDialogs[item->item], args::Plain{}}};
        }
        return transition::Stay{};
    }
    if (id == kSquadMenu && item->item < kSquadMenuDialogs.size()) {
        continue_question_ = false;
        return transition::Open{CycleRequest{kSquadMenuDialogs[item->item], args::Plain{}}};
    }
    return transition::Stay{};
}

Transition TeamMenuScreen::returned(ScreenContext&, View&, const CycleAnswer& answer) {
    // Choices in the two groups cleared the flag, so coming back from one of their dialogs is told
    // apart from an answer to the navigation bar's question.
    return screen::close_when_confirmed(continue_question_, answer);
}

}  // namespace qz::screens::hub
