// The training camp dialogs over dialog templates made here and a base data of seven camps:
//   0  a plain camp (no group) with three stars, costing 25,000
//   1  a camp of the season year (1999), so not open yet
//   2  a rare camp, hidden while the season's draw is not 0
//   3  a group camp (group 7) whose group has five other members: 4, 5, 6 (open) and 1 (taken)
//   4..6 members of group 7
//   7  a group camp (group 9) alone in its group
//   8  a camp without a place on the map (x below 0), standing behind the map's area control 600
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "qz_core/world/calendar.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/camp.hpp"
#include "support/dialog_builder.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace camp_screens_test {

using testkit::DialogBuilder;
using namespace screens::camp;

constexpr std::int32_t kCampSeason = 1999;
constexpr std::uint16_t kCampArea = 600;

YearTableEntry camp_record(std::int16_t x, std::int16_t year, std::int16_t group, std::uint16_t name,
                           std::uint8_t stars = 0, bool rare = false, std::uint16_t area = 0) {
    YearTableEntry e;
    e.word_a = 25000;
    // Coordinates are signed but stored in an unsigned word: -1 is kept as 65535, and camp_of must
    // turn it back into a negative number for the camp to count as one without a place on the map.
    e.word_b = static_cast<std::uint16_t>(x);
    e.word_c = 40;
    e.word_d = static_cast<std::uint16_t>(year);
    e.word_e = area;
    e.word_f = static_cast<std::uint16_t>(group);
    e.word_g = name;
    // An index into camp_words_a, counted from 0: 1 picks 2002 there, the picture expected in
    // control 6154.
    e.first_byte = 1;
    e.second_byte = stars;
    e.third_byte = 9;  // past the second picture list
    e.fourth_byte = rare ? 1 : 0;
    return e;
}

std::shared_ptr<BaseData> camp_base() {
    auto base = std::make_shared<BaseData>();
    // A camp's number is its position in this table, so the order carries meaning: it sets the
    // marker id (100 plus the number), the number sent to the details dialog and the sequence in
    // which group members are offered. A record inserted in the middle would shift all of these.
    auto& t = base->rules.year_table;
    t.push_back(camp_record(10, 0, 0, 5000, 3));
    t.push_back(camp_record(20, kCampSeason, 7, 5001));
    // The year 1990 lies before the season, so only the rare flag can hide this camp.
    t.push_back(camp_record(30, 1990, 0, 5002, 0, true));
    t.push_back(camp_record(40, 0, 7, 5003));
    t.push_back(camp_record(50, 0, 7, 5004));
    t.push_back(camp_record(60, 0, 7, 5005));
    t.push_back(camp_record(70, 0, 7, 5006));
    t.push_back(camp_record(80, 0, 9, 5007));
    t.push_back(camp_record(-1, 0, 0, 5008, 1, false, kCampArea));
    base->rules.camp_words_a = {2001, 2002};
    base->rules.camp_words_b = {2101};
    return base;
}

std::map<std::uint16_t, std::string> camp_texts() {
    std::map<std::uint16_t, std::string> texts = {
        {1775, "%1, %2.%3.%4"}, {1779, "So"}, {1780, "Mo"}, {1781, "Di"}, {1782, "Mi"},
        {1783, "Do"}, {1784, "Fr"}, {1785, "Sa"}, {2155, "%c %d,%02d Mio."}, {2156, "%c %d.%03d"},
        {2157, "%c %d"}, {4587, "Welches Lager?"},
    };
    for (std::uint16_t i = 0; i < 9; ++i) texts[static_cast<std::uint16_t>(5000 + i)] = "Lager " + std::to_string(i);
    return texts;
}

// Makes the three dialogs and patches them. The base data has to exist first, because the patch
// creates one marker button on dialog 488 for each camp with a place on the map. The patch also
// puts a caption in front of the controls, so positions from the builder calls no longer hold and
// the tests look controls up by id.
rch::DialogMap camp_dialogs(const BaseData* base) {
    rch::DialogMap map;
    map[488] = DialogBuilder("Trainingslager")
                   .button(2, 1260)
                   .control(rch::ControlKind::Static{}, {0, 0, 40, 40}, kCampArea)
                   .control(rch::ControlKind::Anim{}, {0, 0, 40, 40}, kRareMarker)
                   .build();
    map[285] = DialogBuilder("Lager")
                   .text("", 3901)
                   .text("", 6153)
                   .control(rch::ControlKind::Static{}, {0, 0, 40, 40}, 6154)
                   .control(rch::ControlKind::Static{}, {0, 0, 40, 40}, 6155)
                   .control(rch::ControlKind::Static{}, {0, 0, 8, 8}, 3914)
                   .control(rch::ControlKind::Static{}, {0, 0, 8, 8}, 3915)
                   .control(rch::ControlKind::Static{}, {0, 0, 8, 8}, 3916)
                   .button(1, 1272)
                   .button(2, 1260)
                   .button(77, 5)
                   .build();
    map[50] = DialogBuilder("Gruppe")
                  .text("", 1445)
                  .control(rch::ControlKind::Anim{}, {0, 0, 20, 20}, 1336)
                  .text("", 1450)
                  .button(1, 1272)
                  .build();
    rch::ControlKind::Options options;
    for (std::size_t i = 0; i < 3; ++i) options.items.push_back(rch::OptionItem{"x", {0, 16.0f * i, 100, 16.0f * i + 14}, {}});
    DialogControl group;
    group.kind.payload = std::move(options);
    group.id = 1447;
    group.rect = {10, 10, 110, 60};
    map[50].controls.push_back(std::move(group));
    patch_dialogs(map, {}, base);
    return map;
}

SharedState camp_state(std::uint16_t draw, bool with_game = true) {
    testkit::WorldBuilder b;
    // The season and the draw are written as 16-bit values at offsets 66 and 1516 of the globals,
    // before b.world() is called to make the world. The season is set again in the game state, so
    // both places agree on 1999.
    testkit::put_u16(b.globals, 66, kCampSeason);
    testkit::put_u16(b.globals, 1516, draw);
    SharedState state;
    state.world = b.world();
    if (with_game) {
        state.game = GameState{};
        state.game->season_year = kCampSeason;
        HumanManager human;
        human.first_name = "Otto";
        human.last_name = "Rehm";
        state.game->humans.push_back(human);
    }
    return state;
}

// The opened map dialog 488 with everything it refers to. d points into dialogs and view is made
// from d, so these members have to keep their order. The helpers each make a new ScreenContext
// over the same state and screen, which lets a camp remembered by click be used by a later
// returned.
struct CampMap {
    std::shared_ptr<BaseData> base = camp_base();
    rch::DialogMap dialogs = camp_dialogs(base.get());
    const DialogTemplate& d = dialogs.at(488);
    Game game{{}, {}, base, camp_texts(), {}};
    SharedState state;
    CampScreen screen;
    View view = View::make(d, 488);

    // The day is handed in only here; the screen has to keep it, since it reappears in the details
    // requests (120, or 33 in the group test).
    explicit CampMap(SharedState s, std::uint64_t day = 120) : state(std::move(s)) {
        ScreenContext context{game, d, state};
        screen.open(context, view, args::CampValue{day});
    }
    std::size_t index(std::uint16_t id) const { return *screen::control_index(d, id); }
    bool hidden(std::uint16_t id) const { return view.states.at(index(id)).hidden; }
    Transition click(std::uint16_t id) {
        ScreenContext context{game, d, state};
        return screen.event(context, view, ev::Click{index(id)}, false);
    }
    // Sends ControlClick instead of Click: the area is a Static control, not a button.
    Transition area_click(std::uint16_t id) {
        ScreenContext context{game, d, state};
        return screen.event(context, view, ev::ControlClick{index(id)}, false);
    }
    Transition returned(const CycleAnswer& answer) {
        ScreenContext context{game, d, state};
        return screen.returned(context, view, answer);
    }
    Transition tick(float dt) {
        ScreenContext context{game, d, state};
        return screen.tick(context, view, dt);
    }
};

Transition open_details(std::size_t camp, std::uint64_t day) {
    return transition::Open{CycleRequest{285, args::CampValues{camp, day}}};
}

TEST(CampScreens, PatchAddsCaptionsAndOneMarkerPerCampOnTheMap) {
    const auto base = camp_base();
    const rch::DialogMap map = camp_dialogs(base.get());
    for (std::uint16_t n : {488, 285, 50}) EXPECT_EQ(map.at(n).controls.front().id, patches::kCaptionId) << n;
    const DialogTemplate& d = map.at(488);
    std::vector<std::uint16_t> markers;
    // The id is optional, so it is tested before it is read. The button and id checks drop button
    // 2, whose id is too low, and the area control 600, whose id is high enough but which is a
    // Static.
    for (const auto& c : d.controls) {
        if (c.id && c.kind.get<rch::ControlKind::Button>() != nullptr && *c.id >= kFirstMarkerId) markers.push_back(*c.id);
    }
    // Camp 8 has no place on the map.
    EXPECT_EQ(markers, (std::vector<std::uint16_t>{100, 101, 102, 103, 104, 105, 106, 107}));
    const DialogControl& marker = d.controls.at(*screen::control_index(d, 103));
    EXPECT_EQ(marker.rect, (rch::Rect{40, 40, 48, 48}));
    const auto* button = marker.kind.get<rch::ControlKind::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->picture, kMarkerPicture);
    EXPECT_EQ(button->hover_picture, kMarkerHoverPicture);
}

TEST(CampScreens, CampTableMapsTheBaseDataRecords) {
    // The numbers all differ, so two mixed-up words would be noticed; the expected -3 has to come
    // from the stored word 65533.
    const CampEntry camp = camp_of(camp_record(-3, 2001, 7, 5004, 2, true, 12));
    EXPECT_EQ(camp, (CampEntry{25000, -3, 40, 2001, 12, 7, 5004, 1, 2, 9, true}));
}

TEST(CampScreens, MapHidesCampsNotOpenYetAndRareCampsWhileTheDrawIsSet) {
    struct Case {
        std::uint16_t draw;
        bool rare_hidden;
    };
    for (const Case c : {Case{0, false}, Case{417, true}}) {
        CampMap map(camp_state(c.draw));
        EXPECT_FALSE(map.hidden(100)) << c.draw;
        EXPECT_TRUE(map.hidden(101)) << "a camp of the season year waits for the next season";
        EXPECT_EQ(map.hidden(102), c.rare_hidden) << c.draw;
        // The animation goes with the rare camp: with draw 0 it is visible and plays, with 417 it
        // is hidden and stopped.
        EXPECT_EQ(map.hidden(kRareMarker), c.draw != 0);
        const auto* anim = map.view.states.at(map.index(kRareMarker)).as<widget::Anim>();
        EXPECT_EQ(anim->frames, std::vector<std::uint16_t>{kRarePicture});
        EXPECT_EQ(anim->playing, c.draw == 0);
        EXPECT_EQ(map.view.states.at(map.index(104)).as<widget::Button>()->tip, "Lager 4");
        EXPECT_EQ(map.view.control_text(0), "Trainingslager Otto Rehm");
    }
}

TEST(CampScreens, PlainCampOpensItsDetailsAndConfirmingClosesWithIndexPlusOne) {
    CampMap map(camp_state(0), 120);
    // The click only opens the details and leaves camp 0 pending. The map closes when the details
    // answer Done, with 0 + 1 = 1, so the first camp is answered as 1 and not as 0.
    EXPECT_EQ(map.click(100), open_details(0, 120));
    EXPECT_EQ(map.returned(answer::Done{}), (Transition{transition::Close{answer::Choice{1}}}));

    // Cancelling the details leaves the map open with nothing pending.
    EXPECT_EQ(map.click(100), open_details(0, 120));
    EXPECT_EQ(map.returned(answer::Cancel{}), (Transition{transition::Stay{}}));
    // Cancel must clear the pending camp; otherwise the stray Done in the next line would close
    // the map with camp 0.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(map.screen.pending()));
    EXPECT_EQ(map.returned(answer::Done{}), (Transition{transition::Stay{}}));
}

TEST(CampScreens, GroupCampOffersTheFirstThreeOthersAndRefusesOneNotOpenYet) {
    CampMap map(camp_state(0), 33);
    // Group 7 has 1, 4, 5, 6 besides camp 3: the first three in table order are offered.
    const Transition offered = map.click(103);
    // The last byte is the count of offered camps, not camp 3: the list is 1, 4, 5, the clicked
    // camp is left out and 6 no longer fits. Answer 0 then means the first offer, camp 1, whose
    // year equals the season, so a message opens instead of its details.
    EXPECT_EQ(offered, (Transition{transition::Open{CycleRequest{50, args::CampBytes{{1, 4, 5, 3}}}}}));
    EXPECT_EQ(map.returned(answer::Choice{0}), (Transition{transition::Open{CycleRequest{380, args::Text{kTakenText}}}}));

    EXPECT_EQ(map.click(103), offered);
    // Answer 2 is a position in the offer, so it leads to camp 5, and confirming that camp closes
    // the map with 5 + 1 = 6.
    EXPECT_EQ(map.returned(answer::Choice{2}), open_details(5, 33));
    EXPECT_EQ(map.returned(answer::Done{}), (Transition{transition::Close{answer::Choice{6}}}));

    EXPECT_EQ(map.click(103), offered);
    EXPECT_EQ(map.returned(answer::Choice{3}), (Transition{transition::Stay{}})) << "past the list";
}

TEST(CampScreens, ClicksThatChooseNothingStay) {
    CampMap map(camp_state(0));
    EXPECT_EQ(map.click(107), (Transition{transition::Stay{}})) << "a group of one offers nothing";
    EXPECT_EQ(map.click(2), (Transition{transition::Close{answer::Cancel{}}}));
    // The area control stands for camp 8.
    EXPECT_EQ(map.area_click(kCampArea), open_details(8, 120));
    EXPECT_EQ(map.area_click(kRareMarker), (Transition{transition::Stay{}})) << "no camp stands behind it";
}

TEST(CampScreens, NameTipShowsAfterTheMarkerRestsForEightTenthsOfASecond) {
    struct Case {
        float rest;
        bool shown;
    };
    for (const Case c : {Case{0.79f, false}, Case{0.8f, true}}) {
        CampMap map(camp_state(0));
        map.view.hovered = ev::Click{map.index(104)};
        EXPECT_EQ(map.tick(0.5f), (Transition{transition::Stay{}}));  // a new target: the rest starts at 0
        map.tick(c.rest);
        EXPECT_EQ(map.view.rest_tip.shown, c.shown) << c.rest;
        if (c.shown) {
            EXPECT_EQ(map.view.rest_tip.control, map.index(104));
        }

        // Another marker starts the rest anew.
        map.view.hovered = ev::Click{map.index(105)};
        // The tick that finds a new target takes the old tip away and counts none of its own time,
        // so after these 0.79 s the new rest still stands at 0.
        map.tick(0.79f);
        EXPECT_FALSE(map.view.rest_tip.shown);
    }
}

TEST(CampScreens, DetailsShowTheCampAndOnlyCloseOnOkOrCancel) {
    const auto base = camp_base();
    rch::DialogMap dialogs = camp_dialogs(base.get());
    const DialogTemplate& d = dialogs.at(285);
    Game game({}, {}, base, camp_texts(), {});
    SharedState state = camp_state(0);
    DetailsScreen screen;
    View view = View::make(d, 285);
    ScreenContext context{game, d, state};
    screen.open(context, view, args::CampValues{0, 3});

    const auto text = [&](std::uint16_t id) { return view.control_text(*screen::control_index(d, id)); };
    const auto picture = [&](std::uint16_t id) -> std::optional<Picture> {
        return view.states.at(*screen::control_index(d, id)).as<widget::Static>()->picture;
    };
    const auto graphic = [](std::uint16_t n) { return std::optional<Picture>{Picture{source::Graphic{n}, std::nullopt, false}}; };
    EXPECT_EQ(view.control_text(0), "Lager");
    // The expected date comes from the calendar code, so the test itself pins the format, with two
    // spaces after the name, and the weekday: day 3 gives Mi, text 1782, three after Sunday at
    // 1779.
    const Date on = calendar::date_of_day(kCampSeason, 3);
    EXPECT_EQ(text(3901), fmt::format("Otto Rehm  Mi, {}.{}.{}", on.day, on.month, on.year));
    EXPECT_EQ(text(6153), "Lager 0 (25.000)");
    EXPECT_EQ(picture(6154), graphic(2002));
    EXPECT_EQ(picture(6155), std::nullopt) << "an index past the list leaves the picture";
    // Three stars give two pictures 1402, one fewer than the stars; the third control keeps no
    // picture.
    EXPECT_EQ(picture(3914), graphic(1402));
    EXPECT_EQ(picture(3915), graphic(1402));
    EXPECT_EQ(picture(3916), std::nullopt);

    const auto click = [&](std::uint16_t id) { return screen.event(context, view, ev::Click{*screen::control_index(d, id)}, false); };
    EXPECT_EQ(click(1), (Transition{transition::Close{answer::Done{}}}));
    EXPECT_EQ(click(2), (Transition{transition::Close{answer::Cancel{}}}));
    EXPECT_EQ(click(77), (Transition{transition::Stay{}}));
    EXPECT_EQ(click(3901), (Transition{transition::Stay{}}));
}

TEST(CampScreens, StarsPictureByCount) {
    struct Case {
        std::uint8_t stars;
        std::array<std::optional<std::uint16_t>, 3> shown;
    };
    // No star (1404) and one star (1403) have pictures of their own, both in the first control.
    // Higher counts repeat 1402: three stars fill two controls, as the details test shows, four
    // fill all three, and 9 adds no more because there are just three controls.
    const Case cases[] = {
        {0, {1404, std::nullopt, std::nullopt}},
        {1, {1403, std::nullopt, std::nullopt}},
        {4, {1402, 1402, 1402}},
        {9, {1402, 1402, 1402}},
    };
    for (const Case& c : cases) {
        auto base = camp_base();
        // camp_base makes a new table on each call, so the changed star count stays within this
        // case.
        base->rules.year_table[0].second_byte = c.stars;
        rch::DialogMap dialogs = camp_dialogs(base.get());
        const DialogTemplate& d = dialogs.at(285);
        Game game({}, {}, base, camp_texts(), {});
        SharedState state = camp_state(0);
        DetailsScreen screen;
        View view = View::make(d, 285);
        ScreenContext context{game, d, state};
        screen.open(context, view, args::CampValues{0, 3});
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& p = view.states.at(*screen::control_index(d, static_cast<std::uint16_t>(3914 + i))).as<widget::Static>()->picture;
            const std::optional<std::uint16_t> shown =
                p ? std::optional<std::uint16_t>{std::get<source::Graphic>(p->source).number} : std::nullopt;
            EXPECT_EQ(shown, c.shown[i]) << int{c.stars} << " stars, control " << i;
        }
    }
}

TEST(CampScreens, GroupDialogNamesTheOfferedCampsAndAnswersTheItem) {
    const auto base = camp_base();
    rch::DialogMap dialogs = camp_dialogs(base.get());
    const DialogTemplate& d = dialogs.at(50);
    Game game({}, {}, base, camp_texts(), {});
    SharedState state = camp_state(0);
    GroupScreen screen;
    View view = View::make(d, 50);
    ScreenContext context{game, d, state};
    // Two camps are offered, as the last byte says. The third byte is 0 and would name camp 0 if
    // it were read, so its item must stay without text and disabled.
    screen.open(context, view, args::CampBytes{{4, 5, 0, 2}});

    EXPECT_EQ(view.control_text(0), "Gruppe Otto Rehm");
    EXPECT_EQ(view.control_text(*screen::control_index(d, 1445)), "Welches Lager?");
    const auto* anim = screen::control_state<widget::Anim>(d, view, 1336);
    // The frames go up from 1745 to 1753 and back down to 1746, 9 + 7 = 16 in all. 1745 is not
    // repeated at the end, so a loop does not show it twice in a row.
    const std::vector<std::uint16_t> frames = {1745, 1746, 1747, 1748, 1749, 1750, 1751, 1752, 1753,
                                               1752, 1751, 1750, 1749, 1748, 1747, 1746};
    EXPECT_EQ(anim->frames, frames);
    EXPECT_TRUE(view.states.at(*screen::control_index(d, 1450)).hidden);
    EXPECT_TRUE(view.states.at(*screen::control_index(d, 1)).hidden);
    const auto* group = screen::control_state<widget::Options>(d, view, 1447);
    EXPECT_EQ(group->texts, (std::vector<std::string>{"Lager 4", "Lager 5", ""}));
    EXPECT_EQ(group->disabled, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(group->selected, -1);

    const std::size_t options = *screen::control_index(d, 1447);
    // The answer is the item's position, 1, not the number of camp 5; the map screen turns it into
    // a camp from the list it offered. A plain Click on the same control carries no item and
    // changes nothing.
    EXPECT_EQ(screen.event(context, view, ev::Item{options, 1}, false), (Transition{transition::Close{answer::Choice{1}}}));
    EXPECT_EQ(screen.event(context, view, ev::Click{options}, false), (Transition{transition::Stay{}}));
}

TEST(CampScreens, RegistryServesTheCampNotepadAndSettingsDialogs) {
    const auto registry = registry::screen_registry();
    for (std::uint16_t dialog : {488, 285, 50, 397, 511, 259}) {
        // The registry entry and the screen each hold a list of dialogs, and both must name the
        // dialog: the entry is searched first, then the screen behind it is asked.
        const auto it = std::find_if(registry.begin(), registry.end(), [&](const RegisteredScreen& r) {
            return std::find(r.dialogs.begin(), r.dialogs.end(), dialog) != r.dialogs.end();
        });
        ASSERT_NE(it, registry.end()) << dialog;
        ASSERT_NE(it->screen, nullptr) << dialog;
        const auto served = it->screen->dialogs();
        EXPECT_NE(std::find(served.begin(), served.end(), dialog), served.end()) << dialog;
    }
    for (const auto& step : patches::patch_steps()) {
        for (std::string_view name : {"camp::patch_dialogs", "notepad::patch_dialog", "musik::patch_dialog", "konfig3d::patch_dialog"}) {
            if (step.name == name) {
                EXPECT_TRUE(step.built) << name;
            }
        }
    }
}

}  // namespace camp_screens_test
}  // namespace qz
