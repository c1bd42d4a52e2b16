/*
 * Sets up a nation's supercup and reads the national cup final out of raw world blocks. Cup and
 * teams blocks are found by the country's simulation slot, while the Europe state is indexed by
 * the country number itself. arrange takes champion, cup winner and runner-up from that state and
 * rewrites the two-legged cup block. The two readers share final_fixture, which checks sizes and
 * signs and gives nothing on a failure, so they then return a result with found still false.
 */
#include "qz_core/finances/supercup.hpp"

#include <algorithm>
#include <optional>

#include "qz_core/log.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_files/le.hpp"

namespace qz::supercup {
namespace {

constexpr std::uint32_t kEuropeStateAddress = 0x8e7c88;
constexpr std::uint32_t kTwoLeggedCupAddress = 0x1ba5148;
constexpr std::uint32_t kNationalCupAddress = 0x1ba5390;
constexpr std::uint32_t kTeamsAddress = 0x19f7fd0;

// The furthest write arrange makes is the single tie in the fifth fixture: 14 + 4 * 14 = 70, plus
// 8 bytes, ends at 78. Moving that tie means changing this bound too.
constexpr std::size_t kTwoLeggedNeeded = 78;
constexpr std::size_t kParticipants = 6;
constexpr std::size_t kFixtureSize = 14;
constexpr std::size_t kCupHead = 12;
constexpr std::size_t kFinalRound = 6;
constexpr std::size_t kRowsFrom = 38;
constexpr std::size_t kRowsTo = 56;

// The simulation slot of a country, which numbers its cup and teams blocks.
std::optional<std::size_t> slot_of(const World& world, std::uint16_t country) {
    if (country >= kCountryCount) return std::nullopt;
    return world.countries.active_slot(country);
}

struct FinalFixture {
    block_read::Bytes block;
    std::size_t at = 0;  // the fixture's first byte
};

// Finds the final in two steps: the cup size at byte 4 selects a round table entry, whose first
// number is the index of the fixture in the cup block.
std::optional<FinalFixture> final_fixture(const World& world, std::uint16_t country,
                                          std::span<const std::uint8_t> round_table) {
    const auto slot = slot_of(world, country);
    if (!slot) return std::nullopt;
    const std::vector<std::uint8_t>* block = world.block(group_block_name(kNationalCupAddress, *slot));
    if (block == nullptr || block->size() < 6) return std::nullopt;
    const block_read::Bytes b(*block);
    const std::int16_t size = block_read::i16(b, 4);
    // Must come before the cast below, which would turn a negative size into a huge offset.
    if (size < 0) return std::nullopt;
    // A size takes 8 rounds of 16 bytes, so size 2 gives 128 * 2 + 16 * 6 = 352.
    const std::uint64_t entry = 128 * static_cast<std::uint64_t>(size) + 16 * kFinalRound;
    if (!block_read::fits(round_table, entry, 2)) return std::nullopt;
    const std::int16_t first = block_read::i16(round_table, entry);
    if (first < 0) return std::nullopt;
    const std::size_t at = kCupHead + kFixtureSize * static_cast<std::size_t>(first);
    if (!block_read::fits(b, at, kFixtureSize)) return std::nullopt;
    return FinalFixture{b, at};
}

// Does no bounds check: the caller must guarantee 8 bytes from `at`. The fixture's other 6 bytes
// keep their contents, so arrange zeroes the block first.
void put_fixture(std::vector<std::uint8_t>& block, std::size_t at, std::uint16_t nation, std::uint16_t home,
                 std::uint16_t away) {
    le::put_u16(&block[at], nation);
    le::put_u16(&block[at + 2], home);
    le::put_u16(&block[at + 4], nation);
    le::put_u16(&block[at + 6], away);
}

}  // namespace

std::vector<std::uint8_t> rows(std::span<const std::uint8_t> teams_block) {
    if (teams_block.size() <= kRowsFrom) return {};
    const std::size_t end = std::min(teams_block.size(), kRowsTo);
    return {teams_block.begin() + kRowsFrom, teams_block.begin() + static_cast<std::ptrdiff_t>(end)};
}

void arrange(World& world, std::uint16_t nation, GameRng& rng) {
    if (world.globals.seasons_played() < 2) return;
    const auto slot = slot_of(world, nation);
    if (!slot) return;
    std::vector<std::uint8_t>* cup = world.block(group_block_name(kTwoLeggedCupAddress, *slot));
    if (cup == nullptr || cup->size() < kTwoLeggedNeeded) {
        logger("qz_core::finances")
            ->warn("supercup of country {} not set up: its two-legged cup block is missing or short", nation);
        return;
    }

    // A missing or short Europe state block names no clubs.
    const std::vector<std::uint8_t>* state = world.block(single_block_name(kEuropeStateAddress));
    const block_read::Bytes e = state != nullptr ? block_read::Bytes(*state) : block_read::Bytes();
    // For nation 5 the base is 60, which puts the champion at byte 1874, the cup winner at 1882
    // and the runner-up at 1883.
    const std::size_t base = 12 * std::size_t{nation};
    // The nation's row holds one byte per club: the champion is the club placed first.
    const std::uint16_t champion = block_read::fits(e, 1814 + base, 1) ? block_read::u8(e, 1814 + base) : 0xFFFF;
    const std::uint16_t cup_winner = block_read::fits(e, 1822 + base, 1) ? block_read::u8(e, 1822 + base) : 255;
    const std::uint16_t runner_up = block_read::fits(e, 1823 + base, 1) ? block_read::u8(e, 1823 + base) : 255;
    // A club that won both titles cannot meet itself, so the losing finalist steps in: champion 7,
    // cup winner 7, runner-up 12 gives 12.
    const std::uint16_t second = cup_winner == champion ? runner_up : cup_winner;

    if (world.countries.country_file(nation) != 0) {
        // The only random draw in arrange; the tournament branch leaves the generator untouched.
        const bool champion_away = rng::below_or_n(rng, 2) == 1;
        std::fill(cup->begin(), cup->end(), std::uint8_t{0});
        le::put_u16(cup->data(), nation);
        put_fixture(*cup, 14 + 4 * kFixtureSize, nation, champion_away ? second : champion,
                    champion_away ? champion : second);
        return;
    }

    std::vector<std::uint16_t> clubs = {champion, second};
    const std::vector<std::uint8_t>* teams = world.block(group_block_name(kTeamsAddress, *slot));
    if (teams != nullptr) {
        const auto order = rows(*teams);
        for (std::size_t i = 0; i < std::min<std::size_t>(order.size(), kParticipants); ++i) {
            if (clubs.size() >= kParticipants) break;
            // Skips clubs already entered, so the champion or second club is not entered twice
            // when the order lists them.
            if (std::find(clubs.begin(), clubs.end(), order[i]) == clubs.end()) clubs.push_back(order[i]);
        }
    }
    // Positions count from 1, and a place nobody filled reads as club 0.
    const auto club = [&clubs](std::size_t one_based) -> std::uint16_t {
        return one_based <= clubs.size() ? clubs[one_based - 1] : 0;
    };
    std::fill(cup->begin(), cup->end(), std::uint8_t{0});
    le::put_u16(cup->data(), nation);
    // Six clubs fill bytes 2 to 13, right up to the first fixture at 14. The first two appear only
    // in this list; the fixtures pair third with fourth and fifth with sixth.
    for (std::size_t i = 0; i < clubs.size(); ++i) le::put_u16(cup->data() + 2 + 2 * i, clubs[i]);
    put_fixture(*cup, 14, nation, club(3), club(4));
    put_fixture(*cup, 14 + kFixtureSize, nation, club(5), club(6));
}

// Does not test whether the final has been played; cup_winner makes that check before it relies on
// the winner.
CupFinal cup_finalists(const World& world, std::uint16_t country, std::span<const std::uint8_t> round_table) {
    const auto fixture = final_fixture(world, country, round_table);
    if (!fixture) return {};
    const std::int32_t home = block_read::u16(fixture->block, fixture->at + 2);
    const std::int32_t away = block_read::u16(fixture->block, fixture->at + 6);
    const bool home_won = block_read::u8(fixture->block, fixture->at + 13) == 0;
    return {true, home_won ? home : away, home_won ? away : home};
}

CupWinner cup_winner(const World& world, std::uint16_t country, const TicketTables& tables) {
    const auto fixture = final_fixture(world, country, tables.cup_rounds);
    if (!fixture) return {};
    // The kind comes from the country stored in the cup block, not from the argument.
    const std::uint16_t cup_country = block_read::u16(fixture->block, 0);
    if (cup_country >= kCountryCount) return {};
    const std::uint8_t kind = world.countries.country_file(cup_country);
    if (kind >= tables.country_kind_flags.size()) return {};
    const std::uint8_t wanted = tables.country_kind_flags[kind] != 0 ? 0x30 : 0x20;
    // Every wanted bit must be set: a flag byte of 0x20 passes when 0x20 is wanted but fails for
    // 0x30.
    if ((block_read::u8(fixture->block, fixture->at + 12) & wanted) != wanted) return {};
    return {true, cup_finalists(world, country, tables.cup_rounds).winner};
}

}  // namespace qz::supercup
