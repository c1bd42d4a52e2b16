/*
 * Reads and writes small records at fixed byte offsets: planner days, a note's text, training plan
 * slots and numbered entries. The planner methods turn a day into an offset only after a range
 * check; for a day outside the planner, reads give an empty value and writes do nothing.
 */
#include "qz_core/world/small_records.hpp"

#include <algorithm>

#include "qz_core/world/record_text.hpp"

namespace qz {

namespace {

constexpr int kPlannerLastDay = kPlannerDays - 1;
constexpr std::uint8_t kTwoPartKind = 20;

bool is_day(int day) { return day >= 0 && day <= kPlannerLastDay; }

// Does no range check itself; callers test the day with is_day first.
std::int64_t day_offset(int day) {
    return Planner::days.offset + static_cast<std::int64_t>(kPlannerEntrySize) * day;
}

}  // namespace

// Packs the entry's first bytes into one number: bits 0 to 31 come from bytes 4 to 7, bits 32 to
// 39 from byte 0 (the kind) and bits 40 to 47 from byte 1. A result of 0 can mean an empty entry
// or a day out of range.
std::uint64_t Planner::entry_head(int day) const {
    constexpr std::string_view kAccessor = "entry_head";
    if (!is_day(day)) return 0;
    const std::int64_t at = day_offset(day);
    return static_cast<std::uint64_t>(get_at<records::U32>(at + 4, kAccessor)) |
           static_cast<std::uint64_t>(get_at<records::U8>(at, kAccessor)) << 32 |
           static_cast<std::uint64_t>(get_at<records::U8>(at + 1, kAccessor)) << 40;
}

// Looks up the length of kind record i and requires kind 0 on each day it would cover: length 3
// from day 5 tests days 5, 6 and 7. A span that leaves the planner is not free, while length 0 is
// free for any start.
bool Planner::span_is_free(std::span<const std::uint8_t> kinds, int start, std::size_t i) const {
    // Byte 2 of record i; 0 past the table (i is checked first so that 5 i cannot wrap).
    const int length = i < kinds.size() && 2 + 5 * i < kinds.size() ? kinds[2 + 5 * i] : 0;
    for (int d = 0; d < length; ++d) {
        // Added in 64 bits so that a large start cannot overflow; the cast back to int follows the
        // range check.
        const std::int64_t day = std::int64_t{start} + d;
        if (day < 0 || day >= kPlannerDays) return false;
        if (((entry_head(static_cast<int>(day)) >> 32) & 0xFF) != 0) return false;
    }
    return true;
}

void Planner::set_entry_head(int day, std::uint64_t head) {
    constexpr std::string_view kAccessor = "set_entry_head";
    if (!is_day(day)) return;
    const std::int64_t at = day_offset(day);
    const auto kind = static_cast<std::uint8_t>(head >> 32);
    put_at<records::U8>(at, kind, kAccessor);
    put_at<records::U8>(at + 1, static_cast<std::uint8_t>(head >> 40), kAccessor);
    // For this kind the low half of the head holds one byte, stored at 4, and bits 16 to 31 go to
    // bytes 6 and 7. Other kinds store just the low 16 bits at 4. Bytes that a branch does not
    // write are left as they were.
    if (kind == kTwoPartKind) {
        put_at<records::U8>(at + 4, static_cast<std::uint8_t>(head), kAccessor);
        put_at<records::U16>(at + 6, static_cast<std::uint16_t>(head >> 16), kAccessor);
    } else {
        put_at<records::U16>(at + 4, static_cast<std::uint16_t>(head), kAccessor);
    }
}

Planner::Entry Planner::entry(int day) const {
    if (!is_day(day)) return {};
    return get_at<Entry>(day_offset(day), "entry");
}

void Planner::set_entry(int day, const Entry& e) {
    if (!is_day(day)) return;
    put_at<Entry>(day_offset(day), e, "set_entry");
}

std::optional<records::U16s<4>> Planner::entry_payload(int day) const {
    if (!is_day(day)) return std::nullopt;
    return get_at<records::U16s<4>>(day_offset(day) + 8, "entry_payload");
}

std::string Note::text() const {
    return records::text(bytes, text_field.offset, kSize - 1, kName, "text");
}

void Note::set_text(std::string_view text) {
    records::write_text(bytes, text_field.offset, kSize, text, kName, "set_text");
}

void IndividualStore::store_plans(std::span<const training::IndividualPlan> plans) {
    // Plans beyond the slot count are ignored, and slots beyond the given plans keep their
    // contents.
    const std::size_t n = std::min(plans.size(), kSlots);
    for (std::size_t k = 0; k < n; ++k) {
        put_at<records::U8s<training::kStoredPlanSize>>(
            plan_slots.offset + static_cast<std::int64_t>(k * training::kStoredPlanSize),
            training::encode_plan(plans[k]), "store_plans");
    }
}

std::vector<TrikotEntry> TrikotBlock::entries() const {
    constexpr std::string_view kAccessor = "entries";
    std::vector<TrikotEntry> out;
    for (int i = 0; i < kEntries; ++i) {
        const std::int64_t at = entry_bytes.offset + 8 * i;
        const std::int16_t id = get_at<records::I16>(at, kAccessor);
        // Id 0 marks an unused entry. Skipping it closes the gap, so a position in the result is
        // not the entry's number in the block.
        if (id != 0) out.push_back({id, get_at<records::I32>(at + 4, kAccessor)});
    }
    return out;
}

}  // namespace qz
