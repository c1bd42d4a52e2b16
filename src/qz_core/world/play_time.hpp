// The play-time record as the shared state keeps it. Reading, counting and writing it back are
// the game cycle's (cycle/play_time.hpp).
#pragma once

#include <chrono>
#include <cstdint>

namespace qz {

using Instant = std::chrono::steady_clock::time_point;

struct PlayTime {
    Instant run_start{};              // when this run created the record
    Instant game_start{};             // when the current game was started or loaded
    std::uint32_t game_seconds = 0;   // play time stored with the loaded game; 0 for a new game
    std::uint32_t runs = 1;           // runs of the program, this one included
    std::uint32_t kept = 1;           // the file's second number, carried unchanged
    std::uint32_t total_seconds = 0;  // play time of all earlier runs
    std::uint32_t longest_run = 0;    // longest run so far, in seconds
};

}  // namespace qz
