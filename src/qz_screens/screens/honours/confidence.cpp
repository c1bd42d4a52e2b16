/*
 * Shows one club standing as a sentence and a line chart. On opening, the standing is computed
 * once from the world and handed both to the verdict choice and to the chart builder, so the two
 * cannot disagree. The chart is a list of overlay lines in screen coordinates, kept in the view.
 * Nothing here changes the world or the manager.
 */
#include "qz_screens/screens/honours/confidence.hpp"

#include <algorithm>

#include "qz_core/finances/stock.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/honours/pages.hpp"

namespace qz::screens::honours::confidence {
namespace {

constexpr std::array<std::uint16_t, 1> kConfidenceDialogs = {320};

OverlayLine confidence_line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    return OverlayLine{static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0), static_cast<std::int32_t>(x1),
                       static_cast<std::int32_t>(y1), 255, 0, 0};
}

}  // namespace

// The top text needs exactly 100; below that each text starts at its bound, so 57 gives 2475,
// while 54 and 0 both give 2476. Text 2470 is the one whose "%s" is filled with the club's name on
// opening.
std::uint16_t verdict_text(int c) {
    if (c == 100) return 2470;
    if (c >= 90) return 2471;
    if (c >= 80) return 2472;
    if (c >= 70) return 2473;
    if (c >= 60) return 2474;
    if (c >= 55) return 2475;
    return 2476;
}

// Eleven points at most fit: ten stored values and today's, from `left + 10` in steps of an
// eleventh of the width. With a width of 230 the step is 20 and today's point lies at `left +
// 210`.
std::vector<OverlayLine> confidence_chart(const std::array<std::uint8_t, 10>& history, int c, const rch::Rect& rect) {
    const auto left = numbers::integer_part<std::int64_t>(rect.left);
    const auto top = numbers::integer_part<std::int64_t>(rect.top);
    const auto w = numbers::integer_part<std::int64_t>(rect.right - rect.left);
    const auto h = numbers::integer_part<std::int64_t>(rect.bottom - rect.top);
    std::vector<OverlayLine> lines;
    const std::int64_t mid = top + h / 2;
    lines.push_back(confidence_line(left + 5, mid, left + w - 5, mid));
    lines.push_back(confidence_line(left + w - 5, mid, left + w - 5, mid));
    const std::int64_t step = w / 11;
    // Screen y grows downwards, so 100 lies on the top edge and 0 on the bottom edge; 75 in a
    // height of 200 is 50 below the top.
    const auto y = [&](std::int64_t v) { return top + h - v * h / 100; };
    const auto first = std::find_if(history.begin(), history.begin() + 9, [](std::uint8_t v) { return v != 0; });
    if (first == history.begin() + 9) {
        lines.push_back(confidence_line(left + 10, y(c), left + 10 + step, y(c)));
        lines.push_back(confidence_line(left + 10 + step, y(c), left + 10 + step, y(c)));
        return lines;
    }
    // Leading zeros are dropped and the first value moves to the left end; a zero after it stays
    // and is drawn at the bottom.
    std::vector<std::int64_t> values(first, history.end());
    values.push_back(c);
    const auto x = [&](std::size_t k) { return left + 10 + static_cast<std::int64_t>(k) * step; };
    lines.push_back(confidence_line(x(0), y(values[0]), x(0), y(values[0])));
    for (std::size_t k = 0; k + 1 < values.size(); ++k) {
        lines.push_back(confidence_line(x(k), y(values[k]), x(k + 1), y(values[k + 1])));
    }
    const std::size_t last = values.size() - 1;
    lines.push_back(confidence_line(x(last), y(values[last]), x(last), y(values[last])));
    return lines;
}

void patch_dialog(rch::DialogMap& dialogs) {
    if (auto it = dialogs.find(320); it != dialogs.end()) {
        patches::insert_caption(it->second, kCaptionId, it->second.title);
    }
}

std::span<const std::uint16_t> ConfidenceScreen::dialogs() const { return kConfidenceDialogs; }

void ConfidenceScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    view.enable_all_targets(d);
    // Cleared before the early return, so a view without a manager keeps no old chart.
    view.lines.clear();
    const auto slot = pages::manager_slot(context.state);
    if (!slot) return;
    const World& world = *context.state.world;
    const Manager& m = world.managers[*slot];
    const int c = stock::human_standing(world, *slot);
    std::string verdict = context.game.text(verdict_text(c));
    if (c == 100) {
        const HumanManager* human = screen::current_human(context.state);
        std::string club;
        if (human != nullptr && human->has_club != 0) {
            club = screen::base_club_name(context.game, human->country, human->club).value_or(std::string());
        }
        verdict = screen::replace_first(std::move(verdict), "%s", club);
    }
    view.set_text(d, kVerdict, std::move(verdict));
    if (const auto i = screen::control_index(d, kChart)) {
        view.lines = confidence_chart(m.history_bytes(), c, d.controls[*i].rect);
    }
}

Transition ConfidenceScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    return pages::close_on_ok(context.dialog_template, event);
}

}  // namespace qz::screens::honours::confidence
