// The friendlies dialog driven through the screen host, over a dialog template made here and a
// small world: country 3 (the main country, kind 1) with eight clubs far apart, clubs 0 and 1 in
// the top division, 2..4 in the second, 5..7 in the third. The current human manages club 0;
// clubs 1, 2 and 3 belong to three further humans.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "qz_core/cycle/play_time.hpp"
#include "qz_core/matches/friendly.hpp"
#include "qz_core/matches/year.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/friendly.hpp"
#include "support/dialog_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace friendly_screen_test {

using testkit::DialogBuilder;
using testkit::put_i16;
using testkit::put_text;
using testkit::put_u16;
using testkit::put_u8;

// The world's team, human and fixture bytes carry this nation id, while the human in Rig has
// country 0, the slot in which base_data stores the country.
constexpr std::uint8_t kNation = 3;
constexpr testkit::StatsCountry kCountry{.country = kNation, .first_team = 10, .clubs = 8, .block_base = 20};
constexpr std::uint16_t kDay = 100;
// A button the opened dialog is expected to switch off, in contrast to the two closing buttons.
constexpr std::uint16_t kOtherButton = 1680;
// small_world files its two tables under these names.
const std::string kFixtures = single_block_name(friendly::kFixtureAddress);
const std::string kPairings = single_block_name(friendly::kPairingAddress);

DialogControl control_of(rch::ControlKind::Payload payload, std::uint16_t id, rch::Rect rect = {0, 0, 100, 20}) {
    DialogControl c;
    c.kind.payload = std::move(payload);
    c.id = id;
    c.rect = rect;
    return c;
}

// Builds the template by hand and runs the screen's own patch over it. The patch works on a whole
// dialog map, so the template goes in under 72 and is taken out again.
DialogTemplate friendly_dialog() {
    DialogTemplate d = DialogBuilder("Freundschaftsspiele").build();
    d.controls.push_back(control_of(rch::ControlKind::List{}, screens::friendly::kOffers, {20, 40, 420, 180}));
    for (std::uint16_t id : screens::friendly::kHumanNames) d.controls.push_back(control_of(rch::ControlKind::Text{}, id));
    rch::ControlKind::Options options;
    // Six items, each 14 high and 16 apart, so item 2 covers y 32 to 46. Only the first four will
    // stand for humans in this world; the last two let the tests see items without one.
    for (std::size_t i = 0; i < 6; ++i) {
        options.items.push_back(rch::OptionItem{"", {0, 16.0f * i, 100, 16.0f * i + 14}, {}});
    }
    d.controls.push_back(control_of(std::move(options), screens::friendly::kHumanClubs, {20, 200, 220, 300}));
    d.controls.push_back(control_of(rch::ControlKind::Button{1272, 1272}, 1, {300, 400, 340, 420}));
    d.controls.push_back(control_of(rch::ControlKind::Button{1260, 1260}, screens::friendly::kClose, {350, 400, 390, 420}));
    d.controls.push_back(control_of(rch::ControlKind::Button{5, 5}, kOtherButton, {400, 400, 440, 420}));
    rch::DialogMap map;
    map[72] = std::move(d);
    screens::friendly::patch_dialog(map);
    return map[72];
}

CalendarTemplate empty_calendar() {
    // The tables get their full size although they hold zeros, so an index within the template's
    // row, day and nation counts stays in range. Nation 3 starts at row 2, the others at row 0.
    CalendarTemplate c;
    c.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays, 0));
    c.first_row.assign(CalendarTemplate::kNations, 0);
    c.first_row[kNation] = 2;
    return c;
}

std::shared_ptr<const BaseData> base_data() {
    auto base = std::make_shared<BaseData>();
    CountryData country;
    country.nation_id = kNation;
    base->data_files.countries[0] = std::move(country);
    base->calendar = empty_calendar();
    return base;
}

// A friendly fixture of `club` on `day` in the fixture block.
void book_fixture(std::vector<std::uint8_t>& fixtures, std::int16_t club, std::uint16_t day) {
    const std::uint16_t n = le::u16(fixtures.data());
    // The block is a four-byte head, whose first two bytes count the fixtures, followed by records
    // of 28 bytes. The first free record is thus at 4 for an empty block and at 32 after one
    // booking. The caller provides the room; small_world allocates 300 records.
    std::uint8_t* f = fixtures.data() + 4 + 28 * std::size_t{n};
    le::put_u16(f + 4, day);
    f[6] = kNation;
    le::put_u16(f + 8, static_cast<std::uint16_t>(club));
    // The opponent's nation and club follow the club's own in the same form. It is always club 7,
    // so book other clubs than that one.
    f[10] = kNation;
    le::put_u16(f + 12, 7);
    // Without the raised count the new record would lie past the end of the list, and a second
    // booking would overwrite it.
    le::put_u16(fixtures.data(), static_cast<std::uint16_t>(n + 1));
}

World small_world(bool club_two_busy) {
    testkit::WorldBuilder b;
    kCountry.set_up(b);
    for (int k = 0; k < 8; ++k) {
        Team& t = kCountry.team(b, k);
        put_text(t, 0, "Club " + std::to_string(k));
        // The division is stored from zero: clubs 0 and 1 get 0, clubs 2 to 4 get 1, the rest get
        // 2. The rows on screen count from one.
        put_u8(t, 270, static_cast<std::uint8_t>(k < 2 ? 0 : k < 5 ? 1 : 2));
        put_i16(t, 750, static_cast<std::int16_t>(100 * k));
    }
    // Links humans and clubs from both sides. Each human has eight bytes in the globals from 90
    // on, with nation, club and a number counted from one, and the team record carries the same
    // number. Human 2 sits at 106 and has number 3. Change both sides together, or the two would
    // disagree about who runs a club.
    for (int k = 0; k < 4; ++k) {
        const auto at = static_cast<std::size_t>(8 * k);
        put_u8(b.globals, 90 + at, kNation);
        put_i16(b.globals, 92 + at, static_cast<std::int16_t>(k));
        put_u8(b.globals, 96 + at, static_cast<std::uint8_t>(k + 1));
        Team& t = kCountry.team(b, k);
        testkit::put_human_club(t, static_cast<std::uint8_t>(k + 1));
        put_u8(t, 149, static_cast<std::uint8_t>(k + 1));
    }
    // The number of humans, directly behind the four entries: 90 + 4 * 8 = 122. It has to match
    // the loop above.
    put_u16(b.globals, 122, 4);
    std::vector<std::uint8_t> fixtures(4 + 28 * 300);
    if (club_two_busy) book_fixture(fixtures, 2, kDay);
    // A zeroed block has a count of zero, so no pairing is present at the start; there is room for
    // a two-byte head and 50 records of ten bytes.
    b.blocks.push_back({kPairings, std::vector<std::uint8_t>(2 + 10 * 50)});
    b.blocks.push_back({kFixtures, std::move(fixtures)});
    return b.world();
}

// Runs the dialog the way the program does: a request goes in through one channel, the host opens
// the screen, and the answer comes back through the other. The registry inside the host owns the
// screen; the plain pointer kept here serves only to look at its state and is valid as long as the
// host lives.
struct Rig {
    Game game;
    Sender<CycleRequest> to_host;
    Receiver<CycleAnswer> from_host;
    std::optional<ScreenHost> host;
    screens::friendly::FriendlyScreen* screen = nullptr;

    explicit Rig(bool club_two_busy = false, std::uint64_t seed = 7) : game(make_game()) {
        ScreenRegistry registry;
        auto owned = std::make_unique<screens::friendly::FriendlyScreen>();
        // The pointer must be taken before the move in the next step, which leaves owned empty.
        screen = owned.get();
        registry.push_back(registry::entry("screens/friendly", std::move(owned)));
        auto [request_tx, request_rx] = make_channel<CycleRequest>();
        auto [answer_tx, answer_rx] = make_channel<CycleAnswer>();
        to_host = std::move(request_tx);
        from_host = std::move(answer_rx);
        host.emplace(std::move(registry), make_shared_state(cycle::new_play_time()),
                     CycleHostEnds{std::move(request_rx), std::move(answer_tx)});
        auto state = host->lock_state();
        // World and game state go in after the host exists but before a request is sent, as the
        // opening screen reads both.
        state->world = small_world(club_two_busy);
        GameState g;
        HumanManager human;
        human.has_club = 1;
        human.country = 0;
        human.club = 0;
        g.humans.push_back(human);
        // A fixed seed makes the offers repeatable, so a failing run can be reproduced.
        g.rng = GameRng::from_seed(seed);
        state->game = std::move(g);
    }

    // Static, so it can run while the members are still being initialised, and so the row test can
    // have a Game without a host.
    static Game make_game() {
        rch::DialogMap dialogs;
        dialogs[72] = friendly_dialog();
        std::map<std::uint16_t, std::string> texts = {{2155, "%s%d,%02d Mio"}, {2156, "%s%d.%03d"}, {2157, "%s%d"},
                                                      {1772, "ohne"},          {1786, "Heim"},      {1787, "Gast"}};
        return Game({}, std::move(dialogs), base_data(), std::move(texts), {});
    }

    // The request only waits in the channel until poll lets the host take it and open the dialog.
    // A test may call this again once the dialog has been answered.
    void open(DialogArgs args = args::FriendlyValue{kDay}) {
        EXPECT_FALSE(to_host.send(CycleRequest{72, std::move(args)}));
        host->poll(game);
    }
    // Does not wait, and takes the answer out of the channel: read it once per event. An empty
    // result means that the dialog has not answered yet.
    std::optional<CycleAnswer> answer() { return from_host.try_receive().value; }
    std::size_t index_of(std::uint16_t id) const {
        const auto& controls = game.dialog(72)->controls;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].id == id) return i;
        }
        ADD_FAILURE() << "no control " << id;
        return 0;
    }
    // Needs an open dialog. Asking for the wrong widget type throws, which fails the test at once
    // instead of reading a wrong state.
    template <typename T> T& top_state(std::uint16_t id) {
        return std::get<T>(host->top_view_mut().states.at(index_of(id)).widget);
    }
    // Looks in the view's list of disabled targets, which is separate from the disabled flags that
    // an options widget keeps for its items.
    bool switched_off(const TargetKey& key) {
        const auto& off = host->top_view_mut().disabled;
        return std::find(off.begin(), off.end(), key) != off.end();
    }
    World& world() { return *host->lock_state()->world; }
};

// Offers carry the fee in thousands, so 25 must read like 25000. The second value selects the
// venue: 1 is "Heim", 0 is "Gast". A fee of zero shows "ohne" instead of an amount.
TEST(FriendlyRows, ShowLevelVenueAndFee) {
    const Game game = Rig::make_game();
    const World w = small_world(false);
    struct Case {
        friendly::FriendlyOffer offer;
        std::string level;
        std::string venue;
        std::string fee;
    };
    const Case cases[] = {
        {{1, 1, kNation, 1, 0}, "1", "Heim", "ohne"},                       // top division, no fee
        {{3, 0, kNation, 2, 25}, "2", "Gast", money_text(game, 25000)},    // second division
        {{6, 0, kNation, 3, 40}, "3", "Gast", money_text(game, 40000)},    // third division
        {{40, 1, kNation, 3, 0}, "3", "Heim", "ohne"},                      // no Team record
    };
    for (const Case& c : cases) {
        const std::string row = screens::friendly::offer_row(game, w, c.offer);
        const std::string name = game.club_name(kNation, c.offer.club, &w);
        EXPECT_EQ(row, name + "\t" + c.level + "\t" + c.venue + "\t" + c.fee) << c.offer.club;
    }
    EXPECT_FALSE(money_text(game, 25000).empty());
    // Guards the comparison above: if both amounts gave the same text, a row that forgot the
    // factor of a thousand would pass unnoticed.
    EXPECT_NE(money_text(game, 25000), money_text(game, 25));
}

TEST(FriendlyDialog, ListsOffersAndTheFreeOtherHumanClubs) {
    Rig rig(/*club_two_busy=*/true);
    rig.open(args::FriendlyValue{0x10000u + kDay});  // only the low 16 bits name the day
    EXPECT_EQ(rig.screen->state().day, kDay);
    const auto& offers = rig.screen->state().offers;
    ASSERT_FALSE(offers.empty());
    const auto& list = rig.top_state<widget::List>(screens::friendly::kOffers);
    ASSERT_EQ(list.items.size(), offers.size());
    EXPECT_EQ(list.items[0], screens::friendly::offer_row(rig.game, rig.world(), offers[0]));
    EXPECT_FALSE(list.selected.has_value());
    for (const auto& o : offers) EXPECT_FALSE(o.country == kNation && o.club == 0);  // never the own club

    // Club 0 is the manager's own, club 2 has a friendly on the day: clubs 1 and 3 are listed.
    EXPECT_EQ(rig.top_state<widget::Text>(1667).text, "Club 1");
    EXPECT_EQ(rig.top_state<widget::Text>(1668).text, "Club 3");
    EXPECT_EQ(rig.top_state<widget::Text>(1669).text, "");
    EXPECT_EQ(rig.top_state<widget::Text>(patches::kCaptionId).text, "Freundschaftsspiele");

    const auto& group = rig.top_state<widget::Options>(screens::friendly::kHumanClubs);
    // Two switches complement each other here. Items 0 to 3 are off in the view's list and items 4
    // and 5 in the widget's own flags, so no item of the group can be selected.
    EXPECT_EQ(group.disabled, (std::vector<bool>{false, false, false, false, true, true}));
    EXPECT_EQ(group.selected, -1);
    const std::size_t options = rig.index_of(screens::friendly::kHumanClubs);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(rig.switched_off(ev::Item{options, i}), i < 4) << i;
    EXPECT_FALSE(rig.switched_off(ev::Click{rig.index_of(1)}));
    EXPECT_FALSE(rig.switched_off(ev::Click{rig.index_of(screens::friendly::kClose)}));
    EXPECT_TRUE(rig.switched_off(ev::Click{rig.index_of(kOtherButton)}));

    // The items of listed clubs are no click targets; the others refuse the choice.
    for (std::size_t i = 4; i < 6; ++i) rig.host->event(rig.game, ev::Item{options, i}, false);
    EXPECT_EQ(rig.top_state<widget::Options>(screens::friendly::kHumanClubs).selected, -1);
    EXPECT_FALSE(rig.answer().has_value());
}

TEST(FriendlyDialog, AScrolledListAcceptsTheOfferOfTheRowShown) {
    Rig rig;
    rig.open();
    // A copy, because the offers are still needed for comparison after the acceptance has closed
    // the dialog.
    const std::vector<friendly::FriendlyOffer> offers = rig.screen->state().offers;
    ASSERT_GE(offers.size(), 3u);
    rig.top_state<widget::List>(screens::friendly::kOffers).first_row = 2;
    // The row in the event counts from the top of the visible part. With first_row at 2, row 0
    // means offer 2; taking the event's number as it is would arrange offer 0.
    rig.host->event(rig.game, ev::Row{rig.index_of(screens::friendly::kOffers), 0}, false);
    EXPECT_EQ(rig.answer(), (CycleAnswer{answer::Done{}}));
    const auto entry = year::entry_of_day(rig.world().second_planners[0], kDay);
    // Accepting writes to two places, and both are checked. The planner's entry for the day has 5
    // in front, the opponent's nation at byte 4 and its club in bytes 6 and 7, low byte first; the
    // fixture block must name the same opponent.
    EXPECT_EQ(entry[0], 5);
    EXPECT_EQ(entry[4], offers[2].country);
    EXPECT_EQ(static_cast<std::int16_t>(le::u16(&entry[6])), offers[2].club);
    const auto fixtures = friendly::friendly_fixtures(rig.world());
    ASSERT_EQ(fixtures.size(), 1u);
    EXPECT_EQ(fixtures[0].opponent, (friendly::ClubPair{offers[2].country, offers[2].club}));
}

TEST(FriendlyDialog, RowsPastTheListAndRefusedOffersKeepItOpen) {
    Rig rig;
    rig.open();
    const std::size_t list = rig.index_of(screens::friendly::kOffers);
    const std::size_t n = rig.screen->state().offers.size();
    ASSERT_GE(n, 1u);
    // Rows count from zero, so n is the first one without an offer.
    rig.host->event(rig.game, ev::Row{list, n}, false);  // below the last row
    EXPECT_FALSE(rig.answer().has_value());
    EXPECT_TRUE(friendly::friendly_fixtures(rig.world()).empty());
    // The day is taken in the manager's planner: the offer cannot be arranged.
    year::set_entry(rig.world().second_planners[0], kDay, 6, 1);
    rig.host->event(rig.game, ev::RowCell{list, 0, 1}, false);
    EXPECT_FALSE(rig.answer().has_value());
    EXPECT_TRUE(friendly::friendly_fixtures(rig.world()).empty());
}

TEST(FriendlyDialog, CloseButtonsCancel) {
    for (std::uint16_t id : {std::uint16_t{1}, screens::friendly::kClose}) {
        // Each button gets its own rig, since a click ends the dialog.
        Rig rig;
        rig.open();
        rig.host->event(rig.game, ev::Click{rig.index_of(id)}, false);
        EXPECT_EQ(rig.answer(), (CycleAnswer{answer::Cancel{}})) << id;
    }
}

TEST(FriendlyDialog, ReopeningShowsTheSameOffersAfterOneWasAccepted) {
    Rig rig;
    rig.open();
    // Copied, because the second opening fills the screen's state again and a reference would
    // compare the list with itself. The equality shows that the day's offers are neither drawn
    // anew nor shortened by the accepted one.
    const std::vector<friendly::FriendlyOffer> first = rig.screen->state().offers;
    ASSERT_FALSE(first.empty());
    rig.host->event(rig.game, ev::Row{rig.index_of(screens::friendly::kOffers), 0}, false);
    ASSERT_EQ(rig.answer(), (CycleAnswer{answer::Done{}}));
    rig.open();
    EXPECT_EQ(rig.screen->state().offers, first);
}

TEST(FriendlyDialog, WithoutAClubTheListStaysEmpty) {
    Rig rig;
    // Only the game state loses the club; the world still lists human 1 at club 0. With no own
    // club to leave out, club 0 now counts among the others and comes first.
    rig.host->lock_state()->game->humans[0].has_club = 0;
    rig.open();
    EXPECT_TRUE(rig.screen->state().offers.empty());
    EXPECT_TRUE(rig.top_state<widget::List>(screens::friendly::kOffers).items.empty());
    // The other humans' clubs are still listed.
    EXPECT_EQ(rig.top_state<widget::Text>(1667).text, "Club 0");
}

}  // namespace friendly_screen_test
}  // namespace qz
