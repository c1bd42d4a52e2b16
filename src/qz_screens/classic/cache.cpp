/*
 * Builds paths below the per-user cache from the environment, which is read anew on each call.
 */
#include "qz_screens/classic/cache.hpp"

#include <cstdlib>

#include "qz_files/files.hpp"

namespace qz::classic {
namespace {

// The variable's value when it is set to an absolute path.
const char* absolute_env(const char* name) {
    const char* value = std::getenv(name);
    // The result points into the environment, so cache_dir copies it into a path at once.
    if (!value || *value == '\0' || !std::filesystem::path(value).is_absolute()) return nullptr;
    return value;
}

}  // namespace

std::filesystem::path cache_dir() {
    std::filesystem::path base;
    if (const char* xdg = absolute_env("XDG_CACHE_HOME")) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME")) {
        base = std::filesystem::path(home) / ".cache";
    } else {
        base = ".cache";
    }
    return base / kCacheFolderName;
}

// Only the name is checked by join_plain; the folder is joined as given and should be one of the
// program's constants.
Result<std::filesystem::path> cache_file(std::string_view folder, std::string_view name) {
    return files::join_plain(cache_dir() / folder, name);
}

}  // namespace qz::classic
