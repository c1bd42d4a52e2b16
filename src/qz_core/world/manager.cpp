/*
 * Reads and writes one manager's values, texts and tables directly in the bytes of his record, so
 * a getter sees what the last setter stored. Named fields go through get and put, computed offsets
 * through get_at and put_at, and texts through the records functions. Setters for packed option
 * bits read the whole word, change their own bits and write it back.
 */
#include "qz_core/world/manager.hpp"

#include <algorithm>

#include "qz_core/world/record_text.hpp"

namespace qz {

namespace {

constexpr int kLastWeek = kWeekPlanEntries - 1;
// The name takes bytes 8 to 37 of a week entry and the text bytes 38 to 57, which ends exactly at
// the entry size of 58.
constexpr std::size_t kPlanNameField = 30;
constexpr std::size_t kPlanTextField = 20;
constexpr std::size_t kCalendarValueSize = 44;

// Clamps w at both ends: -3 gives week 0 at 2156, and 60 gives week 49 at 2156 + 58 x 49 = 4998.
std::int64_t week_offset(int w) {
    return Manager::week_plans.offset +
           static_cast<std::int64_t>(kWeekPlanEntrySize) * std::clamp(w, 0, kLastWeek);
}

}  // namespace

std::optional<Date> Manager::birth_date() const {
    return make_date(birth_year(), birth_month(), birth_day());
}

// The qz:: is needed because the member of the same name hides the free function.
std::int32_t Manager::age_on(const Date& date) const { return qz::age_on(birth_date(), date); }

std::string Manager::first_name() const {
    return records::text(bytes, first_name_field.offset, 10, kName, "first_name");
}
std::string Manager::last_name() const {
    return records::text(bytes, last_name_field.offset, 18, kName, "last_name");
}
std::string Manager::portrait() const {
    return records::text(bytes, portrait_field.offset, 64, kName, "portrait");
}

std::array<Manager::AbilityRow, kManagerLevels> Manager::ability_table() const {
    // The levels follow one another in one flat array of 112 values; row 3 takes elements 21 to
    // 27.
    const auto all = get(abilities, "ability_table");
    std::array<AbilityRow, kManagerLevels> rows{};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::copy_n(all.begin() + static_cast<std::ptrdiff_t>(7 * r), 7, rows[r].begin());
    }
    return rows;
}

Manager::Trophies Manager::trophies() const {
    return {get(trophy_bytes, "trophies"), get(trophy_value, "trophies")};
}

void Manager::set_training_plan(std::span<const std::uint8_t> plan) {
    // The copy below has no bound of its own: a longer plan would run past the end of value.
    if (plan.size() != kTrainingPlanSize) return;
    records::U8s<kTrainingPlanSize> value;
    std::copy(plan.begin(), plan.end(), value.begin());
    put(training_plans, value, "set_training_plan");
}

void Manager::set_calendar_entry(int n, const records::U16s<22>& value) {
    constexpr std::string_view kAccessor = "set_calendar_entry";
    const std::int64_t at =
        calendar_entries.offset + static_cast<std::int64_t>(kCalendarEntrySize) * n;
    // Entries lie from 762 on: a negative entry number would land in other fields.
    if (n < 0) records::access_fault(kName, kAccessor, at, kCalendarValueSize, kSize);
    put_at<records::U16s<22>>(at, value, kAccessor);
}

Manager::WeekPlan Manager::week_plan(int w) const {
    constexpr std::string_view kAccessor = "week_plan";
    const std::int64_t at = week_offset(w);
    WeekPlan e;
    e.flag = get_at<records::U8>(at, kAccessor) != 0;
    e.values = get_at<records::U8s<3>>(at + 1, kAccessor);
    e.first = get_at<records::I16>(at + 4, kAccessor);
    e.second = get_at<records::I16>(at + 6, kAccessor);
    e.name = records::text(bytes, static_cast<std::size_t>(at + 8), kPlanNameField, kName,
                           kAccessor);
    e.text = records::text(bytes, static_cast<std::size_t>(at + 38), kPlanTextField, kName,
                           kAccessor);
    return e;
}

// Uses the same offsets as week_plan; a change to the layout has to be made in both.
void Manager::set_week_plan(int w, const WeekPlan& e) {
    constexpr std::string_view kAccessor = "set_week_plan";
    const std::int64_t at = week_offset(w);
    put_at<records::U8>(at, e.flag ? 1 : 0, kAccessor);
    put_at<records::U8s<3>>(at + 1, e.values, kAccessor);
    put_at<records::I16>(at + 4, e.first, kAccessor);
    put_at<records::I16>(at + 6, e.second, kAccessor);
    records::write_text(bytes, static_cast<std::size_t>(at + 8), kPlanNameField, e.name, kName,
                        kAccessor);
    records::write_text(bytes, static_cast<std::size_t>(at + 38), kPlanTextField, e.text, kName,
                        kAccessor);
}

int Manager::standing_total() const {
    constexpr std::string_view kAccessor = "standing_total";
    // Parts a and b add 0 to 255, while c and d are signed bytes: 50 with parts 10, 5, 0xFB and 0
    // gives 50 + 10 + 5 - 5 = 60.
    const int total = standing() + get(standing_part_a, kAccessor) +
                      get(standing_part_b, kAccessor) +
                      static_cast<std::int8_t>(get(standing_part_c, kAccessor)) +
                      static_cast<std::int8_t>(get(standing_part_d, kAccessor));
    return std::clamp(total, 0, 100);
}

// Bit 1 costs one level at every level. Below level 12, bits 2 and 3 add three each and the
// two-bit numbers in bits 4..5 and 6..7 add 0 to 3 each, with the result capped at 12. Level 10
// with bits 0x16 gives 10 - 1 + 3 + 1 = 13, held to 12; level 12 with the same bits gives 11.
int Manager::effective_level() const {
    const int l = level();
    const std::uint32_t f = get(qualifications, "effective_level");
    const int b1 = (f >> 1) & 1;
    int e = l - b1;
    if (l < 12) {
        e += ((f >> 2) & 1) ? 3 : 0;
        e += ((f >> 3) & 1) ? 3 : 0;
        e += static_cast<int>((f >> 4) & 3) + static_cast<int>((f >> 6) & 3);
        e = std::min(e, 12);
    }
    return std::clamp(e, 0, 15);
}

void Manager::set_low_option_bits(std::uint32_t value) {
    constexpr std::string_view kAccessor = "set_low_option_bits";
    const std::uint32_t w = get(option_bits_word, kAccessor);
    put(option_bits_word, (w & ~0xFu) | (value & 0xFu), kAccessor);
}

std::uint32_t Manager::option_bits() const {
    return (get(option_bits_word, "option_bits") >> 6) & 3u;
}

void Manager::set_option_bits(std::uint32_t choice) {
    constexpr std::string_view kAccessor = "set_option_bits";
    const std::uint32_t w = get(option_bits_word, kAccessor);
    // Clears both bits before setting them, or an old choice would mix with the new one: 0x145
    // with choice 2 becomes 0x105, then 0x185.
    put(option_bits_word, (w & ~0xC0u) | ((choice & 3u) << 6), kAccessor);
}

void Manager::set_option_bit8(bool flag) {
    constexpr std::string_view kAccessor = "set_option_bit8";
    const std::uint32_t w = get(option_bits_word, kAccessor);
    put(option_bits_word, flag ? (w | 0x100u) : (w & ~0x100u), kAccessor);
}

std::uint32_t Manager::triple_at(std::int64_t offset) const {
    return get_at<records::Packed<3>>(offset, "triple_at");
}
std::uint64_t Manager::six_bytes_at(std::int64_t offset) const {
    return get_at<records::Packed<6>>(offset, "six_bytes_at");
}
std::uint8_t Manager::byte_at(std::int64_t offset) const {
    return get_at<records::U8>(offset, "byte_at");
}
std::uint16_t Manager::word_at(std::int64_t offset) const {
    return get_at<records::U16>(offset, "word_at");
}
std::uint32_t Manager::dword_at(std::int64_t offset) const {
    return get_at<records::U32>(offset, "dword_at");
}
// The raw setters replace whole values: a dword written at 8492 overwrites all the option bits,
// unlike the masked setters above.
void Manager::set_byte_at(std::int64_t offset, std::uint8_t value) {
    put_at<records::U8>(offset, value, "set_byte_at");
}
void Manager::set_word_at(std::int64_t offset, std::uint16_t value) {
    put_at<records::U16>(offset, value, "set_word_at");
}
void Manager::set_dword_at(std::int64_t offset, std::uint32_t value) {
    put_at<records::U32>(offset, value, "set_dword_at");
}

}  // namespace qz
