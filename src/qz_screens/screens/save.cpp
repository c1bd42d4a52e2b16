#include "qz_screens/screens/save.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <fstream>

#include "qz_files/text.hpp"
#include "qz_screens/host/game.hpp"

namespace qz::screens::save {
namespace {

namespace fs = std::filesystem;

// 100-ns intervals between 1 January 1601 and 1 January 1970.
constexpr std::int64_t kEpochDifference = 116444736000000000;
constexpr std::int64_t kTicksPerSecond = 10000000;

// The bytes up to the first zero byte, each taken as the character of the same number.
std::string latin1_field(std::span<const std::uint8_t> bytes) {
    std::string out;
    for (std::uint8_t b : bytes) {
        if (b == 0) break;
        append_utf8(out, static_cast<char32_t>(b));
    }
    return out;
}

}  // namespace

SaveHeader parse_header(std::span<const std::uint8_t, kHeaderBytes> bytes) {
    SaveHeader header;
    header.first_name = latin1_field(bytes.subspan(6, 10));
    header.surname = latin1_field(bytes.subspan(16, 16));
    header.club = latin1_field(bytes.subspan(32, 20));
    header.country = latin1_field(bytes.subspan(52, 20));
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
    std::vector<SaveEntry> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return entries;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        if (!has_save_extension(it->path())) continue;
        if (auto entry = read_header(*it)) entries.push_back(std::move(*entry));
    }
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

}  // namespace qz::screens::save
