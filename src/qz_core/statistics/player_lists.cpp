#include "qz_core/statistics/player_lists.hpp"

#include <cstddef>
#include <cstring>
#include <span>
#include <string>

// x86-64 has SSE2 always: rows are built in a vector register there.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
#define PLAYER_LISTS_LANES 1
#include <emmintrin.h>
#endif

#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"

namespace qz::statistics {

namespace {

#if defined(PLAYER_LISTS_LANES)
// A row's six counts and its two name indexes lie in its first 16 bytes: eight u16 lanes built in
// one register are put there with one store (then the names over the last two), instead of a
// store per field.
static_assert(offsetof(PlayerCountsRow, counts) == 0 && offsetof(PlayerCountsRow, first_name) == 12 &&
              offsetof(PlayerCountsRow, surname) == 14);
void put_row_lanes(PlayerCountsRow& r, __m128i lanes, const std::uint8_t* names, std::uint8_t club) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&r), lanes);
    std::memcpy(&r.first_name, names, 4);  // two little-endian u16, as the host holds them
    r.club = club;
}
#endif

// How each list lies in the store block (the start of slot 0, the size of a slot and of an entry)
// and how its entries read. A list is read in one pass over its slot's region, which is checked
// once to hold whole entries: each layout's `used` and `fill` read an entry's bytes directly and
// are inlined into that pass.
struct Scorers {
    static constexpr std::size_t kStart = 60, kSlotSize = 1600, kEntrySize = 16;
    static bool used(const std::uint8_t* e) { return e[8] != 0; }
    static void fill(PlayerCountsRow& r, const std::uint8_t* e) {
#if defined(PLAYER_LISTS_LANES)
        // The whole 16-byte entry loaded; bytes 8..15 widened to lanes, moved down one lane
        // (9..15), the first lane set to byte 8.
        const __m128i wide = _mm_unpackhi_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(e)), _mm_setzero_si128());
        put_row_lanes(r, _mm_insert_epi16(_mm_srli_si128(wide, 2), e[8], 0), e + 2, e[7]);
#else
        r.first_name = le::u16(e + 2);
        r.surname = le::u16(e + 4);
        r.club = e[7];
        r.counts = {e[8], e[10], e[11], e[12], e[13], e[14]};
#endif
    }
};

// The fixed lists share one shape: the name indexes at 0 and 2, the club at 4, values from 5.
#if !defined(PLAYER_LISTS_LANES)
void named_row(PlayerCountsRow& r, const std::uint8_t* e) {
    r.first_name = le::u16(e);
    r.surname = le::u16(e + 2);
    r.club = e[4];
}
#endif

template <std::size_t Start, std::size_t SlotSize, std::size_t EntrySize>
struct FiveValues {
    static constexpr std::size_t kStart = Start, kSlotSize = SlotSize, kEntrySize = EntrySize;
    static bool used(const std::uint8_t* e) { return e[5] != 0; }
    static void fill(PlayerCountsRow& r, const std::uint8_t* e) {
#if defined(PLAYER_LISTS_LANES)
        // Bytes 2..9 (inside the entry) widened to lanes and moved down three (5..9, then zeros).
        const __m128i wide = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(e + 2)), _mm_setzero_si128());
        put_row_lanes(r, _mm_srli_si128(wide, 6), e, e[4]);
#else
        named_row(r, e);
        r.counts = {e[5], e[6], e[7], e[8], e[9], 0};
#endif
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
#if defined(PLAYER_LISTS_LANES)
        put_row_lanes(r, _mm_cvtsi32_si128(e[1]), e + 4, e[0]);
#else
        r.first_name = le::u16(e + 4);
        r.surname = le::u16(e + 6);
        r.club = e[0];
        r.counts = {e[1], 0, 0, 0, 0, 0};
#endif
    }
};

struct ListF {
    static constexpr std::size_t kStart = 26062, kSlotSize = 200, kEntrySize = 10;
    static bool used(const std::uint8_t* e) { return e[5] != 0 || e[6] != 0; }
    static void fill(PlayerCountsRow& r, const std::uint8_t* e) {
#if defined(PLAYER_LISTS_LANES)
        put_row_lanes(r, _mm_cvtsi32_si128(e[5] | e[6] << 16), e, e[4]);
#else
        named_row(r, e);
        r.counts = {e[5], e[6], 0, 0, 0, 0};
#endif
    }
};

std::uint16_t weighted_total(const std::uint8_t* e) { return static_cast<std::uint16_t>(5 * e[5] + 3 * e[6] + e[7]); }

struct ListG {
    static constexpr std::size_t kStart = 29062, kSlotSize = 200, kEntrySize = 10;
    static bool used(const std::uint8_t* e) { return weighted_total(e) != 0; }
    static void fill(PlayerCountsRow& r, const std::uint8_t* e) {
#if defined(PLAYER_LISTS_LANES)
        const std::uint64_t lanes = weighted_total(e) | std::uint64_t{e[5]} << 16 | std::uint64_t{e[6]} << 32 |
                                    std::uint64_t{e[7]} << 48;
        put_row_lanes(r, _mm_cvtsi64_si128(static_cast<long long>(lanes)), e, e[4]);
#else
        named_row(r, e);
        r.counts = {weighted_total(e), e[5], e[6], e[7], 0, 0};
#endif
    }
};

}  // namespace

// Writes a list's rows straight into its result.
struct PlayerListFill {
    static PlayerCountsRow* rows(PlayerList& list) { return list.rows(); }
    static void set_size(PlayerList& list, std::size_t size) { list.size_ = size; }
};

namespace {

template <class List>
PlayerList read_list(const World& world, std::uint16_t country, std::uint8_t level) {
    static_assert(List::kSlotSize / List::kEntrySize <= PlayerList::kCapacity);
    PlayerList rows;
    if (country > 0x7FFF) return rows;
    const auto slot = slot_of(world, static_cast<std::int16_t>(country), level);
    if (!slot) return rows;
    static const std::string kBlock = single_block_name(kStatisticsAddress);
    const auto region = statistics::region(world, kBlock, List::kStart + List::kSlotSize * *slot, List::kSlotSize);
    if (region.empty()) return rows;
    constexpr std::size_t kEntries = List::kSlotSize / List::kEntrySize;
    // The pass builds rows in the result's storage, never cleared first: every entry is written
    // to the next free row, which only a used entry takes (no branch per entry).
    PlayerCountsRow* const built = PlayerListFill::rows(rows);
    std::size_t used = 0;
    const std::uint8_t* e = region.data();
    for (std::size_t i = 0; i < kEntries; ++i, e += List::kEntrySize) {
        List::fill(built[used], e);
        used += List::used(e) ? 1 : 0;
    }
    PlayerListFill::set_size(rows, used);
    return rows;
}

}  // namespace

PlayerList top_scorers(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<Scorers>(world, country, level);
}
PlayerList player_records_a(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<ListA>(world, country, level);
}
PlayerList player_records_b(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<ListB>(world, country, level);
}
PlayerList player_records_c(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<ListC>(world, country, level);
}
PlayerList player_records_d(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<ListD>(world, country, level);
}
PlayerList player_records_e(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<ListE>(world, country, level);
}
PlayerList player_records_f(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<ListF>(world, country, level);
}
PlayerList player_records_g(const World& world, std::uint16_t country, std::uint8_t level) {
    return read_list<ListG>(world, country, level);
}

}  // namespace qz::statistics

#undef PLAYER_LISTS_LANES
