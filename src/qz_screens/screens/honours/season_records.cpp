/*
 * Lists the season records that hold a value as numbered lines with tab-separated columns. open
 * walks the records in the order the lookup yields them, drops those below 1 and lets row_text
 * build the rest; the finished rows are then moved into the list control.
 */
#include "qz_screens/screens/honours/season_records.hpp"

#include <array>
#include <vector>

#include <fmt/format.h>

#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/honours/pages.hpp"

namespace qz::screens::honours::season_records {
namespace {

constexpr std::array<std::uint16_t, 1> kRecordsDialogs = {174};

}  // namespace

std::string row_text(const Game& game, const World* world, std::int64_t n, const records::SeasonRecord& r) {
    // A value_56 of 0 means there is no club to look up, and the column shows a dash.
    const std::string club =
        r.value_56 != 0 ? game.club_name(r.value_56, static_cast<std::int16_t>(r.value_58), world) : std::string("-");
    std::string date = screen::replace_all(game.text(1997), "%1", std::to_string(r.value_60));
    date = screen::replace_all(std::move(date), "%2", std::to_string(r.value_61));
    // The year is printed as a signed 16-bit number, so a stored 65535 would read -1.
    date = screen::replace_all(std::move(date), "%3", std::to_string(static_cast<std::int16_t>(r.value_62)));
    return fmt::format("{}\t{}\t{}\t{}\t{}", n, r.text, r.value_52, club, date);
}

void patch_dialog(rch::DialogMap& dialogs) {
    if (auto it = dialogs.find(174); it != dialogs.end()) patches::insert_caption(it->second, kCaptionId, {});
}

std::span<const std::uint16_t> SeasonRecordsScreen::dialogs() const { return kRecordsDialogs; }

void SeasonRecordsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaptionId, d.title);
    // Without a world the title is still shown, but the list stays unfilled.
    if (!context.state.world) return;
    const World& world = *context.state.world;
    std::vector<std::string> rows;
    for (const records::SeasonRecord& r : lookups::season_records(world)) {
        if (r.value_52 < 1) continue;
        // Numbers count the rows kept so far, so a skipped record leaves no gap: values 5, 0 and 3
        // give rows 1 and 2.
        rows.push_back(row_text(context.game, &world, static_cast<std::int64_t>(rows.size()) + 1, r));
    }
    if (auto* list = screen::control_state<widget::List>(d, view, kRecords)) {
        list->items = std::move(rows);
        list->selected.reset();
    }
    view.enable_all_targets(d);
}

Transition SeasonRecordsScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    return pages::close_on_ok(context.dialog_template, event);
}

}  // namespace qz::screens::honours::season_records
