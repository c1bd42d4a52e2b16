/*
 * Keeps a club's deposits and loans in fixed slots of its team record and works out what the club
 * can spend or borrow. The collect functions turn the slots in use into rows, and withdraw_deposit
 * and repay_loan take such a row back, so the row has to be current and from the same team.
 * Opening, withdrawing and repaying write only the slot and the current sheet; moving the
 * principal is left to the caller. A loan's worth follows the index values until
 * season_start_loans writes it into the slot and resets them.
 */
#include "qz_core/finances/bank.hpp"

#include <algorithm>
#include <limits>
#include <set>

#include "qz_core/world/world_reads.hpp"

namespace qz::finances {

namespace {

constexpr std::string_view kBankAccessor = "bank";
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// The slot number is not checked here; each caller stays within the slot count. Deposit 2 lies at
// 1392 + 48 = 1440.
std::int64_t deposit_at(int k) { return Team::deposit_slots.offset + static_cast<std::int64_t>(kSlotSize) * k; }
std::int64_t loan_at(int k) { return Team::loan_slots.offset + static_cast<std::int64_t>(kSlotSize) * k; }

// Only bit 0 counts: bit 1 holds the kind, so the whole byte cannot serve as the test.
bool deposit_in_use(const Team& t, int k) { return (t.get_at<records::U8>(deposit_at(k) + 15, kBankAccessor) & 1) != 0; }
bool loan_in_use(const Team& t, int k) { return (t.get_at<records::U8>(loan_at(k) + 19, kBankAccessor) & 1) != 0; }

// 32-bit arithmetic that wraps like the classic interest sums.
std::int32_t mul32(std::int32_t a, std::int32_t b) {
    // Unsigned multiplication wraps where the signed one would be undefined on overflow.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Adds to an i32 field of the current sheet, held to the i32 range.
void book_saturating(Team& team, int sheet_offset, std::int64_t amount) {
    const std::int64_t at = static_cast<std::int64_t>(kCurrentSheetAt) + sheet_offset;
    const std::int64_t now = team.get_at<records::I32>(at, kBankAccessor);
    // The amount is clamped before the addition, so the 64-bit sum of two i32-range values cannot
    // overflow; the outer clamp then holds the result to the field.
    const std::int64_t sum = std::clamp(now + std::clamp(amount, kInt32Min, kInt32Max), kInt32Min, kInt32Max);
    team.put_at<records::I32>(at, static_cast<std::int32_t>(sum), kBankAccessor);
}

// Classes above 2 read the third rate, which keeps the index inside the array.
std::int16_t term_rate(const BankOffer& row) { return row.rates[std::min<std::size_t>(row.term_class, 2)]; }

// Scales an amount from the index at its last revaluation to the present one: 1,000,000 with base
// 1000 and index 1100 gives 1,100,000. A base of 0 gives 0 instead of a division by zero.
std::int64_t loan_value(std::int64_t index, std::int64_t amount, std::int16_t base) {
    if (base == 0) return 0;
    // In 128 bits: a damaged amount must not overflow the product.
    return static_cast<std::int64_t>(static_cast<__int128>(index) * amount / base);
}

std::int64_t index_of(const IndexValues& index_values, std::uint8_t rate_class) {
    // An unknown rate class gives index 0, and loan_value then makes the loan worth 0.
    return rate_class < index_values.size() ? index_values[rate_class] : 0;
}

bool is_party(const Team& team, std::uint8_t country, std::int16_t club) {
    return country == team.country() && static_cast<std::uint16_t>(club) == team.club_number();
}

std::int32_t add32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

std::array<std::int16_t, 3> RateTable::row(int r) const {
    // Every row number other than 0 selects the second row.
    const std::size_t at = r == 0 ? 0 : 3;
    return {rates[at], rates[at + 1], rates[at + 2]};
}

RateTable rate_table(int g) {
    RateTable t;
    constexpr std::array<int, 6> kLess{0, 25, 50, 150, 175, 200};
    // For g = 600 the rows are 600, 575, 550 and 450, 425, 400.
    for (std::size_t i = 0; i < kLess.size(); ++i) t.rates[i] = static_cast<std::int16_t>(g - kLess[i]);
    return t;
}

std::int16_t BankOffer::rate_for_term() const { return term_rate(*this); }

std::int64_t BankSummary::money() const { return MoneyTerms{cash, share_proceeds, season_result}.sum(); }

std::int64_t BankSummary::money_less_debts() const { return minus(plus(money(), deposits), loans); }

std::int64_t BankSummary::credit_line() const {
    // Widened to 64 bits first, as the three i32 terms together can exceed the i32 range.
    const std::int64_t credit = std::int64_t{league_credit} + receivables - payables;
    return std::max<std::int64_t>(plus(money(), credit), 0);
}

std::int64_t BankSummary::net_receivables() const {
    return std::max<std::int64_t>(std::int64_t{league_credit} + receivables - payables, 0);
}

// Half the loans count towards the limit and existing deposits use it up: loans of 2,000,000, a
// credit line of 5,000,000 and deposits of 1,000,000 leave 5,000,000. Unlike credit_line, the
// result is not held at 0 and can be negative.
std::int64_t BankSummary::loan_limit() const { return minus(plus(loans / 2, credit_line()), deposits); }

BankSummary bank_summary(const Team& team, const IndexValues& index_values,
                         std::span<const lookups::FinanceEntry> deals) {
    BankSummary s;
    const MoneyTerms terms = money_terms(team);
    s.cash = terms.cash;
    s.share_proceeds = terms.share_proceeds;
    s.season_result = terms.season_result;
    s.deposits = deposits_total(team);
    s.loans = loans_total(team, index_values);
    // A lower base class earns more credit: class 3 gives a factor of 5, which in league 0 makes
    // 4,000,000 + 7,500,000 = 11,500,000.
    const std::int64_t factor = 8 - std::int64_t{team.get(Team::base_class, kBankAccessor)};
    switch (team.league()) {
        case 0: s.league_credit = static_cast<std::int32_t>(4'000'000 + 1'500'000 * factor); break;
        case 1: s.league_credit = static_cast<std::int32_t>(2'000'000 + 800'000 * factor); break;
        default: s.league_credit = static_cast<std::int32_t>(1'000'000 + 500'000 * factor); break;
    }
    for (const lookups::FinanceEntry& e : deals) {
        const bool first = is_party(team, e.first_country, e.first_club);
        // The first side is tested before the second, so a deal with the club on both sides counts
        // as a receivable only. The flag keeps a deal out of the payables but has no effect on the
        // receivables.
        if (first) {
            s.receivables = add32(s.receivables, e.amount);
        } else if (is_party(team, e.second_country, e.second_club) && !e.flag) {
            s.payables = add32(s.payables, e.amount);
        }
    }
    return s;
}

std::int64_t credit_limit(const Team& team, const BankSummary& summary) {
    const std::int64_t s = summary.money_less_debts();
    const std::int64_t steps = team.get_at<records::I16>(team_at::kRatingSteps, kBankAccessor);
    // With 20 steps the floor is -2,000,000: a position of -500,000 may borrow 1,500,000, and one
    // exactly at the floor gets 0 from the sum below.
    if (s < -100'000 * steps) return 0;
    // The sum is taken in 128 bits, so a position near the end of the i64 range reaches the cap
    // instead of overflowing.
    return static_cast<std::int64_t>(std::min<__int128>(__int128{s} + 100'000 * steps, 50'000'000));
}

std::int16_t term_days(std::uint16_t day, std::uint16_t month) {
    const int m = month;
    // Every month counts 30 days, so day 31 is taken as day 30. Day 15 of month 4 gives 120 + 15 -
    // 90 - 30 = 15, the same as in month 1; in month 3 the stamp is the day less 30, so it is 0 or
    // below.
    return static_cast<std::int16_t>(m * 30 + std::min<int>(day, 30) - (m / 3) * 90 - 30);
}

std::int32_t term_interest_difference(const BankOffer& row, std::int32_t amount, std::int16_t today_stamp) {
    const auto c = static_cast<std::int16_t>(today_stamp + row.extra_days - row.start_stamp);
    // Up to 359 days reach class 0, 360 to 719 class 1, and 720 or more class 2.
    const std::size_t reached = c < 360 ? 0 : static_cast<std::uint16_t>(c) < 720 ? 1 : 2;
    // Positive when the term reached pays more than the agreed one, negative when it pays less.
    const std::int32_t d = row.rates[reached] - term_rate(row);
    // The amount is divided by 100 in two steps to keep the 32-bit products small, so the last two
    // digits of the amount do not count. 1,000,000 with a difference of 50 over 180 days: 10,000 x
    // 50 / 100 = 5,000, then x 180 / 360 = 2,500.
    return mul32(mul32(amount / 100, d) / 100, c) / 360;
}

std::optional<int> first_free_deposit(const Team& team) {
    for (int k = 0; k < kDepositSlots; ++k) {
        if (!deposit_in_use(team, k)) return k;
    }
    return std::nullopt;
}

std::optional<int> free_loan_slot(const Team& team) {
    for (int k = 0; k < kLoanSlots; ++k) {
        if (!loan_in_use(team, k)) return k;
    }
    return std::nullopt;
}

bool open_deposit(Team& team, int slot, std::int64_t amount, std::uint8_t term_class, bool kind,
                  const RateTable& rates, std::int16_t start_stamp, std::uint16_t season_day) {
    // Refused before the first write, so a bad slot number leaves the record untouched. Whether
    // the slot is already in use is not checked; first_free_deposit finds a free one.
    if (slot < 0 || slot >= kDepositSlots) return false;
    constexpr std::array<int, 3> kYears{1, 2, 5};
    const std::int64_t at = deposit_at(slot);
    team.put_at<std::int64_t>(at, amount, kBankAccessor);
    const auto row = rates.row(kind ? 0 : 1);
    for (std::size_t i = 0; i < row.size(); ++i) {
        team.put_at<records::I16>(at + 8 + 2 * static_cast<std::int64_t>(i), row[i], kBankAccessor);
    }
    team.put_at<records::U8>(at + 14, term_class, kBankAccessor);
    // Stores 3 for the chosen kind and 1 otherwise, replacing whatever flags an earlier deposit
    // left.
    team.put_at<records::U8>(at + 15, static_cast<std::uint8_t>((kind ? 2 : 0) + 1), kBankAccessor);
    team.put_at<records::I16>(at + 16, 0, kBankAccessor);
    team.put_at<records::I16>(at + 18, start_stamp, kBankAccessor);
    // Season day 120 with term class 1 gives 2120. The class is limited to 2 for the years only;
    // the byte at 14 keeps it as passed.
    team.put_at<records::U16>(
        at + 20, static_cast<std::uint16_t>(season_day + 1000 * kYears[std::min<std::size_t>(term_class, 2)]),
        kBankAccessor);
    return true;
}

bool withdraw_deposit(Team& team, const BankOffer& row, std::int32_t amount, std::int16_t today_stamp) {
    if (row.slot < 0 || row.slot >= kDepositSlots) return false;
    const std::int64_t at = deposit_at(row.slot);
    // The rest is taken from the row, not from the slot, so a row collected before an earlier
    // withdrawal would write back an outdated amount.
    const std::int64_t rest = minus(row.amount, amount);
    // Asking for the full amount or more empties the slot, and no interest is booked on this path.
    if (rest <= 0) {
        team.put_at<std::int64_t>(at, 0, kBankAccessor);
        // Clearing the byte frees the slot; the old rates and stamps stay behind until
        // open_deposit overwrites them.
        team.put_at<records::U8>(at + 15, 0, kBankAccessor);
        return true;
    }
    if (row.start_stamp < today_stamp) {
        const std::int32_t days = today_stamp - row.start_stamp;
        // 1,000,000 at a rate of 400 over 90 days: 10,000 x 400 / 100 = 40,000, then x 90 / 360 =
        // 10,000.
        const std::int32_t lost = mul32(mul32(amount / 100, term_rate(row)) / 100, days) / 360;
        book_saturating(team, sheet_at::kInterestCosts, lost);
    }
    team.put_at<std::int64_t>(at, rest, kBankAccessor);
    return true;
}

std::optional<std::int16_t> open_loan(Team& team, int slot, std::int64_t amount, std::uint8_t rate_class,
                                      const IndexValues& index_values, std::int16_t stamp) {
    if (slot < 0 || slot >= kLoanSlots) return std::nullopt;
    const std::int64_t at = loan_at(slot);
    // The amount is stored twice: the first copy stays as borrowed, the second is what
    // season_start_loans revalues.
    team.put_at<std::int64_t>(at, amount, kBankAccessor);
    team.put_at<std::int64_t>(at + 8, amount, kBankAccessor);
    // Taking the present index as the base makes a new loan worth exactly its amount until the
    // index moves.
    team.put_at<records::I16>(at + 16, static_cast<std::int16_t>(index_of(index_values, rate_class)), kBankAccessor);
    team.put_at<records::U8>(at + 18, rate_class, kBankAccessor);
    // Sets bit 0 and keeps the other flag bits, where open_deposit replaces the whole byte.
    team.put_at<records::U8>(at + 19, static_cast<std::uint8_t>(team.get_at<records::U8>(at + 19, kBankAccessor) | 1),
                             kBankAccessor);
    team.put_at<records::U16>(at + 20, static_cast<std::uint16_t>(stamp), kBankAccessor);
    return stamp;
}

bool repay_loan(Team& team, const LoanRow& row) {
    if (row.slot < 0 || row.slot >= kLoanSlots) return false;
    const std::int64_t d = minus(row.current_value, row.borrowed);
    if (d > 0) {
        book_saturating(team, sheet_at::kRepaymentGains, std::min(d, kInt32Max));
    } else {
        book_saturating(team, sheet_at::kInterestCosts, d == std::numeric_limits<std::int64_t>::min() ? kInt32Max : -d);
    }
    // Clearing the flags is what frees the slot; the amounts stay in place until open_loan writes
    // new ones.
    team.put_at<records::U8>(loan_at(row.slot) + 19, 0, kBankAccessor);
    return true;
}

std::vector<BankOffer> collect_deposit_rows(const Team& team) {
    std::vector<BankOffer> out;
    for (int k = 0; k < kDepositSlots; ++k) {
        if (!deposit_in_use(team, k)) continue;
        const std::int64_t at = deposit_at(k);
        BankOffer r;
        // The row keeps its slot number because free slots are skipped: with slots 1 and 4 in use,
        // list entries 0 and 1 carry slots 1 and 4.
        r.slot = k;
        r.amount = team.get_at<std::int64_t>(at, kBankAccessor);
        for (std::size_t i = 0; i < r.rates.size(); ++i) {
            r.rates[i] = team.get_at<records::I16>(at + 8 + 2 * static_cast<std::int64_t>(i), kBankAccessor);
        }
        r.extra_days = team.get_at<records::I16>(at + 16, kBankAccessor);
        r.start_stamp = team.get_at<records::I16>(at + 18, kBankAccessor);
        r.end_marker = team.get_at<records::U16>(at + 20, kBankAccessor);
        r.term_class = team.get_at<records::U8>(at + 14, kBankAccessor);
        r.kind = (team.get_at<records::U8>(at + 15, kBankAccessor) & 2) != 0;
        out.push_back(r);
    }
    return out;
}

std::vector<LoanRow> collect_bank_rows(const Team& team, const IndexValues& index_values) {
    std::vector<LoanRow> out;
    for (int k = 0; k < kLoanSlots; ++k) {
        if (!loan_in_use(team, k)) continue;
        const std::int64_t at = loan_at(k);
        LoanRow r;
        r.slot = k;
        r.borrowed = team.get_at<std::int64_t>(at, kBankAccessor);
        r.rate_class = team.get_at<records::U8>(at + 18, kBankAccessor);
        // The present value starts from the amount at the last revaluation, which goes with the
        // base at 16; the amount borrowed belongs to no stored base once a season start has
        // passed.
        r.current_value = loan_value(index_of(index_values, r.rate_class), team.get_at<std::int64_t>(at + 8, kBankAccessor),
                                     team.get_at<records::I16>(at + 16, kBankAccessor));
        out.push_back(r);
    }
    return out;
}

// Draws the season's rates around a level that rises and falls over seven years. The number and
// order of the draws depend on the band of the base rate, so any change to them shifts every later
// draw of the game.
std::uint16_t yearly_draw(Globals& globals, GameRng& rng) {
    const int year = globals.season_year();
    const int t = (year - 1994) % 7;
    // From 1994 on, c runs 0, 1, 2, 3, 3, 2, 1 and starts again. For 1997 it is 3, and a draw of 2
    // makes the base 800 + 750 - 100 = 1450.
    const int c = t < 4 ? t : 7 - t;
    const int base = 800 + 250 * c - 50 * static_cast<int>(rng::below_or_n(rng, 7));
    int step = 0, r252 = 0, r254 = 0, r256 = 0, r258 = 0;
    if (base < 900) {
        step = 50;
        const int r2 = static_cast<int>(rng::below_or_n(rng, 2));
        r254 = base - 150 - 50 * r2;
        r256 = base - 250 - 50 * r2;
        // The loan rate does not fall below 300 in this band: base 800 with r2 = 1 gives 500 and
        // then 450, while base 700 gives 400 and so takes the 300.
        r258 = r256 >= 450 ? base - 300 - 50 * r2 : 300;
        r252 = base - 150;
    } else if (base < 1300) {
        step = 75;
        const int r2 = static_cast<int>(rng::below_or_n(rng, 2));
        r254 = base - 200 - 50 * r2;
        r256 = base - 350 - 50 * r2;
        // This band and the next make a second draw, for the loan rate alone; the lowest band
        // makes none.
        r258 = base - 600 - 50 * r2 - 50 * static_cast<int>(rng::below_or_n(rng, 2));
        r252 = base - 200;
    } else {
        step = 100;
        const int r2 = static_cast<int>(rng::below_or_n(rng, 4));
        // For base 1450 and r2 = 1 the rates are 1150 and 950, and the loan rate is 700 less 50
        // for each point of the second draw.
        r254 = base - 250 - 50 * r2;
        r256 = base - 450 - 50 * r2;
        r258 = base - 700 - 50 * r2 - 50 * static_cast<int>(rng::below_or_n(rng, 4));
        r252 = base - 250;
    }
    const auto put = [&](std::int64_t at, int v) {
        globals.put_at<records::U16>(at, static_cast<std::uint16_t>(v), kBankAccessor);
    };
    put(248, base);
    put(250, step);
    put(252, r252);
    put(254, r254);
    put(256, r256);
    put(258, r258);
    return static_cast<std::uint16_t>(r258);
}

void season_start_loans(World& world) {
    // Taken before the loops, since every loan is valued with the old figures and they are reset
    // only at the end.
    const IndexValues index_values = world.globals.finance_figures();
    // The main country, then the first further countries. A country listed twice is visited
    // once: a second visit would apply the index values to its loans again.
    std::vector<std::int64_t> countries{world.globals.main_country()};
    const auto further = world.globals.extra_countries();
    const int n = std::clamp<int>(world.globals.extra_country_count(), 0, kMaxExtraCountries);
    for (int i = 0; i < n; ++i) countries.push_back(static_cast<std::uint16_t>(further[static_cast<std::size_t>(i)]));
    std::set<std::int64_t> seen;
    for (const std::int64_t country : countries) {
        if (!seen.insert(country).second) continue;
        const std::int16_t first = world_reads::first_team(world, country);
        const std::int16_t clubs = world_reads::club_count(world, country);
        // A nation outside the table or without clubs is passed over.
        if (first < 0 || clubs <= 0) continue;
        for (std::int64_t club = 0; club < clubs; ++club) {
            const auto index = static_cast<std::size_t>(first + club);
            if (index >= world.teams.size()) continue;
            Team& team = world.teams[index];
            for (int k = 0; k < kLoanSlots; ++k) {
                if (!loan_in_use(team, k)) continue;
                const std::int64_t at = loan_at(k);
                const std::int16_t base = team.get_at<records::I16>(at + 16, kBankAccessor);
                // A base of 0 has nothing to scale from, so the amount stays as it is and the loan
                // simply starts again from base 1000.
                if (base != 0) {
                    const std::uint8_t rate_class = team.get_at<records::U8>(at + 18, kBankAccessor);
                    team.put_at<std::int64_t>(
                        at + 8,
                        loan_value(index_of(index_values, rate_class), team.get_at<std::int64_t>(at + 8, kBankAccessor), base),
                        kBankAccessor);
                }
                // The base has to match the reset index below, or the next valuation would apply
                // the change twice. An amount of 1,000,000 with base 980 and index 1029 becomes
                // 1,050,000, and afterwards 1000 / 1000 leaves it there.
                team.put_at<records::I16>(at + 16, 1000, kBankAccessor);
                team.put_at<records::U16>(at + 20, 0, kBankAccessor);
            }
        }
    }
    IndexValues reset;
    reset.fill(1000);
    world.globals.set_finance_figures(reset);
}

}  // namespace qz::finances
