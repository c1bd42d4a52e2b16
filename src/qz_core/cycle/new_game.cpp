/*
 * Turns the filled-in setup into the first season's game state and answers small questions about
 * the setup. start_new_game passes the country list and a seeded generator state to the season
 * code, while new_game_lines describes the same setup as German text that log_new_game writes out.
 * The queries about taken clubs and teams depend on current_human and leave the setup unchanged.
 */
#include "qz_core/cycle/new_game.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "qz_core/log.hpp"
#include "qz_core/world/rng.hpp"

namespace qz::newgame {

std::vector<std::size_t> simulated_countries(const NewGameSetup& setup) {
    std::vector<std::size_t> out{static_cast<std::size_t>(setup.main_country)};
    for (std::size_t i = 0; i < setup.further_countries.size(); ++i) {
        // With main country 2 and flags on 0, 2 and 5 the result is 2, 0, 5.
        if (setup.further_countries[i] && i != setup.main_country) out.push_back(i);
    }
    return out;
}

std::vector<std::size_t> country_list(const NewGameSetup& setup) { return simulated_countries(setup); }

GameState start_new_game(const BaseData& base, const NewGameSetup& setup, std::uint64_t seed,
                         const StartSteps& steps) {
    const std::vector<std::size_t> countries = country_list(setup);
    // The generator serves only to expand the seed into two state words, so equal seeds hand over
    // equal states.
    const GameRng seeded = GameRng::from_seed(seed);
    return season::new_game_state(base, countries, static_cast<std::size_t>(setup.main_country), setup.humans, seeded.s1,
                                  seeded.s2, steps);
}

namespace {

std::string career_text(const NewGameSetup& setup) {
    switch (setup.career_kind) {
        case CareerKind::RealManager: return "echte Managerkarriere";
        case CareerKind::ClubChoice: return "Karriere mit Vereinsauswahl";
        default: break;
    }
    // The setup dialogs offer only indexes inside the table.
    const std::uint32_t years = setup.duration_index < kDurationYears.size() ? kDurationYears[setup.duration_index] : 0;
    return fmt::format("feste Spieldauer, {} Jahre", years);
}

std::string club_text(const BaseData& base, const HumanSetup& h) {
    if (!h.choose_club) return "ohne Verein";
    const CountryData* c = base.country_entry(h.club_country);
    // The country may have no entry and the club index may lie past its list; both read as no club
    // in the text.
    if (c == nullptr || h.club >= c->clubs.size()) return "ohne Verein";
    return c->clubs[h.club].name;
}

}  // namespace

std::vector<std::string> new_game_lines(const BaseData& base, const NewGameSetup& setup) {
    std::vector<std::string> names;
    for (const std::size_t country : simulated_countries(setup)) {
        const CountryData* c = base.country_entry(country);
        // Countries without an entry are left out of the header line, though they stay in the list
        // the game starts with.
        if (c != nullptr) names.emplace_back(base.nation_name(c->nation_id));
    }
    std::vector<std::string> lines;
    lines.push_back(fmt::format("Neues Spiel: {} — {}", fmt::join(names, ", "), career_text(setup)));
    for (const HumanSetup& h : setup.humans) {
        const std::string national = h.national_team == 1 ? std::string(base.nation_name(h.nation)) : "—";
        lines.push_back(fmt::format(
            "  {} {}: {} (Niveau {}), Nationalteam {}, Fähigkeiten [{}], Spielstärke {}, geboren {}.{}.{}, "
            "Position {}, Schwierigkeit {}",
            h.first_name, h.last_name, club_text(base, h), h.level, national, fmt::join(h.abilities, ", "),
            h.strength, h.birth_day, h.birth_month, h.birth_year, h.position, h.difficulty));
    }
    return lines;
}

void log_new_game(const BaseData& base, const NewGameSetup& setup) {
    auto log = logger("qz_core::newgame");
    // Leaves before the lines are built when the info level is off.
    if (!log->should_log(spdlog::level::info)) return;
    for (const std::string& line : new_game_lines(base, setup)) log->info("{}", line);
}

std::int32_t skill_points(const HumanSetup& human) {
    // Level 4 and strength 3 give 28 - 15 + 5 = 18 points; level 0 and strength 2 give -5, which
    // becomes 0.
    const std::int64_t points = 7LL * human.level - 5LL * human.strength + 5;
    return points < 0 ? 0 : static_cast<std::int32_t>(points);
}

std::string manager_name_or_default(std::string_view name) {
    return name.empty() ? std::string("Trainer") : std::string(name);
}

bool club_taken(const NewGameSetup& setup, std::uint64_t country, std::uint64_t club) {
    // The scan stops before the current human, so his own earlier choice does not block him when
    // he picks again.
    for (std::size_t i = 0; i < setup.current_human && i < setup.humans.size(); ++i) {
        const HumanSetup& h = setup.humans[i];
        // The stored club counts only with choose_club set; otherwise a leftover number would
        // block a club.
        if (h.choose_club && h.club_country == country && h.club == club) return true;
    }
    return false;
}

bool national_team_taken(const NewGameSetup& setup, std::uint16_t nation) {
    for (std::size_t i = 0; i < setup.current_human && i < setup.humans.size(); ++i) {
        const HumanSetup& h = setup.humans[i];
        if (h.national_team == 1 && h.nation == nation) return true;
    }
    return false;
}

std::string current_name(const NewGameSetup& setup) {
    // The index may equal the number of humans, so it is tested before the access.
    return setup.current_human < setup.humans.size() ? setup.humans[setup.current_human].first_name : std::string{};
}

}  // namespace qz::newgame
