// Writes a whole classic installation for `Game::load` from values that a test states: the data
// folder and the fake executable (through the data-folder writer), the dialog file with its
// string table, the two resource headers, the graphics archives with their pictures and the
// font strips of the classic look, and loose files (sounds and the like). Later tests and the
// program itself can start on such a generated installation.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/data_folder.hpp"
#include "support/rch_writer.hpp"

namespace qz::testkit {

struct ArchiveEntry {
    std::string name;
    std::vector<std::uint8_t> bytes;
    bool packed = false;  // stored in the chunked form instead of as it is
};

struct GameInstallationPlan {
    InstallationPlan data = small_installation();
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

// The saved game of the small installation: "saves/Demo.qtx", the fixture world of one club.
inline constexpr const char* kSmallSaveName = "Demo";

// A small installation: the start menu (9), the message dialog (380), a pop-up (423) and the
// saved-games list (424), a few
// texts in both text sources, pictures in each archive (BMP, PNG, TGA), the six font strips,
// "Sounds/CLICK.WAV" and one saved game.
GameInstallationPlan small_game();

// An installation of the classic size: every dialog the screens serve with a set of controls,
// thousands of texts and graphics, and archives of several megabytes.
GameInstallationPlan full_size_game();

// A dialog record with one control of each common kind (text, OK and Cancel buttons, list,
// combo box, options, check box, edit field, spin box).
RchDialog sample_dialog(std::uint16_t number, std::string title);

void write_game_installation(const std::filesystem::path& dir, const GameInstallationPlan& plan);

}  // namespace qz::testkit
