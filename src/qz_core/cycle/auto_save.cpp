#include "qz_core/cycle/auto_save.hpp"
#include "qz_core/cycle/saved_game.hpp"
#include "qz_core/cycle/saves_folder.hpp"

#include <system_error>

#include <fmt/format.h>

#include "qz_core/log.hpp"
#include "qz_core/world/world_reads.hpp"
#include "qz_files/files.hpp"

namespace qz::cycle {
namespace {

constexpr std::size_t kAutoSaveSwitch = 15;
constexpr std::size_t kAutoSaveInterval = 31;

constexpr std::string_view kAutosName = "Autos.qtx";
constexpr std::string_view kAuto1Name = "Auto1.qtx";
constexpr std::string_view kAuto2Name = "Auto2.qtx";

void warn(const std::filesystem::path& autos, std::string_view text) {
    logger("qz_core::cycle")->warn("{}: {}", autos.string(), text);
}

}  // namespace

std::filesystem::path saves_folder(const std::filesystem::path& game_dir) {
    auto found = files::path_ignoring_case(game_dir, "saves");
    return found ? std::move(*found) : game_dir / "saves";
}

std::filesystem::path saves_file(const std::filesystem::path& game_dir, std::string_view file_name) {
    const std::filesystem::path folder = saves_folder(game_dir);
    auto found = files::entry_ignoring_case(folder, file_name);
    return found ? std::move(*found) : folder / std::filesystem::path(std::string(file_name));
}

std::span<const std::string_view, 3> auto_save_names() {
    static constexpr std::string_view names[] = {kAutosName, kAuto1Name, kAuto2Name};
    return names;
}

std::filesystem::path autos_path(const std::filesystem::path& game_dir) { return saves_file(game_dir, kAutosName); }
std::filesystem::path auto1_path(const std::filesystem::path& game_dir) { return saves_file(game_dir, kAuto1Name); }
std::filesystem::path auto2_path(const std::filesystem::path& game_dir) { return saves_file(game_dir, kAuto2Name); }

std::string auto_save_notice(std::string_view error) {
    return fmt::format("Der Spielstand \"{}\" wurde nicht gespeichert: {}", kAutosName, error);
}

AutoSaveOutcome auto_save(World& world, const std::filesystem::path& game_dir, std::uint64_t week,
                          const files::Writer& write, std::string* failure, const GameState* game,
                          const BaseData* base) {
    if (world_reads::option_byte(world, kAutoSaveSwitch) != 1) return AutoSaveOutcome::Off;
    const std::uint8_t interval = world_reads::option_byte(world, kAutoSaveInterval);
    if (interval != 0 && week % interval != 0) return AutoSaveOutcome::Off;

    const auto autos = autos_path(game_dir);
    const auto failed = [&](std::string_view text) {
        warn(autos, text);
        if (failure != nullptr) *failure = std::string(text);
        return AutoSaveOutcome::Failed;
    };
    auto bytes = save_bytes(world, game, base);
    if (!bytes) return failed(bytes.error().message);

    // The new save first, whole, beside the old ones; a folder that is not there fails here.
    // Then the rotation; an older file that is not there is no error. A step that fails otherwise
    // ends it there: the new save is removed, and the older files stay as far as the rotation
    // had moved them.
    // Each file under the name the folder spells it by: an installation's "AUTO1.QTX" is moved
    // on, not left behind beside a new "Auto1.qtx".
    const auto auto1 = auto1_path(game_dir);
    const auto auto2 = auto2_path(game_dir);
    const auto rotate = [&]() -> Result<void> {
        auto missing = [](const std::error_code& ec) { return ec == std::errc::no_such_file_or_directory; };
        std::error_code ec;
        std::filesystem::remove(auto2, ec);
        if (ec && !missing(ec)) return io_error(ec.message());
        ec.clear();
        std::filesystem::rename(auto1, auto2, ec);
        if (ec && !missing(ec)) return io_error(ec.message());
        ec.clear();
        std::filesystem::rename(autos, auto1, ec);
        if (ec && !missing(ec)) return io_error(ec.message());
        return {};
    };
    const files::ReplaceSteps steps{.temporary_ending = ".part", .write = write, .before_rename = rotate};
    const auto replaced = files::replace_file(autos, *bytes, steps);
    if (!replaced) return failed(replaced.error().message);
    // The new save is in place; a folder that could not be synced is only warned of.
    if (replaced->unsynced_folder) warn(autos, replaced->unsynced_folder->message);
    return AutoSaveOutcome::Saved;
}

}  // namespace qz::cycle
