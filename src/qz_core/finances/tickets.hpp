// Ticket prices and the tables of ticket sales.
#pragma once

#include <cstdint>
#include <vector>

#include "qz_core/world/team.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

struct TicketTables {
    std::vector<std::uint32_t> price_level_words;   // 0x8A7B30, 4 (single-precision bits)
    std::vector<std::uint8_t> cup_rounds;           // 0x8A5E10, 1024: 8 cup sizes x 8 rounds x 16
    std::vector<std::uint16_t> country_kind_flags;  // 0x8A611C, 128
};

namespace tickets {

Result<TicketTables> load_tables(const ExeImage& exe);

// The income of one home match and the gross gate revenue it came from; books nothing.
struct MatchIncome {
    std::int64_t income = 0;
    std::int32_t gross = 0;
};

// The home club's income of a match before the given attendance: league matches pass their match
// day number (which picks the price level), cup matches pass 0. Still to build: ends the program
// when reached.
MatchIncome match_income(const World& world, const Team& team, std::int32_t attendance,
                         std::int32_t matchday);

}  // namespace tickets
}  // namespace qz
