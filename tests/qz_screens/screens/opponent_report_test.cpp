// The opponent report (dialogs 81, 82, 83) over the squad rig's country: the rig's club 1 is the
// manager's, club 2 the opponent. The report's texts are numbered stand-ins, so a cell shows which
// classic text it took.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "qz_core/finances/finances.hpp"
#include "qz_screens/screens/squad/opponent.hpp"
#include "squad_rig.hpp"
#include "support/league_builder.hpp"

namespace qz {
namespace opponent_report_test {

namespace op = screens::opponent;
using squad_rig::kRigClub;
using squad_rig::kRigLand;
using squad_rig::rig_control;
using squad_rig::SquadRig;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u8;

// The screen gets this number as its club argument, and the same number indexes the rig's teams,
// club names and, added to kRigLand.first_team, its stadiums.
constexpr std::uint64_t kOpponentClub = 2;

// The default text is a marker: a control that still reads "leer" after opening was not written,
// while "" means that the screen emptied it.
DialogControl report_text(std::uint16_t id, std::string text = "leer") {
    return rig_control(rch::ControlKind::Text{}, id, {10, 10, 300, 24}, std::move(text));
}

// Builds one dialog per entry of kReportControls. patch_dialogs() runs last, over the finished
// map, so the tests open the dialogs in their patched form.
rch::DialogMap report_dialogs() {
    rch::DialogMap map;
    const auto ok = rig_control(rch::ControlKind::Button{1272, 1273}, 1, {560, 440, 620, 464});
    for (const op::ReportControls& c : op::kReportControls) {
        DialogTemplate d = testkit::DialogBuilder("Gegner " + std::to_string(c.dialog)).build();
        d.controls.push_back(rig_control(rch::ControlKind::Static{}, c.crest, {10, 30, 74, 94}));
        d.controls.push_back(report_text(c.name));
        // An entry with stadium 0 stands for a dialog without a stadium control.
        if (c.stadium != 0) d.controls.push_back(report_text(c.stadium));
        if (c.report) {
            // Leaves out 1827 and 1828. The tests still read 1828, which comes from the controls
            // pushed above; adding it here too would put two controls under one id.
            for (std::uint16_t id = 1826; id <= 1853; ++id) {
                if (id != 1827 && id != 1828) d.controls.push_back(report_text(id));
            }
            d.controls.push_back(report_text(1770, "Bericht über %s"));
            rch::ControlKind::List list;
            list.tab_stops = {rch::TabStop{255, 0, 0}, rch::TabStop{255, 0, 60}};
            d.controls.push_back(rig_control(std::move(list), 5248, {10, 300, 300, 440}));
        }
        d.controls.push_back(ok);
        map[c.dialog] = std::move(d);
    }
    op::patch_dialogs(map);
    return map;
}

// Each id from 1040 to 1999 gets its own number as text. The texts with placeholders are set after
// the loop, which would otherwise overwrite them, and 2488 lies outside its range. With 1058 as
// "%1%2", place 25 and suffix T1064 join to "25T1064".
std::map<std::uint16_t, std::string> report_texts() {
    std::map<std::uint16_t, std::string> texts;
    for (std::uint16_t id = 1040; id <= 1999; ++id) texts[id] = fmt::format("T{}", id);
    texts[1058] = "%1%2";
    texts[1462] = "%1 (%2)";
    texts[1463] = "Schnitt %1";
    texts[1466] = "%1 Punkte";
    texts[1469] = "%1 Spiele";
    for (const std::uint16_t many : {1453, 1456, 1458}) texts[many] = fmt::format("%1 T{}", many);
    for (const std::uint16_t one : {1454, 1455, 1457}) texts[one] = fmt::format("%1 T{}", one);
    texts[1527] = "%s gegen %s";
    texts[2488] = "T2488";
    return texts;
}

// Tests change the team and league bytes in `b` first and then call open(), which starts the rig
// and fills the view. Those that need a step between start() and the screen's opening repeat the
// body of open() by hand.
struct ReportRig : SquadRig {
    View view;
    op::OpponentScreen screen;
    // The dialog in which text() looks up its ids. It has to match the dialog of `view`, so tests
    // that build the view themselves set it as well.
    std::uint16_t shown = 0;

    Team& opponent() { return kRigLand.team(b, kOpponentClub); }
    // A league of the rig's four clubs, `played` matchdays played.
    void league(int played) {
        testkit::LeagueBlockBuilder block("Liga", {0, 1, 2, 3});
        block.round_robin().play_through(played, 3);
        kRigLand.place(b, 0, std::vector<std::uint16_t>{0, 1, 2, 3});
        // The local builder `block` hides the rig's member function of that name, hence the
        // explicit this->.
        this->block(kRigLand.league_name(0), block.bytes);
    }
    void open(std::uint16_t dialog, DialogArgs args = args::Club{0, kOpponentClub}) {
        start();
        // Comes after start(), so that the game holds the report's own dialogs and texts whatever
        // start() set up.
        game.emplace(std::filesystem::path{}, report_dialogs(), base, report_texts(), std::map<std::uint16_t, std::string>{});
        shown = dialog;
        view = View::make(this->dialog(dialog), dialog);
        ScreenContext c = context(dialog);
        screen.open(c, view, args);
    }
    // The view's states run parallel to the dialog's controls, so the index found for the id in
    // the dialog also fits the view.
    std::string text(std::uint16_t id) const { return view.control_text(squad_rig::rig_index(dialog(shown), id)); }
};

// Values 0 to 5 select text 1040 + value, so 5 gives T1045. From 6 on a fixed wording appears,
// which is not among the texts handed to the game; 200 checks that a large byte doesn't index
// further into the texts.
TEST(OpponentReportBoard, SixAndMoreIsUnknown) {
    const std::pair<std::uint8_t, const char*> cases[] = {{0, "T1040"}, {5, "T1045"}, {6, "Vorstand???"}, {200, "Vorstand???"}};
    for (const auto& [board, expected] : cases) {
        ReportRig rig;
        put_u8(rig.opponent(), 259, board);
        rig.open(83);
        EXPECT_EQ(rig.text(1844), expected) << int{board};
    }
}

// Points are three per win and one per draw: 2 wins and 1 draw make 7. None and one have whole
// texts of their own (T1464, T1465), more go into "%1 Punkte". Matchdays do the same, with T1468
// for one and "%1 Spiele" above that.
TEST(OpponentReportStanding, PlaceSuffixPointsAndMatchdays) {
    struct Case {
        std::uint8_t place;
        std::uint8_t wins, draws;
        int played;
        std::string line;
    };
    // Place 25 takes the suffix of 5, 12 the second table's text, 3 the first's.
    const Case cases[] = {
        {25, 0, 0, 1, "25T1064 (T1464,T1468)"},
        {12, 0, 1, 2, "12T1532 (T1465,2 Spiele)"},
        {3, 2, 1, 3, "3T1062 (7 Punkte,3 Spiele)"},
    };
    for (const Case& c : cases) {
        ReportRig rig;
        rig.league(c.played);
        // Place, wins and draws are set directly in the opponent's bytes; the number of matchdays
        // comes from the league block.
        put_u8(rig.opponent(), 274, c.place);
        put_u8(rig.opponent(), 180, c.wins);
        put_u8(rig.opponent(), 181, c.draws);
        rig.open(83);
        const std::string line = rig.text(1829);
        EXPECT_EQ(line.substr(0, c.line.size()), c.line) << int{c.place};
        // The form part follows: the played matchdays' letters.
        EXPECT_NE(line.find("(T1478: "), std::string::npos) << line;
    }
}

// league() isn't called here. The seven controls must read "" and not "leer": the screen clears
// them rather than leaving the dialog's text.
TEST(OpponentReportStanding, WithoutALeagueTheStandingIsEmptied) {
    ReportRig rig;
    rig.open(83);
    for (const std::uint16_t id : {1829, 1832, 1833, 1834, 1835, 1836, 1837}) EXPECT_EQ(rig.text(id), "") << id;
}

// Pins the limits to the unit: -5,000,001 gives T1479 but -5,000,000 T1480, -1 gives T1481 but 0
// T1482, and 4,999,999 gives T1483 but 5,000,000 T1484.
TEST(OpponentReportMoney, AssetsOnTheLimits) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "T1482"}, {-5'000'000, "T1480"}, {5'000'000, "T1484"}, {-5'000'001, "T1479"}, {-1, "T1481"}, {4'999'999, "T1483"}};
    for (const auto& [target, expected] : cases) {
        ReportRig rig;
        Team& team = rig.opponent();
        // The assets hold more than cash, so the test measures them first and moves cash by the
        // difference. With assets of 2,000,000 and a target of -1, cash drops by 2,000,001.
        const std::int64_t before = finances::assets(team, rig.b.globals.finance_figures());
        team.put(Team::cash, team.get(Team::cash, "test") + target - before, "test");
        rig.open(83);
        EXPECT_EQ(rig.text(1848), expected) << target;
    }
}

// Two matches give (24,000 + 1,000) / 2 = 12,500, and no match gives an empty text instead of a
// division by zero. Counts of 30 and 255 must divide by 23 as well; 46,000 / 30 would show 1,533.
TEST(OpponentReportAttendance, TheAverageOfTheValuesTheListHolds) {
    const std::pair<std::uint8_t, std::string> cases[] = {
        {0, ""}, {2, "Schnitt 12500"}, {23, "Schnitt 2000"}, {30, "Schnitt 2000"}, {255, "Schnitt 2000"}};
    for (const auto& [count, expected] : cases) {
        ReportRig rig;
        put_u8(rig.opponent(), 576, count);
        // Fills all 23 four-byte figures whatever the count says, so the result depends on the
        // count byte alone.
        for (int i = 0; i < 23; ++i) put_i32(rig.opponent(), 580 + 4 * static_cast<std::size_t>(i), i == 0 ? 24000 : 1000);
        rig.open(83);
        // Past the 23rd home match the list holds no more figures: the 23 values (46,000) by 23,
        // as the ticket calculation shows the same club's average.
        EXPECT_EQ(rig.text(1826), expected) << int{count};
    }
}

// The record (1838 to 1843) and the list of meetings compare the two clubs, so without a club of
// the manager's they are left as the dialog has them, while the opponent's own figures still
// appear.
TEST(OpponentReportOwnClub, WithoutItTheRecordAndTheMeetingsKeepTheDialogs) {
    ReportRig rig;
    testkit::put_text(rig.opponent(), 0, "Köln");
    rig.start();
    // Has to fall between start() and the screen's opening, which open() leaves no room for.
    rig.state.game->humans[0].has_club = 0;
    rig.game.emplace(std::filesystem::path{}, report_dialogs(), rig.base, report_texts(), std::map<std::uint16_t, std::string>{});
    rig.shown = 83;
    rig.view = View::make(rig.dialog(83), 83);
    ScreenContext c = rig.context(83);
    rig.screen.open(c, rig.view, args::Club{0, kOpponentClub});
    for (std::uint16_t id = 1838; id <= 1843; ++id) EXPECT_EQ(rig.text(id), "leer") << id;
    EXPECT_TRUE(rig.view.states[squad_rig::rig_index(rig.dialog(83), 5248)].as<widget::List>()->items.empty());
    // The rest is filled.
    EXPECT_EQ(rig.text(1830), "T1517");
    EXPECT_EQ(rig.text(1831), "T2488");
    // This name comes from the start of the team's bytes, set above; dialog 82 below takes its
    // name from the country's club data.
    EXPECT_EQ(rig.text(1770), "Bericht über Köln");
    EXPECT_EQ(rig.text(1852), rig.text(1853));
}

// With no matches between the clubs the record shows the texts for zero, and the list still gets
// its ten rows. A row has six tab-separated cells, two groups of season, result and a last cell,
// here with "-" as result.
TEST(OpponentReportOwnClub, WithItTheRecordAndTenSeasonsOfMeetings) {
    ReportRig rig;
    rig.open(83);
    EXPECT_EQ(rig.text(1838), "T1459");
    EXPECT_EQ(rig.text(1843), "T1461");
    const auto& rows = rig.view.states[squad_rig::rig_index(rig.dialog(83), 5248)].as<widget::List>()->items;
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], "97/98\t-\t\t97/98\t-\t");
}

// Arguments that name no club leave the controls at "leer"; only the caption is written.
TEST(OpponentReportScreen, OtherRequestsFillOnlyTheCaption) {
    ReportRig rig;
    rig.open(83, args::Plain{});
    EXPECT_EQ(rig.text(op::kCaptionId), "Gegner 83");
    EXPECT_EQ(rig.text(1828), "leer");
    EXPECT_EQ(rig.text(1844), "leer");
}

TEST(OpponentReportScreen, CrestNameAndStadiumByDialog) {
    ReportRig rig;
    rig.base->data_files.countries[0]->clubs[kOpponentClub].name = "Köln";
    // Sized so that the rig's country is the last valid index.
    rig.base->rules.nation_crest_names.assign(kRigLand.country + 1, "");
    rig.base->rules.nation_crest_names[kRigLand.country] = "land";
    rig.b.stadiums[kRigLand.first_team + kOpponentClub] = testkit::stadium_bytes("Stadion", "", 40000);
    rig.open(82);
    EXPECT_EQ(rig.text(1822), "Köln");
    EXPECT_EQ(rig.text(1820), "Stadion (40000)");
    const std::size_t crest = squad_rig::rig_index(rig.dialog(82), 1821);
    const auto& picture = rig.view.states[crest].as<widget::Static>()->picture;
    ASSERT_TRUE(picture);
    const auto* file = std::get_if<source::File>(&picture->source);
    ASSERT_NE(file, nullptr);
    // Only the start of the path is compared; what follows the nation's name is left open.
    EXPECT_EQ(file->path.rfind("Data.qz/Wappen/vw_land", 0), 0u) << file->path;
    ScreenContext c = rig.context(82);
    EXPECT_EQ(rig.screen.event(c, rig.view, ev::Click{crest}, false), Transition{transition::Stay{}});
    EXPECT_EQ(rig.screen.event(c, rig.view, ev::Click{squad_rig::rig_index(rig.dialog(82), 1)}, false),
              Transition{transition::Close{answer::Done{}}});
}

// The picture is put into the view before the screen opens, to show that opening removes it.
// open() would build a fresh view and go straight on to the screen.
TEST(OpponentReportScreen, AClubWithoutACrestLosesTheDialogsPicture) {
    ReportRig rig;
    rig.start();
    rig.game.emplace(std::filesystem::path{}, report_dialogs(), rig.base, report_texts(), std::map<std::uint16_t, std::string>{});
    rig.shown = 81;
    rig.view = View::make(rig.dialog(81), 81);
    const std::size_t crest = squad_rig::rig_index(rig.dialog(81), 1816);
    rig.view.states[crest].as<widget::Static>()->picture = Picture{source::Graphic{1300}, std::nullopt, false};
    ScreenContext c = rig.context(81);
    rig.screen.open(c, rig.view, args::Club{0, kOpponentClub});
    EXPECT_FALSE(rig.view.states[crest].as<widget::Static>()->picture);
}

// Nation 40 has no entry in the rig's list. The name control is emptied, while the report and
// control 1825 keep the dialog's text.
TEST(OpponentReportScreen, ANationPastTheListShowsNoNameAndNoReport) {
    ReportRig rig;
    rig.open(83, args::Club{40, kOpponentClub});
    EXPECT_EQ(rig.text(1828), "");
    EXPECT_EQ(rig.text(1844), "leer");
    EXPECT_EQ(rig.text(1825), "leer");
}

// The ids are passed in the order zero, one, many. The text for zero is shown without a number,
// the other two take the count as %1.
TEST(OpponentReportCounts, ZeroOneAndMany) {
    ReportRig rig;
    rig.open(81);
    const Game& game = *rig.game;
    EXPECT_EQ(op::count_text(game, 0, 1459, 1454, 1453), "T1459");
    EXPECT_EQ(op::count_text(game, 1, 1459, 1454, 1453), "1 T1454");
    EXPECT_EQ(op::count_text(game, 12, 1459, 1454, 1453), "12 T1453");
}

}  // namespace opponent_report_test
}  // namespace qz
