/*
 * Runs the statistics dialog: a category picks a topic list, a topic picks selector labels and a
 * page route, and the route's builder fills the table. `open` resets the shared `state_` and must
 * run before events, which index its topic lists. From there `event` changes the category, topic,
 * selection or scroll offsets and goes through `page_setup` for a new topic, or straight to
 * `page_dispatch` when the same topic needs rebuilding. `page_dispatch` looks the page up by
 * category and page kind and falls back to the empty page. Topics are kept as positions within
 * their category's table, not as list rows.
 */
#include "qz_screens/screens/statistics/screen.hpp"

#include <algorithm>

#include "qz_core/statistics/cups.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/world_reads.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/club_pages.hpp"
#include "qz_screens/screens/statistics/country_pages.hpp"
#include "qz_screens/screens/statistics/cup_pages.hpp"
#include "qz_screens/screens/statistics/history_pages.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/statistics/league_pages.hpp"
#include "qz_screens/screens/statistics/manager_pages.hpp"
#include "qz_screens/screens/statistics/record_pages.hpp"
#include "qz_screens/screens/statistics/ranking_pages.hpp"
#include "qz_screens/screens/statistics/own_club_pages.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "qz_screens/screens/statistics/view_names.hpp"

namespace qz::screens::statistics {
namespace {

// `dialogs` returns a span over this array, so it needs static storage.
constexpr std::array<std::uint16_t, 1> kStatisticsDialogs = {18};
constexpr std::uint16_t kStatisticsTitle = 2859;

// A value control's current position; negative reads as 0, another control as 0.
std::size_t statistics_screen_selector_value(const ScreenContext& context, const View& view) {
    // The selector may be one of three control kinds, and the lookup gives null for the wrong one,
    // so each is tried in turn. All three are read through their common `Range` part.
    const DialogTemplate& d = context.dialog_template;
    const widget::Range* range = screen::control_state<widget::Spin>(d, view, kSelector);
    if (range == nullptr) range = screen::control_state<widget::Slider>(d, view, kSelector);
    if (range == nullptr) range = screen::control_state<widget::Fader>(d, view, kSelector);
    return range != nullptr && range->value > 0 ? static_cast<std::size_t>(range->value) : 0;
}

}  // namespace

// Both indexes are checked before use. The pointer refers into `table`, so it must not be kept
// across an `open`, which replaces the table.
const StatisticsTopic* StatisticsState::shown_topic() const {
    if (!topic || category >= table.size() || *topic >= table[category].size()) return nullptr;
    return &table[category][*topic];
}

// The groups write into one map, so if two of them assign the same pair of category and page kind,
// the later call wins.
PageTable default_page_table() {
    PageTable pages;
    add_league_pages(pages);
    add_manager_pages(pages);
    add_club_pages(pages);
    add_country_pages(pages);
    add_cup_pages(pages);
    add_record_pages(pages);
    add_ranking_pages(pages);
    add_own_club_pages(pages);
    add_history_pages(pages);
    return pages;
}

// Folds a group of page kinds served by one page into the small number that page works with. In
// category 0, kind 20 gives 0 and kind 35 gives 1; in category 4, kind 46 gives 46 - 45 = 1, kind
// 36 gives 1, kind 54 gives 2 and kind 55 gives 4.
std::int32_t page_argument(std::size_t category, std::uint16_t kind) {
    switch (category) {
        case 0:
            if (kind >= 19 && kind <= 23) return 0;
            if (kind >= 33 && kind <= 37) return 1;
            break;
        case 1:
            if (kind == 9 || kind == 10) return kind == 9 ? 1 : 0;
            break;
        case 3:
            if (kind == 17) return 0;  // the scroll flag: a page built anew, not a scroll
            break;
        case 4:
            if (kind == 24 || kind == 27) return kind == 24 ? 1 : 0;
            if (kind >= 45 && kind <= 47) return kind - 45;
            if (kind == 48 || kind == 49) return kind == 49 ? 1 : 0;
            // The all-time table's two flags: bit 0 the first, the second above it.
            if (kind == 35) return 0;
            if (kind == 36) return 1;
            if (kind == 54) return 1 << 1;
            if (kind == 55) return 2 << 1;
            break;
        default: break;
    }
    // Pairs not folded above hand over the kind itself, so kind 25 in category 2 arrives as 25.
    return kind;
}

// The order is a contract: `selection` is a position in this list, and the labels are made from it
// in the same order. A main country with three levels and two further countries gives positions 0
// to 2 for the levels and 3 and 4 for the others.
std::vector<LeagueKey> selector_leagues(const World& world) {
    std::vector<LeagueKey> leagues;
    const std::int16_t main = world.globals.main_country();
    // A main country past the country tables (a damaged save) has no levels to list.
    if (main >= 0 && main < kCountryCount) {
        // The bound of 256 keeps the level within the key's 8 bits; level 256 would wrap to 0 and
        // repeat the top league.
        const std::int16_t levels = world.countries.league_levels(main);
        for (std::int16_t level = 0; level < levels && level < 256; ++level) {
            leagues.push_back({static_cast<std::uint16_t>(main), static_cast<std::uint8_t>(level), 0});
        }
    }
    const auto further = world.globals.extra_countries();
    // The stored count is brought into 0..4 before it bounds the index into `further`.
    const std::int16_t count = std::clamp<std::int16_t>(world.globals.extra_country_count(), 0, 4);
    for (std::int16_t i = 0; i < count; ++i) {
        // A negative entry marks no country and is skipped, so later countries move up and the
        // list can be shorter than the count.
        if (further[static_cast<std::size_t>(i)] >= 0) {
            leagues.push_back({static_cast<std::uint16_t>(further[static_cast<std::size_t>(i)]), 0, 0});
        }
    }
    return leagues;
}

// In the country of the first entry the club's level must match exactly. Another country is listed
// with its top league alone, so a club in any of its levels lands there: a club in league 2 of a
// further country finds that country's level 0 entry.
std::size_t own_league_index(const Game& game, const SharedState& state, std::span<const LeagueKey> leagues) {
    const Team* club = screen::active_club_record(game, state);
    if (club == nullptr || leagues.empty()) return 0;
    for (std::size_t p = 0; p < leagues.size(); ++p) {
        const LeagueKey& key = leagues[p];
        if (key.country != club->country()) continue;
        if (key.level == club->league() || (key.level == 0 && key.country != leagues.front().country)) return p;
    }
    return 0;
}

// Three outcomes matter to `page_setup`: filled labels, an empty list that clears the selector,
// and no value, which leaves labels and selection as they were. The world is dereferenced at once,
// so the caller checks it first.
std::optional<std::vector<std::string>> selector_labels(const Game& game, const SharedState& state,
                                                        StatisticsState& screen, const StatisticsTopic& topic) {
    const World& world = *state.world;
    // A negative main country is passed on as no value, because the cast to unsigned would turn -1
    // into 65535.
    const auto countries = [&]() -> std::vector<std::string> {
        if (!game.base()) return {};
        const std::int16_t main = world.globals.main_country();
        return collect_country_names(*game.base(),
                                     main >= 0 ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(main))
                                               : std::nullopt,
                                     world.globals.extra_countries(), world.globals.extra_country_count());
    };
    const std::uint16_t kind = topic.selector_kind;
    switch (kind) {
        case 1: return countries();
        // These kinds return an empty list rather than no value, so the old labels go and
        // `page_setup` brings the selection back to 0.
        case 2:
        case 3:
        case 7: return std::vector<std::string>{};
        // The league keys are rebuilt together with their labels, so that position p of the
        // selector names the same league the pages read at `leagues[p]`.
        case 4: {
            screen.leagues = selector_leagues(world);
            return collect_league_names(world, screen.leagues);
        }
        case 6: {
            static constexpr std::array<std::uint16_t, 7> kIds = {2118, 4800, 4801, 4802, 2122, 2123, 2124};
            // The span's `first` must not ask for more than the array holds, so the count is
            // capped at 7. A count of 3 gives the texts 2118, 4800 and 4801.
            const std::size_t h = std::min<std::size_t>(qz::statistics::stage_count(world), kIds.size());
            return texts_of_ids(game, std::span(kIds).first(h));
        }
        case 8: {
            static constexpr std::array<std::uint16_t, 8> kIds = {2118, 2119, 2120, 4287, 2121, 2122, 2123, 2124};
            const std::size_t h = std::min<std::size_t>(qz::statistics::stage_of_year(world), kIds.size());
            return texts_of_ids(game, std::span(kIds).first(h));
        }
        case 9: {
            static constexpr std::array<std::uint16_t, 2> kIds = {3020, 5069};
            return fixed_view_names(game, kIds);
        }
        case 11: {
            static constexpr std::array<std::uint16_t, 4> kIds = {3001, 3002, 3003, 3004};
            return fixed_view_names(game, kIds);
        }
        case 12: {
            const auto texts = world.countries.texts();
            std::vector<std::string> labels{texts[0], texts[1], game.text(3008), game.text(3009)};
            return labels;
        }
        case 14: {
            const Team* own = screen::active_club_record(game, state);
            // `leave_out` stays empty without an active club; otherwise it carries the active
            // club's country and number, so that club is not offered.
            std::optional<std::pair<std::uint8_t, std::uint16_t>> leave_out;
            if (own != nullptr) leave_out.emplace(static_cast<std::uint8_t>(own->country()), own->club_number());
            return collect_club_names(game, world, world_reads::human_clubs(world), leave_out);
        }
        // One entry follows the countries: with three countries, positions 0 to 2 are countries
        // and position 3 is text 3012.
        case 15: {
            auto labels = countries();
            labels.push_back(game.text(3012));
            return labels;
        }
        case 23: {
            return view_names_3522(game, 0, 6);
        }
        default: break;
    }
    // Bits 12 to 14 of `conditions` hold the one-based place of the country, so 0x3000 picks place
    // 3.
    if (kind >= 18 && kind <= 22) {
        // The labels name the rounds of the cup the page shows: that of the topic's country.
        const int place = (topic.conditions >> 12) & 7;
        const std::uint16_t country = world.countries.country_at_one_based(place);
        // A place holding no country (a damaged save) has no cup and no rounds to name.
        if (country >= kCountryCount) return std::vector<std::string>{};
        const auto rounds = qz::statistics::national_cup_round_info(world, world.countries.active_slot(country));
        return view_names_2118(game, static_cast<std::int16_t>(rounds.first), rounds.last);
    }
    // Labels are built as for kinds 18 to 22, but the round range comes from the world alone and
    // no country is looked up.
    if (kind >= 30 && kind <= 34) {
        const auto rounds = qz::statistics::cup_round_info(world);
        return view_names_2118(game, static_cast<std::int16_t>(rounds.first), rounds.last);
    }
    return std::nullopt;
}

std::span<const std::uint16_t> StatisticsScreen::dialogs() const { return kStatisticsDialogs; }

// The steps build on each other: the table gives the available topics, these give the categories,
// and the first category decides the topic list and the first page. Without a world or a game the
// topic search is skipped.
void StatisticsScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    hub::set_navigation_bar(context, view, kOwnButton);
    if (context.state.game) {
        view.set_text(context.dialog_template, kCaptionId,
                      hub::caption_text(context.game, context.state, context.game.text(kStatisticsTitle)));
    }
    // Clearing the state also clears the chosen topic; otherwise `page_setup` could take the first
    // topic for the one already shown and build nothing. `pages_` is not part of the state and
    // survives.
    state_ = StatisticsState{};
    state_.table = topic_table(context.game);
    if (context.state.world && context.state.game) {
        state_.available_topics =
            available_topics(state_.table, *context.state.world, topic_viewer(context.game, context.state));
    }
    state_.categories = offered_categories(state_.available_topics);
    if (auto* combo = screen::control_state<widget::Combo>(context.dialog_template, view, kCategoryCombo)) {
        combo->items.clear();
        combo->items = category_names(context.game, state_.categories);
        combo->selected = combo->items.empty() ? std::nullopt : std::optional<std::size_t>(0);
        combo->first_row = 0;
    }
    // `category` is an index into the table, while the combo's row is an index into `categories`.
    // With categories {0, 2, 4}, row 1 means category 2.
    state_.category = state_.categories.empty() ? 0 : state_.categories.front();
    // This has to come before the first `page_setup`, which limits `selection` to the topic's
    // labels and builds the page from it, so the dialog opens on the own league.
    if (context.state.world) {
        state_.leagues = selector_leagues(*context.state.world);
        state_.selection = own_league_index(context.game, context.state, state_.leagues);
    }
    fill_topics(context, view);
    if (!state_.available_topics[state_.category].empty()) {
        page_setup(context, view, state_.available_topics[state_.category].front());
    }
}

// The list shows just the available topics, so each row carries its topic's position in the table
// as its value. With positions {0, 3, 5} available, row 1 stands for topic 3, and `event` reads
// that value back.
void StatisticsScreen::fill_topics(ScreenContext& context, View& view) {
    if (auto* list = screen::control_state<widget::List>(context.dialog_template, view, kTopicList)) {
        list->items.clear();
        list->row_values.clear();
        if (context.state.world) {
            for (const std::size_t position : state_.available_topics[state_.category]) {
                list->items.push_back(
                    topic_label(context.game, *context.state.world, state_.table[state_.category][position]));
                list->row_values.push_back(position);
            }
        }
        list->selected = list->items.empty() ? std::nullopt : std::optional<std::size_t>(0);
        list->first_row = 0;
    }
    // Matches the first row selected above; `event` compares the next chosen row with it.
    state_.topic_row = 0;
}

// Writes `selection` and the labels into the control and its caption, so both must be final before
// the call.
void StatisticsScreen::set_view_selector(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    const std::size_t n = state_.selector_labels.size();
    widget::Range* range = screen::control_state<widget::Spin>(d, view, kSelector);
    if (range == nullptr) range = screen::control_state<widget::Slider>(d, view, kSelector);
    if (range == nullptr) range = screen::control_state<widget::Fader>(d, view, kSelector);
    if (range != nullptr) {
        const auto index = screen::control_index(d, kSelector);
        const rch::Rect& rect = d.controls[*index].rect;
        range->min = 0;
        // Four labels give positions 0 to 3. With one label or none the range is 0 to 0 and the
        // selector cannot move.
        range->max = n >= 2 ? static_cast<std::int32_t>(std::min<std::size_t>(n - 1, 0x7FFFFFFF)) : 0;
        range->value = static_cast<std::int32_t>(std::min<std::size_t>(state_.selection, 0x7FFFFFFF));
        range->knob_length = selector_step_width(static_cast<std::int32_t>(rect.right - rect.left), n);
    }
    // A selection past the labels, as with an empty list, gives an empty caption instead of a read
    // past the end.
    view.set_text(d, kSelectorLabel, state_.selection < n ? state_.selector_labels[state_.selection] : std::string());
}

void StatisticsScreen::page_setup(ScreenContext& context, View& view, std::size_t topic) {
    // An unset topic compares unequal to every position, so callers that want the same topic built
    // again reset it first.
    if (state_.topic == topic) return;
    state_.topic = topic;
    // Page builders take their scroll offsets from the state, so these are zeroed before the
    // dispatch; a new topic then starts at its top left.
    state_.first_row = 0;
    state_.first_column = 0;
    const StatisticsTopic* shown = state_.shown_topic();
    if (shown == nullptr) return;
    if (context.state.world) {
        auto labels = selector_labels(context.game, context.state, state_, *shown);
        if (labels) {
            state_.selector_labels = std::move(*labels);
            const std::size_t n = state_.selector_labels.size();
            // Selection 7 with four labels becomes 3; with one label or none it becomes 0. The
            // case is split because n - 1 would wrap around for an empty list.
            if (n > 1) state_.selection = std::min(state_.selection, n - 1);
            else if (state_.selection >= n) state_.selection = 0;
            set_view_selector(context, view);
        }
    }
    page_dispatch(context, view);
}

// The header is blanked through `table_fill`; the contents a former page left in the table control
// are then cleared one by one.
void StatisticsScreen::show_empty_page(ScreenContext& context, View& view) {
    table_fill(view, context.dialog_template, {}, std::array<std::uint32_t, 1>{0});
    if (auto* table = screen::control_state<widget::Table>(context.dialog_template, view, kTableId)) {
        table->rows.clear();
        table->primitives.clear();
        table->bar_values.clear();
        table->layout = widget::GridLayout{};
        // No column offset of the page before: its sideways scroll targets go with it.
        table->page.reset();
        table->column_words.clear();
    }
}

// The empty page appears in four cases: no shown topic, no route, an empty builder, or a builder
// that returns false.
void StatisticsScreen::page_dispatch(ScreenContext& context, View& view) {
    bool built = false;
    if (const StatisticsTopic* shown = state_.shown_topic()) {
        // `find` leaves the route table as it is, where the index operator would insert an empty
        // builder for an unknown pair.
        const auto route = pages_.find({state_.category, shown->page_kind});
        if (route != pages_.end() && route->second) {
            built = route->second(state_, context, view, page_argument(state_.category, shown->page_kind));
        }
    }
    if (!built) show_empty_page(context, view);
    disable_filters::apply(view, context.dialog_template, disable_filters::Rule::NavBar, {});
    if (!built) {
        // Without a built page there is nothing to click, so clicks on the table are disabled.
        const auto table = screen::control_index(context.dialog_template, kTableId);
        if (table && screen::control_state<widget::Table>(context.dialog_template, view, kTableId) != nullptr) {
            view.disable(ev::ControlClick{*table});
        }
    }
}

Transition StatisticsScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const std::size_t control = events::control(event);
    // The event carries an index into the template's controls. An index out of range or a control
    // without an id ends the handling here.
    const auto id = control < d.controls.size() ? d.controls[control].id : std::nullopt;
    if (!id) return transition::Stay{};
    if (const auto* item = std::get_if<ev::Item>(&event); item != nullptr && *id == hub::kNavigationBarId) {
        Transition t = hub::navigate(context, view, item->item, kOwnButton);
        // Remembered for `returned`: only a navigation that opens another dialog may close this
        // one afterwards.
        state_.navigated = std::holds_alternative<transition::Open>(t);
        return t;
    }
    // Another action on a control with an id ends the navigation, so a later return from some
    // other dialog does not close this one.
    state_.navigated = false;
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        if (*id == kCategoryCombo) {
            const auto* combo = screen::control_state<widget::Combo>(d, view, kCategoryCombo);
            // The choice is taken from the combo's own selection, not from the event's row; no
            // selection counts as row 0.
            const std::size_t i = combo != nullptr && combo->selected ? *combo->selected : 0;
            if (i >= state_.categories.size()) return transition::Stay{};
            const std::size_t c = state_.categories[i];
            if (c != state_.category) {
                state_.category = c;
                // Topic positions count within their category. Without the reset, position 0 of
                // the old category would equal position 0 of the new one and `page_setup` would
                // keep the old page.
                state_.topic.reset();
                fill_topics(context, view);
            }
            if (i == 0) {
                state_.selection = own_league_index(context.game, context.state, state_.leagues);
                // Chosen again while its first topic is shown, the first category still moves the
                // selector, its label and the page to the own league: the topic is chosen anew.
                state_.topic.reset();
            }
            if (!state_.available_topics[state_.category].empty()) {
                page_setup(context, view, state_.available_topics[state_.category].front());
            }
        } else if (*id == kTopicList) {
            auto* list = screen::control_state<widget::List>(d, view, kTopicList);
            if (list == nullptr) return transition::Stay{};
            // The event's row counts from the first visible one: row 2 in a list scrolled to 5 is
            // entry 7.
            const std::size_t r = row->row + list->first_row;
            if (r >= list->row_values.size()) return transition::Stay{};
            list->selected = r;
            // In the first category, going from a row past 7 to one of rows 0 to 7 puts the
            // selector back on the own league: row 9 to row 3 does, row 2 to row 3 keeps the
            // league chosen.
            if (!state_.categories.empty() && state_.categories.front() == state_.category && r <= 7 &&
                state_.topic_row > 7) {
                state_.selection = own_league_index(context.game, context.state, state_.leagues);
            }
            page_setup(context, view, static_cast<std::size_t>(list->row_values[r]));
            // Stored last, because the test above needs the row chosen before this one.
            state_.topic_row = r;
        }
        return transition::Stay{};
    }
    const bool value_event = std::holds_alternative<ev::SpinStep>(event) || std::holds_alternative<ev::Step>(event) ||
                             std::holds_alternative<ev::SliderTrack>(event) ||
                             std::holds_alternative<ev::SetValue>(event);
    if (value_event && *id == kSelector) {
        // The position is read back from the control, then written to control and label again. The
        // topic is unchanged, so `page_setup` would return early and the page is dispatched
        // directly.
        state_.selection = statistics_screen_selector_value(context, view);
        set_view_selector(context, view);
        page_dispatch(context, view);
        return transition::Stay{};
    }
    if (*id == kTableId) {
        const auto* table = screen::control_state<widget::Table>(d, view, kTableId);
        if (std::holds_alternative<ev::ScrollRows>(event)) {
            // The offset is kept so that a later rebuild of the page starts at the same row; apart
            // from the page below, scrolling rows builds nothing.
            if (table != nullptr) state_.first_row = table->first_row;
            const StatisticsTopic* shown = state_.shown_topic();
            if (state_.category == 3 && shown != nullptr && shown->page_kind == 17) {
                const auto route = pages_.find({3, 17});
                // The fixtures page follows the scroll: its argument 1 says so.
                if (route != pages_.end() && route->second) route->second(state_, context, view, 1);
            }
        } else if (std::holds_alternative<ev::ScrollPage>(event)) {
            // A sideways scroll does rebuild the page, with the table's new column offset, or 0
            // when the table has none.
            state_.first_column = table != nullptr && table->page ? *table->page : 0;
            page_dispatch(context, view);
        }
    }
    return transition::Stay{};
}

Transition StatisticsScreen::returned(ScreenContext&, View&, const CycleAnswer& answer) {
    // The flag is taken and cleared in one step, whatever the answer, so one navigation can close
    // the dialog at most once.
    const bool navigated = std::exchange(state_.navigated, false);
    if (navigated && std::holds_alternative<answer::Done>(answer)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

}  // namespace qz::screens::statistics
