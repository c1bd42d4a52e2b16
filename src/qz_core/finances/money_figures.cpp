/*
 * Works out club money figures: wages, estimates for a target class, a reserve check, a share
 * offer and the step scales for choosing amounts. The squad figures get their players through
 * collect_squad, so ids without a player drop out of the sums. Much of that arithmetic is done in
 * unsigned 32 bits, where large values wrap instead of overflowing. For the scales, amount_steps
 * builds the segments, and step_position and step_amount convert in opposite directions, so both
 * must be given the same scale.
 */
#include "qz_core/finances/money_figures.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace qz::finances {

namespace {

constexpr std::string_view kMoneyFiguresAccessor = "money_figures";

// Keeps the low 32 bits, so a negative value turns into its wrapped form and still adds and
// multiplies correctly modulo 2^32.
std::uint32_t u32(std::int64_t v) { return static_cast<std::uint32_t>(v); }

std::uint32_t strength(const Player& p) { return p.category(); }

// The target classes 0..11: the group of the bonus rates they average, and the pair
// (a_c, b_c) that scales the rate by the league's size.
struct ClassRow {
    int group = 0;
    int a = 0;
    int b = 0;
};
constexpr std::array<ClassRow, 12> kClasses{{
    {0, 66, 5}, {1, 60, 4}, {1, 60, 4}, {1, 56, 4}, {2, 52, 4}, {2, 48, 3},
    {3, 48, 3}, {3, 46, 3}, {3, 44, 3}, {3, 40, 2}, {4, 38, 2}, {4, 10, 1},
}};

constexpr std::int64_t kShareThreshold = 2'000'000;
// Upper end of a scale's last segment, so every amount finds a segment.
constexpr std::int64_t kOpen = std::numeric_limits<std::int64_t>::max();

}  // namespace

// Keeps the order of the ids, and an id listed twice appears twice. The pointers lead into
// world.players and become invalid if that vector is resized.
std::vector<const Player*> collect_squad(std::span<const std::uint16_t> ids, const World& world) {
    std::vector<const Player*> out;
    out.reserve(ids.size());
    for (const std::uint16_t id : ids) {
        if (id == 0 || id >= world.players.size()) continue;
        out.push_back(&world.players[id]);
    }
    return out;
}

std::int32_t wage_bill(const World& world, const Team& team, int league_teams) {
    const std::vector<std::uint16_t> ids = team.squad();
    const std::vector<const Player*> squad = collect_squad(ids, world);
    std::uint32_t salaries = 0;
    for (const Player* p : squad) salaries += u32(p->value_thousands()) * 1000u;
    // Must come before the mean, which divides by the number of ranked players.
    if (squad.empty()) return static_cast<std::int32_t>(salaries);
    // Each player goes before the first ranked one who is not stronger: among equal strengths
    // the later squad player ranks first.
    std::vector<const Player*> ranked;
    ranked.reserve(squad.size());
    for (const Player* p : squad) {
        const auto at = std::find_if(ranked.begin(), ranked.end(),
                                     [&](const Player* q) { return strength(*q) <= strength(*p); });
        ranked.insert(at, p);
    }
    // Salaries cover the whole squad, but the bonus mean covers just the 20 strongest. The tie
    // order above therefore decides who counts when equal players stand at the cut.
    const std::size_t k = std::min<std::size_t>(ranked.size(), 20);
    std::uint32_t f = 0;
    for (std::size_t i = 0; i < k; ++i) f += ranked[i]->money_hundreds();
    // Multiplied by 14 before the division so that only one remainder is lost. Twenty players at 5
    // give 1,400 / 20 = 70; with 18 teams the bonuses are 200 * 17 * 70 = 238,000.
    const auto mean = static_cast<std::int32_t>(u32(14) * f) / static_cast<std::int32_t>(k);
    const std::uint32_t bonuses = (u32(200) * u32(league_teams) - 200u) * u32(mean);
    return static_cast<std::int32_t>(bonuses + salaries);
}

std::int32_t bonus_wage_total(const World& world, const Team& team) {
    constexpr int kLevyCountry = 14;
    if (team.country() != kLevyCountry) return 0;
    const std::vector<std::uint16_t> ids = team.squad();
    std::uint32_t sum = 0;
    // The division cuts each player's part before the sum: a value of 7 gives 42 / 5 = 8 and so
    // 800. Dividing the total instead would give other results.
    for (const Player* p : collect_squad(ids, world)) sum += (6u * p->value_thousands() / 5u) * 100u;
    return static_cast<std::int32_t>(sum);
}

std::uint32_t estimate_for_class(const World& world, const Team& team, int league_teams, std::uint32_t players) {
    const auto raw_class = static_cast<std::int8_t>(team.get_at<records::U8>(277, kMoneyFiguresAccessor));
    // Both forms of the class are used below: the limited one picks the table row, the signed raw
    // one also lets negative classes pass the "below" tests.
    const int c = std::clamp<int>(raw_class, 0, 11);
    const ClassRow& row = kClasses[static_cast<std::size_t>(c)];
    std::array<std::int32_t, 5> r{};
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = team.get_at<records::U16>(2066 + 2 * static_cast<std::int64_t>(i), kMoneyFiguresAccessor);
    const auto g = static_cast<std::size_t>(row.group);
    // The end groups have one neighbour and average two rates; groups 1 to 3 average three, so g -
    // 1 and g + 1 stay inside the five rates.
    std::int32_t f = row.group == 0   ? (r[0] + r[1]) / 2
                     : row.group == 4 ? (r[3] + r[4]) / 2
                                      : (r[g - 1] + r[g] + r[g + 1]) / 3;
    // Class 0 with 18 teams gives 66 + 8 * 5 = 106. Fewer than 10 teams lower the scale, through
    // unsigned wrapping.
    const std::uint32_t scale = u32(row.a) + (u32(league_teams) - 10u) * u32(row.b);
    f = static_cast<std::int32_t>(u32(f) * scale);
    const std::int64_t adjustment = team.get_at<records::I16>(2076, kMoneyFiguresAccessor);
    // The adjustment works in three-hundredths: 30 turns a rate of 1,000 into 330 * 14 * 1,000 /
    // 300 = 15,400. The 64-bit adjustment keeps the product from overflowing.
    std::uint32_t t = u32((adjustment + 300) * 14 * f / 300);

    const std::uint32_t n = players;
    const auto per_player = [&](std::int64_t at) { return n * u32(team.get_at<records::I32>(at, kMoneyFiguresAccessor)); };
    if (team.league() != 0) {
        const bool flag = (team.youth_flags() & 0x80) != 0;
        if (raw_class <= 3 && flag) t += per_player(2088);
    } else {
        // The two tests overlap on purpose of the ranges: class 1 receives both amounts, class 0
        // the first alone, classes 2 and 3 the second alone.
        if (raw_class < 2) t += per_player(2080);
        if (c >= 1 && c <= 3) t += per_player(2084);
    }
    std::uint32_t result = per_player(2092) + t;
    if (n > 0) {
        const std::vector<std::uint16_t> ids = team.squad();
        std::int64_t bonuses = 0;
        for (const Player* p : collect_squad(ids, world)) bonuses += p->money_hundreds();
        // The division by `n` comes before the factor 1,400, so its remainder is lost. A bonus sum
        // of 110, 18 teams and 22 players give 3,740 / 22 = 170 and then 238,000. The sum covers
        // the real squad even when the caller passes another player count.
        result += u32(bonuses * (static_cast<std::int64_t>(league_teams) - 1) * 2 / n * 1400);
    }
    return result;
}

std::uint32_t estimate_for_class(const World& world, const Team& team, int league_teams) {
    return estimate_for_class(world, team, league_teams, u32(static_cast<std::int64_t>(team.squad().size())));
}

// Flag 8 gives a fifth and wins over flag 4, which gives three twentieths; otherwise it is a
// tenth. The share is at least 1: three twentieths of 6 cut to 0 and are raised, while 7 already
// gives 1.
std::uint16_t tenths_share(std::uint16_t amount, std::uint16_t flags) {
    const unsigned a = amount;
    if (flags & 8) return static_cast<std::uint16_t>(std::max(a / 5, 1u));
    if (flags & 4) return static_cast<std::uint16_t>(3 * a / 20 + (a < 7 ? 1 : 0));
    return static_cast<std::uint16_t>(std::max(a / 10, 1u));
}

// The tests run in order and the first that applies sets the state, so later reasons stay hidden
// behind earlier ones. -1 means none applied.
ReserveCheck reserve_check(const BankSummary& summary, const Team& team) {
    const auto with = [](int state) { return ReserveCheck{state, kShareThreshold}; };
    if (team.league() > 1) return with(0);
    if ((team.youth_flags() & 0x80) == 0) return with(1);
    if (summary.money() < kShareThreshold) return with(2);
    if (summary.deposits > summary.loans) return with(3);
    for (int i = 0; i < 3; ++i) {
        if (team.get_at<std::int64_t>(team_at::kPastResults + 8 * i, kMoneyFiguresAccessor) < 0) return with(4);
    }
    return with(-1);
}

ShareOffer offer_value(std::int64_t stadium_value, std::int64_t buildings_value, std::int64_t money,
                       std::int32_t merchandise_total, std::int64_t squad_value) {
    const std::int64_t s = plus(plus(plus(plus(merchandise_total, money), stadium_value / 5), buildings_value / 5),
                                squad_value / 5);
    const auto q = static_cast<std::int32_t>(s / 50);
    // Cuts to whole hundreds: a sum of 19,012,345 gives 380,246 and then 380,200 shares.
    const std::int32_t count = (q / 100) * 100;
    const std::int32_t shares = static_cast<std::uint32_t>(count) < 5'000'000u ? count : 5'000'000;
    return ShareOffer{count > 0, shares};
}

// The upper ends are absolute amounts, in rising order, and each span is a whole number of its
// steps, so the segments join without losing a position.
std::vector<StepSegment> amount_steps(std::int64_t maximum) {
    const std::int64_t m = maximum;
    if (m < 100) return {{50, 1}, {kOpen, 2}};
    if (m < 200) return {{50, 1}, {100, 2}, {150, 5}, {kOpen, 10}};
    if (m < 500) return {{200, 5}, {400, 10}, {kOpen, 20}};
    if (m < 1'000) return {{100, 5}, {200, 10}, {500, 20}, {kOpen, 50}};
    if (m < 10'000) return {{100, 10}, {500, 20}, {1'000, 50}, {5'000, 100}, {kOpen, 200}};
    if (m < 100'000) return {{1'000, 100}, {10'000, 200}, {50'000, 500}, {kOpen, 1'000}};
    if (m < 1'000'000) return {{10'000, 500}, {100'000, 1'000}, {200'000, 2'000}, {500'000, 5'000}, {kOpen, 10'000}};
    if (m < 10'000'000) return {{10'000, 2'000}, {100'000, 5'000}, {500'000, 10'000}, {kOpen, 20'000}};
    return {{100'000, 10'000}, {500'000, 20'000}, {1'000'000, 50'000}, {kOpen, 100'000}};
}

std::int64_t step_position(std::span<const StepSegment> scale, std::int64_t amount) {
    std::int64_t lower = 0;
    std::int64_t positions = 0;
    for (const StepSegment& seg : scale) {
        // An amount on a border belongs to the lower segment. With the scale for 150, 80 lies 30
        // above the first 50, so its position is 50 + 30 / 2 = 65; 81 gives 65 too.
        if (seg.upper >= amount) return positions + (amount - lower) / seg.step;
        positions += (seg.upper - lower) / seg.step;
        lower = seg.upper;
    }
    return positions;
}

std::int64_t step_amount(std::span<const StepSegment> scale, std::int64_t position) {
    std::int64_t lower = 0;
    std::int64_t counted = 0;
    for (std::size_t i = 0; i < scale.size(); ++i) {
        const StepSegment& seg = scale[i];
        // The last segment has no end, so its positions are not counted and it takes all that
        // remain. Position 65 on the scale for 150 falls in the second segment and gives 50 + 15 *
        // 2 = 80.
        const bool last = i + 1 == scale.size();
        const std::int64_t here = last ? 0 : (seg.upper - lower) / seg.step;
        if (last || position < counted + here) return lower + (position - counted) * seg.step;
        counted += here;
        lower = seg.upper;
    }
    return lower;
}

}  // namespace qz::finances
