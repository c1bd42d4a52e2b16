#include "qz_screens/host/pictures.hpp"

#include <gtest/gtest.h>

#include "qz_files/jpeg.hpp"
#include "qz_screens/host/game.hpp"
#include "support/cpu_time.hpp"
#include "support/game_installation.hpp"
#include "support/jpeg_writer.hpp"
#include "support/picture_writer.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

namespace fs = std::filesystem;

RgbaImage as_image(const testkit::Pixels& p) { return RgbaImage{p.width, p.height, p.rgba}; }

struct Loaded {
    testkit::ScratchDir scratch;
    std::optional<Game> game;

    explicit Loaded(testkit::GameInstallationPlan plan = testkit::small_game()) {
        testkit::write_game_installation(scratch.path(), plan);
        auto loaded = Game::load(scratch.path());
        if (!loaded) throw std::runtime_error(loaded.error().message);
        game.emplace(std::move(*loaded));
    }
};

TEST(Pictures, BlackClearTouchesOnlyPureBlack) {
    RgbaImage image{4, 1, {0, 0, 1, 255, 0, 0, 0, 255, 0, 0, 0, 10, 9, 8, 7, 6}};
    pictures::apply_black_clear(image);
    EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{0, 0, 1, 255, 0, 0, 0, 0, 0, 0, 0, 0, 9, 8, 7, 6}));
}

TEST(Pictures, SuffixesIgnoreTheCaseOfLetters) {
    EXPECT_TRUE(pictures::has_suffix("Bilder/Leiste.BMP", ".bmp"));
    EXPECT_TRUE(pictures::has_suffix("x.Tga", ".tga"));
    EXPECT_FALSE(pictures::has_suffix("bmp", ".bmp"));
    EXPECT_FALSE(pictures::has_suffix("x.bmpx", ".bmp"));
}

TEST(Pictures, DecodersGiveRgbaPictures) {
    const auto pattern = testkit::pattern_pixels(5, 3, 11);
    auto bmp = pictures::decode_bmp(testkit::bmp_file(pattern));
    ASSERT_TRUE(bmp) << bmp.error().message;
    EXPECT_EQ(*bmp, as_image(pattern));

    auto translucent = testkit::filled_pixels(3, 2, 10, 20, 30, 77);
    auto tga = pictures::decode_tga(testkit::tga_file(translucent));
    ASSERT_TRUE(tga) << tga.error().message;
    EXPECT_EQ(*tga, as_image(translucent));  // keeps its own alpha

    for (const auto& bytes : {testkit::png_file(pattern), testkit::bmp_file(pattern)}) {
        auto any = pictures::decode_by_content(bytes);
        ASSERT_TRUE(any) << any.error().message;
        EXPECT_EQ(*any, as_image(pattern));
    }
}

TEST(Pictures, UndecodableBytesAreErrors) {
    const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    EXPECT_FALSE(pictures::decode_bmp(junk));
    EXPECT_FALSE(pictures::decode_by_content(junk));
    EXPECT_FALSE(pictures::decode_bmp(testkit::png_file(testkit::pattern_pixels(2, 2))));
    EXPECT_FALSE(pictures::decode_by_content({}));
}

TEST(Pictures, OversizedHeadersAreRefusedBeforeDecoding) {
    // A bitmap header claiming 60000 x 60000 pixels with no pixel data behind it.
    auto bytes = testkit::bmp_file(testkit::pattern_pixels(1, 1));
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(18, 60000);
    put32(22, 60000);
    auto decoded = pictures::decode_bmp(bytes);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error().message, "picture too large");
}

TEST(GamePictures, GraphicsByNumberWithABmpNameAreDecodedAsBitmaps) {
    Loaded loaded;
    auto image = loaded.game->graphic(testkit::kBmpGraphic);  // "Bilder/Leiste.BMP", packed in the main archive
    ASSERT_TRUE(image) << image.error().message;
    EXPECT_EQ(*image, as_image(testkit::pattern_pixels(4, 3)));

    auto flag = loaded.game->graphic(testkit::kFlagGraphic);  // only in the flags archive
    ASSERT_TRUE(flag) << flag.error().message;
    EXPECT_EQ(*flag, as_image(testkit::pattern_pixels(3, 2, 9)));
}

TEST(GamePictures, AGraphicMissingFromTheListIsNamed) {
    Loaded loaded;
    auto image = loaded.game->graphic(4321);
    ASSERT_FALSE(image);
    EXPECT_EQ(image.error().message, "no graphic 4321");
}

TEST(GamePictures, ArchiveErrorsComeUnchanged) {
    auto plan = testkit::small_game();
    plan.graphics.push_back({77, "Bilder/Fehlt.bmp"});
    Loaded loaded(plan);
    auto image = loaded.game->graphic(77);
    ASSERT_FALSE(image);
    EXPECT_EQ(image.error(), loaded.game->read_archive_entry("Bilder/Fehlt.bmp").error());
}

TEST(GamePictures, BlackClearGraphics) {
    auto plan = testkit::small_game();
    testkit::Pixels two{2, 1, {0, 0, 0, 255, 0, 0, 1, 255}};
    plan.main_archive.push_back({"Bilder/Schwarz.bmp", testkit::bmp_file(two), false});
    plan.graphics.push_back({78, "Bilder/Schwarz.bmp"});
    Loaded loaded(plan);
    auto plain = loaded.game->graphic(78);
    auto cleared = loaded.game->graphic_black_clear(78);
    ASSERT_TRUE(plain && cleared);
    EXPECT_EQ(plain->pixels, (std::vector<std::uint8_t>{0, 0, 0, 255, 0, 0, 1, 255}));
    EXPECT_EQ(cleared->pixels, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 1, 255}));
}

TEST(GamePictures, ArchiveEntriesAreDecodedByNameThenByContent) {
    auto plan = testkit::small_game();
    // TGA by its name even when its first bytes are the JPEG start marker: a TGA whose ID field
    // is 255 bytes long and whose colour-map byte is not a valid one, which the TGA decoder
    // refuses (the JPEG path is never tried).
    std::vector<std::uint8_t> fake_tga = {0xFF, 0xD8};
    fake_tga.resize(300, 0);
    plan.main_archive.push_back({"Falsch.tga", fake_tga, false});
    plan.main_archive.push_back({"Bild.bmp.png", testkit::png_file(testkit::pattern_pixels(3, 3, 1)), false});
    Loaded loaded(plan);

    auto png = loaded.game->graphic_file("Bilder/Knopf.png");
    ASSERT_TRUE(png) << png.error().message;
    EXPECT_EQ(*png, as_image(testkit::pattern_pixels(5, 2, 7)));

    auto by_content = loaded.game->graphic_file("Bild.bmp.png");
    ASSERT_TRUE(by_content) << by_content.error().message;
    EXPECT_EQ(*by_content, as_image(testkit::pattern_pixels(3, 3, 1)));

    auto tga = loaded.game->graphic_file("ScrGelbV.tga");
    ASSERT_TRUE(tga) << tga.error().message;
    EXPECT_EQ(*tga, as_image(testkit::filled_pixels(2, 2, 255, 255, 0, 128)));

    EXPECT_FALSE(loaded.game->graphic_file("Falsch.tga"));
    EXPECT_FALSE(loaded.game->graphic_file("Fehlt.png"));
}

// The name decides before the bytes do: a good JPEG stored under a ".tga" name goes to the TGA
// decoder and fails there, although its first bytes are the JPEG marker.
TEST(GamePictures, ATgaNameIsNeverReadAsJpeg) {
    auto plan = testkit::small_game();
    const auto photo = testkit::jpeg_file(testkit::filled_pixels(8, 8, 90, 90, 90, 255), 90);
    ASSERT_TRUE(pictures::decode_jpeg_or_fallback(photo));
    plan.main_archive.push_back({"Foto.TGA", photo, false});
    plan.main_archive.push_back({"Foto.jpg", photo, false});
    Loaded loaded(plan);
    EXPECT_FALSE(loaded.game->graphic_file("Foto.TGA"));
    EXPECT_TRUE(loaded.game->graphic_file("Foto.jpg"));
}

// Our own decoder reads one and three components; a four-component picture is left to the
// standard decoder.
std::vector<std::uint8_t> grey_jpeg(std::uint8_t level) { return testkit::flat_jpeg(16, 8, {{1, 1, 1, 0}}, {level}); }
std::vector<std::uint8_t> four_component_jpeg() {
    return testkit::flat_jpeg(16, 8, {{1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}, {4, 1, 1, 0}}, {100, 128, 128, 200});
}

bool uniform(const RgbaImage& image, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        if (image.pixels[i] != r || image.pixels[i + 1] != g || image.pixels[i + 2] != b || image.pixels[i + 3] != a) {
            return false;
        }
    }
    return !image.pixels.empty();
}

TEST(Pictures, JpegGoesToOurDecoderThenToTheStandardOne) {
    auto own = pictures::decode_jpeg_or_fallback(grey_jpeg(200));
    ASSERT_TRUE(own) << own.error().message;
    EXPECT_EQ(own->width, 16u);
    EXPECT_EQ(own->height, 8u);
    EXPECT_TRUE(uniform(*own, 200, 200, 200, 255));

    const auto four = four_component_jpeg();
    ASSERT_FALSE(jpeg::decode(four));
    auto fallback = pictures::decode_jpeg_or_fallback(four);
    ASSERT_TRUE(fallback) << fallback.error().message;
    EXPECT_EQ(fallback->width, 16u);
    EXPECT_TRUE(uniform(*fallback, 100, 100, 100, 255));

    // The fallback is a JPEG decoder only: other pictures fail.
    EXPECT_FALSE(pictures::decode_jpeg_or_fallback(testkit::png_file(testkit::pattern_pixels(2, 2))));
    EXPECT_FALSE(pictures::decode_jpeg_or_fallback(std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF}));
}

// A bare frame header: start of picture, one baseline frame of the given sides with one
// component, end of picture; 17 bytes.
std::vector<std::uint8_t> bare_frame(std::uint16_t width, std::uint16_t height) {
    return {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, static_cast<std::uint8_t>(height >> 8),
            static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width),
            0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9};
}

TEST(Pictures, TheFallbackHoldsAForgedJpegToTheSizeOfOurDecoder) {
    // Our decoder refuses a frame without scans; the platform's decoder would make a blank
    // 8192 × 8192 picture (256 MB) of these 17 bytes.
    EXPECT_FALSE(pictures::decode_jpeg_or_fallback(bare_frame(8192, 8192)));
    EXPECT_FALSE(pictures::decode_jpeg_or_fallback(bare_frame(2049, 1024)));

    // A megabyte of frame headers ends quickly, in an error or a bounded picture.
    std::vector<std::uint8_t> forged = {0xFF, 0xD8};
    while (forged.size() < (1u << 20)) {
        const auto frame = bare_frame(8192, 8192);
        forged.insert(forged.end(), frame.begin() + 2, frame.end() - 2);
    }
    const auto spent = testkit::cpu_time_of([&] {
        auto picture = pictures::decode_jpeg_or_fallback(forged);
        if (picture) {
            EXPECT_LE(std::uint64_t{picture->width} * picture->height, jpeg::kMaxPixels);
        }
    });
    EXPECT_LT(spent, std::chrono::milliseconds(100));
}

TEST(GamePictures, GraphicsWithOtherNamesAreDecodedAsJpeg) {
    auto plan = testkit::small_game();
    plan.main_archive.push_back({"Bilder/Grau.jpg", grey_jpeg(90), true});
    plan.main_archive.push_back({"Bilder/Vier.bin", four_component_jpeg(), false});
    plan.main_archive.push_back({"Bilder/Kein.jpg", testkit::bmp_file(testkit::pattern_pixels(2, 2)), false});
    plan.graphics.push_back({80, "Bilder/Grau.jpg"});
    plan.graphics.push_back({81, "Bilder/Vier.bin"});
    plan.graphics.push_back({82, "Bilder/Kein.jpg"});
    Loaded loaded(plan);

    auto grey = loaded.game->graphic(80);
    ASSERT_TRUE(grey) << grey.error().message;
    EXPECT_TRUE(uniform(*grey, 90, 90, 90, 255));

    auto four = loaded.game->graphic(81);
    ASSERT_TRUE(four) << four.error().message;
    EXPECT_TRUE(uniform(*four, 100, 100, 100, 255));

    EXPECT_FALSE(loaded.game->graphic(82));           // a bitmap under another name is not a JPEG
    EXPECT_FALSE(loaded.game->graphic(testkit::kPngGraphic));  // nor is a PNG read by number

    // By entry name, the start-of-image marker chooses the JPEG path.
    auto by_marker = loaded.game->graphic_file("Bilder/Vier.bin");
    ASSERT_TRUE(by_marker) << by_marker.error().message;
    EXPECT_EQ(*by_marker, *four);
}

}  // namespace
}  // namespace qz
