// The season start's account sheets and contracts of every club of the simulated countries.
// All sums are 32-bit and wrap as the stored fields do, except the i64 cash.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "qz_core/finances/money_figures.hpp"
#include "qz_core/season/club_fields.hpp"
#include "qz_core/season/settlement.hpp"
#include "qz_core/world/squad_list.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"

namespace qz::settlement {
namespace {

using namespace club_fields;

constexpr std::uint32_t kEuropeanEntriesAddress = 0xae6dd4;
constexpr std::uint32_t kTrainerAddress = 0xbe17f8;

// By country class and level: row start of the class, then the level.
constexpr std::array<int, 8> kRowStart{0, 6, 10, 12, 14, 16, 17, 18};
constexpr std::array<std::int32_t, 23> kLeagueIncome{800, 500, 90, 90, 90, 90, 600, 200, 50, 20, 400, 120,
                                                      1000, 120, 1000, 120, 200, 400, 100, 100, 100, 200, 500};
constexpr std::array<std::int32_t, 23> kOutlook{6, 4, 3, 3, 3, 3, 6, 4, 3, 2, 6, 3, 8, 3, 8, 3, 4, 5, 4, 3, 3, 5, 5};
// By 3 x class + min(level, 2).
constexpr std::array<std::int32_t, 24> kPriceBase{8, 3, 1, 8, 3, 1, 8, 3, 1, 10, 3, 1, 10, 3, 1, 6, 0, 0, 7, 0, 0, 5, 0, 0};
// The same 3 x class + min(level, 2) index as the table above. The values work as percentages,
// since the code that uses them also divides by 100.
constexpr std::array<std::int32_t, 24> kClassFactor{140, 40, 25, 140, 40, 25, 120, 35, 15, 180, 50, 10,
                                                     160, 50, 10, 100, 35, 25, 100, 35, 25, 70, 35, 25};
// Indexed by month - 1 for a season that runs from July to June: July has 12 months left, January
// 6 and June 1.
constexpr std::array<std::int32_t, 12> kMonthsLeft{6, 5, 4, 3, 2, 1, 12, 11, 10, 9, 8, 7};
constexpr std::array<std::array<std::int32_t, 2>, 5> kLevelA{{{10, 30}, {15, 50}, {20, 80}, {30, 120}, {50, 200}}};
constexpr std::array<std::int32_t, 3> kFixedBase{400'000, 200'000, 100'000};
constexpr std::array<std::int32_t, 3> kSecondSeasonStaff{800'000, 450'000, 200'000};
// One row per min(level, 2). The columns are a fixed part, a part per coach level and a part per
// million of cash, all in thousands.
constexpr std::array<std::array<std::int32_t, 3>, 3> kBudgetBase{{{400, 50, 50}, {250, 25, 25}, {100, 15, 15}}};
constexpr std::array<std::int32_t, 4> kLevelB{0, 20'000, 200'000, 1'000'000};
constexpr std::array<std::int32_t, 4> kLevelC{0, 200'000, 1'000'000, 3'000'000};

// A class above 7 has no row start and reads by level alone, which lands in the row of class 0.
// Class 1 at level 2 gives 6 + 2 = 8, so kLeagueIncome yields 50. An index past the table yields
// 0.
std::int32_t by_class_level(const std::array<std::int32_t, 23>& table, int cls, int level) {
    const int index = cls > 7 ? level : kRowStart[static_cast<std::size_t>(cls)] + level;
    return index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : 0;
}
// Levels from 2 up share the last column: class 3 at level 5 gives 9 + 2 = 11. Classes above 7
// fall outside the table and yield 0, which zeroes the amounts multiplied by it.
std::int32_t by_class_column(const std::array<std::int32_t, 24>& table, int cls, int level) {
    const int index = 3 * cls + std::min(level, 2);
    return index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : 0;
}

// The callers subtract x % step, so amounts are cut down to the step and not rounded to the
// nearest one: 1,234,567 has the step 50,000 and becomes 1,200,000.
std::int32_t rounding_step(std::int32_t x) {
    if (x < 10'000) return 100;
    if (x < 100'000) return 1'000;
    if (x < 1'000'000) return 10'000;
    if (x < 10'000'000) return 50'000;
    return 100'000;
}

// Average attendance: i32 800 over the i16 count at 2318, 5000 without a count.
std::int32_t average_attendance(const Team& t) {
    const std::int16_t n = i16(t, 2318);
    return n > 0 ? div(i32(t, 800), n) : 5000;
}

// League size for the money rules: 18 above level 5 or without the league block, 0 for a block
// too short, the block's count (negative as 0) otherwise.
std::int32_t money_league_size(const World& w, const Team& t) {
    const int level = u8(t, 270);
    if (level > 5) return 18;
    const auto name = league_blocks::league_block_name(w, u8(t, 269), static_cast<std::uint8_t>(level));
    const auto* b = name ? w.block(*name) : nullptr;
    if (b == nullptr) return 18;
    if (b->size() < 50) return 0;
    return std::max<std::int32_t>(block_read::i16(*b, 48), 0);
}

// A person's salary (i32 16) and level (byte 5); none for references outside 1..1499 or the records.
const Person* person(const World& w, std::int32_t id) {
    if (id < 1 || id >= static_cast<std::int32_t>(kPersonCount) || static_cast<std::size_t>(id) >= w.persons.size()) {
        return nullptr;
    }
    return &w.persons[static_cast<std::size_t>(id)];
}
// A post without a valid person costs 0, so callers need no check of their own.
std::int32_t salary(const World& w, std::int32_t id) {
    const Person* p = person(w, id);
    return p ? i32(*p, 16) : 0;
}
// The reference at 124 goes first and the one at 128 stands in when it is 0. staff_salaries makes
// the same choice for the salary at 940, so change both together.
const Person* coach(const World& w, const Team& t) {
    const std::uint16_t head = u16(t, 124);
    return person(w, head != 0 ? head : u16(t, 128));
}

// Month-weighted part of a yearly amount: the months left of the season (and the remainder of
// the twelfth from July on).
std::int32_t months_share(std::int32_t yearly, int month, std::int32_t months) {
    return add(month >= 7 ? yearly % 12 : 0, mul(months, yearly / 12));
}

// Returns the 1-based position of the club among the first three 4-byte entries (country in byte
// 0, club in the u16 at 2), or 0 when it is not there. A missing block arrives as an empty span
// and also gives 0.
int european_status(std::span<const std::uint8_t> entries, const Team& t) {
    for (int e = 0; e < 3; ++e) {
        const std::uint64_t at = 4 * static_cast<std::uint64_t>(e);
        if (!block_read::fits(entries, at, 4)) break;
        if (entries[at] == u8(t, 269) && block_read::u16(entries, at + 2) == u8(t, 265)) return e + 1;
    }
    return 0;
}

struct SquadSums {
    std::int32_t wages = 0;    // u16 304 x 1000
    std::int32_t premiums = 0; // i16 468 x 1000
};
// Reads the premiums that player_premiums has just written at 468, so that step must run before
// computer_budget calls this. Empty squad places and ids beyond the player list are skipped.
SquadSums squad_sums(const World& w, const Team& t) {
    SquadSums s;
    for (const std::uint16_t id : squad_list(t)) {
        if (id == 0 || id >= w.players.size()) continue;
        const Player& p = w.players[id];
        s.wages = add(s.wages, mul(u16(p, 304), 1000));
        s.premiums = add(s.premiums, mul(i16(p, 468), 1000));
    }
    return s;
}

// Runs for human and computer clubs alike and must come first, because the later steps fill the
// ranges cleared here. The block from 1152 mirrors the one from 888 at a distance of 264 bytes, so
// 912 pairs with 1176 and 1092 with 1356. A field changed in one usually needs its partner looked
// at too.
void clear_and_fixed_parts(Team& t, int level, int cls, std::uint16_t flags, bool human) {
    zero(t, 888, 1127);
    zero(t, 1152, 1391);
    zero(t, 1736, 1767);
    set_i32(t, 1776, 0);
    set_u16(t, 1770, 50);
    set_i32(t, 852, 0);
    // Spreads the u16 at each head over the four u16 that follow it, so 1780 is copied to 1782,
    // 1784, 1786 and 1788.
    for (const std::int64_t head : {1780, 1790, 1800, 1810}) {
        for (int k = 1; k <= 4; ++k) set_u16(t, head + 2 * k, u16(t, head));
    }
    if (human) {
        std::int32_t figure = 0;
        // With bit 0x04 set, the figure is the stored byte in thousands. Otherwise it is last
        // known attendance cut to full thousands, so an average of 23,750 gives 23,000.
        if (u8(t, 857) & 0x04) {
            figure = mul(u8(t, 2097), 1000);
        } else if (i16(t, 2318) > 0) {
            figure = average_attendance(t) / 1000 * 1000;
        } else {
            figure = 5000;
        }
        set_i32(t, 888, figure);
    }
    set_u8(t, 1105, level == 0 ? 2 : level == 1 ? 1 : 0);
    set_u8(t, 1106, 0);
    set_i32(t, 968, level == 0 ? 72'000 : level == 1 ? 24'000 : 12'000);
    // For computer clubs up to level 9, computer_budget later replaces 900 and 904. These values
    // last for human clubs and for levels above 9.
    if (level > 0) {
        set_i32(t, 900, (flags & 0x8000) ? 100'000 : 0);
        if (flags & 0x4000) set_i32(t, 904, 300'000);
        set_i32(t, 908, 50'000);
    } else {
        set_i32(t, 908, 200'000);
        set_i32(t, 900, 200'000);
        if (flags & 0x4000) set_i32(t, 904, 800'000);
    }
    // Levels above 9 keep the 0 from the clearing. Class 0 at level 0 gives 800 x 10,000 =
    // 8,000,000.
    if (level <= 9) set_i32(t, 912, mul(by_class_level(kLeagueIncome, cls, level), 10'000));
    if (flags & 0x20) add_i32(t, 916, 600'000);
    set_i32(t, 2112, 2'000'000);
    set_i32(t, 2116, 2'000'000);
    // The mirror is copied last so that it includes the 600,000 added to 916 just before.
    set_i32(t, 1176, i32(t, 912));
    set_i32(t, 1180, i32(t, 916));
}

void staff_salaries(const World& w, Team& t, int month, std::int32_t months) {
    const std::int32_t s1 = salary(w, u16(t, 126));
    const std::uint16_t head = u16(t, 124);
    const std::int32_t s2 = salary(w, head != 0 ? head : u16(t, 128));
    const std::int32_t s3 = salary(w, i16(t, 130));
    std::int32_t s4 = 0;
    // This post refers to a numbered block and not to a person record. A number outside 1..100, or
    // a block too short for the i32 at 16, leaves the salary at 0.
    const std::int16_t n = i16(t, 132);
    if (n >= 1 && n <= 100) {
        const auto* b = w.block(group_block_name(kTrainerAddress, static_cast<std::size_t>(n)));
        if (b != nullptr && b->size() >= 20) s4 = block_read::i32(*b, 16);
    }
    set_i32(t, 944, months_share(s1, month, months));
    set_i32(t, 940, months_share(s2, month, months));
    set_i32(t, 948, months_share(s3, month, months));
    set_i32(t, 952, s4 == 0 ? 0 : months_share(s4, month, months));
    // Reads the level at 2104 before computer_budget sets it, so 1028 follows the level stored
    // before this run. Level 2 gives 20 x 5,000 + 80 x 1,000 = 180,000, and levels from 5 up give
    // 0.
    const int a = u8(t, 2104);
    set_i32(t, 1028, a < 5 ? kLevelA[static_cast<std::size_t>(a)][0] * 5'000 + kLevelA[static_cast<std::size_t>(a)][1] * 1'000 : 0);
}

// Every price is a whole hundred, cut down from a multiple of a. A base of 8 makes a = 80 and the
// five prices 1600, 1200, 900, 800 and 600. The largest base is 10, so a stays at 100 or below and
// the masks cut nothing off.
void price_figures(Team& t, int level, int cls) {
    const std::int32_t a = mul(by_class_column(kPriceBase, cls, level), 10);
    const auto ua = static_cast<std::uint32_t>(a);
    set_u16(t, 2066, ((ua * 5) & 0x3FFF) / 25 * 100);
    set_u16(t, 2068, static_cast<std::uint16_t>(ua * 15) / 100 * 100);
    set_u16(t, 2070, ((ua * 3) & 0x3FFF) / 25 * 100);
    set_u16(t, 2072, ((ua * 5) & 0x7FFF) / 50 * 100);
    // Multiplying by 10486 and shifting right by 17 is an integer form of a x 0.08: 80 gives 6,
    // stored as 600.
    set_u16(t, 2074, (((ua & 0x1FFF) * 10486) >> 17) * 100);
    const std::int32_t p = u16(t, 2066);
    const bool youth_bit = (u8(t, 2130) & 0x80) != 0;
    set_i32(t, 2080, level == 0 ? p * 100 : 0);
    set_i32(t, 2084, level == 0 ? p * 50 : 0);
    set_i32(t, 2088, level != 0 && youth_bit ? p * 100 : 0);
    // The limit of 1334 keeps the result at 100,000 or below, since 1333 x 75 is 99,975.
    set_i32(t, 2092, u8(t, 271) < 15 ? 0 : p < 1334 ? p * 75 : 100'000);
}

void player_premiums(World& w, const Team& t) {
    for (const std::uint16_t id : squad_list(t)) {
        if (id == 0 || id >= w.players.size()) continue;
        Player& p = w.players[id];
        const std::uint16_t pay = u16(p, 304);
        std::uint16_t premium = 0;
        // Players below 5 here get a premium of 0, which also clears the one from before. For the
        // others bit 0x08 goes before 0x04: a pay of 50 gives 10, 7 or 5, the fractions being cut
        // off.
        if (u8(p, 508) >= 5) {
            const std::uint16_t bits = u16(p, 504);
            if (bits & 0x08) {
                premium = pay / 5;
            } else if (bits & 0x04) {
                premium = static_cast<std::uint16_t>(std::floor(pay * 0.15));
            } else {
                premium = pay / 10;
            }
        }
        set_u16(p, 468, premium);
    }
}

// Replaces several values set earlier for the club (900, 904 and 980) and fills fields that
// advertising and further_contracts read afterwards, above all 1108 and 1884.
void computer_budget(const World& w, Team& t, int level, std::uint16_t flags, int euro, std::int32_t coach_level) {
    const int col = std::min(level, 2);
    const SquadSums sums = squad_sums(w, t);
    set_i32(t, 900, add(kFixedBase[static_cast<std::size_t>(col)], (flags & 0x1000) ? 1'000'000 : 0));
    // The first European entry gives 5,000,000 + 1,200,000 = 6,200,000. The second adds only the
    // 1,200,000 to what the flags give, and the third adds nothing.
    std::int32_t v904 = euro == 1 || (flags & 0x1) ? 5'000'000 : (flags & 0x4000) ? 2'000'000 : 0;
    if (euro == 1 || euro == 2) v904 += 1'200'000;
    set_i32(t, 904, v904);
    const std::int32_t service = level == 0 ? 75'000 : level == 1 ? 50'000 : 25'000;
    set_i32(t, 1012, service);
    set_i32(t, 1016, service);
    set_u16(t, 2076, 50);
    const int slot = u8(t, 271);
    // The level falls by one for each ten slots: at level 0, slots 0 to 9 give 4 and slots 10 to
    // 19 give 3.
    set_u8(t, 2104, level == 0 ? 4 - slot / 10 : level == 1 ? 3 - slot / 10 : slot < 10 ? 2 : 1);
    set_u8(t, 2106, level == 0 && slot < 10 ? 1 : 0);
    set_u8(t, 2105, 0);
    if (w.globals.seasons_played() > 1) set_i32(t, 1032, kSecondSeasonStaff[static_cast<std::size_t>(col)]);
    set_i32(t, 1040, 100'000);
    set_i32(t, 980, sums.wages);
    set_u16(t, 1108, u16(t, 1372) != 0 ? u16(t, 1372) : 20);
    set_i32(t, 1884, level <= 2 ? 20'000 : 10'000);
    if (level == 0) set_u8(t, 1104, u8(t, 2133) < 5 ? 1 : 2);
    if (level == 1) set_u8(t, 1104, 1);
    const int lb = u8(t, 2105);
    const int lc = u8(t, 2106);
    // Both level bytes were set just above, so the sum is 200,000 for a level 0 club in slots 0 to
    // 9 and 0 otherwise.
    const std::int32_t levels = add(lb < 4 ? kLevelB[static_cast<std::size_t>(lb)] : 0, lc < 4 ? kLevelC[static_cast<std::size_t>(lc)] : 0);
    set_i32(t, 1036, levels);
    set_i32(t, 1300, levels);
    // Copies the amounts and their level bytes into the mirror block. This must come before the
    // sums below, which read the copies at 1368 and 1371.
    set_i32(t, 1220, i32(t, 956));
    set_u8(t, 1368, u8(t, 1104));
    set_i32(t, 1224, i32(t, 960));
    set_u8(t, 1369, u8(t, 1105));
    set_i32(t, 1228, i32(t, 964));
    set_u8(t, 1370, u8(t, 1106));
    set_i32(t, 1232, i32(t, 968));
    set_u8(t, 1371, u8(t, 1107));
    const std::int32_t bonus_wages = finances::bonus_wage_total(w, t);
    const bool own_plan = u8(t, 1371) != 0;
    set_i32(t, 1004, add(own_plan ? i32(t, 2108) : sums.premiums, bonus_wages));
    set_i32(t, 1268, own_plan ? i32(t, 2108) : 0);
    std::int32_t running = add(add(add(i32(t, 956), i32(t, 960)), add(i32(t, 964), i32(t, 968))), i32(t, 1236));
    // Each step of the level byte at 1368 costs 80,000. A level 0 club with 72,000 at 968, level 2
    // at 1368 and the other parts at 0 gets 232,000.
    set_i32(t, 1240, add(running, mul(u8(t, 1368), 80'000)));
    (void)coach_level;
}

void budget_amounts(Team& t, int level, GameRng& rng, std::int32_t coach_level) {
    const auto& base = kBudgetBase[static_cast<std::size_t>(std::min(level, 2))];
    const std::int32_t d1 = static_cast<std::int32_t>(rng.below(2));
    const std::int32_t millions = wrap(i64(t, 1128) / 1'000'000);
    // Level 0 with coach level 5 and 12,000,000 cash gives (50 x 5 + 400 + 12 x 50) x 1000 =
    // 1,250,000. Debt lowers the sum, and the clamp then holds it at 50,000 or more. The upper
    // bound also keeps the products below within 32 bits.
    std::int32_t y = mul(add(add(mul(base[1], coach_level), base[0]), mul(millions, base[2])), 1000);
    y = std::clamp<std::int32_t>(y, 50'000, 5'000'000);
    if (u8(t, 2130) & 0x80) {
        // Splits y into tenths, 7 to 3 or 8 to 2 by the draw, each part cut to steps of 50,000.
        // For y = 1,250,000 and d1 = 0, x is 17 and gives 850,000, while z is 7 and gives 350,000,
        // or the minimum of 750,000 at level 0.
        const std::int32_t x = (d1 + 7) * y / 500'000;
        set_i32(t, 996, x < 2 ? 50'000 : x * 50'000);
        const std::int32_t z = (3 - d1) * y / 500'000;
        if (level > 0) {
            set_i32(t, 1024, z < 2 ? 50'000 : z * 50'000);
        } else {
            set_i32(t, 1024, z < 16 ? 750'000 : z * 50'000);
        }
    } else {
        set_i32(t, 996, 0);
        set_i32(t, 1024, 0);
    }
    // Drawn whether or not the youth bit is set, so the number of draws here is the same for every
    // club.
    const std::int32_t d2 = static_cast<std::int32_t>(rng.below(2));
    set_i32(t, 1020, std::max<std::int32_t>((y / 50'000 + d2) * 50'000, 50'000));
    set_i32(t, 1260, i32(t, 996));
    set_i32(t, 1288, i32(t, 1024));
    set_i32(t, 1284, i32(t, 1020));
    set_u16(t, 1876, 5 * rng.below(6));
    set_i32(t, 1880, add(mul(u8(t, 2133), 4'000'000), 4'000'000));
}

void advertising(const World& w, Team& t, std::size_t index, int level, int cls, std::uint16_t flags, int euro,
                 std::int32_t coach_level, GameRng& rng) {
    double stadium = 0;
    if (const auto* b = w.block(group_block_name(kStadiumAddress, index)); b != nullptr && b->size() >= 64) {
        stadium = 0.9 * block_read::i32(*b, 60);
    }
    const std::int32_t attendance = average_attendance(t);
    const std::int32_t r = static_cast<std::int32_t>(rng.below(2));
    const std::uint32_t u = rng.below(100);
    // Gives 1 year for 20 of the 100 draws, 3 years for 20 and 2 years for the other 60. The lines
    // below can add up to three more.
    std::int32_t years = u < 20 ? 1 : u > 79 ? 3 : 2;
    // The flag test stands before the draw, so clubs without the flag use no random number.
    // Swapping the operands would shift all later draws.
    if ((flags & 0x5) && rng.below(2) != 0) ++years;
    if ((flags & 0x10) && rng.below(5) == 0) ++years;
    if (((flags & 0x1000) || euro != 0 || attendance > 40'000) && rng.below(2) != 0) ++years;

    const int slot = u8(t, 271);
    std::int32_t v = 0;
    // An attendance of 30,000 gives 6,000 x 300 + 300,000 = 2,100,000 on this path without further
    // flags. On the other path, slot 3 gives 3,000,000 - 300,000 + 2,800,000 = 5,500,000. The caps
    // apply before the flag extras are added.
    if ((flags & 0x4) || slot > 17) {
        v = add(std::min(mul(attendance / 5, 300), 14'700'000),
                (flags & 0x1) ? 2'300'000 : (flags & 0x40) ? 1'800'000 : 300'000);
        if (flags & 0x4) v = add(v, level == 1 ? 500'000 : level == 0 ? 1'000'000 : 0);
    } else {
        v = std::min(add(add(mul(attendance / 50, 5000), -mul(slot, 100'000)), 2'800'000), 15'000'000);
        v = add(v, (flags & 0x1) ? 2'000'000 : (flags & 0x40) ? 1'500'000 : 0);
    }
    if (flags & 0x4000) v = mul(v / 5, 6);

    const std::int32_t dj = static_cast<std::int32_t>(rng.below(4));
    std::int32_t dx = 0, dy = 0, dz = 0, da = 0;
    // The draws are made here, ahead of the sums that use them, and their order is part of the
    // result. Lower levels skip dy and da because their sums s[2] and s[5] are 0.
    if (level > 0) {
        dx = static_cast<std::int32_t>(rng.below(3));
        dz = static_cast<std::int32_t>(rng.below(3));
    } else {
        dy = static_cast<std::int32_t>(rng.below(3));
        dx = static_cast<std::int32_t>(rng.below(3));
        dz = static_cast<std::int32_t>(rng.below(3));
        da = static_cast<std::int32_t>(rng.below(4));
    }
    const std::int32_t dk = static_cast<std::int32_t>(rng.below(3));

    std::int32_t target = static_cast<std::int32_t>(std::trunc(stadium));
    if (target == 0) target = 500;
    // The target may pass the average by at most 2,000, cut to full thousands: 23,750 allows
    // 25,000.
    target = std::min(target, add(attendance, 2000) / 1000 * 1000);
    // The byte at 280 moves the class factor between 90 and 100 percent. A value of 100 with
    // factor 140 gives 94 x 140 / 100 = 131.
    const std::int32_t f = mul(90 + u8(t, 280) / 25, by_class_column(kClassFactor, cls, level)) / 100;

    std::array<std::int32_t, 7> s{};
    // The amount is divided by 100 before the multiplication, as f is a percentage. Undivided,
    // 20,000,000 x 180 would leave the 32-bit range.
    s[0] = mul(f, v / 100);
    s[1] = mul(f, add(mul(dj, 250'000), 2'250'000) / 100);
    s[2] = level == 0 ? mul(f, add(mul(dy, 250'000), 1'000'000) / 100) : 0;
    s[3] = mul(f, add(mul(dx, 200'000), 1'200'000) / 100);
    s[4] = mul(f, add(mul(dz, 50'000), 150'000) / 100);
    s[5] = level == 0 ? mul(f, add(mul(da, 500'000), 3'000'000) / 100) : 0;
    s[6] = target > 0 ? mul(f, mul(dk * 25 + 275, v / 1000) / 100) : 0;

    // Picks which sums shrink: 0 cuts s[1] to s[5] to 30 percent, 1 cuts s[0] to s[5] to 60
    // percent and 2 cuts only s[0] to 30 percent. s[6] is left as it is.
    const std::uint32_t scale = rng.below(3);
    const std::size_t from = scale == 0 ? 1 : 0;
    const std::size_t to = scale == 2 ? 0 : 5;
    const std::int32_t factor = scale == 1 ? 6 : 3;
    for (std::size_t i = from; i <= to; ++i) s[i] = mul(s[i], factor) / 10;

    const std::int32_t k = 150 + 3 * coach_level;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::int32_t x = s[i];
        // Cuts to the step both before and after the coach factor. With coach level 5, 8,646,000
        // becomes 8,600,000, times 1.65 is 14,190,000, stored as 14,100,000.
        const std::int32_t y = mul(k, (x - x % rounding_step(x)) / 100);
        set_i32(t, 1896 + 4 * static_cast<std::int64_t>(i), y - y % rounding_step(y));
    }
    set_u8(t, 1889, static_cast<std::uint32_t>(years));
    set_u8(t, 1890, (r + std::min(slot / 5, 2)) * 10 + 10);
    set_i32(t, 1924, std::max(target, 0));
    set_i32(t, 1356, i32(t, 1896));
    // Needs 1108 and 1884 from computer_budget. The mirror at 1356 holds the first sum alone,
    // without this product.
    set_i32(t, 1092, add(i32(t, 1896), mul(u16(t, 1108), i32(t, 1884))));
}

void further_contracts(Team& t, int level, int cls, GameRng& rng) {
    // Each class has its own range of 40 numbers: class 2 draws from 81 to 120.
    set_u16(t, 1858, rng.below(40) + 40 * static_cast<std::uint32_t>(cls) + 1);
    const std::int32_t outlook = level > 5 ? 2 : cls > 7 ? 0 : by_class_level(kOutlook, cls, level);
    std::int32_t e = 0;
    // The price is the divisor below, so 0 skips the estimate and leaves e at 0. A price of 20,000
    // with 3 at 252, outlook 6 and s = 5 gives 1.1 x 5 x 6 x 5 x 1000 / 20,000 = 8.25, cut to 8.
    if (const std::int32_t board_price = i32(t, 1884); board_price != 0) {
        const int spare = 18 - u8(t, 276);
        const double s = spare >= 6 ? spare : 5;
        const double value = ((board_price - 25'000.0) / -50'000.0 + 1.0) * (8 - u8(t, 252)) * outlook * s * 1000.0 /
                             board_price;
        // Out-of-range values wrap as the classic conversion did rather than being undefined.
        const double clamped = std::isfinite(value) ? std::clamp(std::trunc(value), -2147483648.0, 2147483647.0) : 0.0;
        e = static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int32_t>(clamped)));
    }
    // Six of the eleven draws add nothing, and the rest add 1 to 5.
    set_i32(t, 1860, add(e, std::max<std::int32_t>(0, static_cast<std::int32_t>(rng.below(11)) - 5)));

    set_u8(t, 2040, 1 + rng.below(10));
    set_u8(t, 2041, 1);
    const std::int32_t board = mul(by_class_column(kClassFactor, cls, level), static_cast<std::int32_t>(rng.below(4)) * 800 + 8000);
    set_i32(t, 2044, board);
    set_i32(t, 1096, board);
    set_i32(t, 1360, board);

    // A contract that still has years keeps its amount and uses no draws. Either way its amount is
    // entered in both sheets below.
    if (u8(t, 2049) == 0) {
        const auto [years, amount] = contract_offer(t, cls, rng);
        set_u8(t, 2049, static_cast<std::uint32_t>(years));
        set_i32(t, 2052, amount);
        set_u8(t, 2048, 1 + rng.below(10));
    }
    set_i32(t, 1116, i32(t, 2052));
    set_i32(t, 1380, i32(t, 2052));

    set_u8(t, 2056, 1 + rng.below(10));
    const auto [years, amount] = contract_offer(t, cls, rng);
    set_u8(t, 2057, static_cast<std::uint32_t>(years));
    set_i32(t, 2060, amount);
    set_i32(t, 1100, amount);
    set_i32(t, 1364, amount);
}

}  // namespace

// Starts with one or two draws, the years and then d, so callers must keep their own draws in
// place around it. At level 1 with 2 at 252 and d = 3, the amount is 180,000 + 2 x 10,000 =
// 200,000.
std::pair<std::int32_t, std::int32_t> contract_offer(const Team& t, int country_class, GameRng& rng) {
    const std::int32_t years = 1 + static_cast<std::int32_t>(rng.below(2));
    const std::int32_t c = u8(t, 252);
    // The test keeps 7 - c at 1 or more, as the difference is passed on unsigned.
    const std::int32_t d = c <= 6 ? static_cast<std::int32_t>(rng.below(static_cast<std::uint32_t>(7 - c))) : 0;
    const int level = u8(t, 270);
    std::int32_t g = 0;
    std::int32_t unit = 0;
    if (level == 1) {
        g = d * 20'000 + 120'000;
        unit = 10'000;
    } else if (level >= 2) {
        g = d * 12'000 + 24'000;
        unit = 6'000;
    } else {
        const std::uint16_t flags = u16(t, 240);
        std::int32_t h = (flags & 0x1) ? 2'000'000 : (flags & 0x40) ? 1'000'000 : (flags & 0x10) ? 500'000 : (flags & 0x4000) ? 100'000 : 0;
        h = add(add(h, mul(d - 4 * c, 70'000)), 2'240'000);
        if (i16(t, 2318) > 0 && average_attendance(t) >= 30'001) h = add(h, 200'000);
        const std::int32_t factor = country_class >= 0 && country_class <= 7 ? kClassFactor[static_cast<std::size_t>(3 * country_class)] : 0;
        // With no flags or attendance extra, c = 2 and d = 1 give h = 1,750,000. Class 0 makes
        // that 140 x 17,500 = 2,450,000, and the closing bonus of 2 x 100,000 brings it to
        // 2,650,000.
        g = mul(factor, h / 100) / 10'000 * 10'000;
        unit = 100'000;
    }
    return {years, c < 4 ? add(g, mul(4 - c, unit)) : g};
}

// Goes through the clubs in list order with one shared random stream, so changing the draws of one
// club changes all clubs after it. Human clubs get only the cleared sheets and fixed parts, and
// levels above 9 stop after the prices and the bonus estimate.
void yearly_contracts(World& world, GameRng& rng) {
    std::vector<std::uint8_t> european;
    if (const auto* b = world.block(single_block_name(kEuropeanEntriesAddress))) european = *b;
    const int month = world.globals.get_at<records::U16>(84, kAccessor);
    const std::int32_t months = month >= 1 && month <= 12 ? kMonthsLeft[static_cast<std::size_t>(month - 1)] : 0;

    for (std::size_t index = 0; index < world.teams.size(); ++index) {
        Team& t = world.teams[index];
        const int country = u8(t, 269);
        if (country == 0 || !world.globals.is_active_country(country) || country >= kCountryCount) continue;
        const int level = u8(t, 270);
        const int cls = world.countries.country_file(country);
        const std::uint16_t flags = u16(t, 240);
        const bool human = t.managed_by_human();
        const int euro = european_status(european, t);

        clear_and_fixed_parts(t, level, cls, flags, human);
        if (!human) staff_salaries(world, t, month, months);
        if (human) continue;

        const std::int32_t league = money_league_size(world, t);
        const std::int32_t wages = finances::wage_bill(world, t, league);
        // Stands for levels above 9. For the others computer_budget replaces it with the full
        // squad sum.
        set_i32(t, 980, std::max<std::int32_t>(0, months_share(wages, month, months)));
        const Person* head = coach(world, t);
        if (level > 9) {
            const int n = head ? u8(*head, 5) : 0;
            std::int32_t staff = 50'000;
            // One draw per coach level, each with an even chance to save 5,000. The draws go on
            // even after the minimum of 25,000 is reached, and without a coach there are none.
            for (int i = 0; i < n; ++i) {
                if (rng.below(2) != 0) staff -= 5'000;
            }
            set_i32(t, 1032, std::max(staff, 25'000));
        }
        price_figures(t, level, cls);
        // The plan's expected bonuses are the finance screens' estimate, counted for the stored
        // squad count rather than the ids read.
        set_i32(t, 984, finances::estimate_for_class(world, t, league, u16(t, 242)));
        if (level > 9) continue;
        player_premiums(world, t);
        const std::int32_t coach_level = head ? u8(*head, 5) : 0;
        computer_budget(world, t, level, flags, euro, coach_level);
        budget_amounts(t, level, rng, coach_level);
        advertising(world, t, index, level, cls, flags, euro, coach_level, rng);
        further_contracts(t, level, cls, rng);
    }
}

}  // namespace qz::settlement
