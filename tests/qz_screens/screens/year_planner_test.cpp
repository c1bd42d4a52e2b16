// The year planner (dialog 348) over a dialog template made here and a small world: the one human
// manages club 0 ("Club 0") of country 3, whose year planner is planner slot 1. The rule table
// lets kinds 1 (two days), 5, 6, 7 and 8 be shown; only kind 7 may be booked inside a training
// camp; kinds 1, 5, 7 and 8 may be removed. The season starts in a year whose first day is
// after 1 July.
#include "qz_screens/screens/office/year.hpp"

#include <gtest/gtest.h>

#include "qz_core/matches/year.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/start/rig.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace year_planner_test {

using namespace screens::year;
using testkit::DialogBuilder;
using testkit::put_text;
using testkit::put_u16;
using testkit::put_u8;
using Kind = rch::ControlKind;

// Runs the year planner screen over a small world and checks the month list, the bookings and the
// answers to its dialogs. YearRig fills the world and the game with one season year, sets today's
// day number and opens the screen. Days count from the season start as day 0, and a list row is
// the day minus the first day of the month shown. Drops and clicks change the planner in the world
// and refill the list, while direct planner changes need show_month() or a returning dialog to
// become visible. Camp bookings and navigation span two calls, an opened dialog and then
// returned().
constexpr testkit::StatsCountry kYearCountry{.country = 3, .first_team = 4, .clubs = 3, .block_base = 20};
constexpr rch::Rect kListRect{20, 40, 440, 412};  // 31 rows of 12 pixels
constexpr rch::Rect kSymbolRect{460, 40, 500, 80};

// The first season from 2000 on whose first day is after 1 July.
std::int32_t late_season() {
    for (std::int32_t year = 2000; year < 2100; ++year) {
        if (calendar::season_start(year).day > 1) return year;
    }
    // ADD_FAILURE records the failure without leaving the function, which ASSERT could not do here
    // because a value has to be returned. The year 2000 then lets the caller carry on.
    ADD_FAILURE() << "no season starts after 1 July";
    return 2000;
}

rch::DialogTemplate year_dialog() {
    DialogBuilder builder("Jahresplaner");
    builder.button(1, 1272);
    rch::ControlKind::Options months;
    for (int m = 0; m < 12; ++m) {
        const float y = 14.0f * static_cast<float>(m);
        months.items.push_back(rch::OptionItem{std::to_string(m + 1), {0, y, 40, y + 12}, {}});
    }
    builder.control(months, {560, 40, 600, 220}, kMonths);
    Kind::List list;
    list.row_height = 12;
    builder.control(list, kListRect, kDays);
    // The four symbols share one rectangle, so the single press point used by drop_on_row(), (470,
    // 50), lies inside whichever one is dragged.
    for (const std::uint16_t id : {kSymbolA, kSymbolB, kSymbolCamp, kSymbolFriendly}) {
        builder.control(Kind::Text{}, kSymbolRect, id);
    }
    builder.control(Kind::Spin{}, {0, 0, 20, 20}, kSpinA);
    builder.control(Kind::Spin{}, {0, 0, 20, 20}, kSpinB);
    rch::DialogMap map;
    // The patch looks the dialog up by number, so it is stored in a map first and the patched
    // template is copied out. Button 1 is built above so that its removal can be checked.
    map[kDialog] = builder.build();
    const std::vector<std::uint16_t> bar = {0, 32, 64, 96, 128, 160, 192, 224, 256, 288,
                                            320, 352, 384, 416, 448, 480, 512, 544, 576};
    patch_dialog(map, bar);
    return map[kDialog];
}

std::shared_ptr<const BaseData> year_base() {
    auto base = std::make_shared<BaseData>();
    CountryData country;
    country.nation_id = 3;
    base->data_files.countries[0] = std::move(country);
    auto& kinds = base->rules.planner_kinds;
    // Twelve kinds with five bytes each, zero at first, so a kind without a rule below is not
    // shown.
    kinds.assign(12 * 5, 0);
    // kind: shown, -, length, in camp, removable
    const auto rule = [&](std::size_t kind, std::array<std::uint8_t, 5> bytes) {
        // A kind's bytes start at five times its number: kind 7 fills bytes 35 to 39.
        std::copy(bytes.begin(), bytes.end(), kinds.begin() + static_cast<std::ptrdiff_t>(5 * kind));
    };
    rule(1, {1, 0, 2, 0, 1});
    rule(5, {1, 0, 1, 0, 1});
    rule(6, {1, 0, 1, 0, 0});
    rule(7, {1, 0, 1, 1, 1});
    rule(8, {1, 0, 1, 0, 1});
    base->rules.planner_texts_a = {4000, 4001, 4002, 4003, 4004, 4005, 4006};
    base->rules.planner_texts_b = {4100, 4101, 4102, 4103, 4104, 4105};
    base->rules.camp_place_texts = {4200, 4201};
    return base;
}

std::map<std::uint16_t, std::string> year_texts() {
    std::map<std::uint16_t, std::string> texts = {
        {1779, "So"}, {1780, "Mo"}, {1781, "Di"}, {1782, "Mi"}, {1783, "Do"}, {1784, "Fr"}, {1785, "Sa"},
        {4690, "Lager"}, {4691, "Lagerende"}, {1996, "Ort?"}, {4200, "Alpen"}, {4201, "Meer"},
        {2234, "Freundschaftsspiel"}, {2235, "Termin"}, {3454, "%d. Spieltag"}, {3455, "Pokal"},
        {4694, "Europa"}, {5034, "Europa II"}, {4359, "Vorbei"}, {4360, "Zu spaet"}, {4969, "Im Lager"}};
    // The texts carry the type's own number, so "B4" on a symbol proves that type 4 was chosen and
    // not merely position 4 in the list of choices.
    for (std::uint16_t v = 0; v < 7; ++v) texts[static_cast<std::uint16_t>(4000 + v)] = "A" + std::to_string(v);
    for (std::uint16_t v = 0; v < 6; ++v) texts[static_cast<std::uint16_t>(4100 + v)] = "B" + std::to_string(v);
    return texts;
}

World year_world(std::int32_t season_year, std::uint16_t half_week, bool youth) {
    testkit::WorldBuilder b;
    kYearCountry.set_up(b);
    for (int k = 0; k < kYearCountry.clubs; ++k) put_text(kYearCountry.team(b, k), 0, "Club " + std::to_string(k));
    Team& own = kYearCountry.team(b, 0);
    // Byte 149 holds the club's planner slot, counted from 1, with 0 for none. Slot 1 is
    // second_planners[0], which YearRig::planner() returns.
    put_u8(own, 149, 1);
    // Bit 0x80 of this word is the youth setting that widens the type A choices.
    put_u16(own, 2130, youth ? 0x80 : 0);
    put_u16(b.globals, 66, static_cast<std::uint16_t>(season_year));
    put_u16(b.globals, 74, half_week);
    return b.world();
}

const Transition kYearStay = transition::Stay{};

// The refusal answer: dialog 380 opened with one text number.
Transition notice(std::uint16_t text) { return transition::Open{CycleRequest{380, args::Text{text}}}; }

struct YearRig : testkit::ScreenRig {
    std::int32_t season_year = late_season();

    explicit YearRig(std::uint64_t today = 0, std::uint16_t half_week = 0, bool youth = false)
        : ScreenRig(std::make_unique<YearPlanner>(), year_dialog(), year_base(), year_texts()) {
        // World and game both carry the season year and have to agree, since day numbers are
        // turned into dates from it.
        state.world = year_world(season_year, half_week, youth);
        GameState g;
        HumanManager human;
        human.has_club = 1;
        human.first_name = "Uwe";
        human.last_name = "Kraft";
        g.humans.push_back(human);
        g.season_year = season_year;
        g.day = today;
        state.game = std::move(g);
        // Opening comes last because the screen picks the month holding today and fills its list
        // from the state set above.
        open();
    }
    YearPlanner& planner_screen() { return static_cast<YearPlanner&>(*screen); }
    Planner& planner() { return state.world->second_planners[0]; }
    widget::List& days() { return state_of<widget::List>(kDays); }
    // The day must lie in the month shown: an earlier one would give a negative number that turns
    // into a huge row. If the season starts on 3 July, July's first day is -2 and day 0 is row 2.
    std::size_t row_of(std::int64_t day) { return static_cast<std::size_t>(day - planner_screen().state().first_day); }
    // Months count from 1 and the choices from 0, so July is item 6.
    Transition show_month(std::size_t month) { return send(ev::Item{index_of(kMonths), month - 1}); }
    // Drags a symbol onto the middle of a list row (counted from the first row shown).
    Transition drop_on_row(std::uint16_t symbol, std::size_t row) {
        ev::Drop drop;
        drop.dragged = element::Control{index_of(symbol)};
        drop.press_x = 470;
        drop.press_y = 50;
        // The move is relative to the press point. For row 4 the target is x 100 and y 40 + 48 + 6
        // = 94, which gives a move of -370 and 44. For row 0 the unsigned sum wraps, and the cast
        // brings it back to -4.
        drop.moved_x = static_cast<std::int16_t>(100 - 470);
        drop.moved_y = static_cast<std::int16_t>(40 + 12 * row + 6 - 50);
        return send(drop);
    }
    Transition drop_on_day(std::uint16_t symbol, std::int64_t day) { return drop_on_row(symbol, row_of(day)); }
    // The third value of the cell event is the column, which the screen uses as the click's mode.
    Transition click_row(std::int64_t day, std::size_t mode) { return send(ev::RowCell{index_of(kDays), row_of(day), mode}); }
    // Plays the part of a dialog that closes: the answer goes straight to the screen that opened
    // it.
    Transition back(const CycleAnswer& answer) {
        ScreenContext context{game, dialog_template(), state};
        return screen->returned(context, view, answer);
    }
    const std::string& symbol_text(std::uint16_t id) { return view.control_text(index_of(id)); }
    // Byte 0 of an entry is its kind, and 0 means a free day.
    std::uint8_t kind_on(std::int64_t day) { return ::qz::year::entry_of_day(planner(), day)[0]; }
};

TEST(YearPlanner, PatchRemovesOkAndAddsTheCaptionAndTheNavigationBar) {
    const rch::DialogTemplate d = year_dialog();
    ASSERT_FALSE(d.controls.empty());
    EXPECT_EQ(d.controls.front().id, kCaption);
    EXPECT_EQ(d.controls.front().text, "");
    EXPECT_EQ(d.controls.front().rect, (rch::Rect{8, 2, 640, 20}));
    EXPECT_EQ(d.controls.back().id, screens::hub::kNavigationBarId);
    for (const auto& c : d.controls) EXPECT_NE(c.id, std::optional<std::uint16_t>(1));
    // The flag starts as false, so a step that is not in the list fails the test just like one
    // that is listed but not built.
    bool built = false;
    for (const auto& step : patches::patch_steps()) {
        if (step.name == "year::patch_dialog") built = step.built;
    }
    EXPECT_TRUE(built);
}

TEST(YearPlanner, JulyOfALateSeasonStartsWithEmptyRows) {
    YearRig rig;
    const Date start = calendar::season_start(rig.season_year);
    EXPECT_EQ(rig.planner_screen().state().month, 7);
    // Day 0 is the season start, so 1 July has a negative number: with a start on 3 July it is 1 -
    // 3 = -2. The rows before day 0 stay in the list but hold no text, colour or bar.
    EXPECT_EQ(rig.planner_screen().state().first_day, 1 - std::int64_t{start.day});
    const auto& list = rig.days();
    ASSERT_EQ(list.items.size(), 31u);
    const std::size_t first = start.day - 1u;
    for (std::size_t i = 0; i < first; ++i) {
        EXPECT_EQ(list.items[i], "") << i;
        EXPECT_FALSE(list.row_colours[i].has_value());
        EXPECT_FALSE(list.bars[i].has_value());
    }
    // Day 0: a Sunday-text row, week 1, the week's first day in green, today's marker.
    EXPECT_EQ(list.items[first], fmt::format("So\t{}\t\t1", start.day));
    EXPECT_EQ(list.row_colours[first], (std::optional<Rgb>{Rgb{14, 160, 40}}));
    ASSERT_TRUE(list.bars[first].has_value());
    EXPECT_EQ(list.bars[first]->width, 422);
    EXPECT_EQ(list.bars[first]->colour, 0xffc8c8c8u);
    EXPECT_EQ(list.items[first + 1], fmt::format("Mo\t{}\t\t", start.day + 1));
    EXPECT_FALSE(list.row_colours[first + 1].has_value());
    EXPECT_FALSE(list.bars[first + 1].has_value());
    EXPECT_EQ(list.items[first + 7], fmt::format("So\t{}\t\t2", start.day + 7));
    EXPECT_EQ(list.keyed_pictures, (std::vector<std::uint16_t>{2811}));
    EXPECT_EQ(rig.state_of<widget::Options>(kMonths).selected, 6);
    EXPECT_EQ(rig.view.overlays.size(), 4u);
    EXPECT_TRUE(list.cell_targets);  // row clicks carry their column
    // The symbols can be picked up: each is a target of its own that stays enabled.
    const auto targets = rig.view.targets(rig.dialog_template(), classic_geometry());
    for (const std::uint16_t id : {kSymbolA, kSymbolB, kSymbolCamp, kSymbolFriendly}) {
        const TargetKey key = ev::ControlClick{rig.index_of(id)};
        EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t.key == key; })) << id;
        EXPECT_TRUE(std::find(rig.view.disabled.begin(), rig.view.disabled.end(), key) == rig.view.disabled.end()) << id;
    }
    EXPECT_NE(rig.state_of<widget::Text>(kCaption).text.find("Uwe Kraft"), std::string::npos);
}

TEST(YearPlanner, RowsShowTheEntriesOfShownKinds) {
    YearRig rig;
    Planner& p = rig.planner();
    ::qz::year::set_two_day_entry(p, 2, 2);  // days 2 and 3, at the second camp place
    ::qz::year::set_board_entry(p, 5, 3, 1);
    Planner::Entry match{};
    // Layout of a match entry as used here: kind at byte 0, the competition at 4, then country and
    // club of the first side at 8 and 10 and of the second at 12 and 14, with the goals at 16 and
    // 17.
    match[0] = 6;
    le::put_u32(&match[4], 3);  // league match day 3
    match[8] = 3;
    le::put_u16(&match[10], 2);
    match[12] = 3;
    le::put_u16(&match[14], 1);
    match[16] = 2;
    match[17] = 1;
    match[20] = 0x20;
    p.set_entry(7, match);
    ::qz::year::set_entry(p, 8, 7, 4);
    ::qz::year::set_entry(p, 9, 9, 1);  // a kind the table does not show
    // The entries were written behind the screen's back, after open() had filled the list. Showing
    // the month again refills it.
    rig.show_month(7);
    const auto& list = rig.days();
    const auto cells = [&](std::int64_t day) {
        const std::string& row = list.items[rig.row_of(day)];
        // The first double tab follows the date, so cutting there leaves the week number, the
        // middle text and the last text. Day 7 begins a week and starts with "2"; on the other
        // days that cell is empty.
        return row.substr(row.find("\t\t") + 2);
    };
    // Camp places count from 1, so place 2 is the second place text, "Meer". The place stands on
    // the camp's first day, and the last day shows its end text alone.
    EXPECT_EQ(cells(2), "\tLager\tMeer");
    EXPECT_EQ(cells(3), "\tLagerende\t");
    EXPECT_EQ(cells(5), "\t\tFreundschaftsspiel (Club 1)");
    EXPECT_EQ(cells(7), "2\t3. Spieltag\tClub 2 - Club 1 2:1");
    EXPECT_EQ(cells(8), "\tB4\t");
    EXPECT_EQ(cells(9), "");
    EXPECT_EQ(list.row_colours[rig.row_of(5)], (std::optional<Rgb>{Rgb{182, 10, 26}}));
    // Day 7 keeps the green of a week's first day although it holds a match, while the friendly on
    // day 5 has a colour of its own.
    EXPECT_EQ(list.row_colours[rig.row_of(7)], (std::optional<Rgb>{Rgb{14, 160, 40}}));
    EXPECT_FALSE(list.row_colours[rig.row_of(9)].has_value());
    using Pictures = std::vector<std::pair<float, std::uint16_t>>;
    EXPECT_EQ(list.row_pictures[rig.row_of(2)], (Pictures{{50.0f, 2811}}));
    EXPECT_EQ(list.row_pictures[rig.row_of(3)], (Pictures{{50.0f, 2811}}));
    EXPECT_TRUE(list.row_pictures[rig.row_of(4)].empty());
}

TEST(YearPlanner, EntryAndCompetitionTexts) {
    const YearRig rig;
    const World* world = &*rig.state.world;
    Planner::Entry camp{};
    camp[0] = 1;
    le::put_u16(&camp[4], 1);
    // There are two camp places, so 9 has no text of its own and the general text 1996 is shown.
    le::put_u16(&camp[6], 9);  // past the camp places
    EXPECT_EQ(entry_texts(rig.game, world, camp), (std::pair<std::string, std::string>{"Lager", "Ort?"}));
    Planner::Entry unnamed{};
    unnamed[0] = 6;
    le::put_u32(&unnamed[4], 0x40000002u);
    // The first side is left at zero here, so the pairing cannot be named and its text stays
    // empty, while the competition is still shown.
    unnamed[12] = 3;
    le::put_u16(&unnamed[14], 1);
    EXPECT_EQ(entry_texts(rig.game, world, unnamed), (std::pair<std::string, std::string>{"Pokal", ""}));
    Planner::Entry flagged{};
    flagged[0] = 8;
    // The type word has its top bit set. Type 2 alone would give "A2", but with the bit the entry
    // falls back to text 0.
    le::put_u16(&flagged[4], 0x8002);
    EXPECT_EQ(entry_texts(rig.game, world, flagged).first, rig.game.text(0));

    EXPECT_EQ(competition_text(rig.game, world, 12), "12. Spieltag");
    // Bit 1 of the season year chooses between the two names: 2002 & 2 is 2 and gives "Europa II",
    // 2004 & 2 is 0 and gives "Europa". Without a world there is no year to test, so the first
    // name is used.
    EXPECT_EQ(competition_text(rig.game, world, 0x02000000u), (rig.season_year & 2) ? "Europa II" : "Europa");
    EXPECT_EQ(competition_text(rig.game, nullptr, 0x02000000u), "Europa");
    EXPECT_EQ(competition_text(rig.game, world, 0x7e000000u), "?");
}

TEST(YearPlanner, TypeChoicesFollowTheMonth) {
    using Types = std::vector<std::uint64_t>;
    // Types 0, 1, 2 and 5 are offered in the three months tried. June adds type 4 and December
    // adds type 3, so the same spin position can stand for different types.
    EXPECT_EQ(types_b(6), (Types{0, 1, 2, 4, 5}));
    EXPECT_EQ(types_b(12), (Types{0, 1, 2, 3, 5}));
    EXPECT_EQ(types_b(3), (Types{0, 1, 2, 5}));
    EXPECT_EQ(types_a(false, 87), (Types{0, 2, 3, 4, 6}));
    EXPECT_EQ(types_a(true, 88), (Types{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(types_a(false, 95), (Types{0, 2, 3, 4, 6}));

    // Half week 90 with the youth setting gives the full list of seven type A choices, which the
    // last step of this test needs.
    YearRig rig(0, 90, true);
    EXPECT_EQ(rig.planner_screen().state().kinds_a.size(), 7u);
    rig.show_month(6);
    auto& spin_b = rig.state_of<widget::Spin>(kSpinB);
    // The spin holds a position from 0 and not a type. June has five choices, so its maximum is 4,
    // and position 3 stands for type 4.
    EXPECT_EQ(spin_b.max, 4);
    rig.send(ev::SetValue{rig.index_of(kSpinB), 3});  // type 4, offered only in June
    EXPECT_EQ(rig.symbol_text(kSymbolB), "B4");
    rig.show_month(12);
    // December does not offer type 4, so the choice goes back to position 0 instead of pointing at
    // another type.
    EXPECT_EQ(rig.planner_screen().state().choice_b, 0u);
    EXPECT_EQ(rig.symbol_text(kSymbolB), "B0");
    rig.send(ev::SetValue{rig.index_of(kSpinA), 6});
    EXPECT_EQ(rig.symbol_text(kSymbolA), "A6");
}

TEST(YearPlanner, DropsBeforeTodayOrFromDay337AreRefused) {
    // June holds day 337; today lies in it, so the month opens with it.
    const Date start = calendar::season_start(late_season());
    // Day number of 1 June: the civil days between the season start and 1 June of the following
    // year. With a start on 3 July and no leap day it is 333, so today becomes 335.
    const std::int64_t june = days_from_civil(Date{start.year + 1, 6, 1}) - days_from_civil(start);
    const auto today = static_cast<std::uint64_t>(june + 2);
    YearRig rig(today);
    ASSERT_EQ(rig.planner_screen().state().month, 6);
    ASSERT_EQ(rig.planner_screen().state().first_day, june);
    const Transition past =
        transition::Open{CycleRequest{380, args::TextWithNumber{static_cast<std::int32_t>(today), 4359}}};
    EXPECT_EQ(rig.drop_on_day(kSymbolA, june + 1), past);
    EXPECT_EQ(rig.drop_on_day(kSymbolFriendly, june + 1), past);
    // The last booking below is on day 336, which may not lie before today. The check guards that
    // for whichever year late_season() finds.
    ASSERT_LT(today, 337u);
    EXPECT_EQ(rig.drop_on_day(kSymbolA, 337), notice(4360));
    EXPECT_EQ(rig.drop_on_day(kSymbolCamp, 340), notice(4360));
    EXPECT_EQ(rig.kind_on(337), 0);
    // Day 336 is the last one that can be booked. Symbol A books kind 8.
    EXPECT_EQ(rig.drop_on_day(kSymbolA, 336), kYearStay);
    EXPECT_EQ(rig.kind_on(336), 8);
}

TEST(YearPlanner, DroppedSymbolsBookOrOpenTheirDialogs) {
    YearRig rig(3);
    rig.show_month(8);
    const std::int64_t first = rig.planner_screen().state().first_day;
    const std::int64_t day = first + 4;
    // A type-A entry with the chosen type, refilled at once.
    rig.send(ev::SetValue{rig.index_of(kSpinA), 2});
    EXPECT_EQ(rig.drop_on_day(kSymbolA, day), kYearStay);
    EXPECT_EQ(rig.kind_on(day), 8);
    EXPECT_EQ(le::u16(&::qz::year::entry_of_day(rig.planner(), day)[4]), 3u);  // kinds_a = 0, 2, 3, ...
    EXPECT_NE(rig.days().items[rig.row_of(day)].find("A3"), std::string::npos);
    // A taken day is refused by the rule without a message.
    EXPECT_EQ(rig.drop_on_day(kSymbolB, day), kYearStay);
    EXPECT_EQ(rig.kind_on(day), 8);
    // Outside the list, or from another control, nothing happens.
    ev::Drop beside;
    beside.dragged = element::Control{rig.index_of(kSymbolB)};
    beside.press_x = 470;
    beside.press_y = 50;
    // Without a move the drop ends at x 470, to the right of the list, whose edge is at 440.
    EXPECT_EQ(rig.send(beside), kYearStay);
    // The friendly opens dialog 72 for the day and refills when it comes back.
    EXPECT_EQ(rig.drop_on_day(kSymbolFriendly, day + 1),
              (Transition{transition::Open{CycleRequest{72, args::FriendlyValue{static_cast<std::uint64_t>(day + 1)}}}}));
    ::qz::year::set_board_entry(rig.planner(), day + 1, 3, 2);
    // The entry was written as dialog 72 would leave it. The screen's part on return is to refill
    // the list, which the next line checks.
    EXPECT_EQ(rig.back(answer::Done{}), kYearStay);
    EXPECT_NE(rig.days().items[rig.row_of(day + 1)].find("Club 2"), std::string::npos);
    // The camp opens dialog 488; the chosen place books two days.
    EXPECT_EQ(rig.drop_on_day(kSymbolCamp, day + 3),
              (Transition{transition::Open{CycleRequest{488, args::CampValue{static_cast<std::uint64_t>(day + 3)}}}}));
    // The answer carries only the place, counted from 1, so the day has to be remembered from the
    // drop until the dialog returns.
    EXPECT_EQ(rig.back(answer::Choice{1}), kYearStay);
    EXPECT_EQ(rig.kind_on(day + 3), 1);
    EXPECT_EQ(rig.kind_on(day + 4), 1);
    EXPECT_NE(rig.days().items[rig.row_of(day + 3)].find("Lager\tAlpen"), std::string::npos);
    // Inside the camp only kind 7 may be booked.
    ::qz::year::set_two_day_entry(rig.planner(), day + 10, 1);
    ::qz::year::clear_entry(rig.planner(), day + 11);
    ::qz::year::set_entry(rig.planner(), day + 14, 1, 0);  // the camp ends on day + 14
    // The camp now runs from day + 10 to day + 14 with its inner days free. Day + 12 has no entry
    // of its own, so the refusal has to come from looking at the camp around it. Symbol B passes
    // because it books kind 7.
    EXPECT_EQ(rig.drop_on_day(kSymbolA, day + 12), notice(4969));
    EXPECT_EQ(rig.drop_on_day(kSymbolFriendly, day + 12), notice(4969));
    EXPECT_EQ(rig.drop_on_day(kSymbolB, day + 12), kYearStay);
    EXPECT_EQ(rig.kind_on(day + 12), 7);
}

TEST(YearPlanner, ACancelledCampBooksNothing) {
    YearRig rig(3);
    rig.drop_on_day(kSymbolCamp, 10);
    // The pending flag marks the time between opening the camp dialog and its answer. Cancel has
    // to clear it, or a later answer could be taken for a camp place.
    EXPECT_TRUE(rig.planner_screen().state().pending_camp);
    EXPECT_EQ(rig.back(answer::Cancel{}), kYearStay);
    EXPECT_FALSE(rig.planner_screen().state().pending_camp);
    EXPECT_EQ(rig.kind_on(10), 0);
}

TEST(YearPlanner, RowClicksRemoveEntriesOrMoveACampEnd) {
    YearRig rig(1);
    Planner& p = rig.planner();
    ::qz::year::set_entry(p, 4, 8, 2);
    Planner::Entry match{};
    match[0] = 6;
    p.set_entry(5, match);
    ::qz::year::set_two_day_entry(p, 10, 1);
    // Refills the list so that the three entries written above are on show before the clicks.
    rig.show_month(7);

    rig.click_row(4, 0);
    EXPECT_EQ(rig.kind_on(4), 0);
    EXPECT_EQ(rig.days().items[rig.row_of(4)].find("A2"), std::string::npos);
    // Kind 6 has 0 in the removable byte of its rule, unlike kind 8, which the click before
    // removed.
    rig.click_row(5, 2);  // a match stays, whatever the mode
    EXPECT_EQ(rig.kind_on(5), 6);
    // Mode 2 on a free day after a camp moves the camp's end there.
    rig.click_row(14, 0);
    // Mode 0 on a free day changes nothing, so the camp still ends on day 11.
    EXPECT_EQ(rig.kind_on(11), 1);
    rig.click_row(14, 2);
    // Day 11 is freed and day 14 becomes the end. Day 13 now lies inside the camp and shows its
    // picture without having an entry.
    EXPECT_EQ(rig.kind_on(11), 0);
    EXPECT_EQ(rig.kind_on(14), 1);
    EXPECT_EQ(rig.days().row_pictures[rig.row_of(13)].size(), 1u);
    // A scrolled list counts its first row.
    rig.days().first_row = 2;
    // The event names the row as seen, and the screen adds the list's first row. With a start on 3
    // July day 14 is row 16, sent here as 14; left unadded it would hit day 12.
    rig.send(ev::RowCell{rig.index_of(kDays), rig.row_of(14) - 2, 0});
    EXPECT_EQ(rig.kind_on(14), 0);
}

TEST(YearPlanner, NavigationClosesThroughTheContinueQuestion) {
    YearRig rig;
    const std::size_t bar = rig.index_of(screens::hub::kNavigationBarId);
    EXPECT_EQ(rig.send(ev::Item{bar, kOwnButton}), kYearStay);
    const Transition asked = rig.send(ev::Item{bar, screens::hub::kContinueButton});
    ASSERT_TRUE(std::holds_alternative<transition::Open>(asked));
    EXPECT_EQ(std::get<transition::Open>(asked).request.dialog, 384);
    // The flag ties the next answer to the navigation question. Cancel clears it, so the question
    // has to be asked again before a Done answer can close the screen.
    EXPECT_TRUE(rig.planner_screen().state().navigating);
    EXPECT_EQ(rig.back(answer::Cancel{}), kYearStay);
    EXPECT_FALSE(rig.planner_screen().state().navigating);
    rig.send(ev::Item{bar, screens::hub::kContinueButton});
    EXPECT_EQ(rig.back(answer::Done{}), testkit::kDone);
    // A child's done answer without navigation stays.
    EXPECT_EQ(rig.back(answer::Done{}), kYearStay);
}

TEST(YearPlanner, WithoutARunningGameOnlyTheBareDialogShows) {
    YearRig rig;
    rig.state.game.reset();
    rig.open();
    EXPECT_TRUE(rig.days().items.empty());
    // The row is given directly because no month was filled, so there is no day to work it out
    // from.
    EXPECT_EQ(rig.drop_on_row(kSymbolA, 3), kYearStay);
    EXPECT_EQ(rig.send(ev::RowCell{rig.index_of(kDays), 3, 2}), kYearStay);
    EXPECT_EQ(rig.show_month(3), kYearStay);
}

TEST(YearPlanner, WithoutAPlannerSlotTheDaysShowWithoutEntries) {
    YearRig rig(2);
    // With slot 0 the club has no planner, although the planner itself is still in the world. The
    // entry written to it next shows that the screen does not read it by mistake, and the later
    // drop shows that it does not write to it either.
    put_u8(*lookups::country_team_mut(*rig.state.world, 3, 0), 149, 0);
    ::qz::year::set_entry(rig.planner(), 4, 8, 2);
    rig.show_month(7);
    ScreenContext context{rig.game, rig.dialog_template(), rig.state};
    EXPECT_EQ(active_planner(context), nullptr);
    EXPECT_EQ(rig.days().items[rig.row_of(4)].find("A2"), std::string::npos);
    EXPECT_EQ(rig.drop_on_day(kSymbolA, 6), kYearStay);
    EXPECT_EQ(rig.kind_on(6), 0);
    // Without a planner the heads are zeros, one per day asked for. The next call starts at day 3
    // and asks for two days, so element 1 is day 4.
    EXPECT_EQ(collect_entry_heads(nullptr, 0, 3), (std::vector<std::uint64_t>{0, 0, 0}));
    EXPECT_EQ(collect_entry_heads(&rig.planner(), 3, 2)[1], rig.planner().entry_head(4));
}

}  // namespace year_planner_test
}  // namespace qz
