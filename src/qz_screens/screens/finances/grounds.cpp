/*
 * Fills four information dialogs about the club's grounds (465 items, 467 figures, 468 the fans'
 * wishes, 469 buildings) from the grounds copy in the shared state. Each open step rebuilds a
 * Grounds object through slot_grounds and fills in no grounds data when that slot is empty. Rows
 * and amounts are made as finished strings by the helpers here and in the finances formatter, then
 * put into the view. patch_dialogs works earlier, on the dialog templates themselves, adding the
 * captions and the two picture controls of dialog 466.
 */
#include "qz_screens/screens/finances/grounds.hpp"

#include "qz_files/fatal.hpp"
#include <algorithm>

#include "qz_core/finances/grounds_report.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"

namespace qz::screens::grounds {
namespace {

constexpr std::uint16_t kBuildingRowText = 4363;
constexpr std::uint16_t kFirstBuildingName = 4814;
// Kinds 0 to 102 have names, in the texts 4814 to 4916; building_rows checks against this before
// it computes a text number.
constexpr std::uint16_t kBuildingKinds = 103;
constexpr std::array<std::uint16_t, 1> kItemsDialogs = {465};
constexpr std::array<std::uint16_t, 1> kSummaryDialogs = {467};
constexpr std::array<std::uint16_t, 1> kFansDialogs = {468};
constexpr std::array<std::uint16_t, 1> kWorksDialogs = {469};
constexpr std::uint16_t kNoWorksText = 4362;
constexpr std::uint16_t kTitleText = 4433;
constexpr std::uint16_t kAreaText = 5051;
constexpr const char* kContentFans = "Die Fans sind wunschlos glücklich!";

rch::DialogControl grounds_picture_control(rch::Rect rect, std::uint16_t id) {
    rch::DialogControl c;
    c.kind.payload = rch::ControlKind::Static{};
    c.rect = rect;
    c.id = id;
    return c;
}

void append_grounds_caption(rch::DialogTemplate& d) { d.controls.push_back(patches::caption_control(d, kCaptionId, d.title)); }

// The grounds copy the editor left for the information pages.
std::optional<::qz::grounds::Grounds> slot_grounds(const SharedState& state) {
    if (!state.grounds_summary) return std::nullopt;
    const auto& [bytes, owner] = *state.grounds_summary;
    // The owner is kept as raw bytes and read as a little-endian 64-bit number.
    return ::qz::grounds::Grounds(bytes, static_cast<std::size_t>(le::u64(owner.data())));
}

}  // namespace

void patch_dialogs(rch::DialogMap& dialogs) {
    auto editor = dialogs.find(466);
    // Without dialog 466 nothing is patched, the captions of the other four included. Each run
    // adds its controls again, so one run per dialog map is the rule.
    if (editor == dialogs.end()) return;
    rch::DialogTemplate& d = editor->second;
    // Both pictures go in at the front, so the second insertion ends up first: the map has index
    // 0, the overview index 1, and the template's own controls move up by two. Indices taken
    // before this step no longer fit.
    d.controls.insert(d.controls.begin(), grounds_picture_control({535, 71, 636, 172}, kOverviewId));
    d.controls.insert(d.controls.begin(), grounds_picture_control({2, 25, 451, 474}, kMapId));
    append_grounds_caption(d);
    for (std::uint16_t n : {467, 465, 468, 469}) {
        if (auto it = dialogs.find(n); it != dialogs.end()) append_grounds_caption(it->second);
    }
}

Transition GroundsInfoScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    // Events name their control by index in the template, so an index past the end means event and
    // dialog do not belong together. This is checked for every event, before its kind is looked
    // at.
    if (events::control(event) >= d.controls.size()) fatal("a control of a grounds information dialog");
    const auto* click = std::get_if<ev::Click>(&event);
    if (click != nullptr && view::ok_button(d) == click->control) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

std::vector<std::string> sorted_item_rows(const Game& game, std::span<const std::uint8_t> grounds) {
    auto rows = screen::grounds_item_rows(grounds, game);
    // Sorts by the finished row text under name_key_less; rows that compare equal keep the order
    // in which grounds_item_rows gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) { return name_key_less(a, b); });
    return rows;
}

std::span<const std::uint16_t> GroundsItemsScreen::dialogs() const { return kItemsDialogs; }

void GroundsItemsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const auto grounds = slot_grounds(context.state);
    if (!grounds) return;
    screen::set_list_items(view, context.dialog_template, kInfoList, sorted_item_rows(context.game, grounds->bytes()), {});
}

std::span<const std::uint16_t> GroundsSummaryScreen::dialogs() const { return kSummaryDialogs; }

void GroundsSummaryScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const Team* team = screen::active_club_record(context);
    // Set before the slot is checked, so the title appears even without a grounds copy. Without a
    // club the placeholder is replaced by nothing.
    view.set_text(d, 6250, screen::replace_first(game.text(kTitleText), "%s", team != nullptr ? team->name() : std::string()));
    const auto grounds = slot_grounds(context.state);
    if (!grounds) return;
    const ::qz::grounds::GroundsSummary sum = ::qz::grounds::summary(*grounds);
    view.set_text(d, 6251, screen::replace_first(game.text(kAreaText), "%d", std::to_string(sum.area / 4)));
    view.set_text(d, 6252, std::to_string(sum.finished));
    view.set_text(d, 6253, std::to_string(sum.under_construction));
    // Upkeep uses money_text, which stops at millions; the amounts below use money_words, which
    // also has the thousands of millions tier.
    view.set_text(d, 6254, money_text(game, sum.upkeep));
    const auto [first, second] = grounds->stored_pair();
    const auto signed_first = static_cast<std::int64_t>(first), signed_second = static_cast<std::int64_t>(second);
    view.set_text(d, 6255, finances::money_words(game, signed_first));
    view.set_text(d, 6256, finances::money_words(game, signed_second));
    view.set_text(d, 6257, finances::money_words(game, static_cast<std::int64_t>(first + second)));
    view.set_text(d, 6289, finances::money_words(game, ::qz::grounds::items_total(*grounds)));
}

std::span<const std::uint16_t> GroundsFansScreen::dialogs() const { return kFansDialogs; }

void GroundsFansScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const SharedState& state = context.state;
    const auto grounds = slot_grounds(state);
    // The size must match exactly because the copy below checks no bounds of its own. When
    // something is missing the list stays unfilled; the line about contented fans is kept for an
    // advice list that was worked out and came back empty.
    if (!grounds || !state.site_info || !state.site_info->record || state.site_info->record->size() != Stadium::kSize) return;
    ::qz::grounds::AdviceInput input;
    std::copy(state.site_info->record->begin(), state.site_info->record->end(), input.stadium.bytes.begin());
    // Without a club, country and league keep the defaults of AdviceInput; the month does the same
    // without a running game.
    if (const Team* team = screen::active_club_record(context)) {
        input.country = team->country();
        input.league = team->league();
    }
    if (state.game) input.month = ::qz::calendar::date_of_day(state.game->season_year, state.game->day).month;
    // Limited to 2 before the narrowing to 32 bits: 4294967296 would otherwise turn into site 0
    // instead of 2.
    input.site = grounds->foundation(static_cast<std::uint32_t>(std::min<std::uint64_t>(state.site_info->own_site, 2)));
    const auto ids = ::qz::grounds::advice_list(grounds->bytes(), input);
    std::vector<std::string> lines = report_texts(context.game, ids);
    if (lines.empty()) lines.push_back(kContentFans);
    screen::set_list_items(view, context.dialog_template, kFansList, std::move(lines), {});
}

std::span<const std::uint16_t> GroundsWorksScreen::dialogs() const { return kWorksDialogs; }

void GroundsWorksScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const auto grounds = slot_grounds(context.state);
    if (!grounds) return;
    std::vector<BuildingEntry> entries;
    // Filled by position, so building, level and price must stay in the order of BuildingEntry's
    // members.
    for (const auto& row : ::qz::grounds::built_buildings(*grounds)) entries.push_back({row.building, row.level, row.price});
    auto rows = building_rows(context.game, entries);
    // Taken before the substitute row is added, since rows is never empty afterwards. The same
    // flag then marks that row in the list, while real building rows stay unmarked.
    const bool fallback = rows.empty();
    if (fallback) rows.push_back(context.game.text(kNoWorksText));
    const DialogTemplate& d = context.dialog_template;
    screen::set_list_items(view, d, kInfoList, std::move(rows), {});
    if (auto* list = screen::control_state<widget::List>(d, view, kInfoList)) list->marked = {fallback};
}

std::vector<std::string> building_rows(const Game& game, std::span<const BuildingEntry> entries) {
    const std::string row_text = screens::statistics::text_with_tabs(game.text(kBuildingRowText));
    std::vector<std::string> rows;
    rows.reserve(entries.size());
    for (const BuildingEntry& e : entries) {
        const std::string name =
            e.kind < kBuildingKinds ? game.text(static_cast<std::uint16_t>(kFirstBuildingName + e.kind)) : std::string();
        // An unknown kind still passes an empty name, which keeps the amount at its own
        // placeholder. Kind 2 reads text 4816; kind 103 gives a row without a name.
        rows.push_back(finances::format_printf(row_text, {std::int32_t{e.count}, name, money_text(game, e.amount)}));
    }
    return rows;
}

std::vector<std::string> report_texts(const Game& game, std::span<const std::uint16_t> ids) {
    std::vector<std::string> texts;
    // Ids beyond kReportLimit are dropped without notice, so the order of the list decides which
    // advice is shown.
    for (std::size_t i = 0; i < ids.size() && i < kReportLimit; ++i) texts.push_back(game.text(ids[i]));
    return texts;
}

}  // namespace qz::screens::grounds
