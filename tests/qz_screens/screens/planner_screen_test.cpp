// The scheduling planner (dialog 412) driven through the screen host, over a dialog template made
// here and a small world: the one human (manager slot 0, club 2 of country 3) looks at the week of
// days 7..13 on day 9 of the season; player 12 is "Karl Huber".
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "qz_core/cycle/play_time.hpp"
#include "qz_core/cycle/run_game.hpp"
#include "qz_core/players/transfers.hpp"
#include "qz_core/players/youth.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/host.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/planner.hpp"
#include "support/dialog_builder.hpp"
#include "support/market_blocks.hpp"
#include "support/week_fixture.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace planner_screen_test {

using testkit::DialogBuilder;
using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;

// First day of the week on view, as a day of the season. Item k of the day list stands for day
// kFirst + k, so kToday is item 2.
constexpr std::int16_t kFirst = 7;
constexpr std::uint16_t kToday = 9;
constexpr std::uint16_t kPlayer = 12;

// Sets the id and rectangle that the screens and the event code look controls up by; the default
// rectangle will do where a test never depends on the position.
DialogControl control_of(rch::ControlKind::Payload payload, std::uint16_t id, rch::Rect rect = {0, 0, 100, 20}) {
    DialogControl c;
    c.kind.payload = std::move(payload);
    c.id = id;
    c.rect = rect;
    return c;
}

DialogTemplate schedule_dialog() {
    DialogTemplate d = DialogBuilder("Terminplaner").build();
    rch::ControlKind::Text caption;
    DialogControl week = control_of(caption, screens::planner::kWeekCaption);
    d.controls.push_back(std::move(week));
    rch::ControlKind::Options options;
    // One item per weekday in rows 16 high. The texts stay empty because the screen fills them in
    // when it opens.
    for (std::size_t i = 0; i < 7; ++i) {
        options.items.push_back(rch::OptionItem{"", {0, 16.0f * i, 100, 16.0f * i + 14}, {}});
    }
    d.controls.push_back(control_of(std::move(options), screens::planner::kDays, {20, 40, 220, 160}));
    d.controls.push_back(control_of(rch::ControlKind::Text{}, screens::planner::kActionText));
    d.controls.push_back(control_of(rch::ControlKind::Button{0, 0}, screens::planner::kNotepad));
    // Button 1 is OK and button 2 is Cancel; the tests find both by these ids.
    d.controls.push_back(control_of(rch::ControlKind::Button{1272, 1272}, 1));
    d.controls.push_back(control_of(rch::ControlKind::Button{1260, 1260}, 2));
    return d;
}

World small_world(bool youth_list_full) {
    testkit::WorldBuilder b;
    // Player words 414 and 416 are indexes into this table, 1 for "Karl" and 2 for "Huber". Index
    // 0 is kept empty.
    b.names = {"", "Karl", "Huber"};
    put_u16(b.players[kPlayer], 414, 1);
    put_u16(b.players[kPlayer], 416, 2);
    put_i16(b.globals, 20, 1);  // manager slot 0 takes part
    // Global word 76 is today and word 78 the first day of the week on view.
    put_u16(b.globals, 76, kToday);
    put_i16(b.globals, 78, kFirst);
    put_u16(b.managers[0], 30, 3);
    put_u16(b.managers[0], 32, 2);
    // A youth list holding 28 rows, or none.
    std::vector<std::uint8_t> list(12 + 10 * 28);
    // The block has room for 28 rows in both cases: 12 bytes of header plus 28 * 10. What differs
    // is the count in its first word, and 28 makes the list full.
    le::put_u16(list.data(), youth_list_full ? 28 : 0);
    b.blocks.push_back({single_block_name(youth::kListB88Address), list});
    // Player 12's contract, which a new offer "with loan" carries.
    put_u16(b.players[kPlayer], 304, 45);
    put_u16(b.players[kPlayer], 310, 120);
    // The contract ends in 2003 and the season year in global word 66 is 2001, which makes two
    // years left.
    put_u16(b.players[kPlayer], 316, 2003);
    put_u16(b.globals, 66, 2001);
    // Starts without offers, so an offer found later was made by the test.
    b.blocks.push_back({single_block_name(transfers::kOffersAddress), testkit::offers_block({}, 4)});
    return b.world();
}

// Plays the part of the game's side of the channels: it keeps the sending end for requests and the
// receiving end for answers, while the host gets the opposite ends. State that the screen and the
// tests share is reached through the host's lock.
struct Rig {
    Game game;
    Sender<CycleRequest> to_host;
    Receiver<CycleAnswer> from_host;
    SharedStateHandle shared = make_shared_state(cycle::new_play_time());
    std::optional<ScreenHost> host;
    screens::planner::ScheduleScreen* screen = nullptr;

    explicit Rig(bool youth_list_full = false) : game(make_game()) {
        ScreenRegistry registry;
        auto owned = std::make_unique<screens::planner::ScheduleScreen>();
        // Taken before the ownership moves into the registry and on into the host. Moving the
        // unique_ptr leaves the object where it is, so the pointer stays valid as long as the host
        // keeps the screen.
        screen = owned.get();
        registry.push_back(registry::entry("screens/planner", std::move(owned)));
        auto [request_tx, request_rx] = make_channel<CycleRequest>();
        auto [answer_tx, answer_rx] = make_channel<CycleAnswer>();
        to_host = std::move(request_tx);
        from_host = std::move(answer_rx);
        host.emplace(std::move(registry), shared, CycleHostEnds{std::move(request_rx), std::move(answer_tx)});
        // The guard lives to the end of the constructor, so world and game are both in place
        // before a test can poll the host.
        auto state = host->lock_state();
        state->world = small_world(youth_list_full);
        GameState g;
        g.humans.push_back(HumanManager{});
        state->game = std::move(g);
    }

    // Static, so that the constructor can call it before any member exists and a test can have the
    // game without a rig.
    static Game make_game() {
        rch::DialogMap dialogs;
        dialogs[412] = schedule_dialog();
        // The weekday texts follow each other from 3866 for Sunday, so weekday 2 is 3868,
        // "Dienstag". "%1.%2." takes day and month.
        std::map<std::uint16_t, std::string> texts = {
            {4230, "Gespraech"}, {2231, "Block"},   {3876, "Termin waehlen"}, {4238, "Gebot am %s"},
            {3866, "Sonntag"},   {3867, "Montag"}, {3868, "Dienstag"},       {1778, "%1.%2."}};
        return Game({}, std::move(dialogs), nullptr, std::move(texts), {});
    }

    void open(DialogArgs args) {
        // The send result converts to true on failure, so this checks that the request was
        // delivered. The poll must come after it, as that is when the host picks the request up
        // and opens the dialog.
        EXPECT_FALSE(to_host.send(CycleRequest{412, std::move(args)}));
        host->poll(game);
    }
    // Does not wait: no value means the dialog has not answered yet. An answer is taken out of the
    // channel, so a second call does not see it again.
    std::optional<CycleAnswer> answer() { return from_host.try_receive().value; }
    // Events and view states address controls by position, not by id. A missing id marks the test
    // as failed and returns 0, so the run goes on with the wrong control instead of stopping.
    std::size_t index_of(std::uint16_t id) const {
        const auto& controls = game.dialog(412)->controls;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].id == id) return i;
        }
        ADD_FAILURE() << "no control " << id;
        return 0;
    }
    // Throws if the control's widget is of another type than T.
    template <typename T> T& top_state(std::uint16_t id) {
        return std::get<T>(host->top_view_mut().states.at(index_of(id)).widget);
    }
    // Here k counts from the first day of the week on view, whereas head() below takes a day of
    // the season.
    void pick_day(std::size_t k) { host->event(game, ev::Item{index_of(screens::planner::kDays), k}, false); }
    // Holds the lock for this one expression. A test that already has a guard reads the planner
    // through that guard instead.
    std::uint64_t head(int day) { return host->lock_state()->world->planners[0].entry_head(day); }
};

// The kind sits in bits 32 to 39 of an entry head and the player in bits 0 to 15: 25 << 32 | 12 is
// kind 25 for player 12. The cast drops the bits from 40 upwards.
std::uint8_t kind_of(std::uint64_t head) { return static_cast<std::uint8_t>(head >> 32); }

TEST(SchedulePlanner, DaysBeforeTodayOrTakenCannotBeChosen) {
    Rig rig;
    // Day 11 is taken by an entry of kind 1, which also has bit 40 set.
    rig.host->lock_state()->world->planners[0].set_entry_head(kFirst + 4, std::uint64_t{1} << 32 | std::uint64_t{1} << 40);
    rig.open(args::Number{kPlayer});
    // Items 0 and 1 are days 7 and 8, before today; item 4 is the taken day. Today itself, item 2,
    // can still be chosen.
    EXPECT_EQ(rig.screen->choosable(), (std::array<bool, 7>{false, false, true, true, false, true, true}));
    EXPECT_EQ(rig.top_state<widget::Options>(screens::planner::kDays).texts[4], "Block\n");
    // A label has two lines, so an empty day is a lone line break and not an empty text.
    EXPECT_EQ(rig.top_state<widget::Options>(screens::planner::kDays).texts[0], "\n");
    // A day before today changes nothing and keeps the dialog open.
    rig.pick_day(1);
    EXPECT_FALSE(rig.answer().has_value());
    // Day 8 has no entry, so the refused click wrote nothing.
    EXPECT_EQ(rig.head(kFirst + 1), 0u);
}

// The week loop moves the planner's week: in the second week of a season (day 7) a talk can be
// put on any day of days 7..13 and lands on the day picked, and the week's first day is kept in
// the world, so a save carries it.
TEST(SchedulePlanner, TheWeekLoopOffersTheDaysOfTheRunningWeek) {
    Rig rig;
    {
        // The braces release the lock before the week loop starts, because the loop and the host
        // work on the same state.
        auto state = rig.host->lock_state();
        state->world->globals.put_at<records::I16>(78, 0, "test");  // as the season start leaves it
        state->world->globals.set_season_day(0);
        state->game = testkit::fixture_game();
        state->game->day = 0;
        state->game->season_year = 2001;
    }
    const BaseData base = testkit::fixture_base();
    testkit::CallLog log;
    const WeekSteps steps = testkit::recording_steps(log);
    // What the planner showed in one week, taken down while the loop waits and checked after it
    // has ended.
    struct Office {
        std::int16_t first;
        std::array<bool, 7> choosable;
        std::optional<CycleAnswer> answer;
    };
    std::vector<Office> offices;
    // Answers the week loop in place of a host. Requests for dialogs other than 147 get Done at
    // once; at 147 it opens the planner on the same state, picks item 3 and notes the result. The
    // third 147 returns no answer, which ends the loop.
    auto ask = [&](CycleRequest r) -> std::optional<CycleAnswer> {
        if (r.dialog != 147) return answer::Done{};
        if (offices.size() == 2) return std::nullopt;  // the host is gone in the third week
        rig.open(args::Number{kPlayer});
        Office seen{rig.host->lock_state()->world->globals.period_start_day(), rig.screen->choosable(), std::nullopt};
        rig.pick_day(3);
        seen.answer = rig.answer();
        offices.push_back(seen);
        return answer::Done{};
    };
    EXPECT_TRUE(cycle::run_game(cycle::GameEnvironment{base, *rig.shared, ask, steps}, true));

    ASSERT_EQ(offices.size(), 2u);
    // The planner is opened at the start of each week, when none of its days lies before today.
    const std::array<bool, 7> every_day{true, true, true, true, true, true, true};
    for (std::size_t week = 0; week < 2; ++week) {
        SCOPED_TRACE(week);
        EXPECT_EQ(offices[week].first, static_cast<std::int16_t>(7 * week));
        EXPECT_EQ(offices[week].choosable, every_day);
        EXPECT_EQ(offices[week].answer, (CycleAnswer{answer::Done{}}));
        // Item 3 must land on day 3 in the first week and on day 10 in the second; a first day
        // that did not move would put both on the same day.
        EXPECT_EQ(kind_of(rig.head(static_cast<int>(7 * week + 3))), screens::planner::kActionTalk);
    }
    // Goes through the save format and back, so the first day must be in the saved bytes and not
    // just in memory. It is 14 because the loop had begun the week 2 * 7 before it was stopped.
    const World back = World::from_save(rig.host->lock_state()->world->to_save()).value();
    EXPECT_EQ(back.globals.period_start_day(), 14);  // the third week had begun
}

// Without a bid the click on a day is the confirmation: it records the entry and answers Done in
// one step.
TEST(SchedulePlanner, ATalkRecordsKind25WithThePlayer) {
    Rig rig;
    rig.open(args::Number{kPlayer});
    EXPECT_TRUE(rig.host->top_view_mut().states.at(rig.index_of(1)).hidden);  // OK only for a bid
    EXPECT_EQ(rig.top_state<widget::Text>(screens::planner::kActionText).text, "Termin waehlen");
    rig.pick_day(3);
    EXPECT_EQ(rig.answer(), (CycleAnswer{answer::Done{}}));
    // Item 3 is day 10. The kind and the player are both read from this one number.
    const std::uint64_t head = rig.head(kFirst + 3);
    EXPECT_EQ(kind_of(head), screens::planner::kActionTalk);
    EXPECT_EQ(static_cast<std::uint16_t>(head), kPlayer);
    // The guard from lock_state lives until the whole expression is done, so the world stays
    // locked while the label is built from its names.
    EXPECT_EQ(screens::planner::day_label(rig.game, &*rig.host->lock_state()->world, head), "Gespraech\nKarl Huber");
}

TEST(SchedulePlanner, ABidCommitsOnItsFixedDayWithOk) {
    args::PlannerEntry bid;
    // Word 1 is the day, 9, and word 2 the player; byte 2 is the kind, 13.
    bid.words = {1, 9, kPlayer, 0};
    bid.bytes = {0, 0, 13, 0};
    Rig rig;
    rig.open(bid);
    EXPECT_EQ(rig.top_state<widget::Text>(screens::planner::kActionText).text, "Gebot am Dienstag");  // 9 mod 7 = 2
    EXPECT_FALSE(rig.host->top_view_mut().states.at(rig.index_of(1)).hidden);
    // The day of a bid is given by the request, so no item is open for choosing, not even today.
    EXPECT_EQ(rig.screen->choosable(), (std::array<bool, 7>{}));
    rig.pick_day(3);  // ignored
    EXPECT_FALSE(rig.answer().has_value());
    // A bid waits for OK, and only then is the entry written: on day 9, not on day 10 where the
    // ignored click pointed.
    rig.host->event(rig.game, ev::Click{rig.index_of(1)}, false);
    EXPECT_EQ(rig.answer(), (CycleAnswer{answer::Done{}}));
    EXPECT_EQ(kind_of(rig.head(9)), 13);
    EXPECT_EQ(kind_of(rig.head(kFirst + 3)), 0);
}

TEST(SchedulePlanner, ANewOfferCarriesTheContractTermsOnlyWithLoan) {
    for (const bool with_loan : {true, false}) {
        args::PlannerEntry offer;
        // Word 3 is the amount offered, byte 0 says whether a loan is part of it and byte 2 is the
        // kind, 17.
        offer.words = {0, 0, kPlayer, 250};
        offer.bytes = {static_cast<std::uint8_t>(with_loan), 1, 17, 0};
        Rig rig;
        rig.open(offer);
        rig.pick_day(4);
        EXPECT_EQ(rig.answer(), (CycleAnswer{answer::Done{}}));
        // Held to the end of the round, which is why the planner is read through this guard at the
        // end and not with rig.head.
        auto state = rig.host->lock_state();
        const auto offers = transfers::transfer_offers(*state->world);
        ASSERT_EQ(offers.size(), 1u) << with_loan;
        EXPECT_EQ(offers[0].value, 250);
        EXPECT_EQ(offers[0].day, kFirst + 4);
        EXPECT_EQ(offers[0].player, kPlayer);
        const auto* block = state->world->block(single_block_name(transfers::kOffersAddress));
        ASSERT_NE(block, nullptr);
        // The first offer follows a header of 4 bytes, and its terms start 56 bytes into it.
        const std::uint8_t* terms = block->data() + 4 + 56;
        transfers::StoredTerms expected;
        // Without a loan the expected terms keep their defaults, and the stored bytes must then
        // match those, not the player's contract.
        if (with_loan) expected = transfers::player_contract_terms(*state->world, kPlayer);
        EXPECT_EQ(expected.salary, with_loan ? 45 : 0);
        const auto bytes = expected.to_bytes();
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), terms)) << with_loan;
        EXPECT_EQ(le::u16(terms), with_loan ? 45 : 0);
        EXPECT_EQ(terms[12], with_loan ? 2 : 0);  // contract years left: 2003 - 2001
        // The planner gets its entry with or without a loan; the offer list and the planner are
        // written by the same click.
        EXPECT_EQ(kind_of(state->world->planners[0].entry_head(kFirst + 4)), 17);
    }
}

TEST(SchedulePlanner, AFullYouthListRecordsNothing) {
    for (const bool full : {true, false}) {
        Rig rig(full);
        // The second value, 15, is the kind to record.
        rig.open(args::PlannerValue{kPlayer, 15});
        rig.pick_day(2);
        // A full list still answers Done, so the answer does not tell whether something was
        // recorded. The planner entry does: kind 0 when full, 15 otherwise.
        EXPECT_EQ(rig.answer(), (CycleAnswer{answer::Done{}}));
        EXPECT_EQ(kind_of(rig.head(kFirst + 2)), full ? 0 : 15) << full;
    }
}

TEST(SchedulePlanner, CancelClosesAndOtherRequestsSetUpNothing) {
    Rig rig;
    rig.open(args::Plain{});
    // Arguments of another kind leave the screen without a schedule, so the click on a day below
    // has nothing to record. Cancel has to work all the same.
    EXPECT_FALSE(rig.screen->schedule().has_value());
    rig.pick_day(3);
    EXPECT_FALSE(rig.answer().has_value());
    rig.host->event(rig.game, ev::Click{rig.index_of(2)}, false);
    EXPECT_EQ(rig.answer(), (CycleAnswer{answer::Cancel{}}));
    EXPECT_EQ(rig.head(kFirst + 3), 0u);
}

TEST(SchedulePlanner, DateTextsAndUnknownKinds) {
    const Game game = Rig::make_game();
    // Day first, then month, without leading zeros and without the year.
    EXPECT_EQ(screens::planner::date_text(game, Date{2001, 7, 8}), "8.7.");
    EXPECT_EQ(screens::planner::date_text(game, std::nullopt), "");
    // Kind 7 has no label, so the fixed text comes back, blanks included. No world is needed for
    // that.
    EXPECT_EQ(screens::planner::day_label(game, nullptr, std::uint64_t{7} << 32), " Fehlt !!!! \n");
}

TEST(PlannerOverview, PatchDropsOkAndAddsCaptionAndNavigationBar) {
    rch::DialogMap dialogs;
    DialogTemplate d = DialogBuilder("Wochenplan").build();
    d.controls.push_back(control_of(rch::ControlKind::Button{1272, 1272}, 1));
    d.controls.push_back(control_of(rch::ControlKind::Button{0, 0}, screens::planner::kNotepad));
    dialogs[413] = std::move(d);
    dialogs[412] = schedule_dialog();
    const std::vector<std::uint16_t> bar = {10, 50, 90};
    screens::planner::patch_dialog(dialogs, bar);
    const auto& controls = dialogs[413].controls;
    std::vector<std::uint16_t> ids;
    for (const auto& c : controls) ids.push_back(c.id.value_or(0));
    // Button 1 is gone, a caption control 9924 stands in front and the bar 9930 comes last. The
    // positions of the other controls may shift, so look them up by id after the patch.
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{9924, screens::planner::kNotepad, 9930}));
    EXPECT_EQ(controls[0].text, "Wochenplan");
    EXPECT_EQ(dialogs[412].controls.size(), schedule_dialog().controls.size());  // the scheduling planner keeps its OK
}

// Dialog 413 over the small world: the human's club is team 7 (club 2 of nation 3), its
// opponent team 6 (club 1); the week is days 7..13, today is day 9.
constexpr std::uint16_t kOverviewNation = 3;
// Index into the world's teams. The nation's teams start at 7 - 2 = 5, to which the club number is
// added: club 2 is team 7 and club 1 is team 6.
constexpr std::size_t kOverviewTeam = 7;
// An id the overview has no use for, there to show that such a button is switched off.
constexpr std::uint16_t kOtherButton = 900;

DialogTemplate overview_dialog() {
    rch::DialogMap dialogs;
    DialogTemplate d = DialogBuilder("Wochenplan").build();
    d.controls.push_back(control_of(rch::ControlKind::Text{}, screens::planner::kWeekCaption));
    rch::ControlKind::Options options;
    for (std::size_t i = 0; i < 7; ++i) {
        options.items.push_back(rch::OptionItem{"", {0, 16.0f * i, 100, 16.0f * i + 14}, {}});
    }
    d.controls.push_back(control_of(std::move(options), screens::planner::kDays, {20, 40, 220, 160}));
    d.controls.push_back(control_of(rch::ControlKind::Text{}, screens::planner::kActionText));
    d.controls.push_back(control_of(rch::ControlKind::Button{1, 1}, screens::planner::kNotepad, {0, 200, 20, 220}));
    d.controls.push_back(control_of(rch::ControlKind::Button{2, 2}, screens::planner::kPrematch, {30, 200, 50, 220}));
    d.controls.push_back(control_of(rch::ControlKind::Button{3, 3}, 5417, {60, 200, 80, 220}));
    d.controls.push_back(control_of(rch::ControlKind::Button{4, 4}, kOtherButton, {90, 200, 110, 220}));
    d.controls.push_back(control_of(rch::ControlKind::Button{1272, 1272}, 1, {120, 200, 140, 220}));
    dialogs[413] = std::move(d);
    std::vector<std::uint16_t> bar;
    // The bar needs all 19 places, as the tests use items up to 18.
    for (std::uint16_t b = 0; b < 19; ++b) bar.push_back(static_cast<std::uint16_t>(32 * b));
    screens::planner::patch_dialog(dialogs, bar);
    // Returned after the patch, so the caption and the bar are part of the dialog the rig opens.
    return dialogs[413];
}

// The next match of the human's club: none (kind 0), or against club 1 on `day` with `kind`.
SharedState overview_state(std::uint8_t kind, std::uint16_t day, std::uint64_t game_day, bool with_world = true) {
    // Three different days meet here: `day` is the match day, `game_day` the day in the game
    // state, and the world keeps kToday from small_world. Without a world there is no next match
    // and no planner entry.
    SharedState state;
    if (with_world) {
        World w = small_world(false);
        testkit::put_i16(w.countries, 952 + 2 * kOverviewNation, static_cast<std::int16_t>(kOverviewTeam - 2));
        testkit::put_i16(w.countries, 718 + 2 * kOverviewNation, 4);
        w.teams.resize(kOverviewTeam + 1);
        Team& own = w.teams[kOverviewTeam];
        // Bytes 265 and 269 of a team are its club number and nation, which lead from a team back
        // to its club.
        put_u8(own, 265, 2);
        put_u8(own, 269, kOverviewNation);
        put_u8(w.teams[kOverviewTeam - 1], 265, 1);
        put_u8(w.teams[kOverviewTeam - 1], 269, kOverviewNation);
        // Words 560 and 564 are the match day and the opposing club, bytes 562 and 568 its nation
        // and the kind of match. Kind 0 leaves these fields unset.
        if (kind != 0) {
            put_u16(own, 560, day);
            put_u8(own, 562, kOverviewNation);
            put_i16(own, 564, 1);
            put_u8(own, 568, kind);
        }
        // A talk with player 12 on day 8, which is item 1 of the week.
        w.planners[0].set_entry_head(kFirst + 1, std::uint64_t{25} << 32 | kPlayer);
        state.world = std::move(w);
    }
    GameState g;
    HumanManager human;
    human.has_club = 1;
    human.club = 2;
    human.national_team = 1;  // the bar itself keeps item 15 open: the filter closes it
    g.humans.push_back(human);
    g.day = game_day;
    state.game = std::move(g);
    return state;
}

// Calls the overview screen without a host and opens it in the constructor. The view is built from
// the dialog, so `d` has to be declared before `view`. One screen object serves all calls, since
// it must remember between event and returned what it has opened.
struct OverviewRig {
    Game game = make_overview_game();
    DialogTemplate d = overview_dialog();
    SharedState state;
    View view = View::make(d, 413);
    screens::planner::OverviewScreen screen;

    OverviewRig(std::uint8_t kind, std::uint16_t day, std::uint64_t game_day, bool with_world = true)
        : state(overview_state(kind, day, game_day, with_world)) {
        ScreenContext context{game, d, state};
        screen.open(context, view, args::Plain{});
    }
    static Game make_overview_game() {
        auto base = std::make_shared<BaseData>();
        CountryData country;
        // Ties country slot 0 of the base data to nation 3, the number by which the world's tables
        // above are indexed.
        country.nation_id = kOverviewNation;
        base->data_files.countries[0] = std::move(country);
        std::map<std::uint16_t, std::string> texts = {{4230, "Gespraech"}, {1778, "%1.%2."}};
        return Game({}, {}, base, std::move(texts), {});
    }
    std::size_t at(std::uint16_t id) const { return *screen::control_index(d, id); }
    Transition event(const UiEvent& e) {
        ScreenContext context{game, d, state};
        return screen.event(context, view, e, false);
    }
    Transition returned(const CycleAnswer& a) {
        ScreenContext context{game, d, state};
        return screen.returned(context, view, a);
    }
    // Looks in the view's list of blocked events. The bar has flags of its own, so an item can be
    // open in bar().disabled and still be blocked here.
    bool off(const TargetKey& key) const { return std::find(view.disabled.begin(), view.disabled.end(), key) != view.disabled.end(); }
    const widget::Bar& bar() const { return *view.states.at(at(9930)).as<widget::Bar>(); }
};

// The transition expected when a button opens a dialog without arguments.
Transition open_of(std::uint16_t dialog) { return transition::Open{CycleRequest{dialog, args::Plain{}}}; }

TEST(PlannerOverview, OpenShowsTheWeekWithoutActionTextOrSelection) {
    OverviewRig rig(2, 10, 3);
    EXPECT_TRUE(rig.view.states.at(rig.at(screens::planner::kActionText)).hidden);
    const auto& days = *rig.view.states.at(rig.at(screens::planner::kDays)).as<widget::Options>();
    EXPECT_EQ(days.texts[1], "Gespraech\nKarl Huber");
    EXPECT_EQ(days.texts[0], "\n");
    // Nothing is selected and the list is not locked: the overview shows the days but, unlike the
    // scheduling planner, does nothing on a click.
    EXPECT_EQ(days.selected, -1);
    EXPECT_FALSE(days.locked);
    EXPECT_EQ(rig.bar().current, screens::planner::kOwnButton);
    // Clicking a day does nothing.
    EXPECT_EQ(rig.event(ev::Item{rig.at(screens::planner::kDays), 3}), Transition{transition::Stay{}});
}

TEST(PlannerOverview, BarItemsByWeekdayAndNextMatch) {
    struct Case {
        std::uint8_t kind;
        std::uint64_t game_day;
        bool with_world;
        bool item4_off;
        bool item7_off;
    };
    // Weekdays come from the game day modulo 7: 13 is weekday 6, the last, while 3 is in the
    // middle of a week. Item 7 depends on the next match alone.
    const Case cases[] = {
        {2, 3, true, false, false},
        {2, 13, true, true, false},  // the last day of a week closes item 4
        {0, 3, true, false, true},   // no next opponent: no pre-match view from the bar
        {0, 3, false, false, true},  // no world and no fixture of the season's plan
    };
    for (const Case& c : cases) {
        OverviewRig rig(c.kind, 10, c.game_day, c.with_world);
        // Stops the test before the flags are indexed if the bar has fewer places.
        ASSERT_GE(rig.bar().disabled.size(), 19u);
        EXPECT_EQ(rig.bar().disabled[4], c.item4_off) << int{c.kind} << " " << c.game_day << " " << c.with_world;
        EXPECT_EQ(rig.bar().disabled[7], c.item7_off) << int{c.kind} << " " << c.game_day << " " << c.with_world;
    }
}

TEST(PlannerOverview, TargetsAndThePrematchButtonFollowTheNextMatch) {
    struct Case {
        std::uint8_t kind;
        std::uint16_t day;
        bool prematch_off;
        std::optional<std::uint16_t> opens;
    };
    // The week ahead is counted from the world's day 9, not from game day 3: day 15 is 6 days
    // ahead and still inside, day 16 is 7 ahead and outside. In the last two cases the button
    // stays enabled but a click leads nowhere.
    const Case cases[] = {
        {2, 10, false, 358},         // a league match within the week
        {3, 15, false, 201},         // a national cup tie on day 15, the last day inside the week
        {1, 12, true, std::nullopt},  // a kind the pre-match views do not show
        {2, 16, false, std::nullopt}, // 7 days ahead: no match within the week, no fixture to show
        {0, 0, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.kind} << " day " << c.day);
        OverviewRig rig(c.kind, c.day, 3);
        EXPECT_EQ(rig.off(ev::Click{rig.at(screens::planner::kPrematch)}), c.prematch_off);
        // Buttons the overview does not know are blocked, while the notepad and 5417 stay usable
        // in every case.
        EXPECT_TRUE(rig.off(ev::Click{rig.at(kOtherButton)}));
        EXPECT_FALSE(rig.off(ev::Click{rig.at(screens::planner::kNotepad)}));
        EXPECT_FALSE(rig.off(ev::Click{rig.at(5417)}));
        EXPECT_FALSE(rig.bar().disabled[15]);
        // The bar leaves item 15 open and the view's list blocks it, so both have to be checked
        // before an item counts as usable.
        EXPECT_TRUE(rig.off(ev::Item{rig.at(9930), 15}));
        EXPECT_FALSE(rig.off(ev::Item{rig.at(9930), 3}));
        // The click is handed over even where the button is blocked, so the screen itself must
        // answer Stay for a match it cannot show.
        const Transition t = rig.event(ev::Click{rig.at(screens::planner::kPrematch)});
        EXPECT_EQ(t, c.opens ? open_of(*c.opens) : Transition{transition::Stay{}});
        EXPECT_EQ(rig.event(ev::Click{rig.at(screens::planner::kNotepad)}), open_of(397));
    }
}

TEST(PlannerOverview, NavigationAndAChildOpenedByItClosesOnDone) {
    OverviewRig rig(2, 10, 3);
    const std::size_t bar = rig.at(9930);
    EXPECT_EQ(rig.event(ev::Item{bar, screens::planner::kOwnButton}), Transition{transition::Stay{}});
    // The overview is left through another bar item by closing. The rig goes on with the same
    // screen object, as a closed one is not reset here.
    EXPECT_TRUE(std::holds_alternative<transition::Close>(rig.event(ev::Item{bar, 3})));
    // A child the notepad button opened does not close the overview.
    EXPECT_EQ(rig.event(ev::Click{rig.at(screens::planner::kNotepad)}), open_of(397));
    EXPECT_EQ(rig.returned(answer::Done{}), Transition{transition::Stay{}});
    // Continue without a plan asks a question: its done closes the overview, once.
    EXPECT_TRUE(std::holds_alternative<transition::Open>(rig.event(ev::Item{bar, 18})));
    // Item 18 marks the overview as waiting for its child. The first Done uses the mark up, so the
    // second one is treated like that of any other child.
    EXPECT_EQ(rig.returned(answer::Done{}), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(rig.returned(answer::Done{}), Transition{transition::Stay{}});
    EXPECT_TRUE(std::holds_alternative<transition::Open>(rig.event(ev::Item{bar, 18})));
    // Cancel clears the mark too: a later Done must not close the overview for a question that was
    // already turned down.
    EXPECT_EQ(rig.returned(answer::Cancel{}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.returned(answer::Done{}), Transition{transition::Stay{}});
}

}  // namespace planner_screen_test
}  // namespace qz
