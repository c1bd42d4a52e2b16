// The companion record of a human-run club (one per manager slot): 10528 bytes. Its duties
// table, training settings and long-term training values, the rating inputs, three per-match
// arrays, and the bounded season lists that the season settlement appends to.
//
// Offsets are stored offsets; the classic offset is the stored offset + 32, and the two generic
// accessors `struct_at` and `set_words_at` take classic offsets. Counts of the lists are
// clamped before use: a negative count reads as an empty list, a count above the capacity as a
// full one.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_core/world/records.hpp"

namespace qz {

inline constexpr int kDutyValues = 6 * 35;

// clang-format off
#define QZ_EXTRA_FIELDS(R, RW, W, F)                                                   \
    /* six rows of 35 values, row k at 172 + 70 k */                                   \
    RW(read_duties, write_duties, records::I16s<kDutyValues>, 172)                     \
    W(write_block_592, records::U8s<126>, 592)                                         \
    R(long_training_757, records::U8s<39>, 757)                                        \
    R(long_training_796, records::I16s<39>, 796)                                       \
    /* four u16 as one 64-bit value, first lowest */                                   \
    R(read_874, records::Packed<8>, 874)                                               \
    W(read_u16s_874, records::Packed<8>, 874)                                          \
    R(stats_888, records::I32s<23>, 888)                                               \
    R(i32_list_980, records::I32s<23>, 980)                                            \
    R(i32_list_1072, records::I32s<23>, 1072)                                          \
    F(rating_822, records::I16, 822)                                                   \
    F(rating_836, records::I16, 836)                                                   \
    F(rating_862, records::I16, 862)                                                   \
    F(rating_864, records::I16, 864)                                                   \
    F(training_count, records::I16, 2928)                                              \
    F(training_entries, records::U8s<50 * 7>, 2930)                                    \
    F(settlement_count, records::I16, 7720)                                            \
    F(settlement_entries, records::U8s<20 * 24>, 7724)                                 \
    F(list_a_count, records::I16, 8204)                                                \
    F(list_a_entries, records::U8s<20 * 8>, 8208)                                      \
    F(list_b_count, records::I16, 8368)                                                \
    F(list_b_entries, records::U8s<50 * 8>, 8372)                                      \
    F(list_c_count, records::I16, 8772)                                                \
    F(list_c_entries, records::I32s<50>, 8776)                                         \
    F(list_d_count, records::I16, 8976)                                                \
    F(list_d_entries, records::I32s<50>, 8980)                                         \
    F(team_record_count, records::I16, 9180)                                           \
    F(team_record_entries, records::U8s<20 * 16>, 9184)                                \
    /* counted twice in the rating inputs */                                           \
    F(rating_9540, records::U16, 9540)                                                 \
    W(set_training_mode, records::U16, 10244)                                          \
    W(training_10246, records::U16, 10246)                                             \
    W(training_10248, records::U16, 10248)                                             \
    W(training_10250, records::U8s<9>, 10250)                                          \
    W(set_active_training, records::U16, 10260)                                        \
    /* the four amateurs chosen for the club (0 = a free place) */                      \
    RW(amateur_choice, set_amateur_choice, records::U16s<4>, 10264)                    \
    /* the club's amateur list: its count (0..35 counts) and the ids */                \
    R(amateur_list_count, records::I16, 10272)                                         \
    R(amateur_list_ids, records::U16s<35>, 10274)
// clang-format on

// One entry of the training list (7 bytes).
struct TrainingListEntry {
    std::int32_t value_0 = 0;  // +0
    std::uint8_t byte_4 = 0;   // +4
    std::int16_t value_5 = 0;  // +5, not aligned

    friend bool operator==(const TrainingListEntry&, const TrainingListEntry&) = default;
};

// The values of one season record (24 bytes) that are read and written; its other bytes are
// carried.
struct SettlementRecord {
    std::int32_t money = 0;         // +12: the club's figure, limited by the settlement
    std::int16_t season_year = 0;   // +0
    std::int16_t value_5 = 0;       // +5, not aligned
    std::int16_t value_8 = 0;       // +8
    std::uint8_t value_2 = 0;       // +2
    std::uint8_t league_place = 0;  // +3
    std::uint8_t league_value = 0;  // +4

    friend bool operator==(const SettlementRecord&, const SettlementRecord&) = default;
};

// The values of one team record (16 bytes); the byte at +12 is written as 1.
struct TeamSeasonRecord {
    std::int32_t result_sum = 0;  // +0
    std::int32_t figure_a = 0;    // +4: the bits of an f32
    std::int32_t figure_b = 0;    // +8: the bits of an f32
    std::uint8_t value_13 = 0;    // +13

    friend bool operator==(const TeamSeasonRecord&, const TeamSeasonRecord&) = default;
};

// An entry of the lists A and B: a season year and a club figure.
struct SeasonFigure {
    std::uint16_t season_year = 0;  // +0
    std::int32_t value = 0;         // +4

    friend bool operator==(const SeasonFigure&, const SeasonFigure&) = default;
};

struct Extra {
    QZ_RECORD(Extra, 10528);
    QZ_RECORD_FIELDS(QZ_EXTRA_FIELDS);

    // The 22 bytes at classic offset `classic`.
    records::U8s<22> struct_at(int classic) const;
    // 23 i32 at classic offset `classic` (the match day's arrays at 920, 1012 and 1104).
    void set_words_at(int classic, const records::I32s<23>& values);

    // The i16 values at 862, 864, 822 and 836 plus twice the value at 9540, wrapping in 16 bits.
    std::uint16_t rating_inputs() const;

    std::vector<TrainingListEntry> training_list() const;  // up to 50
    std::vector<SettlementRecord> settlement_records() const;  // up to 20
    std::vector<SeasonFigure> statistics_list_a() const;  // up to 20
    std::vector<SeasonFigure> statistics_list_b() const;  // up to 50
    std::vector<std::int32_t> statistics_list_c() const;  // up to 50
    std::vector<std::int32_t> statistics_list_d() const;  // up to 50
    std::vector<TeamSeasonRecord> team_records() const;   // up to 20

    // Appends to a bounded list; when it is full the oldest entry is dropped and the others move
    // down one place. Only the entry's listed bytes are written: the others keep what the slot
    // held.
    void add_settlement_record(const SettlementRecord& record);  // 20 entries
    void add_team_record(const TeamSeasonRecord& record);        // 20 entries
    void add_statistics_a(const SeasonFigure& figure);           // 20 entries
    void add_statistics_b(const SeasonFigure& figure);           // 50 entries
};

}  // namespace qz
