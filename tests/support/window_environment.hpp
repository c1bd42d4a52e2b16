// Process-wide set-up of a test program that opens windows. Include it from exactly one source
// file of the program: it defines the leak checker's suppressions.
//
// SDL loads the X11 and GL libraries when its video subsystem starts and unloads them when it
// stops; allocations those libraries keep per display then show up as leaks without a module.
// The video subsystem and the GL library are therefore loaded once and kept for the whole run
// (the windows' own loads and unloads are counted on top of them), as in the program, which
// opens one window.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

namespace qz::testkit {

class KeepVideo : public ::testing::Environment {
public:
    void SetUp() override {
        started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (started_) SDL_GL_LoadLibrary(nullptr);
    }

private:
    bool started_ = false;
};

inline const auto* const keep_video = ::testing::AddGlobalTestEnvironment(new KeepVideo);

}  // namespace qz::testkit

// The D-Bus connection that the system's libraries open stays until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
