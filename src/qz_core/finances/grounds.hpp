// The club grounds: a map of 100 x 100 cells around the stadium on which up to ten clubs buy
// land and build. The savegame holds one grounds block per owning club; this module finds a
// club's block, lays out its fields, holds the building and item tables, and answers what a
// building covers and whether it fits. The screens work on a copy and write it back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qz {
struct World;
struct Team;
struct GameRng;
}

namespace qz::grounds {

inline constexpr std::uint32_t kOwnersAddress = 0x8ef338;
inline constexpr std::uint32_t kGroundsAddress = 0x8ef380;
inline constexpr std::size_t kOwnerSlots = 10;
// The block as this module uses it; the savegame stores 130,440 bytes.
inline constexpr std::size_t kGroundsSize = 130408;
inline constexpr std::int32_t kColumns = 100;
inline constexpr std::int32_t kCells = 10000;
inline constexpr std::uint16_t kEmptyCell = 0xFFFF;

// Building kinds 0..102 have a row in the building table; 90..92 are the large stadium sites.
inline constexpr std::uint16_t kKindCount = 103;
inline constexpr std::uint16_t kFirstStadiumSite = 90;
inline constexpr std::uint16_t kLastStadiumSite = 92;

// A building adds `amount` of grounds item `item` while the club owns it.
struct ItemAmount {
    std::uint8_t item = 0;
    std::uint8_t amount = 0;
    friend bool operator==(const ItemAmount&, const ItemAmount&) = default;
};

// Build-list categories.
inline constexpr std::uint8_t kNature = 0;
inline constexpr std::uint8_t kClubFacility = 1;
inline constexpr std::uint8_t kCommercial = 2;
inline constexpr std::uint8_t kNotOffered = 255;

// One row of the building table.
struct BuildingRow {
    std::string bitmap;  // picture file name pattern ("see-%d.bmp"); empty for the stadium sites
    std::uint8_t width = 0;   // columns
    std::uint8_t height = 0;  // picture height in cells (never below the depth)
    std::uint8_t depth = 0;   // rows
    std::vector<ItemAmount> items;
    std::uint32_t price = 0;  // charged rounded down to a multiple of 100
    std::uint32_t upkeep = 0;
    std::uint32_t income = 0;
    std::uint8_t map_class = 0;   // overview map colour 0..10 of the covered cells
    std::uint8_t sound = 0;       // ambience group 0..7
    std::uint8_t frames = 0;      // animation frames, or picture variants of nature objects
    std::uint8_t chance = 0;      // percent per animation step that a still building starts
    std::uint8_t build_days = 0;
    std::uint8_t resale = 0;      // percent of the rounded price paid back with the land
    std::uint8_t category = kNotOffered;
    std::uint8_t facility = 0;    // counts as a facility in the summary
    std::uint8_t sellable = 0;    // land carrying it may be sold
};

// The building table of the classic game, one row per kind 0..102.
std::span<const BuildingRow> building_table();

// A kind's name text: 4814 + kind.
inline constexpr std::uint16_t building_text(std::uint16_t kind) { return static_cast<std::uint16_t>(4814 + kind); }

// The scroll position and zoom of a grounds view: x and y in pixels of the 32-pixel scale (the
// map is 3,200 pixels wide and high), the cell size in pixels (8, 16, 32), the zoom level (0..2)
// and the number of cells across (56, 28, 14).
struct GroundsView {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t cell_size = 32;
    std::int32_t zoom = 2;
    std::int32_t cells = 14;

    // The view at another zoom level, its centre kept where it was: the position moves by 16
    // pixels per cell that the view gains or loses and is clamped to the new level's map. The
    // level picks the table row clamped to 0..2 and is stored as given (the zoom buttons pass
    // only 0..2).
    GroundsView for_zoom(std::int32_t level) const;
    // Clamps x and y to 0..max and gives max = 3,200 - 32 x cells. More than 100 cells across
    // cannot occur and stops the program.
    std::int32_t clamp_to_map();

    friend bool operator==(const GroundsView&, const GroundsView&) = default;
};

// The zoom table: cell size and cells across of levels 0, 1 and 2.
inline constexpr std::array<std::int32_t, 3> kZoomCellSizes = {8, 16, 32};
inline constexpr std::array<std::int32_t, 3> kZoomCells = {56, 28, 14};

// Scroll requests of `Grounds::scroll`, one bit per direction.
inline constexpr std::uint32_t kScrollLeft = 1u << 0;
inline constexpr std::uint32_t kScrollRight = 1u << 8;
inline constexpr std::uint32_t kScrollUp = 1u << 16;
inline constexpr std::uint32_t kScrollDown = 1u << 24;

// The eight ambience groups of the building table's sound column: the loop each one plays.
inline constexpr std::size_t kAmbienceGroups = 8;
inline constexpr std::array<const char*, kAmbienceGroups> kAmbienceSounds = {
    "waves/leute.wav", "waves/strasse.wav",     "waves/natur.wav", "waves/kirche.wav",
    "waves/water.wav", "waves/landstrasse.wav", "waves/spass.wav", "waves/china2.wav"};

// The four tools of the grounds screen, by their place in its tool list.
inline constexpr int kBuyLand = 0;
inline constexpr int kBuild = 1;
inline constexpr int kSellLand = 2;
inline constexpr int kDemolish = 3;

// A rectangle the manager drags over the map: the anchor cell and the signed extent to the end
// cell (both ends included).
struct Selection {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
};

// A cell position on the map (column, row).
struct Position {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

struct Footprint {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t depth = 0;
    friend bool operator==(const Footprint&, const Footprint&) = default;
};

// The 12-byte description of large stadium site k (0..2) of a grounds record; zeros where the
// record is too short.
std::array<std::uint8_t, 12> foundation(std::span<const std::uint8_t> record, std::uint32_t k);

// The size of a building in cells: the table's row for kinds below 103 except the stadium
// sites, which measure 19 × 12 × 12, or 27 × 17 × 17 when byte 2 of their site record is set;
// nothing for other kinds and for kinds the table lacks.
Footprint footprint(std::span<const std::uint8_t> record, std::span<const BuildingRow> table, std::uint16_t kind);

// The picture name (without ".bmp") of a building of that kind with that frame byte, from the
// bitmap name of its table row: path pieces take their connection suffix, other names have
// every "%d" replaced by the frame. None when there is no picture.
std::optional<std::string> building_bitmap_name(std::string_view name, std::uint16_t kind, std::uint8_t frame);

// One of the 44 items a club can build on its grounds: its classic text and its price.
struct GroundsItem {
    std::uint16_t text_id = 0;
    std::int32_t price = 0;
};

inline constexpr std::size_t kGroundsItems = 44;

// The 44 grounds items in table order (text ids 4314-4344, 4346-4357 and 5115).
std::span<const GroundsItem> item_table();

// How many of item `item` (0-43) the grounds record holds; 0 for another item or where the
// record is too short.
std::int32_t item_count(std::span<const std::uint8_t> record, std::size_t item);

// The counter slot (0..21) of a counted kind; none for the kinds that are not counted.
std::optional<std::size_t> counter_slot(std::uint16_t kind);

// The cells of a footprint w columns wide and d rows deep with its top-left cell at (x, y), row
// by row: x + 100 * y, numbered on past column 99 into the next row.
std::vector<std::int32_t> footprint_cells(std::int32_t x, std::int32_t w, std::int32_t y, std::int32_t d);

struct BuildingEntry {
    std::uint16_t kind = 0;
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::uint8_t frame = 0;
    std::uint8_t owned = 0;
    std::uint8_t in_use = 0;
    std::uint8_t days_left = 0;
    friend bool operator==(const BuildingEntry&, const BuildingEntry&) = default;
};

// Field offsets of the grounds block.
namespace at {
inline constexpr std::size_t kBuildingCount = 80000;
inline constexpr std::size_t kGrid = 80004;
inline constexpr std::size_t kOwnedLand = 100004;
inline constexpr std::size_t kMapClass = 110004;
inline constexpr std::size_t kItemCounts = 120004;
inline constexpr std::size_t kKindCounters = 120180;
inline constexpr std::size_t kStoredValue = 120272;
inline constexpr std::size_t kBoughtBuildingsValue = 120280;
inline constexpr std::size_t kSites = 120288;
inline constexpr std::size_t kViewX = 120328;  // then y and the four derived fields
inline constexpr std::size_t kSelectionMarks = 120352;
inline constexpr std::size_t kSelectionDx = 130352;  // then dy, x, y
inline constexpr std::size_t kSelectionActive = 130368;
inline constexpr std::size_t kViewCellSize = 130372;  // then zoom and cells
inline constexpr std::size_t kScrollSpeeds = 130384;  // four f32: left, right, up, down
inline constexpr std::size_t kMoneyAvailable = 130400;
}  // namespace at

// A copy of a club's grounds block and the owner position it came from. Every accessor checks
// its field against the block and stops the program past its end; a copy from
// `grounds_of_club` is always long enough.
class Grounds {
public:
    Grounds(std::vector<std::uint8_t> bytes, std::size_t position) : bytes_(std::move(bytes)), position_(position) {}

    std::span<const std::uint8_t> bytes() const { return bytes_; }
    std::size_t position() const { return position_; }

    BuildingEntry building_entry(std::size_t e) const;
    // The 10,000 entries' bytes (entry e at 8 e), for the loops over all of them: one check for
    // the whole table, and a block too short to hold it stops the program.
    const std::uint8_t* entry_table() const;
    static BuildingEntry decode_entry(const std::uint8_t* p);
    // The grid value of a cell of the map: the entry covering it, or kEmptyCell. A cell off the
    // map cannot occur and stops the program.
    std::uint16_t grid_value(std::int32_t cell) const;
    // The entry covering the cell, when its grid value names one (below 10,000).
    std::optional<std::size_t> building_at(std::int32_t cell) const;
    // Whether the kind's footprint at (x, y) lies on owned, empty cells only, within the columns.
    bool fits(std::int32_t x, std::int32_t y, std::uint16_t kind) const;
    std::int32_t item_count(std::size_t item) const;
    std::array<std::uint8_t, 12> foundation(std::uint32_t k) const;
    void set_foundations(const std::array<std::array<std::uint8_t, 12>, 3>& sites);
    std::uint64_t money_available() const;
    void set_money_available(std::uint64_t value);
    // Adds delta to the kind's counter when it has one: (counted, new value).
    std::pair<bool, std::int32_t> count_kind(std::uint16_t kind, std::int32_t delta);
    // The counter of a counted kind; 0 for a kind without one.
    std::int32_t kind_count(std::uint16_t kind) const;

    std::int32_t building_count() const;
    bool owns_land(std::int32_t cell) const;  // false for a cell off the map
    void set_entry_kind(std::size_t e, std::uint16_t kind);

    // Copies the bytes back into the World's block "0x8ef380[position]"; a block of another
    // length cannot occur and stops the program.
    void store_block(World& world) const;

    // Building actions (grounds_actions.hpp has the analyses and previews) ------------------

    // Clears the marks of the stored selection; with a new one, stores it (the anchor held so
    // that the extent stays on the map) and marks each of its cells on the map valid (1) or
    // invalid (2) for the tool; without one, the selection ends.
    void set_selection(std::optional<Selection> selection, int tool, std::uint16_t kind);
    bool selection_active() const;
    std::pair<std::int32_t, std::int32_t> selection_anchor() const;
    Selection stored_selection() const;
    std::uint8_t selection_mark(std::int32_t cell) const;

    // Carry out an analysis of grounds_actions.hpp; the screen books the amount.
    void buy_land(std::span<const std::uint8_t> cell_mask, std::span<const std::size_t> entries);
    void sell_land(std::span<const std::uint8_t> cell_mask, std::span<const std::size_t> entries);
    // Removes every marked entry, the highest first, clearing stadium sites.
    void demolish_marked(std::span<const std::uint8_t> entry_mask, Team& team);

    // Places the kind at each position in order and books the rounded price of each building
    // that was placed (a position where it no longer fits costs nothing).
    void place_and_pay(std::uint16_t kind, std::span<const Position> positions, Team& team, GameRng& rng);
    // Places one building in the first free entry when it fits there: owns and covers its
    // cells, connects paths, draws a nature object's picture variant (one recorded draw) or
    // counts the kind, and adds the kind's items. False when nothing was placed.
    bool place_building(std::int32_t x, std::int32_t y, std::uint16_t kind, GameRng& rng);
    // The same, giving the entry the building was placed in.
    std::optional<std::size_t> place_entry(std::int32_t x, std::int32_t y, std::uint16_t kind, GameRng& rng);
    // Removes entry e when in use: its items (when owned), its cells, its entry, and the
    // club's facility bit when the last building of a facility kind goes. With clear_site a
    // stadium object's site is marked gone.
    void remove_building(std::size_t e, bool clear_site, Team& team);
    // Sets the connection variant of the path at (x, y) from its path neighbours.
    void connect_path(std::int32_t x, std::int32_t y);

    // Figures (grounds_report.hpp has the summary and the lists) ---------------------------

    // The stored value and the value of the buildings bought with land.
    std::pair<std::uint64_t, std::uint64_t> stored_pair() const;
    // The unrounded prices of the owned buildings.
    std::int64_t buildings_value() const;

    // The view ------------------------------------------------------------------------------

    // The stored view. A zoom outside 0..2 (a damaged save) reads as 1; the cell size and cells
    // are always those of the zoom's table row, so every later step can trust the view.
    GroundsView view_values() const;
    // Stores the view with its derived fields (first cell and pixel offset within it). A zoom
    // of 3 cannot occur and stops the program.
    void set_view(const GroundsView& view);
    // One scroll step: the requested directions gain speed, every speed decays, the view moves
    // and is clamped to the map. Whether any direction was requested.
    bool scroll(GroundsView& view, std::uint32_t flags);
    // One animation step: one recorded draw below 100 per animated building in entry order,
    // which starts, advances or stops its animation.
    void animate(GameRng& rng);
    // The loudness 0..50 of each ambience group from the buildings' cells in view.
    std::array<std::int32_t, kAmbienceGroups> kinds_in_view(const GroundsView& view) const;
    std::array<float, 4> scroll_speeds() const;

private:
    std::uint8_t u8(std::size_t at) const;
    std::uint16_t u16(std::size_t at) const;
    std::int32_t i32(std::size_t at) const;
    std::uint64_t u64(std::size_t at) const;
    float f32(std::size_t at) const;
    void put_u8(std::size_t at, std::uint8_t v);
    void put_u16(std::size_t at, std::uint16_t v);
    void put_i32(std::size_t at, std::int32_t v);
    void put_u64(std::size_t at, std::uint64_t v);
    void put_f32(std::size_t at, float v);
    void put_entry(std::size_t e, const BuildingEntry& entry);
    std::uint8_t* entry_table();
    void add_items(std::uint16_t kind, std::int32_t sign);

    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// The footprint of a kind on these grounds, with the landed building table.
Footprint footprint(const Grounds& grounds, std::uint16_t kind);

// The first entry (from 0) whose position bytes are (x, y), in use or not.
std::optional<std::size_t> entry_at_position(const Grounds& grounds, std::uint8_t x, std::uint8_t y);

// The grounds of the club of this country and club number, copied, or none: no owners block or
// one under 4 bytes, country 0, no owner entry for the club, or no grounds block of at least
// 130,408 bytes at its position.
std::optional<Grounds> grounds_of_club(const World& world, std::uint8_t country, std::uint8_t club);

}  // namespace qz::grounds
