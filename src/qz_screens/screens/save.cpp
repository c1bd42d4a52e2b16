/*
 * Lists the saved games, lets the player type or pick a name, and writes the running game under
 * it. `SaveScreen::open` fills the list, and a row click copies its name into the edit field. OK
 * then checks the name and either writes at once or first asks about an existing file. In that
 * case `pending_` holds the name and `child_` the kind of dialog until `returned` continues the
 * save. A failure is logged and shown as a notice, after which the screen stays open for another
 * try.
 */
#include "qz_screens/screens/save.hpp"
#include "qz_screens/host/screen_helpers.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <fstream>
#include <utility>

#include <fmt/format.h>

#include "qz_core/cycle/saved_game.hpp"
#include "qz_core/cycle/saves_folder.hpp"
#include "qz_core/log.hpp"
#include "qz_files/files.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/popups.hpp"

namespace qz::screens::save {
namespace {

namespace fs = std::filesystem;

// 100-ns intervals between 1 January 1601 and 1 January 1970.
constexpr std::int64_t kEpochDifference = 116444736000000000;
// One tick is 100 ns, the unit `SaveEntry::modified` is counted in.
constexpr std::int64_t kTicksPerSecond = 10000000;

const std::uint16_t kSaveDialogs[] = {kSaveDialog};
// Both reasons are completed into a sentence by `failure_message` and shown to the player, so they
// carry no full stop and start in lower case unless a noun requires otherwise.
constexpr std::string_view kNotPlainReason = "kein einfacher Dateiname";
constexpr std::string_view kAutoSaveReason = "der Name gehört der automatischen Sicherung";
// One stop for each tab-separated column of `saved_game_rows`: name, date and time.
constexpr float kSaveListStops[] = {0.0f, 270.0f, 325.0f};

// Changes A to Z only, whatever the locale. Other bytes, umlauts among them, stay as they are and
// have to match exactly.
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

fs::path saves_folder(const Game& game) { return cycle::saves_folder(game.game_dir()); }

enum class ButtonRole { None, Ok, Cancel };

// OK and Cancel by the button's picture and control id.
ButtonRole button_role(const DialogControl& control) {
    // The picture is tested before the id. Picture 1272 is OK unless its id is 2, even with no id
    // at all; picture 1260 is Cancel even with id 1. Ids 1 and 2 decide only for other pictures,
    // and a control that is no button has no role.
    const auto* button = control.kind.get<rch::ControlKind::Button>();
    if (button == nullptr) return ButtonRole::None;
    if (button->picture == 1272) return control.id == 2 ? ButtonRole::Cancel : ButtonRole::Ok;
    if (!control.id) return button->picture == 1260 ? ButtonRole::Cancel : ButtonRole::None;
    if (button->picture == 1260 || *control.id == 2) return ButtonRole::Cancel;
    if (*control.id == 1) return ButtonRole::Ok;
    return ButtonRole::None;
}

}  // namespace

// Cuts fixed fields out of the header: first name from byte 6, surname from 16, club from 32 and
// country from 52 to 71. The first six bytes are not examined. The span's fixed size makes callers
// supply a whole header, and `kHeaderBytes` must not fall below 72.
SaveHeader parse_header(std::span<const std::uint8_t, kHeaderBytes> bytes) {
    SaveHeader header;
    header.first_name = latin1_text(bytes.subspan(6, 10));
    header.surname = latin1_text(bytes.subspan(16, 16));
    header.club = latin1_text(bytes.subspan(32, 20));
    header.country = latin1_text(bytes.subspan(52, 20));
    return header;
}

// Only what follows the last dot counts, and it must be exactly three characters, in either case:
// "a.QTX" passes, "a.qtx.bak" does not.
bool has_save_extension(const fs::path& path) {
    const std::string name = path.filename().string();
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot - 1 != 3) return false;
    const char* want = "qtx";
    for (std::size_t i = 0; i < 3; ++i) {
        char c = name[dot + 1 + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != want[i]) return false;
    }
    return true;
}

// Compares the end of the name, not a real extension, so a dot has to be part of `extension` to be
// required: "qtx" would also accept "myqtx". An empty `extension` accepts every entry.
std::optional<fs::directory_entry> entry_with_extension(const fs::directory_entry& entry,
                                                       std::string_view extension) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const std::string name = entry.path().filename().string();
    if (name.size() < extension.size()) return std::nullopt;
    const std::size_t from = name.size() - extension.size();
    for (std::size_t i = 0; i < extension.size(); ++i) {
        if (lower(name[from + i]) != lower(extension[i])) return std::nullopt;
    }
    return entry;
}

// Gives no entry when the file cannot be opened, is shorter than the header, or has no readable
// time. The header's content is not checked, so any file long enough yields an entry.
std::optional<SaveEntry> read_header(const fs::directory_entry& entry) {
    std::array<std::uint8_t, kHeaderBytes> bytes{};
    {
        std::ifstream in(entry.path(), std::ios::binary);
        if (!in) return std::nullopt;
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A short read leaves the rest of the array at zero, which would pass for empty names; the
        // byte count is what reveals it.
        if (static_cast<std::size_t>(in.gcount()) < bytes.size()) return std::nullopt;
    }
    const fs::path stem = entry.path().stem();
    if (stem.empty()) return std::nullopt;
    std::error_code error;
    const auto written = entry.last_write_time(error);
    if (error) return std::nullopt;

    const SaveHeader header = parse_header(bytes);
    SaveEntry out;
    out.name = stem.string();
    out.manager = header.first_name + " " + header.surname;
    out.club = header.club;
    out.country = header.country;
    out.modified = file_time_of(written);
    out.file = entry.path().filename().string();
    return out;
}

std::vector<SaveEntry> list_saves_in(const fs::path& folder) {
    std::vector<SaveEntry> entries = screen::saved_game_entries(folder);
    // Newest first. The stable sort keeps saves with equal times in the order the folder listing
    // gave them.
    std::stable_sort(entries.begin(), entries.end(), [](const SaveEntry& a, const SaveEntry& b) {
        return static_cast<std::int64_t>(a.modified) > static_cast<std::int64_t>(b.modified);
    });
    return entries;
}

std::vector<SaveEntry> list_saves(const Game& game) { return list_saves_in(saves_folder(game)); }

// Shifts the Unix-based clock to one counting from 1601 in 100-ns ticks: midnight on 1 January
// 1970 UTC becomes 116444736000000000. Finer fractions are cut off.
std::uint64_t file_time_of(fs::file_time_type time) {
    const auto system = std::chrono::file_clock::to_sys(time);
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(
            system.time_since_epoch())
            .count();
    // Times before 1601 do not occur on real files; they count as the earliest.
    return ticks < -kEpochDifference ? 0 : static_cast<std::uint64_t>(ticks + kEpochDifference);
}

// The reverse of `file_time_of`, in whole seconds: 116444736010000000 gives 11644473601 -
// 11644473600 = 1. The 0 for the earliest time becomes a large negative number.
std::int64_t unix_seconds_of(std::uint64_t modified) {
    const std::int64_t seconds = static_cast<std::int64_t>(modified / kTicksPerSecond);
    return seconds - kEpochDifference / kTicksPerSecond;
}

std::string local_time_text(std::uint64_t modified, const char* pattern) {
    const std::time_t seconds = static_cast<std::time_t>(unix_seconds_of(modified));
    std::tm local{};
#ifdef _WIN32
    // The two platform functions take their arguments in opposite order and report failure
    // differently. Either failure gives an empty text, so a list row merely lacks its date or
    // time.
    if (localtime_s(&local, &seconds) != 0) return {};
#else
    if (localtime_r(&seconds, &local) == nullptr) return {};
#endif
    std::array<char, 64> buffer{};
    // `strftime` returns 0 when the result does not fit in the 64 bytes, which also ends as an
    // empty text.
    const std::size_t n = std::strftime(buffer.data(), buffer.size(), pattern, &local);
    return std::string(buffer.data(), n);
}

std::vector<std::string> saved_game_rows(std::span<const SaveEntry> entries, std::string_view ending) {
    std::vector<std::string> rows;
    rows.reserve(entries.size());
    for (const SaveEntry& entry : entries) {
        // With an ending, the file's own name is preferred because it keeps the spelling on disk;
        // the ending is attached to the bare name only if no file name is known.
        // `SaveScreen::event` reads the name back as everything before the first tab, so it has to
        // stay the first column.
        const std::string shown =
            ending.empty() ? entry.name : entry.file.empty() ? entry.name + std::string(ending) : entry.file;
        rows.push_back(fmt::format("{}\t{}\t{}", shown,
                                   local_time_text(entry.modified, "%d.%m.%Y"), local_time_text(entry.modified, "%H:%M")));
    }
    return rows;
}

std::string complete_name(std::string_view typed, std::string_view ending) {
    // The name must be longer than the ending, so typing just ".qtx" still gets the ending added.
    // Only the typed part is lowered, so `ending` itself has to be in lower case. With ".qtx",
    // "Spiel.QTX" stays as it is and "spiel" becomes "spiel.qtx".
    if (typed.size() > ending.size()) {
        const std::string_view tail = typed.substr(typed.size() - ending.size());
        bool ends = true;
        for (std::size_t i = 0; i < tail.size() && ends; ++i) ends = ascii_lower(tail[i]) == ending[i];
        if (ends) return std::string(typed);
    }
    return std::string(typed) + std::string(ending);
}

bool is_save_file_name(std::string_view name) {
    if (!files::is_plain_name(name)) return false;
    for (char c : name) {
        // Where `char` is signed, bytes from 0x80 up are negative and would fail the test below
        // 0x20; the conversion lets umlauts through. What is refused are control characters and
        // 0x7F.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

// Expects the name with its ending, which is why `event` calls it only after `complete_name`.
bool is_auto_save_name(std::string_view file_name) {
    for (const std::string_view rotated : cycle::auto_save_names()) {
        if (files::same_name_ignoring_case(rotated, file_name)) return true;
    }
    return false;
}

std::string failure_message(std::string_view file_name, std::string_view reason) {
    return fmt::format("Der Spielstand \"{}\" wurde nicht gespeichert: {}", file_name, reason);
}

// Checks the name again although the screen has already done so, because the function can be
// called without the screen. Without a world there is nothing to write and the call reports
// success.
Result<void> write_game(const Game& game, SharedState& state, std::string_view file_name,
                        const files::Writer& write) {
    if (!state.world) return {};
    if (!is_save_file_name(file_name)) return Error{ErrorKind::InvalidData, std::string(kNotPlainReason)};
    if (is_auto_save_name(file_name)) return Error{ErrorKind::InvalidData, std::string(kAutoSaveReason)};
    const fs::path folder = saves_folder(game);
    // Joined only after the name checks: a name with folder parts could otherwise lead out of the
    // saves folder.
    const fs::path path = folder / fs::path(std::string(file_name));
    // Read back before anything is written: a save that would not load again costs nothing.
    auto bytes = cycle::save_bytes(*state.world, state.game ? &*state.game : nullptr, game.base().get());
    if (!bytes) return bytes.error();

    // The new file whole beside the old one first: a failure up to the rename leaves the old
    // save as it was. Once the save is in place, a folder that cannot be synced costs nothing
    // else.
    const files::ReplaceSteps steps{.temporary_ending = ".part", .write = write, .before_rename = {}};
    auto replaced = files::replace_file(path, *bytes, steps);
    if (!replaced) return std::move(replaced).error();
    return {};
}

std::span<const std::uint16_t> SaveScreen::dialogs() const { return kSaveDialogs; }

void SaveScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    // Forgets an overwrite question left from an earlier opening.
    pending_.reset();
    child_ = Child::None;
    const DialogTemplate& d = context.dialog_template;
    const std::string& ending = context.game.text(kFileEndingText);
    const auto entries = list_saves(context.game);
    if (auto* list = screen::control_state<widget::List>(d, view, kSaveList)) {
        list->items = saved_game_rows(entries, ending);
        list->selected.reset();
        list->first_row = 0;
        list->tab_stops.assign(std::begin(kSaveListStops), std::end(kSaveListStops));
    }
    if (const auto field = screen::control_index(d, kSaveNameEdit); field && *field < view.states.size()) {
        // The name field may be one of several widget types, and only the matching cast clears
        // anything. A button's label is emptied only if it has one.
        ControlState& state = view.states[*field];
        if (auto* t = state.as<widget::Text>()) t->text.clear();
        if (auto* t = state.as<widget::TabText>()) t->text.clear();
        if (auto* t = state.as<widget::Edit>()) t->text.clear();
        if (auto* b = state.as<widget::Button>(); b && b->label) b->label->clear();
        view.focus = *field;
    }
    view.enable_all_targets(d);
}

Transition SaveScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto list_at = screen::control_index(d, kSaveList);
    // `ev::Row` and `ev::RowCell` are reduced to the same pair, so a click counts the same with or
    // without a column.
    std::optional<std::pair<std::size_t, std::size_t>> row_click;  // control, visible row
    if (const auto* row = std::get_if<ev::Row>(&event)) row_click = {row->control, row->row};
    if (const auto* cell = std::get_if<ev::RowCell>(&event)) row_click = {cell->control, cell->row};
    if (row_click) {
        if (!list_at || row_click->first != *list_at || *list_at >= view.states.size()) return transition::Stay{};
        const auto* list = view.states[*list_at].as<widget::List>();
        if (list == nullptr) return transition::Stay{};
        // The event gives the visible row; adding the scroll position gives the item. Space below
        // the last row falls out of range and is ignored.
        const std::size_t at = row_click->second + list->first_row;
        if (at >= list->items.size()) return transition::Stay{};
        const std::string& text = list->items[at];
        // Everything before the first tab is the name. A row without a tab would be taken whole,
        // since `substr` accepts `npos` as its length.
        std::string name = text.substr(0, text.find('\t'));
        if (const auto field = screen::control_index(d, kSaveNameEdit); field && *field < view.states.size()) {
            ControlState& state = view.states[*field];
            if (auto* t = state.as<widget::Text>()) t->text = std::move(name);
            else if (auto* t = state.as<widget::TabText>()) t->text = std::move(name);
            else if (auto* t = state.as<widget::Edit>()) t->text = std::move(name);
            else if (auto* b = state.as<widget::Button>()) b->label = std::move(name);
        }
        return transition::Stay{};
    }

    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr || click->control >= d.controls.size()) return transition::Stay{};
    const ButtonRole role = button_role(d.controls[click->control]);
    if (role == ButtonRole::Cancel) return transition::Close{answer::Cancel{}};
    if (role != ButtonRole::Ok) return transition::Stay{};

    const auto field = screen::control_index(d, kSaveNameEdit);
    if (!field) return transition::Stay{};
    const std::string typed = view.control_text(*field);
    if (typed.empty()) return transition::Stay{};
    // A typed path is refused before the ending can hide it (".." becomes "...qtx").
    if (!is_save_file_name(typed)) {
        logger("qz_screens::screens::save")->warn("saving {}: {}", typed, kNotPlainReason);
        return notice(failure_message(typed, kNotPlainReason));
    }
    const std::string file_name = complete_name(typed, context.game.text(kFileEndingText));
    // Tested on the completed name, since a bare name may become that of an automatic save only
    // once the ending is attached.
    if (is_auto_save_name(file_name)) {
        logger("qz_screens::screens::save")->warn("saving {}: {}", file_name, kAutoSaveReason);
        return notice(failure_message(file_name, kAutoSaveReason));
    }
    // The folder's own spelling of the name: the classic game's file system does not tell the
    // cases apart, so "spiel.qtx" is the save "SPIEL.QTX" and is asked about, not added beside it.
    std::error_code ec;
    const auto found = files::entry_ignoring_case(saves_folder(context.game), file_name);
    if (found && fs::exists(*found, ec) && !ec) {
        // Keeps the folder's spelling, so that a yes replaces that very file. `child_` has to be
        // set along with it, or `returned` would ignore the answer.
        pending_ = found->filename().string();
        child_ = Child::Question;
        return transition::Open{CycleRequest{popups::kQuestionDialog, args::Text{kOverwriteText}}};
    }
    return save(context, file_name);
}

// Only a Done to the overwrite question goes on to save. After a no, `pending_` may stay filled;
// it is read only for a question, and `event` sets it anew before opening each one.
Transition SaveScreen::returned(ScreenContext& context, View&, const CycleAnswer& answer) {
    const Child closed = std::exchange(child_, Child::None);
    if (closed != Child::Question || !std::holds_alternative<answer::Done>(answer) || !pending_) {
        return transition::Stay{};
    }
    // Moving the string out leaves the optional engaged with an unspecified text, so it has to be
    // reset explicitly.
    const std::string file_name = std::move(*pending_);
    pending_.reset();
    return save(context, file_name);
}

// Reached directly for a new name and through `returned` for an existing one. Success closes the
// screen with Done; a failure goes to the log with the full path and to the player with the bare
// file name.
Transition SaveScreen::save(ScreenContext& context, const std::string& file_name) {
    auto saved = write_game(context.game, context.state, file_name, write_);
    if (saved) return transition::Close{answer::Done{}};
    const fs::path path = saves_folder(context.game) / fs::path(file_name);
    logger("qz_screens::screens::save")->warn("saving {}: {}", files::display(path), saved.error().message);
    return notice(failure_message(file_name, saved.error().message));
}

Transition SaveScreen::notice(std::string text) {
    // Marks the open child as a notice, so that `returned` does not take its Done for consent to
    // overwrite.
    child_ = Child::Notice;
    return transition::Open{CycleRequest{popups::kNoticeDialog, args::Message{std::move(text)}}};
}

}  // namespace qz::screens::save
