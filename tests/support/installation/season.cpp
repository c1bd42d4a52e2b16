#include "support/installation/season.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/season/rollover.hpp"
#include "qz_files/le.hpp"
#include "qz_files/text.hpp"
#include "support/data_folder.hpp"
#include "support/league_builder.hpp"
#include "support/season_fixture.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit::installation {
namespace {

constexpr std::size_t kSeasonClubsPerLeague = 4;
// Points for a home and an away win.
constexpr int kSeasonWinPoints = 3;
// The classic sizes of the blocks the season change reads.
constexpr std::size_t kSeasonTitleHoldersBytes = 12;
constexpr std::size_t kSeasonWatchListBytes = 804;
constexpr std::size_t kSeasonTwoLeggedCupBytes = 84;
// The single match of the European block: a 14-byte cup match record.
constexpr std::size_t kSeasonSupercupAt = 1786;
// The statistics store and a country slot's list of named records.
constexpr std::size_t kSeasonStatisticsBytes = 82340;
constexpr std::size_t kSeasonNamedRecordList = 722;

// The world's block of that name, made at least `size` bytes long (another area may have set
// it up already).
std::vector<std::uint8_t>& season_block(WorldBuilder& world, const std::string& name, std::size_t size) {
    for (auto& [block_name, bytes] : world.blocks) {
        if (block_name == name) {
            if (bytes.size() < size) bytes.resize(size);
            return bytes;
        }
    }
    world.blocks.emplace_back(name, std::vector<std::uint8_t>(size));
    return world.blocks.back().second;
}

// League `level` of the saved nation: its four clubs in slot order, the round robin, the rules
// of the country's points and the first two match days played (the top league's results as
// kDemoSeasonTopResults has them, the others' from the kit's generator).
std::vector<std::uint8_t> season_league(const LeaguePlan& plan, std::size_t level) {
    std::vector<std::uint16_t> clubs;
    for (std::size_t s = 0; s < kSeasonClubsPerLeague; ++s) {
        clubs.push_back(static_cast<std::uint16_t>(kSeasonClubsPerLeague * level + s));
    }
    LeagueBlockBuilder league(plan.name, clubs);
    league.round_robin();
    league_rules(league, kSavedNation, kSeasonWinPoints, kSeasonWinPoints);
    if (level == 0) {
        for (int m = 0; m < kDemoSeasonPlayed; ++m) {
            for (int i = 0; i < 2; ++i) {
                const auto& goals = kDemoSeasonTopResults[static_cast<std::size_t>(m)][static_cast<std::size_t>(i)];
                league.result(m, i, goals[0], goals[1]);
            }
        }
        league.played(kDemoSeasonPlayed);
    } else {
        league.play_through(kDemoSeasonPlayed, 11 + level);
    }
    return league.bytes;
}

// Last season's supercup in the European block.
void season_supercup(std::vector<std::uint8_t>& europe) {
    std::uint8_t* m = europe.data() + kSeasonSupercupAt;
    m[0] = static_cast<std::uint8_t>(kSavedNation);
    le::put_u16(m + 2, kDemoSupercupHome);
    m[4] = static_cast<std::uint8_t>(kSavedNation);
    le::put_u16(m + 6, kDemoSupercupAway);
    m[8] = kDemoSupercupGoals[0];
    m[9] = kDemoSupercupGoals[1];
    m[12] = 0x20;  // the result is known
}

// The statistics store's game-wide list of finals (list 0 at 60560, 16-byte entries, the newest
// last) and its list of the biggest transfers (64560, 28-byte entries, the biggest first).
void season_records(std::vector<std::uint8_t>& statistics) {
    for (const DemoSeasonFinal& f : kDemoSeasonFinals) {
        std::uint8_t* e = statistics.data() + 60560 + 16 * f.entry;
        le::put_u16(e, f.season);
        e[2] = static_cast<std::uint8_t>(kSavedNation);
        le::put_u16(e + 4, f.first_club);
        e[6] = static_cast<std::uint8_t>(kSavedNation);
        le::put_u16(e + 8, f.second_club);
        e[10] = f.goals[0];
        e[11] = f.goals[1];
    }
    for (std::size_t i = 0; i < kDemoSeasonTransfers.size(); ++i) {
        const DemoSeasonTransfer& t = kDemoSeasonTransfers[i];
        std::uint8_t* e = statistics.data() + 64560 + 28 * i;
        le::put_u16(e + 2, t.first_name);
        le::put_u16(e + 4, t.surname);
        le::put_u32(e + 12, t.fee);
        e[16] = static_cast<std::uint8_t>(kSavedNation);
        le::put_u16(e + 18, t.from_club);
        e[20] = static_cast<std::uint8_t>(kSavedNation);
        le::put_u16(e + 22, t.to_club);
        e[24] = t.position;
        e[25] = t.value;
    }
}

// A list of named records of the saved nation (its country slot 0): an i16 count, then 36-byte
// entries (a number, a name of 30 bytes, the holder's country and club).
std::vector<std::uint8_t> season_named_records(std::span<const DemoSeasonNamedRecord> records) {
    std::vector<std::uint8_t> b(kSeasonNamedRecordList);
    le::put_u16(b.data(), static_cast<std::uint16_t>(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::uint8_t* e = b.data() + 2 + 36 * i;
        le::put_u16(e, records[i].number);
        const auto name = encode_windows_1252(records[i].name);
        std::copy(name.begin(), name.end(), e + 2);
        e[32] = static_cast<std::uint8_t>(kSavedNation);
        le::put_u16(e + 34, records[i].club);
    }
    return b;
}

}  // namespace

void season_dialogs(GameInstallationPlan&) {}
void season_exe(PeBuilder&) {}
void season_files(GameInstallationPlan&) {}

void season_world(WorldBuilder& world) {
    const InstallationPlan data = small_installation();
    const CountryPlan& country = data.countries[0];
    // The saved nation's league blocks start at block 0 (its base in the country tables).
    for (std::size_t level = 0; level < kDemoSeasonLeagues && level < country.leagues.size(); ++level) {
        season_block(world, league_block_name(level), 0) = season_league(country.leagues[level], level);
    }
    // Each club's name (where no area gave it one) and its slot in its league.
    for (std::size_t k = 0; k < country.clubs.size(); ++k) {
        Team& team = world.teams[static_cast<std::size_t>(kSavedFirstTeam) + k];
        if (team.name().empty()) put_text(team, 0, country.clubs[k].name);
        put_u8(team, 271, static_cast<std::uint8_t>(k % kSeasonClubsPerLeague));
    }

    season_supercup(season_block(world, single_block_name(0x8e7c88), kEuropeBlockSize));
    season_block(world, single_block_name(0xae6dd4), kSeasonTitleHoldersBytes);
    for (std::size_t m = 0; m < 4; ++m) season_block(world, group_block_name(0xa4d0f8, m), kSeasonWatchListBytes);
    season_block(world, single_block_name(rollover::kClublessPoolAddress),
                 rollover::kPoolHeader + rollover::kPoolRowSize * rollover::kPoolRows);
    season_records(season_block(world, single_block_name(0xb0b6b8), kSeasonStatisticsBytes));
    season_block(world, single_block_name(0x1c45838), 0) = season_named_records(kDemoSeasonFirstRecords);
    season_block(world, single_block_name(0x1c449f8), 0) = season_named_records(kDemoSeasonSecondRecords);
    // The main country's two-legged cup (its country slot 0), where the supercup is drawn.
    season_block(world, group_block_name(0x1ba5148, 0), kSeasonTwoLeggedCupBytes);
}

void season_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
