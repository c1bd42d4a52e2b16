/*
 * Reads and extends the lists kept inside the Extra record's bytes, where a list is a 16-bit count
 * and a fixed number of equal slots. A BoundedList constant describes each list; the readers go
 * through read_list and the add methods through append, passing a lambda that knows the fields of
 * one slot. A count outside the list's range is tolerated on both sides: readers clamp it, and
 * append stores one from 1 to the capacity. The offsets used by a reader and its add method must
 * stay in step.
 */
#include "qz_core/world/extra.hpp"

#include <algorithm>

namespace qz {

namespace {

// Classic offsets run 32 higher than stored ones: classic 132 is byte 100 of the record.
constexpr int kExtraClassicBase = 32;

// A count and its entries: `capacity` entries of `entry_size` bytes from `first`.
struct BoundedList {
    records::Field<records::I16> count;
    std::int64_t first;
    std::int64_t entry_size;
    int capacity;
};

// Seven bytes is the packed size of an entry: 4 for the I32, 1 for the U8 and 2 for the I16, with
// no padding.
constexpr BoundedList kTrainingList{Extra::training_count, Extra::training_entries.offset, 7, 50};
constexpr BoundedList kSettlementList{Extra::settlement_count, Extra::settlement_entries.offset,
                                      24, 20};
constexpr BoundedList kListA{Extra::list_a_count, Extra::list_a_entries.offset, 8, 20};
constexpr BoundedList kListB{Extra::list_b_count, Extra::list_b_entries.offset, 8, 50};
constexpr BoundedList kListC{Extra::list_c_count, Extra::list_c_entries.offset, 4, 50};
constexpr BoundedList kListD{Extra::list_d_count, Extra::list_d_entries.offset, 4, 50};
constexpr BoundedList kTeamRecords{Extra::team_record_count, Extra::team_record_entries.offset,
                                   16, 20};

// A stored count of -3 reads as 0, and 70 in a list of 50 reads as 50, so no reader goes past the
// list's slots.
int clamped_count(const Extra& x, const BoundedList& list, std::string_view accessor) {
    return std::clamp<int>(x.get(list.count, accessor), 0, list.capacity);
}

// Reads entries 0..n-1, n the clamped count; `read` gets the stored offset of an entry.
template <class Read>
auto read_list(const Extra& x, const BoundedList& list, std::string_view accessor, Read read) {
    const int n = clamped_count(x, list, accessor);
    // The element type is whatever `read` returns; the call inside decltype is never run.
    std::vector<decltype(read(std::int64_t{0}))> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(read(list.first + list.entry_size * i));
    return out;
}

// The season settlement's append: below capacity the entry goes to index max(count, 0); a full
// list drops entry 0, moves the others down and writes the new one last. `write` gets the
// stored offset of the entry's slot.
template <class Write>
void append(Extra& x, const BoundedList& list, std::string_view accessor, Write write) {
    // This is the raw count, not the clamped one: -3 writes slot 0 and stores 1, while 25 in a
    // list of 20 is treated as full and stores 20.
    const int c = x.get(list.count, accessor);
    int index = std::max(c, 0);
    if (c >= list.capacity) {
        const std::int64_t size = list.entry_size * list.capacity;
        // The copy below works on plain iterators, so the whole slot area is checked against the
        // record's size first.
        records::check(x.bytes.size(), list.first, static_cast<std::size_t>(size), Extra::kName,
                       accessor);
        const auto begin = x.bytes.begin() + list.first;
        // A forward copy is correct for this overlap because the target lies before the source.
        // With 20 entries of 8 bytes, bytes 8 to 159 move to 0 to 151, and the last slot, at byte
        // 152, keeps its old content until `write` runs.
        std::copy(begin + list.entry_size, begin + size, begin);
        index = list.capacity - 1;
    }
    write(list.first + list.entry_size * index);
    x.put(list.count, static_cast<std::int16_t>(index + 1), accessor);
}

}  // namespace

// The classic offset must be at least 32, or the stored offset turns negative.
records::U8s<22> Extra::struct_at(int classic) const {
    return get_at<records::U8s<22>>(classic - kExtraClassicBase, "struct_at");
}

void Extra::set_words_at(int classic, const records::I32s<23>& values) {
    put_at<records::I32s<23>>(classic - kExtraClassicBase, values, "set_words_at");
}

std::uint16_t Extra::rating_inputs() const {
    constexpr std::string_view kAccessor = "rating_inputs";
    // 16-bit arithmetic as the classic program had it: the sum wraps.
    const auto u = [](std::int16_t v) { return static_cast<std::uint16_t>(v); };
    // Each signed value is taken modulo 65536 before the addition: -5, 3 and three zeros make
    // 65531 + 3 = 65534. rating_9540 counts twice.
    const unsigned sum = u(get(rating_862, kAccessor)) + u(get(rating_864, kAccessor)) +
                         u(get(rating_822, kAccessor)) + u(get(rating_836, kAccessor)) +
                         2u * get(rating_9540, kAccessor);
    return static_cast<std::uint16_t>(sum);
}

std::vector<TrainingListEntry> Extra::training_list() const {
    constexpr std::string_view kAccessor = "training_list";
    return read_list(*this, kTrainingList, kAccessor, [&](std::int64_t at) {
        return TrainingListEntry{get_at<records::I32>(at, kAccessor),
                                 get_at<records::U8>(at + 4, kAccessor),
                                 get_at<records::I16>(at + 5, kAccessor)};
    });
}

std::vector<SettlementRecord> Extra::settlement_records() const {
    constexpr std::string_view kAccessor = "settlement_records";
    return read_list(*this, kSettlementList, kAccessor, [&](std::int64_t at) {
        // The values are passed by position, not in byte order: the money comes first although it
        // is stored at + 12. add_settlement_record writes the same offsets, so a change to one
        // needs the other.
        return SettlementRecord{get_at<records::I32>(at + 12, kAccessor),
                                get_at<records::I16>(at, kAccessor),
                                get_at<records::I16>(at + 5, kAccessor),
                                get_at<records::I16>(at + 8, kAccessor),
                                get_at<records::U8>(at + 2, kAccessor),
                                get_at<records::U8>(at + 3, kAccessor),
                                get_at<records::U8>(at + 4, kAccessor)};
    });
}

static std::vector<SeasonFigure> season_figures(const Extra& x, const BoundedList& list,
                                                std::string_view accessor) {
    return read_list(x, list, accessor, [&](std::int64_t at) {
        // Bytes 2 and 3 of the slot are neither read here nor written by add_season_figure.
        return SeasonFigure{x.get_at<records::U16>(at, accessor),
                            x.get_at<records::I32>(at + 4, accessor)};
    });
}

static std::vector<std::int32_t> i32_list(const Extra& x, const BoundedList& list,
                                          std::string_view accessor) {
    return read_list(x, list, accessor,
                     [&](std::int64_t at) { return x.get_at<records::I32>(at, accessor); });
}

std::vector<SeasonFigure> Extra::statistics_list_a() const {
    return season_figures(*this, kListA, "statistics_list_a");
}
std::vector<SeasonFigure> Extra::statistics_list_b() const {
    return season_figures(*this, kListB, "statistics_list_b");
}
std::vector<std::int32_t> Extra::statistics_list_c() const {
    return i32_list(*this, kListC, "statistics_list_c");
}
std::vector<std::int32_t> Extra::statistics_list_d() const {
    return i32_list(*this, kListD, "statistics_list_d");
}

std::vector<TeamSeasonRecord> Extra::team_records() const {
    constexpr std::string_view kAccessor = "team_records";
    return read_list(*this, kTeamRecords, kAccessor, [&](std::int64_t at) {
        // The byte at + 12, which add_team_record sets to 1, is not part of the result.
        return TeamSeasonRecord{get_at<records::I32>(at, kAccessor),
                                get_at<records::I32>(at + 4, kAccessor),
                                get_at<records::I32>(at + 8, kAccessor),
                                get_at<records::U8>(at + 13, kAccessor)};
    });
}

void Extra::add_settlement_record(const SettlementRecord& r) {
    constexpr std::string_view kAccessor = "add_settlement_record";
    // Once 20 records are stored, the next one pushes out the oldest and the count stays at 20.
    // Bytes 7, 10, 11 and 16 to 23 of the slot are not written and keep what was there.
    append(*this, kSettlementList, kAccessor, [&](std::int64_t at) {
        put_at<records::I16>(at, r.season_year, kAccessor);
        put_at<records::U8>(at + 2, r.value_2, kAccessor);
        put_at<records::U8>(at + 3, r.league_place, kAccessor);
        put_at<records::U8>(at + 4, r.league_value, kAccessor);
        put_at<records::I16>(at + 5, r.value_5, kAccessor);
        put_at<records::I16>(at + 8, r.value_8, kAccessor);
        put_at<records::I32>(at + 12, r.money, kAccessor);
    });
}

void Extra::add_team_record(const TeamSeasonRecord& r) {
    constexpr std::string_view kAccessor = "add_team_record";
    append(*this, kTeamRecords, kAccessor, [&](std::int64_t at) {
        put_at<records::I32>(at, r.result_sum, kAccessor);
        put_at<records::I32>(at + 4, r.figure_a, kAccessor);
        put_at<records::I32>(at + 8, r.figure_b, kAccessor);
        put_at<records::U8>(at + 12, 1, kAccessor);
        put_at<records::U8>(at + 13, r.value_13, kAccessor);
    });
}

// Lists A and B share this slot layout and differ in capacity: A keeps the last 20 figures, B the
// last 50.
static void add_season_figure(Extra& x, const BoundedList& list, const SeasonFigure& f,
                              std::string_view accessor) {
    append(x, list, accessor, [&](std::int64_t at) {
        x.put_at<records::U16>(at, f.season_year, accessor);
        x.put_at<records::I32>(at + 4, f.value, accessor);
    });
}

void Extra::add_statistics_a(const SeasonFigure& f) {
    add_season_figure(*this, kListA, f, "add_statistics_a");
}
void Extra::add_statistics_b(const SeasonFigure& f) {
    add_season_figure(*this, kListB, f, "add_statistics_b");
}

}  // namespace qz
