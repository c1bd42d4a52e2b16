#include "qz_core/calendar.hpp"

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

}  // namespace qz::calendar
