/*
 * Holds the non-template side of record access: the fatal report for a bad offset, fixed-width
 * reads and writes on bare ranges, text reading and the season slot decoder. Everything that
 * touches bytes goes through `check`, directly or by way of `load` and `store`, before the access.
 * Two kinds of failure stay apart: `access_fault` does not return, while `short_block` builds an
 * error for the caller to pass on.
 */
#include "qz_core/world/records.hpp"

#include "qz_files/fatal.hpp"
#include "qz_files/text.hpp"

namespace qz::records {

void access_fault(std::string_view record, std::string_view accessor, std::int64_t offset,
                  std::size_t width, std::size_t record_size) {
    fatal(fmt::format("{}::{}: {}-byte access at stored offset {} outside a {} of {} bytes",
                      record, accessor, width, offset, record, record_size));
}

// The range already starts at the field, hence offset 0 in this and the following primitives. A
// fault therefore reports 0 and the length of the range, not the field's place in its record.
std::uint8_t read_u8(std::span<const std::uint8_t> range) {
    return load<std::uint8_t>(range, 0, "record", "read_u8");
}
std::uint16_t read_u16(std::span<const std::uint8_t> range) {
    return load<std::uint16_t>(range, 0, "record", "read_u16");
}
std::uint32_t read_u32(std::span<const std::uint8_t> range) {
    return load<std::uint32_t>(range, 0, "record", "read_u32");
}
std::uint64_t read_u64(std::span<const std::uint8_t> range) {
    return load<std::uint64_t>(range, 0, "record", "read_u64");
}
void write_u8(std::span<std::uint8_t> range, std::uint8_t value) {
    store<std::uint8_t>(range, 0, value, "record", "write_u8");
}
void write_u16(std::span<std::uint8_t> range, std::uint16_t value) {
    store<std::uint16_t>(range, 0, value, "record", "write_u16");
}
void write_u32(std::span<std::uint8_t> range, std::uint32_t value) {
    store<std::uint32_t>(range, 0, value, "record", "write_u32");
}
void write_u64(std::span<std::uint8_t> range, std::uint64_t value) {
    store<std::uint64_t>(range, 0, value, "record", "write_u64");
}

std::string text(std::span<const std::uint8_t> rec, std::size_t start, std::size_t max,
                 std::string_view record, std::string_view accessor) {
    // Width 0 tests the start alone: a start equal to the record's size passes and gives an empty
    // text, a later one faults. Without it the subtraction below could wrap.
    check(rec.size(), static_cast<std::int64_t>(start), 0, record, accessor);
    // In a 64-byte record, start 60 with max 52 leaves 4 bytes to search for the NUL.
    const std::size_t n = std::min(max, rec.size() - start);
    return cp1252_cstring(rec.subspan(start, n));
}

Error short_block(std::size_t available, std::string_view type, std::size_t size) {
    return invalid_data(fmt::format("{} bytes for a {} of {}", available, type, size));
}

std::optional<SeasonRecord> season_record(std::span<const std::uint8_t> slot) {
    constexpr std::string_view kRecord = "SeasonRecord";
    // Checks the full slot first, so a short one faults even if its `value_52` would mark it
    // empty.
    check(slot.size(), 0, kSeasonRecordSize, kRecord, "season_record");
    SeasonRecord r;
    r.value_52 = load<std::int32_t>(slot, 52, kRecord, "value_52");
    // Decided before the text is decoded, so whatever bytes an empty slot holds elsewhere are
    // ignored.
    if (r.value_52 < 1) return std::nullopt;
    r.text = text(slot, 0, 52, kRecord, "text");
    r.value_56 = load<std::uint8_t>(slot, 56, kRecord, "value_56");
    r.value_58 = load<std::uint16_t>(slot, 58, kRecord, "value_58");
    r.value_60 = load<std::uint8_t>(slot, 60, kRecord, "value_60");
    r.value_61 = load<std::uint8_t>(slot, 61, kRecord, "value_61");
    r.value_62 = load<std::uint16_t>(slot, 62, kRecord, "value_62");
    return r;
}

}  // namespace qz::records
