#include "qz_screens/screens/finances/bank.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_core/finances/bank.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/screens/finances/format.hpp"

namespace qz::screens::bank {
namespace {

constexpr std::uint16_t kActiveText = 1028;
constexpr std::uint16_t kInactiveText = 1029;
constexpr std::uint16_t kAccountKindText = 2804;

}  // namespace

void patch_dialogs(rch::DialogMap&) { not_built("bank::patch_dialogs"); }

LoanRows loan_rows(const Game& game, const Globals& globals, std::span<const std::uint8_t> entries) {
    LoanRows out;
    const auto today = globals.today();  // day, month, year
    const std::int32_t season_year = globals.season_year();
    std::int64_t counted = 0;
    for (std::size_t at = 0; at + kLoanEntrySize <= entries.size(); at += kLoanEntrySize) {
        const std::uint8_t* e = entries.data() + at;
        const std::int32_t index = le::i32(e);
        const bool active = e[29] != 0;
        const std::int64_t number = counted + 1;
        if (active) ++counted;
        out.keys.push_back(active ? std::int64_t{index} + 1 : kInactiveLoanKey);

        ::qz::finances::BankOffer offer;
        for (std::size_t r = 0; r < offer.rates.size(); ++r) offer.rates[r] = le::i16(e + 16 + 2 * r);
        offer.term_class = e[28];
        const double rate = offer.rate_for_term() / 100.0;
        const int years = e[28] == 0 ? 1 : e[28] == 1 ? 2 : 5;
        const std::int32_t end = le::i16(e + 26);
        const std::int32_t months =
            (season_year + end / 1000 - std::int32_t{today[2]}) * 12 + (end % 1000) / 30 - std::int32_t{today[1]} + 7;
        out.rows.push_back(fmt::format("{}\t{}\t{:.2f}\t{}\t{}\t{}", number,
                                       finances::money_words(game, le::i64(e + 8)), rate,
                                       game.text(active ? kActiveText : kInactiveText), years, months));
    }
    return out;
}

std::vector<std::string> account_rows(const Game& game, std::span<const std::uint8_t> entries) {
    std::vector<std::string> rows;
    for (std::size_t at = 0; at + kAccountEntrySize <= entries.size(); at += kAccountEntrySize) {
        const std::uint8_t* e = entries.data() + at;
        const auto kind = static_cast<std::uint16_t>(std::min<std::uint8_t>(e[24], 4));
        // Unsigned, so that the largest index wraps instead of overflowing.
        rows.push_back(fmt::format("{}\t{}\t{}\t{}", static_cast<std::int64_t>(le::u64(e) + 1),
                                   game.text(static_cast<std::uint16_t>(kAccountKindText + kind)),
                                   finances::money_words(game, le::i64(e + 8)),
                                   finances::money_words(game, le::i64(e + 16))));
    }
    return rows;
}

}  // namespace qz::screens::bank
