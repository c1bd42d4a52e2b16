#include "qz_screens/screens/training/doping.hpp"

#include <cmath>

#include "qz_core/cycle/play_time.hpp"
#include "qz_files/fatal.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/start/start.hpp"

namespace qz::screens::doping {
namespace {

constexpr std::array<std::uint16_t, 1> kPlayTimeDialogs = {kPlayTimeDialog};
constexpr std::uint16_t kOneDayText = 1597;
constexpr std::uint16_t kDaysText = 1598;

}  // namespace

void patch_dialog_158(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kPlayTimeDialog);
    if (it != dialogs.end()) patches::insert_caption(it->second, kCaption, it->second.title);
}

void patch_dialog_394(rch::DialogMap&) { not_built("doping::patch_dialog_394"); }

std::string days_text(const Game& game, std::uint32_t days) {
    if (days == 0) return {};
    if (days == 1) return game.text(kOneDayText);
    return screen::replace_first(game.text(kDaysText), "%d", std::to_string(days));
}

std::span<const std::uint16_t> PlayTimeScreen::dialogs() const { return kPlayTimeDialogs; }

void PlayTimeScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    accumulated_ = 0;
    refresh(context, view);
}

void PlayTimeScreen::refresh(ScreenContext& context, View& view) const {
    const DialogTemplate& d = context.dialog_template;
    PlayTime& record = context.state.play_time;
    const PlayTimeTotals totals = cycle::play_time_totals(record, clock_());
    const std::array<std::uint32_t, 4> figures = {totals.this_run, totals.this_game, totals.all_runs,
                                                  totals.longest_run};
    for (std::size_t k = 0; k < figures.size(); ++k) {
        auto [days, clock] = cycle::format_play_time(figures[k]);
        view.set_text(d, kFigureControls[k].first, days_text(context.game, days));
        view.set_text(d, kFigureControls[k].second, std::move(clock));
    }
    view.set_text(d, kRunsControl, std::to_string(record.runs));
    view.set_text(d, kKeptControl, std::to_string(record.kept));
}

Transition PlayTimeScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (start::is_ok(d, event) || start::is_cancel(d, event)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

Transition PlayTimeScreen::tick(ScreenContext& context, View& view, float dt) {
    accumulated_ += dt;
    if (accumulated_ >= 1.0f) {
        accumulated_ = std::fmod(accumulated_, 1.0f);
        refresh(context, view);
    }
    return transition::Stay{};
}

}  // namespace qz::screens::doping
