/*
 * Turns a club's finance sheets into statements for the whole season. season_forecast looks up the
 * club once and packs its sheets, calendar position, gate estimates and extras into a
 * ForecastInput; the other functions compute from that input and dereference its team pointer
 * without a check. projected_statement scales the current sheet, budget_statement weighs the plan
 * against it, and both fill the same 18 rows. forecast_total nets the projection's rows and
 * forecast_balance takes the balance of the budget. Apart from the equipment income the arithmetic
 * is in integers, so the order of the divisions decides the last units of a result.
 */
#include "qz_core/finances/forecast.hpp"

#include <algorithm>
#include <array>

#include "qz_core/finances/merchandise.hpp"
#include "qz_core/finances/money_figures.hpp"
#include "qz_core/finances/stadium.hpp"
#include "qz_core/finances/supercup.hpp"
#include "qz_core/finances/tickets.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_core/world/world.hpp"

namespace qz::finances {
namespace {

constexpr std::string_view kForecast = "forecast";
constexpr std::uint32_t kStaffAddress = 0xbe17f8;
constexpr std::int64_t kEquipmentLevelAt = 102;  // of the stadium record

// Team fields (stored offsets).
constexpr std::int64_t kLeaguePlaceAt = 274;       // u8
constexpr std::int64_t kChampionBonusAt = 1900;    // i32
constexpr std::int64_t kEuropeBonusAt = 1904;      // i32
constexpr std::int64_t kOwnMerchandiseAt = 2049;   // u8: the merchandise row is the club's own
constexpr std::int64_t kManagerSlotLow = 136;      // u8
constexpr std::int64_t kManagerSlotHigh = 137;     // u8
constexpr std::int64_t kScoutRef = 130;            // i16
constexpr std::int64_t kStaffRef = 132;            // i16
// Manager fields.
constexpr std::int64_t kManagerSalaryAt = 348;     // i32
constexpr std::int64_t kManagerRoleAt = 34;        // u16
// Person field.
constexpr std::int64_t kPersonSalaryAt = 16;       // i32

struct Months {
    std::int64_t a = 0;  // still to come
    std::int64_t m = 0;  // today's month
    // The remainders that a division by twelve leaves are added back only from month 7 on.
    bool late() const { return m >= 7; }
};

Months months_of(const ForecastInput& in) { return {in.months, in.month}; }

// A value of the season so far over the whole season.
std::int64_t projected(const Months& t, std::int64_t v) {
    // In the first month 12 - a is zero, so this branch also keeps the division below from a zero
    // divisor. With a = 9 and v = 1,000,000, q is 333,333 and the result 3,999,996, or 4,000,005
    // when the remainder 9 is added.
    if (t.a == 12) return 12 * v;
    const std::int64_t q = v / (12 - t.a);
    return 12 * q + (t.late() ? q % 12 : 0);
}

// A yearly amount for the months still to come.
std::int64_t yearly_share(const Months& t, std::int64_t yearly) { return t.a * (yearly / 12) + (t.late() ? yearly % 12 : 0); }

// The remainder takes the sign of v, so the cut goes toward zero: 123,456 gives 120,000 and
// -123,456 gives -120,000.
std::int64_t rounded(std::int64_t v) { return v - v % 10'000; }

// Adding in 64 bits keeps several large i32 fields from overflowing the total.
std::int64_t sum(const AccountSheet& s, std::initializer_list<int> fields) {
    std::int64_t total = 0;
    for (const int f : fields) total += s.i32_at(f);
    return total;
}

// The larger of two values compared as unsigned 32-bit numbers (the first when they are equal); the
// chosen value goes on as it was, a loss stays negative.
std::int64_t unsigned_max(std::int64_t a, std::int64_t b) {
    // A negative value becomes a very large number here: of -1 and 500 the result is -1, because
    // 4,294,967,295 exceeds 500.
    const auto as_u32 = [](std::int64_t v) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)); };
    return as_u32(b) > as_u32(a) ? b : a;
}

std::int64_t team_i32(const Team& t, std::int64_t at) { return t.get_at<records::I32>(at, kForecast); }
std::uint8_t team_u8(const Team& t, std::int64_t at) { return t.get_at<records::U8>(at, kForecast); }

// The salary of person `number` of the world's list; 0 for 0, a negative number or one past it.
std::int64_t person_salary(const World& world, std::int64_t number) {
    if (number <= 0 || static_cast<std::uint64_t>(number) >= world.persons.size()) return 0;
    return world.persons[static_cast<std::size_t>(number)].get_at<records::I32>(kPersonSalaryAt, kForecast);
}

// The salaries of the club's manager, coach, scout and staff member for the months to come.
std::int64_t staff_salaries(const ForecastInput& in, const Months& t) {
    const World& world = *in.world;
    const Team& team = *in.team;
    // One number carries three references: bits 0 to 15 and 16 to 31 are looked up without their
    // top bit, bits 32 to 47 as a signed 16-bit number.
    const std::uint64_t refs = team.coach_refs();
    const std::int64_t manager_salary = in.manager != nullptr ? in.manager->get_at<records::I32>(kManagerSalaryAt, kForecast) : 0;
    // A zero slot byte means that a person of the world's list is paid for this post; any other
    // value means the human manager, whose salary is 0 when the input has none.
    const std::int64_t l = team_u8(team, kManagerSlotLow) == 0 ? person_salary(world, static_cast<std::int64_t>(refs >> 16 & 0x7FFF))
                                                                : manager_salary;
    std::int64_t h = 0;
    if (team_u8(team, kManagerSlotHigh) == 0) {
        // All 16 bits decide whether the reference is set, but only 15 give the number, so 0x8005
        // looks up person 5. When it is not set, the reference in bits 32 to 47 is used instead.
        h = (refs & 0xFFFF) != 0 ? person_salary(world, static_cast<std::int64_t>(refs & 0x7FFF))
                                 : person_salary(world, static_cast<std::int16_t>(refs >> 32 & 0xFFFF));
    } else if (in.manager != nullptr && in.manager->get_at<records::U16>(kManagerRoleAt, kForecast) != 3) {
        h = manager_salary;
    }
    const std::int64_t y = person_salary(world, team.get_at<records::I16>(kScoutRef, kForecast));
    std::int64_t u = 0;
    const std::int16_t staff = team.get_at<records::I16>(kStaffRef, kForecast);
    // Staff blocks are numbered 1 to 100. A number outside that range, a missing block or one
    // under 20 bytes leaves u at 0; the salary fills bytes 16 to 19.
    if (staff >= 1 && staff <= 100) {
        const std::vector<std::uint8_t>* block = world.block(group_block_name(kStaffAddress, static_cast<std::size_t>(staff)));
        if (block != nullptr && block->size() >= 20) u = block_read::i32(*block, 16);
    }
    // Each salary is divided by itself, which is not the same as dividing their sum: two salaries
    // of 100,007 give 8,333 + 8,333 = 16,666 a month, while the sum would give 16,667.
    std::int64_t out = t.a * (l / 12 + h / 12 + y / 12 + u / 12);
    if (t.late()) out += l % 12 + h % 12 + y % 12 + u % 12;
    return out;
}

// The club's place gives a European place (the first three clubs of the coefficient table's
// countries 5, the next six 4, the others 3) unless it has one as the national cup winner.
std::uint8_t europe_flag(const World& world, const Team& team, const TicketTables& tickets) {
    const std::uint8_t c = team.country();
    const std::int16_t t = world.countries.get_at<records::I16>(598 + 2 * std::int64_t{c}, kForecast);
    std::int64_t places = 3;
    // The first table entry equal to the country's value decides, so a match at k = 4 gives 4
    // places and lets the places 2 to 4 pass below.
    for (std::int64_t k = 0; k < 9; ++k) {
        if (world.globals.get_at<records::I16>(1568 + 36 * k, kForecast) == t) {
            places = k < 3 ? 5 : 4;
            break;
        }
    }
    const supercup::CupWinner cup = supercup::cup_winner(world, c, tickets);
    // Only clubs of league 0 can get the flag, and the cup winner gets 0 whatever its place.
    if ((cup.found && cup.winner == team.club_number()) || team.league() != 0) return 0;
    const std::uint8_t place = team_u8(team, kLeaguePlaceAt);
    // Place 1 yields 0 as well; projected_statement adds the champion's bonus for it instead.
    return place >= 2 && place <= places ? 1 : 0;
}

std::int32_t monthly_extra(const World& world, const Team& team, std::size_t team_index, const MarketTables& market,
                           const AccountSheet& plan) {
    const std::vector<std::uint8_t>* stadium = world.block(group_block_name(kStadiumAddress, team_index));
    // Without a stadium block the level becomes 5, which the next line maps to a table value of 0,
    // so there is no income.
    const std::uint8_t level = stadium != nullptr ? block_read::u8(*stadium, kEquipmentLevelAt) : 5;
    const double l = level < 5 && level < market.words.size() ? market.words[level] : 0.0;
    const double w = tickets::recent_gate_average(team).value_or(plan.i32_at(0));
    // A table value of 3 and a mean gate of 25,000 give 3,000 a year, which is 250 a month.
    return numbers::integer_part<std::int32_t>(l * 1000.0 * w / 25'000.0 / 12.0);
}

// The weekly sales of the articles of the human club's range.
std::int64_t weekly_merchandise(const World& world, const Team& team) {
    // When there is no merchandise block the sales count as 0, and the budget's row 5 then rests
    // on field 228 of the two sheets.
    const auto block = merchandise::load_block(world, team);
    if (!block) return 0;
    std::int64_t s = 0;
    for (const merchandise::ArticleSummary& a : block->active_articles()) s += a.weekly;
    return s;
}

}  // namespace

std::optional<ForecastInput> season_forecast(const World& world, std::size_t team_index, const MarketTables& market,
                                             const CalendarTemplate& calendar) {
    if (team_index >= world.teams.size()) return std::nullopt;
    const Team& team = world.teams[team_index];
    ForecastInput in;
    in.current = current_sheet(team.bytes);
    in.plan = plan_sheet(team.bytes);
    in.world = &world;
    in.team = &team;
    in.team_index = team_index;
    const std::uint8_t human = team.extra_slot();
    // Manager slots count from 1 and 0 means no human manager. A slot beyond the list leaves the
    // pointer null, which staff_salaries checks for.
    if (human != 0 && human <= world.managers.size()) in.manager = &world.managers[human - 1u];
    in.month = world.globals.today()[1];
    // A month beyond the table gives 0 months to come; a negative one fails the same test, since
    // the cast makes it huge.
    in.months = static_cast<std::size_t>(in.month) < market.months.size() ? market.months[static_cast<std::size_t>(in.month)] : 0;
    in.today = world.globals.season_day();
    // The plan has to be loaded before this call, because its gate stands in when there are no
    // recent gates.
    in.monthly_extra = monthly_extra(world, team, team_index, market, in.plan);
    const auto gates = tickets::season_gate_estimate(world, team, market.tickets, calendar);
    in.gate1 = gates[0];
    in.gate2 = gates[1];
    in.gate3 = gates[2];
    in.league_teams = stadium::league_figure(world, team);
    in.service_cost = service_cost(team);
    in.europe_flag = europe_flag(world, team, market.tickets);
    return in;
}

// Mixes three kinds of rows: booked values extended to twelve months, values shown as they stand
// (6 to 8, 16 and 17), and rows 11 and 12, which add a share for the months to come to what is
// booked.
AccountSummary projected_statement(const ForecastInput& in) {
    const AccountSheet& c = in.current;
    const AccountSheet& p = in.plan;
    const Team& team = *in.team;
    const Months t = months_of(in);
    AccountSummary s;
    auto& r = s.rows;
    r[0] = in.gate2;
    r[1] = rounded(std::max(sum(p, {24, 28}), sum(c, {24, 28})));
    r[2] = rounded(std::max(sum(p, {32, 36, 40}), sum(c, {32, 36, 40})));
    std::int64_t extra = sum(c, {204, 208, 212}) + std::int64_t{in.monthly_extra} * t.a;
    // The place held today decides the bonuses. The European flag needs place 2 or lower, so at
    // most one of the two is added, and it goes in before the rounding.
    if (team_u8(team, kLeaguePlaceAt) == 1) extra += team_i32(team, kChampionBonusAt);
    if (in.europe_flag == 1) extra += team_i32(team, kEuropeBonusAt);
    r[3] = rounded(extra);
    r[4] = rounded(projected(t, c.i32_at(224)));
    const std::int64_t c228 = c.i32_at(228);
    if (team_u8(team, kOwnMerchandiseAt) != 0) {
        r[5] = c228;
    } else if (t.a == 12) {
        // This branch also keeps the division by 12 - t.a from a zero divisor.
        r[5] = rounded(c228);
    } else {
        const std::int64_t q = c228 / (12 - t.a);
        r[5] = rounded(c228 + 12 * q + (t.late() ? q % 12 : 0));
    }
    r[6] = team.transfers_paid();
    r[7] = team.transfers_received();
    r[8] = c.grounds_total();
    r[9] = rounded(projected(t, c.i32_at(184)));
    r[10] = t.a == 12 ? p.i32_at(88) : rounded(projected(t, c.i32_at(88)));
    // The difference of the fields is treated as a yearly amount and held at 0 or above: 1,200,000
    // with five months to come adds 500,000.
    r[11] = sum(c, {104, 108}) + yearly_share(t, std::max<std::int64_t>(sum(c, {92, 96}) - c.i32_at(100), 0));
    r[12] = c.i32_at(132) + std::max(yearly_share(t, sum(p, {116, 120, 124, 128})) + sum(c, {116, 124, 128}),
                                     sum(p, {116, 124, 128}));
    r[13] = 0;
    // The service cost joins the booked fields before the projection and is scaled with them; the
    // budget adds it once, after its comparison.
    r[14] = rounded(projected(t, sum(c, {152, 144, 160, 232, 140}) + in.service_cost));
    r[15] = rounded(projected(t, sum(c, {44, 156, 164, 236, 112})));
    r[16] = c.i32_at(168);
    r[17] = c.i32_at(172);
    return s;
}

// Most rows compare the plan, which covers the season, with what is booked, some of it extended by
// an estimate for the time left. Nothing is rounded here, unlike in the projection.
AccountSummary budget_statement(const ForecastInput& in) {
    const AccountSheet& c = in.current;
    const AccountSheet& p = in.plan;
    const World& world = *in.world;
    const Team& team = *in.team;
    const Months t = months_of(in);
    AccountSummary s;
    auto& r = s.rows;
    r[0] = in.gate1;
    r[1] = std::max(sum(p, {24, 28}), sum(c, {24, 28}));
    r[2] = std::max(sum(p, {32, 36, 40}), sum(c, {32, 36, 40}));
    r[3] = unsigned_max(sum(c, {204, 208, 212}) + t.a * in.monthly_extra, p.i32_at(204));
    r[4] = c.i32_at(224);
    if (team_u8(team, kOwnMerchandiseAt) != 0) {
        r[5] = c.i32_at(228);
    } else {
        // Whole weeks gone by are taken off 52: on day 100 that is 52 - 14 = 38 weeks of sales
        // still to come.
        const std::int64_t weeks_left = 52 - in.today / 7;
        r[5] = unsigned_max(weeks_left * weekly_merchandise(world, team) + c.i32_at(228), p.i32_at(228));
    }
    r[6] = team.transfers_paid();
    r[7] = team.transfers_received();
    r[8] = std::max(p.grounds_total(), c.grounds_total());
    r[9] = std::max<std::int64_t>(p.i32_at(184), c.i32_at(184));
    // Byte 216 of the plan counts units of 80,000, so a value of 3 adds 240,000 to the plan's
    // side.
    r[10] = std::max(staff_salaries(in, t) + p.i32_at(88),
                     sum(p, {52, 56, 60, 64, 68, 72, 76, 80, 84}) + 80'000 * std::int64_t{p.u8_at(216)});
    // The wage bill is a yearly amount; only its share for the months to come is added to the
    // booked sums, so months already paid are not counted twice.
    const std::int64_t wage = wage_bill(world, team, in.league_teams);
    r[11] = std::max(sum(p, {92, 96, 104, 108, 136}) - p.i32_at(100),
                     sum(c, {108, 104}) + std::max<std::int64_t>(sum(c, {92, 96}) - c.i32_at(100), 0) + yearly_share(t, wage));
    r[12] = sum(c, {132, 128, 116, 124}) + yearly_share(t, sum(p, {116, 120, 124, 128}));
    r[13] = 0;
    r[14] = std::max(sum(p, {140, 144, 152, 160, 232}), sum(c, {140, 144, 152, 160, 232})) + in.service_cost;
    r[15] = std::max(sum(p, {44, 156, 164, 236, 112}), sum(c, {44, 156, 164, 236, 112}));
    r[16] = p.i32_at(168);
    r[17] = p.i32_at(172);
    return s;
}

std::int64_t forecast_total(const ForecastInput& in) {
    const AccountSummary projection = projected_statement(in);
    const auto& r = projection.rows;
    // Field 228 is projected here afresh and replaces row 5, so the total does not depend on
    // whether the club runs its own merchandise.
    const std::int64_t e = projected(months_of(in), in.current.i32_at(228));
    // The four rows are added modulo 2^32 and read back as signed: 2,000,000,000 plus 500,000,000
    // becomes -1,794,967,296. The unsigned casts keep that wrap well defined.
    const auto gates = static_cast<std::int32_t>(static_cast<std::uint32_t>(r[0]) + static_cast<std::uint32_t>(r[1]) +
                                                 static_cast<std::uint32_t>(r[2]) + static_cast<std::uint32_t>(r[3]));
    // Transfer and building sums come from the savegame's 64-bit fields: the total wraps.
    std::int64_t total = plus(rounded(e), gates);
    // Rows 7, 9 and 15 are income and the rows of the next loop are costs; rows 5, 13, 16 and 17
    // take no part.
    for (const int row : {7, 9, 15}) total = plus(total, r[static_cast<std::size_t>(row)]);
    for (const int row : {4, 6, 8, 10, 11, 12, 14}) total = minus(total, r[static_cast<std::size_t>(row)]);
    return total;
}

std::int64_t forecast_balance(const ForecastInput& in) {
    AccountSummary budget = budget_statement(in);
    // Both rows have to be cleared before balance() is called, or the plan's amounts would enter
    // the result.
    budget.rows[16] = 0;
    budget.rows[17] = 0;
    return budget.balance();
}

}  // namespace qz::finances
