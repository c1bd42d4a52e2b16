// The season forecast of the finance overview: beside the season so far, the projection (the
// current sheet's figures extended to twelve months) and the budget (for each row the larger of
// the plan and the figures so far or their projection), both as 18-row statements, and their
// balances. One input gathers what they read: the club's sheets, the calendar position, the gate
// estimate and a few further figures.
//
// Months: A is the number of months of the season still to come (the current one included) and
// M today's month. A value v of the season so far is projected as 12 v in the first month, else
// as 12 q with q = v / (12 - A) the mean of the months gone by, plus q mod 12 from July on (all
// integer divisions). "Rounded" rows are cut down to a multiple of 10,000.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "qz_core/finances/finances.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/rules/market.hpp"

namespace qz {
struct World;
struct Team;
struct Manager;
}  // namespace qz

namespace qz::finances {

// The forecast's input. The pointers name records of the world it was built from and are valid
// as long as that world is unchanged.
struct ForecastInput {
    AccountSheet current;
    AccountSheet plan;
    const World* world = nullptr;
    const Team* team = nullptr;
    std::size_t team_index = 0;
    const Manager* manager = nullptr;  // the club's human manager, if any
    std::int32_t month = 0;            // today's month
    std::int32_t months = 0;           // months still to come, this one included (A)
    std::int32_t today = 0;            // the day of the season
    // What the stadium's equipment brings in a month at the recent gates: L x 1000 x W / 25,000
    // / 12 with L the equipment's table value and W the mean of the recent gates (the plan's
    // expected gate without any), held to the i32 range.
    std::int32_t monthly_extra = 0;
    std::int32_t gate1 = 0;  // the season gate estimates
    std::int32_t gate2 = 0;
    std::int32_t gate3 = 0;
    std::int32_t league_teams = 0;
    std::int64_t service_cost = 0;
    // 1 when the club's league place gives a European place that it does not have as the cup
    // winner.
    std::uint8_t europe_flag = 0;
};

// None when the team index lies beyond the team list.
std::optional<ForecastInput> season_forecast(const World& world, std::size_t team_index, const MarketTables& market,
                                             const CalendarTemplate& calendar);

AccountSummary projected_statement(const ForecastInput& input);
AccountSummary budget_statement(const ForecastInput& input);

// The projected season result.
std::int64_t forecast_total(const ForecastInput& input);
// The budget's balance without share proceeds and dividends (rows 16 and 17).
std::int64_t forecast_balance(const ForecastInput& input);

}  // namespace qz::finances
