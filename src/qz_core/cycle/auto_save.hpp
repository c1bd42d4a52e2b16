// The weekly auto-save: the last three saves kept as "Autos.qtx" (newest), "Auto1.qtx" and
// "Auto2.qtx" (oldest) in the folder "saves" of the game directory.
//
// The new file is written whole under a temporary name in the same folder and synced to the disk
// before the rotation starts, and only then renamed to "Autos.qtx"; the folder is synced after
// the renames. A crash, a power loss or a full disk during the write thus leaves every earlier
// auto-save as it was, and never an empty or partial "Autos.qtx" in place of the last one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/files.hpp"
#include "qz_files/result.hpp"

namespace qz::cycle {

enum class AutoSaveOutcome { Off, Saved, Failed };

// The end-of-week save of week `week` (day of the season / 7): nothing unless the options block's
// auto-save byte is 1 and the week is a multiple of its interval (0 = every week). The bytes are
// read back before anything is written (`QtxSave::encode_checked`): a save that would not load
// again leaves every earlier auto-save as it was. A failure is logged once as a warning
// "{Autos path}: {error}", the error's text is put in `failure` when it is given (for the notice
// the user gets) and the game goes on. With a running game and its base data, the bytes are those
// of `save_bytes`: the game is written into the world's records first.
AutoSaveOutcome auto_save(World& world, const std::filesystem::path& game_dir, std::uint64_t week,
                          const files::Writer& write = files::write_synced, std::string* failure = nullptr,
                          const GameState* game = nullptr, const BaseData* base = nullptr);

// The notice of a failed auto-save, with the error's text.
std::string auto_save_notice(std::string_view error);

// The three files of the rotation.
std::filesystem::path autos_path(const std::filesystem::path& game_dir);
std::filesystem::path auto1_path(const std::filesystem::path& game_dir);
std::filesystem::path auto2_path(const std::filesystem::path& game_dir);

}  // namespace qz::cycle
