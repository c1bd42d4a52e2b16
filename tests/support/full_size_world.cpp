/*
 * Generates a whole game from one seed, in two forms that must agree: the records and blocks of a
 * saved world, and a data folder with an executable naming the same clubs and players. The main
 * function walks the simulated countries once and fills both forms side by side, then adds the
 * game-wide record and the human managers, draws the cups, takes the file bytes, and finally
 * writes the installation and loads it back. Clubs, players and managers draw from a single
 * generator passed by reference, so an added, dropped or moved draw changes what is generated
 * after it. The calendar uses no random numbers and reaches the executable through a callback.
 */
#include "support/full_size_world.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "qz_core/finances/presale.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/cup_draw.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"
#include "support/league_builder.hpp"
#include "support/scratch.hpp"

namespace qz::testkit {
namespace {

constexpr std::array<const char*, 14> kTownStarts = {"Nor", "Ost", "Wal", "Berg", "Hag", "Lin", "Mar",
                                                      "Sel", "Tre", "Kar", "Fel", "Ros", "Alt", "Bre"};
constexpr std::array<const char*, 10> kTownEnds = {"dorf", "stadt", "heim", "burg", "au",
                                                   "feld", "hausen", "bach", "ingen", "stein"};
constexpr std::array<const char*, 6> kClubForms = {"FC {}", "SV {}", "{} 04", "VfB {}", "SC {}", "Union {}"};
constexpr std::array<const char*, 24> kFirstNames = {
    "Jonas", "Lukas", "Felix", "Paul", "Max", "Tim", "Jan", "Nils", "Erik", "Ole", "Timo", "Sven",
    "Marco", "Dirk", "Uwe", "Rolf", "Kai", "Tom", "Ben", "Finn", "Leon", "Moritz", "Stefan", "Björn"};
constexpr std::array<const char*, 16> kSurnameStarts = {"Hof", "Brau", "Kess", "Lang", "Wein", "Zimm", "Roth", "Sand",
                                                        "Fisch", "Küh", "Berg", "Stein", "Hart", "Mös", "Wag", "Lind"};
constexpr std::array<const char*, 10> kSurnameEnds = {"er", "mann", "ner", "ler", "ke", "inger", "mayer", "ow", "el", "rich"};

constexpr std::size_t kCupBlockBytes = 1654;       // participants up to 92 from byte 1286
constexpr std::size_t kTwoLeggedCupBytes = 84;     // four ties and the final
// The 40 names are 264 bytes apart, and 570 + 40 * 264 is exactly 11130, so one more name needs a
// larger block.
constexpr std::size_t kCountryBlockBytes = 11130;  // 40 further club names from byte 570
constexpr std::size_t kYouthLeagueBytes = 32474;
constexpr std::size_t kLeagueHistoryBytes = 250628;
constexpr std::size_t kStatisticsBytes = 82340;

// League days: one a week from `first`, a winter break from day 170 to 204.
std::vector<std::uint16_t> league_days(std::uint16_t first, int count) { return weekly_days(first, count, 170, 205); }

// National cup rounds on midweek days: a cup of 64 plays rounds 1 to 6, one of 32 rounds 2 to 6.
constexpr std::array<std::uint16_t, 6> kCupDays = {24, 80, 122, 220, 283, 318};
// Nation 16's second cup (57 participants unless nation 16 is the main country): rounds 1 to 6.
constexpr std::array<std::uint16_t, 6> kSecondCupDays = {52, 94, 136, 234, 276, 311};

int league_clubs(const FullSizeCountry& c) { return c.levels * c.clubs_per_league; }

// First calendar row of a country: slot 0 starts at row 1, slot 1 at row 7, slot 2 at row 8. The
// main country thus has rows 1 to 6 for its levels, while a further country has a single row
// before the next one's begins.
std::size_t calendar_row_of(std::size_t slot) { return slot == 0 ? 1 : 6 + slot; }

// Lays out league matchdays and cup rounds as one cell per row and day. A league level has its own
// row; the cups share the row of the country's top level.
CalendarTemplate make_calendar() {
    CalendarTemplate calendar = empty_calendar();
    for (std::size_t slot = 0; slot < kFullSizeCountries.size(); ++slot) {
        const FullSizeCountry& c = kFullSizeCountries[slot];
        const std::size_t top = calendar_row_of(slot);
        calendar.first_row[c.nation] = static_cast<std::uint16_t>(top);
        // Everyone meets everyone twice: 18 clubs need 2 * 18 - 2 = 34 matchdays, and a second
        // cycle makes that 68.
        const int rows = 2 * c.clubs_per_league - 2;
        const int matchdays = c.second_cycle ? 2 * rows : rows;
        // The main country plays on the day after the further countries.
        const auto days = league_days(slot == 0 ? 35 : 34, matchdays);
        for (int level = 0; level < c.levels; ++level) {
            for (std::size_t k = 0; k < days.size(); ++k) {
                calendar.rows[top + static_cast<std::size_t>(level)][days[k]] = static_cast<std::uint32_t>(k + 1);
            }
        }
        // A country with up to 19 league clubs skips the first cup day and enters at round 2 on
        // day 80. The main country plays round 1 on day 24 whatever its size.
        const bool big = league_clubs(c) > 19 || c.nation == kFullSizeMainNation;
        for (std::size_t r = big ? 0 : 1; r < kCupDays.size(); ++r) {
            // Kind, deciding flag and round number are packed into one cell. This runs after the
            // matchdays are written, so a cup round would replace a matchday on the same day; in
            // the main country's autumn, day 80 falls between league days 77 and 84.
            calendar.rows[top][kCupDays[r]] =
                calendar::kNationalCup | calendar::kDecidingBit | static_cast<std::uint32_t>(r + 1);
        }
        // These days differ from all of kCupDays, so both cups of this nation fit into the same
        // row.
        if (c.nation == 16) {
            for (std::size_t r = 0; r < kSecondCupDays.size(); ++r) {
                calendar.rows[top][kSecondCupDays[r]] =
                    calendar::kSecondCupOfNation16 | calendar::kDecidingBit | static_cast<std::uint32_t>(r + 1);
            }
        }
    }
    return calendar;
}

// There are 14 * 10 = 140 possible towns, so clubs can share a town and even a full name; nothing
// may look a club up by name alone.
std::string town(KitRandom& g) {
    return std::string(kTownStarts[static_cast<std::size_t>(g.below(kTownStarts.size()))]) +
           kTownEnds[static_cast<std::size_t>(g.below(kTownEnds.size()))];
}

// Appends to the builder's own name list and hands back the index that player records store. Equal
// texts are not merged, and the index is 16 bits wide, so the list must stay within 65,536
// entries.
struct Names {
    std::vector<std::string>& list;
    std::uint16_t add(std::string text) {
        list.push_back(std::move(text));
        return static_cast<std::uint16_t>(list.size() - 1);
    }
};

// One generated player of a club's squad, as the world and the data folder hold him.
struct GeneratedPlayer {
    std::uint16_t id = 0;
    // Both refs are indices into the builder's name list; the two strings below hold the same
    // texts for the data folder and the squad overview.
    std::uint16_t first_ref = 0;
    std::uint16_t surname_ref = 0;
    std::string first_name;
    std::string surname;
    // 1 is a keeper, 2 to 5 defence, 6 to 9 midfield and 10 attack, as position_at deals them out.
    std::uint8_t position = 1;
    // Runs from 0 to 13, where the generator clamps it.
    std::uint8_t strength = 0;
    int birth_day = 1, birth_month = 1, birth_year = 1970;
};

// Kept until all countries are done, because the overviews of the human clubs are built from these
// squads afterwards.
struct GeneratedClub {
    std::string name;
    std::vector<GeneratedPlayer> squad;
};

// Writes a player into his fixed-offset record. Here `club` counts from 0 within the country, not
// within the league.
void put_player(Player& p, const GeneratedPlayer& gp, const FullSizeCountry& c, int club, KitRandom& g) {
    // The factor is strength + 1 so that strength 0 still earns something: strength 9 gives 400 to
    // 900, and the highest, 90 * 14 = 1260, fits the 16-bit field.
    put_u16(p, 304, static_cast<std::uint16_t>(g.between(40, 90) * (gp.strength + 1)));  // salary in thousands
    put_u16(p, 310, static_cast<std::uint16_t>(g.between(5, 40) * (gp.strength + 1)));   // asking price
    put_u16(p, 316, static_cast<std::uint16_t>(g.between(kFullSizeSeasonYear + 1, kFullSizeSeasonYear + 4)));
    put_u8(p, 328, static_cast<std::uint8_t>(gp.birth_day));
    put_u8(p, 329, static_cast<std::uint8_t>(gp.birth_month));
    put_u16(p, 330, static_cast<std::uint16_t>(gp.birth_year));
    put_u16(p, 414, gp.first_ref);
    put_u16(p, 416, gp.surname_ref);
    put_u8(p, 508, gp.strength);
    put_u8(p, 509, gp.position);
    // The nation is the low byte and the club the high byte: nation 16 with club 3 gives 0x0310.
    // Club numbers must therefore stay below 256.
    put_u16(p, 512, static_cast<std::uint16_t>(c.nation | (club << 8)));
    // About one player in ten takes the nation of a randomly chosen simulated country, which can
    // turn out to be his own again. The second draw happens only in that case.
    put_u8(p, 517, static_cast<std::uint8_t>(g.below(10) == 0 ? kFullSizeCountries[static_cast<std::size_t>(g.below(5))].nation
                                                              : c.nation));
    int sum = 0;
    for (std::size_t k = 0; k < 7; ++k) {
        const int v = g.between(92, 108);
        put_u8(p, 623 + k, static_cast<std::uint8_t>(v));
        sum += v;
    }
    // The total of the seven values above is 644 to 756, so this byte lies between 44 and 120:
    // seven values of 100 give 100, and sums above 720 are capped.
    put_u8(p, 630, static_cast<std::uint8_t>(std::clamp(sum - 600, 0, 120)));
}

// Positions of a squad: three keepers, then defence, midfield and attack in about equal parts.
std::uint8_t position_at(std::size_t i, std::size_t size, KitRandom& g) {
    // For a squad of 25, rest is 22 and the limits are 8 and 16: players 3 to 10 defend, 11 to 18
    // play in midfield and 19 to 24 attack. Even the smallest generated squad, 22, yields 7, 7 and
    // 5, enough for the lineup.
    if (i < 3) return 1;
    const std::size_t rest = size - 3;
    const std::size_t k = i - 3;
    if (k < rest * 3 / 8) return static_cast<std::uint8_t>(g.between(2, 5));
    if (k < rest * 6 / 8) return static_cast<std::uint8_t>(g.between(6, 9));
    return 10;
}

// Builds the squad view of a human's club. The four squad lists run in parallel: entry i of each
// describes the same player, so they must grow together.
ClubOverview overview_of(const GeneratedClub& club, KitRandom& g) {
    ClubOverview o;
    for (std::size_t i = 0; i < club.squad.size(); ++i) {
        const GeneratedPlayer& p = club.squad[i];
        o.squad.push_back(SquadEntry{p.surname, p.first_name, {0, 0}, p.id, p.strength, p.position, 0, std::nullopt, 0, 0});
        // Strength 9 gives 4400 with a spread of -128 to 127, that is 4272 to 4527.
        const std::int32_t first = 3500 + 100 * p.strength + g.between(-128, 127);
        o.squad_values.push_back(LineupPlayer{first, {6000 + g.between(-128, 127), 0, 0}, 100, 10, 0, 0});
        o.squad_notes.push_back(SquadNote{0, 0, 0, Date{kFullSizeSeasonYear, 7, 1}, p.id});
        o.squad_contracts.push_back(PlayerContractView{});
    }
    // Keeper, four defenders, four midfielders, two attackers, by squad order of the positions.
    std::vector<std::uint64_t> keepers, defence, midfield, attack;
    // The groups collect positions within the squad list, not player ids, and the lineup stores
    // those same indices.
    for (std::size_t i = 0; i < club.squad.size(); ++i) {
        const std::uint8_t pos = club.squad[i].position;
        (pos == 1 ? keepers : pos <= 5 ? defence : pos <= 9 ? midfield : attack).push_back(i);
    }
    std::size_t place = 0;
    // Fills the next free places with up to n players of a group. A short group leaves no gap,
    // since the next one continues at `place`, and the bound of 11 protects the lineup array. A
    // squad of 22 gives 0, then 3 to 6, 10 to 13, and 17 and 18.
    auto take = [&](const std::vector<std::uint64_t>& from, std::size_t n) {
        for (std::size_t k = 0; k < n && k < from.size() && place < 11; ++k) o.lineup.places[place++] = from[k];
    };
    take(keepers, 1);
    take(defence, 4);
    take(midfield, 4);
    take(attack, 2);
    return o;
}

}  // namespace

// Steps depend on each other: squads must exist before the overviews, league and cup blocks before
// the draw, all builder changes before file_bytes, and the folder must be written before it is
// loaded.
FullSizeWorld make_full_size_world(std::uint64_t seed) {
    FullSizeWorld out;
    KitRandom g{seed};
    WorldBuilder& b = out.builder;
    Names names{b.names};
    out.data = small_installation();
    // Every planned country first gets a placeholder number from 40 up, and index 11 gets 0; the
    // simulated ones receive their real nation in the loop below.
    for (std::size_t c = 0; c < out.data.countries.size(); ++c) out.data.countries[c].nation_id = static_cast<std::uint16_t>(40 + c);
    out.data.countries[11].nation_id = 0;

    // The name pools: first names, then surnames.
    std::vector<std::uint16_t> first_refs, surname_refs;
    // The pools hold 24 first names and 16 * 10 = 160 surnames, each entered once; players refer
    // to these entries rather than adding their own.
    for (const char* f : kFirstNames) first_refs.push_back(names.add(f));
    for (const char* s : kSurnameStarts) {
        for (const char* e : kSurnameEnds) surname_refs.push_back(names.add(std::string(s) + e));
    }

    // Countries: nobody has Team records but the five simulated countries.
    for (int n = 0; n < kCountryCount; ++n) put_i16(b.countries, 952 + 2 * static_cast<std::size_t>(n), -1);

    // Runs on across clubs and countries, so an id is unique in the world and also the index of
    // the player's record. Counting starts at 1, so no generated player takes record 0.
    std::uint16_t next_player = 1;
    std::vector<std::vector<GeneratedClub>> clubs(kFullSizeCountries.size());
    for (std::size_t slot = 0; slot < kFullSizeCountries.size(); ++slot) {
        // Three numberings meet here: `slot` is the place in kFullSizeCountries, `nation` the
        // number stored in the records, and `data_index` the country's entry in the data folder.
        const FullSizeCountry& c = kFullSizeCountries[slot];
        const std::size_t n = c.nation;
        const int count = league_clubs(c);
        // The country record maps both ways: from nation to slot here, and from slot to nation at
        // 598.
        put_u8(b.countries, 351 + n, static_cast<std::uint8_t>(slot));
        put_i16(b.countries, 718 + 2 * n, static_cast<std::int16_t>(count));
        // Replaces the -1 set above. The country's teams follow one another from this index, club
        // k at first_team + k.
        put_i16(b.countries, 952 + 2 * n, c.first_team);
        put_u16(b.countries, 1186 + 2 * n, c.first_league_block);
        put_i16(b.countries, 1420 + 2 * n, c.levels);
        put_u8(b.countries, 1654 + n, 1);
        put_u16(b.countries, 598 + 2 * slot, c.nation);  // the ordered country list

        CountryPlan& plan = out.data.countries[c.data_index];
        plan.nation_id = c.nation;
        // The clubs and leagues that came with the small installation must go, because leagues
        // refer to clubs by their position in this list.
        plan.clubs.clear();
        plan.leagues.clear();

        for (int k = 0; k < count; ++k) {
            GeneratedClub club;
            club.name = fmt::format(fmt::runtime(kClubForms[static_cast<std::size_t>(g.below(kClubForms.size()))]), town(g));
            // Clubs are dealt out league by league: with 18 per league, club 40 is on level 2 at
            // place 40 % 18 = 4.
            const int level = k / c.clubs_per_league;
            const std::size_t size = static_cast<std::size_t>(g.between(22, 28));
            for (std::size_t i = 0; i < size; ++i) {
                GeneratedPlayer p;
                p.id = next_player++;
                const std::size_t fi = static_cast<std::size_t>(g.below(first_refs.size()));
                const std::size_t si = static_cast<std::size_t>(g.below(surname_refs.size()));
                p.first_ref = first_refs[fi];
                p.surname_ref = surname_refs[si];
                p.first_name = b.names[p.first_ref];
                p.surname = b.names[p.surname_ref];
                p.position = position_at(i, size, g);
                // Each level down costs one point: level 0 yields 7 to 11, level 3 yields 4 to 8.
                p.strength = static_cast<std::uint8_t>(std::clamp(9 - level + g.between(-2, 2), 0, 13));
                p.birth_day = g.between(1, 28);
                p.birth_month = g.between(1, 12);
                p.birth_year = g.between(1964, 1981);
                put_player(b.players[p.id], p, c, k, g);
                club.squad.push_back(std::move(p));
            }

            const std::size_t team_index = static_cast<std::size_t>(c.first_team + k);
            Team& team = b.teams[team_index];
            put_text(team, 0, club.name);
            put_u16(team, 242, static_cast<std::uint16_t>(club.squad.size()));
            // Ids are stored in squad order, the same order the overview's lineup indices count
            // in.
            for (std::size_t i = 0; i < club.squad.size(); ++i) put_u16(team, 466 + 2 * i, club.squad[i].id);
            put_u8(team, 265, static_cast<std::uint8_t>(k));
            put_u8(team, 269, static_cast<std::uint8_t>(c.nation));
            put_u8(team, 270, static_cast<std::uint8_t>(level));
            put_u8(team, 271, static_cast<std::uint8_t>(k % c.clubs_per_league));
            // Level 2 gives 20000 plus 0 to 9000. The plan further down states the 20000 without
            // the random part.
            b.stadiums[team_index] = stadium_bytes(club.name + " Stadion", "Arena " + club.name.substr(0, 20),
                                                   60000 / (level + 1) + 1000 * g.below(10));

            ClubPlan club_plan;
            club_plan.name = club.name;
            club_plan.players.clear();
            for (const auto& p : club.squad) {
                club_plan.players.push_back(PlayerPlan{p.first_name, p.surname, p.position,
                                                       fmt::format("{}.{}.{}", p.birth_day, p.birth_month, p.birth_year), {}});
            }
            club_plan.stadium = Lines{{13, std::to_string(60000 / (level + 1))}, {16, "1"}};
            plan.clubs.push_back(std::move(club_plan));
            // The move has to come last, since the team record and the plan above still read the
            // club. It ends up at clubs[slot][k].
            clubs[slot].push_back(std::move(club));
        }

        // League blocks and the data folder's leagues.
        for (int level = 0; level < c.levels; ++level) {
            // The world counts clubs from 0 and the data folder from 1: level 1 of an 18-club
            // country holds 18 to 35 here and 19 to 36 in the plan.
            std::vector<std::uint16_t> numbers;
            LeaguePlan league_plan;
            league_plan.name = fmt::format("{} {}", slot == 0 ? "Liga" : "Erste Liga", level + 1);
            for (int s = 0; s < c.clubs_per_league; ++s) {
                numbers.push_back(static_cast<std::uint16_t>(level * c.clubs_per_league + s));
                league_plan.clubs.push_back(static_cast<std::uint32_t>(level * c.clubs_per_league + s + 1));
            }
            LeagueBlockBuilder league(league_plan.name, numbers);
            league.round_robin().second_cycle(c.second_cycle);
            b.blocks.push_back({league_block_name(c.first_league_block + static_cast<std::size_t>(level)), league.bytes});
            plan.leagues.push_back(std::move(league_plan));
        }
        // A country file with more league files than the world simulates (nation 16's) keeps small
        // leagues of further clubs there, numbered after the league clubs.
        for (std::size_t extra = plan.leagues.size(); extra < country_file_names(c.data_index).leagues.size(); ++extra) {
            LeaguePlan league_plan;
            league_plan.name = fmt::format("Liga {}", extra + 1);
            for (int k = 0; k < 4; ++k) {
                ClubPlan club_plan;
                club_plan.name = fmt::format("{} {}", town(g), extra);
                club_plan.stadium = Lines{{13, "8000"}, {16, "1"}};
                plan.clubs.push_back(club_plan);
                // Read after the push, the list size is the one-based number of the club just
                // added: after 18 league clubs the first is 19.
                league_plan.clubs.push_back(static_cast<std::uint32_t>(plan.clubs.size()));
            }
            plan.leagues.push_back(std::move(league_plan));
        }

        // The country block: its name, the regional rows of the main country (the clubs of
        // levels 2 and 3) and the names of 40 further clubs.
        std::vector<std::uint8_t> country_block(kCountryBlockBytes);
        const auto country_name = encode_windows_1252(fmt::format("Land {}", c.nation));
        std::copy(country_name.begin(), country_name.end(), country_block.begin());
        if (slot == 0) {
            // The two rows start 24 bytes apart, at 38 and 62, and hold 18 clubs each. With 18 per
            // league they list clubs 36 to 53 and 54 to 71.
            for (int x = 0; x < 18; ++x) {
                country_block[38 + static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(2 * c.clubs_per_league + x);
                country_block[38 + 24 + static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(3 * c.clubs_per_league + x);
            }
        }
        for (std::size_t k = 0; k < 40; ++k) {
            const auto text = encode_windows_1252(fmt::format("TSV {}", town(g)));
            std::copy(text.begin(), text.end(), country_block.begin() + static_cast<std::ptrdiff_t>(570 + 264 * k));
        }
        b.blocks.push_back({group_block_name(0x19f7fd0, slot), std::move(country_block)});
        // Left zeroed for now; the cup draw near the end of the function fills it.
        b.blocks.push_back({group_block_name(0x1ba5390, slot), std::vector<std::uint8_t>(kCupBlockBytes)});
        b.blocks.push_back({group_block_name(0x1ba5148, slot), std::vector<std::uint8_t>(kTwoLeggedCupBytes)});
        b.blocks.push_back({group_block_name(0xb77500, slot), std::vector<std::uint8_t>(kYouthLeagueBytes)});
    }
    b.blocks.push_back({single_block_name(0x1ba7488), std::vector<std::uint8_t>(kCupBlockBytes)});
    b.blocks.push_back({single_block_name(0xb1f860), std::vector<std::uint8_t>(kLeagueHistoryBytes)});
    b.blocks.push_back({single_block_name(0xb0b6b8), std::vector<std::uint8_t>(kStatisticsBytes)});
    b.blocks.push_back({single_block_name(presale::kBlockAddress),
                        std::vector<std::uint8_t>(presale::kEntries * presale::kEntrySize)});

    // The game-wide record: 1998, day 0, the main country and the further ones, two humans.
    Globals& gl = b.globals;
    put_i16(gl, 38, 4);
    put_i16(gl, 40, static_cast<std::int16_t>(kFullSizeMainNation));
    // Starts at 1 because the main country has its own field at 40; slot 1 goes to offset 44, slot
    // 2 to 46.
    for (std::size_t j = 1; j < kFullSizeCountries.size(); ++j) {
        put_i16(gl, 44 + 2 * (j - 1), static_cast<std::int16_t>(kFullSizeCountries[j].nation));
    }
    put_u16(gl, 66, kFullSizeSeasonYear);
    put_u16(gl, 76, 0);
    gl.set_season_calendar(kFullSizeSeasonYear - 1);
    // A slot is stored plus one, and -1 marks the places nobody takes. The four values are fixed,
    // so they must be changed along with the number of entries in kFullSizeHumanClubs.
    put_i16(gl, 10, 1);  // the turn order: manager slots 0 and 1
    put_i16(gl, 12, 2);
    put_i16(gl, 14, -1);
    put_i16(gl, 16, -1);

    GameState& game = out.game;
    game.rng = GameRng::from_seed(seed);
    game.season_year = kFullSizeSeasonYear;
    game.country = kFullSizeCountries[0].data_index;
    for (std::size_t h = 0; h < kFullSizeHumanClubs.size(); ++h) {
        // An entry of kFullSizeHumanClubs is a slot in kFullSizeCountries followed by a club
        // number within that country.
        const FullSizeCountry& c = kFullSizeCountries[kFullSizeHumanClubs[h][0]];
        const std::uint16_t club = kFullSizeHumanClubs[h][1];
        put_i16(gl, 20 + 2 * h, 1);  // the slot takes part
        put_u8(gl, 90 + 8 * h, static_cast<std::uint8_t>(c.nation));
        put_i16(gl, 92 + 8 * h, static_cast<std::int16_t>(club));

        Manager& m = b.managers[h];
        const std::string first = kFirstNames[static_cast<std::size_t>(g.below(kFirstNames.size()))];
        const std::string last = fmt::format("{}{}", kSurnameStarts[h], kSurnameEnds[h]);
        put_text(m, 0, first);
        put_text(m, 10, last);
        put_u16(m, 30, c.nation);
        put_u16(m, 32, club);
        put_u8(m, 34, 3);  // he runs a club
        // Must match human.level below: the manager record and the game state describe the same
        // person twice.
        put_u8(m, 35, static_cast<std::uint8_t>(2 + h));
        put_u8(m, 46, static_cast<std::uint8_t>(g.between(1, 28)));
        put_u8(m, 47, static_cast<std::uint8_t>(g.between(1, 12)));
        put_u16(m, 48, static_cast<std::uint16_t>(g.between(1950, 1965)));

        Team& team = b.teams[static_cast<std::size_t>(c.first_team + club)];
        // The club is tied to its human by a number from 1, so that the first is 1 and not 0.
        put_human_club(team, static_cast<std::uint8_t>(h + 1));
        put_u8(team, 149, static_cast<std::uint8_t>(h + 1));

        HumanManager human;
        human.has_club = 1;
        human.country = c.data_index;
        human.club = club;
        human.first_name = first;
        human.last_name = last;
        human.level = 2 + h;
        human.nation = c.nation;
        human.standing = 80;
        game.humans.push_back(human);
        // The overview draws from the shared generator too, so it comes after every club has been
        // generated.
        game.club_overviews[ClubKey{c.data_index, club}] = overview_of(clubs[kFullSizeHumanClubs[h][0]][club], g);
    }
    put_i16(gl, 122, static_cast<std::int16_t>(kFullSizeHumanClubs.size()));

    // The national cups' first rounds, drawn by the game's own draw; supercups are left to the
    // season's own code.
    {
        World world = b.world();
        // A separate generator keeps the draw from advancing either game.rng or the one that made
        // the clubs.
        GameRng rng = GameRng::from_seed(seed ^ 0xC0FFEE);
        cup_draw::draw_cups_with(world, rng, [](World&, std::uint16_t, GameRng&) {});
        // Only the teams and the cup blocks are carried back from the drawn world into the
        // builder, which the file is made from.
        b.teams = world.teams;
        for (auto& [name, data] : b.blocks) {
            // Blocks are picked by the text of their name, so these literals must match what
            // group_block_name and single_block_name produce for the cup addresses above.
            if (name.starts_with("0x1ba5390[") || name == "0x1ba7488") data = *world.block(name);
        }
    }
    // Taken once all records are final; a builder change after this line would be missing from the
    // file.
    out.file = b.file_bytes();

    // The installation: the data folder and the executable with the calendar.
    out.dir = std::make_shared<ScratchDir>();
    write_installation(out.dir->path(), out.data, full_size_calendar);
    auto base = BaseData::load(out.dir->path());
    if (!base) fatal("full-size world: " + base.error().message);
    out.base = std::move(*base);
    return out;
}

const FullSizeWorld& full_size_world() {
    // Built on the first call with the default seed and then shared; callers get it const, so one
    // test cannot alter another's world.
    static const FullSizeWorld world = make_full_size_world();
    return world;
}

// Serialises the calendar into the executable: cells row by row, four bytes each, so day d of row
// r lies 4 * (r * kDays + d) bytes in, then a two-byte first row for each nation number.
void full_size_calendar(PeBuilder& exe) {
    const CalendarTemplate calendar = make_calendar();
    std::vector<std::uint8_t> cells;
    cells.reserve(CalendarTemplate::kRows * CalendarTemplate::kDays * 4);
    for (const auto& row : calendar.rows) {
        for (std::uint32_t v : row) le::push_u32(cells, v);
    }
    std::vector<std::uint8_t> first_rows;
    for (std::uint16_t r : calendar.first_row) le::push_u16(first_rows, r);
    exe.poke_bytes(calendar::kDayCellsAddress, cells);
    exe.poke_bytes(calendar::kFirstRowAddress, first_rows);
}

}  // namespace qz::testkit
