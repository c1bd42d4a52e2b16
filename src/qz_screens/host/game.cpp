#include "qz_screens/host/game.hpp"

#include <string>
#include <system_error>

#include "qz_core/log.hpp"
#include "qz_files/files.hpp"
#include "qz_files/rh.hpp"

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

}  // namespace game

namespace {

const std::string kNoText;

}  // namespace

Game::Game(fs::path game_dir, rch::DialogMap dialogs, std::shared_ptr<const BaseData> base,
           std::map<std::uint16_t, std::string> texts, std::map<std::uint16_t, std::string> graphics)
    : game_dir_(std::move(game_dir)),
      dialogs_(std::move(dialogs)),
      base_(std::move(base)),
      texts_(std::move(texts)),
      graphics_(std::move(graphics)) {}

Result<Game> Game::load(const fs::path& game_dir, const cpr::Masks& masks) {
    Game game;
    game.game_dir_ = game_dir;

    auto dialogs = rch::DialogFile::open(game_dir / game::kDialogFile);
    if (!dialogs) return std::move(dialogs).error();
    game.dialogs_ = std::move(*dialogs);

    auto base = BaseData::load(game_dir);
    if (!base) return std::move(base).error();
    for (const std::string& warning : base->warnings) logger("qz_screens::game")->warn("{}", warning);
    game.base_ = std::make_shared<const BaseData>(std::move(*base));

    auto texts = rch::read_text_list(game_dir / game::kTextList);
    if (!texts) return std::move(texts).error();
    game.texts_ = std::move(*texts);

    // The dialog file is read a second time for its string table, whose texts win.
    auto table = rch::read_string_table(game_dir / game::kDialogFile);
    if (!table) return std::move(table).error();
    for (auto& [number, text] : *table) game.texts_[number] = std::move(text);

    auto graphics = rch::read_graphic_list(game_dir / game::kGraphicList);
    if (!graphics) return std::move(graphics).error();
    game.graphics_ = std::move(*graphics);

    auto main = cpr::BaumArchive::open(game_dir / game::kMainArchive, masks);
    if (!main) return std::move(main).error();
    game.main_ = std::make_unique<LockedArchive>(std::move(*main));

    if (auto second = cpr::BaumArchive::open(game_dir / game::kSecondArchive, masks)) {
        game.second_ = std::make_unique<LockedArchive>(std::move(*second));
    }
    if (auto flags = cpr::BaumArchive::open(game_dir / game::kFlagsArchive, masks)) {
        game.flags_ = std::make_unique<LockedArchive>(std::move(*flags));
    }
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
    if (!game::stays_inside(relative)) return not_found("not a path inside the game directory");
    fs::path current = game_dir_;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view part = relative.substr(start, end - start);
        start = end + 1;

        std::error_code ec;
        fs::path joined = current / fs::path(std::string(part));
        if (fs::exists(joined, ec)) {
            current = std::move(joined);
            continue;
        }
        fs::directory_iterator it(current, ec);
        if (ec) return Error{ec == std::errc::no_such_file_or_directory ? ErrorKind::NotFound : ErrorKind::Io,
                             ec.message()};
        bool matched = false;
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (files::same_name_ignoring_case(it->path().filename().string(), part)) {
                current = it->path();
                matched = true;
                break;
            }
        }
        if (ec) return io_error(ec.message());
        if (!matched) current = std::move(joined);
    }
    return files::read_file(current);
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
