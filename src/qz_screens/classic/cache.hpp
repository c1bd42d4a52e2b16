// The program's own folder outside the classic installation: the per-user cache, which holds
// the pictures made for the widescreen presentation ("wide") and the exported classic
// backgrounds ("sources"). Computing the path creates and checks nothing.
#pragma once

#include <filesystem>
#include <string_view>

#include "qz_files/result.hpp"

namespace qz::classic {

inline constexpr const char* kCacheFolderName = "brenlow-3.1";
inline constexpr const char* kWideFolder = "wide";
inline constexpr const char* kSourcesFolder = "sources";

// $XDG_CACHE_HOME/brenlow-3.1 when that variable holds an absolute path, else
// $HOME/.cache/brenlow-3.1; without HOME, .cache/brenlow-3.1 relative to the working directory.
// An empty or relative XDG_CACHE_HOME is ignored, as the XDG convention asks.
std::filesystem::path cache_dir();

// cache_dir()/folder/name for a name that comes from outside (a backdrop key, a file name): only
// a plain name is accepted, so such a name never leads out of its folder.
Result<std::filesystem::path> cache_file(std::string_view folder, std::string_view name);

}  // namespace qz::classic
