// The statistics dialog (18): a category combo, the topics of the category, a selector for the
// topics that have one, and one page of rows built for the chosen topic. Pages plug into one
// table of (category, page kind) routes; a pair without a page shows the empty page.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/statistics/topics.hpp"

namespace qz::screens::statistics {

inline constexpr std::uint16_t kCategoryCombo = 1283;
inline constexpr std::uint16_t kTopicList = 1284;
inline constexpr std::uint16_t kSelector = 6319;
inline constexpr std::uint16_t kSelectorLabel = 4780;
inline constexpr std::uint16_t kHeaderLine = 1292;
inline constexpr std::uint64_t kOwnButton = 14;

struct LeagueKey {
    std::uint16_t country = 0;
    std::uint8_t level = 0;
    std::uint8_t spare = 0;
    friend bool operator==(const LeagueKey&, const LeagueKey&) = default;
};

// What the dialog remembers between events; `open` starts it afresh.
struct StatisticsState {
    TopicTable table;
    std::optional<std::size_t> topic;
    std::vector<std::size_t> categories;
    AvailableTopics available_topics;
    std::vector<std::string> selector_labels;
    std::vector<LeagueKey> leagues;
    std::size_t category = 0;
    std::size_t topic_row = 0;
    std::size_t first_row = 0;
    std::size_t first_column = 0;
    std::size_t selection = 0;
    bool navigated = false;

    // The shown topic; none before one is chosen or when its position is not in the category.
    const StatisticsTopic* shown_topic() const;
};

// One page: it gets the state, the context, the view and the argument its route derives from the
// page kind, and reports whether it could build the page.
using PageBuilder = std::function<bool(StatisticsState&, ScreenContext&, View&, std::int32_t)>;
using PageTable = std::map<std::pair<std::size_t, std::uint16_t>, PageBuilder>;

// The pages built so far; later pages join here.
PageTable default_page_table();

// What a route hands its page besides the state: the page kind itself, or what the page needs of
// it (a flag as 0 or 1, a position counted from the route's first kind, two flags as bits).
std::int32_t page_argument(std::size_t category, std::uint16_t page_kind);

// The leagues the selector steps through: the main country's levels, then the top league of
// each further simulated country (at most four).
std::vector<LeagueKey> selector_leagues(const World& world);
// The position of the active club's league among them; 0 when it has none.
std::size_t own_league_index(const Game& game, const SharedState& state, std::span<const LeagueKey> leagues);

// The selector's labels for a topic; none for a kind that keeps the labels it had.
std::optional<std::vector<std::string>> selector_labels(const Game& game, const SharedState& state,
                                                        StatisticsState& screen, const StatisticsTopic& topic);

class StatisticsScreen final : public DialogScreen {
public:
    explicit StatisticsScreen(PageTable pages = default_page_table()) : pages_(std::move(pages)) {}

    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    // Chooses a topic of the current category (nothing when it is the shown one).
    void page_setup(ScreenContext& context, View& view, std::size_t topic);
    // Builds the page of the current state.
    void page_dispatch(ScreenContext& context, View& view);

    const StatisticsState& state() const { return state_; }
    PageTable& pages() { return pages_; }

private:
    void fill_topics(ScreenContext& context, View& view);
    void set_view_selector(ScreenContext& context, View& view);
    void show_empty_page(ScreenContext& context, View& view);

    StatisticsState state_;
    PageTable pages_;
};

}  // namespace qz::screens::statistics
