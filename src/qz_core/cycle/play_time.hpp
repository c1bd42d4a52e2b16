// The play-time record "zeit.saq": how often and how long the game has been played. Read when the
// screen host starts, counted on by this run and the current game, shown in the play-time dialog
// and written back by the exit writer.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>

#include "qz_core/world/play_time.hpp"

namespace qz {

struct World;

// The four figures of the play-time dialog, in seconds.
struct PlayTimeTotals {
    std::uint32_t this_run = 0;
    std::uint32_t this_game = 0;
    std::uint32_t all_runs = 0;
    std::uint32_t longest_run = 0;

    friend bool operator==(const PlayTimeTotals&, const PlayTimeTotals&) = default;
};

namespace cycle {

inline constexpr const char* kPlayTimeFile = "zeit.saq";
// The save block whose first u32 is the play time stored with a saved game.
inline constexpr const char* kGameSecondsBlock = "0xae6e34";

// Whole seconds from `since` to `now` as u32; 0 when `since` lies after `now`.
std::uint32_t elapsed_seconds(Instant since, Instant now);

// A first run: both instants `now`, one run, nothing played.
PlayTime new_play_time(Instant now = std::chrono::steady_clock::now());

// The record of a first run with the file's numbers applied; any file that cannot be read counts
// as missing, and missing numbers keep their first-run values.
PlayTime load_play_time(const std::filesystem::path& path, Instant now = std::chrono::steady_clock::now());
// The same with the file's bytes already at hand (only the first 16 count).
PlayTime play_time_from_bytes(std::span<const std::uint8_t> bytes, Instant now);

// The 16 bytes of "zeit.saq" as they would be written at `now`.
std::array<std::uint8_t, 16> play_time_so_far(const PlayTime& record, Instant now = std::chrono::steady_clock::now());

// The dialog's figures at `now`; a run longer than the longest so far becomes the longest.
PlayTimeTotals play_time_totals(PlayTime& record, Instant now = std::chrono::steady_clock::now());

// Whole days and the rest as "hh:mm:ss".
std::pair<std::uint32_t, std::string> format_play_time(std::uint32_t seconds);

// A game starts or is loaded at `now`: its clock restarts, and a loaded game (`loaded` not null)
// brings the play time stored in its save.
void start_game_clock(PlayTime& record, const World* loaded, Instant now = std::chrono::steady_clock::now());

}  // namespace cycle
}  // namespace qz
