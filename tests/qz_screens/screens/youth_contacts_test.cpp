// The youth tables (430), the partner club (494) and naturalisation (492) dialogs, the licence
// (64) and the play time (158), served by the registry over the demo installation's saved club
// (club 2 of country 1, the main country, at league level 0). Its youth league (level 0, the
// youngest class) has clubs 0..3 and matchday 1 played: 0-1 2:1 (1:0), 2-3 3:0 (1:0). Its
// partner data: its own figure 600; clubs 3 and 4 of class 1 and figure 100, club 5 of class 1
// and figure 500, club 6 of class 2 and figure -20; its youth flags leave club 3 out.
#include <chrono>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "qz_core/cycle/play_time.hpp"
#include "qz_core/players/youth_league.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/market/naturalisation.hpp"
#include "qz_screens/screens/market/partner.hpp"
#include "qz_screens/screens/training/doping.hpp"
#include "qz_screens/screens/training/licence.hpp"
#include "qz_screens/screens/training/youth_tables.hpp"
#include "support/world_builder.hpp"
#include "youth_rig.hpp"

namespace qz {
namespace youth_contacts_test {

using namespace youth_rig;
using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;
namespace partner = screens::partner;
namespace tables = screens::youth_tables;

// The expected result wherever an input or an answer leaves the dialog open without opening a
// popup.
const Transition kContactsStay = transition::Stay{};

// --- 430 ---------------------------------------------------------------------------------------

std::uint8_t* youth_league_record(World& world) {
    // The block belongs to the active slot of the saved country, and the record starts 2 bytes
    // into it. Offsets used by the tests below count from the record, not from the block. The
    // result is null when the world holds no such block.
    auto* block = world.block(group_block_name(youth_league::kBlockAddress, world.countries.active_slot(testkit::kSavedNation)));
    return block != nullptr ? block->data() + 2 : nullptr;
}

// The main country comes from the globals at 40 and the club's country from the team at 269. Both
// are set before opening, because the kind and the groups are read from the screen as soon as it
// is open.
TEST(YouthTablesScreen, OpensTheKindOfItsIndexWithOneItemPerGroup) {
    struct Case {
        std::uint64_t index;
        std::int16_t main_country;
        std::uint8_t club_country;
        std::uint64_t kind;
        std::size_t items;
    };
    // Index 5 and index 2 both give kind 2, so the kind is not simply the index. The number of
    // items follows the main country: 16 has three, 20 has two, 1 and 5 have one.
    const Case cases[] = {{5, 1, 1, 2, 1}, {0, 16, 16, 0, 3}, {1, 5, 1, 1, 1}, {2, 20, 20, 2, 2}};
    for (const Case& c : cases) {
        YouthScreenRig rig;
        put_i16(rig.world().globals, 40, c.main_country);
        put_u8(rig.team(), 269, c.club_country);
        rig.open(430, args::Selection{c.index});
        const auto* screen = dynamic_cast<const tables::YouthTablesScreen*>(rig.screen);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->kind(), c.kind) << c.index;
        EXPECT_EQ(screen->groups().size(), c.items) << c.main_country;
        const auto& options = rig.state_of<widget::Options>(tables::kGroups);
        // The widget has more options than there may be groups. The surplus ones stay in place but
        // are disabled: with one item, option 0 is enabled and those from 1 on are not.
        for (std::size_t i = 0; i < options.disabled.size(); ++i) EXPECT_EQ(options.disabled[i], i >= c.items) << i;
    }
    // A fresh rig keeps the demo's own countries, so the caption is checked without the overrides
    // of the cases.
    YouthScreenRig rig;
    rig.open(430, args::Selection{5});
    EXPECT_EQ(rig.text(tables::kCaption), "Jugendtabellen - C-Jugend");
}

TEST(YouthTablesScreen, ResultsOfThePlayedMatchdayAndTheTable) {
    YouthScreenRig rig;
    rig.open(430, args::Selection{0});
    const auto& results = rig.state_of<widget::List>(tables::kResults).items;
    ASSERT_EQ(results.size(), 1u);
    const std::string name0 = rig.game.club_name(1, 0, &rig.world());
    const std::string name2 = rig.game.club_name(1, 2, &rig.world());
    // Two matches share one row, which is why matchday 1 with its two matches gives one item. Only
    // the start is compared; it ends at the home club of the second match.
    EXPECT_TRUE(results[0].starts_with(fmt::format("{}\t- {}\t2\t:1\t(1\t:0)\t{}", name0, rig.game.club_name(1, 1, &rig.world()), name2)))
        << results[0];
    const auto& table = rig.state_of<widget::List>(tables::kTable);
    ASSERT_EQ(table.items.size(), 4u);
    // Clubs 0 and 2 both won, so the goals separate them: 3:0 is a difference of 3, 2:1 a
    // difference of 1, and club 2 comes first.
    EXPECT_TRUE(table.items[0].starts_with(fmt::format("1.\t{}\t3\t3\t3\t:\t0", name2))) << table.items[0];
    // The leader of the top group is yellow, the last three purple.
    EXPECT_EQ(table.row_colours.at(0), tables::kLeaderColour);
    // With four clubs the last three are rows 1 to 3, directly below the leader. The leader here
    // is the saved club itself, so the leader's colour takes precedence over the human one.
    for (std::size_t r = 1; r < 4; ++r) EXPECT_EQ(table.row_colours.at(r), tables::kBottomColour) << r;
    EXPECT_EQ(rig.ok(), (Transition{transition::Close{answer::Done{}}}));
}

TEST(YouthTablesScreen, MatchdayZeroShowsTheFirstPairingsWithoutResults) {
    YouthScreenRig rig;
    // The word at 4 of the record is the matchday. It has to be 0 before the dialog opens, since
    // the rows are filled on opening.
    le::put_u16(youth_league_record(rig.world()) + 4, 0);
    rig.open(430, args::Selection{0});
    const auto& results = rig.state_of<widget::List>(tables::kResults).items;
    ASSERT_EQ(results.size(), 1u);
    const auto name = [&](int club) { return rig.game.club_name(1, static_cast<std::int16_t>(club), &rig.world()); };
    // The first match keeps its five tabs although the scores between them are empty, so the
    // second pairing stays in the same columns as in a row with results.
    EXPECT_EQ(results[0], fmt::format("{}\t- {}\t\t\t\t\t{}\t- {}", name(0), name(1), name(2), name(3)));
}

TEST(YouthTablesScreen, SevenMatchesGiveFourRowsAndRowColoursByGroupAndRank) {
    YouthScreenRig rig;
    std::uint8_t* record = youth_league_record(rig.world());
    ASSERT_NE(record, nullptr);
    // Fourteen clubs, seven pairs on matchday 1, of which only 0-1 is played.
    le::put_u16(record + 2, 14);
    // The club list starts at 8 with two bytes per club. Club numbers equal their positions here,
    // which keeps the pair bytes and the score offsets below easy to follow.
    for (std::uint16_t i = 0; i < 14; ++i) le::put_u16(record + 8 + 2 * i, i);
    for (std::uint8_t k = 0; k < 7; ++k) {
        // The pairs of a matchday take 24 bytes from 32 on, two bytes per pair with the home club
        // first. Matchday 1 therefore starts at 56, and k = 3 writes clubs 6 and 7 to 62 and 63.
        record[32 + 24 + 2 * k] = static_cast<std::uint8_t>(2 * k);
        record[32 + 24 + 2 * k + 1] = static_cast<std::uint8_t>(2 * k + 1);
    }
    // Scores start at 1160 with 96 bytes per home club and 4 per opponent. For 2-3 that is 1160 +
    // 192 + 12 = 1364, and 255 in all four bytes marks a match without a result.
    std::fill_n(record + 1160 + 96 * 2 + 4 * 3, 4, std::uint8_t{255});  // 2-3 not played
    // The league is read only after the record has been changed, so that it has the fourteen clubs
    // and the new pairs.
    const auto league = youth_league::youth_league(rig.world(), testkit::kSavedNation, 0, 0);
    ASSERT_TRUE(league);
    // Seven matches at two per row need four rows. The last row holds only the seventh match,
    // 12-13, and still ends with the five tabs of its empty score columns.
    const auto rows = tables::result_rows(rig.game, rig.world(), testkit::kSavedNation, *league);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3], fmt::format("{}\t- {}\t\t\t\t\t", rig.game.club_name(1, 12, &rig.world()),
                                   rig.game.club_name(1, 13, &rig.world())));

    // Club 0 leads; the saved club (human, rank 2) is red in the top group; the last three
    // purple. In a lower group the first three are magenta.
    const auto top = tables::table_rows(rig.game, rig.world(), testkit::kSavedNation, 0, *league);
    // Club 0 has the only win and club 1 the only defeat. The others have no match played, and
    // club 2 is the first of them, which puts the saved club on row 1.
    ASSERT_EQ(top.colours.size(), 14u);
    EXPECT_EQ(top.colours[0], tables::kLeaderColour);
    EXPECT_TRUE(top.items[1].find(rig.game.club_name(1, 2, &rig.world())) != std::string::npos) << top.items[1];
    EXPECT_EQ(top.colours[1], tables::kHumanColour);
    // Rank 3 is neither leader, human nor among the last three, so it has no colour of its own.
    EXPECT_EQ(top.colours[2], std::nullopt);
    for (std::size_t r = 11; r < 14; ++r) EXPECT_EQ(top.colours[r], tables::kBottomColour) << r;
    // The same league is passed again as group 1, so any difference in the colours comes from the
    // group number alone.
    const auto lower = tables::table_rows(rig.game, rig.world(), testkit::kSavedNation, 1, *league);
    for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(lower.colours[r], tables::kTopColour) << r;
}

// --- 430: the extra competition's page -----------------------------------------------------------

// The competition entry of club c for age class k in the saved country's youth block: status,
// value and flag; every other club of the class is left out.
struct YouthCupEntry {
    int club;
    // In the tests below status 3 counts as taking part, while 4 does not and 0 leaves the club
    // out. The value is the progress of the club, and the flag separates a drawn competition from
    // one not yet drawn.
    std::uint8_t status, value, flag;
};

void youth_cup_entries(World& world, int kind, const std::vector<YouthCupEntry>& entries) {
    auto* block = world.block(group_block_name(youth_league::kBlockAddress, world.countries.active_slot(testkit::kSavedNation)));
    ASSERT_NE(block, nullptr);
    // The entries are 12 bytes per club from 31178, so this size holds exactly 108 clubs: 31178 +
    // 108 * 12 = 32474. A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_GE(block->size(), 32474u);
    // Each property has three neighbouring bytes, one per age class, so adding the kind here
    // selects the class for all of them. For club 2 and kind 0 the status is at 31202, the value
    // at 31205 and the flag at 31211.
    const auto entry = [&](int club) { return block->data() + 31178 + 12 * club + kind; };
    // Clears the status of clubs 0 to 107 for this class only; the other two classes keep their
    // entries. The bound holds for the largest kind too: 12 * 107 + 2 = 1286.
    for (int c = 0; 12 * c + kind <= 1286; ++c) *entry(c) = 0;
    for (const YouthCupEntry& e : entries) {
        entry(e.club)[0] = e.status;
        entry(e.club)[3] = e.value;
        entry(e.club)[9] = e.flag;
    }
}

// The page lists the clubs at values 0 and 1, and its last row tells how the own club stands. That
// last row is present even when the own club is past the listed values, as with 4 and 9.
TEST(YouthTablesScreen, TheExtraPageListsTheClubsStillInAndTheOwnRound) {
    struct Case {
        std::uint8_t own_value;
        std::string last_row;
    };
    for (const Case& c : {Case{1, "Runde 1"}, Case{0, "Ausgeschieden"}, Case{4, "Sieger"}, Case{9, "Sieger"}}) {
        SCOPED_TRACE(int{c.own_value});
        YouthScreenRig rig;
        // Club 0 plays on (value 0), club 1 is past the rows' values, club 3 takes no part.
        youth_cup_entries(rig.world(), 0, {{0, 3, 0, 0}, {1, 3, 2, 0}, {3, 4, 0, 0}, {testkit::kSavedClub, 3, c.own_value, 1}});
        // Index 0 opens kind 0, the class the entries were written for. They must be in place
        // before this, because the extra group is decided on opening.
        rig.open(430, args::Selection{0});
        const auto* screen = dynamic_cast<const tables::YouthTablesScreen*>(rig.screen);
        ASSERT_NE(screen, nullptr);
        // Country 1 has one league group, so the second group is the competition. It takes over
        // option 1, and options 2 and 3 stay disabled.
        ASSERT_EQ(screen->groups().size(), 2u);
        const auto& options = rig.state_of<widget::Options>(tables::kGroups);
        EXPECT_EQ(options.texts.at(1), "Pokal");
        EXPECT_EQ(options.disabled, (std::vector<bool>{false, false, true, true}));
        ASSERT_EQ(rig.state_of<widget::List>(tables::kTable).tab_stops.size(), 17u);

        rig.event(ev::Item{rig.at(tables::kGroups), 1});
        const auto& table = rig.state_of<widget::List>(tables::kTable);
        const auto name = [&](int club) { return rig.game.club_name(1, static_cast<std::int16_t>(club), &rig.world()); };
        std::vector<std::string> rows = {name(0) + "\tRunde"};
        // A value of 0 is shown as "Runde" and 1 as "Finale". With 0 the own club still has its
        // row in the list, although the last row says "Ausgeschieden".
        if (c.own_value <= 1) rows.push_back(name(testkit::kSavedClub) + (c.own_value == 0 ? "\tRunde" : "\tFinale"));
        rows.push_back(c.last_row);
        EXPECT_EQ(table.items, rows);
        // The league table's 17 tab stops and its column formats must be replaced on this page,
        // otherwise the two columns would be laid out like a league table.
        EXPECT_EQ(table.tab_stops, (std::vector<float>{0, 200}));
        EXPECT_TRUE(table.column_formats.empty());
        EXPECT_TRUE(rig.state_of<widget::List>(tables::kResults).items.empty());

        // Back to the league page.
        rig.event(ev::Item{rig.at(tables::kGroups), 0});
        // Both lists have to be filled again, as the extra page had emptied the results and put
        // its own rows into the table.
        EXPECT_EQ(rig.state_of<widget::List>(tables::kTable).items.size(), 4u);
        EXPECT_FALSE(rig.state_of<widget::List>(tables::kResults).items.empty());
    }
}

// Whether the group exists depends on the status in the opened age class; the flag decides only
// what the page shows. With flag 0 the group is there, but its page has the single row "Nicht
// dabei".
TEST(YouthTablesScreen, TheExtraPageNeedsTheOwnEntryOfTheKindAndSaysWhenNotYetDrawn) {
    struct Case {
        std::string what;
        int entry_kind;
        std::uint8_t status, flag;
        std::size_t groups;
        std::vector<std::string> page;
    };
    const Case cases[] = {
        {"not yet drawn", 2, 3, 0, 2, {"Nicht dabei"}},
        {"an entry of another age class", 1, 3, 1, 1, {}},
        {"not a candidate", 2, 4, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        YouthScreenRig rig;
        // The empty list removes the demo's statuses of class 2. The next call clears just the
        // class it writes, so for the entry of class 1 this line alone keeps class 2 empty.
        youth_cup_entries(rig.world(), 2, {});
        youth_cup_entries(rig.world(), c.entry_kind, {{testkit::kSavedClub, c.status, 0, c.flag}});
        rig.open(430, args::Selection{2});
        const auto* screen = dynamic_cast<const tables::YouthTablesScreen*>(rig.screen);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->groups().size(), c.groups);
        // Without the extra group, option 1 keeps its league text "Liga 2", and there is no second
        // page to open.
        EXPECT_EQ(rig.state_of<widget::Options>(tables::kGroups).texts.at(1), c.groups == 2 ? "Pokal" : "Liga 2");
        if (c.groups < 2) continue;
        rig.event(ev::Item{rig.at(tables::kGroups), 1});
        EXPECT_EQ(rig.state_of<widget::List>(tables::kTable).items, c.page);
    }
}

// --- 494 ---------------------------------------------------------------------------------------

std::uint8_t* partner_bytes(World& world, std::size_t club) {
    // One entry is 4 bytes per club: availability, class, and a signed figure in two little-endian
    // bytes. Null when the block is absent.
    auto* block = world.block(partner::kBlock);
    return block != nullptr ? block->data() + 4 * club : nullptr;
}

void partner_entry(World& world, std::size_t club, std::uint8_t klass, std::int16_t figure) {
    std::uint8_t* e = partner_bytes(world, club);
    ASSERT_NE(e, nullptr);
    e[0] = 1;
    e[1] = klass;
    // The cast keeps the bits of a negative figure: -200 is stored as 0xFF38 and reads back as
    // -200 when taken as signed.
    le::put_u16(e + 2, static_cast<std::uint16_t>(figure));
}

// A class number above the compared level puts a club into the higher list, a smaller one into the
// lower list, and an equal one into neither. At level 3 outside country 16 the comparison is with
// 2, so clubs 6 and 7 of class 2 appear nowhere.
TEST(PartnerClubScreen, ListsByClassAndFigure) {
    struct Case {
        const char* what;
        std::int16_t own_figure;
        std::uint16_t flags;
        std::uint8_t country;
        std::uint8_t level;
        std::vector<std::uint16_t> higher;
        std::vector<std::uint16_t> lower;
    };
    // Club 7 (class 2, figure -200) is added to the demo's entries.
    const Case cases[] = {
        {"the demo's lists; level 0 fills only list A", 600, 0x0380, 1, 0, {4, 6, 7}, {}},
        {"own figure below 250: T negative", 100, 0x0380, 1, 0, {7}, {}},
        {"bit 15: no club left out", 600, 0x8380, 1, 0, {3, 4, 6, 7}, {}},
        {"level 3 elsewhere compares with 2", 600, 0x0380, 1, 3, {}, {4, 5}},
        {"level 3 in country 16 compares with 3", 600, 0x0380, 16, 3, {}, {4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        YouthScreenRig rig;
        partner_entry(rig.world(), 7, 2, -200);
        // The own entry is available and of class 0, which would suit the lower list at level 3.
        // It is missing from the expected lists, so the own club is left out of its own choice.
        partner_entry(rig.world(), testkit::kSavedClub, 0, c.own_figure);
        put_u16(rig.team(), 2130, c.flags);
        put_u8(rig.team(), 269, c.country);
        put_u8(rig.team(), 270, c.level);
        auto lists = partner::partner_lists(rig.game, rig.world(), rig.team());
        // The lists are sorted by number first, so this test fixes their members and leaves their
        // order open.
        std::sort(lists.higher.begin(), lists.higher.end());
        std::sort(lists.lower.begin(), lists.lower.end());
        EXPECT_EQ(lists.higher, c.higher) << c.what;
        EXPECT_EQ(lists.lower, c.lower) << c.what;
    }
}

TEST(PartnerClubScreen, TermIsThreePlusLuckRemainderKeepingItsSign) {
    // The term is 3 plus the remainder of luck by 3, and C++ lets the remainder take the sign of
    // the dividend. So -4 gives 3 - 1 = 2 and -5 gives 3 - 2 = 1, and the term stays between 1 and
    // 5.
    for (const auto& [luck, term] : {std::pair{-4, 2}, std::pair{7, 4}, std::pair{0, 3}, std::pair{-5, 1}, std::pair{5, 5}}) {
        YouthScreenRig rig;
        // Luck values are two bytes wide, so slot 4 lies at byte 8.
        put_i16(rig.world().luck, 2 * 4, static_cast<std::int16_t>(luck));
        EXPECT_EQ(partner::partnership_term(rig.world(), 34), term) << luck;  // 34 mod 30 = 4
    }
}

TEST(PartnerClubScreen, YesWritesBothClubsAndClearsBothAvailabilities) {
    YouthScreenRig rig;
    // Luck 7 gives 3 + 1 = 4, the term that appears in the question and in the limit below.
    put_i16(rig.world().luck, 2 * 4, 7);
    rig.open(494);
    EXPECT_TRUE(rig.state_of<widget::Check>(partner::kHigherCheck).checked);
    // The club plays at level 0, so no class is smaller, the lower list is empty and its box
    // cannot be checked.
    EXPECT_TRUE(rig.state_of<widget::Check>(partner::kLowerCheck).disabled);
    const auto& combo = rig.state_of<widget::Combo>(partner::kHigherCombo);
    ASSERT_EQ(combo.items.size(), 3u);  // "Keine Wahl", then clubs 4 and 6 by name
    EXPECT_EQ(combo.items[0], "Keine Wahl");
    EXPECT_EQ(rig.ok(), kContactsStay) << "item 0 chooses nothing";

    const auto& lists = dynamic_cast<const partner::PartnerClubScreen&>(*rig.screen).lists();
    // The position in the list is raised by one because item 0 is "Keine Wahl". Searching for club
    // 4 keeps the test independent of the order by name.
    const std::size_t item = static_cast<std::size_t>(std::find(lists.higher.begin(), lists.higher.end(), 4) - lists.higher.begin()) + 1;
    rig.state_of<widget::Combo>(partner::kHigherCombo).selected = item;
    // OK only opens the question. Nothing is written until its answer returns, so Cancel must
    // leave the pending club at -1.
    EXPECT_EQ(rig.ok(), (Transition{transition::Open{CycleRequest{384, args::TextWithNumberAndClub{4, 4704, 1, 4}}}}));
    EXPECT_EQ(rig.returned(answer::Cancel{}), kContactsStay);
    EXPECT_EQ(rig.team().pending_youth(), -1);

    // After Cancel the choice is still selected, so OK can be given again and this time the
    // question is answered with Done.
    rig.ok();
    EXPECT_EQ(rig.returned(answer::Done{}), (Transition{transition::Close{answer::Done{}}}));
    // The limit is stored as an absolute season count: the seasons already played plus the term of
    // 4.
    const std::int16_t until = static_cast<std::int16_t>(4 + rig.world().globals.seasons_played());
    EXPECT_EQ(rig.team().pending_youth(), 4);
    EXPECT_EQ(rig.team().pending_youth_limit(), until);
    // Clubs of a country lie one after another in the team list, so club 4 is the country's first
    // team plus 4. The partnership must be entered on both sides with the same limit.
    const Team& other = rig.world().teams.at(static_cast<std::size_t>(testkit::kSavedFirstTeam) + 4);
    EXPECT_EQ(other.pending_youth(), testkit::kSavedClub);
    EXPECT_EQ(other.pending_youth_limit(), until);
    EXPECT_EQ(partner_bytes(rig.world(), 4)[0], 0);
    EXPECT_EQ(partner_bytes(rig.world(), testkit::kSavedClub)[0], 0);
    // Only the two partners become unavailable; club 6, which was on offer as well, stays open to
    // others.
    EXPECT_EQ(partner_bytes(rig.world(), 6)[0], 1);
}

TEST(PartnerClubScreen, CheckingOneBoxUnchecksTheOther) {
    YouthScreenRig rig;
    // Club 8 fills the lower list, while club 6 of class 2 remains for the higher one at level 1.
    // Both boxes can then be used, which the switch between them needs.
    partner_entry(rig.world(), 8, 0, 0);
    put_u8(rig.team(), 270, 1);  // cap 1: club 8 (class 0) is of a lower class
    rig.open(494);
    EXPECT_FALSE(rig.state_of<widget::Check>(partner::kLowerCheck).disabled);
    rig.event(ev::CheckToggle{rig.at(partner::kLowerCheck)});
    EXPECT_TRUE(rig.state_of<widget::Check>(partner::kLowerCheck).checked);
    EXPECT_FALSE(rig.state_of<widget::Check>(partner::kHigherCheck).checked);
    EXPECT_EQ(rig.click(2), (Transition{transition::Close{answer::Cancel{}}}));
}

// --- 492 ---------------------------------------------------------------------------------------

Transition naturalisation_popup(std::uint16_t text, std::uint16_t player) {
    // The texts of this dialog differ only in number and player; all are shown through dialog 380.
    return transition::Open{CycleRequest{380, args::TextWithPlayer{text, player}}};
}

TEST(NaturalisationScreen, ListsPlayersWithNeitherNationalityOfTheClub) {
    YouthScreenRig rig;
    const auto squad = rig.overview().squad_contracts;
    ASSERT_GE(squad.size(), 2u);
    // This bit hides the strength, so the row ends in "?" instead of a figure. It is set before
    // opening because the rows are built then.
    rig.overview().squad_contracts[0].bit_593_6 = true;
    rig.open(492);
    const auto* screen = dynamic_cast<const screens::naturalisation::NaturalisationScreen*>(rig.screen);
    // The rows hold positions in the squad, not player numbers, so a row can be traced back to the
    // squad entry and its contract.
    EXPECT_EQ(screen->rows(), (std::vector<std::size_t>{testkit::installation::kDemoForeignSquadIndex}));
    EXPECT_TRUE(rig.state_of<widget::List>(screens::naturalisation::kList).items.at(0).ends_with("\t?"));
    // Without the second nationality the next player is listed too.
    put_u8(rig.world().players[squad[1].person_link], 518, 0);
    // Opening again rebuilds the rows. The pointer from the first opening is read once more, so
    // both openings must use the same screen object.
    rig.open(492);
    EXPECT_EQ(screen->rows(), (std::vector<std::size_t>{0, 1}));
}

TEST(NaturalisationScreen, TryByStrengthAndAge) {
    struct Case {
        std::uint8_t strength;
        std::int32_t birth_year;  // today is 12.10.1998
        bool hidden;
        std::optional<std::uint16_t> first;  // the first popup: refused, warned or tried
        bool tried;
    };
    // Strength 8 is refused at 24 and only warned about at 25, strength 7 is tried without a
    // warning, and strength 10 is refused even at 38.
    const Case cases[] = {
        {8, 1974, false, 4452, false},   // 24: refused
        {8, 1973, false, 4453, true},    // 25: warned, then tried
        {7, 1980, false, std::nullopt, true},  // tried at once
        {10, 1960, false, 4452, false},  // refused whatever the age
        {10, 1960, true, 4452, false},   // "?" shown, the real strength decides
    };
    for (const Case& c : cases) {
        YouthScreenRig rig;
        ClubOverview& overview = rig.overview();
        overview.squad[0].strength = c.strength;
        // A birthday on 1 January has passed by 12 October, so the age is simply 1998 less the
        // year: 1974 gives 24 and 1973 gives 25.
        overview.squad[0].birth_date = Date{c.birth_year, 1, 1};
        overview.squad_contracts[0].bit_593_6 = c.hidden;
        const std::uint16_t player = overview.squad_contracts[0].person_link;
        // The luck slot is the player number modulo 30, at two bytes per slot, so the outcome is
        // tied to the player.
        put_i16(rig.world().luck, 2 * (player % 30), 2);  // even: the try succeeds
        rig.open(492);
        Transition shown = rig.event(ev::Row{rig.at(screens::naturalisation::kList), 0});
        if (c.first) {
            EXPECT_EQ(shown, naturalisation_popup(*c.first, player)) << int{c.strength};
            // The warning is no question: even Cancel leads on to the try, whose popup is returned
            // as the next transition.
            if (c.tried) shown = rig.returned(answer::Cancel{});  // the warning closes: the try follows
        }
        if (c.tried) {
            EXPECT_EQ(shown, naturalisation_popup(4455, player)) << int{c.strength};
            // The nationality is already changed while the success popup is still open. The list
            // follows once that popup returns.
            EXPECT_EQ(rig.world().players[player].nationality(), testkit::kSavedNation);
            EXPECT_EQ(rig.returned(answer::Done{}), kContactsStay);
            EXPECT_TRUE(rig.state_of<widget::List>(screens::naturalisation::kList).items.empty()) << "he left the list";
        } else {
            EXPECT_NE(rig.world().players[player].nationality(), testkit::kSavedNation);
        }
    }
}

TEST(NaturalisationScreen, OddLuckFailsAgainAndAgain) {
    YouthScreenRig rig;
    rig.overview().squad[0].strength = 5;
    const std::uint16_t player = rig.overview().squad_contracts[0].person_link;
    put_i16(rig.world().luck, 2 * (player % 30), 3);
    rig.open(492);
    // The try does not use up or redraw the luck value. The same player reads the same odd number
    // again, so repeating it gives the same failure and he stays listed.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(rig.event(ev::Row{rig.at(screens::naturalisation::kList), 0}), naturalisation_popup(4454, player));
        EXPECT_EQ(rig.returned(answer::Done{}), kContactsStay);
    }
    EXPECT_EQ(rig.state_of<widget::List>(screens::naturalisation::kList).items.size(), 1u);
    EXPECT_EQ(rig.ok(), (Transition{transition::Close{answer::Done{}}}));
}

// --- 64 ----------------------------------------------------------------------------------------

struct LicenceCase {
    const char* what;
    // A bit mask, so several conditions can hold at once. In the cases 0x02 gives the
    // "Jugendabteilung" line, and 0x20 suppresses the line of 0x10 when both are set.
    std::uint8_t conditions;
    std::uint8_t count;
    // Counted in units of 100,000: a value of 5 is shown as 500.000.
    std::uint16_t value;
    std::uint32_t owed;  // the figure at 1276 that condition 0x02 owes
    std::uint16_t half_week;
    std::string lines;
    std::string verdict;
    bool in_debt = false;  // a club of country 14 deep in debt: its licence is in doubt (0 %)
};

TEST(LicenceScreen, ConditionLinesAndVerdict) {
    // The amount owed sets the ending: up to 200,000 is "klein", from 200,001 "mittel" and from
    // 500,001 "groß". The same limits hold for a licence in doubt. Half-week 83 still has this
    // wording, while 84 replaces it with the final verdict.
    const LicenceCase cases[] = {
        {"no conditions", 0, 0, 0, 0, 10, "Keine Auflagen\n", ""},
        {"bit 4 with a count of 0", 0x04, 0, 0, 0, 10, "Keine Auflagen\n", ""},
        {"0x20 and 0x10: only 0x20", 0x30, 0, 5, 0, 10, "Rücklage: 500.000\n", "Lizenz sicher. "},
        {"0x10 without an amount", 0x10, 0, 0, 0, 10, "Etat offen\n", "Lizenz sicher. "},
        {"-200,000", 0x02, 0, 0, 200'000, 10, "Jugendabteilung\n", "Lizenz sicher. Rest klein"},
        {"-200,001", 0x02, 0, 0, 200'001, 10, "Jugendabteilung\n", "Lizenz sicher. Rest mittel"},
        {"-500,001", 0x02, 0, 0, 500'001, 83, "Jugendabteilung\n", "Lizenz sicher. Rest groß"},
        {"half-week 84: the verdict", 0x02, 0, 0, 500'001, 84, "Jugendabteilung\n", "Lizenz verweigert"},
        {"in doubt, -200,000", 0x02, 0, 0, 200'000, 10, "Jugendabteilung\n", "Lizenz gefährdet. Fehlbetrag klein", true},
        {"in doubt, -200,001", 0x02, 0, 0, 200'001, 10, "Jugendabteilung\n", "Lizenz gefährdet. Fehlbetrag mittel", true},
        {"in doubt, -500,001", 0x02, 0, 0, 500'001, 10, "Jugendabteilung\n", "Lizenz gefährdet. Fehlbetrag groß", true},
        {"in doubt, nothing owed", 0x02, 0, 0, 0, 10, "Jugendabteilung\n", "Lizenz gefährdet. ", true},
    };
    for (const LicenceCase& c : cases) {
        YouthScreenRig rig;
        Team& team = rig.team();
        // Every figure the demo's conditions could bring in is overwritten, including those at
        // 2096 and 2098 that no case varies, so the text depends on the case alone.
        put_u8(team, 267, c.conditions);
        put_u8(team, 2096, 0);
        put_u8(team, 2097, c.count);
        put_u16(team, 2098, 0);
        put_u16(team, 2100, c.value);
        put_u32(team, 1276, c.owed);
        put_u16(rig.world().globals, 74, c.half_week);
        if (c.in_debt) {
            put_u8(team, 269, 14);
            testkit::put_i64(team, 1128, -30'000'000);
        }
        rig.open(64);
        EXPECT_EQ(rig.text(1637), c.lines) << c.what;
        EXPECT_EQ(rig.text(1636), c.verdict) << c.what;
    }
    // A new rig is needed here, since the cases have overwritten the conditions of theirs.
    YouthScreenRig rig;
    rig.open(64);
    // The demo's conditions: money (2 millions) and a guarantee (1.5 millions).
    EXPECT_EQ(rig.text(1637), fmt::format("Geld: {}\nBürgschaft: {}\n", money_text(rig.game, 2'000'000),
                                          money_text(rig.game, 1'500'000)));
    EXPECT_EQ(rig.text(9924), "Lizenz Jonas Quendel");
    EXPECT_EQ(rig.click(1638), (Transition{transition::Close{answer::Done{}}}));
}

// --- 158 ---------------------------------------------------------------------------------------

TEST(PlayTimeScreen, DaysAndClockOfThisRunAndTheRefreshOnceASecond) {
    const Instant start = std::chrono::steady_clock::now();
    struct Case {
        std::uint32_t seconds;
        const char* days;
        const char* clock;
    };
    // The cases stand on both sides of a full day: 86,399 seconds are 23:59:59 with an empty day
    // text, one more gives "1 Tag" and a clock back at zero. 3 * 86,400 + 61 shows the plural and
    // a clock of 00:01:01.
    for (const Case& c : {Case{86'399, "", "23:59:59"}, Case{86'400, "1 Tag", "00:00:00"}, Case{3 * 86'400 + 61, "3 Tage", "00:01:01"}}) {
        YouthScreenRig rig;
        rig.state.play_time = cycle::new_play_time(start);
        auto& screen = dynamic_cast<screens::doping::PlayTimeScreen&>(
            *rig.registry.at(registry::dialog_map(rig.registry).at(158)).screen);
        Instant now = start + std::chrono::seconds(c.seconds);
        // The screen gets a clock that reads the local variable by reference, so changing it moves
        // the time without waiting. It is set before opening so that the first texts already use
        // it.
        screen.set_clock([&now] { return now; });
        rig.open(158);
        EXPECT_EQ(rig.text(2685), c.days) << c.seconds;
        EXPECT_EQ(rig.text(2690), c.clock) << c.seconds;
        EXPECT_EQ(rig.text(2687), "1");

        // The clock is a second ahead from here on, but the text may change only when the ticks
        // add up to a second. The tick of 0.5 therefore leaves the old text.
        now += std::chrono::seconds(1);
        EXPECT_EQ(rig.tick(0.5f), kContactsStay);
        EXPECT_EQ(rig.text(2690), c.clock) << "not a second yet";
        EXPECT_EQ(rig.tick(2.0f), kContactsStay);
        // 0.5 + 2.0 = 2.5 seconds have gathered; the refresh removes the whole seconds and keeps
        // the 0.5 for the next one.
        EXPECT_FLOAT_EQ(screen.accumulated(), 0.5f);
        EXPECT_NE(rig.text(2690), c.clock) << "refreshed";
        EXPECT_EQ(rig.ok(), (Transition{transition::Close{answer::Done{}}}));
    }
}

}  // namespace youth_contacts_test
}  // namespace qz
