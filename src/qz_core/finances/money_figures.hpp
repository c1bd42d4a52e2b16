// Money figures that the season start plans with and the calculation and finance screens show:
// the squad's wage bill, the levy of one country's clubs, the estimate of the season's bonus
// payments, a player's share rate, whether a club may issue shares and how many, and the step
// scales of the amount sliders. None of them books anything.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "qz_core/finances/bank.hpp"
#include "qz_core/world/player.hpp"
#include "qz_core/world/team.hpp"
#include "qz_core/world/world.hpp"

namespace qz::finances {

// The players of a list of squad ids, in its order; ids of 0 and ids past the player table are
// left out.
std::vector<const Player*> collect_squad(std::span<const std::uint16_t> ids, const World& world);

// The squad's yearly salaries plus the match bonuses of a league season of `league_teams`
// teams, counted from the mean match bonus of the 20 strongest players (i32, wrapping).
std::int32_t wage_bill(const World& world, const Team& team, int league_teams);

// About 12 % of the squad's salaries, for clubs of country 14 only (0 for every other).
std::int32_t bonus_wage_total(const World& world, const Team& team);

// The estimate of the season's bonus payments by the club's target class (Team byte 277), its
// bonus scheme and the squad's match bonuses. The per-player bonuses count `players` players:
// the screens count the squad ids read (at most 50), the season start's plan the stored squad
// count. Products wrap at 32 bits except the class part and the match bonus division, which are
// taken whole and then cut to 32 bits, so a large adjustment or league does not wrap early.
std::uint32_t estimate_for_class(const World& world, const Team& team, int league_teams, std::uint32_t players);
std::uint32_t estimate_for_class(const World& world, const Team& team, int league_teams);

// A player's share amount from an amount and his flag word: 20 % with flag 8, else 15 % with
// flag 4, else 10 %, at least 1.
std::uint16_t tenths_share(std::uint16_t amount, std::uint16_t flags);

// Whether a club may go public: state 0 (league below the second), 1 (the club's flag bit 7 of
// Team u16 2130 is clear), 2 (less money than the threshold), 3 (more deposits than loans), 4
// (a loss in one of the last three seasons) or -1 (it may); the threshold is 2,000,000.
struct ReserveCheck {
    int state = -1;
    std::int64_t threshold = 0;

    friend bool operator==(const ReserveCheck&, const ReserveCheck&) = default;
};
ReserveCheck reserve_check(const BankSummary& summary, const Team& team);

// The number of shares of an issue from the stadium value, the buildings value, the money, the
// merchandise total and the squad value: whole hundreds, at most 5,000,000; `ok` when above 0.
struct ShareOffer {
    bool ok = false;
    std::int32_t shares = 0;

    friend bool operator==(const ShareOffer&, const ShareOffer&) = default;
};
ShareOffer offer_value(std::int64_t stadium_value, std::int64_t buildings_value, std::int64_t money,
                       std::int32_t merchandise_total, std::int64_t squad_value);

// The step scale of an amount slider by its maximum: segments (upper limit, step), the last one
// open (upper limit the i64 maximum).
struct StepSegment {
    std::int64_t upper = 0;
    std::int64_t step = 0;

    friend bool operator==(const StepSegment&, const StepSegment&) = default;
};
std::vector<StepSegment> amount_steps(std::int64_t maximum);

// The slider position of an amount on a scale, and the amount of a position; the slider's
// length is the position of its maximum.
std::int64_t step_position(std::span<const StepSegment> scale, std::int64_t amount);
std::int64_t step_amount(std::span<const StepSegment> scale, std::int64_t position);

}  // namespace qz::finances
