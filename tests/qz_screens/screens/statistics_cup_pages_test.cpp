// The cup and tournament pages of the statistics dialog on a small world with every cup block:
// the single European match, the stages of the cup with groups, the cup in rounds, a national
// cup and the cup draw, through the registry's screen and on their own.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qz_core/statistics/cups.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/registry.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/cup_pages.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "support/dialog_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"
#include "support/page_cells.hpp"

namespace qz {
namespace statistics_cup_pages_test {

namespace st = screens::statistics;
using testkit::kStatsFurther;
using testkit::kStatsMain;

constexpr Rgb kCupTestRed{255, 0, 0};
constexpr Rgb kCupTestBlack{0, 0, 0};

const std::map<std::uint16_t, std::string> kCupPagesTexts = {
    {2638, "Einzelspiel"}, {3140, "Gruppe %i (%i)"}, {4079, "Freilos"}, {1890, "n.V."},
    {1889, "i.E."},        {2000, "Kategorie"}};

// The routes of the cup pages, (category 0, page kind), ascending.
std::vector<std::uint16_t> cup_pages_kinds() {
    std::vector<std::uint16_t> kinds = {13, 15, 16};
    for (std::uint16_t k = 19; k <= 23; ++k) kinds.push_back(k);
    for (std::uint16_t k = 33; k <= 37; ++k) kinds.push_back(k);
    return kinds;
}

struct CupTestMatch {
    std::uint8_t first_country = 0;
    std::uint16_t first_club = 0;
    std::uint8_t second_country = 0;
    std::uint16_t second_club = 0;
    std::optional<std::pair<std::uint8_t, std::uint8_t>> first_leg;
    std::optional<std::pair<std::uint8_t, std::uint8_t>> second_leg;
};

void cup_pages_put(std::vector<std::uint8_t>& b, std::size_t at, const CupTestMatch& m) {
    b[at] = m.first_country;
    le::put_u16(&b[at + 2], m.first_club);
    b[at + 4] = m.second_country;
    le::put_u16(&b[at + 6], m.second_club);
    std::uint8_t flags = 0;
    if (m.first_leg) {
        b[at + 8] = m.first_leg->first;
        b[at + 9] = m.first_leg->second;
        flags |= 0x20;
    }
    if (m.second_leg) {
        b[at + 10] = m.second_leg->first;
        b[at + 11] = m.second_leg->second;
        flags |= 0x10;
    }
    b[at + 12] = flags;
}

// The cup with groups: a qualifying round of 20 matches (the first one the human's club's),
// then the eight groups from entry 20; group 0 of further-country clubs 0..3 except club 2, which
// is a main-country club; in its first match club 1 wins 9:7 at club 0.
std::vector<std::uint8_t> cup_pages_group_cup() {
    std::vector<std::uint8_t> b(3916);
    for (std::size_t i = 0; i < 20; ++i) {
        cup_pages_put(b, 14 * i, {7, static_cast<std::uint16_t>(i + 4), 7, 30, std::pair{1, 0}, std::nullopt});
    }
    cup_pages_put(b, 0, {static_cast<std::uint8_t>(kStatsMain.country), 1, 7, 30, std::pair{2, 2}, std::pair{1, 0}});
    le::put_u16(&b[3880], 20);
    le::put_u16(&b[3908], 3);
    le::put_u16(&b[3910], 3);
    for (std::size_t g = 0; g < 8; ++g) {
        for (std::size_t t = 0; t < 4; ++t) {
            const std::size_t at = 2338 + 48 * g + 12 * t;
            b[at] = static_cast<std::uint8_t>(kStatsFurther.country);
            le::put_u16(&b[at + 2], static_cast<std::uint16_t>(4 * g + t));
        }
    }
    b[2338 + 24] = static_cast<std::uint8_t>(kStatsMain.country);
    cup_pages_put(b, 14 * 20, {7, 0, 7, 1, std::pair{7, 9}, std::nullopt});
    return b;
}

// The national cup of a slot, or the cup draw: format 0, first round `first`, 48 matches.
std::vector<std::uint8_t> cup_pages_knockout(std::uint16_t first, std::uint8_t country) {
    std::vector<std::uint8_t> b(12 + 14 * 63);
    le::put_u16(&b[6], first);
    le::put_u16(&b[8], 6);
    for (std::size_t i = 0; i < 63; ++i) {
        cup_pages_put(b, 12 + 14 * i, {country, static_cast<std::uint16_t>(i % 16 + 2), country,
                                       static_cast<std::uint16_t>(i % 16 + 20), std::pair{1, 1}, std::nullopt});
    }
    // Entry 40 (round 2): the human's club away.
    cup_pages_put(b, 12 + 14 * 40, {country, 5, country, 1, std::nullopt, std::nullopt});
    return b;
}

// The statistics world (main country 3, the human's club 1) with every cup block.
struct CupPagesRig {
    std::shared_ptr<BaseData> base = std::make_shared<BaseData>();
    rch::DialogMap dialogs;
    const DialogTemplate* d = nullptr;
    std::unique_ptr<Game> game;
    SharedState state;
    testkit::WorldBuilder b;
    View view;

    CupPagesRig() : b(testkit::statistics_world_builder(5, 18, 1)) {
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
        base->data_files.nation_names.assign(10, "");
        base->data_files.nation_names[3] = "Deutschland";
        base->data_files.nation_names[7] = "Italien";
        // The country texts beside the names: the European rows put them after their clubs.
        base->data_files.nation_second_texts.assign(8, "");
        base->data_files.nation_second_texts[0] = "ohne";
        base->data_files.nation_second_texts[3] = "D";
        base->data_files.nation_second_texts[7] = "I";
        // One topic per route, every one offered; the national cups name place 1 of the country
        // list (the main country) in their conditions.
        for (const std::uint16_t kind : cup_pages_kinds()) {
            const std::uint32_t conditions = kind >= 19 && kind <= 23 ? 0x1000u : 0u;
            base->rules.statistics.groups[0].push_back(
                {0x8000u | conditions << 16, 0x10001u, 2u | (std::uint32_t{kind} << 16)});
        }
        game = std::make_unique<Game>(std::filesystem::path{}, dialogs, base, kCupPagesTexts,
                                      std::map<std::uint16_t, std::string>{});
        state.game.emplace();
        HumanManager human;
        human.has_club = 1;
        human.country = 0;
        human.club = 1;
        state.game->humans.push_back(human);

        const std::string first = "Landesmeister";
        const std::string second = "Pokalsieger";
        std::copy(first.begin(), first.end(), b.countries.bytes.begin() + 2902);
        std::copy(second.begin(), second.end(), b.countries.bytes.begin() + 2966);
        le::put_u16(&b.countries.bytes[598], static_cast<std::uint16_t>(kStatsMain.country));
        b.blocks.push_back({single_block_name(statistics::kGroupCupAddress), cup_pages_group_cup()});
        std::vector<std::uint8_t> rounds(32 + 14 * 10);
        le::put_u32(&rounds[4], 3);  // round 1: matches 3 and 4
        le::put_u32(&rounds[8], 5);
        cup_pages_put(rounds, 32 + 14 * 3, {7, 2, 7, 3, std::pair{0, 1}, std::pair{2, 0}});
        cup_pages_put(rounds, 32 + 14 * 4, {static_cast<std::uint8_t>(kStatsMain.country), 1, 7, 4, std::nullopt,
                                            std::nullopt});
        b.blocks.push_back({single_block_name(statistics::kRoundCupAddress), rounds});
        std::vector<std::uint8_t> europe(1800);
        cup_pages_put(europe, 1786, {7, 6, static_cast<std::uint8_t>(kStatsMain.country), 9, std::pair{3, 1},
                                     std::nullopt});
        b.blocks.push_back({single_block_name(statistics::kSingleMatchAddress), europe});
        b.blocks.push_back({group_block_name(statistics::kNationalCupAddress, 0),
                            cup_pages_knockout(1, static_cast<std::uint8_t>(kStatsMain.country))});
        b.blocks.push_back({single_block_name(statistics::kCupDrawAddress),
                            cup_pages_knockout(2, static_cast<std::uint8_t>(kStatsMain.country))});
    }

    void finish() {
        state.world = b.world();
        state.world->globals.put_at<records::U16>(5278, 1, "offer_every_topic");
        // Further-country club 3 is a human manager's club.
        state.world->globals.put_at<records::I16>(122, 1, "cup_pages_test");
        state.world->globals.put_at<records::U8>(90, static_cast<std::uint8_t>(kStatsFurther.country), "cup_pages_test");
        state.world->globals.put_at<records::I16>(92, 3, "cup_pages_test");
    }

    // A screen state showing a topic of `kind` (caption and conditions as given).
    st::StatisticsState state_of(std::uint16_t kind, std::size_t selection, std::uint32_t caption = 0x10001u,
                                 std::uint16_t conditions = 0) {
        st::StatisticsState s;
        st::StatisticsTopic topic;
        topic.caption = caption;
        topic.conditions = conditions;
        topic.page_kind = kind;
        s.table[0].push_back(topic);
        s.topic = 0;
        s.selection = selection;
        return s;
    }
    template <class Page>
    bool build(Page page, st::StatisticsState s) {
        ScreenContext context{*game, *d, state};
        return page(s, context, view);
    }
    std::string club(std::uint8_t country, std::uint16_t number) const {
        return game->club_name(country, static_cast<std::int16_t>(number), &*state.world);
    }
    const widget::Table& table() const { return *screen::control_state<widget::Table>(*d, view, st::kTableId); }
    std::string header() const { return view.states[*screen::control_index(*d, 1292)].as<widget::TabText>()->text; }
};

std::unique_ptr<DialogScreen> cup_pages_registry_screen() {
    auto registry = registry::screen_registry();
    const auto it = std::find_if(registry.begin(), registry.end(), [](const RegisteredScreen& r) {
        return std::find(r.dialogs.begin(), r.dialogs.end(), 18) != r.dialogs.end();
    });
    if (it == registry.end()) return nullptr;
    return std::move(it->screen);
}

TEST(StatisticsCupPages, TheRegistryScreenBuildsEveryCupRouteAndNotTheEmptyPage) {
    CupPagesRig rig;
    rig.finish();
    const auto owned = cup_pages_registry_screen();
    auto* screen = dynamic_cast<st::StatisticsScreen*>(owned.get());
    ASSERT_NE(screen, nullptr);
    ScreenContext context{*rig.game, *rig.d, rig.state};
    screen->open(context, rig.view, args::Plain{});
    const auto index = [&](std::uint16_t id) { return *screen::control_index(*rig.d, id); };
    const auto kinds = cup_pages_kinds();
    for (std::size_t row = 0; row < kinds.size(); ++row) {
        screen->event(context, rig.view, ev::Row{index(1284), row}, false);
        ASSERT_NE(screen->state().shown_topic(), nullptr);
        EXPECT_EQ(screen->state().shown_topic()->page_kind, kinds[row]);
        const UiEvent body = ev::ControlClick{index(st::kTableId)};
        EXPECT_EQ(std::find(rig.view.disabled.begin(), rig.view.disabled.end(), body), rig.view.disabled.end())
            << kinds[row];
        // Every page here has rows on this world, at its own stops (the empty page has one).
        EXPECT_FALSE(rig.table().rows.empty()) << kinds[row];
        EXPECT_EQ(rig.table().column_words.size(), 10u) << kinds[row];
        const std::string caption = kinds[row] == 16 ? "Einzelspiel" : kinds[row] <= 15 ? "Landesmeister" : "";
        EXPECT_EQ(rig.header(), caption) << kinds[row];
    }
}

TEST(StatisticsCupPages, AGroupStageShowsPerGroupLabelMatchesSpacerTableSpacer) {
    CupPagesRig rig;
    rig.finish();
    ASSERT_TRUE(rig.build(st::cup_stage_page, rig.state_of(13, 1)));
    const widget::Table& t = rig.table();
    // Stage 1 has no knock-out matches: four groups of 1 + 12 + 1 + 4 + 1 rows.
    ASSERT_EQ(t.rows.size(), 4u * 19u);
    EXPECT_EQ(t.centre_limit, -1);
    EXPECT_EQ(t.width, 456);
    for (std::size_t g = 0; g < 4; ++g) {
        const std::size_t at = 19 * g;
        EXPECT_EQ(t.rows[at].text, "Gruppe " + std::to_string(g + 1) + " (" + std::to_string(g + 1) + ")");
        EXPECT_EQ(t.rows[at].column_words, (std::vector<std::uint32_t>{0}));
        for (std::size_t m = 1; m <= 12; ++m) {
            ASSERT_TRUE(t.rows[at + m].column_words.has_value());
            EXPECT_EQ(t.rows[at + m].column_words->size(), 7u);
            EXPECT_EQ(testkit::tab_cells(t.rows[at + m].text)[1], "-");
        }
        EXPECT_EQ(t.rows[at + 13].text, "");
        EXPECT_EQ(t.rows[at + 13].column_words, (std::vector<std::uint32_t>{0}));
        for (std::size_t r = 0; r < 4; ++r) {
            const auto cells = testkit::tab_cells(t.rows[at + 14 + r].text);
            ASSERT_EQ(cells.size(), 8u) << t.rows[at + 14 + r].text;
            EXPECT_EQ(cells[0], std::to_string(r + 1) + ".");
            EXPECT_EQ(cells[7], "");
            EXPECT_EQ(t.rows[at + 14 + r].column_words->size(), 8u);
        }
        EXPECT_EQ(t.rows[at + 18].text, "");
    }
    // Group 0: the winner 9:7 first; the loser last with 7 and ":9" after a difference of -2.
    const auto top = testkit::tab_cells(t.rows[14].text);
    EXPECT_EQ(top[2], "1");
    EXPECT_EQ(top[3], "3");
    EXPECT_EQ(top[1].substr(top[1].size() - 10), " (Italien)");
    const auto last = testkit::tab_cells(t.rows[17].text);
    EXPECT_EQ(last[4], "-2");
    EXPECT_EQ(last[5], "7");
    EXPECT_EQ(last[6], ":9");
    // Table order: club 1, then the two clubs without a match (club 2 of the main country and
    // the human's club 3 of the further country, both red), then club 0.
    EXPECT_EQ(t.rows[14].text_colour, kCupTestBlack);
    EXPECT_EQ(t.rows[15].text_colour, kCupTestRed);
    EXPECT_NE(testkit::tab_cells(t.rows[15].text)[1].find(" (Deutschland)"), std::string::npos);
    EXPECT_EQ(t.rows[16].text_colour, kCupTestRed);
    EXPECT_EQ(t.rows[17].text_colour, kCupTestBlack);
    // The group's matches are not the main country's.
    EXPECT_EQ(t.rows[1].text_colour, kCupTestBlack);
}

TEST(StatisticsCupPages, TheQualifyingStageListsOnlyMatchRowsTheOwnCountrysInRed) {
    CupPagesRig rig;
    rig.finish();
    ASSERT_TRUE(rig.build(st::cup_stage_page, rig.state_of(13, 0, 0x10002u)));
    EXPECT_EQ(rig.header(), "Pokalsieger");
    const widget::Table& t = rig.table();
    ASSERT_EQ(t.rows.size(), 20u);
    for (const auto& row : t.rows) EXPECT_FALSE(row.column_words.has_value());
    // Both legs: six score cells before the marker; one leg: three, the marker in the seventh.
    const auto both = testkit::tab_cells(t.rows[0].text);
    ASSERT_EQ(both.size(), 10u);
    EXPECT_EQ(both[3] + both[4] + both[5] + both[6] + both[7] + both[8], "2:21:0");
    EXPECT_EQ(t.rows[0].text_colour, kCupTestRed);
    EXPECT_EQ(testkit::tab_cells(t.rows[1].text).size(), 7u);
    EXPECT_EQ(t.rows[1].text_colour, kCupTestBlack);
}

TEST(StatisticsCupPages, TheSingleMatchStandsCentredWithItsMarkerInTheSeventhColumn) {
    {
        CupPagesRig rig;
        rig.finish();
        ASSERT_TRUE(rig.build(st::single_match_page, rig.state_of(16, 0)));
        EXPECT_EQ(rig.header(), "Einzelspiel");
        const widget::Table& t = rig.table();
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(t.centre_limit, 1);
        const auto cells = testkit::tab_cells(t.rows[0].text);
        ASSERT_EQ(cells.size(), 7u);
        EXPECT_EQ(cells[3] + cells[4] + cells[5], "3:1");
        EXPECT_EQ(cells[6], " ");
        // The away side plays for the own club's country.
        EXPECT_EQ(t.rows[0].text_colour, kCupTestRed);
        EXPECT_EQ(t.column_words[3], 290u | 1u << 15 | 15u << 16);
    }
    {
        // A block too short for the match: a page without rows, still built.
        CupPagesRig rig;
        for (auto& [name, bytes] : rig.b.blocks) {
            if (name == single_block_name(statistics::kSingleMatchAddress)) bytes.resize(1799);
        }
        rig.finish();
        ASSERT_TRUE(rig.build(st::single_match_page, rig.state_of(16, 0)));
        EXPECT_TRUE(rig.table().rows.empty());
        EXPECT_EQ(rig.header(), "Einzelspiel");
    }
}

TEST(StatisticsCupPages, TheRoundPagesCountTheSelectionFromTheCupsFirstRound) {
    CupPagesRig rig;
    rig.finish();
    // The national cup begins at round 1: selection 1 is round 2, matches 32..47 of format 0.
    ASSERT_TRUE(rig.build([](st::StatisticsState& s, ScreenContext& c, View& v) { return st::cup_round_page(s, c, v, false); },
                          rig.state_of(20, 1, 0, 0x1000)));
    EXPECT_EQ(rig.header(), "");
    const widget::Table& t = rig.table();
    ASSERT_EQ(t.rows.size(), 16u);
    EXPECT_EQ(t.column_words[3], 245u | 1u << 15 | 20u << 16);
    std::size_t red = 0;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        // The human's club is the away side of entry 40 only.
        EXPECT_EQ(t.rows[r].text_colour, r == 8 ? kCupTestRed : kCupTestBlack) << r;
        red += t.rows[r].text_colour == kCupTestRed ? 1 : 0;
    }
    EXPECT_EQ(red, 1u);
    // The cup draw begins at round 2: selection 1 is round 3, matches 48..55.
    ASSERT_TRUE(rig.build([](st::StatisticsState& s, ScreenContext& c, View& v) { return st::cup_round_page(s, c, v, true); },
                          rig.state_of(34, 1)));
    EXPECT_EQ(rig.table().rows.size(), 8u);

    const World& world = *rig.state.world;
    st::StatisticsTopic national;
    national.conditions = 0x1000;
    EXPECT_EQ(st::cup_round_of(world, national, 1, false).round, 2);
    EXPECT_EQ(st::cup_round_of(world, national, 1, false).slot, std::optional<std::uint8_t>(0));
    EXPECT_EQ(st::cup_round_of(world, national, 1, true).round, 3);
    EXPECT_EQ(st::cup_round_of(world, national, 1, true).slot, std::nullopt);
    // A country whose cup block is missing (the further country, slot 1): the round is the selection.
    st::StatisticsTopic further;
    further.conditions = 0x2000;
    World other = world;
    other.countries.put_at<records::U16>(600, static_cast<std::uint16_t>(kStatsFurther.country), "cup_pages_test");
    EXPECT_EQ(st::cup_round_of(other, further, 3, false).round, 3);
    EXPECT_EQ(st::cup_round_of(other, further, 3, false).slot, std::optional<std::uint8_t>(1));
    // A place holding no country: no cup.
    other.countries.put_at<records::U16>(600, 999, "cup_pages_test");
    EXPECT_EQ(st::cup_round_of(other, further, 3, false).slot, std::nullopt);
    // Nor has the selector rounds to name for it.
    further.selector_kind = 18;
    SharedState damaged;
    damaged.world = std::move(other);
    st::StatisticsState screen;
    EXPECT_EQ(st::selector_labels(*rig.game, damaged, screen, further), std::vector<std::string>{});
}

TEST(StatisticsCupPages, ATournamentRoundListsItsMatchesUnderTheCompetitionsName) {
    CupPagesRig rig;
    rig.finish();
    ASSERT_TRUE(rig.build(st::tournament_round_page, rig.state_of(15, 1)));
    EXPECT_EQ(rig.header(), "Landesmeister");
    const widget::Table& t = rig.table();
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(testkit::tab_cells(t.rows[0].text).size(), 10u);
    EXPECT_EQ(t.rows[0].text_colour, kCupTestBlack);
    // No result yet: three empty cells, then the marker.
    const auto open = testkit::tab_cells(t.rows[1].text);
    ASSERT_EQ(open.size(), 7u);
    EXPECT_EQ(open[3] + open[4] + open[5], "");
    EXPECT_EQ(t.rows[1].text_colour, kCupTestRed);
    // Without a world the page is not built.
    rig.state.world.reset();
    EXPECT_FALSE(rig.build(st::tournament_round_page, rig.state_of(15, 1)));
}

TEST(StatisticsCupPages, TheEuropeanAndTournamentMatchesNameEachClubWithItsCountry) {
    CupPagesRig rig;
    // Names of the clubs the rows below show, each its own.
    for (const int club : {1, 9}) {
        testkit::put_text(rig.b.teams.at(static_cast<std::size_t>(kStatsMain.first_team + club)), 0, fmt::format("Heim {}", club));
    }
    for (const int club : {0, 1, 4, 6}) {
        testkit::put_text(rig.b.teams.at(static_cast<std::size_t>(kStatsFurther.first_team + club)), 0, fmt::format("Gast {}", club));
    }
    rig.finish();
    const std::string main_club = rig.club(static_cast<std::uint8_t>(kStatsMain.country), 1);
    ASSERT_FALSE(main_club.empty());
    // The single match: further-country club 6 at club 9 of the main country.
    ASSERT_TRUE(rig.build(st::single_match_page, rig.state_of(16, 0)));
    auto cells = testkit::tab_cells(rig.table().rows.at(0).text);
    EXPECT_EQ(cells[0], rig.club(7, 6) + " (I)");
    EXPECT_EQ(cells[1], "-");
    EXPECT_EQ(cells[2], rig.club(static_cast<std::uint8_t>(kStatsMain.country), 9) + " (D)");
    // The cup in rounds: the own club's match.
    ASSERT_TRUE(rig.build(st::tournament_round_page, rig.state_of(15, 1)));
    cells = testkit::tab_cells(rig.table().rows.at(1).text);
    EXPECT_EQ(cells[0], main_club + " (D)");
    EXPECT_EQ(cells[2], rig.club(7, 4) + " (I)");
    // The cup with groups: its knock-out and group matches; the group table keeps the nation's
    // name after the club.
    ASSERT_TRUE(rig.build(st::cup_stage_page, rig.state_of(13, 0)));
    EXPECT_EQ(testkit::tab_cells(rig.table().rows.at(0).text)[0], main_club + " (D)");
    ASSERT_TRUE(rig.build(st::cup_stage_page, rig.state_of(13, 1)));
    EXPECT_EQ(testkit::tab_cells(rig.table().rows.at(1).text)[0], rig.club(7, 0) + " (I)");
    EXPECT_EQ(testkit::tab_cells(rig.table().rows.at(14).text)[1], rig.club(7, 1) + " (Italien)");
    // The national cup names its clubs alone.
    ASSERT_TRUE(rig.build([](st::StatisticsState& s, ScreenContext& c, View& v) { return st::cup_round_page(s, c, v, false); },
                          rig.state_of(20, 1, 0, 0x1000)));
    EXPECT_EQ(testkit::tab_cells(rig.table().rows.at(8).text)[2], main_club);

    // No club (country 0) is text 4079 with country 0's text; a country past the list has
    // empty parentheses.
    const World& world = *rig.state.world;
    EXPECT_EQ(st::club_with_country(*rig.game, world, 0, 5), "Freilos (ohne)");
    EXPECT_EQ(st::club_with_country(*rig.game, world, 9, 0), rig.club(9, 0) + " ()");
}

}  // namespace statistics_cup_pages_test
}  // namespace qz
