/*
 * Drives the contacts menu, dialog 404, over a small hand-made world instead of a loaded game. A
 * fixture patches the dialog, writes one country and one managed club into raw records and opens
 * the screen; the tests then send it item events and child answers and compare the transitions it
 * gives back. View, shared state and screen object live on between those calls, so a test can
 * follow a question from the click to its answer. Patching must come before opening, because the
 * navigation bar and the caption exist only in the patched dialog.
 */
#include "qz_screens/screens/office/contacts.hpp"

#include <gtest/gtest.h>

#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/office/popups.hpp"
#include "support/dialog_builder.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace contacts_screen_test {

namespace hub = screens::hub;
using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;

// Nineteen button positions, 33 apart from 0 to 594. The count has to match the nineteen labels
// and flags that contacts_base() fills in.
const std::vector<std::uint16_t> kContactsBar = {0,   33,  66,  99,  132, 165, 198, 231, 264, 297,
                                                 330, 363, 396, 429, 462, 495, 528, 561, 594};

rch::DialogMap contacts_dialogs() {
    testkit::DialogBuilder b("Kontakte");
    b.button(1, 1272);
    b.options({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    rch::DialogMap dialogs;
    dialogs[404] = b.build();
    // The id goes to the control added last, which is the options list. A control added after it
    // in the builder would take the menu id instead.
    dialogs[404].controls.back().id = hub::kContactsMenuId;
    dialogs[35] = testkit::DialogBuilder("Kontakt eins").button(1, 1272).build();
    // Built without any control, unlike dialog 35, so the patch is tried both with and without an
    // existing button.
    dialogs[39] = testkit::DialogBuilder("Kontakt letzter").build();
    return dialogs;
}

// Holds just enough base data for the screen: a bar on which no button needs a club, and one
// country at index 0 whose nation id 3 matches the world records. With 1998 as first season year,
// the five seasons played lead to the fixture's 2003.
std::shared_ptr<BaseData> contacts_base() {
    auto base = std::make_shared<BaseData>();
    auto& bar = base->rules.navigation_bar;
    bar.positions = kContactsBar;
    for (std::uint32_t b = 0; b < 19; ++b) bar.label_texts.push_back(800 + b);
    bar.needs_club.assign(19, false);
    CountryData country;
    country.nation_id = 3;
    country.clubs.resize(10);
    base->data_files.countries[0] = std::move(country);
    base->data_files.first_season_year = 1998;
    return base;
}

// Nation 3 is the main country: ten clubs from Team record 20; the human manages club 1
// ("Bonn", Team record 21), which has youth contacts. Five seasons have been played.
struct ContactsFixture {
    rch::DialogMap dialogs = contacts_dialogs();
    // Stays empty until the constructor copies the patched dialog into it. Each ScreenContext
    // refers to this copy, not to the map.
    rch::DialogTemplate d;
    Game game{{}, {}, contacts_base(), {{2523, "Kontakte"}, {2422, "Angebot von %s"}, {1997, "%1.%2.%3"}}, {}};
    SharedState state;
    View view;
    hub::ContactsScreen screen;

    explicit ContactsFixture(std::uint64_t day = 7) {
        // The patch has to run before the copy below, or d would lack the bar and bar() would have
        // no index to return.
        hub::patch_dialog_404(dialogs, kContactsBar);
        d = dialogs.at(404);
        testkit::WorldBuilder b;
        put_i16(b.globals, 20, 1);
        put_i16(b.globals, 40, 3);
        put_u16(b.globals, 64, 5);
        put_u8(b.countries, 1654 + 3, 1);
        // The per-nation tables hold 16-bit entries, so nation 3 lies 2 * 3 = 6 bytes in: the club
        // count at 724 and the first Team record at 958.
        put_i16(b.countries, 718 + 2 * 3, 10);
        put_i16(b.countries, 952 + 2 * 3, 20);
        for (int k = 0; k < 10; ++k) {
            put_u8(b.teams[20 + k], 269, 3);
            put_u8(b.teams[20 + k], 265, static_cast<std::uint8_t>(k));
        }
        for (std::size_t i = 0; i < 4; ++i) put_u8(b.teams[21], i, static_cast<std::uint8_t>("Bonn"[i]));
        // The starting values let the youth entry through: flag 0x80 is set and -1 means nothing
        // is pending. The youth test overwrites them case by case.
        put_u16(b.teams[21], 2130, 0x80);
        put_i16(b.teams[21], 2314, -1);
        state.world = b.world();
        state.game.emplace();
        state.game->day = day;
        state.game->season_year = 2003;
        HumanManager h;
        h.has_club = 1;
        h.country = 0;
        // Club 1 counts from the nation's first Team record: 20 + 1 = 21, the record that team()
        // returns.
        h.club = 1;
        h.first_name = "Otto";
        h.last_name = "Rehm";
        state.game->humans.push_back(h);
        open();
    }
    // Refers into state.world, so it must not be called once a test has reset the world.
    Team& team() { return state.world->teams[21]; }
    // Makes a new view each time, which drops any earlier selection, while the screen object stays
    // the same.
    void open() {
        view = View::make(d, 404);
        ScreenContext context{game, d, state};
        screen.open(context, view, args::Plain{});
    }
    // Looks the index up by id because the patch puts a caption in front and so shifts the
    // controls. The id must be present, since the result is dereferenced unchecked.
    std::size_t menu() const { return *screen::control_index(d, hub::kContactsMenuId); }
    std::size_t bar() const { return *screen::control_index(d, hub::kNavigationBarId); }
    Transition item(std::size_t control, std::size_t item) {
        ScreenContext context{game, d, state};
        return screen.event(context, view, ev::Item{control, item}, false);
    }
    // Marks the entry as selected before sending the event, as nothing else here updates the
    // widget. Without that, a selection of -1 afterwards would not show that the screen had
    // cleared it.
    Transition entry(std::size_t n) {
        view.states[menu()].as<widget::Options>()->selected = static_cast<std::int64_t>(n);
        return item(menu(), n);
    }
    // Hands the screen the answer of a dialog it opened. What the answer leads to depends on what
    // the screen was asked before, so call item() or entry() first.
    Transition returned(CycleAnswer answer) {
        ScreenContext context{game, d, state};
        return screen.returned(context, view, answer);
    }
    std::int64_t selection() const { return view.states[menu()].as<widget::Options>()->selected; }
};

Transition opens(std::uint16_t dialog, DialogArgs args = args::Plain{}) {
    return transition::Open{CycleRequest{dialog, std::move(args)}};
}

TEST(ContactsMenu, PatchAddsCaptionAndBarAndCaptionsTheContactDialogs) {
    rch::DialogMap dialogs = contacts_dialogs();
    hub::patch_dialog_404(dialogs, kContactsBar);
    const auto& c = dialogs.at(404).controls;
    EXPECT_EQ(c.front().id, std::optional<std::uint16_t>(hub::kContactsCaptionId));
    // The caption is still empty after the patch; opening the screen fills it with the manager's
    // name.
    EXPECT_EQ(c.front().text, "");
    EXPECT_EQ(c.back().id, std::optional<std::uint16_t>(hub::kNavigationBarId));
    for (const auto& control : c) EXPECT_NE(control.id, std::optional<std::uint16_t>(1));
    // Dialog 39 had no controls, so its front() exists only because the patch added the caption.
    for (std::uint16_t n : {35, 39}) {
        EXPECT_EQ(dialogs.at(n).controls.front().id, std::optional<std::uint16_t>(hub::kContactsCaptionId));
        EXPECT_EQ(dialogs.at(n).controls.front().text, dialogs.at(n).title);
    }
    EXPECT_EQ(dialogs.at(35).controls.size(), 2u);  // its OK stays
}

TEST(ContactsMenu, OpenFillsCaptionBarAndTargets) {
    struct Case {
        std::uint64_t day;
        std::vector<std::size_t> closed;
    };
    // Button 15 is closed by the bar's own rule (no national team).
    for (const Case& c : std::vector<Case>{{7, {15}}, {13, {3, 4, 5, 15}}}) {
        // Day 7 closes just button 15, while day 13 closes 3, 4 and 5 as well. Each day gets its
        // own fixture, whose constructor has already opened the screen.
        SCOPED_TRACE(c.day);
        ContactsFixture f(c.day);
        const auto* bar = f.view.states[f.bar()].as<widget::Bar>();
        ASSERT_NE(bar, nullptr);
        std::vector<std::size_t> closed;
        for (std::size_t b = 0; b < bar->disabled.size(); ++b) {
            if (bar->disabled[b]) closed.push_back(b);
        }
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(bar->current, hub::kContactsButton);
        EXPECT_EQ(f.selection(), -1);
        // Control 0 is the caption the patch put in front. Only the beginning is compared, so the
        // rest of the line may change without breaking this test.
        EXPECT_TRUE(f.view.control_text(0).starts_with("Kontakte Otto Rehm"));
        // Menu items 0..8 stay usable, item 9 and bar button 15 do not.
        const auto off = [&](const TargetKey& key) {
            // Searches the view's list of blocked targets, which is kept apart from the bar
            // widget's own disabled flags checked above.
            return std::find(f.view.disabled.begin(), f.view.disabled.end(), key) != f.view.disabled.end();
        };
        EXPECT_FALSE(off(ev::Item{f.menu(), 8}));
        EXPECT_TRUE(off(ev::Item{f.menu(), 9}));
        EXPECT_FALSE(off(ev::Item{f.bar(), 12}));
    }
}

// Entries 0 and 1 open the same dialog 35 and differ only in the flag passed along. Entry 9 opens
// nothing and must also take back its selection.
TEST(ContactsMenu, EachEntryOpensItsDialog) {
    const std::vector<std::pair<std::size_t, Transition>> cases = {
        {0, opens(35, args::ContactFlag{false})}, {1, opens(35, args::ContactFlag{true})},
        {2, opens(58)}, {3, opens(166)}, {4, opens(398)}, {5, opens(494)}, {6, opens(492)}, {7, opens(493)},
        {8, opens(15)}, {9, transition::Stay{}},
    };
    for (const auto& [entry, expected] : cases) {
        SCOPED_TRACE(entry);
        ContactsFixture f;
        EXPECT_EQ(f.entry(entry), expected);
        if (entry == 9) {
            EXPECT_EQ(f.selection(), -1);
        }
    }
}

// The cases fix the order of the checks. A club abroad is refused before its pending value is
// looked at, so the 7 survives; next comes the youth flag, then the pending value against the
// limit. With five seasons played, limit 7 still blocks for 7 - 5 = 2 seasons, while limits 5 and
// 2 clear the value to -1 and open dialog 494.
TEST(ContactsMenu, YouthEntryChecksTheClubFirst) {
    struct Case {
        const char* name;
        std::uint8_t country;
        std::uint16_t youth_flags;
        std::int16_t pending;
        std::int16_t limit;
        Transition expected;
        std::int16_t pending_after;
    };
    const std::vector<Case> cases = {
        {"abroad, even with a pending value", 4, 0x80, 7, 9, opens(380, args::Text{4458}), 7},
        {"no youth flag", 3, 0x40, -1, 0, opens(380, args::Text{4967}), -1},
        {"pending for two more seasons", 3, 0x80, 7, 7, opens(380, args::YearAndClub{2000, 7}), 7},
        {"limit equals seasons played: cleared", 3, 0x80, 7, 5, opens(494), -1},
        {"limit passed: cleared", 3, 0x80, 7, 2, opens(494), -1},
        {"nothing pending", 3, 0x80, -1, 9, opens(494), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactsFixture f;
        put_u8(f.team(), 269, c.country);
        put_u16(f.team(), 2130, c.youth_flags);
        put_i16(f.team(), 2314, c.pending);
        put_i16(f.team(), 2316, c.limit);
        EXPECT_EQ(f.entry(5), c.expected);
        // Read after the event, because handling the entry is what clears the pending value.
        EXPECT_EQ(f.team().get_at<records::I16>(2314, "test"), c.pending_after);
    }
    // With no world there are no club records to check, and the entry goes straight to its dialog.
    ContactsFixture no_world;
    no_world.state.world.reset();
    EXPECT_EQ(no_world.entry(5), opens(494));
}

// Entry 8 opens dialog 15 as a rule, but a manager record holding nation 3 and club 1 turns it
// into a notice. The message text resolves that pair to Team record 20 + 1 = 21 and puts its name,
// Bonn, into text 2422.
TEST(ContactsMenu, LinkedManagerGetsTheClubNotice) {
    ContactsFixture f;
    put_u8(f.state.world->managers[0], 304, 3);
    put_u16(f.state.world->managers[0], 306, 1);
    const Transition t = f.entry(8);
    EXPECT_EQ(t, opens(380, args::TextWithClub{2422, 1, 3}));
    ScreenContext context{f.game, f.d, f.state};
    // std::get throws if the transition is not an Open, so a wrong result still fails the test
    // here.
    const auto& request = std::get<transition::Open>(t).request;
    EXPECT_EQ(screens::popups::message_text(context, request.args, screens::popups::Popup::Notice),
              std::optional<std::string>("Angebot von Bonn"));
}

// The same answer Done means two things: after the continue question it closes the menu, after a
// contact dialog it does not. continue_asked() tells them apart, and either answer to the question
// must reset it, or a later Done would end the turn unasked.
TEST(ContactsMenu, ContinueFromTheMenuEndsTheTurnOnlyWhenConfirmed) {
    const Transition question = opens(384, args::Text{3238});
    {
        ContactsFixture f;
        EXPECT_EQ(f.item(f.bar(), hub::kContinueButton), question);
        EXPECT_TRUE(f.screen.continue_asked());
        EXPECT_EQ(f.returned(answer::Done{}), Transition{transition::Close{answer::Done{}}});
        EXPECT_FALSE(f.screen.continue_asked());
    }
    {
        ContactsFixture f;
        f.item(f.bar(), hub::kContinueButton);
        // Puts a selection in place so that the -1 expected below proves the cancelled question
        // cleared it.
        f.view.states[f.menu()].as<widget::Options>()->selected = 3;
        EXPECT_EQ(f.returned(answer::Cancel{}), Transition{transition::Stay{}});
        EXPECT_EQ(f.selection(), -1);
        EXPECT_FALSE(f.screen.continue_asked());
    }
    {
        // A contact dialog answering done does not end the turn.
        ContactsFixture f;
        f.entry(2);
        EXPECT_EQ(f.returned(answer::Done{}), Transition{transition::Stay{}});
        EXPECT_EQ(f.selection(), -1);
    }
    ContactsFixture own;
    // The button of the page already shown does nothing, whereas button 0 closes the menu with a
    // switch to dialog 147.
    EXPECT_EQ(own.item(own.bar(), hub::kContactsButton), Transition{transition::Stay{}});
    EXPECT_EQ(own.item(own.bar(), 0), Transition{transition::Close{answer::Switch{147}}});
}

}  // namespace contacts_screen_test
}  // namespace qz
