// The topics of the statistics dialog: the entry made from the base data's topic records, which
// topics the active manager may see, which categories that leaves, and each topic's label.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qz_core/world/rules/match_tables.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_core/world/world.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::statistics {

inline constexpr std::size_t kTopicCategories = 8;

// One topic: its caption (a text id, or with 1 in bits 16..19 one of the two country texts),
// the least statistics level that shows it, its conditions (bits 0..10 the slot code, 12..14
// the least number of simulated countries, 15 a club needed), and its selector and page kinds.
struct StatisticsTopic {
    std::uint32_t caption = 0;
    std::int16_t min_level = 0;
    std::uint16_t conditions = 0;
    std::uint16_t selector_kind = 0;
    std::uint16_t page_kind = 0;

    // The record keeps the level and conditions in a, the caption in b, both kinds in c.
    static StatisticsTopic from_record(const StatisticsRecord& record);
    // The 12 bytes the availability test reads: caption at 0, level at 4, conditions at 6,
    // selector kind at 8, page kind at 10.
    screen::StatisticsEntry entry() const;

    friend bool operator==(const StatisticsTopic&, const StatisticsTopic&) = default;
};

using TopicTable = std::array<std::vector<StatisticsTopic>, kTopicCategories>;

// The base data's topic records as topics, category by category (empty without base data).
TopicTable topic_table(const Game& game);

// What decides which topics a manager sees: his club's Team record, its squad's player ids,
// his Manager record and his club's statistics level (2 without a club).
struct TopicViewer {
    const Team* club = nullptr;
    std::vector<std::uint16_t> players;
    const Manager* manager = nullptr;
    std::int16_t level = 2;
};
TopicViewer topic_viewer(const Game& game, const SharedState& state);

// For every category, the positions of the topics the viewer may see, in table order.
using AvailableTopics = std::array<std::vector<std::size_t>, kTopicCategories>;
AvailableTopics available_topics(const TopicTable& table, const World& world, const TopicViewer& viewer);

// The categories with at least one available topic, ascending: the entries of the category combo.
std::vector<std::size_t> offered_categories(const AvailableTopics& available);

// The combo text of a category: texts 2000..2006, 4718 for the last one.
std::uint16_t category_text_id(std::size_t category);

// The topic's line in the topic list: its text (or country text), the first "%s" replaced by the
// nation its country count names, and the season of a slot code 101..110 after a space.
std::string topic_label(const Game& game, const World& world, const StatisticsTopic& topic);

}  // namespace qz::screens::statistics
