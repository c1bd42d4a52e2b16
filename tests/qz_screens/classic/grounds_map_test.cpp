/*
 * Draws the club grounds from hand-made records and tiny picture files, then probes single pixels.
 * `GroundsRecord` lays out the raw bytes of a record, and the `Grounds` fixture writes the sheet,
 * the patterns file and a foundation into a scratch directory. A test then makes a `Game` on that
 * directory and a `BuildingMapCache`, and passes both with the record to `grounds_picture`; the
 * cache keeps what was loaded for later calls. The tests at the end need no files: they check the
 * minimap, the pattern parser, the sprite copy, and picture names and footprints.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "qz_core/finances/grounds.hpp"
#include "qz_files/files.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/classic/buildings.hpp"
#include "qz_screens/host/game.hpp"
#include "support/picture_writer.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

namespace fs = std::filesystem;
using Rgba = std::array<std::uint8_t, 4>;
using buildings::BuildingMapCache;
using grounds::GroundsView;

// Each source has its own colour, so one probe tells what was drawn at a pixel. `kClear` is a
// pixel nothing was drawn on.
constexpr Rgba kLawn{0, 200, 0, 255}, kHouse{200, 0, 0, 255}, kRedCursor{240, 10, 10, 255},
    kGreyCursor{120, 120, 120, 255}, kKey{0, 255, 255, 255}, kClear{0, 0, 0, 0}, kSite{0, 0, 250, 255};

// Sheet 1 at level 2 (8-pixel cells), 32 × 32: the lawn at (0, 0), the house (two cells wide,
// three high, its first pixel the key colour) at (8, 0), the red cursor at (24, 0), the grey
// cursor at (0, 8).
testkit::Pixels sheet_pixels() {
    testkit::Pixels p{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 0)};
    // Writes without a bounds check: the rectangle must lie inside the 32 × 32 sheet.
    const auto fill = [&](std::uint32_t x0, std::uint32_t y0, std::uint32_t w, std::uint32_t h, Rgba c) {
        for (std::uint32_t y = y0; y < y0 + h; ++y) {
            for (std::uint32_t x = x0; x < x0 + w; ++x) std::copy(c.begin(), c.end(), p.rgba.begin() + (y * 32 + x) * 4);
        }
    };
    fill(0, 0, 32, 32, {0, 0, 0, 255});
    fill(0, 0, 8, 8, kLawn);
    fill(8, 0, 16, 24, kHouse);
    // Has to follow the house fill, which would paint over it.
    fill(8, 0, 1, 1, kKey);
    fill(24, 0, 8, 8, kRedCursor);
    fill(0, 8, 8, 8, kGreyCursor);
    return p;
}

// Level-0 positions: shifted right by 2 at zoom 0.
const char* kPatterns =
    "rasengruen 1 0 0\r\n"
    "haus1-0 -1 0 0\n"          // a sheet number with a minus: ignored
    "haus1-0 +1 32 0 extra\n"   // accepted
    "haus1-0 1 0 0\n"           // the first definition wins
    "cursorrot 1 96 0\n"
    "cursorgrau 1 0 32\n"
    "short 1 2\n";

grounds::BuildingRow row(std::string bitmap, std::uint8_t width, std::uint8_t height, std::uint8_t depth) {
    grounds::BuildingRow r;
    r.bitmap = std::move(bitmap);
    r.width = width;
    r.height = height;
    r.depth = depth;
    return r;
}

std::vector<grounds::BuildingRow> table() {
    // The index is the building's kind. 103 rows make kind 102 the last one in the table; the rows
    // not set here keep their defaults.
    std::vector<grounds::BuildingRow> rows(103);
    // With frame 0 the name becomes `haus1-0`, the one `kPatterns` defines. The footprint is 2
    // wide and 2 deep, and the picture 3 cells high.
    rows[7] = row("haus1-%d.bmp", 2, 3, 2);
    rows[8] = row("nobild-%d.bmp", 1, 1, 1);  // no pattern for it
    return rows;
}

// The raw record as the drawing code reads it: 10000 building entries of 8 bytes from 0, a 16-bit
// entry number per cell from 80004, and one own-land byte per cell from 100004. Map classes start
// at 110004, the stadium sites at 120288 with 12 bytes each, and the cell marks at 120352. A
// cell's number is row × 100 + column.
struct GroundsRecord {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(130440, 0);

    GroundsRecord() {
        for (int c = 0; c < 10000; ++c) {
            // 0xFFFF marks a cell without a building. Left at zero, every cell would point to
            // entry 0.
            le::put_u16(bytes.data() + 80004 + 2 * c, 0xFFFF);
            // All land is owned at first, so tests clear the cells they want darkened.
            bytes[100004 + c] = 1;
        }
    }
    // Entry e at (column, row), covering its footprint's cells.
    void place(std::uint16_t e, std::uint16_t kind, std::uint8_t column, std::uint8_t row, std::uint8_t w, std::uint8_t d,
               bool owned = true, bool building = false) {
        // `e` must stay below 10000: entry 9999 takes bytes 79992 to 79999, and a higher one would
        // run into the data after the entries.
        std::uint8_t* p = bytes.data() + 8 * e;
        le::put_u16(p, kind);
        p[2] = column;
        p[3] = row;
        p[4] = 0;
        p[5] = owned ? 1 : 0;
        // This one byte decides whether the building is drawn darkened.
        p[6] = 1;
        // With 3 here the building is drawn translucent, which the tests expect at opacity 100.
        p[7] = building ? 3 : 0;
        for (int y = row; y < row + d; ++y) {
            // Nothing is clipped, so the footprint must lie inside the 100 × 100 map. Where two
            // footprints meet, the later entry takes the cell.
            for (int x = column; x < column + w; ++x) le::put_u16(bytes.data() + 80004 + 2 * (y * 100 + x), e);
        }
    }
};

// GoogleTest makes a new fixture object for every test, so each one starts with its own directory
// and table.
struct Grounds : ::testing::Test {
    testkit::ScratchDir scratch;
    std::vector<grounds::BuildingRow> rows = table();

    void write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        const fs::path path = scratch.path() / relative;
        fs::create_directories(path.parent_path());
        // A failing ASSERT returns from this helper and not from the test that called it.
        ASSERT_TRUE(files::write_file(path, bytes));
    }
    void install(bool with_patterns = true) {
        // The pair of pointers leaves out the terminating zero, so the file holds just the text.
        if (with_patterns) write("buildingmaps/patterns.txt", {kPatterns, kPatterns + std::char_traits<char>::length(kPatterns)});
        write("buildingmaps/3/256col_palette_01.bmp", testkit::bmp_file(sheet_pixels()));
        // Filled with the colour of `kSite`, so a probe can tell the foundation from the sheet.
        write("buildingmaps/realtime_scaled/fundament_kl.bmp", testkit::bmp_file(testkit::filled_pixels(16, 16, 0, 0, 250)));
    }
    Game game() const { return Game(scratch.path(), {}, nullptr, {}, {}); }
};

Rgba at(const RgbaImage& p, std::uint32_t x, std::uint32_t y) {
    // No bounds check. Widening `y` first keeps the product from wrapping in 32 bits.
    const auto* q = p.pixels.data() + (std::size_t{y} * p.width + x) * 4;
    return {q[0], q[1], q[2], q[3]};
}

Rgba darkened(Rgba c) {
    // Rounds to the nearest: 200 becomes (39200 + 127) / 255 = 154. Alpha is left as it is.
    for (int k = 0; k < 3; ++k) c[k] = static_cast<std::uint8_t>((196 * c[k] + 127) / 255);
    return c;
}

Rgba mixed(Rgba source, Rgba target, unsigned opacity) {
    Rgba out{0, 0, 0, 255};
    // Cuts the fraction off, unlike `darkened`: the house over the lawn at opacity 100 gives red
    // 78 and green 121. The result is opaque whatever alpha went in.
    for (int k = 0; k < 3; ++k) out[k] = static_cast<std::uint8_t>((opacity * source[k] + (255 - opacity) * target[k]) / 255);
    return out;
}

// `x` and `y` are map positions with 32 units to a cell, though a cell is drawn 8 pixels wide
// here: x = 64 puts column 2 at the left edge.
GroundsView zoom0(std::int32_t x, std::int32_t y, std::int32_t cells) { return GroundsView{x, y, 8, 0, cells}; }

struct GroundsProbe {
    std::uint32_t x, y;
    Rgba colour;
};

void expect_grounds_probes(const RgbaImage& picture, const std::vector<GroundsProbe>& probes) {
    for (const GroundsProbe& p : probes) {
        const Rgba got = at(picture, p.x, p.y);
        // `int{...}` makes the channels print as numbers; as bytes they would come out as
        // characters.
        EXPECT_EQ(got, p.colour) << "at " << p.x << ", " << p.y << ": " << int{got[0]} << " " << int{got[1]} << " "
                                 << int{got[2]} << " " << int{got[3]};
    }
}

TEST_F(Grounds, LawnIsDarkenedOnLandTheClubDoesNotOwn) {
    install();
    GroundsRecord record;
    record.bytes[100004 + 1] = 0;      // cell (1, 0)
    // 150 own-land bytes remain, for cells 0 to 149. Cells without a byte are drawn as land the
    // club does not own.
    record.bytes.resize(100004 + 150);  // cells from (50, 1) on lie beyond the record
    const Game g = game();
    BuildingMapCache cache(rows);
    const RgbaImage picture = buildings::grounds_picture(cache, g, record.bytes, zoom0(0, 0, 3), 32);
    ASSERT_EQ(picture.width, 32u);
    // With 8-pixel cells, (9, 1) is cell 1, (1, 9) is cell 100, still inside the record, and (1,
    // 17) is cell 200.
    expect_grounds_probes(picture, {{1, 1, kLawn}, {9, 1, darkened(kLawn)}, {17, 7, kLawn}, {31, 7, kLawn}, {1, 9, kLawn},
                            {1, 17, darkened(kLawn)}});  // cell 200 lies beyond the record

    // At (51 columns, 0 rows) the second row's own-land bytes lie beyond the record.
    const RgbaImage edge = buildings::grounds_picture(cache, g, record.bytes, zoom0(51 * 32, 0, 3), 32);
    // The left column is 51: cell 51 has its byte and is plain, while cell 151 is past the end and
    // dark.
    expect_grounds_probes(edge, {{1, 1, kLawn}, {1, 9, darkened(kLawn)}});
}

TEST_F(Grounds, SubCellOffsetAtZoomZeroPassesAWholeCell) {
    install();
    GroundsRecord record;
    // Every other cell is dark, so the colour changes show where the cells begin.
    for (int c : {0, 2}) record.bytes[100004 + c] = 0;
    const Game g = game();
    BuildingMapCache cache(rows);
    // x = 31: offset 31 / 3 = 10 pixels, so cell 1 starts 2 pixels left of the picture.
    const RgbaImage picture = buildings::grounds_picture(cache, g, record.bytes, zoom0(31, 0, 3), 32);
    // Cell 1 covers -2 to 5, cell 2 covers 6 to 13, and cell 3 starts at 14. Cell 0 ends left of
    // the picture and does not show.
    expect_grounds_probes(picture, {{0, 0, kLawn}, {5, 0, kLawn}, {6, 0, darkened(kLawn)}, {13, 0, darkened(kLawn)}, {14, 0, kLawn}});
}

TEST_F(Grounds, BuildingsAreDrawnOnceWithTheirStates) {
    install();
    GroundsRecord record;
    // The footprint has four cells, and all of them name entry 0. Drawn twice, the red of the
    // house would rise from 78 to 125.
    record.place(0, 7, 1, 1, 2, 2, true, true);  // translucent: a second drawing would show
    record.place(1, 7, 5, 0, 2, 2, false);        // not owned: darkened
    record.place(2, 8, 4, 3, 1, 1);               // no pattern: not drawn
    // Kind 7 with the top bit set; the bit alone keeps it from being drawn.
    record.place(3, 0x8007, 3, 0, 1, 1);          // marked as none
    const Game g = game();
    BuildingMapCache cache(rows);
    // 64 pixels hold eight cells a side, enough for the three entries in columns 3 to 6.
    const RgbaImage picture = buildings::grounds_picture(cache, g, record.bytes, zoom0(0, 0, 7), 64);
    // House 0: 16 × 24 pixels from (8, 8 × (1 + 2 - 3)) = (8, 0).
    expect_grounds_probes(picture, {
                               {8, 0, kLawn},  // the key colour is left out
                               {9, 0, mixed(kHouse, kLawn, 100)},
                               {23, 23, mixed(kHouse, kLawn, 100)},
                               {24, 0, kLawn},
                               {8, 24, kLawn},
                               {41, 1, darkened(kHouse)},  // house 1 from (40, -8), its top cut off
                               {41, 15, darkened(kHouse)},
                               {41, 16, kLawn},
                               {33, 25, kLawn},  // the entry without a pattern
                               {25, 1, kLawn},   // the entry marked as none
                           });
}

// The picture and the grounds model must agree on where an entry lies: the fixture writes an
// entry where the model reads it, and the picture must draw it from there (the last entry too,
// which ends just before the building count).
TEST_F(Grounds, EntriesAreReadWhereTheGroundsModelKeepsThem) {
    install();
    GroundsRecord record;
    // Owned and not translucent, so the probes can expect the plain house colour.
    record.place(9999, 7, 1, 1, 2, 2);
    le::put_u32(record.bytes.data() + grounds::at::kBuildingCount, 1);
    const grounds::Grounds model(record.bytes, 0);
    ASSERT_EQ(model.building_entry(9999).kind, 7);
    ASSERT_EQ(model.building_entry(9999).x, 1);
    // Cell 101 is column 1 of row 1. These checks come before the drawing, so a wrong offset in
    // the fixture shows up here and not as a wrong pixel.
    ASSERT_EQ(model.building_at(101), 9999u);
    const Game g = game();
    BuildingMapCache cache(rows);
    const RgbaImage picture = buildings::grounds_picture(cache, g, record.bytes, zoom0(0, 0, 7), 64);
    expect_grounds_probes(picture, {{9, 0, kHouse}, {23, 23, kHouse}, {24, 0, kLawn}});
}

TEST_F(Grounds, BuildingsAboveAndBelowTheViewReachIntoIt) {
    install();
    GroundsRecord record;
    record.place(0, 7, 1, 1, 2, 2);  // rows 1-2, its picture from row 0
    record.place(1, 7, 0, 5, 2, 2);  // rows 5-6, its picture from row 4
    const Game g = game();
    BuildingMapCache cache(rows);
    // First row 2 (y = 64), rows 2..4 in the picture: house 0 is met in row 2 and drawn from
    // 8 × (1 + 2 - 3 - 2) = -16; house 1 lies below the rows in view and is found by the look
    // below, drawn from 8 × (5 + 2 - 3 - 2) = 16.
    const RgbaImage picture = buildings::grounds_picture(cache, g, record.bytes, zoom0(0, 64, 2), 24);
    // The key pixel of house 0 would be at y = -16, so it leaves no gap in view. House 1 has its
    // top 8 rows in the picture, which ends at 24.
    expect_grounds_probes(picture, {
                               {9, 0, kHouse},  // house 0's last third
                               {9, 7, kHouse},
                               {9, 8, kLawn},
                               {0, 16, kLawn},  // house 1's key pixel
                               {1, 16, kHouse},
                               {1, 23, kHouse},
                               {1, 15, kLawn},
                           });
}

TEST_F(Grounds, StadiumSitesAloneWithoutThePatternsFile) {
    // Without the patterns there is no lawn either, so everything outside the site stays clear.
    install(false);
    GroundsRecord record;
    // Kind 90 is the first stadium site. Its footprint comes from the record's site bytes and not
    // from the table, and a small site is 19 by 12.
    record.place(0, 90, 2, 1, 19, 12);  // site 0: small foundation, bare
    const Game g = game();
    BuildingMapCache cache(rows);
    const RgbaImage picture = buildings::grounds_picture(cache, g, record.bytes, zoom0(0, 0, 3), 32);
    // The 16 × 16 foundation reduced to 4 × 4 at level 2, at (16, 8 × (1 + 12 - 12)).
    expect_grounds_probes(picture, {{16, 8, kSite}, {19, 11, kSite}, {20, 8, kClear}, {15, 8, kClear}, {0, 0, kClear}});
    // The composed picture is kept in the cache under its site.
    EXPECT_EQ(cache.stadium_sites.size(), 1u);
    // A site whose pictures are missing is kept empty and not composed again.
    record.bytes[120288 + 12] = 1;  // site 1 with its track and stands: needs the parts file
    record.place(1, 91, 1, 0, 1, 1);
    const RgbaImage again = buildings::grounds_picture(cache, g, record.bytes, zoom0(0, 0, 3), 32);
    EXPECT_EQ(at(again, 16, 8), kSite);
    // The count goes to 2 although site 1 gave no picture: the empty result is stored as well.
    EXPECT_EQ(cache.stadium_sites.size(), 2u);
    EXPECT_EQ(at(again, 31, 0), kClear);
}

TEST_F(Grounds, SheetsAreReadOncePerCache) {
    install();
    GroundsRecord record;
    const Game g = game();
    BuildingMapCache cache(rows);
    (void)buildings::grounds_picture(cache, g, record.bytes, zoom0(0, 0, 3), 32);
    // With the files gone, the second picture can come from the cache alone.
    fs::remove(scratch.path() / "buildingmaps/3/256col_palette_01.bmp");
    fs::remove(scratch.path() / "buildingmaps/patterns.txt");
    const RgbaImage picture = buildings::grounds_picture(cache, g, record.bytes, zoom0(0, 0, 3), 32);
    EXPECT_EQ(at(picture, 1, 1), kLawn);
    // A fresh cache finds nothing and draws nothing.
    BuildingMapCache fresh(rows);
    EXPECT_EQ(at(buildings::grounds_picture(fresh, g, record.bytes, zoom0(0, 0, 3), 32), 1, 1), kClear);
    // The missing file is remembered as an empty table, which differs from not having looked yet.
    EXPECT_TRUE(fresh.patterns && fresh.patterns->empty());
}

TEST_F(Grounds, MarkedCellsGetTheirCursorHalfAndHalf) {
    install();
    GroundsRecord record;
    // One mark byte per cell: 1 stands for the grey cursor and 2 for the red one.
    record.bytes[120352 + 0] = 1;
    record.bytes[120352 + 1] = 2;
    record.bytes[120352 + 2] = 3;     // no cursor
    // Column 3 of row 1, which is drawn from pixel (24, 8).
    record.bytes[120352 + 100 + 3] = 2;
    const Game g = game();
    BuildingMapCache cache(rows);
    RgbaImage picture = buildings::grounds_picture(cache, g, record.bytes, zoom0(0, 0, 3), 32);
    // Blends over what is already there, so the grounds have to be drawn first.
    buildings::cursor_picture(cache, g, record.bytes, zoom0(0, 0, 3), picture);
    const auto half = [](Rgba picture_colour, Rgba tile) {
        Rgba out{0, 0, 0, 255};
        // The cursor weighs 128 and the picture 127: the lawn's green 200 under the grey 120 gives
        // 40760 / 255, cut to 159.
        for (int k = 0; k < 3; ++k) out[k] = static_cast<std::uint8_t>((127 * picture_colour[k] + 128 * tile[k]) / 255);
        return out;
    };
    expect_grounds_probes(picture, {{1, 1, half(kLawn, kGreyCursor)},
                            {9, 1, half(kLawn, kRedCursor)},
                            {17, 1, kLawn},
                            {25, 9, half(kLawn, kRedCursor)},
                            {25, 1, kLawn}});

    // Without its pattern a cursor stays undrawn.
    testkit::ScratchDir other;
    const fs::path patterns = other.path() / "buildingmaps/patterns.txt";
    fs::create_directories(patterns.parent_path());
    const std::string only_grey = "cursorgrau 1 0 32\n";
    ASSERT_TRUE(files::write_file(patterns, std::vector<std::uint8_t>(only_grey.begin(), only_grey.end())));
    fs::create_directories(other.path() / "buildingmaps/3");
    // The same sheet as before, so the red cursor is missing from the patterns and from nothing
    // else.
    fs::copy_file(scratch.path() / "buildingmaps/3/256col_palette_01.bmp", other.path() / "buildingmaps/3/256col_palette_01.bmp");
    const Game g2(other.path(), {}, nullptr, {}, {});
    // A new cache is needed, as the first one already holds patterns that include the red cursor.
    BuildingMapCache cache2(rows);
    RgbaImage blank{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 0)};
    buildings::cursor_picture(cache2, g2, record.bytes, zoom0(0, 0, 3), blank);
    // Over clear pixels the grey comes out as 60, opaque. Cell 1 is marked for the red cursor and
    // stays untouched.
    expect_grounds_probes(blank, {{1, 1, half(kClear, kGreyCursor)}, {9, 1, kClear}});
}

TEST(GroundsMinimap, ClassesAndTheFrameCutAtTheMapEdge) {
    std::vector<std::uint8_t> record(130440, 0);
    record[110004 + 0] = 1;
    record[110004 + 5] = 12;           // above 10: the colour of 10
    record[110004 + 99 * 100 + 99] = 3;
    // The map has one pixel per cell. The frame starts at column 90 and is 14 cells wide and high,
    // so its right side would be column 103 and its bottom is row 13.
    const RgbaImage map = buildings::grounds_minimap(record, GroundsView{90 * 32, 0, 8, 0, 14});
    ASSERT_EQ(map.width, 100u);
    ASSERT_EQ(map.height, 100u);
    const Rgba frame{200, 170, 180, 255};
    // A cell of class 0 stays clear, and so does the inside of the frame.
    expect_grounds_probes(map, {{0, 0, {35, 55, 10, 255}},
                        {5, 0, {160, 160, 160, 255}},
                        {99, 99, {25, 170, 250, 255}},
                        {1, 0, kClear},
                        {90, 0, frame},
                        {99, 0, frame},
                        {95, 13, frame},
                        {90, 7, frame},
                        {99, 7, kClear},  // the right side lies past column 99
                        {95, 7, kClear},
                        {95, 14, kClear}});
    // A record too short for the class bytes gives an empty map.
    const RgbaImage empty = buildings::grounds_map_image(std::vector<std::uint8_t>(10, 1), 100, 100);
    EXPECT_EQ(empty.pixels, std::vector<std::uint8_t>(100 * 100 * 4, 0));
}

TEST(GroundsPatterns, LinesThatDoNotParseAreIgnored) {
    const auto table = buildings::parse_patterns(
        "a 1 2 3\r\nb -1 2 3\nb +2 -4 +5 x\nb 3 0 0\nc 256 0 0\nd 1 x 0\ne 1 2\nA 9 9 9\n\n  f\t4  5 6  ");
    // What remains is `a`, the second line for `b`, `A` and `f`. A name counts once a line for it
    // parses, so `b -1` does not block `b +2`, while `b 3` comes too late. Names differ by case,
    // 256 is out of range for the sheet, and the last line needs no line end.
    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(table.at("a"), (buildings::Pattern{1, 2, 3}));
    EXPECT_EQ(table.at("b"), (buildings::Pattern{2, -4, 5}));
    EXPECT_EQ(table.at("A"), (buildings::Pattern{9, 9, 9}));
    EXPECT_EQ(table.at("f"), (buildings::Pattern{4, 5, 6}));
}

TEST(BlitSprite, SkipsKeyAndClearPixelsAndMixes) {
    // A plain pixel, the key colour, the key colour with alpha 254, and a clear pixel. The third
    // is drawn, as the key counts only when fully opaque.
    RgbaImage sheet{4, 1, {10, 20, 30, 255, 0, 255, 255, 255, 0, 255, 255, 254, 50, 50, 50, 0}};
    RgbaImage target{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 100)};
    // With both flags off the opacity of 100 has no effect, and the source colour arrives
    // unchanged.
    buildings::blit_sprite(target, sheet, 0, 0, 0, 0, 4, 1, false, false, 100);
    expect_grounds_probes(target, {{0, 0, {10, 20, 30, 255}}, {1, 0, {100, 100, 100, 100}}, {2, 0, {0, 255, 255, 255}},
                           {3, 0, {100, 100, 100, 100}}});
    RgbaImage second{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 100)};
    // Source column -1 would go to target column 1, so the first real pixel lands in column 2. The
    // 9 × 9 size reaches past both pictures and is cut.
    buildings::blit_sprite(second, sheet, -1, 0, 1, 1, 9, 9, true, true, 100);  // the first source column lies outside
    const Rgba dark{static_cast<std::uint8_t>((196 * 10 + 127) / 255), static_cast<std::uint8_t>((196 * 20 + 127) / 255),
                    static_cast<std::uint8_t>((196 * 30 + 127) / 255), 255};
    // The sprite is darkened first and mixed with the target afterwards.
    expect_grounds_probes(second, {{1, 1, {100, 100, 100, 100}}, {2, 1, mixed(dark, {100, 100, 100, 255}, 100)}});
    // Opacity 0 still draws in full, because the translucent flag is off. Three of the four
    // columns fall off the right edge.
    buildings::blit_sprite(second, sheet, 0, 0, 3, 1, 4, 1, false, false, 0);
    EXPECT_EQ(at(second, 3, 1), (Rgba{10, 20, 30, 255}));
}

TEST(GroundsTable, PictureNamesAndFootprints) {
    struct Name {
        const char* bitmap;
        std::uint16_t kind;
        std::uint8_t frame;
        std::optional<std::string> expected;
    };
    // The frame either replaces each `%d` or picks a variant of an `-O-U` name, and there the kind
    // matters: frame 10 of `feld-O-U` differs between kinds 3 and 2. A plain name such as
    // `autobahn1` ignores the frame. The ending must be lower-case `.bmp`.
    for (const Name& c : std::vector<Name>{
             {"beton-O-U.bmp", 2, 0, "beton-O-U"},
             {"beton-O-U.bmp", 2, 4, "beton-O-R"},
             {"beton-O-U.bmp", 2, 11, std::nullopt},
             {"feld-O-U.bmp", 3, 10, "feld-R-O-U"},
             {"feld-O-U.bmp", 2, 10, "feld-O-R-U"},
             {"feld.bmp", 93, 0, std::nullopt},
             {"see-%d.bmp", 0, 3, "see-3"},
             {"a%db%d.bmp", 1, 12, "a12b12"},
             {"autobahn1.bmp", 94, 7, "autobahn1"},
             {"", 5, 0, std::nullopt},
             {"baum.BMP", 5, 0, std::nullopt},
         }) {
        EXPECT_EQ(grounds::building_bitmap_name(c.bitmap, c.kind, c.frame), c.expected) << c.bitmap << " " << int{c.frame};
    }

    std::vector<std::uint8_t> record(130440, 0);
    // Byte 2 of a site's 12 bytes holds its size; site 0 keeps 0 and is small.
    record[120288 + 12 + 2] = 1;  // site 1 is large
    const auto rows = table();
    EXPECT_EQ(grounds::footprint(record, rows, 90), (grounds::Footprint{19, 12, 12}));
    EXPECT_EQ(grounds::footprint(record, rows, 91), (grounds::Footprint{27, 17, 17}));
    EXPECT_EQ(grounds::footprint(record, rows, 7), (grounds::Footprint{2, 3, 2}));
    // The table ends at kind 102, so 103 has an empty footprint.
    EXPECT_EQ(grounds::footprint(record, rows, 103), (grounds::Footprint{}));
    EXPECT_EQ(grounds::footprint({}, {}, 92), (grounds::Footprint{19, 12, 12}));  // a short record: small
    // Kinds that are not stadium sites need the table; without it the footprint is empty.
    EXPECT_EQ(grounds::footprint(record, {}, 7), (grounds::Footprint{}));
}

}  // namespace
}  // namespace qz
