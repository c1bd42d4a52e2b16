// Small helpers of the season's money and start steps: fields of a record at stored offsets
// (checked like every record access), 32-bit arithmetic that wraps as the stored fields do, and
// the walk over the clubs of the simulated countries.
#pragma once

#include <cstdint>
#include <string_view>

#include "qz_core/world/records.hpp"
#include "qz_core/world/world.hpp"

namespace qz::club_fields {

inline constexpr std::string_view kAccessor = "season fields";

// The checked access of a record field in one comparison (an offset below 0 turns into one past
// every record as an unsigned number): these run for every field of every club at each season
// step, where the three comparisons of the general check showed. The fault is the general one.
template <class K, class R> records::Value<K> club_field(const R& r, std::int64_t at) {
    static_assert(records::kWidth<K> <= R::kSize);
    if (static_cast<std::uint64_t>(at) > R::kSize - records::kWidth<K>) {
        records::access_fault(R::kName, kAccessor, at, records::kWidth<K>, R::kSize);
    }
    return records::Codec<K>::load(r.bytes.data() + at);
}
template <class K, class R> void put_club_field(R& r, std::int64_t at, const records::Value<K>& v) {
    static_assert(records::kWidth<K> <= R::kSize);
    if (static_cast<std::uint64_t>(at) > R::kSize - records::kWidth<K>) {
        records::access_fault(R::kName, kAccessor, at, records::kWidth<K>, R::kSize);
    }
    records::Codec<K>::store(r.bytes.data() + at, v);
}

template <class R> std::uint8_t u8(const R& r, std::int64_t at) { return club_field<records::U8>(r, at); }
template <class R> std::int8_t i8(const R& r, std::int64_t at) { return static_cast<std::int8_t>(club_field<records::U8>(r, at)); }
template <class R> std::uint16_t u16(const R& r, std::int64_t at) { return club_field<records::U16>(r, at); }
template <class R> std::int16_t i16(const R& r, std::int64_t at) { return club_field<records::I16>(r, at); }
template <class R> std::uint32_t u32(const R& r, std::int64_t at) { return club_field<records::U32>(r, at); }
template <class R> std::int32_t i32(const R& r, std::int64_t at) { return club_field<records::I32>(r, at); }
template <class R> std::int64_t i64(const R& r, std::int64_t at) { return club_field<std::int64_t>(r, at); }

template <class R> void set_u8(R& r, std::int64_t at, std::uint64_t v) { put_club_field<records::U8>(r, at, static_cast<std::uint8_t>(v)); }
template <class R> void set_u16(R& r, std::int64_t at, std::uint64_t v) {
    put_club_field<records::U16>(r, at, static_cast<std::uint16_t>(v));
}
template <class R> void set_u32(R& r, std::int64_t at, std::uint32_t v) { put_club_field<records::U32>(r, at, v); }
// Any integer: its low 32 bits.
template <class R> void set_i32(R& r, std::int64_t at, std::int64_t v) {
    put_club_field<records::I32>(r, at, static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
}
template <class R> void set_i64(R& r, std::int64_t at, std::int64_t v) { put_club_field<std::int64_t>(r, at, v); }
template <class R> void zero(R& r, std::int64_t from, std::int64_t to_inclusive) {
    records::check(r.bytes.size(), from, static_cast<std::size_t>(to_inclusive - from + 1), R::kName, kAccessor);
    for (std::int64_t i = from; i <= to_inclusive; ++i) r.bytes[static_cast<std::size_t>(i)] = 0;
}

// 32-bit wrapping arithmetic.
inline std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }
inline std::int32_t add(std::int32_t a, std::int64_t b) { return wrap(static_cast<std::int64_t>(a) + wrap(b)); }
inline std::int32_t mul(std::int64_t a, std::int64_t b) {
    return wrap(static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(wrap(a))) *
                                          static_cast<std::uint64_t>(static_cast<std::uint32_t>(wrap(b)))));
}
// Division that truncates toward zero and gives 0 for a divisor of 0 (and for the one quotient
// that does not fit).
inline std::int32_t div(std::int32_t a, std::int32_t b) {
    if (b == 0 || (b == -1 && a == INT32_MIN)) return b == 0 ? 0 : a;
    return a / b;
}
template <class R> void add_i32(R& r, std::int64_t at, std::int64_t v) { set_i32(r, at, add(i32(r, at), v)); }

// Each Team index of the country's clubs, first team + k for k below the club count, inside the
// Team records; nothing for a country past the tables or with a negative first team.
template <class F> void for_each_country_team(const World& w, int country, F f) {
    if (country < 0 || country >= kCountryCount) return;
    const std::int32_t first = w.countries.get_at<records::I16>(952 + 2 * country, kAccessor);
    const std::int32_t count = w.countries.get_at<records::I16>(718 + 2 * country, kAccessor);
    if (first < 0) return;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::size_t index = static_cast<std::size_t>(first) + static_cast<std::size_t>(k);
        if (index >= w.teams.size()) return;
        f(index, k);
    }
}

// The season's country loop: the simulated countries in the Globals' order.
template <class F> void for_each_simulated_team(const World& w, F f) {
    for (const int c : w.globals.active_countries()) {
        for_each_country_team(w, c, [&](std::size_t index, std::int32_t k) { f(c, index, k); });
    }
}

// The Team record of a manager's club (country u16 30, club u16 32), when it exists.
inline Team* manager_team(World& w, const Manager& m) {
    const int country = m.get_at<records::U16>(30, kAccessor);
    const int club = m.get_at<records::U16>(32, kAccessor);
    if (country >= kCountryCount) return nullptr;
    const std::int32_t first = w.countries.get_at<records::I16>(952 + 2 * country, kAccessor);
    if (first < 0) return nullptr;
    const std::size_t index = static_cast<std::size_t>(first) + static_cast<std::size_t>(club);
    return index < w.teams.size() ? &w.teams[index] : nullptr;
}

// The number of human managers (Globals u16 70), at most the Manager records.
inline std::size_t human_count(const World& w) {
    const std::size_t n = w.globals.get_at<records::U16>(70, kAccessor);
    return n < w.managers.size() ? n : w.managers.size();
}

}  // namespace qz::club_fields
