// Audio playback of in-memory WAV sounds through SDL2_mixer: play once or looping at a volume,
// change the volume while playing, stop, and ask whether a sound has ended and where it is.
//
// The playback position is the amount of the sound that has been mixed into the output so far,
// counted by a channel effect that sees every block of the sound as the mixer takes it. It
// advances in whole device buffers (1024 frames) and does not depend on a wall clock, so it is
// the same with the dummy driver as with a sound card; it leads what is heard by at most the
// device's buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct Mix_Chunk;

namespace engine {

// A sound in the mixer's own format, made from a WAV file.
class Sound {
public:
    Sound() = default;
    Sound(Sound&& other) noexcept;
    Sound& operator=(Sound&& other) noexcept;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    // Freeing a sound stops every channel that plays it.
    ~Sound();

    // Length in seconds at the mixer's rate.
    double seconds() const;
    bool empty() const { return chunk_ == nullptr; }

private:
    friend class Audio;
    Mix_Chunk* chunk_ = nullptr;
    double bytes_per_second_ = 1.0;
};

struct PlaySettings {
    bool loop = false;
    float volume = 1.0f;  // linear, 0..1
};

// One playing instance of a sound. Stays valid after the sound ended (it then reports
// finished); a later sound on the same mixer channel does not take it over.
struct Playback {
    int channel = -1;
    std::uint64_t serial = 0;

    explicit operator bool() const { return channel >= 0; }
};

class Audio {
public:
    // Opens the audio device (44.1 kHz, 16-bit stereo). Only one `Audio` can be open at a
    // time, as SDL2_mixer is one global mixer.
    static std::unique_ptr<Audio> open(std::string& error);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Reads a WAV file from memory (a RIFF WAVE file of any encoding SDL understands) and
    // converts it for the mixer.
    std::optional<Sound> load_wav(std::span<const std::uint8_t> wav, std::string& error);

    // Starts a sound; empty when it cannot be played (an empty sound or no mixer channel).
    Playback play(const Sound& sound, PlaySettings settings);
    void set_volume(Playback p, float volume);
    // The volume in effect, in the mixer's steps of 1/128; empty for an unknown playback.
    std::optional<float> volume(Playback p) const;
    void stop(Playback p);
    // True once the sound has played to its end (never for a looping sound) or was stopped.
    bool finished(Playback p) const;
    // Seconds from the start of the sound (within the current round of a loop); empty when
    // the playback has finished.
    std::optional<double> position(Playback p) const;

private:
    Audio() = default;
    bool current(Playback p) const;
    double bytes_per_second_ = 1.0;
};

}  // namespace engine
