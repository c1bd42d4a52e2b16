// States that cannot occur end the whole process with a fixed message.
#pragma once

#include <string_view>

namespace qz {

// Logs and prints the message, then aborts the process. Used for programming faults such as an
// access outside a record; never for anything that outside data can cause.
[[noreturn]] void fatal(std::string_view message);

// An operation that is declared for a caller but whose own module is not built yet (listed in
// docs/operations-to-build.md). Reaching it ends the program: it must never pass for the real
// thing.
[[noreturn]] void not_built(std::string_view operation);

}  // namespace qz
