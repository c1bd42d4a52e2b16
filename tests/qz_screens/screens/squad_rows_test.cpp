// The row builders of the squad, opponent and player-information screens, over a small world:
// club 2 of country 3 (team 7) with players 11..14 in its overview.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qz_screens/screens/squad/opponent.hpp"
#include "qz_screens/screens/squad/playerinfo.hpp"
#include "qz_screens/screens/squad/squad.hpp"
#include "support/dialog_builder.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace squad_rows_test {

using testkit::put_u16;
using testkit::put_u8;

// Two players share the same two names in opposite order: 17 is "Anna Ben" and 23 is "Ben Anna". A
// swap of the two name fields would therefore show in a test.
World small_world() {
    testkit::WorldBuilder b;
    b.names = {"", "Anna", "Ben"};
    put_u16(b.players[17], 414, 1);
    put_u16(b.players[17], 416, 2);
    put_u16(b.players[23], 414, 2);
    put_u16(b.players[23], 416, 1);
    return b.world();
}

// Fills three lists that belong together by index: entry i of squad, squad_values and
// squad_contracts describe the same person. The contract's person_link carries the id that leads
// to the player record.
ClubOverview overview_of(std::vector<std::uint16_t> ids) {
    ClubOverview o;
    for (const std::uint16_t id : ids) {
        o.squad.push_back(SquadEntry{});
        o.squad_values.push_back(LineupPlayer{5000, {5000, 0, 0}, 100, 10, 0, 0});
        PlayerContractView c;
        c.person_link = id;
        o.squad_contracts.push_back(c);
    }
    return o;
}

TEST(OpponentHistory, LabelsCountBackFromTheSeasonYear) {
    const World w = small_world();
    // Row i is labelled with the years 1999 - i and 2000 - i, two digits each: row 0 is "99/00",
    // row 9 is "90/91". The turn of the century checks that each year is cut to two digits
    // separately.
    const auto rows = screens::opponent::history_rows(w, w.teams[1], w.teams[2], 2000, false);
    // Stops the test on a wrong size, since the lines below index up to row 9.
    ASSERT_EQ(rows.size(), 10u);
    // No season played: no results; the second legs stay empty without the flag.
    EXPECT_EQ(rows[0], "99/00\t-\t\t99/00\t-\t");
    EXPECT_EQ(rows[1].substr(0, 5), "98/99");
    EXPECT_EQ(rows[9], "90/91\t-\t\t90/91\t-\t");
    const auto legs = screens::opponent::history_rows(w, w.teams[1], w.teams[2], 2000, true);
    EXPECT_EQ(legs[0], "99/00\t-\t\t99/00\t-\t");  // no second-leg result: empty as well
    // Five rows back from 2005 is the season ending in 2000, so the label matches row 0 of the
    // first call.
    EXPECT_EQ(screens::opponent::history_rows(w, w.teams[1], w.teams[2], 2005, false)[5].substr(0, 5), "99/00");
}

TEST(SquadMessages, CloseOnTheirButtons) {
    DialogTemplate d = testkit::DialogBuilder("Nachricht").build();
    // One dialog holds the buttons of both messages. That way a handler can be clicked on a button
    // belonging to the other message and must stay open.
    for (const std::uint16_t id : {3705, 4057, 4058}) {
        DialogControl c;
        c.kind.payload = rch::ControlKind::Button{1, 1};
        c.id = id;
        d.controls.push_back(c);
    }
    // Events carry a control's index, not its id, so this translates. The fallback is written as
    // std::size_t{0} because both returns of the lambda must have the same type.
    const auto at = [&](std::uint16_t id) {
        for (std::size_t i = 0; i < d.controls.size(); ++i) {
            if (d.controls[i].id == id) return i;
        }
        return std::size_t{0};
    };
    using screens::squad::message_event_262;
    using screens::squad::message_event_305;
    EXPECT_EQ(message_event_262(d, ev::Click{at(3705)}), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(message_event_262(d, ev::Click{at(4057)}), Transition{transition::Stay{}});
    // The right button with the wrong kind of event: an Item event does not close the message.
    EXPECT_EQ(message_event_262(d, ev::Item{at(3705), 0}), Transition{transition::Stay{}});
    EXPECT_EQ(message_event_305(d, ev::Click{at(4057)}), Transition{transition::Close{answer::Done{}}});
    // The two buttons of 305 close it with different answers, Done for 4057 and Cancel for 4058,
    // so the caller can tell them apart.
    EXPECT_EQ(message_event_305(d, ev::Click{at(4058)}), Transition{transition::Close{answer::Cancel{}}});
    EXPECT_EQ(message_event_305(d, ev::Click{at(3705)}), Transition{transition::Stay{}});
}

TEST(SquadRows, CollectPlayerNamesOfTheSquadOnly) {
    const World w = small_world();
    const ClubOverview o = overview_of({11, 23, 12});
    // Id 0 is skipped, 17 has a name but is not in the squad, and 23 is in both. One name remains.
    const std::uint16_t ids[] = {0, 17, 23};
    EXPECT_EQ(screens::squad::collect_player_names(ids, o, w), std::vector<std::string>{"Ben Anna"});
}

TEST(SquadRows, ContractValuesOfRowsWithoutAUsablePlayerAreZero) {
    testkit::WorldBuilder b;
    put_u8(b.players[12], 591, 0x80);
    put_u16(b.players[11], 316, 1998);
    const World w = b.world();
    // Each row is without a value for its own reason: 11 has a contract ending in the season asked
    // for, 12 has bit 7 of byte 591 set, 0 names no player, and 17001 is an id that the contract
    // list below uses for a manager.
    ClubOverview o = overview_of({11, 12, 0, 17001, 17005});
    o.squad_contracts.pop_back();  // row 4 has no contract row
    const Game game({}, {}, std::make_shared<BaseData>(), {}, {});
    const std::uint16_t lineup[11] = {};
    const auto values = screens::squad::contract_values(game, w, o, lineup, 1998, Date{1998, 7, 1}, 1, 5);
    // Five squad entries but four values: the missing contract row shortens the result instead of
    // being read past the end.
    EXPECT_EQ(values, (std::vector<std::int64_t>{0, 0, 0, 0}));
}

// The contract list: row 0 a contract ending this season, row 1 a value not shown, row 2 a
// player set aside with two years left and an asking price, row 3 a manager. Season 1998.
TEST(SquadRows, ContractRowsShowValueAskingPriceAndEnd) {
    testkit::WorldBuilder b;
    for (const std::uint16_t id : {11, 12, 13}) {
        // The three amounts use different units: 45 shows as 45.000, 12 as 1.200 and 3 as 300.
        put_u16(b.players[id], 304, 45);  // salary in thousands
        put_u16(b.players[id], 306, 12);  // in hundreds
        put_u16(b.players[id], 308, 3);
    }
    put_u16(b.players[11], 316, 1998);
    put_u8(b.players[12], 591, 0x80);
    // The same asking price as player 13, whose row shows 50.000. Here the cell stays empty,
    // because the value of this player is not shown.
    put_u16(b.players[12], 310, 5);
    put_u16(b.players[12], 316, 1999);
    put_u8(b.players[13], 593, 0x40);
    put_u16(b.players[13], 310, 5);
    put_u16(b.players[13], 316, 2000);
    SharedState state;
    state.world = b.world();
    auto base = std::make_shared<BaseData>();
    // Indexed by position_class: 1 leads to text 900, "TW", and 2 to text 901, "LIB".
    base->rules.lineup.second_place_kind_words = {0, 900, 901};
    const std::map<std::uint16_t, std::string> texts = {
        {900, "TW"}, {901, "LIB"}, {2487, "geheim"}, {1997, "%1.%2.%3"},
        {2155, "%c %u,%02u Mio"}, {2156, "%c %u.%03u"}, {2157, "%c %u"}};
    const Game game({}, {}, base, texts, {});
    const DialogTemplate d = testkit::DialogBuilder("Vertraege").build();
    const ScreenContext context{game, d, state};

    ClubOverview o = overview_of({11, 12, 13, 17001});
    const char* names[] = {"Alt", "Geheim", "Bank", "Trainer"};
    for (std::size_t i = 0; i < 4; ++i) {
        o.squad[i].name = names[i];
        o.squad[i].strength = static_cast<std::uint8_t>(60 + i);
        o.squad[i].position_class = i == 0 ? 1 : 2;
    }
    // Indexed by squad row, not by display row. The two zeros come out differently: "geheim" for
    // the player whose value is not shown, "-" for the manager.
    const std::int64_t values[] = {80'000, 0, 1'250'000, 0};
    // Display row k shows squad entry order[k], so "Bank", entry 2, comes first together with its
    // own value of 1'250'000, written "1,25 Mio".
    const std::size_t order[] = {2, 0, 1, 3};
    const auto rows = screens::squad::contract_row(context, o, values, order, 1998);
    // The end is 30 June of the stored year, and it stays empty for "Alt", whose contract ends in
    // 1998. "Bank" shows "?" in place of its strength of 62.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Bank\tLIB\t?\t1,25 Mio\t45.000\t1.200\t300\t50.000\t30.6.2000",
                        "Alt\tTW\t60\t80.000\t45.000\t1.200\t300\t\t",
                        "Geheim\tLIB\t61\tgeheim\t45.000\t1.200\t300\t\t30.6.1999",
                        "Trainer\tLIB\t63\t-\t0\t0\t0\t\t-",
                    }));
}

TEST(PlayerInfoTexts, AbilityAndTraitTextsInBitOrderUpToTheLimit) {
    auto base = std::make_shared<BaseData>();
    ScreenTextTables& t = base->rules.screen_texts;
    // Each table starts at its own hundred and text n reads "n", so a result names its table and
    // bit: "103" is bit 3 of the first table.
    for (std::uint16_t i = 0; i < 16; ++i) {
        t.ids_8887e0.push_back(static_cast<std::uint16_t>(100 + i));
        t.ids_8a8550.push_back(static_cast<std::uint16_t>(300 + i));
        t.ids_8a8590.push_back(static_cast<std::uint16_t>(400 + i));
    }
    // Nine entries cover bits 0 to 8, the ones that count for a goalkeeper.
    for (std::uint16_t i = 0; i < 9; ++i) t.ids_888820.push_back(static_cast<std::uint16_t>(200 + i));
    std::map<std::uint16_t, std::string> texts;
    for (std::uint16_t i = 100; i < 420; ++i) texts[i] = std::to_string(i);
    const Game game({}, {}, base, texts, {});
    using screens::playerinfo::collect_ability_texts;
    using screens::playerinfo::collect_texts_a;
    // A field player with four bits shows the first three; the second word follows the first.
    EXPECT_EQ(collect_texts_a(game, 0b1011, 0b1, false), (std::vector<std::string>{"100", "101", "103"}));
    // Bit 15 of the first word gives "115". The second word starts again at the head of the same
    // table, so its bit 1 gives "101".
    EXPECT_EQ(collect_texts_a(game, 0b1000'0000'0000'0000, 0b10, false), (std::vector<std::string>{"115", "101"}));
    // A goalkeeper: bits 9 to 15 show nothing.
    EXPECT_EQ(collect_texts_a(game, 0xFE00, 0x0001, true), std::vector<std::string>{"200"});
    // Here each word has its own table, the 300s and then the 400s. Bits 0 and 15 of the second
    // word give "400" and "415".
    EXPECT_EQ(collect_ability_texts(game, 0x0003, 0x8001), (std::vector<std::string>{"300", "301", "400", "415"}));
    // Five bits are set but four texts come back, one more than the limit of three in
    // collect_texts_a.
    EXPECT_EQ(collect_ability_texts(game, 0x001F, 0x0000).size(), 4u);
}

}  // namespace squad_rows_test
}  // namespace qz
