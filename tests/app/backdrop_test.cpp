// The widescreen backdrops: their keys, the prepared pictures of the cache folder, the backdrops
// made from the classic backgrounds, the pop-up's darkened screen with its shadow, the cache that
// keeps them, the decor painters and the export's masks.
#include "app/dialog/backdrop.hpp"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <optional>
#include <string>

#include "app/dialog/decor.hpp"
#include "app/look_pictures.hpp"
#include "engine/log.hpp"
#include "qz_screens/host/patches.hpp"
#include "support/dialog_builder.hpp"
#include "support/game_installation.hpp"
#include "support/picture_writer.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1::dialog::backdrop {
namespace {

namespace fs = std::filesystem;
using Kind = qz::rch::ControlKind;

// The cache folder in a scratch folder for the life of a test (XDG_CACHE_HOME points there).
class BackdropCacheFolder {
public:
    BackdropCacheFolder() {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) old_ = old;
        setenv("XDG_CACHE_HOME", dir_.path().c_str(), 1);
    }
    ~BackdropCacheFolder() {
        if (old_) setenv("XDG_CACHE_HOME", old_->c_str(), 1);
        else unsetenv("XDG_CACHE_HOME");
    }
    fs::path wide(const std::string& name) const { return dir_.path() / "brenlow-3.1" / "wide" / name; }
    void put_wide(const std::string& name, std::uint32_t w, std::uint32_t h, std::uint8_t seed) const {
        const auto png = qz::testkit::png_file(qz::testkit::pattern_pixels(w, h, seed));
        dir_.write("brenlow-3.1/wide/" + name, png);
    }
    void put_text(const std::string& name, std::string_view text) const { dir_.write("brenlow-3.1/wide/" + name, text); }

private:
    qz::testkit::ScratchDir dir_;
    std::optional<std::string> old_;
};

// The warnings of the backdrop module while it lives.
class BackdropWarnings {
public:
    BackdropWarnings() { engine::logger("brenlow_3_1::dialog::backdrop")->sinks().push_back(sink_); }
    ~BackdropWarnings() {
        auto& sinks = engine::logger("brenlow_3_1::dialog::backdrop")->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& m : sink_->last_raw()) out.emplace_back(m.payload.begin(), m.payload.end());
        return out;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
};

engine::Image backdrop_pattern(std::uint32_t w, std::uint32_t h) {
    const auto p = qz::testkit::pattern_pixels(w, h, 3);
    return engine::Image{p.width, p.height, p.rgba};
}

TEST(BackdropKey, CalendarOwnAndBase) {
    struct Case {
        std::uint16_t dialog;
        const char* key;
    };
    const Case cases[] = {{1000, "1000"}, {1003, "1000"}, {1004, "1000"}, {95, "95"},   {147, "147"},  {302, "302"},
                          {381, "381"},   {504, "504"},   {9, "base"},    {384, "base"}, {999, "base"}, {1005, "base"}};
    for (const Case& c : cases) EXPECT_EQ(backdrop_key(c.dialog), c.key) << c.dialog;
}

TEST(BackdropForDialog, APreparedPictureOfTheCanvasSizeIsUsed) {
    BackdropCacheFolder cache;
    BackdropWarnings warnings;
    const engine::Image background = backdrop_pattern(640, 480);
    cache.put_wide("base.png", 1920, 1080, 7);
    const engine::Image prepared = backdrop_for_dialog(9, background);
    EXPECT_EQ(prepared.pixels, qz::testkit::pattern_pixels(1920, 1080, 7).rgba);
    // It serves every ordinary dialog, not the ones with keys of their own.
    EXPECT_EQ(backdrop_for_dialog(424, background).pixels, prepared.pixels);
    EXPECT_NE(backdrop_for_dialog(147, background).pixels, prepared.pixels);
    EXPECT_TRUE(warnings.lines().empty());

    // One column short: passed over with the warning, and the backdrop is made.
    cache.put_wide("base.png", 1919, 1080, 7);
    const engine::Image made = backdrop_for_dialog(9, background);
    EXPECT_EQ(made.width, 1920u);
    EXPECT_NE(made.pixels, prepared.pixels);
    EXPECT_EQ(warnings.lines(), (std::vector<std::string>{cache.wide("base.png").string() + " is not 1920×1080; ignoring it"}));

    // A file that is no picture is passed over silently.
    cache.put_text("1000.png", "no picture");
    EXPECT_EQ(backdrop_for_dialog(1002, background).width, 1920u);
    EXPECT_EQ(warnings.lines().size(), 1u);
}

TEST(BackdropForDialog, MadeFromTheClassicBackground) {
    BackdropCacheFolder cache;
    const engine::Image background = backdrop_pattern(640, 480);
    const engine::Image sharp = engine::resize(background, 1440, 1080, engine::Filter::Lanczos3);

    // Ordinary dialogs: the sharp picture over the stretched and blurred one.
    engine::Image reference = engine::fast_blur(engine::resize(background, 1920, 1080, engine::Filter::Triangle), 24.0f);
    engine::overlay(reference, sharp, 0, 0);
    const engine::Image base = backdrop_for_dialog(9, background);
    ASSERT_EQ(base.width, 1920u);
    EXPECT_EQ(base.pixels, reference.pixels);
    // A background with see-through parts shows the blurred picture through them.
    engine::Image veiled = background;
    for (std::size_t i = 3; i < veiled.pixels.size(); i += 8) veiled.pixels[i] = 100;
    engine::Image veiled_reference =
        engine::fast_blur(engine::resize(veiled, 1920, 1080, engine::Filter::Triangle), 24.0f);
    engine::overlay(veiled_reference, engine::resize(veiled, 1440, 1080, engine::Filter::Lanczos3), 0, 0);
    EXPECT_EQ(backdrop_for_dialog(9, veiled).pixels, veiled_reference.pixels);

    // The others: the sharp picture in the middle between generated bars.
    EXPECT_EQ(backdrop_for_dialog(147, background).pixels, look::widen_backdrop(sharp).pixels);
    EXPECT_EQ(backdrop_for_dialog(1001, background).pixels, look::widen_backdrop(sharp).pixels);
}

TEST(PopupBackdrop, WhereTheWindowAndItsShadowLie) {
    const PopupPlace p = popup_place({160, 120, 480, 360});
    EXPECT_EQ(p.x, 600);
    EXPECT_EQ(p.y, 270);
    EXPECT_EQ(p.w, 720u);
    EXPECT_EQ(p.h, 540u);
    EXPECT_EQ(p.shadow_x, 572);
    EXPECT_EQ(p.shadow_y, 252);
    EXPECT_EQ(p.shadow_w, 776u);
    EXPECT_EQ(p.shadow_h, 596u);
    // Fractions are cut.
    const PopupPlace odd = popup_place({101, 51, 202, 150});
    EXPECT_EQ(odd.x, 467);  // 227.25 + 240
    EXPECT_EQ(odd.w, 227u);  // 227.25
    EXPECT_EQ(odd.h, 222u);  // 222.75
}

// A game without any graphics: every background is the plain (224, 222, 226) picture.
qz::Game backdrop_game() {
    qz::rch::DialogMap dialogs;
    dialogs[9] = qz::testkit::DialogBuilder("Menu").text("Willkommen").build();
    dialogs[384] = qz::testkit::DialogBuilder("Frage").frame({160, 120, 480, 360}).build();
    qz::Game game("/nonexistent", std::move(dialogs), nullptr, {}, {});
    game.settle_help(std::nullopt);
    return game;
}

TEST(PopupBackdrop, OverTheCapturedScreenDarkenedWithAShadow) {
    BackdropCacheFolder folder;
    const qz::Game game = backdrop_game();
    engine::RenderAssets assets;
    BackdropCache cache;
    const Underlay underlay{engine::Image::filled(1920, 1080, {100, 150, 200, 255}), 9};
    const ClassicPicture beneath{{}, {}, {}, 0, 9};
    const engine::Image p = popup_backdrop(*game.dialog(384), underlay, &beneath, game, cache, assets);
    ASSERT_EQ(p.width, 1920u);
    ASSERT_EQ(p.height, 1080u);
    const engine::Rgba darkened{55, 82, 110, 255};
    // Outside the shadow's picture: the capture at 55 %.
    for (const auto& [x, y] : {std::pair{571u, 500u}, {1349u, 500u}, {900u, 251u}, {900u, 848u}, {5u, 5u}})
        EXPECT_EQ(p.pixel(x, y), darkened) << x << "," << y;
    // The window's own background, enlarged.
    EXPECT_EQ(p.pixel(600, 270), (engine::Rgba{224, 222, 226, 255}));
    EXPECT_EQ(p.pixel(1319, 809), (engine::Rgba{224, 222, 226, 255}));
    // Its shadow: darker beside and below the window, 10 pixels lower than above it.
    const engine::Rgba side = p.pixel(590, 500), below = p.pixel(900, 820), above = p.pixel(900, 262);
    EXPECT_LT(side.r, darkened.r);
    EXPECT_LT(below.b, darkened.b);
    EXPECT_LT(below.b, above.b);
}

TEST(PopupBackdrop, WithoutACaptureOfThatScreenThePlainBackdropDarkened) {
    BackdropCacheFolder folder;
    const qz::Game game = backdrop_game();
    engine::RenderAssets assets;
    BackdropCache cache;
    const engine::Rgba plain{123, 122, 124, 255};  // (224, 222, 226) at 55 %
    // No picture beneath at all; a capture of another screen than the one in place; a dialog
    // beneath whose background cannot be loaded.
    const Underlay captured{engine::Image::filled(1920, 1080, {100, 150, 200, 255}), 20};
    const ClassicPicture beneath{{}, {}, {}, 0, 9};
    const Underlay none{};
    struct Case {
        const Underlay* underlay;
        const ClassicPicture* beneath;
    };
    for (const Case& c : {Case{&none, nullptr}, Case{&captured, &beneath}, Case{&none, &beneath}}) {
        const engine::Image p = popup_backdrop(*game.dialog(384), *c.underlay, c.beneath, game, cache, assets);
        EXPECT_EQ(p.pixel(5, 5), plain);
        EXPECT_EQ(p.pixel(1900, 1000), plain);
    }
    // The plain backdrop was made once and is kept.
    EXPECT_EQ(assets.images.size(), 1u);
}

TEST(PopupBackdrop, OverTheBackdropOfTheDialogBeneath) {
    BackdropCacheFolder folder;
    qz::testkit::ScratchDir dir;
    qz::testkit::write_game_installation(dir.path(), qz::testkit::small_game());
    auto game = qz::Game::load(dir.path());
    ASSERT_TRUE(game) << game.error().message;
    engine::RenderAssets assets;
    BackdropCache cache;
    auto graphic = game->graphic(game->dialog(9)->background);
    ASSERT_TRUE(graphic);
    engine::Image expected = backdrop_for_dialog(9, engine::Image{graphic->width, graphic->height, graphic->pixels});
    const ClassicPicture beneath{{}, {}, {}, 0, 9};
    const engine::Image p = popup_backdrop(*game->dialog(423), Underlay{}, &beneath, *game, cache, assets);
    for (const auto& [x, y] : {std::pair{10u, 10u}, {1900u, 700u}, {100u, 1070u}}) {
        const engine::Rgba e = expected.pixel(x, y);
        EXPECT_EQ(p.pixel(x, y), (engine::Rgba{static_cast<std::uint8_t>(e.r * 55 / 100),
                                               static_cast<std::uint8_t>(e.g * 55 / 100),
                                               static_cast<std::uint8_t>(e.b * 55 / 100), e.a}))
            << x << "," << y;
    }
}

TEST(BackdropCache, KeepsBackdropsAndLetsTheOldestGo) {
    BackdropCacheFolder folder;
    const qz::Game game = backdrop_game();
    engine::RenderAssets assets;
    BackdropCache cache;
    const auto first = dialog_backdrop(cache, assets, 9, *game.dialog(9), game);
    EXPECT_EQ(dialog_backdrop(cache, assets, 9, *game.dialog(9), game), first);
    // Dialogs of one key and one background share it.
    EXPECT_EQ(dialog_backdrop(cache, assets, 424, *game.dialog(9), game), first);
    EXPECT_EQ(assets.images.size(), 1u);
    EXPECT_TRUE(cache.holds(first));
    // Six keys are kept; the seventh lets the one used longest ago go, from the images too.
    for (const std::uint16_t n : {95, 99, 103, 147, 256, 302}) (void)dialog_backdrop(cache, assets, n, *game.dialog(9), game);
    EXPECT_EQ(assets.images.size(), 6u);
    EXPECT_FALSE(assets.images.contains(first));
    EXPECT_FALSE(cache.holds(first));
    // A shadow is made once per size.
    const engine::Image* shadow = &cache.shadow(100, 50);
    EXPECT_EQ(shadow->width, 156u);
    EXPECT_EQ(&cache.shadow(100, 50), shadow);
}

// A backdrop kept for later waits until the window has presented a frame since it was kept, then
// goes to the task pool; one asked for before that is made at once, on the asking thread.
TEST(BackdropCache, ABackdropKeptForLaterStartsAfterTheNextPresentedFrame) {
    engine::RenderAssets assets;
    BackdropCache cache;
    std::atomic<int> made{0};
    const auto picture = [&made] {
        ++made;
        engine::Image p;
        p.width = p.height = 1;
        p.pixels = {1, 2, 3, 255};
        return p;
    };
    cache.frames_presented(4);
    const auto later = cache.keep_later(assets, 9, 7, picture);
    EXPECT_TRUE(cache.making());
    cache.start_due(4);  // no frame presented since
    cache.settle(assets, false);
    EXPECT_EQ(made.load(), 0);
    EXPECT_EQ(assets.images.get(later)->image.width, 0u);
    cache.start_due(5);
    for (int i = 0; i < 2000 && !cache.made_any(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(cache.made_any());
    cache.settle(assets, false);
    EXPECT_FALSE(cache.making());
    EXPECT_EQ(made.load(), 1);
    EXPECT_EQ(assets.images.get(later)->image.pixels, (std::vector<std::uint8_t>{1, 2, 3, 255}));

    // Waited for before any frame: made now.
    const auto asked = cache.keep_later(assets, 10, 8, picture);
    cache.settle(assets, asked);
    EXPECT_EQ(made.load(), 2);
    EXPECT_FALSE(cache.making());
    EXPECT_EQ(assets.images.get(asked)->image.width, 1u);
}

TEST(Decor, FillsBlendBetweenTheEdgesAndStayOnThePicture) {
    engine::Image p = engine::Image::filled(6, 3, {0, 0, 0, 255});
    p.set_pixel(0, 1, {0, 0, 0, 255});
    p.set_pixel(4, 1, {100, 200, 40, 255});
    decor::fill_horizontal(p, 0, 4, 1, 2);
    EXPECT_EQ(p.pixel(1, 1), (engine::Rgba{25, 50, 10, 255}));
    EXPECT_EQ(p.pixel(2, 1), (engine::Rgba{50, 100, 20, 255}));
    EXPECT_EQ(p.pixel(3, 1), (engine::Rgba{75, 150, 30, 255}));
    EXPECT_EQ(p.pixel(4, 1), (engine::Rgba{100, 200, 40, 255}));  // the edges stay
    EXPECT_EQ(p.pixel(2, 0), (engine::Rgba{0, 0, 0, 255}));        // other rows too

    // Reaching past the right edge: a flat fill of the left pixel.
    engine::Image flat = engine::Image::filled(4, 2, {9, 9, 9, 255});
    flat.set_pixel(1, 0, {200, 0, 0, 255});
    decor::fill_horizontal(flat, 1, 10, 0, 1);
    EXPECT_EQ(flat.pixel(3, 0), (engine::Rgba{200, 0, 0, 255}));
    // Down the columns, rounding to the nearest value.
    engine::Image column = engine::Image::filled(1, 4, {0, 0, 0, 255});
    column.set_pixel(0, 3, {10, 0, 0, 255});
    decor::fill_vertical(column, 0, 1, 0, 3);
    EXPECT_EQ(column.pixel(0, 1).r, 3);  // 3.33
    EXPECT_EQ(column.pixel(0, 2).r, 7);  // 6.67

    // Rectangles reaching past the picture are cut to it; a start outside paints nothing.
    engine::Image small = engine::Image::filled(4, 4, {1, 2, 3, 255});
    const auto before = small.pixels;
    decor::fill_vertical(small, -5, 50, 1, 60);
    decor::fill_horizontal(small, 2, 80, -10, 90);
    decor::fill_horizontal(small, -3, 2, 0, 4);
    decor::fill_vertical(small, 0, 4, 7, 9);
    EXPECT_EQ(small.pixels, before);
}

TEST(ExportBackground, MasksOfControlsAndColours) {
    // A dull grey background: only the band of rows 24 to 66 is repainted by colour.
    const engine::Image grey = engine::Image::filled(640, 480, {120, 120, 120, 255});
    Kind::Options pictured;
    pictured.picture = 1234;
    const auto t = qz::testkit::DialogBuilder("Kader")
                       .control(Kind::Text{}, {100, 200, 200, 214})
                       .list({300, 100, 500, 300})
                       .control(Kind::Spin{}, {40, 400, 60, 440})
                       .control(Kind::Options{}, {300, 400, 400, 460})
                       .control(pictured, {500, 400, 600, 460})
                       .build();
    const ExportedBackground out = export_background(95, t, grey);
    EXPECT_EQ(out.source.pixels, grey.pixels);
    ASSERT_EQ(out.mask.size(), 640u * 480u);
    const auto mask = [&](std::uint32_t x, std::uint32_t y) { return out.mask[std::size_t{y} * 640 + x]; };
    struct Probe {
        std::uint32_t x, y;
        std::uint8_t want;
    };
    const Probe probes[] = {
        {320, 24, 255}, {320, 66, 255}, {320, 70, 255}, {320, 71, 0},  // the band, grown by 4 rows
        {0, 200, 255},  {207, 200, 255}, {208, 200, 0},                // a text from the left edge to 4 + 4 past it
        {100, 192, 255}, {100, 191, 0}, {100, 225, 255}, {100, 226, 0}, // 4 + 4 above, 8 + 4 below
        {288, 200, 255}, {287, 200, 0}, {306, 200, 255}, {400, 200, 0}, // the list's frame, not its inside
        {400, 106, 255}, {400, 107, 0},
        {32, 420, 255}, {31, 420, 0}, {50, 420, 255},                   // a spin box, 4 + 4 around
        {350, 430, 0},                                                  // options with the classic mark
        {550, 430, 255}, {492, 430, 255}, {491, 430, 0},                // options with a picture of their own
    };
    for (const Probe& p : probes) EXPECT_EQ(mask(p.x, p.y), p.want) << p.x << "," << p.y;

    // A bright saturated colour is repainted, a pale one is not; the calendar's rule takes green.
    engine::Image coloured = grey;
    coloured.set_pixel(600, 150, {200, 60, 60, 255});  // (200 − 60) / 200 = 0.7
    coloured.set_pixel(600, 300, {200, 150, 150, 255}); // 0.25
    coloured.set_pixel(100, 350, {60, 180, 60, 255});
    const auto none = qz::testkit::DialogBuilder("Leer").build();
    const ExportedBackground colours = export_background(147, none, coloured);
    EXPECT_EQ(colours.mask[150 * 640 + 604], 255);
    EXPECT_EQ(colours.mask[300 * 640 + 600], 0);
    const ExportedBackground calendar = export_background(1000, none, coloured);
    EXPECT_EQ(calendar.mask[350 * 640 + 100], 255);
    EXPECT_EQ(calendar.mask[150 * 640 + 600], 0);
    EXPECT_EQ(calendar.mask[30 * 640 + 320], 0);  // no band of rows for the calendar

    // The overlay dialogs are not repainted, dialog 103 wholly.
    EXPECT_EQ(export_background(381, none, grey).mask, std::vector<std::uint8_t>(640 * 480, 0));
    EXPECT_EQ(export_background(103, none, grey).mask, std::vector<std::uint8_t>(640 * 480, 255));
}

TEST(ExportBackground, TheStartMenuIsCleanedOfItsDecor) {
    Kind::Options marks;
    // The texts stand 24 right of and 3 below the items' origins; the marks go by the origins,
    // where the classic look draws them.
    marks.items = {{"Neu", {0, 0, 90, 16}, {24, 3}}, {"Laden", {0, 20, 90, 36}, {24, 3}}};
    const auto t = qz::testkit::DialogBuilder("Menü").control(marks, {100, 300, 200, 360}).build();
    EXPECT_EQ(option_positions(t), (std::vector<std::pair<float, float>>{{104, 307}, {104, 327}}));

    engine::Image bg = engine::Image::filled(640, 480, {50, 60, 70, 255});
    bg.set_pixel(320, 22, {255, 0, 0, 255});   // a line of the title bar
    bg.set_pixel(104, 307, {0, 0, 0, 255});    // a check mark
    const ExportedBackground out = export_background(9, t, bg);
    EXPECT_EQ(out.source.pixel(320, 22), (engine::Rgba{50, 60, 70, 255}));
    EXPECT_EQ(out.source.pixel(104, 307), (engine::Rgba{50, 60, 70, 255}));
    const auto mask = [&](std::uint32_t x, std::uint32_t y) { return out.mask[std::size_t{y} * 640 + x]; };
    EXPECT_EQ(mask(320, 22), 255);
    EXPECT_EQ(mask(104, 307), 255);
    EXPECT_EQ(mask(10, 300), 0);
    EXPECT_EQ(mask(10, 13), 255);  // 6 above the line at row 19
    EXPECT_EQ(mask(10, 12), 0);
    EXPECT_EQ(mask(90, 307), 255);  // 8 + 6 left of the mark at x 104: centres from 90 on
    EXPECT_EQ(mask(89, 307), 0);
}

}  // namespace
}  // namespace brenlow_3_1::dialog::backdrop
