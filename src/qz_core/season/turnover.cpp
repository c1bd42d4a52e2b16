/*
 * Turns the world over to a new season: year and calendar first, then emptied blocks, reset clubs,
 * derived start figures and the squad, cup and contract steps. Work that belongs to other modules
 * is reached through a table of callables, so a caller can swap single steps while the order stays
 * fixed in start_new_season_with. The functions here pass results on through stored bytes of the
 * teams, so a later one depends on what an earlier one wrote. All random draws come from one
 * generator; moving or adding a draw changes everything after it.
 */
#include "qz_core/season/turnover.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "qz_core/finances/bank.hpp"
#include "qz_core/finances/finances.hpp"
#include "qz_core/finances/payments.hpp"
#include "qz_core/finances/supercup.hpp"
#include "qz_core/matches/season_odds.hpp"
#include "qz_core/matches/team_steps.hpp"
#include "qz_core/season/club_fields.hpp"
#include "qz_core/season/europe_entry.hpp"
#include "qz_core/season/rollover.hpp"
#include "qz_core/season/settlement.hpp"
#include "qz_core/statistics/season_start.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/cup_draw.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"

namespace qz::season {
namespace {

using namespace club_fields;

// Blocks of the old season emptied at the start of the new one, in this order.
constexpr std::array<std::uint32_t, 9> kClearedBlocks{0x1c65e88, 0x1c51940, 0x1c4be78, 0x1baa1e0, 0x8eabe8,
                                                      0xa2e0d8,  0x1c54000, 0x1c53ee8, 0xb9f8f8};
constexpr std::uint32_t kRankingRowsAddress = 0xb9f8f8;
constexpr std::size_t kRankingRows = 116;
constexpr std::size_t kRankingRowSize = 12;
constexpr std::size_t kRankingRowsAt = 12;

// Team byte ranges cleared for every club, as (first, last) stored offsets.
constexpr std::array<std::pair<std::int64_t, std::int64_t>, 19> kClearedRanges{{
    {576, 577}, {580, 671}, {680, 681}, {283, 283}, {180, 182}, {202, 203}, {220, 221}, {216, 219}, {236, 236},
    {261, 261}, {142, 143}, {144, 145}, {739, 739}, {786, 787}, {788, 791},
    {860, 881}, {2320, 2343}, {792, 796}, {682, 705},
}};

void new_year_and_calendar(World& w, GameRng& rng) {
    Globals& g = w.globals;
    // Read before the word at 66 is raised; the calendar below is set from this earlier value.
    const std::uint16_t year = g.season_year();
    const auto played = static_cast<std::uint16_t>(g.seasons_played() + 1);
    set_u16(g, 64, played);
    set_u16(g, 66, year + 1);
    set_u16(g, 74, 0);
    set_u16(g, 76, 0);
    set_u16(g, 78, 0);
    set_u16(g, 1500, 0);
    set_u16(g, 1502, 0xFFFF);
    // The first season after a new game keeps a fixed value; later seasons draw one.
    set_u16(g, 1516, played == 1 ? 1 : rng.below(1000));
    g.set_season_calendar(year);
    for (std::int64_t at = 5160; at <= 5169; ++at) set_u8(g, at, 255);
    set_u16(g, 5180, 0);
    set_u16(g, 1564, 1);
}

void clear_blocks(World& w) {
    for (const std::uint32_t address : kClearedBlocks) {
        // A block that does not exist is skipped.
        if (auto* b = w.block(single_block_name(address))) std::fill(b->begin(), b->end(), 0);
    }
    // This block was just emptied with the others, so its rows get their numbers back afterwards:
    // the row at k = 2 starts at 12 + 24 = 36 and receives 3. A block that is too short ends the
    // numbering early.
    if (auto* b = w.block(single_block_name(kRankingRowsAddress))) {
        for (std::size_t k = 0; k < kRankingRows; ++k) {
            const std::size_t at = kRankingRowsAt + kRankingRowSize * k;
            if (!block_read::fits(*b, at, 2)) break;
            le::put_u16(b->data() + at, static_cast<std::uint16_t>(k + 1));
        }
    }
}

// Resets the season bytes of one club and, if a human manages it, the extra record and shirt block
// of his slot. It relies on the season count having been raised already, and reads the flags in
// byte 240 as the old season left them.
void reset_club(World& w, Team& t) {
    if (u8(t, 240) & 0x0C) {
        zero(t, 222, 229);
        set_u8(t, 230, 255);
        set_u8(t, 231, 255);
    }
    for (const auto& [from, to] : kClearedRanges) zero(t, from, to);
    for (const std::int64_t at : {2248, 2249, 2252, 2253}) set_u8(t, at, 0);
    // Each shift drops the lowest bit and moves the rest down one place, so 0x06 becomes 0x03.
    set_u8(t, 2250, u8(t, 2250) >> 1);
    set_u8(t, 2251, u8(t, 2251) >> 1);
    // Old bits 5 to 7 move to 4 to 6 and the rest is cleared, so 0xE0 becomes 0x70. Up to a season
    // count of 1 the byte stays as it is.
    if (w.globals.seasons_played() > 1) set_u8(t, 260, (u8(t, 260) >> 1) & 0x70);
    // Keeps bits 0, 1, 3, 10, 12 and 22 to 31. Bit 12 is set again below for a club with a valid
    // human slot, so that write has to come after this mask.
    set_u32(t, 744, u32(t, 744) & 0xFFC0140Bu);
    // Bits 2 and 3 become the new bits 0 and 1.
    set_u8(t, 266, (u8(t, 266) >> 2) & 3);
    // Old bits 1 to 4 become 0 to 3 and old bit 6 becomes 5; the others are lost.
    set_u8(t, 268, (u8(t, 268) >> 1) & 0x2F);
    set_u8(t, 754, 255);

    // Slots count from 1, and 0 or a number out of range means there is no extra record to reset.
    // The shirt blocks have a bound of their own because there may be fewer of them.
    const int slot = u8(t, 149);
    if (slot < 1 || slot > static_cast<int>(kHumanSlots) || static_cast<std::size_t>(slot) > w.extras.size()) return;
    Extra& x = w.extras[static_cast<std::size_t>(slot - 1)];
    zero(x, 884, 1163);
    zero(x, 2292, 2783);
    set_u8(x, 2180, 0);
    set_u16(x, 9540, 0);
    set_u32(t, 744, u32(t, 744) | 0x1000u);
    if (static_cast<std::size_t>(slot) <= w.trikot_blocks.size()) {
        auto& shirts = w.trikot_blocks[static_cast<std::size_t>(slot - 1)].bytes;
        std::fill(shirts.begin(), shirts.end(), 0);
    }
    set_u16(x, 2928, 0);
}

// Gives each simulated team one level from 0 to 5, higher for a smaller value in byte 271. A value
// of 12 gives 6 - 2 = 4, or 3 in one draw of three; values 0 to 4 give 5 whatever the draw.
void tactic_levels(World& w, GameRng& rng) {
    for_each_simulated_team(w, [&](int, std::size_t index, std::int32_t) {
        Team& t = w.teams[index];
        const int draw = static_cast<int>(rng.below(3));
        const int v = std::clamp(6 - u8(t, 271) / 5 - (draw == 0 ? 1 : 0), 0, 5);
        std::uint16_t word = u16(t, 168) & 0x8000;
        // The same level goes into five 3-bit fields below the kept bit 15: level 4 gives 0x4924.
        for (int field = 0; field < 5; ++field) word = static_cast<std::uint16_t>(word | (v << (3 * field)));
        set_u16(t, 168, word);
        set_u8(t, 165, static_cast<std::uint32_t>(v));
        set_u8(t, 171, static_cast<std::uint32_t>(v));
    });
}

// Teams outside the main country get 7 to 9 whatever their level. Inside it the class falls with
// level and slot: level 1 with slot 8 gives 2. Main country 16 gives 1 to its whole level 2, where
// others divide that and lower levels by slot.
int standing_class(int main_country, int country, int level, int slot) {
    if (country != main_country) return slot <= 5 ? 9 : slot <= 11 ? 8 : 7;
    if (level == 0) return slot <= 5 ? 6 : slot <= 11 ? 5 : 4;
    if (level == 1) return slot <= 5 ? 3 : 2;
    if (main_country == 16) return level == 2 ? 1 : 0;
    return slot <= 5 ? 1 : 0;
}

void standing_classes(World& w) {
    const int main_country = w.globals.main_country();
    for_each_simulated_team(w, [&](int c, std::size_t index, std::int32_t) {
        Team& t = w.teams[index];
        set_u8(t, 284, static_cast<std::uint32_t>(standing_class(main_country, c, u8(t, 270), u8(t, 271))));
        // Level 10 overrides the class just stored. start_values then finds slot 0 and standing 5,
        // and league_teams answers 24 for such a level, so the rating starts at 30 + 120 - 0 =
        // 150.
        if (u8(t, 270) == 10) {
            set_u8(t, 276, 5);
            set_u8(t, 271, 0);
            set_u8(t, 284, 0);
        }
    });
}

// Falls back to 24 teams for a level above 9 or an absent block; a block too short for the count,
// or a negative count, gives 0.
std::int32_t league_teams(const World& w, int country, int level) {
    if (level > 9) return 24;
    const std::size_t n = static_cast<std::size_t>(w.countries.league_block_base(country)) + static_cast<std::size_t>(level);
    const auto* b = w.block(group_block_name(kLeagueBlockAddress, n));
    if (b == nullptr) return 24;
    if (b->size() < 50) return 0;
    return std::max<std::int32_t>(block_read::i16(*b, 48), 0);
}

void start_values(World& w, GameRng& rng) {
    const finances::IndexValues figures = w.globals.finance_figures();
    for_each_simulated_team(w, [&](int c, std::size_t index, std::int32_t k) {
        Team& t = w.teams[index];
        const int level = u8(t, 270);
        const int slot = u8(t, 271);
        const std::int32_t size = league_teams(w, c, level);
        // Stores the value at 1128 less deposits plus loans; the unsigned arithmetic wraps where
        // signed overflow would be undefined.
        set_i64(t, 1136, static_cast<std::int64_t>(static_cast<std::uint64_t>(i64(t, 1128)) -
                                                    static_cast<std::uint64_t>(finances::deposits_total(t)) +
                                                    static_cast<std::uint64_t>(finances::loans_total(t, figures))));
        const std::int32_t first = w.countries.get_at<records::I16>(952 + 2 * c, kAccessor);
        // A country word below 1 selects the stadium block by k, otherwise by the index in the
        // team table.
        const std::size_t stadium_index = first < 1 ? static_cast<std::size_t>(k) : index;
        const auto* stadium = w.block(group_block_name(kStadiumAddress, stadium_index));
        // Set only if the block reaches byte 103 and that byte is 0; a missing stadium gives 0.
        const int stadium_flag = stadium != nullptr && stadium->size() > 103 && (*stadium)[103] == 0 ? 1 : 0;

        const int standing = u8(t, 276);
        const std::int32_t base = standing < 5 ? 20 : standing < 16 ? 30 : 40;
        // Each place further down costs 5 points: standing 3 and slot 3 in a league of 18 give 20
        // + 90 - 15 = 95.
        std::int32_t rating = base + 5 * size - 5 * slot;
        std::int32_t form = static_cast<std::int32_t>(rng.below(41)) + 80;
        const std::uint16_t flags = u16(t, 240);
        std::int32_t value_change = 0;
        // Only the first matching flag counts, in the order 0x1, 0x2, 0x10, 0x4, 0x8. Flags 0x5
        // therefore add 30 to both figures and leave the value at 2362 alone.
        if (flags & 0x1) {
            rating += 30;
            form += 30;
        } else if (flags & 0x2) {
            rating += 20;
            form += 20;
        } else if (flags & 0x10) {
            rating += 10;
            form += 10;
        } else if (flags & 0x4) {
            rating -= 30;
            form += 20;
            value_change = 10;
        } else if (flags & 0x8) {
            rating += 10;
            form -= 30;
            value_change = -10;
        }
        if (value_change != 0) {
            const std::int32_t sum = std::clamp<std::int32_t>(i16(t, 2362) + value_change, INT16_MIN, INT16_MAX);
            // The stored value stays within -200 to 200: 195 + 10 ends at 200.
            set_u16(t, 2362, static_cast<std::uint16_t>(std::clamp(sum, -200, 200)));
        }
        const bool bonus = (flags & 0x1000) != 0;
        set_u16(t, 150, static_cast<std::uint16_t>(std::clamp(rating + (bonus ? 10 : 0), 0, 200)));
        // Needs no clamp: the form lies between 80 - 30 = 50 and 120 + 30 + 20 = 170, which fits
        // the byte.
        set_u8(t, 164, static_cast<std::uint32_t>(form + (bonus ? 20 : 0)));
        set_u8(t, 738, rng.below(100));
        // Makes room for the new season: byte 254 gains an empty low pair of bits, and byte 255 a
        // low bit that is set if one of the flags 0x1, 0x2, 0x10 or 0x1000 holds.
        set_u8(t, 254, static_cast<std::uint32_t>(u8(t, 254)) << 2);
        set_u8(t, 255, (static_cast<std::uint32_t>(u8(t, 255)) << 1) | ((flags & 0x1013) != 0 ? 1u : 0u));

        const std::uint8_t events = u8(t, 254);
        const std::uint8_t streak = u8(t, 255);
        int outlook = 0;
        // Adds the three lowest pairs after the shift, the newest still being 0. An earlier 0x06
        // is now 0x18, with pairs 0, 2 and 1, and the sum 3 gives outlook 2. This test goes before
        // the one for five set streak bits in a row, and the trend decides only if both fail.
        if ((events & 3) + ((events >> 2) & 3) + ((events >> 4) & 3) > 2) {
            outlook = 2;
        } else if ((streak & 0x1F) == 0x1F) {
            outlook = 3;
        } else {
            const std::int8_t trend = i8(t, 279);
            outlook = trend < -3 ? 6 : trend < 4 ? stadium_flag : 7;
        }
        set_u8(t, 253, static_cast<std::uint32_t>(outlook));
    });
}

// Word 70 bounds the count of human entries; an entry without a slot, or with a slot beyond the
// extra records, is passed over.
void reset_human_extras(World& w) {
    for (std::size_t i = 0; i < w.globals.get_at<records::U16>(70, kAccessor); ++i) {
        const auto slot = lookups::human_slot(w, i);
        if (!slot) continue;
        if (*slot < w.extras.size()) zero(w.extras[*slot], 757, 873);
    }
}

// Static, so the reference handed out stays valid for the whole run; it stands in when there is no
// base data.
const ValueRules& no_value_rules() {
    static const ValueRules rules;
    return rules;
}

}  // namespace

// Only fills the table; nothing runs until start_new_season_with calls the entries. It calls them
// without testing them, so a table built elsewhere needs each one set, except the team targets
// when no base data is given.
SeasonStartSteps default_season_start_steps() {
    SeasonStartSteps s;
    s.rank_league_teams = [](World& w) { w.rank_league_teams(); };
    s.rank_all_squads = [](World& w) { w.rank_all_squads(); };
    s.yearly_draw = [](World& w, GameRng& rng) { finances::yearly_draw(w.globals, rng); };
    s.season_start_loans = finances::season_start_loans;
    s.reset_league_matchdays = reset_league_matchdays;
    s.set_up_youth_leagues = [](World& w, std::uint8_t c) { w.set_up_youth_leagues(c); };
    s.league_season_start_setup = league_season_start_setup;
    s.reset_season_averages = rollover::reset_season_averages;
    s.season_start_team_values = season_start_team_values;
    s.reset_team_block = statistics::reset_team_block;
    s.start_country_squads = [](World& w, const ContractRules* c, const ValueRules& v, GameRng& rng) {
        rollover::start_country_squads(w, c, v, rng);
    };
    s.season_odds_start = season_odds::season_start;
    s.start_other_squads = [](World& w, const ContractRules* c, const ValueRules& v, GameRng& rng) {
        rollover::start_other_squads(w, c, v, rng);
    };
    s.reset_statistics = statistics::reset_season;
    s.reset_manager_season = settlement::reset_manager_season;
    s.european_season_start = europe_entry::prepare_season;
    // Ties the supercup arrangement into the cup draw.
    s.draw_cups = [](World& w, GameRng& rng) { cup_draw::draw_cups_with(w, rng, supercup::arrange); };
    s.season_start_team_targets = season_start_team_targets;
    s.count_down_contracts = settlement::count_down_contracts;
    s.assign_shirt_numbers = settlement::assign_shirt_numbers;
    s.season_start_bookings = finances::season_start_bookings;
    s.yearly_contracts = settlement::yearly_contracts;
    s.store_manager_club_data = store_manager_club_data;
    return s;
}

void start_new_season(World& world, GameRng& rng, const BaseData& base) {
    start_new_season_with(world, rng, &base, default_season_start_steps());
}

// Runs the whole turnover in its fixed order. The base data may be null: the contract rules are
// then passed as null, the value rules are default ones, and the team targets are left out.
void start_new_season_with(World& world, GameRng& rng, const BaseData* base, const SeasonStartSteps& steps) {
    new_year_and_calendar(world, rng);
    clear_blocks(world);

    steps.rank_league_teams(world);
    steps.rank_all_squads(world);
    steps.yearly_draw(world, rng);
    steps.season_start_loans(world);
    steps.reset_league_matchdays(world);
    // Needs the raised season count, which reset_club tests, and must come before start_values,
    // which builds on the club's reset state.
    for_each_simulated_team(world, [&](int, std::size_t index, std::int32_t) { reset_club(world, world.teams[index]); });
    for (const int c : world.globals.active_countries()) steps.set_up_youth_leagues(world, static_cast<std::uint8_t>(c));
    steps.league_season_start_setup(world);
    steps.reset_season_averages(world);
    steps.season_start_team_values(world);

    // The order of these three matters: the tactic levels use byte 271 before standing_classes
    // zeroes it for level 10, and start_values reads the bytes 271 and 276 as standing_classes
    // leaves them.
    tactic_levels(world, rng);
    standing_classes(world);
    start_values(world, rng);

    const ContractRules* contract = base != nullptr ? &base->rules.contract : nullptr;
    const ValueRules& value = base != nullptr ? base->rules.value : no_value_rules();
    steps.reset_team_block(world);
    steps.start_country_squads(world, contract, value, rng);
    steps.season_odds_start(world, rng);
    steps.start_other_squads(world, contract, value, rng);
    steps.reset_statistics(world, rng);
    steps.reset_manager_season(world, rng);
    steps.european_season_start(world, rng);
    steps.draw_cups(world, rng);
    if (base != nullptr) steps.season_start_team_targets(world, *base, rng);
    steps.count_down_contracts(world);
    steps.assign_shirt_numbers(world, rng);
    steps.season_start_bookings(world);
    reset_human_extras(world);
    steps.yearly_contracts(world, rng);
    steps.store_manager_club_data(world);
}

}  // namespace qz::season
