// In-memory WAV sounds of any bytes through the engine's sound loading: a sound or an error
// text, never a crash. The mixer runs on SDL's dummy audio driver.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "fuzz_target.hpp"

#include "engine/audio.hpp"

namespace fuzz_wav {

namespace {

engine::Audio& audio() {
    static std::unique_ptr<engine::Audio> a = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto opened = engine::Audio::open(error);
        if (!opened) std::abort();
        return opened;
    }();
    return *a;
}

}  // namespace

QZ_FUZZ_TARGET(wav)(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto sound = audio().load_wav(std::span(data, size), error);
    if (!sound) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!(sound->seconds() >= 0.0)) std::abort();
    return 0;
}

}  // namespace fuzz_wav
