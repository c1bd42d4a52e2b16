/*
 * Sells match tickets day by day into a fixed table of entries kept as raw bytes in one world
 * block, where a home country of 0 marks a free entry. The planner fills free entries with a
 * club's coming league matches and sells for them at once; the daily step drops past matches and
 * sells for near ones. A sale turns fan class, distance and fan share into two crowds, adjusts
 * them, weighs them by ticket prices into a demand, and moves the sold count by a share of it.
 * Sales draw from the shared random generator, so the order of calls affects the results.
 */
#include "qz_core/finances/presale.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "qz_core/finances/tickets.hpp"
#include "qz_core/log.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_files/le.hpp"

namespace qz::presale {
namespace {

// Entry fields.
constexpr std::size_t kHomeCountry = 0;
constexpr std::size_t kHomeClub = 2;
constexpr std::size_t kAwayCountry = 4;
constexpr std::size_t kAwayClub = 6;
constexpr std::size_t kSellerCountry = 8;
constexpr std::size_t kSellerClub = 10;
constexpr std::size_t kDay = 12;
constexpr std::size_t kKind = 14;
constexpr std::size_t kStage = 16;
// Running total of tickets sold as a 32-bit number; each sale rewrites the total rather than
// storing a daily amount.
constexpr std::size_t kSold = 20;
// Set to 1 by plan_club_presale. Such an entry is also found with its two clubs swapped, see
// same_match.
constexpr std::size_t kPlannedHere = 24;
// Four 16-bit prices, one for each category, at bytes 26, 28, 30 and 32.
constexpr std::size_t kPrices = 26;
constexpr std::uint16_t kLeagueMatch = 2;

// Team fields (stored offsets).
constexpr std::int64_t kBaseClass = 252;
constexpr std::int64_t kClassRule = 253;
constexpr std::int64_t kRival = 258;
constexpr std::int64_t kPosition = 274;
constexpr std::int64_t kTargetClass = 277;
constexpr std::int64_t kFlagWord = 240;
constexpr std::int64_t kStrength = 160;
constexpr std::int64_t kTravelling = 574;
constexpr std::int64_t kMapX = 750;
constexpr std::int64_t kMapY = 752;
constexpr std::int64_t kLinkMark = 754;
constexpr std::int64_t kLinkCountry = 756;
constexpr std::int64_t kLinkClub = 758;
constexpr std::int64_t kLinkPair = 766;
constexpr std::int64_t kLinkPairFlags = 768;
constexpr std::int64_t kSeasonTicketsSold = 1156;  // current sheet field 4

// Countries and Globals fields.
constexpr std::int64_t kFavouredCountry = 1980;
constexpr std::int64_t kCountryListAt = 1568;
constexpr std::int64_t kDailyValuesAt = 3490;

constexpr int kPlanFromDay = 12;
constexpr int kMaxMatches = 46;
constexpr int kPlanDays = 28;
// Separates the two ways of selling and bounds the daily step. A match exactly seven days off is
// included by daily_presale but still sells by the early rate, because the sale functions test for
// fewer than seven days.
constexpr int kSaleDays = 7;
// Compared with an estimate that is still a hundred times the ticket count, so sales above about
// 15,000 in a day are replaced by a draw near that number.
constexpr std::int64_t kBigSale = 1'500'100;

constexpr std::array<float, 8> kMarginFactors = {0.85F, 0.9F, 0.95F, 1.0F, 1.05F, 1.1F, 1.15F, 1.3F};

template <class K>
records::Value<K> field(const Team& t, std::int64_t at) {
    return t.get_at<K>(at, "presale");
}

std::int32_t league_level(const Team& t) { return t.league(); }

std::optional<LeagueBlock> league_of(const World& world, const Team& t) {
    return league_blocks::league_block(world, t.country(), t.league());
}

// Teams of the club's league: 18 below level 5 or without a league block.
std::int32_t league_size(const World& world, const Team& t) {
    // Level 5 itself still reads its league block. A negative stored team count becomes 0, so
    // loops over the places simply do not run.
    if (league_level(t) > 5) return 18;
    const auto block = league_of(world, t);
    if (!block) return 18;
    return std::max<std::int32_t>(block_read::i16(block->bytes, 48), 0);
}

// A club's place in its league together with the row of the standings table that fits the league
// size. The position counts from 1, and 0 or a value above the size is treated as no valid place.
struct Standing {
    std::int32_t size = 0;      // L
    std::int32_t position = 0;  // g
    std::int32_t target = 0;    // x
    std::size_t row = 0;        // first byte of the threshold row
};

Standing standing_of(const World& world, const Team& t) {
    Standing s;
    s.size = league_size(world, t);
    s.position = field<records::U8>(t, kPosition);
    s.target = static_cast<std::int8_t>(field<records::U8>(t, kTargetClass));
    // Rows hold 24 bytes, one row for each step of two teams: 18 teams give (18 - 10) / 2 = 4 and
    // so byte 96, while 24 or more teams stay on row 7 at byte 168. Nine teams also reach row 0,
    // as -1 / 2 truncates to 0.
    s.row = s.size < 9 ? 0 : static_cast<std::size_t>(std::min((s.size - 10) / 2, 7)) * 24;
    return s;
}

// The table value for the zero-based place i, so callers pass position - 1 for the club's own
// place. Places outside the row and bytes past the table read as 0.
std::int32_t threshold(const PresaleTables& tables, const Standing& s, std::int32_t i) {
    if (i < 0 || i >= 24) return 0;
    const std::size_t at = s.row + static_cast<std::size_t>(i);
    return at < tables.standing_rows.size() ? tables.standing_rows[at] : 0;
}

// A class without a row yields four zeros, which makes the crowd computed from it 0 before the
// later adjustments.
std::array<std::int32_t, 4> fan_row(const PresaleTables& tables, int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= tables.distance_rows.size()) return {};
    return tables.distance_rows[static_cast<std::size_t>(k)];
}

// The country's factor for sales within a week.
std::int64_t daily_factor(const World& world, const PresaleTables& tables, std::uint8_t country) {
    // A flagged country picks its byte from the Globals by a row and column pair: the pair (2, 5)
    // reads 3490 + 40 * 2 + 5 = 3575. Countries without the flag, and positions past the end of
    // the Globals, use index 0.
    const bool own = country < tables.wide_flags.size() && tables.wide_flags[country] != 0;
    std::uint32_t index = 0;
    if (own) {
        const std::size_t cell = 2 * std::size_t{country};
        const std::int64_t row = cell + 1 < tables.pair_table.size() ? tables.pair_table[cell] : 0;
        const std::int64_t column = cell + 1 < tables.pair_table.size() ? tables.pair_table[cell + 1] : 0;
        const std::int64_t at = kDailyValuesAt + 40 * row + column;
        index = at < static_cast<std::int64_t>(Globals::kSize) ? world.globals.get_at<records::U8>(at, "daily_factor") : 0;
    }
    return static_cast<std::int16_t>(tables.attraction_value(index));
}

// A little-endian window on one entry that owns nothing. Its methods are const yet write through
// the pointer, and it is valid only as long as the block's storage stays where it is.
struct Entry {
    std::uint8_t* p;
    std::uint8_t u8(std::size_t at) const { return p[at]; }
    std::int16_t i16(std::size_t at) const { return static_cast<std::int16_t>(le::u16(p + at)); }
    std::uint16_t u16(std::size_t at) const { return le::u16(p + at); }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(le::u32(p + at)); }
    void put_u8(std::size_t at, std::uint8_t v) const { p[at] = v; }
    void put_i16(std::size_t at, std::int32_t v) const { le::put_u16(p + at, static_cast<std::uint16_t>(v)); }
    void put_i32(std::size_t at, std::int32_t v) const { le::put_u32(p + at, static_cast<std::uint32_t>(v)); }
};

// A non-null result has room for every entry, so callers can address any index below kEntries
// without another size check.
std::vector<std::uint8_t>* presale_block(World& world) {
    std::vector<std::uint8_t>* block = world.block(single_block_name(kBlockAddress));
    if (block == nullptr || block->size() < kEntries * kEntrySize) {
        // Met again every day: said once.
        static OnceWarning damaged_presale("qz_core::finances");
        damaged_presale("ticket presale skipped: the presale block is missing or short");
        return nullptr;
    }
    return block;
}

const std::vector<std::uint8_t>* presale_block(const World& world) {
    const std::vector<std::uint8_t>* block = world.block(single_block_name(kBlockAddress));
    return block != nullptr && block->size() >= kEntries * kEntrySize ? block : nullptr;
}

const Team* team_of(const World& world, std::uint8_t country, std::int16_t club) {
    // A negative number would turn into a large unsigned club number in the cast, so it is
    // answered as no club.
    if (club < 0) return nullptr;
    return lookups::country_team(world, country, static_cast<std::uint16_t>(club));
}

bool same_match(const Entry& e, std::uint8_t home_country, std::int16_t home, std::uint8_t away_country,
                std::int16_t away, std::int32_t day) {
    if (e.u8(kHomeCountry) == 0 || e.i16(kDay) != day) return false;
    const auto is = [&e](std::uint8_t hc, std::int16_t h, std::uint8_t ac, std::int16_t a) {
        return e.u8(kHomeCountry) == hc && e.i16(kHomeClub) == h && e.u8(kAwayCountry) == ac && e.i16(kAwayClub) == a;
    };
    if (is(home_country, home, away_country, away)) return true;
    // Entries from the planner also match with home and away exchanged; entries without that mark
    // must match in the stored order.
    return e.i16(kPlannedHere) == 1 && is(away_country, away, home_country, home);
}

struct Crowds {
    double home = 0;
    double away = 0;
};

// The two crowds by the clubs' fan classes, their distance and their fan shares.
Crowds fan_crowds(const World& world, const PresaleTables& tables, const Entry& e, const Team& home,
                  const Team& away) {
    const bool same_country = e.u8(kHomeCountry) == e.u8(kAwayCountry);
    // Clubs of different countries are not measured on the map but get the factor of the farthest
    // distance band.
    const double d = same_country ? distance_factor(home, away) : 0.125F;
    const int home_class = fan_class(world, tables, home, away);
    const int away_class = fan_class(world, tables, away, home);
    const auto home_row = fan_row(tables, home_class);
    const auto away_row = fan_row(tables, away_class);
    double h = home_row[0];
    // Nearness can only raise the home crowd; a factor below 1 leaves it unchanged.
    if (d > 1) h *= d;
    // Near clubs and away classes from 4 up scale one column by the distance factor. Lower classes
    // at a distance have a fixed part plus a scaled one: with factor 0.4 the crowd is column 3 +
    // 0.4 * column 2.
    const double a = (d >= 1 || away_class >= 4) ? d * away_row[1] : away_row[3] + d * away_row[2];
    return {h * fan_share(world, tables, home) / 100, a * fan_share(world, tables, away) / 100};
}

// The demand adjustments, then the away club's travelling supporters where its crowd falls short
// of them.
void adjust_crowds(const World& world, const PresaleTables& tables, const Team& home, const Team& away, Crowds& c) {
    adjust_demands(world, tables, home, away, c.home, c.away);
    const std::int16_t travelling = field<records::I16>(away, kTravelling);
    if (travelling != 0 && travelling > c.away) c.away += travelling / 2;
}

// The price categories' shares of the home crowd, 0 to 3: categories 1 to 3 take their own
// share and twice the club's byte 2133 each, category 0 the rest of `total`.
using Shares = std::array<double, 4>;

// With byte 2133 at 5, the league figures give 10 + 11 = 21, 10 + 33 = 43 and 10 + 3.3 = 13.3 for
// categories 1 to 3, leaving 110 - 77.3 = 32.7 for category 0.
Shares category_shares(const Team& home, double total, double first, double second, double third) {
    const double y = 2.0 * field<records::U8>(home, 2133);
    const double s3 = y + third;
    const double s1 = y + first;
    const double s2 = y + second;
    return {total - s3 - s1 - s2, s1, s2, s3};
}

// League shares add up to 110 and the others to 100, so at price factors of 1 the same home crowd
// asks for a tenth more tickets in a league match.
Shares league_shares(const Team& home) { return category_shares(home, 110, 11, 33, 3.3); }
Shares other_shares(const Team& home) { return category_shares(home, 100, 10, 30, 3); }

// The demand at the entry's prices: the home crowd by the categories' shares and price factors,
// the away crowd mostly at category 2's price.
std::int64_t demand_of(const Entry& e, const Shares& s, const Crowds& c) {
    std::array<double, 4> f{};
    for (std::size_t k = 0; k < f.size(); ++k) {
        f[k] = tickets::price_factor(e.i16(kPrices + 2 * k), tickets::kReferencePrices[k]);
    }
    // The shares are per cent, hence the division by 100 of the home part. With all price factors
    // at 1, shares of 100, a home crowd of 20,000 and an away crowd of 1,000, the demand is 20,000
    // + 1,000 = 21,000.
    return std::int64_t{numbers::integer_part<std::int32_t>((s[0] * f[0] + s[1] * f[1] + s[2] * f[2] + s[3] * f[3]) *
                                                            c.home)} /
               100 +
           // Held to 32 bits like the home part: a price of 0 makes its factor unbounded, and an
           // unbounded away demand must not overflow the sum or the products below.
           numbers::integer_part<std::int32_t>(c.away * (4 * f[2] + f[0]) / 5);
}

// The share of the demand (per cent) that a sale within the last week makes: the share of the
// days left, now and then three more.
std::int64_t week_share(GameRng& rng, const PresaleTables& tables, std::int64_t days_left) {
    // A negative number of days is raised to 0 first, because the unsigned cast would otherwise
    // make it a huge table index.
    const std::int64_t share = tables.days_factor(static_cast<std::uint32_t>(std::max<std::int64_t>(days_left, 0)));
    return share + 3 * std::int64_t{rng::below_or_n(rng, 2)};
}

// The rate of an earlier sale: a base and a draw of the band of the days left (below 15, below
// 25, later).
using EarlyBands = std::array<std::pair<std::int64_t, std::uint32_t>, 3>;
// League rates are per cent and the other rates per thousand, matching the divisors in the two
// sale functions: a base of 5 here and of 50 below both mean 5 % of the demand.
constexpr EarlyBands kLeagueEarlyBands = {{{5, 15}, {4, 8}, {0, 2}}};
constexpr EarlyBands kOtherEarlyBands = {{{50, 150}, {40, 80}, {1, 20}}};

std::int64_t early_rate(GameRng& rng, std::int64_t days_left, const EarlyBands& bands) {
    // The bands switch at exactly 15 and 25 days left: 14 days use the first pair, 15 the second,
    // 25 the third.
    const auto& [base, bound] = bands[days_left < 15 ? 0 : days_left < 25 ? 1 : 2];
    return base + rng::below_or_n(rng, bound);
}

// The number an entry of a league match sells today.
void sell_league_match(World& world, Entry e, std::int64_t today, GameRng& rng, const PresaleTables& tables) {
    const Team* home = team_of(world, e.u8(kHomeCountry), e.i16(kHomeClub));
    const Team* away = team_of(world, e.u8(kAwayCountry), e.i16(kAwayClub));
    if (home == nullptr || away == nullptr) return;

    // Free places: never fewer than none, so that a sale never goes below zero.
    const std::int64_t free = std::max<std::int64_t>(
        std::int64_t{stadium_capacity(world, e.u8(kHomeCountry), e.i16(kHomeClub))} -
            field<records::I32>(*home, kSeasonTicketsSold),
        0);

    Crowds crowds = fan_crowds(world, tables, e, *home, *away);
    adjust_crowds(world, tables, *home, *away, crowds);
    const std::int64_t demand = demand_of(e, league_shares(*home), crowds);

    const std::int64_t sold = e.i32(kSold);
    const std::int64_t days_left = e.i16(kDay) - today;
    std::int64_t now = 0;
    // In the last week a day's sale is added to the total; before that the total is set afresh to
    // a drawn share of the demand and only kept from falling, so repeated early calls do not pile
    // up.
    if (days_left < kSaleDays) {
        // Wide enough for any demand a save can give: the product stays far inside 64 bits.
        const std::int64_t estimate =
            week_share(rng, tables, days_left) * demand / 100 * daily_factor(world, tables, e.u8(kHomeCountry));
        // With a share of 10, a demand of 20,000 and a daily factor of 100 the estimate is 200,000
        // and the sale 2,000. The extra random draw happens only for large estimates, so it also
        // shifts the later random sequence.
        const std::int64_t sale = estimate < kBigSale ? estimate / 100 : 15'000 + rng::below_or_n(rng, 1000);
        now = std::min(free, sold + sale);
    } else {
        now = std::max(std::min(free, early_rate(rng, days_left, kLeagueEarlyBands) * demand / 100), sold);
    }
    // The total is brought into the range of the signed 32-bit field before the cast, which would
    // otherwise cut off high bits.
    e.put_i32(kSold, static_cast<std::int32_t>(std::clamp<std::int64_t>(now, 0, INT32_MAX)));
}

// Indexed by the entry's stage; a stage past the end leaves the crowds as they are. The last
// factor is reached only by kinds 3 and 4, since later kinds take the fixed demand at that stage.
constexpr std::array<float, 8> kStageFactors = {0.8F, 1.0F, 1.2F, 1.6F, 2.4F, 3.0F, 3.5F, 4.0F};
constexpr std::uint16_t kLastOtherKind = 10;
constexpr std::uint16_t kFinalStage = 7;
constexpr std::int64_t kFinalDemand = 500'000;

// The number an entry of another match (kinds 3 to 10, from a classic savegame) sells today. It
// sells into the selling club's whole stadium: season tickets hold for league matches only. A
// later stage draws larger crowds; the last stage of kinds 5 and up sells whatever it can.
void sell_other_match(World& world, Entry e, std::int64_t today, GameRng& rng, const PresaleTables& tables) {
    const Team* home = team_of(world, e.u8(kHomeCountry), e.i16(kHomeClub));
    const Team* away = team_of(world, e.u8(kAwayCountry), e.i16(kAwayClub));
    const Team* seller = team_of(world, e.u8(kSellerCountry), e.i16(kSellerClub));
    if (home == nullptr || away == nullptr || seller == nullptr) return;
    const std::int64_t capacity = std::max(stadium_capacity(world, e.u8(kSellerCountry), e.i16(kSellerClub)), 0);

    const std::uint16_t kind = e.u16(kKind);
    const std::uint16_t stage = e.u16(kStage);
    std::int64_t demand = kFinalDemand;
    // Kinds 3 and 4 compute their crowds at every stage. From kind 5 up, stage 7 skips the crowds,
    // and with them the ticket prices, and keeps the fixed demand.
    if (kind < 5 || stage != kFinalStage) {
        Crowds crowds = fan_crowds(world, tables, e, *home, *away);
        if (stage < kStageFactors.size()) {
            crowds.home *= kStageFactors[stage];
            crowds.away *= kStageFactors[stage];
        }
        if (kind <= 4) {
            // A cup tie against a club of a higher division draws more of the home crowd, one
            // against a lower division fewer (league level 0 is the top).
            const std::int32_t home_level = league_level(*home);
            const std::int32_t away_level = league_level(*away);
            // The difference counts for at most two levels. A home club two levels below its guest
            // gets 1 + 0.2 * 2 = 1.4 times its crowd, one two levels above gets 1 - 0.35 * 2 = 0.3
            // times.
            const auto gap = static_cast<float>(std::min(std::abs(home_level - away_level), 2));
            if (away_level < home_level) crowds.home *= 1.0F + 0.2F * gap;
            if (home_level < away_level) crowds.home *= 1.0F - 0.35F * gap;
        }
        // This has to follow the stage and level factors, because it compares the away crowd with
        // an absolute number of travelling supporters and adds to it.
        adjust_crowds(world, tables, *home, *away, crowds);
        demand = demand_of(e, other_shares(*home), crowds);
    }

    const std::int64_t sold = e.i32(kSold);
    const std::int64_t days_left = e.i16(kDay) - today;
    std::int64_t now = 0;
    if (days_left < kSaleDays) {
        const std::int64_t share = week_share(rng, tables, days_left);
        // The first division by 100 turns the share into tickets and the second takes the daily
        // factor as per cent. Unlike a league sale, a large result is not replaced by a draw; only
        // the capacity limits it.
        now = sold + share * demand / 100 * daily_factor(world, tables, e.u8(kHomeCountry)) / 100;
    } else {
        now = early_rate(rng, days_left, kOtherEarlyBands) * demand / 1000;
    }
    // Never fewer than were sold already, never more than the stadium holds.
    now = std::max(std::min(capacity, now), sold);
    e.put_i32(kSold, static_cast<std::int32_t>(std::clamp<std::int64_t>(now, 0, INT32_MAX)));
}

// One league match as seen from the planning club. The position is the zero-based count of its
// matches found from day 12 on, home and away together, and later selects the price level.
struct PlannedMatch {
    std::int32_t day = 0;
    std::uint16_t opponent = 0;
    bool home = false;
    int position = 0;
};

// Walks the season's days in order, so the result is sorted by day; plan_club_presale relies on
// that to stop early.
std::vector<PlannedMatch> league_matches(const LeagueBlock& league, const CalendarTemplate& calendar, std::size_t row,
                                         std::uint8_t slot) {
    // A row holds the pairs of 24 slots: a damaged team count reads no other day's pairs.
    const std::int32_t n = std::min(std::max<std::int32_t>(block_read::i16(league.bytes, 48), 0), kLeagueSlots);
    // Rounds up for an odd team count: 18 teams have 9 pairs to search, 19 have 10.
    const std::int32_t m = n - n / 2;
    std::vector<PlannedMatch> out;
    for (int j = kPlanFromDay; j < static_cast<int>(calendar::kSeasonDays); ++j) {
        const std::uint32_t v = calendar::day_cell(calendar, row, static_cast<std::uint64_t>(j));
        // Only cell values 1 to 59 name a round of the league's pair table; any other value means
        // no match on that day.
        if (v < 1 || v > 59) continue;
        for (std::int32_t i = 0; i < m; ++i) {
            // Each round takes 24 bytes of two-byte pairs, home slot first. Round 3, pair 4 lies
            // at 1338 + 24 * 2 + 2 * 4 = 1394.
            const std::uint64_t at = 1338 + 24 * std::uint64_t{v - 1} + 2 * static_cast<std::uint64_t>(i);
            if (!block_read::fits(league.bytes, at, 2)) break;
            const std::uint8_t hs = league.bytes[at];
            const std::uint8_t as = league.bytes[at + 1];
            if (hs != slot && as != slot) continue;
            const std::uint8_t other = hs == slot ? as : hs;
            // The pair holds league slots, not club numbers; the opponent's number is looked up in
            // the league's list of 16-bit numbers from byte 82.
            out.push_back({j, block_read::u16(league.bytes, 82 + 2 * std::uint64_t{other}), hs == slot,
                           static_cast<int>(out.size())});
            break;
        }
        if (out.size() >= kMaxMatches) break;
    }
    return out;
}

}  // namespace

// Gives 0 for a negative or unknown club and for a stadium block too short to hold the field. The
// stored number is passed on unchecked, so the sale functions raise a negative one to 0
// themselves.
std::int32_t stadium_capacity(const World& world, std::uint8_t country, std::int16_t club) {
    if (club < 0) return 0;
    const auto n = lookups::country_team_index(world, country, static_cast<std::uint16_t>(club));
    if (!n) return 0;
    const std::vector<std::uint8_t>* block = world.block(group_block_name(kStadiumAddress, static_cast<std::size_t>(*n)));
    if (block == nullptr || block->size() < 64) return 0;
    return block_read::i32(*block, 60);
}

float distance_factor(const Team& team, const Team& other) {
    const double dx = field<records::I16>(team, kMapX) - field<records::I16>(other, kMapX);
    const double dy = field<records::I16>(team, kMapY) - field<records::I16>(other, kMapY);
    // The distance is cut to a whole number before the bands are tested, and each limit belongs to
    // the next band: offsets of 30 and 40 give 50 and therefore 0.4, not 0.8.
    const auto d = static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy));
    if (d < 3) return 3.0F;
    if (d < 10) return 2.5F;
    if (d < 25) return 2.0F;
    if (d < 50) return 0.8F;
    if (d < 100) return 0.4F;
    if (d < 250) return 0.2F;
    return 0.125F;
}

// Counts how many places follow the club's own before the table value reaches its target class,
// and is 0 when its own place already does. At position 3 with target 4 and a row of 1, 1, 2, 2,
// 3, 4, index 5 is the first to reach it, so the result is 5 - 3 = 2. If no later place reaches
// it, all places behind the club count.
std::int32_t position_margin(const World& world, const PresaleTables& tables, const Team& team) {
    const Standing s = standing_of(world, team);
    if (s.position == 0 || s.position > s.size || threshold(tables, s, s.position - 1) >= s.target) return 0;
    for (std::int32_t i = s.position; i < s.size; ++i) {
        if (threshold(tables, s, i) >= s.target) return i - s.position;
    }
    return s.size - s.position;
}

int fan_class(const World& world, const PresaleTables& tables, const Team& team, const Team& opponent) {
    const int c = field<records::U8>(team, kBaseClass);
    switch (field<records::U8>(team, kClassRule)) {
    case 2: {
        // A positive margin means the club stands better than its target, which settles the class
        // without looking at the places above.
        if (position_margin(world, tables, team) > 0) return c + 1;
        const Standing s = standing_of(world, team);
        if (s.position == 0 || s.position > s.size || threshold(tables, s, s.position - 1) <= s.target) return c + 1;
        std::int32_t u = -1;
        // Searches upwards for the nearest better place whose value meets the target; -1 stays
        // when there is none.
        for (std::int32_t i = s.position - 2; i >= 0; --i) {
            if (threshold(tables, s, i) <= s.target) {
                u = i;
                break;
            }
        }
        // The index u counts from 0 and the position from 1, so the test holds from three places
        // up: at position 8, u = 4 is place 5 and 4 - 8 = -4 gives c + 2, while u = 5 gives -3 and
        // c + 1.
        return u - s.position < -3 ? std::min(c + 2, 7) : c + 1;
    }
    case 3:
        // The opponent must be weaker by more than 20: strengths 95 and 74 raise the class by
        // three, 95 and 75 only by one.
        return field<records::I16>(opponent, kStrength) + 20 < field<records::I16>(team, kStrength) ? std::min(c + 3, 7)
                                                                                                      : c + 1;
    case 6: return c < 6 ? c + 2 : 7;
    case 7: return c;
    default: return c + 1;
    }
}

// Returns per cent, which fan_crowds divides by 100. The sources are tried in a fixed order: the
// league table for flagged countries, then the favoured country, then the list of nine; a later
// source does not override an earlier one.
std::int32_t fan_share(const World& world, const PresaleTables& tables, const Team& team) {
    const std::uint8_t country = team.country();
    const std::int32_t level = league_level(team);
    if (country < tables.country_flags.size() && tables.country_flags[country] != 0) {
        if (level > 9) return 15;
        // A country number past the country table uses file 0 instead of reading outside it.
        const std::uint32_t file = country < kCountryCount ? world.countries.country_file(country) : 0;
        return tables.league_value(level + tables.country_value(file));
    }
    if (country == world.countries.get_at<records::U8>(kFavouredCountry, "fan_share")) return level > 9 ? 15 : 60;
    if (level > 9) return 15;
    for (std::int64_t k = 0; k < 9; ++k) {
        // The list entries lie 36 bytes apart. The first three countries get 70 and the other six
        // 40, so the order of the list matters.
        if (world.globals.get_at<records::I16>(kCountryListAt + 36 * k, "fan_share") == country) return k < 3 ? 70 : 40;
    }
    return 15;
}

// Changes both crowds in place: first by each club's standing, links and rivalry, then by the home
// club's flags, and last by the away club's travelling supporters.
void adjust_demands(const World& world, const PresaleTables& tables, const Team& home, const Team& away,
                    double& home_crowd, double& away_crowd) {
    const auto away_league = league_of(world, away);
    const block_read::Bytes league_bytes = away_league ? away_league->bytes : block_read::Bytes();
    const std::int32_t counted = block_read::u16(league_bytes, 70);
    std::int32_t away_margin = 1;
    std::int32_t home_margin = 1;
    // Until the league's counter passes 3 both margins stay at 1, which means a factor of 1.05
    // whatever the table looks like. Clubs above level 9 skip this wait.
    if (league_level(away) > 9 || counted > 3) {
        away_margin = position_margin(world, tables, away);
        home_margin = position_margin(world, tables, home);
    }
    // For a league of 18 teams this holds when the counter is 2 * 18 - 3 = 33.
    const bool final_day = league_level(away) <= 9 && counted == 2 * std::int32_t{block_read::i16(league_bytes, 48)} - 3;

    // Scales one club's crowd, and for a final day or a special position the other club's as well.
    // It runs once for each side, so either crowd can be changed by both calls.
    const auto adjust = [&](const Team& team, const Team& opponent, double& own, double& other, std::int32_t m) {
        if (m < -3) {
            own *= 0.6F;
        } else if (m + 3 > 7) {
            own *= 1.5F;
        } else {
            // The index is the margin plus 3: a margin of 0 gives 1.0, 2 gives 1.1 and 4 gives
            // 1.3. From 5 on the index would leave the table, and the branch above uses 1.5.
            own *= kMarginFactors[static_cast<std::size_t>(m + 3)];
        }
        if (field<records::I16>(team, kLinkMark) != -1) {
            // When the link names the club itself, one is moved from the second number to the
            // first before they are compared. Stored values 3 and 4 then become 4 and 3, turning a
            // factor of 1.1 into 0.85.
            const int f = field<records::U8>(team, kLinkCountry) == team.country() &&
                                  field<records::U16>(team, kLinkClub) == team.club_number()
                              ? 1
                              : 0;
            const bool upper = (field<records::U8>(team, kLinkPairFlags) & 0x30) != 0;
            // The flag bits choose between two adjacent byte pairs, 766 and 767 or 764 and 765.
            const std::int64_t at = upper ? kLinkPair : kLinkPair - 2;
            const int mine = field<records::U8>(team, at) + f;
            const int theirs = field<records::U8>(team, at + 1) - f;
            if (mine < theirs) own *= 1.1F;
            if (mine > theirs) own *= 0.85F;
        }
        // The stored rival is only a club number, so the country must be compared too, or a
        // foreign club with the same number would count.
        if (opponent.country() == team.country() && opponent.club_number() == field<records::U8>(team, kRival)) {
            own *= 1.25F;
        }
        const std::uint8_t p = field<records::U8>(team, kPosition);
        if (final_day && p == 1) {
            own *= 4;
            other *= 1.2F;
        }
        if (const auto factor = tables.position_factor(p)) {
            own *= *factor;
            other *= *factor;
        }
    };
    adjust(away, home, away_crowd, home_crowd, away_margin);
    adjust(home, away, home_crowd, away_crowd, home_margin);

    const std::uint16_t flags = field<records::U16>(home, kFlagWord);
    // Only the first matching flag counts; the factors are not combined. Just the first case
    // raises the away crowd as well.
    if ((flags & 1) != 0) {
        home_crowd *= 1.3F;
        away_crowd *= 1.1F;
    } else if ((flags & 2) != 0) {
        home_crowd *= 1.1F;
    } else if ((flags & 0x4010) != 0) {
        home_crowd *= 1.05F;
    }
    const std::int32_t s = field<records::I16>(away, kTravelling);
    // Runs after all factors, so the supporters are added unscaled. With 1,000 of them, a crowd of
    // 600 becomes 1,100 and one of 300 becomes 1,300, while 1,000 or more stays.
    if (away_crowd < s) away_crowd += away_crowd >= s / 2 ? s / 2 : s;
}

// Picks the sale rule by the entry's kind; kinds below 2 or above 10 sell nothing. It does not
// test whether the entry is in use or its match is over, which callers have to settle first.
void sell_for_match(World& world, std::size_t entry, std::uint64_t day, GameRng& rng, const PresaleTables& tables) {
    if (day < kFirstSaleDay || entry >= kEntries) return;
    std::vector<std::uint8_t>* block = presale_block(world);
    if (block == nullptr) return;
    const Entry e{block->data() + entry * kEntrySize};
    const std::uint16_t kind = e.u16(kKind);
    if (kind == kLeagueMatch) {
        sell_league_match(world, e, static_cast<std::int64_t>(day), rng, tables);
    } else if (kind > kLeagueMatch && kind <= kLastOtherKind) {
        sell_other_match(world, e, static_cast<std::int64_t>(day), rng, tables);
    }
}

void daily_presale(World& world, std::uint64_t day, GameRng& rng, const PresaleTables& tables) {
    std::vector<std::uint8_t>* block = presale_block(world);
    if (block == nullptr) return;
    const auto today = static_cast<std::int64_t>(day);
    for (std::size_t i = 0; i < kEntries; ++i) {
        const Entry e{block->data() + i * kEntrySize};
        if (e.u8(kHomeCountry) == 0) continue;
        const std::int64_t match_day = e.i16(kDay);
        // A match played today still sells; its entry is released on the next later day that this
        // runs.
        if (match_day < today) {
            // Clearing the home country is what frees the entry. The other fields keep their old
            // values, which is why the planner wipes an entry before filling it.
            e.put_u8(kHomeCountry, 0);
            e.put_i16(kPlannedHere, 0);
        } else if (match_day <= today + kSaleDays) {
            sell_for_match(world, i, day, rng, tables);
        }
    }
}

void plan_club_presale(World& world, const CalendarTemplate& calendar, std::uint16_t country, std::uint16_t club,
                       std::uint64_t day, GameRng& rng, const PresaleTables& tables) {
    // Club numbers from 0x8000 up would turn negative in the entry's signed 16-bit fields.
    if (day < kFirstSaleDay || club >= 0x8000 || country >= kCountryCount) return;
    const Team* x = lookups::country_team(world, country, club);
    if (x == nullptr || world.countries.kind(country) != 1 || league_level(*x) > 9) return;
    const auto league = league_of(world, *x);
    if (!league || country >= calendar.first_row.size()) return;
    // A country's leagues occupy consecutive calendar rows, so the level is added to the country's
    // first row.
    const std::size_t row = std::size_t{calendar.first_row[country]} + static_cast<std::size_t>(league_level(*x));
    if (row >= calendar.rows.size()) return;
    const auto matches = league_matches(*league, calendar, row, x->league_slot());
    std::vector<std::uint8_t>* block = presale_block(world);
    if (block == nullptr) return;

    const auto today = static_cast<std::int64_t>(day);
    const auto c = static_cast<std::uint8_t>(country);
    const auto own = static_cast<std::int16_t>(club);
    // Home matches are planned first, so when free entries run short they are served before the
    // away matches.
    for (const bool home_pass : {true, false}) {
        for (const PlannedMatch& m : matches) {
            if (m.home != home_pass || m.day < today) continue;
            // The matches are in order of day, so every later one lies beyond the planning span
            // too.
            if (m.day > today + kPlanDays) break;
            const auto other = static_cast<std::int16_t>(m.opponent);
            const std::int16_t home = m.home ? own : other;
            const std::int16_t away = m.home ? other : own;
            bool known = false;
            std::optional<std::size_t> free;
            for (std::size_t i = 0; i < kEntries; ++i) {
                const Entry e{block->data() + i * kEntrySize};
                if (e.u8(kHomeCountry) == 0) {
                    // The first free entry is only remembered and the search goes on, since the
                    // same match may already stand in a later entry.
                    if (!free) free = i;
                } else if (same_match(e, c, home, c, away, m.day)) {
                    known = true;
                    break;
                }
            }
            // A match already entered is neither priced nor sold again here, so planning twice
            // creates no second entry. Without a free entry the match is left out.
            if (known || !free) continue;
            const Team* home_team = lookups::country_team(world, country, static_cast<std::uint16_t>(home));
            const Entry e{block->data() + *free * kEntrySize};
            std::fill_n(e.p, kEntrySize, std::uint8_t{0});
            e.put_u8(kHomeCountry, c);
            e.put_u8(kAwayCountry, c);
            e.put_u8(kSellerCountry, c);
            e.put_i16(kHomeClub, home);
            e.put_i16(kSellerClub, home);
            e.put_i16(kAwayClub, away);
            e.put_i16(kDay, m.day);
            e.put_i16(kKind, kLeagueMatch);
            e.put_i16(kStage, 0);
            e.put_i32(kSold, 0);
            e.put_i16(kPlannedHere, 1);
            // The level comes from the planning club and the match's place in its own programme,
            // counted from 1, even when it plays away; the prices it multiplies are the home
            // club's.
            const float factor = tables.price_level_factor(static_cast<std::uint8_t>(tickets::price_level(*x, m.position + 1)));
            const auto prices = home_team != nullptr ? tickets::entry_prices(*home_team) : std::array<std::int16_t, 4>{};
            for (std::size_t k = 0; k < prices.size(); ++k) {
                e.put_i16(kPrices + 2 * k, numbers::integer_part<std::int16_t>(static_cast<double>(prices[k] * factor)));
            }
            // The entry must be complete by now, as the sale reads its clubs, day, kind and prices
            // back from the block.
            sell_for_match(world, *free, day, rng, tables);
            block = world.block(single_block_name(kBlockAddress));
        }
    }
}

// The day itself is included, but the sold count must be strictly greater: with a count of 0, an
// entry that has sold nothing is not reported.
bool has_entry(const World& world, std::uint8_t country, std::int16_t club, std::int32_t day, std::int32_t count) {
    const std::vector<std::uint8_t>* block = presale_block(world);
    if (block == nullptr) return false;
    for (std::size_t i = 0; i < kEntries; ++i) {
        // The cast only satisfies Entry's writable pointer; nothing is written through it here.
        const Entry e{const_cast<std::uint8_t*>(block->data()) + i * kEntrySize};
        if (e.u8(kHomeCountry) == country && e.i16(kHomeClub) == club && e.i16(kDay) >= day && e.i32(kSold) > count) {
            return true;
        }
    }
    return false;
}

// Returns copies of the prices and the sold count, so the result does not follow later sales.
// Swapped clubs are accepted under the rule of same_match, and the first matching entry wins.
std::optional<EntryView> entry_for_match(const World& world, std::uint8_t home_country, std::int16_t home_club,
                                         std::uint8_t away_country, std::int16_t away_club, std::int32_t day) {
    const std::vector<std::uint8_t>* block = presale_block(world);
    if (block == nullptr) return std::nullopt;
    for (std::size_t i = 0; i < kEntries; ++i) {
        const Entry e{const_cast<std::uint8_t*>(block->data()) + i * kEntrySize};
        if (!same_match(e, home_country, home_club, away_country, away_club, day)) continue;
        EntryView v;
        for (std::size_t k = 0; k < v.prices.size(); ++k) v.prices[k] = e.i16(kPrices + 2 * k);
        v.sold = e.i32(kSold);
        return v;
    }
    return std::nullopt;
}

}  // namespace qz::presale
