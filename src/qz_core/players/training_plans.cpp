/*
 * Converts training programs and plan weeks between fixed-size byte blocks and structs, and holds
 * a few small rule lookups. Both encoders start from a zeroed block and fill in whole records, so
 * short lists leave zero records behind them. The two decoders treat short input differently:
 * programs are read as far as whole records go, while plan entries need the complete block. Unit
 * codes are limited by sanitize_programs alone, so bytes from outside should pass through it
 * before decode_programs.
 */
#include "qz_core/players/training_plans.hpp"

#include <algorithm>

#include "qz_files/le.hpp"
#include "qz_files/text.hpp"

namespace qz::training {
namespace {

// Decodes a text field up to its first NUL, or the whole field when it has none.
std::string field_text(std::span<const std::uint8_t> field) { return cp1252_cstring(field); }

// Writes `text` as Windows-1252 into `field`, at most field size - 1 bytes so that a NUL always
// ends it; the rest of the field stays as the caller zeroed it.
void put_text(std::span<std::uint8_t> field, const std::string& text) {
    const std::vector<std::uint8_t> bytes = encode_windows_1252(text);
    // Of a 30-byte name at most 29 bytes are copied, which leaves the last zero as the end mark.
    // The field must not be empty, or the subtraction would wrap around.
    const std::size_t n = std::min(bytes.size(), field.size() - 1);
    std::copy_n(bytes.begin(), n, field.begin());
}

}  // namespace

std::vector<TrainingProgram> decode_programs(std::span<const std::uint8_t> bytes) {
    std::vector<TrainingProgram> programs;
    for (std::size_t i = 0; i < kProgramCount; ++i) {
        const std::size_t at = i * kProgramRecordSize;
        // Tests for the whole record before the slice is taken. With 100 bytes the first record
        // fits, the second would need 102, and the result is one program.
        if (bytes.size() < at + kProgramRecordSize) break;
        const auto record = bytes.subspan(at, kProgramRecordSize);
        TrainingProgram p;
        p.name = field_text(record.first(kProgramNameSize));
        // The 21 unit codes follow the name directly and are copied without a range check.
        std::copy_n(record.begin() + kProgramNameSize, kUnitsPerProgram, p.units.begin());
        programs.push_back(std::move(p));
    }
    return programs;
}

std::optional<std::vector<std::uint8_t>> sanitize_programs(std::span<const std::uint8_t> bytes) {
    // Demands the exact size, whereas decode_programs accepts shorter and longer input.
    if (bytes.size() != kProgramBlockSize) return std::nullopt;
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    for (std::size_t i = 0; i < kProgramCount; ++i) {
        auto units = std::span(out).subspan(i * kProgramRecordSize + kProgramNameSize, kUnitsPerProgram);
        // Works on the copy, so the caller's bytes stay unchanged; a code of 200 becomes 38.
        for (std::uint8_t& u : units) u = std::min(u, kLastUnit);
    }
    return out;
}

std::vector<std::uint8_t> encode_programs(std::span<const TrainingProgram> programs) {
    std::vector<std::uint8_t> out(kProgramBlockSize, 0);
    // Programs past the eighteenth are dropped, as a larger index would run past the block.
    const std::size_t n = std::min(programs.size(), kProgramCount);
    for (std::size_t i = 0; i < n; ++i) {
        const auto record = std::span(out).subspan(i * kProgramRecordSize, kProgramRecordSize);
        put_text(record.first(kProgramNameSize), programs[i].name);
        std::copy(programs[i].units.begin(), programs[i].units.end(), record.begin() + kProgramNameSize);
    }
    return out;
}

std::optional<std::vector<WeekPlanEntry>> decode_plan_entries(std::span<const std::uint8_t> bytes) {
    // Longer input is accepted and its tail ignored.
    if (bytes.size() < kPlanBlockSize) return std::nullopt;
    std::vector<WeekPlanEntry> entries;
    entries.reserve(kPlanEntryCount);
    for (std::size_t j = 0; j < kPlanEntryCount; ++j) {
        const auto r = bytes.subspan(j * kPlanEntrySize, kPlanEntrySize);
        WeekPlanEntry e;
        e.byte_a = r[0];
        e.byte_b = r[1];
        e.byte_c = r[2];
        e.byte_d = r[3];
        // Each entry has four single bytes, two little-endian words at 4 and 6, the name at 8 and
        // the note at 38, together 58 bytes. encode_plan_entries must keep the same offsets.
        e.word_a = le::u16(r.data() + 4);
        e.word_b = le::u16(r.data() + 6);
        e.name = field_text(r.subspan(8, kPlanNameSize));
        e.note = field_text(r.subspan(8 + kPlanNameSize, kPlanNoteSize));
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<std::uint8_t> encode_plan_entries(std::span<const WeekPlanEntry> entries) {
    std::vector<std::uint8_t> out(kPlanBlockSize, 0);
    const std::size_t n = std::min(entries.size(), kPlanEntryCount);
    for (std::size_t j = 0; j < n; ++j) {
        const WeekPlanEntry& e = entries[j];
        const auto r = std::span(out).subspan(j * kPlanEntrySize, kPlanEntrySize);
        r[0] = e.byte_a;
        r[1] = e.byte_b;
        r[2] = e.byte_c;
        r[3] = e.byte_d;
        le::put_u16(r.data() + 4, e.word_a);
        le::put_u16(r.data() + 6, e.word_b);
        put_text(r.subspan(8, kPlanNameSize), e.name);
        put_text(r.subspan(8 + kPlanNameSize, kPlanNoteSize), e.note);
    }
    return out;
}

void set_week_slots(WeekSchedule& schedule, std::size_t row, const WeekSlots& week, std::uint32_t start_day) {
    if (row >= kScheduleWeeks) return;
    const std::uint32_t first = row == 0 ? start_day : 0;
    // A start day of 7 or more copies nothing into row 0. With start day 3, elements 0 to 8 stay
    // and 9 to 20 are replaced.
    for (std::uint32_t day = first; day < 7; ++day) {
        std::copy(week[day].begin(), week[day].end(), schedule[row].begin() + 3 * day);
    }
}

std::uint8_t level_for(const TrainingRules& rules, std::uint8_t row, std::uint8_t value) {
    constexpr std::size_t kThresholds = 14;
    // Comes before the table is looked at, so a value above 99 gives 1 even when the row does not
    // exist.
    if (value > 99) return 1;
    const std::size_t start = kThresholds * row;
    if (rules.program_choice.size() < start + kThresholds) return 0;
    for (std::size_t k = 0; k < kThresholds; ++k) {
        // The comparison is strict, so a value equal to a threshold moves on to the next one. If a
        // row began 10, 20, 30, a value of 20 would give 2.
        if (rules.program_choice[start + k] > value) return static_cast<std::uint8_t>(k);
    }
    return kThresholds;
}

std::vector<TrainingProgram> default_programs(const TrainingRules& rules) {
    return decode_programs(rules.default_program_bytes);
}

TrainingSettings training_settings(const Team& team) {
    const std::uint16_t w = team.get_at<records::U16>(168, "training_settings");
    // Cuts a three-bit field out of the word, so each of these settings lies within 0 to 7; a word
    // of 0x3000 gives 3 for the shift by 12.
    const auto bits = [w](int shift) { return static_cast<std::uint8_t>((w >> shift) & 7); };
    // The order follows the settings array, not the position of the bits: the shift by 6 comes
    // before the shift by 3.
    return {bits(12), team.get_at<records::U8>(165, "training_settings"), bits(0), bits(6), bits(3),
            team.get_at<records::U8>(167, "training_settings")};
}

std::uint8_t cost_class(std::int32_t amount, bool first_flag, bool second_flag) {
    // The second flag wins when both are set, and the amount is then not looked at.
    if (first_flag || second_flag) return second_flag ? 0 : 4;
    if (amount < 50'000) return 1;
    if (amount < 100'000) return 2;
    if (amount < 150'000) return 3;
    return 4;
}

}  // namespace qz::training
