/*
 * Writes test lists straight into the bytes of an Extra record, a stored count and then entries
 * packed from a fixed offset. Count and entries are independent, so a test can store a count that
 * disagrees with the data. Entries past the fiftieth are dropped, and places without an entry keep
 * their old bytes.
 */
#include "support/extra_lists.hpp"

#include <algorithm>

namespace qz::testkit {

namespace {

// Entry i starts N * i bytes after `first`: with N = 7, entry 2 lies 14 bytes in.
template <std::size_t N>
void extra_lists_put(Extra& extra, records::Field<records::I16> count, std::int64_t first, std::size_t room,
                     std::int16_t stored, std::span<const std::array<std::uint8_t, N>> entries) {
    extra.put(count, stored, "testkit::extra_lists");
    const std::size_t n = std::min(entries.size(), room);
    for (std::size_t i = 0; i < n; ++i) {
        std::copy(entries[i].begin(), entries[i].end(), extra.bytes.begin() + first + static_cast<std::int64_t>(N * i));
    }
}

}  // namespace

// The count takes bytes 2876 and 2877, and the entries reach 2927 at most.
void put_extra_byte_list(Extra& extra, std::int16_t count, std::span<const std::uint8_t> entries) {
    extra.put_at<records::I16>(2876, count, "testkit::put_extra_byte_list");
    const std::size_t n = std::min<std::size_t>(entries.size(), 50);
    std::copy_n(entries.begin(), n, extra.bytes.begin() + 2878);
}

void put_extra_seven_list(Extra& extra, std::int16_t count, std::span<const std::array<std::uint8_t, 7>> entries) {
    extra_lists_put<7>(extra, Extra::training_count, Extra::training_entries.offset, 50, count, entries);
}

void put_extra_triple_list(Extra& extra, std::int16_t count, std::span<const std::array<std::uint8_t, 3>> entries) {
    extra_lists_put<3>(extra, records::Field<records::I16>{3280, "triple_list_count"}, 3282, 50, count, entries);
}

void put_extra_person(Extra& extra, std::size_t place, std::int16_t key, std::uint16_t first_name,
                      std::uint16_t surname, const std::array<std::int16_t, 6>& values) {
    // The modulo wraps the place, so 50 overwrites place 0. Places are 22 bytes apart: place 3
    // starts at 6686. The six values fill bytes 10 to 21, and bytes 6 to 9 stay untouched.
    const std::int64_t at = 6620 + static_cast<std::int64_t>(22 * (place % 50));
    constexpr std::string_view kAccessor = "testkit::put_extra_person";
    extra.put_at<records::I16>(at, key, kAccessor);
    extra.put_at<records::U16>(at + 2, first_name, kAccessor);
    extra.put_at<records::U16>(at + 4, surname, kAccessor);
    for (std::size_t v = 0; v < values.size(); ++v) {
        extra.put_at<records::I16>(at + 10 + 2 * static_cast<std::int64_t>(v), values[v], kAccessor);
    }
}

}  // namespace qz::testkit
