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
    bool write_second_archive = true;
    bool write_flags_archive = true;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;  // loose files, relative paths
    std::array<std::uint8_t, 4> name_mask{};  // the masks the archives are written with
    std::uint8_t chunk_mask = 0;
};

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
inline constexpr std::array<std::uint16_t, 6> kMatchDays = {20, 69, 118, 167, 216, 265};
inline constexpr std::uint16_t kSavedNation = 1;
inline constexpr std::uint16_t kSavedClub = 2;
inline constexpr std::int16_t kSavedFirstTeam = 10;  // Team record of club 0 of nation 1
inline constexpr const char* kSavedFirstName = "Jonas";
inline constexpr const char* kSavedLastName = "Quendel";

// The office's navigation bar in the demo installation's executable: its 19 x positions
// (u16) and label text ids (u32), the labels being texts kOfficeBarTexts + button.
inline constexpr std::uint32_t kNavigationBarPositions = 0x8A364C;
inline constexpr std::uint32_t kNavigationBarLabels = 0x8A3560;
inline constexpr std::uint16_t kOfficeBarButtons = 19;
inline constexpr std::uint16_t kOfficeBarTexts = 7000;
// Entries 50..55 of the line-up rules' text table (u32 each): the texts of the places' duty marks.
inline constexpr std::uint32_t kDutyMarkTexts = 0x89F918 + 50 * 4;
inline constexpr std::uint16_t kDutyMarkPicture = 2620;  // what the demo's tips show for a duty

// A small installation: the start menu (9), the message dialog (380), a pop-up (423) and the
// saved-games list (424), a few texts in both text sources, pictures in each archive (BMP, PNG,
// TGA), the six font strips, "Sounds/CLICK.WAV", a season calendar for nation 1 in the
// executable and one saved game.
GameInstallationPlan small_game();

// The office dialogs of the demo installation: the hub (147) with its squad list 2509, line-up
// places 2510..2527, strength texts, page button 2571, action groups 2572 and 5266 and panels
// 5514 and 5515; the menu hub 302 with its game menu 4035; the question pop-up 384 (text 4738,
// yes 4741); the calendar's frame 2 and panel 460. Their texts, and the labels of the bar.
std::vector<RchDialog> office_dialogs();
std::vector<RchText> office_texts();

// The small installation with the office dialogs as well (the hub 147 is the dialog the running
// game of its saved game asks for first), in the readable look (support/readable_look.hpp): what
// `qz_make_installation` writes for trying the program, and what the program's end-to-end tests
// compare pictures of. It also has a two-second intro video "videos/Intro.sks" of 640 × 480 and
// the music archive "Data/music.cpr" with tracks 0 and 1 ("1987", "qyback"), which its
// "musik.cfg" plays as a playlist.
GameInstallationPlan demo_game();

// The season calendar of the small installation, poked into the fake executable: every day cell
// empty except the match days kMatchDays in the rows of nation 1's six league levels (rows 1 to
// 6); every other nation's top level is row 0, which has no match day.
void small_game_calendar(PeBuilder& exe);

// The world of the small installation's saved game (see kSmallSaveName), and the savegame file
// with its header (the manager's name, his club's and his country's names).
WorldBuilder small_game_world();
std::vector<std::uint8_t> small_game_save();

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
