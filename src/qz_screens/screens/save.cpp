#include "qz_screens/screens/save.hpp"
#include "qz_screens/host/screen_helpers.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <fstream>

#include <fmt/format.h>

#include "qz_screens/host/game.hpp"
#include "qz_screens/host/texts.hpp"

namespace qz::screens::save {
namespace {

namespace fs = std::filesystem;

// 100-ns intervals between 1 January 1601 and 1 January 1970.
constexpr std::int64_t kEpochDifference = 116444736000000000;
constexpr std::int64_t kTicksPerSecond = 10000000;

}  // namespace

SaveHeader parse_header(std::span<const std::uint8_t, kHeaderBytes> bytes) {
    SaveHeader header;
    header.first_name = latin1_text(bytes.subspan(6, 10));
    header.surname = latin1_text(bytes.subspan(16, 16));
    header.club = latin1_text(bytes.subspan(32, 20));
    header.country = latin1_text(bytes.subspan(52, 20));
    return header;
}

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

std::optional<SaveEntry> read_header(const fs::directory_entry& entry) {
    std::array<std::uint8_t, kHeaderBytes> bytes{};
    {
        std::ifstream in(entry.path(), std::ios::binary);
        if (!in) return std::nullopt;
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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
    return out;
}

std::vector<SaveEntry> list_saves_in(const fs::path& folder) {
    std::vector<SaveEntry> entries = screen::saved_game_entries(folder);
    std::stable_sort(entries.begin(), entries.end(), [](const SaveEntry& a, const SaveEntry& b) {
        return static_cast<std::int64_t>(a.modified) > static_cast<std::int64_t>(b.modified);
    });
    return entries;
}

std::vector<SaveEntry> list_saves(const Game& game) { return list_saves_in(game.game_dir() / "saves"); }

std::uint64_t file_time_of(fs::file_time_type time) {
    const auto system = std::chrono::file_clock::to_sys(time);
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(
            system.time_since_epoch())
            .count();
    // Times before 1601 do not occur on real files; they count as the earliest.
    return ticks < -kEpochDifference ? 0 : static_cast<std::uint64_t>(ticks + kEpochDifference);
}

std::int64_t unix_seconds_of(std::uint64_t modified) {
    const std::int64_t seconds = static_cast<std::int64_t>(modified / kTicksPerSecond);
    return seconds - kEpochDifference / kTicksPerSecond;
}

std::string local_time_text(std::uint64_t modified, const char* pattern) {
    const std::time_t seconds = static_cast<std::time_t>(unix_seconds_of(modified));
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &seconds) != 0) return {};
#else
    if (localtime_r(&seconds, &local) == nullptr) return {};
#endif
    std::array<char, 64> buffer{};
    const std::size_t n = std::strftime(buffer.data(), buffer.size(), pattern, &local);
    return std::string(buffer.data(), n);
}

std::vector<std::string> saved_game_rows(const Game& game, std::span<const SaveEntry> saves) {
    constexpr std::uint16_t kExtensionText = 4310;
    std::vector<std::string> rows;
    rows.reserve(saves.size());
    for (const SaveEntry& entry : saves) {
        rows.push_back(fmt::format("{}{}\t{}\t{}", entry.name, game.text(kExtensionText),
                                   local_time_text(entry.modified, "%d.%m.%Y"), local_time_text(entry.modified, "%H:%M")));
    }
    return rows;
}

}  // namespace qz::screens::save
