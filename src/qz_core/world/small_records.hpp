// The smaller records of the running game: the year planners (`Planner`), the managers' notes
// (`Note`), the stores of individual training plans (`IndividualStore`), the persons such as
// coaches (`Person`) and the shirt entries of a human's club (`TrikotBlock`).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_core/world/individual_plan.hpp"
#include "qz_core/world/records.hpp"

namespace qz {

inline constexpr int kPlannerDays = 378;
inline constexpr std::size_t kPlannerEntrySize = 28;

// clang-format off
#define QZ_PLANNER_FIELDS(R, RW, W, F)                                                 \
    /* day n of the season at 4 + 28 n */                                              \
    F(days, records::U8s<kPlannerDays * kPlannerEntrySize>, 4)
#define QZ_NOTE_FIELDS(R, RW, W, F)                                                    \
    F(text_field, records::U8s<1024>, 0)
#define QZ_INDIVIDUAL_STORE_FIELDS(R, RW, W, F)                                        \
    F(plan_slots, records::U8s<1920>, 0)
#define QZ_PERSON_FIELDS(R, RW, W, F)                                                  \
    R(training_byte, records::U8, 6)
#define QZ_TRIKOT_BLOCK_FIELDS(R, RW, W, F)                                            \
    /* 50 entries: i16 id at +0 (0 = empty), i32 value at +4 */                        \
    F(entry_bytes, records::U8s<400>, 0)
// clang-format on

// A u32 and 378 day entries of 28 bytes: byte 0 the kind (0 = empty day), byte 1 a flag, the
// entry's value from +4, its payload at +8..+15. Day numbers outside 0..377 never fail: readers
// give empty values and writers do nothing.
struct Planner {
    QZ_RECORD(Planner, 10588);
    QZ_RECORD_FIELDS(QZ_PLANNER_FIELDS);

    using Entry = records::U8s<kPlannerEntrySize>;

    // Bits 0..31 the u32 at +4, bits 32..39 the kind, bits 40..47 the flag; 0 outside the days.
    std::uint64_t entry_head(int day) const;
    // Writes kind and flag; for kind 20 the low byte at +4 and bits 16..31 at +6, for every other
    // kind bits 0..15 at +4.
    void set_entry_head(int day, std::uint64_t head);
    Entry entry(int day) const;  // all zero outside the days
    void set_entry(int day, const Entry& entry);
    // The four u16 at +8..+15.
    std::optional<records::U16s<4>> entry_payload(int day) const;

    // Whether an event of kind i fits from day `start` on: its length (byte 2 of the i-th 5-byte
    // record of the kinds table, 0 past the table) in days, each a planner day with an empty
    // entry. A length of 0 always fits.
    bool span_is_free(std::span<const std::uint8_t> kinds, int start, std::size_t i) const;
};

// One text of at most 1023 bytes.
struct Note {
    QZ_RECORD(Note, 1024);
    QZ_RECORD_FIELDS(QZ_NOTE_FIELDS);

    std::string text() const;
    // Encoded as Windows-1252, cut to 1023 bytes; the rest of the record is zero-filled.
    void set_text(std::string_view text);
};

// 40 slots of 48 bytes, one individual training plan each.
struct IndividualStore {
    QZ_RECORD(IndividualStore, 1920);
    QZ_RECORD_FIELDS(QZ_INDIVIDUAL_STORE_FIELDS);

    // The number of 48-byte slots (the record's length / 48, rounded up).
    static constexpr std::size_t kSlots =
        (kSize + training::kStoredPlanSize - 1) / training::kStoredPlanSize;

    // Writes plan k into slot k, for as many plans as there are slots; later slots keep what
    // they hold.
    void store_plans(std::span<const training::IndividualPlan> plans);
};

struct Person {
    QZ_RECORD(Person, 52);
    QZ_RECORD_FIELDS(QZ_PERSON_FIELDS);
};

struct TrikotEntry {
    std::int16_t id = 0;
    std::int32_t value = 0;

    friend bool operator==(const TrikotEntry&, const TrikotEntry&) = default;
};

// 50 entries of 8 bytes.
struct TrikotBlock {
    QZ_RECORD(TrikotBlock, 400);
    QZ_RECORD_FIELDS(QZ_TRIKOT_BLOCK_FIELDS);

    static constexpr int kEntries = 50;

    // The non-empty entries (id not 0) in stored order.
    std::vector<TrikotEntry> entries() const;
};

}  // namespace qz
