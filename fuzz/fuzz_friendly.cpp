// The three friendly blocks of a savegame (pairings, fixtures, club events), the super-cup
// clubs' block and a year planner, all from the input: offers for a day, accepting one, the
// weekly purge and the planner's block operations. Damaged blocks must never be read or written
// outside their bytes, change length or end the program.
//
// Input: 8 bytes of settings (period start i16, requesting club, planner day u16, today u16,
// seed byte), then four u16-length-prefixed chunks (pairings, fixtures, events, super-cup
// clubs), then the planner's day entries (as long as the input lasts).
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/matches/friendly.hpp"
#include "qz_core/matches/year.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace fuzz_friendly {

namespace {

using namespace qz;

constexpr std::uint8_t kNation = 3;
constexpr testkit::StatsCountry kCountry{.country = kNation, .first_team = 10, .clubs = 8, .block_base = 20};

std::uint16_t u16_at(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

struct Fixture {
    World world;
    CalendarTemplate calendar;
    std::array<std::string, 4> names = {single_block_name(friendly::kPairingAddress),
                                        single_block_name(friendly::kFixtureAddress),
                                        single_block_name(friendly::kClubEventAddress),
                                        single_block_name(friendly::kSuperCupClubsAddress)};
};

// Nation 3 with eight clubs in three divisions, two of them humans' clubs; a calendar with
// league, cup, two-legged and European days.
Fixture make_fixture() {
    testkit::WorldBuilder b;
    kCountry.set_up(b);
    for (int k = 0; k < 8; ++k) {
        Team& t = kCountry.team(b, k);
        testkit::put_u8(t, 270, static_cast<std::uint8_t>(k / 3));
        testkit::put_i16(t, 750, static_cast<std::int16_t>(30 * k));
        testkit::put_u16(t, 240, static_cast<std::uint16_t>(0x8021 * (k & 1)));
    }
    testkit::put_u8(b.countries, 585, 7);
    testkit::put_i16(b.countries, 718 + 2 * 7, 40);
    for (int k = 0; k < 2; ++k) {
        testkit::put_u8(b.globals, 90 + 8 * static_cast<std::size_t>(k), kNation);
        testkit::put_i16(b.globals, 92 + 8 * static_cast<std::size_t>(k), static_cast<std::int16_t>(k));
        testkit::put_u8(b.globals, 96 + 8 * static_cast<std::size_t>(k), static_cast<std::uint8_t>(k + 1));
    }
    testkit::put_u16(b.globals, 122, 2);
    Fixture f;
    for (const std::string& name : f.names) b.blocks.push_back({name, std::vector<std::uint8_t>(4)});
    f.world = b.world();
    f.calendar.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays, 0));
    f.calendar.first_row.assign(CalendarTemplate::kNations, 0);
    f.calendar.first_row[kNation] = 2;
    for (std::size_t d = 40; d < 364; d += 7) f.calendar.rows[2][d] = static_cast<std::uint32_t>(1 + d / 7);
    f.calendar.rows[2][60] = calendar::kNationalCup | 1;
    f.calendar.rows[2][90] = calendar::kSecondCup | 2;
    f.calendar.rows[0][70] = calendar::kEventBit5;
    f.calendar.rows[0][71] = calendar::kSupercup;
    return f;
}

}  // namespace

QZ_FUZZ_TARGET(friendly)(const std::uint8_t* data, std::size_t size) {
    static Fixture fx = make_fixture();
    if (size < 8) return 0;
    World& w = fx.world;
    testkit::put_i16(w.globals, 78, static_cast<std::int16_t>(u16_at(data)));
    const auto club = static_cast<std::int16_t>(data[2] % 10);
    const std::uint16_t day = u16_at(data + 3) % 400;
    const std::uint16_t today = u16_at(data + 5);
    const std::uint8_t seed = data[7];
    std::size_t at = 8;
    std::array<std::size_t, 4> lengths{};
    for (std::size_t i = 0; i < fx.names.size(); ++i) {
        std::size_t n = 0;
        if (size - at >= 2) {
            n = std::min<std::size_t>(u16_at(data + at), size - at - 2);
            at += 2;
        }
        *w.block(fx.names[i]) = std::vector<std::uint8_t>(data + at, data + at + n);
        lengths[i] = n;
        at += n;
    }
    Planner& p = w.second_planners[0];
    p.bytes.fill(0);
    std::copy(data + at, data + at + std::min(size - at, p.bytes.size()), p.bytes.begin());
    w.second_planners[1].bytes.fill(0);

    std::array<FriendlyCacheEntry, kFriendlyCacheEntries> cache{};
    GameRng rng = GameRng::from_seed(seed);
    const auto offers = friendly::arrange(cache, w, fx.calendar, kNation, club, day, rng);
    if (offers.size() > friendly::kMaxOffers) std::abort();
    (void)friendly::date_taken(w, fx.calendar, kNation, club, day);
    const friendly::FriendlyOffer offer = offers.empty() ? friendly::FriendlyOffer{1, 0, kNation, 1, 0} : offers.back();
    (void)friendly::plan_for_board(w, kNation, club, static_cast<std::uint8_t>(seed % 4), offer, day);
    friendly::daily_offers(w, today);

    for (std::int64_t d = -2; d < 380; d += 97) (void)year::kind1_entry_covers(p, d);
    (void)year::is_free_span(p, day, u16_at(data + 5) % 400);
    (void)year::is_free_span(p, day, day / 2);
    year::set_two_day_entry(p, day, 7);
    (void)year::kind1_entry_covers(p, day + 1);

    for (std::size_t i = 0; i < fx.names.size(); ++i) {
        if (w.block(fx.names[i])->size() != lengths[i]) std::abort();
    }
    return 0;
}

}  // namespace fuzz_friendly
