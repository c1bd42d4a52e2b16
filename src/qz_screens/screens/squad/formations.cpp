/*
 * Lets the manager choose one of his formations and previews it as eleven tips on the pitch. The
 * dialog has to be patched first: that appends the marker controls which the later code finds by
 * id, and a marker that is not found is skipped. Opening takes over the formation index of the
 * active overview, and a click on a name stores a new index and moves the tips. Nothing is written
 * to the manager here; the index leaves the screen with the OK answer.
 */
#include "qz_screens/screens/squad/formations.hpp"

#include <string>

#include "qz_core/log.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/office/hub_lineup.hpp"

namespace qz::screens::formations {
namespace {

constexpr std::array<std::uint16_t, 1> kFormationsDialogs = {kFormationsDialog};
constexpr std::uint16_t kHeadingText = 4361;
constexpr float kMarkerWidth = 99;
constexpr float kMarkerHeight = 24;

// The top-left corner of the dialog's rectangle: its frame's, or the screen's.
std::pair<float, float> dialog_origin(const DialogTemplate& d) {
    if (!d.frame) return {0.0f, 0.0f};
    return {d.frame->left, d.frame->top};
}

// Turns a pitch point into the marker's top-left corner on the screen. With a frame at (100, 50),
// the point (30, 40) gives (100 + 11 + 30, 50 + 22 + 40) = (141, 112). The patch and the live tips
// share it, so both place a point alike.
std::pair<float, float> marker_corner(const DialogTemplate& d, const PitchPoint& p) {
    const auto [x, y] = dialog_origin(d);
    return {x + 11 + static_cast<float>(p.x), y + 22 + static_cast<float>(p.y)};
}

}  // namespace

// Appends the markers on each call, so it must run once per dialog map; a second run would add
// eleven more controls with the same ids.
void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t>, const LineupRules* rules) {
    auto it = dialogs.find(kFormationsDialog);
    if (it == dialogs.end()) return;
    DialogTemplate& d = it->second;
    patches::insert_caption(d, kCaptionId, {});
    // Zeroed points are the fallback without rules or formations: the markers then exist with
    // valid rectangles, stacked at one corner, until a formation is shown.
    std::array<PitchPoint, kMarkers> points{};
    if (rules != nullptr && !rules->formations.empty()) points = rules->formations.front().points;
    for (std::size_t i = 0; i < kMarkers; ++i) {
        const auto [x, y] = marker_corner(d, points[i]);
        DialogControl marker;
        marker.kind.payload = rch::ControlKind::Tip{};
        marker.rect = rch::Rect{x, y, x + kMarkerWidth, y + kMarkerHeight};
        marker.id = static_cast<std::uint16_t>(kFirstMarker + i);
        d.controls.push_back(std::move(marker));
    }
}

// Each early return leaves the tips as they are, so an index past the manager's formations keeps
// the previous picture.
void show_markers(std::size_t formation, ScreenContext& context, View& view) {
    const HumanManager* human = screen::current_human(context.state);
    const BaseData* base = context.game.base().get();
    if (human == nullptr || base == nullptr || formation >= human->formations.size()) return;
    const auto points = hub::preset_points(human->formations[formation]);
    if (!points) return;
    const DialogTemplate& d = context.dialog_template;
    for (std::size_t i = 0; i < kMarkers; ++i) {
        const auto at = screen::control_index(d, static_cast<std::uint16_t>(kFirstMarker + i));
        if (!at) continue;
        const PitchPoint& p = (*points)[i];
        TipContent tip;
        // The zone lookup takes the raw pitch coordinates, while the placement below takes the
        // converted screen position; the two must not be mixed.
        tip.title = hub::position_text(context.game, lineup::position_at(base->rules.lineup, p.x, p.y));
        tip.placement = marker_corner(d, p);
        view.set_tip_at(*at, std::move(tip));
    }
}

std::span<const std::uint16_t> FormationsScreen::dialogs() const { return kFormationsDialogs; }

void FormationsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const SharedState& state = context.state;
    const HumanManager* human = screen::current_human(state);
    if (human == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaptionId, hub::manager_heading(context.game, state, kHeadingText));
    selected_ = 0;
    if (const ClubOverview* overview = hub::active_overview(state)) selected_ = overview->formation_index;
    if (auto* names = screen::control_state<widget::Options>(d, view, kNames)) {
        // Bounded by both lists: with six option texts and four formations, texts 0 to 3 are
        // replaced and 4 and 5 keep their wording.
        const std::size_t m = std::min(names->texts.size(), human->formations.size());
        for (std::size_t k = 0; k < m; ++k) names->texts[k] = human->formations[k].name;
        names->locked = false;
        names->selected = static_cast<std::int64_t>(selected_);
    }
    if (auto* unused = screen::control_state<widget::Options>(d, view, kUnusedOptions)) unused->locked = true;
    const auto unused = screen::control_index(d, kUnusedOptions);
    // Takes the items of the second option control out of the targets. If the dialog lacks that
    // control, the empty optional equals no index and nothing is disabled.
    view.disable_targets(d, [&](const TargetKey& key) {
        const auto* item = std::get_if<ev::Item>(&key);
        return item != nullptr && unused == item->control;
    });
    show_markers(static_cast<std::size_t>(selected_), context, view);
}

Transition FormationsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (screen::control_index(d, kNames) == item->control) {
            selected_ = item->item;
            show_markers(item->item, context, view);
        } else if (screen::control_index(d, kUnusedOptions) == item->control) {
            const auto* options = item->control < view.states.size() ? view.states[item->control].as<widget::Options>()
                                                                      : nullptr;
            const std::string label =
                options != nullptr && item->item < options->texts.size() ? options->texts[item->item] : std::string();
            logger("qz_screens::screens::formations")->info("{}: not built yet", label);
        }
        return transition::Stay{};
    }
    // The index is checked against the controls before it is used to read the id.
    if (const auto* click = std::get_if<ev::Click>(&event); click && click->control < d.controls.size()) {
        const auto id = d.controls[click->control].id;
        if (id == 2) return transition::Close{answer::Cancel{}};
        if (id == 1) return transition::Close{answer::Choice{selected_}};
    }
    return transition::Stay{};
}

}  // namespace qz::screens::formations
