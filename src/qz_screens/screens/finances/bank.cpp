#include "qz_screens/screens/finances/bank.hpp"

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

}  // namespace qz::screens::bank
