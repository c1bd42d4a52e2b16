/*
 * Lets the current manager set three training levels and pick two players of his squad. open
 * copies the stored values from the Manager record into members and fills the controls from them;
 * event then changes only those members until OK writes them back. players_ maps list rows to
 * player ids, so it has to keep the same order as the list items that open builds. Cancel closes
 * the dialog without touching the record.
 */
#include "qz_screens/screens/training/career.hpp"

#include <string>
#include <utility>

#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/club_marks.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::training::career {
namespace {

constexpr std::array<std::uint16_t, 1> kCareerDialogs = {kDialog};

// An index past the controls and a control without an id both give no value, which equals none of
// the list and level ids that event compares with.
std::optional<std::uint16_t> career_control_id(const DialogTemplate& d, std::size_t index) {
    return index < d.controls.size() ? d.controls[index].id : std::nullopt;
}

// "title first-name surname (club)": the office caption without its date.
std::string career_caption(const Game& game, const SharedState& state, const std::string& title) {
    // Without a current manager the bare title is used. A club whose name is not found just drops
    // the brackets.
    const HumanManager* human = state.game ? screen::current_human(state) : nullptr;
    if (human == nullptr) return title;
    std::string text = title + " " + human->first_name + " " + human->last_name;
    if (human->has_club == 1) {
        if (const auto club = screen::base_club_name(game, human->country, human->club)) text += " (" + *club + ")";
    }
    return text;
}

}  // namespace

// The caption is inserted empty, since its text depends on the manager and is set in open. A map
// without the dialog is left as it is.
void patch_dialog(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kDialog);
    if (it != dialogs.end()) patches::insert_caption(it->second, kCaptionId, {});
}

std::span<const std::uint16_t> TrainingCareerScreen::dialogs() const { return kCareerDialogs; }

void TrainingCareerScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    players_ = {};
    choices_ = {kNoChoice, kNoChoice};
    levels_ = {};
    view.set_text(d, kCaptionId, career_caption(context.game, context.state, d.title));
    view.enable_all_targets(d);
    const Manager* manager = screen::current_manager(context.state);
    // The members are reset and the caption and targets set before this exit, so without a manager
    // the dialog still shows its title and holds no choices from an earlier opening.
    if (!context.state.game || !context.state.world || manager == nullptr) return;

    const std::uint32_t packed = manager->career_training_state();
    for (std::size_t k = 0; k < levels_.size(); ++k) {
        // Byte k of the packed word is level k: 0x00020103 gives 3, 1 and 2. levels_ takes the
        // byte as read while only the control is clamped, so an untouched level goes back
        // unchanged on OK.
        levels_[k] = static_cast<std::uint8_t>(packed >> (8 * k));
        if (widget::Range* range = screen::range_of(d, view, kLevels[k])) {
            range->min = 0;
            range->max = kMostLevels[k];
            range->set_clamped(levels_[k]);
        }
    }
    // This must be set before the lists are built, because the loop below uses the choices both to
    // filter players and to find the selected row.
    choices_ = {manager->career_training_value(), manager->career_training_extra()};

    const ClubOverview* overview = special::current_club(context.state);
    const World& world = *context.state.world;
    const std::array<std::uint16_t, 2> lists = {kFirstList, kSecondList};
    for (std::size_t l = 0; l < lists.size(); ++l) {
        // Row 0 is the empty choice in names and players_ alike, and it stays selected unless the
        // stored player turns up in the squad. Without an overview it is the only row.
        std::vector<std::string> names = {std::string()};
        players_[l] = {0};
        std::optional<std::size_t> selected = 0;
        for (std::size_t k = 0; overview != nullptr && k < overview->squad_contracts.size(); ++k) {
            const std::uint16_t p = overview->squad_contracts[k].person_link;
            // A player linked to another is left out unless he is the list's own choice.
            const auto related = p < world.players.size() ? static_cast<std::int16_t>(world.players[p].related_player()) : 0;
            if (related > 0 && p != choices_[l]) continue;
            PlayerView player;
            if (k < overview->squad.size()) player.identity = overview->squad[k];
            player.contract = overview->squad_contracts[k];
            // The size before the push is the row this player is about to get: with the empty row
            // and one player already in, it is 2.
            if (p == choices_[l]) selected = players_[l].size();
            names.push_back(person_name_text(context, player, p));
            players_[l].push_back(p);
        }
        if (auto* list = screen::control_state<widget::List>(d, view, lists[l])) {
            list->items = std::move(names);
            // The ids are copied, not moved, because event still needs players_ to turn a row into
            // a player.
            list->row_values.assign(players_[l].begin(), players_[l].end());
            list->selected = selected;
        }
    }
}

Transition TrainingCareerScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto id = career_control_id(d, events::control(event));
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        for (std::size_t l = 0; l < 2; ++l) {
            if (id != (l == 0 ? kFirstList : kSecondList)) continue;
            const auto* list = screen::control_state<widget::List>(d, view, *id);
            // The list's own selection takes precedence; the row in the event serves only when
            // there is none.
            const std::size_t r = list != nullptr && list->selected ? *list->selected : row->row;
            // Row 0 and rows past the end become kNoChoice, so the 0 stored for the empty row
            // never ends up in choices_.
            choices_[l] = r >= 1 && r < players_[l].size() ? players_[l][r] : kNoChoice;
        }
        return transition::Stay{};
    }
    if (std::holds_alternative<ev::Step>(event) || std::holds_alternative<ev::SpinStep>(event) ||
        std::holds_alternative<ev::SetValue>(event)) {
        for (std::size_t k = 0; k < kLevels.size(); ++k) {
            if (id != kLevels[k]) continue;
            // The level is taken from the control's current value, not from the event, so all
            // three event kinds share this path.
            if (const widget::Range* range = screen::range_of(d, view, kLevels[k])) levels_[k] = static_cast<std::uint8_t>(range->value);
        }
        return transition::Stay{};
    }
    if (!std::holds_alternative<ev::Click>(event)) return transition::Stay{};
    const std::size_t index = events::control(event);
    if (view::ok_button(d) == index) {
        if (Manager* manager = screen::current_manager(context.state)) {
            // Packs the levels the way open unpacks them: 3, 1 and 2 become 0x00020103. The top
            // byte is written as zero.
            manager->set_career_training_state(std::uint32_t{levels_[0]} | std::uint32_t{levels_[1]} << 8 |
                                               std::uint32_t{levels_[2]} << 16);
            // The first choice is written even when it is kNoChoice, so the empty row replaces the
            // stored player here, unlike in the second list.
            manager->set_career_training_value(choices_[0]);
            // The empty choice of the second list keeps the stored player.
            if (static_cast<std::int16_t>(choices_[1]) > 0) manager->set_career_training_extra(choices_[1]);
        }
        return transition::Close{answer::Done{}};
    }
    if (view::cancel_button(d) == index) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

}  // namespace qz::screens::training::career
