// The intro without a window: frames follow the sound's clock (or the frame clock before the
// sound plays), pictures are replaced in place, keys and clicks skip, and a video that cannot be
// played is skipped with a warning. Also the feathering of the frames' soft copy.
#include "app/intro.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#include "app/look.hpp"
#include "app/screen.hpp"
#include "dialog_rig.hpp"
#include "engine/input.hpp"
#include "engine/platform.hpp"
#include "support/cpu_time.hpp"
#include "support/jpeg_writer.hpp"
#include "support/media_writer.hpp"
#include "support/scratch.hpp"
#include "support/sks_writer.hpp"

namespace brenlow_3_1::intro {
namespace intro_tests {

using dialog::testing::LogCapture;

TEST(FeatherEdges, AFourPixelWidePictureFadesToOneAndThreeSixteenths) {
    const engine::Image picture = engine::Image::filled(4, 2, {10, 20, 30, 160});
    const engine::Image out = look::feather_edges(picture);
    const std::uint8_t want[] = {10, 30, 30, 10};
    for (std::uint32_t y = 0; y < 2; ++y) {
        for (std::uint32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(out.pixel(x, y), (engine::Rgba{10, 20, 30, want[x]})) << x << "," << y;
        }
    }
    EXPECT_EQ(picture.pixel(0, 0).a, 160);  // the input is not changed
}

TEST(FeatherEdges, EightColumnsEachSideOfAWidePicture) {
    const engine::Image out = look::feather_edges(engine::Image::filled(20, 1, {0, 0, 0, 255}));
    // alpha · (i + 0.5) / 8, cut to a whole number.
    const std::uint8_t edge[] = {15, 47, 79, 111, 143, 175, 207, 239};
    for (std::uint32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(out.pixel(i, 0).a, edge[i]) << i;
        EXPECT_EQ(out.pixel(19 - i, 0).a, edge[i]) << 19 - i;
    }
    for (std::uint32_t x = 8; x < 12; ++x) EXPECT_EQ(out.pixel(x, 0).a, 255) << x;

    const engine::Image narrow = engine::Image::filled(1, 3, {1, 2, 3, 200});
    EXPECT_EQ(look::feather_edges(narrow).pixels, narrow.pixels);
    EXPECT_TRUE(look::feather_edges(engine::Image{5, 0, {}}).pixels.empty());
}

TEST(FrameAt, RoundsDownAndSaturates) {
    struct Case {
        std::uint32_t fps;
        double t;
        std::uint64_t want;
    };
    const Case cases[] = {
        {10, 0.0, 0},
        {10, 0.099, 0},
        {10, 0.35, 3},
        {15, 2.0, 30},
        {10, -3.0, 0},
        {10, std::numeric_limits<double>::quiet_NaN(), 0},
        {30, 1e300, std::numeric_limits<std::uint64_t>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(frame_at(c.fps, c.t), c.want) << c.fps << " × " << c.t;
}

qz::sks::SkVideo parsed(const std::vector<std::uint8_t>& bytes) {
    auto video = qz::sks::SkVideo::parse(bytes);
    EXPECT_TRUE(video) << video.error().message;
    return std::move(*video);
}

TEST(DecodeFrame, APictureOfTheVideosSizeOrAnError) {
    qz::testkit::SkVideoPlan plan;
    plan.width = 16;
    plan.height = 8;
    plan.frames.push_back({qz::testkit::flat_jpeg(16, 8, {{1, 1, 1, 0}}, {90}), {}});
    plan.frames.push_back({qz::testkit::flat_jpeg(8, 8, {{1, 1, 1, 0}}, {90}), {}});
    plan.frames.push_back({{0xFF, 0xD8, 0x00, 0x01}, {}});
    const auto video = parsed(qz::testkit::write_sks(plan));

    const auto good = decode_frame(video, 0);
    ASSERT_TRUE(good) << good.error().message;
    EXPECT_EQ(good->width, 16u);
    EXPECT_EQ(good->height, 8u);
    EXPECT_EQ(good->pixel(5, 3), (engine::Rgba{90, 90, 90, 255}));

    const auto small = decode_frame(video, 1);
    ASSERT_FALSE(small);
    EXPECT_EQ(small.error().message, "frame is 8×8, not 16×8");
    EXPECT_FALSE(decode_frame(video, 2));
}

// A forged frame of a megabyte costs up to some 3 plain passes over its bytes, not the thousands
// that a scan decoder driven by its damaged counts could spend.
// The sanitizers slow the library code far more than the plain pass: there it costs up to
// some 28 passes.
constexpr double kIntroForgedFramePasses = 150;

TEST(DecodeFrame, ForgedMegabyteFramesCostLittle) {
    // A frame header of two megapixels without an end marker: a megabyte of scan data follows.
    const std::vector<std::uint8_t> header = qz::testkit::flat_jpeg(2048, 1024, {{1, 1, 1, 0}}, {90});
    std::vector<std::uint8_t> junk_tail(1u << 20, 0x5A);
    std::copy(header.begin(), header.end() - 2, junk_tail.begin());
    std::vector<std::uint8_t> noise(1u << 20);
    std::uint32_t x = 7;
    for (auto& b : noise) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    noise[0] = 0xFF;
    noise[1] = 0xD8;
    for (const auto* frame : {&junk_tail, &noise}) {
        qz::testkit::SkVideoPlan plan;
        plan.width = 640;
        plan.height = 480;
        plan.frames.push_back({*frame, {}});
        const auto video = parsed(qz::testkit::write_sks(plan));
        const double passes = qz::testkit::cost_ratio_to_plain_pass(*frame, [&] { (void)decode_frame(video, 0); });
        EXPECT_LT(passes, kIntroForgedFramePasses);
    }
}

// Frames of 64 × 48 at 10 per second: frame i is plain grey of levels[i].
struct IntroRig {
    qz::testkit::ScratchDir dir;
    engine::App app;
    LogCapture log{"brenlow_3_1::intro"};
    bool audio = false;

    explicit IntroRig(std::optional<std::vector<std::uint8_t>> video, bool with_audio = false) {
        if (video) dir.write("videos/Intro.sks", *video);
        app.insert_resource(engine::Input{});
        if (with_audio) {
            app.add_plugins(engine::audio_plugin());
            audio = app.world().resource<engine::AudioOutput>()->audio != nullptr;
        }
        app.insert_resource(GameDir{dir.path()});
        app.init_state(Screen::intro());
        app.add_plugins(look::plugin);
        app.add_plugins(plugin);
    }

    engine::World& world() { return app.world(); }
    const Intro* intro() { return world().resource<Intro>(); }
    Screen screen() { return world().resource<engine::State<Screen>>()->current; }
    std::optional<Screen> next() { return world().resource<engine::NextState<Screen>>()->pending; }
    const engine::Image& image(engine::Handle<engine::ImageAsset> h) {
        return world().resource<engine::RenderAssets>()->images.get(h)->image;
    }
    // The grey level of the frame on screen, as the classic layer's picture shows it.
    int level() { return image(intro()->picture).pixel(10, 10).r; }
    engine::ButtonInput<engine::PhysicalKey>& keys() { return world().resource_mut<engine::Input>()->keys; }
    void frame(double dt) {
        app.update(dt);
        world().resource_mut<engine::Input>()->next_frame();
    }
    // Frames of no length until the frame being decoded is shown (or the intro is over).
    void settle() {
        const auto start = std::chrono::steady_clock::now();
        while (intro() != nullptr && intro()->decoding.valid() &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame(0.0);
        }
    }
};

std::vector<std::uint8_t> three_frames(std::vector<std::uint8_t> levels = {40, 120, 200}) {
    qz::testkit::IntroPlan plan;
    plan.levels = std::move(levels);
    return qz::testkit::intro_video(plan);
}

TEST(Intro, WithoutSoundTheFramesFollowTheFrameClock) {
    IntroRig rig(three_frames());
    rig.frame(0.0);
    ASSERT_NE(rig.intro(), nullptr);
    EXPECT_EQ(rig.level(), 40);
    const std::uint64_t revision = rig.world().resource<engine::RenderAssets>()->images.get(rig.intro()->picture)->revision;
    rig.frame(0.05);
    EXPECT_EQ(rig.intro()->current, 0u);
    rig.frame(0.1);  // 0.15 s: frame 1
    rig.settle();
    EXPECT_EQ(rig.intro()->current, 1u);
    EXPECT_EQ(rig.level(), 120);
    // Replaced in place, under the same handles.
    EXPECT_GT(rig.world().resource<engine::RenderAssets>()->images.get(rig.intro()->picture)->revision, revision);
    EXPECT_EQ(rig.image(rig.intro()->thumbnail).pixel(3, 3), (engine::Rgba{120, 120, 120, 255}));
    EXPECT_EQ(rig.image(rig.intro()->feathered).pixel(0, 5).a, 15);
    EXPECT_EQ(rig.image(rig.intro()->feathered).pixel(30, 5), (engine::Rgba{120, 120, 120, 255}));
    rig.frame(0.1);
    rig.settle();
    EXPECT_EQ(rig.level(), 200);
    EXPECT_FALSE(rig.next());
    rig.frame(0.1);  // 0.35 s: past the last frame
    EXPECT_EQ(rig.next(), Screen::starting());
    rig.frame(0.0);
    EXPECT_EQ(rig.screen(), Screen::starting());
    EXPECT_EQ(rig.intro(), nullptr);
    EXPECT_EQ(rig.world().resource<engine::RenderAssets>()->images.size(), 0u);
    EXPECT_TRUE(rig.world().with<look::ClassicLayer>().empty());
    EXPECT_TRUE(rig.log.lines().empty());
}

TEST(Intro, TheSoundIsTheClockOnceItPlays) {
    // Two frames a second, so frame 2 is on screen for half a second of sound.
    qz::testkit::IntroPlan plan;
    plan.frames_per_second = 2;
    plan.sound_per_frame = 0.5;
    IntroRig rig(qz::testkit::intro_video(plan), true);
    if (!rig.audio) GTEST_SKIP() << "no audio output";
    rig.frame(0.0);
    ASSERT_NE(rig.intro(), nullptr);
    const auto tracks = rig.world().with<Soundtrack>();
    ASSERT_EQ(tracks.size(), 1u);
    // The frame clock stands still; the sound moves on in real time.
    const auto start = std::chrono::steady_clock::now();
    while (rig.intro() != nullptr && rig.intro()->current < 2 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        rig.frame(0.0);
    }
    rig.settle();
    ASSERT_NE(rig.intro(), nullptr);
    EXPECT_EQ(rig.intro()->elapsed, 0.0);
    EXPECT_EQ(rig.intro()->current, 2u);
    EXPECT_EQ(rig.level(), 200);
}

TEST(Intro, TheVideoIsFoundInAnyCase) {
    IntroRig rig(std::nullopt);
    rig.dir.write("VIDEOS/intro.SKS", three_frames());
    rig.frame(0.0);
    ASSERT_NE(rig.intro(), nullptr);
    EXPECT_EQ(rig.level(), 40);
    EXPECT_TRUE(rig.log.lines().empty());
}

TEST(Intro, F9SwitchesTheLookAndOtherKeysOrAClickSkip) {
    {
        IntroRig rig(three_frames());
        rig.frame(0.0);
        rig.keys().press(engine::PhysicalKey::F9);
        rig.frame(0.01);
        EXPECT_FALSE(rig.next());
        EXPECT_TRUE(rig.world().resource<look::Look>()->remastered);
        // Held from an earlier frame: still no skip.
        rig.frame(0.01);
        EXPECT_FALSE(rig.next());
    }
    for (const engine::PhysicalKey key : {engine::PhysicalKey::Escape, engine::PhysicalKey::Space, engine::PhysicalKey::A}) {
        IntroRig rig(three_frames());
        rig.frame(0.0);
        rig.keys().press(key);
        rig.frame(0.01);
        EXPECT_EQ(rig.next(), Screen::starting()) << static_cast<int>(key);
    }
    IntroRig rig(three_frames());
    rig.frame(0.0);
    rig.world().resource_mut<engine::Input>()->mouse.press(engine::MouseButton::Left);
    rig.frame(0.01);
    EXPECT_EQ(rig.next(), Screen::starting());
}

TEST(Intro, AVideoThatCannotBePlayedIsSkippedWithAWarning) {
    qz::testkit::SkVideoPlan wrong_size;
    wrong_size.width = 64;
    wrong_size.height = 48;
    wrong_size.frames.push_back({qz::testkit::flat_jpeg(32, 48, {{1, 1, 1, 0}}, {90}), {}});
    struct Case {
        std::optional<std::vector<std::uint8_t>> video;
        std::string error;  // empty: any text
    };
    const std::vector<Case> cases = {
        {std::nullopt, ""},
        {std::vector<std::uint8_t>{'S', 'K', '0', '9', 0, 0, 0, 0}, ""},
        {qz::testkit::write_sks(wrong_size), "frame is 32×48, not 64×48"},
    };
    for (const Case& c : cases) {
        IntroRig rig(c.video);
        rig.frame(0.0);
        // The request is taken in the same frame: the intro's enter step runs before the moves.
        EXPECT_EQ(rig.intro(), nullptr);
        EXPECT_EQ(rig.screen(), Screen::starting());
        EXPECT_TRUE(rig.world().with<look::ClassicLayer>().empty());
        ASSERT_EQ(rig.log.lines().size(), 1u);
        const std::string prefix = "warning: " + (rig.dir.path() / "videos" / "Intro.sks").string() + ": ";
        const std::string& line = rig.log.lines()[0];
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
        EXPECT_TRUE(line.ends_with("; skipping the intro")) << line;
        EXPECT_EQ(line.find("Intro.sks", prefix.size()), std::string::npos) << line;  // named once
        if (!c.error.empty()) {
            EXPECT_EQ(line, prefix + c.error + "; skipping the intro");
        }
    }
}

TEST(Intro, ABadLaterFrameKeepsThePreviousPictureAndWarnsOnce) {
    qz::testkit::IntroPlan plan;
    auto bytes = qz::testkit::intro_video(plan);
    // Frame 1's picture loses its start marker.
    auto video = parsed(bytes);
    bytes[video.frames[1].start + 1] = 0x00;
    IntroRig rig(bytes);
    rig.frame(0.0);
    rig.frame(0.12);
    rig.settle();
    rig.frame(0.02);
    rig.settle();
    EXPECT_EQ(rig.intro()->current, 1u);
    EXPECT_EQ(rig.level(), 40);
    ASSERT_EQ(rig.log.lines().size(), 1u);
    EXPECT_EQ(rig.log.lines()[0].rfind("warning: intro frame 1: ", 0), 0u) << rig.log.lines()[0];
    rig.frame(0.1);
    rig.settle();
    EXPECT_EQ(rig.level(), 200);
}

// The frame that a frame of the window finds due is decoded beside it, on the task pool: that
// frame of the window still shows the picture before, and the new one follows a few frames on.
// Frames that fall due while one is decoded are passed over.
TEST(Intro, FramesAreDecodedOffTheWindowsFrame) {
    IntroRig rig(three_frames());
    rig.frame(0.0);
    rig.frame(0.15);  // frame 1 falls due
    EXPECT_EQ(rig.level(), 40);
    rig.frame(0.1);  // frame 2 falls due while frame 1 may still be decoding
    const auto start = std::chrono::steady_clock::now();
    std::vector<int> shown;
    while (rig.level() != 200 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        rig.frame(0.0);
        if (shown.empty() || shown.back() != rig.level()) shown.push_back(rig.level());
    }
    EXPECT_EQ(shown.back(), 200);
    // Until frame 1 is decoded (on a busy machine that may take a while) the picture before stays;
    // then the pictures only move forward.
    std::size_t at = 0;
    while (at < shown.size() && shown[at] == 40) ++at;
    for (; at < shown.size(); ++at) EXPECT_TRUE(shown[at] == 120 || shown[at] == 200) << shown[at];
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_TRUE(rig.log.lines().empty());
}

}  // namespace
}  // namespace brenlow_3_1::intro
