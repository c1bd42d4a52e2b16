// The office overlay (dialogs 483 and 504) over a dialog made here: base-data country 0 (nation
// 3) with four clubs in one league whose first matchday, on day 12, has club 2 at home to club 1,
// the current human's club.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "qz_core/world/calendar.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/office/office.hpp"
#include "support/dialog_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace office_screen_test {

namespace office = screens::office;

// Team and block numbers that set_up writes into the world. Country 3 matches the nation id that
// office_base() gives its single country.
constexpr testkit::StatsCountry kOfficeCountry{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20};
// A fixed rectangle, from which the crest's expected place in either layout can be worked out.
constexpr rch::Rect kAnchorRect{200, 100, 260, 160};

// The buttons come from the screen's own table and stand 20 units apart by entry number, so the
// template follows the table. The anchor gets its known rectangle or, on request, is left out
// altogether.
rch::DialogTemplate office_dialog(bool with_anchor = true) {
    testkit::DialogBuilder b("Buero");
    for (const auto& [id, entry] : office::kButtons) {
        if (id == office::kCrestAnchor) {
            if (with_anchor) b.control(rch::ControlKind::Button{3, 3}, kAnchorRect, id);
        } else {
            b.control(rch::ControlKind::Button{3, 3}, {static_cast<float>(entry) * 20, 0, static_cast<float>(entry) * 20 + 18, 18}, id);
        }
    }
    b.control(rch::ControlKind::Button{4, 4}, {400, 400, 440, 420}, office::kContinue);
    b.control(rch::ControlKind::Text{}, {0, 20, 300, 40}, office::kManagerLine);
    b.control(rch::ControlKind::Text{}, {0, 40, 300, 60}, office::kFixtureLine);
    return b.build();
}

std::shared_ptr<BaseData> office_base() {
    auto base = std::make_shared<BaseData>();
    auto& bar = base->rules.navigation_bar;
    // Entry 1 alone needs a club, so the test without a club can compare a closed button with one
    // that stays open.
    bar.needs_club.assign(19, false);
    bar.needs_club[1] = true;
    CountryData country;
    country.nation_id = 3;
    country.clubs.resize(4);
    const char* names[] = {"Aachen", "Bonn", "Celle", "Dessau"};
    for (std::size_t k = 0; k < 4; ++k) country.clubs[k].name = names[k];
    LeagueData league;
    league.name = "Liga";
    league.clubs = {0, 1, 2, 3};
    // One matchday with two matches, the home club first: club 2 against club 1, and club 0
    // against club 3.
    league.schedule = {{Match{2, 1}, Match{0, 3}}};
    country.leagues.push_back(std::move(league));
    base->data_files.countries[0] = std::move(country);
    CalendarTemplate calendar;
    calendar.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays, 0));
    calendar.first_row.assign(CalendarTemplate::kNations, 0);
    // Nation 3 is sent to row 2 while the other nations stay on row 0, which holds zeros. The 1 at
    // day 12 of row 2 is the first matchday; a lookup that ignored first_row would find no match.
    calendar.first_row[3] = 2;
    calendar.rows[2][12] = 1;
    base->calendar = std::move(calendar);
    return base;
}

std::map<std::uint16_t, std::string> office_texts() {
    // 4242 and 4243 are the home and away texts with a level, 3664 and 3665 those without one.
    return {{1997, "%1.%2.%3"}, {4242, "%s (%d.) H"}, {4243, "%s (%d.) A"}, {3664, "%s H"}, {3665, "%s A"}};
}

// Opens the office in its constructor. The template has to be patched before the view is made from
// it, because the patch appends the crest as a control and the view keeps a state per control.
struct OfficeRig {
    rch::DialogTemplate d;
    Game game{{}, {}, office_base(), office_texts(), {}};
    SharedState state;
    View view;
    office::OfficeScreen screen;

    explicit OfficeRig(std::uint64_t day = 3, bool club = true, std::uint16_t national = 0) {
        rch::DialogMap map;
        map[483] = office_dialog();
        office::patch_dialogs(map);
        d = map[483];
        state.game.emplace();
        state.game->season_year = 1999;
        state.game->day = day;
        HumanManager h;
        // The club number below is set either way; has_club alone decides whether the human counts
        // as having one.
        h.has_club = club ? 1 : 0;
        h.club = 1;
        h.first_name = "Otto";
        h.last_name = "Rehm";
        h.national_team = national;
        state.game->humans.push_back(h);
        testkit::WorldBuilder b;
        kOfficeCountry.set_up(b);
        // This 4 appears as "(4.)" behind the opponent's name. The own club's byte is not set
        // here, and its text comes out without a level.
        testkit::put_u8(kOfficeCountry.team(b, 2), 274, 4);  // the opponent's place byte
        state.world = b.world();
        view = View::make(d, 483);
        ScreenContext c{game, d, state};
        screen.open(c, view, args::Plain{});
    }
    std::size_t index(std::uint16_t id) const {
        for (std::size_t i = 0; i < d.controls.size(); ++i) {
            if (d.controls[i].id == id) return i;
        }
        // An unknown id marks the test as failed and carries on with control 0, so later checks in
        // that test mean nothing.
        ADD_FAILURE() << "no control " << id;
        return 0;
    }
    Transition click(std::uint16_t id) {
        ScreenContext c{game, d, state};
        return screen.event(c, view, ev::Click{index(id)}, false);
    }
    // A button can be out of use in two separate ways: by its own inactive flag, read here, or by
    // its click target standing in the view's disabled list, read by switched_off(). The tests
    // check both, as one can hold without the other.
    bool inactive(std::uint16_t id) const { return view.states[index(id)].as<widget::Button>()->inactive; }
    bool switched_off(std::uint16_t id) const {
        const TargetKey key = ev::Click{index(id)};
        return std::find(view.disabled.begin(), view.disabled.end(), key) != view.disabled.end();
    }
    const std::string& text(std::uint16_t id) const { return view.control_text(index(id)); }
};

TEST(OfficePatch, CrestSitsOnItsAnchorInEachLayout) {
    rch::DialogMap map;
    map[483] = office_dialog();
    map[504] = office_dialog();
    map[505] = office_dialog(false);
    // Takes away the last control, the fixture line. The anchor must be found by its id, not by
    // its position or by the number of controls.
    map[504].controls.pop_back();  // a dialog with fewer controls still finds its anchor
    rch::DialogMap without;
    without[483] = office_dialog(false);
    office::patch_dialogs(map);
    office::patch_dialogs(without);
    EXPECT_EQ(map[483].controls.back().id, std::optional<std::uint16_t>(office::kCrestId));
    // The crest is 32 x 32 and set off from the anchor's corner (200, 100) by (11, 27) in dialog
    // 483 and by (9, 22) in dialog 504.
    EXPECT_EQ(map[483].controls.back().rect, (rch::Rect{211, 127, 243, 159}));
    EXPECT_EQ(map[504].controls.back().rect, (rch::Rect{209, 122, 241, 154}));
    // Without an anchor the patch must add nothing, so the number of controls stays that of the
    // unpatched dialog.
    EXPECT_EQ(without[483].controls.size(), office_dialog(false).controls.size());
    EXPECT_EQ(map[505].controls.size(), office_dialog(false).controls.size());  // not an office dialog
}

TEST(OfficeScreen, ManagerLineAndFixtureOfAnAwayClub) {
    OfficeRig rig;
    const Date today = calendar::date_of_day(1999, 3);
    const std::string date = fmt::format("{}.{}.{}", today.day, today.month, today.year);
    EXPECT_EQ(rig.text(office::kManagerLine), " Otto Rehm (Bonn), " + date);
    // The human's club plays away: its own away text first, then the opponent's home text.
    EXPECT_EQ(rig.text(office::kFixtureLine), "Bonn A - Celle (4.) H");

    OfficeRig late(20);  // past the last matchday: the club's name alone
    EXPECT_EQ(late.text(office::kFixtureLine), "Bonn");
}

TEST(OfficeScreen, WithoutAClubNoFixtureNoCrestAndClosedEntries) {
    OfficeRig rig(3, false);
    EXPECT_EQ(rig.text(office::kFixtureLine), "");
    EXPECT_FALSE(rig.view.states[rig.index(office::kCrestId)].as<widget::Static>()->picture.has_value());
    // Eleven characters reach up to the comma: it follows the name directly, with no club in
    // brackets between them.
    EXPECT_EQ(rig.text(office::kManagerLine).substr(0, 11), " Otto Rehm,");
    EXPECT_TRUE(rig.inactive(6117));  // entry 1 needs a club
    // The click is sent in spite of the inactive button; the screen itself has to refuse it and
    // not rely on the view to hold it back.
    EXPECT_EQ(rig.click(6117), Transition{transition::Stay{}});
    EXPECT_FALSE(rig.inactive(6116));
    EXPECT_EQ(rig.click(6116), Transition{transition::Close{answer::Switch{147}}});
}

TEST(OfficeScreen, AvailabilityOfTheButtons) {
    struct Case {
        const char* name;
        std::uint64_t day;
        std::uint16_t button;
        Transition expected;
    };
    // Weeks have seven days and start at day 0: 13 % 7 is 6, the day that closes these entries,
    // while 12 % 7 is 5.
    const Case cases[] = {
        {"day 6 of a week closes entry 3", 13, 6127, transition::Stay{}},
        {"day 6 of a week closes entry 5", 13, 6129, transition::Stay{}},
        {"entry 3 on another day", 12, 6127, transition::Close{answer::Switch{345}}},
        {"entry 5 on another day", 12, 6129, transition::Close{answer::Switch{347}}},
        {"entry 13 is the board", 12, 6122, transition::Close{answer::Switch{439}}},
        {"entry 15 has no dialog", 12, 6315, transition::Stay{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The human has a national team here, because without one button 6315 would be inactive on
        // any day and the check below would fail for it.
        OfficeRig rig(c.day, true, 1);
        EXPECT_EQ(rig.inactive(c.button), c.day % 7 == 6);
        EXPECT_EQ(rig.click(c.button), c.expected);
    }
}

TEST(OfficeScreen, ButtonOfEntry15StaysSwitchedOffAndContinueStaysUsable) {
    for (std::uint16_t national : {0, 1}) {
        SCOPED_TRACE(national);
        OfficeRig rig(3, true, national);
        EXPECT_TRUE(rig.switched_off(6315));
        // The click target of 6315 is disabled in both rounds; the inactive flag depends on the
        // national team.
        EXPECT_EQ(rig.inactive(6315), national == 0);
        EXPECT_FALSE(rig.switched_off(office::kContinue));
        EXPECT_FALSE(rig.switched_off(6116));
    }
}

TEST(OfficeScreen, ContinueWithoutPlanAsksAndDoneCloses) {
    OfficeRig rig;
    EXPECT_EQ(rig.click(office::kContinue), (Transition{transition::Open{CycleRequest{384, args::Text{3238}}}}));
    // The test plays the host's part: it hands the answer of dialog 384 back to the screen. Cancel
    // keeps the office open, Done closes it.
    ScreenContext c{rig.game, rig.d, rig.state};
    EXPECT_EQ(rig.screen.returned(c, rig.view, answer::Cancel{}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.screen.returned(c, rig.view, answer::Done{}), Transition{transition::Close{answer::Done{}}});
}

TEST(OfficeScreen, FixtureSideTexts) {
    const Game game{{}, {}, office_base(), office_texts(), {}};
    // A level above 0 picks the text with brackets, and 0 picks the short one, so "(0.)" does not
    // appear.
    EXPECT_EQ(office::fixture_side_text(game, "Bonn", true, 2), "Bonn (2.) H");
    EXPECT_EQ(office::fixture_side_text(game, "Bonn", false, 2), "Bonn (2.) A");
    EXPECT_EQ(office::fixture_side_text(game, "Bonn", true, 0), "Bonn H");
    EXPECT_EQ(office::fixture_side_text(game, "100%s", false, 0), "100%s A");  // the name is not searched again
    // Nor with a level: the level goes in first, then the name.
    EXPECT_EQ(office::fixture_side_text(game, "100%d", true, 2), "100%d (2.) H");
    EXPECT_EQ(office::fixture_side_text(game, "100%s", false, 3), "100%s (3.) A");
}

}  // namespace office_screen_test
}  // namespace qz
