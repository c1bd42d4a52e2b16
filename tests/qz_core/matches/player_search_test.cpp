/*
 * Builds tiny worlds byte by byte and checks which players the search returns for them, and in
 * what order. A test fills a SmallWorld, turns its builder into a World, passes that with a
 * SearchCriteria and a fixed day to search_players, and compares the hits or just their ids.
 * Because add hands out ids from 1 in call order, expected lists such as {1, 3} name players by
 * the order in which they were added. Name patterns, upper-casing and the choice of clubs are also
 * tested directly, and two tests at the end bound the running cost.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_core/matches/player_search.hpp"
#include "support/cpu_time.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace player_search_test {

using dremlor::CandidateClub;
using dremlor::SearchCriteria;
using dremlor::SearchHit;

// Fixed so that ages never depend on the real date. The default player, born 1 March 1973, is 25
// on this day.
constexpr Date kToday{1998, 9, 15};

// Country 3 (the main country, simulated) with clubs 0 and 1 at Team records 10 and 11, country
// 5 (kind 2, not simulated) with club 0 at record 20; further countries none.
struct SmallWorld {
    testkit::WorldBuilder b;
    // Starts at 1, so no test player gets id 0. Expected id lists rely on this and on the counter
    // rising by one per add.
    std::uint16_t next_player = 1;

    SmallWorld() {
        testkit::put_i16(b.globals, 40, 3);
        // The stored year agrees with kToday, so "next year" in the contract rows further down
        // means 1999.
        testkit::put_u16(b.globals, 66, 1998);
        country(3, 1, 10, 2);
        country(5, 2, 20, 1);
    }
    // Fills one country's slot in three tables indexed by country number: a byte for the kind and
    // 16-bit values for the first Team record and the club count. For country 3 these sit at 1657,
    // 958 and 724. Club c of the country then lives at Team record first_team + c. Tests call it
    // again to add countries.
    void country(int k, std::uint8_t kind, std::int16_t first_team, std::int16_t clubs) {
        testkit::put_u8(b.countries, 1654 + static_cast<std::size_t>(k), kind);
        testkit::put_i16(b.countries, 952 + 2 * static_cast<std::size_t>(k), first_team);
        testkit::put_i16(b.countries, 718 + 2 * static_cast<std::size_t>(k), clubs);
    }
    // Appends without looking for duplicates and returns the new entry's index, which is what the
    // player's 16-bit name fields hold.
    std::uint16_t name(std::string text) {
        b.names.push_back(std::move(text));
        return static_cast<std::uint16_t>(b.names.size() - 1);
    }
    // A player of 25 (born 1 March 1973) with the surname, in the squad of the Team record.
    Player& add(std::size_t team, std::uint8_t country, std::string surname = "Muster") {
        const std::uint16_t id = next_player++;
        // Players are reached by index and the list is not grown here, so a reference returned by
        // an earlier add stays usable after later ones.
        Player& p = b.players[id];
        testkit::put_u8(p, 328, 1);
        testkit::put_u8(p, 329, 3);
        testkit::put_u16(p, 330, 1973);
        // A field position. Keeper tests overwrite it with 1.
        testkit::put_u8(p, 509, 6);
        testkit::put_u16(p, 416, name(std::move(surname)));
        testkit::put_u16(p, 512, country);
        Team& t = b.teams[team];
        // Reads the squad, appends and writes it back, so entries already there keep their places,
        // including one a test has set by hand.
        std::vector<std::uint16_t> squad = t.squad();
        squad.push_back(id);
        t.set_squad(squad);
        return p;
    }
};

// Keeps the order of the hits, so a comparison with an expected list checks the order as well as
// the selection.
std::vector<std::uint16_t> ids(const std::vector<SearchHit>& hits) {
    std::vector<std::uint16_t> out;
    for (const auto& h : hits) out.push_back(h.player);
    return out;
}

std::u32string u32(std::string_view s) { return dremlor::upper_ascii_text(s); }


// The limit of 100 cuts into the last club: 49 players of club 0 and 40 of club 1 make 89, so just
// 11 of country 5's 30 still fit, ids 1 to 11 at places 89 to 99.
TEST(PlayerSearch, ScopeZeroTakesTheFirstHundredInCountryOrderAndNoManager) {
    SmallWorld s;
    // Country 5 comes after country 3 although its players come first by id.
    for (int i = 0; i < 30; ++i) s.add(20, 5);
    // Has to come before the adds for this club: set_squad replaces the whole list, while add
    // appends to what it finds.
    s.b.teams[10].set_squad(std::vector<std::uint16_t>{17001});  // a manager entry leads club 0's squad
    for (int i = 0; i < 49; ++i) s.add(10, 3);
    for (int i = 0; i < 40; ++i) s.add(11, 3);
    // Gives club 1 a level other than 0, so that its hits differ from those of club 0 in more than
    // the player id.
    testkit::put_u8(s.b.teams[11], 270, 1);
    const World w = s.b.world();
    const auto hits = dremlor::search_players(w, {}, kToday);
    ASSERT_EQ(hits.size(), 100u);
    EXPECT_EQ(hits[0], (SearchHit{31, 0, 3, 0}));
    EXPECT_EQ(hits[48], (SearchHit{79, 0, 3, 0}));
    EXPECT_EQ(hits[49], (SearchHit{80, 1, 3, 1}));
    EXPECT_EQ(hits[88], (SearchHit{119, 1, 3, 1}));
    EXPECT_EQ(hits[89], (SearchHit{1, 0, 5, 0}));
    EXPECT_EQ(hits[99], (SearchHit{11, 0, 5, 0}));
    for (const auto& h : hits) EXPECT_LE(h.player, 17000);
}

TEST(PlayerSearch, ScopeZeroLeavesOutClubsBelowLevelNineAndRecordsPastTheTeams) {
    SmallWorld s;
    s.add(10, 3);
    s.add(11, 3);
    testkit::put_u8(s.b.teams[11], 270, 10);
    // Club 0 of country 7 sits on the last Team record, so clubs 1 and 2 would index past the
    // table. The search must skip them and still return player 3 from club 0.
    s.country(7, 1, static_cast<std::int16_t>(kTeamCount - 1), 3);  // clubs 1 and 2 have no record
    s.add(kTeamCount - 1, 7);
    const World w = s.b.world();
    EXPECT_EQ(ids(dremlor::search_players(w, {}, kToday)), (std::vector<std::uint16_t>{1, 3}));
    SearchCriteria generic;
    // Nobody was added to country 5, the one country of kind 2 here, so the three players of the
    // other countries must not show up.
    generic.scope = 7;  // kind 2 only
    EXPECT_TRUE(dremlor::search_players(w, generic, kToday).empty());
}

TEST(PlayerSearch, AgeGroups) {
    struct Case {
        std::uint16_t groups;
        int birth_year;  // born 15 September (the search day), so the age is 1998 - year
        bool passes;
    };
    // The rows sit on both sides of each limit. With groups 0b11, ages 17 and 22 pass while 16 and
    // 23 fail; with no group chosen there is still an upper limit, as 49 passes and 50 fails.
    const Case cases[] = {
        {0b11, 1998 - 16, false}, {0b11, 1998 - 17, true}, {0b11, 1998 - 22, true},
        {0b11, 1998 - 23, false}, {0, 1998 - 49, true},    {0, 1998 - 50, false},
        {0x20, 1998 - 49, true},  {0x20, 1998 - 50, false}, {0x20, 1998 - 32, true},
        {0x10, 1998 - 31, true},  {0, 2010, true},          // an age below 0 counts as 0
        {0b11, 2010, false},
    };
    // A fresh world per row keeps one player in it, so the number of hits is simply pass or fail.
    for (const Case& c : cases) {
        SmallWorld s;
        Player& p = s.add(10, 3);
        testkit::put_u8(p, 328, 15);
        testkit::put_u8(p, 329, 9);
        testkit::put_u16(p, 330, static_cast<std::uint16_t>(c.birth_year));
        const World w = s.b.world();
        SearchCriteria crit;
        crit.age_groups = c.groups;
        EXPECT_EQ(dremlor::search_players(w, crit, kToday).size(), c.passes ? 1u : 0u) << c.groups << " " << c.birth_year;
    }
    // The day before the birthday the player is a year younger; without a birth date the
    // age-0 entry decides.
    SmallWorld s;
    Player& p = s.add(10, 3);
    // Born 16 September 1975 and searched for on 15 September 1998: the plain difference of years
    // is 23, but the birthday is tomorrow, so the age is 22 and group bit 1 accepts it.
    testkit::put_u8(p, 328, 16);
    testkit::put_u8(p, 329, 9);
    testkit::put_u16(p, 330, 1998 - 23);
    Player& dateless = s.add(10, 3);
    // Month 13 makes the date invalid. The player then counts as age 0, which group bit 1 refuses
    // and an empty group mask accepts.
    testkit::put_u8(dateless, 329, 13);
    const World w = s.b.world();
    SearchCriteria crit;
    crit.age_groups = 0b10;
    EXPECT_EQ(ids(dremlor::search_players(w, crit, kToday)), std::vector<std::uint16_t>{1});
    EXPECT_EQ(ids(dremlor::search_players(w, {}, kToday)), (std::vector<std::uint16_t>{1, 2}));
}

TEST(PlayerSearch, GoalGroups) {
    struct Case {
        std::uint16_t groups;
        std::uint8_t goals;
        bool simulated;
        bool passes;
    };
    // A group works as a minimum, not a band: 0x10 starts at 16 and still accepts 99 and 100. With
    // several bits the lowest minimum decides, so 0x44 accepts 6 goals although 0x40 alone needs
    // 26. A player from a country that is not simulated passes even with 0 goals.
    const Case cases[] = {
        {0x10, 15, true, false}, {0x10, 16, true, true},  {0x10, 99, true, true},
        {0x10, 100, true, true}, {0x10, 0, false, true},  {0x01, 0, true, true},
        {0x02, 0, true, true},   {0x04, 5, true, false},  {0x04, 6, true, true},
        {0x44, 6, true, true},   {0x40, 25, true, false}, {0x40, 26, true, true},
        {0x80, 99, true, false},  // no known bit: nobody below 100
    };
    for (const Case& c : cases) {
        SmallWorld s;
        Player& p = s.add(c.simulated ? 10 : 20, c.simulated ? 3 : 5);
        testkit::put_u8(p, 540, c.goals);
        const World w = s.b.world();
        SearchCriteria crit;
        crit.goal_groups = c.groups;
        EXPECT_EQ(dremlor::search_players(w, crit, kToday).size(), c.passes ? 1u : 0u)
            << c.groups << " " << int{c.goals} << " " << c.simulated;
    }
}

TEST(PlayerSearch, PlayerTests) {
    // Each row sets one field of the player and one of the criteria.
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
        int width;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*set)(SearchCriteria&);
        bool passes;
    };
    // Some rows depend on how the raw value is read. Class 0xFF is signed, so it is -1 and below a
    // limit of 0. Strength 200 is held to 15 and matches bit 15. Trait 0x8000 widens to
    // 0xFFFF8000, which contains 0x10000. The contract year is taken without the high bits, so
    // 0x7000 | 1999 still reads as 1999. An ability mask needs one common bit, not all: 0x8 meets
    // 0x18.
    const Case cases[] = {
        {"class above the limit", 514, 3, 1, [](SearchCriteria& c) { c.class_limit = 2; }, false},
        {"class at the limit", 514, 2, 1, [](SearchCriteria& c) { c.class_limit = 2; }, true},
        {"class negative", 514, 0xFF, 1, [](SearchCriteria& c) { c.class_limit = 0; }, true},
        {"strength bit", 508, 4, 1, [](SearchCriteria& c) { c.strength_mask = 1 << 4; }, true},
        {"strength not", 508, 5, 1, [](SearchCriteria& c) { c.strength_mask = 1 << 4; }, false},
        {"strength above 15", 508, 200, 1, [](SearchCriteria& c) { c.strength_mask = 1 << 15; }, true},
        {"position not", 509, 7, 1, [](SearchCriteria& c) { c.position_mask = 1 << 6; }, false},
        {"field ability", 420, 0x8, 2, [](SearchCriteria& c) { c.field_abilities = 0x18; }, true},
        {"field ability not", 420, 0x4, 2, [](SearchCriteria& c) { c.field_abilities = 0x18; }, false},
        {"keeper mask excludes a field player", 420, 0x8, 2, [](SearchCriteria& c) { c.keeper_abilities = 0x8; }, false},
        {"trait sign-extended", 424, 0x8000, 2, [](SearchCriteria& c) { c.traits = 0x10000; }, true},
        {"trait not", 424, 0x0001, 2, [](SearchCriteria& c) { c.traits = 0x10000; }, false},
        {"contract ends next year", 316, 0x7000 | 1999, 2, [](SearchCriteria& c) { c.contract_ending = 1; }, true},
        {"contract ends later", 316, 2000, 2, [](SearchCriteria& c) { c.contract_ending = 1; }, false},
        {"asking price", 310, 0, 2, [](SearchCriteria& c) { c.extra_flags = 1; }, false},
        {"asking price set", 310, 5, 2, [](SearchCriteria& c) { c.extra_flags = 1; }, true},
        {"flag 582", 582, 0, 1, [](SearchCriteria& c) { c.extra_flags = 0x40; }, false},
        {"ability sum", 623, 120, 1, [](SearchCriteria& c) { c.extra_flags = 0x80; }, true},
    };
    for (const Case& c : cases) {
        SmallWorld s;
        Player& p = s.add(10, 3);
        // The width must be 1 or 2. With another value neither line writes, and the row would test
        // the unchanged default player.
        if (c.width == 1) testkit::put_u8(p, c.offset, static_cast<std::uint8_t>(c.value));
        if (c.width == 2) testkit::put_u16(p, c.offset, static_cast<std::uint16_t>(c.value));
        const World w = s.b.world();
        SearchCriteria crit;
        c.set(crit);
        EXPECT_EQ(dremlor::search_players(w, crit, kToday).size(), c.passes ? 1u : 0u) << c.what;
    }
    // A goalkeeper is found by the keeper mask only.
    SmallWorld s;
    // The same ability bit is asked for through both masks, so the position alone decides: the
    // field mask must miss the keeper and the keeper mask must find him.
    Player& keeper = s.add(10, 3);
    testkit::put_u8(keeper, 509, 1);
    testkit::put_u16(keeper, 420, 0x2);
    const World w = s.b.world();
    SearchCriteria field;
    field.field_abilities = 0x2;
    SearchCriteria gk;
    gk.keeper_abilities = 0x2;
    EXPECT_TRUE(dremlor::search_players(w, field, kToday).empty());
    EXPECT_EQ(dremlor::search_players(w, gk, kToday).size(), 1u);

    // The ability sum: 90 + 90 + 89 passes, 90 + 90 + 90 does not.
    SmallWorld sum;
    // The two sums are 269 and 270, which puts the limit exactly between them; only the first
    // player, id 1, counts as weak.
    for (const std::uint8_t third : {89, 90}) {
        Player& p = sum.add(10, 3);
        testkit::put_u8(p, 623, 90);
        testkit::put_u8(p, 624, 90);
        testkit::put_u8(p, 625, third);
    }
    const World sw = sum.b.world();
    SearchCriteria weak;
    weak.extra_flags = 0x80;
    EXPECT_EQ(ids(dremlor::search_players(sw, weak, kToday)), std::vector<std::uint16_t>{1});
}

TEST(PlayerSearch, NationalityModes) {
    // Own nationality 3; the players: (nationality, foreign flag of byte 610).
    const std::pair<std::uint8_t, bool> players[] = {{3, false}, {3, true}, {9, false}, {9, true}};
    // Indexed by mode. Modes 1 and 6 look at the nationality alone (own, other), 3 and 5 at the
    // flag alone (clear, set). Mode 2 takes own nationality or a clear flag, mode 4 another
    // nationality or a set flag. Modes 0 and 7 let everyone through.
    const std::vector<std::uint16_t> expected[] = {
        {1, 2, 3, 4}, {1, 2}, {1, 2, 3}, {1, 3}, {2, 3, 4}, {2, 4}, {3, 4}, {1, 2, 3, 4},
    };
    SmallWorld s;
    for (const auto& [nation, flag] : players) {
        Player& p = s.add(10, 3);
        testkit::put_u8(p, 517, nation);
        testkit::put_u8(p, 610, flag ? 0x10 : 0);
    }
    const World w = s.b.world();
    for (std::uint8_t mode = 0; mode < 8; ++mode) {
        SearchCriteria crit;
        crit.nationality_mode = mode;
        crit.own_nationality = 3;
        EXPECT_EQ(ids(dremlor::search_players(w, crit, kToday)), expected[mode]) << int{mode};
    }
}

TEST(PlayerSearch, PatternMatches) {
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    // A star directly after another star is a literal star: A** means A, then anything, then a
    // real * at the end, so AB* matches and AB does not. A question mark takes exactly one
    // character. A star must also try later places: in MEIERER the first ER is not at the end, so
    // M*ER has to go on to the second.
    const Case cases[] = {
        {"A", "A*", true},       {"ABEL", "A*", true},     {"BAB", "A*", false},
        {"N", "*N", true},       {"MANN", "*N", true},     {"NAB", "*N", false},
        {"NANA", "*N", false},   {"", "*N", false},        {"", "*", true},
        {"ABC", "*", true},      {"AB*", "A**", true},     {"A*", "A**", true},
        {"AB", "A**", false},    {"AB*C", "A**", false},   {"A", "A**", false},
        {"ABC", "A?C", true},    {"AC", "A?C", false},     {"ABC", "*?", true},
        {"A", "*?", true},       {"", "*?", false},        {"ABCD", "*?D", true},
        {"ABC", "ABC", true},    {"ABCD", "ABC", false},   {"AB", "ABC", false},
        {"", "", true},          {"A", "", false},         {"XAYBZ", "*A*B*", true},
        {"XAYZ", "*A*B*", false}, {"MEIER", "M*ER", true}, {"MEIERER", "M*ER", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dremlor::pattern_matches(u32(c.text), u32(c.pattern)), c.match) << c.text << " ~ " << c.pattern;
    }
}

// Limiting the change to a to z means that umlauts keep their case, so a pattern must spell them
// as the name does.
TEST(PlayerSearch, UpperCaseOnlyForAToZ) {
    EXPECT_EQ(dremlor::upper_ascii_text("m\xC3\xBCller-o'b"), U"M\u00FCLLER-O'B");
    // The ends of the range, a and z, the character right after z, and two bytes above 127. Byte
    // 0x80 becomes the euro sign, as in Windows-1252, so the bytes are not simply widened to code
    // points.
    const std::uint8_t bytes[] = {'a', 'z', 0xFC, 0x80, '{'};
    EXPECT_EQ(dremlor::upper_ascii_chars(bytes), U"AZ\u00FC\u20AC{");
    // Through the search: a small umlaut never matches a capital one, a to z match either way.
    SmallWorld s;
    s.add(10, 3, "m\xC3\xBCller");
    s.add(10, 3, "M\xC3\x9CLLER");
    const World w = s.b.world();
    SearchCriteria crit;
    crit.name_pattern = "m\xC3\xBC*";
    EXPECT_EQ(ids(dremlor::search_players(w, crit, kToday)), std::vector<std::uint16_t>{1});
    crit.name_pattern = "M\xC3\x9C*";
    EXPECT_EQ(ids(dremlor::search_players(w, crit, kToday)), std::vector<std::uint16_t>{2});
    crit.name_pattern = "*LLER";
    EXPECT_EQ(ids(dremlor::search_players(w, crit, kToday)), (std::vector<std::uint16_t>{1, 2}));
}

TEST(PlayerSearch, NameFallsBackToTheFullName) {
    SmallWorld s;
    Player& p = s.add(10, 3, "Schmidt");
    // With a first name stored, the full name is "Karl Schmidt". The pattern "karl *" cannot match
    // the surname alone, so a hit proves the second attempt.
    testkit::put_u16(p, 414, s.name("Karl"));
    Player& single = s.add(10, 3, "Silva");
    testkit::put_u16(single, 418, s.name("Pel\xC3\xA9"));
    testkit::put_i32(single, 404, -1);
    // The surname index lies far beyond the name list. Such a player must not break the search,
    // and the pattern "*" still finds him because it matches empty text.
    testkit::put_u16(s.add(10, 3), 416, 60000);  // surname past the names: empty
    const World w = s.b.world();
    SearchCriteria crit;
    crit.name_pattern = "karl *";
    EXPECT_EQ(ids(dremlor::search_players(w, crit, kToday)), std::vector<std::uint16_t>{1});
    // The question mark stands for the accented last letter, which is two bytes in UTF-8, so
    // matching has to work on characters and not on bytes.
    crit.name_pattern = "PEL?";
    EXPECT_EQ(ids(dremlor::search_players(w, crit, kToday)), std::vector<std::uint16_t>{2});
    crit.name_pattern = "*";
    EXPECT_EQ(ids(dremlor::search_players(w, crit, kToday)), (std::vector<std::uint16_t>{1, 2, 3}));
}

TEST(PlayerSearch, CandidateClubsByCountryAndScope) {
    SmallWorld s;
    // Country 3: three league blocks (0x1a09d48[4..6]); country 16 (further country) with four
    // levels at blocks 10..13; country 14 not simulated.
    testkit::put_i16(s.b.countries, 1420 + 2 * 3, 3);
    // First league block of country 3. Together with the count of 3 above it gives blocks 4, 5 and
    // 6; league n of a country is block first + n.
    testkit::put_u16(s.b.countries, 1186 + 2 * 3, 4);
    testkit::put_i16(s.b.countries, 1420 + 2 * 16, 4);
    testkit::put_u16(s.b.countries, 1186 + 2 * 16, 10);
    testkit::put_i16(s.b.globals, 38, 1);
    testkit::put_i16(s.b.globals, 44, 16);
    // Builds a league block: the club count at byte 48 and the club numbers from byte 82, two
    // bytes each with only the low one written, so numbers must stay below 256. The loop condition
    // keeps writes inside a short block.
    auto league = [&](int n, std::vector<std::uint16_t> clubs, std::size_t size = 200) {
        std::vector<std::uint8_t> bytes(size);
        bytes[48] = static_cast<std::uint8_t>(clubs.size());
        for (std::size_t i = 0; i < clubs.size() && 82 + 2 * i + 1 < size; ++i) {
            bytes[82 + 2 * i] = static_cast<std::uint8_t>(clubs[i]);
        }
        s.b.blocks.emplace_back(group_block_name(0x1a09d48, static_cast<std::size_t>(n)), bytes);
    };
    league(4, {7, 8});
    league(5, {9});
    // At 49 bytes the block ends after the first byte of the two-byte count, so the count cannot
    // be read and the league adds nothing.
    league(6, {1, 2, 3}, 49);  // too short: no clubs
    league(10, {40});
    league(11, {41});
    league(12, {42, 43});
    league(13, {44});
    const World w = s.b.world();
    using V = std::vector<CandidateClub>;
    // Scope 1 takes all leagues of country 3, scope 2 its first and scope 3 those below it. The
    // short third league leaves no trace in any of them.
    EXPECT_EQ(dremlor::candidate_clubs(w, 0, 1), (V{{3, 7}, {3, 8}, {3, 9}}));
    EXPECT_EQ(dremlor::candidate_clubs(w, 0, 2), (V{{3, 7}, {3, 8}}));
    EXPECT_EQ(dremlor::candidate_clubs(w, 0, 3), (V{{3, 9}}));
    // Scope 4 starts at the third level of country 16, blocks 12 and 13, so clubs 40 and 41 of the
    // two upper levels are missing.
    EXPECT_EQ(dremlor::candidate_clubs(w, 0, 4), (V{{16, 42}, {16, 43}, {16, 44}}));
    EXPECT_EQ(dremlor::candidate_clubs(w, 0, 5), V{});  // country 14 is not simulated
    EXPECT_EQ(dremlor::candidate_clubs(w, 0, 6), (V{{16, 40}}));
    EXPECT_EQ(dremlor::candidate_clubs(w, 0, 8), V{});
    // From 100 on the scope picks a single league: 101 is index 1, block 5. Index 3 is past
    // country 3's last league and gives an empty list.
    EXPECT_EQ(dremlor::candidate_clubs(w, 3, 101), (V{{3, 9}}));
    EXPECT_EQ(dremlor::candidate_clubs(w, 3, 103), V{});  // past the three leagues
    EXPECT_EQ(dremlor::candidate_clubs(w, 3, 99), V{});
    EXPECT_EQ(dremlor::candidate_clubs(w, 3, 200), (V{{3, 7}, {3, 8}}));
    EXPECT_EQ(dremlor::candidate_clubs(w, 16, 0), (V{{16, 40}}));
    EXPECT_EQ(dremlor::candidate_clubs(w, 5, 0), V{});  // not simulated
    const std::uint16_t listed[] = {16, 5, 3};
    // The result follows the order of the given list, not the country numbers, and country 5 drops
    // out because it is not simulated.
    EXPECT_EQ(dremlor::top_league_clubs(w, listed), (V{{16, 40}, {3, 7}, {3, 8}}));
}

TEST(PlayerSearch, ForgedLeagueCountIsHeldToTheSlots) {
    SmallWorld s;
    testkit::put_i16(s.b.countries, 1420 + 2 * 3, 1);
    testkit::put_u16(s.b.countries, 1186 + 2 * 3, 4);
    std::vector<std::uint8_t> bytes(90);
    // Together with the next byte this makes a count of 0x7FFF, or 32767, far more than the block
    // can hold. The result is held to 24 entries.
    bytes[48] = 0xFF;
    bytes[49] = 0x7F;
    bytes[82] = 5;
    s.b.blocks.emplace_back(group_block_name(0x1a09d48, 4), bytes);
    const World w = s.b.world();
    const auto clubs = dremlor::league_clubs(w, 3, 0);
    ASSERT_EQ(clubs.size(), 24u);
    EXPECT_EQ(clubs[0], 5);
    // Slot 4 would start at 82 + 2 * 4 = 90, exactly the size of the block, so it reads as 0
    // instead of touching memory behind it.
    EXPECT_EQ(clubs[4], 0);  // past the block
}

TEST(PlayerSearch, ManyStarsAndALongPatternStayCheap) {
    // Backtracking over every star would take ages here; the table keeps it quadratic.
    const std::u32string text(60, U'A');
    std::u32string stars;
    for (int i = 0; i < 30; ++i) stars += U"*A";
    // The text has no B, so the match must fail, and only after every way of sharing out the
    // letters among the stars is ruled out.
    stars += U"*B";
    // After the first star the others are literal, so this pattern can never match a text without
    // stars, however long it is.
    const std::u32string huge(1 << 20, U'*');
    // Beside a plain pass over the huge pattern's bytes, in this process.
    const std::span<const std::uint8_t> huge_bytes(reinterpret_cast<const std::uint8_t*>(huge.data()), huge.size() * sizeof(char32_t));
    const double ratio = testkit::cost_ratio_to_plain_pass(huge_bytes, [&] {
        EXPECT_FALSE(dremlor::pattern_matches(text, stars));
        EXPECT_FALSE(dremlor::pattern_matches(text, huge));
        // Repeated so that the work can be compared with the pass over 4 MiB: a table of 60 by 62
        // cells is about 3,700 steps, times 1000 about 3.7 million.
        for (int i = 0; i < 1000; ++i) EXPECT_FALSE(dremlor::pattern_matches(text, stars));
    });
    EXPECT_LT(ratio, 50.0);  // about 0.6 optimised, 9 with the sanitizers
}

TEST(PlayerSearch, AMegabytePatternCostsItsLengthOnce) {
    SmallWorld s;
    for (int i = 0; i < 40; ++i) s.add(10, 3, "Meier");
    const World w = s.b.world();
    SmallWorld single;
    single.add(10, 3, "Meier");
    const World one = single.b.world();
    SearchCriteria crit;
    // Neither pattern can match "Meier": the first is far too long, and the second asks for
    // literal stars. All forty names are therefore tested and rejected, with no early end at the
    // hit limit.
    for (const char c : {'a', '*'}) {
        // Assigned before the span below is made, since the span points into this string and a
        // later assignment could leave it dangling.
        crit.name_pattern = std::string(1 << 20, c);
        // Beside a plain pass over the pattern, in this process; and forty names cost about what
        // one name costs, since the pattern's length is paid once a search, not once a name.
        const std::span<const std::uint8_t> pattern(reinterpret_cast<const std::uint8_t*>(crit.name_pattern.data()),
                                                    crit.name_pattern.size());
        const auto ratio_for = [&](const World& world) {
            return testkit::cost_ratio_to_plain_pass(pattern, [&] { EXPECT_TRUE(dremlor::search_players(world, crit, kToday).empty()); });
        };
        const double forty = ratio_for(w);
        const double alone = ratio_for(one);
        EXPECT_LT(forty, 120.0) << c;  // about 3 optimised, 23 with the sanitizers
        // If the pattern were prepared again for each name, forty names would cost up to forty
        // times as much as one. The factor 3 leaves room for the matching itself and for noise in
        // the timing.
        EXPECT_LT(forty, 3 * alone) << c;
    }
}

}  // namespace player_search_test
}  // namespace qz
