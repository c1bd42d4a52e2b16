// The record and country lists of the statistics dialog on a small world: the remarkable matches,
// the biggest transfers, a country's past seasons, its two player lists, its ranked clubs and its
// players with a mark, through the registry's screen and on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/record_pages.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "support/dialog_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"
#include "support/page_cells.hpp"

namespace qz {
namespace statistics_record_pages_test {

namespace st = screens::statistics;
using testkit::kStatsFurther;
using testkit::kStatsMain;

// Text colours the assertions compare: red where a list marks the human's own club, black for the
// other rows.
constexpr Rgb kRecordTestRed{255, 0, 0};
constexpr Rgb kRecordTestBlack{0, 0, 0};

// The titles differ from page to page, so a header comparison shows which page was built. The
// share row's format takes two numbers and writes %% as a plain percent sign, giving "Quote: 33.3%
// (33.3%)".
const std::map<std::uint16_t, std::string> kRecordPagesTexts = {
    {3019, "Spiele"},     {3018, "Spiele mit Rueckspiel"}, {3025, "Transfers"}, {3028, "Herbstmeister"},
    {3698, "Quote: %.1f%% (%.1f%%)"}, {3016, "Spieler mit Vereinen"}, {3015, "Spieler"},
    {3026, "Meister"},    {3024, "Noten"},                 {1890, "n.V."},      {1889, "i.E."},
    {2000, "Kategorie"}};

// The page kinds of category 4 these pages take, ascending.
constexpr std::array<std::uint16_t, 7> kRecordPagesKinds = {20, 24, 27, 28, 37, 38, 39};

// The statistics world (main country 3 in slot 0, further country 7 in slot 1, the human's club
// 1 of country 3) with an entry in every list these pages read.
struct RecordPagesRig {
    std::shared_ptr<BaseData> base = std::make_shared<BaseData>();
    rch::DialogMap dialogs;
    const DialogTemplate* d = nullptr;
    std::unique_ptr<Game> game;
    SharedState state;
    testkit::WorldBuilder b;
    View view;

    // The builder is filled here but the world is not made yet, so a test can still change the
    // statistics block through stats() before it calls finish().
    RecordPagesRig() : b(testkit::statistics_world_builder(5, 18, 1)) {
        using K = rch::ControlKind;
        dialogs[18] = testkit::DialogBuilder("Statistik")
                          .control(K::Combo{}, {10, 10, 150, 30}, 1283)
                          .control(K::List{}, {10, 40, 150, 400}, 1284)
                          .control(K::Spin{}, {200, 10, 400, 30}, 6319)
                          .control(K::Text{}, {410, 10, 600, 30}, 4780)
                          .control(K::TabText{}, {162, 34, 639, 52}, 1292)
                          .control(K::List{}, {162, 54, 639, 420}, 1285)
                          .build();
        const std::uint16_t bar[] = {0, 32};
        // The patch has to run before the pointer and the view are taken below, because the view's
        // control states are laid out from the dialog as it stands at that moment.
        st::patch_dialog_18(dialogs, bar);
        d = &dialogs.at(18);
        view = View::make(*d, 18);
        CountryData country;
        country.nation_id = static_cast<std::uint16_t>(kStatsMain.country);
        base->data_files.countries.at(0) = std::move(country);
        for (const std::uint16_t kind : kRecordPagesKinds) {
            // Each topic packs its page kind into the upper half of the last word: kind 20 gives
            // text id 3020 and the word 0x140002. The topics go in by ascending kind, so row n of
            // the topic list is entry n of kRecordPagesKinds.
            base->rules.statistics.groups[4].push_back({0x8000u, 3000u + kind, 2u | (std::uint32_t{kind} << 16)});
        }
        game = std::make_unique<Game>(std::filesystem::path{}, dialogs, base, kRecordPagesTexts,
                                      std::map<std::uint16_t, std::string>{});
        state.game.emplace();
        HumanManager human;
        human.has_club = 1;
        // This is the country's slot, 0, while the entries written below name the same country by
        // its number, 3.
        human.country = 0;
        human.club = 1;
        state.game->humans.push_back(human);

        // A reference into the builder's block: the offsets below are byte positions in it, and
        // the multi-byte numbers are little-endian.
        auto& s = stats();
        // A final of the human's club (list 0) and one of others.
        testkit::put_match_entry(s, 60560, {1999, 3, 1, 7, 4, 2, 1, 0x40});
        // Match entries are 16 bytes apart. The later season is stored second on purpose, so a
        // page that kept the stored order would fail the newest-first test.
        testkit::put_match_entry(s, 60560 + 16, {2004, 7, 5, 7, 6, 0, 3, 0});
        testkit::put_transfer(s, 0, 1, 2, 250, 0, 9);
        // Three leaders of the main country, one of whom became champion.
        for (int j = 0; j < 3; ++j) {
            // Autumn leaders, 12 bytes each: clubs 1, 2 and 3 for 2001, 2002 and 2003, all with 40
            // points and 50:20 goals.
            testkit::put_season_club(s, 53160 + 12 * static_cast<std::size_t>(j),
                                     {static_cast<std::int16_t>(2001 + j), 3, static_cast<std::int16_t>(j + 1), 40, 50, 20});
            // The champions of the same three seasons: club 1 in 2001, then club 9 twice. Only
            // 2001 matches its leader, which makes the share one in three.
            testkit::put_season_club(s, 51960 + 12 * static_cast<std::size_t>(j),
                                     {static_cast<std::int16_t>(2001 + j), 3, static_cast<std::int16_t>(j == 0 ? 1 : 9), 60, 70, 10});
        }
        // A player with a club, one without, one with a mark (the main country's lists).
        s[50360 + 8] = 1;
        // With the byte before it, this gives the player both club 1, the human's, and the star in
        // the mark column.
        s[50360 + 9] = 1;
        le::put_u16(&s[50360], 1);
        le::put_u16(&s[50360 + 10], 12);
        le::put_u16(&s[62160], 1);
        le::put_u16(&s[62160 + 10], 4);
        s[63560] = 1;
        // The mark itself, which the page shows in its third cell.
        s[63560 + 8] = 7;
        // Club 2 of the main country won the league once.
        le::put_u16(&s[65960 + 4], 1);
    }

    std::vector<std::uint8_t>& stats() { return testkit::builder_block(b, testkit::statistics_block_name()); }
    // Call this after the last change to the block and before building a page. The global is
    // written into the finished world, so it must follow the assignment that replaces that world.
    void finish() {
        state.world = b.world();
        state.world->globals.put_at<records::U16>(5278, 1, "offer_every_topic");
    }
    // Runs one page function without the screen around it, on a fresh state in which only the
    // selection is set. The view is kept between calls, so a second build shows whether the page
    // replaces the earlier rows and title. The result is the page's own: false when there is no
    // world.
    template <class Page>
    bool build(Page page, std::size_t selection) {
        st::StatisticsState s;
        s.selection = selection;
        ScreenContext context{*game, *d, state};
        return page(s, context, view);
    }
    // The reference leads into the view's state for the table, so check the rows of one page
    // before building the next.
    const widget::Table& table() const { return *screen::control_state<widget::Table>(*d, view, st::kTableId); }
    std::string header() const { return view.states[*screen::control_index(*d, 1292)].as<widget::TabText>()->text; }
};

// Finds the screen by dialog number 18 and moves it out of the local registry, so that it outlives
// the registry's destruction on return. Gives null when no entry lists the dialog.
std::unique_ptr<DialogScreen> record_pages_registry_screen() {
    auto registry = registry::screen_registry();
    const auto it = std::find_if(registry.begin(), registry.end(), [](const RegisteredScreen& r) {
        return std::find(r.dialogs.begin(), r.dialogs.end(), 18) != r.dialogs.end();
    });
    if (it == registry.end()) return nullptr;
    return std::move(it->screen);
}

TEST(StatisticsRecordPages, TheRegistryScreenBuildsEveryRecordRouteAndNotTheEmptyPage) {
    RecordPagesRig rig;
    rig.finish();
    const auto owned = record_pages_registry_screen();
    // The cast gives null both for a missing screen and for one of another type, so the single
    // assertion below covers both cases.
    auto* screen = dynamic_cast<st::StatisticsScreen*>(owned.get());
    ASSERT_NE(screen, nullptr);
    ScreenContext context{*rig.game, *rig.d, rig.state};
    // Opening comes first: the category list and the view's controls are read and driven only
    // afterwards.
    screen->open(context, rig.view, args::Plain{});
    const auto index = [&](std::uint16_t id) { return *screen::control_index(*rig.d, id); };
    const std::map<std::uint16_t, std::string> headers = {{20, "Spiele"},  {24, "Spieler mit Vereinen"},
                                                          {27, "Spieler"}, {28, "Noten"},
                                                          {37, "Herbstmeister"}, {38, "Meister"},
                                                          {39, "Transfers"}};
    const auto& categories = screen->state().categories;
    // The combo's row is the place of category 4 within the offered categories, which need not be
    // 4, so it is looked up rather than assumed.
    const auto item = std::find(categories.begin(), categories.end(), std::size_t{4});
    ASSERT_NE(item, categories.end());
    const auto position = static_cast<std::size_t>(item - categories.begin());
    // The event is handed straight to the screen, so the test sets the combo's selection itself to
    // keep the control and the event in agreement.
    rig.view.states[index(1283)].as<widget::Combo>()->selected = position;
    screen->event(context, rig.view, ev::Row{index(1283), position}, false);
    for (std::size_t row = 0; row < kRecordPagesKinds.size(); ++row) {
        screen->event(context, rig.view, ev::Row{index(1284), row}, false);
        ASSERT_NE(screen->state().shown_topic(), nullptr);
        const std::uint16_t kind = kRecordPagesKinds[row];
        EXPECT_EQ(screen->state().shown_topic()->page_kind, kind);
        const UiEvent body = ev::ControlClick{index(st::kTableId)};
        // A click on the table must not be among the view's disabled events; with the title and
        // the rows below, this tells a built record page from the empty one.
        EXPECT_EQ(std::find(rig.view.disabled.begin(), rig.view.disabled.end(), body), rig.view.disabled.end()) << kind;
        EXPECT_EQ(rig.header(), headers.at(kind)) << kind;
        // Holds for all seven kinds because the rig puts at least one entry into the list behind
        // each page.
        EXPECT_FALSE(rig.table().rows.empty()) << kind;
    }
}

TEST(StatisticsRecordPages, MatchRecordsListNewestFirstAndTheFourthListIsEmpty) {
    RecordPagesRig rig;
    rig.finish();
    // The selection is the number of the match list, counted from 0; both of the rig's matches are
    // in list 0.
    ASSERT_TRUE(rig.build(st::match_records_page, 0));
    EXPECT_EQ(rig.header(), "Spiele");
    const widget::Table& t = rig.table();
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.column_words.size(), 8u);
    const auto newest = testkit::tab_cells(t.rows[0].text);
    ASSERT_EQ(newest.size(), 8u);
    EXPECT_EQ(newest[0], "2004/05");
    // The score takes three cells, with the colon in a cell of its own.
    EXPECT_EQ(newest[4] + newest[5] + newest[6], "0:3");
    // An entry without flags keeps the last cell as a single space, not as empty text.
    EXPECT_EQ(newest[7], " ");
    EXPECT_EQ(t.rows[0].text_colour, kRecordTestBlack);
    const auto oldest = testkit::tab_cells(t.rows[1].text);
    EXPECT_EQ(oldest[0], "1999/2000");
    EXPECT_EQ(oldest[2], "-");
    // The flag 0x40 of the 1999 entry selects text 1890 for the last cell.
    EXPECT_EQ(oldest[7], "n.V.");
    // Club 1 of country 3 played in this match, so the row is marked as the human's.
    EXPECT_EQ(t.rows[1].text_colour, kRecordTestRed);

    ASSERT_TRUE(rig.build(st::match_records_page, 3));
    EXPECT_EQ(rig.header(), "Spiele mit Rueckspiel");
    // List 3 has its own title and three more columns than the eight of list 0.
    EXPECT_EQ(rig.table().column_words.size(), 11u);
    // Lists 4 and 9 still build successfully, with the plain title and no rows; a false result is
    // kept for the missing world below.
    for (const std::size_t list : {4u, 9u}) {
        ASSERT_TRUE(rig.build(st::match_records_page, list));
        EXPECT_EQ(rig.header(), "Spiele") << list;
        EXPECT_TRUE(rig.table().rows.empty()) << list;
    }
    rig.state.world.reset();
    EXPECT_FALSE(rig.build(st::match_records_page, 0));
}

TEST(StatisticsRecordPages, TransferFeesInMillionsThousandsOrZero) {
    struct Case {
        std::uint32_t fee;
        const char* text;
    };
    // Fees count in units of 10,000: 250 is 2.50 million, 25 is 250.000, and 105 checks that the
    // zero in 1.05 is kept. A fee of 0 still gives a row, so the fee does not decide whether an
    // entry is used.
    for (const Case& c : {Case{250, "2.50 Mio"}, Case{105, "1.05 Mio"}, Case{25, "250.000"}, Case{0, "0"}}) {
        RecordPagesRig rig;
        // Overwrites the transfer the rig already put into slot 0; slot 1 stays unused.
        testkit::put_transfer(rig.stats(), 0, 1, 2, c.fee, 0, 9);
        // A used entry after an unused one: counted as the second row.
        testkit::put_transfer(rig.stats(), 2, 3, 4, c.fee, 11, 8);
        rig.finish();
        ASSERT_TRUE(rig.build(st::top_transfers_page, 0));
        EXPECT_EQ(rig.header(), "Transfers");
        const widget::Table& t = rig.table();
        ASSERT_EQ(t.rows.size(), 2u);
        const auto cells = testkit::tab_cells(t.rows[0].text);
        ASSERT_EQ(cells.size(), 7u);
        EXPECT_EQ(cells[4], c.text) << c.fee;
        const auto second = testkit::tab_cells(t.rows[1].text);
        EXPECT_EQ(second[0], "2.");
        EXPECT_EQ(second[2], "");  // position 11 names no position
        // The shifts bind tighter than the bars, so the word holds 155 in its low bits, bit 15 set
        // and 50 in its upper half.
        EXPECT_EQ(t.column_words[4], 155u | 1u << 15 | 50u << 16);
    }
}

TEST(StatisticsRecordPages, TheSeasonListEndsWithTheShareOfLeadersWhoBecameChampion) {
    RecordPagesRig rig;
    rig.finish();
    ASSERT_TRUE(rig.build(st::season_list_page, 0));
    EXPECT_EQ(rig.header(), "Herbstmeister");
    const widget::Table& t = rig.table();
    // Three seasons and the share row after them.
    ASSERT_EQ(t.rows.size(), 4u);
    const auto newest = testkit::tab_cells(t.rows[0].text);
    ASSERT_EQ(newest.size(), 7u);
    EXPECT_EQ(newest[0], "2003/04");
    // Points, goal difference and goals: 50 scored less 20 conceded gives the 30 in the middle.
    EXPECT_EQ(newest[2] + "|" + newest[3] + "|" + newest[4] + newest[5] + newest[6], "40|30|50:20");
    // The human's club led in 2001.
    EXPECT_EQ(t.rows[2].text_colour, kRecordTestRed);
    EXPECT_EQ(t.rows[0].text_colour, kRecordTestBlack);
    EXPECT_EQ(t.rows[3].text, "Quote: 33.3% (33.3%)");
    // The share row is one text without tabs, so it brings its own single column word in place of
    // the table's seven-cell layout.
    EXPECT_EQ(t.rows[3].column_words, (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(t.rows[3].text_colour, kRecordTestBlack);

    // The further country has no season: no share row.
    ASSERT_TRUE(rig.build(st::season_list_page, 1));
    EXPECT_TRUE(rig.table().rows.empty());
}

TEST(StatisticsRecordPages, ACountryChoicePastTheFurtherCountriesIsTheMainCountry) {
    // One further country: choices 0 and 2..9 are the main country, 1 the further one.
    RecordPagesRig rig;
    rig.finish();
    for (const std::size_t selection : {0u, 2u, 3u, 4u, 5u, 9u}) {
        ASSERT_TRUE(rig.build(st::season_list_page, selection));
        // The row counts identify the country: three seasons and a share row, and below one club
        // with a title, can only come from the main country, as the further one has no entries
        // here.
        EXPECT_EQ(rig.table().rows.size(), 4u) << selection;
        ASSERT_TRUE(rig.build(st::country_clubs_page, selection));
        EXPECT_EQ(rig.table().rows.size(), 1u) << selection;
    }
    ASSERT_TRUE(rig.build(st::season_list_page, 1));
    EXPECT_TRUE(rig.table().rows.empty());
    // A count of further countries past the four the save keeps: a choice past the fourth is
    // still the main country, not an entry beyond the table.
    rig.state.world->globals.put_at<records::I16>(38, 6, "record_pages_test");
    // With the count at 6, both choices would pass a check against the count alone; only the limit
    // of four entries sends them back to the main country.
    for (const std::size_t selection : {5u, 6u}) {
        ASSERT_TRUE(rig.build(st::season_list_page, selection));
        EXPECT_EQ(rig.table().rows.size(), 4u) << selection;
    }
}

TEST(StatisticsRecordPages, ThePlayerListsWithAndWithoutClubs) {
    RecordPagesRig rig;
    rig.finish();
    // The page takes a fourth argument for the list wanted, so a lambda fixes it to fit the three
    // that build() passes.
    ASSERT_TRUE(rig.build([](st::StatisticsState& s, ScreenContext& c, View& v) {
        return st::country_player_list_page(s, c, v, true);
    }, 0));
    EXPECT_EQ(rig.header(), "Spieler mit Vereinen");
    ASSERT_EQ(rig.table().rows.size(), 1u);
    const auto with = testkit::tab_cells(rig.table().rows[0].text);
    ASSERT_EQ(with.size(), 7u);
    EXPECT_EQ(with[0], "1.");
    EXPECT_EQ(with[3], "*");
    // The number stored at byte 10 of the entry lands in the sixth cell here; in the list without
    // clubs the same field comes third.
    EXPECT_EQ(with[5], "12");
    // The player plays for the human's club.
    EXPECT_EQ(rig.table().rows[0].text_colour, kRecordTestRed);

    ASSERT_TRUE(rig.build([](st::StatisticsState& s, ScreenContext& c, View& v) {
        return st::country_player_list_page(s, c, v, false);
    }, 0));
    EXPECT_EQ(rig.header(), "Spieler");
    ASSERT_EQ(rig.table().rows.size(), 1u);
    const auto without = testkit::tab_cells(rig.table().rows[0].text);
    ASSERT_EQ(without.size(), 6u);
    EXPECT_EQ(without[2], "4");
    // The row ends with a tab, which yields an empty sixth cell although the table has five column
    // words.
    EXPECT_EQ(without[5], "");
    EXPECT_EQ(rig.table().column_words.size(), 5u);

    ASSERT_TRUE(rig.build(st::country_player_marks_page, 0));
    EXPECT_EQ(rig.header(), "Noten");
    ASSERT_EQ(rig.table().rows.size(), 1u);
    const auto marks = testkit::tab_cells(rig.table().rows[0].text);
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[2], "7");
    EXPECT_EQ(marks[3], " ");
}

TEST(StatisticsRecordPages, RankedClubsByChampionshipsThenTheFurtherCounts) {
    RecordPagesRig rig;
    auto& s = rig.stats();
    // Clubs 0..3: A = 3, 1, 3, 0 and B = 0, 5, 2, 9; club 4 has a negative A.
    const std::array<std::int16_t, 5> a = {3, 1, 3, 0, -2};
    const std::array<std::int16_t, 5> bs = {0, 5, 2, 9, 7};
    for (std::size_t k = 0; k < a.size(); ++k) {
        // The cast keeps the bit pattern, so -2 is stored as 65534 and has to be read back as a
        // signed number. The loop also replaces the title the rig gave club 2.
        le::put_u16(&s[65960 + 2 * k], static_cast<std::uint16_t>(a[k]));
        le::put_u16(&s[67040 + 2 * k], static_cast<std::uint16_t>(bs[k]));
    }
    rig.finish();
    ASSERT_TRUE(rig.build(st::country_clubs_page, 0));
    EXPECT_EQ(rig.header(), "Meister");
    const widget::Table& t = rig.table();
    ASSERT_EQ(t.rows.size(), 3u);
    const auto& world = *rig.state.world;
    const auto name = [&](std::int16_t club) { return rig.game->club_name(3, club, &world); };
    // The last count is 0 in each row because nothing was written for it.
    const std::array<std::string, 3> expected = {"1.\t" + name(2) + "\t3\t2\t0", "2.\t" + name(0) + "\t3\t0\t0",
                                                 "3.\t" + name(1) + "\t1\t5\t0"};
    for (std::size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(t.rows[r].text, expected[r]) << r;
        // The third row is the human's club 1 and is black too: this list does not mark the own
        // club.
        EXPECT_EQ(t.rows[r].text_colour, kRecordTestBlack);
    }
}

}  // namespace statistics_record_pages_test
}  // namespace qz
