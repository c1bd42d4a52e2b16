#include "engine/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Bookkeeping per mixer channel, shared with the mixing thread through atomics. The mixer
// never has more channels than this.
constexpr int kMaxChannels = 256;
constexpr int kStartChannels = 32;

struct Channel {
    std::atomic<std::uint64_t> serial{0};  // the playback that owns the channel
    std::atomic<std::uint64_t> mixed{0};   // bytes of the sound taken by the mixer so far
    std::uint32_t length = 0;              // bytes of the sound
    bool loop = false;
};

std::array<Channel, kMaxChannels> channels;
std::uint64_t next_serial = 1;
bool audio_open = false;

std::uint32_t riff_u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void put_riff_u32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// SDL allocates a chunk's declared size before it reads the chunk, so a damaged header that
// declares gigabytes in a file of a few bytes would exhaust memory. The chunk that runs past the
// end of the bytes gets the size of what is left of it (as a cut-off file is read anyway), in a
// copy; a file whose chunks fit is passed on as it is (`fixed` stays empty).
void fit_riff_chunks(std::span<const std::uint8_t> wav, std::vector<std::uint8_t>& fixed) {
    if (wav.size() < 12) return;
    auto copy = [&]() -> std::uint8_t* {
        if (fixed.empty()) fixed.assign(wav.begin(), wav.end());
        return fixed.data();
    };
    if (riff_u32(wav.data() + 4) > wav.size() - 8) put_riff_u32(copy() + 4, static_cast<std::uint32_t>(wav.size() - 8));
    std::size_t at = 12;
    while (wav.size() - at >= 8) {
        const std::size_t left = wav.size() - at - 8;
        const std::uint32_t len = riff_u32(wav.data() + at + 4);
        if (len > left) {
            put_riff_u32(copy() + at + 4, static_cast<std::uint32_t>(left));
            break;
        }
        at += 8 + len + (len & 1);
        if (at > wav.size()) break;
    }
}

// Runs on the mixing thread for every block of the channel's sound; `len` is the number of
// bytes of the sound that block took.
void count_mixed(int chan, void* /*stream*/, int len, void* /*udata*/) {
    if (chan >= 0 && chan < kMaxChannels && len > 0) {
        channels[static_cast<std::size_t>(chan)].mixed.fetch_add(static_cast<std::uint64_t>(len),
                                                                 std::memory_order_relaxed);
    }
}

int mixer_volume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

Sound::Sound(Sound&& other) noexcept
    : chunk_(std::exchange(other.chunk_, nullptr)), bytes_per_second_(other.bytes_per_second_) {}

Sound& Sound::operator=(Sound&& other) noexcept {
    if (this != &other) {
        if (chunk_ != nullptr) Mix_FreeChunk(chunk_);
        chunk_ = std::exchange(other.chunk_, nullptr);
        bytes_per_second_ = other.bytes_per_second_;
    }
    return *this;
}

Sound::~Sound() {
    if (chunk_ != nullptr) Mix_FreeChunk(chunk_);
}

double Sound::seconds() const {
    return chunk_ == nullptr ? 0.0 : static_cast<double>(chunk_->alen) / bytes_per_second_;
}

std::unique_ptr<Audio> Audio::open(std::string& error) {
    if (audio_open) {
        error = "audio is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kStartChannels);
    std::unique_ptr<Audio> a(new Audio());
    int frequency = 0;
    int count = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &count);
    a->bytes_per_second_ = static_cast<double>(frequency) * count * (SDL_AUDIO_BITSIZE(format) / 8);
    if (!(a->bytes_per_second_ > 0.0)) a->bytes_per_second_ = 1.0;
    audio_open = true;
    return a;
}

Audio::~Audio() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_open = false;
}

std::optional<Sound> Audio::load_wav(std::span<const std::uint8_t> wav, std::string& error) {
    if (wav.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "sound too large";
        return std::nullopt;
    }
    // Only WAV files: the mixer would otherwise guess among every format it has a decoder for
    // (tracker modules, MP3, Ogg ...), none of which the game's sounds are.
    if (wav.size() < 12 || !std::equal(wav.begin(), wav.begin() + 4, "RIFF") ||
        !std::equal(wav.begin() + 8, wav.begin() + 12, "WAVE")) {
        error = "not a WAV file";
        return std::nullopt;
    }
    std::vector<std::uint8_t> fixed;
    fit_riff_chunks(wav, fixed);
    if (!fixed.empty()) wav = fixed;
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (rw == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // Closed here rather than by the mixer, which leaves it open on some of its error paths.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    if (chunk == nullptr) {
        error = Mix_GetError();
        return std::nullopt;
    }
    Sound s;
    s.chunk_ = chunk;
    s.bytes_per_second_ = bytes_per_second_;
    return s;
}

Playback Audio::play(const Sound& sound, PlaySettings settings) {
    if (sound.chunk_ == nullptr || sound.chunk_->alen == 0) return {};
    int allocated = Mix_AllocateChannels(-1);
    int free = -1;
    for (int c = 0; c < allocated && free < 0; ++c) {
        if (Mix_Playing(c) == 0) free = c;
    }
    if (free < 0 && allocated < kMaxChannels) {
        const int grown = std::min(allocated * 2, kMaxChannels);
        Mix_AllocateChannels(grown);
        free = allocated;
    }
    if (free < 0) return {};

    // The channel is idle, so the mixing thread does not touch its bookkeeping until the sound
    // starts below.
    Channel& ch = channels[static_cast<std::size_t>(free)];
    const std::uint64_t serial = next_serial++;
    ch.serial.store(serial);
    ch.mixed.store(0);
    ch.length = sound.chunk_->alen;
    ch.loop = settings.loop;
    Mix_Volume(free, mixer_volume(settings.volume));
    if (Mix_RegisterEffect(free, count_mixed, nullptr, nullptr) == 0 ||
        Mix_PlayChannel(free, sound.chunk_, settings.loop ? -1 : 0) < 0) {
        Mix_UnregisterAllEffects(free);
        ch.serial.store(0);
        return {};
    }
    return Playback{free, serial};
}

bool Audio::current(Playback p) const {
    return p.channel >= 0 && p.channel < kMaxChannels &&
           channels[static_cast<std::size_t>(p.channel)].serial.load() == p.serial;
}

void Audio::set_volume(Playback p, float volume) {
    if (current(p)) Mix_Volume(p.channel, mixer_volume(volume));
}

std::optional<float> Audio::volume(Playback p) const {
    if (!current(p)) return std::nullopt;
    return static_cast<float>(Mix_Volume(p.channel, -1)) / MIX_MAX_VOLUME;
}

void Audio::stop(Playback p) {
    if (current(p)) Mix_HaltChannel(p.channel);
}

bool Audio::finished(Playback p) const {
    return !current(p) || Mix_Playing(p.channel) == 0;
}

std::optional<double> Audio::position(Playback p) const {
    if (finished(p)) return std::nullopt;
    const Channel& ch = channels[static_cast<std::size_t>(p.channel)];
    std::uint64_t bytes = ch.mixed.load(std::memory_order_relaxed);
    if (ch.length > 0) bytes = ch.loop ? bytes % ch.length : std::min<std::uint64_t>(bytes, ch.length);
    return static_cast<double>(bytes) / bytes_per_second_;
}

}  // namespace engine
