/*
 * Turns classic addresses and season rules into reads and writes of the game-wide record. The
 * address accessors share one conversion to a stored offset, and the questions about human clubs
 * and active countries limit a stored count before walking its entries. The calendar part works as
 * a pair: set_season_calendar stores the first day's offset from 1 July, and date_after later adds
 * that offset to 1 July of the stored season year.
 */
#include "qz_core/world/globals.hpp"

#include <algorithm>

#include "qz_core/world/countries.hpp"
#include "qz_files/fatal.hpp"

namespace qz {

namespace {
// Signed 64-bit arithmetic makes an address below the base a negative offset instead of a huge
// one. For example, 0xB5CC02 gives 122, the place of the human managers' count.
std::int64_t stored(std::uint32_t address) {
    return static_cast<std::int64_t>(address) - kGlobalsAddress;
}
}  // namespace

records::U8s<32> Globals::struct_at(std::uint32_t address) const {
    return get_at<records::U8s<32>>(stored(address), "struct_at");
}
records::U16s<4> Globals::quad_at(std::uint32_t address) const {
    return get_at<records::U16s<4>>(stored(address), "quad_at");
}
std::uint8_t Globals::byte_at(std::uint32_t address) const {
    return get_at<records::U8>(stored(address), "byte_at");
}
std::uint16_t Globals::word_at(std::uint32_t address) const {
    return get_at<records::U16>(stored(address), "word_at");
}
void Globals::set_word_at(std::uint32_t address, std::uint16_t value) {
    put_at<records::U16>(stored(address), value, "set_word_at");
}

// An entry's first byte is compared as an int, so a number outside 0..255 matches no entry.
static bool find_marked_entry(const Globals& g, int number, std::string_view accessor) {
    const auto entries = g.get(Globals::date_entries, accessor);
    for (std::size_t i = 0; i < entries.size(); i += 8) {
        const auto club = static_cast<std::int16_t>(le::u16(&entries[i + 2]));
        if (entries[i] == number && club == 200) return true;
    }
    return false;
}

bool Globals::tournament_entry_marked(int number) const {
    return find_marked_entry(*this, number, "tournament_entry_marked");
}
bool Globals::has_date_entry(int number) const {
    return find_marked_entry(*this, number, "has_date_entry");
}

bool Globals::held_by_human(std::uint8_t country, std::int16_t club) const {
    if (club == 200) return find_marked_entry(*this, country, "held_by_human");
    // The clamp makes a negative count read as no managers and keeps the walk within four entries,
    // the last at 114.
    const int count = std::clamp<int>(get_at<records::I16>(122, "held_by_human"), 0, 4);
    for (int i = 0; i < count; ++i) {
        if (get_at<records::U8>(90 + 8 * i, "held_by_human") == country &&
            get_at<records::I16>(92 + 8 * i, "held_by_human") == club) {
            return true;
        }
    }
    return false;
}

std::optional<Date> Globals::date_after(std::int16_t n) const {
    const auto july_first = make_date(season_year(), 7, 1);
    if (!july_first) return std::nullopt;
    // The unsigned offset is widened before n is added, so a negative n counts back correctly:
    // offset 2 and n = -1 give 2 July.
    return add_days(*july_first,
                    static_cast<std::int64_t>(get(first_day_offset, "date_after")) + n);
}

bool Globals::is_active_country(int country) const {
    const auto c = static_cast<std::int16_t>(country);
    if (c == main_country()) return true;
    const int k = extra_country_count();
    // A count of 0 or below must leave here, since the search would otherwise end before the array
    // begins.
    if (k <= 0) return false;
    const auto extras = extra_countries();
    const int n = std::min(k, kMaxExtraCountries);
    return std::find(extras.begin(), extras.begin() + n, c) != extras.begin() + n;
}

// The main country comes first, then the others in stored order; a country stored twice is listed
// twice.
std::vector<int> Globals::active_countries() const {
    std::vector<int> out;
    // A damaged state may name a country past the country records; the steps that walk these
    // countries index per-country tables with it, so such a value counts as no country.
    const auto valid = [](int c) { return c > 0 && c < kCountryCount; };
    if (valid(main_country())) out.push_back(main_country());
    const int n = std::clamp<int>(extra_country_count(), 0, kMaxExtraCountries);
    const auto extras = extra_countries();
    for (int i = 0; i < n; ++i) {
        if (valid(extras[i])) out.push_back(extras[i]);
    }
    return out;
}

Date season_first_day(int ended_year) {
    const std::int64_t y = ended_year;
    // All divisions truncate towards zero, as the classic program's did.
    std::int64_t a0 = (y - 1600) / 400 + (y - 1994) / 4 + 365 * y + (1900 - y) / 100 - 727629;
    if (is_leap_year(y + 1)) a0 += 1;
    a0 %= 7;
    // The remainder becomes a day from 1 to 7. For ended_year 2001 the sum is 2737, which 7
    // divides, so the result is 1 July 2002; a remainder of 6 gives 2 July.
    const std::int64_t s = (a0 >= 1 && a0 <= 6) ? 8 - a0 : 1 - a0;
    const auto first = make_date(y + 1, 7, s);
    if (!first) fatal("a day early in July");
    return *first;
}

// The season year at 66 is not written here, so date_after(0) gives this first day only while that
// field holds ended_year + 1.
void Globals::set_season_calendar(int ended_year) {
    constexpr std::string_view kAccessor = "set_season_calendar";
    const Date first = season_first_day(ended_year);
    put(first_day_offset, static_cast<std::uint16_t>(first.day - 1), kAccessor);
    put(stored_date,
        {first.day, first.month, static_cast<std::uint16_t>(first.year)}, kAccessor);
    put(stored_day_of_year, static_cast<std::uint16_t>(day_of_year0(first)), kAccessor);
    put(year_length, static_cast<std::uint16_t>(is_leap_year(first.year) ? 366 : 365), kAccessor);
}

// The unsigned number keeps the index in 0..29; 31 reads index 1.
std::int16_t Luck::value_for(std::uint16_t number) const { return values()[number % kCount]; }

}  // namespace qz
