/*
 * Builds the state that a new game starts from, and the overview of a club whenever a human takes
 * one over. League places come first, because a club's target figure is worked out from its place;
 * then the humans, the overviews of their clubs and the job offers. Everything draws from the one
 * generator in the game state, so a changed order or an extra draw gives a different game from the
 * same seed. `take_club` later runs the same standing and overview steps for a single human. Steps
 * that belong elsewhere, such as arranging the line-up, come in through `StartSteps`.
 */
#include "qz_core/cycle/season_start.hpp"

#include <algorithm>
#include <numeric>

#include "qz_core/cycle/season.hpp"
#include "qz_core/world/orders.hpp"
#include "qz_core/world/calendar.hpp"

namespace qz {
namespace {

// Bounds for table lookups: target entries are used up to index 11 and place columns up to index
// 23, and later places share the last column.
constexpr std::size_t kTargetTableEntries = 12;
constexpr std::size_t kPlaceColumns = 24;
constexpr std::size_t kMinFormations = 9;

const ClubEntry* club_entry(const BaseData& base, std::uint64_t country, std::uint64_t club) {
    const CountryData* c = base.country_entry(country);
    if (c == nullptr || club >= c->clubs.size()) return nullptr;
    return &c->clubs[club];
}

// Only the low three bits tell the kind; 0x42 is kind 2 with the flag of bit 6 set.
std::int64_t kind_of(std::int64_t club_kind) { return club_kind & 7; }

// The place-target byte of place `place` in a league of `clubs` clubs.
std::uint8_t place_target(const RuleTables& rules, std::size_t clubs, std::size_t place) {
    const auto& rows = rules.place_target_rows;
    if (rows.empty()) return 0;
    // One row serves two league sizes: 18 and 19 clubs use row 4, 20 clubs row 5. The test for
    // fewer than 10 is needed because the subtraction is unsigned and would wrap for 8 clubs.
    const std::size_t row = clubs < 10 ? 0 : std::min(clubs / 2 - 5, rows.size() - 1);
    const std::size_t column = std::min(place, kPlaceColumns - 1);
    return column < rows[row].size() ? rows[row][column] : 0;
}

// Entry min(b, 11) of the target table, its last entry when it is shorter.
std::uint64_t table_target(const RuleTables& rules, std::uint8_t b) {
    const auto& table = rules.jobs.role_up;
    if (table.empty()) return b;
    return table[std::min<std::size_t>({b, kTargetTableEntries - 1, table.size() - 1})];
}

// Packs each point as x then y, 16 bits each with the low byte first: the point (300, -1) becomes
// 2C 01 FF FF.
std::vector<std::uint8_t> formation_settings(const LineupFormation& f) {
    std::vector<std::uint8_t> bytes;
    for (const PitchPoint& p : f.points) {
        for (std::int16_t v : {p.x, p.y}) {
            const auto u = static_cast<std::uint16_t>(v);
            bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(u >> 8));
        }
    }
    return bytes;
}

}  // namespace

ClubFigures club_figures(const ClubEntry& club) {
    // The values are matched to the fields of `ClubFigures` by position, so this order must follow
    // the order of its declaration.
    return ClubFigures{club.figure_19, club.figure_15, club.figure_22, club.stadium_capacity};
}

std::vector<SquadEntry> squad_entries(const ClubEntry& club) {
    std::vector<SquadEntry> out;
    out.reserve(club.players.size());
    for (const BasePlayer& p : club.players) {
        SquadEntry e;
        e.name = p.first_text;
        e.other_name = p.second_text;
        // The trait words are stored doubled, so every flag sits one bit higher than in the base
        // player: 64 in `value_14` is 128 here.
        e.trait_halves = {2 * static_cast<std::uint64_t>(p.value_13), 2 * static_cast<std::uint64_t>(p.value_14)};
        // Two 16-bit parts make the identifier, `bits_12` on top: 0x1234 and 1 give 0x11234.
        e.identifier = static_cast<std::uint32_t>(p.bits_11) | (static_cast<std::uint32_t>(p.bits_12) << 16);
        e.strength = p.value_6;
        e.position_class = p.main_position;
        out.push_back(std::move(e));
    }
    return out;
}

namespace season {

void fill_league_places(GameState& game, const BaseData& base, std::span<const std::size_t> countries,
                        std::size_t main_country) {
    for (const std::size_t country : countries) {
        const CountryData* entry = base.country_entry(country);
        if (entry == nullptr) continue;
        std::vector<std::int32_t> ratings(entry->clubs.size(), 0);
        // Ratings are held by club number, not by league position, as the sort below looks them up
        // by number.
        for (std::size_t k = 0; k < entry->clubs.size(); ++k) ratings[k] = club_rating(squad_entries(entry->clubs[k]));
        for (const LeagueData& league : base.country_leagues(country, main_country)) {
            std::vector<std::uint32_t> clubs = league.clubs;
            auto rating_of = [&](std::uint32_t k) { return k < ratings.size() ? ratings[k] : 0; };
            // The sort is stable, so clubs of equal rating keep their order in the league's list.
            // The order also decides which club gets which draw.
            std::stable_sort(clubs.begin(), clubs.end(), orders::descending_by(rating_of));
            for (std::size_t i = 0; i < clubs.size(); ++i) {
                const ClubEntry* club = club_entry(base, country, clubs[i]);
                const ClubFigures figures = club ? club_figures(*club) : ClubFigures{};
                std::uint8_t b = place_target(base.rules, clubs.size(), i);
                if (kind_of(figures.club_kind) == 4) b = 10;
                // The draw is made for every club, even where the prestige rules out its use, so
                // the sequence does not depend on the figures.
                const std::uint32_t r = game.rng.below(102);
                // Prestige 6 or more gives 0 and keeps the place target. Prestige 3 gives 51, so
                // draws 0 to 50 out of 102 take the table's target instead, and prestige 0 gives
                // 102, which every draw is below.
                const std::int64_t weak = 17 * std::max<std::int64_t>(6 - figures.prestige, 0);
                const std::uint64_t target = static_cast<std::int64_t>(r) < weak ? table_target(base.rules, b) : b;
                game.league_places[ClubKey{country, clubs[i]}] = LeaguePlace{i, target};
            }
        }
    }
}

// Prestige 5, rating 10 and draw 2 give a base of 15 + 5 + 2 = 22, so 87, lifted by 5 to 92 and by
// 1 to 93 for a club not of kind 2. Low bases get the larger lift, so results stay within 76..100.
std::int32_t standing(std::int64_t prestige, std::int64_t kind, std::int32_t rating, GameRng& rng) {
    const std::int64_t base = 3 * prestige + rating / 2 + rng.below(4);
    std::int64_t s = std::min<std::int64_t>(base >= 1 ? base + 65 : 65, 100);
    if (base + 65 < 70) s += 10;
    else if (base + 65 < 90) s += 5;
    s = std::min<std::int64_t>(s, 100);
    s = std::min<std::int64_t>(s + (kind_of(kind) == 2 ? 3 : 1), 100);
    return static_cast<std::int32_t>(s);
}

HumanManager new_human_manager(const HumanSetup& row, const BaseData& base, GameRng& rng) {
    HumanManager h;
    h.has_club = row.choose_club ? 1 : 0;
    h.country = row.club_country;
    h.club = row.club;
    h.first_name = row.first_name;
    h.last_name = row.last_name;
    h.national_team = row.national_team;
    h.nation = row.nation;
    // A negative level becomes 0, the value that `new_club_overview` takes as the mark of a fresh
    // manager.
    h.level = static_cast<std::uint64_t>(std::max(row.level, 0));
    h.rating = row.abilities[0];
    if (row.choose_club) {
        const ClubEntry* club = club_entry(base, row.club_country, row.club);
        const ClubFigures figures = club ? club_figures(*club) : ClubFigures{};
        // The rating must be set before this, as it enters the standing. A manager without a club
        // makes no draw.
        h.standing = standing(figures.prestige, figures.club_kind, h.rating, rng);
    }
    h.formations = default_formations(base.rules.lineup.formations);
    h.settings.fill(2);
    return h;
}

GameState new_game_state(const BaseData& base, std::span<const std::size_t> countries, std::size_t main_country,
                         std::span<const HumanSetup> humans, std::int64_t first_state, std::int64_t second_state,
                         const StartSteps& steps) {
    GameState game;
    game.rng = GameRng::from_states(first_state, second_state);
    game.country = main_country;
    game.season_year = base.data_files.first_season_year;
    fill_league_places(game, base, countries, main_country);
    // All managers are made before the first overview, so the standing draws of all humans come
    // ahead of any line-up draws.
    for (const HumanSetup& row : humans) game.humans.push_back(new_human_manager(row, base, game.rng));
    for (std::size_t h = 0; h < game.humans.size(); ++h) {
        const HumanManager& human = game.humans[h];
        if (human.has_club != 0) new_club_overview(game, base, steps, h, human.country, human.club);
    }
    steps.set_up_offers(game, base);
    return game;
}

void take_club(GameState& game, const BaseData& base, const StartSteps& steps, std::size_t human,
               std::uint64_t country, std::uint64_t club) {
    // `human` must be a valid index; it is not checked here. The standing is drawn before the
    // draws of the overview.
    HumanManager& h = game.humans[human];
    const ClubEntry* entry = club_entry(base, country, club);
    const ClubFigures figures = entry ? club_figures(*entry) : ClubFigures{};
    h.standing = standing(figures.prestige, figures.club_kind, h.rating, game.rng);
    h.has_club = 1;
    h.country = country;
    h.club = club;
    h.job_offers.clear();
    new_club_overview(game, base, steps, human, country, club);
}

void new_club_overview(GameState& game, const BaseData& base, const StartSteps& steps, std::size_t human,
                       std::uint64_t country, std::uint64_t club) {
    const ClubEntry* entry = club_entry(base, country, club);
    if (entry == nullptr) return;
    const ClubFigures figures = club_figures(*entry);
    const bool fresh = human < game.humans.size() && game.humans[human].level == 0;
    // The line-up rows are the only draws made here, and a club that does not exist has returned
    // before them.
    std::vector<LineupPlayer> rows = base_club_lineup_players(entry->players, game.rng, fresh);

    std::size_t level = 0;
    // A league with an odd number of clubs counts down from 101 instead of 100.
    std::int64_t m = 100;
    const auto leagues = base.country_leagues(static_cast<std::size_t>(country), static_cast<std::size_t>(game.country));
    for (std::size_t l = 0; l < leagues.size(); ++l) {
        const auto& clubs = leagues[l].clubs;
        if (std::find(clubs.begin(), clubs.end(), club) == clubs.end()) continue;
        level = l;
        if (clubs.size() % 2 == 1) m = 101;
        break;
    }
    const auto place = game.league_places.find(ClubKey{country, club});
    // A club without a league place is treated like the first of its league.
    const std::int64_t l = place == game.league_places.end() ? 0 : static_cast<std::int64_t>(place->second.place);
    std::size_t level_index = level;
    if (country < base.rules.country_values.size()) level_index += base.rules.country_values[country];
    const auto& percentages = base.rules.level_percentages;
    const std::int64_t p = level_index < percentages.size() ? percentages[level_index] : 100;

    // For an even league, place index 3, 100 percent and class 2 this is 97 * 100 * 6 / 100 = 582.
    // Kind 2 makes it 640 and the flag of bit 6 then 704. Each step drops its fraction, so the
    // order of the steps matters.
    std::int64_t t = (m - l) * p * (8 - figures.club_class) / 100;
    switch (kind_of(figures.club_kind)) {
        case 1: t = t * 135 / 100; break;
        case 2: t = t * 11 / 10; break;
        case 4: t = t * 115 / 100; break;
        case 6: t = t * 120 / 100; break;
        default: break;
    }
    if ((figures.club_kind & 0x40) != 0) t = t * 110 / 100;
    // Half the stadium figure is the upper limit: 704 with a figure of 1000 becomes 500. A class
    // above 8 would make the product negative, which ends at 0.
    const std::int64_t target = std::max<std::int64_t>(std::min(figures.stadium_figure * 50 / 100, t), 0);

    std::vector<SquadEntry> squad = squad_entries(*entry);
    const Lineup lineup = steps.arrange_by_formation(base.rules.lineup, squad, 0);
    ClubOverview overview = assemble_club_overview(squad, lineup, rows, target);
    const Date first_day = calendar::date_of_day(game.season_year, 0);
    // Notes and contracts get one entry per player, in step with the squad. The notes must be
    // filled before the duty lists, which are worked out from them.
    overview.squad_notes.assign(squad.size(), SquadNote{0, 0, 0, first_day, 0});
    overview.squad_contracts.assign(squad.size(), PlayerContractView{});
    overview.duty_lists = steps.duty_lists(overview.squad, overview.squad_values, overview.squad_notes);
    game.club_overviews[ClubKey{country, club}] = std::move(overview);
}

std::vector<Formation> default_formations(std::span<const LineupFormation> base) {
    std::vector<Formation> out;
    for (const LineupFormation& f : base) out.push_back(Formation{f.name, formation_settings(f)});
    // A classic installation always has formations; without any, the list is nine empty ones.
    const Formation filler = out.empty() ? Formation{} : Formation{std::string{}, out.front().settings};
    while (out.size() < kMinFormations) out.push_back(filler);
    return out;
}

}  // namespace season
}  // namespace qz
