/*
 * Lists the humans of the new game setup as numbered names and closes with Done or Cancel
 * according to the button clicked. Opening reads the setup from the shared state, and the event
 * handler changes nothing there, so the caller acts on the answer alone.
 */
#include "qz_screens/screens/start/new_game_summary.hpp"

#include <array>

#include <fmt/format.h>

#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::new_game_summary {
namespace {

constexpr std::array<std::uint16_t, 1> kSummaryDialogs = {kDialog};
constexpr std::uint16_t kOkPicture = 1272;
constexpr std::uint16_t kCancelPicture = 1260;

}  // namespace

// Rows keep the order of the setup and count from 1, so index 0 is shown as "1."; an empty setup
// gives an empty list.
std::vector<std::string> collect_rows(const NewGameSetup& setup) {
    std::vector<std::string> rows;
    rows.reserve(setup.humans.size());
    for (std::size_t i = 0; i < setup.humans.size(); ++i) {
        rows.push_back(fmt::format("{}. {} {}", i + 1, setup.humans[i].first_name, setup.humans[i].last_name));
    }
    return rows;
}

std::span<const std::uint16_t> NewGameSummaryScreen::dialogs() const { return kSummaryDialogs; }

void NewGameSummaryScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    static constexpr std::array<float, 1> kTabStops = {0.0f};
    screen::set_list_items(view, context.dialog_template, kList, collect_rows(context.state.setup), kTabStops);
}

Transition NewGameSummaryScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const auto* click = std::get_if<ev::Click>(&event);
    const auto& controls = context.dialog_template.controls;
    // The null test must come first, as the bounds test reads the click.
    if (click == nullptr || click->control >= controls.size()) return transition::Stay{};
    const DialogControl& c = controls[click->control];
    // The pictures of the dialog file decide, not the seasonal ones the host may show.
    const auto* button = c.kind.get<rch::ControlKind::Button>();
    if (button == nullptr) return transition::Stay{};
    // The order decides mixed cases: a button with the OK picture answers Done even if its id is
    // 2, and id 1 does so even with the cancel picture.
    if (button->picture == kOkPicture) return transition::Close{answer::Done{}};
    if (c.id == 1) return transition::Close{answer::Done{}};
    if (c.id == 2 || button->picture == kCancelPicture) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

}  // namespace qz::screens::new_game_summary
