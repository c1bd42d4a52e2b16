// The manager's training programs and long-term week plan in their stored block forms. The same
// two blocks, byte for byte, are what the training-plan popup writes to and reads from a file in
// the game's "plan" folder, so the decoders take any bytes and never trust a length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/rules/training.hpp"
#include "qz_core/world/team.hpp"

namespace qz {

// A club's six training settings, unpacked from the Team word w at 168 and the bytes at 165 and
// 167, in this order: (w >> 12) & 7, byte 165, w & 7, (w >> 6) & 7, (w >> 3) & 7, byte 167.
using TrainingSettings = std::array<std::uint8_t, 6>;

}  // namespace qz

namespace qz::training {

inline constexpr std::size_t kProgramCount = 18;
inline constexpr std::size_t kProgramRecordSize = 51;
inline constexpr std::size_t kProgramBlockSize = kProgramCount * kProgramRecordSize;  // 918
inline constexpr std::size_t kProgramNameSize = 30;
inline constexpr std::size_t kUnitsPerProgram = 21;  // seven days of three units, day 0 first
inline constexpr std::uint8_t kLastUnit = 38;
inline constexpr std::uint8_t kFreeUnit = 11;

inline constexpr std::size_t kPlanEntryCount = 50;
inline constexpr std::size_t kPlanEntrySize = 58;
inline constexpr std::size_t kPlanBlockSize = kPlanEntryCount * kPlanEntrySize;  // 2900
inline constexpr std::size_t kPlanNameSize = 30;
inline constexpr std::size_t kPlanNoteSize = 20;

// A club's six-week schedule: six rows of seven days of three unit codes.
inline constexpr std::size_t kScheduleWeeks = 6;
inline constexpr std::size_t kScheduleRowSize = 7 * 3;
using WeekRow = std::array<std::uint8_t, kScheduleRowSize>;
using WeekSchedule = std::array<WeekRow, kScheduleWeeks>;
using WeekSlots = std::array<std::array<std::uint8_t, 3>, 7>;

// One named training week.
struct TrainingProgram {
    std::string name;
    std::array<std::uint8_t, kUnitsPerProgram> units{};

    friend bool operator==(const TrainingProgram&, const TrainingProgram&) = default;
};

// One week of the manager's long-term plan.
struct WeekPlanEntry {
    std::string name;  // up to 29 bytes are stored
    std::string note;  // up to 19 bytes are stored
    std::uint16_t word_a = 0;
    std::uint16_t word_b = 0;
    std::uint8_t byte_a = 0;
    std::uint8_t byte_b = 0;
    std::uint8_t byte_c = 0;
    std::uint8_t byte_d = 0;

    friend bool operator==(const WeekPlanEntry&, const WeekPlanEntry&) = default;
};

// The programs of the first 18 records of 51 bytes; a record that does not fit whole in `bytes`
// ends the list. Names end at their first NUL (all 30 bytes without one); units are taken as
// stored.
std::vector<TrainingProgram> decode_programs(std::span<const std::uint8_t> bytes);

// A loaded program block: none unless it is exactly 918 bytes; otherwise a copy whose unit codes
// above 38 are lowered to 38 (names as they are).
std::optional<std::vector<std::uint8_t>> sanitize_programs(std::span<const std::uint8_t> bytes);

// A 918-byte block of the first 18 programs; names cut to 29 bytes, everything unused 0.
std::vector<std::uint8_t> encode_programs(std::span<const TrainingProgram> programs);

// The 50 entries of the first 2900 bytes; none when fewer bytes are given.
std::optional<std::vector<WeekPlanEntry>> decode_plan_entries(std::span<const std::uint8_t> bytes);

// A 2900-byte block of the first 50 entries; name and note cut to 29 and 19 bytes, the rest 0.
std::vector<std::uint8_t> encode_plan_entries(std::span<const WeekPlanEntry> entries);

// Copies days s..6 of `week` into schedule row `row`, where s is `start_day` for row 0 (the days
// of the running week that have passed stay as they are) and 0 for the later rows. Rows above 5
// change nothing.
void set_week_slots(WeekSchedule& schedule, std::size_t row, const WeekSlots& week, std::uint32_t start_day);

// The default program (0..14) that a value picks in threshold row `row` of the rules' program
// choice: 1 for a value above 99, else the position of the row's first threshold above the
// value, 14 when there is none, and 0 when the table has no such row. (The rules' lookup
// `TrainingRules::level_for`.)
std::uint8_t level_for(const TrainingRules& rules, std::uint8_t row, std::uint8_t value);

// The 18 default programs the rules hold as a program block.
std::vector<TrainingProgram> default_programs(const TrainingRules& rules);

// The club's training settings (`Team::training_settings`).
TrainingSettings training_settings(const Team& team);

// The cost class 0..4 of the training settings: with either flag 0 (second flag) or 4; else by
// the amount, 1 below 50,000 up to 4 from 150,000 on.
std::uint8_t cost_class(std::int32_t amount, bool first_flag, bool second_flag);

}  // namespace qz::training
