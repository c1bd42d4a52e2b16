/*
 * Writes a tiny game installation to a scratch directory, loads it and checks the stadium pictures
 * put together from it pixel by pixel. The fixture's tests call load first, which fills game from
 * the files on disk; the stadium tests then describe a building with stadium_look, have it drawn
 * and read single pixels with stadium_at. The pictures are a few pixels wide and in plain colours,
 * so a piece that is shifted by one pixel or blended shows up as a wrong value. The last tests
 * send stadium, file, painted and chart sources through controls::render_picture.
 */
#include "qz_screens/classic/buildings.hpp"

#include <gtest/gtest.h>

#include "qz_screens/controls/controls.hpp"
#include "qz_screens/host/game.hpp"
#include "support/game_installation.hpp"
#include "support/picture_writer.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

using Rgb3 = std::array<std::uint8_t, 3>;
// kGround must equal the 100, 100, 100 that load writes into both foundation files, since the
// tests read it as "no piece covers this pixel". kStadiumKey lies in the sheet at (2, 0) and must
// not turn up in a result.
constexpr Rgb3 kGround{100, 100, 100}, kR{255, 0, 0}, kG{0, 255, 0}, kB{0, 0, 255}, kW{255, 255, 255}, kStadiumKey{0, 255, 255};

// Takes exactly w * h colours, row by row from the top, and makes each pixel opaque.
testkit::Pixels stadium_picture(std::uint32_t w, std::uint32_t h, const std::vector<Rgb3>& colours) {
    testkit::Pixels p{w, h, {}};
    for (const auto& c : colours) p.rgba.insert(p.rgba.end(), {c[0], c[1], c[2], 255});
    return p;
}

std::vector<std::uint8_t> text_bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Sheet 1 (4×4):   R R K G / R R G G / B B W W / B B W W   (K the key colour).
const char* kParts =
    "; pieces of the test stadium\r\n"
    "asche_rasen_m 1 0 2 2 2 1 3\r\n"
    "ASCHE_L 1 2 2 2 2 5 2\n"
    "Verl_od_L 1 0 4 2 2 x 8\n"
    "verl_od_l +1 0 4 2 2 0 8 more words\n"
    "Rom_md_R 1 2 4 2 2 6 8\n"
    "Sydney_od_ML 1 0 4 2 2 130 85\n";

// game is optional because the installation has to be written before there is anything to load.
// scratch is declared first and so destroyed last, after the Game loaded from its path.
struct Stadium : ::testing::Test {
    testkit::ScratchDir scratch;
    std::optional<Game> game;

    void load(bool with_sheet = true) {
        auto plan = testkit::small_game();
        plan.files.push_back({"buildingmaps/realtime_scaled/fundament_gr.bmp",
                              testkit::bmp_file(testkit::filled_pixels(8, 8, 100, 100, 100))});
        plan.files.push_back({"buildingmaps/realtime_scaled/fundament_kl.bmp",
                              testkit::bmp_file(testkit::filled_pixels(8, 8, 100, 100, 100))});
        if (with_sheet) {
            plan.files.push_back({"buildingmaps/realtime_scaled/256col_bauteile_001.bmp",
                                  testkit::bmp_file(stadium_picture(4, 4, {kR, kR, kStadiumKey, kG, kR, kR, kG, kG, kB, kB, kW, kW, kB, kB, kW, kW}))});
        }
        // The numbers after a name are the sheet, the source's left column and bottom row, the
        // size, and the target's left column and bottom row; bottom rows are exclusive. "1 0 2 2 2
        // 1 3" copies columns 0-1, rows 0-1 of sheet 1 to columns 1-2, rows 1-2.
        plan.files.push_back({"buildingmaps/bauteile2.txt", text_bytes(kParts)});
        plan.files.push_back({"buildingmaps/1/maracana_komplett.bmp", testkit::bmp_file(testkit::filled_pixels(3, 3, 9, 9, 9))});
        testkit::write_game_installation(scratch.path(), plan);
        auto loaded = Game::load(scratch.path());
        ASSERT_TRUE(loaded) << loaded.error().message;
        game.emplace(std::move(*loaded));
    }
};

// Four bytes a pixel, alpha left out: in a picture 8 wide, (2, 1) starts at byte (1 * 8 + 2) * 4 =
// 40.
Rgb3 stadium_at(const RgbaImage& p, std::uint32_t x, std::uint32_t y) {
    const auto* q = p.pixels.data() + (std::size_t{y} * p.width + x) * 4;
    return {q[0], q[1], q[2]};
}

// Fills the look by position, so the order of the zeros matters. stands[0] is the left stand,
// stands[1] the right one and stands[3] the middle-left one; the tests pass 20 where they expect
// no stand.
StadiumLook stadium_look(std::uint8_t built, std::uint8_t famous, std::uint8_t big, std::uint8_t left_track, std::array<std::uint8_t, 4> stands) {
    return {built, famous, big, 0, left_track, 0, 0, 0, stands[0], stands[1], stands[2], stands[3]};
}

TEST_F(Stadium, PiecesAreCopiedOnTheBigFoundationWithoutTheKeyColour) {
    load();
    // Left stand 0 has two lines in the list. The first has an x among its numbers, which leaves
    // six, so the second must supply the piece.
    auto picture = buildings::stadium_picture(*game, stadium_look(1, 0, 1, 1, {0, 18, 20, 20}), 0);
    ASSERT_TRUE(picture) << picture.error().message;
    ASSERT_EQ(picture->width, 8u);
    struct Case { std::uint32_t x, y; Rgb3 colour; };
    for (const Case& c : std::vector<Case>{
             {1, 1, kR}, {2, 2, kR}, {0, 0, kGround}, {3, 1, kGround},  // track and lawn
             {5, 0, kGround}, {6, 0, kG}, {5, 1, kG},                    // left track: capitals match, key skipped
             {0, 6, kB}, {1, 7, kB}, {2, 6, kGround},                    // left stand from its second line
             {6, 6, kW}, {7, 7, kW},                                     // right stand with a roof
         }) {
        EXPECT_EQ(stadium_at(*picture, c.x, c.y), c.colour) << c.x << ", " << c.y;
    }
}

// One source pixel is taken per block: (2x + 1, 2y + 1) at level 1, (4x + 2, 4y + 2) at level 5.
// Averaging would show at (0, 0), where three ground pixels and one red one would mix to about
// (138, 75, 75).
TEST_F(Stadium, LevelsReduceWithoutAveraging) {
    load();
    auto half = buildings::stadium_picture(*game, stadium_look(1, 0, 1, 0, {0, 20, 20, 20}), 1);
    ASSERT_TRUE(half);
    ASSERT_EQ(half->width, 4u);
    EXPECT_EQ(stadium_at(*half, 0, 0), kR);       // from (1, 1)
    EXPECT_EQ(stadium_at(*half, 0, 3), kB);       // from (1, 7)
    EXPECT_EQ(stadium_at(*half, 1, 1), kGround);  // from (3, 3)
    auto quarter = buildings::stadium_picture(*game, stadium_look(1, 0, 1, 0, {0, 20, 20, 20}), 5);
    ASSERT_TRUE(quarter);
    EXPECT_EQ(quarter->width, 2u);
    EXPECT_EQ(stadium_at(*quarter, 0, 1), kGround);  // from (2, 6)
}

TEST_F(Stadium, SmallFoundationShiftsThePieces) {
    load();
    // Middle-left stand: target columns 130, 131 - 128, rows 83, 84 - 80.
    auto picture = buildings::stadium_picture(*game, stadium_look(1, 0, 0, 0, {20, 20, 20, 9}), 0);
    ASSERT_TRUE(picture);
    EXPECT_EQ(stadium_at(*picture, 2, 3), kB);
    EXPECT_EQ(stadium_at(*picture, 3, 4), kB);
    // The lawn's target column 1 becomes 1 - 128 = -127 here.
    EXPECT_EQ(stadium_at(*picture, 1, 1), kGround);  // the lawn lies outside the small foundation
}

TEST_F(Stadium, BareFoundationAndFamousStadiums) {
    load(false);
    // An unbuilt stadium is the bare foundation even with a famous number and a track set, so it
    // needs no sheet.
    auto bare = buildings::stadium_picture(*game, stadium_look(0, 22, 1, 1, {0, 0, 0, 0}), 1);
    ASSERT_TRUE(bare) << bare.error().message;
    EXPECT_EQ(bare->width, 4u);
    EXPECT_EQ(stadium_at(*bare, 0, 0), kGround);
    auto famous = buildings::stadium_picture(*game, stadium_look(1, 25, 0, 0, {0, 0, 0, 0}), 0);
    ASSERT_TRUE(famous) << famous.error().message;
    EXPECT_EQ(famous->width, 3u);
    auto missing = buildings::stadium_picture(*game, stadium_look(1, 20, 0, 0, {0, 0, 0, 0}), 0);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("buildingmaps/1/karlsruhe_komplett.bmp"), std::string::npos);
    // Without track and stands the lawn still has to be copied, which is why the sheet is needed.
    auto no_sheet = buildings::stadium_picture(*game, stadium_look(1, 0, 1, 0, {20, 20, 20, 20}), 0);
    ASSERT_FALSE(no_sheet);
    EXPECT_NE(no_sheet.error().message.find("256col_bauteile_001.bmp"), std::string::npos);
}

// A word that fails to parse still uses up one of seven places: x is dropped, 6 is the seventh
// word, and 7 and 8 are no longer read.
TEST(StadiumParts, NumbersThatDoNotParseAreDropped) {
    EXPECT_EQ(buildings::collect_parts({"1", "-2", "+3", "x", "4", "5", "6", "7", "8"}),
              (std::vector<std::int32_t>{1, -2, 3, 4, 5, 6}));
    EXPECT_EQ(buildings::collect_parts({"99999999999", "1"}), (std::vector<std::int32_t>{1}));
}

TEST_F(Stadium, PictureSourcesRender) {
    load();
    auto stadium = controls::render_picture(Picture{source::Stadium{stadium_look(0, 0, 1, 0, {})}, std::nullopt, false}, *game);
    ASSERT_TRUE(stadium);
    EXPECT_EQ(stadium->width, 4u);
    // The source is drawn at half size, 4 wide, so a part starting at column 9 lies outside it.
    // That gives an empty picture, not an error.
    auto beyond = controls::render_picture(Picture{source::Stadium{stadium_look(0, 0, 1, 0, {})}, PicturePart{9, 0, 2, 2}, false}, *game);
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->width, 0u);
    EXPECT_TRUE(beyond->pixels.empty());
    auto file = controls::render_picture(Picture{source::File{"BUILDINGMAPS/1/Maracana_komplett.bmp"}, std::nullopt, false}, *game);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->width, 3u);
    // The final true makes pure black transparent; (0, 0, 1) differs by one step and stays opaque.
    auto cleared = controls::render_picture(
        Picture{source::Painted{std::make_shared<const Drawn>(Drawn{1, RgbaImage{2, 1, {0, 0, 0, 255, 0, 0, 1, 255}}})},
                std::nullopt, true},
        *game);
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->pixels, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 1, 255}));
}

TEST(Chart, PointsAndLines) {
    testkit::ScratchDir scratch;
    Game game(scratch.path(), {}, nullptr, {}, {});
    auto one = controls::render_picture(Picture{source::Chart{{50}, 5, 10, 4}, std::nullopt, false}, game);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->pixels, std::vector<std::uint8_t>(5 * 10 * 4, 0));
    auto two = controls::render_picture(Picture{source::Chart{{0, 100}, 5, 10, 4}, std::nullopt, false}, game);
    ASSERT_TRUE(two);
    // From (0, 10) to (4, 10 - 1000 / 101 = 1): nine steps, the first outside the picture.
    auto red = [&](std::uint32_t x, std::uint32_t y) { return two->pixels[(std::size_t{y} * 5 + x) * 4] == 255; };
    EXPECT_TRUE(red(0, 9));
    EXPECT_TRUE(red(1, 7));
    EXPECT_TRUE(red(4, 1));
    EXPECT_FALSE(red(4, 0));
    EXPECT_FALSE(red(1, 9));
}

}  // namespace
}  // namespace qz
