// Small OpenGL helpers shared by the renderer and the UI drawer.
#pragma once

#include <string>

namespace engine::gl {

// Compiles both stages and links them into a program. Returns the program's name, or 0 with
// `error` set to the driver's log when a stage does not compile or the program does not link.
// Needs a current GL context.
unsigned link_program(const std::string& vertex, const std::string& fragment, std::string& error);

}  // namespace engine::gl
