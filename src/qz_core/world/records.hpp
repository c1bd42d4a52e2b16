// Fixed-layout records of the running game: byte buffers of exactly their type's size, read and
// written through bounds-checked little-endian accessors.
//
// Each record type lists its fields once, in an X-macro table (name, kind, stored offset). The
// table generates the accessors, a compile-time check that every field lies inside the record,
// and `kFields`, the list of (name, offset, width) for tests and tools. Adding a field is one
// line in the table.
//
// An access outside a record is a programming fault, never a data error: every record is loaded
// at its full size, so only a wrong offset in code can reach it. It ends the program through
// `qz::fatal` with the accessor and the offset.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "qz_files/le.hpp"
#include "qz_files/result.hpp"

namespace qz::records {

// ---------------------------------------------------------------------------------------------
// Field kinds. A kind fixes the width of a field and the value its accessors take and give.

using U8 = std::uint8_t;
using U16 = std::uint16_t;
using U32 = std::uint32_t;
using U64 = std::uint64_t;
using I16 = std::int16_t;
using I32 = std::int32_t;
template <std::size_t N> using U8s = std::array<std::uint8_t, N>;
template <std::size_t N> using U16s = std::array<std::uint16_t, N>;
template <std::size_t N> using I16s = std::array<std::int16_t, N>;
template <std::size_t N> using U32s = std::array<std::uint32_t, N>;
template <std::size_t N> using I32s = std::array<std::int32_t, N>;

// N consecutive bytes (N at most 8) handled together as one number, first byte lowest. Three
// u16 written "element i from bits 16 i" are Packed<6>; two u16 halves of a u32 are Packed<4>.
template <std::size_t N> struct Packed {
    static_assert(N >= 1 && N <= 8);
};

template <class K> struct Codec;

template <class T>
    requires std::is_integral_v<T> || std::is_same_v<T, float>
struct Codec<T> {
    using value_type = T;
    static constexpr std::size_t width = sizeof(T);
    static T load(const std::uint8_t* p) {
        if constexpr (sizeof(T) == 1) {
            return static_cast<T>(p[0]);
        } else if constexpr (std::is_same_v<T, float>) {
            return le::f32(p);
        } else if constexpr (sizeof(T) == 2) {
            return static_cast<T>(le::u16(p));
        } else if constexpr (sizeof(T) == 4) {
            return static_cast<T>(le::u32(p));
        } else {
            return static_cast<T>(le::u64(p));
        }
    }
    static void store(std::uint8_t* p, T v) {
        if constexpr (sizeof(T) == 1) {
            p[0] = static_cast<std::uint8_t>(v);
        } else if constexpr (std::is_same_v<T, float>) {
            le::put_u32(p, std::bit_cast<std::uint32_t>(v));
        } else if constexpr (sizeof(T) == 2) {
            le::put_u16(p, static_cast<std::uint16_t>(v));
        } else if constexpr (sizeof(T) == 4) {
            le::put_u32(p, static_cast<std::uint32_t>(v));
        } else {
            le::put_u64(p, static_cast<std::uint64_t>(v));
        }
    }
};

template <class E, std::size_t N> struct Codec<std::array<E, N>> {
    using value_type = std::array<E, N>;
    static constexpr std::size_t width = N * Codec<E>::width;
    // On a little-endian machine an array of plain numbers has the record's byte layout: one
    // copy instead of an element-by-element walk (squads and histories are read in every loop
    // over the clubs and their players).
    static constexpr bool kSameLayout = std::endian::native == std::endian::little &&
                                        ((std::is_integral_v<E> && !std::is_same_v<E, bool>) || std::is_same_v<E, float>) &&
                                        sizeof(value_type) == width;
    static value_type load(const std::uint8_t* p) {
        value_type v{};
        if constexpr (kSameLayout) {
            std::memcpy(v.data(), p, width);
        } else {
            for (std::size_t i = 0; i < N; ++i) v[i] = Codec<E>::load(p + i * Codec<E>::width);
        }
        return v;
    }
    static void store(std::uint8_t* p, const value_type& v) {
        if constexpr (kSameLayout) {
            std::memcpy(p, v.data(), width);
        } else {
            for (std::size_t i = 0; i < N; ++i) Codec<E>::store(p + i * Codec<E>::width, v[i]);
        }
    }
};

template <std::size_t N> struct Codec<Packed<N>> {
    using value_type = std::conditional_t<(N <= 4), std::uint32_t, std::uint64_t>;
    static constexpr std::size_t width = N;
    static value_type load(const std::uint8_t* p) {
        value_type v = 0;
        for (std::size_t i = 0; i < N; ++i) v |= static_cast<value_type>(p[i]) << (8 * i);
        return v;
    }
    static void store(std::uint8_t* p, value_type v) {
        for (std::size_t i = 0; i < N; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
};

template <class K> using Value = typename Codec<K>::value_type;
template <class K> inline constexpr std::size_t kWidth = Codec<K>::width;

// One row of a record's field table.
struct FieldInfo {
    std::string_view name;
    std::size_t offset;
    std::size_t width;
};

// ---------------------------------------------------------------------------------------------
// The checked access. `record` and `accessor` only name the access in the fault report.

[[noreturn]] void access_fault(std::string_view record, std::string_view accessor,
                               std::int64_t offset, std::size_t width, std::size_t record_size);

// Start check (the offset lies within the record), then width check (the bytes from the offset
// to the record's end hold the width).
inline void check(std::size_t size, std::int64_t offset, std::size_t width,
                  std::string_view record, std::string_view accessor) {
    if (offset < 0 || static_cast<std::uint64_t>(offset) > size ||
        size - static_cast<std::size_t>(offset) < width) {
        access_fault(record, accessor, offset, width, size);
    }
}

template <class K>
Value<K> load(std::span<const std::uint8_t> rec, std::int64_t offset, std::string_view record,
              std::string_view accessor) {
    check(rec.size(), offset, kWidth<K>, record, accessor);
    return Codec<K>::load(rec.data() + offset);
}

template <class K>
void store(std::span<std::uint8_t> rec, std::int64_t offset, const Value<K>& value,
           std::string_view record, std::string_view accessor) {
    check(rec.size(), offset, kWidth<K>, record, accessor);
    Codec<K>::store(rec.data() + offset, value);
}

// The primitives on a byte range that starts at the field and runs to the record's end.
std::uint8_t read_u8(std::span<const std::uint8_t> range);
std::uint16_t read_u16(std::span<const std::uint8_t> range);
std::uint32_t read_u32(std::span<const std::uint8_t> range);
std::uint64_t read_u64(std::span<const std::uint8_t> range);
void write_u8(std::span<std::uint8_t> range, std::uint8_t value);
void write_u16(std::span<std::uint8_t> range, std::uint16_t value);
void write_u32(std::span<std::uint8_t> range, std::uint32_t value);
void write_u64(std::span<std::uint8_t> range, std::uint64_t value);

// N elements of one width between a range and a plain array, element 0 at the range's start.
template <class E, std::size_t N>
std::array<E, N> read_array(std::span<const std::uint8_t> range) {
    return load<std::array<E, N>>(range, 0, "record", "read_array");
}
template <class E, std::size_t N>
void write_array(std::span<std::uint8_t> range, const std::array<E, N>& values) {
    store<std::array<E, N>>(range, 0, values, "record", "write_array");
}

// Windows-1252 text from stored offset `start` up to the first NUL, at most `max` bytes and
// never past the record's end.
std::string text(std::span<const std::uint8_t> rec, std::size_t start, std::size_t max,
                 std::string_view record, std::string_view accessor);

// The size check when a record is taken out of a savegame block: the record's bytes from
// `start`, or "{} bytes for a {} of {}" when fewer than the record's size remain.
Error short_block(std::size_t available, std::string_view type, std::size_t size);

template <class R>
Result<void> take_into(R& out, std::span<const std::uint8_t> block, std::size_t start = 0) {
    const std::size_t available = start <= block.size() ? block.size() - start : 0;
    if (available < R::kSize) return short_block(available, R::kName, R::kSize);
    std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(start), R::kSize, out.bytes.begin());
    return {};
}

template <class R>
Result<R> take(std::span<const std::uint8_t> block, std::size_t start = 0) {
    R rec;
    auto r = take_into(rec, block, start);
    if (!r) return std::move(r).error();
    return rec;
}

// The 21-byte entry of a manager record at a stored offset the caller knows.
inline U8s<21> manager_entry(std::span<const std::uint8_t> rec, std::size_t offset) {
    return load<U8s<21>>(rec, static_cast<std::int64_t>(offset), "Manager", "manager_entry");
}

// One 64-byte slot of the season records block: a text of at most 52 bytes, then the values
// that follow it. Empty slots (the i32 at 52 below 1) read as none.
struct SeasonRecord {
    std::string text;
    std::int32_t value_52 = 0;
    std::uint8_t value_56 = 0;
    std::uint16_t value_58 = 0;
    std::uint8_t value_60 = 0;
    std::uint8_t value_61 = 0;
    std::uint16_t value_62 = 0;

    friend bool operator==(const SeasonRecord&, const SeasonRecord&) = default;
};
inline constexpr std::size_t kSeasonRecordSize = 64;

// A slot shorter than 64 bytes is a fault.
std::optional<SeasonRecord> season_record(std::span<const std::uint8_t> slot);

}  // namespace qz::records

// ---------------------------------------------------------------------------------------------
// Record definition. Inside a record struct:
//
//   QZ_RECORD(Player, 820)
//   QZ_RECORD_FIELDS(QZ_PLAYER_FIELDS)
//
// where the field table is a macro taking four callbacks, one per row kind:
//   R(getter, Kind, offset)            a reader
//   RW(getter, setter, Kind, offset)   a reader and a writer
//   W(setter, Kind, offset)            a writer only
//   F(name, Kind, offset)              a field the record's own composite accessors use; it
//                                      becomes a constant `records::Field<Kind> name`
// Kinds with commas must go through the aliases above (U8s<46>, I16s<11>, Packed<3> ...).

namespace qz::records {
template <class K> struct Field {
    std::int64_t offset;
    std::string_view name;
};
}  // namespace qz::records

#define QZ_RECORD(Type, size)                                                                  \
    static constexpr std::string_view kName = #Type;                                           \
    static constexpr std::size_t kSize = (size);                                               \
    std::array<std::uint8_t, kSize> bytes{};                                                   \
    /* The record at `start` of a savegame block, with the size check. */                      \
    static ::qz::Result<Type> from_bytes(std::span<const std::uint8_t> block,                  \
                                         std::size_t start = 0) {                              \
        return ::qz::records::take<Type>(block, start);                                        \
    }                                                                                          \
    template <class K>                                                                         \
    ::qz::records::Value<K> get(::qz::records::Field<K> f, std::string_view accessor) const {  \
        return ::qz::records::load<K>(bytes, f.offset, kName, accessor);                       \
    }                                                                                          \
    template <class K>                                                                         \
    void put(::qz::records::Field<K> f, const ::qz::records::Value<K>& v,                      \
             std::string_view accessor) {                                                      \
        ::qz::records::store<K>(bytes, f.offset, v, kName, accessor);                          \
    }                                                                                          \
    template <class K>                                                                         \
    ::qz::records::Value<K> get_at(std::int64_t offset, std::string_view accessor) const {     \
        return ::qz::records::load<K>(bytes, offset, kName, accessor);                         \
    }                                                                                          \
    template <class K>                                                                         \
    void put_at(std::int64_t offset, const ::qz::records::Value<K>& v,                         \
                std::string_view accessor) {                                                   \
        ::qz::records::store<K>(bytes, offset, v, kName, accessor);                            \
    }                                                                                          \
    friend bool operator==(const Type&, const Type&) = default

#define QZ_FIELD_FITS_(name, K, off)                                                           \
    static_assert((off) + ::qz::records::kWidth<K> <= kSize, #name " lies outside the record")

#define QZ_FIELD_R_(getter, K, off)                                                            \
    QZ_FIELD_FITS_(getter, K, off);                                                            \
    ::qz::records::Value<K> getter() const {                                                   \
        return ::qz::records::load<K>(bytes, (off), kName, #getter);                           \
    }
#define QZ_FIELD_W_(setter, K, off)                                                            \
    QZ_FIELD_FITS_(setter, K, off);                                                            \
    void setter(const ::qz::records::Value<K>& value) {                                        \
        ::qz::records::store<K>(bytes, (off), value, kName, #setter);                          \
    }
#define QZ_FIELD_RW_(getter, setter, K, off) QZ_FIELD_R_(getter, K, off) QZ_FIELD_W_(setter, K, off)
#define QZ_FIELD_F_(name, K, off)                                                              \
    QZ_FIELD_FITS_(name, K, off);                                                              \
    static constexpr ::qz::records::Field<K> name{(off), #name};

#define QZ_COUNT3_(a, b, c) +1
#define QZ_COUNT4_(a, b, c, d) +1
#define QZ_INFO3_(name, K, off) ::qz::records::FieldInfo{#name, (off), ::qz::records::kWidth<K>},
#define QZ_INFO4_(getter, setter, K, off)                                                      \
    ::qz::records::FieldInfo{#getter, (off), ::qz::records::kWidth<K>},

#define QZ_RECORD_FIELDS(LIST)                                                                 \
    LIST(QZ_FIELD_R_, QZ_FIELD_RW_, QZ_FIELD_W_, QZ_FIELD_F_)                                  \
    static constexpr std::size_t kFieldCount = 0 LIST(QZ_COUNT3_, QZ_COUNT4_, QZ_COUNT3_, QZ_COUNT3_); \
    static constexpr std::array<::qz::records::FieldInfo, kFieldCount> kFields{                \
        {LIST(QZ_INFO3_, QZ_INFO4_, QZ_INFO3_, QZ_INFO3_)}}
