// The ambient loops follow the top screen's wish list: started once, their volume kept up to
// date, stopped when no longer wanted or when sound effects are off, started once the audio
// output is there, and a file that cannot be read warned about once.
#include "app/dialog/ambience.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/music.hpp"
#include "dialog_rig.hpp"
#include "engine/platform.hpp"
#include "qz_files/adpcm.hpp"
#include "support/dialog_builder.hpp"

namespace brenlow_3_1::dialog::ambience {
namespace ambience_tests {

using testing::DialogRig;
using testing::LogCapture;

// One dialog with a single button is enough here: the tests write the wish into its view directly,
// so the dialog only has to be open.
qz::rch::DialogMap grounds() {
    qz::rch::DialogMap map;
    map[466] = qz::testkit::DialogBuilder("Gelaende").button(1).build();
    return map;
}

// 2000 samples at 22050 Hz last about 0.09 s. The constant value 100 has no meaning to the tests,
// which look at playbacks and volumes and not at the sound itself.
std::vector<std::uint8_t> short_wav() {
    const std::vector<std::int16_t> samples(2000, 100);
    return qz::adpcm::pcm_wav(samples, 22050);
}

// A rig with the audio plugin, two wave files on disk, dialog 466 open and sync_ambience run in
// each update. A test sets a wish, runs a frame and reads the result through loops().
struct AmbienceRig : DialogRig {
    LogCapture log{"brenlow_3_1::dialog::ambience"};
    bool audio = false;

    AmbienceRig() : DialogRig(grounds(), {{466}}) {
        app.add_plugins(engine::audio_plugin());
        // Read once, right after the plugin is added. It tells whether this machine gave an output
        // at all and does not follow later changes, such as a test taking the output away for a
        // while.
        audio = world().resource<engine::AudioOutput>()->audio != nullptr;
        dir.write("waves/leute.wav", short_wav());
        dir.write("waves/strasse.wav", short_wav());
        open(466);
        app.add_systems(engine::Schedule::Update, sync_ambience);
    }

    // Replaces the whole list, so a loop left out of the new one counts as no longer wanted.
    // Nothing happens until the next update runs the system.
    void wish(std::vector<std::pair<std::string, std::uint8_t>> loops) { view().ambient_loops = std::move(loops); }

    // The loops playing: path → (entity, volume in effect).
    std::map<std::string, std::pair<engine::Entity, float>> loops() {
        std::map<std::string, std::pair<engine::Entity, float>> out;
        const auto& audio_out = *world().resource<engine::AudioOutput>();
        for (const engine::Entity e : world().with<Ambience>()) {
            const auto* sink = world().get<engine::AudioSink>(e);
            // The -1 marks an entity without a sink or a playback without a volume. It lies far
            // outside the tolerance of every expected volume, so such a loop fails the comparison
            // instead of passing unnoticed.
            const float volume = sink != nullptr ? audio_out.audio->volume(sink->playback).value_or(-1.0f) : -1.0f;
            // The key is the path as the component holds it. Two entities with the same path would
            // fall into one entry, so the size counts different paths, not entities.
            out[world().get<Ambience>(e)->path] = {e, volume};
        }
        return out;
    }
};

// GTEST_SKIP returns from the function it stands in, so this has to be a macro used in the test
// body itself; in a helper function it would leave only the helper.
#define AUDIO_OR_SKIP(rig) \
    if (!(rig).audio) GTEST_SKIP() << "no audio output"

TEST(SyncAmbience, StartsTheWantedLoopsLoopingAtTheirVolume) {
    AmbienceRig rig;
    AUDIO_OR_SKIP(rig);
    // Volumes are wished in percent, so 50 becomes 0.5. The first path differs in case from the
    // file on disk and must still be found, while the component keeps the spelling of the wish.
    rig.wish({{"WAVES/Leute.WAV", 50}, {"waves/strasse.wav", 100}});
    rig.app.update(0.0);
    const auto loops = rig.loops();
    ASSERT_EQ(loops.size(), 2u);
    const auto* player = rig.world().get<engine::AudioPlayer>(loops.at("WAVES/Leute.WAV").first);
    EXPECT_TRUE(player->settings.loop);
    EXPECT_FLOAT_EQ(player->settings.volume, 0.5f);
    // The volume asked of the output may be off by 1/128, unlike the one in the settings above,
    // which must match as a float.
    EXPECT_NEAR(loops.at("WAVES/Leute.WAV").second, 0.5f, 1.0f / 128);
    EXPECT_NEAR(loops.at("waves/strasse.wav").second, 1.0f, 1.0f / 128);
    EXPECT_TRUE(rig.log.lines().empty());
}

TEST(SyncAmbience, AChangeOfVolumeKeepsThePlayback) {
    AmbienceRig rig;
    AUDIO_OR_SKIP(rig);
    rig.wish({{"waves/leute.wav", 80}});
    rig.app.update(0.0);
    const auto before = rig.loops().at("waves/leute.wav");
    // Copied before the second wish, so that the comparison below is with the old playback and not
    // with whatever the sink holds by then.
    const auto playback = rig.world().get<engine::AudioSink>(before.first)->playback;
    rig.wish({{"waves/leute.wav", 20}});
    rig.app.update(0.0);
    const auto after = rig.loops();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.at("waves/leute.wav").first, before.first);
    const auto* sink = rig.world().get<engine::AudioSink>(before.first);
    // The same entity alone would not prove it, as a new playback could have been started on it.
    // The equal serial shows that the sound went on without a restart.
    EXPECT_EQ(sink->playback.serial, playback.serial);
    EXPECT_NEAR(after.at("waves/leute.wav").second, 0.2f, 1.0f / 128);
}

// A frame whose wish is the one already in effect has nothing to do: the loops are not gone
// through again (a volume the playback holds stays as it is) until the wish changes.
TEST(SyncAmbience, AnUnchangedWishLeavesThePlayingLoopsAlone) {
    AmbienceRig rig;
    AUDIO_OR_SKIP(rig);
    rig.wish({{"waves/leute.wav", 80}, {"waves/strasse.wav", 40}});
    rig.app.update(0.0);
    const auto before = rig.loops();
    ASSERT_EQ(before.size(), 2u);
    auto& audio = *rig.world().resource_mut<engine::AudioOutput>()->audio;
    // Sets a volume that no wish asked for. Had the system gone through the loops again, it would
    // have put back 0.8; finding 0.3 after three frames shows that it did not.
    audio.set_volume(rig.world().get<engine::AudioSink>(before.at("waves/leute.wav").first)->playback, 0.3f);
    for (int i = 0; i < 3; ++i) rig.app.update(0.0);
    EXPECT_NEAR(rig.loops().at("waves/leute.wav").second, 0.3f, 1.0f / 128);
    EXPECT_EQ(rig.loops().at("waves/strasse.wav").first, before.at("waves/strasse.wav").first);

    // Only one of the two entries differs, yet that makes the wish a new one: the 0.3 set by hand
    // gives way to 0.5, on the same entity.
    rig.wish({{"waves/leute.wav", 50}, {"waves/strasse.wav", 40}});
    rig.app.update(0.0);
    EXPECT_NEAR(rig.loops().at("waves/leute.wav").second, 0.5f, 1.0f / 128);
    EXPECT_EQ(rig.loops().at("waves/leute.wav").first, before.at("waves/leute.wav").first);
}

TEST(SyncAmbience, AnEmptyWishStopsAll) {
    AmbienceRig rig;
    AUDIO_OR_SKIP(rig);
    rig.wish({{"waves/leute.wav", 80}, {"waves/strasse.wav", 30}});
    rig.app.update(0.0);
    const auto playing = rig.loops();
    rig.wish({{"waves/strasse.wav", 30}});
    rig.app.update(0.0);
    EXPECT_FALSE(rig.world().alive(playing.at("waves/leute.wav").first));
    EXPECT_TRUE(rig.world().alive(playing.at("waves/strasse.wav").first));
    // The handle is copied while the entity still lives, because its sink can no longer be looked
    // up once the loop is stopped.
    const auto street = rig.world().get<engine::AudioSink>(playing.at("waves/strasse.wav").first)->playback;
    rig.wish({});
    rig.app.update(0.0);
    EXPECT_TRUE(rig.loops().empty());
    // A missing entity does not prove silence, so the output itself is asked whether the playback
    // has ended.
    EXPECT_TRUE(rig.world().resource<engine::AudioOutput>()->audio->finished(street));
}

TEST(SyncAmbience, SoundEffectsOffStopAllAndOnRestartFromTheCache) {
    AmbienceRig rig;
    AUDIO_OR_SKIP(rig);
    rig.wish({{"waves/leute.wav", 60}});
    rig.app.update(0.0);
    ASSERT_EQ(rig.loops().size(), 1u);
    // The wish stays the same in this test. The switch alone must stop the loop and later start it
    // again, although an unchanged wish otherwise gives the system nothing to do.
    rig.app.insert_resource(music::SoundEffects{false});
    rig.app.update(0.0);
    EXPECT_TRUE(rig.loops().empty());
    // The file is gone: the loop comes back from the cache all the same.
    std::filesystem::remove(rig.dir.path() / "waves/leute.wav");
    rig.app.insert_resource(music::SoundEffects{true});
    rig.app.update(0.0);
    EXPECT_EQ(rig.loops().size(), 1u);
    EXPECT_TRUE(rig.log.lines().empty());
}

TEST(SyncAmbience, AWishMadeWhileTheOutputIsAbsentPlaysOnceItIsThere) {
    AmbienceRig rig;
    AUDIO_OR_SKIP(rig);
    // Moving the pointer out leaves the resource in place with a null output, and keeps the output
    // itself alive so that the same one can be put back below.
    std::unique_ptr<engine::Audio> away = std::move(rig.world().resource_mut<engine::AudioOutput>()->audio);
    rig.wish({{"waves/leute.wav", 60}});
    for (int i = 0; i < 3; ++i) rig.app.update(0.0);
    EXPECT_TRUE(rig.world().with<Ambience>().empty());
    rig.world().resource_mut<engine::AudioOutput>()->audio = std::move(away);
    rig.app.update(0.0);
    const auto loops = rig.loops();
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_NEAR(loops.at("waves/leute.wav").second, 0.6f, 1.0f / 128);
    // The file was never at fault: nothing is warned about it.
    EXPECT_TRUE(rig.log.lines().empty());
}

TEST(SyncAmbience, AMissingFileWarnsOncePerRun) {
    AmbienceRig rig;
    AUDIO_OR_SKIP(rig);
    rig.wish({{"waves/kirche.wav", 40}, {"waves/leute.wav", 40}});
    // Five frames with the same missing file must give one warning in all, and the readable loop
    // beside it must play regardless.
    for (int i = 0; i < 5; ++i) rig.app.update(0.0);
    // The file appears later: it is not read again in this run.
    rig.dir.write("waves/kirche.wav", short_wav());
    rig.app.update(0.0);
    EXPECT_EQ(rig.loops().size(), 1u);
    ASSERT_EQ(rig.log.lines().size(), 1u);
    // rfind with position 0 tests only the start of the line. The reason after the path is left
    // open, so the test does not depend on its wording.
    EXPECT_EQ(rig.log.lines()[0].rfind("warning: waves/kirche.wav: ", 0), 0u) << rig.log.lines()[0];
}

}  // namespace
}  // namespace brenlow_3_1::dialog::ambience
