#include "qz_files/fatal.hpp"

#include <cstdio>
#include <cstdlib>

#include "qz_files/result.hpp"

namespace qz {

void fatal(std::string_view message) {
    // Plain stdio: this must work even when logging is not set up or is itself broken.
    std::fprintf(stderr, "fatal: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

void fatal_unchecked_result(const Error& error) {
    fatal(fmt::format("the value of a failed result was taken: {}", error.message));
}

Error with_path(const Error& error, const std::string& path) {
    return Error{error.kind, fmt::format("{}: {}", path, error.message)};
}

}  // namespace qz

namespace qz {

void not_built(std::string_view operation) {
    fatal(fmt::format("{} is not built yet", operation));
}

}  // namespace qz
