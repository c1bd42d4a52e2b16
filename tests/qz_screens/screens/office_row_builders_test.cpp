// Row builders the office hands to other screens: the bank's loan rows and a country's club
// values against their stadium capacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "qz_files/le.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/finances/bank.hpp"
#include "qz_screens/screens/help.hpp"
#include "qz_screens/screens/save.hpp"
#include "qz_screens/screens/finances/grounds.hpp"
#include "qz_screens/screens/office/club_marks.hpp"
#include "qz_screens/screens/training/training.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "support/scratch.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace office_row_builders_test {

// The fields of one loan that the tests set. The type's defaults describe an inactive loan, so a
// test names just what it needs.
struct LoanFixture {
    std::int32_t index = 0;
    std::int64_t amount = 0;
    std::array<std::int16_t, 3> rates{};
    std::int16_t end = 0;
    std::uint8_t term = 0;
    bool active = false;
};

// Packs loans one after the other in the game's layout: index at 0, amount at 8, three rates from
// 16, end at 26, term at 28 and the active byte at 29. What lies between stays 0.
std::vector<std::uint8_t> loan_entries(std::initializer_list<LoanFixture> loans) {
    std::vector<std::uint8_t> bytes;
    for (const LoanFixture& l : loans) {
        std::vector<std::uint8_t> e(screens::bank::kLoanEntrySize, 0);
        le::put_u32(e.data(), static_cast<std::uint32_t>(l.index));
        le::put_u32(e.data() + 8, static_cast<std::uint32_t>(l.amount));
        // The 64-bit amount is written as two 32-bit halves, the low one first. The shift is done
        // on the unsigned value, so a negative amount keeps its upper bits.
        le::put_u32(e.data() + 12, static_cast<std::uint32_t>(static_cast<std::uint64_t>(l.amount) >> 32));
        for (std::size_t r = 0; r < 3; ++r) le::put_u16(e.data() + 16 + 2 * r, static_cast<std::uint16_t>(l.rates[r]));
        le::put_u16(e.data() + 26, static_cast<std::uint16_t>(l.end));
        e[28] = l.term;
        e[29] = l.active ? 1 : 0;
        bytes.insert(bytes.end(), e.begin(), e.end());
    }
    return bytes;
}

Game loan_game() {
    // Texts 2155 to 2157 are the patterns for amounts in millions, in thousands and below. Their
    // %c takes the sign: -3000 is shown as "- 3.000", while a positive amount gets no leading
    // blank.
    return Game({}, {}, nullptr,
                {{1028, "aktiv"}, {1029, "getilgt"}, {2155, "%c %d,%02d Mio."}, {2156, "%c %d.%03d"}, {2157, "%c %d"}},
                {});
}

// Season 1999; today 15 March 2000.
Globals loan_globals() {
    testkit::WorldBuilder b;
    // The season is at 66 and the date at 82 (day), 84 (month) and 86 (year). The season and the
    // current year differ on purpose, as the months left are counted with both.
    testkit::put_u16(b.globals, 66, 1999);
    testkit::put_u16(b.globals, 82, 15);
    testkit::put_u16(b.globals, 84, 3);
    testkit::put_u16(b.globals, 86, 2000);
    return b.globals;
}

TEST(LoanRows, OnlyActiveLoansCountAndInactiveOnesAreKeyed100) {
    const auto entries = loan_entries({
        {4, 250000, {500, 650, 800}, 2100, 1, true},
        {7, 5000, {100, 200, 300}, 1000, 0, false},
        {9, 1500000, {425, 550, 675}, 5330, 4, true},
    });
    // Active loans are keyed by their index plus one, 4 giving 5 and 9 giving 10. The number in
    // the first column counts active loans, so the inactive loan shows 2 without using it up and
    // the next active one is 2 again.
    const auto rows = screens::bank::loan_rows(loan_game(), loan_globals(), entries);
    EXPECT_EQ(rows.keys, (std::vector<std::int64_t>{5, 100, 10}));
    ASSERT_EQ(rows.rows.size(), 3u);
    // Months: (1999 + end / 1000 - 2000) x 12 + (end mod 1000) / 30 - 3 + 7.
    EXPECT_EQ(rows.rows[0], "1\t250.000\t6.50\taktiv\t2\t19");
    // The term chooses the rate and is shown plus one: term 0 takes the first rate, 1.00, and
    // shows 1. The end 1000 gives (1999 + 1 - 2000) x 12 + 0 - 3 + 7 = 4 months.
    EXPECT_EQ(rows.rows[1], "2\t5.000\t1.00\tgetilgt\t1\t4");
    // Term 4 takes the third rate, 6.75, and shows 5. The end 5330 gives (1999 + 5 - 2000) x 12 +
    // 330 / 30 - 3 + 7 = 48 + 11 + 4 = 63 months.
    EXPECT_EQ(rows.rows[2], "2\t1,50 Mio.\t6.75\taktiv\t5\t63");
}

TEST(LoanRows, ShortTailIsLeftOut) {
    auto entries = loan_entries({{1, 10, {}, 0, 0, true}});
    // The 20 extra bytes are fewer than one entry. Reading them as a loan would run past the end
    // of the buffer; the one key expected is that of index 1.
    entries.resize(entries.size() + 20, 0xFF);
    EXPECT_EQ(screens::bank::loan_rows(loan_game(), loan_globals(), entries).keys, std::vector<std::int64_t>{2});
}

// Country 3, the main country, with clubs from Team record 20: club 0 has a stadium of
// capacity 0, club 1 one of 40,000.
World club_value_world() {
    testkit::WorldBuilder b;
    testkit::put_i16(b.globals, 40, 3);
    // The country tables are indexed by country: a byte per country from 1654, and 16-bit words
    // from 718 for the number of clubs and from 952 for the first Team record. Hence the factor 2
    // for the words.
    testkit::put_u8(b.countries, 1654 + 3, 1);
    testkit::put_i16(b.countries, 718 + 2 * 3, 4);
    testkit::put_i16(b.countries, 952 + 2 * 3, 20);
    // Clubs 0 to 3 take Team records 20 to 23, and byte 269 ties each record back to country 3.
    // The stadiums below use the same record numbers.
    for (int k = 0; k < 4; ++k) {
        testkit::put_u8(b.teams[20 + k], 269, 3);
        testkit::put_text(b.teams[20 + k], 0, "Verein " + std::to_string(k));
    }
    b.stadiums[20] = testkit::stadium_bytes("Leer", "", 0);
    b.stadiums[21] = testkit::stadium_bytes("Park", "Nord", 40000);
    return b.world();
}

TEST(ClubValueRows, PercentOfTheStadiumCapacityClampedAndZeroWithoutOne) {
    const World world = club_value_world();
    Game game({}, {}, nullptr, {}, {});
    // An entry is a value and a club. 30000 of 40000 is 75%; 90000 would be 225% and is held at
    // 100; -5 is held at 0. Club 0 has capacity 0 and club 9 does not exist among the four, and
    // both must give 0% without a division by zero.
    const std::vector<screens::statistics::ClubValue> entries = {{48, 0}, {30000, 1}, {90000, 1}, {-5, 1}, {7, 9}};
    const auto rows = screens::statistics::club_value_rows(entries, 3, world, game, screens::statistics::ClubKey{3, 1});
    ASSERT_EQ(rows.size(), 5u);
    // Cuts off the rank and the club name. The search starts at 3 to pass the tab in "1.\t", which
    // works as long as the rank has one digit.
    const auto cells = [&](std::size_t i) { return rows[i].row.text.substr(rows[i].row.text.find('\t', 3) + 1); };
    EXPECT_EQ(cells(0), "48\t0\t0%");
    EXPECT_EQ(cells(1), "30000\t40000\t75%");
    EXPECT_EQ(cells(2), "90000\t40000\t100%");
    EXPECT_EQ(cells(3), "-5\t40000\t0%");
    EXPECT_EQ(cells(4), "7\t0\t0%") << "a club past the country's clubs has no capacity";
    EXPECT_EQ(rows[0].row.text.substr(0, 3), "1.\t");
    EXPECT_EQ(rows[4].row.text.substr(0, 3), "5.\t");
    // Marker 255 singles out the club passed as the last argument, {3, 1}; other clubs have 0.
    EXPECT_EQ(rows[0].row.marker, 0);
    EXPECT_EQ(rows[1].row.marker, 255);
    for (const auto& r : rows) EXPECT_EQ(r.key, -1);
}

TEST(AccountRows, IndexPlusOneKindTextCappedAtTheFifthAndBothAmounts) {
    Game game({}, {}, nullptr,
              {{2804, "Zins"}, {2805, "Kredit"}, {2808, "Sonstiges"}, {2156, "%c %d.%03d"}, {2157, "%c %d"}}, {});
    // Three entries and ten bytes of a fourth, which must not yield a row.
    std::vector<std::uint8_t> entries(3 * screens::bank::kAccountEntrySize + 10, 0);
    // The upper half of an amount is filled from its sign, so the amounts given here have to fit
    // in 32 bits.
    const auto put = [&](std::size_t i, std::uint64_t index, std::int64_t a, std::int64_t b, std::uint8_t kind) {
        std::uint8_t* e = entries.data() + i * screens::bank::kAccountEntrySize;
        le::put_u32(e, static_cast<std::uint32_t>(index));
        le::put_u32(e + 8, static_cast<std::uint32_t>(a));
        le::put_u32(e + 12, a < 0 ? 0xFFFFFFFFu : 0u);
        le::put_u32(e + 16, static_cast<std::uint32_t>(b));
        le::put_u32(e + 20, b < 0 ? 0xFFFFFFFFu : 0u);
        e[24] = kind;
    };
    put(0, 0, 1500, 20, 1);
    // The kind is added to text 2804 and held at 4: kind 1 gives 2805, kind 9 gives 2808 and not
    // 2813.
    put(1, 6, 7, -3000, 9);
    put(2, 2, 0, 0, 0);
    const auto rows = screens::bank::account_rows(game, entries);
    EXPECT_EQ(rows, (std::vector<std::string>{"1\tKredit\t1.500\t20", "7\tSonstiges\t7\t- 3.000", "3\tZins\t0\t0"}));
}

TEST(GroundsRows, BuildingRowsFillTheTemplateWithRealTabs) {
    // The template text holds a backslash followed by t, not a tab. The builder has to turn these
    // into real tabs, or the row would have no columns.
    Game game({}, {}, nullptr,
              {{4363, "%dx\\t%s\\t%s"}, {4814, "Parkplatz"}, {4916, "Kiosk"}, {2156, "%c %d.%03d"}, {2157, "%c %d"}},
              {});
    // An entry is a building, a count and an amount. The name is text 4814 plus the building
    // number: 102 gives 4916, and 103 gives 4917, which has no text and leaves its column empty.
    const std::vector<screens::grounds::BuildingEntry> entries = {{0, 2, 40000}, {102, 1, 900}, {103, 5, 1}};
    EXPECT_EQ(screens::grounds::building_rows(game, entries),
              (std::vector<std::string>{"2x\tParkplatz\t40.000", "1x\tKiosk\t900", "5x\t\t1"}));
}

TEST(GroundsRows, ReportTextsStopAtForty) {
    std::map<std::uint16_t, std::string> texts = {{10, "Rasen"}, {11, "Dach"}};
    std::vector<std::uint16_t> ids;
    std::vector<std::string> first_forty;
    for (std::uint16_t id = 100; id < 145; ++id) {
        texts[id] = std::to_string(id);
        ids.push_back(id);
        if (first_forty.size() < 40) first_forty.push_back(std::to_string(id));
    }
    Game game({}, {}, nullptr, texts, {});
    // The rows follow the order of the ids asked for, not that of the text table, and the unknown
    // id 99 keeps its place as an empty row.
    EXPECT_EQ(screens::grounds::report_texts(game, std::vector<std::uint16_t>{11, 99, 10}),
              (std::vector<std::string>{"Dach", "", "Rasen"}));
    EXPECT_EQ(screens::grounds::report_texts(game, ids), first_forty);  // 45 remarks: the first 40, in order
}

TEST(TextRange, FirstToLastIncluded) {
    // 65535 is the largest 16-bit id. A 16-bit counter stepped past it wraps to 0, so a loop that
    // runs while id <= last would not end there.
    Game game({}, {}, nullptr, {{3446, "A"}, {3448, "C"}, {65535, "Z"}}, {});
    // Id 3447 has no text and still takes its place, so a row's position in the result is its id
    // minus the first one.
    EXPECT_EQ(screen::text_range(game, 3446, 3448), (std::vector<std::string>{"A", "", "C"}));
    EXPECT_EQ(screen::text_range(game, 3448, 3448), std::vector<std::string>{"C"});
    EXPECT_TRUE(screen::text_range(game, 3448, 3446).empty());
    EXPECT_EQ(screen::text_range(game, 65535, 65535), std::vector<std::string>{"Z"}) << "the last id ends the range";
}

TEST(SpecialSquadRows, NamePositionAndStrength) {
    auto base = std::make_shared<BaseData>();
    // The position class is an index into this table of text ids: 1 leads to 700 and 2 to 701.
    // Class 9 lies past its end and must give an empty column.
    base->rules.lineup.second_place_kind_words = {0, 700, 701};
    Game game({}, {}, base, {{700, "Torwart"}, {701, "Libero"}}, {});
    std::vector<SquadEntry> squad(3);
    squad[0] = {.name = "Kahn", .other_name = "Olli", .strength = 12, .position_class = 1, .birth_date = {}};
    // Without an other name the blank between the two names remains, which is why the expected row
    // starts with one.
    squad[1] = {.name = "Pele", .other_name = "", .strength = 7, .position_class = 2, .birth_date = {}};
    squad[2] = {.name = "Neu", .other_name = "Max", .strength = 0, .position_class = 9, .birth_date = {}};
    ClubOverview club;
    club.squad = squad;
    EXPECT_EQ(screens::special::squad_rows(game, club),
              (std::vector<std::string>{"Olli Kahn\tTorwart\t12", " Pele\tLibero\t7", "Max Neu\t\t0"}));
}

TEST(AbilityNameKeys, GoalkeepersNineFieldPlayersSixteenTextZeroPastTheTable) {
    auto base = std::make_shared<BaseData>();
    // The goalkeepers' table is kept to two ids on purpose. The seven remaining keys then have to
    // fall back to text 0, "?", and must not read past the table.
    base->rules.screen_texts.ids_888820 = {800, 801};
    base->rules.screen_texts.ids_8887e0 = std::vector<std::uint16_t>(16, 802);
    Game game({}, {}, base, {{0, "?"}, {800, "Reflexe"}, {801, "Strafraumbeherrschung"}, {802, "Kopfball \xC3\xBC"}}, {});
    const auto keepers = screens::training::ability_name_keys(game, true);
    ASSERT_EQ(keepers.size(), 9u);
    // A key pairs the encoded name with the ability's number, so two abilities with the same name
    // can still be told apart.
    EXPECT_EQ(keepers[0], (std::pair<std::vector<std::uint8_t>, std::size_t>{testkit::bytes_of("Reflexe"), 0}));
    EXPECT_EQ(keepers[8], (std::pair<std::vector<std::uint8_t>, std::size_t>{testkit::bytes_of("?"), 8}));
    const auto field = screens::training::ability_name_keys(game, false);
    ASSERT_EQ(field.size(), 16u);
    std::vector<std::uint8_t> encoded = testkit::bytes_of("Kopfball ");
    // The name's last letter is two bytes in UTF-8, C3 BC, and the single byte 0xFC in the key.
    encoded.push_back(0xFC);
    EXPECT_EQ(field[15].first, encoded) << "stored in Windows-1252";
}

TEST(SaveDialogRows, NameWithTheEndingThenDateAndTime) {
    // 1 March 2001, 12:00 UTC, in the listing's 100-ns ticks since 1601.
    const std::uint64_t modified = (983448000ull + 11644473600ull) * 10000000ull;
    // An entry read from the folder keeps its file's name as found; one made up has none.
    const std::vector<screens::save::SaveEntry> saves = {{"Saison", "", "", "", modified, ""},
                                                         {"b", "", "", "", modified, "b.QTX"}};
    // The expected text is made with the same local-time function as the rows, so the comparison
    // holds in any time zone.
    const std::string when = screens::save::local_time_text(modified, "%d.%m.%Y") + "\t" +
                             screens::save::local_time_text(modified, "%H:%M");
    // An entry without a file name gets its name plus the ending given. One with a file name shows
    // that as it is, so ".QTX" keeps its capitals and gets no second ending.
    EXPECT_EQ(screens::save::saved_game_rows(saves, ".qtx"),
              (std::vector<std::string>{"Saison.qtx\t" + when, "b.QTX\t" + when}));
    EXPECT_EQ(screens::save::saved_game_rows(saves, "").at(0), "Saison\t" + when);
    // The day is left out of the check because it can be 2 March in zones far east of UTC.
    EXPECT_NE(when.find(".03.2001"), std::string::npos);
}

TEST(LeagueSlotRows, ClubOfTheSlotGroupedFiguresAndAverage) {
    const World world = club_value_world();
    Game game({}, {}, nullptr, {}, {});
    std::vector<std::uint8_t> block(200, 0);
    // The league block holds a 16-bit club number per slot from offset 82. Slot 2 is club 1 and
    // slot 5 is club 3; slot 0 keeps the zero and so is club 0.
    le::put_u16(block.data() + 82 + 2 * 2, 1);
    le::put_u16(block.data() + 82 + 2 * 5, 3);
    const LeagueBlock league{block};
    // The first number is the slot and the last two are a sum and its count, shown as an average:
    // 9000 / 4 = 2250 and -7 / 2 = -3. With a count of 0 the average is 0 and nothing is divided.
    const std::vector<screens::statistics::LeagueSlotValue> slots = {
        {2, 1234567, 17, 93, 9000, 4},
        {5, -2500, 0, 100, -7, 2},
        {0, 5, 1, 2, 100, 0},
    };
    const auto rows = screens::statistics::league_slot_rows(slots, league, 3, world, game, screens::statistics::ClubKey{3, 3});
    ASSERT_EQ(rows.size(), 3u);
    const auto name = [&](std::int16_t club) { return game.club_name(3, club, &world); };
    EXPECT_EQ(rows[0].text, name(1) + "\t17\t1.234.567\t2.250\t93%");
    EXPECT_EQ(rows[1].text, name(3) + "\t0\t- 2.500\t- 3\t100%") << "the average truncates toward zero";
    EXPECT_EQ(rows[2].text, name(0) + "\t1\t5\t0\t2%") << "no count, no average";
    EXPECT_EQ(rows[0].marker, 0);
    EXPECT_EQ(rows[1].marker, 255);

    // Thirty slots must be cut to 24 rows. No own club is passed here, which the builder has to
    // accept.
    const std::vector<screens::statistics::LeagueSlotValue> many(30);
    EXPECT_EQ(screens::statistics::league_slot_rows(many, league, 3, world, game, std::nullopt).size(), 24u);
}

}  // namespace office_row_builders_test
}  // namespace qz
