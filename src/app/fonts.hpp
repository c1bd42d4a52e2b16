// Where the vector fonts of the remastered look are found when they are not at the paths the
// program tries first: the same families' font files anywhere in the standard font folders
// (Debian, for one, keeps Open Sans in /usr/share/fonts/truetype/open-sans).
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <vector>

namespace brenlow_3_1::fonts {

// The file names of the two families, in the order of preference.
inline constexpr std::array<const char*, 2> kRegularFamilyFiles = {"OpenSans-Regular.ttf", "LiberationSans-Regular.ttf"};
inline constexpr std::array<const char*, 2> kBoldFamilyFiles = {"OpenSans-Bold.ttf", "LiberationSans-Bold.ttf"};

// /usr/share/fonts and, when HOME is set, $HOME/.local/share/fonts.
std::vector<std::filesystem::path> font_folders();

// Every file under the folders (searched to a depth of 8 and at most 50000 entries, links to
// folders not followed) whose name is one of `names`, ordered by the names' order and then by
// folder and path.
std::vector<std::filesystem::path> find_font_files(std::span<const std::filesystem::path> folders,
                                                   std::span<const char* const> names);

}  // namespace brenlow_3_1::fonts
