// The saved games of the folder "saves" in the game directory, as the saved-game lists show them:
// each described by the first 72 bytes of its file and the file's last-write time, newest first.
// Only those 72 bytes are read, so a folder of large savegames lists quickly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qz {
class Game;
}

namespace qz::screens::save {

// Bytes of a saved game's header that the lists read.
inline constexpr std::size_t kHeaderBytes = 72;

struct SaveEntry {
    std::string name;     // the file name without its extension
    std::string manager;  // first name, a blank, surname
    std::string club;
    std::string country;
    std::uint64_t modified = 0;  // last write: 100-ns intervals since 1 January 1601 UTC
    friend bool operator==(const SaveEntry&, const SaveEntry&) = default;
};

// The header's texts: first name at bytes 6..15, surname 16..31, club 32..51 and country 52..71,
// each up to its first zero byte, one character per byte (Latin-1).
struct SaveHeader {
    std::string first_name;
    std::string surname;
    std::string club;
    std::string country;
};
SaveHeader parse_header(std::span<const std::uint8_t, kHeaderBytes> bytes);

// Whether the file name's extension (after its last dot) is "qtx" in any case of the letters.
bool has_save_extension(const std::filesystem::path& path);

// The entry back when its file name, lower-cased, ends with the lower-cased extension; else none.
std::optional<std::filesystem::directory_entry> entry_with_extension(const std::filesystem::directory_entry& entry,
                                                                     std::string_view extension);

// The entry of one file of the folder: none when the file cannot be opened, holds fewer than 72
// bytes or has no stem. The time is the one the directory listing carries.
std::optional<SaveEntry> read_header(const std::filesystem::directory_entry& entry);

// The saved games of a folder, newest first (equal times keep the listing's order); an
// unreadable or missing folder gives an empty list, and unreadable files are left out.
std::vector<SaveEntry> list_saves_in(const std::filesystem::path& folder);
// The same for the folder "saves" of the game directory.
std::vector<SaveEntry> list_saves(const Game& game);

// A last-write time as the listing keeps it, and back (whole seconds since 1970, UTC).
std::uint64_t file_time_of(std::filesystem::file_time_type time);
std::int64_t unix_seconds_of(std::uint64_t modified);

// The time in the local time zone, formatted with strftime patterns such as "%d.%m.%Y".
std::string local_time_text(std::uint64_t modified, const char* pattern);

// The rows of the save dialog's list (489), one per saved game in order: the name followed
// directly by classic text 4310 (the save extension), then the local date "%d.%m.%Y" and time
// "%H:%M" of its last write, tab-separated.
std::vector<std::string> saved_game_rows(const Game& game, std::span<const SaveEntry> saves);

}  // namespace qz::screens::save
