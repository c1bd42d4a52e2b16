// Process-wide set-up of the application tests that open a window.
#include "support/window_environment.hpp"
