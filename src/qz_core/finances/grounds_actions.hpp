// What the four tools of the grounds screen do with the rectangle the manager drags over the
// map: buy land, build, sell land, demolish. While he drags, the screen shows a preview of the
// current tool; on release it runs the tool's analysis or action; purchases, sales and
// demolitions wait for his yes and are then carried out on the grounds copy (`Grounds::buy_land`,
// `sell_land`, `demolish_marked`, in grounds.hpp) and booked with `finances::book_amount`.
//
// The rectangle is the stored selection (`Grounds::set_selection`), walked row by row from the
// anchor row towards the end row and in each row from the anchor column towards the end column;
// cells off the map are left out. Prices are charged rounded down to a multiple of 100 except
// where a building is taken over with bought land, which costs its full price. None of these
// operations looks at money: the screen compares the cost with `Grounds::money_available`.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "qz_core/finances/grounds.hpp"

namespace qz {
struct Team;
struct GameRng;
}  // namespace qz

namespace qz::grounds {

// A kind's price as it is charged: rounded down to a multiple of 100; 0 for a kind the table
// lacks.
std::int64_t rounded_price(std::uint16_t kind);

// The cells to buy (mask over the 10,000 cells) and the buildings standing on them, which come
// with the land: each unowned cell of the rectangle and every cell of such a building, 5,000 a
// cell plus each building's full price.
struct PurchaseAnalysis {
    std::vector<std::uint8_t> cell_mask;
    std::vector<std::size_t> entries;
    std::int64_t cost = 0;
    std::int32_t items_value = 0;     // what the buildings' items are worth
    std::int32_t facility_count = 0;  // how many of them are facilities
};

// The owned cells to sell and the sellable buildings on them: 3,000 a cell plus each building's
// resale share. A stadium object in the rectangle makes the whole sale unsellable.
struct SaleAnalysis {
    std::vector<std::uint8_t> cell_mask;
    std::vector<std::size_t> entries;
    std::int64_t proceeds = 0;
    bool unsellable = false;
};

// The buildings on owned land in the rectangle (mask over the 10,000 entries), 5 % of each
// one's rounded price. Stadium objects are left standing and set the stadium flag.
struct DemolitionAnalysis {
    std::vector<std::uint8_t> entry_mask;
    std::int64_t cost = 0;
    std::int32_t count = 0;
    bool stadium = false;
};

// What a build over the rectangle came to: nothing; the path cells turned into a car park
// (booked at once); a small foundation upgraded to the large one (nothing booked); or the
// positions where the kind fits and their cost, for `Grounds::place_and_pay`.
struct Converted {
    friend bool operator==(const Converted&, const Converted&) = default;
};
struct Upgraded {
    friend bool operator==(const Upgraded&, const Upgraded&) = default;
};
struct Placements {
    std::vector<Position> positions;
    std::int32_t count = 0;
    std::int64_t cost = 0;
    friend bool operator==(const Placements&, const Placements&) = default;
};
using BuildResult = std::variant<std::monostate, Converted, Upgraded, Placements>;

// A preview: whether a selection is active, and the figure shown ((false, 0) without one).
struct Preview {
    bool active = false;
    std::int64_t value = 0;
    friend bool operator==(const Preview&, const Preview&) = default;
};

// The previews of the four tools: the purchase cost, the sale proceeds, the demolition cost
// counted per cell (a building with k cells in the rectangle counts k times; the demolition
// itself charges it once), and the build cost. The car park's preview counts 40,000 for each
// owned path cell and changes nothing.
Preview selection_cost(const Grounds& grounds);
Preview selection_info(const Grounds& grounds);
Preview selection_demolition_value(const Grounds& grounds);
Preview build_cost(const Grounds& grounds, std::uint16_t kind);

// None without an active selection.
std::optional<PurchaseAnalysis> analyse_area(const Grounds& grounds);
std::optional<SaleAnalysis> analyse_selection(const Grounds& grounds);
std::optional<DemolitionAnalysis> selection_clear_value(const Grounds& grounds);

// Where the kind fits in the rectangle, stepping by its footprint from the top-left cell, so that
// no two positions overlap; at most 2,000. Empty without an active selection.
std::vector<Position> fitting_positions(const Grounds& grounds, std::uint16_t kind);

// The build tool's action on release (none without an active selection):
// - the car park (kind 93) turns every owned concrete path cell of the rectangle into car park,
//   keeping its connection variant, and books 40,000 a cell;
// - the large foundation (kind 89) is one position at the rectangle's top-left cell when it fits
//   there; otherwise a small foundation or stadium whose top-left cell lies 4 columns right and
//   2 rows below it, with owned empty land before it in the rectangle, is replaced by the large
//   foundation (a stadium keeps its kind and grows to the large site) when the large one fits
//   once the small one is gone; nothing is booked;
// - any other kind gives its fitting positions and their cost.
BuildResult build_over_selection(Grounds& grounds, std::uint16_t kind, Team& team, GameRng& rng);

}  // namespace qz::grounds
