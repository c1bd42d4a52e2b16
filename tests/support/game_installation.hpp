// Writes a whole classic installation for `Game::load` from values that a test states: the data
// folder and the fake executable (through the data-folder writer), the dialog file with its
// string table, the two resource headers, the graphics archives with their pictures and the
// font strips of the classic look, and loose files (sounds and the like). Later tests and the
// program itself can start on such a generated installation.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/data_folder.hpp"
#include "support/rch_writer.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit {

struct ArchiveEntry {
    std::string name;
    std::vector<std::uint8_t> bytes;
    bool packed = false;  // stored in the chunked form instead of as it is
};

struct GameInstallationPlan {
    InstallationPlan data = small_installation();
    std::function<void(PeBuilder&)> exe_pokes;  // values poked into the fake "brenlow3.exe"
    std::vector<RchDialog> dialogs;      // deb/MeineDialoge.rch
    std::vector<RchText> string_table;   // the texts stored in the dialog file
    std::vector<RchText> texts;          // deb/ListeDerTexte.rh
    std::vector<RchText> graphics;       // deb/ListeDerGrafik.rh: number -> archive entry name
    std::vector<ArchiveEntry> main_archive;    // Archives/grafik.cpr
    std::vector<ArchiveEntry> second_archive;  // Archives/grafik1.cpr
    std::vector<ArchiveEntry> flags_archive;   // Archives/flaggen.cpr
    std::vector<ArchiveEntry> music_archive;   // Data/music.cpr, written when it has entries
    bool write_second_archive = true;
    bool write_flags_archive = true;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;  // loose files, relative paths
    std::array<std::uint8_t, 4> name_mask{};  // the masks the archives are written with
    std::uint8_t chunk_mask = 0;
    // What the chunked form of a packed entry begins with: 0 an LZ chunk, 1 a plain stored
    // chunk, 2 a chunk stored under the chunk mask (see baum_pack).
    unsigned first_chunk = 0;
    // Every file and folder name inside the installation written in upper case ("SAVES/DEMO.QTX"),
    // as a copy of the classic game from its CD holds them.
    bool upper_case_names = false;
};

// The masks `masked_game` writes with.
inline constexpr std::array<std::uint8_t, 4> kMaskedNameMask = {0x9C, 0x3A, 0xE7, 0x51};
inline constexpr std::uint8_t kMaskedChunkMask = 0xA5;

// The installation with every archive (the graphics archives and "Data/music.cpr") written with
// those masks, as a classic installation's are, and its packed entries and music tracks stored
// with a masked first chunk, so that both masks are seen.
GameInstallationPlan masked_game(GameInstallationPlan plan);

// Graphic numbers and texts of the small installation.
inline constexpr std::uint16_t kBmpGraphic = 1130;   // "Bilder/Leiste.BMP", 4 x 3 pattern, main archive
inline constexpr std::uint16_t kPngGraphic = 1131;   // "Bilder/Knopf.png" (read as JPEG by number), second archive
inline constexpr std::uint16_t kFlagGraphic = 2000;  // "Flaggen/Land1.bmp", flags archive only
inline constexpr std::uint16_t kScreenGraphic = 1132;  // "Bilder/Hintergrund.bmp", 640 x 480, main archive:
                                                       // the background of dialogs 9 and 424

// The control id of the start menu's option group (new game, load, ...) in the small installation.
inline constexpr std::uint16_t kStartMenuChoices = 9001;

// The saved game of the small installation: "saves/Demo.qtx", a game in the middle of a season.
// One human manager (slot 0) runs club kSavedClub of country 0 (nation 1), whose six leagues of
// four clubs play a double round robin on the days kMatchDays of the season calendar; the game
// was saved at the end of week 14 (day kSavedDay), with two match days behind it and four ahead.
inline constexpr const char* kSmallSaveName = "Demo";
inline constexpr std::uint16_t kSavedSeasonYear = 1998;
inline constexpr std::uint16_t kSavedDay = 98;
// The date of that day (the season of 1998 began on 6 July 1998), as day, month and year, and
// its day of the year counted from 0 for 1 January.
inline constexpr std::array<std::uint16_t, 3> kSavedDate = {12, 10, 1998};
inline constexpr std::uint16_t kSavedDayOfYear = 284;
inline constexpr std::array<std::uint16_t, 6> kMatchDays = {20, 69, 118, 167, 216, 265};
inline constexpr std::uint16_t kSavedNation = 1;
inline constexpr std::uint16_t kSavedClub = 2;
inline constexpr std::int16_t kSavedFirstTeam = 10;  // Team record of club 0 of nation 1
inline constexpr const char* kSavedFirstName = "Jonas";
inline constexpr const char* kSavedLastName = "Quendel";

// A small installation: the start menu (9), the message dialog (380), a pop-up (423) and the
// saved-games list (424), a few texts in both text sources, pictures in each archive (BMP, PNG,
// TGA), the six font strips, "Sounds/CLICK.WAV", a season calendar for nation 1 in the
// executable and one saved game.
GameInstallationPlan small_game();

// The small installation with the parts of every screen area (support/installation/areas.cpp)
// in the readable look (support/readable_look.hpp): what `qz_make_installation` writes for
// trying the program, and what the program's end-to-end tests compare pictures of. Its office
// (the hub 147 is the dialog the running game of its saved game asks for first) is that of
// support/installation/office.hpp; it also has a two-second intro video, music and a playlist
// (support/installation/start.hpp). Its saved game is `demo_game_save()`.
GameInstallationPlan demo_game();

// The season calendar of the small installation, poked into the fake executable: every day cell
// empty except the match days kMatchDays in the rows of nation 1's six league levels (rows 1 to
// 6); every other nation's top level is row 0, which has no match day.
void small_game_calendar(PeBuilder& exe);

// The world of the small installation's saved game (see kSmallSaveName), and the savegame file
// with its header (the manager's name, his club's and his country's names).
WorldBuilder small_game_world();
std::vector<std::uint8_t> small_game_save();
// The savegame of a world of the small installation, with the header the saved-games list shows.
SaveBuilder saved_game_builder(const WorldBuilder& world);

// The saved game of the demo installation: the small one with every area's world and savegame
// parts, under the same name.
WorldBuilder demo_game_world();
std::vector<std::uint8_t> demo_game_save();

// An installation of the classic size in the readable look: every dialog the screens serve with
// a set of controls, thousands of texts and graphics, archives of several megabytes, and the
// full-size world (support/full_size_world.hpp): its data folder, its calendar and its savegame
// kFullSizeSaveName.
inline constexpr const char* kFullSizeSaveName = "Saison";
GameInstallationPlan full_size_game();

// A control record at (left, top) of the given size.
RchControl rch_item(std::uint8_t kind, std::uint32_t left, std::uint32_t top, std::int32_t width, std::int32_t height,
                    std::string caption, RchBytes tail, std::uint16_t id = 0xFFFF);

// A dialog record with one control of each common kind (text, OK and Cancel buttons, list,
// combo box, options, check box, edit field, spin box).
RchDialog sample_dialog(std::uint16_t number, std::string title);

void write_game_installation(const std::filesystem::path& dir, const GameInstallationPlan& plan);

}  // namespace qz::testkit
