/*
 * Turns stored strengths and random draws into the events of one match. The four parts unpacked by
 * stored_strength feed goals, which draw_score and extra_time run once for each side, while
 * shootout_home_through weighs the sums of the same parts. For scorers, order_players picks who is
 * fielded, scorer_weight rates a player and pick_scorer draws an index into the list of weights.
 * World and teams are only read; the generator is the one thing that changes, so an added, dropped
 * or reordered draw shifts every later result.
 */
#include "qz_core/matches/single_match.hpp"

#include <algorithm>
#include <limits>
#include <ranges>

#include "qz_core/matches/match_fields.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_core/world/orders.hpp"

namespace qz::matches {

namespace f = fields;

namespace {

constexpr std::uint8_t kSingleMatchGoalkeeper = 1;
// Indexed by position class; scorer_weight caps the class at 10, the last entry, so table and cap
// must change together.
constexpr std::array<std::uint32_t, 11> kScorerWeights{0, 0, 1, 1, 1, 2, 2, 3, 4, 5, 6};

// Caps a 64-bit sum instead of letting the cast wrap it to a small bound.
std::uint32_t bound_of(std::uint64_t n) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(n, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

// The lowest 16 bits are the first part, and each is sign-extended: 0x000100000000FFFF gives -1,
// 0, 0, 1. The default needs the whole word to be 0, so a single zero part stays 0.
TeamStrength stored_strength(const Team* team) {
    const std::uint64_t v = team ? team->area_strengths() : 0;
    if (v == 0) return {kDefaultStrength, kDefaultStrength, kDefaultStrength, kDefaultStrength};
    auto part = [v](int i) { return std::int32_t{static_cast<std::int16_t>(v >> (16 * i))}; };
    return {part(0), part(1), part(2), part(3)};
}

TeamStrength team_strength(const World& world, std::uint16_t nation, std::uint16_t club) {
    return stored_strength(lookups::country_team(world, nation, club));
}

SideGoals goals(const TeamStrength& own, const TeamStrength& other, std::int32_t bonus, GameRng& rng) {
    const std::int32_t r = static_cast<std::int32_t>(rng::below_or_n(rng, 10));
    // Division truncates toward zero, so draws 0 to 9 give -1, 0, 0, 0, 1, 1, 2, 2, 3, 3.
    const std::int32_t base = (r - 2) / 2;
    // The stored parts are 16-bit, so 32 bits would do; 64 keeps computed strengths safe too.
    const std::int64_t term = (std::int64_t{own.midfield} + own.attack - other.keeper - other.defence + bonus) / 200;
    const auto g = static_cast<std::int32_t>(std::clamp<std::int64_t>(base + term, 0, 6));
    // The same draw sets the half-time share: remainder 0 gives none, 1 half rounded down, 2 all
    // of the goals. With equal sides, draw 7 gives 2 goals and 1 at half-time, draw 8 gives 3 and
    // 3.
    return {static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g * (r % 3) / 2)};
}

MatchScore MatchScore::of(SideGoals home, SideGoals away) {
    // Each byte is widened before its shift; 2:1 after 1:0 packs to 0x00010102.
    return {std::uint32_t{home.goals} | std::uint32_t{away.goals} << 8 | std::uint32_t{home.half_time} << 16 |
            std::uint32_t{away.half_time} << 24};
}

MatchScore draw_score(const TeamStrength& home, const TeamStrength& away, GameRng& rng) {
    // Separate statements fix the draw order, which would be unspecified if both calls were
    // arguments of one call.
    const SideGoals h = goals(home, away, kHomeBonus, rng);
    const SideGoals a = goals(away, home, -kHomeBonus, rng);
    return MatchScore::of(h, a);
}

ExtraTime extra_time(const TeamStrength& home, const TeamStrength& away, GameRng& rng) {
    const std::uint8_t h = goals(home, away, 0, rng).goals;
    const std::uint8_t a = goals(away, home, 0, rng).goals;
    return {static_cast<std::uint8_t>((h + 1) / 2), static_cast<std::uint8_t>((a + 1) / 2)};
}

bool shootout_home_through(const TeamStrength& home, const TeamStrength& away, GameRng& rng) {
    auto sum = [](const TeamStrength& s) {
        // Parts can be negative; the floor of 1 keeps the total at 2 or more, so a real draw is
        // always made. Two default sides sum to 1360 each, and the home side wins on draws 0 to
        // 1359 of 2720.
        return std::max<std::int64_t>(std::int64_t{s.keeper} + s.defence + s.midfield + s.attack, 1);
    };
    const std::int64_t h = sum(home);
    const std::uint32_t r = rng::below_or_n(rng, bound_of(static_cast<std::uint64_t>(h + sum(away))));
    return r < h;
}

bool is_available(const World& world, std::uint16_t id) {
    // The id is checked first because it indexes the players below.
    if (id == 0 || id >= world.players.size()) return false;
    const Player& p = world.players[id];
    return f::get(p, f::kInjury) == 0 && (f::get(p, f::kLeagueBan) & f::kBanBits) == 0 &&
           f::get(p, f::kUnavailable) == 0 && (f::get(p, f::kAbsenceBits) & f::kAbsentBit) == 0;
}

Eleven order_players(const World& world, std::span<const std::uint16_t> squad) {
    // A stable sort by strength, cut to the best: the best keeper is the first of the strongest,
    // the outfield players are kept best first with earlier squad places ahead among equals.
    const auto keeper_if = [&world](bool keeper) {
        // The flag is captured by value since it is a parameter that ends with the outer call.
        return [&world, keeper](std::uint16_t id) {
            return is_available(world, id) &&
                   (f::get(world.players[id], f::kPositionClass) == kSingleMatchGoalkeeper) == keeper;
        };
    };
    const auto stronger = orders::descending_by([&world](std::uint16_t id) { return orders::player_strength(world, id); });
    std::array<std::uint16_t, 1> keeper{};
    // Eleven places, not ten, so that a squad without an available keeper can still field eleven;
    // with a keeper the loop below drops the last one.
    std::array<std::uint16_t, kEleven> outfield{};
    const std::size_t keepers = orders::first_of(squad | std::views::filter(keeper_if(true)), stronger, keeper);
    const std::size_t n = orders::first_of(squad | std::views::filter(keeper_if(false)), stronger, outfield);
    Eleven out;
    if (keepers > 0) out.ids[out.count++] = keeper[0];
    for (std::size_t i = 0; i < n && out.count < kEleven; ++i) out.ids[out.count++] = outfield[i];
    return out;
}

std::uint32_t scorer_weight(const Player& player) {
    const std::uint8_t cls = std::min<std::uint8_t>(f::get(player, f::kPositionClass), 10);
    return std::uint32_t{f::get(player, f::kStrength)} * kScorerWeights[cls];
}

std::size_t pick_scorer(std::span<const std::uint32_t> weights, GameRng& rng) {
    const std::size_t n = weights.size();
    std::uint64_t total = 0;
    for (const std::uint32_t w : weights) total += w;
    if (total == 0) {
        // With one player the bound 1 comes back undrawn, and the min turns it into index 0.
        const std::size_t r = rng::below_or_n(rng, bound_of(n));
        return n == 0 ? 0 : std::min(r, n - 1);
    }
    std::uint64_t r = rng::below_or_n(rng, bound_of(total));
    for (std::size_t i = 0; i < n; ++i) {
        // Walks the weights, using up the draw: for 0, 2, 3 a draw of 2 passes the first two and
        // picks index 2. A weight of 0 is never picked here.
        if (weights[i] > r) return i;
        r -= weights[i];
    }
    // Reached when the draw equals the total, as with a total of 1.
    return n - 1;
}

CardKind draw_card(GameRng& rng) {
    if (rng::below_or_n(rng, 110) == 0) return CardKind::red;
    // Drawn only after the red card missed, so each chance applies to what is left.
    if (rng::below_or_n(rng, 340) == 0) return CardKind::yellow_red;
    if (rng::below_or_n(rng, 9) == 0) return CardKind::yellow;
    return CardKind::none;
}

std::uint32_t attendance(const Team& home, std::uint32_t capacity, GameRng& rng) {
    const std::int32_t base = f::get(home, f::kBaseAttendance);
    if (base < 1) return 0;
    // A percentage from 70 to 130: a base of 20000 gives 14000 to 26000.
    const std::int64_t factor = 70 + std::int64_t{rng::below_or_n(rng, 61)};
    // A damaged base above about 16 million would overflow 32 bits here.
    std::int32_t a = numbers::hold_i32(std::int64_t{base} * factor / 100);
    a = std::max(a, f::get(home, f::kMinimumAttendance));
    std::uint32_t out = static_cast<std::uint32_t>(std::max(a, 0));
    // Applied last, so a small stadium overrides the minimum.
    if (capacity > 0) out = std::min(out, capacity);
    return out;
}

std::uint32_t stadium_capacity(const World& world, std::uint16_t nation, std::uint16_t club) {
    const auto index = lookups::country_team_index(world, nation, club);
    if (!index || *index < 0) return 0;
    const auto* block = world.block(group_block_name(kStadiumAddress, static_cast<std::size_t>(*index)));
    // The u32 covers bytes 60 to 63, so 64 bytes are needed.
    if (!block || block->size() <= 63) return 0;
    return block_read::u32(*block, 60);
}

}  // namespace qz::matches
