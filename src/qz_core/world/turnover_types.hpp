// Values that the season turnover's steps hand to each other and to the game cycle.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "qz_core/world/manager.hpp"

namespace qz {

// A player released at the season end: three 16-bit values.
struct ReleasedPlayer {
    std::array<std::uint16_t, 3> values{};
    friend bool operator==(const ReleasedPlayer&, const ReleasedPlayer&) = default;
};

// (nation, level) of the leagues whose composition changes for the next season.
using LeagueChanges = std::vector<std::pair<std::uint16_t, std::uint16_t>>;

// Given n, a random order of 0..n-1 drawn from the game's random numbers.
using RandomOrder = std::function<std::vector<std::uint32_t>(std::uint32_t)>;

// What a day's treatment of an injured player gives the medical dialog.
struct Treatment {
    std::uint8_t flag = 0;     // 0 or 1
    std::uint8_t outcome = 0;  // 0..4
    friend bool operator==(const Treatment&, const Treatment&) = default;
};

// One entry into a highscore table.
struct HighscoreEntry {
    std::uint16_t table = 0;                   // 0..9
    std::span<const std::uint8_t> contents;    // the table file's current contents
    const Manager* manager = nullptr;
    std::int64_t score = 0;
    std::uint32_t age = 0;
    std::int32_t value = 0;                    // the career end's value
};

}  // namespace qz
