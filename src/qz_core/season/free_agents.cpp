/*
 * Places a list of players in clubs for the coming season, or hands them to the pool when no place
 * fits. The run first builds tables of the clubs not in human hands, with their players counted
 * per position: one table per league level of the main country and one for the top level of each
 * further country. Entries are then handled in list order: a table is chosen, a club is found, the
 * squad takes the player and a new contract is written. The position counts and the random
 * generator carry over from one entry to the next, so the order of the list affects the result.
 */
#include "qz_core/season/free_agents.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "qz_core/players/deals.hpp"
#include "qz_core/season/promotion.hpp"
#include "qz_core/season/rollover.hpp"
#include "qz_core/world/squad_list.hpp"
#include "qz_core/world/world_reads.hpp"

namespace qz::free_agents {
namespace {

// Table slots 0 to 5 hold the main country's league levels, slots 6 to 9 the further countries in
// the order of their list. The position of a country in that list plus 6 is therefore its table
// index.
constexpr int kMainTables = 6;
constexpr int kTables = kMainTables + 4;
constexpr std::uint16_t kSquadLimit = 30;
constexpr std::uint16_t kLastPooled = 17000;

// Rows: ages 17..33; columns: talent classes 0..4.
constexpr std::array<std::array<std::int8_t, 5>, 17> kGain{{
    {3, 2, 2, 2, 1},   {3, 2, 2, 1, 1},   {2, 2, 2, 1, 1},    {2, 2, 1, 1, 1},    {2, 2, 1, 1, 0},   {2, 2, 1, 0, 0},
    {2, 1, 1, 0, 0},   {2, 1, 0, 0, 0},   {1, 1, 0, 0, 0},    {1, 0, 0, 0, 0},    {1, 0, 0, 0, 0},   {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},   {0, 0, 0, 0, -1},  {0, 0, -1, -1, -1}, {0, -1, -1, -1, -2}, {-1, -1, -1, -1, -2},
}};

using Humans = std::vector<std::pair<std::uint8_t, std::uint16_t>>;

// The club is narrowed to 16 bits before the comparison, so a number held as a negative int still
// matches its unsigned form.
bool is_human(const Humans& humans, int country, int club) {
    return std::any_of(humans.begin(), humans.end(),
                       [&](const auto& h) { return h.first == country && h.second == static_cast<std::uint16_t>(club); });
}

// A float result stored as the low 16 bits of its saturated 32-bit conversion (0 for NaN).
std::uint16_t low16(double v) {
    if (std::isnan(v)) return 0;
    // Converting a double outside the int32 range is undefined, so the value is clamped first; NaN
    // has to leave earlier because clamp would let it through. Only the low half is kept: 70000
    // becomes 4464.
    const double c = std::clamp(v, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(c)));
}

struct Table {
    int country = -1;
    std::vector<CandidateRow> rows;
};

void set_u8(Player& p, std::int64_t at, std::uint8_t v) { p.put_at<records::U8>(at, v, "free_agents"); }
void set_u16(Player& p, std::int64_t at, std::uint16_t v) { p.put_at<records::U16>(at, v, "free_agents"); }

void to_pool(World& world, std::uint16_t id, GameRng& rng) {
    rollover::unlist_and_unwatch(world, id);
    world.players[id].set_flags_591(0);
    // Ids above the limit are still unlisted and lose their flags, but they are not pooled.
    if (id <= kLastPooled) rollover::pool_player(world, id, rng);
}

// The new contract of a signed player (he has joined the club, whose level is `level`).
void sign(World& world, std::uint16_t id, int level, const ContractRules& contract, const ValueRules& value,
          GameRng& rng) {
    Player& p = world.players[id];
    const std::uint16_t y = world.globals.season_year();
    const std::optional<Date> now = rollover::today(world);
    const std::int32_t age = rollover::age_on_date(p, now);
    const int form = rollover::starting_form(p);
    const std::uint8_t position = p.get_at<records::U8>(509, "free_agents");
    // The position is tested first, so the read stays within the eleven 16-bit ids that start at
    // 5192.
    const bool star = position <= 10 &&
                      world.globals.get_at<records::U16>(5192 + 2 * static_cast<std::int64_t>(position), "free_agents") == id;
    // The valuation is taken before the contract fields below are overwritten.
    const PlayerValuation valuation = players::player_valuation(p, age, form / 2, value, star ? 1 : 0, y);
    const std::int32_t salary = contract.expected_salary(valuation);
    const auto pay = contract_pay(salary, level, position);
    set_u16(p, 304, pay[0]);
    set_u16(p, 306, pay[1]);
    set_u16(p, 308, pay[2]);

    const int strength = p.category();
    int years = 3;
    if (age < 23) {
        // Gives 3, 4 or 5 years with equal chance. The generator is drawn from only for strengths
        // above 3, so a change to this condition shifts the later random results too.
        if (strength > 3) years = 5 - static_cast<int>(rng.below(3));
    } else if (age < 30) {
        if (strength >= 5) years = rng.below(2) == 1 ? 4 : 3;
    } else {
        years = age < 33 ? 3 : 2;
    }
    std::uint16_t asking = 0;
    // The strength test comes first, so weaker players use no random draw. For the others the sum
    // is set in one case out of five, in units of 10,000, and otherwise stays 0.
    if (strength >= 7 && rng.below(5) == 0) {
        const std::uint32_t month = world.globals.today()[1];
        asking = static_cast<std::uint16_t>(
            value.contract_value(players::valuation_input(p, age, star ? 1 : 0), years, month) / 10'000);
    }
    set_u16(p, 310, asking);
    set_u16(p, 318, rng.below(2) == 1 ? 0x1000 : 0);
    p.put_at<records::U32>(312, 0, "free_agents");
    p.set_contract_word(static_cast<std::uint16_t>(y + years + 1));
    set_u8(p, 320, 0);
    set_u8(p, 321, 0);
    set_u8(p, 300, 0);
    set_u16(p, 302, 0);
    p.reset_after_transfer(false);
}

}  // namespace

// Counts the squads of one league level as next season's slots fill it. Slots with the top bit
// set, clubs that cannot be found and human clubs get no row, so the result may be empty.
std::vector<CandidateRow> league_rows(const World& world, std::uint16_t country, std::uint8_t level) {
    const Humans humans = world_reads::human_clubs(world);
    std::vector<CandidateRow> rows;
    for (const std::uint16_t club : promotion::next_season_slots(world, country, level)) {
        if ((club & 0x8000) != 0) continue;
        const Team* team = rollover::club_team(world, country, club);
        if (team == nullptr || is_human(humans, country, club)) continue;
        CandidateRow row;
        row.club = club;
        const SquadList squad = squad_list(*team);
        row.squad_size = static_cast<std::uint16_t>(squad.size());
        for (const std::uint16_t id : squad) {
            // An id skipped here is still part of squad_size, so the position counts can add up to
            // less than the squad.
            if (id == 0 || id >= world.players.size()) continue;
            const std::uint8_t pos = world.players[id].get_at<records::U8>(509, "league_rows");
            row.per_position[std::min<std::size_t>(pos, 10)] += 1;
        }
        rows.push_back(row);
    }
    return rows;
}

// Ages outside 17 to 33 use the nearest row. The class byte is read as signed, so 0x80 and above
// count as class 0. Age 32 with class 4 gives -2.
int potential_gain(std::int32_t age, std::uint8_t class_byte) {
    const int row = std::clamp(age, 17, 33) - 17;
    const int cls = std::clamp<int>(static_cast<std::int8_t>(class_byte), 0, 4);
    return kGain[static_cast<std::size_t>(row)][static_cast<std::size_t>(cls)];
}

LevelChoice choose_level(std::int32_t age, std::uint8_t class_byte, std::uint8_t strength, int old_level,
                         bool old_club_human, GameRng& rng) {
    // The expected strength g lies between 1 and a cap of 12 down to 8 for classes 0 to 4, or 10
    // for other bytes. Age 20, class 1, strength 6: the gain is 2, the cap 11, so g is 8.
    const int cap = class_byte <= 4 ? 12 - class_byte : 10;
    const int p = strength + potential_gain(age, class_byte);
    const int g = cap < p ? cap : std::max(p, 1);
    if (age <= 19 && (old_level == 0 || old_level == 1) && g > 3 && !old_club_human) return {old_level, true};
    if (static_cast<std::int8_t>(class_byte) >= 3) {
        // Three times in four the result is level 2 or 3, evenly split, otherwise level 1. The
        // caller limits it to the levels that exist.
        if (rng.below(4) != 0) return {2 + static_cast<int>(rng.below(2)), false};
        return {1, false};
    }
    if (age >= 27) return {g > 7 ? 0 : (g < 5 ? 2 : 1), false};
    // The demand rises by one every two years: at 20 q is 1 and level 0 needs g of 6, at 26 q is 4
    // and it needs 9. Age 17 also gives 0, as the division rounds toward zero.
    const int q = (age - 18) / 2;
    if (g >= q + 5) return {0, false};
    if (g >= q + 4) return {1, false};
    return {(g < 3 || class_byte == 2) ? 2 : 1, false};
}

// The bonus is a share of the salary in thousands that shrinks at lower levels. A salary of
// 240,000 at level 0 gives 240 and a bonus of 30; the third figure is 12 for position 9, 24 for
// position 10 and 0 for the rest.
std::array<std::uint16_t, 3> contract_pay(std::int64_t expected_salary, int level, std::uint8_t position) {
    const auto thousands = static_cast<std::uint16_t>(expected_salary / 1000);
    const double divisor = level == 0 ? 8.0 : (level == 1 ? 12.0 : 16.0);
    const double bonus = static_cast<double>(thousands) / divisor;
    double scoring = 0.0;
    if (position == 9) scoring = bonus / 2.5;
    if (position == 10) scoring = bonus / 1.25;
    return {thousands, low16(bonus), low16(scoring)};
}

void run(World& world, const std::vector<FreeAgentEntry>& list, const ContractRules& contract, const ValueRules& value,
         GameRng& rng) {
    const int main = std::max<int>(world.globals.main_country(), 0);
    const int levels = main < kCountryCount ? std::max<int>(world.countries.league_levels(main), 0) : 0;
    std::array<Table, kTables> tables;
    for (int i = 0; i < std::min(levels, kMainTables); ++i) {
        tables[static_cast<std::size_t>(i)] = {main, league_rows(world, static_cast<std::uint16_t>(main), static_cast<std::uint8_t>(i))};
    }
    const int further = std::clamp<int>(world.globals.extra_country_count(), 0, 4);
    std::vector<int> further_countries;
    for (int j = 0; j < further; ++j) {
        const std::uint16_t c = world.globals.get_at<records::U16>(44 + 2 * j, "free_agents");
        further_countries.push_back(c);
        tables[static_cast<std::size_t>(kMainTables + j)] = {c, league_rows(world, c, 0)};
    }
    const Humans humans = world_reads::human_clubs(world);
    const std::optional<Date> now = rollover::today(world);

    for (const FreeAgentEntry& entry : list) {
        const std::uint16_t id = entry.values[0];
        if (id == 0 || id >= world.players.size()) continue;
        const int d = static_cast<std::uint8_t>(entry.values[2]);
        const auto o = static_cast<std::int16_t>(entry.values[1]);
        Player& p = world.players[id];
        const std::int32_t age = rollover::age_on_date(p, now);
        if (age >= 34 || !world.globals.is_active_country(d)) {
            to_pool(world, id, rng);
            continue;
        }

        std::size_t v = 0;
        bool kept = false;
        bool has_partner = false;
        int partner = 0;
        if (d == main) {
            const Team* old = o < 0 ? nullptr : rollover::club_team(world, main, o);
            // 10 matches neither level 0 nor level 1, so without a known old club choose_level
            // cannot return a kept player.
            int old_level = 10;
            if (old != nullptr) {
                // The high byte names the partner club, and a set top bit means there is none.
                // 0x0512 gives partner 5.
                has_partner = static_cast<std::int16_t>(old->youth_flags()) >= 0;
                partner = old->youth_flags() >> 8;
                old_level = old->league();
            }
            const LevelChoice choice = choose_level(age, p.class_514(), p.category(), old_level,
                                                    old != nullptr && is_human(humans, main, o), rng);
            kept = choice.kept;
            // With three levels, a choice of 3 becomes table 2. With no levels the index is 0,
            // whose table is empty.
            v = static_cast<std::size_t>(std::max(std::min(choice.level, levels - 1), 0));
        } else {
            const auto at = std::find(further_countries.begin(), further_countries.end(), d);
            // An active country that is neither the main one nor in the further list has no table,
            // so its players go to the pool.
            if (at == further_countries.end()) {
                to_pool(world, id, rng);
                continue;
            }
            v = kMainTables + static_cast<std::size_t>(at - further_countries.begin());
        }
        Table& table = tables[v];
        const std::size_t position = std::min<std::size_t>(p.get_at<records::U8>(509, "free_agents"), 10);
        std::optional<std::size_t> q;
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            // The strict comparison leaves ties with the earlier row: counts of 3, 2, 2 pick the
            // second club. With no rows q stays empty.
            if (!q || table.rows[r].per_position[position] < table.rows[*q].per_position[position]) q = r;
        }

        int h = 0;
        if (kept) {
            h = o;
        } else if (age < 21 && has_partner && p.value_thousands() != 0) {
            h = partner;
        } else if (q) {
            h = table.rows[*q].club;
        } else {
            to_pool(world, id, rng);
            continue;
        }
        const int tc = table.country;
        const Team* team = rollover::club_team(world, tc, h);
        // This also covers a kept player and a partner club, which were not chosen by their
        // counts. No second club is tried.
        if (team == nullptr || squad_list(*team).size() >= kSquadLimit) {
            to_pool(world, id, rng);
            continue;
        }
        // A filled table belongs to country d, so comparing the club numbers is enough to tell a
        // move from a stay.
        if (h != o) {
            rollover::note_transfer(world, tc, h, id, rollover::kJoined, static_cast<std::uint8_t>(d), entry.values[1]);
            rollover::note_transfer(world, d, o, id, rollover::kLeft, static_cast<std::uint8_t>(tc),
                                    static_cast<std::uint16_t>(h));
        }
        const int level = team->league();
        if (!deals::add_player_to_squad(world, static_cast<std::uint8_t>(tc), static_cast<std::int16_t>(h), id, 0)) {
            // The club has no room after all (a match planned): he stays clubless.
            to_pool(world, id, rng);
            continue;
        }
        sign(world, id, level, contract, value, rng);
        if (q) {
            table.rows[*q].squad_size += 1;
            table.rows[*q].per_position[position] += 1;
        }
    }
}

void run(World& world, const std::vector<FreeAgentEntry>& list, const BaseData& base, GameRng& rng) {
    run(world, list, base.rules.contract, base.rules.value, rng);
}

}  // namespace qz::free_agents
