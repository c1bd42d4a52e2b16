// Process-wide set-up of the engine tests.
#include <gtest/gtest.h>

#include <SDL.h>

// SDL loads the X11 libraries when its video subsystem starts and unloads them when it stops;
// allocations those libraries keep per display then show up as leaks without a module. The
// tests open and close many windows, so the video subsystem and the GL library are loaded
// once here and kept (the windows' own loads and unloads are counted on top of them), as in
// the program, which opens one window.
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
