/*
 * Prepares the statistics a new season starts from. One routine stamps the day and zeroes the
 * 100-byte records of the active countries' clubs; the other collects the team lists of the
 * leagues that have a statistics slot, empties the per-season regions and writes the lists into
 * them. The clearing has to come before the writing, because both list regions lie inside the
 * cleared ranges. The luck values are drawn last and do not depend on the statistics block.
 */
#include "qz_core/statistics/season_start.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "qz_core/statistics/store.hpp"
#include "qz_core/world/league_blocks.hpp"

namespace qz::statistics {

namespace {

struct TeamList {
    std::uint8_t slot = 0;
    std::vector<std::uint16_t> clubs;
};

// A league without a slot or a block adds nothing, so the caller need not test for either. The cut
// at kLeagueSlots keeps a list inside its slot's 96 bytes of the second region, which hold 24
// entries of 4 bytes.
void add_team_list(const World& world, int country, std::uint8_t level, std::vector<TeamList>& out) {
    const auto slot = slot_of(world, static_cast<std::int16_t>(country), level);
    if (!slot) return;
    const auto block = league_blocks::league_block(world, static_cast<std::uint16_t>(country), level);
    if (!block) return;
    TeamList list{*slot, {}};
    const int n = std::min(block->team_count(), kLeagueSlots);
    for (int i = 0; i < n; ++i) list.clubs.push_back(block->team_at(i));
    out.push_back(std::move(list));
}

// The regions of the statistics block a new season empties: the per-slot lists and records and
// season team list B.
constexpr std::array<std::pair<std::size_t, std::size_t>, 11> kClearedRanges{{
    {60, 16060},
    {16060, 18060},
    {18060, 20460},
    {20460, 22060},
    {22060, 24060},
    {24060, 26060},
    {26060, 28060},
    {28060, 29060},
    {29060, 31060},
    {31060, 31500},
    {76760, 77720},
}};

}  // namespace

void reset_team_block(World& world) {
    std::vector<std::size_t> teams;
    for (const int country : world.globals.active_countries()) {
        if (country >= kCountryCount) continue;
        const std::int16_t first = world.countries.first_team(country);
        if (first < 0) continue;
        const int count = world.countries.club_count(country);
        for (int c = 0; c < count; ++c) teams.push_back(static_cast<std::size_t>(first) + static_cast<std::size_t>(c));
    }
    auto* block = world.block(single_block_name(kSeasonDayAddress));
    if (block == nullptr) return;
    if (block->size() >= 2) le::put_u16(block->data(), world.globals.season_day());
    for (const std::size_t t : teams) {
        // Record t follows the 2-byte day, so team 3 has the bytes 302 to 401. A record that the
        // block's end cuts is left as it is.
        if (block->size() < 102 + 100 * t) continue;
        std::memset(block->data() + 2 + 100 * t, 0, 100);
    }
}

void reset_season(World& world, GameRng& rng) {
    std::vector<TeamList> lists;
    const Globals& g = world.globals;
    const int main = g.main_country();
    if (main >= 0 && main < kCountryCount) {
        const int levels = std::min<int>(world.countries.league_levels(main), kMainCountrySlots);
        for (int level = 0; level < levels; ++level) add_team_list(world, main, static_cast<std::uint8_t>(level), lists);
    }
    const int further = std::clamp<int>(g.extra_country_count(), 0, kMaxExtraCountries);
    for (int i = 0; i < further; ++i) {
        const int c = g.extra_countries()[static_cast<std::size_t>(i)];
        if (c >= 0 && c < kCountryCount) add_team_list(world, c, 0, lists);
    }

    if (auto* block = world.block(single_block_name(kStatisticsAddress))) {
        for (const auto& [from, to] : kClearedRanges) {
            if (block->size() >= to) std::memset(block->data() + from, 0, to - from);
        }
        for (const TeamList& list : lists) {
            for (std::size_t i = 0; i < list.clubs.size(); ++i) {
                const auto club = static_cast<std::uint8_t>(list.clubs[i]);
                // The slots are 100 bytes apart in the first region and 96 in the second: slot 2,
                // place 3 gives 28272 and 76964. The first takes one byte of its 4-byte entry, the
                // second two.
                const std::size_t a = 28060 + 100 * std::size_t{list.slot} + 4 * i;
                const std::size_t b = 76760 + 96 * std::size_t{list.slot} + 4 * i;
                if (a < block->size()) (*block)[a] = club;
                if (b + 2 <= block->size()) le::put_u16(block->data() + b, club);
            }
        }
    }

    records::I16s<Luck::kCount> values{};
    // Each value is 0 to 29. The draws stay outside the block test so that a missing block does
    // not shift the generator for whatever draws next.
    for (auto& v : values) v = static_cast<std::int16_t>(rng.below(30));
    world.luck.set_values(values);
}

}  // namespace qz::statistics
