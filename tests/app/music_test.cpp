// The music player: the choice of the next track by mode with a fixed seed, the seconds of
// silence before a track, the requests of the shared state, and a decoded track that plays or a
// failure that turns the music off.
#include "app/music.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "app/screen.hpp"
#include "dialog_rig.hpp"
#include "engine/platform.hpp"
#include "qz_files/adpcm.hpp"
#include "support/media_writer.hpp"

namespace brenlow_3_1::music {
namespace music_tests {

using dialog::testing::DialogRig;
using dialog::testing::LogCapture;

// A fixed seed makes each test draw the same tracks in every run. It must not be 0, since xorshift
// never leaves 0.
MusicState seeded(MusicMode mode, std::uint64_t seed = 0x9E3779B97F4A7C15ull) {
    MusicState state;
    state.mode = mode;
    state.rng = seed;
    return state;
}

// A task that never finishes: a track "still decoding".
DecodeTask pending_task() {
    return DecodeTask(std::make_shared<engine::detail::TaskShared<qz::Result<std::vector<std::uint8_t>>>>());
}

TEST(MusicRng, XorshiftWithTheShifts13And7And17) {
    std::uint64_t x = 1;
    // By hand from 1: the shift by 13 gives 8193, the shift right by 7 adds 64 to make 8257, and
    // the shift by 17 adds 8257 * 131072, which makes 1082269761.
    EXPECT_EQ(next(x), 1082269761u);
    EXPECT_EQ(next(x), 1152992998833853505u);
    EXPECT_EQ(x, 1152992998833853505u);
    // A set lowest bit keeps the clock's seed from ever being 0.
    EXPECT_EQ(clock_seed() & 1u, 1u);
}

TEST(ChooseTrack, RandomNeverPlays2Or14NorRepeatsTheLastTrack) {
    MusicState state = seeded(MusicMode::random());
    std::map<int, int> counts;
    for (int i = 0; i < 4000; ++i) {
        const auto t = choose_track(state);
        ASSERT_TRUE(t);
        ASSERT_NE(*t, 2);
        ASSERT_NE(*t, 14);
        if (state.last) {
            ASSERT_NE(*t, *state.last);
        }
        // choose_track leaves `last` alone, or the comparison above would fail; the caller has to
        // record the track.
        state.last = *t;
        ++counts[*t];
    }
    // Sixteen tracks less 2 and 14: every other one must turn up.
    EXPECT_EQ(counts.size(), 14u);
    // 3 and 15 take the places of 2 and 14: about twice as often as the others.
    EXPECT_GT(counts[3], counts[4] * 3 / 2);
    EXPECT_GT(counts[15], counts[12] * 3 / 2);

    // With 3 as the last track, a drawn 2 also becomes 3. The repeat must therefore be checked
    // after the replacement; checked before, 2 would pass and 3 would play twice. Seeds start at 1
    // because 0 is no valid state.
    for (std::uint64_t seed = 1; seed < 400; ++seed) {
        MusicState after3 = seeded(MusicMode::random(), seed);
        after3.last = 3;
        const auto t = choose_track(after3);
        EXPECT_NE(*t, 3);
        EXPECT_NE(*t, 2);
    }
}

TEST(ChooseTrack, MoodPlaysAllSevenBeforeReshuffling) {
    const std::set<int> seven = {1, 4, 6, 7, 11, 13, 15};
    MusicState state = seeded(MusicMode::mood());
    std::set<std::vector<int>> orders;
    int fourteens = 0;
    for (int round = 0; round < 200; ++round) {
        std::vector<int> played;
        for (int i = 0; i < 7; ++i) {
            const auto t = choose_track(state);
            ASSERT_TRUE(t);
            // 14 is counted as the 15 it stands for, so that each round can be compared with the
            // same seven tracks.
            played.push_back(*t == 14 ? 15 : *t);
            fourteens += *t == 14;
        }
        EXPECT_EQ(std::set<int>(played.begin(), played.end()), seven) << "round " << round;
        // An index of 7 means the order is used up, and the next call shuffles before it picks.
        EXPECT_EQ(state.mood_index, 7u);
        orders.insert(played);
    }
    // Seven tracks have 5040 orders, so 200 honest shuffles hardly repeat; an order kept from
    // round to round would leave a single entry.
    EXPECT_GT(orders.size(), 100u);  // shuffled anew each time
    EXPECT_GT(fourteens, 20);        // 14 in the place of 15 about one time in five
    // 200 rounds with one chance in five give about 40, and the limits of 20 and 70 leave wide
    // room on both sides.
    EXPECT_LT(fourteens, 70);
}

TEST(ChooseTrack, PlaylistTakesTheNextTickedTrackAfterTheLast) {
    struct Case {
        std::uint32_t mask;
        std::optional<std::uint8_t> last;
        std::optional<std::uint8_t> want;
    };
    // Bit n stands for track n. The search starts after the last track, wraps from 15 to 0 and
    // tries the last track itself at the end. With 3 and 9 ticked, 9 leads over 10 to 15 and 0 to
    // 2 round to 3. An empty list gives no track and must not search for ever.
    const Case cases[] = {
        {0, std::nullopt, std::nullopt},
        {0, 4, std::nullopt},
        {1u << 5, std::nullopt, 5},
        {1u << 5, 5, 5},  // alone in the list: again after every pause
        {(1u << 3) | (1u << 9), std::nullopt, 3},
        {(1u << 3) | (1u << 9), 3, 9},
        {(1u << 3) | (1u << 9), 9, 3},
        {(1u << 3) | (1u << 9), 15, 3},
        {0xFFFF0000u, std::nullopt, std::nullopt},  // bits beyond the sixteen tracks count for nothing
    };
    for (const Case& c : cases) {
        MusicState state = seeded(MusicMode::playlist(c.mask));
        state.last = c.last;
        EXPECT_EQ(choose_track(state), c.want) << c.mask;
    }
}

// The music systems without a window: frames of a stated length.
struct MusicRig : DialogRig {
    // Members are built before the constructor's body runs, so lines from the first update on are
    // caught.
    LogCapture log{"brenlow_3_1::music"};

    explicit MusicRig(MusicState state) : DialogRig({}, {}) {
        app.insert_resource(std::move(state));
        // Listed in the order a track passes through them: a request or the end of the silence
        // puts a decoding task into the state, and play_decoded_track takes the finished one out.
        app.add_systems(engine::Schedule::Update, {apply_music_requests, choose_next_track, play_decoded_track});
        app.update(0.0);  // the first frame has no length of its own
    }
    MusicState& music() { return *world().resource_mut<MusicState>(); }
};

TEST(ChooseNextTrack, ATrackStartsOnTheSeventhWholeSecondWithoutMusic) {
    MusicState state = seeded(MusicMode::playlist(1));
    state.idle = 0;
    state.archive = "/nonexistent/music.cpr";
    MusicRig rig(std::move(state));
    // Thirteen halves are 6.5 seconds, so six whole seconds have passed and nothing may start yet;
    // the next half completes the seventh.
    for (int half = 1; half <= 13; ++half) {
        rig.app.update(0.5);
        ASSERT_FALSE(rig.music().task) << half << " half seconds";
    }
    // The task is chosen in the 14th half second and fails in the same frame or a later one.
    rig.app.update(0.5);
    // Mask 1 ticks only track 0. `last` is checked instead of the task because it outlives the
    // failure to open the archive.
    EXPECT_EQ(rig.music().last, 0);
}

TEST(ChooseNextTrack, SecondsWhileOffAreNotCounted) {
    MusicState state = seeded(MusicMode::off());
    state.idle = 0;
    MusicRig rig(std::move(state));
    for (int i = 0; i < 20; ++i) rig.app.update(1.0);
    rig.music().mode = MusicMode::playlist(1u << 7);
    // Had the 20 seconds in mode off been counted, a track would start in the first of these
    // frames.
    for (int i = 0; i < 6; ++i) rig.app.update(1.0);
    EXPECT_FALSE(rig.music().last);
    rig.app.update(1.0);
    EXPECT_EQ(rig.music().last, 7);
}

TEST(ChooseNextTrack, APlayingTrackResetsTheSilence) {
    MusicState state = seeded(MusicMode::playlist(1));
    MusicRig rig(std::move(state));
    const engine::Entity playing = rig.world().spawn();
    rig.world().insert(playing, Playing{});
    // Thirty seconds are over four times the silence needed. The count must also be back at 0, so
    // that the pause after a track has its full length.
    for (int i = 0; i < 30; ++i) rig.app.update(1.0);
    EXPECT_FALSE(rig.music().last);
    EXPECT_EQ(rig.music().idle, 0u);
}

// The mode is off on purpose: an explicit request plays all the same.
TEST(ApplyMusicRequests, ARequestedTrackStopsTheCurrentOneAndDecodes) {
    MusicRig rig(seeded(MusicMode::off()));
    const engine::Entity playing = rig.world().spawn();
    rig.world().insert(playing, Playing{});
    // The guard lives only for this statement. Kept until the update, it would hold the request
    // back, as a later test shows.
    rig.state->lock()->music_play = 12;
    rig.app.update(0.0);
    EXPECT_FALSE(rig.world().alive(playing));
    EXPECT_EQ(rig.music().last, 12);
    EXPECT_FALSE(rig.state->lock()->music_play);
}

TEST(ApplyMusicRequests, ARequestWhileATrackDecodesIsLost) {
    MusicState state = seeded(MusicMode::mood());
    state.last = 4;
    // The unfinished task stays in the state through the frame, so the request meets a decoder
    // that is busy.
    state.task = pending_task();
    MusicRig rig(std::move(state));
    rig.state->lock()->music_play = 9;
    rig.app.update(0.0);
    EXPECT_EQ(rig.music().last, 4);
    // The request is cleared although nothing came of it: it is dropped, not kept for when the
    // decoder is free.
    EXPECT_FALSE(rig.state->lock()->music_play);
    EXPECT_TRUE(rig.music().task);
}

TEST(ApplyMusicRequests, RequestsWaitWhileTheGameCycleHoldsTheLock) {
    MusicRig rig(seeded(MusicMode::mood()));
    rig.state->lock()->music_settings = qz::MusicSettings{1, 0, 0};
    {
        auto held = rig.state->lock();
        rig.app.update(0.0);  // must not block
        EXPECT_EQ(rig.music().mode, MusicMode::mood());
        // Read through `held`, because this thread already owns the lock.
        EXPECT_TRUE(held->music_settings);
    }
    // The lock is free again, and the same request, left in place, takes effect one frame later.
    rig.app.update(0.0);
    EXPECT_EQ(rig.music().mode, MusicMode::random());
    EXPECT_FALSE(rig.state->lock()->music_settings);
}

TEST(ApplyMusicRequests, NewSettingsSwitchModeAndSoundEffects) {
    struct Case {
        qz::MusicSettings settings;
        MusicMode mode;
        bool sounds;
        bool stops;
    };
    // The settings are mode, sounds and playlist mask; 0x24 ticks tracks 2 and 5. Only mode off
    // stops the playing track, the other modes let it end. An unknown mode such as 8 counts as
    // mood, as it does in the settings file.
    const Case cases[] = {
        {{0, 1, 0}, MusicMode::off(), true, true},
        {{1, 0, 0}, MusicMode::random(), false, false},
        {{2, 1, 0}, MusicMode::mood(), true, false},
        {{3, 1, 0x24}, MusicMode::playlist(0x24), true, false},
        {{8, 0, 0}, MusicMode::mood(), false, false},
    };
    for (const Case& c : cases) {
        MusicState state = seeded(MusicMode::random());
        state.last = 6;
        MusicRig rig(std::move(state));
        const engine::Entity playing = rig.world().spawn();
        rig.world().insert(playing, Playing{});
        rig.state->lock()->music_settings = c.settings;
        rig.app.update(0.0);
        EXPECT_EQ(rig.music().mode, c.mode) << c.settings.mode;
        ASSERT_NE(rig.world().resource<SoundEffects>(), nullptr);
        EXPECT_EQ(rig.world().resource<SoundEffects>()->on, c.sounds) << c.settings.mode;
        EXPECT_EQ(rig.world().alive(playing), !c.stops) << c.settings.mode;
        // The last track survives a change of mode, so the next choice can still avoid repeating
        // it.
        EXPECT_EQ(rig.music().last, 6);
        EXPECT_EQ(rig.log.lines().back(), "info: music: " + c.mode.debug());
    }
}

// Polls until the decoding task has been taken, at most a few seconds.
void until_decoded(MusicRig& rig) {
    // At most 500 waits of 5 ms, 2.5 seconds in all. The frames have no length, so the waiting
    // adds nothing to the seconds of silence.
    for (int i = 0; i < 500 && rig.music().task; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rig.app.update(0.0);
    }
    ASSERT_FALSE(rig.music().task);
}

TEST(PlayDecodedTrack, AFailureTurnsTheMusicOff) {
    qz::testkit::ScratchDir dir;
    // The entry is found, but its three bytes are too short for a RIFF header: decoding fails, not
    // the archive.
    dir.write("Data/music.cpr", qz::testkit::music_archive({{"1987.wav", {1, 2, 3}}}));
    MusicState state = seeded(MusicMode::random());
    state.archive = dir.path() / "Data/music.cpr";
    MusicRig rig(std::move(state));
    rig.state->lock()->music_play = 0;
    rig.app.update(0.0);
    until_decoded(rig);
    // Off, so that a broken archive is not tried again after every pause.
    EXPECT_EQ(rig.music().mode, MusicMode::off());
    EXPECT_EQ(rig.log.lines().back(), "warning: music: 1987: not a WAV file; no music");
    EXPECT_TRUE(rig.world().with<Playing>().empty());
}

TEST(PlayDecodedTrack, ADecodedTrackPlaysOnceAtSixTenths) {
    qz::testkit::ScratchDir dir;
    dir.write("Data/music.cpr", qz::testkit::music_archive({{"qyback.wav", qz::testkit::music_track(4000, 22050)}}));
    MusicState state = seeded(MusicMode::mood());
    state.archive = dir.path() / "Data/music.cpr";
    MusicRig rig(std::move(state));
    rig.app.add_plugins(engine::audio_plugin());
    // A machine without a sound device cannot play the track, so the test is skipped there and
    // does not fail.
    if (rig.world().resource<engine::AudioOutput>()->audio == nullptr) GTEST_SKIP() << "no audio output";
    rig.state->lock()->music_play = 1;
    rig.app.update(0.0);
    until_decoded(rig);
    const auto playing = rig.world().with<Playing>();
    ASSERT_EQ(playing.size(), 1u);
    const auto* player = rig.world().get<engine::AudioPlayer>(playing[0]);
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->settings.volume, 0.6f);
    EXPECT_FALSE(player->settings.loop);
    // The entity goes when the sound ends. As long as it is there with its Playing, the silence is
    // not counted and no next track comes.
    EXPECT_TRUE(player->despawn_at_end);
    EXPECT_EQ(rig.log.lines().back(), "info: music: qyback");
    EXPECT_EQ(rig.music().mode, MusicMode::mood());

    // The next track's sound replaces this one's: one track's sound is kept at a time.
    rig.state->lock()->music_play = 1;
    rig.app.update(0.0);
    until_decoded(rig);
    // Asking for track 1 again decodes it anew; without the replacement two sounds would be stored
    // here.
    EXPECT_EQ(rig.world().resource<engine::Assets<engine::Sound>>()->size(), 1u);
}

// The installation's names come in any case: the settings file and the archive are found as the
// game directory writes them.
TEST(LoadMusicSettings, FindsTheSettingsAndTheArchiveInAnyCase) {
    qz::testkit::ScratchDir dir;
    // Four bytes are enough for mode 1 and sounds off. Both differ from the defaults, so the
    // checks below prove that this file was read.
    dir.write("MUSIK.CFG", std::vector<std::uint8_t>{1, 0, 0, 0});
    const auto archive = dir.write("data/MUSIC.CPR", qz::testkit::music_archive({{"1987.wav", {1, 2, 3}}}));
    engine::App app;
    // The directory must be in place before the first update, which runs the startup system that
    // looks for the files.
    app.insert_resource(GameDir{dir.path()});
    app.add_systems(engine::Schedule::Startup, load_music_settings);
    app.update(0.0);
    const auto* music = app.world().resource<MusicState>();
    ASSERT_NE(music, nullptr);
    // The path keeps the spelling found on disk, not the one the program asks for.
    EXPECT_EQ(music->archive, archive);
    EXPECT_EQ(music->mode, MusicMode::random());
    EXPECT_FALSE(app.world().resource<SoundEffects>()->on);
}

}  // namespace
}  // namespace brenlow_3_1::music
