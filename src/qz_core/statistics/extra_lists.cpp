/*
 * Reads four lists of fixed room from the Extra record of a human's club. Each query first gets
 * the record through club_extra_record and returns an empty result without one. Three lists carry
 * a stored count that is clamped before use; the fourth has none and is scanned over its whole
 * room. Results are copies, so they stay valid when the record changes.
 */
#include "qz_core/statistics/extra_lists.hpp"

#include <algorithm>
#include <cstring>

namespace qz::statistics {

namespace {

// Room of each list in entries. The field sizes below repeat this 50, so they have to change
// together.
constexpr int kExtraListRoom = 50;
constexpr std::size_t kPersonEntry = 22;

// The lists at their stored offsets; the 7-byte list is the record's training list.
constexpr records::Field<records::I16> kByteListCount{2876, "byte_list_count"};
constexpr records::Field<records::U8s<50>> kByteListEntries{2878, "byte_list_entries"};
constexpr records::Field<records::I16> kTripleListCount{3280, "triple_list_count"};
constexpr records::Field<records::U8s<50 * 3>> kTripleListEntries{3282, "triple_list_entries"};
constexpr records::Field<records::U8s<50 * 22>> kPersonListEntries{6620, "person_list_entries"};

// Clamping keeps the copies inside the entry field: a stored -1 gives 0 entries, a stored 60 gives
// 50.
std::size_t extra_list_count(const Extra& extra, records::Field<records::I16> count, std::string_view accessor) {
    return static_cast<std::size_t>(std::clamp<int>(extra.get(count, accessor), 0, kExtraListRoom));
}

}  // namespace

// The club's slot counts from 1, with 0 for no record, so slot 1 is extras[0]. The pointer refers
// into the world and is valid only as long as its extras are not moved.
const Extra* club_extra_record(const World& world, const Team& club) {
    const std::size_t slot = club.extra_slot();
    if (slot == 0 || slot > world.extras.size()) return nullptr;
    return &world.extras[slot - 1];
}

std::vector<std::uint8_t> manager_entries_first(const World& world, const Team& club) {
    const Extra* extra = club_extra_record(world, club);
    if (extra == nullptr) return {};
    constexpr std::string_view kAccessor = "manager_entries_first";
    const std::size_t n = extra_list_count(*extra, kByteListCount, kAccessor);
    const auto entries = extra->get(kByteListEntries, kAccessor);
    return {entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(n)};
}

std::vector<ExtraSeven> manager_entries_rows(const World& world, const Team& club) {
    const Extra* extra = club_extra_record(world, club);
    if (extra == nullptr) return {};
    constexpr std::string_view kAccessor = "manager_entries_rows";
    const std::size_t n = extra_list_count(*extra, Extra::training_count, kAccessor);
    const auto entries = extra->get(Extra::training_entries, kAccessor);
    std::vector<ExtraSeven> out(n);
    // Entries are packed without gaps: entry 3 takes the bytes 21 to 27.
    for (std::size_t i = 0; i < n; ++i) std::memcpy(out[i].data(), entries.data() + 7 * i, 7);
    return out;
}

std::vector<ExtraTriple> manager_entries_triples(const World& world, const Team& club) {
    const Extra* extra = club_extra_record(world, club);
    if (extra == nullptr) return {};
    constexpr std::string_view kAccessor = "manager_entries_triples";
    const std::size_t n = extra_list_count(*extra, kTripleListCount, kAccessor);
    const auto entries = extra->get(kTripleListEntries, kAccessor);
    std::vector<ExtraTriple> out(n);
    for (std::size_t i = 0; i < n; ++i) std::memcpy(out[i].bytes.data(), entries.data() + 3 * i, 3);
    return out;
}

// Walks all 50 entries, since a free one can lie between used ones. Bytes 6 to 9 of an entry are
// not read.
PersonSixValuesList manager_list_6652(const World& world, const Team& club) {
    PersonSixValuesList out;
    const Extra* extra = club_extra_record(world, club);
    if (extra == nullptr) return out;
    const auto entries = extra->get(kPersonListEntries, "manager_list_6652");
    // Joins two bytes, low one first; 0xFF 0xFF becomes -1.
    const auto i16 = [&](std::size_t at) {
        return static_cast<std::int16_t>(entries[at] | (entries[at + 1] << 8));
    };
    for (std::size_t e = 0; e < kExtraListRoom; ++e) {
        const std::size_t at = kPersonEntry * e;
        const std::int16_t key = i16(at);
        // A negative key is counted here but gives no row, so `keyed` can be larger than the
        // number of rows: keys 5, -1 and 0 give keyed 2 and one row.
        if (key != 0) ++out.keyed;
        if (key <= 0) continue;
        PersonSixValuesRow row;
        row.first_name = static_cast<std::uint16_t>(i16(at + 2));
        row.surname = static_cast<std::uint16_t>(i16(at + 4));
        for (std::size_t v = 0; v < row.values.size(); ++v) row.values[v] = i16(at + 10 + 2 * v);
        out.rows.push_back(row);
    }
    return out;
}

}  // namespace qz::statistics
