/*
 * Builds dialog 18 around one table control and supplies what its pages show. patch_dialog_18 puts
 * the table into the dialog template; table_fill, show_table and show_chart later find their
 * control in the view by id and write its state. Rows and charts share that one table state, so
 * each of the two show functions clears what the other could have left behind. The remaining
 * functions don't touch the view: they turn entries, world data and the active club's key into
 * rows, labels and names for a caller to pass on.
 */
#include "qz_screens/screens/statistics/statistics.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_files/fatal.hpp"

namespace qz::screens::statistics {

void patch_dialog_18(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar) {
    const auto it = dialogs.find(18);
    if (it == dialogs.end()) return;
    rch::DialogTemplate& dialog = it->second;
    rch::Rect area{162, 54, 639, 420};
    // The rectangle is copied out at once, because the steps below change the control vector and
    // can leave this iterator dangling.
    const auto list = std::find_if(dialog.controls.begin(), dialog.controls.end(),
                                   [](const rch::DialogControl& c) { return c.id == std::uint16_t{1285}; });
    if (list != dialog.controls.end()) area = list->rect;
    patches::remove_ok_controls(dialog.controls);
    patches::insert_caption(dialog, kCaptionId, {});
    rch::DialogControl table;
    table.kind.payload = rch::ControlKind::Table{};
    table.rect = area;
    table.id = kTableId;
    dialog.controls.push_back(std::move(table));
    // Added after the table so that the bar's controls stay last in the template.
    hub::add_navigation_bar(dialog, bar);
}

void table_fill(View& view, const rch::DialogTemplate& dialog_template, std::string caption,
                std::span<const std::uint32_t> columns) {
    auto* header = screen::control_state<widget::TabText>(dialog_template, view, 1292);
    if (header == nullptr) return;
    // Computed from the column words alone, so the tab stops and the formats always describe the
    // same columns.
    HeaderLayout layout = header_layout(columns);
    header->text = std::move(caption);
    header->tab_stops = std::move(layout.tab_stops);
    header->column_formats = std::move(layout.formats);
}

void show_table(std::size_t first_row, View& view, const rch::DialogTemplate& dialog_template,
                std::span<const std::uint32_t> columns, std::vector<widget::TableRow> rows) {
    auto* table = screen::control_state<widget::Table>(dialog_template, view, kTableId);
    if (table == nullptr) return;
    // The control keeps its state from page to page, so leftovers of a chart or a scrolled page
    // are reset here field by field. Fields not named in this function keep their values, unlike
    // in show_chart.
    table->page.reset();
    table->layout = widget::GridLayout{};
    table->bar_values.clear();
    table->primitives.clear();
    table->column_words.assign(columns.begin(), columns.end());
    table->rows = std::move(rows);
    table->first_row = first_row;
    table->width = 456;
    table->centre_limit = -1;
}

void show_chart(View& view, const rch::DialogTemplate& dialog_template, std::vector<widget::ChartPrimitive> items) {
    auto* table = screen::control_state<widget::Table>(dialog_template, view, kTableId);
    if (table == nullptr) return;
    *table = widget::Table{};
    // Set after the whole state was replaced by a default one, which has already dropped the old
    // rows, column words and page.
    table->layout = widget::BarChart{};
    table->primitives = std::move(items);
    table->width = 456;
    table->centre_limit = -1;
}

std::vector<widget::TableRow> stadium_rows(std::vector<ClubEntry> entries, const World& world, const Game& game,
                                           std::optional<ClubKey> highlight) {
    std::vector<widget::TableRow> rows;
    rows.reserve(entries.size());
    for (const ClubEntry& entry : entries) {
        // The result can be null. The row then keeps two empty cells in front, so value and club
        // stay in their columns: a value of 12000 gives two tabs, "12000", a tab and the club.
        const StadiumSummary* stadium = lookups::club_stadium(world, entry.country, entry.club);
        const std::string club = game.club_name(static_cast<std::uint8_t>(entry.country),
                                                static_cast<std::int16_t>(entry.club), &world);
        widget::TableRow row;
        row.text = fmt::format("{}\t{}\t{}\t{}", stadium ? stadium->name : std::string(),
                               stadium ? stadium->second_name : std::string(), entry.value, club);
        // Country and club number must both match, as the entries can come from different
        // countries that use the same club numbers.
        const bool highlighted = highlight && highlight->country == entry.country && highlight->club == entry.club;
        row.text_colour = highlighted ? Rgb{255, 0, 0} : Rgb{0, 0, 0};
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<ClubKey> active_club_key(const ScreenContext& context) {
    const Team* club = screen::active_club_record(context);
    if (club == nullptr) return std::nullopt;
    return ClubKey{club->country(), club->club_number()};
}

std::vector<std::string> collect_season_labels(std::int32_t season_year) {
    std::vector<std::string> labels;
    labels.reserve(6);
    // Counts down so that the oldest season comes first: 2000 passes 1995, 1996 and so on up to
    // 2000. The subtraction is done in 64 bits, so a year near the lower i32 limit can't overflow.
    for (std::int64_t k = 5; k >= 0; --k) labels.push_back(short_season_label(std::int64_t{season_year} - k));
    return labels;
}

std::vector<std::string> collect_country_names(const BaseData& base, std::optional<std::uint16_t> first,
                                               const std::array<std::int16_t, 4>& further, std::int32_t count) {
    std::vector<std::string> names;
    if (first) names.emplace_back(base.nation_name(*first));
    // The sign is tested before the cast, since a negative count would turn into a huge size and
    // select all four ids. A count of 7 is cut to 4, which with the first id gives five names at
    // most.
    const std::size_t n = count <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), further.size());
    for (std::size_t i = 0; i < n; ++i) names.emplace_back(base.nation_name(static_cast<std::uint16_t>(further[i])));
    return names;
}

std::vector<ClubValueRow> club_value_rows(std::span<const ClubValue> entries, std::uint16_t country,
                                          const World& world, const Game& game, std::optional<ClubKey> highlight) {
    std::vector<ClubValueRow> rows;
    rows.reserve(entries.size());
    std::int64_t rank = 1;
    for (const ClubValue& entry : entries) {
        // A negative club number skips the lookup, because the cast would turn -1 into 65535. Such
        // an entry still gets a row, with capacity 0 and 0%.
        const StadiumSummary* stadium =
            entry.club >= 0 ? lookups::club_stadium(world, country, static_cast<std::uint16_t>(entry.club)) : nullptr;
        const std::int32_t capacity = stadium != nullptr ? stadium->capacity : 0;
        // In 64 bits: a value near the i32 limit times 100 would overflow.
        const std::int64_t percent =
            capacity < 1 ? 0 : std::clamp<std::int64_t>(std::int64_t{entry.value} * 100 / capacity, 0, 100);
        ClubValueRow out;
        // The division before this dropped the fraction: 15000 of 40000 shows 37%, while 45000 of
        // 40000 comes to 112 and is held at 100%. The rank advances once per entry, so equal
        // values still get different ranks.
        out.row.text = fmt::format("{}.\t{}\t{}\t{}\t{}%", rank++,
                                   game.club_name(static_cast<std::uint8_t>(country), entry.club, &world), entry.value,
                                   capacity, percent);
        // Compared as 32-bit values, so a negative entry number can't match a large unsigned club
        // number.
        const bool highlighted = highlight && highlight->country == country &&
                                 static_cast<std::int32_t>(highlight->club) == entry.club;
        out.row.marker = highlighted ? 255 : 0;
        rows.push_back(std::move(out));
    }
    return rows;
}

std::vector<widget::TableRow> league_slot_rows(std::span<const LeagueSlotValue> slots, const LeagueBlock& league,
                                               std::uint16_t country, const World& world, const Game& game,
                                               std::optional<ClubKey> highlight) {
    std::vector<widget::TableRow> rows;
    // Slots past the 24th are ignored. The loop index only counts rows; the club comes from the
    // slot number stored in the entry, so entries may be in any order.
    for (std::size_t i = 0; i < slots.size() && i < kLeagueSlots; ++i) {
        const LeagueSlotValue& v = slots[i];
        const std::uint16_t club = league.team_at(v.slot);
        // In 64 bits: the lowest i32 divided by -1 would overflow.
        const std::int64_t average = v.count == 0 ? 0 : std::int64_t{v.sum} / v.count;
        widget::TableRow row;
        // The average is cut towards zero: a sum of 100 over 3 shows 33.
        row.text = fmt::format("{}\t{}\t{}\t{}\t{}%", game.club_name(static_cast<std::uint8_t>(country),
                                                                     static_cast<std::int16_t>(club), &world),
                               v.a, thousands_text(v.total), thousands_text(average), v.b);
        // The conditional binds more loosely than the && chain, so the whole test picks between
        // 255 and 0.
        row.marker = highlight && highlight->country == country && highlight->club == club ? 255 : 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace qz::screens::statistics
