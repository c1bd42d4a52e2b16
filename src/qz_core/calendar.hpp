// The season calendar: for every day of a season and every league level of every nation, what is
// played that day. The template is the classic game's own table, read once at start from the
// classic executable into the base data and adjusted there for the bonus country.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qz_core/data_files.hpp"
#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

struct CalendarTemplate {
    static constexpr std::size_t kRows = 34;
    static constexpr std::size_t kDays = 364;
    static constexpr std::size_t kNations = 117;

    // Row r, entry d: the day cell of day d of the season. On a league's matchdays the value in
    // that league's row is the matchday number 1..59.
    std::vector<std::vector<std::uint32_t>> rows;
    // Per nation 0..116, the row of its top league; level l is that row + l.
    std::vector<std::uint16_t> first_row;
};

namespace calendar {

// Classic addresses of the template's two arrays.
inline constexpr std::uint32_t kDayCellsAddress = 0x8914E0;
inline constexpr std::uint32_t kFirstRowAddress = 0x8315C8;

// The template as the executable holds it, with the bonus country's row patched in when the
// data folder has an enabled bonus country. Fails with the executable reader's error.
Result<CalendarTemplate> load_calendar_template(const ExeImage& exe, const DataFiles& data);

}  // namespace calendar
}  // namespace qz
