/*
 * Walks the squads of the listed and active countries once a week and turns contract years, age,
 * grade and random draws into transfer listings or retirement marks. The players tied up in a
 * transfer are gathered once before the walk and then looked up per player. When the squads are
 * done, the transfer list is read afresh and its old rows are closed. Both passes change the same
 * player flags and the same list, and all draws come from one generator, so the order of the walk
 * decides the outcome.
 */
#include "qz_core/season/transfer_week.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "qz_core/players/appointments.hpp"
#include "qz_core/players/release.hpp"
#include "qz_core/players/transfers.hpp"
#include "qz_core/season/rollover.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/squad_list.hpp"

namespace qz::transfer_week {
namespace {

namespace rd = block_read;

constexpr int kFirstDecisionDay = 217;
constexpr std::uint16_t kLastOwnRecord = 17000;

std::uint8_t u8_at(const Player& p, std::int64_t at) { return p.get_at<records::U8>(at, "transfer_week"); }

bool valid_player(const World& world, std::uint16_t id) { return id != 0 && id < world.players.size(); }

// The players of a pending transfer or an offer, gathered once per step: nothing the step does
// changes those blocks.
std::vector<bool> players_in_transfer(const World& world) {
    std::vector<bool> in(world.players.size(), false);
    const auto mark = [&](std::int64_t id) {
        if (id >= 0 && static_cast<std::size_t>(id) < in.size()) in[static_cast<std::size_t>(id)] = true;
    };
    if (const auto* pending = world.block(single_block_name(transfers::kPendingTransfersAddress))) {
        const rd::Bytes b{*pending};
        const std::uint16_t raw = rd::u16(b, 0);
        // A count with bit 15 set means no rows, and the loop also ends at the first row whose id
        // would lie past the end of the block.
        const std::size_t n = (raw & 0x8000) ? 0 : raw;
        for (std::size_t i = 0; i < n && rd::fits(b, 2 + 6 * i, 2); ++i) mark(static_cast<std::uint16_t>(rd::i16(b, 2 + 6 * i)));
    }
    for (const auto& offer : transfers::transfer_offers(world)) mark(static_cast<std::uint16_t>(offer.player));
    for (const auto& planned : appointments::planned_purchases(world)) mark(planned.player);
    return in;
}

bool involved(const std::vector<bool>& in, std::uint16_t id) { return id < in.size() && in[id]; }

// Bits 1 to 6 stay, bit 0 is cleared and bit 7 set: 0x03 becomes 0x82.
void mark_retiring(Player& p) {
    p.set_flags_591(static_cast<std::uint8_t>((p.flags_591() & 0x7E) | 0x80));
}

// The rows of the transfer list that the block holds whole (a count with bit 15: none).
std::vector<transfers::TransferListing> listing_rows(const World& world) {
    std::vector<transfers::TransferListing> rows = transfers::transfer_list(world);
    const auto* block = world.block(single_block_name(transfers::kTransferListAddress));
    const std::size_t size = block ? block->size() : 0;
    const std::size_t whole =
        size < transfers::kListingHeader ? 0 : (size - transfers::kListingHeader) / transfers::kListingRowSize;
    if (rows.size() > whole) rows.resize(whole);
    return rows;
}

// Clubs are visited by their number in the country; the first number without a team ends the walk
// for that country.
template <class F> void for_each_club(World& world, int country, F&& f) {
    if (country < 0 || country >= kCountryCount) return;
    const int count = world.countries.club_count(country);
    for (int k = 0; k < count; ++k) {
        Team* team = rollover::club_team(world, country, k);
        if (team == nullptr) return;
        f(k, *team);
    }
}

}  // namespace

// Put as plain sums, the first three values below 270 give 3; otherwise all seven below 670 give
// 2, below 701 give 1, and more gives 0. Three values of 95 and four of 100 make 685, so the grade
// is 1.
int satisfaction_grade(const Player& p) {
    if (p.person_link() > kLastOwnRecord) return 1;
    const auto e = p.effective_abilities();
    const std::int64_t s = std::int64_t{e[0]} + e[1] + e[2] - 200;
    if (s < 70) return 3;
    const std::int64_t t = s + e[3] + e[4] + e[5] + e[6] - 300;
    if (t < 170) return 2;
    if (t < 201) return 1;
    return 0;
}

// Each draw is judged by its own band alone. A field player of 33 retires only on 42 to 51 (10 in
// 1000), one of 37 on any draw up to 51 (52 in 1000). Keepers get about two more years in every
// band.
bool retires(std::int32_t age, bool keeper, std::uint32_t s) {
    if (s <= 23) return age > 38 || (!keeper && age >= 37);
    if (s <= 41) return age > 36 || (!keeper && age >= 35);
    if (s <= 51) return age > 34 || (!keeper && age >= 32);
    return false;
}

int decline_chance(int day, int grade) {
    // Rows are the days 217 to 239, 240 to 269 and 270 to 329; columns are the grades 0 to 3. Day
    // 250 with grade 2 gives 12 percent. From day 330 on, even grade 0 declines.
    static constexpr std::array<std::array<int, 4>, 3> kTable{{{0, 4, 8, 20}, {0, 8, 12, 20}, {0, 15, 35, 100}}};
    if (day < kFirstDecisionDay) return 0;
    if (day >= 330) return 100;
    const std::size_t row = day < 240 ? 0 : (day < 270 ? 1 : 2);
    return kTable[row][static_cast<std::size_t>(std::clamp(grade, 0, 3))];
}

void run(World& world, GameRng& rng) {
    const int day = world.globals.season_day();
    if (day > kFirstDecisionDay - 1) transfers::expire_transfer_listings(world);
    const std::vector<bool> in_transfer = players_in_transfer(world);
    const int year = world.globals.season_year();
    const std::optional<Date> now = rollover::today(world);
    const int month = world.globals.today()[1];

    std::vector<int> countries = rollover::listed_countries(world);
    for (const int c : world.globals.active_countries()) countries.push_back(c);
    for (const int c : countries) {
        for_each_club(world, c, [&](int, Team& team) {
            if (team.league() > 5) return;
            const SquadList squad = squad_list(team);
            if (squad.empty()) return;
            const bool hum = team.managed_by_human();
            for (const std::uint16_t id : squad) {
                if (!valid_player(world, id)) continue;
                Player& p = world.players[id];
                // Evaluated anew at each use because the decision below may set bit 7 of byte 591;
                // a player just marked then gets no second retirement draw.
                const auto held = [&] {
                    return (u8_at(p, 593) & 0xC0) == 0x40 || (p.flags_591() & 0x80) != 0 || u8_at(p, 300) != 0;
                };
                // The low 12 bits of the contract word hold the final year, so w is the number of
                // years left; 1 means the last one.
                const int w = static_cast<int>(p.contract_word() & 0x0FFF) - year;
                if (held() || w <= 0) continue;
                // Such a player is not marked to retire in this pass: if he declines to extend he
                // is listed instead, and the age draw further down passes him over.
                const bool kept_by_contract = (p.flags_318() & 0x100) != 0 || involved(in_transfer, p.person_link());
                // Clubs without a human manager take this decision only in the months 1 to 6.
                if (day >= kFirstDecisionDay && w == 1 && (hum || month < 7)) {
                    const int chance = decline_chance(day, satisfaction_grade(p));
                    // No draw is taken at 0 or 100 percent, which keeps the random sequence
                    // unchanged for those players.
                    const bool declines = chance >= 100 || (chance > 0 && static_cast<int>(rng.below(100)) < chance);
                    if (declines) {
                        const std::int32_t age = rollover::age_on_date(p, now);
                        const int strength = p.category();
                        if (held() || kept_by_contract) {
                            transfers::append_transfer_listing(world, id, 0);
                        } else if ((age >= 26 && strength == 1) || age > 40 || (age >= 34 && strength < 3)) {
                            rollover::unlist_player(world, id);
                            mark_retiring(p);
                        } else {
                            transfers::append_transfer_listing(world, id, 0);
                        }
                    }
                }
                // For a human's club only players in their last year can retire by age; elsewhere
                // the years left don't matter. Without a current date or a birth date there is no
                // age to judge.
                if (!now || !p.birth_date() || (hum && w != 1)) continue;
                const std::int32_t age = rollover::age_on_date(p, now);
                if (age < 31 || held() || kept_by_contract) continue;
                if (retires(age, u8_at(p, 509) == 1, rng.below(1000))) {
                    rollover::unlist_player(world, id);
                    mark_retiring(p);
                }
            }
        });
    }
    // Runs after the squads so that it sees the list with the rows added and removed above.
    close_stale_listings(world, false, rng);
}

void close_stale_listings(World& world, bool season_end, GameRng& rng) {
    // A copy of the rows, so that entries can be taken off the list while the loop runs.
    const std::vector<transfers::TransferListing> rows = listing_rows(world);
    const std::vector<bool> in_transfer = players_in_transfer(world);
    const int day = world.globals.season_day();
    const int year = world.globals.season_year();
    const std::optional<Date> now = rollover::today(world);
    for (const auto& row : rows) {
        const auto id = static_cast<std::uint16_t>(row.player);
        if (involved(in_transfer, id)) continue;
        const int country = row.country;
        // A country number beyond the table is handled like a country of kind 0.
        const int kind = country < kCountryCount ? world.countries.kind(country) : 0;
        if (kind == 0) {
            if (season_end || row.day != day) release_listed_player(world, row.country, row.club, id, rng);
            continue;
        }
        const int wait = world.globals.is_active_country(country) ? 140 : 30;
        // The wait must be exceeded: a row from day 200 in an active country is closed from day
        // 341 on.
        if (day - row.day <= wait) continue;
        if (!valid_player(world, id)) continue;
        const Team* team = rollover::club_team(world, country, row.club);
        if (team == nullptr) continue;
        const SquadList squad = squad_list(*team);
        if (std::find(squad.begin(), squad.end(), id) == squad.end()) continue;
        Player& p = world.players[id];
        // A contract that has run out releases the player. In its last year only a player of 33 or
        // more is taken off and marked to retire; a younger one stays listed. With more years left
        // he goes back to normal squad life, unless he is 33 or more.
        const int c = std::max(static_cast<int>(p.contract_word() & 0x0FFF) - year, 0);
        const bool old = now && p.birth_date() && rollover::age_on_date(p, now) >= 33;
        if (c == 0) {
            release_listed_player(world, row.country, row.club, id, rng);
        } else if (c == 1) {
            if (old) {
                rollover::unlist_player(world, id);
                p.set_flags_591(static_cast<std::uint8_t>((p.flags_591() & ~1u) | 0x80));
            }
        } else {
            rollover::unlist_player(world, id);
            p.set_flags_591(static_cast<std::uint8_t>(p.flags_591() & ~1u));
            if (old) {
                p.set_flags_591(static_cast<std::uint8_t>(p.flags_591() | 0x80));
                // Shortens the contract to one more year, so that it ends together with the career
                // just marked.
                p.set_contract_word(static_cast<std::uint16_t>(year + 1));
            }
        }
    }
}

}  // namespace qz::transfer_week
