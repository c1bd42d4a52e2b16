// A full-size world to play a season on: the main country (nation 14, the data folder's first
// country) with six league levels of 18 clubs, and four further countries with their top leagues
// (nation 2: 18 clubs, nation 7: 20, nation 11: 10 clubs playing their schedule twice, nation 16
// with its second cup: 20), ten league blocks in all.
// Every club has a Team record, a stadium and a squad of 22 to 28 generated players; every
// league has its schedule and calendar row; the national cups' first rounds are drawn; two
// human managers (slot 0 at club 5 of the main country, slot 1 at club 3 of nation 16) have
// their Manager records, their entries in the game state and a club overview each.
//
// Everything comes from a seeded generator: the same seed gives the same bytes.
//
//     const testkit::FullSizeWorld& full = testkit::full_size_world();  // built once per process
//     World world = full.builder.world();         // or full.file: the savegame's bytes
//     GameState game = full.game;                 // humans, overviews, day 0 of the season
//     const BaseData& base = full.base;           // calendar and the data folder's countries
//
// Lists stay within their bounds (squads of at most 28, leagues of at most 24, fixtures inside
// their blocks) and every id points at a record: squad ids at players of that club, league slots
// at Team records of that league, managers at their clubs and back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_core/world/shared_state.hpp"
#include "support/data_folder.hpp"
#include "support/scratch.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit {

struct FullSizeCountry {
    std::uint16_t nation = 0;
    std::uint8_t data_index = 0;  // position in the data folder's country list
    std::uint8_t levels = 1;
    std::uint8_t clubs_per_league = 18;
    bool second_cycle = false;
    std::int16_t first_team = 0;        // Team record of club 0
    std::uint16_t first_league_block = 0;
};

// The simulated countries in slot order (slot 0 is the main country). Gaps between the countries'
// Team records make a club looked up in the wrong country land on an empty record.
inline constexpr std::array<FullSizeCountry, 5> kFullSizeCountries{{
    {14, 0, 6, 18, false, 0, 0},
    {2, 3, 1, 18, false, 120, 6},
    {7, 4, 1, 20, false, 150, 7},
    {11, 7, 1, 10, true, 180, 8},
    {16, 1, 1, 20, false, 200, 9},
}};
inline constexpr std::uint16_t kFullSizeMainNation = 14;
inline constexpr std::uint16_t kFullSizeSeasonYear = 1998;
inline constexpr std::uint64_t kFullSizeSeed = 1998;

// The two humans' clubs: (position in kFullSizeCountries, club number). Human 0 is the manager
// of slot 0, human 1 of slot 1.
inline constexpr std::array<std::array<std::uint16_t, 2>, 2> kFullSizeHumanClubs{{{0, 5}, {4, 3}}};

struct FullSizeWorld {
    WorldBuilder builder;           // the world's records and blocks
    std::vector<std::uint8_t> file;  // builder.file_bytes()
    BaseData base;                  // calendar template and data folder countries
    GameState game;                 // day 0 of the season, the humans and their overviews
    InstallationPlan data;          // the same countries as a data folder
    // The installation the base data was loaded from (data folder and executable, no savegame),
    // removed with the last copy of the world.
    std::shared_ptr<ScratchDir> dir;
};

// Builds the world from the seed. The cups are drawn with a generator of their own; build the
// world before a test switches the draw log on.
FullSizeWorld make_full_size_world(std::uint64_t seed = kFullSizeSeed);

// One world of the default seed per process.
const FullSizeWorld& full_size_world();

// The world's calendar as the fake classic executable holds it (for an installation).
void full_size_calendar(PeBuilder& exe);

}  // namespace qz::testkit
