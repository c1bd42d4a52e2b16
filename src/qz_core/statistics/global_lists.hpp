// Lists kept once for the whole game: the four lists of past finals, the 50 transfers and the
// paged club list of block "0xa3b640". They come with the savegame; nothing here writes them.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

inline constexpr std::uint32_t kClubPagesAddress = 0xa3b640;

struct FinalRow {
    std::uint8_t first_country = 0;
    std::uint16_t first_club = 0;
    std::uint8_t second_country = 0;
    std::uint16_t second_club = 0;
    std::uint16_t season = 0;  // the year the season began
    std::uint8_t first_goals = 0;
    std::uint8_t second_goals = 0;
    bool mark_1890 = false;  // byte 14 bit 6
    bool mark_1889 = false;  // byte 14 bit 7
    friend bool operator==(const FinalRow&, const FinalRow&) = default;
};

struct TransferRow {
    std::uint16_t first_name = 0;  // 0 marks an empty entry
    std::uint16_t surname = 0;
    std::uint32_t fee = 0;  // units of 10,000
    std::uint8_t first_country = 0;
    std::uint16_t first_club = 0;
    std::uint8_t second_country = 0;
    std::uint16_t second_club = 0;
    std::uint8_t position = 0;  // 0..10
    std::uint8_t value = 0;
    friend bool operator==(const TransferRow&, const TransferRow&) = default;
};

struct ClubValueEntry {
    std::uint32_t value = 0;
    std::uint16_t country = 0;
    std::uint16_t club = 0;
    friend bool operator==(const ClubValueEntry&, const ClubValueEntry&) = default;
};

inline constexpr std::size_t kTransferEntries = 50;

// Final list 0..3 from its newest entry to its oldest, free entries (season 0) left out; empty
// for a list of 4 or more or a block that does not reach the list's end.
std::vector<FinalRow> global_list(const World& world, std::uint32_t list);
// All 50 transfer entries in stored order, used or not; empty unless the block holds 65960 bytes.
std::vector<TransferRow> global_list_64560(const World& world);
// The entries with a value of one 1200-byte page: the asked page when `chosen` and it exists,
// else the last one; empty for a block under 1200 bytes.
std::vector<ClubValueEntry> history_page(const World& world, bool chosen, std::uint64_t page);

}  // namespace qz::statistics
