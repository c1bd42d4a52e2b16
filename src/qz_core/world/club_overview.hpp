// The running game's view of a human manager's club: its squad in four parallel tables (the
// entries, the players' line-up inputs, the season notes and the contract views), the current
// line-up, the six duty lists, a daily history of the line-up averages, the growth of the first
// weeks of a season, the training week and what the club's records add. One per club that a human manages or managed, keyed by (country index,
// club number).
//
// A squad slot is an index into the four tables. Every reference to a slot (line-up places and
// substitutes, duty lists, designations naming this club) follows rows that are inserted or
// removed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/world/date.hpp"
#include "qz_core/world/individual_plan.hpp"
#include "qz_core/world/lineup_slots.hpp"
#include "qz_core/world/player_view.hpp"
#include "qz_core/world/rules/lineup.hpp"
#include "qz_core/world/team_strength.hpp"

namespace qz {

struct GameState;

// A club as the running game keys it: (country index, club number).
using ClubKey = std::pair<std::uint64_t, std::uint64_t>;

// The season notes of one squad player.
struct SquadNote {
    std::int32_t marker = 0;         // written weekly with the base strength
    std::int32_t base_strength = 0;
    std::int32_t injury = 0;         // read by the day's treatment
    Date date{};                     // the first day of the season in a new row
    std::uint16_t player = 0;        // the player's number

    friend bool operator==(const SquadNote&, const SquadNote&) = default;
};

// A player of this or another club picked for a special role.
struct Designation {
    std::uint64_t country = 0;
    std::uint64_t club = 0;
    std::uint64_t slot = 0;

    friend bool operator==(const Designation&, const Designation&) = default;
};

using TrainingBlock = std::array<std::uint8_t, 21>;

inline constexpr std::array<std::uint8_t, 12> kNewOverviewSettings{0, 0, 0, 0, 0, 0, 0xDB, 0, 3, 4, 2, 40};

// Beside each field what a save does with it. saved: written into the club's records before a save
// (`players::store_club_overview`) and read back by a load; records: rebuilt by a load from records that
// nothing a player does here changes; running: kept by the running game only, a load starts it afresh.
struct ClubOverview {
    Lineup lineup;  // saved: Team 296..317 (places), 318..331 (substitutes), 372..415 (coordinates)
    std::array<std::optional<Designation>, 4> designations{};  // saved: Extra 874..881: two own, then two opponents
    std::array<std::uint8_t, 12> settings = kNewOverviewSettings;  // saved: Extra 884; Team 176, 178, 172..174, 166
    std::vector<SquadEntry> squad;                    // records: the Team's squad list, the Player records
    std::vector<LineupPlayer> squad_values;           // parallel to `squad`; records, aged daily while running
    std::vector<SquadNote> squad_notes;              // parallel to `squad`; running, the ids from the squad list
    std::vector<PlayerContractView> squad_contracts;  // parallel to `squad`; records
    std::vector<std::pair<std::uint32_t, std::uint32_t>> history;  // running: one pair per day, restarted weekly
    std::array<std::vector<std::uint64_t>, 6> duty_lists;  // saved: Extra 172..591, 35 ids a list
    std::vector<training::IndividualPlan> plan_slots;      // saved: the club's IndividualStore record
    std::int64_t growth = 0;                               // running: grows in a season's first six weeks
    std::int64_t growth_target = 0;                        // running
    std::array<TrainingBlock, 6> training_week{};          // saved: Extra 592..717
    std::array<std::int64_t, 4> counters{};  // running: kept for other subsystems

    // What the club's records add.
    std::uint64_t formation_index = 0;  // saved: Team byte 464
    std::int64_t stat_1776 = 0;  // records
    std::int64_t stat_892 = 0;   // records
    std::array<std::int16_t, 20> marking_words{};  // saved: Team 332..371
    std::array<std::int32_t, 4> area_strengths{};  // records
    std::int32_t manager_bonus = 0;  // records: tenure part + Extra part; 0 without a human manager
    // The line-up strength frozen when the manager switches the hub to dialog 429; that hub shows
    // it in place of the line-up's own until the next switch. Running: a loaded hub shows its own.
    std::optional<TeamStrength> cached_strength;
    std::array<std::uint32_t, 11> words_416{};  // saved: Team 416..459
    std::uint32_t training_word = 0;  // saved: Team 744, the training option bits
    std::uint16_t formation_variant = 0;  // saved: Team 460
    std::uint16_t extra_word_10244 = 0;  // saved: the training-mode word; bits 1 and 2 are the special switches
    std::uint8_t training_mode_permission = 0;  // saved: Extra byte 10264: 0 = the two switches are off
    std::uint16_t extra_word_10260 = 0;                // saved
    std::array<std::uint8_t, 4> extra_bytes_10246{};  // saved
    std::array<std::uint8_t, 8> extra_bytes_10250{};  // saved
    std::uint8_t extra_byte_10258 = 0;                // saved
    bool has_training_ref = false;  // records: Team 130
    bool country_flag = false;      // records: the club's country and league
    std::uint8_t training_byte = 0;  // saved: Team 175

    friend bool operator==(const ClubOverview&, const ClubOverview&) = default;
};

using ClubOverviews = std::map<ClubKey, ClubOverview>;

// The line-up averages (A, B) over the set places, then the set substitutes: a slot with a row
// counts first value / 100 and the partial values' sum (clamped to 0..10000) / 100, a slot
// without one 50 and 50. Each average becomes 100 from 99 on, else the average + 1. No set slot
// gives (50, 50).
std::pair<std::uint32_t, std::uint32_t> lineup_averages(const Lineup& lineup, std::span<const LineupPlayer> rows);

// The two team averages of a week plan (strength parts A and B of the line-up code).
using TeamAverages = std::function<std::pair<std::int32_t, std::int32_t>(const ClubOverview&)>;

// Ages every overview by one day (before the day counter advances): growth in the first six
// weeks of a season (one draw per growing overview, in key order), the line-up inputs' daily
// change by the owner's level, and the day's averages appended to the history.
void daily_club_step(GameState& game);

// On a day whose counter is a multiple of 7: closes last week's plan entry of every human with a
// club and an overview and puts this week's plan into the training week.
void apply_week_plans(GameState& game, const TeamAverages& averages);

namespace season {

// A new overview: the line-up, the squad and its rows, no notes and no contract views (the
// caller adds one of each per player), the history of the one pair of averages, empty duty lists, default plan slots and
// training week, growth 0 towards `growth_target`.
ClubOverview assemble_club_overview(std::vector<SquadEntry> squad, const Lineup& lineup,
                                    std::vector<LineupPlayer> rows, std::int64_t growth_target);

// Row `slot` leaves the four tables; every reference follows. `slot` lies inside the tables.
void remove_squad_slot(ClubOverview& overview, std::uint64_t country, std::uint64_t club, std::uint64_t slot);

// The four rows enter the tables at `slot` (at most the end); every reference at or above it
// moves up by one.
void insert_squad_slot(ClubOverview& overview, std::uint64_t country, std::uint64_t club, std::uint64_t slot,
                       SquadEntry entry, LineupPlayer values, SquadNote note, PlayerContractView contract);

// The row of the player at place `place` of the club's squad list: the row whose note names his
// id. None for a place past the list, an id 0 or an id that no row names. The overview leaves out
// empty and unknown ids and can fall behind the list, so a squad place is not a row.
std::optional<std::size_t> overview_row(const ClubOverview& overview, std::span<const std::uint16_t> squad,
                                        std::size_t place);

// The row at which a player who enters the squad list at `place` enters the overview: one past
// the row of the nearest earlier place that has one, 0 when none has.
std::size_t overview_insert_row(const ClubOverview& overview, std::span<const std::uint16_t> squad,
                                std::size_t place);

// The rating of a squad: the best 2 goalkeepers, 6 defenders, 5 midfielders and 3 forwards by
// 10 x strength; the taken values' sum x 10 / their number, 0 when none is taken.
std::int32_t club_rating(std::span<const SquadEntry> squad);

}  // namespace season
}  // namespace qz
