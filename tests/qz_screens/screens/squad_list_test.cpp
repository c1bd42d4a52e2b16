/*
 * Runs table-driven checks on the helper functions behind the hub's squad list and hub view. A
 * player's contract data becomes a SquadStatus, and from that status the list derives a text, a
 * row colour and a picture number. The same status is checked against pictures for dialogs 147 and
 * 429, which can differ. The last test covers the hub's marker positions, count line and player
 * menu, which need no status.
 */
#include "qz_screens/screens/office/squad_list.hpp"
#include "qz_screens/screens/office/hub_view.hpp"

#include <gtest/gtest.h>

#include "qz_core/world/player_view.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/view.hpp"
#include "support/dialog_builder.hpp"

namespace qz {
namespace squad_list_test {

using namespace screens::hub;

// Starts from a default SquadStatus, so a case differs from the "fit" one just in the fields its
// lambda sets. The lambdas must stay without captures, since a capturing lambda does not convert
// to a function pointer.
SquadStatus with(void (*set)(SquadStatus&)) {
    SquadStatus s;
    set(s);
    return s;
}

TEST(HubSquadList, VisibleRowsAndScroll) {
    const auto d = testkit::DialogBuilder().list({10, 10, 200, 110}).list({0, 0, 100, 100}, 20).build();
    EXPECT_EQ(view::visible_rows(d.controls[0]), 7u);  // 100 / 14
    EXPECT_EQ(view::visible_rows(d.controls[1]), 5u);
    struct Case {
        std::size_t old_scroll, rows, visible, expected;
    };
    // The scroll is held to rows - visible: 40 with 30 rows and 7 visible becomes 23, while 3 is
    // in range and stays. With 4 rows and 7 visible that difference would wrap in unsigned
    // arithmetic, so the expected result is 0.
    for (const Case c : {Case{40, 30, 7, 23}, Case{3, 30, 7, 3}, Case{5, 4, 7, 0}, Case{0, 0, 0, 0}}) {
        EXPECT_EQ(squad_scroll(c.old_scroll, c.rows, c.visible), c.expected);
    }
}

TEST(HubSquadList, StatusCellColourAndPicture) {
    struct Case {
        const char* name;
        std::optional<SquadStatus> status;
        std::string text;
        SquadRowColour colour;  // as a starter
        std::optional<std::uint8_t> picture_147;
        std::optional<std::uint8_t> picture_429;
    };
    using C = SquadRowColour;
    // Day counts show as weeks rounded up: 8 days give "2", 7 give "1". An open end replaces the
    // number with "?"; in suspension that is bit 7, so 0x81 is open and 2 is a plain count. Bit
    // 0x10 of kind selects picture 5 over 13 for an absence, and in the last case it gives 147 and
    // 429 different pictures.
    const std::vector<Case> cases = {
        {"no record", std::nullopt, "", C::Starter, std::nullopt, std::nullopt},
        {"fit", SquadStatus{}, "", C::Starter, std::nullopt, std::nullopt},
        {"out 8 days", with([](SquadStatus& s) { s.days_out = 8; }), "2", C::Unavailable, 11, 11},
        {"out 7 days", with([](SquadStatus& s) { s.days_out = 7; }), "1", C::Unavailable, 11, 11},
        {"out, open", with([](SquadStatus& s) { s.days_out = 1; s.days_out_open = true; }), "?", C::Unavailable, 11, 11},
        {"away 6 days", with([](SquadStatus& s) { s.away_days = 6; }), "", C::Starter, 4, 4},
        {"away 14 days", with([](SquadStatus& s) { s.away_days = 14; }), "2", C::Unavailable, 0, 0},
        {"suspended 2", with([](SquadStatus& s) { s.suspension = 2; }), "2", C::Unavailable, 2, 2},
        {"suspended, open", with([](SquadStatus& s) { s.suspension = 0x81; }), "?", C::Unavailable, 2, 2},
        {"other absence", with([](SquadStatus& s) { s.other_days = 3; s.kind = 7; }), "fehlt 3 Tage", C::Unavailable,
         13, 13},
        {"flagged absence", with([](SquadStatus& s) { s.other_days = 3; s.kind = 0x12; }), "fehlt 3 Tage",
         C::Unavailable, 5, 5},
        {"mark b", with([](SquadStatus& s) { s.mark_b = true; }), "", C::Starter, 9, 9},
        {"mark a", with([](SquadStatus& s) { s.mark_a = true; }), "", C::Starter, 10, 10},
        {"unregistered", with([](SquadStatus& s) { s.state = 1; }), "", C::Unavailable, 6, 6},
        {"registered", with([](SquadStatus& s) { s.state = 1; s.registered = true; }), "", C::Starter, std::nullopt,
         std::nullopt},
        {"registered, kind flag", with([](SquadStatus& s) { s.state = 1; s.registered = true; s.kind = 0x10; }), "",
         C::Starter, 5, 4},
    };
    // Text 3609 is the one text these cases need. It receives the plain day count, so three days
    // read "fehlt 3 Tage" and are not turned into weeks.
    Game game({}, {}, nullptr, {{3609, "fehlt %d Tage"}}, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(status_text(game, c.status), c.text);
        // The two flags are starter, then substitute. An unavailable status wins over the starter
        // flag, which is why the injured cases expect Unavailable here.
        EXPECT_EQ(row_colour(c.status, true, false), c.colour);
        EXPECT_EQ(status_picture(147, c.status, false), c.picture_147);
        EXPECT_EQ(status_picture(429, c.status, false), c.picture_429);
    }
    // Without a record dialog 429 shows the flag picture when the player's flag bit is set.
    EXPECT_EQ(status_picture(429, std::nullopt, true), 14);
    // Dialog 147 ignores the player's flag bit, so a missing status leaves the picture empty.
    EXPECT_EQ(status_picture(147, std::nullopt, true), std::nullopt);
    EXPECT_EQ(row_colour(SquadStatus{}, false, true), SquadRowColour::Substitute);
    EXPECT_EQ(row_colour(SquadStatus{}, false, false), SquadRowColour::Other);
    EXPECT_EQ(row_colour_value(SquadRowColour::Substitute), (rch::Rgb{10, 10, 250}));
    EXPECT_EQ(row_colour_value(SquadRowColour::Other), (rch::Rgb{69, 147, 11}));
}

TEST(HubSquadList, ABanWithBit7OfByte590ShowsAnOpenCount) {
    struct Case {
        std::int32_t days;
        bool bit_590_7;
        std::string text;
    };
    Game game({}, {}, nullptr, {}, {});
    // Ten days round up to two weeks, and the bit turns that count into "?". With zero days the
    // bit alone shows nothing, because there is no ban to count.
    for (const Case& c : {Case{10, true, "?"}, Case{10, false, "2"}, Case{0, true, ""}}) {
        SCOPED_TRACE(c.days);
        SCOPED_TRACE(c.bit_590_7);
        PlayerContractView contract;
        contract.contract_years_left = 1;
        contract.days_until_460 = c.days;
        contract.bit_590_7 = c.bit_590_7;
        const SquadStatus status = squad_status(contract);
        EXPECT_EQ(status_text(game, status), c.text);
        // Availability follows the days alone: the bit changes the text but never makes a player
        // with zero days unavailable.
        EXPECT_EQ(is_unavailable(status), c.days > 0);
    }
}

TEST(HubViewPieces, MarkersCountLineAndMenuEntries) {
    struct Marker {
        std::int16_t x, y;
        std::int32_t left, top;
    };
    // The expected left edge is 465 + x * 50 / 140, cut toward zero, and the top is y + 30. So 141
    // still gives 515 and -141 gives 415, where rounding down would give 414. For 32767 the
    // product no longer fits 16 bits, so this case catches a narrow intermediate.
    for (const Marker m : {Marker{140, 10, 515, 40}, Marker{141, 0, 515, 30}, Marker{0, -5, 465, 25},
                           Marker{-141, 0, 415, 30}, Marker{32767, 0, 11702 + 465, 30}}) {
        EXPECT_EQ(marker_position(m.x, m.y), std::make_pair(m.left, m.top)) << m.x;
    }

    // None and one have texts of their own; from the three, just 4688 has a place for the number.
    Game game({}, {}, nullptr, {{4686, "keiner"}, {4687, "einer"}, {4688, "%d Spieler"}}, {});
    EXPECT_EQ(occupied_places_text(game, 0), "keiner");
    EXPECT_EQ(occupied_places_text(game, 1), "einer");
    EXPECT_EQ(occupied_places_text(game, 7), "7 Spieler");

    GameState week_end;
    week_end.day = 13;
    GameState midweek;
    midweek.day = 9;
    const std::vector<std::uint8_t> all = {0, 1, 2, 3, 4};
    const std::vector<std::uint8_t> no_talk = {0, 2, 3, 4};
    // Without a game state there is no day to look at, and dialog 147 keeps all five entries. Day
    // 13 removes entry 1, day 9 does not.
    EXPECT_EQ(player_menu_entries(147, nullptr), all);
    EXPECT_EQ(player_menu_entries(147, &midweek), all);
    EXPECT_EQ(player_menu_entries(147, &week_end), no_talk);
    // Dialog 429 leaves out entry 1 even on day 9, where 147 shows it.
    EXPECT_EQ(player_menu_entries(429, &midweek), no_talk);
}

}  // namespace squad_list_test
}  // namespace qz
