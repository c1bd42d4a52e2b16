#include "qz_core/statistics/player_lists.hpp"

#include <span>
#include <string>

#include "qz_core/statistics/store.hpp"
#include "qz_core/world/block_read.hpp"

namespace qz::statistics {

namespace rd = block_read;

namespace {

using Entry = std::span<const std::uint8_t>;

// Where a list lies in the store block and how an entry reads. The fixed lists share one shape:
// the name indexes at 0 and 2, the club at 4, values from 5.
struct ListLayout {
    std::uint64_t start = 0;  // of slot 0
    std::uint64_t slot_size = 0;
    std::uint64_t entry_size = 0;
    bool (*used)(Entry) = nullptr;
    PlayerCountsRow (*row)(Entry) = nullptr;
};

std::uint16_t byte_at(Entry e, std::uint64_t at) { return rd::u8(e, at); }

PlayerCountsRow named_row(Entry e) {
    PlayerCountsRow r;
    r.first_name = rd::u16(e, 0);
    r.surname = rd::u16(e, 2);
    r.club = byte_at(e, 4);
    return r;
}

PlayerCountsRow five_values(Entry e) {
    PlayerCountsRow r = named_row(e);
    for (std::size_t i = 0; i < 5; ++i) r.counts[i] = byte_at(e, 5 + i);
    return r;
}

bool byte_5_set(Entry e) { return e[5] != 0; }

constexpr ListLayout kScorers{
    60, 1600, 16, [](Entry e) { return e[8] != 0; },
    [](Entry e) {
        PlayerCountsRow r;
        r.first_name = rd::u16(e, 2);
        r.surname = rd::u16(e, 4);
        r.club = byte_at(e, 7);
        r.counts = {byte_at(e, 8), byte_at(e, 10), byte_at(e, 11), byte_at(e, 12), byte_at(e, 13), byte_at(e, 14)};
        return r;
    }};
constexpr ListLayout kListA{16062, 200, 10, byte_5_set, five_values};
constexpr ListLayout kListB{18062, 240, 12, byte_5_set, five_values};
constexpr ListLayout kListC{
    20466, 160, 8, [](Entry e) { return e[1] != 0; },
    [](Entry e) {
        PlayerCountsRow r;
        r.first_name = rd::u16(e, 4);
        r.surname = rd::u16(e, 6);
        r.club = byte_at(e, 0);
        r.counts[0] = byte_at(e, 1);
        return r;
    }};
constexpr ListLayout kListD{22062, 200, 10, byte_5_set, five_values};
constexpr ListLayout kListE{24062, 200, 10, byte_5_set, five_values};
constexpr ListLayout kListF{
    26062, 200, 10, [](Entry e) { return e[5] != 0 || e[6] != 0; },
    [](Entry e) {
        PlayerCountsRow r = named_row(e);
        r.counts[0] = byte_at(e, 5);
        r.counts[1] = byte_at(e, 6);
        return r;
    }};

std::uint16_t weighted_total(Entry e) {
    return static_cast<std::uint16_t>(5 * e[5] + 3 * e[6] + e[7]);
}

constexpr ListLayout kListG{
    29062, 200, 10, [](Entry e) { return weighted_total(e) != 0; },
    [](Entry e) {
        PlayerCountsRow r = named_row(e);
        r.counts[0] = weighted_total(e);
        r.counts[1] = byte_at(e, 5);
        r.counts[2] = byte_at(e, 6);
        r.counts[3] = byte_at(e, 7);
        return r;
    }};

std::vector<PlayerCountsRow> read_list(const World& world, std::uint16_t country, std::uint8_t level,
                                       const ListLayout& list) {
    std::vector<PlayerCountsRow> rows;
    if (country > 0x7FFF) return rows;
    const auto slot = slot_of(world, static_cast<std::int16_t>(country), level);
    if (!slot) return rows;
    static const std::string kBlock = single_block_name(kStatisticsAddress);
    const auto region = statistics::region(world, kBlock,
                                           list.start + list.slot_size * *slot, list.slot_size);
    if (region.empty()) return rows;
    rows.reserve(static_cast<std::size_t>(list.slot_size / list.entry_size));
    for (std::uint64_t at = 0; at + list.entry_size <= region.size(); at += list.entry_size) {
        const Entry e = region.subspan(at, list.entry_size);
        if (list.used(e)) rows.push_back(list.row(e));
    }
    return rows;
}

}  // namespace

std::vector<PlayerCountsRow> top_scorers(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list(world, country, level, kScorers);
}
std::vector<PlayerCountsRow> player_records_a(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list(world, country, level, kListA);
}
std::vector<PlayerCountsRow> player_records_b(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list(world, country, level, kListB);
}
std::vector<PlayerCountsRow> player_records_c(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list(world, country, level, kListC);
}
std::vector<PlayerCountsRow> player_records_d(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list(world, country, level, kListD);
}
std::vector<PlayerCountsRow> player_records_e(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list(world, country, level, kListE);
}
std::vector<PlayerCountsRow> player_records_f(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list(world, country, level, kListF);
}
std::vector<PlayerCountsRow> player_records_g(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list(world, country, level, kListG);
}

}  // namespace qz::statistics
