// The stadium overview 464 and the stadium pictures 249/510, served by the screens of the real
// registry, over a dialog made here and a small world: country 3 (base-data country 0) with four
// clubs from team 10; the current human manages club 1 (team 11), whose stadium block holds three
// records.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "qz_core/finances/stadium.hpp"
#include "qz_core/finances/stadium_works.hpp"
#include "qz_files/fatal.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/stadium.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "support/dialog_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace stadium_screen_test {

namespace st = screens::stadium;
using testkit::put_i32;
using testkit::put_u16;

// Teams 10 to 13 are clubs 0 to 3 of world country 3. The human manages club 1, so kStadiumTeam
// has to stay first_team + 1 = 11; stored() names the same club as country 3, club 1.
constexpr testkit::StatsCountry kStadiumCountry{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20};
constexpr std::size_t kStadiumTeam = 11;
// Nineteen positions, 33 apart. The same list feeds the dialog patch and the navigation_bar rules,
// so change both by changing it here.
const std::vector<std::uint16_t> kStadiumBar = {0,   33,  66,  99,  132, 165, 198, 231, 264, 297,
                                                330, 363, 396, 429, 462, 495, 528, 561, 594};

// Builds the three dialogs with their plain controls and patches them last, so the tests see what
// the screens expect, the navigation bar included. Many rectangles overlap, which does not matter
// because the tests find controls by id.
rch::DialogMap stadium_dialogs() {
    testkit::DialogBuilder b("Stadion");
    b.button(1, 1272);
    for (std::uint16_t id = 5846; id <= 5851; ++id) b.control(rch::ControlKind::Text{}, {0, 0, 40, 10}, id);
    for (std::uint16_t id : {5927, 5923, 5922}) b.control(rch::ControlKind::Text{}, {0, 0, 40, 10}, id);
    b.control(rch::ControlKind::Text{}, {0, 0, 40, 10}, st::kPriceLabel, "Preis");
    b.control(rch::ControlKind::List{}, {0, 100, 200, 160}, st::kPlaceList);
    b.control(rch::ControlKind::List{}, {0, 200, 200, 260}, st::kStageList);
    for (std::uint16_t id = 5894; id <= 5905; ++id) b.control(rch::ControlKind::Check{}, {0, 0, 10, 10}, id, "s");
    // Control 5855 + n stands for feature n: the buying test toggles 5856 and expects feature 1.
    for (std::uint16_t id = 5855; id <= 5860; ++id) b.control(rch::ControlKind::Check{}, {0, 0, 10, 10}, id, "f");
    for (std::uint16_t id : {st::kLevelCombo, st::kShownCombo, st::kInUseCombo}) {
        b.control(rch::ControlKind::Combo{}, {300, 0, 400, 14}, id);
    }
    // The index of an option is what ev::Item carries: the tests use 0 for the picture and 3 for
    // the works planner, so the order and the count of four matter.
    rch::ControlKind::Options page;
    for (int i = 0; i < 4; ++i) {
        const float y = 16.0f * static_cast<float>(i);
        page.items.push_back(rch::OptionItem{"Seite", {0, y, 100, y + 14}, {}});
    }
    b.control(std::move(page), {400, 300, 500, 380}, st::kPageOptions);
    for (std::uint16_t id : {st::kRepair, st::kBuy, st::kGroundsButton}) b.button(id, 7);
    rch::DialogMap map;
    map[464] = b.build();
    testkit::DialogBuilder p("Bild");
    p.frame({10, 10, 330, 250});
    p.control(rch::ControlKind::Text{}, {0, 0, 40, 10}, 6450);
    p.button(1, 1272);
    map[249] = p.build();
    map[510] = p.build();
    st::patch_dialogs(map, kStadiumBar);
    return map;
}

std::shared_ptr<BaseData> stadium_base() {
    auto base = std::make_shared<BaseData>();
    base->rules.navigation_bar.positions = kStadiumBar;
    CountryData country;
    country.nation_id = 3;
    country.clubs.resize(4);
    country.clubs[1].name = "Bonn";
    base->data_files.countries[0] = std::move(country);
    return base;
}

// Most texts carry their own id or their offset from the first id of the group, so an expected
// string shows which text was chosen: "Zustand 3" can only be text 4147.
std::map<std::uint16_t, std::string> stadium_texts() {
    std::map<std::uint16_t, std::string> t = {{4142, "eine Woche"}, {4143, "%d Wochen"}, {4151, "Erstattung"}};
    for (std::uint16_t id : {2203, 2204, 2205, 2206, 2207, 2208}) t[id] = "Schaden " + std::to_string(id);
    for (std::uint16_t id = 1129; id <= 1133; ++id) t[id] = "Stufe " + std::to_string(id - 1129);
    for (std::uint16_t id = 4144; id <= 4150; ++id) t[id] = "Zustand " + std::to_string(id - 4144);
    return t;
}

// Makes a record whose stands can be told apart: stand s gets 1000 + s places of sort b, 200 of
// sort c and none of sort a. The capacity is set on its own and is not the sum of these places;
// the sites test reads it back unchanged.
Stadium stadium_record(std::string_view name, std::uint16_t kind, std::int32_t capacity) {
    Stadium r;
    r.bytes[0] = static_cast<std::uint8_t>(kind);
    r.set_name(name);
    r.set_capacity(capacity);
    for (int s = 0; s < kStands; ++s) {
        r.set_places_b(s, static_cast<std::uint16_t>(1000 + s));
        r.set_places_c(s, 200);
        r.set_places_a(s, 0);
    }
    return r;
}

// What a test may vary before the rig is built. The smallest capacity of 10,000 lies between "Neu"
// with 5,000 and the other two records, so only choosing "Neu" falls below it.
struct StadiumWorld {
    std::array<Stadium, 3> records = {stadium_record("Alt", 1, 20000), stadium_record("Neu", 1, 5000),
                                      stadium_record("Gross", 1, 30000)};
    std::int32_t least_capacity = 10000;  // Team i32 1776
    std::uint16_t half_week = 40;
};

World stadium_world(const StadiumWorld& w) {
    testkit::WorldBuilder b;
    kStadiumCountry.set_up(b);
    Team& team = b.teams.at(kStadiumTeam);
    put_i32(team, 1776, w.least_capacity);
    testkit::put_i64(team, 1128, 50'000'000);
    put_u16(b.globals, 74, w.half_week);
    // The block is the three records' bytes one after the other. A record's index is its place in
    // the block, and the first one is the stadium in use.
    std::vector<std::uint8_t> block;
    for (const Stadium& r : w.records) block.insert(block.end(), r.bytes.begin(), r.bytes.end());
    b.stadiums.at(kStadiumTeam) = block;
    return b.world();
}

DialogScreen& registered(std::uint16_t dialog) {
    // The registry is made once and lives until the program ends, so the returned reference stays
    // valid. The screens are therefore shared by the tests here, and a rig has to open its screen
    // again before using it.
    static const auto registry = registry::screen_registry();
    const auto it = std::find_if(registry.begin(), registry.end(), [&](const RegisteredScreen& r) {
        return std::find(r.dialogs.begin(), r.dialogs.end(), dialog) != r.dialogs.end();
    });
    if (it == registry.end() || it->screen == nullptr) fatal("no screen for the dialog");
    return *it->screen;
}

// The order of the members matters: d refers into dialogs and must be declared after it. The
// reference also ties the rig to its own map, so a copied rig would still point into the first
// one.
struct StadiumRig {
    rch::DialogMap dialogs = stadium_dialogs();
    const rch::DialogTemplate& d = dialogs.at(464);
    Game game{{}, {}, stadium_base(), stadium_texts(), {}};
    SharedState state;
    View view;
    DialogScreen& screen = registered(464);

    explicit StadiumRig(const StadiumWorld& w = {}) {
        // The game state, the world and the view must all be there before open(), which fills the
        // controls from them.
        state.game.emplace();
        state.game->season_year = 1999;
        HumanManager h;
        h.has_club = 1;
        h.club = 1;
        state.game->humans.push_back(h);
        state.world = stadium_world(w);
        view = View::make(d, 464);
        ScreenContext c = context();
        screen.open(c, view, args::Plain{});
    }
    ScreenContext context() { return ScreenContext{game, d, state}; }
    st::StadiumScreen& overview() { return dynamic_cast<st::StadiumScreen&>(screen); }
    // The id has to be in the patched dialog, since the optional is dereferenced unchecked. Button
    // 1, for instance, is no longer in 464.
    std::size_t index(std::uint16_t id) const { return *screen::control_index(d, id); }
    // The view takes the event first, so the screen finds the widgets already changed when it
    // reacts. A choice the screen refuses must therefore be set back by the screen itself.
    Transition send(const UiEvent& e) {
        ScreenContext c = context();
        view.handle_event(d, e);
        return screen.event(c, view, e, false);
    }
    Transition item(std::uint16_t id, std::size_t i) { return send(ev::Item{index(id), i}); }
    Transition click(std::uint16_t id) { return send(ev::Click{index(id)}); }
    Transition pick(std::uint16_t id, std::size_t row) { return send(ev::Row{index(id), row}); }
    // Plays the end of a dialog that the screen opened: the answer goes to returned(), and the
    // result is the screen's next transition.
    Transition answer(CycleAnswer a) {
        ScreenContext c = context();
        return screen.returned(c, view, a);
    }
    std::string text(std::uint16_t id) const { return view.control_text(index(id)); }
    // Loads the records from the world again. This shows what was really written back, while
    // overview().records() gives the screen's working copy.
    std::array<Stadium, 3> stored() const {
        return *::qz::stadium::load_stadium(*state.world, 3, 1);
    }
};

Transition stadium_message(std::uint16_t text) { return transition::Open{CycleRequest{380, args::Text{text}}}; }

TEST(StadiumOverview, RegistryServesTheStadiumPagesAndTheirPatchIsBuilt) {
    // registered() already stops when no screen serves the dialog. What remains to check is that
    // the screen's own dialogs() agrees with the list in its registry entry.
    for (std::uint16_t dialog : {464, 249, 510}) {
        const auto served = registered(dialog).dialogs();
        EXPECT_NE(std::find(served.begin(), served.end(), dialog), served.end()) << dialog;
    }
    for (const auto& step : patches::patch_steps()) {
        if (step.name == "stadium::patch_dialogs") {
            EXPECT_TRUE(step.built);
        }
    }
}

TEST(StadiumOverview, PatchSwapsOkForTheBarAndGivesThePicturesTheirArea) {
    const rch::DialogMap map = stadium_dialogs();
    const auto& overview = map.at(464);
    // stadium_dialogs() puts button 1 in first, so its absence shows that the patch took it out.
    EXPECT_FALSE(screen::control_index(overview, 1).has_value());
    EXPECT_EQ(overview.controls.front().id, st::kCaptionId);
    EXPECT_EQ(overview.controls.back().id, screens::hub::kNavigationBarId);
    const auto& picture = map.at(510);
    ASSERT_GE(picture.controls.size(), 2u);
    EXPECT_EQ(picture.controls[0].id, st::kCaptionId);
    EXPECT_EQ(picture.controls[1].id, st::kPictureId);
    const rch::Rect r = picture.controls[1].rect;
    // With the frame {10, 10, 330, 250} the picture area keeps the right and bottom edges and
    // starts 24 from the left and 71 from the top.
    EXPECT_EQ((std::array<float, 4>{r.left, r.top, r.right, r.bottom}), (std::array<float, 4>{34, 81, 330, 250}));
}

TEST(StadiumOverview, DamageTextFollowsTheCounter) {
    // The values lie on the edges of the bands: 2 and 4 share one text, 5 and 9 the next. The ids
    // do not rise with the damage, because 2205 comes before 2204.
    const std::vector<std::pair<std::uint8_t, std::uint16_t>> cases = {
        {0, 2203}, {1, 2203}, {2, 2205}, {4, 2205}, {5, 2204}, {9, 2204},
        {10, 2206}, {19, 2206}, {20, 2207}, {29, 2207}, {30, 2208}};
    for (const auto& [damage, text] : cases) {
        StadiumWorld w;
        // The record must be changed before the rig is made, since the rig copies the records into
        // the world's block.
        w.records[0].set_damage(damage);
        StadiumRig rig(w);
        EXPECT_EQ(rig.text(st::kDamageText), "Schaden " + std::to_string(text)) << int{damage};
        const auto* repair = screen::control_state<widget::Button>(rig.d, rig.view, st::kRepair);
        // Damage 1 has the same text as damage 0 but can already be repaired, so the button must
        // follow the counter and not the text.
        EXPECT_EQ(repair->inactive, damage == 0);
    }
}

TEST(StadiumOverview, OverviewShowsPlacesWorksAndStages) {
    StadiumWorld w;
    // Stand 2 is under works for 7 weeks, which gives the works time and the red row 2. Stand 1
    // only has wear, so its row stays black and its stage becomes "Zustand 3".
    w.records[0].set_works(2, 7);
    w.records[0].set_wear(1, 16);
    StadiumRig rig(w);
    EXPECT_EQ(rig.text(st::kWorksTime), "7 Wochen");
    const auto* places = screen::control_state<widget::List>(rig.d, rig.view, st::kPlaceList);
    ASSERT_EQ(places->items.size(), 4u);
    // A row holds sorts a, c and b in that order: 0, 200 and 1000 + 1 for stand 1.
    EXPECT_EQ(places->items[1], "0\t200\t1001");
    EXPECT_EQ(places->row_colours[2], (std::optional<Rgb>{Rgb{255, 0, 0}}));
    EXPECT_EQ(places->row_colours[1], (std::optional<Rgb>{Rgb{0, 0, 0}}));
    const auto* stages = screen::control_state<widget::List>(rig.d, rig.view, st::kStageList);
    EXPECT_EQ(stages->items[1], "Zustand 3");
    EXPECT_EQ(st::duration_text(rig.game, 0), "-");
    EXPECT_EQ(st::duration_text(rig.game, 1), "eine Woche");
}

TEST(StadiumOverview, LowerLevelShowsARefundUnderItsOwnLabel) {
    StadiumWorld w;
    w.records[0].set_equipment_level(3);
    StadiumRig rig(w);
    EXPECT_EQ(rig.text(st::kPriceLabel), "Preis");
    // The stored level is 3, so choosing level 0 turns the price into a refund, and the label must
    // change with it.
    rig.pick(st::kLevelCombo, 0);
    EXPECT_EQ(rig.text(st::kPriceLabel), "Erstattung");
    EXPECT_EQ(rig.text(st::kPriceText), money_text(rig.game, 500'000));  // level 3 gives back 1,000 × 500
    // Nothing wanted and the level as stored: buying does nothing.
    rig.pick(st::kLevelCombo, 3);
    EXPECT_EQ(rig.click(st::kBuy), (Transition{transition::Stay{}}));
}

TEST(StadiumOverview, BuyingAsksAndBooksOnYes) {
    StadiumRig rig;
    rig.send(ev::CheckToggle{rig.index(5856)});  // feature 1: 500,000
    // The click only opens the question. The feature and its price of 500,000 are booked when
    // returned() gets Done.
    EXPECT_EQ(rig.click(st::kBuy), (Transition{transition::Open{CycleRequest{384, args::Text{4256}}}}));
    rig.answer(answer::Done{});
    EXPECT_TRUE(rig.overview().shown()->has_feature(1));
    EXPECT_EQ(rig.state.world->teams.at(kStadiumTeam).get_at<std::int64_t>(1328, "t"), 500'000);
}

TEST(StadiumOverview, SmallerRecordForUseIsRefusedDuringTheSeasonOnly) {
    // Half week 92 is the last one tested that refuses and 93 the first that allows, with the same
    // 5,000 places against the required 10,000.
    for (const auto& [half_week, refused] : std::vector<std::pair<std::uint16_t, bool>>{{92, true}, {93, false}}) {
        StadiumWorld w;
        w.half_week = half_week;
        StadiumRig rig(w);
        const Transition t = rig.pick(st::kInUseCombo, 1);  // "Neu", 5,000 places
        if (refused) {
            EXPECT_EQ(t, (Transition{stadium_message(4809)}));
            EXPECT_EQ(rig.overview().in_use(), 0u);
            // The view had already moved the selection to row 1, so the refusal has to put the
            // combo back to the record still in use.
            EXPECT_EQ(screen::control_state<widget::Combo>(rig.d, rig.view, st::kInUseCombo)->selected, 0u);
        } else {
            EXPECT_EQ(t, (Transition{transition::Stay{}}));
            EXPECT_EQ(rig.overview().in_use(), 1u);
        }
    }
}

TEST(StadiumOverview, LeavingByTheBarPutsTheRecordInUseFirst) {
    StadiumRig rig;
    rig.pick(st::kInUseCombo, 2);
    ASSERT_EQ(rig.overview().in_use(), 2u);
    const Transition t = rig.item(screens::hub::kNavigationBarId, 3);
    EXPECT_TRUE(std::holds_alternative<transition::Close>(t));
    const auto stored = rig.stored();
    // The records change places instead of moving along: Gross and Alt swap and Neu stays in the
    // middle. The screen goes on showing Alt, so its shown index follows to 2, while the record in
    // use is now 0.
    EXPECT_EQ(stored[0].name(), "Gross");
    EXPECT_EQ(stored[1].name(), "Neu");
    EXPECT_EQ(stored[2].name(), "Alt");
    EXPECT_EQ(rig.overview().shown_index(), 2u);
    EXPECT_EQ(rig.overview().in_use(), 0u);
}

TEST(StadiumOverview, OwnButtonStoresNothing) {
    StadiumRig rig;
    rig.pick(st::kInUseCombo, 2);
    // Unlike the other bar item, the screen's own button does not leave, so the choice of record 2
    // does not reach the world.
    rig.item(screens::hub::kNavigationBarId, st::kOwnButton);
    EXPECT_EQ(rig.stored()[0].name(), "Alt");
}

TEST(StadiumOverview, AccelerationIsOfferedForLongCheapWorksOnly) {
    // The result fits a quarter of the cost cut down to a multiple of 5,000: 62,499,999 becomes
    // 62,495,000.
    EXPECT_EQ(st::acceleration_cost(249'999'999), 62'495'000);
    struct Case {
        std::uint32_t cost;
        std::int16_t duration;
        bool new_stadium;
        bool asks;
    };
    // Each refusal breaks one condition: 10 weeks are not long enough, a cost of 250,000,000 is no
    // longer below the limit, and a new stadium is not asked about even at 100 weeks.
    for (const Case& c : std::vector<Case>{{1'000'000, 10, false, false},
                                           {249'999'999, 11, false, true},
                                           {250'000'000, 11, false, false},
                                           {1'000'000, 100, true, false}}) {
        EXPECT_EQ(st::offers_acceleration(::qz::stadium::WorksSummary{c.cost, c.duration, 1, c.new_stadium}), c.asks)
            << c.cost << " " << c.duration;
    }
}

TEST(StadiumOverview, WorksPlannerResultIsAppliedOrQuestioned) {
    StadiumRig rig;
    // A plan that adds 4,000 places to stand 0: long works, asked about.
    Stadium plan = *rig.overview().shown();
    plan.set_places_b(0, 5000);
    plan.set_name("Umbau");
    EXPECT_EQ(rig.item(st::kPageOptions, 3), (Transition{transition::Open{CycleRequest{463, args::Plain{}}}}));
    ASSERT_TRUE(rig.state.stadium_work.has_value());
    EXPECT_EQ(rig.state.stadium_work->second, 1);
    // The test plays the planner here: it replaces the bytes handed over in the shared state, and
    // returned() reads the plan from there and clears the entry.
    rig.state.stadium_work->first.assign(plan.bytes.begin(), plan.bytes.end());
    const Transition t = rig.answer(answer::Done{});
    EXPECT_FALSE(rig.state.stadium_work.has_value());
    const auto* open = std::get_if<transition::Open>(&t);
    ASSERT_NE(open, nullptr);
    {
        ASSERT_EQ(open->request.dialog, 384);
        const auto& amounts = std::get<args::TwoAmounts>(open->request.args);
        EXPECT_GT(amounts.number, 10);
        // The second amount is the cost of the works plus the acceleration, so the difference is
        // the plain cost from which the first amount must follow.
        EXPECT_EQ(amounts.first, st::acceleration_cost(static_cast<std::uint32_t>(amounts.second - amounts.first)));
        rig.answer(answer::Done{});
        const std::int16_t d = amounts.number;
        // Four fifths of the weeks, rounded up: 104857 / 131072 is just under 0.8, and the added 1
        // makes up for the cut fraction. For 20 weeks this gives 15 + 1 = 16, for 11 weeks 8 + 1 =
        // 9.
        EXPECT_EQ(rig.overview().shown()->works(0), (d > 0 ? 1 : 0) + d * 104857 / 131072);
    }
    EXPECT_EQ(rig.overview().shown()->name(), "Umbau");
    EXPECT_EQ(rig.overview().records()[0].name(), "Umbau");
    EXPECT_EQ(rig.overview().shown()->places_b(0), 5000);
}

TEST(StadiumOverview, AcceleratedWorksLastFourFifths) {
    // A single week stays 1 instead of dropping to 0. The mask 0b0101 names stands 0 and 2, so
    // stand 1 must keep its counter of 0.
    for (const auto& [d, counter] : std::vector<std::pair<std::int16_t, int>>{{1, 1}, {5, 4}, {10, 8}, {20, 16}, {100, 80}}) {
        World world = stadium_world({});
        Team& team = world.teams.at(kStadiumTeam);
        Stadium record = stadium_record("Alt", 1, 0);
        ::qz::stadium::speed_up_works(team, record, ::qz::stadium::WorksSummary{1000, d, 0b0101, false}, 0);
        EXPECT_EQ(record.works(0), counter) << d;
        EXPECT_EQ(record.works(2), counter) << d;
        EXPECT_EQ(record.works(1), 0) << d;
    }
}

TEST(StadiumOverview, PictureOptionOpensThePictureOfTheShownRecord) {
    StadiumWorld w;
    w.records[1].set_placement(4, 5, 1);
    StadiumRig rig(w);
    EXPECT_EQ(rig.item(st::kPageOptions, 0), (Transition{transition::Open{CycleRequest{510, args::Plain{}}}}));
    rig.answer(answer::Done{});
    // The option is unmarked after the return, so no choice from the last visit stays on the page.
    EXPECT_EQ(screen::control_state<widget::Options>(rig.d, rig.view, st::kPageOptions)->selected, -1);
    rig.pick(st::kShownCombo, 1);
    EXPECT_EQ(rig.overview().shown()->name(), "Neu");
    EXPECT_EQ(rig.item(st::kPageOptions, 0), (Transition{transition::Open{CycleRequest{249, args::Plain{}}}}));
    // The picture screen gets its record through the shared state and not through the arguments,
    // which are plain. It must therefore be there before 249 is opened below.
    ASSERT_TRUE(rig.state.stadium_record.has_value());

    const rch::DialogTemplate& p = rig.dialogs.at(249);
    View view = View::make(p, 249);
    DialogScreen& picture = registered(249);
    ScreenContext c{rig.game, p, rig.state};
    picture.open(c, view, args::Plain{});
    EXPECT_EQ(view.control_text(*screen::control_index(p, 6450)), "Neu");
    const auto* area = screen::control_state<widget::Static>(p, view, st::kPictureId);
    ASSERT_TRUE(area->picture.has_value());
    const auto* source = std::get_if<source::Stadium>(&area->picture->source);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->look, st::foundation_entry(*rig.overview().shown()));
    EXPECT_EQ(area->masks.size(), 1u);
    EXPECT_EQ(picture.event(c, view, ev::Click{*screen::control_index(p, 1)}, false),
              (Transition{transition::Close{answer::Done{}}}));
}

TEST(StadiumOverview, StandardStadiumUnderWorksShowsAMessageInsteadOfThePicture) {
    StadiumWorld w;
    // Byte 0 is the kind of the record, 1 in the other tests. With kind 3 and works on a stand,
    // the message comes and no record is handed over.
    w.records[0].bytes[0] = 3;
    w.records[0].set_works(0, 4);
    StadiumRig rig(w);
    EXPECT_EQ(rig.item(st::kPageOptions, 0), (Transition{stadium_message(4996)}));
    EXPECT_FALSE(rig.state.stadium_record.has_value());
}

TEST(StadiumOverview, GroundsButtonHandsOverTheSites) {
    StadiumRig rig;
    rig.pick(st::kInUseCombo, 2);
    EXPECT_EQ(rig.click(st::kGroundsButton), (Transition{transition::Open{CycleRequest{466, args::Plain{}}}}));
    ASSERT_TRUE(rig.state.site_info.has_value());
    const SiteInfo& info = *rig.state.site_info;
    EXPECT_EQ(info.names, (std::array<std::string, 3>{"Alt", "Neu", "Gross"}));
    EXPECT_EQ(info.own_site, 2u);
    EXPECT_EQ(info.capacities, (std::array<std::int32_t, 3>{20000, 5000, 30000}));
    ASSERT_TRUE(info.record.has_value());
    // The name starts at byte 2 of a record, so 'G' shows that the record handed over is "Gross",
    // the one in use, although "Alt" is the one shown.
    EXPECT_EQ(info.record->at(2), 'G');
}

TEST(StadiumOverview, NoClubFillsNothingAndTheButtonsDoNothing) {
    StadiumRig rig;
    // The rig has already opened the screen with a club, so this second opening also checks that
    // the earlier record is dropped.
    rig.state.game->humans[0].has_club = 0;
    ScreenContext c = rig.context();
    rig.screen.open(c, rig.view, args::Plain{});
    EXPECT_FALSE(rig.overview().shown().has_value());
    EXPECT_EQ(rig.click(st::kBuy), (Transition{transition::Stay{}}));
    EXPECT_EQ(rig.item(st::kPageOptions, 3), (Transition{transition::Stay{}}));
}

}  // namespace stadium_screen_test
}  // namespace qz
