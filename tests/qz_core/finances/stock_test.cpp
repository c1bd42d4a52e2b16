/*
 * Exercises the share market, the holdings of the human managers and two helpers, the grade lookup
 * and the value of merchandise. The tests write raw blocks byte by byte, build a world from them,
 * run an operation and read the result through the views or straight from the block. daily_update
 * moves every entry to a new price and then refreshes the header; buying and selling move shares
 * between an entry and a holdings block and money to or from the manager. Where chance is
 * involved, the recorded draws are put into the expected formula, so their order is part of what
 * is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "qz_core/finances/merchandise.hpp"
#include "qz_core/finances/stock.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/rules/market.hpp"
#include "qz_files/le.hpp"
#include "support/cpu_time.hpp"
#include "support/world_builder.hpp"

namespace qz {
// A named namespace: the test files are built in unity units.
namespace stock_test {

using Bytes = std::vector<std::uint8_t>;
using testkit::put_i16;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u8;

// An entry is 56 bytes of fields and a ring of 52 single-precision prices: 56 + 4 x 52 = 264.
constexpr std::size_t kEntry = 264;
constexpr std::uint16_t kCountry = 5;   // kind 1: every club number is a club
constexpr std::uint16_t kNoClubs = 6;   // no listed clubs
constexpr std::int16_t kFirstTeam = 10;

// The header takes 20 bytes, so entry 0 starts at 20 and entry 1 at 284.
std::size_t entry_at(std::size_t e) { return 20 + kEntry * e; }
void put_f32(Bytes& b, std::size_t at, float v) { le::put_u32(&b[at], std::bit_cast<std::uint32_t>(v)); }
void put32(Bytes& b, std::size_t at, std::int32_t v) { le::put_u32(&b[at], static_cast<std::uint32_t>(v)); }
void put16(Bytes& b, std::size_t at, std::uint16_t v) { le::put_u16(&b[at], v); }
float f32_at(const Bytes& b, std::size_t at) { return std::bit_cast<float>(le::u32(&b[at])); }

// A share market block of `count` entries with room for `room` more.
struct MarketBytes {
    Bytes b;
    // Only the block grows with room; the header counts the entries in use. set_club_listing needs
    // this spare space, since it does not enlarge the block.
    explicit MarketBytes(std::size_t count, std::size_t room = 0) : b(entry_at(count + room)) {
        put32(b, 0, static_cast<std::int32_t>(count));
    }
    // An entry: club key, issued and available shares, ring position and the latest price.
    MarketBytes& entry(std::size_t e, std::uint16_t country, std::uint16_t club, std::int32_t issued,
                       std::int32_t available, std::uint16_t position, float latest) {
        const std::size_t at = entry_at(e);
        put16(b, at + 28, country);
        put16(b, at + 30, club);
        put32(b, at + 32, issued);
        put16(b, at + 36, position);
        put32(b, at + 40, available);
        // The remainder keeps the write inside the ring even for a position such as 0x8001, which
        // a test stores on purpose: 32,769 % 52 = 9.
        put_f32(b, at + 56 + 4 * (position % 52), latest);
        return *this;
    }
    MarketBytes& price(std::size_t e, std::size_t slot, float p) {
        put_f32(b, entry_at(e) + 56 + 4 * slot, p);
        return *this;
    }
    MarketBytes& f32(std::size_t at, float v) {
        put_f32(b, at, v);
        return *this;
    }
};

// One holding as the block stores it: slot number, index of the share's market entry, average
// price paid and number of shares.
struct Slot {
    std::size_t k;
    std::int32_t share;
    float average;
    std::int32_t count;
};

Bytes holdings(std::vector<Slot> slots) {
    // 50 slots: a byte for each at the start says whether it is in use, and records of 16 bytes
    // follow from offset 52, so 52 + 50 x 16 = 852. A slot that is not listed stays zero and
    // therefore free.
    Bytes b(852);
    for (const Slot& s : slots) {
        b[s.k] = 1;
        put32(b, 52 + 16 * s.k, s.share);
        put_f32(b, 56 + 16 * s.k, s.average);
        put32(b, 60 + 16 * s.k, s.count);
    }
    return b;
}

// A world with country kCountry (kind 1, first team 10, league blocks from 0, the main country),
// country kNoClubs without clubs, the holder numbers 1..4 on the four manager slots and the
// given blocks.
testkit::WorldBuilder market_world() {
    testkit::WorldBuilder b;
    put_u8(b.countries, 1654 + kCountry, 1);
    put_i16(b.countries, 952 + 2 * kCountry, kFirstTeam);
    put_u16(b.countries, 1186 + 2 * kCountry, 0);
    // The country named here is the simulated one, for which the current table can count in the
    // price. A test that wants last season's place instead puts another number here.
    put_i16(b.globals, 40, kCountry);
    // Holder numbers start at 1, while manager slots and holdings blocks start at 0: holder 2 owns
    // block 1. A number of 0 marks a slot without a human.
    for (std::size_t s = 0; s < 4; ++s) put_i16(b.globals, 20 + 2 * s, static_cast<std::int16_t>(s + 1));
    return b;
}

// A league block of level `level` of kCountry: its team count and match days played.
void add_league(testkit::WorldBuilder& b, std::uint8_t level, std::int16_t teams, std::uint16_t played) {
    Bytes league(200);
    put16(league, 48, static_cast<std::uint16_t>(teams));
    put16(league, 70, played);
    b.blocks.push_back({group_block_name(0x1a09d48, level), league});
}

// The Team fields that enter a club's share price. The defaults give a club whose price depends on
// just two draws, the one for the trend and the one for the cents.
struct ClubFields {
    std::uint8_t level = 1;
    std::uint8_t place = 4;     // 274
    std::uint8_t previous = 2;  // 276
    std::uint8_t rank = 9;      // 272
    // Two fields of three bits, each choosing how one random term counts. The value 7 makes no
    // draw at all, which also shortens the list of recorded bounds.
    std::uint16_t terms = 7 | 7 << 3;  // no random terms
    std::uint8_t flags_241 = 0;
    std::uint8_t bonus = 0;
};

void set_club(testkit::WorldBuilder& b, std::uint16_t club, const ClubFields& f) {
    // Team records are found by first team plus club number, so club 0 of kCountry is Team 10.
    Team& t = b.teams[static_cast<std::size_t>(kFirstTeam) + club];
    put_u8(t, 269, kCountry);
    put_u8(t, 265, static_cast<std::uint8_t>(club));
    put_u8(t, 270, f.level);
    put_u8(t, 274, f.place);
    put_u8(t, 276, f.previous);
    put_u8(t, 272, f.rank);
    put_u16(t, 220, f.terms);
    put_u8(t, 241, f.flags_241);
    put_u8(t, 2250, f.bonus);
}

// Keeps the draw log switched on for one scope. An ASSERT that fails returns from the test early,
// and the destructor still switches the log off, so that later tests do not run with it.
struct Recording {
    Recording() { DrawLog::set_recording(true); }
    ~Recording() { DrawLog::set_recording(false); }
    std::vector<DrawEntry> take() const { return DrawLog::take(); }
};

// Reduces a log to the upper bounds of its draws. Comparing these lists shows which branch ran and
// in what order, without fixing the random results themselves.
std::vector<std::uint32_t> bounds(const std::vector<DrawEntry>& log) {
    std::vector<std::uint32_t> out;
    for (const DrawEntry& d : log) out.push_back(d.n);
    return out;
}

const Bytes& market_of(const World& w) { return *w.block("0x8be408"); }

// Three entries and a fourth whose club number lies past the Team records: a club of the second
// division, a company without a club, a club key of a country without clubs.
TEST(Stock, WeeklyStepDrawsInOrderAndStoresEachPrice) {
    testkit::WorldBuilder b = market_world();
    ClubFields club;
    club.terms = 2 | 3 << 3;  // subtracts draw(20), adds draw(10) - 5
    set_club(b, 0, club);
    add_league(b, 1, 18, 6);
    MarketBytes m(4);
    // The highest and lowest price so far, 160 and 140, are set on both sides of the latest price,
    // so the step has to compare the new price with each of them.
    m.entry(0, kCountry, 0, 100'000, 1'000, 0, 150.0f).f32(entry_at(0) + 48, 160.0f).f32(entry_at(0) + 52, 140.0f);
    put16(m.b, entry_at(0) + 38, 10);  // trend
    m.entry(1, 0x8001, 0, 50'000, 2'000, 5, 30.0f);
    // With -90 percent pending, whatever the drift makes of a price of 1.0 ends below the floor of
    // 5.
    m.entry(2, kNoClubs, 3, 50'000, 2'000, 0, 1.0f).f32(entry_at(2) + 24, -90.0f);
    m.entry(3, kCountry, 500, 50'000, 2'000, 7, 40.0f);
    b.blocks.push_back({"0x8be408", m.b});
    World w = b.world();

    GameRng rng = GameRng::from_seed(46);
    Recording rec;
    // Day 10 is weekday 3 because 10 % 7 = 3. The weekday matters to entries that drift, since it
    // sets what is subtracted from their draw.
    stock::daily_update(w, 10, rng);  // weekday 3: draw(1401) - 4
    const std::vector<DrawEntry> log = rec.take();
    // The club takes two random terms, trend and cents, then three draws for its shares. The
    // company takes one drift draw, the third entry a drift and three for its shares, the fourth a
    // drift alone. An added or dropped draw would shift every later index into the log.
    ASSERT_EQ(bounds(log), (std::vector<std::uint32_t>{20, 10, 5, 100, 151, 71, 31, 1401, 1401, 151, 71, 31, 1401}));
    const auto r = [&](std::size_t i) { return static_cast<double>(log[i].result); };

    const auto market = stock::shares(w);
    ASSERT_TRUE(market);
    ASSERT_EQ(market->shares.size(), 4u);
    const Share& s0 = market->shares[0];
    // Base 60; from match day 5 on: (18 - 4) x 4 for the place, (18 - 9) x 6 for the rank.
    const double trend = std::clamp(10.0 - r(2) + 2.0, -50.0, 50.0);
    const double p0 = 60 + 56 + 54 - r(0) + (r(1) - 5) + trend + r(3) / 100;
    // The ring runs backwards: from position 0 the step goes to 51 and writes there. The price
    // before is then one place further on, which is why ring_price(1) finds the old 150.
    EXPECT_EQ(s0.ring_position, 51);
    EXPECT_NEAR(s0.ring_price(0), p0, 1e-3);
    EXPECT_FLOAT_EQ(s0.ring_price(1), 150.0f);
    EXPECT_NEAR(s0.change, (p0 - 150) * 100 / 150, 1e-3);
    EXPECT_NEAR(s0.highest, std::max(p0, 160.0), 1e-3);
    EXPECT_NEAR(s0.lowest, std::min(p0, 140.0), 1e-3);
    // Three draws of at most 150, 70 and 30 give multiples of 10 from 900 to 3,400.
    EXPECT_EQ(s0.available, static_cast<std::int32_t>((log[4].result + log[5].result + log[6].result) * 10 + 900));
    // The trend is stored as a whole number and is the starting point of the following step.
    EXPECT_EQ(le::i16(&market_of(w)[entry_at(0) + 38]), static_cast<int>(trend));

    // The company: 30 - 4 + draw / 100 at position 4; its shares available stay.
    const Share& s1 = market->shares[1];
    // The draw runs up to 1,400, so on this weekday the price moves by -4 to +10.
    const double p1 = 26 + r(7) / 100;
    EXPECT_EQ(s1.ring_position, 4);
    EXPECT_NEAR(s1.ring_price(0), p1, 1e-4);
    EXPECT_EQ(s1.available, 2'000);

    // No club in that country: drift, refilled shares, and the percentage drags it below 5.
    const Share& s2 = market->shares[2];
    EXPECT_EQ(s2.ring_position, 51);
    EXPECT_FLOAT_EQ(s2.ring_price(0), 5.0f);
    EXPECT_FLOAT_EQ(s2.change, 400.0f);  // from 1.0
    EXPECT_EQ(s2.available, static_cast<std::int32_t>((log[9].result + log[10].result + log[11].result) * 10 + 900));
    // The pending percentage works once and is then cleared; otherwise it would pull the price
    // down again at each step.
    EXPECT_EQ(f32_at(market_of(w), entry_at(2) + 24), 0.0f);

    // A club past the Team records drifts without new shares.
    const Share& s3 = market->shares[3];
    EXPECT_NEAR(s3.ring_price(0), 36 + r(12) / 100, 1e-4);
    EXPECT_EQ(s3.available, 2'000);

    // A first step: no change, a finite index.
    const double average = (s0.ring_price(0) + s1.ring_price(0) + 5.0 + s3.ring_price(0)) / 4;
    EXPECT_NEAR(f32_at(market_of(w), 8), average, 1e-3);
    EXPECT_EQ(market->change, 0.0f);
    // There was no earlier average to compare with, so the change is 0, the factor stays 0 and the
    // index stands at its middle value of 5,000.
    EXPECT_EQ(market->index, 5000.0f);
}

TEST(Stock, ClubPriceFollowsLevelLeagueAndHonours) {
    struct Case {
        std::uint8_t level;
        std::uint16_t played;
        bool active;        // the country is simulated
        std::uint8_t bonus;  // 2250
        std::uint8_t flags_241;
        bool european;
        double h;  // before trend and cents
    };
    // Place 3, last season 11th, rank 7 in a league of 18: (15 x 4) b + (7 x 4) c + 66.
    for (const Case c : std::vector<Case>{
             {1, 0, true, 0, 0, false, 60 + 28 + 66},
             {1, 1, true, 0, 0, false, 60 + 12 + 22.4 + 66},
             {1, 4, true, 0, 0, false, 60 + 48 + 5.6 + 66},
             {1, 5, true, 0, 0, false, 60 + 60 + 66},
             {1, 9, true, 0, 0, false, 60 + 60 + 66},
             {1, 9, false, 0, 0, false, 60 + 28 + 66},
             {0, 9, true, 0, 0, false, 120 + 60 + 66},
             {2, 9, true, 0, 0, false, 30 + 60 + 66},
             // Level 6: 18 teams and last season's place, without a league block.
             {6, 9, true, 0, 0, false, 30 + 28 + 66},
             {1, 0, true, 1, 0, false, 154 + 40},
             {1, 0, true, 2, 0, false, 154 + 30},
             {1, 0, true, 3, 0, false, 154 + 60},
             {1, 0, true, 3, 0x10, false, 154 + 60 + 30},
             {1, 0, true, 3, 0x10, true, 154 + 60 + 30 + 90},
             {1, 0, true, 0, 0x10, true, 154},
         }) {
        testkit::WorldBuilder b = market_world();
        if (!c.active) put_i16(b.globals, 40, 1);
        ClubFields f;
        f.level = c.level;
        f.place = 3;
        f.previous = 11;
        f.rank = 7;
        f.bonus = c.bonus;
        f.flags_241 = c.flags_241;
        set_club(b, 2, f);
        add_league(b, c.level, 18, c.played);
        if (c.european) b.blocks.push_back({"0xae6dd4", Bytes{9, 0, 1, 0, kCountry, 0, 2, 0}});
        MarketBytes m(1);
        m.entry(0, kCountry, 2, 100'000, 0, 0, 100.0f);
        b.blocks.push_back({"0x8be408", m.b});
        World w = b.world();
        GameRng rng = GameRng::from_seed(7);
        Recording rec;
        stock::daily_update(w, 0, rng);
        const std::vector<DrawEntry> log = rec.take();
        ASSERT_EQ(bounds(log), (std::vector<std::uint32_t>{5, 100, 151, 71, 31}));
        // The entry starts with a trend of 0, so the first draw moves it by -2 to +2, and the
        // second adds up to 99 cents.
        const double expected = c.h + (2.0 - log[0].result) + log[1].result / 100.0;
        EXPECT_NEAR(stock::shares(w)->shares[0].ring_price(0), expected, 1e-3)
            << int{c.level} << " " << c.played << " " << c.active << " " << int{c.bonus};
    }
}

TEST(Stock, RandomTermsFollowTheirFields) {
    struct Case {
        std::uint16_t terms;
        std::vector<std::uint32_t> bounds;
        int sign1, sign2;  // how the term draws count, in order: 1 added, -1 subtracted, 5 less 5; 0 none
    };
    // The low three bits govern draw(20) and the next three draw(10). 0 and 1 add the draw and 2
    // subtracts it. 3 uses draw(10) less 5 in either place, which is why the first bound changes
    // to 10. 4, 6 and 7 make no draw.
    for (const Case& c : std::vector<Case>{{0, {20, 10}, 1, 1},
                                           {1 | 1 << 3, {20, 10}, 1, 1},
                                           {2 | 2 << 3, {20, 10}, -1, -1},
                                           {3 | 3 << 3, {10, 10}, 5, 5},
                                           {4 | 7 << 3, {}, 0, 0},
                                           {6 | 2 << 3, {10}, -1, 0}}) {
        testkit::WorldBuilder b = market_world();
        ClubFields f;
        f.level = 6;
        f.terms = c.terms;
        set_club(b, 1, f);
        MarketBytes m(1);
        m.entry(0, kCountry, 1, 100'000, 0, 0, 100.0f);
        b.blocks.push_back({"0x8be408", m.b});
        World w = b.world();
        GameRng rng = GameRng::from_seed(3);
        Recording rec;
        stock::daily_update(w, 0, rng);
        const std::vector<DrawEntry> log = rec.take();
        std::vector<std::uint32_t> want = c.bounds;
        for (std::uint32_t n : {5u, 100u, 151u, 71u, 31u}) want.push_back(n);
        ASSERT_EQ(bounds(log), want) << c.terms;
        double terms = 0;
        std::size_t i = 0;
        for (int sign : {c.sign1, c.sign2}) {
            // A term without a draw left no entry in the log, so i must not move. After the loop
            // log[i] is the trend draw and log[i + 1] the cents.
            if (sign == 0) continue;
            const double d = log[i++].result;
            terms += sign == 5 ? d - 5 : sign * d;
        }
        // Level 6: 30 + (18 - 2) x 4 + (18 - 9) x 6.
        const double expected = 30 + 64 + 54 + terms + (2.0 - log[i].result) + log[i + 1].result / 100.0;
        EXPECT_NEAR(stock::shares(w)->shares[0].ring_price(0), expected, 1e-3) << c.terms;
    }
}

TEST(Stock, TrendAndSharesAvailableStayInTheirRanges) {
    testkit::WorldBuilder b = market_world();
    ClubFields f;
    f.level = 6;
    set_club(b, 0, f);
    set_club(b, 1, f);
    set_club(b, 2, f);
    MarketBytes m(3);
    m.entry(0, kCountry, 0, 100'000, 0, 0, 100.0f);
    // The two trends start exactly on their limits, so that any step beyond 50 or -50 would show
    // within a few weeks.
    put16(m.b, entry_at(0) + 38, 50);
    m.entry(1, kCountry, 1, 100'000, 0, 0, 100.0f);
    put16(m.b, entry_at(1) + 38, static_cast<std::uint16_t>(-50));
    // 1,000 issued; holder 1 keeps 100 (its second slot of the club does not count), holder 2 200.
    m.entry(2, kCountry, 2, 1'000, 0, 0, 100.0f);
    b.blocks.push_back({"0x8be408", m.b});
    b.blocks.push_back({"0x8dc6e0[0]", holdings({{3, 2, 1.0f, 100}, {9, 2, 1.0f, 400}})});
    b.blocks.push_back({"0x8dc6e0[1]", holdings({{0, 2, 1.0f, 200}})});
    const World start = b.world();
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        World w = start;
        GameRng rng = GameRng::from_seed(seed);
        // Steps of seven days keep the weekday at 0 each time.
        for (std::uint64_t week = 0; week < 4; ++week) stock::daily_update(w, week * 7, rng);
        const auto market = stock::shares(w);
        for (std::size_t e = 0; e < 2; ++e) {
            const int trend = le::i16(&market_of(w)[entry_at(e) + 38]);
            EXPECT_GE(trend, -50);
            EXPECT_LE(trend, 50);
            const std::int32_t a = market->shares[e].available;
            EXPECT_GE(a, 900);
            EXPECT_LE(a, 3'400);
            EXPECT_EQ(a % 10, 0);
        }
        // A refill gives at least 900, but only 1,000 - 100 - 200 = 700 shares are not held, so
        // that limit wins in every run.
        EXPECT_EQ(market->shares[2].available, 700);
        // Four steps back from position 0 end at 52 - 4 = 48.
        EXPECT_EQ(market->shares[0].ring_position, 48);
    }
}

TEST(Stock, HeaderFollowsTheAverage) {
    // The change is the percentage against the previous average, the factor grows by a hundredth
    // of it, and the index is 5,000 + 5,000 x factor. From 4 to 5 is 25 percent, so 0.5 becomes
    // 0.75 and the index 8,750. A previous average of 0 gives no change. The sum is divided by the
    // count in the header, even if the block holds fewer entries: 10 / 4 = 2.5.
    struct Case {
        std::int32_t count;  // entries in the header; the block holds two
        float previous, factor;
        float average, change, new_factor, index;
    };
    // Both entries store 5 (their percentage of -90 pulls every drift below it).
    for (const Case c : std::vector<Case>{{2, 4.0f, 0.5f, 5.0f, 25.0f, 0.75f, 8750.0f},
                                          {2, 0.0f, 0.5f, 5.0f, 0.0f, 0.5f, 7500.0f},
                                          {2, 10.0f, 0.0f, 5.0f, -50.0f, -0.5f, 2500.0f},
                                          {4, 5.0f, 0.0f, 2.5f, -50.0f, -0.5f, 2500.0f}}) {
        testkit::WorldBuilder b = market_world();
        MarketBytes m(2);
        put32(m.b, 0, c.count);
        // The old index and the old change hold odd values, so a step that failed to write them
        // would be noticed.
        m.f32(8, c.previous).f32(16, c.factor).f32(4, 1234.0f).f32(12, 7.0f);
        for (std::size_t e = 0; e < 2; ++e) m.entry(e, 0x8000, 0, 100, 0, 0, 1.0f).f32(entry_at(e) + 24, -90.0f);
        b.blocks.push_back({"0x8be408", m.b});
        World w = b.world();
        GameRng rng = GameRng::from_seed(1);
        stock::daily_update(w, 0, rng);
        const Bytes& out = market_of(w);
        EXPECT_FLOAT_EQ(f32_at(out, 8), c.average) << c.count << " " << c.previous;
        EXPECT_FLOAT_EQ(f32_at(out, 12), c.change);
        EXPECT_FLOAT_EQ(f32_at(out, 16), c.new_factor);
        EXPECT_FLOAT_EQ(f32_at(out, 4), c.index);
        EXPECT_EQ(out.size(), m.b.size());
    }
}

TEST(Stock, NoEntriesNoStep) {
    // A count of 0 or below ends the step before anything happens: no draw is made and no byte of
    // the block changes. A world without the block is accepted as well, and shares then returns no
    // value at all instead of an empty list.
    for (const std::int32_t count : {0, -3}) {
        testkit::WorldBuilder b = market_world();
        MarketBytes m(1);
        m.entry(0, 0x8000, 0, 100, 0, 3, 10.0f);
        put32(m.b, 0, count);
        b.blocks.push_back({"0x8be408", m.b});
        World w = b.world();
        GameRng rng = GameRng::from_seed(1);
        Recording rec;
        stock::daily_update(w, 0, rng);
        EXPECT_TRUE(rec.take().empty());
        EXPECT_EQ(market_of(w), m.b);
        EXPECT_TRUE(stock::shares(w)->shares.empty());
    }
    World w = market_world().world();
    GameRng rng = GameRng::from_seed(1);
    stock::daily_update(w, 0, rng);
    EXPECT_FALSE(stock::shares(w));
}

// Manager 0 (holdings block 0) trades in entry 0 at the latest price 20.
struct Trade : ::testing::Test {
    World w;
    void SetUp() override {
        testkit::WorldBuilder b = market_world();
        MarketBytes m(2);
        m.entry(0, kCountry, 0, 100'000, 250, 3, 20.0f);
        m.entry(1, kCountry, 1, 100'000, 250, 0, 8.0f);
        b.blocks.push_back({"0x8be408", m.b});
        b.blocks.push_back({"0x8dc6e0[0]", holdings({})});
        put_i32(b.managers[0], 280, 10'000);
        w = b.world();
    }
    std::int32_t money() const { return w.managers[0].private_total(); }
    std::int32_t available(std::size_t e) const { return stock::shares(w)->shares[e].available; }
};

TEST_F(Trade, BuyingAndSellingBackCostTheFees) {
    EXPECT_EQ(stock::buy_shares(w, 0, 0, 100), 100);
    // The fees in these tests fit half a percent of the value plus 1: 2,000 gives 10 + 1 = 11. It
    // is added when buying and taken off when selling, so the round trip costs 22.
    EXPECT_EQ(money(), 10'000 - 2'011);
    EXPECT_EQ(available(0), 150);
    const ShareHoldings h = stock::share_holdings(w, 0);
    // New shares go into the highest free slot, so the first purchase lands in 49 and the second
    // in 48. In the view the state is 0 for a slot in use and 2 for a free one, unlike the byte in
    // the block, where 1 means in use.
    EXPECT_EQ(h.slots[49], (HoldingSlot{0, 20.0f, 100, 0}));
    EXPECT_EQ(h.slots[48].state, 2);

    stock::sell_shares(w, 0, 49, 100);
    EXPECT_EQ(money(), 10'000 - 2'011 + 1'989);
    EXPECT_EQ(available(0), 250);
    // The freed slot keeps its share and price.
    EXPECT_EQ(stock::share_holdings(w, 0).slots[49], (HoldingSlot{0, 20.0f, 0, 2}));
}

TEST_F(Trade, BuyingTakesWhatIsAvailable) {
    // The return value is the number actually bought, and only those 250 are paid for: 5,000 plus
    // a fee of 26.
    EXPECT_EQ(stock::buy_shares(w, 0, 0, 1'000), 250);
    EXPECT_EQ(available(0), 0);
    EXPECT_EQ(money(), 10'000 - 5'000 - 26);
    // Nothing left, nothing wanted, no such share, no holdings block: nothing bought or paid.
    const Bytes before = *w.block("0x8dc6e0[0]");
    // Each refused purchase has to leave money, market and holdings untouched, so the block is
    // compared as a whole afterwards.
    EXPECT_EQ(stock::buy_shares(w, 0, 0, 10), 0);
    EXPECT_EQ(stock::buy_shares(w, 0, 1, 0), 0);
    EXPECT_EQ(stock::buy_shares(w, 0, 1, -5), 0);
    EXPECT_EQ(stock::buy_shares(w, 0, 2, 10), 0);
    EXPECT_EQ(stock::buy_shares(w, 0, -1, 10), 0);
    EXPECT_EQ(stock::buy_shares(w, 1, 1, 10), 0);
    EXPECT_EQ(money(), 10'000 - 5'026);
    EXPECT_EQ(available(1), 250);
    EXPECT_EQ(*w.block("0x8dc6e0[0]"), before);
}

TEST_F(Trade, APurchaseAddsToItsSlotAndAveragesThePrice) {
    stock::buy_shares(w, 0, 0, 100);
    EXPECT_EQ(stock::buy_shares(w, 0, 1, 50), 50);
    Bytes& m = *w.block("0x8be408");
    // Writes the latest price directly, at the ring position 3 that the fixture set, in place of a
    // weekly step that would also move the position.
    put_f32(m, entry_at(0) + 56 + 4 * 3, 30.0f);
    EXPECT_EQ(stock::buy_shares(w, 0, 0, 100), 100);
    const ShareHoldings h = stock::share_holdings(w, 0);
    // 100 at 20 and 100 at 30 average to 25 in the one slot. The fee is no part of the average.
    EXPECT_EQ(h.slots[49], (HoldingSlot{0, 25.0f, 200, 0}));
    EXPECT_EQ(h.slots[48], (HoldingSlot{1, 8.0f, 50, 0}));
    EXPECT_EQ(money(), 10'000 - 2'011 - 403 - 3'016);
    EXPECT_TRUE(stock::holds_share(w, 0, 0));
}

TEST_F(Trade, SellingPartKeepsTheSlotAndMoreThanHeldFreesIt) {
    stock::buy_shares(w, 0, 0, 100);
    stock::sell_shares(w, 0, 49, 40);
    EXPECT_EQ(stock::share_holdings(w, 0).slots[49], (HoldingSlot{0, 20.0f, 60, 0}));
    EXPECT_EQ(available(0), 190);
    // Selling nothing, selling from a free slot and naming slot 50, one past the last, all leave
    // the 60 shares as they are.
    stock::sell_shares(w, 0, 49, 0);
    stock::sell_shares(w, 0, 48, 10);
    stock::sell_shares(w, 0, 50, 10);
    EXPECT_EQ(stock::share_holdings(w, 0).slots[49].count, 60);
    // A sale is limited to what the slot holds: 60 shares go back to the market, not 1,000, so
    // available returns to 250.
    stock::sell_shares(w, 0, 49, 1'000);
    EXPECT_EQ(stock::share_holdings(w, 0).slots[49], (HoldingSlot{0, 20.0f, 0, 2}));
    EXPECT_EQ(available(0), 250);
    // 100 x 20 = 2,000 paid 2,011; 40 x 20 = 800 brought 795, 60 x 20 = 1,200 brought 1,193.
    EXPECT_EQ(money(), 10'000 - 2'011 + 795 + 1'193);
}

TEST_F(Trade, FullHoldingsTakeNoNewShare) {
    Bytes& h = *w.block("0x8dc6e0[0]");
    for (std::size_t k = 0; k < 50; ++k) {
        h[k] = 1;
        put32(h, 52 + 16 * k, 1);
    }
    // Leaves one slot with another share, so share 0 is held nowhere and there is no free slot to
    // put it in.
    put32(h, 52 + 16 * 7, 9);
    EXPECT_FALSE(stock::holds_share(w, 0, 0));
    EXPECT_EQ(stock::buy_shares(w, 0, 0, 10), 0);
    EXPECT_TRUE(stock::holds_share(w, 0, 1));
    // A share already held needs no free slot. The purchase joins the first slot that has it, 0,
    // although new shares are placed from the top.
    EXPECT_EQ(stock::buy_shares(w, 0, 1, 10), 10);
    EXPECT_EQ(stock::share_holdings(w, 0).slots[0].count, 10);
    EXPECT_FALSE(stock::holds_share(w, 2, 1));
}

TEST_F(Trade, HoldingFlagShowsInTheView) {
    stock::buy_shares(w, 0, 1, 5);
    stock::set_holding_flag(w, 0, 49, 1);
    // A slot past the last and a manager without a holdings block are ignored, and the block keeps
    // its size.
    stock::set_holding_flag(w, 0, 50, 1);
    stock::set_holding_flag(w, 3, 49, 1);
    // The flag turns state 0 into 1, so the view tells apart a flagged slot, an unflagged one and
    // a free one.
    EXPECT_EQ(stock::share_holdings(w, 0).slots[49].state, 1);
    EXPECT_EQ(w.block("0x8dc6e0[0]")->size(), 852u);
    // A missing block: 50 slots not in use.
    for (const HoldingSlot& s : stock::share_holdings(w, 3).slots) EXPECT_EQ(s, HoldingSlot{});
}

// Manager slot 1 (holder 2, holdings block 1) runs club 4 of kCountry, which issued 1,000 shares.
testkit::WorldBuilder majority_world(std::int32_t held_a, std::int32_t held_b, std::int32_t issued = 1'000) {
    testkit::WorldBuilder b = market_world();
    MarketBytes m(2);
    m.entry(0, kCountry, 3, 5'000, 0, 0, 10.0f);
    m.entry(1, kCountry, 4, issued, 0, 0, 10.0f);
    b.blocks.push_back({"0x8be408", m.b});
    // Both amounts belong to entry 1, the manager's own club, and are added up for the majority.
    // The 900 shares of entry 0 must not count.
    b.blocks.push_back({"0x8dc6e0[1]", holdings({{2, 1, 1.0f, held_a}, {30, 1, 1.0f, held_b}, {31, 0, 1.0f, 900}})});
    put_u16(b.managers[1], 30, kCountry);
    put_u16(b.managers[1], 32, 4);
    // A standing of 37 is far enough from 100 to show whether the majority replaced it.
    put_i16(b.managers[1], 388, 37);
    return b;
}

TEST(Stock, MajorityNeedsMoreThanHalf) {
    struct Case {
        std::int32_t a, b, issued;
        bool majority;
    };
    // Exactly half is not enough: 500 of 1,000 fails and 501 passes, whether in one slot or spread
    // as 250 + 251. With no shares issued nobody has a majority.
    for (const Case c : std::vector<Case>{
             {500, 0, 1'000, false}, {500, 1, 1'000, true}, {250, 251, 1'000, true}, {0, 0, 0, false}, {0, 1, 1, true}}) {
        const World w = majority_world(c.a, c.b, c.issued).world();
        EXPECT_EQ(stock::has_position(w, 1), c.majority) << c.a << " " << c.b;
        EXPECT_EQ(stock::human_standing(w, 1), c.majority ? 100 : w.managers[1].standing_total());
    }
    testkit::WorldBuilder b = majority_world(600, 0);
    // The 600 shares are still in the block, but without a holder number the slot leads to no
    // holdings and the majority is gone.
    put_i16(b.globals, 22, 0);  // slot 1 is no human
    World w = b.world();
    EXPECT_FALSE(stock::has_position(w, 1));
    EXPECT_EQ(stock::human_value(w, 1), 0);
    // Slot 3 carries holder number 4, whereas slot 4 lies past the four manager slots and gives 0.
    EXPECT_EQ(stock::human_value(w, 3), 4);
    EXPECT_EQ(stock::human_value(w, 4), 0);
    EXPECT_EQ(stock::human_standing(w, 4), 0);
    EXPECT_FALSE(stock::has_position(w, 0));  // manager 0 has no club
}

TEST(Stock, EntryHoldersListTheOtherHumans) {
    testkit::WorldBuilder b = majority_world(300, 20);
    put_i16(b.globals, 20, 2);  // slots 0..3 hold holders 2, 2, 3, 0
    put_i16(b.globals, 26, 0);
    b.blocks.push_back({"0x8dc6e0[2]", holdings({{0, 1, 1.0f, 77}})});
    const World w = b.world();
    // Holder 3 asks, so the list names the slots of the others with their shares, followed by the
    // shares issued and the asker's own 77. Slots 0 and 1 share holder number 2 and therefore both
    // show 300 + 20 = 320.
    EXPECT_EQ(stock::entry_holders(w, 3, kCountry, 4), (EntryHolders{{{0, 320}, {1, 320}}, 1'000, 77}));
    EXPECT_EQ(stock::entry_holders(w, 2, kCountry, 4), (EntryHolders{{{2, 77}}, 1'000, 320}));
    EXPECT_EQ(stock::entry_holders(w, 2, kCountry, 9), std::nullopt);
    const World none = majority_world(0, 0, 0).world();
    // The club is listed but has issued no shares, and this too gives no result.
    EXPECT_EQ(stock::entry_holders(none, 2, kCountry, 4), std::nullopt);
}

TEST(Stock, HoldingsValueAtTheLatestPrices) {
    testkit::WorldBuilder b = market_world();
    MarketBytes m(4);
    m.entry(0, kCountry, 0, 1'000, 0, 7, 10.5f);
    m.entry(1, 0, 1, 1'000, 0, 2, 1'000.0f);        // country 0
    m.entry(2, kCountry, 2, 1'000, 0, 0x8001, 1.0f);  // ring position with the high bit
    m.entry(3, 0x8003, 0, 1'000, 0, 51, 2.25f);
    b.blocks.push_back({"0x8be408", m.b});
    // Only slots 0 and 3 count. Slots 1 and 2 point to the entries with country 0 and with the
    // unusable ring position, 4 and 5 name no entry at all, and 6 is switched off below.
    Bytes h = holdings({{0, 0, 1.0f, 3}, {1, 1, 1.0f, 5}, {2, 2, 1.0f, 5}, {3, 3, 1.0f, 2}, {4, 4, 1.0f, 100},
                        {5, -1, 1.0f, 100}, {6, 0, 1.0f, 10}});
    h[6] = 0;  // not in use
    b.blocks.push_back({"0x8dc6e0[2]", h});
    const World w = b.world();
    // round(3 x 10.5) + round(2 x 2.25)
    EXPECT_EQ(stock::holdings_value(w, 3), 32 + 5);
    EXPECT_EQ(stock::holdings_value(w, 1), 0);
    EXPECT_EQ(stock::holdings_value(w, 0), 0);
    EXPECT_EQ(stock::holdings_value(w, -1), 0);
}

TEST(Stock, FloatingAClubAppendsItsEntry) {
    testkit::WorldBuilder b = market_world();
    ClubFields f;
    f.level = 6;
    set_club(b, 3, f);
    testkit::put_text(b.teams[kFirstTeam + 3], 0, "Sportverein Neustadt 1899");
    // One entry in use and room for exactly one more, so the first new club fits and the next does
    // not.
    MarketBytes m(1, 1);
    m.entry(0, kCountry, 1, 500, 0, 0, 10.0f);
    // Left-overs past the entries are no history of the new club.
    std::fill(m.b.begin() + static_cast<std::ptrdiff_t>(entry_at(1)), m.b.end(), std::uint8_t{0x41});
    b.blocks.push_back({"0x8be408", m.b});
    World w = b.world();

    GameRng rng = GameRng::from_seed(5);
    Recording rec;
    stock::set_club_listing(w, kFirstTeam + 3, 20'000, rng);
    const std::vector<DrawEntry> log = rec.take();
    // A new listing gets its first price by the same calculation as the weekly step, with the same
    // draws for trend, cents and shares.
    ASSERT_EQ(bounds(log), (std::vector<std::uint32_t>{5, 100, 151, 71, 31}));
    const auto market = stock::shares(w);
    ASSERT_EQ(market->shares.size(), 2u);
    const Share& s = market->shares[1];
    const double price = 30 + 64 + 54 + (2.0 - log[0].result) + log[1].result / 100.0;
    // The name is cut to 19 bytes of the 20 in the field.
    EXPECT_EQ(s.name, "Sportverein Neustad");
    EXPECT_EQ(s.ring_position, 50);
    EXPECT_NEAR(s.ring_price(0), price, 1e-3);
    // The rest of the ring has to be cleared, or the old bytes would appear as past prices.
    // Highest and lowest likewise start at the first price, and the change at 0.
    EXPECT_EQ(s.ring_price(1), 0.0f);
    EXPECT_EQ(s.highest, s.ring_price(0));
    EXPECT_EQ(s.lowest, s.ring_price(0));
    EXPECT_EQ(s.change, 0.0f);
    EXPECT_EQ(s.issued, 20'000);
    EXPECT_EQ(s.available, static_cast<std::int32_t>((log[2].result + log[3].result + log[4].result) * 10 + 900));
    // The key has the country in its low 16 bits and the club number above them.
    EXPECT_EQ(s.club_key, kCountry | 3u << 16);
    EXPECT_FALSE(s.marker_is_one);
    EXPECT_EQ(le::i16(&market_of(w)[entry_at(1) + 38]), 2 - static_cast<int>(log[0].result));

    // Listed already: only the issued shares change. No room: nothing.
    const Bytes before = market_of(w);
    // The second call finds the club by its key and keeps price and history. The two calls after
    // it, one without room and one with a team index of 5,000, must not add an entry.
    stock::set_club_listing(w, kFirstTeam + 3, 7, rng);
    EXPECT_EQ(stock::shares(w)->shares[1].issued, 7);
    stock::set_club_listing(w, kFirstTeam + 4, 7, rng);
    stock::set_club_listing(w, 5'000, 7, rng);
    EXPECT_EQ(stock::shares(w)->shares.size(), 2u);
    EXPECT_EQ(market_of(w).size(), before.size());
}

TEST(Stock, ShareViewReadsTheRing) {
    testkit::WorldBuilder b = market_world();
    MarketBytes m(1);
    // Position 50 puts the newest price near the end of the ring, so reading back goes 50, 51 and
    // then 0.
    m.entry(0, 0x8002, 9, 1'000, 40, 50, 7.0f).price(0, 51, 6.0f).price(0, 0, 5.5f);
    put32(m.b, entry_at(0) + 20, 1);
    for (std::size_t i = 0; i < 20; ++i) m.b[entry_at(0) + i] = static_cast<std::uint8_t>('A' + i);
    b.blocks.push_back({"0x8be408", m.b});
    const Share s = stock::shares(b.world())->shares[0];
    // All 20 bytes are filled and no zero ends the name, so reading must stop at the width of the
    // field. The marker follows directly and would otherwise run into the name.
    EXPECT_EQ(s.name, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(s.ring_price(0), 7.0f);
    EXPECT_EQ(s.ring_price(1), 6.0f);
    EXPECT_EQ(s.ring_price(2), 5.5f);
    // The offset wraps as well: (50 + 54) % 52 = 0, the same price as two steps back.
    EXPECT_EQ(s.ring_price(54), 5.5f);
    EXPECT_EQ(s.club_key, 0x8002u | 9u << 16);
    EXPECT_TRUE(s.marker_is_one);
}

// The share records as the weekly step writes them: the name in Windows-1252 (0x80 is the euro
// sign, 0x9F a Y with diaeresis, not the control characters U+0080 and U+009F) and three
// single-precision figures at 44, 48 and 52, not one double at 44.
TEST(Stock, ShareNamesAreWindows1252AndTheFiguresAt44To52SinglePrecision) {
    testkit::WorldBuilder b = market_world();
    MarketBytes m(1);
    m.entry(0, 1, 2, 1'000, 40, 0, 7.0f).f32(entry_at(0) + 44, -12.5f).f32(entry_at(0) + 48, 9.25f);
    m.f32(entry_at(0) + 52, 3.5f);
    const std::string name = "Bank \x80\x9F";
    std::copy(name.begin(), name.end(), m.b.begin() + static_cast<std::ptrdiff_t>(entry_at(0)));
    b.blocks.push_back({"0x8be408", m.b});
    const Share s = stock::shares(b.world())->shares[0];
    // The view gives names in UTF-8, so the two single bytes become three and two bytes.
    EXPECT_EQ(s.name, "Bank \xE2\x82\xAC\xC5\xB8");
    EXPECT_EQ(s.change, -12.5f);
    EXPECT_EQ(s.highest, 9.25f);
    EXPECT_EQ(s.lowest, 3.5f);
}

TEST(Market, GradeForValue) {
    const std::vector<float> limits{-5.0f, 0.0f, 2.5f, 10.0f};
    const std::vector<std::uint32_t> grades{11, 12, 13, 14, 15};
    struct Case {
        float x;
        std::uint32_t grade;
    };
    // A limit still belongs to the grade below it: 2.5 gives 13 and 10.01 gives 15. NaN is not
    // less than or equal to any limit, so it ends in the last grade like a value above them all.
    for (const Case c : std::vector<Case>{{-100.0f, 11},
                                          {-5.0f, 11},
                                          {-4.9f, 12},
                                          {0.0f, 12},
                                          {2.5f, 13},
                                          {10.0f, 14},
                                          {10.01f, 15},
                                          {NAN, 15}}) {
        EXPECT_EQ(market::grade_for_value(limits, grades, c.x), c.grade) << c.x;
    }
    const std::vector<std::uint32_t> short_list{11, 12, 13, 14};
    // There should be one grade more than limits. If the one needed is not in the list the answer
    // is 0, while values that find their grade are not affected.
    EXPECT_EQ(market::grade_for_value(limits, short_list, 100.0f), 0u);
    EXPECT_EQ(market::grade_for_value(limits, short_list, 1.0f), 13u);
    EXPECT_EQ(market::grade_for_value({}, {}, 1.0f), 0u);
}

TEST(Merchandise, StockValueOverTheSlotsInUse) {
    testkit::WorldBuilder b;
    Bytes block(3338);
    // An article slot is 80 bytes: the byte in use, the kind at 2 and the units at 12. Slot 39 is
    // the last one used here and ends at 3,200, inside the block.
    const auto article = [&](std::size_t slot, std::int16_t kind, std::int32_t units) {
        block[80 * slot] = 1;
        put16(block, 80 * slot + 2, static_cast<std::uint16_t>(kind));
        put32(block, 80 * slot + 12, units);
    };
    // Units times the amount for the kind, divided by 100 and cut towards zero for each slot.
    // Cutting only the sum would lose the separate remainders and give another total.
    article(0, 0, 150);      // 150 x 1,999 / 100 = 2,998.5 -> 2,998
    article(3, 1, -7);       // -7 x 50 / 100 = -3.5 -> -3
    article(7, 2, 1'000);    // no base amount for kind 2
    article(9, -1, 1'000);   // a negative kind has none either
    article(39, 0, 10);      // 199.9 -> 199
    article(12, 0, 5'000);
    block[80 * 12] = 0;  // not in use
    b.blocks.push_back({"0xa32860[1]", block});
    // The Team field holds the block number plus one: 2 leads to block 1, 1 to block 0, and 0
    // means no block.
    put_u8(b.teams[3], 149, 2);
    World w = b.world();
    const std::vector<std::int32_t> amounts{1'999, 50};
    EXPECT_EQ(merchandise::merchandise_total(w, w.teams[3], amounts), 2'998 - 3 + 199);
    EXPECT_EQ(merchandise::merchandise_total(w, w.teams[4], amounts), 0);  // slot 0
    Team other = w.teams[3];
    put_u8(other, 149, 1);  // no block 0
    EXPECT_EQ(merchandise::merchandise_total(w, other, amounts), 0);
    // Each slot's value saturates at the i32 bounds, and so does the sum.
    const std::vector<std::int32_t> huge{2'000'000'000, -2'000'000'000};
    Bytes& live = *w.block("0xa32860[1]");
    put32(live, 12, 2'000'000'000);
    put32(live, 80 * 39 + 12, 2'000'000'000);
    // Slots 0 and 39 each exceed the range and are held at the maximum, and slot 3 adds
    // 140,000,000 because both its factors are negative. A sum without a limit would wrap around.
    EXPECT_EQ(merchandise::merchandise_total(w, w.teams[3], huge), std::numeric_limits<std::int32_t>::max());
}

// A forged megabyte: a share block claiming 4,000 entries, holdings blocks pointing everywhere;
// every operation stays cheap and nothing leaves its block.
TEST(Stock, LargeForgedBlocksStayCheap) {
    testkit::WorldBuilder b = market_world();
    Bytes market(1 << 20, 0);
    for (std::size_t i = 0; i < market.size(); i += 4) put32(market, i, static_cast<std::int32_t>(i * 2654435761u));
    // The header claims far more entries than fit, so the count has to be limited by the size of
    // the block: (1,048,576 - 20) / 264 gives 3,971.
    put32(market, 0, 0x7fffffff);
    const std::size_t entries = (market.size() - 20) / kEntry;
    for (std::size_t e = 0; e < entries; ++e) {
        put16(market, entry_at(e) + 28, static_cast<std::uint16_t>(e % 3 == 0 ? kCountry : e));
        put16(market, entry_at(e) + 30, static_cast<std::uint16_t>(e % 40));
    }
    b.blocks.push_back({"0x8be408", market});
    for (std::size_t n = 0; n < 4; ++n) {
        Bytes h(852);
        for (std::size_t k = 0; k < 50; ++k) {
            h[k] = static_cast<std::uint8_t>(k % 2);
            // The shares named go up to 49 x 79 + 3 = 3,874, inside the entries that exist, so the
            // lookups reach far into the block and are not turned away early.
            put32(h, 52 + 16 * k, static_cast<std::int32_t>(k * 79 + n));
            put32(h, 60 + 16 * k, 1'000);
        }
        b.blocks.push_back({group_block_name(0x8dc6e0, n), h});
    }
    for (std::uint16_t club = 0; club < 40; ++club) set_club(b, club, ClubFields{});
    add_league(b, 1, 18, 3);
    const World start = b.world();
    // Beside a plain pass over the forged market block, in this process: each run starts from
    // the forged world again and visits each market entry a few times.
    const double ratio = testkit::cost_ratio_to_plain_pass(market, [&] {
        World w = start;
        GameRng rng = GameRng::from_seed(9);
        stock::daily_update(w, 3, rng);
        (void)stock::shares(w);
        for (std::size_t s = 0; s < 4; ++s) {
            (void)stock::buy_shares(w, s, 17, 50);
            stock::sell_shares(w, s, 1, 30);
            (void)stock::holdings_value(w, static_cast<int>(s + 1));
            (void)stock::human_standing(w, s);
            (void)stock::entry_holders(w, static_cast<int>(s + 1), kCountry, 3);
        }
        stock::set_club_listing(w, kFirstTeam + 45, 100, rng);
        EXPECT_EQ(w.block("0x8be408")->size(), std::size_t{1} << 20);
    });
    EXPECT_LT(ratio, 70.0);  // about 1.2 optimised, 13 with the sanitizers
}

}  // namespace stock_test
}  // namespace qz
