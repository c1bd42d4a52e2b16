// Whole-file reads and writes, and the rule that outside names become file names only when
// they are plain names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "qz_files/result.hpp"

namespace qz::files {

// The whole file. Failures carry the operating system's own text; a missing file has the kind
// not found.
Result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path);

// Writes the whole file: to a temporary file beside it, synced to the disk, renamed over the
// target, and the folder synced after the rename. A failure at any step (a short write, a full
// disk, a failed sync or close) is an error, and the target is then as it was: a crash, a power
// loss or a full disk never leaves an empty or half-written file in its place.
Result<void> write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Writes the whole file where it stands and syncs it to the disk; an error when any byte could
// not be written, or the sync or the close failed. The writer `replace_file` uses unless it is
// given another.
Result<void> write_synced(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Syncs a folder's entries (the renames in it) to the disk.
Result<void> sync_folder(const std::filesystem::path& folder);

// Writes a whole file where it is to stand: `write_synced`, or a test's stand-in.
using Writer = std::function<Result<void>(const std::filesystem::path&, std::span<const std::uint8_t>)>;

struct ReplaceSteps {
    std::string_view temporary_ending = ".tmp";  // the temporary file is the target's path with this added
    Writer write = write_synced;
    // Runs after the write and before the rename (the auto-save rotates the older saves here);
    // an error ends the replacement there.
    std::function<Result<void>()> before_rename;
};

// A target that was replaced, and the error of the folder's sync when that failed: the new file
// is then in place, but a power loss may yet undo the rename.
struct Replaced {
    std::optional<Error> unsynced_folder;
};

// The one way a file is replaced: the bytes written whole to a temporary file beside the target,
// then `before_rename`, then the temporary renamed over the target and the folder synced. An
// error when a step before the folder's sync fails: the temporary file is removed, and the target
// is as it was.
Result<Replaced> replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                              const ReplaceSteps& steps = {});

// Writes the whole file at a path the user named. Only where nothing is yet, or a regular file,
// does it go through a temporary file renamed over the target (as `write_file`); anything else
// there (a device, a pipe, a symbolic link) is opened and written in place, so that the name
// keeps what it is: a device is not replaced by a file, a link is written through.
Result<void> write_named_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// True for a name with no directory part: no separator, no drive, not "." or "..", not empty,
// no NUL.
bool is_plain_name(std::string_view name);

// dir / name when `name` is a plain name; otherwise an invalid-data error naming it.
Result<std::filesystem::path> join_plain(const std::filesystem::path& dir, std::string_view name);

// The entry of `folder` named `name`: as written when it exists, else the first entry whose name
// equals it but for the case of the ASCII letters (`same_name_ignoring_case`), else folder / name
// (which then names what was looked for). An error when the folder cannot be listed: not found
// for a missing folder.
Result<std::filesystem::path> entry_ignoring_case(const std::filesystem::path& folder, std::string_view name);

// The path of `relative` ("/"-separated names) inside `root`, each name found as
// `entry_ignoring_case` finds it; from the first name that matches nothing on, the names stay as
// written (a read of the path then fails with not found). The one lookup of a file of the game
// directory, for reading it and for writing it back, so that a file is written under the name it
// was found by and not beside it. An error when a folder on the way cannot be listed.
Result<std::filesystem::path> path_ignoring_case(const std::filesystem::path& root, std::string_view relative);

// Writes the whole file `relative` inside `root` (as `write_file`) at the path that
// `path_ignoring_case` gives, making first the folders on the way that are not there.
Result<void> write_file_ignoring_case(const std::filesystem::path& root, std::string_view relative,
                                      std::span<const std::uint8_t> bytes);

// The path as the program shows it in messages.
std::string display(const std::filesystem::path& path);

// Two file names equal but for the case of the ASCII letters, as the classic game's file system
// compares them.
bool same_name_ignoring_case(std::string_view a, std::string_view b);

}  // namespace qz::files
