#include "qz_core/world/calendar.hpp"

#include <limits>

#include "qz_core/world/globals.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_files/fatal.hpp"

namespace qz::calendar {

Result<CalendarTemplate> load_calendar_template(const ExeImage& exe, const DataFiles& data) {
    auto cells = exe.u32s(kDayCellsAddress, CalendarTemplate::kRows * CalendarTemplate::kDays);
    if (!cells) return std::move(cells).error();
    auto first_row = exe.u16s(kFirstRowAddress, CalendarTemplate::kNations);
    if (!first_row) return std::move(first_row).error();

    CalendarTemplate t;
    t.rows.reserve(CalendarTemplate::kRows);
    for (std::size_t r = 0; r < CalendarTemplate::kRows; ++r) {
        auto begin = cells->begin() + static_cast<std::ptrdiff_t>(r * CalendarTemplate::kDays);
        t.rows.emplace_back(begin, begin + CalendarTemplate::kDays);
    }
    t.first_row = std::move(*first_row);

    // The bonus country plays in a calendar row of its own, chosen by its figures; its second
    // cup's fourth round is either two legs or one deciding match.
    for (const auto& country : data.countries) {
        if (!country || !country->bonus) continue;
        auto offset = static_cast<std::uint64_t>(country->bonus->first);
        auto flags = static_cast<std::uint64_t>(country->bonus->second);
        // Unsigned, so that a negative offset lands far out of range instead of below row 0.
        std::uint64_t row = offset + 10 + ((flags >> 16) & 1);
        std::uint16_t nation = country->nation_id;
        if (nation < CalendarTemplate::kNations && row < CalendarTemplate::kRows) {
            t.first_row[nation] = static_cast<std::uint16_t>(row);
            auto& cells_of_row = t.rows[row];
            if (flags & 2) {
                cells_of_row[45] = 0x30000004;
                cells_of_row[55] = 0xB0080004;
            } else {
                cells_of_row[45] = 0x30080004;
                cells_of_row[55] = 0;
            }
        }
        break;
    }
    return t;
}

std::uint32_t day_cell(const CalendarTemplate& calendar, std::size_t row, std::uint64_t day) {
    if (row >= calendar.rows.size() || day >= calendar.rows[row].size()) return 0;
    return calendar.rows[row][day];
}

std::uint32_t club_day_cell(const CalendarTemplate& calendar, std::uint8_t country_kind, std::uint32_t nation,
                            std::uint32_t level, std::uint64_t day) {
    if (country_kind == 1 && nation < calendar.first_row.size()) {
        const std::size_t top = calendar.first_row[nation];
        if (level <= 9) {
            // Cup and event kinds of the level's own row are not the club's; kind 0x10 counts as
            // a league day.
            const std::uint32_t own = day_cell(calendar, top + level, day);
            if (own != 0 && (own & 0x6F000000) == 0) return own;
        }
        const std::uint32_t cup = day_cell(calendar, top, day);
        if (cup & kKindMask) return cup;
    }
    const std::uint32_t common = day_cell(calendar, 0, day);
    return (common & kKindMask) ? common : 0;
}

Date season_start(std::int32_t season_year) {
    // The world's season turnover computes the same day, named by the season that ends.
    if (season_year == std::numeric_limits<std::int32_t>::min()) fatal("a day early in July");
    return season_first_day(season_year - 1);
}

Date date_of_day(std::int32_t season_year, std::uint64_t day) {
    const Date first = season_start(season_year);
    std::optional<Date> date;
    if (day <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        date = add_days(first, static_cast<std::int64_t>(day));
    }
    if (!date) fatal("date out of range when adding days");
    return *date;
}

Date current_date(const GameState& game) { return date_of_day(game.season_year, game.day); }

bool within_prematch_week(std::uint16_t match_day, std::uint16_t today) {
    const auto end = static_cast<std::int16_t>(static_cast<std::uint16_t>(today + kPrematchDays));
    return static_cast<std::int16_t>(match_day) < end;
}

}  // namespace qz::calendar
