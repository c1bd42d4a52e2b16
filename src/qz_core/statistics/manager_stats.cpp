/*
 * Builds one summary row for each team slot of a league and sorts such rows for display.
 * squad_summary_rows takes the club numbers from the league block, finds each club's team and
 * players in the World, and adds the results of team_player_list and team_strength to the row. A
 * squad counts at most 50 ids throughout, and ids without a player are passed over when ages,
 * nationalities and strength are gathered. The sort functions work in place on finished rows and
 * share one exchange sort, differing only in the comparison.
 */
#include "qz_core/statistics/manager_stats.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>

#include "qz_core/statistics/store.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/orders.hpp"

namespace qz::statistics {
namespace {

namespace rd = block_read;

constexpr std::size_t kSquadPlayersAtMost = 50;
constexpr std::size_t kNationalities = 117;

// The World's team of a club of the country; none when the index lies outside the team list.
const Team* squad_stats_team(const World& world, std::int16_t country, std::int32_t club) {
    // The country is checked before it is used for a lookup, and a negative index is refused
    // before the cast, which would turn it into a huge one.
    if (country < 0 || country >= kCountryCount) return nullptr;
    const std::int32_t index = world.countries.first_team(country) + club;
    if (index < 0 || static_cast<std::size_t>(index) >= world.teams.size()) return nullptr;
    return &world.teams[static_cast<std::size_t>(index)];
}

const Player* squad_stats_player(const World& world, std::uint16_t id) {
    // Id 0 stands for no player; other ids index the player list directly. Callers skip a null
    // result.
    if (id == 0 || id >= world.players.size()) return nullptr;
    return &world.players[id];
}

std::vector<std::uint16_t> squad_stats_ids(const Team& team) {
    std::vector<std::uint16_t> ids = team.squad();
    if (ids.size() > kSquadPlayersAtMost) ids.resize(kSquadPlayersAtMost);
    return ids;
}

// The four countries whose players count as one country's in each other's leagues.
bool squad_stats_grouped(std::int32_t nation) { return nation == 16 || nation == 45 || nation == 57 || nation == 73; }

// `before(x, y)` must be strict: true only if x has to stand ahead of y. The sort is not stable,
// because a swap can carry a row past its equals: strengths 50 (A), 50 (B), 70 end as 70, 50 (B),
// 50 (A). Putting a stable sort here would change the order of ties.
void squad_stats_exchange_sort(std::vector<SquadSummaryRow>& rows,
                               const std::function<bool(const SquadSummaryRow&, const SquadSummaryRow&)>& before) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (before(rows[j], rows[i])) std::swap(rows[i], rows[j]);
        }
    }
}

}  // namespace

std::uint16_t team_strength(const World& world, const Team& team) {
    std::array<std::vector<std::int32_t>, 4> groups;
    for (const std::uint16_t id : squad_stats_ids(team)) {
        const Player* p = squad_stats_player(world, id);
        if (p == nullptr) continue;
        const std::int32_t code = p->get_at<records::U8>(509, "team_strength");
        // Codes 1, 2-5, 6-9 and 10 select the four groups; a player with another code does not
        // count.
        std::size_t group = 0;
        if (code == 1) group = 0;
        else if (code >= 2 && code <= 5) group = 1;
        else if (code >= 6 && code <= 9) group = 2;
        else if (code == 10) group = 3;
        else continue;
        const std::uint32_t flags = p->trait_flags();
        // Ten times byte 508, plus 5 if at least one of three trait bits is set, plus 1 for each
        // of the low 11 ability bits. A byte of 7 with a trait and three abilities gives 70 + 5 +
        // 3 = 78.
        const std::int32_t value = 10 * p->get_at<records::U8>(508, "team_strength") +
                                   ((flags & 0x10101u) != 0 ? 5 : 0) +
                                   std::popcount(static_cast<std::uint32_t>(p->abilities() & 0x7FFu));
        groups[group].push_back(value);
    }
    // Places per group, in the order of the group numbers above. A short group is not filled up
    // from another one; the average simply has fewer values.
    constexpr std::array<std::size_t, 4> kTaken = {2, 6, 5, 3};
    std::uint16_t sum = 0;  // the classic sum is 16 bits wide
    std::int32_t count = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        orders::sort_values_descending(groups[g]);
        std::size_t taken = 0;
        for (const std::int32_t v : groups[g]) {
            if (taken == kTaken[g]) break;
            if (v < 1) continue;
            sum = static_cast<std::uint16_t>(sum + v);
            ++count;
            ++taken;
        }
    }
    if (count == 0) return 1;
    // Multiplying before dividing keeps one decimal: 78 and 75 give 1530 / 2 = 765, meaning 76.5.
    // As counted values are at least 1, a real average is never below 10, so the 1 for an empty
    // count stays distinct.
    return static_cast<std::uint16_t>(std::int32_t{sum} * 10 / count);
}

std::vector<std::uint16_t> team_player_list(const World& world, std::int16_t country, std::int16_t club) {
    if (club < 0 || country < 0 || country >= kCountryCount || club >= world.countries.club_count(country)) return {};
    const std::int32_t t = world.countries.first_team(country) + club;
    if (t < 0) return {};
    const auto* block = world.block(single_block_name(kSeasonDayAddress));
    if (block == nullptr) return {};
    const rd::Bytes b(*block);
    // After 2 leading bytes each team has 100 bytes, room for 50 ids of 2 bytes, in World team
    // order: team 3 starts at 302. The whole list must fit before an id is read.
    const std::uint64_t at = 2 + 100 * static_cast<std::uint64_t>(t);
    if (!rd::fits(b, at, 100)) return {};
    std::vector<std::uint16_t> ids;
    for (std::uint64_t k = 0; k < kSquadPlayersAtMost; ++k) {
        const std::uint16_t id = rd::u16(b, at + 2 * k);
        if (id == 0) break;
        ids.push_back(id);
    }
    return ids;
}

std::vector<SquadSummaryRow> squad_summary_rows(const World& world, std::int16_t country, std::uint8_t level,
                                                const Date& today) {
    if (country < 0) return {};
    const auto league = league_blocks::league_block(world, static_cast<std::uint16_t>(country), level);
    if (!league) return {};
    // A league holds at most 24 slots; a damaged count past them would only repeat empty rows.
    const int slots = std::min(league->team_count(), kLeagueSlots);
    std::vector<SquadSummaryRow> rows;
    rows.reserve(static_cast<std::size_t>(slots));
    for (int slot = 0; slot < slots; ++slot) {
        SquadSummaryRow row;
        row.club = rd::u16(league->bytes, 82 + 2 * static_cast<std::uint64_t>(slot));
        const Team* team = (row.club & 0x8000u) != 0 ? nullptr : squad_stats_team(world, country, row.club);
        if (team == nullptr) {
            // A slot without a team still gets its row, with the club number as stored and zeros
            // elsewhere, so row indexes keep matching slot numbers.
            rows.push_back(row);
            continue;
        }
        const std::vector<std::uint16_t> ids = squad_stats_ids(*team);
        row.squad_size = static_cast<std::uint16_t>(ids.size());
        std::uint16_t age_sum = 0;
        std::array<bool, kNationalities> present{};
        for (const std::uint16_t id : ids) {
            const Player* p = squad_stats_player(world, id);
            if (p == nullptr) continue;
            const std::int32_t age = std::max(p->age_on(today), 0);
            age_sum = static_cast<std::uint16_t>(age_sum + age);
            // Ages 22 to 30 count in neither group.
            if (age < 22) ++row.young;
            if (age > 30) ++row.old;
            const std::int32_t nation = p->nationality();
            // In a league of the four grouped countries only players from outside the group are
            // foreign: in country 16 a player of nation 45 is not, though `nations` below still
            // counts 45.
            const bool foreign = squad_stats_grouped(country) ? !squad_stats_grouped(nation) : nation != country;
            if (foreign) ++row.foreigners;
            // The test keeps nationalities of 117 and above from indexing past the array.
            if (nation < static_cast<std::int32_t>(kNationalities)) present[static_cast<std::size_t>(nation)] = true;
        }
        for (std::size_t n = 0; n < present.size(); ++n) {
            if (present[n] && static_cast<std::int32_t>(n) != country) ++row.nations;
        }
        row.average_age = row.squad_size < 1 ? 0.0f : static_cast<float>(age_sum) / static_cast<float>(row.squad_size);
        const std::vector<std::uint16_t> listed =
            team_player_list(world, country, static_cast<std::int16_t>(row.club));
        row.listed = static_cast<std::uint16_t>(listed.size());
        for (const std::uint16_t id : listed) {
            // Looks the id up in the capped squad, so at most 50 squad ids are compared.
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) ++row.listed_in_squad;
        }
        row.strength = team_strength(world, *team);
        rows.push_back(row);
    }
    return rows;
}

void sort_by_strength(std::vector<SquadSummaryRow>& rows) {
    // Strongest first. Rows without a team hold 0 and sink below the 1 of a squad in which nobody
    // counts.
    squad_stats_exchange_sort(rows, [](const SquadSummaryRow& j, const SquadSummaryRow& i) {
        return static_cast<std::int16_t>(j.strength) > static_cast<std::int16_t>(i.strength);
    });
}

void sort_by_average_age(std::vector<SquadSummaryRow>& rows) {
    // A comparison with NaN is false: such a row never moves and is never passed.
    squad_stats_exchange_sort(rows, [](const SquadSummaryRow& j, const SquadSummaryRow& i) {
        // Youngest first, so rows with an average of 0 lead.
        return j.average_age < i.average_age;
    });
}

void sort_by_foreigners(std::vector<SquadSummaryRow>& rows) {
    squad_stats_exchange_sort(rows, [](const SquadSummaryRow& j, const SquadSummaryRow& i) {
        const auto fj = static_cast<std::int16_t>(j.foreigners), fi = static_cast<std::int16_t>(i.foreigners);
        // Most foreigners first; on a tie the squad with more nations leads: 4 foreigners from 3
        // nations stand before 4 from 2.
        return fj > fi || (fj == fi && static_cast<std::int16_t>(j.nations) > static_cast<std::int16_t>(i.nations));
    });
}

void sort_by_internationals(std::vector<SquadSummaryRow>& rows) {
    squad_stats_exchange_sort(rows, [](const SquadSummaryRow& j, const SquadSummaryRow& i) {
        const auto lj = static_cast<std::int16_t>(j.listed), li = static_cast<std::int16_t>(i.listed);
        // Longest list first; on a tie the row with fewer listed players in its squad leads.
        return lj > li || (lj == li && static_cast<std::int16_t>(j.listed_in_squad) <
                                           static_cast<std::int16_t>(i.listed_in_squad));
    });
}

}  // namespace qz::statistics
