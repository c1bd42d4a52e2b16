// The pre-match views over the week-loop fixture: nation 7 with eighteen clubs "Club k" (Team
// records 10..27, squads of 20), the current human managing club 3; his next match is against
// club 5. A four-club league (clubs 3, 5, 1, 2 in slots 0..3) sits in league block 30.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qz_core/cycle/play_time.hpp"
#include "qz_core/cycle/run_game.hpp"
#include "qz_core/finances/presale.hpp"
#include "qz_core/matches/autolineup_fill.hpp"
#include "qz_core/matches/club_overview.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/squad/prematch.hpp"
#include "support/dialog_builder.hpp"
#include "support/league_builder.hpp"
#include "support/lineup_pitch.hpp"
#include "support/week_fixture.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace prematch_screen_test {

namespace pm = screens::prematch;
using testkit::put_i16;
using testkit::put_i32;
using testkit::put_text;
using testkit::put_u16;
using testkit::put_u8;

// These are record indexes, not club numbers: club k sits in record 10 + k, so club 3 is record
// 13.
constexpr std::size_t kOwnTeam = 13;       // club 3
constexpr std::size_t kOpponentTeam = 15;  // club 5
// An id that is neither OK (1) nor Cancel (2), for clicks that must not close the view.
constexpr std::uint16_t kOtherButton = 3000;
// prematch_world writes this day into the globals, and the match days in the tests count from it.
constexpr std::uint16_t kToday = 40;

// The text stays empty, so a text found later in such a control was put there by the screen.
DialogControl prematch_control(rch::ControlKind::Payload payload, std::uint16_t id, rch::Rect rect = {0, 0, 100, 20}) {
    DialogControl c;
    c.kind.payload = std::move(payload);
    c.id = id;
    c.rect = rect;
    return c;
}

rch::DialogMap prematch_dialogs() {
    rch::DialogMap map;
    // The explicit type keeps the list uniform and the same as the map's key, so number can index
    // the map directly.
    for (const std::uint16_t number : {std::uint16_t{358}, std::uint16_t{201}}) {
        DialogTemplate d = testkit::DialogBuilder(number == 358 ? "Ligavorschau" : "Spielvorschau").build();
        for (std::uint16_t id = 2973; id <= 2985; ++id) d.controls.push_back(prematch_control(rch::ControlKind::Text{}, id));
        d.controls.push_back(prematch_control(rch::ControlKind::Static{}, pm::kFirstCrest));
        d.controls.push_back(prematch_control(rch::ControlKind::Static{}, pm::kSecondCrest));
        // Only the league view gets the list of pairings; asking for it in dialog 201 makes
        // index_of report a failure.
        if (number == 358) d.controls.push_back(prematch_control(rch::ControlKind::List{}, pm::kPairings, {20, 40, 320, 180}));
        d.controls.push_back(prematch_control(rch::ControlKind::Button{1272, 1272}, 1));
        d.controls.push_back(prematch_control(rch::ControlKind::Button{1260, 1260}, 2));
        d.controls.push_back(prematch_control(rch::ControlKind::Button{5, 5}, kOtherButton));
        map[number] = std::move(d);
    }
    // Runs last because it changes the finished templates: a caption goes in front on 201 and
    // three map controls go to the end of 358. Control indexes are therefore looked up by id
    // afterwards.
    screens::prematch_patch_dialogs(map);
    return map;
}

std::map<std::uint16_t, std::string> prematch_texts() {
    // 1852 builds "Nordliga 1998/99" from the league name and two year parts. In 1529 the ordinal
    // dot comes in through %s, which gives "1. Spieltag". Kinds and rounds whose text is not in
    // this table show as blank.
    return {{1852, "%s %s/%s"}, {1529, "%d%s Spieltag"}, {1854, "Pokal"}, {3610, "Sonderpokal"},
            {1866, "Achtelfinale"}, {1870, "Finale"}, {1855, "Hallencup"}, {2209, "Europapokal"}};
}

std::shared_ptr<BaseData> prematch_base() {
    // A copy of the fixture's base data, so the changes below stay within this object.
    auto base = std::make_shared<BaseData>(testkit::fixture_base());
    base->data_files.nation_names.assign(10, "");
    base->data_files.nation_names[testkit::kFixtureNation] = "Nordland";
    base->rules.lineup = testkit::strip_pitch();
    base->rules.nation_crest_names.assign(10, "");
    // The crest path is built from this word: "nord" and crest 4 give Data.qz/Wappen/vw_nord4.bmp.
    base->rules.nation_crest_names[testkit::kFixtureNation] = "nord";
    return base;
}

// Club 3's next match: day, kind, venue word and round byte; the opponent is club 5.
struct NextMatch {
    // Three days ahead lies inside the window of today to today + 6 in which a match is shown.
    std::uint16_t day = kToday + 3;
    // 2 is what the league view accepts; with 3 it stays as the template and the match belongs to
    // the cup view.
    std::uint8_t kind = 2;
    // 0 puts the own club first and 1 the opponent. Other values depend on the view: 0xFFFF keeps
    // the own club first in 358 but not in 201.
    std::uint16_t venue = 0;
    std::uint8_t round = 0;
    std::uint8_t opponent_country = testkit::kFixtureNation;
};

// Writes club 3's record only; club 5's record knows nothing of the match. All six fields are
// overwritten on each call, so one world can serve several rows of a table without leftovers from
// the row before.
void set_next_match(World& w, const NextMatch& m) {
    Team& own = w.teams[kOwnTeam];
    put_u16(own, 560, m.day);
    put_u8(own, 562, m.opponent_country);
    put_i16(own, 564, 5);
    put_u16(own, 566, m.venue);
    put_u8(own, 568, m.kind);
    put_u8(own, 569, m.round);
}

testkit::LeagueBlockBuilder prematch_league(int played) {
    // Slot order matters: prematch_world stores the same slots, 0 to 3 for clubs 3, 5, 1 and 2, in
    // the Team records, and the two must agree.
    testkit::LeagueBlockBuilder league("Nordliga", {3, 5, 1, 2});
    league.round_robin();
    // With 0 played the block holds pairings but no results, which is the state before the first
    // match day.
    if (played > 0) league.play_through(played, 3);
    return league;
}

// A presale entry of club 3 at home against club 5 on `day` with `sold` tickets.
std::vector<std::uint8_t> presale_block(std::uint16_t day, std::int32_t sold) {
    std::vector<std::uint8_t> block(presale::kEntries * presale::kEntrySize);
    // The third entry is used and the first two stay zero, so a lookup has to search past empty
    // entries to find it.
    std::uint8_t* e = block.data() + 2 * presale::kEntrySize;
    e[0] = testkit::kFixtureNation;
    le::put_u16(e + 2, 3);
    e[4] = testkit::kFixtureNation;
    le::put_u16(e + 6, 5);
    le::put_u16(e + 12, day);
    le::put_u32(e + 20, static_cast<std::uint32_t>(sold));
    return block;
}

// country_file selects the map picture of the league view. Without presale_sold the world has no
// presale block at all, which is different from a block with 0 tickets sold.
World prematch_world(int played = 0, std::uint8_t country_file = 0, std::optional<std::int32_t> presale_sold = {}) {
    testkit::WorldBuilder b = testkit::fixture_world(20, 3);
    const std::size_t nation = testkit::kFixtureNation;
    // The number of the league block; it must match the name under which the block is added
    // further down.
    put_u16(b.countries, 1186 + 2 * nation, 30);
    put_i16(b.countries, 1420 + 2 * nation, 1);
    put_u8(b.countries, 1654 + nation, 1);
    put_u8(b.countries, 468 + nation, country_file);
    for (std::uint8_t k = 0; k < testkit::kFixtureClubs; ++k) put_u8(b.countries, 4222 + k, k);  // crest k + 1
    put_u16(b.globals, 66, 1998);
    put_u16(b.globals, 76, kToday);
    put_u8(b.globals, 1460 + 2, 1);  // the pre-match dialogs are on
    const std::uint16_t slots[] = {3, 5, 1, 2};
    // Gives the value 10 to all eighteen clubs first; the loop after it then moves four of them
    // into the league. Swapping the two loops would take those four out again.
    for (std::size_t k = 0; k < testkit::kFixtureClubs; ++k) {
        Team& t = b.teams[10 + k];
        put_text(t, 0, "Club " + std::to_string(k));
        put_u8(t, 270, 10);
    }
    for (std::uint8_t s = 0; s < 4; ++s) {
        Team& t = b.teams[10 + slots[s]];
        put_u8(t, 270, 0);
        // The slot within the league block, which links the record to its line in the pairings.
        put_u8(t, 271, s);
    }
    // The table places: the views show them as "(2.)" for club 3 and "(4.)" for club 5.
    put_u8(b.teams[kOwnTeam], 274, 2);
    put_u8(b.teams[kOpponentTeam], 274, 4);
    // The crowd base. Club 3's 21000 is added to the presale in the league view, so 4321 tickets
    // give 25321.
    put_i32(b.teams[kOwnTeam], 892, 21000);
    put_i32(b.teams[kOpponentTeam], 892, 9000);
    // Map coordinates, one pair for each club. Club 5's x is negative so that scaling below zero
    // is covered.
    put_i16(b.teams[kOwnTeam], 750, 44);
    put_i16(b.teams[kOwnTeam], 752, 160);
    put_i16(b.teams[kOpponentTeam], 750, -44);
    put_i16(b.teams[kOpponentTeam], 752, 81);
    b.blocks.push_back({testkit::league_block_name(30), prematch_league(played).bytes});
    // The entry's day equals the default day of NextMatch, so entry and match describe the same
    // game. A test that moves the match to another day leaves the entry behind.
    if (presale_sold) b.blocks.push_back({single_block_name(presale::kBlockAddress), presale_block(kToday + 3, *presale_sold)});
    // Records and blocks have to be complete here, because the world is made from the builder at
    // this point. The next match is set afterwards, since set_next_match works on a World.
    World w = b.world();
    set_next_match(w, NextMatch{});
    return w;
}

// A game, a shared state and a view of one of the two dialogs, called directly.
struct PrematchRig {
    Game game{{}, prematch_dialogs(), prematch_base(), prematch_texts(), {}};
    SharedState state;

    // The default argument is evaluated for each rig, so a test may change its world freely. Club
    // 3 and squads of 20 must match between the world and the running game.
    explicit PrematchRig(World w = prematch_world()) {
        state.world = std::move(w);
        state.game = testkit::fixture_game(3, 20);
    }
    // Needs a world: after state.world.reset() neither this nor own() may be called.
    World& world() { return *state.world; }
    Team& own() { return world().teams[kOwnTeam]; }
    // The dialog must be 358 or 201, as the lookup result is dereferenced unchecked. The context
    // refers to the rig's state and does not copy it, so one made early sees later changes to the
    // world and the game.
    ScreenContext context(std::uint16_t dialog) { return ScreenContext{game, *game.dialog(dialog), state}; }

    // Uses a new screen object each time, so what a test reads comes from the returned view alone.
    // A number other than 358 opens the cup screen.
    View open(std::uint16_t dialog) {
        View view = View::make(*game.dialog(dialog), dialog);
        ScreenContext c = context(dialog);
        if (dialog == 358) {
            pm::LeagueScreen().open(c, view, args::Plain{});
        } else {
            pm::CupScreen().open(c, view, args::Plain{});
        }
        return view;
    }
    std::size_t index_of(std::uint16_t dialog, std::uint16_t id) const {
        const auto& controls = game.dialog(dialog)->controls;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].id == id) return i;
        }
        // Marks the test as failed but lets it run on with control 0, so further messages after
        // this one may only be its consequence.
        ADD_FAILURE() << "no control " << id;
        return 0;
    }
    std::string text(const View& view, std::uint16_t dialog, std::uint16_t id) const {
        return view.control_text(index_of(dialog, id));
    }
    // Throws if the control holds another kind of widget. The reference points into the view, so
    // the view has to be kept in a variable, whereas text() returns a copy and also works on a
    // temporary view.
    template <typename T> const T& state_of(const View& view, std::uint16_t dialog, std::uint16_t id) const {
        return std::get<T>(view.states.at(index_of(dialog, id)).widget);
    }
};

TEST(PrematchFixture, ScreensAndWeekLoopAgreeOnTheDaysThatCount) {
    struct Row {
        std::uint16_t day;
        std::uint8_t opponent_country;
        bool shown;
    };
    // Today + 6 is the last day that counts and today + 7 the first that does not. Past days count
    // as well, and 0xFFF0 behaves like one: read as a signed 16-bit number it is -16. With
    // opponent country 0 there is no match, even on a good day.
    const std::vector<Row> rows{
        {kToday + 6, 7, true},  {kToday + 7, 7, false}, {kToday + 20, 7, false}, {kToday, 7, true},
        {kToday - 5, 7, true},  {0, 7, true},           {kToday + 3, 0, false},  {0xFFF0, 7, true},
    };
    PrematchRig rig;
    for (const Row& row : rows) {
        NextMatch m;
        m.day = row.day;
        m.opponent_country = row.opponent_country;
        set_next_match(rig.world(), m);
        const auto fixture = screens::next_fixture(rig.context(358));
        EXPECT_EQ(fixture.has_value(), row.shown) << "day " << row.day;
        // The week loop decides on its own whether to ask for a dialog. If the two rules drifted
        // apart, it would ask for a view that has nothing to show, or skip one that has.
        const auto dialog = cycle::prematch_dialog(*rig.state.game, rig.world(), *rig.game.base(), 0);
        EXPECT_EQ(dialog.has_value(), row.shown) << "day " << row.day;
        if (fixture) {
            // Compares addresses: the fixture must point at the records of this world, not at
            // copies.
            EXPECT_EQ(fixture->own, &rig.world().teams[kOwnTeam]);
            EXPECT_EQ(fixture->opponent, &rig.world().teams[kOpponentTeam]);
        }
    }
}

TEST(PrematchFixture, MatchWithinWeekByKind) {
    struct Row {
        std::uint16_t day;
        std::uint8_t kind;
        bool within;
    };
    // False takes both a match inside the week and one of the kinds 1, 4 or 12. Kind 1 shows the
    // difference: false two days ahead, true thirty days ahead.
    const std::vector<Row> rows{
        {kToday + 30, 1, true},  // no match this week
        {kToday + 2, 3, true}, {kToday + 2, 2, true}, {kToday + 2, 13, true},
        {kToday + 2, 1, false}, {kToday + 2, 4, false}, {kToday + 2, 12, false},
    };
    PrematchRig rig;
    for (const Row& row : rows) {
        set_next_match(rig.world(), NextMatch{row.day, row.kind});
        EXPECT_EQ(screens::match_within_week(rig.context(201)), row.within) << int{row.kind} << " on " << row.day;
    }
    // These checks come last because they take the club and then the world away from the rig for
    // good.
    rig.state.game->humans[0].has_club = 0;
    EXPECT_FALSE(screens::match_within_week(rig.context(201)));
    rig.state.world.reset();
    EXPECT_FALSE(screens::match_within_week(rig.context(201)));
}

TEST(PrematchPatch, CaptionOnTheCupViewAndMapControlsOnTheLeagueView) {
    const rch::DialogMap dialogs = prematch_dialogs();
    const DialogTemplate& cup = dialogs.at(201);
    ASSERT_FALSE(cup.controls.empty());
    EXPECT_EQ(cup.controls[0].id, pm::kCaption);
    EXPECT_EQ(cup.controls[0].text, "Spielvorschau");
    EXPECT_EQ(cup.controls[0].font, 3);
    const DialogTemplate& league = dialogs.at(358);
    // Has to stop the test when it fails: with fewer than three controls, n - 3 would wrap around
    // to a huge index.
    ASSERT_GE(league.controls.size(), 3u);
    const auto n = league.controls.size();
    // The order at the end is map, dots, country name, and the checks below count back from n to
    // reach them.
    EXPECT_TRUE(std::holds_alternative<rch::ControlKind::Static>(league.controls[n - 3].kind.payload));
    EXPECT_TRUE(std::holds_alternative<rch::ControlKind::Paint>(league.controls[n - 2].kind.payload));
    EXPECT_TRUE(std::holds_alternative<rch::ControlKind::Text>(league.controls[n - 1].kind.payload));
    EXPECT_EQ(league.controls[n - 3].id, pm::kMap);
    EXPECT_EQ(league.controls[n - 2].rect, (rch::Rect{13, 199, 313, 418}));
    EXPECT_EQ(league.controls[n - 1].rect, (rch::Rect{35, 400, 235, 416}));
    EXPECT_NE(league.controls[0].id, pm::kCaption);
}

TEST(PrematchLeagueView, VenueWordChoosesWhichClubComesFirst) {
    struct Row {
        std::uint16_t dialog;
        std::uint16_t venue;
        bool own_first;
    };
    // The word 0xFFFF tells the two rules apart: the league view puts the opponent first only for
    // 1 here, the cup view puts the own club first only for 0.
    const std::vector<Row> rows{{358, 0, true}, {358, 1, false}, {358, 0xFFFF, true},
                                {201, 0, true}, {201, 1, false}, {201, 0xFFFF, false}};
    for (const Row& row : rows) {
        PrematchRig rig;
        set_next_match(rig.world(), NextMatch{kToday + 3, 2, row.venue});
        const View view = rig.open(row.dialog);
        const std::string first = row.own_first ? "Club 3" : "Club 5";
        const std::string second = row.own_first ? "Club 5" : "Club 3";
        SCOPED_TRACE(testing::Message() << "dialog " << row.dialog << " venue " << row.venue);
        EXPECT_EQ(rig.text(view, row.dialog, pm::kFirstName), first);
        EXPECT_EQ(rig.text(view, row.dialog, pm::kSecondName), second);
        EXPECT_EQ(rig.text(view, row.dialog, pm::kFirstPlace), row.own_first ? "(2.)" : "(4.)");
        EXPECT_EQ(rig.text(view, row.dialog, pm::kSecondPlace), row.own_first ? "(4.)" : "(2.)");
        // Gives "none" when no picture is set, so a missing crest appears as a readable mismatch.
        const auto crest = [&](std::uint16_t id) {
            const auto& picture = rig.state_of<widget::Static>(view, row.dialog, id).picture;
            return picture ? std::get<source::File>(picture->source).path : std::string("none");
        };
        // The file number is the club number plus 1: club 3 has vw_nord4 and club 5 has vw_nord6.
        EXPECT_EQ(crest(pm::kFirstCrest), row.own_first ? "Data.qz/Wappen/vw_nord4.bmp" : "Data.qz/Wappen/vw_nord6.bmp");
        EXPECT_EQ(crest(pm::kSecondCrest), row.own_first ? "Data.qz/Wappen/vw_nord6.bmp" : "Data.qz/Wappen/vw_nord4.bmp");
        const ScreenContext c = rig.context(row.dialog);
        const std::int32_t own = pm::lineup_strength(c, rig.own());
        const std::int32_t opponent = pm::lineup_strength(c, rig.world().teams[kOpponentTeam]);
        // With equal strengths a swapped order would go unnoticed in the next check. The expected
        // numbers come from lineup_strength itself; the PrematchStrength tests check the values.
        ASSERT_NE(own, opponent);
        EXPECT_EQ(rig.text(view, row.dialog, pm::kStrengths),
                  row.own_first ? fmt::format("{} : {}", own, opponent) : fmt::format("{} : {}", opponent, own));
    }
}

TEST(PrematchLeagueView, BeforeTheFirstMatchDayPairingsHaveNoPlaces) {
    PrematchRig rig;
    const View view = rig.open(358);
    EXPECT_EQ(rig.text(view, 358, pm::kCompetition), "Nordliga 1998/99");
    EXPECT_EQ(rig.text(view, 358, pm::kMatchDay), "1. Spieltag");
    EXPECT_EQ(rig.text(view, 358, pm::kFirstForm), "");
    EXPECT_EQ(rig.text(view, 358, pm::kLeagueMeeting), "-");
    EXPECT_EQ(rig.text(view, 358, pm::kTableMeeting), "-");
    EXPECT_EQ(rig.text(view, 358, pm::kHeadToHead), "0:0:0");
    const auto& list = rig.state_of<widget::List>(view, 358, pm::kPairings);
    // Reads the bytes held by the rig's world without copying them. The expected rows come from
    // the block, so the test does not depend on how the builder pairs the clubs.
    const LeagueBlock block{std::span<const std::uint8_t>(*rig.world().block(testkit::league_block_name(30)))};
    std::vector<std::string> expected;
    for (const LeaguePairing& p : block.pairings(0)) {
        expected.push_back("Club " + std::to_string(block.team_at(p.home)) + "\t-\tClub " +
                           std::to_string(block.team_at(p.away)));
    }
    EXPECT_EQ(list.items, expected);
    // Four clubs make two matches a day. This also catches the case in which both lists are empty
    // and therefore equal.
    EXPECT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.tab_stops, (std::vector<float>{0, 150, 158}));
}

TEST(PrematchLeagueView, AfterPlayedMatchDaysShowsFormAndPlaces) {
    PrematchRig rig(prematch_world(2));
    const View view = rig.open(358);
    // Two match days are played, so the next one, 2 + 1, is shown.
    EXPECT_EQ(rig.text(view, 358, pm::kMatchDay), "3. Spieltag");
    EXPECT_EQ(rig.text(view, 358, pm::kFirstForm).size(), 2u);  // one letter per played match day
    const auto& list = rig.state_of<widget::List>(view, 358, pm::kPairings);
    ASSERT_EQ(list.items.size(), 2u);
    // The bracket right before the tab is the end of the home club's place, as in "(2.)"; before
    // the first match day the name itself stands there.
    for (const std::string& row : list.items) EXPECT_NE(row.find(".)\t-\t"), std::string::npos) << row;
}

TEST(PrematchLeagueView, SeasonLabelAroundTheCentury) {
    struct Row {
        std::uint16_t year;
        std::string text;
    };
    // The second year has two digits, with a leading zero as in 2000/01, except at the turn of the
    // century: 1999 is followed by the full 2000.
    for (const Row& row : std::vector<Row>{{1998, "Nordliga 1998/99"}, {1999, "Nordliga 1999/2000"},
                                           {2000, "Nordliga 2000/01"}, {2008, "Nordliga 2008/09"}}) {
        PrematchRig rig;
        put_u16(rig.world().globals, 66, row.year);
        EXPECT_EQ(rig.text(rig.open(358), 358, pm::kCompetition), row.text);
    }
}

TEST(PrematchLeagueView, CrowdNeedsAPresaleEntry) {
    PrematchRig without;
    // No entry gives a dash and not the crowd base alone.
    EXPECT_EQ(without.text(without.open(358), 358, pm::kCrowd), "-");  // crowd base 21000, no entry

    PrematchRig with(prematch_world(0, 0, 4321));
    // The first check uses the formatter for the expected text and the second one pins what that
    // formatter writes.
    EXPECT_EQ(with.text(with.open(358), 358, pm::kCrowd), screens::finances::group_thousands(25321));
    EXPECT_EQ(screens::finances::group_thousands(25321), "25.321");
    // The cup view counts the presale only: crowd base 0.
    set_next_match(with.world(), NextMatch{kToday + 3, 3});
    EXPECT_EQ(with.text(with.open(201), 201, pm::kCrowd), "4.321");
}

TEST(PrematchLeagueView, MapByDataFileIndex) {
    struct Row {
        std::uint8_t file;
        std::optional<std::uint16_t> picture;
    };
    // Files 0 and 3 fit 2304 plus the file number, but 5 and 11 do not, so the picture cannot be
    // worked out by adding. Files 6 and 10 have no map.
    for (const Row& row : std::vector<Row>{{0, 2304}, {3, 2307}, {5, 2780}, {11, 2304}, {6, std::nullopt},
                                           {10, std::nullopt}}) {
        PrematchRig rig(prematch_world(0, row.file));
        const View view = rig.open(358);
        SCOPED_TRACE(int{row.file});
        const auto& map = rig.state_of<widget::Static>(view, 358, pm::kMap);
        const auto& dots = rig.state_of<widget::Paint>(view, 358, pm::kDots);
        // Without a map the dots and the country name have to stay away too, since they would
        // stand on an empty area.
        if (!row.picture) {
            EXPECT_FALSE(map.picture.has_value());
            EXPECT_TRUE(dots.fills.empty());
            EXPECT_EQ(rig.text(view, 358, pm::kCountryName), "");
            continue;
        }
        // Must hold before the picture is dereferenced in the next line.
        ASSERT_TRUE(map.picture.has_value());
        EXPECT_EQ(map.picture->source, PictureSource(source::Graphic{*row.picture}));
        ASSERT_EQ(dots.fills.size(), 2u);
        // (44, 160) and (-44, 81): x 15/22 and y 109/160, truncated toward zero.
        EXPECT_EQ(dots.fills[0].x, 30);
        EXPECT_EQ(dots.fills[0].y, 109);
        EXPECT_EQ(dots.fills[0].colour, (Rgba4{255, 0, 0, 255}));
        EXPECT_EQ(dots.fills[1].x, -30);
        // 81 * 109 / 160 is 55.18, cut to 55. The x of -44 becomes exactly -30.
        EXPECT_EQ(dots.fills[1].y, 55);
        EXPECT_EQ(dots.fills[1].width, 3);
        EXPECT_EQ(dots.fills[1].colour, (Rgba4{0, 255, 0, 255}));
        EXPECT_EQ(rig.text(view, 358, pm::kCountryName), "Nordland");
    }
}

TEST(PrematchLeagueView, StaysAsTheTemplateWithoutALeagueMatchThisWeek) {
    // One match is of the right kind but a day too late, the other is in time but of the wrong
    // kind; either reason alone must keep the view untouched.
    for (const NextMatch& m : {NextMatch{kToday + 7, 2}, NextMatch{kToday + 2, 3}}) {
        PrematchRig rig;
        set_next_match(rig.world(), m);
        const View view = rig.open(358);
        EXPECT_EQ(rig.text(view, 358, pm::kFirstName), "");
        EXPECT_TRUE(rig.state_of<widget::List>(view, 358, pm::kPairings).items.empty());
    }
}

TEST(PrematchCupView, CompetitionAndRoundByKind) {
    struct Row {
        std::uint8_t kind, round;
        std::string text;
    };
    // The separator belongs to the round, not to the name: kind 12 has no name here and still
    // shows " - Achtelfinale", while round 9 has no text and leaves "Pokal" alone. Kind 11 shows
    // no round even with round 2, which has a text.
    const std::vector<Row> rows{
        {4, 2, "Pokal - Achtelfinale"}, {9, 0, "Hallencup - Finale"}, {11, 2, "Europapokal"},
        {4, 9, "Pokal"},                {12, 2, " - Achtelfinale"},   {20, 1, ""},
    };
    for (const Row& row : rows) {
        PrematchRig rig;
        set_next_match(rig.world(), NextMatch{kToday + 1, row.kind, 1, row.round});
        const View view = rig.open(201);
        SCOPED_TRACE(int{row.kind});
        EXPECT_EQ(rig.text(view, 201, pm::kCompetition), row.text);
        EXPECT_EQ(rig.text(view, 201, pm::kCaption), "Spielvorschau");
        EXPECT_EQ(rig.text(view, 201, pm::kFirstName), "Club 5");  // venue 1: the opponent first
        // Form and place belong to the league, so the cup view fills them with a single space, not
        // with an empty text. The earlier meetings show a dash.
        EXPECT_EQ(rig.text(view, 201, pm::kFirstForm), " ");
        EXPECT_EQ(rig.text(view, 201, pm::kSecondPlace), " ");
        EXPECT_EQ(rig.text(view, 201, pm::kLeagueMeeting), "-");
        EXPECT_EQ(rig.text(view, 201, pm::kHeadToHead), "-");
    }
    // Without a fixture this week only the caption is filled.
    PrematchRig rig;
    set_next_match(rig.world(), NextMatch{kToday + 30, 4});
    const View view = rig.open(201);
    EXPECT_EQ(rig.text(view, 201, pm::kCaption), "Spielvorschau");
    EXPECT_EQ(rig.text(view, 201, pm::kCompetition), "");
}

TEST(PrematchEvents, OkAndCancelCloseWithDoneOthersStay) {
    PrematchRig rig;
    for (const std::uint16_t dialog : {std::uint16_t{358}, std::uint16_t{201}}) {
        View view = rig.open(dialog);
        ScreenContext c = rig.context(dialog);
        const Transition done = transition::Close{answer::Done{}};
        const Transition stay = transition::Stay{};
        EXPECT_EQ(screens::prematch_event(c, view, ev::Click{rig.index_of(dialog, 1)}), done);
        // Cancel gives Done as well, not answer::Cancel: the view only informs, and both buttons
        // lead on.
        EXPECT_EQ(screens::prematch_event(c, view, ev::Click{rig.index_of(dialog, 2)}), done);
        EXPECT_EQ(screens::prematch_event(c, view, ev::Click{rig.index_of(dialog, kOtherButton)}), stay);
        EXPECT_EQ(screens::prematch_event(c, view, ev::Click{rig.index_of(dialog, pm::kFirstName)}), stay);
        // An index past the last control must be ignored, not looked up.
        EXPECT_EQ(screens::prematch_event(c, view, ev::Click{999}), stay);
    }
}

// Players for club 5 that the automatic line-up can place: one per position 1..10 and a few more.
void give_players(World& w, std::size_t team) {
    // The squad lists player ids, which index the world's player records directly.
    for (std::uint16_t id : w.teams[team].squad()) {
        Player& p = w.players[id];
        // Spreads the squad over positions 1 to 10 by the last digit of the id: 20 gives 1, 27
        // gives 8 and 29 gives 10.
        put_u8(p, 509, static_cast<std::uint8_t>(id % 10 + 1));
        put_u8(p, 508, 9);
        put_u16(p, 316, 2001);  // under contract
        for (int a = 623; a <= 630; ++a) put_u8(p, a, 60);
    }
}

TEST(PrematchStrength, ComputerClubsShowTheirAutomaticLineupOnACopy) {
    World w = prematch_world();
    // Has to come before the move into the rig, since w must not be used after that.
    give_players(w, kOpponentTeam);
    PrematchRig rig(std::move(w));
    const BaseData& base = *rig.game.base();
    // A full copy taken before the first strength call, to be compared byte by byte below.
    const World before = rig.world();

    auto stored = players::club_overview_at(rig.world(), base, 0, 5);
    ASSERT_TRUE(stored.has_value());
    // The expected value by its own path: the sum of the four parts divided by 10, with the
    // fraction dropped.
    auto strength_tenth = [&](const ClubOverview& o) {
        const TeamStrength s = lineup::team_strength(base.rules.lineup, o.lineup, o.squad, o.squad_values);
        return (s.keeper + s.defence + s.midfield + s.attack) / 10;
    };
    // fill changes the overview it gets, so it works on a copy and the stored line-up remains for
    // the later check.
    ClubOverview automatic = *stored;
    autolineup::fill(base.rules.lineup, automatic, 6);
    // If both line-ups had the same strength, the checks below could not tell which one was used.
    ASSERT_NE(strength_tenth(automatic), strength_tenth(*stored));  // the fixture tells them apart

    const ScreenContext c = rig.context(358);
    EXPECT_EQ(pm::lineup_strength(c, rig.world().teams[kOpponentTeam]), strength_tenth(automatic));
    EXPECT_EQ(rig.world().teams[kOpponentTeam].bytes, before.teams[kOpponentTeam].bytes);
    (void)rig.open(358);
    (void)rig.open(201);
    // Opening the views must not write the automatic line-up back: all team records are compared,
    // not just club 5's.
    for (std::size_t t = 0; t < before.teams.size(); ++t) {
        EXPECT_EQ(rig.world().teams[t].bytes, before.teams[t].bytes) << "team " << t;
    }

    // Managed by another human: the stored line-up.
    HumanManager other;
    // The world stays as it was; only the list of humans changes. That alone must switch club 5
    // from the automatic line-up to the stored one, and the context made above must notice it.
    other.has_club = 1;
    other.country = 0;
    other.club = 5;
    rig.state.game->humans.push_back(other);
    EXPECT_EQ(pm::lineup_strength(c, rig.world().teams[kOpponentTeam]), strength_tenth(*stored));

    // The current human's own club: his overview in the running game.
    const ClubOverview& own = rig.state.game->club_overviews.at(ClubKey{0, 3});
    EXPECT_EQ(pm::lineup_strength(c, rig.world().teams[kOwnTeam]), strength_tenth(own));
}

TEST(PrematchStrength, StoredStrengthsWithoutAnOverview) {
    PrematchRig rig;
    // Record 40 lies beyond the eighteen clubs in records 10 to 27, so no overview can be built
    // for it.
    Team& outsider = rig.world().teams[40];  // no country of the base data
    put_u8(outsider, 269, 9);
    put_u16(outsider, 152, 500);
    put_u16(outsider, 156, 250);
    const ScreenContext c = rig.context(201);
    // Two of the four stored values are replaced and the other two keep the fixture's 340: 1430 /
    // 10 gives 143.
    EXPECT_EQ(pm::lineup_strength(c, outsider), (500 + 340 + 250 + 340) / 10);
    // Without a running game even the own club falls back to its four stored values, 1360 / 10 =
    // 136.
    rig.state.game.reset();
    EXPECT_EQ(pm::lineup_strength(c, rig.world().teams[kOwnTeam]), 4 * 340 / 10);
}

TEST(PrematchStrength, OpponentWithoutRecordShowsNoView) {
    PrematchRig rig;
    put_i16(rig.own(), 564, 900);  // past the Team records
    // A club number without a record must end the search quietly, and the view then stays as the
    // template.
    EXPECT_FALSE(screens::next_fixture(rig.context(358)).has_value());
    EXPECT_EQ(rig.text(rig.open(358), 358, pm::kFirstName), "");
}

// The week loop with recording steps asks for its dialogs; dialog 358 goes through the screen
// host with the real registry, and its OK button answers the loop.
TEST(PrematchWeek, TheLeagueViewShowsThroughTheHostAndOkLetsTheWeekGoOn) {
    // Kept in a variable because the Game and the week loop's environment must work on the same
    // base data.
    const std::shared_ptr<BaseData> base = prematch_base();
    Game game({}, prematch_dialogs(), base, prematch_texts(), {});
    // Requests run from the loop to the screen host and answers run back. The test keeps the
    // sending end of the first channel and the receiving end of the second; the host gets the
    // other two.
    auto requests = make_channel<CycleRequest>();
    auto answers = make_channel<CycleAnswer>();
    Sender<CycleRequest> request_tx = std::move(requests.first);
    Receiver<CycleAnswer> answer_rx = std::move(answers.second);
    auto state = make_shared_state(cycle::new_play_time());
    {
        // The lock lasts to the end of this block and must be released before the host and the
        // week loop work on the same state.
        auto s = state->lock();
        s->world = prematch_world();
        s->game = testkit::fixture_game(3, 20);
        // The day is held in the world and in the game, and both start at 0. The match on day 4
        // then falls into the first week, and venue 1 puts the opponent first.
        put_u16(s->world->globals, 76, 0);
        s->game->day = 0;
        set_next_match(*s->world, NextMatch{4, 2, 1});
    }
    ScreenHost host(registry::screen_registry(), state, CycleHostEnds{std::move(requests.second), std::move(answers.first)});

    testkit::CallLog log;
    const WeekSteps steps = testkit::recording_steps(log);
    std::vector<std::string> shown_first;
    std::size_t asked = 0;
    // Plays the part of the waiting loop side: it runs on the same thread, so the host has to be
    // polled by hand between sending and receiving.
    auto ask = [&](CycleRequest r) -> std::optional<CycleAnswer> {
        // Logged before the count is checked, so the request that gets no answer appears in the
        // log too.
        log.add("dialog " + std::to_string(r.dialog));
        // Dialogs 381, 358 and 147 get an answer; the next request, 1001, gets none, and that ends
        // run_game.
        if (++asked > 3) return std::nullopt;  // the host is gone after the office
        if (r.dialog != 358) return answer::Done{};
        EXPECT_FALSE(request_tx.send(std::move(r)));
        EXPECT_EQ(host.poll(game), DialogAction::Show);
        // The name is read while the view is on top, before the click closes it.
        shown_first.push_back(host.top_view().control_text(*screen::control_index(*game.dialog(358), pm::kFirstName)));
        EXPECT_FALSE(answer_rx.try_receive().value.has_value());  // it waits for OK
        // Control 1 by id is OK; the click needs its index. It makes the host send the answer that
        // the next line picks up and hands to the loop.
        host.event(game, ev::Click{*screen::control_index(*game.dialog(358), 1)}, false);
        return answer_rx.try_receive().value;
    };
    cycle::GameEnvironment env{*base, *state, ask, steps};
    EXPECT_TRUE(cycle::run_game(env, true));

    EXPECT_EQ(shown_first, std::vector<std::string>{"Club 5"});
    // The min keeps the copy within the log if the loop stops early, so that a short run fails in
    // the comparison.
    const std::vector<std::string> head(log.calls.begin(), log.calls.begin() + std::min<std::size_t>(4, log.calls.size()));
    // The week overlay comes first, then the pre-match view, then the office; the transfer step
    // runs only after these three are answered.
    EXPECT_EQ(head, (std::vector<std::string>{"dialog 381", "dialog 358", "dialog 147", "transfer_week_run"}));
    EXPECT_EQ(log.calls.back(), "dialog 1001");
}

}  // namespace prematch_screen_test
}  // namespace qz
