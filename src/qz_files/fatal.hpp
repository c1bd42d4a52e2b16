// States that cannot occur end the whole process with a fixed message.
#pragma once

#include <string_view>

namespace qz {

// Logs and prints the message, then aborts the process. Used for programming faults such as an
// access outside a record; never for anything that outside data can cause.
[[noreturn]] void fatal(std::string_view message);

}  // namespace qz
