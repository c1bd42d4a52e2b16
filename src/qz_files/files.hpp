// Whole-file reads and writes, and the rule that outside names become file names only when
// they are plain names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "qz_files/result.hpp"

namespace qz::files {

// The whole file. Failures carry the operating system's own text; a missing file has the kind
// not found.
Result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path);

// Writes the whole file (through a temporary file beside it, renamed over the target, so that a
// failure never leaves a half-written file in place).
Result<void> write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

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

// The path as the program shows it in messages.
std::string display(const std::filesystem::path& path);

// Two file names equal but for the case of the ASCII letters, as the classic game's file system
// compares them.
bool same_name_ignoring_case(std::string_view a, std::string_view b);

}  // namespace qz::files
