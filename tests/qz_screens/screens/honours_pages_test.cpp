// The honours pages that the personal page opens, each over its dialog made here and a small
// world or game folder of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <fmt/format.h>

#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <memory>

#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/honours/abilities.hpp"
#include "qz_screens/screens/honours/beliebtheit.hpp"
#include "qz_screens/screens/honours/confidence.hpp"
#include "qz_screens/screens/honours/pay.hpp"
#include "qz_screens/screens/honours/privates.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/honours/scores.hpp"
#include "qz_screens/screens/honours/season_records.hpp"
#include "qz_screens/screens/honours/trainer_erfolge.hpp"
#include "qz_screens/screens/honours/vergleich.hpp"
#include "support/stats_store.hpp"
#include "support/cpu_time.hpp"
#include "support/honours_page_dialogs.hpp"
#include "support/installation/honours_pages.hpp"
#include "support/scratch.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace honours_pages_test {

namespace scores = screens::honours::scores;
namespace career = screens::honours::trainer_erfolge;
namespace confidence = screens::honours::confidence;
namespace popularity = screens::honours::beliebtheit;
namespace pay = screens::honours::pay;
namespace abilities = screens::honours::abilities;
namespace season_records = screens::honours::season_records;
namespace vergleich = screens::honours::vergleich;
namespace privates = screens::honours::privates;
using testkit::installation::HighscoreSpec;
using testkit::installation::highscore_bytes;

// The rig and the squad value test set up their world from this one constant. Its country number 3
// and its four clubs have to agree with `pages_base()`, which gives base country 0 the nation 3
// and four clubs; names looked up as `club_name(3, ...)` depend on that pairing.
constexpr testkit::StatsCountry kPagesCountry{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20};

// Base-data country 0 is the world's country 3 with the four clubs of the world.
std::shared_ptr<BaseData> pages_base() {
    auto base = std::make_shared<BaseData>();
    CountryData country;
    country.nation_id = 3;
    country.clubs.resize(4);
    base->data_files.countries[0] = std::move(country);
    return base;
}

// A page's dialog, its view and a game whose folder is a scratch folder.
struct PagesRig {
    // The order of the members matters, since they are constructed in this order whatever the
    // initializer list says: `game` takes `dir.path()`, so the folder has to exist first.
    // Destruction runs the other way, so the game is gone before its scratch folder.
    testkit::ScratchDir dir;
    rch::DialogTemplate d;
    Game game;
    SharedState state;
    View view;
    std::optional<testkit::WorldBuilder> built;

    // The view is made in the body from the member `d`, because `dialog_template` has been moved
    // from by then. Without other arguments the only game text is 1997, the date pattern, so a
    // page that needs further texts has to pass its own map, and that map replaces the default
    // instead of adding to it.
    PagesRig(rch::DialogTemplate dialog_template, std::uint16_t number,
             std::map<std::uint16_t, std::string> texts = {{1997, "%1.%2.%3"}},
             std::shared_ptr<BaseData> base = pages_base())
        : d(std::move(dialog_template)), game(dir.path(), {}, std::move(base), std::move(texts), {}) {
        view = View::make(d, number);
    }
    // A running game in season 1999 whose only human manages from manager slot 0.
    testkit::WorldBuilder& builder() {
        // The world is built on first use, so a page without a running game never pays for one.
        // Tests put players, blocks and club values in through `builder()` before `start()`, and
        // change the running world through `state.world` or `manager()` afterwards.
        if (!built) {
            built.emplace();
            kPagesCountry.set_up(*built);
            // A word per manager slot starts at 20 of the globals, and 1 marks the slot as played.
            // Slot 0 is at 20 and slot 3 at 20 + 2 x 3 = 26, which the comparison test sets for
            // its second manager.
            testkit::put_i16(built->globals, 20, 1);
        }
        return *built;
    }
    // Turns the builder's contents into the world of the running game and adds its one human, who
    // has club 1. Anything that reads `state.world` or `state.game`, `manager()` included, needs
    // this call first. Season and day are parameters because ages depend on the current date.
    void start(std::int32_t season_year = 1999, std::uint32_t day = 40) {
        state.world = builder().world();
        state.game.emplace();
        state.game->season_year = season_year;
        state.game->day = day;
        HumanManager h;
        h.has_club = 1;
        h.club = 1;
        h.first_name = "Otto";
        h.last_name = "Rehm";
        state.game->humans.push_back(h);
    }
    // Refers straight into the running world, so a change made here is seen by the next `open()`
    // or click without another `start()`.
    Manager& manager() { return state.world->managers[0]; }
    ScreenContext context() { return ScreenContext{game, d, state}; }
    // The lookup is dereferenced unchecked, so the id has to belong to a control of this dialog.
    // `text()` and `list()` go through here and share that condition; `list()` also needs the
    // control to be a list.
    std::size_t index(std::uint16_t id) const { return *screen::control_index(d, id); }
    const std::string& text(std::uint16_t id) const { return view.control_text(index(id)); }
    const widget::List& list(std::uint16_t id) const { return *view.states[index(id)].as<widget::List>(); }
    // Can be called again on the same screen and view to show changed data, as the private life
    // test does when it moves the partner's birthday by a day.
    template <class S> void open(S& screen) {
        ScreenContext c = context();
        screen.open(c, view, args::Plain{});
    }
    // Hands the click straight to the screen without `view.handle_event`, so no widget changes its
    // own state first. That is enough for buttons; a test whose screen depends on a switched list
    // item has to send the event to the view itself before the screen.
    template <class S> Transition click(S& screen, std::size_t index) {
        ScreenContext c = context();
        return screen.event(c, view, ev::Click{index}, false);
    }
};

// Cuts each row at its first tab, which leaves the place number of a highscore row. A row without
// a tab is kept whole, since `find` then gives `npos`.
std::vector<std::string> pages_first_cells(const widget::List& list) {
    std::vector<std::string> cells;
    for (const std::string& row : list.items) cells.push_back(row.substr(0, row.find('\t')));
    return cells;
}

// The highscores.

TEST(HighscoresPage, WithoutAFolderBothListsAreEmptyAndTheCaptionIsTheTitle) {
    PagesRig rig(testkit::scores_dialog(), 95);
    EXPECT_EQ(rig.d.controls[0].id, scores::kCaptionId);
    scores::ScoresScreen screen;
    rig.open(screen);
    EXPECT_EQ(rig.text(scores::kCaptionId), "Highscores");
    EXPECT_TRUE(rig.list(scores::kCareerList).items.empty());
    EXPECT_TRUE(rig.list(scores::kGameList).items.empty());
    // Control 1 is the button that closes the page, here and in most tests below, while a click on
    // a list leaves the page open.
    EXPECT_TRUE(std::holds_alternative<transition::Close>(rig.click(screen, rig.index(1))));
    EXPECT_TRUE(std::holds_alternative<transition::Stay>(rig.click(screen, rig.index(scores::kGameList))));
}

TEST(HighscoresPage, EmptySlotsKeepTheirPlaceNumbersAndTheLineHoldsEveryColumn) {
    PagesRig rig(testkit::scores_dialog(), 95);
    std::vector<HighscoreSpec> careers = testkit::installation::demo_career_scores();
    careers[4].seasons = 0;  // no season: nothing to divide by
    std::vector<std::uint8_t> bytes = highscore_bytes(careers);
    // A record is 48 bytes, so 47 more bytes are one short of another. Filled with 0xFF they would
    // show up as a sixth row if the reader rounded the record count up.
    bytes.resize(bytes.size() + 47, 0xFF);  // a torn last record is no record
    // The folder and file names are written in differing case on purpose: `highscore/HIGH09` and
    // `highscore/High03` still have to be found. Table 9 feeds the career list, the other nine
    // tables feed the list of games.
    rig.dir.write("highscore/HIGH09", bytes);
    rig.dir.write("highscore/High03", highscore_bytes({{.first_name = "Anna", .surname = "Roth", .years_or_age = 4,
                                                         .seasons = 4, .score = 1'000, .level = 6, .day = 3,
                                                         .month = 6, .year = 2003}}));
    scores::ScoresScreen screen;
    rig.open(screen);
    const widget::List& careers_list = rig.list(scores::kCareerList);
    // The second career slot is empty and gives no row, but the third still reads "3.": the place
    // is the position in the table and not the number of rows so far.
    EXPECT_EQ(pages_first_cells(careers_list), (std::vector<std::string>{"1.", "3.", "4.", "5."}));
    EXPECT_FALSE(careers_list.selected);
    EXPECT_EQ(careers_list.items[0], "1.\tKarl Brenner\t58\t4800\t400\t11\t42\t30.6.2011");
    EXPECT_EQ(careers_list.items[2], "4.\tUwe Lang\t51\t2250\t450\t7\t8\t1.7.2004");  // 11 + (-3)
    // With zero seasons the average column shows 0 next to the full score of 900, where a division
    // would have no result.
    EXPECT_EQ(careers_list.items[3], "5.\tRolf Heinz\t44\t900\t0\t4\t5\t20.5.2001");
    // The games of fixed length divide by their length in years.
    EXPECT_EQ(rig.list(scores::kGameList).items,
              (std::vector<std::string>{"1.\tAnna Roth\t4\t1000\t250\t6\t0\t3.6.2003"}));
}

TEST(HighscoresPage, AQueuedTableIsShownBeforeItIsWritten) {
    PagesRig rig(testkit::scores_dialog(), 95);
    // Three sources compete for table 9: the file on disk and two queued versions. The queue has
    // to win over the disk, or the page would show a table that is already out of date.
    rig.dir.write("Highscore/high09", highscore_bytes({{.first_name = "Alt", .surname = "Alt", .score = 5}}));
    // `high9` without the zero is another file name, so this entry must not be taken for table 9
    // although it stands first in the queue.
    rig.state.pending_files.push_back({"Highscore/high9", highscore_bytes({{.first_name = "Nein", .surname = "", .score = 7}})});
    rig.state.pending_files.push_back({"Highscore/high09", highscore_bytes({{.first_name = "Neu", .surname = "Eins", .score = 9}})});
    // The later entry has the lower score, 8 against 9, so the test tells taking the last version
    // apart from taking the best one or joining both.
    rig.state.pending_files.push_back({"Highscore/high09", highscore_bytes({{.first_name = "Neu", .surname = "Zwei", .score = 8}})});
    scores::ScoresScreen screen;
    rig.open(screen);
    // The queue is written in order at exit: its last version of the table is the one that stays.
    ASSERT_EQ(rig.list(scores::kCareerList).items.size(), 1u);
    // The first 13 characters are place, name and the start of the next column: 3 for "1." and its
    // tab, 8 for the name, a tab and the 0.
    EXPECT_EQ(rig.list(scores::kCareerList).items[0].substr(0, 13), "1.\tNeu Zwei\t0");
}

TEST(HighscoresPage, NamesStopAtTheirFieldAndAMissingDateTextLeavesTheColumnEmpty) {
    // The empty text map leaves out the date pattern 1997, so the last column has to come out
    // empty while its tab stays in the row.
    PagesRig rig(testkit::scores_dialog(), 95, {});
    std::vector<std::uint8_t> bytes(48, 0);
    // The 26 letters fill both name fields without a terminator: bytes 0 to 9 are the first name,
    // bytes 10 to 25 the surname. A reader that looked for a zero would run from the first field
    // into the second.
    for (std::size_t k = 0; k < 26; ++k) bytes[k] = static_cast<std::uint8_t>('a' + k);
    // The low byte of the score, shown as 1 in the third column. The years stay 0, so the average
    // after it is 0 as well.
    bytes[32] = 1;
    rig.dir.write("Highscore/high00", bytes);
    scores::ScoresScreen screen;
    rig.open(screen);
    EXPECT_EQ(rig.list(scores::kGameList).items,
              (std::vector<std::string>{"1.\tabcdefghij klmnopqrstuvwxyz\t0\t1\t0\t0\t0\t"}));
}

// Ten tables of a megabyte each: reading their first hundred records costs a third of a plain
// pass over one table, not the thousands that every record of every table would.
// The sanitizers slow the library code far more than the plain pass: there it costs up to
// some 1.3 passes.
constexpr double kHighscoresForgedPasses = 7;

TEST(HighscoresPage, AForgedMegabyteTableReadsItsFirstHundredRecordsWithinTheBudget) {
    // 2^20 / 48 gives 21,845 records, together 1,048,560 bytes, which the assertion below holds to
    // at least a million. All records are alike and not empty, so each one that is read yields a
    // row.
    std::vector<HighscoreSpec> many((1 << 20) / 48, HighscoreSpec{.first_name = "Viel", .surname = "", .score = 3});
    const std::vector<std::uint8_t> table = highscore_bytes(many);
    ASSERT_GE(table.size(), 1'000'000u);
    // A dialog and a screen of their own for each of the timed rounds.
    struct Round {
        std::unique_ptr<PagesRig> rig = std::make_unique<PagesRig>(testkit::scores_dialog(), 95);
        scores::ScoresScreen screen;
    };
    // One round for each call of the timed lambda. `rounds.at(round++)` throws on a fourth call,
    // so this number has to follow how often the helper repeats the measurement.
    std::vector<Round> rounds(3);
    for (Round& r : rounds) {
        // The same table is queued under every table name, which keeps the work of reading files
        // from disk out of the measured time and makes each of the ten tables as costly as the
        // others.
        for (std::uint16_t n = 0; n < scores::kTables; ++n) r.rig->state.pending_files.push_back({scores::table_file_name(n), table});
    }
    std::size_t round = 0;
    const double passes = testkit::cost_ratio_to_plain_pass(table, [&] {
        Round& r = rounds.at(round++);
        // Only opening the page is timed; rigs, dialogs and queues are made beforehand, as their
        // cost would hide the one being tested.
        r.rig->open(r.screen);
    });
    EXPECT_LT(passes, kHighscoresForgedPasses);
    PagesRig& rig = *rounds[0].rig;
    // A quick result would be worthless if rows were lost, so the first round is checked too: 100
    // rows in the career list and 9 x 100 in the list of games.
    EXPECT_EQ(rig.list(scores::kCareerList).items.size(), scores::kMostRecords);
    EXPECT_EQ(rig.list(scores::kGameList).items.size(), 9 * scores::kMostRecords);
}

// The coach's career.

std::map<std::uint16_t, std::string> career_texts() {
    // The templates let a test read its source from the row: 4157 and 4162 name achievements, 1098
    // and 1099 are the ends of a station for kinds 0 and 1, and 4699 is the whole row for a
    // station of the second list.
    return {{1997, "%1.%2.%3"}, {4034, "%d Jahre, geboren am %s"}, {4157, "Meister"}, {4162, "Pokal"},
            {1098, "entlassen"}, {1099, "gewechselt"}, {4699, "%s: %s %s (%d/%d)"}};
}

// An evaluation block of `size` bytes with the given achievement entries (kind, season) and the
// two career lists (start year, month, day, kind, end day).
struct CareerStation {
    // A station with an end day of 0 is still running: its end date is stored as zeros and its
    // kind is not shown. `counter` is the first of four consecutive values, so 4 stores 4, 5, 6
    // and 7 and shows which byte reached which column.
    std::uint16_t year;
    std::uint8_t month, day;
    std::uint8_t end_day = 0;
    std::uint8_t kind = 0;
    std::uint8_t counter = 0;
};
std::vector<std::uint8_t> career_block(std::size_t size, const std::vector<std::pair<std::uint8_t, std::int16_t>>& wins,
                                       const std::vector<CareerStation>& first, const std::vector<CareerStation>& second) {
    std::vector<std::uint8_t> b(size, 0);
    // Stores a word with its low byte first. A write that would cross the end of the block is
    // dropped, so the same helper can also build blocks that are too short for their own contents.
    const auto put16 = [&](std::size_t at, std::uint16_t v) {
        if (at + 2 > b.size()) return;
        b[at] = static_cast<std::uint8_t>(v);
        b[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    // The count is stored as claimed even when the entries do not fit, while the loop stops at the
    // last whole entry. This is how a test makes a block whose count promises more than it holds.
    put16(38, static_cast<std::uint16_t>(wins.size()));
    for (std::size_t i = 0; i < wins.size() && 42 + 8 * i + 8 <= b.size(); ++i) {
        // An entry takes 8 bytes from 42 on: the kind at 0, the season at 2, country 3 at 4 and
        // club 1 at 6. The season is signed, so a negative one is stored through its 16-bit
        // pattern.
        b[42 + 8 * i] = wins[i].first;
        put16(42 + 8 * i + 2, static_cast<std::uint16_t>(wins[i].second));
        b[42 + 8 * i + 4] = 3;
        put16(42 + 8 * i + 6, 1);
    }
    // Writes one list: its count as a byte at `count_at`, its stations of 28 bytes each from
    // `from` on. The first list starts at 452 and the second at 1572, which leaves room for (1572
    // - 452) / 28 = 40 stations between them.
    const auto stations = [&](std::size_t count_at, std::size_t from, const std::vector<CareerStation>& list) {
        if (count_at < b.size()) b[count_at] = static_cast<std::uint8_t>(list.size());
        for (std::size_t j = 0; j < list.size() && from + 28 * j + 28 <= b.size(); ++j) {
            const std::size_t at = from + 28 * j;
            b[at] = 3;
            put16(at + 2, 2);
            b[at + 4] = list[j].day;
            b[at + 5] = list[j].month;
            put16(at + 6, list[j].year);
            b[at + 8] = list[j].end_day;
            // A finished station ends in June of the year after its start, so start 1.7.1996 with
            // end day 30 reads as 1.7.96-30.6.97.
            b[at + 9] = list[j].end_day != 0 ? 6 : 0;
            put16(at + 10, list[j].end_day != 0 ? static_cast<std::uint16_t>(list[j].year + 1) : 0);
            b[at + 12] = list[j].kind;
            for (std::size_t c = 0; c < 4; ++c) b[at + 24 + c] = static_cast<std::uint8_t>(list[j].counter + c);
        }
    };
    stations(450, 452, first);
    stations(451, 1572, second);
    return b;
}

TEST(CoachCareerPage, TheWinRatioIsADashWithoutGames) {
    struct Case {
        // The dash depends on the games played alone: 7 and 3 wins in 0 games still give "-".
        // Otherwise all four pairs are added up: 10 + 5 + 3 + 2 = 20 games with 5 + 5 = 10 wins
        // are 50%, and 2 of 3 are cut to 66%.
        std::array<std::uint32_t, 8> counters;  // played/won pairs at 540, 548, 552, 556
        const char* ratio;
    };
    for (const Case& c : {Case{{0, 7, 0, 3, 0, 0, 0, 0}, "-"}, Case{{10, 5, 5, 5, 3, 0, 2, 0}, "50%"},
                          Case{{3, 2, 0, 0, 0, 0, 0, 0}, "66%"}}) {
        PagesRig rig(testkit::coach_career_dialog(), 405, career_texts());
        rig.start();
        Manager& m = rig.manager();
        // The first pair is stored as two dwords at 540 and 544. The other three are pairs of
        // words, 4 bytes apart, from 548 on, so they need the loop with their own offsets.
        m.set_dword_at(540, c.counters[0]);
        m.set_dword_at(544, c.counters[1]);
        for (std::size_t k = 1; k < 4; ++k) {
            m.set_word_at(static_cast<std::int64_t>(548 + 4 * (k - 1)), static_cast<std::uint16_t>(c.counters[2 * k]));
            m.set_word_at(static_cast<std::int64_t>(550 + 4 * (k - 1)), static_cast<std::uint16_t>(c.counters[2 * k + 1]));
        }
        career::CoachCareerScreen screen;
        rig.open(screen);
        EXPECT_EQ(rig.text(career::kRatio), c.ratio);
        // Control 5955 shows the games of the first pair and not the sum: in the second case 10,
        // though the ratio counts 20.
        EXPECT_EQ(rig.text(5955), std::to_string(c.counters[0]));
    }
}

TEST(CoachCareerPage, AchievementsBySeasonSkipUnknownKinds) {
    PagesRig rig(testkit::coach_career_dialog(), 405, career_texts());
    // The year that the stored season numbers count from.
    testkit::put_u16(rig.builder().globals, 68, 1990);
    // Four entries, two rows: kinds 3 and 13 are left out. Kind 2 with season -1991 gives -1991 +
    // 1990 = -1, which has to read as 98/99 without a minus sign.
    rig.builder().blocks.push_back({"0xa4de58[0]", career_block(3000, {{1, 10}, {3, 11}, {13, 12}, {2, -1991}}, {}, {})});
    rig.start();
    career::CoachCareerScreen screen;
    rig.open(screen);
    const std::string club = rig.game.club_name(3, 1, &*rig.state.world);
    // 10 + 1990 = 2000: the season 1999/2000; a season before the era still reads in two digits.
    EXPECT_EQ(rig.list(career::kAchievements).items,
              (std::vector<std::string>{"99/00\tMeister\t" + club, "98/99\tPokal\t" + club}));
}

TEST(CoachCareerPage, AShortBlockReadsOnlyWhatLiesInsideIt) {
    // 60 achievements claimed in a block with room for 49 and no career lists at all.
    PagesRig rig(testkit::coach_career_dialog(), 405, career_texts());
    // The count claims 60 entries, but (440 - 42) / 8 leaves 49 whole ones. The block also ends
    // before bytes 450 and 451, so both station counts lie outside it and have to be taken as 0.
    std::vector<std::uint8_t> block = career_block(440, std::vector<std::pair<std::uint8_t, std::int16_t>>(60, {1, 5}), {}, {});
    block[0] = 9;
    rig.builder().blocks.push_back({"0xa4de58[0]", block});
    rig.start();
    career::CoachCareerScreen screen;
    rig.open(screen);
    EXPECT_EQ(rig.text(5931), "9");
    EXPECT_EQ(rig.text(5949), "0");
    EXPECT_EQ(rig.list(career::kAchievements).items.size(), (440u - 42u) / 8u);
    EXPECT_TRUE(rig.list(career::kCareer).items.empty());
    // Three stations claimed, room for two, and the second list's count past the end.
    EXPECT_EQ(career::career_items(career_block(520, {}, {{1995, 7, 1}, {1996, 7, 1}, {1997, 7, 1}}, {})).size(), 2u);
    // Byte 450, the last of the block, claims one station, but the stations would start at 452. A
    // count inside the block is not enough; the entry has to fit as well.
    EXPECT_TRUE(career::career_items(std::vector<std::uint8_t>(451, 1)).empty());
}

TEST(CoachCareerPage, StationsMergeByStartDateWithTheSecondListFirstOnATie) {
    PagesRig rig(testkit::coach_career_dialog(), 405, career_texts());
    // Both lists have a station that starts on 1.7.1996, so the order of those two rows shows the
    // rule for a tie. The counters differ by station, so a row made from the wrong one would be
    // noticed.
    rig.builder().blocks.push_back(
        {"0xa4de58[0]", career_block(3000, {}, {{1996, 7, 1, 30, 1, 4}, {1998, 1, 1}},
                                     {{1996, 7, 1, 30, 0, 10}, {1997, 2, 1, 0, 0, 20}})});
    rig.start();
    career::CoachCareerScreen screen;
    rig.open(screen);
    const std::string club = rig.game.club_name(3, 2, &*rig.state.world);
    // The rows of the second list carry the name found under club number 200 of the country,
    // although the stations themselves store club 2.
    const std::string nation = rig.game.club_name(3, 200, &*rig.state.world);
    // The four counter bytes are used differently by the two lists. In the first, 4, 5, 6, 7
    // become the columns 4, 5 + 6 = 11 and 7. In the second, 10, 11, 12, 13 become (12/10), the
    // third byte and then the first.
    EXPECT_EQ(rig.list(career::kCareer).items,
              (std::vector<std::string>{nation + ": 1.7.96-30.6.97 entlassen (12/10)",
                                        club + "\t1.7.96-30.6.97\tgewechselt\t4\t11\t7",
                                        nation + ": 1.2.97-  (22/20)", club + "\t1.1.98-\t\t0\t3\t3"}));
    EXPECT_EQ(rig.text(5949), "2");
}

TEST(CoachCareerPage, TheLevelChartFallsInRedAndAOnePointHistoryIsFlat) {
    Manager m;
    // A point of the level history takes 6 bytes from 562 on: day, month, a word for the year,
    // then the level. The word at 560 says how many points count, so it is raised below before the
    // longer history is drawn.
    const auto point = [&m](std::size_t k, std::uint16_t year, std::uint8_t level) {
        m.set_byte_at(static_cast<std::int64_t>(562 + 6 * k), 1);
        m.set_byte_at(static_cast<std::int64_t>(563 + 6 * k), 7);
        m.set_word_at(static_cast<std::int64_t>(564 + 6 * k), year);
        m.set_byte_at(static_cast<std::int64_t>(566 + 6 * k), level);
    };
    const rch::Rect rect{100, 250, 201, 401};  // width 100 and height 150 as drawn
    m.set_word_at(560, 1);
    point(0, 1996, 5);
    // A single point has no span of time to draw over, so it becomes one line across the whole
    // width. Level 15 is the full height, and level 5 lies at 250 + 150 - 5 x 150 / 15 = 350.
    const auto flat = career::level_chart(m, rect);
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(std::tuple(flat[0].x0, flat[0].y0, flat[0].x1, flat[0].y1, flat[0].blue), std::tuple(100, 350, 200, 350, 255));
    m.set_word_at(560, 4);
    point(1, 1997, 10);
    point(2, 1998, 8);
    m.set_byte_at(562 + 6 * 3 + 1, 13);  // no month 13: the point is left out
    // Three valid points give two lines: up from 5 to 10 in blue, down from 10 to 8 in red. The y
    // values grow downwards, so the fall goes from 300 to 320.
    const auto lines = career::level_chart(m, rect);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].blue, 255);
    EXPECT_EQ(lines[1].red, 255);
    EXPECT_EQ(lines[1].y0, 250 + 150 - 10 * 150 / 15);
    EXPECT_EQ(lines[1].y1, 250 + 150 - 8 * 150 / 15);
    EXPECT_LT(lines[1].x1, 200);  // the span counts the last day in
}

TEST(CoachCareerPage, NameAgeLevelAndSeasonsOfTheCareer) {
    PagesRig rig(testkit::coach_career_dialog(), 405, career_texts());
    rig.builder().blocks.push_back({"0xa4de58[0]", career_block(3000, {}, {}, {})});
    testkit::put_u16(rig.builder().globals, 66, 1999);
    rig.start();
    Manager& m = rig.manager();
    m.set_byte_at(46, 31);
    // An impossible birthday must neither stop the page nor show a made-up date: the age becomes 0
    // and the date part of the text stays empty.
    m.set_byte_at(47, 4);  // 31 April: no date
    m.set_word_at(48, 1960);
    m.set_byte_at(381, 3);
    // The first season of the career. Both ends count, so 1998 with the current 1999 gives three
    // seasons, as the sum at the check below shows.
    m.set_word_at(382, 1998);
    career::CoachCareerScreen screen;
    rig.open(screen);
    EXPECT_EQ(rig.text(5929), "0 Jahre, geboren am ");
    EXPECT_EQ(rig.text(5930), "Stufe " + std::to_string(m.effective_level()));
    EXPECT_EQ(rig.text(5954), "3");  // 1999 + 1 - 1998 + 1
    EXPECT_EQ(rig.text(6300), "Erfolge in ");
}

// Born 1 March of the leap year 1960: on 1 March 2001 (day 242 of season 2000) he is 41, as the
// highscore entry of his career end counts him too.
TEST(CoachCareerPage, TheAgeCountsTheBirthdayByMonthAndDay) {
    // The two days lie on either side of the birthday. 1 March is day 61 of the leap year 1960 but
    // day 60 of 2001, so an age worked out from the day of the year would come out one too low on
    // the birthday itself.
    for (const auto& [day, shown] : {std::pair{242u, "41 Jahre, geboren am 1.3.1960"}, std::pair{241u, "40 Jahre, geboren am 1.3.1960"}}) {
        PagesRig rig(testkit::coach_career_dialog(), 405, career_texts());
        rig.builder().blocks.push_back({"0xa4de58[0]", career_block(3000, {}, {}, {})});
        // The stored year has to match the season handed to `start()`, as this test sets the
        // season apart from the rig's default.
        testkit::put_u16(rig.builder().globals, 66, 2000);
        rig.start(2000, day);
        Manager& m = rig.manager();
        m.set_byte_at(46, 1);
        m.set_byte_at(47, 3);
        m.set_word_at(48, 1960);
        career::CoachCareerScreen screen;
        rig.open(screen);
        EXPECT_EQ(rig.text(5929), shown) << "day " << day;
    }
}

// The confidence page.

TEST(ConfidencePage, TheVerdictByThreshold) {
    // The pairs sit on both sides of a bound where one is tested: 100 alone earns 2470, 90 is the
    // last value for 2471, and 55 the last for 2475. Everything from 54 down to 0 shares 2476.
    const std::vector<std::pair<int, std::uint16_t>> cases = {{100, 2470}, {99, 2471}, {90, 2471}, {89, 2472},
                                                             {60, 2474}, {55, 2475}, {54, 2476}, {0, 2476}};
    for (const auto& [c, text] : cases) EXPECT_EQ(confidence::verdict_text(c), text) << c;
}

TEST(ConfidencePage, TheScreenShowsTheStandingsVerdictAndItsChart) {
    PagesRig rig(testkit::confidence_dialog(), 320, {{2475, "Geht so"}, {2476, "Schlecht"}});
    EXPECT_EQ(rig.d.controls[0].id, confidence::kCaptionId);
    EXPECT_EQ(rig.view.control_text(0), "Vertrauen");
    rig.start();
    rig.manager().set_standing(55);
    // The history is ten bytes from 394 on, so 397 is byte 3. The earlier bytes stay 0 and the
    // curve has to start at the first value instead of at the left edge.
    rig.manager().set_byte_at(397, 70);  // the first week with a value: byte 3
    confidence::ConfidenceScreen screen;
    rig.open(screen);
    EXPECT_EQ(rig.text(confidence::kVerdict), "Geht so");
    // The middle line and its end point, a point at the first value, seven segments, a point at today.
    ASSERT_EQ(rig.view.lines.size(), 2u + 1u + 7u + 1u);
    const OverlayLine& first = rig.view.lines[2];
    // One confidence point is one pixel up from the bottom at 200, so 70 lies at y = 130. Each
    // week is 10 pixels wide, which puts today, seven steps on, at x = 100 and, with a standing of
    // 55, at y = 145.
    EXPECT_EQ(std::tuple(first.x0, first.y0), std::tuple(20 + 10, 100 + 100 - 70));
    const OverlayLine& last = rig.view.lines.back();
    EXPECT_EQ(std::tuple(last.x0, last.y0, last.x1, last.red), std::tuple(20 + 10 + 7 * 10, 200 - 55, 20 + 10 + 7 * 10, 255));
    EXPECT_TRUE(std::holds_alternative<transition::Close>(rig.click(screen, rig.index(1))));
}

TEST(ConfidencePage, WithoutEarlierWeeksTheChartIsOneShortFlatLine) {
    const rch::Rect rect{20, 100, 130, 200};
    // The result must be the same for 0 and 80 in the last byte: a single value next to today is
    // not treated as a curve.
    for (std::uint8_t last_week : {0, 80}) {
        std::array<std::uint8_t, 10> history{};
        history[9] = last_week;  // byte 9 alone starts no curve
        const auto lines = confidence::confidence_chart(history, 40, rect);
        ASSERT_EQ(lines.size(), 4u);
        // The middle line lies halfway between top 100 and bottom 200. The flat line below takes
        // its height from the standing of 40 alone, 200 - 40 = 160, and is one week of 10 pixels
        // long.
        EXPECT_EQ(std::tuple(lines[0].x0, lines[0].y0, lines[0].x1, lines[1].x0), std::tuple(25, 150, 125, 125));
        EXPECT_EQ(std::tuple(lines[2].x0, lines[2].y0, lines[2].x1, lines[2].y1), std::tuple(30, 160, 40, 160));
    }
}

// The popularity page.

TEST(PopularityPage, GradesAndTheHonoursComment) {
    // Nine grades from 0, the best, to 8. The pairs meet at the bounds: 96 is still grade 0 and 95
    // is grade 1, 88 still 1 and 87 already 2, 20 still 7 and 19 already 8.
    for (const auto& [value, g] : std::vector<std::pair<int, int>>{{100, 0}, {96, 0}, {95, 1}, {88, 1}, {87, 2},
                                                                   {50, 5}, {20, 7}, {19, 8}, {0, 8}}) {
        EXPECT_EQ(popularity::grade(value), g) << value;
    }
    // The cases fit a count of the set bits without 0x20: none gives 1509, one 1508, two 1507,
    // three 1506, four or more 1505. So 0x21 counts as one, 0x05 as two, and 0x56 as four, because
    // 0x40 does count.
    for (const auto& [honours, text] : std::vector<std::pair<std::uint8_t, std::uint16_t>>{
             {0x00, 1509}, {0x21, 1508}, {0x37, 1505}, {0x04, 1508}, {0x05, 1507}, {0x16, 1506}, {0x56, 1505}, {0x17, 1505}}) {
        EXPECT_EQ(popularity::honours_comment(honours), text) << int{honours};
    }
}

TEST(PopularityPage, TheSquadValueFromThePlayers) {
    struct Case {
        std::vector<std::pair<std::uint8_t, std::uint32_t>> players;  // byte 623, flag word; 0 flags an empty entry
        int value;
    };
    // Each player adds his distance from 103, three times the average distance is added to 95, and
    // the result does not fall below 0. An empty squad gives 0 at once, whereas a squad of empty
    // entries keeps the 95.
    const std::vector<Case> cases = {
        {{}, 0},
        {{{0, 0xFFFFFFFF}, {0, 0xFFFFFFFF}, {0, 0xFFFFFFFF}}, 95},  // entries of id 0 only: nothing to add
        {{{103, 0}}, 95},
        {{{100, 1}}, 95 - 13 * 3},              // a flaw costs 10
        {{{95, 1u << 19}}, 95 - 3 * 3},          // the marked player: min(95, 90) + 10
        {{{200, 0}, {80, 0}}, 95 + (17 - 23) * 3 / 2},  // capped at 120
        {{{0, 0xF11B}}, 0},                      // every flaw: far below 0
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b;
        kPagesCountry.set_up(b);
        std::vector<std::uint16_t> squad;
        for (std::size_t k = 0; k < c.players.size(); ++k) {
            // A flag word of 0xFFFFFFFF turns the entry into player id 0, an unused place in the
            // squad. Real players get the ids 100, 101 and so on, in the order of the case.
            if (c.players[k].second == 0xFFFFFFFF) {
                squad.push_back(0);
                continue;
            }
            const auto id = static_cast<std::uint16_t>(100 + k);
            testkit::put_u8(b.players[id], 623, c.players[k].first);
            testkit::put_u32(b.players[id], 400, c.players[k].second);
            squad.push_back(id);
        }
        const World world = b.world();
        EXPECT_EQ(popularity::squad_value(world, squad), c.value) << c.players.size();
    }
}

TEST(PopularityPage, TheScreenFillsRowsPicturesAndComments) {
    PagesRig rig(testkit::popularity_dialog(), 26, {{1491, "Note 0"}, {1499, "Note 8"}, {1492, "Note 1"},
                                                   {1501, "gut"}, {1508, "Pokale"}});
    Team& club = kPagesCountry.team(rig.builder(), 1);
    testkit::put_u8(club, 280, 40);
    testkit::put_u8(club, 268, 0x21);
    // Two unused places, so the squad value is the plain 95 and its grade is 1, shown as text
    // 1492.
    club.set_squad(std::vector<std::uint16_t>{0, 0});
    rig.start();
    // 96 and 19 give the two ends of the scale, grades 0 and 8. Text and picture both follow from
    // the grade: 1491 + 8 = 1499 and 1376 + 8 = 1384, so a shift in either numbering is noticed.
    rig.manager().set_byte_at(294, 96);
    rig.manager().set_byte_at(295, 19);
    popularity::PopularityScreen screen;
    rig.open(screen);
    EXPECT_EQ(rig.text(5644), "96%");
    EXPECT_EQ(rig.text(1316), "Note 0");
    EXPECT_EQ(rig.text(1317), "Note 8");
    EXPECT_EQ(rig.text(5647), "95%");
    EXPECT_EQ(rig.text(5590), "Note 1");
    const auto picture = [&](std::uint16_t id) {
        return rig.view.states[rig.index(id)].as<widget::Static>()->picture;
    };
    EXPECT_EQ(picture(1321), (Picture{source::Graphic{1376}, std::nullopt, false}));
    EXPECT_EQ(picture(1322), (Picture{source::Graphic{1384}, std::nullopt, false}));
    // No league block: no match day played, the standing speaks.
    EXPECT_EQ(rig.text(popularity::kSeasonComment), "Saison:\tgut");
    EXPECT_EQ(rig.text(popularity::kHonoursComment), "Erfolge:\tPokale");
    EXPECT_TRUE(std::holds_alternative<transition::Stay>(rig.click(screen, rig.index(5644))));
    EXPECT_TRUE(std::holds_alternative<transition::Close>(rig.click(screen, rig.index(popularity::kCloseButton))));
}

// The pay page.

TEST(PayPage, TheSeasonsShownFollowTheStoredCount) {
    struct Case {
        // The stored count is the number of earlier seasons; the current one comes on top. The
        // rows are held between 1 and 20: 3 gives 4 rows from 1998, 25 gives 20 rows from 2001 -
        // 19 = 1982, and both 0 and -4 leave the current season.
        std::int16_t count;
        std::size_t rows;
        const char* first;
    };
    const Game game{{}, {}, nullptr, {}, {}};
    for (const Case& c : {Case{0, 1, "2001/2002\t"}, Case{25, 20, "1982/1983\t"}, Case{-4, 1, "2001/2002\t"},
                          Case{3, 4, "1998/1999\t"}}) {
        Manager m;
        m.set_word_at(6312, static_cast<std::uint16_t>(c.count));
        // Twenty amounts from 6316 on, oldest first. The first row has to show 1000 in every case,
        // so the rows start at the first amount whatever the count is.
        for (std::int64_t i = 0; i < 20; ++i) m.set_dword_at(6316 + 4 * i, static_cast<std::uint32_t>(1000 * (i + 1)));
        const pay::PaySummary s = pay::pay_summary(game, m, 3, 2001);
        ASSERT_EQ(s.rows.size(), c.rows) << c.count;
        EXPECT_EQ(s.rows[0], c.first + money_text(game, 1000)) << c.count;
        EXPECT_EQ(s.rows.back().substr(0, 10), "2001/2002\t") << c.count;
    }
}

TEST(PayPage, TheAveragePerYearCountsTheMonthsSinceTheFirstSeason) {
    const Game game{{}, {}, nullptr, {}, {}};
    Manager m;
    m.set_word_at(6312, 2);
    // 1000 + 2100 + 3200 = 6300. The average is 6300 / 32 x 12 = 2362.5, cut to 2362.
    for (std::uint32_t i = 0; i < 3; ++i) m.set_dword_at(6316 + 4 * i, 1000 + 1100 * i);  // 6300 in all
    const pay::PaySummary march = pay::pay_summary(game, m, 3, 2001);
    EXPECT_EQ(march.total, 6300);
    EXPECT_EQ(march.average, static_cast<std::int64_t>(6300.0f / 32.0f * 12.0f));  // 8 + 2 x 12 months
    m.set_word_at(6312, 0);
    // The pay year starts in July, so no month has passed and the divisor is taken as 1 instead of
    // 0. In June it is 11, the largest number of months that the current season can add.
    const pay::PaySummary july = pay::pay_summary(game, m, 7, 2001);  // no month yet: as one
    EXPECT_EQ(july.average, 1000 * 12);
    const pay::PaySummary june = pay::pay_summary(game, m, 6, 2002);
    EXPECT_EQ(june.average, static_cast<std::int64_t>(1000.0f / 11.0f * 12.0f));
}

TEST(PayPage, TheScreenNamesTheManagerAndFillsTheList) {
    PagesRig rig(testkit::pay_dialog(), 84, {{1997, "%1.%2.%3"}});
    rig.start();
    rig.manager().set_dword_at(6316, 5000);
    // The page takes the year from the globals of the running world, which is why this is set
    // after `start()`; it decides the season named in the row.
    testkit::put_u16(rig.state.world->globals, 86, 1999);
    pay::PayScreen screen;
    rig.open(screen);
    // The name is that of the human added by `start()`. The cut at 17 characters ends with the
    // comma, so the rest of the caption is not tested here.
    EXPECT_EQ(rig.text(pay::kCaptionId).substr(0, 17), "Gehalt Otto Rehm,");
    EXPECT_EQ(rig.list(pay::kSeasons).items, (std::vector<std::string>{"1999/2000\t" + money_text(rig.game, 5000)}));
    EXPECT_FALSE(rig.list(pay::kSeasons).selected);
    EXPECT_EQ(rig.text(pay::kTotal), money_text(rig.game, 5000));
    EXPECT_TRUE(std::holds_alternative<transition::Close>(rig.click(screen, rig.index(1))));
}

// The abilities and season records pages.

TEST(AbilitiesPage, TheRowOfTheLevelCappedAtFifteen) {
    // Level 40 stands for a stored value beyond the table. Row 15 is the last of the 16 rows, so
    // without the cap the page would read its values from behind the table.
    for (const auto& [level, shown] : std::vector<std::pair<std::uint8_t, int>>{{3, 3}, {15, 15}, {40, 15}}) {
        PagesRig rig(testkit::abilities_dialog(), 378);
        rig.start();
        Manager& m = rig.manager();
        m.set_byte_at(35, level);
        for (std::int64_t row = 0; row < 16; ++row) {
            // Each cell holds 100 x row + column, so the number shown tells where it came from:
            // level 3 has to show 300 in the first control and 306 in the seventh.
            for (std::int64_t k = 0; k < 7; ++k) m.set_word_at(52 + 14 * row + 2 * k, static_cast<std::uint16_t>(100 * row + k));
        }
        abilities::AbilitiesScreen screen;
        rig.open(screen);
        ASSERT_EQ(m.effective_level(), shown);
        EXPECT_EQ(rig.text(abilities::kLevel), std::to_string(shown));
        EXPECT_EQ(rig.text(abilities::kValues[0]), std::to_string(100 * shown));
        EXPECT_EQ(rig.text(5611), std::to_string(100 * shown + 6));
    }
}

TEST(SeasonRecordsPage, RecordsWithoutAValueAreSkippedAndTheRestNumberedWithoutAGap) {
    PagesRig rig(testkit::season_records_dialog(), 174, {{1997, "%1.%2.%3"}, {1031, "ohne Land"}});
    std::vector<std::uint8_t> block(640, 0);
    // Fills one record of 64 bytes: the label from 0, the value as a dword at 52 with its low byte
    // first, country 56, club 58, then day, month and year. 0xD0 and 0x07 are the year 2000. The
    // label is copied without a terminator and ends at the zeros of the block.
    const auto record = [&block](std::size_t i, const char* label, std::int32_t value, std::uint8_t country) {
        const std::size_t at = 64 * i;
        std::copy_n(label, std::strlen(label), block.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t b = 0; b < 4; ++b) block[at + 52 + b] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * b));
        block[at + 56] = country;
        block[at + 58] = 1;
        block[at + 60] = 12;
        block[at + 61] = 5;
        block[at + 62] = 0xD0;
        block[at + 63] = 0x07;
    };
    record(0, "Tore", 81, 3);
    record(1, "Leer", 0, 3);
    // Country 0 belongs to no club: the record still counts, but its club column shows a dash.
    record(2, "Zuschauer", 61'000, 0);
    // A negative value is skipped like the zero above. As both stand among or after valid records,
    // "Zuschauer" has to move up to number 2 although it is the third record.
    record(3, "Minus", -5, 3);
    rig.builder().blocks.push_back({"0x1ba9f38", block});
    rig.start();
    season_records::SeasonRecordsScreen screen;
    rig.open(screen);
    const std::string club = rig.game.club_name(3, 1, &*rig.state.world);
    EXPECT_EQ(rig.text(season_records::kCaptionId), "Saisonrekorde");
    EXPECT_EQ(rig.list(season_records::kRecords).items,
              (std::vector<std::string>{"1\tTore\t81\t" + club + "\t12.5.2000", "2\tZuschauer\t61000\t-\t12.5.2000"}));
    EXPECT_TRUE(std::holds_alternative<transition::Close>(rig.click(screen, rig.index(1))));
}

// The manager comparison.

TEST(ComparisonPage, OneManagerFillsTheFirstColumnAndTheCriteriaSwitchTheTotals) {
    PagesRig rig(testkit::comparison_dialog(), 211);
    rig.start();
    Manager& m = rig.manager();
    // Names are stored in the manager's record, the first name at 0 and the surname at 10. A word
    // holds two letters with the first in its low byte, so these lines write "Ot" and "Re".
    m.set_word_at(0, 'O' | 't' << 8);
    m.set_word_at(10, 'R' | 'e' << 8);
    vergleich::ManagerComparisonScreen screen;
    rig.open(screen);
    // The last argument is the manager's place among those shown, counted from 1 and not from his
    // slot: in the next test slot 3 is evaluated with 2.
    const evaluation::ManagerEvaluation values = evaluation::evaluate_manager(*rig.state.world, m, 1);
    ASSERT_EQ(screen.state().count, 1u);
    EXPECT_EQ(rig.text(3070), "Ot");
    EXPECT_EQ(rig.text(3071), "Re");
    // A column is 12 controls: two for the names, nine for the values from 3072 on and one for the
    // total at 3081. The last value also carries the level in brackets.
    EXPECT_EQ(rig.text(3072 + 3), std::to_string(values[3]));
    EXPECT_EQ(rig.text(3080), fmt::format("{} ({})", values[8], m.effective_level()));
    std::int64_t all = 0;
    for (std::int32_t v : values) all += v;
    EXPECT_EQ(rig.text(3081), std::to_string(all));
    // With one manager the other three columns, 3 x 12 controls from 3082 to 3117, have to be
    // empty.
    for (std::uint16_t id = 3082; id <= 3117; ++id) EXPECT_EQ(rig.text(id), "") << id;
    // A second click on a criterion's only item switches it off, a third on again.
    const UiEvent off = ev::Item{rig.index(3069), 0};
    for (const std::int64_t expected : {all - values[8], all}) {
        // The view comes first because it switches the item in the list; the screen then adds up
        // the criteria as they stand after the click. In the opposite order the total would lag
        // one click behind.
        ASSERT_TRUE(rig.view.handle_event(rig.d, off));
        ScreenContext c = rig.context();
        EXPECT_TRUE(std::holds_alternative<transition::Stay>(screen.event(c, rig.view, off, false)));
        EXPECT_EQ(rig.text(3081), std::to_string(expected));
    }
    EXPECT_TRUE(std::holds_alternative<transition::Close>(rig.click(screen, rig.index(1))));
}

TEST(ComparisonPage, TheManagersOfTheGameInSlotOrderAndOnlyTheirControlsClickable) {
    PagesRig rig(testkit::comparison_dialog(), 211);
    testkit::put_i16(rig.builder().globals, 26, 1);  // slot 3 plays as well
    rig.start();
    // A level of his own makes slot 3 differ from the slots between, which are not played, so a
    // column filled from slot 1 would be noticed.
    rig.state.world->managers[3].set_byte_at(35, 9);
    vergleich::ManagerComparisonScreen screen;
    rig.open(screen);
    ASSERT_EQ(screen.state().count, 2u);
    const World& world = *rig.state.world;
    EXPECT_EQ(screen.state().evaluations[1], evaluation::evaluate_manager(world, world.managers[3], 2));
    // The second column starts at 3082, so its last value is at 3082 + 10 = 3092, and 3094 is the
    // first name of the third column, which stays empty.
    EXPECT_EQ(rig.text(3092), fmt::format("{} ({})", screen.state().evaluations[1][8], world.managers[3].effective_level()));
    EXPECT_EQ(rig.text(3094), "");
    // `disabled` holds whole events and not control ids, so a list item has to be looked up with
    // its item number as well.
    const auto disabled = [&](const UiEvent& key) {
        return std::find(rig.view.disabled.begin(), rig.view.disabled.end(), key) != rig.view.disabled.end();
    };
    EXPECT_FALSE(disabled(ev::Click{rig.index(1)}));
    EXPECT_FALSE(disabled(ev::Click{rig.index(vergleich::kHelpButton)}));
    EXPECT_FALSE(disabled(ev::Item{rig.index(3061), 0}));
}

// The private life.

// A base whose person names and page texts (the rule tables the executable holds) are filled,
// so that a test sees which entry and which template the page took.
std::shared_ptr<BaseData> privates_base() {
    auto base = pages_base();
    auto& tables = base->rules.screen_texts;
    tables.texts_8a23b0.assign(800, "");
    // The names lie in lists of 100, found by list x 100 + entry. Partners come from list 2 here
    // and children from list 3; an entry that no test fills stays empty.
    tables.texts_8a23b0[2 * 100 + 4] = "Erika";
    tables.texts_8a23b0[3 * 100 + 0] = "Paul";
    tables.texts_8a23b0[3 * 100 + 7] = "Lena";
    tables.texts_8a23b0[3 * 100 + 1] = "Tom";
    // In the order of their addresses: heading, offer of rows 0 and 1, offer of row 2, not born,
    // months.
    tables.strings = {"%s: %s %s", "%s %s %s", "%s für %s", "noch nicht geboren", "%d Monate"};
    return base;
}

std::map<std::uint16_t, std::string> privates_texts() {
    std::map<std::uint16_t, std::string> texts = {{1997, "%1.%2.%3"}, {4548, "Alles gekauft"}, {4630, "für"}};
    // Each text is its own number, so a button or row shows directly which text id the page
    // picked.
    for (std::uint16_t t = 4518; t <= 4547; ++t) texts[t] = fmt::format("T{}", t);
    texts[4629] = "T4629";
    return texts;
}

struct PrivatesRig : PagesRig {
    privates::PrivatesScreen screen;
    explicit PrivatesRig(std::shared_ptr<BaseData> base = privates_base())
        : PagesRig(testkit::privates_dialog(), 443, privates_texts(), std::move(base)) {}
    // The family data sits in one of the player records, so it has to be filled before `start()`
    // like the other players.
    Player& family() { return builder().players[privates::kFamilyRecord]; }
    // Today's stored date (day, month, year) in the Globals.
    void today(std::uint16_t day, std::uint16_t month, std::uint16_t year) {
        testkit::put_i16(builder().globals, 82, static_cast<std::int16_t>(day));
        testkit::put_i16(builder().globals, 84, static_cast<std::int16_t>(month));
        testkit::put_i16(builder().globals, 86, static_cast<std::int16_t>(year));
    }
    Transition buy(std::size_t row) { return click(screen, index(privates::kRowButtons[row])); }
    Date current() const { return calendar::current_date(*state.game); }
};

TEST(PrivateLifePage, ThePatchPutsAnEmptyHeadingFirst) {
    const rch::DialogTemplate d = testkit::privates_dialog();
    ASSERT_FALSE(d.controls.empty());
    EXPECT_EQ(d.controls[0].id, privates::kCaptionId);
    EXPECT_EQ(d.controls[0].text, "");
    rch::DialogMap none;
    // An empty map must stay empty: the patch may change an existing dialog but not add one.
    privates::patch_dialog(none);  // no dialog 443: nothing to do
    EXPECT_TRUE(none.empty());
}

TEST(PrivateLifePage, WithoutAGameTheDialogKeepsItsTextsAndNothingIsBought) {
    // No `start()` here, so there is no world and no game. Opening has to leave the view alone,
    // and the click on a row must not reach for a manager.
    PrivatesRig rig;
    rig.view.set_text(rig.d, privates::kPrivateMoney, "aus der Datei");
    rig.open(rig.screen);
    EXPECT_EQ(rig.text(privates::kPrivateMoney), "aus der Datei");
    EXPECT_TRUE(std::holds_alternative<transition::Stay>(rig.buy(1)));
    EXPECT_EQ(rig.screen.state().levels, (std::array<std::uint8_t, 3>{0, 0, 0}));
}

TEST(PrivateLifePage, OpeningShowsMoneyPartnerChildrenAndHousehold) {
    PrivatesRig rig;
    rig.today(5, 3, 2000);
    Manager& m = rig.builder().managers[0];
    m.set_private_total(250'000);
    m.set_word_at(452, 9);  // picture step past the six: the last picture
    // The partner's entry counts from 1, with 0 for no partner: 5 picks index 4 of list 2,
    // "Erika". The children's entries count from 0, so 0 is "Paul" and 7 is "Lena".
    m.set_byte_at(454, 5);  // the fifth name of list 2
    m.set_byte_at(455, 2);
    m.set_possession_levels({2, 0, 8});
    Player& family = rig.family();
    family.set_word_at(502, 4);  // four children
    family.set_byte_at(32 + 614, 3);
    const std::array<std::uint8_t, 4> names = {0, 7, 0, 0};
    // Born: this month, a month ago, seventeen months ago, eighteen months ago (today 5.3.2000).
    const std::array<std::uint32_t, 4> births = {(2000u << 16) | (3u << 8) | 1u, (2000u << 16) | (2u << 8) | 1u,
                                                 (1998u << 16) | (10u << 8) | 1u, (1998u << 16) | (9u << 8) | 1u};
    for (std::size_t k = 0; k < 4; ++k) {
        family.set_byte_at(static_cast<int>(32 + 616 + k), names[k]);
        family.set_dword_at(static_cast<int>(372 + 4 * k), births[k]);
    }
    rig.start();
    const Date now = rig.current();
    // A partner born on this day 30 years before is 30; one day later, 29.
    rig.manager().set_byte_at(456, now.day);
    rig.manager().set_byte_at(457, now.month);
    rig.manager().set_word_at(458, static_cast<std::uint16_t>(now.year - 30));
    rig.open(rig.screen);
    EXPECT_EQ(rig.text(privates::kCaptionId), "Privat: " + rig.manager().first_name() + " " + rig.manager().last_name());
    EXPECT_EQ(rig.text(privates::kPrivateMoney), money_text(rig.game, 250'000));
    EXPECT_EQ(rig.text(privates::kPartnerName), "Erika");
    EXPECT_EQ(rig.text(privates::kPartnerAge), "30");
    const auto* picture = rig.view.states[rig.index(privates::kPartnerPicture)].as<widget::Static>();
    ASSERT_TRUE(picture && picture->picture);
    EXPECT_EQ(std::get<source::Graphic>(picture->picture->source).number, 3128);
    EXPECT_EQ(rig.text(privates::kChildNames[0]), "Paul");
    EXPECT_EQ(rig.text(privates::kChildNames[1]), "Lena");
    EXPECT_EQ(rig.text(privates::kChildAges[0]), "noch nicht geboren");
    // The month of birth counts in, so one month ago reads as 2 and seventeen months ago as 18.
    // From eighteen months on the age is given in years, and a birth in the current month still
    // counts as not born.
    EXPECT_EQ(rig.text(privates::kChildAges[1]), "2 Monate");
    EXPECT_EQ(rig.text(privates::kChildAges[2]), "18 Monate");
    EXPECT_EQ(rig.text(privates::kChildAges[3]), std::to_string(age_on(make_date(1998, 9, 1), now)));
    EXPECT_EQ(rig.text(privates::kChildNames[4]), "");  // past the four children
    EXPECT_EQ(rig.text(privates::kHousehold), money_text(rig.game, 6000));
    EXPECT_EQ(rig.screen.state().levels, (std::array<std::uint8_t, 3>{2, 0, 8}));
    // In row 0 the text is 4524 + level, so level 2 shows 4526 and offers the next level with
    // 4527. Row 2 counts down from 4547, so its level 8 shows 4539 and has nothing left to offer.
    EXPECT_EQ(rig.text(privates::kRowTexts[0]), "T4526");
    EXPECT_EQ(rig.text(privates::kRowButtons[0]), "T4527 für " + money_text(rig.game, 600'000));
    EXPECT_EQ(rig.text(privates::kRowTexts[2]), "T4539");
    EXPECT_EQ(rig.text(privates::kRowButtons[2]), "Alles gekauft");
    EXPECT_EQ(rig.text(privates::kRowButtons[1]), "T4518 für " + money_text(rig.game, 20'000));

    const Date next = *add_days(now, 1);
    rig.manager().set_byte_at(456, next.day);
    rig.manager().set_byte_at(457, next.month);
    rig.manager().set_word_at(458, static_cast<std::uint16_t>(next.year - 30));
    rig.open(rig.screen);
    EXPECT_EQ(rig.text(privates::kPartnerAge), "29");
}

// The offers of rows 0 and 1 (three values) and of row 2 (two) are told apart by their
// placeholders, in whichever order they stand.
TEST(PrivateLifePage, EachOfferTemplateIsKnownByItsPlaceholdersInEitherOrder) {
    const std::array<std::pair<std::string, std::string>, 2> orders = {
        std::pair<std::string, std::string>{"%s %s %s", "%s zu %s"}, {"%s zu %s", "%s %s %s"}};
    for (const auto& [second, third] : orders) {
        auto base = privates_base();
        // The templates swap places while the expected texts keep the same wording for each row. A
        // page that took them by position would give row 0 the two-value template and fail in the
        // second round.
        base->rules.screen_texts.strings[1] = second;
        base->rules.screen_texts.strings[2] = third;
        PrivatesRig rig(base);
        rig.builder().managers[0].set_possession_levels({2, 0, 3});
        rig.start();
        rig.open(rig.screen);
        EXPECT_EQ(rig.text(privates::kRowButtons[0]), "T4527 für " + money_text(rig.game, 600'000)) << second;
        EXPECT_EQ(rig.text(privates::kRowButtons[1]), "T4518 für " + money_text(rig.game, 20'000)) << second;
        EXPECT_EQ(rig.text(privates::kRowButtons[2]), "T4543 zu " + money_text(rig.game, 2'000'000)) << second;
    }
}

TEST(PrivateLifePage, TheChildCountIsSignedAndAtMostFive) {
    struct Case {
        std::uint16_t stored;
        std::size_t shown;
    };
    // 0xFFFF and 0x8000 are -1 and -32768 as signed words and mean no child at all, not very many.
    // 9 is cut to the five pairs of controls that the dialog has.
    for (const Case c : {Case{0xFFFF, 0}, Case{0x8000, 0}, Case{0, 0}, Case{2, 2}, Case{5, 5}, Case{9, 5}}) {
        PrivatesRig rig;
        rig.today(5, 3, 2000);
        Player& family = rig.family();
        family.set_word_at(32 + 470, c.stored);
        family.set_byte_at(32 + 614, 3);
        // All five children are filled whatever the count, so a control that is empty shows that
        // the count was respected and not that data was lacking.
        for (std::size_t k = 0; k < 5; ++k) {
            family.set_byte_at(static_cast<int>(32 + 616 + k), 1);
            family.set_dword_at(static_cast<int>(372 + 4 * k), (1990u << 16) | (1u << 8) | 1u);
        }
        rig.start();
        rig.open(rig.screen);
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(rig.text(privates::kChildNames[k]), k < c.shown ? "Tom" : "") << c.stored << " " << k;
            EXPECT_EQ(rig.text(privates::kChildAges[k]).empty(), k >= c.shown) << c.stored << " " << k;
        }
    }
}

TEST(PrivateLifePage, NoPartnerShowsTheEmptyPictureAndKeepsTheTexts) {
    PrivatesRig rig;
    rig.start();
    // Set before opening, so the check shows that the page leaves the partner's text as it was
    // instead of clearing it.
    rig.view.set_text(rig.d, privates::kPartnerName, "niemand");
    rig.open(rig.screen);
    EXPECT_EQ(rig.text(privates::kPartnerName), "niemand");
    const auto* picture = rig.view.states[rig.index(privates::kPartnerPicture)].as<widget::Static>();
    ASSERT_TRUE(picture && picture->picture);
    EXPECT_EQ(std::get<source::Graphic>(picture->picture->source).number, 3178);
}

TEST(PrivateLifePage, AnImpossibleBirthdayIsAgeZero) {
    const Date today{2001, 6, 1};
    EXPECT_EQ(privates::age_in_years(31, 4, 1970, today), 0);
    // 1999 has no 29 February, so this is no date and gives 0, while the one of 1996 is valid and
    // gives 5.
    EXPECT_EQ(privates::age_in_years(29, 2, 1999, today), 0);
    EXPECT_EQ(privates::age_in_years(29, 2, 1996, today), 5);
    EXPECT_EQ(privates::age_in_years(1, 6, 1971, today), 30);
    EXPECT_EQ(privates::age_in_years(2, 6, 1971, today), 29);
}

TEST(PrivateLifePage, HouseholdAndLevel) {
    struct Case {
        std::uint8_t level;
        std::uint8_t flags;
        std::uint8_t partner;
        int effective;
        std::int64_t household;
    };
    // Flags other than 0 replace the stored level in either direction: 12 becomes 11 and 5 becomes
    // 12. The household is 4000 up to level 9 in these cases and 7500 from 11, and a partner adds
    // half: 6000 and 11250.
    for (const Case& c : {Case{12, 0x02, 0, 11, 7500}, Case{5, 0xFE, 0, 12, 7500}, Case{3, 0, 0, 3, 4000},
                          Case{3, 0, 1, 3, 6000}, Case{14, 0, 2, 14, 11250}, Case{9, 0x00, 0, 9, 4000}}) {
        Manager m;
        m.bytes[35] = c.level;
        m.bytes[6601] = c.flags;
        m.bytes[454] = c.partner;
        EXPECT_EQ(privates::level(m), c.effective) << int{c.level} << " " << int{c.flags};
        EXPECT_EQ(privates::household_amount(m), c.household) << int{c.level};
    }
}

TEST(PrivateLifePage, BuyingRaisesALevelWhileTheMoneyLasts) {
    PrivatesRig rig;
    // Level 6 is one below the top of row 0, so a single purchase tests the price, the new text
    // and the end of the offers together.
    rig.builder().managers[0].set_possession_levels({6, 0, 0});
    rig.builder().managers[0].set_private_total(10'000'000);
    rig.start();
    rig.open(rig.screen);
    EXPECT_EQ(rig.text(privates::kRowButtons[0]), "T4531 für " + money_text(rig.game, 10'000'000));
    EXPECT_TRUE(std::holds_alternative<transition::Stay>(rig.buy(0)));
    EXPECT_EQ(rig.manager().private_total(), 0);  // exactly the price: all of it
    EXPECT_EQ(rig.manager().possession_levels(), (std::array<std::uint8_t, 3>{7, 0, 0}));
    EXPECT_EQ(rig.text(privates::kRowTexts[0]), "T4531");
    EXPECT_EQ(rig.text(privates::kRowButtons[0]), "Alles gekauft");
    EXPECT_EQ(rig.text(privates::kPrivateMoney), money_text(rig.game, 0));
    rig.manager().set_private_total(500'000'000);
    // At the top the click must not take money either, even though there is plenty of it.
    rig.buy(0);  // the top: nothing more to buy
    EXPECT_EQ(rig.manager().private_total(), 500'000'000);
    // Short of money: nothing happens.
    rig.manager().set_private_total(19'999);
    // The first level of row 1 costs 20,000, so the manager is short by one. Neither the level nor
    // the money may change; a purchase is done in full or not at all.
    rig.buy(1);
    EXPECT_EQ(rig.manager().possession_levels()[1], 0);
    EXPECT_EQ(rig.manager().private_total(), 19'999);
}

TEST(PrivateLifePage, RowTwoHasEightLevelsToBuyAndTheOthersSeven) {
    for (std::size_t row = 0; row < 3; ++row) {
        PrivatesRig rig;
        rig.builder().managers[0].set_private_total(2'000'000'000);
        rig.start();
        rig.open(rig.screen);
        // Twelve clicks are more than either row length, so the last ones fall on a row that is
        // already complete.
        for (int k = 0; k < 12; ++k) rig.buy(row);
        EXPECT_EQ(rig.manager().possession_levels()[row], row == 2 ? 8 : 7) << row;
        // The screen keeps its own copy of the levels, which has to follow the manager's record
        // with each purchase.
        EXPECT_EQ(rig.screen.state().levels[row], row == 2 ? 8 : 7) << row;
        std::int64_t spent = 0;
        // Adds up the prices until `next_price` gives none, which is also what ends the loop.
        // Comparing the sum with the money left shows that each level was paid for once and that
        // the surplus clicks cost nothing.
        for (std::uint8_t f = 0; privates::next_price(row, f); ++f) spent += *privates::next_price(row, f);
        EXPECT_EQ(rig.manager().private_total(), 2'000'000'000 - spent) << row;
    }
    EXPECT_EQ(privates::next_price(2, 7), 100'000'000);
    // A level far beyond the last one has no price, so a damaged value cannot lead to an offer.
    EXPECT_FALSE(privates::next_price(2, 200));
}

TEST(PrivateLifePage, OkClosesAndOtherClicksStay) {
    PrivatesRig rig;
    rig.start();
    rig.open(rig.screen);
    EXPECT_TRUE(std::holds_alternative<transition::Stay>(rig.click(rig.screen, rig.index(privates::kPrivateMoney))));
    EXPECT_TRUE(std::holds_alternative<transition::Close>(rig.click(rig.screen, rig.index(1))));
}

TEST(HonoursPagesRegistry, ThePagesAreServed) {
    const ScreenRegistry screens = registry::screen_registry();
    const auto map = registry::dialog_map(screens);
    // These are the dialog numbers used by the rigs above. The tests before this one make their
    // screens directly, so only this check notices a page that was left out of the registry; a new
    // page needs its number here.
    for (std::uint16_t d : {95, 405, 320, 26, 84, 378, 174, 211, 443}) EXPECT_TRUE(map.contains(d)) << d;
}

}  // namespace honours_pages_test
}  // namespace qz
