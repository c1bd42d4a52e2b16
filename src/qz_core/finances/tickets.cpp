/*
 * Turns ticket prices, an attendance and the team and stadium records into gate money, and finds a
 * club's cup fixtures in the calendar. gate_revenue is the core: it splits the crowd over four
 * price categories, fits them into the stadium and returns the gross. match_income and
 * league_gate_sum scale that gross by price level and deductions, for one match or a run of home
 * matches. season_gate_estimate joins such sums with income from the plan and current sheets, and
 * asks next_cup_tie whether cup money can still come. Nothing here keeps state or changes the
 * world or the team.
 */
#include "qz_core/finances/tickets.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "qz_core/finances/finances.hpp"
#include "qz_core/finances/stadium.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_core/world/rules_read.hpp"

namespace qz::tickets {
namespace {

constexpr std::int64_t kSeasonDiscountAt = 1768;  // i16, percent off for season-ticket holders
constexpr std::int64_t kGateDiscountAt = 1772;    // i16, percent off the whole gate income
constexpr std::int64_t kPriceLevelsAt = 1840;     // 2 bits per league matchday 1..46
constexpr int kLevelMatchdays = 46;
constexpr std::int64_t kSeasonTicketsAt = finances::kPlanSheetAt + 4;  // i32, plan sheet field 4
constexpr std::size_t kStadiumHead = 64;
constexpr std::int64_t kCapacityAt = 60;
// The weights count as normalisable above half the smallest single-precision subnormal.
constexpr double kWeightThreshold = 7.006492321624085e-46;
// Part of the gate that stays with the club after the fixed deductions.
constexpr double kGateShare = 0.86;

// Indexed by the two-bit price level: level 0 leaves the gate as it is, levels 1 and 2 raise it by
// a quarter and a half, level 3 halves it.
constexpr std::array<float, 4> kLevelFactors = {1.0F, 1.25F, 1.5F, 0.5F};

constexpr std::uint32_t kCupBlockAddress = 0x1ba5390;
constexpr std::uint64_t kCupHead = 12;
constexpr std::uint64_t kCupFixtureSize = 14;
// A calendar entry holds its kind in bits 24 to 30. Bit 31 lies outside this mask, so a second-leg
// entry such as 0xC0000000 still reads as a cup day.
constexpr std::uint32_t kKindMask = 0x7F000000;
constexpr std::uint32_t kCupDay = 0x40000000;
constexpr std::uint32_t kEuropeDay = 0x50000000;
constexpr std::uint32_t kSingleLeg = 1U << 19;
constexpr std::uint32_t kSecondLeg = 1U << 31;
constexpr std::uint32_t kRoundMask = 0x3F;
constexpr std::uint32_t kFinalRound = 6;
constexpr std::int32_t kLastDay = 363;
constexpr std::int32_t kSecondLegGap = 14;
constexpr int kHighestLeagueMatchday = 59;
constexpr std::uint8_t kHighestLeagueRow = 9;
constexpr std::uint8_t kHighestCountedLevel = 5;
constexpr std::uint64_t kFixtureRowsAt = 1338;
constexpr std::uint64_t kFixtureRowSize = 24;
// The friendly, cup and European offsets count from the start of a finance sheet, so the same
// number serves plan_field and current_field.
constexpr std::int64_t kFriendlyAt = 20;
constexpr std::int64_t kCupIncomeAt = 12;
constexpr std::int64_t kEuropeIncomeAt = 16;
constexpr std::int64_t kExpectedAt = 0;
constexpr std::int64_t kLeagueGateAt = 8;
constexpr std::array<std::uint32_t, 3> kEuropeBlocks = {0x8e7c88, 0x8e8940, 0x8e91e0};

std::int64_t plan_field(const Team& team, std::int64_t at) {
    return team.get_at<records::I32>(static_cast<std::int64_t>(finances::kPlanSheetAt) + at, "plan_field");
}
std::int64_t current_field(const Team& team, std::int64_t at) {
    return team.get_at<records::I32>(static_cast<std::int64_t>(finances::kCurrentSheetAt) + at, "current_field");
}

// Keeps the low 32 bits, so a value past the range wraps and is not clamped: 2147483648 becomes
// -2147483648.
std::int32_t to_i32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }

// A row or day outside the template reads as 0, which the callers treat as a day without an event,
// so their scans need no bounds checks.
std::uint32_t day_entry(const CalendarTemplate& calendar, std::size_t row, std::int32_t day) {
    if (row >= calendar.rows.size() || day < 0) return 0;
    const auto& r = calendar.rows[row];
    return static_cast<std::size_t>(day) < r.size() ? r[static_cast<std::size_t>(day)] : 0;
}

std::optional<std::size_t> base_row(const CalendarTemplate& calendar, std::uint16_t country) {
    if (country >= calendar.first_row.size()) return std::nullopt;
    return calendar.first_row[country];
}

// The income of one match at a gross revenue, as the match day books it.
std::int64_t income_of(const Team& team, float factor, std::int32_t gross) {
    // At gross 100,000, factor 1.25 and a discount of 10 the income is 1.25 * 100,000 * 90 / 100 *
    // 0.86 = 96,750. Only the final product is cut to a whole number.
    const double discount = team.get_at<records::I16>(kGateDiscountAt, "income_of");
    const double income = static_cast<double>(factor) * static_cast<double>(gross) * (100.0 - discount) / 100.0 * kGateShare;
    return numbers::integer_part<std::int64_t>(income);
}

float table_factor(const TicketTables& tables, int level) {
    // The factor comes as the raw bits of a float from the tables; a table too short for the level
    // falls back to the built-in factors.
    const auto l = static_cast<std::size_t>(level & 3);
    if (l >= tables.price_level_words.size()) return level_factor(level);
    return std::bit_cast<float>(tables.price_level_words[l]);
}

bool counted_level(const World& world, const Team& team) {
    return world.globals.is_active_country(team.country()) && team.league() <= kHighestCountedLevel;
}

// Whether one of the European entry blocks lists the club (country, 0, club number at an even
// offset).
bool in_europe(const World& world, const Team& team) {
    for (const std::uint32_t address : kEuropeBlocks) {
        const std::vector<std::uint8_t>* block = world.block(single_block_name(address));
        if (block == nullptr) continue;
        const block_read::Bytes b(*block);
        for (std::uint64_t o = 0; o + 4 <= b.size(); o += 2) {
            if (b[o] == team.country() && b[o + 1] == 0 && block_read::u16(b, o + 2) == team.club_number()) return true;
        }
    }
    return false;
}

// Multiplies as unsigned so that an overflow wraps, where a signed overflow would be undefined.
std::int64_t wrap_mul(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

// Buyers that a category has no room for move on to `next`; a category whose season-ticket
// holders alone overfill it passes all its day buyers and the surplus holders.
void spill(std::array<std::int64_t, 4>& season, std::array<std::int64_t, 4>& day,
           const std::array<std::int64_t, 4>& places, int k, int next) {
    const auto K = static_cast<std::size_t>(k);
    const auto N = static_cast<std::size_t>(next);
    // With 10 places, 4 holders and 9 day buyers leave room for 6 of the latter, so 3 move on.
    // With 12 holders and 5 day buyers, all 5 and 2 holders move on.
    if (finances::plus(season[K], day[K]) <= places[K]) return;
    if (places[K] > season[K]) {
        const std::int64_t room = finances::minus(places[K], season[K]);
        day[N] = finances::plus(day[N], finances::minus(day[K], room));
        day[K] = room;
    } else {
        day[N] = finances::plus(day[N], day[K]);
        day[K] = 0;
        season[N] = finances::plus(season[N], finances::minus(season[K], places[K]));
        season[K] = places[K];
    }
}

}  // namespace

float price_factor(std::int32_t price, std::int32_t reference) {
    // 32-bit steps as the rule is written; prices are i16, so nothing here overflows.
    const std::int32_t d = (price - reference) * 100 / reference;
    // d is the deviation in whole percent. The clamp bounds the curve at both ends: a price of 80
    // against 40 gives d = 100 and about 0.13, a price of 20 gives d = -50 and 1 / 0.60, about
    // 1.66.
    const std::int32_t c = std::clamp(d, -50, 100);
    const float g = std::max(static_cast<float>(std::pow(2.71, -static_cast<double>(c * c) / 4900.0)), 0.125F);
    return d >= 0 ? g : 1.0F / g;
}

int price_level(const Team& team, std::int32_t matchday) {
    if (matchday < 1 || matchday > kLevelMatchdays) return 0;
    const std::int32_t m = matchday - 1;
    // Four matchdays share a byte, lowest bits first: matchday 6 gives m = 5, hence byte 1 and a
    // shift of 2.
    const std::uint8_t bits = team.get_at<records::U8>(kPriceLevelsAt + m / 4, "price_level");
    return (bits >> (2 * (m % 4))) & 3;
}

float level_factor(int level) { return kLevelFactors[static_cast<std::size_t>(level & 3)]; }

std::array<std::int16_t, kCategories> entry_prices(const Team& team) {
    std::array<std::int16_t, kCategories> p{};
    for (std::size_t k = 0; k < p.size(); ++k) p[k] = team.get_at<records::I16>(kPriceAt[k], "entry_prices");
    return p;
}

// Both bounds are included. Category 3 moves in steps of 2, so 50 to 210 gives 81 choices, as many
// as 10 to 90 in steps of 1.
std::vector<std::int16_t> price_choices(int category) {
    int first = 0;
    int last = 0;
    int step = 1;
    switch (category) {
    case 0: first = 5, last = 40; break;
    case 1:
    case 2: first = 10, last = 90; break;
    case 3: first = 50, last = 210, step = 2; break;
    default: return {};
    }
    std::vector<std::int16_t> out;
    for (int p = first; p <= last; p += step) out.push_back(static_cast<std::int16_t>(p));
    return out;
}

std::size_t bracket_index(std::span<const std::int16_t> choices, std::size_t count, std::int32_t price) {
    // The test on count avoids an unsigned wrap below 3. Category 0 has 36 choices, so n is 33:
    // price 12 gives index 7, while 39 lies above the first 33 choices and gives 33 itself. The
    // choices must ascend, as price_choices builds them.
    const std::size_t n = std::min(count < 3 ? 0 : count - 3, choices.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (choices[i] >= price) return i;
    }
    return n;
}

std::optional<double> recent_gate_average(const Team& team) {
    const std::size_t count = std::min<std::size_t>(team.recent_count(), kRecentResults);
    if (count == 0) return std::nullopt;
    const auto list = team.recent_list();
    std::int64_t total = 0;
    for (std::size_t i = 0; i < count; ++i) total += list[i];
    return static_cast<double>(total) / static_cast<double>(count);
}

// Splits the crowd by price weight, parts season-ticket holders from day buyers, counts the
// places, moves the overflow between categories and multiplies by the prices. Index 0 to 3 means
// the same category in each of the arrays, so their orders must stay in step.
std::optional<std::int32_t> gate_revenue(const World& world, const Team& team, std::int32_t attendance) {
    const auto n = stadium::team_index(world, team.country(), team.club_number());
    if (!n) return std::nullopt;
    const std::vector<std::uint8_t>* block = world.block(group_block_name(kStadiumAddress, *n));
    if (block == nullptr || block->size() < kStadiumHead) return std::nullopt;
    const block_read::Bytes b(*block);
    if (block_read::i32(b, kCapacityAt) <= 0) return std::nullopt;

    // Base shares, shifted towards the dearer categories by the club's byte; weighed by how far
    // each price lies from its reference and normalised to sum 100 again.
    const std::int32_t x = 2 * std::int32_t{team.get(Team::adjustment_class, "gate_revenue")};
    // The terms always sum to 100, because category 0 takes what the others leave. A club byte of
    // 5 makes x = 10 and the shares 27, 20, 40 and 13.
    const std::array<std::int32_t, 4> shares = {100 - (x + 3) - (x + 10) - (x + 30), x + 10, x + 30, x + 3};
    const auto prices = entry_prices(team);
    std::array<float, 4> w{};
    for (std::size_t k = 0; k < w.size(); ++k) {
        w[k] = static_cast<float>(shares[k]) * price_factor(prices[k], kReferencePrices[k]);
    }
    // Dividing by a hundredth of the total turns the weights back into percentages. The threshold
    // keeps a zero or negative total out of the division.
    const float t = (w[0] + w[1] + w[2] + w[3]) / 100.0F;
    if (static_cast<double>(t) > kWeightThreshold) {
        for (float& v : w) v /= t;
    }

    const std::int64_t holders = team.get_at<records::I32>(kSeasonTicketsAt, "gate_revenue");
    // Holders count as part of the attendance. With fewer spectators than holders this turns
    // negative, and the max on day_sum at the end keeps it from reducing the revenue.
    const std::int64_t buyers = std::int64_t{attendance} - holders;
    std::array<std::int64_t, 4> season{};
    std::array<std::int64_t, 4> day{};
    for (std::size_t k = 0; k < w.size(); ++k) {
        season[k] = numbers::integer_part<std::int64_t>(static_cast<double>(w[k]) * static_cast<double>(holders) / 100.0);
        day[k] = numbers::integer_part<std::int64_t>(static_cast<double>(w[k]) * static_cast<double>(buyers) / 100.0);
    }

    std::array<std::int64_t, 4> places{};
    for (int s = 0; s < kStands; ++s) {
        places[3] += block_read::u16(b, 64 + 2 * s);  // places_a
        places[0] += block_read::u16(b, 72 + 2 * s);  // places_b
    }
    places[2] = block_read::u16(b, 80) + block_read::u16(b, 82);  // places_c of stands 0 and 1
    places[1] = block_read::u16(b, 84) + block_read::u16(b, 86);  // places_c of stands 2 and 3

    // The first pass moves overflow down, 3 to 2 to 1 to 0, and lets category 0 send its own back
    // to 1. The second carries that on to 2 and 3. The order matters: a category has to receive
    // its neighbour's overflow before its own room is checked.
    for (int k = 3; k >= 0; --k) spill(season, day, places, k, k == 0 ? 1 : k - 1);
    for (int k = 1; k <= 2; ++k) spill(season, day, places, k, k + 1);
    // Category 3 is the last stop, so whoever still does not fit is turned away, day buyers before
    // holders.
    if (finances::plus(season[3], day[3]) > places[3]) {
        season[3] = std::min(season[3], places[3]);
        day[3] = std::max<std::int64_t>(places[3] - season[3], 0);
    }

    std::int64_t season_sum = 0;
    std::int64_t day_sum = 0;
    for (std::size_t k = 0; k < season.size(); ++k) {
        season_sum = finances::plus(season_sum, wrap_mul(season[k], prices[k]));
        day_sum = finances::plus(day_sum, wrap_mul(day[k], prices[k]));
    }
    const std::int64_t discount = team.get_at<records::I16>(kSeasonDiscountAt, "gate_revenue");
    // Only the season-ticket part gets this discount. Each part is floored at 0 on its own, so
    // neither can eat into the other.
    const std::int64_t revenue =
        finances::plus(std::max<std::int64_t>(0, wrap_mul(season_sum, 100 - discount) / 100), std::max<std::int64_t>(0, day_sum));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(revenue)));
}

MatchIncome match_income(const World& world, const Team& team, std::int32_t attendance, std::int32_t matchday) {
    const auto gross = gate_revenue(world, team, attendance);
    if (!gross) return {};
    // Matchday 0 lies outside 1 to 46 and gives level 0 with factor 1.0, which keeps cup matches
    // free of price levels.
    return {income_of(team, level_factor(price_level(team, matchday)), *gross), *gross};
}

std::int64_t league_gate_sum(const World& world, const TicketTables& tables, const Team& team, std::int64_t start,
                             std::int32_t attendance, std::int32_t first_matchday) {
    // Worked out once, because attendance and prices are the same for each match of the run; only
    // the price level changes with the matchday.
    const auto gross = gate_revenue(world, team, attendance);
    if (!gross) return 0;
    std::int64_t sum = start;
    const auto name = league_blocks::league_block_name(world, team.country(), team.league());
    if (!name) return sum;
    const block_read::Bytes b(*world.block(*name));
    // Limited to 0 to 24, the length of a fixture row, so a larger team count cannot carry the
    // scan into the next matchday's row.
    const std::int64_t teams = std::min<std::int64_t>(std::max<std::int16_t>(block_read::i16(b, 48), 0), kFixtureRowSize);
    const std::int32_t matchdays = block_read::u16(b, 50);
    const std::uint8_t slot = team.league_slot();
    for (std::int32_t i = std::max(first_matchday, 0); i < matchdays; ++i) {
        const std::uint64_t row = kFixtureRowsAt + kFixtureRowSize * static_cast<std::uint64_t>(i);
        bool home = false;
        // Home sides stand at the even bytes of a row, hence the step of 2; a club found only at
        // an odd byte adds nothing for that matchday.
        for (std::int64_t j = 0; j < teams && !home; j += 2) {
            const auto at = row + static_cast<std::uint64_t>(j);
            home = block_read::fits(b, at, 1) && b[at] == slot;
        }
        // Rows count from 0 but price levels are stored from matchday 1, hence i + 1.
        if (home) sum = finances::plus(sum, income_of(team, table_factor(tables, price_level(team, i + 1)), *gross));
    }
    return sum;
}

std::array<std::int32_t, 3> season_gate_estimate(const World& world, const Team& team, const TicketTables& tables,
                                                 const CalendarTemplate& calendar) {
    const auto name = league_blocks::league_block_name(world, team.country(), team.league());
    const std::uint16_t to_count = name ? block_read::u16(block_read::Bytes(*world.block(*name)), 70) : 0;
    // For a club that counted_level turns down, the planned figure runs from matchday 0, while the
    // figure from recent gates still starts at to_count.
    const std::int32_t from = counted_level(world, team) ? to_count : 0;
    const std::int32_t today = world.globals.season_day();

    std::int64_t cup = current_field(team, kCupIncomeAt);
    // While a tie can still follow from tomorrow on, the larger of plan and current income counts;
    // after that only the current sheet does. The day test keeps today + 1 within the last day.
    if (today <= kLastDay - 1 && !next_cup_tie(world, team, tables.cup_rounds, calendar, today + 1).empty()) {
        cup = std::max(plan_field(team, kCupIncomeAt), cup);
    }
    std::int64_t euro = current_field(team, kEuropeIncomeAt);
    if (today <= kLastDay - 1 && !calendar.rows.empty() && in_europe(world, team)) {
        for (std::int32_t d = today + 1; d <= kLastDay; ++d) {
            if ((day_entry(calendar, 0, d) & kKindMask) == kEuropeDay) {
                euro = std::max(plan_field(team, kEuropeIncomeAt), euro);
                break;
            }
        }
    }
    const std::int64_t other =
        finances::plus(finances::plus(cup, euro), std::max(plan_field(team, kFriendlyAt), current_field(team, kFriendlyAt)));

    std::int64_t recent = plan_field(team, kExpectedAt);
    // The plan's expected attendance remains in use only when the recent list is empty.
    if (const auto average = recent_gate_average(team)) recent = static_cast<std::int64_t>(*average);

    const std::int64_t planned = plan_field(team, kExpectedAt);
    const std::int64_t start = plan_field(team, kLeagueGateAt);
    const std::int64_t first =
        finances::plus(league_gate_sum(world, tables, team, start, to_i32(planned), from), other);
    // Dividing and multiplying whole numbers cuts to full ten-thousands: 1,239,999 becomes
    // 1,230,000.
    const std::int64_t second =
        finances::plus(other, league_gate_sum(world, tables, team, start, to_i32(recent), to_count)) / 10'000 * 10'000;
    // Takes a start of 0 and matchday 0, so neither the plan's starting amount nor the current
    // sheet enters the planned season.
    const std::int64_t third = finances::plus(
        league_gate_sum(world, tables, team, 0, to_i32(planned), 0),
        plan_field(team, kCupIncomeAt) + plan_field(team, kEuropeIncomeAt) + plan_field(team, kFriendlyAt));
    return {to_i32(first), to_i32(second), to_i32(third)};
}

std::optional<CupRound> cup_round(const World& world, std::uint16_t country, std::span<const std::uint8_t> round_table,
                                  std::uint32_t round) {
    if (country >= kCountryCount) return std::nullopt;
    const std::vector<std::uint8_t>* block =
        world.block(group_block_name(kCupBlockAddress, world.countries.active_slot(country)));
    if (block == nullptr) return std::nullopt;
    const block_read::Bytes b(*block);
    const std::int16_t size = std::max<std::int16_t>(block_read::i16(b, 4), 0);
    // Each unit of size takes 128 bytes and each round 16: size 2 and round 3 give 256 + 48 = 304,
    // with the first fixture index at 304 and the count at 308.
    const std::uint64_t entry = 128 * static_cast<std::uint64_t>(size) + 16 * std::uint64_t{round};
    if (!block_read::fits(round_table, entry, 8)) return std::nullopt;
    const std::int16_t first = block_read::i16(round_table, entry);
    const std::int32_t count = block_read::i32(round_table, entry + 4);
    CupRound out{b, {}};
    // A negative index is a round without fixtures. The caller gets the block and an empty list,
    // not nullopt, which stands for missing data.
    if (first < 0) return out;
    for (std::int64_t k = 0; k < count; ++k) {
        const std::uint64_t at = kCupHead + kCupFixtureSize * (static_cast<std::uint64_t>(first) + static_cast<std::uint64_t>(k));
        // Offsets only grow with k, so once one fixture sticks out of the block, none after it can
        // fit.
        if (!block_read::fits(b, at, kCupFixtureSize)) break;
        out.fixtures.push_back(at);
    }
    return out;
}

std::optional<CupFixture> cup_fixture(const World& world, std::span<const std::uint8_t> round_table, const Team& team,
                                      const CalendarTemplate& calendar, std::size_t row, std::int32_t day) {
    if (day_entry(calendar, 0, day) != 0) return std::nullopt;
    const auto base = base_row(calendar, team.country());
    if (base && team.league() <= kHighestLeagueRow) {
        const std::uint32_t league_day = day_entry(calendar, *base + team.league(), day);
        if (league_day >= 1 && league_day <= kHighestLeagueMatchday) return std::nullopt;
    }
    const std::uint32_t entry = day_entry(calendar, row, day);
    if ((entry & kKindMask) != kCupDay) return std::nullopt;
    const auto round = cup_round(world, team.country(), round_table, entry & kRoundMask);
    if (!round) return std::nullopt;
    const bool second_leg = (entry & kSecondLeg) != 0;
    for (const std::size_t at : round->fixtures) {
        const auto side = [&](std::size_t o) {
            // Packs a side the way CupFixture::opponent does, so it compares as one number:
            // country 7 and club 300 give 7 * 65,536 + 300 = 459,052.
            return (std::uint32_t{block_read::u8(round->block, at + o)} << 16) | block_read::u16(round->block, at + o + 2);
        };
        const std::uint32_t club = (std::uint32_t{team.country()} << 16) | team.club_number();
        // The first side hosts a first leg or a single match; the second-leg flag turns both cases
        // round.
        if (side(0) == club) return CupFixture{!second_leg, side(4)};
        if (side(4) == club) return CupFixture{second_leg, side(0)};
    }
    return std::nullopt;
}

std::vector<CupTie> next_cup_tie(const World& world, const Team& team, std::span<const std::uint8_t> round_table,
                                 const CalendarTemplate& calendar, std::int32_t start_day) {
    if (team.country() >= kCountryCount || world.countries.kind(team.country()) != 1) return {};
    const auto base = base_row(calendar, team.country());
    if (!base) return {};
    for (std::int32_t day = std::max(start_day, 0); day <= kLastDay; ++day) {
        const std::uint32_t entry = day_entry(calendar, *base, day);
        if ((entry & kKindMask) != kCupDay) continue;
        const auto fixture = cup_fixture(world, round_table, team, calendar, *base, day);
        // The first cup day found settles the answer: without a fixture there the result is empty,
        // and later rounds are not searched.
        if (!fixture) return {};
        const bool single = (entry & kSingleLeg) != 0;
        const bool final = (entry & kSecondLeg) == 0 && single && (entry & kRoundMask) == kFinalRound;
        std::vector<CupTie> out{{day, fixture->opponent, fixture->home, final}};
        if (!single) out.push_back({day + kSecondLegGap, fixture->opponent, !fixture->home, final});
        return out;
    }
    return {};
}

}  // namespace qz::tickets
