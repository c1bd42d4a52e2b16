#include "qz_core/statistics/player_lists.hpp"

#include <cstddef>
#include <span>
#include <string>

#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"

namespace qz::statistics {

namespace {

// How each list lies in the store block (the start of slot 0, the size of a slot and of an entry)
// and how its entries read. A list is read in one pass over its slot's region, which is checked
// once to hold whole entries: each layout's `used` and `fill` read an entry's bytes directly and
// are inlined into that pass.
struct Scorers {
    static constexpr std::size_t kStart = 60, kSlotSize = 1600, kEntrySize = 16;
    static bool used(const std::uint8_t* e) { return e[8] != 0; }
    static void fill(PlayerCountsRow& r, const std::uint8_t* e) {
        r.first_name = le::u16(e + 2);
        r.surname = le::u16(e + 4);
        r.club = e[7];
        r.counts = {e[8], e[10], e[11], e[12], e[13], e[14]};
    }
};

// The fixed lists share one shape: the name indexes at 0 and 2, the club at 4, values from 5.
void named_row(PlayerCountsRow& r, const std::uint8_t* e) {
    r.first_name = le::u16(e);
    r.surname = le::u16(e + 2);
    r.club = e[4];
}

template <std::size_t Start, std::size_t SlotSize, std::size_t EntrySize>
struct FiveValues {
    static constexpr std::size_t kStart = Start, kSlotSize = SlotSize, kEntrySize = EntrySize;
    static bool used(const std::uint8_t* e) { return e[5] != 0; }
    static void fill(PlayerCountsRow& r, const std::uint8_t* e) {
        named_row(r, e);
        r.counts = {e[5], e[6], e[7], e[8], e[9], 0};
    }
};
using ListA = FiveValues<16062, 200, 10>;
using ListB = FiveValues<18062, 240, 12>;
using ListD = FiveValues<22062, 200, 10>;
using ListE = FiveValues<24062, 200, 10>;

struct ListC {
    static constexpr std::size_t kStart = 20466, kSlotSize = 160, kEntrySize = 8;
    static bool used(const std::uint8_t* e) { return e[1] != 0; }
    static void fill(PlayerCountsRow& r, const std::uint8_t* e) {
        r.first_name = le::u16(e + 4);
        r.surname = le::u16(e + 6);
        r.club = e[0];
        r.counts = {e[1], 0, 0, 0, 0, 0};
    }
};

struct ListF {
    static constexpr std::size_t kStart = 26062, kSlotSize = 200, kEntrySize = 10;
    static bool used(const std::uint8_t* e) { return e[5] != 0 || e[6] != 0; }
    static void fill(PlayerCountsRow& r, const std::uint8_t* e) {
        named_row(r, e);
        r.counts = {e[5], e[6], 0, 0, 0, 0};
    }
};

std::uint16_t weighted_total(const std::uint8_t* e) { return static_cast<std::uint16_t>(5 * e[5] + 3 * e[6] + e[7]); }

struct ListG {
    static constexpr std::size_t kStart = 29062, kSlotSize = 200, kEntrySize = 10;
    static bool used(const std::uint8_t* e) { return weighted_total(e) != 0; }
    static void fill(PlayerCountsRow& r, const std::uint8_t* e) {
        named_row(r, e);
        r.counts = {weighted_total(e), e[5], e[6], e[7], 0, 0};
    }
};

template <class List>
std::vector<PlayerCountsRow> read_list(const World& world, std::uint16_t country, std::uint8_t level) {
    std::vector<PlayerCountsRow> rows;
    if (country > 0x7FFF) return rows;
    const auto slot = slot_of(world, static_cast<std::int16_t>(country), level);
    if (!slot) return rows;
    static const std::string kBlock = single_block_name(kStatisticsAddress);
    const auto region = statistics::region(world, kBlock, List::kStart + List::kSlotSize * *slot, List::kSlotSize);
    if (region.empty()) return rows;
    constexpr std::size_t kEntries = List::kSlotSize / List::kEntrySize;
    // Room for every entry at once, cut to the used ones after the pass: the pass writes rows
    // through a local pointer, with no growth check per row.
    rows.resize(kEntries);
    PlayerCountsRow* out = rows.data();
    const std::uint8_t* e = region.data();
    for (std::size_t i = 0; i < kEntries; ++i, e += List::kEntrySize) {
        if (List::used(e)) List::fill(*out++, e);
    }
    rows.resize(static_cast<std::size_t>(out - rows.data()));
    return rows;
}

}  // namespace

std::vector<PlayerCountsRow> top_scorers(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<Scorers>(world, country, level);
}
std::vector<PlayerCountsRow> player_records_a(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<ListA>(world, country, level);
}
std::vector<PlayerCountsRow> player_records_b(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<ListB>(world, country, level);
}
std::vector<PlayerCountsRow> player_records_c(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<ListC>(world, country, level);
}
std::vector<PlayerCountsRow> player_records_d(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<ListD>(world, country, level);
}
std::vector<PlayerCountsRow> player_records_e(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<ListE>(world, country, level);
}
std::vector<PlayerCountsRow> player_records_f(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<ListF>(world, country, level);
}
std::vector<PlayerCountsRow> player_records_g(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<ListG>(world, country, level);
}

}  // namespace qz::statistics
