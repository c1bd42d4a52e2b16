// Process-wide set-up of the engine tests, which open and close many windows.
#include "support/window_environment.hpp"
