#include "qz_screens/host/game.hpp"

#include <string>
#include <system_error>

#include "qz_core/log.hpp"
#include "qz_files/cpr_masks.hpp"
#include "qz_files/files.hpp"
#include "qz_files/rh.hpp"
#include "qz_screens/host/archive_masks.hpp"

namespace qz {
namespace fs = std::filesystem;

namespace game {

bool stays_inside(std::string_view relative) {
    if (relative.empty()) return false;
    if (relative.front() == '/' || relative.front() == '\\') return false;
    if (relative.find(':') != std::string_view::npos) return false;
    if (relative.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = relative.size();
        if (relative.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

Result<fs::path> find_path(const fs::path& game_dir, std::string_view relative) {
    if (!stays_inside(relative)) return not_found("not a path inside the game directory");
    return files::path_ignoring_case(game_dir, relative);
}

}  // namespace game

namespace {

const std::string kNoText;

auto game_log() { return logger("qz_screens::host"); }

}  // namespace

Game::Game(fs::path game_dir, rch::DialogMap dialogs, std::shared_ptr<const BaseData> base,
           std::map<std::uint16_t, std::string> texts, std::map<std::uint16_t, std::string> graphics)
    : game_dir_(std::move(game_dir)),
      dialogs_(std::move(dialogs)),
      base_(std::move(base)),
      texts_(std::move(texts)),
      graphics_(std::move(graphics)) {}

Result<Game> Game::load(const fs::path& game_dir, const cpr::Masks& try_first,
                        const std::optional<fs::path>& masks_folder) {
    Game game;
    game.game_dir_ = game_dir;
    // Each part as the game directory spells it ("DEB/MEINEDIALOGE.RCH"), as every file of it is found.
    const auto installed = [&game_dir](std::string_view relative) {
        auto found = game::find_path(game_dir, relative);
        return found ? std::move(*found) : game_dir / fs::path(std::string(relative));
    };

    auto dialogs = rch::DialogFile::open(installed(game::kDialogFile));
    if (!dialogs) return std::move(dialogs).error();
    game.dialogs_ = std::move(*dialogs);

    auto base = BaseData::load(game_dir);
    if (!base) return std::move(base).error();
    for (const std::string& warning : base->warnings) game_log()->warn("{}", warning);
    game.base_ = std::make_shared<const BaseData>(std::move(*base));

    auto texts = rch::read_text_list(installed(game::kTextList));
    if (!texts) return std::move(texts).error();
    game.texts_ = std::move(*texts);

    // The dialog file is read a second time for its string table, whose texts win.
    auto table = rch::read_string_table(installed(game::kDialogFile));
    if (!table) return std::move(table).error();
    for (auto& [number, text] : *table) game.texts_[number] = std::move(text);

    auto graphics = rch::read_graphic_list(installed(game::kGraphicList));
    if (!graphics) return std::move(graphics).error();
    game.graphics_ = std::move(*graphics);

    // The archives' entry names are the graphics list's file names.
    std::vector<std::string> file_names;
    file_names.reserve(game.graphics_.size());
    for (const auto& [number, name] : game.graphics_) file_names.push_back(name);
    const cpr::ExpectedNames expected(file_names, "the graphics list");
    const fs::path folder = masks_folder.value_or(archive_masks::default_folder());

    std::vector<cpr::Masks> hints = {try_first};
    auto main = archive_masks::open(installed(game::kMainArchive), game::kMainArchive, expected, hints, folder);
    if (!main) return std::move(main).error();
    hints.insert(hints.begin(), main->masks);
    game.main_ = std::make_unique<LockedArchive>(std::move(main->archive));

    const auto optional = [&](const char* relative) -> std::unique_ptr<LockedArchive> {
        auto opened = archive_masks::open(installed(relative), relative, expected, hints, folder);
        if (opened) return std::make_unique<LockedArchive>(std::move(opened->archive));
        // A missing or damaged archive is simply absent; one whose names tell no masks is named.
        if (archive_masks::masks_untold(opened.error(), relative)) {
            game_log()->warn("{}; the archive is left out", opened.error().message);
        }
        return nullptr;
    };
    game.second_ = optional(game::kSecondArchive);
    game.flags_ = optional(game::kFlagsArchive);
    return game;
}

void Game::set_archives(std::optional<cpr::BaumArchive> main, std::optional<cpr::BaumArchive> second,
                        std::optional<cpr::BaumArchive> flags) {
    auto locked = [](std::optional<cpr::BaumArchive>& a) {
        return a ? std::make_unique<LockedArchive>(std::move(*a)) : nullptr;
    };
    main_ = locked(main);
    second_ = locked(second);
    flags_ = locked(flags);
}

const DialogTemplate* Game::dialog(std::uint16_t number) const {
    auto it = dialogs_.find(number);
    return it == dialogs_.end() ? nullptr : &it->second;
}

const std::string& Game::text(std::uint16_t number) const {
    auto it = texts_.find(number);
    return it == texts_.end() ? kNoText : it->second;
}

Result<std::vector<std::uint8_t>> Game::find_file(std::string_view relative) const {
    auto path = game::find_path(game_dir_, relative);
    if (!path) return std::move(path).error();
    return files::read_file(*path);
}

Result<std::vector<std::uint8_t>> Game::read_archive_entry(std::string_view name) const {
    Result<std::vector<std::uint8_t>> result = not_found(std::string(name) + " is not in the archive");
    for (LockedArchive* slot : {main_.get(), second_.get(), flags_.get()}) {
        if (!slot) continue;
        {
            std::lock_guard lock(slot->mutex);
            result = slot->archive.read(name);
        }
        if (result) return result;
    }
    return result;
}

const help::HelpFile* Game::help() const {
    std::call_once(help_->once, [this] {
        if (auto loaded = help::HelpFile::load(game_dir_)) help_->help = std::move(*loaded);
    });
    return help_->help ? &*help_->help : nullptr;
}

void Game::settle_help(std::optional<help::HelpFile> help) const {
    std::call_once(help_->once, [&] { help_->help = std::move(help); });
}

}  // namespace qz
