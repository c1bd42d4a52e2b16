/*
 * Drives the player, birth date and lobby dialogs of the network start on small dialog templates,
 * and tests the date stepping on its own. The entries live in the rig's state, which outlasts the
 * view: a test sets them, opens the screen, sends events and reads the state back. Many controls
 * are addressed by their position in the template, so the order of the builder calls has to match
 * the indexes in the tests.
 */
#include "qz_screens/screens/start/network.hpp"

#include <gtest/gtest.h>

#include "qz_screens/screens/start/start.hpp"
#include "qz_screens/start/rig.hpp"

namespace qz {
namespace {

using namespace screens::start;
using namespace screens::start::network;
using testkit::DialogBuilder;
using testkit::kCancel;
using testkit::kDone;
using testkit::kStay;
using testkit::ScreenRig;
using testkit::with_id;
using Kind = rch::ControlKind;

TEST(NetworkBirthDate, StepsWrapMonthAndDayAndKeepTheYearInRange) {
    struct Case {
        NetworkDate from;
        DateField field;
        std::int32_t delta;
        NetworkDate to;
    };
    // A day that does not fit after a month or year step loses the length of the new month:
    // 31.1.1975 plus a month gives 31 - 28 = 3 February, and in 1980 it gives 31 - 29 = 2.
    // Likewise 29.2.1980 back a year gives 29 - 28 = 1.
    const std::vector<Case> cases = {
        {{15, 12, 1975}, DateField::Month, 1, {15, 1, 1975}},
        {{15, 1, 1975}, DateField::Month, -1, {15, 12, 1975}},
        {{1, 4, 1975}, DateField::Day, -1, {30, 4, 1975}},   // day 0 is the month's last day
        {{31, 1, 1975}, DateField::Day, 1, {1, 1, 1975}},
        {{31, 1, 1975}, DateField::Month, 1, {3, 2, 1975}},    // the day wraps, it is not cut
        {{31, 1, 1980}, DateField::Month, 1, {2, 2, 1980}},    // in a leap year
        {{29, 2, 1980}, DateField::Year, -1, {1, 2, 1979}},
        {{15, 5, 1985}, DateField::Year, 1, {15, 5, 1985}},
        {{15, 5, 1930}, DateField::Year, -1, {15, 5, 1930}},
    };
    for (const auto& c : cases) {
        const NetworkDate got = step_birth_date(c.from, c.field, c.delta);
        EXPECT_EQ(std::tie(got.day, got.month, got.year), std::tie(c.to.day, c.to.month, c.to.year))
            << c.from.day << "." << c.from.month << "." << c.from.year << " field " << static_cast<int>(c.field);
    }
    // 200 steps are more than the range from 1930 to 1985 holds, so each loop must run into its
    // limit and stay there.
    NetworkDate date{15, 5, 1975};
    for (int i = 0; i < 200; ++i) date = step_birth_date(date, DateField::Year, 1);
    EXPECT_EQ(date.year, kLastBirthYear);
    for (int i = 0; i < 200; ++i) date = step_birth_date(date, DateField::Year, -1);
    EXPECT_EQ(date.year, kFirstBirthYear);
}

rch::DialogTemplate player_dialog() {
    // Positions used by the test: 0 the label, 1 and 2 the edits, 3 the options, 4 OK and 5
    // Cancel.
    DialogBuilder builder("Netzwerk");
    builder.text("Spieler %d (%s)").edit("vor").edit("nach").options({"a", "b", "c"}).button(1, 1272).button(2, 1260);
    return builder.build();
}

TEST(NetworkPlayer, ShowsTheEntryAndTakesItOnOk) {
    ScreenRig rig(std::make_unique<PlayerScreen>(), player_dialog());
    // current_human counts from 0, so 1 shows as "Spieler 2"; while no name is entered, "Trainer"
    // stands in its place.
    rig.state.setup.current_human = 1;
    rig.open();
    EXPECT_EQ(rig.view.control_text(0), "Spieler 2 (Trainer)");
    EXPECT_EQ(rig.view.control_text(1), "");
    EXPECT_EQ(rig.view.control_text(2), "");
    EXPECT_EQ(rig.view.focus, std::optional<std::size_t>(1));
    EXPECT_EQ(std::get<widget::Options>(rig.view.states[3].widget).selected, 2);

    // The typed text is written straight into the view, and the screen takes it over on OK,
    // without the blanks around it.
    std::get<widget::Edit>(rig.view.states[1].widget).text = "  Ede ";
    std::get<widget::Edit>(rig.view.states[2].widget).text = "X";  // no length check here
    EXPECT_EQ(rig.send(ev::Item{3, 0}), kStay);
    EXPECT_EQ(rig.send(ev::Click{4}), kDone);
    EXPECT_EQ(rig.state.network_texts[0], "Ede");
    EXPECT_EQ(rig.state.network_texts[1], "X");
    EXPECT_EQ(rig.state.network_choice, 0u);

    rig.open();
    EXPECT_EQ(rig.view.control_text(0), "Spieler 2 (Ede)");
    EXPECT_EQ(rig.view.control_text(1), "Ede");
    EXPECT_EQ(std::get<widget::Options>(rig.view.states[3].widget).selected, 0);
    EXPECT_EQ(rig.send(ev::Click{5}), kCancel);
}

TEST(NetworkPlayer, MissingControlsLeaveTheEntryAlone) {
    // This template has one edit and OK, but no label, second edit or options. OK still closes the
    // dialog, while the stored texts and the choice keep their values, so the "x" is not taken
    // over.
    ScreenRig rig(std::make_unique<PlayerScreen>(), DialogBuilder().edit("x").button(1, 1272).build());
    rig.state.network_texts = {"A", "B"};
    rig.open();
    EXPECT_EQ(rig.view.focus, std::nullopt);
    EXPECT_EQ(rig.send(ev::Click{1}), kDone);
    EXPECT_EQ(rig.state.network_texts[0], "A");
    EXPECT_EQ(rig.state.network_choice, 2u);
}

rch::DialogTemplate birth_dialog() {
    DialogBuilder builder("Geburtstag");
    builder.text("Spieler %d").options({"a", "b", "c"}).button(1, 1272).button(2, 1260);
    // Added after the first four controls, so that the options stay at position 1, OK at 2 and
    // Cancel at 3.
    with_id(builder, Kind::Text{}, kDayText);
    with_id(builder, Kind::Text{}, kMonthText);
    with_id(builder, Kind::Text{}, kYearText);
    with_id(builder, Kind::Spin{}, kDaySpin);
    with_id(builder, Kind::Spin{}, kMonthSpin);
    with_id(builder, Kind::Spin{}, kYearSpin);
    return builder.build();
}

TEST(NetworkBirth, StepsTheStoredDateAndHasNoCancel) {
    ScreenRig rig(std::make_unique<BirthScreen>(), birth_dialog());
    rig.state.network_date = {31, 1, 1975};
    rig.open();
    EXPECT_EQ(rig.view.control_text(0), "Spieler 1");
    EXPECT_EQ(rig.state_of<widget::Spin>(kDaySpin).value, 31);
    EXPECT_EQ(rig.state_of<widget::Spin>(kYearSpin).max, kDefaultFirstSeasonYear - 18);

    EXPECT_EQ(rig.send(ev::SpinStep{rig.index_of(kMonthSpin), 1}), kStay);
    EXPECT_EQ(rig.state.network_date.day, 3u);
    EXPECT_EQ(rig.state.network_date.month, 2u);
    EXPECT_EQ(rig.state_of<widget::Text>(kDayText).text, "3");
    EXPECT_EQ(rig.state_of<widget::Text>(kMonthText).text, "2");
    // After the step to February 1975 the day spin must end at 28, or it would offer days the
    // month does not have.
    EXPECT_EQ(rig.state_of<widget::Spin>(kDaySpin).max, 28);

    // A step value of 0 means down and 1 means up: the day goes from 3 to 2, to 1 and then to 28.
    EXPECT_EQ(rig.send(ev::SpinStep{rig.index_of(kDaySpin), 0}), kStay);
    EXPECT_EQ(rig.send(ev::SpinStep{rig.index_of(kDaySpin), 0}), kStay);
    EXPECT_EQ(rig.send(ev::SpinStep{rig.index_of(kDaySpin), 0}), kStay);
    EXPECT_EQ(rig.state.network_date.day, 28u);  // 1 stepped down gives the month's last day
    EXPECT_EQ(rig.send(ev::SpinStep{rig.index_of(kYearSpin), 1}), kStay);
    EXPECT_EQ(rig.state.network_date.year, 1976);

    EXPECT_EQ(rig.send(ev::Click{3}), kStay);  // Cancel
    EXPECT_EQ(rig.send(ev::Item{1, 1}), kStay);
    EXPECT_EQ(rig.send(ev::Click{2}), kDone);
    EXPECT_EQ(rig.state.network_choice, 1u);
}

rch::DialogTemplate lobby_dialog() {
    DialogBuilder builder("Lobby");
    builder.control(Kind::TabText{}, {30, 40, 400, 54}, std::nullopt, "Name\tPlätze\tStatus");
    builder.control(Kind::List{}, {20, 60, 400, 300}, kLobbyList);
    builder.button(1, 1272).button(2, 1260);
    return builder.build();
}

TEST(NetworkLobby, ListsTheLocalPlayerUnlessJoining) {
    struct Case {
        std::uint8_t mode;
        std::array<std::string, 2> names;
        std::vector<std::string> rows;
    };
    // Modes 2 and 3 give one row, mode 4 none. The names are joined by one blank, an empty half
    // leaves no gap, and when both are blank the row says "Trainer".
    const std::vector<Case> cases = {
        {2, {"Ede", "Zimmermann"}, {"Ede Zimmermann\t1/4\toffen"}},
        {3, {" ", "  "}, {"Trainer\t1/4\toffen"}},
        {2, {"", "Solo"}, {"Solo\t1/4\toffen"}},
        {4, {"Ede", "Zimmermann"}, {}},
    };
    for (const auto& c : cases) {
        ScreenRig rig(std::make_unique<LobbyScreen>(), lobby_dialog());
        rig.state.start_mode = c.mode;
        rig.state.network_texts = c.names;
        rig.open();
        const auto& list = rig.state_of<widget::List>(kLobbyList);
        EXPECT_EQ(list.items, c.rows);
        EXPECT_EQ(list.selected.has_value(), !c.rows.empty());
        EXPECT_EQ(list.tab_stops, (std::vector<float>{0, 150, 205}));
        // The header starts at x = 30 and the list at 20, so the header's stops are 10 lower to
        // make the columns line up: 30 + 140 = 20 + 150.
        EXPECT_EQ(std::get<widget::TabText>(rig.view.states[0].widget).tab_stops, (std::vector<float>{-10, 140, 195}));
        EXPECT_EQ(rig.send(ev::Click{2}), kDone);
        // send() only returns the transition and closes nothing, so the same rig can go on after a
        // Done.
        EXPECT_EQ(rig.send(ev::Click{3}), kCancel);
    }
}

}  // namespace
}  // namespace qz
