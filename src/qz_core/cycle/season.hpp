// Season steps of the running game: the next league fixture of a club, and the starting
// line-up values of a club taken from the base data.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/players/offer_satisfaction.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/data_files.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/rules/lineup.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

struct Fixture {
    std::string league;      // the league's name
    std::uint64_t day = 0;   // day of the season
    std::uint32_t matchday = 0;
    ClubKey home;            // (country index, club number)
    ClubKey away;

    friend bool operator==(const Fixture&, const Fixture&) = default;
};

namespace season {

// The next league fixture of club `club` of country `country` (0..11) from day `first_day` on,
// that day included. Only the main country's leagues below the top are searched (six levels,
// four for country 0 from a first season of 2000 on); other countries have their top league only.
// None when the club is in none of them or its league has no match left this season.
std::optional<Fixture> next_fixture(const GameState& game, const BaseData& base, const CalendarTemplate& calendar,
                                    std::size_t country, std::uint64_t club, std::uint64_t first_day);

// The same from the game's day of the season.
std::optional<Fixture> next_fixture_from_today(const GameState& game, const BaseData& base,
                                               const CalendarTemplate& calendar, std::size_t country,
                                               std::uint64_t club);

// Starting line-up values of the players of a club taken from the base data, one per player in
// list order. `fresh_manager` is set when the human manager's entry is new (state field 0), not
// made from a loaded game. Draws from `rng` in a fixed order: two per player, and with
// `fresh_manager` one or two more.
std::vector<LineupPlayer> base_club_lineup_players(std::span<const BasePlayer> players, GameRng& rng,
                                                   bool fresh_manager);

// The path of a club's crest picture in the data folder: "Data.qz/Wappen/", "bw" for the bonus
// country and "vw" for every other, "_", the nation's crest name and the crest number + 1, ".bmp".
// The crest number is the club number unless the world's country tables give another. None for
// an absent country or a nation without a crest name.
std::optional<std::string> crest_bitmap_path(const BaseData& base, std::span<const std::string> crest_names,
                                             const World* world, std::size_t country, std::uint16_t club);

enum class ContractAnswer : std::uint8_t { Accept = 0, Refuse = 1, Chance = 2 };

// A player's answer to his current terms offered again (`terms`, whose years the answer counts
// one more), and for `Chance` the chance in percent. `valuation` is his valuation with the club's
// rating as its rating, `context` his club; `matchdays_played` the played match days of the
// club's league.
using Satisfaction =
    std::function<std::int32_t(const PlayerValuation&, const ContractContext&, const ContractTerms&)>;
std::pair<ContractAnswer, std::int32_t> contract_answer(const ContractRules& rules, const PlayerValuation& valuation,
                                                        const ContractContext& context,
                                                        std::int32_t matchdays_played, const ContractTerms& terms);
std::pair<ContractAnswer, std::int32_t> contract_answer_with(const PlayerValuation& valuation,
                                                             const ContractContext& context,
                                                             std::int32_t matchdays_played,
                                                             const ContractTerms& terms,
                                                             const Satisfaction& satisfaction);

// One result of a matchday read from a league block.
struct MatchdayResult {
    std::uint64_t home = 0;  // slots in the league
    std::uint64_t away = 0;
    bool present = false;    // the value's low byte is not 255
    std::uint32_t value = 0;

    friend bool operator==(const MatchdayResult&, const MatchdayResult&) = default;
};

// The results of a matchday's fixture pairs; bytes past the block's end read as 0.
std::vector<MatchdayResult> matchday_results(std::span<const std::uint8_t> league_block,
                                             std::span<const std::pair<std::uint32_t, std::uint32_t>> pairs,
                                             std::uint32_t column_offset);

}  // namespace season
}  // namespace qz
