// The bank dialogs (16, 24, 138, 335).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/globals.hpp"
#include "qz_files/rch.hpp"

namespace qz {
class Game;
}

namespace qz::screens::bank {

// Dialogs 16, 24, 138 and 335.
void patch_dialogs(rch::DialogMap& dialogs);

inline constexpr std::size_t kLoanEntrySize = 32;
inline constexpr std::int64_t kInactiveLoanKey = 100;

// The rows of the loan list and, beside them, the key of each row.
struct LoanRows {
    std::vector<std::string> rows;
    std::vector<std::int64_t> keys;
    friend bool operator==(const LoanRows&, const LoanRows&) = default;
};

// One row per 32-byte loan entry (index i32 at 0, amount i64 at 8, three rates i16 at 16, end
// code i16 at 26, term class u8 at 28, active flag u8 at 29; a short tail is left out): number,
// amount, rate, status, years and months left, tab-separated. Only active loans count up the
// number; an active row is keyed index + 1, an inactive one 100.
LoanRows loan_rows(const Game& game, const Globals& globals, std::span<const std::uint8_t> entries);

inline constexpr std::size_t kAccountEntrySize = 32;

// One row per 32-byte account entry (i64 index at 0, i64 amounts at 8 and 16, kind u8 at 24; a
// short tail is left out): index + 1, the kind's text (2804 + the kind, at most 2808) and the two
// amounts in money words, tab-separated.
std::vector<std::string> account_rows(const Game& game, std::span<const std::uint8_t> entries);

}  // namespace qz::screens::bank
