// The fixture kit's full-size world: a savegame the world loads and writes back unchanged, made
// the same way every time, in which every list keeps its bounds and every id names a record.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "qz_core/cycle/run_game.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_files/le.hpp"
#include "support/full_size_world.hpp"

namespace qz {
namespace {

using testkit::full_size_world;
using testkit::kFullSizeCountries;

// The whole trip is parse, World::from_save, to_save, encode. Each ASSERT stops the test before
// the next step dereferences a failed result, and the error's message goes into the output.
TEST(FullSizeWorld, LoadsIntoTheWorldAndIsWrittenBackByteForByte) {
    const auto& full = full_size_world();
    auto parsed = QtxSave::parse(full.file);
    ASSERT_TRUE(parsed) << parsed.error().message;
    // parsed is moved from here, so the last comparison goes back to full.file, which was left
    // untouched.
    auto w = World::from_save(std::move(*parsed));
    ASSERT_TRUE(w) << w.error().message;
    auto bytes = w->to_save().encode();
    ASSERT_TRUE(bytes) << bytes.error().message;
    // A mismatch reports only a false comparison, not the byte that differs.
    EXPECT_TRUE(*bytes == full.file);
}

TEST(FullSizeWorld, TheSameSeedGivesTheSameBytesAndAnotherSeedOthers) {
    const auto& full = full_size_world();
    // Builds a second world from the seed and compares whole files, so any state carried over
    // between two runs of the generator would show up here.
    EXPECT_TRUE(testkit::make_full_size_world(testkit::kFullSizeSeed).file == full.file);
    EXPECT_FALSE(testkit::make_full_size_world(testkit::kFullSizeSeed + 1).file == full.file);
}

// Ties three sources together by position: the table kFullSizeCountries, the built World, and the
// country data. Club k of a country sits at first_team + k among the teams, and at k in the
// country data.
TEST(FullSizeWorld, EveryClubHasItsRecordsAndEverySquadItsPlayers) {
    const auto& full = full_size_world();
    const World w = full.builder.world();
    std::set<std::uint16_t> seen_players;
    std::size_t teams = 0;
    for (std::size_t slot = 0; slot < kFullSizeCountries.size(); ++slot) {
        const auto& c = kFullSizeCountries[slot];
        // The order of the table matters: a country's position in it must equal its active slot in
        // the world.
        ASSERT_EQ(w.countries.active_slot(c.nation), slot);
        ASSERT_EQ(w.countries.kind(c.nation), 1);
        const int clubs = w.countries.club_count(c.nation);
        // Clubs are numbered through the levels, so k / clubs_per_league is the level and k %
        // clubs_per_league the slot. With 18 clubs a league, club 20 is slot 2 of level 1.
        ASSERT_EQ(clubs, c.levels * c.clubs_per_league);
        const auto& country = *full.base.data_files.countries[c.data_index];
        EXPECT_EQ(country.nation_id, c.nation);
        ASSERT_GE(country.clubs.size(), static_cast<std::size_t>(clubs));
        for (int k = 0; k < clubs; ++k) {
            const Team& t = w.teams.at(static_cast<std::size_t>(c.first_team + k));
            ++teams;
            EXPECT_EQ(t.club_number(), k);
            EXPECT_EQ(t.country(), c.nation);
            EXPECT_EQ(t.league(), k / c.clubs_per_league);
            EXPECT_EQ(t.league_slot(), k % c.clubs_per_league);
            EXPECT_EQ(t.name(), country.clubs[static_cast<std::size_t>(k)].name);
            // Stadiums share the index of their team.
            EXPECT_FALSE(w.stadium_table.at(static_cast<std::size_t>(c.first_team + k)).name.empty());
            const auto squad = t.squad();
            ASSERT_GE(squad.size(), 22u);
            ASSERT_LE(squad.size(), 28u);
            EXPECT_EQ(squad.size(), country.clubs[static_cast<std::size_t>(k)].players.size());
            for (std::uint16_t id : squad) {
                // Id 0 is no player. Both bounds are asserted because the id indexes w.players a
                // few lines below.
                ASSERT_GT(id, 0);
                ASSERT_LT(id, kPlayerSlots);
                // The set spans all countries, so an id that turns up in two squads anywhere fails
                // its second insert.
                EXPECT_TRUE(seen_players.insert(id).second) << "player " << id << " in two squads";
                const Player& p = w.players[id];
                // The club word holds the nation in its low byte and the club number above it:
                // club 3 of nation 5 would be 0x0305.
                EXPECT_EQ(p.club(), c.nation | (k << 8)) << "player " << id;
                // This word and the surname reference are both indexes into w.names and must stay
                // below its size; the surname's entry must also hold text.
                EXPECT_LT(p.get_at<records::U16>(414, "t"), w.names.size());
                EXPECT_LT(p.surname_ref(), w.names.size());
                EXPECT_FALSE(w.names[p.surname_ref()].empty());
            }
        }
    }
    EXPECT_EQ(teams, 176u);
    // Unique ids and squads of at least 22 already give 3872; the strict comparison also demands
    // that some squad is larger than the minimum.
    EXPECT_GT(seen_players.size(), 176u * 22u);
}

TEST(FullSizeWorld, EveryLeagueHasItsBlockScheduleAndCalendarRow) {
    const auto& full = full_size_world();
    const World w = full.builder.world();
    std::size_t blocks = 0;
    for (const auto& c : kFullSizeCountries) {
        const auto& country = *full.base.data_files.countries[c.data_index];
        ASSERT_GE(country.leagues.size(), c.levels);
        for (int level = 0; level < c.levels; ++level) {
            const auto block = league_blocks::league_block(w, c.nation, static_cast<std::uint8_t>(level));
            ASSERT_TRUE(block) << "nation " << c.nation << " level " << level;
            ++blocks;
            ASSERT_EQ(block->team_count(), c.clubs_per_league);
            // Everyone meets everyone home and away in one cycle, 2 * n - 2 matchdays: 34 for 18
            // clubs. A second cycle doubles that.
            EXPECT_EQ(block->matchday_count(), (c.second_cycle ? 2 : 1) * (2 * c.clubs_per_league - 2));
            EXPECT_EQ(block->has_second_cycle(), c.second_cycle);
            EXPECT_EQ(block->matchdays_played(), 0);
            for (int s = 0; s < c.clubs_per_league; ++s) {
                // The block and the country data must list the same clubs in the same slots, both
                // by club number within the country.
                EXPECT_EQ(block->team_at(s), level * c.clubs_per_league + s);
                EXPECT_EQ(country.leagues[static_cast<std::size_t>(level)].clubs[static_cast<std::size_t>(s)],
                          static_cast<std::uint32_t>(level * c.clubs_per_league + s));
            }
            const int matchdays = block->matchday_count();
            // first_row is indexed by nation, and the country's levels follow in consecutive rows.
            const std::size_t row = full.base.calendar.first_row[c.nation] + static_cast<std::size_t>(level);
            int days = 0;
            // Cells from 1 to 59 count as matchdays, other values do not. The conditional covers
            // the whole range test, so each such cell adds one.
            for (std::uint32_t cell : full.base.calendar.rows[row]) days += cell >= 1 && cell <= 59 ? 1 : 0;
            EXPECT_EQ(days, matchdays) << "nation " << c.nation;
            // Matchdays count from 1, slots from 0.
            for (int m = 1; m <= matchdays; ++m) {
                for (int s = 0; s < c.clubs_per_league; ++s) {
                    const auto f = block->fixture_of_team(m, s);
                    ASSERT_TRUE(f) << "nation " << c.nation << ", matchday " << m << ", slot " << s;
                    EXPECT_FALSE(f->played);
                }
            }
            if (c.second_cycle) continue;  // the club's fixture list reads the rows of one cycle
            for (int s = 0; s < c.clubs_per_league; ++s) {
                const Team& t = w.teams[static_cast<std::size_t>(c.first_team + level * c.clubs_per_league + s)];
                const auto fixtures = league_blocks::league_fixtures_of_team(w, full.base.calendar, t);
                ASSERT_EQ(fixtures.size(), static_cast<std::size_t>(matchdays)) << "nation " << c.nation;
                // Keyed by opponent, so its size is the number of different clubs hosted, not of
                // home games. A size of n - 1 means a home game against that many different clubs
                // of the league.
                std::map<std::uint16_t, int> home_games;
                for (const auto& f : fixtures) {
                    EXPECT_LT(f.opponent, level * c.clubs_per_league + c.clubs_per_league);
                    EXPECT_GE(f.opponent, level * c.clubs_per_league);
                    if (f.home) ++home_games[f.opponent];
                }
                EXPECT_EQ(home_games.size(), static_cast<std::size_t>(c.clubs_per_league - 1));
            }
        }
    }
    EXPECT_EQ(blocks, 10u);
    // The season runs from day 0 until the main country's last matchday.
    GameState game = full.game;
    EXPECT_FALSE(cycle::season_over(game, full.base));
    // Days 300 and 301 pin the boundary from both sides. game is a copy, so changing its day
    // leaves the shared world alone.
    game.day = 300;
    EXPECT_FALSE(cycle::season_over(game, full.base));
    game.day = 301;  // 20 matchdays before the winter break, 14 after it
    EXPECT_TRUE(cycle::season_over(game, full.base));
}

TEST(FullSizeWorld, CupsAreDrawnFromTheirCountriesClubs) {
    const auto& full = full_size_world();
    const World w = full.builder.world();
    for (std::size_t slot = 0; slot < kFullSizeCountries.size(); ++slot) {
        const auto& c = kFullSizeCountries[slot];
        // Each country's cup block is found by the country's slot, the same index as in the table.
        const auto& block = *w.block(group_block_name(0x1ba5390, slot));
        EXPECT_EQ(le::u16(&block[0]), c.nation);
        const std::uint16_t size = le::u16(&block[10]);
        EXPECT_TRUE(size == 32 || size == 64);
        std::set<std::uint32_t> participants;
        for (std::size_t i = 0; i < size; ++i) {
            // An entry has the nation in its low byte and the club number in its upper 16 bits:
            // 0x00140005 is club 20 of nation 5. Zero marks an unused place.
            const std::uint32_t e = le::u32(&block[1286 + 4 * i]);
            if (e == 0) continue;
            EXPECT_EQ(e & 0xFF, c.nation);
            // Club numbers may run up to 40 past the league clubs, so a participant need not play
            // in a league of the table.
            EXPECT_LT(e >> 16, static_cast<std::uint32_t>(c.levels * c.clubs_per_league + 40));
            participants.insert(e);
        }
        // The set drops duplicates, so this asks for 32 different clubs even when the cup has 64
        // places.
        EXPECT_GE(participants.size(), 32u);
        // A cup of 64 fills pairings 0 to 31. A cup of 32 leaves those out and fills 32 to 47,
        // starting at byte 12 + 14 * 32 = 460.
        const std::size_t first = size == 64 ? 0 : 32;
        for (std::size_t k = first; k < first + size / 2; ++k) {
            for (std::size_t side = 0; side < 2; ++side) {
                // A pairing takes 14 bytes and begins with its two sides, four bytes each, in the
                // same form as the participants. A side may still be empty.
                const std::uint32_t e = le::u32(&block[12 + 14 * k + 4 * side]);
                EXPECT_TRUE(e == 0 || participants.contains(e)) << std::hex << e;
            }
        }
    }
    const auto& second = *w.block("0x1ba7488");
    EXPECT_EQ(le::u16(&second[0]), 16);
    EXPECT_EQ(le::u16(&second[10]), 57);
}

TEST(FullSizeWorld, HumansManageTheirClubsWithAnOverviewEach) {
    const auto& full = full_size_world();
    const World w = full.builder.world();
    // Equal sizes are asserted first because h indexes both lists below.
    ASSERT_EQ(full.game.humans.size(), testkit::kFullSizeHumanClubs.size());
    ASSERT_EQ(full.game.club_overviews.size(), full.game.humans.size());
    for (std::size_t h = 0; h < full.game.humans.size(); ++h) {
        const HumanManager& human = full.game.humans[h];
        const auto& c = kFullSizeCountries[testkit::kFullSizeHumanClubs[h][0]];
        // The human names his country by its index in the base data, while the manager record
        // checked below stores the nation id.
        EXPECT_EQ(human.country, c.data_index);
        const Team& team = w.teams[static_cast<std::size_t>(c.first_team) + human.club];
        // The manager word names the human in both bytes: the club takes every human branch.
        EXPECT_EQ(team.manager_slot(), (h + 1) * 0x101);
        EXPECT_EQ(team.human_manager(), std::optional<std::uint8_t>(h + 1));
        // Humans count from 1 in the team's fields but from 0 in w.managers: the first human is 1
        // here and has manager record 0.
        EXPECT_EQ(team.extra_slot(), h + 1);
        const Manager& m = w.managers[h];
        EXPECT_EQ(m.first_name(), human.first_name);
        EXPECT_EQ(m.last_name(), human.last_name);
        EXPECT_EQ(m.get_at<records::U16>(30, "t"), c.nation);
        EXPECT_EQ(m.get_at<records::U16>(32, "t"), human.club);
        const ClubOverview& o = full.game.club_overviews.at(ClubKey{human.country, human.club});
        const auto squad = team.squad();
        // The overview's lists run parallel to the squad; the equal lengths make the indexing
        // below valid.
        ASSERT_EQ(o.squad.size(), squad.size());
        ASSERT_EQ(o.squad_values.size(), squad.size());
        ASSERT_EQ(o.squad_notes.size(), squad.size());
        for (std::size_t i = 0; i < squad.size(); ++i) EXPECT_EQ(o.squad_notes[i].player, squad[i]);
        // A lineup place holds a position in the squad, not a player id, hence the bound by the
        // squad's size. Every place must be filled.
        for (const auto& place : o.lineup.places) {
            ASSERT_TRUE(place);
            EXPECT_LT(*place, squad.size());
        }
    }
    EXPECT_EQ(w.globals.season_year(), testkit::kFullSizeSeasonYear);
    EXPECT_EQ(w.globals.main_country(), testkit::kFullSizeMainNation);
}

}  // namespace
}  // namespace qz
