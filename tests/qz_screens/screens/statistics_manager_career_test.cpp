// The manager career page of the statistics dialog: its rows from the manager's record and its route.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qz_core/statistics/manager_record.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/statistics/manager_career.hpp"
#include "qz_screens/screens/statistics/manager_pages.hpp"
#include "support/statistics_pages.hpp"
#include "support/stats_store.hpp"

namespace qz {
namespace statistics_manager_career_test {

namespace st = screens::statistics;
namespace ms = qz::statistics;

// Checks the rows built from a manager's career record, first directly and then through the
// dialog's page route. The record is a plain byte buffer, so a test writes values at fixed
// offsets, builds a game from the text map and a world from the builder, and compares the finished
// row texts. The map holds the format strings for most of the wording, so an expected row is one
// of these strings with the record's numbers and the world's names filled in. An all-zero record
// apart from its country byte gives the 13 basic rows, and the later tests add optional rows to
// it. The route test needs world and game in place before it makes the screen context.
std::map<std::uint16_t, std::string> manager_career_texts() {
    std::map<std::uint16_t, std::string> t = {
        {2977, "Karriere\\t"}, {2458, "%s, %s Spieltag"}, {2478, "Pokal"},     {2978, "Spiel: "},
        {2979, "(%d:%d)"},     {2980, "Tore"},            {2608, "%d:%d %s %s"}, {2982, "Notizen"},
        {2606, "%s war %s"},   {1996, "ein Fremder"},     {2983, "voll %d"},     {2984, "leer %d"},
        {2985, "Stil "},       {2538, "ruhig"},           {2986, "Zahlen"},      {2987, "A %d %d"},
        {2988, "B %d %d"},     {2989, "C %d %d"},         {2990, "D %d %d"},     {2991, "Geld %s"},
        {2992, "E %s %s"},     {2993, "F %s %s"},         {2994, "G %s %s"},     {2995, "Note %s"},
        {2997, "Rang "},       {2996, "%s %s"},           {2551, "keiner"},      {2998, "%d%% Quote"},
        {2999, "Zahl %d%s"},   {2157, "%c %d DM"},        {2156, "%c %d.%03d DM"}, {2155, "%c %d,%02d Mio"},
        {1889, "n.V."},        {2585, "gut"}};
    return t;
}

// The value 3 in byte 0 is the country of the first club, which is why the tests look up club_a as
// club 0 of country 3. The second club stays at country 0, club 0. Offsets up to 1550 are written
// later, so the buffer must keep its full 1556 bytes.
ms::ManagerStats manager_career_record() {
    ms::ManagerStats s{std::vector<std::uint8_t>(1556)};
    s.bytes[0] = 3;
    return s;
}

std::vector<std::string> manager_career_texts_of(const std::vector<widget::TableRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.text);
    return out;
}

// Two human managers take part, in slots 0 and 1.
World manager_career_world() {
    // The first argument is the number of match days played, and it comes back as "10." in the
    // first row.
    testkit::WorldBuilder b = testkit::statistics_world_builder(10, 18, 20);
    testkit::put_u16(b.globals, 20, 1);
    testkit::put_u16(b.globals, 22, 1);
    // The two name parts lie at offsets 0 and 10 and are joined with a space as "Karl Berg". Slot
    // 1 is the manager that a note calls human 2, since notes count humans from 1.
    testkit::put_text(b.managers.at(1), 0, "Karl");
    testkit::put_text(b.managers.at(1), 10, "Berg");
    return b.world();
}

// With zero counts and zero money pairs the optional rows drop out: second score, events, notes,
// the E, F and G rows and the quote.
TEST(StatisticsManagerCareer, AnEmptyRecordShowsItsFixedRows) {
    const World world = manager_career_world();
    const Game game({}, {}, nullptr, manager_career_texts(), {});
    const auto rows = st::manager_career_rows(manager_career_record(), game, world);
    const std::vector<std::string> texts = manager_career_texts_of(rows);
    ASSERT_EQ(texts.size(), 13u);
    // Club 0 of country 3 plays the first league, ten match days played.
    EXPECT_EQ(texts[0], "\tLiga, 10. Spieltag");
    EXPECT_EQ(texts[2], "voll 0");
    EXPECT_EQ(texts[3], "Stil ruhig");
    EXPECT_EQ(texts[4], "Zahlen");
    EXPECT_EQ(texts[5], "A 0 0");
    // The expected amount comes from the same money_text the program offers, so this checks the
    // row's wording and leaves the money format out of it.
    EXPECT_EQ(texts[9], "Geld " + money_text(game, 0));
    EXPECT_EQ(texts[10], "Note gut");
    // Two spaces are right here: "Rang " is followed by "%s %s" with an empty first part, which
    // gives " keiner".
    EXPECT_EQ(texts[11], "Rang  keiner");
    EXPECT_EQ(texts[12], "Zahl 0");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_TRUE(rows[r].column_words) << r;
        // Rows 4 to 8, the heading "Zahlen" and the lines A to D, have three column words because
        // they carry two figures. The remaining rows have two.
        EXPECT_EQ(rows[r].column_words->size(), r >= 4 && r <= 8 ? 3u : 2u) << r;
        EXPECT_EQ(rows[r].text_colour, (Rgb{0, 0, 0}));
    }
}

// The code at offset 32 decides the first row. Zero gives the league text of the test before,
// 0x30000005 gives the cup, and the last three codes leave the bare tab, so the row stays in place
// even without a name.
TEST(StatisticsManagerCareer, CompetitionTexts) {
    const World world = manager_career_world();
    const Game game({}, {}, nullptr, manager_career_texts(), {});
    struct Case {
        std::uint32_t code;
        std::string first_row;
    };
    for (const Case& c : {Case{0x30000005u, "\tPokal"}, Case{0x50000300u, "\t"}, Case{0x50000200u, "\t"},
                          Case{0x60000100u, "\t"}}) {
        ms::ManagerStats s = manager_career_record();
        le::put_u32(s.bytes.data() + 32, c.code);
        EXPECT_EQ(st::manager_career_rows(s, game, world).at(0).text, c.first_row) << std::hex << c.code;
    }
}

TEST(StatisticsManagerCareer, ScoresEventsNotesAndMoney) {
    const World world = manager_career_world();
    const Game game({}, {}, nullptr, manager_career_texts(), {});
    ms::ManagerStats s = manager_career_record();
    auto& b = s.bytes;
    // The second score is stored the other way round: byte 9 is printed first, so 2 and 1 become
    // "(1:2)". The main score at 14 and 16 is printed in stored order, "3:1".
    b[12] = 0x90, b[8] = 2, b[9] = 1;  // a second score 1:2 and the suffix 1889
    le::put_u32(b.data() + 32, 0x30000000u);
    le::put_u16(b.data() + 14, 3), le::put_u16(b.data() + 16, 1);
    // Events: an empty first entry, then a kind-0 entry and a kind-7 entry.
    le::put_u16(b.data() + 1176, 3);
    // Event entries are 10 bytes long and start at 1180, so entry 1 is at 1190 and entry 2 at
    // 1200. Within an entry the player number is at 0, the score at 5 and 6, the minute at 7 and
    // the kind at 8. Entry 0 has player 0 and gives no row, although the count of 3 includes it.
    le::put_u16(b.data() + 1190, 1);
    b[1195] = 1, b[1196] = 0, b[1197] = 12, b[1198] = 0;
    le::put_u16(b.data() + 1200, 2);
    b[1205] = 2, b[1206] = 0, b[1207] = 30, b[1208] = 7;
    // Notes: kind 5 naming human 3 of two, then human 2, then kind 0 (no row).
    le::put_u16(b.data() + 1178, 3);
    // Note entries are 6 bytes long from 1480: kind, a number for the text, then the human as a
    // 16-bit value. Human 3 is beyond the two taking part and becomes "ein Fremder".
    b[1480] = 5, b[1481] = 4;
    le::put_u16(b.data() + 1482, 3);
    b[1486] = 5, b[1487] = 1;
    le::put_u16(b.data() + 1488, 2);
    // Money pairs: (0, 1500), (0, 0) and (-20, 7).
    le::put_u32(b.data() + 828, 1500);
    // A pair gets its row as soon as one side is not zero. A zero side prints as "-", as in "E - "
    // with 1500, and the pair (0, 0) leaves out the F row.
    le::put_u32(b.data() + 320, static_cast<std::uint32_t>(-20)), le::put_u32(b.data() + 820, 7);
    le::put_u16(b.data() + 1546, 15);  // no rating
    b[1550] = 100;
    // The field is read back as signed, so the stored 65532 must print as -4.
    le::put_u16(b.data() + 1548, static_cast<std::uint16_t>(-4));
    const auto rows = st::manager_career_rows(s, game, world);
    const std::vector<std::string> texts = manager_career_texts_of(rows);
    const std::string club_a = game.club_name(3, 0, &world);
    const std::string club_b = game.club_name(0, 0, &world);
    const std::string p1 = lookups::player_name(world, 1).value_or("");
    const std::string p2 = lookups::player_name(world, 2).value_or("");
    // These 21 rows are the 13 basic ones plus eight optional ones: the second score, two events,
    // two notes, the E and G rows and the quote. The first note shares its row with the heading
    // "Notizen"; the next one starts with a tab instead.
    const std::vector<std::string> expected = {
        "\tPokal",
        "Spiel: " + club_a + " - " + club_b + "   3:1 n.V.",
        "(1:2)",
        "\t1:0 " + p1 + " 12.",
        "\t2\t:\t0\t" + p2 + "\t(30.)",
        "Notizen" + std::string("ein Fremder war 4."),
        "\tKarl Berg war 1.",
        "voll 0",
        "Stil ruhig",
        "Zahlen",
        "A 0 0",
        "B 0 0",
        "C 0 0",
        "D 0 0",
        "Geld " + money_text(game, 0),
        "E - " + money_text(game, 1500),
        "G " + money_text(game, -20) + " " + money_text(game, 7),
        "Note ",
        "Rang  keiner",
        "100% Quote",
        "Zahl -4",
    };
    EXPECT_EQ(texts, expected);
    // Row 3 is the kind-0 event: it has six column words although its text holds a single tab.
    EXPECT_EQ(rows[3].column_words->size(), 6u);
}

TEST(StatisticsManagerCareer, RouteShowsTheRecordOrAnEmptyTable) {
    for (const bool with_record : {true, false}) {
        testkit::StatisticsPagesRig rig(static_cast<std::uint16_t>(testkit::kStatsMain.country), 1);
        testkit::WorldBuilder b = testkit::statistics_world_builder(10, 18, 20);
        // Byte 149 of the club marks human 1 as its manager. It is set in both rounds, so the
        // missing record block is the sole difference between them.
        testkit::put_u8(testkit::kStatsMain.team(b, 1), 149, 1);
        if (with_record) b.blocks.push_back({group_block_name(ms::kManagerRecordAddress, 0), manager_career_record().bytes});
        rig.state.world = b.world();
        rig.game = std::make_unique<Game>(std::filesystem::path{}, rig.dialogs, rig.base, manager_career_texts(),
                                          std::map<std::uint16_t, std::string>{});
        ScreenContext context{*rig.game, rig.d, rig.state};
        auto* table = screen::control_state<widget::Table>(rig.d, rig.view, st::kTableId);
        ASSERT_NE(table, nullptr);
        // Stale rows make the round without a record meaningful: the page has to clear the table,
        // not just leave it alone.
        table->rows.assign(2, widget::TableRow{"stale", std::nullopt, 0, {}, {}});
        const st::PageTable pages = st::default_page_table();
        const auto route = pages.find({3, 0});
        ASSERT_NE(route, pages.end());
        st::StatisticsState s;
        s.category = 3;
        // The route reports success in both rounds; a missing record is an empty page, not a
        // failure.
        ASSERT_TRUE(route->second(s, context, rig.view, st::page_argument(3, 0)));
        // The heading keeps its backslash-t: it is not a row text.
        EXPECT_EQ(rig.view.control_text(rig.index(1292)), "Karriere\\t");
        EXPECT_EQ(table->rows.size(), with_record ? 13u : 0u);
        EXPECT_TRUE(table->column_words.empty());
        SharedState no_world;
        ScreenContext bare{*rig.game, rig.d, no_world};
        // Without a world the page returns false, unlike the missing record above.
        EXPECT_FALSE(st::manager_career_page(0, bare, rig.view));
    }
}

}  // namespace statistics_manager_career_test
}  // namespace qz
