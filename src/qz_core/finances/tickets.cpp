#include "qz_core/finances/tickets.hpp"

#include <algorithm>
#include <cmath>

#include "qz_core/finances/finances.hpp"
#include "qz_core/finances/stadium.hpp"
#include "qz_core/world/block_read.hpp"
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

constexpr std::array<float, 4> kLevelFactors = {1.0F, 1.25F, 1.5F, 0.5F};

std::int64_t wrap_mul(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

// Buyers that a category has no room for move on to `next`; a category whose season-ticket
// holders alone overfill it passes all its day buyers and the surplus holders.
void spill(std::array<std::int64_t, 4>& season, std::array<std::int64_t, 4>& day,
           const std::array<std::int64_t, 4>& places, int k, int next) {
    const auto K = static_cast<std::size_t>(k);
    const auto N = static_cast<std::size_t>(next);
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

Result<TicketTables> load_tables(const ExeImage& exe) {
    rules::Reader r(exe);
    TicketTables t;
    t.price_level_words = r.u32s(0x8A7B30, 4);
    t.cup_rounds = r.bytes(0x8A5E10, 1024);
    t.country_kind_flags = r.u16s(0x8A611C, 128);
    return r.finish(std::move(t));
}

float price_factor(std::int32_t price, std::int32_t reference) {
    // 32-bit steps as the rule is written; prices are i16, so nothing here overflows.
    const std::int32_t d = (price - reference) * 100 / reference;
    const std::int32_t c = std::clamp(d, -50, 100);
    const float g = std::max(static_cast<float>(std::pow(2.71, -static_cast<double>(c * c) / 4900.0)), 0.125F);
    return d >= 0 ? g : 1.0F / g;
}

int price_level(const Team& team, std::int32_t matchday) {
    if (matchday < 1 || matchday > kLevelMatchdays) return 0;
    const std::int32_t m = matchday - 1;
    const std::uint8_t bits = team.get_at<records::U8>(kPriceLevelsAt + m / 4, "price_level");
    return (bits >> (2 * (m % 4))) & 3;
}

float level_factor(int level) { return kLevelFactors[static_cast<std::size_t>(level & 3)]; }

std::array<std::int16_t, kCategories> entry_prices(const Team& team) {
    std::array<std::int16_t, kCategories> p{};
    for (std::size_t k = 0; k < p.size(); ++k) p[k] = team.get_at<records::I16>(kPriceAt[k], "entry_prices");
    return p;
}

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
    const std::size_t n = std::min(count < 3 ? 0 : count - 3, choices.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (choices[i] >= price) return i;
    }
    return n;
}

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
    const std::array<std::int32_t, 4> shares = {100 - (x + 3) - (x + 10) - (x + 30), x + 10, x + 30, x + 3};
    const auto prices = entry_prices(team);
    std::array<float, 4> w{};
    for (std::size_t k = 0; k < w.size(); ++k) {
        w[k] = static_cast<float>(shares[k]) * price_factor(prices[k], kReferencePrices[k]);
    }
    const float t = (w[0] + w[1] + w[2] + w[3]) / 100.0F;
    if (static_cast<double>(t) > kWeightThreshold) {
        for (float& v : w) v /= t;
    }

    const std::int64_t holders = team.get_at<records::I32>(kSeasonTicketsAt, "gate_revenue");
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

    for (int k = 3; k >= 0; --k) spill(season, day, places, k, k == 0 ? 1 : k - 1);
    for (int k = 1; k <= 2; ++k) spill(season, day, places, k, k + 1);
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
    const std::int64_t revenue =
        finances::plus(std::max<std::int64_t>(0, wrap_mul(season_sum, 100 - discount) / 100), std::max<std::int64_t>(0, day_sum));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(revenue)));
}

MatchIncome match_income(const World& world, const Team& team, std::int32_t attendance, std::int32_t matchday) {
    const auto gross = gate_revenue(world, team, attendance);
    if (!gross) return {};
    const double factor = level_factor(price_level(team, matchday));
    const double discount = team.get_at<records::I16>(kGateDiscountAt, "match_income");
    const double income = factor * static_cast<double>(*gross) * (100.0 - discount) / 100.0 * kGateShare;
    return {numbers::integer_part<std::int64_t>(income), *gross};
}

}  // namespace qz::tickets
