// Audio playback with SDL's dummy driver (the test environment sets SDL_AUDIODRIVER=dummy): the
// mixer runs at real-time pace without a sound card.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/audio.hpp"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, static_cast<std::uint16_t>(v));
    put16(b, static_cast<std::uint16_t>(v >> 16));
}

// A PCM WAV file, 16-bit mono: a square wave of the given amplitude and length.
std::vector<std::uint8_t> square_wav(int rate, double seconds, std::int16_t amplitude) {
    const auto frames = static_cast<std::uint32_t>(rate * seconds);
    std::vector<std::uint8_t> w;
    w.insert(w.end(), {'R', 'I', 'F', 'F'});
    put32(w, 36 + frames * 2);
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(w, 16);
    put16(w, 1);  // PCM
    put16(w, 1);  // mono
    put32(w, static_cast<std::uint32_t>(rate));
    put32(w, static_cast<std::uint32_t>(rate * 2));
    put16(w, 2);
    put16(w, 16);
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    put32(w, frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const bool high = (i / 50) % 2 == 0;
        put16(w, static_cast<std::uint16_t>(high ? amplitude : -amplitude));
    }
    return w;
}

// Largest sample of the last block the mixer produced.
std::atomic<int> last_peak{0};
void record_peak(void*, Uint8* stream, int len) {
    int peak = 0;
    for (int i = 0; i + 1 < len; i += 2) {
        const auto s = static_cast<std::int16_t>(static_cast<std::uint16_t>(stream[i] | (stream[i + 1] << 8)));
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    last_peak.store(peak);
}

template <typename F>
bool wait_for(F&& done, std::chrono::milliseconds limit = 3000ms) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return done();
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        audio = engine::Audio::open(error);
        if (!audio) GTEST_SKIP() << "no audio: " << error;
    }
    std::unique_ptr<engine::Audio> audio;
};

TEST_F(AudioTest, PlaysOnceReportsPositionAndEnds) {
    std::string error;
    auto sound = audio->load_wav(square_wav(22050, 0.25, 8000), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_NEAR(sound->seconds(), 0.25, 0.001);  // converted to 44.1 kHz stereo, same length

    const auto p = audio->play(*sound, {false, 1.0f});
    ASSERT_TRUE(p);
    EXPECT_FALSE(audio->finished(p));
    // The position moves forward while the sound plays and never passes its length.
    ASSERT_TRUE(wait_for([&] { return audio->position(p).value_or(0.0) > 0.05; }));
    const double seen = audio->position(p).value_or(0.0);
    EXPECT_LE(seen, 0.25);
    ASSERT_TRUE(wait_for([&] { return audio->finished(p); }));
    EXPECT_FALSE(audio->position(p).has_value());
}

TEST_F(AudioTest, LoopsUntilStoppedAndItsPositionWrapsAround) {
    std::string error;
    auto sound = audio->load_wav(square_wav(44100, 0.1, 8000), error);
    ASSERT_TRUE(sound) << error;
    const auto p = audio->play(*sound, {true, 0.5f});
    ASSERT_TRUE(p);

    // The wrap is waited for as an event: on a busy machine the mixer's thread may be late by
    // far more than the sound's length, and that says nothing of the looping. Every position
    // seen on the way stays inside the sound.
    double previous = 0.0;
    bool wrapped = false;
    const bool seen = wait_for(
        [&] {
            const auto pos = audio->position(p);
            EXPECT_TRUE(pos.has_value());
            if (!pos) return true;
            EXPECT_GE(*pos, 0.0);
            EXPECT_LT(*pos, 0.1);
            if (*pos < previous) wrapped = true;
            previous = *pos;
            return wrapped;
        },
        20000ms);
    EXPECT_TRUE(seen && wrapped);
    EXPECT_FALSE(audio->finished(p));
    audio->stop(p);
    EXPECT_TRUE(audio->finished(p));
}

TEST_F(AudioTest, VolumeChangesWhilePlaying) {
    std::string error;
    auto sound = audio->load_wav(square_wav(44100, 0.2, 16000), error);
    ASSERT_TRUE(sound) << error;
    Mix_SetPostMix(record_peak, nullptr);
    const auto p = audio->play(*sound, {true, 1.0f});
    ASSERT_TRUE(p);
    EXPECT_EQ(audio->volume(p), 1.0f);
    ASSERT_TRUE(wait_for([] { return last_peak.load() > 15000; }));

    audio->set_volume(p, 0.25f);
    EXPECT_EQ(audio->volume(p), 0.25f);
    // Blocks mixed after the change are a quarter as loud.
    ASSERT_TRUE(wait_for([] { return last_peak.load() > 3500 && last_peak.load() < 4500; }));
    EXPECT_FALSE(audio->finished(p));

    audio->set_volume(p, 0.0f);
    ASSERT_TRUE(wait_for([] { return last_peak.load() == 0; }));
    audio->stop(p);
    Mix_SetPostMix(nullptr, nullptr);
}

TEST_F(AudioTest, AnEndedPlaybackDoesNotControlTheNextSoundOnItsChannel) {
    std::string error;
    auto shorter = audio->load_wav(square_wav(44100, 0.05, 1000), error);
    ASSERT_TRUE(shorter) << error;
    const auto first = audio->play(*shorter, {false, 1.0f});
    ASSERT_TRUE(first);
    ASSERT_TRUE(wait_for([&] { return audio->finished(first); }));

    const auto second = audio->play(*shorter, {true, 1.0f});
    ASSERT_TRUE(second);
    EXPECT_EQ(second.channel, first.channel);  // the freed channel is taken again
    audio->stop(first);
    audio->set_volume(first, 0.0f);
    EXPECT_FALSE(audio->finished(second));
    EXPECT_EQ(audio->volume(second), 1.0f);
    EXPECT_TRUE(audio->finished(first));
    audio->stop(second);
}

TEST_F(AudioTest, ManySoundsAtOnceAndBrokenFiles) {
    std::string error;
    auto sound = audio->load_wav(square_wav(44100, 0.5, 100), error);
    ASSERT_TRUE(sound) << error;
    // More than the mixer's first set of channels: it grows.
    std::vector<engine::Playback> all;
    for (int i = 0; i < 40; ++i) all.push_back(audio->play(*sound, {true, 0.1f}));
    for (const auto& p : all) EXPECT_TRUE(p);
    for (const auto& p : all) audio->stop(p);

    const std::vector<std::uint8_t> junk{'R', 'I', 'F', 'F', 1, 2, 3};
    EXPECT_FALSE(audio->load_wav(junk, error));
    EXPECT_FALSE(error.empty());
    // Found by fuzzing: on these bytes the mixer failed without closing the memory reader it
    // had been given (a leak that the sanitizer build reports at exit). They are no WAV file.
    error.clear();
    EXPECT_FALSE(audio->load_wav(std::vector<std::uint8_t>{0, 0, 'R', 'I'}, error));
    EXPECT_EQ(error, "not a WAV file");
    // Other formats the mixer knows are not taken either.
    std::vector<std::uint8_t> ogg = {'O', 'g', 'g', 'S'};
    ogg.resize(64, 0);
    EXPECT_FALSE(audio->load_wav(ogg, error));
    EXPECT_EQ(error, "not a WAV file");
    EXPECT_FALSE(audio->play(engine::Sound{}, {}));
}

TEST_F(AudioTest, ChunkSizePastTheEndIsCutToTheBytesThere) {
    std::string error;
    // 8-bit stereo whose data chunk claims 2 GiB but holds 32 bytes (found by fuzzing: the
    // loader allocated the claimed size). It reads as the 16 frames that are there.
    std::vector<std::uint8_t> w = {'R', 'I', 'F', 'F'};
    put32(w, 0x444);
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(w, 16);
    put16(w, 1);
    put16(w, 2);
    put32(w, 44100);
    put32(w, 88200);
    put16(w, 2);
    put16(w, 8);
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    put32(w, 0x80808020u);
    w.resize(w.size() + 32, 0x80);
    auto sound = audio->load_wav(w, error);
    ASSERT_TRUE(sound) << error;
    EXPECT_GT(sound->seconds(), 0.0);
    EXPECT_LT(sound->seconds(), 0.001);
}

TEST_F(AudioTest, OnlyOneMixerAtATime) {
    std::string error;
    EXPECT_EQ(engine::Audio::open(error), nullptr);
    EXPECT_EQ(error, "audio is already open");
}

}  // namespace
