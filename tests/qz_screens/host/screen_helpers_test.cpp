/*
 * Checks the helper functions that screens share: filling lists, turning bits into texts, finding
 * the active club's record, and preparing contract, grounds and market data. The inputs are small
 * dialogs, worlds and records built by hand, with single fields set at fixed byte offsets, so no
 * installation is needed. Many cases sit at a limit, such as an index one past the end, a missing
 * text or a zero count, where a helper must give an empty or null result.
 */
#include "qz_screens/host/screen_helpers.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/honours/market.hpp"
#include "support/dialog_builder.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using testkit::DialogBuilder;

TEST(ScreenHelpers, OverlayDialogs) {
    // The neighbours 380 and 505 show that single numbers are meant, not a range around 381 or
    // 504.
    const std::vector<std::pair<std::uint16_t, bool>> cases = {
        {381, true}, {483, true}, {504, true}, {380, false}, {505, false}, {0, false}, {1000, false}};
    for (const auto& [dialog, overlay] : cases) EXPECT_EQ(screen::is_overlay_dialog(dialog), overlay) << dialog;
}

TEST(ScreenHelpers, SetListItemsFillsTheFirstControlWithTheId) {
    rch::DialogTemplate dialog =
        DialogBuilder("Liste").list({0, 0, 100, 100}).list({0, 0, 100, 100}).build();
    dialog.controls[0].id = 700;
    dialog.controls[1].id = 700;
    View view = View::make(dialog, 1);
    // This pointer is used after both calls below, so the helper has to change the widget in place
    // rather than replace the view's states.
    auto* first = view.states[0].as<widget::List>();
    // The old selection and scroll position are set away from their defaults, so that the reset to
    // row 0 can be seen.
    first->selected = 4;
    first->first_row = 3;
    first->column_formats = {{1, 20.0f}};

    const std::vector<float> stops = {0, 50};
    screen::set_list_items(view, dialog, 700, {"a\tb", "c\td"}, stops);
    EXPECT_EQ(first->items, (std::vector<std::string>{"a\tb", "c\td"}));
    EXPECT_EQ(first->selected, std::optional<std::size_t>(0));
    EXPECT_EQ(first->first_row, 0u);
    EXPECT_EQ(first->tab_stops, stops);
    EXPECT_EQ(first->column_formats.size(), 1u);  // kept
    EXPECT_TRUE(view.states[1].as<widget::List>()->items.empty());  // the second is never touched

    // With no items there is no row to select, so the selection becomes empty instead of 0.
    screen::set_list_items(view, dialog, 700, {}, stops);
    EXPECT_FALSE(first->selected.has_value());
    EXPECT_TRUE(first->items.empty());
}

TEST(ScreenHelpers, SetListItemsLeavesOtherKindsAlone) {
    rch::DialogTemplate dialog = DialogBuilder("Liste").text("x", 700).list({0, 0, 100, 100}).build();
    dialog.controls[1].id = 700;
    View view = View::make(dialog, 1);
    screen::set_list_items(view, dialog, 700, {"a"}, {});
    EXPECT_EQ(view.states[0].as<widget::Text>()->text, "x");
    EXPECT_TRUE(view.states[1].as<widget::List>()->items.empty());  // only the first with the id counts
    screen::set_list_items(view, dialog, 999, {"a"}, {});           // no such control: nothing
}

TEST(ScreenHelpers, BitTexts) {
    Game game({}, {}, nullptr, {{10, "schnell"}, {11, "kopfballstark"}, {13, "zweikampfstark"}}, {});
    const std::vector<std::uint16_t> ids = {10, 11, 12, 13};
    struct Case {
        std::vector<std::uint16_t> words;
        std::size_t bit_count;
        std::vector<std::string> texts;
    };
    // Bit i of a word picks ids[i]: 0b1011 sets bits 0, 1 and 3 and gives texts 10, 11 and 13, and
    // a bit count of 2 cuts off bit 3. A set bit without a text still yields an empty string, so
    // it is not lost from the result. Numbering starts again in each word, so 0b1000 in the second
    // word is ids[3], text 13.
    const std::vector<Case> cases = {
        {{0b0000}, 4, {}},
        {{0b1011}, 4, {"schnell", "kopfballstark", "zweikampfstark"}},
        {{0b1011}, 2, {"schnell", "kopfballstark"}},
        {{0b0100}, 4, {""}},                  // text 12 is missing
        {{0b10000}, 8, {""}},                 // bit 4 has no id
        {{0b0001, 0b1000}, 4, {"schnell", "zweikampfstark"}},
    };
    for (const auto& c : cases) EXPECT_EQ(screen::bit_texts(c.words, c.bit_count, ids, game), c.texts);
}

// Country list entry 2 is nation 7; the world's country 7 has its clubs from Team record 3 on.
struct ClubRig {
    // Shared with the game below, so a case that changes this base data also changes what the
    // helpers read through the game.
    std::shared_ptr<BaseData> base = std::make_shared<BaseData>();
    Game game{{}, {}, nullptr, {}, {}};
    SharedState state;
    rch::DialogTemplate dialog = DialogBuilder("Verein").build();

    ClubRig() {
        base->data_files.countries[2].emplace();
        base->data_files.countries[2]->nation_id = 7;
        // The game is made anew because the member's initial value has no base data.
        game = Game({}, {}, base, {}, {});
        // The active human's country 2 leads to nation 7, whose clubs start at record 3; club 2
        // then lands on teams[3 + 2], that is teams[5]. The two bytes set in that record repeat
        // nation 7 and club 2.
        testkit::WorldBuilder b;
        testkit::put_u8(b.countries, 1654 + 7, 1);
        testkit::put_i16(b.countries, 718 + 2 * 7, 4);
        testkit::put_i16(b.countries, 952 + 2 * 7, 3);
        testkit::put_u8(b.teams[5], 269, 7);
        testkit::put_u8(b.teams[5], 265, 2);
        state.world = b.world();
        state.game.emplace();
        HumanManager human;
        human.has_club = 1;
        human.country = 2;
        human.club = 2;
        // A default human fills slot 0, so the right club is found only if current_human is really
        // used as the index.
        state.game->humans = {HumanManager{}, human};
        state.game->current_human = 1;
    }
};

TEST(ScreenHelpers, ActiveClubRecord) {
    ClubRig rig;
    ScreenContext context{rig.game, rig.dialog, rig.state};
    const Team* team = screen::active_club_record(context);
    ASSERT_NE(team, nullptr);
    // Addresses are compared, not contents: the helper must return the record inside the world, so
    // that changes made through the mutable variant reach it.
    EXPECT_EQ(team, &rig.state.world->teams[5]);
    EXPECT_EQ(screen::active_club_record_mut(context), &rig.state.world->teams[5]);
    // The same club found from the base data and the world alone, as a screen that changes it does.
    EXPECT_EQ(screen::base_club_team_mut(*rig.base, *rig.state.world, 2, 2), &rig.state.world->teams[5]);
    // The rig fills only country entry 2, so entry 3 has no nation to look up.
    EXPECT_EQ(screen::base_club_team_mut(*rig.base, *rig.state.world, 3, 2), nullptr);
}

// Each case breaks one link of the chain from the current human to the Team record, and both
// variants must then return null. Club 0x10002 would become the valid club 2 if it were cut to 16
// bits, so the range has to be checked before narrowing. 60000 fits in 16 bits but leads to no
// record.
TEST(ScreenHelpers, NoActiveClubRecord) {
    const std::vector<std::pair<const char*, void (*)(ClubRig&)>> cases = {
        {"no game", [](ClubRig& r) { r.state.game.reset(); }},
        {"no world", [](ClubRig& r) { r.state.world.reset(); }},
        {"current human outside the list", [](ClubRig& r) { r.state.game->current_human = 2; }},
        {"human without a club", [](ClubRig& r) { r.state.game->humans[1].has_club = 0; }},
        {"country not in the base data", [](ClubRig& r) { r.base->data_files.countries[2].reset(); }},
        {"country index past the list", [](ClubRig& r) { r.state.game->humans[1].country = 40; }},
        {"club number past u16", [](ClubRig& r) { r.state.game->humans[1].club = 0x10002; }},
        {"no Team record", [](ClubRig& r) { r.state.game->humans[1].club = 60000; }},
    };
    for (const auto& [name, change] : cases) {
        // Every case gets a fresh rig, since the change damages it.
        ClubRig rig;
        change(rig);
        ScreenContext context{rig.game, rig.dialog, rig.state};
        EXPECT_EQ(screen::active_club_record(context), nullptr) << name;
        EXPECT_EQ(screen::active_club_record_mut(context), nullptr) << name;
    }
}

// The age is the difference of the years, less one while this year's birthday is still to come: on
// 14 June 2025 a birth date of 15 June 1995 gives 30 - 1 = 29. A birth date in the future is held
// at 0.
TEST(ScreenHelpers, ContractValuationAge) {
    const Player player;
    const Date today{2025, 6, 14};
    struct Case {
        std::optional<Date> birth;
        std::int32_t age;
    };
    const std::vector<Case> cases = {
        {Date{1995, 6, 15}, 29},  // one day before the 30th birthday
        {Date{1995, 6, 14}, 30},  // the birthday itself
        {Date{1995, 6, 13}, 30},
        {Date{1995, 12, 1}, 29},
        {Date{1996, 1, 1}, 29},
        {std::nullopt, 0},        // no birth date
        {Date{2030, 1, 1}, 0},    // born after today: not negative
    };
    for (const auto& c : cases) {
        PlayerView view;
        view.identity.birth_date = c.birth;
        EXPECT_EQ(screen::contract_valuation_input(view, player, {}, today).age, c.age)
            << (c.birth ? c.birth->year : 0);
    }
}

// A player counts as lined up when the line-up slot at his position class holds his person link.
// Here slot 4 holds 321, slot 5 holds 0, and 11 and 255 lie past the eleven slots and must not be
// read.
TEST(ScreenHelpers, ContractValuationLineUpAndRecordFields) {
    Player player;
    testkit::put_u16(player, 412, 321);  // person link
    // One 32-bit word feeds two inputs: 0x300A5 splits into the low half 0x00A5 and the high half
    // 3.
    testkit::put_u32(player, 424, 0x300A5);
    testkit::put_u16(player, 420, 77);
    testkit::put_u16(player, 428, 9);
    testkit::put_u8(player, 514, 3);
    testkit::put_u8(player, 582, 1);
    std::vector<std::uint16_t> lineup(11, 0);
    lineup[4] = 321;
    const Date today{2025, 1, 1};
    struct Case {
        std::uint8_t position;
        bool in_lineup;
    };
    for (const Case c : {Case{4, true}, Case{5, false}, Case{11, false}, Case{255, false}}) {
        PlayerView view;
        view.identity.position_class = c.position;
        view.identity.strength = 2;
        const ValuationInput input = screen::contract_valuation_input(view, player, lineup, today);
        EXPECT_EQ(input.in_lineup != 0, c.in_lineup) << int{c.position};
        EXPECT_EQ(input.position, c.position);
        EXPECT_EQ(input.strength, 2);
        EXPECT_EQ(input.traits_low, 0xA5u);
        EXPECT_EQ(input.traits_high, 3u);
        EXPECT_EQ(input.abilities, 77);
        EXPECT_EQ(input.extras, 9);
        EXPECT_EQ(input.class_byte, 3);
        EXPECT_EQ(input.flag_582, 1);
    }
    PlayerView view;
    view.identity.position_class = 4;
    // The span is cut to slots 0 to 3, so position 4 is out of range although the vector behind it
    // still holds 321 there. The check must go by the span's length, not by a fixed eleven.
    EXPECT_EQ(screen::contract_valuation_input(view, player, std::span<const std::uint16_t>(lineup).first(4), today).in_lineup, 0);
}

// A row joins name, count and total price with tabs, the total being count times unit price: 2 ×
// 25000 gives "50.000 EUR" and 10 × 200000 gives 2000000. Items with a count of 0 or -1 get no
// row, so counts and items are matched by index before rows are left out.
TEST(ScreenHelpers, GroundsItemRows) {
    Game game({}, {}, nullptr,
              {{2155, "%c%u,%02u Mio"}, {2156, "%c %u.%03u EUR"}, {2157, "%c %u EUR"}, {4314, "Zaun"}, {4315, "Kiosk"},
               {5115, "Museum"}},
              {});
    const std::vector<grounds::GroundsItem> items = {{4314, 25000}, {4315, 25000}, {4316, 40000}, {5115, 200000}};
    const std::vector<std::int32_t> counts = {2, 0, -1, 10};
    EXPECT_EQ(screen::grounds_item_rows(counts, items, game),
              (std::vector<std::string>{"Zaun\t2\t50.000 EUR", "Museum\t10\t" + money_text(game, 2000000)}));
    // All counts at zero leave an empty list, not rows with zero totals.
    EXPECT_TRUE(screen::grounds_item_rows(std::vector<std::int32_t>(4, 0), items, game).empty());
}

// The share list's rows come from the shares' own group word and weekly change; the rows keep
// each share's index among all shares.
TEST(ScreenHelpers, MarketRecordRowsOfOneGroup) {
    const auto share = [](std::string name, bool group, float change) {
        Share s;
        s.name = std::move(name);
        s.marker_is_one = group;
        s.change = change;
        s.prices.fill(12.5f);
        return s;
    };
    const std::vector<Share> shares = {share("Aktie A", true, -5.0f), share("Aktie B", false, 3.0f),
                                       share("Aktie C", true, 12.0f), share("Aktie D", true, 0.0f)};
    // Two bounds separate three grades, and a change equal to a bound stays in the lower one: -5
    // and 0 give 100, 3 gives 200, 12 gives 300.
    const screen::MarketGrades grades{{0.0f, 10.0f}, {100, 200, 300}};
    const auto rows = screen::market_record_rows(shares, true, grades);
    ASSERT_EQ(rows.size(), 3u);
    // Positions are 0, 2 and 3, not 0, 1 and 2: the share left out at index 1 still counts, so a
    // row leads back to its share.
    const std::vector<std::pair<std::size_t, std::uint32_t>> want = {{0, 100}, {2, 300}, {3, 100}};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rows[k].position, want[k].first);
        EXPECT_EQ(rows[k].grade, want[k].second);
        EXPECT_EQ(rows[k].cells, screens::honours::market::row_cells(shares[want[k].first]));
    }
    const auto other = screen::market_record_rows(shares, false, grades);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].position, 1u);
    EXPECT_EQ(other[0].grade, 200u);
}

}  // namespace
}  // namespace qz
