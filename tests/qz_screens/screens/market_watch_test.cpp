// The watch list (dialog 27) and the watched player (dialog 28) over the market rig: the
// observations' averages and marks, the scouting services with their two dialogs and bookings,
// and what the watched player's choices do.
#include <gtest/gtest.h>

#include "market_rig.hpp"
#include "qz_screens/screens/market/watch_list.hpp"

namespace qz {
namespace market_watch_test {

namespace mk = screens::market;
using market_rig::market_message;
using market_rig::market_opens;
using market_rig::MarketRig;
using testkit::put_u16;
using testkit::put_u8;

// A watched player of club 2 with a base strength of 7 (skill 14, no strength parts).
transfers::WatchEntry watched_player(MarketRig& rig, std::uint16_t id, std::int32_t sum, std::int16_t count,
                                     std::uint32_t marks = 0, std::uint8_t last_mark = 0) {
    // Writes the player's bytes into the rig and returns only the entry, so the caller must add it
    // to `watched`, and do so before the screen opens.
    rig.other(id);
    put_u8(rig.b.players[id], 819, 14);
    return transfers::WatchEntry{.player = static_cast<std::int16_t>(id), .value_8 = count, .bytes_2 = marks,
                                 .byte_6 = last_mark, .value_12 = sum};
}

// Holds the watch list screen as a member, because a service runs through several dialogs and
// their answers have to reach the same object.
struct WatchRig : MarketRig {
    mk::WatchListScreen screen;
    void open_watch() { open(screen, 27); }
    const widget::List& rows() const { return list_of(mk::kWatchList); }
    std::vector<std::string> cells(std::size_t r) const { return row(mk::kWatchList, r); }
    Transition service(std::size_t item) { return send(screen, ev::Item{at(mk::kServiceOptions), item}); }
};

// The average is sum / count with ties rounded up: 25 / 4 is 6.25 and shows "6.3". The trend sets
// the base strength of 7 against it: an average below 7 gives "+", one above gives "-". With a
// count of 0 nothing may be divided, so the base itself is shown with a blank trend.
TEST(MarketWatchList, AverageTrendAndContractYear) {
    struct Case {
        std::int32_t sum;
        std::int16_t count;
        std::string average;
        std::string trend;
    };
    const Case cases[] = {
        {25, 4, "6.3", "+"},  // 6.25
        {27, 4, "6.8", "+"},  // 6.75
        {13, 2, "6.5", "+"},
        {29, 4, "7.3", "-"},  // 7.25
        {0, 0, "7.0", " "},   // no observation yet: the base strength
    };
    for (const Case& c : cases) {
        WatchRig rig;
        rig.watched.push_back(watched_player(rig, 31, c.sum, c.count));
        rig.open_watch();
        ASSERT_EQ(rig.rows().items.size(), 1u);
        const auto cells = rig.cells(0);
        ASSERT_EQ(cells.size(), 12u);
        EXPECT_EQ(cells[8], c.average) << c.sum << "/" << c.count;
        EXPECT_EQ(cells[10], c.trend) << c.sum << "/" << c.count;
        EXPECT_EQ(cells[11], "2000");
    }
}

TEST(MarketWatchList, MarksText) {
    const std::map<std::uint16_t, std::string> texts = market_rig::market_texts();
    // The marks need nothing of the game but its texts, so the rest is left empty.
    const Game game({}, {}, nullptr, texts, {});
    struct Case {
        std::vector<std::uint8_t> marks;
        std::string text;
    };
    // Each mark byte gives at most one character. The bits are tried in the order 0x20, 0x10,
    // 0x80, 0x08, so 0x90 is "T" although 0x80 is set too. Without any of them, a byte from 64 on
    // gives "-" or a digit.
    const Case cases[] = {
        {{0x20, 0x10, 0x80, 0x08}, "VTSK"},
        {{0x30, 0x90, 0x88}, "VTS"},   // the first bit in the order decides
        {{0x40, 0x42, 0x44, 0x47}, "-123"},
        {{0x3F, 0x07}, "V"},           // 7 is below 64: nothing
        {{0x42, 0, 0x44}, "1"},        // a 0 byte ends the marks
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(mk::marks_text(game, c.marks), c.text);
    // The marks lie with the lowest byte first: 0x44424020 yields 0x20, 0x40, 0x42, 0x44, and the
    // separate last byte follows as the fifth.
    const transfers::WatchEntry entry{.player = 1, .bytes_2 = 0x44424020, .byte_6 = 0x10};
    EXPECT_EQ(mk::mark_bytes(entry), (std::array<std::uint8_t, 5>{0x20, 0x40, 0x42, 0x44, 0x10}));
}

TEST(MarketWatchList, CountTextAndTheMarksColumn) {
    WatchRig none;
    none.open_watch();
    EXPECT_EQ(none.text(mk::kWatchCount), "Keiner");

    WatchRig one;
    one.watched.push_back(watched_player(one, 31, 14, 2, 0x40444220, 0x10));
    one.open_watch();
    EXPECT_EQ(one.text(mk::kWatchCount), "Einer");
    // 0x40444220 unpacks to 0x20, 0x42, 0x44, 0x40, and with the last byte 0x10 that reads V, 1,
    // 2, -, T.
    EXPECT_EQ(one.cells(0)[9], "V12-T");

    WatchRig three;
    // The ids are added in rising order and the rows are expected in that same order. The count
    // text has its own wording for none and for one; from there on it contains the number.
    for (std::uint16_t id : {31, 32, 33}) three.watched.push_back(watched_player(three, id, 14, 2));
    three.open_watch();
    EXPECT_EQ(three.text(mk::kWatchCount), "3 Spieler beobachtet");
    EXPECT_EQ(three.rows().row_values, (std::vector<std::uint64_t>{31, 32, 33}));
}

TEST(MarketWatchServices, ARunningServiceRefusesEveryOther) {
    WatchRig rig;
    // One slot per service, and a value other than 0 means running. Only slot 2 is taken: asking
    // for that service again gives one message, asking for a different one gives another.
    rig.services = {0, 0, 120, 0, 0};
    rig.open_watch();
    EXPECT_EQ(rig.service(2), market_message(4232));
    EXPECT_EQ(rig.service(0), market_message(4627));
    EXPECT_EQ(rig.service(5), Transition{transition::Stay{}});  // no sixth service
}

TEST(MarketWatchServices, DecliningBooksNothingConfirmingBooksAndWritesTheSlot) {
    WatchRig rig;
    rig.open_watch();
    // Taken after opening, so the checks below compare differences and don't depend on the rig's
    // starting balance.
    const std::int32_t field84 = rig.sheet(84);
    const std::int32_t field88 = rig.sheet(88);

    // The first dialog asks with the price. Its answer carries no service number, so the screen
    // itself must remember that item 1 was chosen until the answers are in.
    EXPECT_EQ(rig.service(1), market_opens(384, args::TextWithAmount{50'000, 4626}));
    EXPECT_EQ(rig.answer(rig.screen, answer::Cancel{}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.sheet(84), field84);
    EXPECT_EQ(rig.sheet(88), field88);
    EXPECT_EQ(transfers::watch_list_settings(*rig.state.world, 0), (std::array<std::int16_t, 5>{}));

    EXPECT_EQ(rig.service(1), market_opens(384, args::TextWithAmount{50'000, 4626}));
    EXPECT_EQ(rig.answer(rig.screen, answer::Done{}), market_opens(384, args::TextInText{4133, 4135}));
    // The confirmation books whatever it answers.
    EXPECT_EQ(rig.answer(rig.screen, answer::Cancel{}), Transition{transition::Stay{}});
    // The price is added to both fields, and only after the second dialog. Slot 1 then holds the
    // day 28 days ahead, which marks the service as running.
    EXPECT_EQ(rig.sheet(84), field84 + 50'000);
    EXPECT_EQ(rig.sheet(88), field88 + 50'000);
    EXPECT_EQ(transfers::watch_list_settings(*rig.state.world, 0),
              (std::array<std::int16_t, 5>{0, market_rig::kRigDay + 28, 0, 0, 0}));
    // Now it runs.
    EXPECT_EQ(rig.service(1), market_message(4232));
}

// Follows the three choices of dialog 28. How it closes matters to the watch list behind it, which
// is rebuilt on Done but not on Cancel.
TEST(MarketWatchedPlayer, ApproachStopWatchingOrBack) {
    WatchRig rig;
    rig.watched.push_back(watched_player(rig, 31, 14, 2));
    rig.open_watch();
    EXPECT_EQ(rig.send(rig.screen, ev::Row{rig.at(mk::kWatchList), 0}), market_opens(28, args::Number{31}));

    mk::WatchedPlayerScreen watched;
    rig.reopen(watched, 28, args::Number{31});
    EXPECT_EQ(watched.player(), 31);
    const std::size_t options = rig.at(mk::kWatchedOptions);
    EXPECT_EQ(rig.send(watched, ev::Item{options, 0}), market_opens(412, args::PlannerEntry{{0, 0, 31, 2}, {1, 0, 13, 0}}));
    // A cancelled approach returns to this dialog, and only a completed one closes it. The closing
    // is just a returned transition, so the test can go on sending events to the same screen.
    EXPECT_EQ(rig.answer(watched, answer::Cancel{}), Transition{transition::Stay{}});
    rig.send(watched, ev::Item{options, 0});
    EXPECT_EQ(rig.answer(watched, answer::Done{}), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(rig.send(watched, ev::Item{options, 2}), Transition{transition::Close{answer::Cancel{}}});
    EXPECT_EQ(rig.send(watched, ev::Click{options}), Transition{transition::Stay{}});

    // Stop watching: the player leaves the list.
    EXPECT_EQ(rig.send(watched, ev::Item{options, 1}), Transition{transition::Close{answer::Done{}}});
    EXPECT_TRUE(transfers::watch_list_entries(*rig.state.world, 0).empty());
}

TEST(MarketWatchedPlayer, TheListIsRebuiltWhenDialog28IsDone) {
    WatchRig rig;
    rig.watched.push_back(watched_player(rig, 31, 14, 2));
    rig.open_watch();
    EXPECT_EQ(rig.send(rig.screen, ev::Row{rig.at(mk::kWatchList), 0}), market_opens(28, args::Number{31}));
    // The world changes behind the open list. After Cancel the old row is still there, which shows
    // that the rows are a copy made when the list is built; Done builds them anew.
    transfers::unwatch_player(*rig.state.world, 0, 31);  // what dialog 28's second choice does
    EXPECT_EQ(rig.answer(rig.screen, answer::Cancel{}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.rows().items.size(), 1u);
    EXPECT_EQ(rig.answer(rig.screen, answer::Done{}), Transition{transition::Stay{}});
    EXPECT_TRUE(rig.rows().items.empty());
    EXPECT_EQ(rig.text(mk::kWatchCount), "Keiner");
}

TEST(MarketWatchedPlayer, AnOwnPlayerIsRefused) {
    WatchRig rig;
    rig.add(21);
    rig.build();
    mk::WatchedPlayerScreen watched;
    rig.reopen(watched, 28, args::Number{21});
    EXPECT_EQ(rig.send(watched, ev::Item{rig.at(mk::kWatchedOptions), 0}), market_message(4307));
    // The answer belongs to the refusal message and not to an approach, so Done must not close the
    // dialog here as it does after dialog 412.
    EXPECT_EQ(rig.answer(watched, answer::Done{}), Transition{transition::Stay{}});
}

}  // namespace market_watch_test
}  // namespace qz
