// The comparison pitch (dialog 78) and the opponent's squad list (dialog 476), over dialogs made
// here and a small world on the strip pitch (zone k is the strip x = 30k .. 30k + 21, y 0..17,
// and gives place kind k; the keeper spot gives kind 1). Country 3 has eight clubs; the current
// human manages club 0, whose next opponent is club 1.
//
// Own line-up: keeper 11 at the keeper spot, defender 12 (kind 3), midfielder 13 (kind 6).
// Opponent: keeper 31, forwards 32 at (310, 10) and 33 at (318, 14), midfielder 35 (kind 7).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qz_core/matches/marking.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_screens/host/decimals.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/squad/comparison.hpp"
#include "qz_screens/screens/squad/squad.hpp"
#include "support/dialog_builder.hpp"
#include "support/lineup_pitch.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace comparison_screen_test {

namespace cmp = screens::comparison;
using testkit::put_i16;
using testkit::put_text;
using testkit::put_u16;
using testkit::put_u8;

// Data for nation 3 starts at team record 10, so club 0 is record 10 and the opponent, club 1, is
// record 11. The tests index the world by these numbers directly, so a change of first_team must
// be carried into each teams[10] below.
constexpr std::uint8_t kComparisonNation = 3;
constexpr testkit::StatsCountry kComparisonCountry{.country = kComparisonNation, .first_team = 10, .clubs = 8,
                                                   .block_base = 20};
constexpr PitchPoint kDefenderSpot{95, 5};    // kind 3
constexpr PitchPoint kMidfieldSpot{185, 5};   // kind 6
constexpr PitchPoint kForwardOne{310, 10};    // kind 10
constexpr PitchPoint kForwardTwo{318, 14};    // kind 10
constexpr PitchPoint kOpponentMidfield{215, 5};  // kind 7

// Builds a control with just the three fields the tests depend on. The default rectangle of 60 by
// 16 serves controls whose place on the dialog plays no part in a check.
DialogControl comparison_control(rch::ControlKind::Payload payload, std::uint16_t id, rch::Rect rect = {0, 0, 60, 16}) {
    DialogControl c;
    c.kind.payload = std::move(payload);
    c.id = id;
    c.rect = rect;
    return c;
}

// Dialog 78 as the classic file has it: static tokens and bar charts, texts, the selector, the
// defender list, two checks, the squad button and OK.
DialogTemplate raw_dialog_78() {
    DialogTemplate d = testkit::DialogBuilder("Vergleich").build();
    // The 22 ids are two teams of eleven tokens. They enter as Static with the default 60 by 16
    // rectangle, so the patch test can tell that their kind and their size were both changed.
    for (std::uint16_t id = 5620; id <= 5641; ++id) d.controls.push_back(comparison_control(rch::ControlKind::Static{}, id));
    // The rectangle is 10 wide and 48 high: two bars of 5 pixels fit side by side, and 48 is the
    // tallest bar that the quantity tests expect.
    for (std::uint16_t id : cmp::kBarIds) d.controls.push_back(comparison_control(rch::ControlKind::Static{}, id, {500, 50, 510, 98}));
    for (auto ids : {std::span<const std::uint16_t>(cmp::kOwnQuantityIds), std::span<const std::uint16_t>(cmp::kOpponentQuantityIds),
                     std::span<const std::uint16_t>(cmp::kOwnStrengthIds), std::span<const std::uint16_t>(cmp::kOpponentStrengthIds)}) {
        for (std::uint16_t id : ids) d.controls.push_back(comparison_control(rch::ControlKind::Text{}, id));
    }
    // The order of the items is the value of the view: item 0 is the marking view and item 1 the
    // zone view, as sent by the ev::Item events below.
    rch::ControlKind::Options selector;
    selector.items = {rch::OptionItem{"Markierung", {0, 0, 60, 14}, {}}, rch::OptionItem{"Zonen", {0, 16, 60, 30}, {}}};
    d.controls.push_back(comparison_control(std::move(selector), cmp::kViewSelector, {520, 300, 600, 340}));
    d.controls.push_back(comparison_control(rch::ControlKind::Combo{}, cmp::kDefenderList, {520, 350, 620, 366}));
    d.controls.push_back(comparison_control(rch::ControlKind::Check{}, cmp::kCheckBit14, {520, 370, 620, 386}));
    d.controls.push_back(comparison_control(rch::ControlKind::Check{}, cmp::kCheckBit13, {520, 390, 620, 406}));
    d.controls.push_back(comparison_control(rch::ControlKind::Button{5, 5}, cmp::kSquadButton, {520, 410, 560, 430}));
    d.controls.push_back(comparison_control(rch::ControlKind::Button{1272, 1272}, 1, {570, 410, 610, 430}));
    return d;
}

// The list area is 100 pixels high with rows of 20. That gives the page size on which the scroll
// test depends, since six players then overflow it by one row.
DialogTemplate raw_dialog_476() {
    DialogTemplate d = testkit::DialogBuilder("Kader des Gegners").build();
    rch::ControlKind::List list;
    list.row_height = 20;
    d.controls.push_back(comparison_control(std::move(list), cmp::kSquadList, {20, 40, 400, 140}));  // 5 rows
    d.controls.push_back(comparison_control(rch::ControlKind::Button{1272, 1272}, 1, {300, 400, 340, 420}));
    // An id the list screen has no action for. The list test clicks it to show that a button other
    // than OK leaves the dialog open.
    d.controls.push_back(comparison_control(rch::ControlKind::Button{7, 7}, 4711, {350, 400, 390, 420}));
    return d;
}

const std::vector<std::uint16_t> kComparisonBar = {0, 32, 64};

// Both templates must be in the map before the patches run, because the patches change the stored
// dialogs in place. The rigs get the patched map, so screens under test see the added caption,
// zone box and bar.
rch::DialogMap comparison_dialogs() {
    rch::DialogMap map;
    map[cmp::kPitchDialog] = raw_dialog_78();
    map[cmp::kSquadDialog] = raw_dialog_476();
    cmp::patch_dialog_78(map, kComparisonBar);
    cmp::patch_dialog_476(map);
    return map;
}

std::shared_ptr<const BaseData> comparison_base() {
    auto base = std::make_shared<BaseData>();
    CountryData country;
    country.nation_id = kComparisonNation;
    base->data_files.countries[0] = std::move(country);
    base->rules.lineup = testkit::strip_pitch();
    base->rules.lineup.text_ids.resize(57);
    // Each entry is 9000 plus its own index, so a picture or text number in a result tells which
    // table entry was read. For example, 9052 in the token test comes from entry 52.
    for (std::uint16_t i = 0; i < 57; ++i) base->rules.lineup.text_ids[i] = static_cast<std::uint16_t>(9000 + i);
    CalendarTemplate c;
    // An all-zero calendar of full size: the rows exist and can be indexed, but they hold no
    // entries.
    c.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays, 0));
    c.first_row.assign(CalendarTemplate::kNations, 0);
    base->calendar = std::move(c);
    // Nation 4 has clubs in the data folder but no Team records in the world.
    CountryData far;
    far.nation_id = 4;
    ClubEntry club;
    club.name = "Basisclub";
    // One player each for position 1, 3 and 10. These three make up the whole squad, which is why
    // the opponent list built from the base data has three rows.
    for (std::uint8_t position : {1, 3, 10}) {
        BasePlayer p;
        p.first_text = "Basis" + std::to_string(position);
        p.main_position = position;
        club.players.push_back(p);
    }
    far.clubs.push_back(std::move(club));
    // The slot in the data files (1) differs from the nation number (4) on purpose of the lookup:
    // a match against nation 4 has to be resolved through nation_id, not by using the number as an
    // index.
    base->data_files.countries[1] = std::move(far);
    return base;
}

// Writes the player's own number at 412, the strength at 508 and the position at 509. The offsets
// are raw record positions, so they must stay in step with the record layout that the screens
// read.
void comparison_player(testkit::WorldBuilder& b, std::uint16_t id, std::uint8_t position, std::uint8_t strength) {
    put_i16(b.players[id], 412, static_cast<std::int16_t>(id));
    put_u8(b.players[id], 508, strength);
    put_u8(b.players[id], 509, position);
}

// The opponent (club 1) has a record with five starters and one substitute (36) and one more
// squad player (37); `with_match` gives club 0 its next match against club 1.
World comparison_world(bool with_match = true) {
    testkit::WorldBuilder b;
    // The country has to be set up before its teams are touched, because the lines below write
    // into the records that team() returns.
    kComparisonCountry.set_up(b);
    Team& own = kComparisonCountry.team(b, 0);
    put_text(own, 0, "Heimclub");
    if (with_match) {
        // The next match is stored as a pair: nation at 562 and club index within that nation at
        // 564. Without these two writes the screen finds no opponent. Other tests overwrite the
        // same pair with 4 and 0 to point at the club without a record.
        put_u8(own, 562, kComparisonNation);
        put_i16(own, 564, 1);
    }
    Team& other = kComparisonCountry.team(b, 1);
    put_text(other, 0, "Gastclub");
    const std::vector<std::uint16_t> squad = {31, 32, 33, 35, 36, 37};
    other.set_squad(squad);
    const PitchPoint places[] = {testkit::kPitchKeeperSpot, kForwardOne, kForwardTwo, kOpponentMidfield};
    const std::uint16_t starters[] = {31, 32, 33, 35};
    // Place i has its player number at 296 + 2i and its coordinates at 372 + 4i (x) and 374 + 4i
    // (y). Place 2, for example, puts 33 at 300, x 318 at 380 and y 14 at 382.
    for (std::size_t i = 0; i < 4; ++i) {
        put_u16(other, 296 + 2 * i, starters[i]);
        put_u16(other, 372 + 4 * i, static_cast<std::uint16_t>(places[i].x));
        put_u16(other, 374 + 4 * i, static_cast<std::uint16_t>(places[i].y));
    }
    for (std::size_t i = 4; i < 11; ++i) put_u16(other, 372 + 4 * i, 600);  // off every zone
    // 318 is 296 + 2 * 11, the first slot after the eleven places, so player 36 counts as a
    // substitute. Player 37 is in the squad but in no slot, which gives the list test its third
    // row colour.
    put_u16(other, 318, 36);
    comparison_player(b, 31, 1, 7);
    comparison_player(b, 32, 10, 8);
    comparison_player(b, 33, 10, 6);
    comparison_player(b, 35, 7, 5);
    comparison_player(b, 36, 2, 5);
    comparison_player(b, 37, 6, 4);
    for (std::uint16_t id : {11, 12, 13}) comparison_player(b, id, 1, 5);
    return b.world();
}

// Builds the own side as the overview holds it. The squad, its values and its contracts are
// parallel vectors, so index k must mean the same player in each. The line-up places hold these
// squad indices, while person_link leads to the player number in the world: index 1 is player 12.
ClubOverview own_comparison_overview() {
    ClubOverview o;
    const std::uint8_t classes[] = {1, 3, 6};
    for (std::uint16_t k = 0; k < 3; ++k) {
        SquadEntry e;
        e.name = "Spieler" + std::to_string(k);
        e.other_name = "Max";
        e.position_class = classes[k];
        o.squad.push_back(e);
        o.squad_values.push_back(lineup::kDefaultValues);
        PlayerContractView c;
        c.person_link = static_cast<std::uint16_t>(11 + k);
        o.squad_contracts.push_back(c);
    }
    o.lineup.places[0] = 0;
    o.lineup.places[1] = 1;
    o.lineup.places[2] = 2;
    // The fill comes first and the three real spots after it; the other way round it would wipe
    // them. Places 3 to 10 stay at (600, 600), off the strips, and count as empty.
    o.lineup.coordinates.fill(PitchPoint{600, 600});
    o.lineup.coordinates[0] = testkit::kPitchKeeperSpot;
    o.lineup.coordinates[1] = kDefenderSpot;
    o.lineup.coordinates[2] = kMidfieldSpot;
    return o;
}

// The transition expected when a screen asks for another dialog, so that a test can compare the
// dialog number and its arguments in one step.
Transition comparison_opens(std::uint16_t dialog, DialogArgs args) {
    return transition::Open{CycleRequest{dialog, std::move(args)}};
}

// Holds one screen with the game, the shared state and the view it works on. The constructor fills
// the state but does not open the screen, so a test can first change the world or the overview and
// then call open(). Events go straight to the screen, without the widgets handling them before.
struct ComparisonRig {
    Game game;
    SharedState state;
    cmp::ComparisonScreen screen;
    View view;

    explicit ComparisonRig(bool with_match = true, bool with_world = true)
        : game({}, comparison_dialogs(), comparison_base(),
               {{4241, "%s gegen %s"}, {1091, "kein Libero"}}, {}) {
        if (with_world) state.world = comparison_world(with_match);
        GameState g;
        HumanManager human;
        human.has_club = 1;
        g.humans.push_back(human);
        g.season_year = 2001;
        // The key {0, 0} is the one own() looks up. The season and the human manager are filled in
        // the same state, and has_club marks that the manager has a club to show.
        g.club_overviews[ClubKey{0, 0}] = own_comparison_overview();
        state.game = std::move(g);
        view = View::make(dialog(), cmp::kPitchDialog);
    }
    const DialogTemplate& dialog() const { return *game.dialog(cmp::kPitchDialog); }
    ScreenContext context() { return ScreenContext{game, dialog(), state}; }
    void open() {
        auto c = context();
        screen.open(c, view, args::Plain{});
    }
    Transition send(const UiEvent& e) {
        auto c = context();
        return screen.event(c, view, e, false);
    }
    // value() throws if the dialog has no such control, so a wrong id stops the test instead of
    // reading another control's state.
    std::size_t index_of(std::uint16_t id) const { return screen::control_index(dialog(), id).value(); }
    // at() throws once the overview map has been cleared, so a test that removes the overview must
    // not call this afterwards.
    ClubOverview& own() { return state.game->club_overviews.at(ClubKey{0, 0}); }
    const Team& own_record() const { return state.world->teams[10]; }
    // Joins two record bytes with the low byte first and casts to signed, so bytes 12 and 0 give
    // 12 and bytes 255 and 255 give -1.
    std::int16_t record_i16(std::size_t at) const {
        return static_cast<std::int16_t>(own_record().bytes[at] | own_record().bytes[at + 1] << 8);
    }
    // Drags the own token of place `place` by (dx, dy).
    Transition drag(std::size_t place, std::int16_t dx, std::int16_t dy) {
        // The tokens of a side have consecutive ids, so the place number is added to the first id.
        // The offsets are in screen pixels, not in pitch coordinates.
        const auto i = index_of(static_cast<std::uint16_t>(cmp::kOwnTokens + place));
        return send(ev::Drop{element::Control{i}, std::nullopt, 0, 0, dx, dy});
    }
    const widget::Tip& tip(std::uint16_t id) const { return *view.states[index_of(id)].as<widget::Tip>(); }
    bool hidden(std::uint16_t id) const { return view.states[index_of(id)].hidden; }
    const std::string& text(std::uint16_t id) const { return view.control_text(index_of(id)); }
};

TEST(ComparisonPatch, TurnsTokensAndBarsAndAddsCaptionZoneBoxAndBar) {
    const rch::DialogMap map = comparison_dialogs();
    const DialogTemplate& d = map.at(cmp::kPitchDialog);
    EXPECT_EQ(d.controls.front().id, cmp::kCaptionId);
    EXPECT_TRUE(std::holds_alternative<rch::ControlKind::Text>(d.controls.front().kind.payload));
    EXPECT_EQ(d.controls.back().id, screens::hub::kNavigationBarId);
    EXPECT_FALSE(screen::control_index(d, 1).has_value());  // OK removed
    // The token grows from 60 by 16 to 99 by 24. The geometry below relies on that size: half of
    // it, 49 and 12, leads from a token's corner to its centre.
    const DialogControl& token = d.controls[*screen::control_index(d, 5641)];
    EXPECT_TRUE(std::holds_alternative<rch::ControlKind::Tip>(token.kind.payload));
    EXPECT_EQ(token.rect, (rch::Rect{0, 0, 99, 24}));
    // The zone box sits directly before the navigation bar, which is last. Code that appends
    // further controls would shift both of these positions.
    const DialogControl& box = d.controls[d.controls.size() - 2];
    EXPECT_EQ(box.id, cmp::kZoneBoxId);
    EXPECT_TRUE(std::holds_alternative<rch::ControlKind::Tip>(box.kind.payload));
    for (std::uint16_t id : cmp::kBarIds) {
        EXPECT_TRUE(std::holds_alternative<rch::ControlKind::Paint>(d.controls[*screen::control_index(d, id)].kind.payload));
    }
    const DialogTemplate& list = map.at(cmp::kSquadDialog);
    EXPECT_EQ(list.controls.front().id, cmp::kListCaptionId);
    EXPECT_TRUE(screen::control_index(list, 1).has_value());  // OK stays
}

TEST(ComparisonGeometry, HalfOffsetFloorsAlsoBelowZero) {
    // The expected values equal y minus y / 8 rounded down. For 8 that is 8 - 1 = 7, and for -9 it
    // is -9 + 2 = -7. Rounding towards zero would give -1 instead of 0 for y = -1.
    const std::pair<std::int16_t, std::int32_t> cases[] = {{0, 0}, {7, 7}, {8, 7}, {16, 14}, {-1, 0}, {-8, -7}, {-9, -7}};
    for (const auto& [y, d] : cases) EXPECT_EQ(cmp::half_offset(y), d) << y;
    // The own half adds 14 to x and 234 to the half offset of y: 95 + 14 = 109, and 5 + 234 = 239.
    EXPECT_EQ(cmp::own_half_point({95, 5}), (std::pair<std::int32_t, std::int32_t>{109, 239}));
    // The opponent's side is mirrored, so larger coordinates move the token left and up: 410 - 310
    // = 100, and the half offset of 10 is 9, giving 220 - 9 = 211.
    EXPECT_EQ(cmp::opponent_half_point({310, 10}), (std::pair<std::int32_t, std::int32_t>{100, 211}));
    // On the full pitch y is stretched by 5 / 3 and moved down by 63. The division drops the
    // fraction towards zero, so -20 / 3 counts as -6 and the result is 63 - 6 = 57.
    EXPECT_EQ(cmp::full_pitch_point({95, -4}), (std::pair<std::int32_t, std::int32_t>{109, 57}));  // 5 * -4 / 3 = -6
    // The zone box is cut to the pitch area.
    EXPECT_EQ(cmp::zone_box({0, 200}, ZoneExtents{100, 32, 69, 200}.word()), (cmp::ZoneBox{14, 376, 132, 440}));
}

TEST(ComparisonGeometry, ResizedZoneKeepsItsLimitsAndNeverWraps) {
    // The smallest extents for an ordinary place. A handle pulled too far inwards comes back to
    // these values.
    const std::uint32_t normal = ZoneExtents{69, 32, 69, 32}.word();
    struct Case {
        const char* name;
        PitchPoint at;
        std::size_t handle;
        std::int32_t px, py;
        ZoneExtents expected;
    };
    // For the defender at (95, 5) the token centre is (158, 83). The left extent is the centre
    // minus the pointer: 158 - 50 = 108 is kept, 158 - 90 = 68 is raised to 69, and 158 + 100 =
    // 258 is held at 160. A handle changes just the sides it belongs to, so handle 7 moves right
    // and bottom together.
    const Case cases[] = {
        {"left handle far left", kDefenderSpot, 3, -100, 200, {160, 32, 69, 32}},
        {"left handle a little left", kDefenderSpot, 3, 50, 200, {108, 32, 69, 32}},
        {"left handle not past x - 16", kDefenderSpot, 3, 90, 200, {69, 32, 69, 32}},
        {"top handle far up", {95, 200}, 1, 100, -500, {69, 240, 69, 32}},
        {"bottom-right far out", {95, 5}, 7, 900, 900, {69, 32, 160, 228}},  // the bottom held to m + 279
        // The token centre (549) lies right of the pitch area's end (495): the right extent
        // would be -54 and is stored as 0, not as 202.
        {"centre outside the pitch", {500, 5}, 1, 100, 60, {69, 32, 0, 32}},
    };
    for (const Case& c : cases) {
        // The extents are packed as bytes in one word. A negative extent would therefore wrap, -54
        // becoming 256 - 54 = 202, which is why the last case expects 0.
        EXPECT_EQ(ZoneExtents::of(cmp::resized_zone(c.at, normal, c.handle, c.px, c.py)), c.expected) << c.name;
    }
}

TEST(ComparisonQuantities, WithoutARecordShowZeroAndBarsOfOne) {
    ClubOverview empty;
    // A null team stands for a club without a record. The values read from the record then show 0,
    // but a bar keeps a height of 1 so that it can still be seen.
    const auto q = cmp::quantities(empty, nullptr, 0);
    EXPECT_EQ(q[0], (cmp::Quantity{"0", 1}));
    EXPECT_EQ(q[1], (cmp::Quantity{"0", 1}));
    EXPECT_EQ(q[2], (cmp::Quantity{"50", 24}));  // the average of an empty squad
    EXPECT_EQ(q[4], (cmp::Quantity{"0.0", 1}));
    EXPECT_EQ(q[5], (cmp::Quantity{"0", 1}));
    Team team;
    // Record values have a full scale of 200 for a bar of 48 pixels. The value 200 prints as 20
    // with the full bar.
    put_u8(team, 164, 200);
    put_u16(team, 150, 95);
    const auto r = cmp::quantities(empty, &team, 155);
    EXPECT_EQ(r[1], (cmp::Quantity{"20", 48}));
    // The third argument is given in tenths, so 155 prints as 15.5, and its bar is 155 * 48 / 200
    // = 37.2, cut to 37.
    EXPECT_EQ(r[4], (cmp::Quantity{"15.5", 37}));
    // The text and the bar are both taken from the stored 95: the text drops the remainder and
    // shows 9, while the bar is 95 * 48 / 200 = 22.8, cut to 22. Working from the printed 9 would
    // give 21.
    EXPECT_EQ(r[5], (cmp::Quantity{"9", 22}));
}

TEST(ComparisonScreen, OpensWithBothSidesAndTheDefenderList) {
    ComparisonRig rig;
    // Set before open(), because opening is what brings stored zones into range. The zeros are
    // below the minimum and the 200s above the maximum, so both ends are tested with one word.
    rig.own().words_416[1] = ZoneExtents{0, 0, 200, 200}.word();
    // The variant holds a player number, not a list row: 12 is the defender, who stands in row 1
    // after the entry for no one.
    rig.own().formation_variant = 12;
    rig.open();
    EXPECT_EQ(rig.text(cmp::kCaptionId), "Heimclub gegen Gastclub");
    EXPECT_EQ(ZoneExtents::of(rig.own().words_416[1]), (ZoneExtents{69, 32, 125, 125}));  // normalised
    // Zone words are four bytes each from 416 on, so place 1 starts at 420 with its left extent.
    EXPECT_EQ(rig.own_record().bytes[420], 69);                                            // and written
    // The keeper's place has a smaller minimum on the left, 49 instead of the 69 of the other
    // place checked here.
    EXPECT_EQ(rig.own_record().bytes[416], 49);
    const auto* combo = rig.view.states[rig.index_of(cmp::kDefenderList)].as<widget::Combo>();
    ASSERT_NE(combo, nullptr);
    // The keeper and the midfielder are in the line-up too, but the list offers just the defender,
    // after a first row that means none.
    EXPECT_EQ(combo->items, (std::vector<std::string>{"kein Libero", "Spieler1, M."}));
    EXPECT_EQ(combo->selected, std::optional<std::size_t>(1));
    EXPECT_FALSE(rig.hidden(cmp::kOpponentTokens + 1));
    EXPECT_EQ(rig.tip(cmp::kOwnTokens + 1).content->placement, (std::pair<float, float>{109, 239}));
    EXPECT_EQ(rig.tip(cmp::kOpponentTokens + 1).content->placement, (std::pair<float, float>{100, 211}));
    const auto* bars = rig.view.states[rig.index_of(cmp::kBarIds[0])].as<widget::Paint>();
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->fills.size(), 2u);
    EXPECT_EQ(bars->fills[0].x, 0);
    EXPECT_EQ(bars->fills[0].colour, (Rgba4{200, 0, 0, 255}));
    // The own bar starts at 0 and the opponent's at 5, each in its own half of the 10 pixels of
    // the control.
    EXPECT_EQ(bars->fills[1].x, 5);
    EXPECT_EQ(bars->fills[1].colour, (Rgba4{0, 0, 200, 255}));
    // Disabled controls are recorded by the event they would send, so the button is looked up by
    // its click and not by its id.
    const auto key = [&](std::uint16_t id) { return TargetKey{ev::Click{rig.index_of(id)}}; };
    const auto& off = rig.view.disabled;
    EXPECT_EQ(std::find(off.begin(), off.end(), key(cmp::kSquadButton)), off.end());
}

TEST(ComparisonScreen, ThePitchVariantOfTheOfficeShowsTheFrozenStrengths) {
    // Frozen strengths count only while the manager works in the pitch variant (429).
    for (const std::uint8_t variant : {0, 1}) {
        // A new rig for each variant keeps the texts of the first opening out of the second check.
        ComparisonRig rig;
        // Strengths are kept in tenths: 123 is shown as 12.3 and 89 as 8.9. The numbers are chosen
        // so that a mix-up of the four parts would show.
        rig.own().cached_strength = TeamStrength{123, 45, 67, 89};
        rig.state.game->humans[0].office_alt = variant;
        rig.open();
        if (variant == 1) {
            EXPECT_EQ(rig.text(cmp::kOwnStrengthIds[0]), "12.3");
            EXPECT_EQ(rig.text(cmp::kOwnStrengthIds[3]), "8.9");
        } else {
            const ClubOverview& o = rig.own();
            // The expected text is worked out from the same overview the screen reads, so the
            // check holds even if the strength formula changes.
            const TeamStrength live =
                lineup::team_strength(rig.game.base()->rules.lineup, o.lineup, o.squad, o.squad_values);
            EXPECT_EQ(rig.text(cmp::kOwnStrengthIds[0]), decimals::tenths_text(live.keeper));
        }
    }
}

TEST(ComparisonScreen, AnOpponentWithoutATeamRecordComesFromTheBaseData) {
    ComparisonRig rig;
    Team& own = rig.state.world->teams[10];
    // Points the next match at club 0 of nation 4, which exists in the base data alone.
    put_u8(own, 562, 4);
    put_i16(own, 564, 0);
    // The table of first teams has two bytes per nation from 952 on, so nation 4 is at 960. The
    // value -1 says that the nation has no team records and sends the screen to the base data.
    put_i16(rig.state.world->countries, 952 + 2 * 4, -1);  // no first team: no records
    rig.open();
    EXPECT_EQ(rig.text(cmp::kCaptionId), "Heimclub gegen Basisclub");
    for (std::size_t k = 0; k < 6; ++k) {
        const std::string expected = k == 2 || k == 3 ? "50" : k == 4 ? "0.0" : "0";
        EXPECT_EQ(rig.text(cmp::kOpponentQuantityIds[k]), expected) << k;
        const auto* bars = rig.view.states[rig.index_of(cmp::kBarIds[k])].as<widget::Paint>();
        ASSERT_EQ(bars->fills.size(), 2u);
        // Entries 2 and 3 are left out because their value of 50 gives a taller bar. For the rest
        // the opponent's fill, the second of the two, has the minimum height.
        if (k != 2 && k != 3) { EXPECT_EQ(bars->fills[1].height, 1) << k; }
    }
    EXPECT_FALSE(rig.hidden(cmp::kOpponentTokens));
    const auto& off = rig.view.disabled;
    EXPECT_EQ(std::find(off.begin(), off.end(), TargetKey{ev::Click{rig.index_of(cmp::kSquadButton)}}), off.end());
}

TEST(ComparisonScreen, WithoutAnOpponentTheOtherSideStaysEmpty) {
    // No next match is stored, so the caption falls back to the dialog title followed by the own
    // club's name.
    ComparisonRig rig(false);
    rig.open();
    EXPECT_EQ(rig.text(cmp::kCaptionId), "Vergleich Heimclub");
    for (std::uint16_t id : cmp::kOpponentStrengthIds) EXPECT_EQ(rig.text(id), "0.0");
    EXPECT_TRUE(rig.hidden(cmp::kOpponentTokens + 1));
    EXPECT_TRUE(rig.view.lines.empty());
    const auto& off = rig.view.disabled;
    EXPECT_NE(std::find(off.begin(), off.end(), TargetKey{ev::Click{rig.index_of(cmp::kSquadButton)}}), off.end());
}

TEST(ComparisonScreen, DroppingTokensMakesAndRemovesPairsInTheTeamRecord) {
    ComparisonRig rig;
    rig.open();
    // Onto forward 33's token, which also overlaps forward 32's by more than 1172: the lower
    // place (1, player 32) wins although the overlap with place 2 is larger.
    EXPECT_EQ(rig.drag(1, -3, -31), Transition{transition::Stay{}});
    EXPECT_EQ(rig.own().marking_words[0], 12);
    // The marked player's word lies ten after the marker's, so words 0 and 10 form one pair. In
    // the record the same gap is 20 bytes, from 332 to 352.
    EXPECT_EQ(rig.own().marking_words[10], 32);
    EXPECT_EQ(rig.record_i16(332), 12);
    EXPECT_EQ(rig.record_i16(352), 32);
    ASSERT_EQ(rig.view.lines.size(), 1u);
    // The line runs from the middle of the own token's top edge, (109 + 49, 239), to the middle of
    // the bottom edge of the opponent's token, (100 + 49, 211 + 24).
    EXPECT_EQ(rig.view.lines[0].x0, 158);
    EXPECT_EQ(rig.view.lines[0].y0, 239);
    EXPECT_EQ(rig.view.lines[0].x1, 149);
    EXPECT_EQ(rig.view.lines[0].y1, 235);

    struct Case {
        const char* name;
        std::int16_t dx, dy;
        std::int16_t marked;  // 0: the pair is gone
    };
    const Case cases[] = {
        {"onto the opposing keeper", 117, -208, 0},
        {"onto a forward again", -3, -31, 32},
        {"onto a midfielder", 100, -23, 0},
        {"onto a forward again", -3, -31, 32},
        {"a plain drop in place", 0, 0, 0},
    };
    // The cases share one rig and depend on their order: those that remove a pair need the one
    // that the case before has made. The offsets count from the token's home spot each time, as a
    // drop does not move the token on the pitch.
    for (const Case& c : cases) {
        rig.drag(1, c.dx, c.dy);
        EXPECT_EQ(rig.record_i16(332), c.marked == 0 ? 0 : 12) << c.name;
        EXPECT_EQ(rig.record_i16(352), c.marked) << c.name;
        EXPECT_EQ(rig.view.lines.size(), c.marked == 0 ? 0u : 1u) << c.name;
    }
    EXPECT_EQ(rig.screen.selected_place(), 1u);
    // A drop on the keeper's own token leaves the earlier selection as it was, although the same
    // drop from place 1 would have changed the pairs.
    rig.drag(0, 117, -208);  // the keeper marks nobody and is never selected
    EXPECT_EQ(rig.screen.selected_place(), 1u);
    // A drop without movement works as a selection, here of the midfielder.
    rig.drag(2, 0, 0);
    EXPECT_EQ(rig.screen.selected_place(), 2u);
}

TEST(ComparisonScreen, ZoneViewHidesTheOpponentAndShadesTheOtherZones) {
    ComparisonRig rig;
    rig.open();
    // A pair is made first, so that the later checks show the line really disappearing and coming
    // back.
    rig.drag(1, -3, -31);
    ASSERT_EQ(rig.view.lines.size(), 1u);
    rig.send(ev::Item{rig.index_of(cmp::kViewSelector), 1});
    EXPECT_EQ(rig.screen.view_mode(), 1u);
    for (std::uint16_t j = 0; j < 11; ++j) EXPECT_TRUE(rig.hidden(cmp::kOpponentTokens + j)) << j;
    EXPECT_TRUE(rig.view.lines.empty());
    // Eleven places less the selected one. Empty places are shaded too, so the number does not
    // depend on how many players are set.
    EXPECT_EQ(rig.view.shades.size(), 10u);  // every own place but the selected one
    for (const ShadeRect& s : rig.view.shades) EXPECT_EQ(s.strength, 48);
    // Shades follow the order of the places with the selected one left out. Place 0 is therefore
    // still shade 0, but places after the selection move down by one.
    const cmp::ZoneBox keeper = cmp::zone_box(testkit::kPitchKeeperSpot, rig.own().words_416[0]);
    EXPECT_EQ(rig.view.shades[0].x, keeper.left);
    EXPECT_EQ(rig.view.shades[0].width, keeper.right - keeper.left);
    EXPECT_FALSE(rig.hidden(cmp::kZoneBoxId));
    const auto& box = rig.tip(cmp::kZoneBoxId).content;
    ASSERT_TRUE(box && box->mark);
    const cmp::ZoneBox selected = cmp::zone_box(kDefenderSpot, rig.own().words_416[1]);
    EXPECT_EQ(*box->mark, (RectF{float(selected.left), float(selected.top), float(selected.right), float(selected.bottom)}));
    // The zone view uses the full pitch, so the same defender now stands at y = 63 + 25 / 3 = 63 +
    // 8 = 71 instead of 239.
    EXPECT_EQ(rig.tip(cmp::kOwnTokens + 1).content->placement, (std::pair<float, float>{109, 71}));

    // The left handle (3) dragged far to the left stores 160 in the record.
    const auto box_index = rig.index_of(cmp::kZoneBoxId);
    // The handle travels as the row number of the zone box. A pull of 200 pixels to the left goes
    // beyond the limit, so the stored extent stops at 160.
    rig.send(ev::Drop{element::Row{box_index, 3}, std::nullopt, 100, 80, -200, 0});
    EXPECT_EQ(ZoneExtents::of(rig.own().words_416[1]).left, 160);
    EXPECT_EQ(rig.own_record().bytes[420], 160);

    rig.send(ev::Item{rig.index_of(cmp::kViewSelector), 0});
    EXPECT_TRUE(rig.hidden(cmp::kZoneBoxId));
    EXPECT_TRUE(rig.view.shades.empty());
    // Switching views hides the line but keeps the pair, so the line can be drawn again from the
    // stored marking words.
    EXPECT_EQ(rig.view.lines.size(), 1u);
}

TEST(ComparisonScreen, DefenderChecksAndRightClicks) {
    ComparisonRig rig;
    rig.open();
    const auto combo = rig.index_of(cmp::kDefenderList);
    auto* state = rig.view.states[combo].as<widget::Combo>();
    // The event goes directly to the screen, so the test sets the selection that the widget would
    // otherwise have made.
    state->selected = 1;
    rig.send(ev::Row{combo, 1});
    // Row 1 is translated into player number 12 through the contract's person_link, then kept in
    // the overview and in byte 460 of the team record.
    EXPECT_EQ(rig.own().formation_variant, 12);
    EXPECT_EQ(rig.own_record().bytes[460], 12);
    EXPECT_TRUE(rig.view.lines_on_top);
    state->selected = 0;
    rig.send(ev::Row{combo, 0});
    EXPECT_EQ(rig.own().formation_variant, 0);
    EXPECT_EQ(rig.own_record().bytes[460], 0);

    // The checks reach the formation code when the bar leaves the screen.
    rig.view.states[rig.index_of(cmp::kCheckBit14)].as<widget::Check>()->checked = true;
    const Transition left = rig.send(ev::Item{rig.index_of(screens::hub::kNavigationBarId), 2});
    EXPECT_TRUE(std::holds_alternative<transition::Close>(left));
    // Byte 179 is the high byte of the word at 178, so bit 14 of that word is 0x40 here and bit 13
    // is 0x20. The mask 0x60 looks at both checks and shows that the other one stayed clear.
    EXPECT_EQ(rig.own_record().bytes[179] & 0x60, 0x40);

    const Transition own = rig.send(ev::SecondaryClick{element::Control{rig.index_of(cmp::kOwnTokens + 2)}});
    // An own player is opened by squad index, and the indices of the placed players are stored
    // beside it in the shared state.
    EXPECT_EQ(own, comparison_opens(399, args::PersonRef{2}));
    EXPECT_EQ(rig.state.player_refs, (std::vector<std::uint64_t>{0, 1, 2}));
    const Transition other = rig.send(ev::SecondaryClick{element::Control{rig.index_of(cmp::kOpponentTokens + 3)}});
    // An opponent is opened by player number instead, as this side comes from the world. The
    // stored list holds the placed starters and leaves out 36 and 37.
    EXPECT_EQ(other, comparison_opens(399, args::Number{35}));
    EXPECT_EQ(rig.state.player_numbers, (std::vector<std::uint16_t>{31, 32, 33, 35}));
    // Place 5 holds no player, so the right click has nothing to open.
    EXPECT_EQ(rig.send(ev::SecondaryClick{element::Control{rig.index_of(cmp::kOwnTokens + 5)}}),
              Transition{transition::Stay{}});
    EXPECT_EQ(rig.send(ev::Click{rig.index_of(cmp::kSquadButton)}),
              comparison_opens(476, args::Plain{}));
}

TEST(ComparisonScreen, TokensCarryThePlayerCardOrThePlaceName) {
    ComparisonRig rig;
    // Set before open(), which builds the token contents. The defender keeps his strength visible
    // and serves as the counter-check.
    rig.state.world->players[13].set_bits_593(0x40);  // the midfielder's strength is not known
    rig.own().duty_lists[1] = {1};                     // duty 1: the defender
    rig.open();
    const TipContent& defender = *rig.tip(cmp::kOwnTokens + 1).content;
    EXPECT_EQ(defender.title, "Spieler1, M.");
    EXPECT_TRUE(defender.card);
    EXPECT_EQ(rig.tip(cmp::kOwnTokens + 2).content->sub_text, "0.1");
    EXPECT_NE(rig.tip(cmp::kOwnTokens + 1).content->sub_text, "0.1");
    // Own tokens show their duty (group 1's picture); the opponent's tokens show none, as the
    // duty lists are the own club's.
    EXPECT_EQ(defender.extra_icon, std::optional<std::uint16_t>(9052));
    for (std::uint16_t j = 0; j < 4; ++j) EXPECT_FALSE(rig.tip(cmp::kOpponentTokens + j).content->extra_icon) << j;
    const TipContent& empty = *rig.tip(cmp::kOwnTokens + 5).content;
    EXPECT_FALSE(empty.card);
    EXPECT_TRUE(empty.icons.empty());
    // 600 has a half offset of 600 - 75 = 525, which gives 234 + 525 = 759 for y and 600 + 14 =
    // 614 for x.
    EXPECT_EQ(empty.placement, (std::pair<float, float>{614, 759}));  // (600, 600) on the own half
}

TEST(ComparisonScreen, ChecksReachTheCodeWhenADialogOfTheBarReturnsDone) {
    ComparisonRig rig;
    rig.open();
    rig.view.states[rig.index_of(cmp::kCheckBit13)].as<widget::Check>()->checked = true;
    // Continue without plan entries asks the question pop-up first.
    rig.own().training_week[0].fill(11);  // no training on any day
    const Transition asked = rig.send(ev::Item{rig.index_of(screens::hub::kNavigationBarId), 18});
    ASSERT_TRUE(std::holds_alternative<transition::Open>(asked));
    auto c = rig.context();
    // Cancelling the question keeps the screen open, so the ticked check must not reach the record
    // yet, as the next line proves.
    EXPECT_EQ(rig.screen.returned(c, rig.view, answer::Cancel{}), Transition{transition::Stay{}});
    EXPECT_EQ(rig.own_record().bytes[179] & 0x60, 0);
    // The bar entry is sent again so that the following Done answers a dialog opened from the bar.
    // That is the case in which the checks are written and the screen closes.
    rig.send(ev::Item{rig.index_of(screens::hub::kNavigationBarId), 18});
    EXPECT_EQ(rig.screen.returned(c, rig.view, answer::Done{}), Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(rig.own_record().bytes[179] & 0x60, 0x20);
    // A plain return (not opened from the bar) stays.
    EXPECT_EQ(rig.screen.returned(c, rig.view, answer::Done{}), Transition{transition::Stay{}});
}

TEST(ComparisonScreen, WithoutAClubOverviewOnlyTheFrameIsFilled) {
    ComparisonRig rig;
    // From here on own() would throw. The screen itself must cope with the absent overview: it
    // leaves the caption empty and ignores a click on a token.
    rig.state.game->club_overviews.clear();
    rig.open();
    EXPECT_EQ(rig.text(cmp::kCaptionId), "");
    EXPECT_EQ(rig.send(ev::ControlClick{rig.index_of(cmp::kOwnTokens + 1)}), Transition{transition::Stay{}});
}

// Reuses the pitch rig for its game and state but never opens the pitch screen. The list therefore
// has to find the opponent from the shared state, and it works on a view of its own.
struct ComparisonListRig {
    ComparisonRig pitch;
    cmp::ComparisonListScreen screen;
    View view;
    ComparisonListRig() { view = View::make(dialog(), cmp::kSquadDialog); }
    const DialogTemplate& dialog() const { return *pitch.game.dialog(cmp::kSquadDialog); }
    void open() {
        ScreenContext c{pitch.game, dialog(), pitch.state};
        screen.open(c, view, args::Plain{});
    }
    widget::List& list() { return *view.states[*screen::control_index(dialog(), cmp::kSquadList)].as<widget::List>(); }
};

TEST(ComparisonList, RowsColouredByRoleAndScrolledToTheLastFullPage) {
    ComparisonListRig rig;
    // A scroll position left over from before, past the last full page. Opening must pull it back
    // to 6 - 5 = 1, or empty rows would show at the end.
    rig.list().first_row = 4;
    rig.open();
    EXPECT_EQ(rig.view.control_text(0), "Kader des Gegners Gastclub");
    auto& list = rig.list();
    ASSERT_EQ(list.items.size(), 6u);
    EXPECT_EQ(list.first_row, 1u);  // 6 rows, 5 visible
    EXPECT_FALSE(list.selected.has_value());
    // Black marks the four starters, the blue row is the substitute 36, and the green row is 37,
    // who is in no slot of the line-up.
    const std::vector<std::optional<Rgb>> colours = {Rgb{0, 0, 0}, Rgb{0, 0, 0}, Rgb{0, 0, 0}, Rgb{0, 0, 0},
                                                     Rgb{10, 10, 250}, Rgb{69, 147, 11}};
    EXPECT_EQ(list.row_colours, colours);
    // Ten cells: the condition (ninth) is left out.
    EXPECT_EQ(std::count(list.items[0].begin(), list.items[0].end(), '\t'), 9);
    ScreenContext c{rig.pitch.game, rig.dialog(), rig.pitch.state};
    EXPECT_EQ(rig.screen.event(c, rig.view, ev::Click{*screen::control_index(rig.dialog(), 1)}, false),
              Transition{transition::Close{answer::Done{}}});
    EXPECT_EQ(rig.screen.event(c, rig.view, ev::Click{*screen::control_index(rig.dialog(), 4711)}, false),
              Transition{transition::Stay{}});
}

TEST(ComparisonList, AnOpponentWithoutATeamRecordIsTitledByItsBaseDataName) {
    ComparisonListRig rig;
    Team& own = rig.pitch.state.world->teams[10];
    put_u8(own, 562, 4);
    put_i16(own, 564, 0);
    put_i16(rig.pitch.state.world->countries, 952 + 2 * 4, -1);  // no first team: no records
    rig.open();
    EXPECT_EQ(rig.view.control_text(0), "Kader des Gegners Basisclub");
    EXPECT_EQ(rig.list().items.size(), 3u);
}

TEST(ComparisonList, WithoutAnOpponentKeepsTheClassicList) {
    ComparisonListRig rig;
    // The world is replaced before open() by one without a next match. The list then keeps the
    // items it had, so the marker text set below must survive.
    rig.pitch.state.world = comparison_world(false);
    rig.list().items = {"classic"};
    rig.open();
    EXPECT_EQ(rig.view.control_text(0), "");
    EXPECT_EQ(rig.list().items, (std::vector<std::string>{"classic"}));
}

TEST(SquadRowCells, StandardCellsOfAnOverviewRow) {
    ComparisonRig rig;
    ClubOverview o = own_comparison_overview();
    o.squad[1].word_510 = 0;
    o.squad[1].strength = 7;
    o.squad[1].birth_date = Date{1980, 7, 2};
    // Shortening the two vectors by different amounts separates the cases: index 1 has a contract
    // but no values, and index 2 has neither.
    o.squad_contracts.resize(2);  // position 2 has no contract row
    o.squad_values.resize(1);     // positions 1 and 2 count the default summary
    auto c = rig.context();
    const Date today{2001, 7, 1};
    const auto cells = screens::squad::overview_row_cells(c, o, 1, today);
    ASSERT_EQ(cells.size(), 11u);
    EXPECT_EQ(cells[0], "Spieler1, M.");
    EXPECT_EQ(cells[2], " ");
    EXPECT_EQ(cells[3], "7");
    // The birthday is 2 July and today is 1 July, so 2001 - 1980 = 21 must be lowered by one.
    EXPECT_EQ(cells[6], "20");  // one day short of 21
    EXPECT_EQ(cells[8], "100");
    EXPECT_EQ(cells[9], "50");
    EXPECT_EQ(cells[10], "50");
    // A hidden strength shows "?" for a player of the world.
    rig.state.world->players[12].set_bits_593(0x40);
    EXPECT_EQ(screens::squad::overview_row_cells(c, o, 1, today)[3], "?");
    EXPECT_EQ(screens::squad::overview_row_cells(c, o, 2, today)[3], "0");  // no contract row: player 0
}

}  // namespace comparison_screen_test
}  // namespace qz
