/*
 * Prices and carries out the land and building actions on a copy of a club's grounds block.
 * set_selection stores a dragged rectangle, and every analysis and preview reads it back from the
 * block, so without an active selection they give nothing. The analyses change nothing; they
 * return masks, entries and amounts, which buy_land, sell_land and demolish_marked then apply.
 * Buildings are placed through place_entry and taken away through remove_building, which keep the
 * entry table, the grid, the map classes, the item counts and the kind counters in step. Money is
 * booked only by place_and_pay and by the car park branch of build_over_selection; other amounts
 * go back to the caller.
 */
#include "qz_core/finances/grounds_actions.hpp"

#include <algorithm>
#include <array>

#include "qz_core/finances/finances.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/team.hpp"

namespace qz::grounds {
namespace {

constexpr std::int32_t kLastCell = kColumns - 1;  // the last column and the last row
// Both land amounts are per cell: a cell bought for 5,000 and sold again brings back 3,000.
constexpr std::int64_t kLandPrice = 5'000;
constexpr std::int64_t kLandResale = 3'000;
constexpr std::int64_t kCarParkPrice = 40'000;
constexpr std::size_t kMostPositions = 2'000;

constexpr std::uint16_t kConcretePath = 2;
constexpr std::uint16_t kFieldPath = 3;
constexpr std::uint16_t kCarPark = 93;
// Building kind 89 over a kind 88 building, or over a stadium on a small site, goes through
// upgrade_foundation.
constexpr std::uint16_t kSmallFoundation = 88;
constexpr std::uint16_t kLargeFoundation = 89;

// The facility bits of Team byte 2364 that the last building of a kind takes with it.
constexpr std::int32_t kYouthAcademyBit = 1 << 1;    // kind 27
constexpr std::int32_t kVacuumHallBit = 1 << 3;      // kind 48
constexpr std::int32_t kSandPitchBit = 1 << 6;       // kind 30
constexpr std::int32_t kFitnessCourseBit = 1 << 7;   // kinds 37 and 70

// A path entry's connection variant by its neighbour flags (1 up, 2 down, 4 left, 8 right).
constexpr std::array<std::uint8_t, 16> kPathVariants = {0, 0, 0, 0, 1, 3, 5, 9, 1, 4, 6, 10, 1, 7, 8, 2};

// The car park counts as a path, so paths beside it connect to it and turning a concrete path into
// one leaves all connection variants as they were.
bool is_path(std::uint16_t kind) { return kind == kConcretePath || kind == kFieldPath || kind == kCarPark; }
bool is_stadium(std::uint16_t kind) { return kind >= kFirstStadiumSite && kind <= kLastStadiumSite; }

// These kinds get a drawn picture variant in place_entry instead of being counted, so a kind added
// here consumes one random draw per placement.
bool is_nature(std::uint16_t kind) {
    switch (kind) {
        case 5: case 6: case 22: case 32: case 33: case 47:
            return true;
        default:
            return kind >= 79 && kind <= 87;
    }
}

const BuildingRow* row_of(std::uint16_t kind) {
    const auto table = building_table();
    return kind < table.size() ? &table[kind] : nullptr;
}

bool on_map(std::int64_t column, std::int64_t row) {
    return column >= 0 && column <= kLastCell && row >= 0 && row <= kLastCell;
}

// The columns (or rows) from `from` towards `from + extent`, both ends included, as far as they
// lie on the map; `count` is 0 when none does.
struct Run {
    std::int64_t first = 0;
    std::int64_t step = 1;
    std::int64_t count = 0;
};

// Cuts the span to 0..99 while keeping its direction. From 95 with extent 10 gives 95 up to 99,
// count 5; from 10 with extent -12 gives 10 down to 0, count 11; from 105 with extent 3 gives last
// 99 below first 105, so count 0. The 64-bit sum keeps two large stored values from overflowing.
Run run_on_map(std::int64_t from, std::int64_t extent) {
    const std::int64_t to = from + extent;
    if (extent >= 0) {
        const std::int64_t first = std::max<std::int64_t>(from, 0), last = std::min<std::int64_t>(to, kLastCell);
        return {first, 1, std::max<std::int64_t>(last - first + 1, 0)};
    }
    const std::int64_t first = std::min<std::int64_t>(from, kLastCell), last = std::max<std::int64_t>(to, 0);
    return {first, -1, std::max<std::int64_t>(first - last + 1, 0)};
}

// The analyses' walk over the stored selection: rows from the anchor row towards the end row,
// in each row the columns from the anchor column towards the end column.
template <class Visit>
void walk_rectangle(const Grounds& grounds, Visit&& visit) {
    // The order follows the drag direction, unlike for_each_map_cell, and it fixes the order in
    // which the analyses list their entries.
    const Selection s = grounds.stored_selection();
    const Run rows = run_on_map(s.y, s.dy);
    const Run columns = run_on_map(s.x, s.dx);
    for (std::int64_t i = 0; i < rows.count; ++i) {
        const std::int64_t row = rows.first + rows.step * i;
        for (std::int64_t j = 0; j < columns.count; ++j) {
            visit(static_cast<std::int32_t>(columns.first + columns.step * j + kColumns * row));
        }
    }
}

// The rectangle's smallest and largest column and row, in 64 bits (the stored extent may be
// anything in a damaged save).
struct Bounds {
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Bounds bounds_of(const Selection& s) {
    // A negative extent puts the end before the anchor: x = 12 with dx = -4 gives columns 8 to 12.
    const std::int64_t ex = std::int64_t{s.x} + s.dx, ey = std::int64_t{s.y} + s.dy;
    return {std::min<std::int64_t>(s.x, ex), std::min<std::int64_t>(s.y, ey), std::max<std::int64_t>(s.x, ex),
            std::max<std::int64_t>(s.y, ey)};
}

// Every cell of a rectangle that lies on the map, row by row.
template <class Visit>
void for_each_map_cell(const Selection& s, Visit&& visit) {
    const Bounds b = bounds_of(s);
    for (std::int64_t y = std::max<std::int64_t>(b.y0, 0); y <= std::min<std::int64_t>(b.y1, kLastCell); ++y) {
        for (std::int64_t x = std::max<std::int64_t>(b.x0, 0); x <= std::min<std::int64_t>(b.x1, kLastCell); ++x) {
            visit(static_cast<std::int32_t>(x + kColumns * y));
        }
    }
}

// The cells of an entry's footprint that lie on the grid.
std::vector<std::int32_t> entry_cells(const Grounds& grounds, const BuildingEntry& entry) {
    const Footprint f = footprint(grounds, entry.kind);
    // footprint_cells numbers on past column 99 into the next row, so this filter drops cell
    // numbers outside 0..9,999 and nothing else.
    std::vector<std::int32_t> cells = footprint_cells(entry.x, f.width, entry.y, f.depth);
    std::erase_if(cells, [](std::int32_t c) { return c < 0 || c >= kCells; });
    return cells;
}

// The kind of the entry covering the cell, when one does.
std::optional<std::uint16_t> kind_at(const Grounds& grounds, std::int32_t cell) {
    const auto e = grounds.building_at(cell);
    if (!e) return std::nullopt;
    return grounds.building_entry(*e).kind;
}

bool valid_for_tool(const Grounds& grounds, std::int32_t cell, int tool, std::uint16_t kind) {
    const bool owned = grounds.owns_land(cell);
    const auto covering = kind_at(grounds, cell);
    switch (tool) {
        case kBuyLand: return !owned;
        // The build mark speaks for the single cell, not for the whole footprint, which fits()
        // decides later. A car park needs an owned concrete path under it, where other kinds need
        // owned land that no building covers; an empty optional compares unequal to kConcretePath.
        case kBuild: return kind == kCarPark ? owned && covering == kConcretePath : owned && !covering;
        case kSellLand: return owned;
        case kDemolish: return owned && covering.has_value();
        default: return false;
    }
}

using numbers::hold_i32;

// The first step from `from` in steps of `step` that is not below 0.
std::int64_t first_on_map(std::int64_t from, std::int64_t step) {
    // Keeps the lattice that starts at the rectangle's own corner instead of restarting it at 0.
    // From -5 in steps of 3 the quotient is (5 + 2) / 3 = 2, so the result is -5 + 6 = 1, the
    // third point of -5, -2, 1. The step must be at least 1.
    return from >= 0 ? from : from + (-from + step - 1) / step * step;
}

// Whether the large foundation fits at (x, y) once entry `replaced` is gone: every cell of its
// footprint owned, and empty or covered by that entry.
bool large_fits_replacing(const Grounds& grounds, std::int64_t x, std::int64_t y, std::size_t replaced) {
    const Footprint f = footprint(grounds, kLargeFoundation);
    // The far edge may equal 100: with a width of 27, x = 73 still fits and x = 74 does not. This
    // check also comes before the narrowing to 32 bits below.
    if (x < 0 || x + f.width > kColumns || y < 0 || y + f.depth > kColumns) return false;
    for (const std::int32_t cell : footprint_cells(static_cast<std::int32_t>(x), f.width, static_cast<std::int32_t>(y), f.depth)) {
        if (!grounds.owns_land(cell)) return false;
        const auto e = grounds.building_at(cell);
        // A grid value that names no entry but is not kEmptyCell either counts as occupied.
        if (e ? *e != replaced : grounds.grid_value(cell) != kEmptyCell) return false;
    }
    return true;
}

// Swaps a small foundation, or a stadium on a small site, for the large foundation at the
// rectangle's top-left cell. Each check that can refuse runs before remove_building, so a refusal
// leaves the grounds untouched.
BuildResult upgrade_foundation(Grounds& grounds, const Bounds& b, Team& team, GameRng& rng) {
    // Owned, empty land up to the small foundation's top-left cell, which lies 4 columns right of
    // and 2 rows below the rectangle's top-left cell; the first other building ends the scan.
    // None when a cell of the scan is not owned.
    const std::int64_t site_x = b.x0 + 4, site_y = b.y0 + 2;
    // For a rectangle from (10, 20) the building must start at (14, 22). Rows 20 and 21 and the
    // cells before it in row 22 must be owned and empty; (14, 22) sets found, and (15, 22),
    // covered by the same building, ends the scan with true. A rectangle too small to reach (14,
    // 22) gives false. The first cell off the map returns at once, so a huge damaged extent cannot
    // keep the loops running.
    const auto scan = [&]() -> std::optional<bool> {
        bool found = false;
        for (std::int64_t y = b.y0; y <= b.y1; ++y) {
            for (std::int64_t x = b.x0; x <= b.x1; ++x) {
                if (!on_map(x, y) || !grounds.owns_land(static_cast<std::int32_t>(x + kColumns * y))) return std::nullopt;
                const auto kind = kind_at(grounds, static_cast<std::int32_t>(x + kColumns * y));
                if (!kind) continue;
                if (y != site_y || x != site_x || (*kind != kSmallFoundation && !is_stadium(*kind))) return found;
                found = true;
            }
        }
        return found;
    };
    // An empty optional also differs from true, so land that is not owned and a site that was not
    // found both end here.
    if (scan() != true) return std::monostate{};
    // The scan reached this cell on the map, so both values fit a byte. They are at least 4 and 2,
    // so an entry zeroed by remove_building, whose position is (0, 0), cannot match.
    const auto target = entry_at_position(grounds, static_cast<std::uint8_t>(site_x), static_cast<std::uint8_t>(site_y));
    if (!target) return std::monostate{};
    const std::uint16_t kind = *kind_at(grounds, static_cast<std::int32_t>(site_x + kColumns * site_y));
    // Taking the small foundation away only to find that the large one does not fit would lose
    // it (and a stadium with it): look first.
    if (!large_fits_replacing(grounds, b.x0, b.y0, *target)) return std::monostate{};
    const auto x0 = static_cast<std::int32_t>(b.x0), y0 = static_cast<std::int32_t>(b.y0);
    // For a stadium clear_site is false, so its site record is not marked gone while the building
    // moves to the large site.
    grounds.remove_building(*target, kind == kSmallFoundation, team);
    const auto placed = grounds.place_entry(x0, y0, kLargeFoundation, rng);
    if (kind == kSmallFoundation || !placed) return Upgraded{};
    // A stadium keeps its kind on the large site.
    grounds.set_entry_kind(*placed, kind);
    auto sites = std::array{grounds.foundation(0), grounds.foundation(1), grounds.foundation(2)};
    // Byte 2 makes footprint() give 27 × 17 for this stadium instead of 19 × 12. It must be set
    // after the removal above; set earlier, remove_building would clear cells of the larger
    // footprint, measured from the old position.
    sites[kind - kFirstStadiumSite][2] = 1;
    grounds.set_foundations(sites);
    return Upgraded{};
}

}  // namespace

// Integer division drops the last two digits: 12,345 gives 12,300. A kind without a table row
// costs 0.
std::int64_t rounded_price(std::uint16_t kind) {
    const BuildingRow* row = row_of(kind);
    return row == nullptr ? 0 : row->price / 100 * 100;
}

// The selection and its marks ------------------------------------------------------------------

bool Grounds::selection_active() const { return u8(at::kSelectionActive) != 0; }

std::pair<std::int32_t, std::int32_t> Grounds::selection_anchor() const {
    // The block stores the extent first: dx, dy, then x and y at offsets 8 and 12.
    return {i32(at::kSelectionDx + 8), i32(at::kSelectionDx + 12)};
}

Selection Grounds::stored_selection() const {
    return {i32(at::kSelectionDx + 8), i32(at::kSelectionDx + 12), i32(at::kSelectionDx), i32(at::kSelectionDx + 4)};
}

std::uint8_t Grounds::selection_mark(std::int32_t cell) const {
    if (cell < 0 || cell >= kCells) return 0;
    return u8(at::kSelectionMarks + static_cast<std::size_t>(cell));
}

void Grounds::set_selection(std::optional<Selection> selection, int tool, std::uint16_t kind) {
    if (selection_active()) {
        // The old marks are found through the stored rectangle, so this has to run before the new
        // one overwrites it; otherwise marks outside the new rectangle would stay.
        for_each_map_cell(stored_selection(), [&](std::int32_t cell) { put_u8(at::kSelectionMarks + static_cast<std::size_t>(cell), 0); });
    }
    // Only the flag is reset here. The old rectangle stays in the block, so readers must check
    // selection_active first.
    if (!selection) {
        put_u8(at::kSelectionActive, 0);
        return;
    }
    Selection s = *selection;
    // Pulls the anchor back so that the end stays within column 99: x = 95 with dx = 10 becomes
    // 89, covering 89 to 99. With a negative dx the limit lies above 99, so an anchor on the map
    // stays put. The subtraction is done in 64 bits because 99 minus a very negative extent
    // exceeds 32.
    s.x = hold_i32(std::min<std::int64_t>(std::int64_t{kLastCell} - s.dx, s.x));
    s.y = hold_i32(std::min<std::int64_t>(std::int64_t{kLastCell} - s.dy, s.y));
    put_i32(at::kSelectionDx, s.dx);
    put_i32(at::kSelectionDx + 4, s.dy);
    put_i32(at::kSelectionDx + 8, s.x);
    put_i32(at::kSelectionDx + 12, s.y);
    put_u8(at::kSelectionActive, 1);
    for_each_map_cell(s, [&](std::int32_t cell) {
        put_u8(at::kSelectionMarks + static_cast<std::size_t>(cell), valid_for_tool(*this, cell, tool, kind) ? 1 : 2);
    });
}

// Land ------------------------------------------------------------------------------------------

void Grounds::add_items(std::uint16_t kind, std::int32_t sign) {
    const BuildingRow* row = row_of(kind);
    if (row == nullptr) return;
    for (const ItemAmount& item : row->items) {
        // Items must be numbered 0 to 43: 44 counts of 4 bytes run from 120,004 to 120,180, where
        // the kind counters begin. The sum is unsigned so that an overflowing count wraps instead
        // of being undefined.
        const std::size_t at = at::kItemCounts + 4 * std::size_t{item.item};
        put_i32(at, static_cast<std::int32_t>(static_cast<std::uint32_t>(i32(at)) +
                                              static_cast<std::uint32_t>(sign * std::int32_t{item.amount})));
    }
}

// Takes the mask and entries of analyse_area, which lists buildings on land not yet owned. An
// entry already owned, or listed twice, would have its items, counter and value added again, since
// nothing here checks for it.
void Grounds::buy_land(std::span<const std::uint8_t> cell_mask, std::span<const std::size_t> entries) {
    for (std::size_t c = 0; c < std::min<std::size_t>(cell_mask.size(), kCells); ++c) {
        if (cell_mask[c] != 0) put_u8(at::kOwnedLand + c, 1);
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (*it >= kCells) continue;
        const std::uint16_t kind = building_entry(*it).kind;
        put_u8(8 * *it + 5, 1);
        add_items(kind, +1);
        count_kind(kind, +1);
        // Adds the full table price, not rounded_price, matching what analyse_area charges for the
        // building.
        if (const BuildingRow* row = row_of(kind)) put_u64(at::kBoughtBuildingsValue, u64(at::kBoughtBuildingsValue) + row->price);
    }
}

// The buildings stay standing: their entries remain in use and the grid and map classes are not
// touched, only the ownership, items and counters change.
void Grounds::sell_land(std::span<const std::uint8_t> cell_mask, std::span<const std::size_t> entries) {
    for (std::size_t c = 0; c < std::min<std::size_t>(cell_mask.size(), kCells); ++c) {
        if (cell_mask[c] != 0) put_u8(at::kOwnedLand + c, 0);
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (*it >= kCells) continue;
        const std::uint16_t kind = building_entry(*it).kind;
        put_u8(8 * *it + 5, 0);
        add_items(kind, -1);
        count_kind(kind, -1);
    }
}

void Grounds::demolish_marked(std::span<const std::uint8_t> entry_mask, Team& team) {
    // The decrement sits in the condition because the index is unsigned; the body sees the last
    // index first and 0 last. Unused entries in the mask do no harm, as remove_building returns on
    // them.
    for (std::size_t e = std::min<std::size_t>(entry_mask.size(), kCells); e-- > 0;) {
        if (entry_mask[e] != 0) remove_building(e, true, team);
    }
}

// Buildings -------------------------------------------------------------------------------------

std::optional<std::size_t> Grounds::place_entry(std::int32_t x, std::int32_t y, std::uint16_t kind, GameRng& rng) {
    // This check and the search for a free entry come before the first write, so a failed
    // placement changes nothing and draws nothing from the generator.
    if (!fits(x, y, kind)) return std::nullopt;
    const std::uint8_t* entries = entry_table();
    // Takes the lowest entry whose in-use byte, byte 6 of 8, is 0, so entries freed by
    // remove_building are used again.
    std::size_t e = 0;
    while (e < kCells && entries[8 * e + 6] != 0) ++e;
    if (e == kCells) return std::nullopt;
    const BuildingRow* row = row_of(kind);
    put_entry(e, {kind, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 1, 1,
                  row == nullptr ? std::uint8_t{0} : row->build_days});
    put_i32(at::kBuildingCount, static_cast<std::int32_t>(static_cast<std::uint32_t>(building_count()) + 1));
    const Footprint f = footprint(*this, kind);
    for (const std::int32_t cell : footprint_cells(x, f.width, y, f.depth)) {
        const auto c = static_cast<std::size_t>(cell);
        put_u8(at::kOwnedLand + c, 1);
        // The grid stores the entry index, which is below 10,000 and so never equals kEmptyCell.
        put_u16(at::kGrid + 2 * c, static_cast<std::uint16_t>(e));
        put_u8(at::kMapClass + c, row == nullptr ? std::uint8_t{0} : row->map_class);
    }
    if (is_path(kind)) {
        // Runs after the grid is written, because connect_path finds this path and its neighbours
        // through the grid. The four neighbours are redone too, as each has gained a connection;
        // cells off the map or without a path are ignored.
        for (const auto& [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}) connect_path(x + dx, y + dy);
    } else if (is_nature(kind)) {
        // The frame byte holds the variant here, the connection variant for paths. Each kind in
        // is_nature lies below 103 and has a table row, so row is not null.
        put_u8(8 * e + 4, static_cast<std::uint8_t>(rng::below_or_n(rng, row->frames)));
    } else {
        count_kind(kind, +1);
    }
    add_items(kind, +1);
    return e;
}

bool Grounds::place_building(std::int32_t x, std::int32_t y, std::uint16_t kind, GameRng& rng) {
    return place_entry(x, y, kind, rng).has_value();
}

void Grounds::place_and_pay(std::uint16_t kind, std::span<const Position> positions, Team& team, GameRng& rng) {
    std::int64_t placed = 0;
    // Each position is tested again against the grounds as the earlier placements left them. Three
    // buildings placed out of four at 12,300 are booked as one amount of 36,900.
    for (const Position& p : positions) placed += place_building(p.x, p.y, kind, rng) ? 1 : 0;
    if (placed > 0) finances::book_amount(team, placed * rounded_price(kind));
}

void Grounds::remove_building(std::size_t e, bool clear_site, Team& team) {
    // A copy, because the kind, position and ownership are still needed after the entry is zeroed
    // below.
    const BuildingEntry entry = building_entry(e);
    if (entry.in_use == 0) return;
    if (entry.owned == 1) add_items(entry.kind, -1);
    // Clears byte 0 of the 12-byte site record. The footprint depends on byte 2, so the cells
    // worked out next are still the right ones.
    if (is_stadium(entry.kind) && clear_site) put_u8(at::kSites + 12 * static_cast<std::size_t>(entry.kind - kFirstStadiumSite), 0);
    for (const std::int32_t cell : entry_cells(*this, entry)) {
        const auto c = static_cast<std::size_t>(cell);
        put_u16(at::kGrid + 2 * c, kEmptyCell);
        put_u8(at::kMapClass + c, 4);
    }
    // Zeroing the entry also clears its in-use byte, which frees it for place_entry.
    put_entry(e, {});
    put_i32(at::kBuildingCount, static_cast<std::int32_t>(static_cast<std::uint32_t>(building_count()) - 1));
    if (is_path(entry.kind)) {
        // The grid cells are already empty here, so the neighbours no longer see this path and
        // lose their connection to it. Paths are not counted, hence the return.
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) connect_path(entry.x + dx, entry.y + dy);
        return;
    }
    const auto [counted, left] = count_kind(entry.kind, -1);
    if (!counted) return;
    std::int32_t clear = 0;
    switch (entry.kind) {
        // The bit goes only with the last building: a counter falling from 2 to 1 keeps it, from 1
        // to 0 clears it.
        case 27: clear = left == 0 ? kYouthAcademyBit : 0; break;
        case 30: clear = left == 0 ? kSandPitchBit : 0; break;
        case 48: clear = left == 0 ? kVacuumHallBit : 0; break;
        case 70: clear = left == 0 ? kFitnessCourseBit : 0; break;
        case 37: clear = kind_count(70) == 0 ? kFitnessCourseBit : 0; break;
        default: break;
    }
    if (clear != 0) team.set_facility_bits(team.facility_bits() & ~clear);
}

void Grounds::connect_path(std::int32_t x, std::int32_t y) {
    if (!on_map(x, y)) return;
    const std::int32_t cell = x + kColumns * y;
    const auto e = building_at(cell);
    if (!e || !is_path(building_entry(*e).kind)) return;
    const auto path_at = [&](std::int32_t c) {
        const auto kind = kind_at(*this, c);
        return kind && is_path(*kind);
    };
    std::size_t flags = 0;
    // The edge checks keep neighbours from wrapping: cell 500 is column 0 of row 5, and 499 is
    // column 99 of row 4, not its left neighbour. Above row 0 and below row 99 there is no cell to
    // read. Paths above and to the left give flags 1 + 4 = 5, which is variant 3.
    if (y > 0 && path_at(cell - kColumns)) flags |= 1;
    if (y < kLastCell && path_at(cell + kColumns)) flags |= 2;
    if (x > 0 && path_at(cell - 1)) flags |= 4;
    if (x < kLastCell && path_at(cell + 1)) flags |= 8;
    put_u8(8 * *e + 4, kPathVariants[flags]);
}

// Analyses and previews -------------------------------------------------------------------------

std::optional<PurchaseAnalysis> analyse_area(const Grounds& grounds) {
    if (!grounds.selection_active()) return std::nullopt;
    PurchaseAnalysis a;
    a.cell_mask.assign(kCells, 0);
    std::int64_t land = 0;
    std::uint32_t items = 0;
    walk_rectangle(grounds, [&](std::int32_t cell) {
        // A building's cells are all marked at its first cell, so this test keeps it from being
        // listed and charged again at its other cells.
        if (a.cell_mask[static_cast<std::size_t>(cell)] != 0 || grounds.owns_land(cell)) return;
        const auto e = grounds.building_at(cell);
        if (!e) {
            a.cell_mask[static_cast<std::size_t>(cell)] = 1;
            ++land;
            return;
        }
        a.entries.push_back(*e);
        const BuildingEntry entry = grounds.building_entry(*e);
        if (const BuildingRow* row = row_of(entry.kind)) {
            a.cost += row->price;
            for (const ItemAmount& item : row->items) {
                // The span does no range check, so the building table's item numbers must stay
                // below 44. The sum is unsigned and wraps on overflow.
                items += static_cast<std::uint32_t>(item.amount) * static_cast<std::uint32_t>(item_table()[item.item].price);
            }
            a.facility_count += row->facility;
        }
        // The whole footprint is bought, even where it reaches beyond the rectangle. Touching one
        // corner of a 2 × 3 building adds 6 cells, 30,000 for land, to its price; cells marked
        // before are not charged twice.
        for (const std::int32_t c : entry_cells(grounds, entry)) {
            if (a.cell_mask[static_cast<std::size_t>(c)] != 0) continue;
            a.cell_mask[static_cast<std::size_t>(c)] = 1;
            ++land;
        }
    });
    a.items_value = static_cast<std::int32_t>(items);
    a.cost += kLandPrice * land;
    return a;
}

std::optional<SaleAnalysis> analyse_selection(const Grounds& grounds) {
    if (!grounds.selection_active()) return std::nullopt;
    SaleAnalysis a;
    a.cell_mask.assign(kCells, 0);
    walk_rectangle(grounds, [&](std::int32_t cell) {
        if (a.cell_mask[static_cast<std::size_t>(cell)] != 0 || !grounds.owns_land(cell)) return;
        const auto e = grounds.building_at(cell);
        if (!e) {
            a.cell_mask[static_cast<std::size_t>(cell)] = 1;
            a.proceeds += kLandResale;
            return;
        }
        const BuildingEntry entry = grounds.building_entry(*e);
        const BuildingRow* row = row_of(entry.kind);
        // A building that may not be sold sets the flag and the walk goes on, so the entries and
        // proceeds still cover the rest of the selection. A kind without a table row counts as
        // unsellable.
        if (row == nullptr || row->sellable != 1) {
            a.unsellable = true;
            return;
        }
        a.entries.push_back(*e);
        // The rounded price is a multiple of 100, so the percentage is exact: 12,300 at 50 percent
        // gives 6,150, and each newly marked cell adds 3,000.
        a.proceeds += rounded_price(entry.kind) * row->resale / 100;
        for (const std::int32_t c : entry_cells(grounds, entry)) {
            if (a.cell_mask[static_cast<std::size_t>(c)] != 0) continue;
            a.cell_mask[static_cast<std::size_t>(c)] = 1;
            a.proceeds += kLandResale;
        }
    });
    return a;
}

std::optional<DemolitionAnalysis> selection_clear_value(const Grounds& grounds) {
    if (!grounds.selection_active()) return std::nullopt;
    DemolitionAnalysis a;
    a.entry_mask.assign(kCells, 0);
    walk_rectangle(grounds, [&](std::int32_t cell) {
        const auto e = grounds.building_at(cell);
        // The mask is kept per entry, so a building spanning several selected cells is counted and
        // charged once. building_at gives only indexes below 10,000, which the mask has room for.
        if (!e || !grounds.owns_land(cell) || a.entry_mask[*e] != 0) return;
        const std::uint16_t kind = grounds.building_entry(*e).kind;
        if (is_stadium(kind)) {
            a.stadium = true;
            return;
        }
        a.entry_mask[*e] = 1;
        ++a.count;
        // Demolition costs a twentieth of the rounded price, so 12,300 gives 615 with no
        // remainder.
        a.cost += rounded_price(kind) / 20;
    });
    return a;
}

Preview selection_cost(const Grounds& grounds) {
    const auto a = analyse_area(grounds);
    return a ? Preview{true, a->cost} : Preview{};
}

// Gives the sale proceeds; a building that cannot be sold adds nothing, and the preview does not
// tell that one was found.
Preview selection_info(const Grounds& grounds) {
    const auto a = analyse_selection(grounds);
    return a ? Preview{true, a->proceeds} : Preview{};
}

Preview selection_demolition_value(const Grounds& grounds) {
    if (!grounds.selection_active()) return {};
    std::int64_t sum = 0;
    walk_rectangle(grounds, [&](std::int32_t cell) {
        const auto kind = kind_at(grounds, cell);
        if (kind && grounds.owns_land(cell) && !is_stadium(*kind)) sum += rounded_price(*kind) / 20;
    });
    return {true, sum};
}

namespace {
// The owned concrete path entries of the rectangle, cell by cell.
template <class Visit>
void owned_path_cells(const Grounds& grounds, Visit&& visit) {
    walk_rectangle(grounds, [&](std::int32_t cell) {
        const auto e = grounds.building_at(cell);
        if (!e) return;
        const BuildingEntry entry = grounds.building_entry(*e);
        // Tests the entry's own owned byte, not the land under it. The kind is read afresh for
        // each cell, so an entry the visitor has turned into a car park is not visited again.
        if (entry.kind == kConcretePath && entry.owned == 1) visit(*e);
    });
}
}  // namespace

Preview build_cost(const Grounds& grounds, std::uint16_t kind) {
    if (!grounds.selection_active()) return {};
    if (kind == kCarPark) {
        std::int64_t cells = 0;
        owned_path_cells(grounds, [&](std::size_t) { ++cells; });
        return {true, kCarParkPrice * cells};
    }
    return {true, rounded_price(kind) * static_cast<std::int64_t>(fitting_positions(grounds, kind).size())};
}

// Tries the kind on a lattice one footprint apart, so the results do not overlap. Only the
// top-left cell has to lie in the rectangle: with width 3 and columns 10 to 16 it tries 10, 13 and
// 16, the last reaching to 18. The list stops at 2,000 positions.
std::vector<Position> fitting_positions(const Grounds& grounds, std::uint16_t kind) {
    std::vector<Position> out;
    // A kind without a table row has no footprint and would "fit" on every cell.
    if (!grounds.selection_active() || row_of(kind) == nullptr) return out;
    const Bounds b = bounds_of(grounds.stored_selection());
    const Footprint f = footprint(grounds, kind);
    // A step of 0 would never end the loops, hence the minimum of 1.
    const std::int64_t step_x = std::max(f.width, 1), step_y = std::max(f.depth, 1);
    for (std::int64_t y = first_on_map(b.y0, step_y); y <= std::min<std::int64_t>(b.y1, kLastCell); y += step_y) {
        for (std::int64_t x = first_on_map(b.x0, step_x); x <= std::min<std::int64_t>(b.x1, kLastCell); x += step_x) {
            if (!grounds.fits(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), kind)) continue;
            out.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
            if (out.size() == kMostPositions) return out;
        }
    }
    return out;
}

// Car parks and foundation upgrades are carried out here at once. Other buildings are only
// proposed: the Placements hold positions and price, and nothing is placed or booked until
// place_and_pay runs.
BuildResult build_over_selection(Grounds& grounds, std::uint16_t kind, Team& team, GameRng& rng) {
    if (!grounds.selection_active()) return std::monostate{};
    if (kind == kCarPark) {
        std::int64_t cells = 0;
        owned_path_cells(grounds, [&](std::size_t e) {
            grounds.set_entry_kind(e, kCarPark);
            ++cells;
        });
        if (cells > 0) finances::book_amount(team, kCarParkPrice * cells);
        // Comes back even when the selection held no owned concrete path; then nothing was changed
        // or booked.
        return Converted{};
    }
    if (kind == kLargeFoundation) {
        const Bounds b = bounds_of(grounds.stored_selection());
        // The bounds are 64-bit and may lie off the map, so this test must come before the casts.
        // Only the top-left cell counts: a larger rectangle still gets one foundation.
        if (on_map(b.x0, b.y0) &&
            grounds.fits(static_cast<std::int32_t>(b.x0), static_cast<std::int32_t>(b.y0), kLargeFoundation)) {
            return Placements{{{static_cast<std::int32_t>(b.x0), static_cast<std::int32_t>(b.y0)}}, 1,
                              rounded_price(kLargeFoundation)};
        }
        return upgrade_foundation(grounds, b, team, rng);
    }
    std::vector<Position> positions = fitting_positions(grounds, kind);
    if (positions.empty()) return std::monostate{};
    const auto count = static_cast<std::int32_t>(positions.size());
    return Placements{std::move(positions), count, count * rounded_price(kind)};
}

}  // namespace qz::grounds
