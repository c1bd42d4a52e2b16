// A statistics dialog (18) ready to build pages on a world the caller brings: the patched dialog,
// a game whose base data holds a topic for every routed page kind and a few kinds without a route
// in every category (selector kinds varying from topic to topic), and a running game whose one human manages club `club` of the
// world's country `nation`. `run` builds the dialog's pages: the first page on opening, every
// route of the page table once, the topics and selector steps that `choices` picks, and the
// builders the pages share (the line-up picture, the byte curves of the club's Extra lists, the
// player rows of the club's squad, the club texts).
//
// Header-only: it needs the screens library, which the fixture kit does not link.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "qz_core/statistics/extra_lists.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_core/world/world_reads.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/lineup.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "qz_screens/screens/statistics/view_names.hpp"
#include "support/dialog_builder.hpp"

namespace qz::testkit {

inline rch::DialogMap statistics_pages_dialogs() {
    using K = rch::ControlKind;
    rch::DialogMap map;
    map[18] = DialogBuilder("Statistik")
                  .control(K::Combo{}, {10, 10, 150, 30}, 1283)
                  .control(K::List{}, {10, 40, 150, 400}, 1284)
                  .control(K::Spin{}, {200, 10, 400, 30}, 6319)
                  .control(K::Text{}, {410, 10, 600, 30}, 4780)
                  .control(K::TabText{}, {162, 34, 639, 52}, 1292)
                  .control(K::List{}, {162, 54, 639, 420}, 1285)
                  .control(K::Button{}, {600, 440, 630, 470}, 1)
                  .build();
    const std::uint16_t bar[] = {0, 32, 64, 96, 128};
    screens::statistics::patch_dialog_18(map, bar);
    return map;
}

struct StatisticsPagesRig {
    std::shared_ptr<BaseData> base = std::make_shared<BaseData>();
    rch::DialogMap dialogs = statistics_pages_dialogs();
    const DialogTemplate& d = dialogs.at(18);
    std::unique_ptr<Game> game;
    SharedState state;
    screens::statistics::StatisticsScreen screen;
    View view = View::make(d, 18);

    StatisticsPagesRig(const StatisticsPagesRig&) = delete;
    StatisticsPagesRig& operator=(const StatisticsPagesRig&) = delete;
    // `entry`: the human's country entry of the base data, which names the nation.
    StatisticsPagesRig(std::uint16_t nation, std::uint16_t club, std::size_t entry = 0) {
        CountryData country;
        country.nation_id = nation;
        base->data_files.countries.at(entry) = std::move(country);
        // Every routed page kind and four kinds without a route in each category, their selector
        // kinds spread over all the selector's kinds.
        auto& groups = base->rules.statistics.groups;
        std::uint16_t selector = 0;
        for (std::size_t c = 0; c < groups.size(); ++c) {
            groups[c].clear();
            std::vector<std::uint16_t> kinds = {0, 17, 45, 59};
            for (const auto& [key, page] : screen.pages()) {
                if (key.first == c) kinds.push_back(key.second);
            }
            std::sort(kinds.begin(), kinds.end());
            kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
            for (const std::uint16_t kind : kinds) {
                selector = static_cast<std::uint16_t>((selector + 1) % 35);
                // Level -32768, no conditions: every topic is offered.
                groups[c].push_back({0x8000u, static_cast<std::uint32_t>(600 + kind),
                                     selector | (std::uint32_t{kind} << 16)});
            }
        }
        game = std::make_unique<Game>(std::filesystem::path{}, dialogs, base, std::map<std::uint16_t, std::string>{},
                                      std::map<std::uint16_t, std::string>{});
        state.game.emplace();
        HumanManager human;
        human.has_club = 1;
        human.country = entry;
        human.club = club;
        state.game->humans.push_back(human);
    }

    // The slot test of the topics' code 0 passes: every topic is offered.
    static void offer_every_topic(World& world) { world.globals.put_at<records::U16>(5278, 1, "offer_every_topic"); }

    std::size_t index(std::uint16_t id) const { return *screen::control_index(d, id); }

    // A figure of what the pages built, so that nothing is optimised away.
    std::size_t shown() {
        std::size_t n = view.control_text(index(1292)).size();
        if (const auto* table = screen::control_state<widget::Table>(d, view, screens::statistics::kTableId)) {
            n += table->rows.size() + table->primitives.size();
            for (const auto& row : table->rows) n += row.text.size();
        }
        return n;
    }

    // Every route of the page table once, on a state made for its category.
    std::size_t every_route(std::size_t selection) {
        namespace st = screens::statistics;
        ScreenContext context{*game, d, state};
        std::size_t n = 0;
        for (const auto& [key, builder] : screen.pages()) {
            st::StatisticsState s;
            s.table = st::topic_table(*game);
            s.category = key.first;
            s.leagues = st::selector_leagues(*state.world);
            s.selection = s.leagues.empty() ? 0 : selection % s.leagues.size();
            n += builder && builder(s, context, view, st::page_argument(key.first, key.second)) ? 1 : 0;
            n += shown();
        }
        return n;
    }

    // The route at `position` of the page table (counted round), on a state made for its category.
    std::size_t one_route(std::size_t position, std::size_t selection) {
        namespace st = screens::statistics;
        if (screen.pages().empty()) return 0;
        auto it = screen.pages().begin();
        std::advance(it, static_cast<std::ptrdiff_t>(position % screen.pages().size()));
        const auto& [key, builder] = *it;
        ScreenContext context{*game, d, state};
        st::StatisticsState s;
        s.table = st::topic_table(*game);
        s.category = key.first;
        s.leagues = st::selector_leagues(*state.world);
        s.selection = s.leagues.empty() ? 0 : selection % s.leagues.size();
        return (builder && builder(s, context, view, st::page_argument(key.first, key.second)) ? 1 : 0) + shown();
    }

    // Every route, the dialog's own events and the shared builders.
    std::size_t run(std::span<const std::uint8_t> choices) { return run_with(choices, true); }
    // The same with only the two routes the first choices pick, and `picks` (at most four) of the
    // dialog's own picks: a fuzzer reaches every route over its inputs, each input staying quick.
    std::size_t run_picked(std::span<const std::uint8_t> choices, std::size_t picks = 4) {
        return run_with(choices, false, picks);
    }

    std::size_t run_with(std::span<const std::uint8_t> choices, bool all_routes, std::size_t picks = 4) {
        namespace st = screens::statistics;
        ScreenContext context{*game, d, state};
        view = View::make(d, 18);
        screen.open(context, view, args::Plain{});
        std::size_t n = shown();
        const auto choice = [&](std::size_t k) -> std::size_t { return k < choices.size() ? choices[k] : 0; };
        if (all_routes) {
            n += every_route(choice(0));
        } else {
            n += one_route(choice(0) | choice(1) << 8, choice(2));
            n += one_route(choice(3) | choice(4) << 8, choice(5));
        }
        // Up to four (category, topic, selector) picks through the dialog's own events.
        for (std::size_t k = 0; k + 2 < std::min<std::size_t>(choices.size(), 3 * std::min<std::size_t>(picks, 4)); k += 3) {
            auto* combo = view.states[index(1283)].as<widget::Combo>();
            if (combo != nullptr && !combo->items.empty()) {
                const std::size_t item = choices[k] % combo->items.size();
                combo->selected = item;
                screen.event(context, view, ev::Row{index(1283), item}, false);
            }
            screen.event(context, view, ev::Row{index(1284), choices[k + 1] % std::size_t{8}}, false);
            if (auto* spin = view.states[index(6319)].as<widget::Spin>()) spin->value = choices[k + 2] % 8;
            screen.event(context, view, ev::SpinStep{index(6319), 0}, false);
            screen.event(context, view, ev::ScrollPage{index(st::kTableId), 1}, false);
            n += shown();
        }
        n += shared_builders(context, choices);
        return n;
    }

    std::size_t shared_builders(ScreenContext& context, std::span<const std::uint8_t> choices) {
        namespace st = screens::statistics;
        const World& world = *state.world;
        std::size_t n = 0;
        std::array<st::LineupPlace, 11> places{};
        for (std::size_t k = 0; k < places.size(); ++k) {
            const std::size_t at = 24 + 3 * k;
            const auto byte = [&](std::size_t i) -> std::uint8_t { return i < choices.size() ? choices[i] : 0; };
            places[k] = {static_cast<std::uint16_t>(byte(at) | byte(at + 1) << 8), byte(at + 2),
                         static_cast<std::uint8_t>(k % 2), byte(at + 2), 0};
        }
        n += st::lineup_page(context, view, 2975, static_cast<std::uint8_t>(world.globals.main_country()), places) ? 1 : 0;
        n += shown();
        if (const Team* club = screen::active_club_record(*game, state)) {
            const auto sevens = statistics::manager_entries_rows(world, *club);
            for (const auto& s : st::manager_chart_series(*game, sevens, 0, 6)) n += s.values.size();
            const auto triples = statistics::manager_entries_triples(world, *club);
            for (const auto& s : st::manager_chart_series_b(*game, triples)) n += s.values.size();
            n += statistics::manager_entries_first(world, *club).size();
            n += statistics::manager_list_6652(world, *club).rows.size();
            static constexpr std::uint16_t kTraits[] = {700, 701, 702};
            const st::PlayerRowContext rows{world, *game, kTraits, st::player_row_stars(world), {}};
            for (const std::uint16_t id : club->squad()) {
                if (auto row = st::player_row_cells(rows, id)) n += row->text.size();
                if (auto row = st::player_row_cells_b(rows, id)) n += row->text.size();
                if (auto row = st::player_name_cells(rows, id)) n += row->text.size();
            }
            n += st::club_text_1058(world, *game, club->country(), club->club_number()).size();
            n += st::club_name_marked(*game, world, club->country(), club->club_number()).size();
        }
        n += st::collect_club_names(*game, world, world_reads::human_clubs(world), std::nullopt).size();
        return n;
    }
};

}  // namespace qz::testkit
