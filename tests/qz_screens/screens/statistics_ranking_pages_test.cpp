// The player rankings of the statistics dialog: the own squad ranked by one season figure per
// page, through the registry's screen and page by page on a small world.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/ranking_pages.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "support/dialog_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"
#include "support/page_cells.hpp"

namespace qz {
namespace statistics_ranking_pages_test {

namespace st = screens::statistics;
using testkit::kStatsMain;

// The ranking kinds and their captions' texts.
const std::map<std::uint16_t, std::uint16_t> kRankingCaptions = {{0, 2413},  {2, 3037},  {3, 3038},  {4, 2406},
                                                                 {6, 2404},  {12, 3036}, {13, 2409}, {14, 2405},
                                                                 {18, 2411}, {21, 2408}, {28, 2412}};

// The statistics world with the human's club 1 of the main country's top league holding a squad
// of three players, named "X A", "X B" and "X C" in squad order.
struct RankingPagesRig {
    std::shared_ptr<BaseData> base = std::make_shared<BaseData>();
    rch::DialogMap dialogs;
    const DialogTemplate* d = nullptr;
    std::unique_ptr<Game> game;
    SharedState state;
    testkit::WorldBuilder b;
    View view;
    std::vector<std::uint16_t> squad;

    RankingPagesRig() : b(testkit::statistics_world_builder(5, 18, 3)) {
        using K = rch::ControlKind;
        dialogs[18] = testkit::DialogBuilder("Statistik")
                          .control(K::Combo{}, {10, 10, 150, 30}, 1283)
                          .control(K::List{}, {10, 40, 150, 400}, 1284)
                          .control(K::Spin{}, {200, 10, 400, 30}, 6319)
                          .control(K::Text{}, {410, 10, 600, 30}, 4780)
                          .control(K::TabText{}, {162, 34, 639, 52}, 1292)
                          .control(K::List{}, {162, 54, 639, 420}, 1285)
                          .build();
        const std::uint16_t bar[] = {0, 32};
        st::patch_dialog_18(dialogs, bar);
        d = &dialogs.at(18);
        view = View::make(*d, 18);
        CountryData country;
        country.nation_id = static_cast<std::uint16_t>(kStatsMain.country);
        base->data_files.countries.at(0) = std::move(country);
        std::map<std::uint16_t, std::string> texts = {{2001, "Spieler"}};
        for (const auto& [kind, caption] : kRankingCaptions) {
            base->rules.statistics.groups[1].push_back(
                {0x8000u, static_cast<std::uint32_t>(caption), 2u | (std::uint32_t{kind} << 16)});
            texts[caption] = "Rangliste " + std::to_string(kind);
        }
        game = std::make_unique<Game>(std::filesystem::path{}, dialogs, base, texts,
                                      std::map<std::uint16_t, std::string>{});
        state.game.emplace();
        HumanManager human;
        human.has_club = 1;
        human.country = 0;
        human.club = 1;
        state.game->humans.push_back(human);
        b.names = {"", "X", "A", "B", "C"};
        squad = kStatsMain.team(b, 1).squad();
        for (std::size_t k = 0; k < squad.size(); ++k) {
            Player& p = player(k);
            testkit::put_u16(p, 414, 1);
            testkit::put_u16(p, 416, static_cast<std::uint16_t>(2 + k));
            // Clear the figures the builder leaves, so each case sets only its own.
            for (std::size_t at = 524; at < 584; ++at) testkit::put_u8(p, at, 0);
            testkit::put_u8(p, 814, 0);
        }
    }

    Player& player(std::size_t k) { return b.players.at(squad.at(k)); }
    void finish() {
        state.world = b.world();
        state.world->globals.put_at<records::U16>(5278, 1, "offer_every_topic");
    }
    bool build(std::int32_t kind, std::size_t first_row = 0) {
        st::StatisticsState s;
        s.first_row = first_row;
        ScreenContext context{*game, *d, state};
        return st::ranking_page(s, context, view, kind);
    }
    const widget::Table& table() const { return *screen::control_state<widget::Table>(*d, view, st::kTableId); }
    std::string header() const { return view.states[*screen::control_index(*d, 1292)].as<widget::TabText>()->text; }
    // The names of the rows, top first.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& row : table().rows) out.push_back(testkit::tab_cells(row.text).at(1));
        return out;
    }
};

TEST(StatisticsRankingPages, TheRegistryScreenBuildsEveryRankingKindAndNotTheEmptyPage) {
    RankingPagesRig rig;
    rig.finish();
    auto registry = registry::screen_registry();
    const auto it = std::find_if(registry.begin(), registry.end(), [](const RegisteredScreen& r) {
        return std::find(r.dialogs.begin(), r.dialogs.end(), 18) != r.dialogs.end();
    });
    ASSERT_NE(it, registry.end());
    auto* screen = dynamic_cast<st::StatisticsScreen*>(it->screen.get());
    ASSERT_NE(screen, nullptr);
    ScreenContext context{*rig.game, *rig.d, rig.state};
    screen->open(context, rig.view, args::Plain{});
    // Category 1 is the only one offered: its topics are listed in the kinds' order.
    ASSERT_EQ(screen->state().category, 1u);
    const auto index = [&](std::uint16_t id) { return *screen::control_index(*rig.d, id); };
    std::size_t row = 0;
    for (const auto& [kind, caption] : kRankingCaptions) {
        // The first topic is shown on opening; the others by choosing their rows.
        if (row > 0) screen->event(context, rig.view, ev::Row{index(1284), row}, false);
        ASSERT_NE(screen->state().shown_topic(), nullptr);
        EXPECT_EQ(screen->state().shown_topic()->page_kind, kind);
        EXPECT_EQ(rig.header(), "Rangliste " + std::to_string(kind));
        const UiEvent body = ev::ControlClick{index(st::kTableId)};
        EXPECT_EQ(std::find(rig.view.disabled.begin(), rig.view.disabled.end(), body), rig.view.disabled.end()) << kind;
        // The squad's players have no figures: only the pages without a filter list them.
        const bool filtered = kind == 2 || kind == 3 || kind == 12 || kind == 13;
        EXPECT_EQ(rig.table().rows.size(), filtered ? 0u : 3u) << kind;
        ++row;
    }
}

TEST(StatisticsRankingPages, EqualKeysChangePlacesAsTheExchangeSortLeavesThem) {
    RankingPagesRig rig;
    // Goals this season 1, 1 and 2; the second goal figure tells the players apart.
    const std::uint8_t goals[] = {1, 1, 2};
    for (std::size_t k = 0; k < 3; ++k) {
        testkit::put_u8(rig.player(k), 540, goals[k]);
        testkit::put_u8(rig.player(k), 541, static_cast<std::uint8_t>(10 * (k + 1)));
    }
    rig.finish();
    ASSERT_TRUE(rig.build(0, 1));
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"X C", "X B", "X A"}));
    const widget::Table& t = rig.table();
    EXPECT_EQ(t.rows[0].text, "1.\tX C\t2\t30\t0");
    EXPECT_EQ(t.rows[2].text, "3.\tX A\t1\t10\t0");
    EXPECT_EQ(t.rows[0].text_colour, (Rgb{0, 0, 0}));
    EXPECT_EQ(t.first_row, 1u);
    EXPECT_EQ(t.width, 456);
    // Kind 0 is centred up to the squad's size.
    EXPECT_EQ(t.centre_limit, 3);
    EXPECT_EQ(t.column_words.size(), 5u);
    EXPECT_EQ(rig.header(), "Rangliste 0");
}

TEST(StatisticsRankingPages, FiltersKeepOnlyThePlayersWithTheFigure) {
    struct Figure {
        std::size_t player;
        std::size_t offset;
        std::uint8_t value;
    };
    struct Case {
        std::int32_t kind;
        std::vector<Figure> figures;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // Goals or byte 551: A has neither and is never listed; C (two at 551) before B (one goal).
        {2, {{1, 540, 1}, {2, 551, 2}}, {"X C", "X B"}},
        {12, {{0, 551, 4}}, {"X A"}},
        {13, {{1, 550, 1}, {2, 550, 3}}, {"X C", "X B"}},
        {3, {{2, 552, 7}}, {"X C"}},
        // A page without a filter lists the whole squad, even with every figure 0.
        {21, {}, {"X A", "X B", "X C"}},
    };
    for (const Case& c : cases) {
        RankingPagesRig rig;
        for (const Figure& f : c.figures) testkit::put_u8(rig.player(f.player), f.offset, f.value);
        rig.finish();
        ASSERT_TRUE(rig.build(c.kind)) << c.kind;
        EXPECT_EQ(rig.names(), c.names) << c.kind;
    }
}

TEST(StatisticsRankingPages, FigureCellsOfThePages) {
    struct Case {
        std::int32_t kind;
        std::vector<std::pair<std::size_t, std::uint8_t>> bytes;  // (offset, value)
        std::string cells;
    };
    const Case cases[] = {
        // No games: the scoring rate reads 0.0.
        {28, {{540, 3}, {553, 1}, {545, 2}, {546, 4}, {547, 5}, {548, 6}}, "3\t1\t4\t2\t6\t5\t0\t0.0"},
        // One goal in three games: 33.3 per hundred.
        {28, {{540, 1}, {561, 3}}, "1\t0\t0\t0\t0\t0\t3\t33.3"},
        // Byte 564 is 0: the quotient cell is empty, the player still listed.
        {3, {{552, 5}}, "5\t0\t"},
        {3, {{552, 5}, {564, 2}}, "5\t2\t2.5"},
        {2, {{540, 2}, {551, 3}, {553, 1}, {554, 4}}, "5\t(5)\t2\t(1)\t3\t(4)"},
        // Cards: 1 + 5 x 2 + 3 x 1.
        {6, {{524, 1}, {525, 2}, {526, 1}, {583, 9}}, "14\t2\t1\t1\t9"},
        {14, {{524, 3}, {529, 2}, {533, 1}}, "3\t2\t1"},
        // More of byte 562 than goals: a negative difference.
        {18, {{540, 1}, {562, 3}}, "3\t-2\t(1)"},
        {12, {{551, 2}, {554, 7}}, "2\t(7)"},
    };
    for (const Case& c : cases) {
        RankingPagesRig rig;
        for (const auto& [offset, value] : c.bytes) testkit::put_u8(rig.player(0), offset, value);
        rig.finish();
        const auto cells = st::ranking_cells(c.kind, rig.state.world->players[rig.squad[0]]);
        ASSERT_TRUE(cells) << c.kind;
        EXPECT_EQ(*cells, c.cells) << c.kind;
        ASSERT_TRUE(rig.build(c.kind)) << c.kind;
        const auto& rows = rig.table().rows;
        ASSERT_FALSE(rows.empty()) << c.kind;
        EXPECT_EQ(rows[0].text, "1.\tX A\t" + c.cells) << c.kind;
    }
    RankingPagesRig rig;
    rig.finish();
    EXPECT_FALSE(st::ranking_cells(1, rig.state.world->players[rig.squad[0]]));
}

TEST(StatisticsRankingPages, NoClubOrNoRankingKindBuildsNothing) {
    RankingPagesRig rig;
    rig.state.game->humans.clear();
    rig.finish();
    EXPECT_FALSE(rig.build(0));
    RankingPagesRig other;
    other.finish();
    EXPECT_FALSE(other.build(1));
    EXPECT_FALSE(other.build(29));
    EXPECT_TRUE(other.build(4));
    // A page that is not centred never centres.
    EXPECT_TRUE(other.build(13));
    EXPECT_EQ(other.table().centre_limit, -1);
}

}  // namespace statistics_ranking_pages_test
}  // namespace qz
