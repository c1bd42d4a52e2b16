/*
 * Searches font folders recursively for files with given names and returns their paths in a fixed
 * order of preference. Matches are gathered per name, folder by folder, and joined at the end, so
 * the order of names outranks the order of folders. Folders that cannot be opened are passed over.
 */
#include "app/fonts.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace brenlow_3_1::fonts {
namespace {

constexpr int kMaxDepth = 8;
constexpr std::size_t kMaxEntries = 50000;

}  // namespace

std::vector<std::filesystem::path> font_folders() {
    std::vector<std::filesystem::path> folders = {"/usr/share/fonts"};
    // An empty HOME counts as unset; otherwise the path would be relative to the working
    // directory.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        folders.push_back(std::filesystem::path(home) / ".local" / "share" / "fonts");
    return folders;
}

std::vector<std::filesystem::path> find_font_files(std::span<const std::filesystem::path> folders,
                                                   std::span<const char* const> names) {
    namespace fs = std::filesystem;
    // Per name, the files found, in folder order and, within a folder, in path order.
    std::vector<std::vector<fs::path>> found(names.size());
    for (const fs::path& folder : folders) {
        std::error_code error;
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
        if (error) continue;
        std::vector<std::vector<fs::path>> here(names.size());
        // Counts entries of every kind and starts again for each folder; at the limit the walk
        // stops, but the matches so far are kept.
        std::size_t seen = 0;
        for (; it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (error || ++seen > kMaxEntries) break;
            // Direct entries have depth 0, so a directory at depth 8 is still looked at but not
            // entered.
            if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
            const std::string name = it->path().filename().string();
            for (std::size_t k = 0; k < names.size(); ++k) {
                if (name != std::string_view(names[k])) continue;
                std::error_code kind;
                if (it->is_regular_file(kind)) here[k].push_back(it->path());
            }
        }
        for (std::size_t k = 0; k < names.size(); ++k) {
            // Directory iteration has no specified order; sorting makes the result repeatable.
            std::sort(here[k].begin(), here[k].end());
            found[k].insert(found[k].end(), here[k].begin(), here[k].end());
        }
    }
    std::vector<fs::path> out;
    for (const auto& files : found) out.insert(out.end(), files.begin(), files.end());
    return out;
}

}  // namespace brenlow_3_1::fonts
