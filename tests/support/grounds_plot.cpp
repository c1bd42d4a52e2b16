/*
 * Builds a flat byte block at fixed offsets; each step returns the plot itself, so a test chains
 * its setup. Steps overwrite only their own bytes, so where two footprints overlap, the building
 * stood later holds the shared grid cells.
 */
#include "support/grounds_plot.hpp"

#include "qz_files/le.hpp"

namespace qz::testkit {

GroundsPlot::GroundsPlot() : bytes(130440, 0) {
    for (std::size_t c = 0; c < 10000; ++c) le::put_u16(&bytes[grounds::at::kGrid + 2 * c], grounds::kEmptyCell);
}

GroundsPlot& GroundsPlot::own(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t d) {
    for (const std::int32_t c : grounds::footprint_cells(x, w, y, d)) bytes[grounds::at::kOwnedLand + static_cast<std::size_t>(c)] = 1;
    return *this;
}

GroundsPlot& GroundsPlot::stand(std::size_t e, std::uint16_t kind, std::int32_t x, std::int32_t y, bool owned,
                                std::uint8_t days_left, std::uint8_t frame) {
    // Entries are 8 bytes each from offset 0, so entry 3 begins at byte 24.
    std::uint8_t* entry = &bytes[8 * e];
    le::put_u16(entry, kind);
    entry[2] = static_cast<std::uint8_t>(x);
    entry[3] = static_cast<std::uint8_t>(y);
    entry[4] = frame;
    entry[5] = owned ? 1 : 0;
    entry[6] = 1;
    entry[7] = days_left;
    // The lookup gets the block as it is now, so a large_site call belongs before the stand call
    // it is to affect.
    const grounds::Footprint f = grounds::footprint(bytes, grounds::building_table(), kind);
    for (const std::int32_t c : grounds::footprint_cells(x, f.width, y, f.depth)) {
        le::put_u16(&bytes[grounds::at::kGrid + 2 * static_cast<std::size_t>(c)], static_cast<std::uint16_t>(e));
    }
    // Adds one on each call, also for an entry used before, so give each building its own e.
    le::put_u32(&bytes[grounds::at::kBuildingCount], le::u32(&bytes[grounds::at::kBuildingCount]) + 1);
    return *this;
}

GroundsPlot& GroundsPlot::large_site(std::size_t k) {
    bytes[grounds::at::kSites + 12 * k + 2] = 1;
    return *this;
}

GroundsPlot& GroundsPlot::count(std::uint16_t kind, std::int32_t value) {
    // The kind must have a counter slot; slot 2 lies 8 bytes past the first.
    le::put_u32(&bytes[grounds::at::kKindCounters + 4 * *grounds::counter_slot(kind)], static_cast<std::uint32_t>(value));
    return *this;
}

}  // namespace qz::testkit
