/*
 * Checks how a club's standing in two European competitions is worked out from three raw byte
 * blocks and two stage counters. The tests write keys, each a country and a club, into the entry,
 * group and pairing tables and mostly compare the whole status. Most of them drive status_of
 * directly through Blocks. The last one goes through european_status, which takes the blocks by
 * name and the counters from a world and the club from a team.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qz_core/world/european_status.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Kind = EuropeanStatus::Kind;
namespace es = european_status;

constexpr std::uint8_t kCountry = 14;
constexpr std::uint16_t kClub = 3;

// A key takes four bytes: the country at 0 and the club as a 16-bit number at 2. Byte 1 is left as
// it is.
void key(Bytes& b, std::size_t at, std::uint8_t country, std::uint16_t club) {
    b[at] = country;
    le::put_u16(&b[at + 2], club);
}
void pairing(Bytes& b, std::size_t at, std::uint16_t home, std::uint16_t away) {
    key(b, at, kCountry, home);
    key(b, at + 4, kCountry, away);
}

// Each block ends right after its last table: 82 keys from 690, 16 group keys twelve bytes apart
// from 2722, 153 pairings of 14 bytes from 32. The blocks start zeroed, so an unset key reads as
// country 0, club 0 and does not match kCountry.
struct Blocks {
    Bytes entries = Bytes(690 + 4 * 82);
    Bytes first = Bytes(2722 + 12 * 16);
    Bytes second = Bytes(32 + 14 * 153);
    EuropeanStatus status(int g1, int g2 = 0) const {
        return es::status_of(entries, first, second, kCountry, kClub, static_cast<std::int16_t>(g1),
                             static_cast<std::int16_t>(g2));
    }
};

// The opponent's country is kCountry because pairing() writes both sides with it; without an
// opponent both fields stay 0.
EuropeanStatus playing(std::uint16_t text, int competition, std::optional<std::uint16_t> opponent = std::nullopt) {
    EuropeanStatus s{Kind::Playing, text, opponent.has_value(), 0, 0, competition};
    if (opponent) {
        s.opponent_country = kCountry;
        s.opponent_club = *opponent;
    }
    return s;
}
EuropeanStatus out(std::uint16_t text, int competition) { return {Kind::Out, text, false, 0, 0, competition}; }

TEST(EuropeanStatus, FirstCompetitionStages) {
    Blocks b;
    key(b.entries, 18 + 4 * 5, kCountry, kClub);
    EXPECT_EQ(b.status(0), playing(1871, 0));   // entered, not started
    EXPECT_EQ(b.status(1), EuropeanStatus{});  // not in the group keys
    key(b.first, 2338 + 12 * 31, kCountry, kClub);
    EXPECT_EQ(b.status(1), playing(1871, 0));
    EXPECT_EQ(b.status(2), EuropeanStatus{});
    key(b.first, 2722 + 12 * 15, kCountry, kClub);
    EXPECT_EQ(b.status(2), playing(1871, 0));
    EXPECT_EQ(b.status(3), out(1871, 0));  // in no knock-out pairing: out (x = 6)
    // Knock-out pairings are 14 bytes apart: four from 2240, two from 2296, and the final at 2324.
    // A club in one of the first four is still playing at counter 5, but is out at 6 unless it
    // also stands in one of the next two.
    pairing(b.first, 2240, 9, kClub);
    EXPECT_EQ(b.status(5), playing(1871, 0, 9));
    EXPECT_EQ(b.status(6), out(1871, 0));
    pairing(b.first, 2296, kClub, 11);
    EXPECT_EQ(b.status(6), playing(1871, 0, 11));
    EXPECT_EQ(b.status(7), out(1871, 0));
    pairing(b.first, 2324, 12, kClub);
    // A place in the final keeps the club Playing at each of these counters, and the text changes
    // to 1868.
    for (int g1 : {3, 7, 9}) EXPECT_EQ(b.status(g1), playing(1868, 0, 12)) << g1;
}

TEST(EuropeanStatus, FirstRoundPairingKnowsTheOpponent) {
    Blocks b;
    pairing(b.first, 14 * 7, 20, kClub);
    EXPECT_EQ(b.status(0), playing(1864, 0, 20));
    key(b.first, 2338, kCountry, kClub);
    // The group key decides the text, while the opponent still comes from the first-round pairing.
    EXPECT_EQ(b.status(1), playing(1871, 0, 20));
}

TEST(EuropeanStatus, SecondCompetition) {
    Blocks b;
    pairing(b.second, 32 + 14 * 100, kClub, 40);
    EXPECT_EQ(b.status(1, 3), out(1866, 1));
    EXPECT_EQ(b.status(1, 2), playing(1866, 1, 40));
    // Pairing 152 is the last and takes precedence over number 100, so the club is still playing
    // at counter 9.
    pairing(b.second, 32 + 14 * 152, 41, kClub);
    EXPECT_EQ(b.status(1, 9), playing(1870, 1, 41));
    for (const auto& [n, y] : std::vector<std::pair<int, std::uint16_t>>{
             {1, 1864}, {49, 1864}, {50, 1865}, {97, 1865}, {122, 1871}, {138, 1867}, {146, 1868}, {151, 1869}}) {
        // A new set of blocks for each number is needed, since a later pairing left from another
        // round would decide the text.
        Blocks c;
        pairing(c.second, 32 + 14 * static_cast<std::size_t>(n), kClub, 2);
        EXPECT_EQ(c.status(1, 0).text, y) << n;
    }

    // Entered, before the start: Playing with text 1864, no opponent.
    Blocks e;
    le::put_u16(&e.entries[8], 3);
    key(e.entries, 274 + 4 * 2, kCountry, kClub);
    key(e.entries, 18, kCountry, kClub);  // also among the first competition's entries
    // Listed for both competitions, the club is reported for the second one while the first
    // counter is 0.
    EXPECT_EQ(e.status(0), playing(1864, 1));
    EXPECT_EQ(e.status(1), EuropeanStatus{});  // started: the first competition's groups decide
    // Listed at 690 while the first competition is not set up: the first competition's result.
    Blocks f;
    key(f.entries, 690 + 4 * 81, kCountry, kClub);
    pairing(f.second, 32 + 14 * 10, kClub, 5);
    EXPECT_EQ(f.status(-1), EuropeanStatus{});
    EXPECT_EQ(f.status(0), playing(1864, 1, 5));
}

TEST(EuropeanStatus, FromTheWorldsBlocks) {
    Blocks b;
    key(b.entries, 18, kCountry, kClub);
    testkit::WorldBuilder w;
    testkit::put_i16(w.globals, 1500, 0);
    w.blocks = {{"0x8e7c88", b.entries}, {"0x8e91e0", b.first}};
    Team t;
    testkit::put_u8(t, 269, kCountry);
    testkit::put_u8(t, 265, kClub);
    EXPECT_EQ(es::european_status(w.world(), t), EuropeanStatus{});  // no "0x8e8940"
    w.blocks.emplace_back("0x8e8940", b.second);
    EXPECT_EQ(es::european_status(w.world(), t), playing(1871, 0));
    // The two stage counters come from Globals 1500 and 1502.
    testkit::put_i16(w.globals, 1500, 1);  // started: not among the group keys
    EXPECT_EQ(es::european_status(w.world(), t), EuropeanStatus{});
    pairing(b.second, 32 + 14 * 100, kClub, 40);
    // The pairing went into b, so the block is handed to the builder again before the next world
    // is made.
    w.blocks.back().second = b.second;
    testkit::put_i16(w.globals, 1502, 2);
    EXPECT_EQ(es::european_status(w.world(), t), playing(1866, 1, 40));
    testkit::put_i16(w.globals, 1502, 3);
    EXPECT_EQ(es::european_status(w.world(), t), out(1866, 1));
    // Short blocks read their missing keys as country 0, club 0: such a key is in the final.
    const Bytes tiny(3);
    // Pairing 152 reads as zeros too, which gives text 1870 and opponent 0, 0. Country 1 matches
    // none of these keys.
    EXPECT_EQ(es::status_of(tiny, tiny, tiny, 0, 0, 0, 0), (EuropeanStatus{Kind::Playing, 1870, true, 0, 0, 1}));
    EXPECT_EQ(es::status_of(tiny, tiny, tiny, 1, 0, 0, 0), EuropeanStatus{});
}

}  // namespace
}  // namespace qz
