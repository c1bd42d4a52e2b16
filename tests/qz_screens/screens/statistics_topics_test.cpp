// The topics of the statistics dialog: one topic made from a record, which topics a manager
// sees (his club, its level, the simulated countries), the categories left over and the labels.
#include <gtest/gtest.h>

#include "qz_screens/screens/statistics/statistics.hpp"
#include "qz_screens/screens/statistics/topics.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

namespace st = screens::statistics;
using testkit::put_i16;
using testkit::put_u16;
using testkit::put_u8;

StatisticsRecord topics_record(std::int16_t min_level, std::uint16_t conditions, std::uint32_t caption,
                               std::uint16_t selector = 0, std::uint16_t page = 0) {
    // The level goes through uint16_t first, so that a negative one does not spread its sign into
    // the conditions in the upper half: -3 with 0xA065 packs to 0xA065FFFD.
    return {static_cast<std::uint16_t>(min_level) | (std::uint32_t{conditions} << 16), caption,
            selector | (std::uint32_t{page} << 16)};
}

TEST(StatisticsTopics, ATopicIsMadeOnceFromItsRecordAndReadsBackAsItsEntry) {
    const st::StatisticsTopic topic = st::StatisticsTopic::from_record(topics_record(-3, 0xA065, 0x10001, 14, 45));
    EXPECT_EQ(topic, (st::StatisticsTopic{0x10001, -3, 0xA065, 14, 45}));
    const screen::StatisticsEntry entry = topic.entry();
    // The entry is twelve bytes, low byte first: the caption in four, then two each for level,
    // conditions, selector and page. The level -3 therefore reads FD FF.
    EXPECT_EQ(entry, (screen::StatisticsEntry{0x01, 0x00, 0x01, 0x00, 0xFD, 0xFF, 0x65, 0xA0, 14, 0, 45, 0}));
}

// Slot codes 1 and 2 always hold (their flag words are set), so only level, club and countries
// decide. Category 0: always, level 2, club needed, two countries, level 3. Category 1 needs two
// countries, category 2 a club; categories 3..6 are empty; category 7 is always there.
struct TopicsFixture {
    SharedState state;
    std::shared_ptr<BaseData> base = std::make_shared<BaseData>();
    std::unique_ptr<Game> game;

    explicit TopicsFixture(bool with_club, std::uint8_t level = 2, std::int16_t further_countries = 0) {
        testkit::WorldBuilder b;
        // This counts the countries beyond the first, so 1 is enough for a topic that needs two.
        put_i16(b.globals, 38, further_countries);
        put_u16(b.globals, 66, 2000);
        // The flag word of a slot code lies at 5278 plus twice the code.
        put_u16(b.globals, 5278 + 2 * 1, 1);
        put_u16(b.globals, 5278 + 2 * 2, 1);
        put_u8(b.countries, 1654 + 3, 1);
        put_i16(b.countries, 718 + 2 * 3, 10);
        put_i16(b.countries, 952 + 2 * 3, 20);
        // These are nation ids, which the label test finds again in nation_names: 3 is
        // "Deutschland" and 5 is "Italien".
        put_u16(b.countries, 598, 3);  // the first simulated country
        put_u16(b.countries, 600, 5);  // the second
        // Captions 0x10001 and 0x10002 read these two texts from the Countries record, where they
        // start 64 bytes apart, and not from the text table.
        const std::string first = "Land", second = "Liga";
        for (std::size_t i = 0; i < first.size(); ++i) put_u8(b.countries, 2902 + i, static_cast<std::uint8_t>(first[i]));
        for (std::size_t i = 0; i < second.size(); ++i) put_u8(b.countries, 2966 + i, static_cast<std::uint8_t>(second[i]));
        for (int k = 0; k < 10; ++k) put_u8(b.teams[20 + k], 269, 3);
        // The manager's club 1 is Team record 20 + 1, and this byte is its level.
        put_u8(b.teams[21], 2105, level);
        state.world = b.world();

        CountryData country;
        // The manager's country 0 is an index into these countries. Its nation id leads to country
        // 3 of the world's tables, so both numberings have to agree.
        country.nation_id = 3;
        base->data_files.countries[0] = std::move(country);
        base->data_files.nation_names = {"", "", "", "Deutschland", "", "Italien"};
        auto& groups = base->rules.statistics.groups;
        // The low part of the conditions is the slot code, 0x8000 asks for a club and 0x2000 for a
        // second country. The tests expect positions in this list, so the order of the records
        // matters.
        groups[0] = {topics_record(0, 1, 500), topics_record(2, 2, 501), topics_record(0, 0x8001, 502),
                     topics_record(0, 0x2001, 503), topics_record(3, 1, 504)};
        groups[1] = {topics_record(0, 0x2001, 510)};
        groups[2] = {topics_record(0, 0x8002, 520)};
        groups[7] = {topics_record(-5, 1, 570)};
        game = std::make_unique<Game>(std::filesystem::path{}, rch::DialogMap{}, base,
                                      std::map<std::uint16_t, std::string>{}, std::map<std::uint16_t, std::string>{});

        state.game.emplace();
        HumanManager h;
        h.has_club = with_club ? 1 : 0;
        h.country = 0;
        h.club = 1;
        state.game->humans.push_back(h);
        ClubOverview o;
        for (const std::uint16_t id : {7, 9}) {
            PlayerContractView contract;
            contract.person_link = id;
            o.squad_contracts.push_back(contract);
        }
        // The key must match the country and club of the manager above, since the viewer's player
        // list comes from this overview's contracts.
        state.game->club_overviews[ClubKey{0, 1}] = o;
    }

    // Table and viewer are built anew on each call, so a test may change the rules or the state
    // first and then ask again. The result holds, for each category, the positions of the topics
    // that remain.
    st::AvailableTopics available() const {
        return st::available_topics(st::topic_table(*game), *state.world, st::topic_viewer(*game, state));
    }
};

// Without a club the level is taken as 2. Of category 0 that leaves positions 0 and 1: position 2
// needs a club, 3 a second country and 4 level 3.
TEST(StatisticsTopics, AClublessManagerSeesOnlyTopicsWithoutAClubUpToLevelTwo) {
    const TopicsFixture f(false);
    const st::TopicViewer viewer = st::topic_viewer(*f.game, f.state);
    EXPECT_EQ(viewer.club, nullptr);
    EXPECT_EQ(viewer.level, 2);
    EXPECT_TRUE(viewer.players.empty());
    const st::AvailableTopics available = f.available();
    EXPECT_EQ(available[0], (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(available[2].empty());
    EXPECT_EQ(st::offered_categories(available), (std::vector<std::size_t>{0, 7}));
}

// A level equal to the minimum is enough: level 2 shows position 1, and level 3 adds position 4. A
// further country adds position 3 and also brings in category 1, whose only topic needs it.
TEST(StatisticsTopics, TheClubsLevelAndTheCountriesDecide) {
    struct Case {
        std::uint8_t level;
        std::int16_t further;
        std::vector<std::size_t> first;
        std::vector<std::size_t> categories;
    };
    for (const Case& c : {Case{2, 0, {0, 1, 2}, {0, 2, 7}}, Case{3, 0, {0, 1, 2, 4}, {0, 2, 7}},
                          Case{2, 1, {0, 1, 2, 3}, {0, 1, 2, 7}},
                          // The level is a signed byte: 0xFF is below every minimum but -5.
                          Case{0xFF, 0, {}, {7}}}) {
        SCOPED_TRACE(testing::Message() << int{c.level} << " " << c.further);
        // Level and countries are written into the world by the constructor, so each case needs
        // its own fixture.
        const TopicsFixture f(true, c.level, c.further);
        const st::AvailableTopics available = f.available();
        EXPECT_EQ(available[0], c.first);
        EXPECT_EQ(st::offered_categories(available), c.categories);
    }
    const TopicsFixture f(true, 2);
    const st::TopicViewer viewer = st::topic_viewer(*f.game, f.state);
    EXPECT_NE(viewer.club, nullptr);
    EXPECT_EQ(viewer.players, (std::vector<std::uint16_t>{7, 9}));
}

TEST(StatisticsTopics, EveryCategoryHiddenOffersNone) {
    TopicsFixture f(false);
    // The Game shares this BaseData, so clearing the groups here reaches the table that
    // available() builds.
    for (auto& group : f.base->rules.statistics.groups) group.clear();
    EXPECT_TRUE(st::offered_categories(f.available()).empty());
    EXPECT_EQ(st::category_text_id(0), 2000);
    EXPECT_EQ(st::category_text_id(6), 2006);
    // Category 7 does not continue the run that starts at 2000.
    EXPECT_EQ(st::category_text_id(7), 4718);
}

TEST(StatisticsTopics, LabelsNameTheCountryAndTheSeason) {
    const TopicsFixture f(true);
    // The fixture's own Game has no texts. This one shares its base, because the country names in
    // the labels come from there.
    const Game texts({}, {}, f.base, {{500, "Tabelle %s"}, {501, "Torjäger"}, {502, "Pokal %s %s"}}, {});
    struct Case {
        st::StatisticsTopic topic;
        const char* label;
    };
    // 0x1000 puts the first simulated country in place of "%s", and 0x2000 the second. Only one
    // "%s" is replaced, and without either bit it stays in the label. A slot code from 101 on
    // appends its season: 103 with the year 2000 gives 1997/98. An unknown text id gives an empty
    // label.
    for (const Case& c : {Case{{501, 0, 0, 0, 0}, "Torjäger"}, Case{{501, 0, 101, 0, 0}, "Torjäger 1999/2000"},
                          Case{{501, 0, 102, 0, 0}, "Torjäger 1998/99"}, Case{{500, 0, 0x1000, 0, 0}, "Tabelle Deutschland"},
                          Case{{502, 0, 0x2000 | 103, 0, 0}, "Pokal Italien %s 1997/98"}, Case{{500, 0, 0, 0, 0}, "Tabelle %s"},
                          Case{{0x10001, 0, 0, 0, 0}, "Land"}, Case{{0x10002, 0, 0, 0, 0}, "Liga"},
                          Case{{999, 0, 0, 0, 0}, ""}}) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(st::topic_label(texts, *f.state.world, c.topic), c.label);
    }
}

}  // namespace
}  // namespace qz

namespace qz {
namespace {

// The controls are all plain texts, so the patch has to recognise them by their id, and the
// table's kind checked below can only come from the patch.
rch::DialogControl statistics_patch_control(std::uint16_t id, rch::Rect rect) {
    rch::DialogControl control;
    control.kind.payload = rch::ControlKind::Text{};
    control.id = id;
    control.rect = rect;
    return control;
}

TEST(StatisticsDialogPatch, TheTableTakesTheClassicListsPlace) {
    rch::DialogMap dialogs;
    dialogs[18].controls = {statistics_patch_control(1283, {}), statistics_patch_control(1, {}),
                            statistics_patch_control(1285, {100, 50, 600, 400}), statistics_patch_control(1292, {})};
    const std::uint16_t bar[] = {0, 40};
    screens::statistics::patch_dialog_18(dialogs, bar);
    std::vector<std::optional<std::uint16_t>> ids;
    for (const auto& c : dialogs[18].controls) ids.push_back(c.id);
    // Controls 1 and 1285 are gone, 9935 comes first, and the table 29999 and 9930 follow the
    // controls that were kept. The table takes over the list's rectangle but not its position in
    // the order, hence index 3 below.
    EXPECT_EQ(ids, (std::vector<std::optional<std::uint16_t>>{9935, 1283, 1292, 29999, 9930}));
    const rch::DialogControl& table = dialogs[18].controls[3];
    EXPECT_EQ(table.kind.id(), rch::ControlKind::Id::Table);
    EXPECT_EQ(table.rect.left, 100);
    EXPECT_EQ(table.rect.bottom, 400);

    // Without the classic list the table gets the list's usual place; no dialog 18, no change.
    rch::DialogMap bare;
    bare[18].controls = {statistics_patch_control(1283, {})};
    screens::statistics::patch_dialog_18(bare, bar);
    ASSERT_EQ(bare[18].controls.size(), 4u);
    // With no 1292 among the controls the table moves up to index 2, after 9935 and 1283.
    EXPECT_EQ(bare[18].controls[2].rect.left, 162);
    EXPECT_EQ(bare[18].controls[2].rect.top, 54);
    EXPECT_EQ(bare[18].controls[2].rect.right, 639);
    EXPECT_EQ(bare[18].controls[2].rect.bottom, 420);
    rch::DialogMap other;
    // Id 1 is dropped from dialog 18, so its survival here shows that another dialog is left
    // alone.
    other[17].controls = {statistics_patch_control(1, {})};
    screens::statistics::patch_dialog_18(other, bar);
    EXPECT_EQ(other[17].controls.size(), 1u);
}

}  // namespace
}  // namespace qz
