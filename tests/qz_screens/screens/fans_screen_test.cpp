// The fans dialog 58 through the real registry over a small world: country 3 with four clubs
// from team 10 in one league (index 4) whose season the calendar places on weekly days; the
// current human (manager slot 0) manages club 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "qz_core/world/league_blocks.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/contacts/fans.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "support/dialog_builder.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace fans_screen_test {

using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u8;
namespace contacts = screens::contacts;

// Plants numbers in a raw world, opens the fans dialog on it and compares the texts, slider limits
// and records that follow. FansRig carries one dialog from start to end: its constructor lays out
// clubs, league and calendar, open() sets the day and builds world and game, and send() passes an
// event to the view and then to the screen. Whatever a test plants in the builder or the text
// table has to be there before open(), because world and game are made from them at that point.
// Test cases take fresh rigs, so one case's bookings don't reach the next.
constexpr testkit::StatsCountry kFansCountry{.country = 3, .first_team = 10, .clubs = 4, .block_base = 4};
// First team 10 plus club 1, the club the human manages.
constexpr std::size_t kFansTeam = 11;

rch::DialogTemplate fans_dialog() {
    testkit::DialogBuilder b("Fans");
    b.button(1, 1272);
    for (std::uint16_t id : {1520, 1521, 1522, 1523, 1524, 1529, 6209, 1535, 1537, 6208, 6210}) {
        b.control(rch::ControlKind::Text{}, {0, 0, 50, 10}, id);
    }
    b.control(rch::ControlKind::Slider{}, {0, 20, 200, 30}, contacts::kHomeSlider);
    b.control(rch::ControlKind::Slider{}, {0, 40, 200, 50}, contacts::kAwaySlider);
    rch::ControlKind::Options options;
    // The fan club test picks these rows by index: 0 is no club, 1 and 2 are its variants. Rows 14
    // high stand 16 apart, so they cover 0 to 14, 16 to 30 and 32 to 46.
    for (int i = 0; i < 3; ++i) {
        const float y = 16.0f * static_cast<float>(i);
        options.items.push_back(rch::OptionItem{"Wahl", {0, y, 100, y + 14}, {}});
    }
    b.control(std::move(options), {300, 300, 420, 360}, contacts::kFanClub);
    b.button(1528, 9);
    rch::DialogMap map;
    map[58] = b.build();
    // The patch works on a map of dialogs, so the template goes in under 58 and is read back from
    // there.
    screens::hub::patch_dialog_404(map, {});
    return map[58];
}

struct FansRig {
    CalendarTemplate calendar = testkit::empty_calendar();
    std::shared_ptr<BaseData> base = std::make_shared<BaseData>();
    // Each status has its own wording, so a test can tell from the text alone which branch the
    // screen took.
    std::map<std::uint16_t, std::string> texts = {{2310, "frei"}, {2311, "schon %d"}, {1754, "voll"}, {1755, "kein Spiel"},
                                                  {2163, "alle"}, {2164, "schon %d dabei"}, {2165, "nach %s"},
                                                  {2156, "%c%d.%03d"}, {2157, "%c%d"}, {2155, "%c%d,%02d Mio"}};
    testkit::WorldBuilder b;
    SharedState state;
    rch::DialogTemplate d = fans_dialog();
    // Made from the template declared just above; members are initialised in declaration order, so
    // the two must not change places.
    View view = View::make(d, 58);
    // Points into the registry below, which owns the screen; it stays null when no entry serves
    // dialog 58, and open() fails on that.
    DialogScreen* screen = nullptr;
    ScreenRegistry registry = registry::screen_registry();
    std::optional<Game> game;
    std::vector<league_blocks::SeasonFixture> fixtures;

    FansRig() {
        testkit::LeagueBlockBuilder league("Liga", {0, 1, 2, 3});
        league.round_robin();
        // The row number stored here has to be the one the next line fills with match days.
        calendar.first_row[3] = 3;
        league.calendar_row(calendar, 3, testkit::weekly_days(20, 6));
        kFansCountry.set_up(b);
        for (int k = 0; k < 4; ++k) {
            put_u8(kFansCountry.team(b, k), 270, 0);  // the first level
            put_u8(kFansCountry.team(b, k), 271, static_cast<std::uint8_t>(k));
            testkit::put_text(kFansCountry.team(b, k), 0, "Club " + std::to_string(k));
        }
        b.blocks.push_back({testkit::league_block_name(4), league.bytes});
        put_u16(b.globals, 20, 1);
        put_u16(b.globals, 74, 20);  // past the eleventh half-week
        for (int k = 0; k < 4; ++k) b.stadiums.at(static_cast<std::size_t>(10 + k)) = testkit::stadium_bytes("S", "T", 20000);
        CountryData country;
        country.nation_id = 3;
        country.clubs.resize(4);
        base->data_files.countries[0] = std::move(country);
        // Copied only after the league row is filled in, so that the screen and the expected
        // fixtures in open() work from the same days.
        base->calendar = calendar;
        state.game.emplace();
        state.game->season_year = 1999;
        HumanManager h;
        h.has_club = 1;
        h.club = 1;
        state.game->humans.push_back(h);
        for (auto& r : registry) {
            if (std::find(r.dialogs.begin(), r.dialogs.end(), 58) != r.dialogs.end()) screen = r.screen.get();
        }
    }
    Team& team() { return b.teams.at(kFansTeam); }
    // Writes the day first and builds the world after it, since the world is made from the
    // builder's bytes. A failed ASSERT here leaves only this method, not the test that called it.
    void open(std::uint16_t today) {
        put_u16(b.globals, 76, today);
        state.world = b.world();
        game.emplace(std::filesystem::path{}, rch::DialogMap{}, base, texts, std::map<std::uint16_t, std::string>{});
        fixtures = league_blocks::league_fixtures_of_team(*state.world, calendar, state.world->teams.at(kFansTeam));
        ASSERT_NE(screen, nullptr);
        ScreenContext c{*game, d, state};
        screen->open(c, view, args::Plain{});
    }
    // Gives 0 for an id the dialog lacks, which is also the position of the first control.
    std::size_t index(std::uint16_t id) const {
        for (std::size_t i = 0; i < d.controls.size(); ++i) {
            if (d.controls[i].id == id) return i;
        }
        return 0;
    }
    Transition send(const UiEvent& e) {
        // The view takes the event first, so the slider or option already holds its new value when
        // the screen handles it.
        view.handle_event(d, e);
        ScreenContext c{*game, d, state};
        return screen->event(c, view, e, false);
    }
    Transition ok() { return send(ev::Click{index(1)}); }
    const std::string& text(std::uint16_t id) const { return view.control_text(index(id)); }
    const widget::Slider& slider(std::uint16_t id) const { return *view.states[index(id)].as<widget::Slider>(); }
    Team& world_team() { return state.world->teams.at(kFansTeam); }
    // Finds the first fixture on the wanted side, and gives 0 when there is none.
    std::uint16_t first_day(bool home) const {
        const auto it = std::find_if(fixtures.begin(), fixtures.end(), [&](const auto& f) { return f.home == home; });
        return it != fixtures.end() ? it->day : 0;
    }
};

TEST(Fans, AHomeMatchTodayIsNotTheNextOneAnAwayMatchTodayIs) {
    FansRig probe;
    // Opened on day 0 just to read the match days from the calendar; the rigs below are then
    // opened on those days.
    probe.open(0);
    ASSERT_GE(probe.fixtures.size(), 2u);
    const std::uint16_t home_day = probe.first_day(true);
    const std::uint16_t away_day = probe.first_day(false);

    FansRig last_home;
    last_home.open(0);
    // Searched from the back, so no home match follows the one found and opening on its day leaves
    // nothing to give tickets for.
    const auto last = std::find_if(last_home.fixtures.rbegin(), last_home.fixtures.rend(), [](const auto& f) { return f.home; });
    FansRig on_last_home;
    on_last_home.open(last->day);
    EXPECT_EQ(on_last_home.text(1521), "kein Spiel");  // the home match today is no next one
    EXPECT_EQ(on_last_home.slider(contacts::kHomeSlider).max, 0);

    FansRig on_home;
    on_home.open(home_day);
    // Today's home match is passed over, but a later one remains, so tickets can still be given.
    EXPECT_EQ(on_home.text(1521), "frei");
    EXPECT_EQ(on_home.slider(contacts::kHomeSlider).max, 1000);  // at most 10,000 tickets

    FansRig on_away;
    on_away.open(away_day);
    const auto away = std::find_if(on_away.fixtures.begin(), on_away.fixtures.end(), [](const auto& f) { return !f.home; });
    EXPECT_EQ(on_away.text(1529), "nach Club " + std::to_string(away->opponent));
    EXPECT_EQ(on_away.slider(contacts::kAwaySlider).max, 200);  // a tenth of 20,000, in tens
}

// Season tickets and tickets already given are planted, and the slider's limit is read back in
// tens of tickets.
TEST(Fans, FreeTicketsStayWithinTheGroundAndTenThousandInAll) {
    struct Case {
        std::int32_t season_tickets;
        std::uint16_t given;
        std::int32_t max;
        std::string status;
    };
    // The limit is the smaller of 10,000 and the seats without season tickets, less what was
    // given, in whole tens. With 15,000 season tickets, 5,000 of 20,000 seats remain: 500. With
    // 9,995 given, 5 remain, which is no full ten: 0.
    const Case cases[] = {{0, 0, 1000, "frei"}, {0, 9995, 0, "schon 9995"}, {15000, 0, 500, "frei"},
                          {0, 4000, 600, "schon 4000"}, {20000, 0, 0, "voll"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.season_tickets);
        FansRig rig;
        put_i32(rig.team(), 1156, c.season_tickets);
        put_u16(rig.team(), 572, c.given);
        rig.open(0);
        EXPECT_EQ(rig.slider(contacts::kHomeSlider).max, c.max);
        EXPECT_EQ(rig.text(1521), c.status);
    }
}

// The charge is the difference in started hundreds before and after, at 4,000 each, so the odd
// seats of a hundred already paid for cost nothing.
TEST(Fans, SupportersArePaidPerStartedHundredAndRaiseTheFanStanding) {
    struct Case {
        std::uint16_t booked;
        std::int32_t tens;
        std::int32_t cost;
        std::uint8_t standing_before;
        std::uint8_t standing_after;
    };
    // From 95 to 105 the started hundreds go from 1 to 2: 4,000. From 80 to 90 they stay at 1:
    // nothing. From 100 to 600 they go from 1 to 6: 20,000. Adding 10 or 100 leaves the standing
    // alone, 500 raise it by 3, and it stops at 100.
    const Case cases[] = {{95, 1, 4000, 50, 50}, {80, 1, 0, 50, 50}, {100, 50, 20000, 50, 53},
                          {1000, 10, 4000, 50, 50}, {0, 200, 80000, 98, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.booked);
        FansRig rig;
        put_u16(rig.team(), 574, c.booked);
        put_u8(rig.b.managers.at(0), 295, c.standing_before);
        rig.open(0);
        rig.send(ev::SetValue{rig.index(contacts::kAwaySlider), c.tens});
        EXPECT_EQ(rig.text(1522), std::to_string(10 * c.tens));
        // The label prices all supporters, those booked earlier included: 105 in all show 8,000,
        // though only 4,000 is charged below.
        EXPECT_EQ(rig.text(1524), money_text(*rig.game, contacts::started_hundreds(c.booked + 10 * c.tens) * 4000));
        EXPECT_EQ(rig.ok(), (Transition{transition::Close{answer::Done{}}}));
        EXPECT_EQ(rig.world_team().get_at<records::I32>(1304, "t"), c.cost);
        EXPECT_EQ(rig.world_team().get_at<records::U16>(574, "t"), c.booked + 10 * c.tens);
        EXPECT_EQ(rig.state.world->managers[0].byte_at(295), c.standing_after);
    }
}

// Byte 263 holds the fan club as bits: bit 0 for a club, bit 1 for the second variant on top. The
// fee falls due when bit 0 was clear and a club is chosen.
TEST(Fans, TheFanClubFeeIsPaidOnceUntilTheClubIsGivenUp) {
    struct Case {
        std::uint8_t bits;
        std::size_t choice;
        std::int32_t fee;
        std::uint8_t bits_after;
        std::uint8_t joined;
    };
    const Case cases[] = {
        {0, 1, 10000, 1, 1},  // founded
        {1, 2, 0, 3, 0},      // variant 2 after variant 1: no second fee
        {3, 0, 0, 0, 0},      // given up
        {4, 2, 10000, 7, 0},  // bit 2 keeps the counter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.bits});
        FansRig rig;
        put_u8(rig.team(), 263, c.bits);
        rig.open(0);
        rig.send(ev::Item{rig.index(contacts::kFanClub), c.choice});
        // The label follows the choice alone, so it shows 10,000 even when changing variant
        // charges nothing.
        EXPECT_EQ(rig.text(6209), money_text(*rig.game, c.choice != 0 ? 10000 : 0));
        rig.ok();
        EXPECT_EQ(rig.world_team().get_at<records::I32>(1304, "t"), c.fee);
        EXPECT_EQ(rig.world_team().get_at<records::U8>(263, "t"), c.bits_after);
        EXPECT_EQ(rig.world_team().get_at<records::U8>(264, "t"), c.joined);
        // The manager's fan standing rises together with the counter, so it too stays put when bit
        // 2 was set.
        EXPECT_EQ(rig.state.world->managers[0].byte_at(295), c.joined);
    }
}

TEST(Fans, FiguresAndDescriptionsAndADamagedByteDoesNotOverflow) {
    FansRig rig;
    put_u8(rig.team(), 252, 2);
    put_u8(rig.team(), 253, 0);
    put_u16(rig.team(), 240, 0x1001);
    testkit::put_i16(rig.b.luck, 2, 57);  // club 1
    // Added before open(), which hands the text table to the game.
    rig.texts[1035] = "treu";
    rig.texts[3513] = "ruhig";
    rig.open(0);
    // a = 3: 57 / 10 + 2 * 125 + 10 + 1 + 0 = 266; second: 266 * (1 + 17 - 6) + luck[0] = 3192.
    EXPECT_EQ(rig.text(6208), "266");
    EXPECT_EQ(rig.text(6210), "3192");
    EXPECT_EQ(rig.text(1535), "treu");
    EXPECT_EQ(rig.text(1537), "ruhig");
    EXPECT_TRUE(std::find(rig.view.disabled.begin(), rig.view.disabled.end(), TargetKey{ev::Click{rig.index(1528)}}) !=
                rig.view.disabled.end());

    FansRig damaged;
    put_u8(damaged.team(), 252, 255);
    damaged.open(0);
    // a = 256: 2 * (8 - 256)^3 = -30,505,984, and the second figure leaves 32 bits.
    const contacts::FanFigures f = contacts::fan_figures(*damaged.state.world, damaged.state.world->teams.at(kFansTeam));
    // The wide first factor makes the whole product 64 bits. The second figure is then -30,505,983
    // * -494 = 15,069,955,602, far past what 32 bits hold.
    EXPECT_EQ(f.first, 2 * std::int64_t{-248} * -248 * -248 + 1);
    EXPECT_EQ(f.second, f.first * (1 + 17 - 512));
    EXPECT_EQ(damaged.text(1535), "Fans???");
    EXPECT_EQ(damaged.text(6210), std::to_string(f.second));
}

}  // namespace fans_screen_test
}  // namespace qz
