/*
 * Fills the league, club and national-team lists of the new-game setup and stores what the current
 * manager picks. While a list is filled, a parallel vector in the setup (league_rows, club_rows,
 * nation_rows) records what each row stands for, and the event methods turn a selected row back
 * into data through it. List and vector must therefore grow together and in the same order. A row
 * event on the league list refills the clubs; OK writes to the human at current_human, and Cancel
 * leaves the humans as they are.
 */
#include "qz_screens/screens/start/setup/club.hpp"

#include <fmt/format.h>

#include "qz_core/cycle/new_game.hpp"
#include "qz_core/world/orders.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/start/start.hpp"

namespace qz::screens::start::setup::club {
namespace {

constexpr std::uint16_t kClubDialogs[] = {kClubDialog};
constexpr std::uint16_t kNationDialogs[] = {kNationDialog};

// Gives an empty span without base data or for a country past the data, so callers can loop or
// check the size without testing base themselves. Positions in the span are what league_rows
// stores, so every caller has to go through here with the same main country.
std::span<const LeagueData> offered_leagues(const BaseData* base, const NewGameSetup& setup, std::uint64_t country) {
    if (base == nullptr || country >= base->data_files.countries.size()) return {};
    return base->country_leagues(static_cast<std::size_t>(country), static_cast<std::size_t>(setup.main_country));
}

// current_human counts from 0 while the dialog text counts from 1: human 0 is shown as manager 1.
void fill_manager_texts(ScreenContext& context, View& view) {
    const NewGameSetup& setup = context.state.setup;
    fill_placeholders(view, context.dialog_template, setup.current_human + 1, newgame::current_name(setup));
}

// The selected row of the list with that id; none without a list or a selection.
std::optional<std::size_t> selected_row(const ScreenContext& context, const View& view, std::uint16_t id) {
    const auto* list = screen::control_state<widget::List>(context.dialog_template, view, id);
    return list ? list->selected : std::nullopt;
}

// Accepts a row event as well as a cell event, and compares the event's control with the position
// of the id in the template, not with the id itself.
bool is_list_event(const DialogTemplate& dialog_template, const UiEvent& event, std::uint16_t id) {
    const bool row = std::holds_alternative<ev::Row>(event) || std::holds_alternative<ev::RowCell>(event);
    return row && find_control(dialog_template, id) == events::control(event);
}

}  // namespace

// The position counts from 0 within the country's offered leagues, so position 2 and all later
// ones give 3.
std::int32_t start_value(std::uint64_t league_position) {
    if (league_position == 0) return 9;
    return league_position == 1 ? 6 : 3;
}

void fill_leagues(ScreenContext& context, View& view) {
    NewGameSetup& setup = context.state.setup;
    const BaseData* base = context.game.base().get();
    // The home country goes first, and the loop skips it among the further countries so that its
    // leagues are not listed twice.
    std::vector<std::uint64_t> countries{setup.main_country};
    for (std::size_t c = 0; c < setup.further_countries.size(); ++c) {
        if (setup.further_countries[c] && c != setup.main_country) countries.push_back(c);
    }
    setup.league_rows.clear();
    std::vector<std::string> rows;
    // One list row and one league_rows entry are added per league. With home country 0 offering
    // three leagues and country 2 offering one, rows 0 to 2 are (0,0), (0,1), (0,2) and row 3 is
    // (2,0).
    for (const std::uint64_t country : countries) {
        const std::span<const LeagueData> leagues = offered_leagues(base, setup, country);
        for (std::size_t k = 0; k < leagues.size(); ++k) {
            if (country == setup.main_country) {
                rows.push_back(leagues[k].name);
            } else {
                // base cannot be null here: without it offered_leagues is empty and the loop body
                // does not run.
                const auto nation = base->nation_name(screen::base_country(*base, country)->nation_id);
                rows.push_back(fmt::format("{} ({})", leagues[k].name, nation));
            }
            setup.league_rows.emplace_back(country, k);
        }
    }
    screen::set_list_items(view, context.dialog_template, kLeagueList, std::move(rows), {});
}

void fill_clubs(ScreenContext& context, View& view, std::uint64_t country, std::uint64_t league) {
    NewGameSetup& setup = context.state.setup;
    const BaseData* base = context.game.base().get();
    const std::span<const LeagueData> leagues = offered_leagues(base, setup, country);
    // This check comes before anything is cleared, so the previous clubs and their list stay
    // together. It also rules out a null base for the lines below.
    if (league >= leagues.size()) return;
    const CountryData& entry = *screen::base_country(*base, country);
    setup.club_rows.clear();
    std::vector<std::string> rows;
    for (const std::uint32_t club : leagues[league].clubs) {
        // Skipping a taken club shifts the later rows, which is why club_rows is needed. If clubs
        // 4, 7 and 9 play in the league and 7 is taken, row 1 means club 9.
        if (newgame::club_taken(setup, country, club)) continue;
        setup.club_rows.push_back(club);
        // A club number past the country's clubs still gets a row, with no name, so that list and
        // club_rows keep the same length.
        rows.push_back(club < entry.clubs.size() ? entry.clubs[club].name : std::string());
    }
    screen::set_list_items(view, context.dialog_template, kClubList, std::move(rows), {});
}

std::span<const std::uint16_t> ClubChoice::dialogs() const { return kClubDialogs; }

void ClubChoice::open(ScreenContext& context, View& view, const DialogArgs&) {
    fill_manager_texts(context, view);
    fill_leagues(context, view);
    // Shows the clubs of the home country's first league before any league row event has arrived.
    fill_clubs(context, view, context.state.setup.main_country, 0);
}

Transition ClubChoice::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& dialog_template = context.dialog_template;
    NewGameSetup& setup = context.state.setup;
    if (is_list_event(dialog_template, event, kLeagueList)) {
        // The row is looked up in league_rows, which holds the (country, league) pair that
        // fill_clubs needs.
        if (const auto row = selected_row(context, view, kLeagueList); row && *row < setup.league_rows.size()) {
            const auto [country, league] = setup.league_rows[*row];
            fill_clubs(context, view, country, league);
        }
        return transition::Stay{};
    }
    if (is_ok(dialog_template, event)) {
        const auto league_row = selected_row(context, view, kLeagueList);
        const auto club_row = selected_row(context, view, kClubList);
        // Without both choices, or past the entries, the manager stays without a club.
        if (league_row && *league_row < setup.league_rows.size() && club_row && *club_row < setup.club_rows.size() &&
            setup.current_human < setup.humans.size()) {
            HumanSetup& human = setup.humans[setup.current_human];
            // Row (0,1), the home country's second league, gives start_value(1), so level becomes
            // 6 in place of the 2 that default_human set.
            const auto [country, league] = setup.league_rows[*league_row];
            human.choose_club = true;
            human.club_country = country;
            human.club = setup.club_rows[*club_row];
            human.level = start_value(league);
        }
        return transition::Close{answer::Done{}};
    }
    if (is_cancel(dialog_template, event)) return transition::Close{answer::Cancel{}};
    return transition::Stay{};
}

std::span<const std::uint16_t> NationChoice::dialogs() const { return kNationDialogs; }

void NationChoice::open(ScreenContext& context, View& view, const DialogArgs&) {
    fill_manager_texts(context, view);
    NewGameSetup& setup = context.state.setup;
    const BaseData* base = context.game.base().get();
    // Starts afresh with row 0 as "no national team", which matches the first text below. The
    // first number of a pair tells whether a team is taken, so nation 0 with a 1 before it differs
    // from none.
    setup.nation_rows.assign(1, {0, 0});
    std::vector<std::string> rows{context.game.text(kNoNationText)};
    // Without base data the list consists of the "none" row alone.
    if (base != nullptr) {
        for (const std::uint16_t nation : nations::sorted_selection(*base)) {
            if (newgame::national_team_taken(setup, nation)) continue;
            setup.nation_rows.emplace_back(1, nation);
            rows.emplace_back(base->nation_name(nation));
        }
    }
    screen::set_list_items(view, context.dialog_template, kNationList, std::move(rows), {});
}

Transition NationChoice::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& dialog_template = context.dialog_template;
    NewGameSetup& setup = context.state.setup;
    // Cancel first: an OK picture on control 2 is a Cancel button.
    if (is_cancel(dialog_template, event)) return transition::Close{answer::Cancel{}};
    if (is_ok(dialog_template, event)) {
        // No selection counts like row 0: OK then stores "no national team" and overwrites an
        // earlier choice.
        std::pair<std::uint8_t, std::uint16_t> choice{0, 0};
        if (const auto row = selected_row(context, view, kNationList); row && *row < setup.nation_rows.size()) {
            choice = setup.nation_rows[*row];
        }
        if (setup.current_human < setup.humans.size()) {
            HumanSetup& human = setup.humans[setup.current_human];
            human.national_team = choice.first;
            human.nation = choice.second;
        }
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

}  // namespace qz::screens::start::setup::club
