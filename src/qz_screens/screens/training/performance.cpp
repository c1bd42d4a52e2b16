/*
 * Fills the performance dialog when it opens and runs the one-item pop-up that leads from a player
 * row to the player information. Opening grades the squad through standing() into two lists, then
 * fills the unit counts and the chart from the club's extra record. Each player row carries its
 * squad index as row value, and event() reads the clicked player back from it. A secondary click
 * on a row stores the list and that value and shows the pop-up; the next event, whatever it is,
 * settles the choice, so the pending flag spans two calls of event().
 */
#include "qz_screens/screens/training/performance.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "qz_core/world/lineup_strength.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/seasonal.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/club_marks.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/training/training.hpp"

namespace qz::screens::training::performance {
namespace {

constexpr std::array<std::uint16_t, 1> kPerformanceDialogs = {kDialog};
constexpr std::uint16_t kInfoText = 4036;
// Codes 0 to 38; they index both unit tables of the extra record directly, so those must hold at
// least this many entries.
constexpr std::uint8_t kUnitCodes = 39;
constexpr std::int32_t kMostStatus = 6;  // a player out for longer is not looked at
constexpr std::int32_t kOutBonus = 10;
// Tested in the player record's bits_593; when set, the shirt number is shown as "?".
constexpr std::uint8_t kHiddenNumberBit = 0x40;

// One curve of the chart: the index of its byte within a 7-byte entry, and the byte value that is
// drawn one pixel below the control's top edge.
struct PerformanceSeries {
    std::size_t byte = 0;
    std::int32_t divisor = 1;
    Rgba4 colour{};
};
constexpr std::array<PerformanceSeries, 3> kPerformanceSeries = {{{3, 200, {61, 72, 225, 255}},
                                                                  {4, 200, {86, 215, 230, 255}},
                                                                  {6, 40, {240, 50, 50, 255}}}};

// The chart's height in whole pixels: 0 for what is no number, the largest i32 for too much.
std::int32_t performance_height(const DialogControl& control) {
    const float h = control.rect.bottom - control.rect.top;
    if (std::isnan(h)) return 0;
    if (h >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
    if (h <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(h);
}

// The 7 bytes of every entry of the club's performance list.
std::vector<std::array<std::uint8_t, 7>> performance_entries(const Extra& extra) {
    std::vector<std::array<std::uint8_t, 7>> out;
    for (const TrainingListEntry& e : extra.training_list()) {
        const auto v0 = static_cast<std::uint32_t>(e.value_0);
        const auto v5 = static_cast<std::uint16_t>(e.value_5);
        out.push_back({static_cast<std::uint8_t>(v0), static_cast<std::uint8_t>(v0 >> 8),
                       static_cast<std::uint8_t>(v0 >> 16), static_cast<std::uint8_t>(v0 >> 24), e.byte_4,
                       static_cast<std::uint8_t>(v5), static_cast<std::uint8_t>(v5 >> 8)});
    }
    return out;
}

}  // namespace

// Does nothing when the map lacks the dialog. The pop-up goes to the end so that it shifts no
// other control's index. Every call appends another pop-up, so run it once per map.
void patch_dialog(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kDialog);
    if (it == dialogs.end()) return;
    patches::insert_caption(it->second, kCaptionId, it->second.title);
    DialogControl popup;
    popup.kind.payload = rch::ControlKind::PopupList{};
    popup.id = kPopupId;
    it->second.controls.push_back(std::move(popup));
}

// A player who meets both a high and a low test is in neither list: condition 110 with part_a 30
// gives list 0. Among the low remarks part_a is tested before part_b, and the condition's 4428
// remains only when both parts reach 40.
Standing standing(std::int32_t condition, std::int32_t part_a, std::int32_t part_b) {
    const bool both_high = part_a >= 76 && part_b >= 76;
    const bool high = condition >= 106 || both_high;
    const bool low = condition < 85 || part_a < 40 || part_b < 40;
    if (low && !high) return {kLowList, static_cast<std::uint16_t>(part_a < 40 ? 4431 : part_b < 40 ? 4430 : 4428)};
    if (high && !low) return {kHighList, static_cast<std::uint16_t>(both_high ? 4429 : 4428)};
    return {};
}

std::vector<widget::PaintLine> chart_lines(std::span<const std::array<std::uint8_t, 7>> entries, std::int32_t height) {
    std::vector<widget::PaintLine> lines;
    lines.reserve(3 * entries.size());
    for (const PerformanceSeries& series : kPerformanceSeries) {
        std::int32_t x0 = 2;
        std::int32_t y0 = 0;
        for (std::size_t j = 0; j < entries.size(); ++j) {
            const std::int32_t b = entries[j][series.byte];
            // The 64-bit terms keep the product from overflowing for very large heights. With
            // height 102 and divisor 200, byte 0 gives y = 101, byte 100 gives 101 - 50 = 51 and
            // byte 200 gives 1.
            const auto y = static_cast<std::int32_t>(std::int64_t{height} - 1 - b * (std::int64_t{height} - 2) / series.divisor);
            const auto x = static_cast<std::int32_t>(5 * j + 2);
            if (j == 0) y0 = y;
            lines.push_back({x0, y0, x, y, series.colour});
            x0 = x;
            y0 = y;
        }
    }
    return lines;
}

std::span<const std::uint16_t> PerformanceScreen::dialogs() const { return kPerformanceDialogs; }

void PerformanceScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    // Drops a choice left over from an earlier opening, which would otherwise swallow the first
    // event.
    popup_pending_ = false;
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaptionId, d.title);
    screen::seasonal_buttons(context, view);
    const Game& game = context.game;
    const World* world = context.state.world ? &*context.state.world : nullptr;

    if (const ClubOverview* club = special::current_club(context.state)) {
        // Both vectors grow together, so a row's index finds its text and its squad index alike.
        struct Rows {
            std::vector<std::string> items;
            std::vector<std::uint64_t> values;
        };
        Rows high;
        Rows low;
        // One pass per position class orders the rows by class and, within a class, by squad
        // order. Entries with a class outside 1 to 10 are not listed.
        for (std::uint8_t group = 1; group <= 10; ++group) {
            for (std::size_t k = 0; k < club->squad.size(); ++k) {
                const SquadEntry& entry = club->squad[k];
                if (entry.position_class != group) continue;
                // The contracts may be fewer than the squad; a player without one counts as
                // available and has no person link.
                const bool has_status = k < club->squad_contracts.size();
                const std::int32_t s = has_status ? club->squad_contracts[k].days_until_442 : 0;
                const std::uint16_t p = has_status ? club->squad_contracts[k].person_link : 0;
                if (s > kMostStatus) continue;
                const LineupPlayer& values = lineup::values_at(club->squad_values, k);
                // Condition 97 with three days left becomes 107 and passes the high test, while 80
                // becomes 90 and escapes the low one.
                const std::int32_t c = std::int32_t{values.condition} + (s > 0 ? kOutBonus : 0);
                const Standing where = standing(c, lineup::strength_part_a(values), lineup::strength_part_b(values));
                if (where.list == 0) continue;
                Rows& rows = where.list == kHighList ? high : low;
                // A full list drops further rows of its own, but the loop goes on because the
                // other list may still have room.
                if (rows.items.size() >= kMostRows) continue;
                PlayerView player;
                player.identity = entry;
                player.summary = values;
                if (has_status) player.contract = club->squad_contracts[k];
                // Link 0 means no player record; the bounds check keeps a link past the end of the
                // table from being read.
                const bool hidden = world != nullptr && p != 0 && p < world->players.size() &&
                                    (world->players[p].bits_593() & kHiddenNumberBit) != 0;
                rows.items.push_back(fmt::format("{}\t{}\t{}\t{}", person_name_text(context, player, p),
                                                 hub::position_text(game, entry.position_class),
                                                 hidden ? std::string("?") : std::to_string(entry.shirt_number),
                                                 game.text(where.remark)));
                rows.values.push_back(k);
            }
        }
        for (auto& [id, rows] : {std::pair<std::uint16_t, Rows*>{kHighList, &high}, {kLowList, &low}}) {
            if (auto* list = screen::control_state<widget::List>(d, view, id)) {
                list->items = std::move(rows->items);
                list->row_values = std::move(rows->values);
            }
        }
    }

    const Extra* extra = club_extra_record(context.state, game.base().get());
    if (auto* units = screen::control_state<widget::List>(d, view, kUnitList)) {
        // Cleared before the record is checked, so a club without one shows an empty list instead
        // of old rows.
        units->items.clear();
        if (extra != nullptr) {
            const auto done = extra->long_training_796();
            const auto bytes = extra->long_training_757();
            for (std::uint8_t u = 0; u < kUnitCodes; ++u) {
                if (u == ::qz::training::kFreeUnit) continue;
                units->items.push_back(fmt::format("{}\t{}\t{}", unit_name(game, u), static_cast<std::uint16_t>(done[u]), bytes[u]));
            }
        }
    }

    // The same index serves the template's controls and the view's states, hence the check against
    // the states' size.
    if (const auto at = screen::control_index(d, kChart); at && *at < view.states.size()) {
        if (auto* paint = view.states[*at].as<widget::Paint>()) {
            paint->lines.clear();
            if (extra != nullptr) {
                paint->lines = chart_lines(performance_entries(*extra), performance_height(d.controls[*at]));
            }
        }
    }
    disable_filters::apply(view, d, disable_filters::Rule::TrainingRooms, disable_filters::ScreenFacts{});
}

Transition PerformanceScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    auto* popup = screen::control_state<widget::PopupList>(d, view, kPopupId);
    // Takes the flag and clears it in one step. While the pop-up is open, any event other than
    // choosing its item only closes it, even a click on the button with id 1.
    if (std::exchange(popup_pending_, false)) {
        if (popup != nullptr) popup->position.reset();
        const auto* item = std::get_if<ev::Item>(&event);
        if (item != nullptr && item->item == 0 && screen::control_index(d, kPopupId) == item->control) {
            const auto* list = screen::control_state<widget::List>(d, view, popup_list_);
            if (list != nullptr) {
                // Hands over the row values of the clicked list from last to first; popup_row_ is
                // the chosen player's squad index.
                context.state.player_refs = std::vector<std::uint64_t>(list->row_values.rbegin(), list->row_values.rend());
            } else {
                context.state.player_refs.reset();
            }
            return transition::Open{CycleRequest{kInfoDialog, args::PersonRef{popup_row_}}};
        }
        return transition::Stay{};
    }
    const std::size_t index = events::control(event);
    // A control without an id, or an index outside the template, becomes id 0, which matches none
    // of the tests below.
    const std::uint16_t id = index < d.controls.size() ? d.controls[index].id.value_or(0) : 0;
    if (std::holds_alternative<ev::Click>(event) && id == 1) return transition::Close{answer::Done{}};
    const auto* secondary = std::get_if<ev::SecondaryClick>(&event);
    const auto* row = secondary != nullptr ? std::get_if<element::Row>(&secondary->element) : nullptr;
    if (row == nullptr || (id != kHighList && id != kLowList) || popup == nullptr) return transition::Stay{};
    const auto* list = screen::control_state<widget::List>(d, view, id);
    if (list == nullptr) return transition::Stay{};
    // The event counts rows from the top of the visible part: row 2 in a list scrolled to
    // first_row 10 is entry 12. A click below the last entry fails the next check.
    const std::size_t at = row->row + list->first_row;
    if (at >= list->row_values.size()) return transition::Stay{};
    const auto targets = view.targets(d, classic_geometry());
    // The key takes the visible row, not the scrolled index, since the targets are looked up by
    // what the event reported.
    const TargetKey key = ev::Row{row->control, row->row};
    const auto target = std::find_if(targets.begin(), targets.end(), [&](const InteractionTarget& t) { return t.key == key; });
    if (target == targets.end()) return transition::Stay{};
    popup->items = {context.game.text(kInfoText)};
    // The midpoint of the clicked row's region: edges 100 and 300 give 200.
    popup->position = std::make_pair((target->region[0] + target->region[2]) * 0.5f, (target->region[1] + target->region[3]) * 0.5f);
    // Set only after every check has passed, together with the list and row that the next event
    // will use.
    popup_pending_ = true;
    popup_list_ = id;
    popup_row_ = list->row_values[at];
    return transition::Stay{};
}

}  // namespace qz::screens::training::performance
