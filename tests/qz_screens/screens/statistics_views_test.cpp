// The statistics dialog's view names and chart series, the page helpers' texts, the player rows
// and the line-up picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/statistics/lineup.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "qz_screens/screens/statistics/view_names.hpp"
#include "support/dialog_builder.hpp"
#include "support/page_cells.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace statistics_views_test {

namespace st = screens::statistics;

// Compares the statistics dialog's chart series, texts and rows with complete expected strings and
// vectors, so a change in order, spacing or rounding shows at once. The helper here makes a Game
// that holds texts and nothing else, and the tests rely on a text number they leave out coming
// back empty. views_world and ViewsPlayers write bytes and words at fixed record offsets into a
// WorldBuilder and then take the World from it, so those offsets must stay in step with the code
// that reads the records. The last two tests build their own Game, one with value rules and one
// with dialog 18.
Game views_game(std::map<std::uint16_t, std::string> texts) { return Game({}, {}, nullptr, std::move(texts), {}); }

TEST(StatisticsViews, TenHistoryEntriesGiveFiveFullSeriesAndAShorterSixth) {
    // Byte k of entry e holds 10 * e + k, so a value in a series tells which entry and which byte
    // it came from. The largest, 96, stays clear of the special 255.
    std::vector<statistics::ExtraSeven> entries(10);
    for (std::size_t e = 0; e < entries.size(); ++e) {
        for (std::size_t k = 0; k < 7; ++k) entries[e][k] = static_cast<std::uint8_t>(10 * e + k);
    }
    entries[0][5] = 255;  // left out of the sixth series
    // Byte 2 belongs to the third series, where 255 is an ordinary value: 255 * 3 / 2 = 382 in
    // whole numbers.
    entries[3][2] = 255;
    entries[4][0] = 1;    // 1.5 truncates to 1
    // The sixth name comes from text 3294, apart from the run that begins at 2528. Text 2529 is
    // missing on purpose: the second series must then have an empty name and still be there.
    const Game game = views_game({{2528, "a"}, {2530, "c"}, {3294, "f"}});
    const auto series = st::manager_chart_series(game, entries, 0, 6);
    ASSERT_EQ(series.size(), 6u);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(series[k].values.size(), 10u) << k;
    // The 255 of the first entry is skipped, not replaced by a zero, so positions in this series
    // no longer match the entry numbers: values[0] is entry 1, 15 * 3 / 2 = 22.
    EXPECT_EQ(series[5].values.size(), 9u);
    EXPECT_EQ(series[2].values[3], 382);
    EXPECT_EQ(series[0].values[4], 1);
    EXPECT_EQ(series[5].values[0], (10 + 5) * 3 / 2);  // the second entry's byte 5
    EXPECT_EQ(series[0].name, "a");
    EXPECT_EQ(series[1].name, "");
    EXPECT_EQ(series[5].name, "f");
    const std::vector<Rgb> colours = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {0, 0, 0}, {128, 128, 128}, {255, 255, 0}};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(series[k].colour, colours[k]) << k;
    // A part of the range, and the sixth series of an empty list.
    const auto part = st::manager_chart_series(game, entries, 2, 4);
    // The end of the range is exclusive: 2 to 4 gives series 2 and 3. Names go by the series
    // number, not by the position in the result, so the first one here is "c".
    ASSERT_EQ(part.size(), 2u);
    EXPECT_EQ(part[0].name, "c");
    const auto none = st::manager_chart_series(game, {}, 5, 9);
    // The end 9 is held to the six series, so only number 5 is left. It comes back even though
    // there are no entries to fill it.
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0].values.empty());
}

TEST(StatisticsViews, TripleSeriesReadTheirColumnsInTheTablesOrder) {
    // Series 0 reads the last column, series 1 the middle one and series 2 the first, while the
    // names run upwards from 2534. The 255 sits in the last column to show that this builder keeps
    // it: 382, then 6 * 3 / 2 = 9.
    const std::vector<statistics::ExtraTriple> entries = {{{1, 2, 255}}, {{4, 5, 6}}};
    const Game game = views_game({{2534, "x"}, {2535, "y"}, {2536, "z"}});
    const auto series = st::manager_chart_series_b(game, entries);
    ASSERT_EQ(series.size(), 3u);
    EXPECT_EQ(series[0], (st::ChartSeries{{382, 9}, "x", {255, 0, 0}}));
    EXPECT_EQ(series[1], (st::ChartSeries{{3, 7}, "y", {0, 0, 255}}));
    EXPECT_EQ(series[2], (st::ChartSeries{{1, 6}, "z", {0, 255, 0}}));
}

TEST(StatisticsViews, ViewNamesAndCategoryNames) {
    std::map<std::uint16_t, std::string> texts;
    for (std::uint16_t k = 0; k < 7; ++k) texts[2118 + k] = "s" + std::to_string(k);
    for (std::uint16_t k = 0; k < 6; ++k) texts[3522 + k] = "v" + std::to_string(k);
    texts[2000] = "Liga";
    texts[4718] = "Manager";
    const Game game = views_game(texts);
    // Both ends count here, unlike the ranges of the chart series: 2 to 2 is one name. Ends
    // outside the seven names are held to them, and a first past the last gives an empty list.
    EXPECT_EQ(st::view_names_2118(game, 2, 2), (std::vector<std::string>{"s2"}));
    EXPECT_EQ(st::view_names_2118(game, -3, 1), (std::vector<std::string>{"s0", "s1"}));
    EXPECT_EQ(st::view_names_2118(game, 5, 40), (std::vector<std::string>{"s5", "s6"}));
    EXPECT_TRUE(st::view_names_2118(game, 3, 2).empty());
    EXPECT_EQ(st::view_names_3522(game, 0, 6).back(), "v5");
    EXPECT_EQ(st::view_names_3522(game, 0, 6).size(), 6u);
    // Categories have no common run of text numbers: the first is text 2000, the eighth 4718.
    const std::size_t categories[] = {0, 7};
    EXPECT_EQ(st::category_names(game, categories), (std::vector<std::string>{"Liga", "Manager"}));
    // Collects the positions of the lists that are not empty. The end is exclusive, as the second
    // call shows: list 4 has an entry, yet 1 to 4 gives only 2.
    const std::vector<std::vector<std::size_t>> lists = {{1}, {}, {0, 2}, {}, {5}};
    EXPECT_EQ(st::collect_indices(lists, 0, 5), (std::vector<std::size_t>{0, 2, 4}));
    EXPECT_EQ(st::collect_indices(lists, 1, 4), (std::vector<std::size_t>{2}));
    // An empty column is skipped, but a value the predicate accepts ends the walk: 99 stops it, so
    // the 3 behind it is never taken.
    const std::optional<int> columns[] = {1, std::nullopt, 2, 99, 3};
    EXPECT_EQ(st::collect_columns_a<int>(columns, [](int v) { return v == 99; }), (std::vector<int>{1, 2}));
}

TEST(StatisticsViewsDeathTest, ACategoryPastTheLastEndsTheProgram) {
    const Game game = views_game({});
    // The last valid category is 7. An index past it must end the program with this message and
    // not give an empty name.
    const std::size_t categories[] = {8};
    EXPECT_DEATH(st::category_names(game, categories), "a statistics category");
}

// Country 3 is the main country with ten clubs from Team record 20.
World views_world(testkit::WorldBuilder b = {}) {
    // The country number 3 is also the index into the country tables: the byte table at 1654 moves
    // on by 3, the word tables at 718 and 952 by 2 * 3.
    testkit::put_i16(b.globals, 40, 3);
    testkit::put_u8(b.countries, 1654 + 3, 1);
    testkit::put_i16(b.countries, 718 + 2 * 3, 10);
    // A club's record is this first record plus the club number, so club 2 is Team record 22. A
    // test that prepares a club's bytes has to use the same sum.
    testkit::put_i16(b.countries, 952 + 2 * 3, 20);
    for (int k = 0; k < 10; ++k) {
        testkit::put_u8(b.teams[20 + k], 269, 3);
        testkit::put_text(b.teams[20 + k], 0, "Verein " + std::to_string(k));
    }
    return b.world();
}

TEST(StatisticsViews, ClubNamesStopAtTheFirstClubWithoutAName) {
    const World world = views_world();
    const Game game = views_game({});
    const std::string first = game.club_name(3, 1, &world);
    const std::string second = game.club_name(3, 2, &world);
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(game.club_name(9, 0, &world).empty());  // no such country
    // The club without a name stands between two good ones, so the result shows that the walk ends
    // there and does not just skip it.
    const std::vector<std::pair<std::uint8_t, std::uint16_t>> clubs = {{3, 1}, {9, 0}, {3, 2}};
    EXPECT_EQ(st::collect_club_names(game, world, clubs, std::nullopt), (std::vector<std::string>{first}));
    // The club given last is passed over. Here {3, 1} is skipped and the nameless club then ends
    // the walk, so nothing is left.
    EXPECT_TRUE(st::collect_club_names(game, world, clubs, std::pair<std::uint8_t, std::uint16_t>{3, 1}).empty());
    const std::vector<std::pair<std::uint8_t, std::uint16_t>> two = {{3, 1}, {3, 2}};
    // Being passed over does not end the walk: the club behind it still comes through.
    EXPECT_EQ(st::collect_club_names(game, world, two, std::pair<std::uint8_t, std::uint16_t>{3, 1}),
              (std::vector<std::string>{second}));
}

TEST(StatisticsViews, PlaceholdersAreFilledInTurn) {
    const std::vector<std::string> three = {"A", "B", "C"};
    // %d and %s are treated alike, each taking the next text whatever its letter; the spare "C" is
    // ignored.
    EXPECT_EQ(st::fill_placeholders("x %d y %s z", three), "x A y B z");
    // With one text for two places, the second placeholder stays in the result as it is.
    EXPECT_EQ(st::fill_placeholders("x %d y %s z", std::span(three).first(1)), "x A y %s z");
    EXPECT_EQ(st::fill_placeholders("no places", three), "no places");
    EXPECT_EQ(st::fill_placeholders("%s%s", three), "AB");
    // Text that has been filled in is not searched again, so the inserted "%d" survives and "5"
    // goes to the template's own %d. The doubled percent sign is not reduced to one.
    EXPECT_EQ(st::fill_placeholders("%s is %d%%", std::vector<std::string>{"%d", "5"}), "%d is 5%%");
}

TEST(StatisticsViews, TextWithNumberCutsAtTheFirst1000) {
    EXPECT_EQ(st::text_with_number("Zuschauer", 100), "Zuschauer100");
    // Everything from the first 1000 on is dropped, the words behind it included, and the number
    // is put in its place. A text without 1000 simply gets the number at its end.
    EXPECT_EQ(st::text_with_number("in 1000 Fans 1000", -5), "in -5");
    EXPECT_EQ(st::text_with_number("", 0), "0");
}

TEST(StatisticsViews, ClubText1058CarriesTheClubsByte) {
    testkit::WorldBuilder b;
    // Set before views_world runs: it takes the builder by value and adds its own bytes, none of
    // which touch 274.
    testkit::put_u8(b.teams[22], 274, 200);
    const World world = views_world(b);
    // The text holds a backslash and a t as two characters, which must come out as one tab. Only
    // the first %1 is replaced and %2 becomes a full stop; the second %1 remains.
    const Game game = views_game({{1058, "%1\\t%2 Platz %1"}});
    EXPECT_EQ(st::club_text_1058(world, game, 3, 2), "200\t. Platz %1");
    // Club 40 is past the country's ten clubs and gives the number 0, while a missing text gives
    // an empty result.
    EXPECT_EQ(st::club_text_1058(world, game, 3, 40), "0\t. Platz %1");
    EXPECT_EQ(st::club_text_1058(world, views_game({}), 3, 2), "");
}

// Player 5: first name "Hans", surname "Meier", category 3, traits bits 0 and 2.
struct ViewsPlayers {
    testkit::WorldBuilder b;
    World world;
    ViewsPlayers(std::uint8_t bits_593, std::uint16_t asking_price) {
        // Words 414 and 416 of the player are indices into this list, 1 for the first name and 2
        // for the surname.
        b.names = {"", "Hans", "Meier"};
        Player& p = b.players[5];
        testkit::put_u16(p, 414, 1);
        testkit::put_u16(p, 416, 2);
        testkit::put_u8(p, 508, 3);
        testkit::put_u8(p, 593, bits_593);
        testkit::put_u32(p, 424, 0x5);
        testkit::put_u16(p, 310, asking_price);
        testkit::put_u16(p, 304, 12);
        testkit::put_u16(p, 306, 7);
        // The World is taken after all writes to the builder. Later changes have to go to world,
        // as the contract value test does, because that is what the rows read.
        world = b.world();
    }
};

TEST(StatisticsViews, PlayerRowsCells) {
    const Game game = views_game({{1029, "keiner"}, {700, "schnell"}, {702, "hart"}});
    // Bit n of the trait word picks entry n of this list. Bits 0 and 2 are set, so 700 and 702 are
    // shown and 701 needs no text.
    const std::uint16_t traits[] = {700, 701, 702};
    const ViewsPlayers plain(0, 0);
    const st::PlayerRowContext context{plain.world, game, traits, {}, {}};
    const Player& p = plain.world.players[5];
    const std::string head = "Hans Meier\t" + screens::hub::position_text(game, static_cast<std::uint8_t>(p.position())) + "\t3";
    EXPECT_EQ(st::player_name_cells(context, 5)->text, head + "\tschnell, hart");
    const std::string tail = "\t" + st::float_text(p.season_average() / 10.0, 1) + "\t" + std::string(p.form_trend());
    // An asking price of 0 shows text 1029 in place of an amount.
    EXPECT_EQ(st::player_row_cells(context, 5)->text, head + "\t" + std::to_string(p.form_grade()) + "\t" +
                                                          money_text(game, 0) + "\tkeiner" + tail);
    // The second kind of row scales the words 304 and 306 differently: 12 * 1000 = 12000 and 7 *
    // 100 = 700.
    EXPECT_EQ(st::player_row_cells_b(context, 5)->text, head + "\t" + std::to_string(p.form_grade()) + "\t" +
                                                            money_text(game, 12000) + "\t" + money_text(game, 700) + tail);
    EXPECT_EQ(st::player_name_cells(context, 5)->text_colour, (Rgb{0, 0, 0}));

    // Bit 0x40 of byte 593 makes one cell a bare question mark. The price word counts in ten
    // thousands, so 3 stands for 30000.
    const ViewsPlayers flagged(0x40, 3);
    const st::PlayerRowContext flagged_context{flagged.world, game, traits, {}, {}};
    const std::string row = st::player_row_cells(flagged_context, 5)->text;
    EXPECT_NE(row.find("\t?\t"), std::string::npos);
    EXPECT_NE(row.find(money_text(game, 30000)), std::string::npos);
    // Player 0 and ids past the slots give no row.
    for (const std::size_t id : {std::size_t{0}, plain.world.players.size(), std::size_t{65535}}) {
        const auto player = static_cast<std::uint16_t>(id);
        EXPECT_FALSE(st::player_name_cells(context, player));
        EXPECT_FALSE(st::player_row_cells(context, player));
        EXPECT_FALSE(st::player_row_cells_b(context, player));
    }
}

TEST(StatisticsViews, ThePlayerValueCellShowsHisContractValue) {
    // Strength 11 is worth 1,000,000 a month with every other factor 1; one year left in
    // February (7 months by the table) gives 1,000,000 x 7 x 10 / 12 / 5 x 4 = 4,666,664. Bit 7 of
    // byte 591 leaves the cell at 0. Money shows as its millions and ten thousands.
    auto base = std::make_shared<BaseData>();
    ValueRules& rules = base->rules.value;
    // The tables are just long enough for the indices used, and neutral except where the sum needs
    // a value: factors of 1, bonuses of 0. A read from a wrong month would find 0 months and show
    // up as a wrong amount.
    rules.strength_values.assign(14, 1.0);
    rules.strength_values[11] = 120.0;
    rules.position_factors.assign(11, 1.0);
    rules.field_ability_bonuses.assign(16, 0);
    rules.goalkeeper_ability_bonuses.assign(9, 0);
    rules.trait_bonuses_a.assign(16, 0);
    rules.trait_bonuses_b.assign(16, 0);
    rules.year_weights = {10, 9, 8, 7, 6, 5};
    rules.months.assign(13, 0);
    rules.months[2] = 7;
    const Game game({}, {}, base, {{1029, "keiner"}, {2155, "%c %d Mio %d"}, {2157, "%c %d DM"}}, {});
    // Whole-number division cuts at each step: 70,000,000 / 12 = 5,833,333, then / 5 = 1,166,666,
    // then x 4 = 4,666,664. Of the 666,664 below the millions, 66 ten thousands are shown.
    for (const auto& [flags_591, value] : std::vector<std::pair<std::uint8_t, std::string>>{{0, "4 Mio 66"}, {0x80, "0 DM"}}) {
        ViewsPlayers players(0, 0);
        Player& p = players.world.players[5];
        // Replaces the 3 that ViewsPlayers wrote, so that strength 11 finds the one entry of the
        // table that differs from 1.
        testkit::put_u8(p, 508, 11);
        testkit::put_u8(p, 509, 10);
        testkit::put_u8(p, 514, 9);
        testkit::put_u8(p, 591, flags_591);
        testkit::put_u8(p, 328, 1);  // born on 1 January 1972: 28
        testkit::put_u8(p, 329, 1);
        testkit::put_u16(p, 330, 1972);
        testkit::put_u16(p, 412, 5);  // not the star of his position
        testkit::put_u16(p, 316, 2001);
        testkit::put_u16(players.world.globals, 66, 2000);
        const st::PlayerRowContext context{players.world, game, {}, {}, Date{2000, 2, 15}};
        const auto row = st::player_row_cells(context, 5);
        ASSERT_TRUE(row);
        // Cell 4 follows the name, the position, the category and the form grade.
        EXPECT_EQ(testkit::tab_cells(row->text).at(4), value) << int{flags_591};
    }
}

rch::DialogMap views_dialogs(bool with_table) {
    using K = rch::ControlKind;
    rch::DialogMap map;
    auto builder = testkit::DialogBuilder("Statistik").control(K::TabText{}, {162, 34, 639, 52}, 1292);
    if (with_table) builder.control(K::List{}, {162, 54, 639, 420}, 1285);
    map[18] = builder.build();
    if (with_table) {
        // The patch works on the dialog inside the map, so dialog 18 has to be stored there first.
        // The variant without a list stays unpatched and serves as the dialog that has no table.
        const std::uint16_t bar[] = {0};
        st::patch_dialog_18(map, bar);
    }
    return map;
}

TEST(StatisticsViews, LineupPagePlacesNamesAndClubs) {
    const ViewsPlayers players(0, 0);
    SharedState state;
    state.world = players.world;
    const rch::DialogMap dialogs = views_dialogs(true);
    const DialogTemplate& d = dialogs.at(18);
    const Game game({}, dialogs, nullptr, {{2975, "Elf der Saison"}}, {});
    View view = View::make(d, 18);
    auto* table = screen::control_state<widget::Table>(d, view, st::kTableId);
    ASSERT_NE(table, nullptr);
    // A row left over from another view, to show that the page clears the table before it draws.
    table->rows.push_back({});
    ScreenContext context{game, d, state};
    // Places not set here stay zero, and player 0 means an empty place. The index in the array
    // decides the position in the picture, so 0 and 9 land far apart.
    std::array<st::LineupPlace, 11> places{};
    places[0] = {5, 1, 1, 3, 0};
    places[9] = {5, 2, 0, 7, 0};
    places[4] = {static_cast<std::uint16_t>(players.world.players.size()), 1, 0, 0, 0};  // past the slots: empty
    ASSERT_TRUE(st::lineup_page(context, view, 2975, 3, places));
    EXPECT_EQ(screen::control_state<widget::TabText>(d, view, 1292)->text, "Elf der Saison");
    EXPECT_TRUE(table->rows.empty());
    EXPECT_TRUE(std::holds_alternative<widget::BarChart>(table->layout));
    EXPECT_EQ(table->width, 456);
    EXPECT_EQ(table->centre_limit, -1);
    // No base data, so no crests: a name and a club per filled place.
    ASSERT_EQ(table->primitives.size(), 4u);
    // std::get throws if a primitive is not a label, so these checks also cover the kind of each
    // primitive.
    const auto label = [&](std::size_t i) { return std::get<widget::chart::Label>(table->primitives[i]); };
    EXPECT_EQ(label(0).text, "Hans Meier (3)");
    EXPECT_EQ(std::pair(label(0).x, label(0).y), std::pair(196, 307));
    EXPECT_EQ(label(1).text, game.club_name(3, 1, &*state.world));
    // The club stands 15 below the name at the same x: 307 and 322.
    EXPECT_EQ(std::pair(label(1).x, label(1).y), std::pair(196, 322));
    // Place 9 has 0 as its third value, and its name carries no number in brackets; the 7 appears
    // nowhere.
    EXPECT_EQ(label(2).text, "Hans Meier");
    EXPECT_EQ(std::pair(label(2).x, label(2).y), std::pair(102, 2));

    const rch::DialogMap bare = views_dialogs(false);
    View bare_view = View::make(bare.at(18), 18);
    ScreenContext bare_context{game, bare.at(18), state};
    EXPECT_FALSE(st::lineup_page(bare_context, bare_view, 2975, 3, places));
    // Without a world the page reports failure, even though the dialog has its table.
    SharedState empty;
    ScreenContext no_world{game, d, empty};
    EXPECT_FALSE(st::lineup_page(no_world, view, 2975, 3, places));
}

}  // namespace statistics_views_test
}  // namespace qz
