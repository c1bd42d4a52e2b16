// Writers of the Extra record's statistics lists for tests: the byte list, the 7-byte and the
// 3-byte lists (a stored count and the entries, which may be fewer or more than the count says)
// and one place of the person list.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "qz_core/world/extra.hpp"

namespace qz::testkit {

void put_extra_byte_list(Extra& extra, std::int16_t count, std::span<const std::uint8_t> entries);
void put_extra_seven_list(Extra& extra, std::int16_t count, std::span<const std::array<std::uint8_t, 7>> entries);
void put_extra_triple_list(Extra& extra, std::int16_t count, std::span<const std::array<std::uint8_t, 3>> entries);
// Place 0..49 of the person list: its key, two name indexes and six values.
void put_extra_person(Extra& extra, std::size_t place, std::int16_t key, std::uint16_t first_name,
                      std::uint16_t surname, const std::array<std::int16_t, 6>& values);

}  // namespace qz::testkit
