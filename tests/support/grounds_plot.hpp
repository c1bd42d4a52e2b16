// A grounds block for tests, written cell by cell: land owned where a test says, buildings
// standing in given entries with their cells covered (no items or counters added), the block
// otherwise empty (every grid cell 0xFFFF).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qz_core/finances/grounds.hpp"

namespace qz::testkit {

struct GroundsPlot {
    std::vector<std::uint8_t> bytes;

    GroundsPlot();

    // Owns the w x d cells from (x, y).
    GroundsPlot& own(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t d);
    // Building `kind` in entry e with its top-left cell at (x, y), covering its footprint;
    // `owned` is the entry's owned byte (the land is left as it is). Raises the building count.
    GroundsPlot& stand(std::size_t e, std::uint16_t kind, std::int32_t x, std::int32_t y, bool owned = true,
                       std::uint8_t days_left = 0, std::uint8_t frame = 0);
    // Byte 2 of stadium site k: the large footprint.
    GroundsPlot& large_site(std::size_t k);
    GroundsPlot& count(std::uint16_t kind, std::int32_t value);

    grounds::Grounds grounds() const { return grounds::Grounds(bytes, 0); }
};

}  // namespace qz::testkit
