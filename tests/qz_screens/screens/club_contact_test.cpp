// The club contact dialog 15 and its answers, served by the real registry over a small world:
// country 3 (the main country, league index 2) with six clubs from team 10 and country 4 (a
// further country, league index 5) with four clubs from team 30. The current human (manager
// slot 0) manages club 1 of country 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "qz_core/players/appointments.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/screens/contacts/club_contact.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "support/dialog_builder.hpp"
#include "support/market_blocks.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

#include "registry_dialog_rig.hpp"

namespace qz {
namespace club_contact_test {

using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;
namespace contacts = screens::contacts;

// Checks which clubs the contact dialog offers and which transition follows when the manager asks
// one of them. A test fills a byte block with club lists, sets a few record bytes on the rig and
// then opens the dialog, which gathers all of that into the world the screen reads. Asking sends a
// row event, and the returned transition tells the outcome: dialogs 12, 13 and 14 are the club's
// answers, dialog 380 shows a refusal text, and Stay means nothing happened. Set-up has to come
// before opening, because opening hands over the lists and builds the world. The answer dialogs
// themselves are opened straight from the screen registry.
constexpr testkit::StatsCountry kHome{.country = 3, .first_team = 10, .clubs = 6, .block_base = 2};
// block_base is the league index that contact_lists takes, so lists written at index 5 belong to
// this country and those at index 2 to the home country.
constexpr testkit::StatsCountry kAbroad{.country = 4, .first_team = 30, .clubs = 4, .block_base = 5, .slot = 1, .main = false};

// The contact lists block with list A and B of one league index.
void contact_lists(std::vector<std::uint8_t>& b, std::size_t league, const std::vector<std::uint16_t>& a,
                   const std::vector<std::uint16_t>& second) {
    // Counts come first, one u16 per league: list A from byte 0 and list B from byte 20, which
    // leaves room for league indexes 0 to 9. For league 5 the two counts sit at bytes 10 and 30.
    le::put_u16(b.data() + 2 * league, static_cast<std::uint16_t>(a.size()));
    le::put_u16(b.data() + 20 + 2 * league, static_cast<std::uint16_t>(second.size()));
    // A league has 48 bytes per list, so 24 club numbers fit before the next league's entries
    // begin. League 2 of list A starts at 40 + 96 = 136. Nothing here checks the length.
    for (std::size_t k = 0; k < a.size(); ++k) le::put_u16(b.data() + 40 + 48 * league + 2 * k, a[k]);
    // List B starts at 520, right behind the ten leagues of list A (40 + 10 * 48). League 5
    // therefore starts at 760, and the last league ends at byte 1000, inside the rig's 1200.
    for (std::size_t k = 0; k < second.size(); ++k) le::put_u16(b.data() + 520 + 48 * league + 2 * k, second[k]);
}

rch::DialogTemplate contact_dialog(std::uint16_t number) {
    testkit::DialogBuilder b("Kontakt " + std::to_string(number));
    b.button(1, 1272);
    if (number == 15) {
        b.control(rch::ControlKind::Combo{}, {10, 10, 200, 30}, contacts::kLeagueCombo);
        b.control(rch::ControlKind::List{}, {10, 40, 200, 300}, contacts::kClubListA);
        b.control(rch::ControlKind::List{}, {210, 40, 400, 300}, contacts::kClubListB);
    } else {
        b.control(rch::ControlKind::Static{}, {10, 10, 100, 100}, 1256);
    }
    rch::DialogMap map;
    map[number] = b.build();
    // The patch works on a map keyed by dialog number, so the template goes through a map of one
    // entry and is read back afterwards in its patched form.
    screens::hub::patch_dialog_404(map, {});
    return map[number];
}

// The values of the asking manager that the rules look at. The defaults describe a level 7 manager
// with a zero counter, so a test names just the values it varies.
struct ContactManager {
    std::uint8_t level = 7;
    std::uint16_t counter = 0;
    std::uint8_t byte_376 = 0;
    std::uint8_t byte_377 = 0;
    std::int16_t ability = 0;  // value 4 of every row
};

// Holds the world under construction and the opened dialog. Call contact_lists, manager,
// club_class and luck first, then open, then ask or answer.
struct ClubContactRig : registry_dialog_rig::DialogRig {
    std::vector<std::uint8_t> lists = std::vector<std::uint8_t>(1200, 0);

    ClubContactRig() : DialogRig(6, {{4965, "keine Vereine"}}, 3, 40) {
        kHome.set_up(b);
        kAbroad.set_up(b);
        put_u16(b.globals, 20, 1);
        // The names carry the club number, so the text of a list row shows which club it stands
        // for and from which country.
        for (int k = 0; k < 6; ++k) testkit::put_text(kHome.team(b, k), 0, "Heim " + std::to_string(k));
        for (int k = 0; k < 4; ++k) testkit::put_text(kAbroad.team(b, k), 0, "Fremd " + std::to_string(k));
    }
    void manager(const ContactManager& m) {
        Manager& rec = b.managers.at(0);
        put_u8(rec, 35, m.level);
        put_u16(rec, 370, m.counter);
        put_u8(rec, 376, m.byte_376);
        put_u8(rec, 377, m.byte_377);
        // The record holds 16 rows of seven i16 values from byte 52. Value 4 of row 0 is at byte
        // 60 and that of row 15 at byte 270; setting it in all the rows makes the result
        // independent of the row that is read.
        for (std::size_t r = 0; r < 16; ++r) put_i16(rec, 52 + 2 * (7 * r + 4), m.ability);
    }
    void club_class(const testkit::StatsCountry& c, int club, std::uint8_t value) { put_u8(c.team(b, club), 284, value); }
    void luck(std::int16_t value) { put_i16(b.luck, 2 * 1, value); }  // the active club is number 1
    void open() {
        // Adds the lists under the name of their block as they stand now. A test calls this once,
        // since a second call would add another block of the same name.
        b.blocks.push_back({single_block_name(contacts::kContactListsAddress), lists});
        state.world = b.world();
        DialogRig::open(15, contact_dialog(15), args::Plain{});
    }
    // The row counts within the list as shown, after clubs have been left out; it is not a club
    // number.
    Transition ask(std::uint16_t list, std::size_t row) { return send(ev::Row{index(list), row}); }
    // Plays the part of the host when a dialog opened by this screen closes: the screen gets that
    // dialog's answer and says what comes next.
    Transition answer(CycleAnswer a) {
        ScreenContext c{game, d, state};
        return screen->returned(c, view, a);
    }
    const widget::List& list(std::uint16_t id) const { return *view.states[index(id)].as<widget::List>(); }
    // The draws one ask takes.
    std::pair<Transition, std::size_t> ask_counted(std::uint16_t list, std::size_t row) {
        // The recording switch is shared by the whole process, so it is turned on just around the
        // ask and off again afterwards. The dialog is already open by then, which keeps draws made
        // while opening out of the count.
        DrawLog::set_recording(true);
        Transition t = ask(list, row);
        const std::size_t n = DrawLog::take().size();
        DrawLog::set_recording(false);
        return {t, n};
    }
};

Transition contact_opens(std::uint16_t dialog) { return transition::Open{CycleRequest{dialog, args::Plain{}}}; }

TEST(ClubContact, LeaguesWithClubsAndTheOwnClubLeftOut) {
    ClubContactRig rig;
    // Club 1 is the manager's own. Club 259 is 0x103, whose low byte is 3, so it drops out
    // together with club 3 and just clubs 0 and 2 remain.
    contact_lists(rig.lists, 2, {0, 1, 2, 3, 259}, {5});
    contact_lists(rig.lists, 5, {}, {2});
    rig.manager({});
    put_u8(rig.b.teams.at(11), 2130, 3);  // club 3 (and any number with that low byte) is left out too
    // No listed club has the number 200, so this second byte removes nothing.
    put_u8(rig.b.teams.at(11), 2131, 200);
    rig.open();
    const auto* screen = dynamic_cast<contacts::ClubContactScreen*>(rig.screen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->rows(), (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{3, 0}, {4, 0}}));
    EXPECT_FALSE(rig.view.states[rig.index(contacts::kLeagueCombo)].as<widget::Combo>()->no_items);
    EXPECT_EQ(rig.list(contacts::kClubListA).items, (std::vector<std::string>{"Heim 0", "Heim 2"}));
    EXPECT_EQ(rig.list(contacts::kClubListB).items.size(), 1u);
    // The foreign league keeps every club.
    rig.send(ev::Row{rig.index(contacts::kLeagueCombo), 1});
    // An empty list beside a filled one stays without rows. The "keine Vereine" line appears when
    // no league has clubs at all, as the next test shows.
    EXPECT_TRUE(rig.list(contacts::kClubListA).items.empty());
    EXPECT_EQ(rig.list(contacts::kClubListB).items, (std::vector<std::string>{"Fremd 2"}));
}

TEST(ClubContact, WithoutListsBothListsSayItAndAskingDoesNothing) {
    ClubContactRig rig;
    rig.manager({});
    rig.open();
    EXPECT_EQ(rig.list(contacts::kClubListA).items, (std::vector<std::string>{"keine Vereine"}));
    EXPECT_EQ(rig.list(contacts::kClubListB).items, (std::vector<std::string>{"keine Vereine"}));
    // Row 0 is the message line here, not a club, so choosing it must not lead to an ask.
    EXPECT_EQ(rig.ask(contacts::kClubListA, 0), (Transition{transition::Stay{}}));
    // The league box has nothing to offer: flagged so, and its arrow opens nothing.
    const auto* combo = rig.view.states[rig.index(contacts::kLeagueCombo)].as<widget::Combo>();
    EXPECT_TRUE(combo->no_items);
    EXPECT_FALSE(combo->selected.has_value());
    const TargetKey toggle{ev::ComboToggle{rig.index(contacts::kLeagueCombo)}};
    for (const auto& target : rig.view.targets(rig.d, classic_geometry())) EXPECT_NE(target.key, toggle);
}

TEST(ClubContact, TheManagersBandOfClassesDecidesWhetherTheClubIsAsked) {
    struct Case {
        std::string what;
        std::uint8_t level;
        std::uint8_t club_class;
        bool second_list;
        bool blocked_for_b;
        std::uint16_t dialog;  // 0: 12 or 14 by the draw
        std::size_t draws;
    };
    // A count of 0 draws shows that the club was turned away (dialog 13) before chance came in;
    // dialog 12 costs one draw even where the refusal is certain. The last two cases differ only
    // in the list used, which shows that u16 142 blocks list B alone.
    const Case cases[] = {
        {"level 7, class 0: asked, always refused", 7, 0, false, false, 12, 1},
        {"level 7, class 7: out of reach", 7, 7, false, false, 13, 0},
        {"level 9, class 1: below the band, refused", 9, 1, false, false, 12, 1},
        {"level 15, class 12 counts as 9", 15, 12, false, false, 0, 1},
        {"list B with u16 142 set", 15, 6, true, true, 13, 0},
        {"the same club through list A", 15, 6, false, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClubContactRig rig;
        contact_lists(rig.lists, 2, {4}, {4});
        rig.manager({.level = c.level});
        rig.club_class(kHome, 4, c.club_class);
        if (c.blocked_for_b) put_u16(kHome.team(rig.b, 4), 142, 1);
        // Luck 0 lies below the home bar of 6, so luck cannot be what turns a case into a refusal.
        rig.luck(0);
        rig.open();
        // The band is taken from the effective level, so a case means something only if that
        // equals the level written into the record.
        ASSERT_EQ(rig.state.world->managers[0].effective_level(), c.level);
        const auto [t, draws] = rig.ask_counted(c.second_list ? contacts::kClubListB : contacts::kClubListA, 0);
        EXPECT_EQ(draws, c.draws);
        if (c.dialog != 0) {
            EXPECT_EQ(t, (Transition{contact_opens(c.dialog)}));
        } else {
            // The chance lies between never and certain here, so either answer is right, and the
            // draw count above is the firm check.
            EXPECT_TRUE(t == Transition{contact_opens(12)} || t == Transition{contact_opens(14)});
        }
    }
}

TEST(ClubContact, TheContactCounterLimitsListAUnlessTheManagerIsFreed) {
    struct Case {
        std::uint16_t counter;
        std::uint8_t byte_376;
        std::uint8_t byte_377;
        bool second;
        bool refused;
    };
    // Counter 1 closes list A but not list B, and counter 2 closes list B as well. A 1 in byte 376
    // or in byte 377 lifts the limit at counter 1, while a 2 in byte 377 does not.
    const Case cases[] = {{1, 0, 0, false, true}, {1, 0, 0, true, false}, {1, 1, 0, false, false},
                          {1, 0, 1, false, false}, {1, 0, 2, false, true},  {0, 0, 0, false, false},
                          {2, 0, 0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.counter << " " << int{c.byte_376} << " " << int{c.byte_377} << " " << c.second);
        ClubContactRig rig;
        contact_lists(rig.lists, 2, {4}, {4});
        rig.manager({.counter = c.counter, .byte_376 = c.byte_376, .byte_377 = c.byte_377});
        rig.open();
        const Transition t = rig.ask(c.second ? contacts::kClubListB : contacts::kClubListA, 0);
        // Compares just whether the refusal with text 2454 came. An ask that passes the counter
        // may end in whatever answer the other rules give.
        EXPECT_EQ(t == (Transition{transition::Open{CycleRequest{380, args::Text{2454}}}}), c.refused);
    }
}

TEST(ClubContact, LuckDecidesAtHomeBelowSixAndAbroadBelowTheAbilityBar) {
    struct Case {
        bool abroad;
        std::int16_t ability;
        std::int16_t luck;
        std::uint16_t dialog;
    };
    // Level 14 asking class 6: a chance of 100, so only luck decides. Abroad the bar is
    // (24 x + 480) / 100: 10 for x = 22, 9 for x = 21.
    const Case cases[] = {{false, 0, 5, 14}, {false, 0, 6, 12}, {true, 22, 9, 14},
                          {true, 21, 9, 12}, {true, 22, 10, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.abroad << " " << c.ability << " " << c.luck);
        ClubContactRig rig;
        contact_lists(rig.lists, 2, {4}, {});
        contact_lists(rig.lists, 5, {3}, {});
        rig.manager({.level = 14, .ability = c.ability});
        rig.club_class(kHome, 4, 6);
        rig.club_class(kAbroad, 3, 6);
        rig.luck(c.luck);
        rig.open();
        // The dialog opens on the home league, so the foreign one has to be chosen first;
        // otherwise row 0 would still be club 4 of the home country.
        if (c.abroad) rig.send(ev::Row{rig.index(contacts::kLeagueCombo), 1});
        EXPECT_EQ(rig.ask(contacts::kClubListA, 0), (Transition{contact_opens(c.dialog)}));
    }
}

TEST(ClubContact, AnAgreementOpensThePlannerWithTheClubOnceItsAnswerIsDone) {
    ClubContactRig rig;
    contact_lists(rig.lists, 2, {4}, {});
    rig.manager({.level = 14});
    rig.club_class(kHome, 4, 6);
    rig.luck(0);
    rig.open();
    ASSERT_EQ(rig.ask(contacts::kClubListA, 0), (Transition{contact_opens(14)}));
    // The agreement dialog's Done leads on to dialog 412 with club 4 and country 3, so the screen
    // must remember the asked club while the answer is showing.
    EXPECT_EQ(rig.answer(answer::Done{}), (Transition{transition::Open{CycleRequest{412, args::PlannerSecondValue{4, 3}}}}));
    // The same answer now leads nowhere: the remembered club was used up when the planner opened,
    // otherwise closing the planner would open it again.
    EXPECT_EQ(rig.answer(answer::Done{}), (Transition{transition::Stay{}}));  // the planner closed
    ASSERT_EQ(rig.ask(contacts::kClubListA, 0), (Transition{contact_opens(14)}));
    // Cancelling the agreement drops the club without opening the planner, and the dialog stays
    // usable, as the click on its button then shows.
    EXPECT_EQ(rig.answer(answer::Cancel{}), (Transition{transition::Stay{}}));
    EXPECT_EQ(rig.send(ev::Click{rig.index(1)}), (Transition{transition::Close{answer::Done{}}}));
}

TEST(ClubContact, AMeetingPlannedOrThisWeekIsRefusedWithItsText) {
    ClubContactRig rig;
    contact_lists(rig.lists, 2, {4, 5}, {});
    rig.manager({});
    // Managers are stored as slot + 1, so manager 1 is the asker himself. His meeting is with club
    // 4, which is row 0 of list A.
    rig.b.blocks.push_back({single_block_name(appointments::kAppointmentsAddress),
                            testkit::appointments_block({{.manager = 1, .day = 200, .country = 3, .club = 4}})});
    rig.open();
    EXPECT_EQ(rig.ask(contacts::kClubListA, 0), (Transition{transition::Open{CycleRequest{380, args::Text{2452}}}}));
}

TEST(ClubContact, AnswerPicturesAndTheRegistry) {
    const auto registry = registry::screen_registry();
    for (const auto& [dialog, picture] : std::vector<std::pair<std::uint16_t, std::uint16_t>>{{12, 1932}, {13, 1933}, {14, 1931}}) {
        const auto it = std::find_if(registry.begin(), registry.end(), [number = dialog](const RegisteredScreen& r) {
            return std::find(r.dialogs.begin(), r.dialogs.end(), number) != r.dialogs.end();
        });
        // Both checks must stop the test on failure, since the iterator and the screen pointer are
        // used right after them.
        ASSERT_NE(it, registry.end());
        ASSERT_NE(it->screen, nullptr);
        const rch::DialogTemplate d = contact_dialog(dialog);
        View view = View::make(d, dialog);
        Game game{{}, {}, registry_dialog_rig::one_country(6), {}, {}};
        SharedState state;
        ScreenContext c{game, d, state};
        it->screen->open(c, view, args::Plain{});
        const auto& p = view.states[2].as<widget::Static>()->picture;  // caption, OK, picture
        ASSERT_TRUE(p);
        EXPECT_EQ(std::get<source::Graphic>(p->source).number, picture);
        // The click lands on the picture, not on the button, and still closes with Done, the
        // answer that makes the contact dialog go on to the planner after an agreement.
        EXPECT_EQ(it->screen->event(c, view, ev::Click{2}, false), (Transition{transition::Close{answer::Done{}}}));
    }
}

// Another manager's meeting with the club in the week from the period's start day (Globals i16 78)
// to six days on refuses the ask with 2453; the asker's own meeting with it is 2452 whatever the day.
TEST(ClubContact, AMeetingOfAnotherManagerThisWeekRefusesWith2453) {
    struct Case {
        std::string what;
        std::uint16_t manager;  // stored: slot + 1
        std::uint16_t day;
        std::uint16_t club;
        Transition expected;
    };
    const Transition this_week = transition::Open{CycleRequest{380, args::Text{2453}}};
    const Transition asked = contact_opens(12);  // level 7 asking class 0: always refused after a draw
    // The days come in pairs around the edges of the week that starts on day 100: 100 and 106
    // refuse, 99 and 107 let the ask through. Day 103 lies inside the week but concerns club 5, so
    // club 4 can still be asked.
    const Case cases[] = {
        {"on the period's first day", 2, 100, 4, this_week},
        {"on its seventh day", 2, 106, 4, this_week},
        {"the day before", 2, 99, 4, asked},
        {"a week on", 2, 107, 4, asked},
        {"with another club", 2, 103, 5, asked},
        {"the asker's own, next month", 1, 130, 4, transition::Open{CycleRequest{380, args::Text{2452}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClubContactRig rig;
        contact_lists(rig.lists, 2, {4}, {});
        rig.manager({});
        put_i16(rig.b.globals, 78, 100);
        rig.b.blocks.push_back({single_block_name(appointments::kAppointmentsAddress),
                                testkit::appointments_block({{.manager = c.manager, .day = c.day, .country = 3, .club = c.club}})});
        rig.open();
        EXPECT_EQ(rig.ask(contacts::kClubListA, 0), c.expected);
    }
}

}  // namespace club_contact_test
}  // namespace qz
