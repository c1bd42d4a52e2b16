// The saved games of the folder "saves" in the game directory, as the saved-game lists show them:
// each described by the first 72 bytes of its file and the file's last-write time, newest first.
// Only those 72 bytes are read, so a folder of large savegames lists quickly.
//
// Also the save dialog (489), in which the manager writes the running game under a name of his
// choice. The file is written whole under a temporary name beside it, synced, and only then
// renamed over the old one, so a failed write never costs the previous save; a failure keeps the
// dialog open and says so in the notice pop-up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_core/cycle/auto_save.hpp"
#include "qz_files/files.hpp"
#include "qz_files/result.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::save {

// Bytes of a saved game's header that the lists read.
inline constexpr std::size_t kHeaderBytes = 72;

struct SaveEntry {
    std::string name;     // the file name without its extension
    std::string manager;  // first name, a blank, surname
    std::string club;
    std::string country;
    std::uint64_t modified = 0;  // last write: 100-ns intervals since 1 January 1601 UTC
    std::string file;            // the file's name as the folder holds it ("SPIEL.QTX")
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

// --- The save dialog ---

inline constexpr std::uint16_t kSaveDialog = 489;
inline constexpr std::uint16_t kSaveList = 5248;
inline constexpr std::uint16_t kSaveNameEdit = 1866;
inline constexpr std::uint16_t kFileEndingText = 4310;  // the savegame ending, such as ".qtx"
inline constexpr std::uint16_t kOverwriteText = 4593;   // asked in the question pop-up 384

// One row per saved game: the file's name as found (the name and the ending for an entry that
// names no file; the bare name when the ending is empty), a
// tab, the local date "%d.%m.%Y", a tab and the time "%H:%M". The name is not rebuilt from the
// stem and the ending: "SPIEL.QTX" chosen from the list must save over "SPIEL.QTX", not beside it.
std::vector<std::string> saved_game_rows(std::span<const SaveEntry> entries, std::string_view ending);

// The typed name as a file name: unchanged when it is longer than the ending and ends with it
// once lowered to ASCII lower case (the ending is compared as it stands); else with the ending
// appended.
std::string complete_name(std::string_view typed, std::string_view ending);

// True for a name that may become a file of "saves": a plain name (no separator, no drive, not
// "." or "..") without control characters.
bool is_save_file_name(std::string_view name);

// True for the names of the weekly auto-save's three files ("Autos.qtx", "Auto1.qtx",
// "Auto2.qtx") in any case of the letters: the rotation would replace a manual save of that name.
bool is_auto_save_name(std::string_view file_name);

// Writes the running game as the file `file_name` of the folder "saves" (which is not created):
// the game written into the world's records and the world's blocks encoded and read back
// (`cycle::save_bytes`), written whole to a
// temporary file beside it through `write`, and renamed over the target only once written; the
// temporary file is removed on failure. Nothing to do (success) without a world. An error, with
// nothing changed in the folder, when the name is no save file name or an auto-save's, the
// encoding fails or does not read back, or the write or the rename fails.
Result<void> write_game(const Game& game, SharedState& state, std::string_view file_name,
                        const files::Writer& write = files::write_synced);

// The notice shown for a save that failed: the file's name and the reason.
std::string failure_message(std::string_view file_name, std::string_view reason);

// Dialog 489.
class SaveScreen final : public DialogScreen {
public:
    explicit SaveScreen(files::Writer write = files::write_synced) : write_(std::move(write)) {}

    std::span<const std::uint16_t> dialogs() const override;
    // The saved games in the list, the name field empty and focused, every target enabled.
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    // A row puts its name into the field; OK completes the name and asks before overwriting a
    // file, else saves and closes; Cancel closes.
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    // Yes to the overwrite question saves the pending name and closes; any other answer, and
    // every answer of the notice, stays.
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const std::optional<std::string>& pending() const { return pending_; }

private:
    // Saves under the name: closes with `Done`, or stays behind the notice of the failure.
    Transition save(ScreenContext& context, const std::string& file_name);

    // The pop-up open over the dialog: both close with Done, and only the question's Done is a
    // yes that may write over a file.
    enum class Child : std::uint8_t { None, Question, Notice };
    Transition notice(std::string text);

    files::Writer write_;
    std::optional<std::string> pending_;  // waits for the answer to the overwrite question
    Child child_ = Child::None;
};

}  // namespace qz::screens::save
