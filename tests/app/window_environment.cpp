// Process-wide set-up of the application tests that open a window.
#include <gtest/gtest.h>

#include <SDL.h>

// SDL loads the X11 and GL libraries when its video subsystem starts and unloads them when it
// stops; what those libraries keep per display then shows up as leaks without a module. The
// video subsystem and the GL library are therefore loaded once here and kept for the whole run,
// as in the program, which opens one window.
namespace {
class KeepVideo : public ::testing::Environment {
public:
    void SetUp() override {
        started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (started_) SDL_GL_LoadLibrary(nullptr);
    }

private:
    bool started_ = false;
};
const auto* const keep_video = ::testing::AddGlobalTestEnvironment(new KeepVideo);
}  // namespace

// The D-Bus connection that the system's libraries open stays until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
