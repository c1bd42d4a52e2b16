// The folder "saves" of the game directory and its files, found as every file of the game
// directory is (`files::path_ignoring_case`): an installation copied with upper-case names keeps
// its "SAVES" folder and its "AUTOS.QTX", and a save is written over the file it was found by,
// never beside it.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace qz::cycle {

// The folder as the game directory spells it ("SAVES"); game_dir / "saves" when there is none.
std::filesystem::path saves_folder(const std::filesystem::path& game_dir);

// The file `file_name` (a plain name) of that folder as the folder spells it when it holds one
// by that name in any case of the letters, else under `file_name` as given.
std::filesystem::path saves_file(const std::filesystem::path& game_dir, std::string_view file_name);

// The names the weekly auto-save gives its three files, newest first ("Autos.qtx", "Auto1.qtx",
// "Auto2.qtx"); `autos_path` and the others find each as `saves_file` does.
std::span<const std::string_view, 3> auto_save_names();

}  // namespace qz::cycle
