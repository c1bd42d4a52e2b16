/*
 * Takes the players' records over the turn of a season: the first group of functions closes the
 * old season with retirements, expiring contracts, youth leavers and cleared counters, the second
 * sets up the new one. Active countries and the countries of kind 2 have separate functions on
 * both sides, all built on the same club walk and squad lists. State lives in the World, and byte
 * 321 of a player, a count that several of these steps raise, links them. The steps that take the
 * random generator share one sequence, so changing the order of clubs, players or draws changes
 * later results. contracts_and_youth has to see byte 300 and the old contract years before
 * reset_player_season rewrites them.
 */
#include "qz_core/season/rollover.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "qz_core/players/deals.hpp"
#include "qz_core/players/newplayer.hpp"
#include "qz_core/players/youth.hpp"
#include "qz_core/world/squad_list.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_core/world/world_reads.hpp"

namespace qz {
namespace rollover {
namespace {

// Highest player index that reset_season_averages touches; records beyond it keep their values
// even when the player array is longer.
constexpr std::uint16_t kLastRecord = 17004;

// These helpers address a record by byte offset, and the chosen width decides which bytes are
// touched. Clearing 446 as a U32 also wipes the word at 448, while clearing it as a U16 leaves 448
// alone.
std::uint8_t u8_at(const Player& p, std::int64_t at) { return p.get_at<records::U8>(at, "rollover"); }
std::uint16_t u16_at(const Player& p, std::int64_t at) { return p.get_at<records::U16>(at, "rollover"); }
std::int16_t i16_at(const Player& p, std::int64_t at) { return p.get_at<records::I16>(at, "rollover"); }
void set_u8(Player& p, std::int64_t at, std::uint8_t v) { p.put_at<records::U8>(at, v, "rollover"); }
void set_u16(Player& p, std::int64_t at, std::uint16_t v) { p.put_at<records::U16>(at, v, "rollover"); }
void set_i16(Player& p, std::int64_t at, std::int16_t v) { p.put_at<records::I16>(at, v, "rollover"); }
void set_u32(Player& p, std::int64_t at, std::uint32_t v) { p.put_at<records::U32>(at, v, "rollover"); }

// Id 0 stands for an empty entry. Callers index world.players directly after this test, so both
// bounds matter.
bool rollover_valid_player(const World& world, std::uint16_t id) { return id != 0 && id < world.players.size(); }

// The clubs of a country in order, each with its club number.
template <class F> void for_each_club(World& world, int country, F&& f) {
    if (country < 0 || country >= kCountryCount) return;
    const int first = world.countries.first_team(country);
    const int count = world.countries.club_count(country);
    if (first < 0 || count <= 0) return;
    for (int k = 0; k < count; ++k) {
        const std::size_t index = static_cast<std::size_t>(first + k);
        // A club range that runs past the team array ends the walk here; the clubs before that
        // point have already been visited.
        if (index >= world.teams.size()) return;
        f(k, world.teams[index]);
    }
}

// The squad's valid players, each once, in list order: the leavers of a step are collected
// before the squad changes, and a player listed twice must not be released twice.
template <class Ids>
std::vector<std::uint16_t> distinct(const Ids& ids) {
    // Keeps the first occurrence, so {5, 9, 5} becomes {5, 9}. The linear search is enough for
    // squad-sized lists.
    std::vector<std::uint16_t> out;
    out.reserve(ids.size());
    for (const std::uint16_t id : ids) {
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
    return out;
}

bool marked_to_retire(const Player& p) { return (p.flags_591() & 0x80) != 0; }

// Stores y + d as the last contract year; the upper four bits of the word become 0.
void set_contract_year(Player& p, int year) { p.set_contract_word(static_cast<std::uint16_t>(year & 0x0FFF)); }

// A value raised by `add`, saturated at 32767 and kept in 0..10000.
std::int16_t raised_word(int value, int add) {
    // The sum is formed as an int, so it cannot wrap before the limits apply: 9000 + 4000 gives
    // 10000, and -5000 + 4000 gives 0.
    return static_cast<std::int16_t>(std::clamp(std::min(value + add, 32767), 0, 10000));
}

// Indexed by the position in byte 509. Entries 0 and 1 are not consulted: the loop in
// start_other_squads begins at 2, and position 1 has its own test there.
constexpr std::array<int, 11> kPositionMinimum{0, 0, 1, 3, 1, 1, 2, 2, 1, 2, 3};

}  // namespace

// Binds each step to its real function. The squad functions below call these steps through the
// struct, so a caller can pass another set without changing them.
SquadSteps standard_squad_steps() {
    SquadSteps s;
    s.close_youth_league_season = [](World& w, std::uint8_t c) { w.close_youth_league_season(c); };
    s.replenish_computer_squad = [](World& w, std::uint16_t c, std::uint16_t k, const ContractRules& cr,
                                    const ValueRules& vr, GameRng& rng) {
        newplayer::replenish_computer_squad(w, c, k, cr, vr, rng);
    };
    s.strengthen_computer_squad = [](World& w, std::uint16_t c, std::uint16_t k, GameRng& rng) {
        newplayer::strengthen_computer_squad(w, c, k, rng);
    };
    s.create_player_for_team = [](World& w, std::uint16_t c, std::uint16_t k, bool given, std::uint8_t pos,
                                  const ContractRules& cr, const ValueRules& vr, GameRng& rng) {
        return newplayer::create_player_for_team(w, c, k, given, pos, cr, vr, rng);
    };
    return s;
}

// Ascending country numbers, with country 0 left out. The order also fixes the order of random
// draws in the functions that walk this list.
std::vector<int> listed_countries(const World& world) {
    std::vector<int> out;
    for (int c = 1; c < kCountryCount; ++c) {
        if (world.countries.kind(c) == 2) out.push_back(c);
    }
    return out;
}

// The globals hold the three parts in the reverse of the order make_date takes. Callers must
// handle an empty result: start_country_squads then skips the contract costs, and
// start_other_squads skips ageing and development.
std::optional<Date> today(const World& world) {
    const auto t = world.globals.today();
    return make_date(t[2], t[1], t[0]);
}

// Without a date the age is 0, which develop_year treats like any player under 22.
std::int32_t age_on_date(const Player& player, const std::optional<Date>& date) {
    return date ? age_on(player.birth_date(), *date) : 0;
}

void note_transfer(World& world, int country, int club, std::uint16_t player, std::uint8_t kind,
                   std::uint8_t other_country, std::uint16_t other_club) {
    const Team* team = club_team(world, country, club);
    if (team == nullptr || !rollover_valid_player(world, player)) return;
    const int slot = team->extra_slot();
    // Slots count from 1 and 0 means the team has no extra record, so slot 1 is extras[0]. A team
    // without a usable slot gets no entry.
    if (slot == 0 || static_cast<std::size_t>(slot) > world.extras.size()) return;
    const Player& p = std::as_const(world.players)[player];
    // Starts as zeros, which is why byte 9, never assigned below, is 0. Words are stored low byte
    // first, so year 2005 (0x07D5) becomes D5 07. Byte 2 is the whole week of the season: day 100
    // gives 14.
    TransferHistoryEntry e{};
    const std::uint16_t year = world.globals.season_year();
    e[0] = static_cast<std::uint8_t>(year);
    e[1] = static_cast<std::uint8_t>(year >> 8);
    e[2] = static_cast<std::uint8_t>(world.globals.season_day() / 7);
    e[3] = kind;
    // The entry copies name references, category and position and does not hold the player's id,
    // so it has to be made while his record still carries these values, before a release can alter
    // them.
    const std::uint16_t first = p.first_name_index();
    const std::uint16_t last = p.surname_ref();
    e[4] = static_cast<std::uint8_t>(first);
    e[5] = static_cast<std::uint8_t>(first >> 8);
    e[6] = static_cast<std::uint8_t>(last);
    e[7] = static_cast<std::uint8_t>(last >> 8);
    e[8] = other_country;
    e[10] = static_cast<std::uint8_t>(other_club);
    e[11] = static_cast<std::uint8_t>(other_club >> 8);
    e[12] = p.category();
    e[13] = u8_at(p, 509);
    push_history_entry(world.extras[static_cast<std::size_t>(slot - 1)], e);
}

// Season end ---------------------------------------------------------------------------------

void retire_marked_players(World& world, GameRng& rng) {
    warn_short_release_blocks(world);
    const auto marked = [&](const Team& team) {
        std::vector<std::uint16_t> out;
        for (const std::uint16_t id : distinct(squad_list(team))) {
            if (rollover_valid_player(world, id) && marked_to_retire(std::as_const(world.players)[id])) out.push_back(id);
        }
        return out;
    };
    // Human clubs go first because only this pass writes a history entry; the second pass releases
    // whoever is still marked in the active countries without one. A club number above 32767 turns
    // negative in the cast and is skipped.
    for (const auto& [country, number] : world_reads::human_clubs(world)) {
        const auto club = static_cast<std::int16_t>(number);
        const Team* team = club_team(world, country, club);
        if (club < 0 || team == nullptr) continue;
        for (const std::uint16_t id : marked(*team)) {
            note_transfer(world, country, club, id, kEndedCareer, 0, 0);
            release_player(world, country, club, id, rng);
        }
    }
    for (const int country : world.globals.active_countries()) {
        for_each_club(world, country, [&](int k, Team& team) {
            for (const std::uint16_t id : marked(team)) {
                release_player(world, static_cast<std::uint8_t>(country), static_cast<std::int16_t>(k), id, rng);
            }
        });
    }
}

// Raises byte 321 from 0 to 1 and leaves other values alone, so a second run or a player listed
// twice changes nothing more. develop_year reads 0 there as a first season and gives no
// development.
void mark_squad_players(World& world) {
    for (const int country : world.globals.active_countries()) {
        for_each_club(world, country, [&](int, Team& team) {
            for (const std::uint16_t id : squad_list(team)) {
                if (!rollover_valid_player(world, id)) continue;
                Player& p = world.players[id];
                if (u8_at(p, 321) == 0) set_u8(p, 321, 1);
            }
        });
    }
}

std::vector<FreeAgentEntry> contracts_and_youth(World& world, GameRng& rng) {
    std::vector<FreeAgentEntry> list;
    const int season_year = world.globals.season_year();
    // The birth limit is 1 July of this year: with season year 2005 it is 1988, so a youth player
    // born in June 1988 leaves and one born in July 1988 stays.
    const std::int64_t cutoff_year = season_year - 17;
    for (const int c : world.globals.active_countries()) {
        const auto country = static_cast<std::uint8_t>(c);
        for_each_club(world, c, [&](int k, Team& team) {
            const auto club = static_cast<std::int16_t>(k);
            const int e = deals::clause_level(world, country, club);
            std::vector<std::uint16_t> leaving;
            std::vector<std::uint16_t> retiring;
            for (const std::uint16_t id : distinct(squad_list(team))) {
                if (!rollover_valid_player(world, id)) continue;
                const Player& p = std::as_const(world.players)[id];
                // A nonzero byte 300 keeps the player at his club whatever his contract says.
                // reset_player_season clears the byte, so the exemption lasts for one season end.
                if (u8_at(p, 300) != 0) continue;
                const int clause = p.flags_318() & 3;
                const int left = static_cast<int>(p.contract_word() & 0x0FFF) - season_year;
                // Two ways out: a clause of 1 to 3 that the club's level reaches (clause 2 leaves
                // at level 2 or 3, stays at 1), or a contract with at most one year left. In
                // season 2005 a contract to 2006 ends here and one to 2007 does not.
                if (!((clause != 0 && e >= clause) || left <= 1)) continue;
                // The current club's leavers are not in the list yet, so both sizes count towards
                // the limit. Once it is reached, further players are released like those marked to
                // retire instead of becoming free agents.
                if (marked_to_retire(p) || leaving.size() + list.size() > kFreeAgentLimit - 1) {
                    retiring.push_back(id);
                } else {
                    leaving.push_back(id);
                }
            }
            for (const std::uint16_t id : leaving) {
                deals::transfer_player(world, country, club, id, 0, false, 0);
                Player& p = world.players[id];
                p.set_flags_591(static_cast<std::uint8_t>(p.flags_591() & ~1u));
                unlist_player(world, id);
                // Club and country come from the loop, not from the player's record, because the
                // transfer has already run by now.
                list.push_back(free_agent_entry(id, static_cast<std::uint16_t>(k), country));
            }
            for (const std::uint16_t id : retiring) release_player(world, country, club, id, rng);

            std::vector<std::uint16_t> youth_leavers;
            for (const std::uint16_t id : distinct(youth::youth_squad(world, country, static_cast<std::uint16_t>(k)).ids)) {
                if (!rollover_valid_player(world, id)) continue;
                const auto born = std::as_const(world.players)[id].birth_date();
                // A youth player without a readable birth date stays, since his age cannot be
                // judged.
                if (!born) continue;
                const bool before = born->year < cutoff_year || (born->year == cutoff_year && born->month < 7);
                if (before) youth_leavers.push_back(id);
            }
            for (const std::uint16_t id : youth_leavers) {
                Player& p = world.players[id];
                p.set_flags_591(static_cast<std::uint8_t>(p.flags_591() & ~0x0Cu));
                deals::close_career_entry(world, id);
                // A full list does not stop the departure: he still leaves the youth pool and
                // squad below, just without a free agent entry.
                if (list.size() <= kFreeAgentLimit - 1) {
                    list.push_back(free_agent_entry(id, static_cast<std::uint16_t>(k), country));
                }
                youth::take_from_youth_pool(world, id);
                // Also clears his byte 818.
                youth::remove_from_youth_squad(world, country, static_cast<std::uint16_t>(k), id);
                set_u8(world.players[id], 818, 0);
            }
        });
    }
    return list;
}

void reset_player_season(Player& p, std::uint16_t y, GameRng& rng) {
    const std::uint16_t c = p.contract_word();
    const std::int16_t days = i16_at(p, 466);
    // A count above one year is carried over: 400 leaves 35. With 365 or less it ends at 0, and
    // bytes 527 and 528 are cleared with it.
    if (days >= 366) {
        set_i16(p, 466, static_cast<std::int16_t>(days - 365));
    } else {
        set_i16(p, 466, 0);
        set_u8(p, 527, 0);
        set_u8(p, 528, 0);
    }
    // Years left, taken from the low bytes alone, so the upper four bits of the contract word play
    // no part. A contract to 2003 in year 2005 gives 254 as a byte and -2 once signed. It relies
    // on the real difference lying within -128..127.
    const auto d = static_cast<std::int8_t>(static_cast<std::uint8_t>(c - y));
    for (const std::int64_t at : {596, 597, 542, 526, 529, 300}) set_u8(p, at, 0);
    for (const std::int64_t at : {540, 524, 532, 583, 302, 559}) set_u16(p, at, 0);
    set_u32(p, 446, 0);
    set_u32(p, 555, 0);
    set_u8(p, 593, static_cast<std::uint8_t>(u8_at(p, 593) & 0xF0));
    // Both masks clear bits 4 and 11; with fewer than two years left bits 12 and 13 go as well.
    // Bits 0 and 1, the clause that contracts_and_youth reads, survive either way.
    p.set_flags_318(static_cast<std::uint16_t>(p.flags_318() & (d < 2 ? 0xC7EF : 0xF7EF)));
    set_u8(p, 321, static_cast<std::uint8_t>(u8_at(p, 321) + 1));
    // The draw comes first in the condition, so each player uses one random number even when byte
    // 605 has reached its ceiling of 10.
    if (rng.below(10) == 0 && u8_at(p, 605) <= 9) set_u8(p, 605, static_cast<std::uint8_t>(u8_at(p, 605) + 1));
    set_u8(p, 606, static_cast<std::uint8_t>(u8_at(p, 606) & ~0x60));
    // Writes the year back without the upper four bits and lifts an expired contract to the
    // current year: 2003 in 2005 becomes 2005.
    set_contract_year(p, y + std::max<int>(d, 0));
}

void reset_country_squads(World& world, GameRng& rng, const SquadSteps& steps) {
    const std::uint16_t y = world.globals.season_year();
    const auto reset_club = [&](Team& team) {
        team.put_at<records::U16>(556, 0, "reset_country_squads");
        team.put_at<records::U16>(558, 0, "reset_country_squads");
        for (const std::uint16_t id : squad_list(team)) {
            if (rollover_valid_player(world, id)) reset_player_season(world.players[id], y, rng);
        }
    };
    for (const int c : world.globals.active_countries()) {
        for_each_club(world, c, [&](int, Team& team) {
            const std::uint16_t word = team.youth_flags();
            // Clubs without bit 7 are not reset on their own account, but one can still be reached
            // as the partner of another club.
            if ((word & 0x80) == 0) return;
            reset_club(team);
            // With bit 15 clear, the high byte names a partner club in the same country: 0x0580
            // resets club 5 too. With the bit set there is no partner to follow.
            if ((word & 0x8000) == 0) {
                if (Team* partner = club_team(world, c, word >> 8)) reset_club(*partner);
            }
        });
        // Runs once per country, after all its clubs have been walked.
        steps.close_youth_league_season(world, static_cast<std::uint8_t>(c));
    }
}

void reset_listed_teams(World& world, GameRng& rng) {
    const std::uint16_t y = world.globals.season_year();
    for (const int c : listed_countries(world)) {
        for_each_club(world, c, [&](int, Team& team) {
            team.put_at<records::U16>(556, 0, "reset_listed_teams");
            team.put_at<records::U16>(558, 0, "reset_listed_teams");
            for (const std::uint16_t id : squad_list(team)) {
                if (!rollover_valid_player(world, id)) continue;
                reset_player_season(world.players[id], y, rng);
                // reset_player_season would carry over a count above 365; in these countries
                // nothing is carried.
                set_i16(world.players[id], 466, 0);
            }
        });
    }
}

// Season start -------------------------------------------------------------------------------

void reset_season_averages(World& world) {
    // Covers index 0 and players without a club too. start_country_squads later writes form values
    // to the same two fields for squad players, so running this after it would overwrite them with
    // the defaults.
    const std::size_t n = std::min<std::size_t>(world.players.size(), std::size_t{kLastRecord} + 1);
    for (std::size_t id = 0; id < n; ++id) {
        Player& p = world.players[id];
        set_u16(p, 448, 10);
        set_u8(p, 603, 1);
    }
}

// Combines two figures on a 0..100 scale and adds the signed byte 819. A value of 7250 at 430
// gives 72, or 67 with status bit 11 set; 3000, 2500 and 1000 in the other three words give 65.
std::int32_t starting_form(const Player& p) {
    int v = i16_at(p, 430) / 100;
    if ((static_cast<std::uint32_t>(p.status_word()) & (1u << 11)) != 0) v = v < 6 ? 0 : v - 5;
    const int w = std::clamp((i16_at(p, 432) + i16_at(p, 434) + i16_at(p, 436)) / 100, 0, 100);
    return static_cast<std::int8_t>(u8_at(p, 819)) + numbers::form_figure(v, w);
}

void start_player_season(Player& p, std::uint16_t y) {
    for (const std::int64_t at : {596, 597, 599, 600, 601, 533, 574, 598, 542, 526, 529}) set_u8(p, at, 0);
    for (const std::int64_t at : {540, 524, 583, 446}) set_u16(p, at, 0);
    // Both ends are included, 21 bytes in all.
    for (std::int64_t at = 545; at <= 565; ++at) set_u8(p, at, 0);

    const int v = i16_at(p, 430);
    const int q = v / 100;
    int g = q;
    // Status bit 11 lowers the tested figure by 5, which can earn a larger raise. At v = 3200 the
    // figure is 32 and the word becomes 5200; with the bit set it is 27 and the word becomes 7200.
    if ((static_cast<std::uint32_t>(p.status_word()) & (1u << 11)) != 0) g = v < 500 ? 0 : q - 5;
    if (g < 30) {
        set_i16(p, 430, raised_word(v, 4000));
    } else if (g < 50) {
        set_i16(p, 430, raised_word(v, 2000));
    }
    const int a = i16_at(p, 432);
    // All three words decide whether a raise is due, but only the first receives it: 1000, 1500
    // and 400 sum to 2900, so 432 becomes 6000. Values up to 10000 each sum to at most 30000,
    // which still fits the signed word.
    const auto s = static_cast<std::int16_t>(static_cast<std::uint16_t>(u16_at(p, 432) + u16_at(p, 434) + u16_at(p, 436)));
    if (s < 3000) {
        set_i16(p, 432, raised_word(a, 5000));
    } else if (s < 5000) {
        set_i16(p, 432, raised_word(a, 3000));
    }
    p.set_flags_318(static_cast<std::uint16_t>(p.flags_318() & ~0x0700u));
    set_u8(p, 321, static_cast<std::uint8_t>(u8_at(p, 321) + 1));
    p.clear_flags(0x940);
    p.set_flags_591(static_cast<std::uint8_t>(p.flags_591() & ~0x40u));
    set_u8(p, 815, 0);
    // Byte 538 is cleared in even years only, so what it holds can span two seasons.
    if (y % 2 == 0) set_u8(p, 538, 0);
}

void start_country_squads(World& world, const ContractRules* contract, const ValueRules& value, GameRng& rng,
                          const SquadSteps& steps) {
    const std::uint16_t y = world.globals.season_year();
    const std::optional<Date> date = today(world);
    const auto stars = world.globals.stars_a();
    std::array<std::int16_t, 11> regulars{};
    std::copy(stars.begin(), stars.end(), regulars.begin());
    for (const int c : world.globals.active_countries()) {
        const auto country = static_cast<std::uint16_t>(c);
        for_each_club(world, c, [&](int k, Team& team) {
            const auto club = static_cast<std::uint16_t>(k);
            // Both squad steps run before the list is read, so players they add get their starting
            // values in the loop below. Without contract rules only the replenishing and the cost
            // figure are left out.
            if (contract) steps.replenish_computer_squad(world, country, club, *contract, value, rng);
            steps.strengthen_computer_squad(world, country, club, rng);
            for (const std::uint16_t id : squad_list(team)) {
                if (!rollover_valid_player(world, id)) continue;
                Player& p = world.players[id];
                start_player_season(p, y);
                // Has to follow start_player_season, which may raise the words the form is
                // computed from. Half the form is stored: 65 gives 32.
                const auto form = static_cast<std::uint8_t>(starting_form(p) / 2);
                set_u8(p, 813, form);
                set_u16(p, 448, form);
                set_u8(p, 603, 1);
            }
            if (date && contract) {
                const std::uint64_t cost = players::squad_contract_costs(world, team, value, *date, regulars);
                // Whole millions, rounded down: 45,900,000 is stored as 45.
                team.put_at<records::I16>(1864, static_cast<std::int16_t>(cost / 1'000'000), "start_country_squads");
            }
        });
    }
}

void start_other_squads(World& world, const ContractRules* contract, const ValueRules& value, GameRng& rng,
                        const SquadSteps& steps) {
    const std::uint16_t y = world.globals.season_year();
    const std::optional<Date> date = today(world);
    // Without a date or before two seasons have been played, nobody is released for age or
    // developed, but contracts are still extended and gaps filled.
    const bool full_run = world.globals.seasons_played() >= 2 && date.has_value();
    for (const int c : listed_countries(world)) {
        const auto country = static_cast<std::uint8_t>(c);
        for_each_club(world, c, [&](int k, Team& team) {
            const auto club = static_cast<std::int16_t>(k);
            if (full_run) {
                std::vector<std::uint16_t> leavers;
                for (const std::uint16_t id : squad_list(team)) {
                    // Drawn before the validity test, so every squad entry uses one number. The
                    // limit is 33, 34 or 35: a player of 34 leaves on one draw of three, one of 35
                    // on two, and from 36 he leaves in any case.
                    const std::uint32_t r = rng.below(3);
                    if (!rollover_valid_player(world, id)) continue;
                    if (age_on_date(std::as_const(world.players)[id], date) > 33 + static_cast<int>(r)) leavers.push_back(id);
                }
                for (const std::uint16_t id : distinct(leavers)) release_player(world, country, club, id, rng);
            }

            // Read again after the releases. This copy and the counts taken from it are not
            // updated when players are created below.
            const SquadList squad = squad_list(team);
            std::array<int, 11> counts{};
            for (const std::uint16_t id : squad) {
                if (!rollover_valid_player(world, id)) continue;
                Player& p = world.players[id];
                // Signed low-byte difference as in reset_player_season. Expired contracts get 3 or
                // 4 more years; with one year left the category sets the spread, so category 9
                // gives 3 to 5. Two or more years stay as they are.
                int d = static_cast<std::int8_t>(static_cast<std::uint8_t>(p.contract_word() - y));
                if (d <= 0) {
                    d = 3 + static_cast<int>(rng.below(2));
                } else if (d == 1) {
                    d = 3 + static_cast<int>(rng.below(p.category() / 3u));
                }
                set_contract_year(p, y + d);
                // Positions above 10 are counted under 10 to stay inside the array.
                counts[std::min<std::size_t>(u8_at(p, 509), 10)] += 1;
            }

            if (contract) {
                // Fewer than two players at position 1 bring two new ones, whether the club had
                // one or none.
                if (squad.size() <= 27 && counts[1] <= 1) {
                    for (int n = 0; n < 2; ++n) {
                        steps.create_player_for_team(world, country, static_cast<std::uint16_t>(k), true, 1, *contract,
                                                     value, rng);
                    }
                }
                // The squad is listed afresh so that the players just created count towards the
                // 16. Each position short of its minimum then gets one player, not the full
                // shortfall: one present where three are wanted ends at two.
                if (squad_list(team).size() < 16) {
                    for (std::uint8_t pos = 2; pos <= 10; ++pos) {
                        if (counts[pos] < kPositionMinimum[pos]) {
                            steps.create_player_for_team(world, country, static_cast<std::uint16_t>(k), true, pos,
                                                         *contract, value, rng);
                        }
                    }
                }
            }

            if (full_run) {
                // A fresh list again, so created players pass through develop_year too.
                for (const std::uint16_t id : squad_list(team)) {
                    if (rollover_valid_player(world, id)) develop_year(world.players[id], date, rng);
                }
            }
        });
    }
}

// Moves the strength by at most one step up or down before the class limits apply. Here g is the
// percentage chance of a decline and h feeds the chance of a rise, which is 3h in 200: h = 60
// means 90 percent.
void develop_year(Player& p, const std::optional<Date>& date, GameRng& rng) {
    const std::uint8_t seasons = u8_at(p, 321);
    if (seasons == 0) {
        set_u8(p, 321, 1);
        return;
    }
    const int s = p.category();
    const int a = age_on_date(p, date);
    const int position = u8_at(p, 509);
    int g = 0;
    int h = 60;
    if (a >= 40) {
        g = 100, h = 0;
    } else if (a >= 34) {
        g = 60, h = 0;
    } else if (a >= 30) {
        // Positions 1 and 2 decline far less often from 30 to 33; from 34 on position makes no
        // difference.
        g = (position == 1 || position == 2) ? 10 : 40, h = 10;
    } else if (a >= 26) {
        g = 20, h = 30;
    } else if (a >= 22) {
        g = 5, h = 40;
    }
    const int t = p.class_514();
    // The class bends both chances. Class 0 favours the young: at 23, h goes from 40 to 60.
    // Classes 3 and 4 raise the decline by a quarter and a half, so 60 becomes 75 or 90. From a
    // strength that depends on the class, h = 0 rules out a rise.
    switch (t) {
        case 0:
            if (a < 25) {
                h += h / 2;
            } else if (a < 29) {
                h += h / 4;
            }
            break;
        case 1:
            if (s >= 12) {
                h = 0;
            } else if (a <= 24) {
                h += h / 4;
            }
            break;
        case 3:
            if (s >= 9) h = 0;
            g += g / 4;
            break;
        case 4:
            if (s >= 8) h = 0;
            g += g / 2;
            break;
        default:
            if (s >= 10) h = 0;
            break;
    }
    int change = 0;
    if (static_cast<int>(rng.below(200)) < 3 * h) {
        change = 1;
    } else if (const int r2 = static_cast<int>(rng.below(100)); s >= 2 && r2 < g) {
        change = -1;
    }
    int n = s + change;
    // Strength 13 is exempt from the class limit and can only stay or fall to 12. Others are
    // capped at 12 minus the class, or at 10 for classes above 4, and the cap also pulls down:
    // class 3 at strength 10 ends at 9 even without a decline.
    if (s == 13) {
        n = std::min(n, 13);
    } else {
        n = std::min(n, t <= 4 ? 12 - t : 10);
    }
    n = std::max(n, 1);
    set_u8(p, 508, static_cast<std::uint8_t>(n));
    set_u8(p, 321, static_cast<std::uint8_t>(seasons + 1));
    development::record_strength(p, static_cast<std::uint8_t>(n));
}

}  // namespace rollover

namespace development {
// develop_year calls this for each year it develops a player, so an unchanged strength is recorded
// as well; the first-season early return records nothing.
void record_strength(Player& player, std::uint8_t value) { player.append_info_value(value); }
}  // namespace development

}  // namespace qz
