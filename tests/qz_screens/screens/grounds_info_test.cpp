// The grounds information pages 465, 467, 468 and 469, served by the screens of the real
// registry over dialogs made here; the grounds they show come from the grounds slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "qz_core/finances/grounds.hpp"
#include "qz_core/finances/stadium.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/grounds.hpp"
#include "support/dialog_builder.hpp"
#include "support/grounds_plot.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace grounds_info_test {

namespace gs = screens::grounds;

// Team numbers start at 10, so club 1 of this country is team 11, the one the tests name and
// change.
constexpr testkit::StatsCountry kInfoCountry{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20};

rch::DialogMap info_dialogs(bool patched = true) {
    rch::DialogMap map;
    // The editor's dialog has to be present even for the information pages, because patch_dialogs
    // leaves the others without a caption when 466 is missing. Passing false for `patched` returns
    // the dialogs as built, to test just that.
    testkit::DialogBuilder editor("Gelaende");
    editor.button(1, 1272);
    map[466] = editor.build();
    for (std::uint16_t n : {465, 469}) {
        testkit::DialogBuilder b("Liste");
        b.button(1, 1272);
        b.control(rch::ControlKind::List{}, {10, 10, 300, 200}, gs::kInfoList);
        map[n] = b.build();
    }
    testkit::DialogBuilder fans("Fans");
    fans.button(1, 1272);
    fans.control(rch::ControlKind::List{}, {10, 10, 300, 200}, gs::kFansList);
    map[468] = fans.build();
    testkit::DialogBuilder summary("Uebersicht");
    summary.button(1, 1272);
    for (std::uint16_t id : {6250, 6251, 6252, 6253, 6254, 6255, 6256, 6257, 6289}) {
        // The starting text marks a control that the screen has not written; a test that still
        // finds it knows the page was left alone.
        summary.control(rch::ControlKind::Text{}, {0, 0, 60, 12}, id, "wie geladen");
    }
    map[467] = summary.build();
    if (patched) gs::patch_dialogs(map);
    return map;
}

// The nation and its four clubs have to agree with kInfoCountry, which sets up the same country in
// the world.
std::shared_ptr<BaseData> info_base() {
    auto base = std::make_shared<BaseData>();
    CountryData country;
    country.nation_id = 3;
    country.clubs.resize(4);
    base->data_files.countries[0] = std::move(country);
    return base;
}

std::map<std::uint16_t, std::string> info_texts() {
    // Texts 4315 and 4316 are equal on purpose, to show how items of the same name are ordered.
    // The name of a building is found at 4814 plus its kind, here kind 7. In 4363 the separator is
    // a backslash followed by t; the rows on the screen have a real tab there.
    std::map<std::uint16_t, std::string> texts = {
        {4314, "Zaun"},      {4315, "Bank"}, {4316, "Bank"},       {4317, "Ampel"}, {4362, "Keine Bauten"},
        {4363, "%d Tage\\t%s\\t%s"}, {4433, "Gelaende von %s"}, {5051, "%d Hektar"}, {4814 + 7, "Haus"}};
    // The fans' remarks: "Rat" and the text number.
    for (const std::uint16_t id : {5035, 5036, 5054, 5055, 5056, 5057, 5058, 5059, 5060, 5061, 5062, 5063, 5064, 5065,
                                   5066, 5067}) {
        texts[id] = fmt::format("Rat {}", id);
    }
    return texts;
}

DialogScreen& info_screen(std::uint16_t dialog) {
    // The registry is built on the first call and kept, so the tests in this program share its
    // screens. What differs between tests has to come from the rig's state and view.
    static const auto registry = registry::screen_registry();
    const auto it = std::find_if(registry.begin(), registry.end(), [&](const RegisteredScreen& r) {
        return std::find(r.dialogs.begin(), r.dialogs.end(), dialog) != r.dialogs.end();
    });
    if (it == registry.end() || it->screen == nullptr) fatal("no screen for the grounds page");
    return *it->screen;
}

// Holds what a page needs to open: dialogs, texts, one manager and a world with the club's name.
// No grounds are put into the world; a page sees a plot only after slot() has been called.
struct InfoRig {
    rch::DialogMap dialogs = info_dialogs();
    Game game{{}, {}, info_base(), info_texts(), {}};
    SharedState state;

    explicit InfoRig(bool with_club = true) {
        state.game.emplace();
        HumanManager h;
        h.has_club = with_club ? 1 : 0;
        h.club = 1;
        state.game->humans.push_back(h);
        testkit::WorldBuilder b;
        kInfoCountry.set_up(b);
        testkit::put_text(b.teams.at(11), 0, "Bonn");
        state.world = b.world();
    }
    void slot(const testkit::GroundsPlot& plot) {
        std::array<std::uint8_t, 8> owner{};
        le::put_u64(owner.data(), 0);
        state.grounds_summary = std::pair{plot.bytes, owner};
    }
    // Each call starts from a fresh view, so a page opened again shows nothing left from the time
    // before.
    View open(std::uint16_t dialog) {
        const rch::DialogTemplate& d = dialogs.at(dialog);
        View view = View::make(d, dialog);
        ScreenContext c{game, d, state};
        info_screen(dialog).open(c, view, args::Plain{});
        return view;
    }
    std::vector<std::string> rows(const View& view, std::uint16_t dialog, std::uint16_t list) {
        return screen::control_state<widget::List>(dialogs.at(dialog), view, list)->items;
    }
    std::string text(const View& view, std::uint16_t id) {
        // Looks in dialog 467 whatever page the view belongs to, so it fits the summary only. The
        // id must exist there, as the index is dereferenced unchecked.
        return view.control_text(*screen::control_index(dialogs.at(467), id));
    }
};

TEST(GroundsInfo, RegistryServesThePagesAndThePatchAddsCaptionsAndPictures) {
    for (std::uint16_t dialog : {465, 467, 468, 469}) {
        const auto served = info_screen(dialog).dialogs();
        EXPECT_NE(std::find(served.begin(), served.end(), dialog), served.end()) << dialog;
    }
    for (const auto& step : patches::patch_steps()) {
        if (step.name == "grounds::patch_dialogs") {
            EXPECT_TRUE(step.built);
        }
    }
    const rch::DialogMap map = info_dialogs();
    // The map and the overview go in front of the controls already there and the caption behind
    // them.
    EXPECT_EQ(map.at(466).controls[0].id, gs::kMapId);
    EXPECT_EQ(map.at(466).controls[1].id, gs::kOverviewId);
    EXPECT_EQ(map.at(466).controls.back().id, gs::kCaptionId);
    for (std::uint16_t n : {465, 467, 468, 469}) EXPECT_EQ(map.at(n).controls.back().id, gs::kCaptionId) << n;

    rch::DialogMap untouched = info_dialogs(false);
    // Without the editor's dialog the patch must leave the remaining pages as they were.
    untouched.erase(466);
    gs::patch_dialogs(untouched);
    for (const auto& [n, d] : untouched) EXPECT_NE(d.controls.back().id, gs::kCaptionId) << n;
}

TEST(GroundsInfo, ItemsAreListedByNameKeepingEqualNamesInOrder) {
    InfoRig rig;
    testkit::GroundsPlot empty;
    rig.slot(empty);
    EXPECT_TRUE(rig.rows(rig.open(465), 465, gs::kInfoList).empty());

    testkit::GroundsPlot plot;
    for (const auto& [item, count] : std::vector<std::pair<int, std::int32_t>>{{0, 1}, {1, 2}, {2, 3}, {3, 4}}) {
        // Counts are 32-bit values in a row, so item 3 is 12 bytes after the first. Each item gets
        // a different count, which tells the two items named Bank apart in the list.
        le::put_u32(&plot.bytes[grounds::at::kItemCounts + 4 * static_cast<std::size_t>(item)], static_cast<std::uint32_t>(count));
    }
    rig.slot(plot);
    const auto rows = rig.rows(rig.open(465), 465, gs::kInfoList);
    ASSERT_EQ(rows.size(), 4u);
    // Only the name and the count are compared; the columns after them are cut off by substr.
    EXPECT_EQ(rows[0].substr(0, 7), "Ampel\t4");
    EXPECT_EQ(rows[1].substr(0, 6), "Bank\t2");  // item 1 before item 2: same name
    EXPECT_EQ(rows[2].substr(0, 6), "Bank\t3");
    EXPECT_EQ(rows[3].substr(0, 6), "Zaun\t1");
}

TEST(GroundsInfo, NameOrders) {
    // Neither name comes before the other, so the order treats them as equal. A sort has to keep
    // such names as they stood.
    EXPECT_FALSE(name_lower_less("bonn", "BONN"));
    EXPECT_FALSE(name_lower_less("BONN", "bonn"));
    EXPECT_TRUE(name_lower_less("\u00c4lt", "\u00e4lt"));  // Ä (196) is not folded into ä (228)
    EXPECT_TRUE(name_lower_less("\u00c4", "\u0160"));      // Ä before Š (352) by code point
    // The same pair is decided the other way round than in the line above, so the two orders
    // cannot replace each other.
    EXPECT_TRUE(name_key_less("\u0160", "\u00c4"));        // but Š (byte 138) before Ä (196) by byte
    EXPECT_TRUE(name_key_less("Bank", "Bankhaus"));        // a prefix first
    EXPECT_FALSE(name_key_less("Bank", "Bank"));
}

TEST(GroundsInfo, SummaryShowsTheGroundsWithOrWithoutTheClub) {
    testkit::GroundsPlot plot;
    plot.stand(0, 4, 10, 10);  // the hotel: 3 × 2, a facility
    plot.stand(1, 3, 20, 20);  // a field: 1 × 1
    // The page needs the slot, not a club: without one the name is empty and the figures stay the
    // same. The hotel's 6 cells and the field's 1 make 7, and 7 / 4 is 1 in whole numbers.
    for (const bool club : {true, false}) {
        InfoRig rig(club);
        rig.slot(plot);
        const View view = rig.open(467);
        EXPECT_EQ(rig.text(view, 6250), club ? "Gelaende von Bonn" : "Gelaende von ");
        EXPECT_EQ(rig.text(view, 6251), "1 Hektar");  // 7 cells / 4
        EXPECT_EQ(rig.text(view, 6252), "1");
        EXPECT_EQ(rig.text(view, 6253), "0");
    }
    // With no slot filled, the page writes nothing over the loaded text.
    InfoRig rig;
    const View view = rig.open(467);
    EXPECT_EQ(rig.text(view, 6251), "wie geladen");
}

TEST(GroundsInfo, WorksListFallsBackToAMarkedLine) {
    InfoRig rig;
    testkit::GroundsPlot idle;
    rig.slot(idle);
    View view = rig.open(469);
    EXPECT_EQ(rig.rows(view, 469, gs::kInfoList), (std::vector<std::string>{"Keine Bauten"}));
    // The fallback line is marked while a row for real work is not, which the second half checks.
    EXPECT_EQ(screen::control_state<widget::List>(rig.dialogs.at(469), view, gs::kInfoList)->marked, (std::vector<bool>{true}));

    testkit::GroundsPlot busy;
    // The last argument is the number of days left, which makes the building a site under work.
    busy.stand(0, 7, 5, 5, true, 12);
    rig.slot(busy);
    view = rig.open(469);
    const auto rows = rig.rows(view, 469, gs::kInfoList);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].substr(0, 13), "12 Tage\tHaus\t");
    EXPECT_EQ(screen::control_state<widget::List>(rig.dialogs.at(469), view, gs::kInfoList)->marked, (std::vector<bool>{false}));
}

TEST(GroundsInfo, FansNeedTheSlotAndTheStadiumRecord) {
    InfoRig rig;
    testkit::GroundsPlot plot;
    rig.slot(plot);
    EXPECT_TRUE(rig.rows(rig.open(468), 468, gs::kFansList).empty());
    // A stadium entry without a record counts as no stadium: the list stays empty until both the
    // grounds and the record are there.
    rig.state.site_info = SiteInfo{};
    EXPECT_TRUE(rig.rows(rig.open(468), 468, gs::kFansList).empty());
    rig.state.site_info->record = std::vector<std::uint8_t>(::qz::Stadium::kSize, 0);
    // A bare stadium on bare grounds on the season's first day (a summer month), club of the top
    // league: every remark that such a stadium earns, in the order of the advice table.
    testkit::put_u8(rig.state.world->teams.at(11), 270, 0);
    EXPECT_EQ(rig.rows(rig.open(468), 468, gs::kFansList),
              (std::vector<std::string>{"Rat 5036", "Rat 5054", "Rat 5055", "Rat 5056", "Rat 5059", "Rat 5060",
                                        "Rat 5062", "Rat 5066"}));
}

TEST(GroundsInfo, FansWithNothingToAskForAreContent) {
    InfoRig rig;
    testkit::put_u8(rig.state.world->teams.at(11), 270, 2);  // a club below the top two leagues
    // Two food kinds (one of them drinks, 41), two fun kinds, a car park and a fan shop.
    testkit::GroundsPlot plot;
    const std::uint16_t kinds[] = {25, 41, 43, 63, 93};
    // At 20 columns apart the five buildings stand at 0, 20, 40, 60 and 80, inside the 100 columns
    // and without overlap.
    for (std::size_t e = 0; e < std::size(kinds); ++e) plot.stand(e, kinds[e], static_cast<std::int32_t>(20 * e), 40);
    le::put_u32(&plot.bytes[120188], 1);
    rig.slot(plot);
    ::qz::Stadium stadium;
    // All four sides get a roof, as an open one could earn a remark and a single remark would
    // replace the line expected below.
    for (int s = 0; s < 4; ++s) stadium.set_roofed(s, true);
    stadium.set_places_b(0, 100);
    rig.state.site_info = SiteInfo{};
    rig.state.site_info->record = std::vector<std::uint8_t>(stadium.bytes.begin(), stadium.bytes.end());
    // This sentence is not among info_texts(), so it comes from the screen itself.
    EXPECT_EQ(rig.rows(rig.open(468), 468, gs::kFansList), (std::vector<std::string>{"Die Fans sind wunschlos gl\u00fccklich!"}));
}

TEST(GroundsInfo, OkClosesEveryPage) {
    InfoRig rig;
    for (std::uint16_t dialog : {465, 467, 468, 469}) {
        const rch::DialogTemplate& d = rig.dialogs.at(dialog);
        // The pages are not opened first and the slot is empty; OK must close them all the same.
        View view = View::make(d, dialog);
        ScreenContext c{rig.game, d, rig.state};
        EXPECT_EQ(info_screen(dialog).event(c, view, ev::Click{*screen::control_index(d, 1)}, false),
                  (Transition{transition::Close{answer::Done{}}}));
    }
}

}  // namespace grounds_info_test
}  // namespace qz
