// Process-wide set-up of the engine tests.
#include <gtest/gtest.h>

#include <SDL.h>

// SDL loads the X11 libraries when its video subsystem starts and unloads them when it stops;
// allocations those libraries keep per display then show up as leaks without a module. The
// tests open and close many windows, so the video subsystem is started once here and kept
// (the windows' own start and stop are counted on top of it), as in the program, which starts
// it once.
namespace {
class KeepVideo : public ::testing::Environment {
public:
    void SetUp() override { started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }

private:
    bool started_ = false;
};
const auto* const keep_video = ::testing::AddGlobalTestEnvironment(new KeepVideo);
}  // namespace

// The D-Bus connection that the system's libraries open stays until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
