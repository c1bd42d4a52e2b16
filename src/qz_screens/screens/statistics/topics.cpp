/*
 * Unpacks the base data's topic records into a table, decides which topics the viewer may open,
 * and builds their labels. The table and a viewer snapshot go into the availability step, whose
 * results are positions in that same table, so the two must be kept together. The categories
 * offered follow from those positions. Nothing is stored between calls.
 */
#include "qz_screens/screens/statistics/topics.hpp"

#include "qz_screens/screens/statistics/view_names.hpp"

#include "qz_core/statistics/entries.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"

namespace qz::screens::statistics {

// Splits the two packed words by halves. With a = 0x10650003 the level is 3 and the conditions are
// 0x1065: slot code 0x065 = 101 and country count 1.
StatisticsTopic StatisticsTopic::from_record(const StatisticsRecord& record) {
    StatisticsTopic topic;
    topic.caption = record.b;
    topic.min_level = static_cast<std::int16_t>(record.a & 0xFFFF);
    topic.conditions = static_cast<std::uint16_t>(record.a >> 16);
    topic.selector_kind = static_cast<std::uint16_t>(record.c & 0xFFFF);
    topic.page_kind = static_cast<std::uint16_t>(record.c >> 16);
    return topic;
}

// Writes the low byte first whatever the host's byte order, so caption 0x000107D0 becomes D0 07 01
// 00.
screen::StatisticsEntry StatisticsTopic::entry() const {
    screen::StatisticsEntry bytes{};
    const auto put16 = [&](std::size_t at, std::uint16_t v) {
        bytes[at] = static_cast<std::uint8_t>(v & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    put16(0, static_cast<std::uint16_t>(caption & 0xFFFF));
    put16(2, static_cast<std::uint16_t>(caption >> 16));
    put16(4, static_cast<std::uint16_t>(min_level));
    put16(6, conditions);
    put16(8, selector_kind);
    put16(10, page_kind);
    return bytes;
}

TopicTable topic_table(const Game& game) {
    TopicTable table;
    if (!game.base()) return table;
    const auto& groups = game.base()->rules.statistics.groups;
    // Groups past the eighth are ignored, and categories without a group stay empty.
    for (std::size_t c = 0; c < kTopicCategories && c < groups.size(); ++c) {
        table[c].reserve(groups[c].size());
        for (const StatisticsRecord& record : groups[c]) table[c].push_back(StatisticsTopic::from_record(record));
    }
    return table;
}

TopicViewer topic_viewer(const Game& game, const SharedState& state) {
    TopicViewer viewer;
    viewer.club = screen::active_club_record(game, state);
    viewer.manager = screen::current_manager(state);
    // The level is a signed byte: a club may be held below every topic's minimum.
    viewer.level = static_cast<std::int8_t>(Team::statistics_start_byte(viewer.club));
    const ClubOverview* own = screen::own_club_overview(state);
    // The player list stays empty unless both the club record and its overview exist.
    if (viewer.club != nullptr && own != nullptr) {
        for (const PlayerContractView& contract : own->squad_contracts) viewer.players.push_back(contract.person_link);
    }
    return viewer;
}

AvailableTopics available_topics(const TopicTable& table, const World& world, const TopicViewer& viewer) {
    AvailableTopics available;
    const qz::statistics::TopicContext context{world, viewer.players, viewer.club, viewer.manager};
    for (std::size_t c = 0; c < kTopicCategories; ++c) {
        std::vector<screen::StatisticsEntry> entries;
        entries.reserve(table[c].size());
        // One entry is made per topic, in table order, so a position in the result is also an
        // index into table[c].
        for (const StatisticsTopic& topic : table[c]) entries.push_back(topic.entry());
        available[c] = screen::applicable_statistics_entries(entries, context, viewer.level, 0);
    }
    return available;
}

std::vector<std::size_t> offered_categories(const AvailableTopics& available) {
    return collect_indices(available, 0, available.size());
}

std::uint16_t category_text_id(std::size_t category) {
    return category < 7 ? static_cast<std::uint16_t>(2000 + category) : std::uint16_t{4718};
}

std::string topic_label(const Game& game, const World& world, const StatisticsTopic& topic) {
    std::string text;
    // With 1 in bits 16..19 the low four bits choose the country text: 0x00010001 takes texts[0],
    // any other low digit texts[1].
    if (((topic.caption >> 16) & 0xF) == 1) {
        const auto texts = world.countries.texts();
        text = (topic.caption & 0xF) == 1 ? texts[0] : texts[1];
    } else {
        text = game.text(static_cast<std::uint16_t>(topic.caption & 0xFFFF));
    }
    // A one-based country place, 0 for none: conditions 0x2000 name the second country.
    const int place = (topic.conditions >> 12) & 7;
    if (place != 0) {
        const std::uint16_t country = world.countries.country_at_one_based(place);
        const std::string nation = game.base() ? std::string(game.base()->nation_name(country)) : std::string();
        text = screen::replace_first(std::move(text), "%s", nation);
    }
    // An empty season text adds nothing, so no trailing space is left.
    const std::string season =
        slot_season_text(world.globals.season_year(), static_cast<std::uint16_t>(topic.conditions & 0x7FF));
    if (!season.empty()) text += " " + season;
    return text;
}

}  // namespace qz::screens::statistics
