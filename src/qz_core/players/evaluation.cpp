/*
 * Turns a human manager's career into nine weighted numbers and works out a team's average
 * strength. evaluate_manager builds a weighting from the manager's setting and passes its inputs
 * through it, apart from one late addition to the eighth value. For the squad value it calls
 * squad_score, which scores the squad's players one by one and adds lineup_average for both
 * measures. The world is only read, and values whose source is absent stay 0.
 */
#include "qz_core/players/evaluation.hpp"

#include <algorithm>
#include <bit>
#include <vector>

#include "qz_core/finances/stock.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/date.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/market.hpp"

namespace qz::evaluation {
namespace {

// Points by table row: kClubP is the amount for a league of ten, kClubG the change for each club
// more or fewer.
constexpr std::array<std::int32_t, 12> kClubP = {66, 60, 60, 56, 52, 48, 48, 46, 44, 40, 38, 10};
constexpr std::array<std::int32_t, 12> kClubG = {5, 4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 1};
constexpr std::array<std::int32_t, 16> kLevelBonus = {-200, -100, 0,    100,  200,  400,  600,  800,
                                                      1000, 1250, 1500, 1750, 2000, 2500, 3000, 4000};
constexpr std::array<std::int32_t, 16> kTraitA = {2, 2, 0, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<std::int32_t, 16> kTraitB = {-2, 0, 2, -2, -2, -2, 2, -2, 1, -2, -2, 0, 0, 0, 0, 0};

constexpr int kOldAge = 32;
constexpr int kOldPlayersFree = 3;
constexpr std::uint32_t kEvaluationAddress = 0xa4de58;

// Values are 32-bit in the stored career; sums past that range wrap as they would there.
std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

bool valid_player(const World& world, std::uint16_t id) { return id != 0 && id < world.players.size(); }

std::int32_t measure_of(const Player& p, Measure m) {
    return m == Measure::a ? lineup::record_strength_part_a(p) : lineup::record_strength_part_b(p);
}

// Adds the table value of each set bit: bits 0 and 1 give 2 + 2 = 4 with kTraitA and -2 + 0 = -2
// with kTraitB.
std::int32_t table_sum(std::uint16_t bits, const std::array<std::int32_t, 16>& table) {
    std::int32_t s = 0;
    for (int i = 0; i < 16; ++i) {
        if ((bits >> i) & 1u) s += table[static_cast<std::size_t>(i)];
    }
    return s;
}

std::int64_t squad_score(const World& world, const Manager& manager, const Team& team) {
    const auto t = world.globals.today();
    const std::optional<Date> today = make_date(t[2], t[1], t[0]);
    std::int64_t sum = 0;
    int old_players = 0;
    for (std::uint16_t id : team.squad()) {
        if (!valid_player(world, id)) continue;
        const Player& p = world.players[id];
        const int strength = p.get_at<records::U8>(508, "squad_score");
        std::int64_t base = 10 * strength + std::popcount(p.get_at<records::U16>(420, "squad_score")) +
                            table_sum(p.get_at<records::U16>(424, "squad_score"), kTraitA) +
                            table_sum(p.get_at<records::U16>(426, "squad_score"), kTraitB);
        // Without a valid current date no ages can be worked out, and the score goes on without
        // the age adjustments.
        if (today) {
            const auto birth = p.birth_date();
            const int age = age_on(birth, *today);
            if (age > kOldAge) {
                // The first three players over 32 cost nothing and each further one costs 10, so
                // five of them cost 20. None of them can get the bonus below.
                if (++old_players > kOldPlayersFree) base -= 10;
            } else if (age - strength >= 0 && age - strength <= 15) {
                // Given when the age is 0 to 15 above the strength figure, such as age 24 with
                // strength 10.
                base += 20;
            }
        }
        sum += base;
    }
    const std::int64_t t150 = team.get_at<records::I16>(150, "squad_score");
    const std::int64_t b164 = team.get_at<records::U8>(164, "squad_score");
    // Each part is divided and cut off on its own before the sum, so merging the divisions would
    // change results.
    return t150 / 10 + sum - 60 + b164 / 10 + lineup_average(world, team, Measure::a) / 5 +
           lineup_average(world, team, Measure::b) / 5 + team.points_sum() / 10 -
           manager.get_at<records::I32>(504, "squad_score");
}

}  // namespace

std::int32_t lineup_average(const World& world, const Team& team, Measure measure) {
    std::int64_t sum = 0;
    std::int64_t taken = 0;
    for (std::int64_t i = 0; i < 18; ++i) {
        // The eleven line-up ids lie at 296 to 316 and the seven bench ids follow at 318 to 330.
        const std::int64_t at = i < 11 ? 296 + 2 * i : 318 + 2 * (i - 11);
        const std::uint16_t id = team.get_at<records::U16>(at, "lineup_average");
        if (id == 0) continue;
        // Counted before the id is checked, so an id past the player list adds 0 to the sum but
        // still counts in the divisor.
        ++taken;
        if (valid_player(world, id)) sum += measure_of(world.players[id], measure);
    }
    if (taken > 0) return static_cast<std::int32_t>(sum / taken);
    const auto squad = team.squad();
    if (squad.empty()) return 50;
    for (std::uint16_t id : squad) {
        if (valid_player(world, id)) sum += measure_of(world.players[id], measure);
    }
    // The sum started from 0 here, as no line-up id was found; the divisor is the full squad list,
    // empty places included.
    return static_cast<std::int32_t>(sum / static_cast<std::int64_t>(squad.size()));
}

ManagerEvaluation evaluate_manager(const World& world, const Manager& manager, std::uint16_t number) {
    const std::int64_t setting = static_cast<std::int64_t>(manager.get_at<records::U16>(276, "evaluate_manager") & 0x7F) - 2;
    // Gives 4x less a quarter of x for each step of the setting. For x = 100, a setting of 4 gives
    // 300 and one of -2 gives 450.
    const auto weighted = [&](std::int64_t x) { return wrap(4 * x - (x * setting) / 4); };
    const std::int32_t human = number >= 0x8000 ? 0 : number;

    ManagerEvaluation v{};
    // The division comes before the weighting, so amounts below 10000 count as 0.
    v[kMoney] = weighted(manager.get_at<records::I32>(280, "evaluate_manager") / 10000);
    v[kShares] = weighted(stock::holdings_value(world, human) / 10000);

    const std::uint16_t country = manager.get_at<records::U16>(30, "evaluate_manager");
    if (country != 0) {
        const std::uint16_t club = manager.get_at<records::U16>(32, "evaluate_manager");
        if (const Team* team = lookups::country_team(world, country, club)) {
            // The byte is read as signed, so 0xFF is -1 and falls to row 0; the clamp keeps the
            // row inside the twelve table entries.
            const int row = std::clamp<int>(static_cast<std::int8_t>(team->get_at<records::U8>(277, "evaluate_manager")), 0, 11);
            const std::int64_t size = market::league_size(world, team->get_at<records::U8>(269, "evaluate_manager"),
                                                          team->get_at<records::U8>(270, "evaluate_manager"));
            // In a league of 18, row 0 gives 66 + 5 x 8 = 106 points and row 11 gives 10 + 1 x 8 =
            // 18.
            const std::int64_t points = kClubP[static_cast<std::size_t>(row)] + kClubG[static_cast<std::size_t>(row)] * (size - 10);
            v[kClub] = weighted((points * manager.get_at<records::I32>(352, "evaluate_manager") +
                                 manager.get_at<records::I32>(348, "evaluate_manager")) / 20000);
            v[kSquad] = weighted(squad_score(world, manager, *team));
        }
        v[kValue508] = weighted(manager.get_at<records::I32>(508, "evaluate_manager"));
        v[kValue512] = weighted(manager.get_at<records::I32>(512, "evaluate_manager"));
        v[kValue516] = weighted(manager.get_at<records::I32>(516, "evaluate_manager"));
    }

    std::int64_t v7 = weighted(manager.get_at<records::I32>(520, "evaluate_manager"));
    if (human >= 1) {
        const auto* b = world.block(group_block_name(kEvaluationAddress, static_cast<std::size_t>(human - 1)));
        // The block must reach byte 68 for the 16-bit value at 66. Five times that value is added
        // after the weighting, so the setting does not scale it.
        if (b != nullptr && b->size() >= 68) v7 += 5 * block_read::i16(block_read::Bytes(*b), 66);
    }
    v[kValue520] = wrap(v7);
    // The level has to lie in 0 to 15 to index the bonus table. Both parts are weighted
    // separately, each with its own cut-off.
    v[kLevel] = wrap(static_cast<std::int64_t>(weighted(kLevelBonus[static_cast<std::size_t>(manager.effective_level())])) +
                     weighted(manager.get_at<records::I32>(524, "evaluate_manager")));
    return v;
}

}  // namespace qz::evaluation
