/*
 * Settles the season's money of the clubs in the active countries and moves the coaches' and human
 * managers' yearly counters. The human managers' bonuses are booked first, for all of them,
 * because they land in team fields that the settlement per club may scale and the season lists
 * copy. Each club is then settled, and a human club's lists are written straight afterwards, since
 * they read the result just stored. State lives in the World records and is addressed by byte
 * offset. Nothing marks a season as settled, so a second run would book the money again.
 */
#include "qz_core/season/settlement.hpp"

#include <algorithm>
#include <cmath>

#include "qz_core/finances/finances.hpp"
#include "qz_core/season/club_fields.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/market.hpp"

namespace qz {

bool Club::has_plan_entries(std::span<const std::uint8_t, 25> plan) {
    return std::any_of(plan.begin() + 4, plan.end(), [](std::uint8_t b) { return b != 11; });
}

namespace settlement {
namespace {

using namespace club_fields;

constexpr std::uint32_t kCountryBlockAddress = 0x19f7fd0;
// Keeps amounts inside a signed 32-bit field, whose maximum is 2,147,483,647.
constexpr int kSettlementShareLimit = 2'000'000'000;

// The sum of the first min(count, 23) values of the recent list (the home attendances).
std::int32_t attendance_sum(const Team& t) {
    const int n = std::min<int>(u8(t, 576), kRecentResults);
    std::int32_t sum = 0;
    for (int i = 0; i < n; ++i) sum = add(sum, i32(t, 580 + 4 * i));
    return sum;
}

// The advertising contract pays bonuses: it runs (byte 1889) and bit 3 of byte 2132 is clear.
bool sponsor_pays(const Team& t) { return u8(t, 1889) != 0 && (u8(t, 2132) & 0x08) == 0; }

// The same amount is added to the manager's total (280) and to the club's field 1248; without a
// manager neither is touched.
void pay_premium(Team& t, Manager* m, std::int64_t at) {
    if (m == nullptr) return;
    const std::int32_t premium = i32(*m, at);
    add_i32(*m, 280, premium);
    add_i32(t, 1248, premium);
}

// The byte 398 of the country's simulation-slot block; 0 without a whole block.
std::uint8_t country_factor(const World& w, int country) {
    if (country < 0 || country >= kCountryCount) return 0;
    const auto* b = w.block(group_block_name(kCountryBlockAddress, w.countries.active_slot(country)));
    return b != nullptr && b->size() >= 400 ? (*b)[398] : 0;
}

void human_bonuses(World& w, std::span<const std::uint8_t> table) {
    for (std::size_t i = 0; i < human_count(w); ++i) {
        const auto slot = lookups::human_slot(w, i);
        if (!slot || *slot >= w.managers.size()) continue;
        Manager& m = w.managers[*slot];
        const int country = u16(m, 30);
        if (country == 0) continue;
        // A club number past the Team records belongs to no valid game: passed over.
        Team* team = manager_team(w, m);
        if (team == nullptr) continue;
        const std::int32_t outcome = market::league_place_outcome(w, table, *team);
        const std::int32_t size = market::league_size(w, static_cast<std::uint8_t>(country), u8(*team, 270));
        const std::int32_t sum = attendance_sum(*team);
        // The contract bonus: paid when the outcome is not better than the target.
        if (outcome >= i16(m, 368)) pay_premium(*team, &m, 364);
        // The sum is spread over size - 1 home games: 510,000 in a league of 18 gives 510,000 / 17
        // = 30,000. A size below 2 has no usable divisor, so the mean is set to 100,000, which
        // meets thresholds up to that figure.
        const std::int32_t mean = size >= 2 ? sum / (size - 1) : 100'000;
        if (sponsor_pays(*team) && i32(*team, 1924) <= mean) add_i32(*team, 1356, i32(*team, 1920));
    }
}

// Must run after club_settlement, which has just put this season's result into i64 2280.
void season_lists(World& w, std::size_t index, int country) {
    Team& t = w.teams[index];
    if (!t.managed_by_human()) return;
    const int slot = u8(t, 149);
    // Slots count from 1, so slot 1 uses extras[0]; 0 or a slot past the Extra records writes
    // nothing.
    if (slot < 1 || slot > static_cast<int>(kHumanSlots) || static_cast<std::size_t>(slot) > w.extras.size()) return;
    Extra& x = w.extras[static_cast<std::size_t>(slot - 1)];
    const std::uint16_t year = w.globals.season_year();
    const int level = u8(t, 270);
    const std::int64_t result = std::clamp<std::int64_t>(i64(t, 2280), -kSettlementShareLimit, kSettlementShareLimit);
    SettlementRecord r;
    r.money = static_cast<std::int32_t>(result);
    r.season_year = static_cast<std::int16_t>(year);
    r.value_5 = static_cast<std::int16_t>(u16(t, 202));
    r.value_8 = static_cast<std::int16_t>(u16(t, 160));
    // Level 5 in the main country is stored as 2; a club of another country stores 0 whatever its
    // level.
    r.value_2 = static_cast<std::uint8_t>(country == w.globals.main_country() ? std::min(level, 2) : 0);
    r.league_place = u8(t, 274);
    // The cast keeps the low 8 bits: 20 * 13 + 5 = 265 is stored as 9. With a factor of 0 only
    // byte 181 remains.
    r.league_value = static_cast<std::uint8_t>(u8(t, 180) * country_factor(w, country) + u8(t, 181));
    x.add_settlement_record(r);
    x.add_statistics_a({year, i32(t, 1200)});
    x.add_statistics_b({year, add(add(i32(t, 1356), i32(t, 1360)), i32(t, 1364))});
    x.add_team_record({attendance_sum(t), i32(t, 888), i32(t, 892), static_cast<std::uint8_t>(std::min(level, 2))});
}

}  // namespace

// Matches on country and club number, and the first fitting Manager record wins. A human club
// without a match yields no index, and its settlement then runs without premiums.
std::optional<std::size_t> human_manager_of(const World& world, std::size_t team_index) {
    if (team_index >= world.teams.size()) return std::nullopt;
    const Team& t = world.teams[team_index];
    if (!t.managed_by_human()) return std::nullopt;
    for (std::size_t i = 0; i < world.managers.size(); ++i) {
        const Manager& m = world.managers[i];
        if (u16(m, 30) == u8(t, 269) && u16(m, 32) == u8(t, 265)) return i;
    }
    return std::nullopt;
}

// The flag bits are tested independently, so bonuses add up: with bits 0 and 2 both set, the
// sponsor amount at 1900 and the premium at 360 are each paid twice.
void club_settlement(Team& t, Manager* m, int country, std::uint8_t share_percent) {
    const std::uint16_t flags = u16(t, 240);
    const std::int32_t squad = i16(t, 242);
    const bool sponsor = sponsor_pays(t);
    // The amount at the offset counts once per unit of i16 242: 20 times 5,000 books 100,000 when
    // u16 2064 is 0, half of that when it is 1, and nothing for other values.
    const auto bonus = [&](std::int64_t at) {
        const std::int32_t total = mul(squad, i32(t, at));
        switch (u16(t, 2064)) {
            case 0: add_i32(t, 1248, total); break;
            case 1: add_i32(t, 1248, total / 2); break;
            default: break;
        }
    };
    if (flags & 0x1) {
        bonus(2080);
        if (sponsor) add_i32(t, 1356, i32(t, 1900));
        pay_premium(t, m, 360);
    }
    if (flags & 0x10) {
        bonus(2084);
        if (sponsor) add_i32(t, 1356, i32(t, 1904));
    }
    if (flags & 0x4) {
        bonus(2088);
        if (sponsor) add_i32(t, 1356, i32(t, 1900));
        pay_premium(t, m, 360);
    }
    if ((flags & 0x8) == 0) bonus(2092);
    // Place 1 adds 1,900,000 and place 18 adds 200,000; at place 20 the amount reaches 0.
    if (country == 16 && u8(t, 270) == 1) add_i32(t, 1184, 2'000'000 - static_cast<std::int64_t>(u8(t, 274)) * 100'000);
    // Cuts the advertising money by byte 1890 percent, after the bonuses above have gone in.
    // Dividing first drops the remainder: 1,000,050 with 30 percent becomes 70 * 10,000 = 700,000.
    if ((flags & 0x8) != 0 && u8(t, 1890) != 0 && u8(t, 1889) != 0) {
        set_i32(t, 1356, mul(100 - u8(t, 1890), static_cast<std::int64_t>(u32(t, 1356) / 100)));
    }

    std::int64_t r = finances::season_result(t, i32(t, 1200));
    if (r > 0) {
        // Only a profit is shared: 1,000,000 at 10 percent books 100,000 in field 1384 and leaves
        // 900,000. A loss passes through whole.
        const auto share = static_cast<std::int64_t>(static_cast<double>(r) * share_percent / 100.0);
        add_i32(t, 1384, share);
        r -= share;
    }
    if (u8(t, 2308) & 1) {
        // The transfer balance of the season, wrapping as the stored i64 fields do.
        const auto balance = static_cast<std::int64_t>(static_cast<std::uint64_t>(i64(t, 1736)) -
                                                       static_cast<std::uint64_t>(i64(t, 1744)));
        std::int64_t g = finances::season_result(t, balance);
        if (g > 0) {
            // A fifth of this second result is taken off r: 5,000,000 gives 1,000,000. As g does
            // not depend on r's sign, the deduction can turn r negative or deepen a loss.
            g = std::min<std::int64_t>(g / 5, kSettlementShareLimit);
            add_i32(t, 1324, g);
            r -= g;
        }
    }
    // The oldest value is overwritten first; in the reverse order the new result would fill all
    // three fields.
    set_i64(t, 2296, i64(t, 2288));
    set_i64(t, 2288, i64(t, 2280));
    set_i64(t, 2280, r);
    // Field 1320 goes into the cash but not into the stored season result. The unsigned sum wraps
    // where a signed one would be undefined.
    set_i64(t, 1128, static_cast<std::int64_t>(static_cast<std::uint64_t>(i64(t, 1128)) +
                                               static_cast<std::uint64_t>(r + i32(t, 1320))));
}

void season_settlement(World& world, const BaseData& base) {
    season_settlement_with(world, base.rules.settlement_bytes);
}

void season_settlement_with(World& world, std::span<const std::uint8_t> outcome_table) {
    const std::uint8_t share = world.globals.get_at<records::U8>(5153, kAccessor);
    human_bonuses(world, outcome_table);
    for (const int c : world.globals.active_countries()) {
        for_each_country_team(world, c, [&](std::size_t index, std::int32_t) {
            const auto m = human_manager_of(world, index);
            club_settlement(world.teams[index], m ? &world.managers[*m] : nullptr, c, share);
            season_lists(world, index, c);
        });
    }
}

void contract_years(World& world, GameRng& rng) {
    for_each_simulated_team(world, [&](int, std::size_t index, std::int32_t) {
        const Team& t = world.teams[index];
        // Three person numbers per club; 0 means none. A person named in two of the fields is
        // counted down twice.
        for (const std::int64_t at : {124, 126, 128}) {
            const std::uint16_t id = u16(t, at);
            if (id < 1 || id >= kPersonCount || id >= world.persons.size()) continue;
            Person& p = world.persons[id];
            // The count stops at 1, and bytes 20 and 22 change only in a year that is counted
            // down.
            if (u8(p, 12) < 2) continue;
            set_u8(p, 12, u8(p, 12) - 1);
            set_u8(p, 20, u8(p, 20) + 1);
            // Halving rounds toward zero: 7 becomes 3 and -7 becomes -3.
            p.put_at<records::I16>(22, static_cast<std::int16_t>(i16(p, 22) / 2), kAccessor);
        }
    });
    for (std::size_t i = 0; i < human_count(world); ++i) {
        Manager& m = world.managers[i];
        set_u16(m, 292, u16(m, 292) + 1);
        const std::int32_t games = i16(m, 290);
        // The season counter above has already moved for this manager; only the rating is skipped.
        // The test for 0 games also protects the division below.
        if (games == 0 || u16(m, 298) != 9) continue;
        // A total of 830 over 10 games gives 8300, which falls in the band where a draw decides
        // between -1 and 0. From 8500 to 9800 the rating stays.
        const std::int32_t ratio = i16(m, 288) * 100 / games;
        const std::uint16_t rating = u16(m, 284);
        int change = 0;
        // A draw happens only here with a rating up to 69 and in the 8000 to 8499 band, so
        // reordering the tests would shift later random numbers.
        if (ratio > 9800) {
            if (rating <= 69) change = rng.below(2) != 0 ? 1 : 0;
        } else if (ratio < 6000) {
            change = -3;
        } else if (ratio < 7000) {
            change = -2;
        } else if (ratio < 8000) {
            change = -1;
        } else if (ratio <= 8499) {
            change = rng.below(2) != 0 ? -1 : 0;
        }
        set_u16(m, 284, static_cast<std::uint16_t>(rating + change));
    }
}

}  // namespace settlement
}  // namespace qz
