/*
 * Carries out fines, bonuses, discipline-level changes and talks directly on the player and team
 * records of the World. The misconduct byte gives a level 0..4, which selects the history field,
 * the row of fine thresholds and the bit set in byte 815. A fine is refused while byte 815 is
 * nonzero, so marking a level and fining exclude each other. For bonuses, the amount shifted by
 * league decides draws and texts, while the unshifted amount is booked. Without a team record a
 * fine or bonus still goes through, but nothing is booked.
 */
#include "qz_core/matches/discipline_measures.hpp"

#include <algorithm>
#include <span>

#include "qz_core/log.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz {
namespace {

constexpr std::string_view kDisciplineAccessor = "discipline";
constexpr std::int64_t kFinesTotal = 1252;     // Team i32
constexpr std::int64_t kBonusesTotal = 1248;   // Team i32
constexpr std::int64_t kDisciplineLevel = 2064;          // Team i16
constexpr std::int64_t kSquadMood = 2362;      // Team i16, kept in -200..200
constexpr std::int64_t kDisciplineMisconduct = 631;      // Player u8
constexpr std::int64_t kHistory = 632;         // Player u8: four 2-bit fields
constexpr std::int64_t kDealtWith = 815;       // Player u8: one bit per misconduct level
constexpr std::uint8_t kDisciplineSettledBit = 0x10;     // of Player byte 587
constexpr std::uint16_t kManagerIdsFrom = 17001;

// Id 0 stands for no player, so it is refused even when the players list has an entry at index 0.
bool is_player(const World& world, std::uint16_t id) { return id != 0 && id < world.players.size(); }

// Adds to an i32 of the Team record with the wrap of the classic 32-bit sum.
void add_i32(Team& team, std::int64_t offset, std::int64_t amount) {
    // The sum is done in unsigned arithmetic because signed overflow would be undefined behaviour:
    // 2,147,483,647 plus 1 becomes -2,147,483,648.
    const auto old = static_cast<std::uint32_t>(team.get_at<records::I32>(offset, kDisciplineAccessor));
    const std::uint32_t sum = old + static_cast<std::uint32_t>(amount);
    team.put_at<records::I32>(offset, static_cast<std::int32_t>(sum), kDisciplineAccessor);
}

// No squad bonus whose booking in whole money units fits the club's i32 total (at most 2,147,483
// thousand) makes more passes than this, even at the lowest leagues' shift of two: 171,798. A
// larger amount comes from a forged step scale and is held to it.
constexpr std::int64_t kMaxBonusPasses = (std::int64_t{2'147'483} << 2) / 50;

// The history field of misconduct level k (1..4).
int history_field(std::uint8_t history, int k) { return history >> (2 * (k - 1)) & 3; }

// Tested from the top down, so the first match is the highest level reached: 31 gives 1, 32 gives
// 2, 127 gives 3 and 128 gives 4.
int level_of(std::uint8_t misconduct) {
    if (misconduct >= 128) return 4;
    if (misconduct > 63) return 3;
    if (misconduct > 31) return 2;
    if (misconduct > 15) return 1;
    return 0;
}

}  // namespace

namespace discipline {

bool is_settled(const Player& player) { return (player.bits_587() & kDisciplineSettledBit) != 0; }

int misconduct_level(const Player& player) { return level_of(player.get_at<records::U8>(kDisciplineMisconduct, kDisciplineAccessor)); }

void mark_misconduct_level(World& world, std::uint16_t id) {
    if (!is_player(world, id)) return;
    Player& p = world.players[id];
    const auto marks = p.get_at<records::U8>(kDealtWith, kDisciplineAccessor);
    // The shift binds tighter than the OR, so level 2 adds 0x04 to the marks already there. Level
    // 0 adds 0x01, which also makes the byte nonzero and so blocks a later fine.
    p.put_at<records::U8>(kDealtWith, static_cast<std::uint8_t>(marks | 1u << misconduct_level(p)), kDisciplineAccessor);
}

std::uint16_t discipline_level(const World& world, std::uint16_t country, std::uint16_t club) {
    const Team* team = lookups::country_team(world, country, club);
    if (team == nullptr) return 0;
    return static_cast<std::uint16_t>(team->get_at<records::I16>(kDisciplineLevel, kDisciplineAccessor));
}

LeagueScale league_scale(const World& world, std::uint16_t country, std::uint16_t club) {
    const Team* team = lookups::country_team(world, country, club);
    if (team == nullptr) return {};
    // The divisor is two to the power of the shift, so a lower league shrinks the fine thresholds
    // by the same factor by which it enlarges a bonus.
    switch (team->league()) {
        case 0: return {1, 0};
        case 1: return {2, 1};
        default: return {4, 2};
    }
}

FineOutcome fine_player(const DisciplineRules& rules, World& world, GameRng& rng, std::uint16_t country,
                        std::uint16_t club, std::uint16_t player, std::int64_t amount) {
    const std::int32_t m = league_scale(world, country, club).divisor;
    if (!is_player(world, player)) return {FineOutcome::Invalid};
    Player& p = world.players[player];
    const int level = misconduct_level(p);
    // The order of these checks decides the outcome shown: an amount of 0 for a player without
    // misconduct gives NoReason, not Invalid. Nothing has been changed up to the last of them.
    if (level == 0) return {FineOutcome::NoReason};
    if (p.get_at<records::U8>(kDealtWith, kDisciplineAccessor) != 0) return {FineOutcome::AlreadyMarked};
    if (amount < 1) return {FineOutcome::Invalid};

    if (Team* team = lookups::country_team_mut(world, country, club)) add_i32(*team, kFinesTotal, amount);
    // The bit comes from the level read before the misconduct byte is lowered below, so it names
    // the offence that was fined.
    p.put_at<records::U8>(kDealtWith, static_cast<std::uint8_t>(1u << level), kDisciplineAccessor);

    const std::uint8_t history = p.get_at<records::U8>(kHistory, kDisciplineAccessor);
    // Two bits per level, lowest level first: a history of 0x24 holds 0 for level 1, 1 for level
    // 2, 2 for level 3 and 0 for level 4.
    const int record = history_field(history, level);
    // Levels 3 and 4 count as having no higher record whatever the history says; level 1 looks at
    // fields 2 and 3, level 2 at field 3.
    const bool no_higher_record = level >= 3 || (level == 1 && history_field(history, 2) == 0 &&
                                                 history_field(history, 3) == 0) ||
                                  (level == 2 && history_field(history, 3) == 0);
    // Taken before the ability loss, so that the Fined outcome can show the drop.
    const std::int32_t before = p.effective_abilities()[0];

    // The table has three rows of five columns, and level 4 shares the row of level 3.
    const std::size_t row = static_cast<std::size_t>(std::min(level, 3) - 1);
    const auto threshold = [&](std::size_t column) -> std::int64_t {
        const std::size_t at = 5 * row + column;
        // An entry past the end of the table counts as 0, so a short table gives a threshold that
        // any accepted amount reaches.
        const std::int32_t entry = at < rules.fine_thresholds.size()
                                       ? static_cast<std::int16_t>(rules.fine_thresholds[at])
                                       : 0;
        // Entries are in thousands. Level 2, column 3 reads entry 8; with a value of 6 and divisor
        // 4 the threshold is 6 * 1000 / 4 = 1500.
        return entry * 1000 / m;
    };

    std::size_t column = 0;
    bool lowered = false;
    // The history picks the column that the amount is held against. A first offence must reach
    // column 2, or column 3 if a higher level is on record; a record of 1 lowers the misconduct at
    // any amount; a longer record needs column 0 and measures the ability loss by column 1.
    if (record == 0) {
        column = no_higher_record ? 2 : 3;
        lowered = amount >= threshold(column);
    } else if (record == 1) {
        column = 0;
        lowered = true;
    } else {
        column = 1;
        lowered = amount >= threshold(0);
    }
    if (lowered) {
        // The mask clears the level's bits in both halves of the byte and leaves bits 3 and 7: at
        // level 2, 0x2A becomes 0x08, which is level 0.
        const std::uint8_t mask = level == 1 ? 0x11 : level == 2 ? 0x33 : 0x77;
        const std::uint8_t misconduct = p.get_at<records::U8>(kDisciplineMisconduct, kDisciplineAccessor);
        p.put_at<records::U8>(kDisciplineMisconduct, static_cast<std::uint8_t>(misconduct & ~mask), kDisciplineAccessor);
    }
    // Strictly above the threshold, unlike the lowering: a fine of exactly the threshold in column
    // 2 or 3 lowers the misconduct without costing ability.
    if (amount > threshold(column)) p.add_to_ability(-20);

    const std::uint32_t traits = p.trait_flags();
    if ((traits & kTraitFineMood) != 0 && amount > threshold(2)) p.set_flag_bits(rules.flag_group_masks, kFineMoodBit);
    if ((traits & kTraitStubborn) != 0) {
        // Stays empty when the fine is below both thresholds; an empty optional never equals 0, so
        // the trait then remains. The larger fine is tested first and gives the better chance, 0
        // out of 10 values instead of 50.
        std::optional<std::uint32_t> draw;
        if (amount >= threshold(4)) {
            draw = rng::below_or_n(rng, 10);
        } else if (amount >= threshold(2)) {
            draw = rng::below_or_n(rng, 50);
        }
        if (draw == 0u) {
            p.set_trait_flags(traits & ~kTraitStubborn);
            return {FineOutcome::TraitCleared};
        }
    }
    return {FineOutcome::Fined, before, p.effective_abilities()[0]};
}

BonusOutcome team_bonus(const DisciplineRules& rules, World& world, GameRng& rng, std::uint16_t country,
                        std::uint16_t club, std::int32_t amount) {
    if (amount < 1) return {};
    Team* team = lookups::country_team_mut(world, country, club);
    // Widened to 64 bits before the shift, so that a large amount cannot overflow.
    const std::int64_t h = team != nullptr ? std::int64_t{amount} << league_scale(world, country, club).shift : amount;
    const std::vector<std::uint16_t> squad = team != nullptr ? team->squad() : std::vector<std::uint16_t>{};
    std::int64_t passes = h / 50;
    if (passes > kMaxBonusPasses) {
        static OnceWarning forged_bonus("qz_core::matches");
        forged_bonus("a squad bonus of {} thousand is more than any club can book; it counts as {} passes", amount,
                     kMaxBonusPasses);
        passes = kMaxBonusPasses;
    }

    for (std::int64_t i = 0; i < passes; ++i) {
        if (rng::below_or_n(rng, 100) >= 30) continue;
        // Drawn only after a hit, so the number of draws varies with the results. With an empty
        // squad the bounds check below rejects whatever index comes back.
        const std::uint32_t index = rng::below_or_n(rng, static_cast<std::uint32_t>(squad.size()));
        if (index >= squad.size() || !is_player(world, squad[index])) continue;
        world.players[squad[index]].set_flag_bits(rules.flag_group_masks, kBonusBit);
    }

    if (team != nullptr) {
        // Every pass takes 2, whether or not it flagged a player. The sum stays in 64 bits until
        // it is clamped, since the highest pass count would take off 343,596, far beyond an i16.
        const std::int64_t mood = team->get_at<records::I16>(kSquadMood, kDisciplineAccessor) - 2 * passes;
        team->put_at<records::I16>(kSquadMood, static_cast<std::int16_t>(std::clamp<std::int64_t>(mood, -200, 200)),
                                   kDisciplineAccessor);
        add_i32(*team, kBonusesTotal, std::int64_t{amount} * 1000);
    }
    // The shifted amount decides: 40 thousand is 40 in the top league and gives 4281, but 160 with
    // a shift of two, which gives 4280 and three passes.
    return {true, static_cast<std::uint16_t>(h < 150 ? 4281 : 4280)};
}

BonusOutcome player_bonus(const DisciplineRules& rules, World& world, GameRng& rng, std::uint16_t country,
                          std::uint16_t club, std::uint64_t manager_slot, std::uint16_t player, std::int32_t amount) {
    if (player == 0 || amount < 1) return {};
    // Tested before any draw or booking, so the manager's own entry costs the club nothing.
    if (player == kManagerIdsFrom + manager_slot) return {true, 4286};

    Team* team = lookups::country_team_mut(world, country, club);
    const std::int64_t h = team != nullptr ? std::int64_t{amount} << league_scale(world, country, club).shift : amount;
    std::uint16_t text = 4281;
    if (h >= 300) {
        // With a shift of two, 200 hundreds count as 800 and give two tries. Below 300 there is no
        // draw at all, yet the amount is still booked.
        const std::int64_t tries = h / 300;
        for (std::int64_t i = 0; i < tries; ++i) {
            if (rng::below_or_n(rng, 100) >= 30) continue;
            if (player < world.players.size()) world.players[player].set_flag_bits(rules.flag_group_masks, kBonusBit);
            if (team == nullptr) {
                text = 4280;
                break;
            }
            int reactions = 0;
            for (const std::uint16_t id : team->squad()) {
                // Drawn before the id is compared, so the rewarded player uses up a draw too and
                // the number of draws equals the squad size.
                const std::uint32_t draw = rng::below_or_n(rng, 100);
                if (id == player || draw >= 3) continue;
                ++reactions;
                if (is_player(world, id)) world.players[id].set_flag_bits(rules.flag_group_masks, kEnvyBit);
            }
            // Three or more envious reactions give the same text as a bonus without a hit.
            text = reactions >= 3 ? 4281 : 4280;
            break;
        }
    }
    if (team != nullptr) add_i32(*team, kBonusesTotal, std::int64_t{amount} * 100);
    return {true, text};
}

std::optional<std::uint16_t> set_team_level(World& world, std::uint16_t country, std::uint16_t club,
                                            std::int16_t level) {
    Team* team = lookups::country_team_mut(world, country, club);
    if (team == nullptr) return std::nullopt;
    const std::int16_t old = team->get_at<records::I16>(kDisciplineLevel, kDisciplineAccessor);
    team->put_at<records::I16>(kDisciplineLevel, level, kDisciplineAccessor);
    // Only the direction and the new level choose the text: from 3 to 1 gives 3643, from 3 to 2
    // gives 3644. The level is stored as given, without a range check.
    if (level < old) return static_cast<std::uint16_t>(level == 1 ? 3643 : 3644);
    if (level > old) return static_cast<std::uint16_t>(level == 2 ? 3642 : 3641);
    return std::nullopt;
}

void settle_player(World& world, std::uint16_t player) {
    if (!is_player(world, player)) return;
    Player& p = world.players[player];
    p.set_bits_587(static_cast<std::uint8_t>(p.bits_587() | kDisciplineSettledBit));
    const std::uint8_t misconduct = p.get_at<records::U8>(kDisciplineMisconduct, kDisciplineAccessor);
    const std::uint8_t history = p.get_at<records::U8>(kHistory, kDisciplineAccessor);
    // Needs misconduct of level 3 or 4 and at least 2 in the two upper history fields together,
    // for instance 1 and 1. A byte of 0x45 then becomes 0x00.
    if (misconduct >= 64 && history_field(history, 3) + history_field(history, 4) >= 2) {
        p.put_at<records::U8>(kDisciplineMisconduct, static_cast<std::uint8_t>(misconduct & 0x88), kDisciplineAccessor);
    }
    // Keeps the low 16 bits: 0x24200 becomes 0x4200.
    p.set_flags_400(p.flags_400() & 0xFFFFu);
    p.set_value_630(p.overall_strength());
}

}  // namespace discipline
}  // namespace qz
