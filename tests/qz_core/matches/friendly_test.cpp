#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "draws.hpp"
#include "qz_core/matches/friendly.hpp"
#include "qz_core/matches/year.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/le.hpp"
#include "support/cpu_time.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace friendly_tests {

using friendly::FriendlyOffer;
using friendly::FriendlyPairing;
using testdraws::Draw;
using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;
using DrawList = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

constexpr std::uint8_t kNation = 3;
constexpr testkit::StatsCountry kCountry{.country = kNation, .first_team = 10, .clubs = 8, .block_base = 20};
const std::string kPairings = single_block_name(friendly::kPairingAddress);
const std::string kFixtures = single_block_name(friendly::kFixtureAddress);

CalendarTemplate empty_calendar() {
    CalendarTemplate c;
    c.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays, 0));
    c.first_row.assign(CalendarTemplate::kNations, 0);
    c.first_row[kNation] = 2;
    return c;
}

// Nation 3 (kind 1, the main country) with eight clubs: clubs 0 and 1 in the top division,
// 2..4 in the second, 5..7 in the third; all far apart. Human 1 manages club 0 (planner 1),
// human 2 club 1 (planner 2). Empty pairing and fixture lists.
struct FriendlyFixture {
    testkit::WorldBuilder b;
    CalendarTemplate calendar = empty_calendar();
    std::vector<std::uint8_t> pairings = std::vector<std::uint8_t>(2 + 10 * 50);
    std::vector<std::uint8_t> fixtures = std::vector<std::uint8_t>(4 + 28 * 300);

    FriendlyFixture() {
        kCountry.set_up(b);
        for (int k = 0; k < 8; ++k) {
            Team& t = kCountry.team(b, k);
            put_u8(t, 270, static_cast<std::uint8_t>(k < 2 ? 0 : k < 5 ? 1 : 2));
            put_i16(t, 750, static_cast<std::int16_t>(100 * k));
            put_i16(t, 752, 0);
        }
        human(0, kNation, 0, 1);
        human(1, kNation, 1, 2);
    }
    void human(int k, std::uint8_t country, std::int16_t club, std::uint8_t planner) {
        put_u8(b.globals, 90 + 8 * static_cast<std::size_t>(k), country);
        put_i16(b.globals, 92 + 8 * static_cast<std::size_t>(k), club);
        put_u8(b.globals, 96 + 8 * static_cast<std::size_t>(k), planner);
        put_u16(b.globals, 122, static_cast<std::uint16_t>(k + 1));
    }
    World world() const {
        testkit::WorldBuilder copy = b;
        copy.blocks.push_back({kPairings, pairings});
        copy.blocks.push_back({kFixtures, fixtures});
        return copy.world();
    }
};

DrawList draw_list(const std::vector<Draw>& draws) {
    DrawList out;
    for (const Draw& d : draws) out.emplace_back(d.n, d.result);
    return out;
}

TEST(Friendlies, CacheFillsFromTheLastSlotAndOverwritesItWhenFull) {
    const FriendlyFixture fx;
    const World w = fx.world();
    std::array<FriendlyCacheEntry, kFriendlyCacheEntries> cache{};
    GameRng rng = GameRng::from_seed(5);
    friendly::arrange(cache, w, fx.calendar, kNation, 0, 100, rng);
    EXPECT_TRUE(cache[29].used);
    EXPECT_EQ(cache[29].value, 100);
    friendly::arrange(cache, w, fx.calendar, kNation, 0, 101, rng);
    EXPECT_TRUE(cache[28].used);
    EXPECT_EQ(cache[28].value, 101);
    EXPECT_FALSE(cache[27].used);
    for (std::uint16_t d = 102; d < 130; ++d) friendly::arrange(cache, w, fx.calendar, kNation, 0, d, rng);
    EXPECT_EQ(cache[0].value, 129);
    // Full: every new key takes slot 29; the others stay.
    friendly::arrange(cache, w, fx.calendar, kNation, 0, 200, rng);
    EXPECT_EQ(cache[29].value, 200);
    EXPECT_EQ(cache[28].value, 101);
    friendly::arrange(cache, w, fx.calendar, kNation, 0, 201, rng);
    EXPECT_EQ(cache[29].value, 201);
    EXPECT_EQ(cache[0].value, 129);
}

TEST(Friendlies, SameClubAndDayGiveTheSameListWithoutDrawing) {
    FriendlyFixture fx;
    World w = fx.world();
    std::array<FriendlyCacheEntry, kFriendlyCacheEntries> cache{};
    GameRng rng = GameRng::from_seed(11);
    const auto first = friendly::arrange(cache, w, fx.calendar, kNation, 0, 100, rng);
    ASSERT_FALSE(first.empty());
    // Accepting one changes the lists but not the cached offers.
    ASSERT_TRUE(friendly::plan_for_board(w, kNation, 0, 1, first[0], 100));
    testdraws::Recording rec;
    const auto again = friendly::arrange(cache, w, fx.calendar, kNation, 0, 100, rng);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(testdraws::recorded().empty());
}

TEST(Friendlies, OffersFromTheSameSeedAreTheSameDrawForDraw) {
    const FriendlyFixture fx;
    struct Run {
        std::vector<FriendlyOffer> offers;
        std::vector<DrawEntry> draws;
    };
    const auto run = [&fx] {
        const World w = fx.world();
        std::array<FriendlyCacheEntry, kFriendlyCacheEntries> cache{};
        GameRng rng = GameRng::from_seed(42);
        testdraws::Recording rec;
        Run r;
        r.offers = friendly::arrange(cache, w, fx.calendar, kNation, 0, 60, rng);
        r.draws = DrawLog::take();
        return r;
    };
    const Run a = run();
    const Run b = run();
    EXPECT_FALSE(a.offers.empty());
    EXPECT_EQ(a.offers, b.offers);
    EXPECT_EQ(a.draws, b.draws);
    // No offer names the requester or the other human's club, and no club twice.
    for (std::size_t i = 0; i < a.offers.size(); ++i) {
        EXPECT_FALSE(a.offers[i].country == kNation && a.offers[i].club <= 1) << i;
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(a.offers[i] == a.offers[j]);
    }
}

// A requester without clubs at home and fifty foreign candidates: only the mixed attempts can go
// abroad, each foreign attempt draws once below 50, and the threshold (100 at level 0, 30 at level
// 10) falls by 40 after each. Over many seeds level 0 reaches three foreign attempts and never
// four; level 10 never more than one.
TEST(Friendlies, ForeignAttemptsEndWhenTheThresholdFallsBelowZero) {
    constexpr std::uint8_t kHome = 5;
    constexpr std::uint8_t kAbroad = 6;
    struct Case {
        std::uint8_t home_kind;  // 0: level 0; 2: a club without a record, level 10
        int most;
    };
    for (const Case& c : std::vector<Case>{{0, 3}, {2, 1}}) {
        testkit::WorldBuilder b;
        put_u8(b.countries, 585, kAbroad);
        put_i16(b.countries, 718 + 2 * kAbroad, 50);
        put_u8(b.countries, 1654 + kHome, c.home_kind);
        put_i16(b.countries, 952 + 2 * kHome, -1);
        const World w = b.world();
        const CalendarTemplate calendar = empty_calendar();
        int most = 0;
        for (std::uint64_t seed = 1; seed <= 6000 && most <= c.most; ++seed) {
            GameRng rng = GameRng::from_seed(seed);
            std::array<FriendlyCacheEntry, kFriendlyCacheEntries> cache{};
            testdraws::Recording rec;
            const auto offers = friendly::arrange(cache, w, calendar, kHome, 0, 50, rng);
            const auto draws = testdraws::recorded();
            const int foreign = static_cast<int>(
                std::count_if(draws.begin(), draws.end(), [](const auto& d) { return d.first == 50; }));
            most = std::max(most, foreign);
            for (const FriendlyOffer& o : offers) EXPECT_EQ(o.country, kAbroad);
            EXPECT_LE(offers.size(), static_cast<std::size_t>(foreign));
        }
        EXPECT_EQ(most, c.most) << int{c.home_kind};
    }
}

// The period start is signed: a negative one counts as 0, so a club with a league match on the
// day stays busy; a positive one moves the day.
TEST(Friendlies, NegativePeriodStartCountsAsZero) {
    struct Case {
        std::int16_t period_start;
        bool offered;
    };
    for (const Case& c : std::vector<Case>{{-1, false}, {0, false}, {10, true}}) {
        FriendlyFixture fx;
        put_i16(fx.b.globals, 78, c.period_start);
        fx.calendar.rows[3][50] = 5;  // the second division plays on day 50
        const World w = fx.world();
        FriendlyOffer offer;
        const auto r = friendly::requester_of(w, kNation, 5);
        // Class index 1: clubs 2, 3 and 4; the draw picks club 3.
        const std::vector<Draw> draws = {{3, 1}, {2, 0}};
        GameRng rng = testdraws::rng_drawing(std::span<const Draw>(draws));
        EXPECT_EQ(friendly::national_offer(w, fx.calendar, 50, offer, r, 1, rng), c.offered) << c.period_start;
        if (c.offered) {
            EXPECT_EQ(offer.club, 3);
        }
    }
}

// The draw among the clubs of a class reads a bound of 1 as giving 1, past the list's only
// entry: a class of one club offers nobody and draws nothing; two clubs draw between them.
TEST(Friendlies, AClassOfOneClubIsNeverOffered) {
    struct Case {
        std::vector<int> moved_down;  // second-division clubs put into the third
        std::vector<Draw> draws;
        bool offered;
    };
    for (const Case& c : std::vector<Case>{{{3, 4}, {}, false}, {{4}, {{2, 1}, {2, 0}}, true}}) {
        FriendlyFixture fx;
        put_i16(fx.b.globals, 78, 10);
        fx.calendar.rows[3][50] = 5;
        for (const int k : c.moved_down) put_u8(kCountry.team(fx.b, k), 270, 2);
        const World w = fx.world();
        const auto r = friendly::requester_of(w, kNation, 5);
        FriendlyOffer offer;
        GameRng rng = testdraws::rng_drawing(std::span<const Draw>(c.draws));
        testdraws::Recording rec;
        EXPECT_EQ(friendly::national_offer(w, fx.calendar, 50, offer, r, 1, rng), c.offered) << c.moved_down.size();
        EXPECT_EQ(testdraws::recorded(), draw_list(c.draws)) << c.moved_down.size();
        if (c.offered) {
            EXPECT_EQ(offer.club, 3);
        }
    }
}

TEST(Friendlies, DomesticConditions) {
    // Requester club 5 (third division, level 2, at x 500) with the fee flag; club 6 is its
    // neighbour (x 520).
    FriendlyFixture fx;
    put_u16(kCountry.team(fx.b, 5), 240, 1);
    put_i16(kCountry.team(fx.b, 6), 750, 520);
    const World w = fx.world();
    const auto r = friendly::requester_of(w, kNation, 5);
    ASSERT_EQ(r.level, 2);
    ASSERT_EQ(r.fee_flag, 1);
    struct Row {
        int class_;
        std::int16_t opponent;
        std::vector<Draw> draws;
        int venue, fee;
    };
    const std::vector<Row> rows = {
        {1, 0, {{3, 1}}, 0, 50 + 50},          // a higher class: 40 + 10, bonus 50
        {2, 3, {{2, 0}}, 0, 0},                // class 2, fee draw 0: no fee and no bonus
        {2, 2, {{2, 1}, {2, 1}}, 0, 30 + 50},  // class 2: 20 + 10, bonus 50
        {3, 7, {{2, 1}}, 1, 0},                // the same class: venue drawn, no fee
        {4, 7, {{3, 0}}, 1, 40 + 25},          // a lower class: away side, bonus 25
        {1, 6, {{3, 2}}, 0, 0},                // a neighbour: no fee
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        FriendlyOffer o{row.opponent, 0, kNation, static_cast<std::uint8_t>(row.class_), 0};
        GameRng rng = testdraws::rng_drawing(std::span<const Draw>(row.draws));
        testdraws::Recording rec;
        friendly::set_conditions(w, o, r, rng);
        EXPECT_EQ(testdraws::recorded(), draw_list(row.draws)) << i;
        EXPECT_EQ(o.venue, row.venue) << i;
        EXPECT_EQ(o.fee, row.fee) << i;
    }
}

TEST(Friendlies, AcceptingWritesPlannersAndLists) {
    FriendlyFixture fx;
    const FriendlyOffer computer{6, 1, kNation, 3, 40};
    const FriendlyOffer human_club{1, 0, kNation, 1, 0};
    {
        World w = fx.world();
        ASSERT_TRUE(friendly::plan_for_board(w, kNation, 0, 1, computer, 120));
        const auto e = year::entry_of_day(w.second_planners[0], 120);
        EXPECT_EQ((std::vector<int>{e[0], e[1], e[4], le::u16(&e[6])}), (std::vector<int>{5, 1, kNation, 6}));
        EXPECT_EQ(friendly::friendly_pairings(w), (std::vector<FriendlyPairing>{{120, {kNation, 0}, {kNation, 6}}}));
        const auto f = friendly::friendly_fixtures(w);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].key, 120u | (0u << 16) | (std::uint32_t{kNation} << 24));
        EXPECT_EQ(f[0].opponent, (friendly::ClubPair{kNation, 6}));
        EXPECT_TRUE(f[0].venue);
        EXPECT_EQ(f[0].fee, 40u);
        // The day is taken now.
        EXPECT_FALSE(friendly::plan_for_board(w, kNation, 0, 1, computer, 120));
        EXPECT_TRUE(friendly::date_taken(w, fx.calendar, kNation, 6, 120));
    }
    {
        // Two humans' clubs: both planners, each naming the other; the pair smaller first.
        World w = fx.world();
        ASSERT_TRUE(friendly::plan_for_board(w, kNation, 1, 2, {0, 0, kNation, 1, 0}, 130));
        const auto own = year::entry_of_day(w.second_planners[1], 130);
        const auto other = year::entry_of_day(w.second_planners[0], 130);
        EXPECT_EQ((std::vector<int>{own[0], own[4], le::u16(&own[6])}), (std::vector<int>{5, kNation, 0}));
        EXPECT_EQ((std::vector<int>{other[0], other[4], le::u16(&other[6])}), (std::vector<int>{5, kNation, 1}));
        EXPECT_EQ(friendly::friendly_pairings(w), (std::vector<FriendlyPairing>{{130, {kNation, 0}, {kNation, 1}}}));
    }
    {
        // The human opponent's day is taken: nothing changes anywhere.
        World w = fx.world();
        year::set_entry(w.second_planners[1], 140, 6, 1);
        EXPECT_FALSE(friendly::plan_for_board(w, kNation, 0, 1, human_club, 140));
        EXPECT_EQ(year::entry_of_day(w.second_planners[0], 140)[0], 0);
        EXPECT_TRUE(friendly::friendly_pairings(w).empty());
        EXPECT_TRUE(friendly::friendly_fixtures(w).empty());
    }
    // Refused without a change: an unknown planner, a full fixture list, a fixture block too short
    // for the next entry.
    const auto refused = [&](FriendlyFixture f, std::uint8_t planner) {
        World w = f.world();
        const bool ok = friendly::plan_for_board(w, kNation, 0, planner, computer, 150);
        return !ok && year::entry_of_day(w.second_planners[0], 150)[0] == 0;
    };
    EXPECT_TRUE(refused(fx, 0));
    EXPECT_TRUE(refused(fx, 5));
    FriendlyFixture full = fx;
    le::put_u16(full.fixtures.data(), 300);
    EXPECT_TRUE(refused(full, 1));
    FriendlyFixture short_block = fx;
    short_block.fixtures.resize(4 + 27);
    EXPECT_TRUE(refused(short_block, 1));
}

// The current human (club 0, manager and planner slot 1) accepts from a screen's list.
TEST(Friendlies, AcceptingFromTheScreenNamesTheOpponentInTheYearPlanner) {
    FriendlyFixture fx;
    BaseData base;
    CountryData country;
    country.nation_id = kNation;
    base.data_files.countries[0] = country;
    const friendly::ScreenState screen{{{6, 1, kNation, 3, 40}, {5, 0, kNation, 3, 0}}, 120};
    const auto state_with = [&fx](std::uint16_t manager_slot, std::uint8_t extra_slot, bool has_club) {
        SharedState state;
        World w = fx.world();
        Team& own = *lookups::country_team_mut(w, kNation, 0);
        put_u16(own, 136, manager_slot);
        put_u8(own, 149, extra_slot);
        // Left-over bytes of an empty day: the year planner entry is written whole.
        auto e = year::entry_of_day(w.second_planners[0], 120);
        e[20] = 0x28;
        w.second_planners[0].set_entry(120, e);
        state.world = std::move(w);
        GameState game;
        HumanManager human;
        human.has_club = has_club ? 1 : 0;
        game.humans.push_back(human);
        state.game = std::move(game);
        return state;
    };

    SharedState state = state_with(0x0101, 1, true);
    ASSERT_TRUE(friendly::accept_offer(screen, &base, state, 1));
    const auto e = year::entry_of_day(state.world->second_planners[0], 120);
    EXPECT_EQ((std::vector<int>{e[0], e[1], e[4], le::u16(&e[6]), e[20]}), (std::vector<int>{5, 1, kNation, 5, 0}));
    ASSERT_EQ(friendly::friendly_fixtures(*state.world).size(), 1u);
    EXPECT_EQ(friendly::friendly_fixtures(*state.world)[0].opponent, (friendly::ClubPair{kNation, 5}));

    // Without an Extra slot the friendly is still recorded, the planner entry keeps its other bytes.
    SharedState no_extra = state_with(0x0101, 0, true);
    ASSERT_TRUE(friendly::accept_offer(screen, &base, no_extra, 0));
    EXPECT_EQ(year::entry_of_day(no_extra.world->second_planners[0], 120)[20], 0x28);

    struct Refused {
        const char* why;
        std::uint16_t manager_slot;
        bool has_club;
        std::size_t index;
        bool with_base;
    };
    const Refused cases[] = {
        {"index past the list", 0x0101, true, 2, true},
        {"no club", 0x0101, false, 0, true},
        {"no human runs the club (low byte only)", 1, true, 0, true},
        {"no base data", 0x0101, true, 0, false},
    };
    for (const Refused& c : cases) {
        SharedState s = state_with(c.manager_slot, 1, c.has_club);
        EXPECT_FALSE(friendly::accept_offer(screen, c.with_base ? &base : nullptr, s, c.index)) << c.why;
        EXPECT_EQ(year::entry_of_day(s.world->second_planners[0], 120)[0], 0) << c.why;
        EXPECT_TRUE(friendly::friendly_fixtures(*s.world).empty()) << c.why;
    }
    SharedState no_game = state_with(0x0101, 1, true);
    no_game.game.reset();
    EXPECT_FALSE(friendly::accept_offer(screen, &base, no_game, 0));
}

TEST(Friendlies, WeeklyPurgeKeepsSixWeeks) {
    FriendlyFixture fx;
    World w = fx.world();
    const std::vector<FriendlyPairing> list = {
        {7, {kNation, 0}, {kNation, 5}}, {8, {kNation, 0}, {kNation, 6}}, {40, {kNation, 1}, {kNation, 7}}};
    friendly::store_friendly_pairings(w, list);
    friendly::daily_offers(w, 50);
    EXPECT_EQ(friendly::friendly_pairings(w), (std::vector<FriendlyPairing>{list[1], list[2]}));
    // Nothing dropped: the block is not written (a storing would zero the entry's unused byte).
    (*w.block(kPairings))[5] = 0xAB;
    friendly::daily_offers(w, 50);
    EXPECT_EQ((*w.block(kPairings))[5], 0xAB);
    // A count with the top bit set reads as an empty list.
    le::put_u16(w.block(kPairings)->data(), 0x8002);
    EXPECT_TRUE(friendly::friendly_pairings(w).empty());
}

TEST(Friendlies, BusyAndFreeTestsDifferBeforeDay42) {
    FriendlyFixture fx;
    fx.calendar.rows[2][41] = 3;  // a top-division match day on day 41
    const World w = fx.world();
    // The busy test looks at the neighbouring days but skips league days before day 42.
    EXPECT_FALSE(friendly::is_busy(w, fx.calendar, kNation, 0, 40));
    EXPECT_TRUE(friendly::is_busy(w, fx.calendar, kNation, 0, 42));
    EXPECT_TRUE(friendly::date_taken(w, fx.calendar, kNation, 0, 41));
    EXPECT_FALSE(friendly::date_taken(w, fx.calendar, kNation, 0, 42));
    // A second-division club has no match then.
    EXPECT_FALSE(friendly::is_busy(w, fx.calendar, kNation, 3, 42));
}

// Megabyte blocks with forged counts: the lists stay at their capacities, so asking for offers,
// accepting one and the purge cost little.
TEST(Friendlies, ForgedMegabyteBlocksCostLittle) {
    FriendlyFixture fx;
    const std::vector<std::uint8_t> forged(1 << 20, 0x7F);
    fx.pairings = forged;
    fx.fixtures = forged;
    fx.b.blocks.push_back({single_block_name(friendly::kClubEventAddress), forged});
    fx.b.blocks.push_back({single_block_name(friendly::kSuperCupClubsAddress), forged});
    fx.calendar.rows[0][60] = calendar::kSupercup;
    const World start = fx.world();
    EXPECT_EQ(friendly::friendly_pairings(start).size(), friendly::kMaxPairings);
    EXPECT_EQ(friendly::friendly_fixtures(start).size(), friendly::kMaxFixtures);
    // Beside a plain pass over one forged megabyte, in this process: each run starts from the
    // forged world again.
    const double ratio = testkit::cost_ratio_to_plain_pass(forged, [&] {
        World w = start;
        std::array<FriendlyCacheEntry, kFriendlyCacheEntries> cache{};
        GameRng rng = GameRng::from_seed(3);
        const auto offers = friendly::arrange(cache, w, fx.calendar, kNation, 2, 60, rng);
        (void)friendly::date_taken(w, fx.calendar, kNation, 2, 60);
        (void)friendly::plan_for_board(w, kNation, 0, 1, {6, 0, kNation, 3, 0}, 60);
        friendly::daily_offers(w, 300);
        (void)offers;
        EXPECT_EQ(w.block(kFixtures)->size(), forged.size());
    });
    EXPECT_LT(ratio, 10.0);  // about 0.4 optimised, 2 with the sanitizers
}

}  // namespace friendly_tests
}  // namespace qz
