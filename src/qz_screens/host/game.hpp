// The loaded classic resources of one game directory: every dialog of the dialog file, every
// classic text, the list of classic graphics, the opened graphics archives and the base data.
// Loaded once at start-up, edited once by the dialog patches, then shared read-only (the archives
// are read through a lock each, the help data is filled once on first use).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_files/cpr.hpp"
#include "qz_files/help.hpp"
#include "qz_files/rch.hpp"
#include "qz_files/result.hpp"
#include "qz_screens/host/pictures.hpp"

namespace qz {

struct ClassicFonts;
struct World;

using DialogTemplate = rch::DialogTemplate;
using DialogControl = rch::DialogControl;
using ControlKindId = rch::ControlKind::Id;

namespace game {

// The classic files, relative to the game directory, as the classic installation names them.
inline constexpr const char* kDialogFile = "deb/MeineDialoge.rch";
inline constexpr const char* kTextList = "deb/ListeDerTexte.rh";
inline constexpr const char* kGraphicList = "deb/ListeDerGrafik.rh";
inline constexpr const char* kMainArchive = "Archives/grafik.cpr";
inline constexpr const char* kSecondArchive = "Archives/grafik1.cpr";
inline constexpr const char* kFlagsArchive = "Archives/flaggen.cpr";

// True when a relative name stays inside the directory it is looked up in: not empty, not
// absolute, no drive, and no ".." among its parts (split at "/" and at "\").
bool stays_inside(std::string_view relative);

// The path of `relative` ("/"-separated) inside `game_dir`, each part matched without regard to
// the case of A-Z where it is not there as written (the classic installation's names come in any
// case); a part that matches nothing stays as written, so that reading the path fails with not
// found. An error when the name would lead out of the directory, or a folder cannot be listed.
Result<std::filesystem::path> find_path(const std::filesystem::path& game_dir, std::string_view relative);

}  // namespace game

class Game {
public:
    // Loads in this order, the first failing required step ending the load with its reader's
    // error unchanged: the dialog file, the base data, the text list, the dialog file's string
    // table (its texts replace those of the text list), the graphics list, the main archive. The
    // second and the flags archive are optional: any error leaves them absent.
    // Each archive's masks are learned from its names, the graphics list's file names
    // (archive_masks.hpp): `try_first` are tried before a search (after the masks remembered in
    // `masks_folder`, by default the cache folder's), and for the second and the flags archive the
    // main archive's masks before them. The main archive's names read under no mask fail the load.
    static Result<Game> load(const std::filesystem::path& game_dir, const cpr::Masks& try_first = {},
                             const std::optional<std::filesystem::path>& masks_folder = std::nullopt);

    // A game made of values at hand, for the script runner's and the tests' own set-ups.
    Game(std::filesystem::path game_dir, rch::DialogMap dialogs, std::shared_ptr<const BaseData> base,
         std::map<std::uint16_t, std::string> texts, std::map<std::uint16_t, std::string> graphics);

    Game(Game&&) noexcept = default;
    Game& operator=(Game&&) noexcept = default;

    const std::filesystem::path& game_dir() const { return game_dir_; }
    const rch::DialogMap& dialogs() const { return dialogs_; }
    // For the dialog patches, once, before anything is shown.
    rch::DialogMap& dialogs_mut() { return dialogs_; }
    // The dialog patches' turn: true the first time, false once they have had it.
    bool mark_dialogs_patched() { return !std::exchange(dialogs_patched_, true); }
    bool dialogs_patched() const { return dialogs_patched_; }
    const DialogTemplate* dialog(std::uint16_t number) const;
    const std::shared_ptr<const BaseData>& base() const { return base_; }
    const std::map<std::uint16_t, std::string>& texts() const { return texts_; }
    const std::map<std::uint16_t, std::string>& graphics() const { return graphics_; }

    // The text of that number; empty when there is none.
    const std::string& text(std::uint16_t number) const;

    // The file's bytes; the path's parts are matched without regard to the case of A-Z. A name
    // that would lead out of the game directory is not found. Other errors are the system's, as
    // they come (they name no path).
    Result<std::vector<std::uint8_t>> find_file(std::string_view relative) const;

    // The entry from the main archive, else the second, else the flags archive; the error of the
    // last archive tried when none has it.
    Result<std::vector<std::uint8_t>> read_archive_entry(std::string_view name) const;

    // Which archives are open.
    bool has_second_archive() const { return static_cast<bool>(second_); }
    bool has_flags_archive() const { return static_cast<bool>(flags_); }
    // Archives for games made of values at hand; a game without a main archive finds no entry.
    void set_archives(std::optional<cpr::BaumArchive> main, std::optional<cpr::BaumArchive> second,
                      std::optional<cpr::BaumArchive> flags);

    // Pictures (built with the picture decoding): a classic graphic by number, the same with pure
    // black made transparent, and an archive entry by name.
    Result<RgbaImage> graphic(std::uint16_t number) const;
    Result<RgbaImage> graphic_black_clear(std::uint16_t number) const;
    Result<RgbaImage> graphic_file(std::string_view name) const;

    // The name of any club the classic game refers to: a club with a Team record, an additional
    // club of a simulated country, a club that exists only as a listed name, a country's national
    // team (club 200); the classic fallback texts where it has none. Without a running game only
    // the national teams and country 0 have names.
    std::string club_name(std::uint8_t country, std::int16_t club, const World* world) const;

    // The text with its "V" placeholders ("V3", "v12": the letter and one or two digits, 1..20)
    // replaced by the club phrases of one club of the base data (row = country index, column =
    // club index within its clubs). Anything that is no placeholder is copied as it stands.
    std::string expand_text(std::string_view text, std::size_t row, std::size_t column) const;

    // The help data, read from the game directory on first use (at most once, also when two
    // threads ask at the same time); none when it cannot be read.
    const help::HelpFile* help() const;
    // Settles the help data before its first use, for runs that choose it themselves (the tests,
    // runs without a help file); later calls, and calls after the first use, change nothing.
    void settle_help(std::optional<help::HelpFile> help) const;

    // The bitmap fonts of the classic look, made on first use (at most once) and then shared.
    std::shared_ptr<const ClassicFonts> classic_fonts() const;
    // Settles the font set before its first use (for runs that make it themselves, such as tests
    // with their own fallback font); later calls change nothing.
    void settle_classic_fonts(std::shared_ptr<const ClassicFonts> fonts) const;

private:
    struct LockedArchive {
        std::mutex mutex;
        cpr::BaumArchive archive;
        explicit LockedArchive(cpr::BaumArchive a) : archive(std::move(a)) {}
    };
    struct HelpSlot {
        std::once_flag once;
        std::optional<help::HelpFile> help;
    };

    Game() = default;

    std::filesystem::path game_dir_;
    rch::DialogMap dialogs_;
    bool dialogs_patched_ = false;
    std::shared_ptr<const BaseData> base_;
    std::map<std::uint16_t, std::string> texts_;
    std::map<std::uint16_t, std::string> graphics_;
    std::unique_ptr<LockedArchive> main_;
    std::unique_ptr<LockedArchive> second_;
    std::unique_ptr<LockedArchive> flags_;
    struct FontSlot {
        std::once_flag once;
        std::shared_ptr<const ClassicFonts> fonts;
    };
    std::unique_ptr<HelpSlot> help_ = std::make_unique<HelpSlot>();
    std::unique_ptr<FontSlot> fonts_ = std::make_unique<FontSlot>();
};

}  // namespace qz
