/*
 * Prices the works that turn one stand into another, applies a plan to a stadium record and counts
 * the resulting works down. `stand_works` is the calculation at the centre: it compares one stand
 * in two records and returns amounts, duration and kind of change without altering either.
 * `plan_works` calls it for stands whose works counter is 0, writes the plan into the current
 * record and books the sum, while `stadium_value` reuses it against an empty stadium. The counters
 * live in the record itself, so `speed_up_works` only needs the summary of the `plan_works` call
 * before it, and `lower_works_counters` ends the works and restores the capacity.
 */
#include "qz_core/finances/stadium_works.hpp"

#include <algorithm>
#include <array>

#include "qz_core/finances/finances.hpp"
#include "qz_core/world/team.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/le.hpp"

namespace qz::stadium {
namespace {

constexpr std::uint16_t kFeature2Bit = 0x0400;
constexpr std::uint8_t kNewStadiumWorks = 100;
// Indexed by the wear stage, 0 to 6, so the cap in `wear_stage` must stay at the last index of
// this table.
constexpr std::array<std::int64_t, 7> kWearSteps = {200, 400, 700, 1'000, 1'500, 2'000, 3'000};

// Places are charged in tens: ten places for one.
std::int64_t tens(std::int64_t n) { return (n + 9) / 10; }
// Standard units of c-places and a-places.
std::int64_t units_c(std::int64_t n) { return n * 100 / 65; }
// Both conversions round down: 65 c-places give exactly 100 units, 10 a-places give 33.
std::int64_t units_a(std::int64_t n) { return n * 10 / 3; }
// Durations run in steps of two for every started thousand.
std::int64_t thousands(std::int64_t n) { return 2 * ((n + 999) / 1'000); }

// Keeps the low 32 bits, so an amount beyond the i32 range wraps instead of being clamped.
std::int32_t low32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }

std::int64_t wear_stage(std::uint8_t wear) { return std::min<std::int64_t>(wear / 5, 6); }

// Up to 4,000 places take 5, up to 9,000 take 6, up to 14,000 take 7 and up to 19,000 take 8; from
// 19,001 it is 10, plus one for each further 10,000.
std::int64_t roof_duration(std::int64_t places) {
    const std::int64_t t = places + 999;
    if (t < 5'000) return 5;
    if (t < 10'000) return 6;
    if (t < 20'000) return (t / 1'000 - 10) / 5 + 7;
    return (t / 1'000 - 20) / 10 + 10;
}

}  // namespace

// The plan comes first here, but second in `has_changes`; both are Stadium references, so swapped
// arguments compile and price the opposite works. One of three branches sets the base amounts: a
// different form is rebuilt, equal places are only renovated, and the rest is compared unit by
// unit. The roof, the third flag and feature 2 follow because they depend on the new places found
// there.
StandWorks stand_works(const Stadium& plan, const Stadium& current, int s) {
    const std::int64_t cb = current.places_b(s), cc = current.places_c(s), ca = current.places_a(s);
    const std::int64_t pb = plan.places_b(s), pc = plan.places_c(s), pa = plan.places_a(s);
    const bool same_form = current.form(s) == plan.form(s);
    std::int64_t construction = 0, roof = 0, fittings = 0, duration = 0, least = 0;
    std::int64_t nb = 0, nc = 0, na = 0;  // new places
    std::array<std::array<std::int64_t, 3>, 3> moved{};  // units of current kind i that become planned kind j
    std::uint8_t change = 0;

    const auto renovate = [&] {
        const std::int64_t cur = wear_stage(current.wear(s));
        const std::int64_t pln = pb + units_c(pc) - units_a(pa) > cb + units_c(cc) - units_a(ca) ? 0 : wear_stage(plan.wear(s));
        const std::int64_t t = 10 * (cb + cc + ca);
        // Each full stage between the planned and the current one costs five wear points at that
        // stage's rate. With 1,000 places, wear 12 and a planned stage 0, t is 10,000 and the
        // stages cost 20,000 and 40,000.
        for (std::int64_t k = pln; k < cur; ++k) fittings += 5 * (t * kWearSteps[static_cast<std::size_t>(k)] / 500);
        // The points above the last full stage are charged at the next rate: in the same example 2
        // points at 14,000 add 28,000, which makes 88,000 in all.
        fittings += (current.wear(s) - 5 * cur) * (t * kWearSteps[static_cast<std::size_t>(std::max(cur, pln))] / 500);
        // One duration unit per stage removed; it can be negative when the plan is more worn,
        // which the maximum further down absorbs.
        least = cur - pln;
    };

    if (!same_form) {
        // A rebuild: the stand comes down and goes up anew.
        construction = tens(cb) * 1'000 + tens(cc) * 1'500 + tens(ca) * 4'500 + tens(pb) * 10'000 + tens(pc) * 30'000 +
                       tens(pa) * 90'000;
        const std::int64_t demolished = 10 * (tens(cb) + tens(cc) + tens(ca));
        const std::int64_t built = 10 * (tens(pb) + tens(pc) + tens(pa));
        // Demolition counts every started thousand, building only full ones: 4,500 old and 6,300
        // new places give 2 * (5 + 6) = 22.
        duration = 2 * ((demolished + 999) / 1'000 + built / 1'000);
        nb = 10 * tens(pb);
        nc = 10 * tens(pc);
        na = 10 * tens(pa);
    } else if (cb == pb && cc == pc && ca == pa) {
        change = 2;
        renovate();
    } else {
        // The running ends of the three kinds, in units. 1,000 b-places against a plan of 600 b
        // and 260 c give x = {1000, 1000, 1000} and y = {600, 1000, 1000}.
        const std::array<std::int64_t, 3> x = {cb, cb + units_c(cc), cb + units_c(cc) + units_a(ca)};
        const std::array<std::int64_t, 3> y = {pb, pb + units_c(pc), pb + units_c(pc) + units_a(pa)};
        // Lay both stands out as lines of units and see which units change kind.
        std::size_t i = 0, j = 0;
        std::int64_t last = 0;
        for (;;) {
            std::int64_t v = 0;
            std::size_t ni = i, nj = j;
            if (y[j] < x[i]) {
                v = y[j];
                nj = j + 1;
            } else {
                v = x[i];
                ni = i + 1;
                // On equal ends both lines step on together; an empty kind then shows up as a
                // stretch of length 0.
                if (y[j] == x[i]) nj = j + 1;
            }
            // The stretch since the last end belongs to current kind i and planned kind j. In the
            // example above moved[0][0] becomes 600 and moved[0][1] becomes 400, charged below as
            // 40 tens at 15,000.
            moved[i][j] = v - last;
            i = ni;
            j = nj;
            last = v;
            // The walk stops as soon as one line is used up, so at most one of the two tails
            // below, new places or demolition, has anything to add.
            if (i == 3 || j == 3) break;
        }
        // The plan reaches beyond the current stand: new places from kind j on.
        if (j == 0) {
            const std::int64_t t = tens(y[0] - last);
            nb = 10 * t;
            construction += t * 10'000;
            last = y[0];
        }
        if (j <= 1) {
            // Units go back to places before rounding to tens: 100 units beyond the current end
            // are 65 c-places, charged as 7 tens, so nc is 70.
            const std::int64_t t = tens((y[1] - last) * 65 / 100);
            nc = 10 * t;
            construction += t * 30'000;
            last = y[1];
        }
        if (j <= 2) {
            const std::int64_t t = tens((y[2] - last) * 3 / 10);
            na = 10 * t;
            construction += t * 90'000;
        }
        // The current stand reaches beyond the plan: demolition from kind i on.
        std::int64_t demolished = 0;
        if (i == 0) {
            const std::int64_t t = tens(x[0] - last);
            construction += t * 1'000;
            demolished += t;
            last = x[0];
        }
        if (i <= 1) {
            const std::int64_t t = tens((x[1] - last) * 65 / 100);
            construction += t * 1'500;
            demolished += t;
            last = x[1];
        }
        if (i <= 2) {
            const std::int64_t t = tens((x[2] - last) * 3 / 10);
            construction += t * 4'500;
            demolished += t;
        }
        duration = i <= 2 ? thousands(10 * demolished) : 0;
        // New places count by their units here, so 70 c-places enter as 107 and start one
        // thousand, which adds 2.
        duration += thousands(units_c(nc) + units_a(na) + nb);
        // Conversions.
        construction += (tens(moved[0][1]) + (3 * moved[2][1] + 27) / 100) * 15'000 + (3 * moved[2][0] + 27) / 100 * 10'000 +
                        tens(moved[0][2]) * 80'000 + (65 * moved[1][0] + 585) / 1'000 * 7'500 +
                        (65 * moved[1][2] + 585) / 1'000 * 75'000;
        const std::int64_t converted = moved[0][1] + moved[0][2] + moved[1][0] + moved[1][2] + moved[2][0] + moved[2][1];
        if (converted > 0) {
            duration += thousands(converted);
            change = 1;
        }
        renovate();
    }

    // The roof.
    const bool roofed_now = current.roofed(s), roofed_plan = plan.roofed(s);
    const bool no_new_places = nb == 0 && nc == 0 && na == 0;
    // A roof stays without charge only if nothing is added beneath it; pure demolition or
    // conversion in the same form keeps it too. Otherwise the old roof is taken down over the
    // current places and a new one is priced over all planned places.
    const bool kept = roofed_now && roofed_plan && no_new_places && same_form;
    if ((roofed_now || roofed_plan) && !kept) {
        if (roofed_now) {
            roof = tens(ca) * 3'000 + tens(cc) * 1'000 + tens(cb) * 500;
            duration += 1;
        }
        if (roofed_plan) {
            roof += tens(pa) * 60'000 + tens(pc) * 20'000 + tens(pb) * 10'000;
            duration += roof_duration(pb + pc + pa);
        }
    }
    // A stand that already has the flag pays only for its new places, otherwise all planned places
    // are charged; giving the flag up costs nothing.
    if (plan.third_flag(s)) fittings += 20 * (current.third_flag(s) ? nb + nc + na : pb + pc + pa);
    if ((plan.feature_bits() & kFeature2Bit) != 0) construction += 5 * (moved[0][1] + nc + moved[2][1]);
    // Renovation runs beside the building, so the longer of the two decides rather than their sum.
    duration = std::max(duration, least);
    // New places override the 1 set for conversions, so that value is left for stands that gained
    // no places.
    if (!no_new_places) change = 0;
    return {low32(construction), low32(roof), low32(fittings), static_cast<std::int16_t>(static_cast<std::uint16_t>(duration)),
            change};
}

bool has_changes(const Stadium& current, const Stadium& plan) {
    for (int s = 0; s < kStands; ++s) {
        if (plan.works(s) != 0) continue;
        // Wear and the third flag are not compared, so a plan that differs only in those takes the
        // branch of `plan_works` that starts no works.
        if (current.stand_places(s) != plan.stand_places(s) || current.roofed(s) != plan.roofed(s) ||
            current.form(s) != plan.form(s)) {
            return true;
        }
    }
    return false;
}

std::uint64_t WorksSummary::packed() const {
    // The cast to 16 unsigned bits keeps a negative duration from spreading its sign into the mask
    // and flag bits.
    return std::uint64_t{cost} | std::uint64_t{static_cast<std::uint16_t>(longest)} << 32 | std::uint64_t{mask} << 48 |
           std::uint64_t{new_stadium ? 1u : 0u} << 56;
}

WorksSummary WorksSummary::unpack(std::uint64_t value) {
    return {static_cast<std::uint32_t>(value), static_cast<std::int16_t>(static_cast<std::uint16_t>(value >> 32)),
            static_cast<std::uint8_t>(value >> 48), ((value >> 56) & 1) != 0};
}

WorksSummary plan_works(Team& team, Stadium& current, const Stadium& plan) {
    WorksSummary summary;
    std::int64_t total = 0;
    // `booked` goes to the club's accounts and `total` to the summary; the two part when no stand
    // changes and when a new stadium is built.
    std::int64_t booked = 0;
    const bool changes = has_changes(current, plan);
    if (changes) {
        current.put_at<records::U16>(0, plan.kind(), "plan_works");
        std::copy(plan.bytes.begin() + 100, plan.bytes.begin() + 108, current.bytes.begin() + 100);
        for (int s = 0; s < kStands; ++s) {
            if (current.works(s) != 0) continue;
            // The price has to be worked out before the setters below, because they overwrite the
            // stand it compares the plan with.
            const StandWorks w = stand_works(plan, current, s);
            current.set_places_a(s, plan.places_a(s));
            current.set_places_b(s, plan.places_b(s));
            current.set_places_c(s, plan.places_c(s));
            current.set_roofed(s, plan.roofed(s));
            current.set_form(s, plan.form(s));
            current.set_third_flag(s, plan.third_flag(s));
            current.set_wear(s, plan.wear(s));
            current.set_works(s, static_cast<std::uint8_t>(w.duration));
            total += std::int64_t{w.construction} + w.roof + w.fittings;
            summary.longest = std::max(summary.longest, w.duration);
            if (w.duration >= 1) summary.mask = static_cast<std::uint8_t>(summary.mask | 1u << s);
        }
        booked = total;
    } else {
        for (int s = 0; s < kStands; ++s) {
            if (current.works(s) != 0) continue;
            const StandWorks w = stand_works(plan, current, s);
            // The wear is stored as a full stage, since the points above it have just been
            // charged: a plan at 12 leaves 10.
            current.set_wear(s, static_cast<std::uint8_t>(5 * std::min(plan.wear(s) / 5, 6)));
            current.set_third_flag(s, plan.third_flag(s));
            booked += w.fittings;
            total += w.construction;
        }
    }
    summary.cost = static_cast<std::uint32_t>(static_cast<std::uint64_t>(total));
    current.recompute_capacity();
    if (changes && plan.kind() > 1) {
        // This includes stands that were already under works and were skipped above.
        for (int s = 0; s < kStands; ++s) current.set_works(s, kNewStadiumWorks);
        booked = new_stadium_price(plan.kind());
        summary.new_stadium = true;
    }
    add_stadium_costs(team, booked);
    add_investment(team, booked);
    return summary;
}

void speed_up_works(Team& team, Stadium& current, const WorksSummary& summary, std::int64_t surcharge) {
    const std::int32_t d = summary.longest;
    for (int s = 0; s < kStands; ++s) {
        // A longest duration of 12 becomes 12 - 2 = 10; below 5 the division gives 0 and nothing
        // is gained.
        if ((summary.mask >> s & 1u) != 0) current.set_works(s, static_cast<std::uint8_t>(d - d / 5));
    }
    add_stadium_costs(team, surcharge);
    add_investment(team, surcharge);
}

std::int64_t new_stadium_price(std::uint16_t kind) {
    constexpr std::array<std::int64_t, 3> kMillions = {1'000, 1'500, 2'000};
    // The subtraction is done in int, so kinds 0 and 1 become negative and clamp to the first
    // price.
    return kMillions[static_cast<std::size_t>(std::clamp<int>(kind - 2, 0, 2))] * 1'000'000;
}

std::int64_t stadium_value(const StadiumRules& rules, const Stadium& record) {
    const Stadium nothing{};
    std::int64_t stands = 0, roofs = 0, fittings = 0;
    for (int s = 0; s < kStands; ++s) {
        // The record plays the plan and the empty stadium the current state, which yields the cost
        // of building everything.
        const StandWorks w = stand_works(record, nothing, s);
        stands += w.construction;
        roofs += w.roof;
        fittings += w.fittings;
    }
    const std::uint16_t kind = record.kind();
    std::int64_t base = stands;
    if (kind > 1) {
        const bool priced = kind < 5 && kind < rules.prices.size() && rules.prices[kind].size() >= 8;
        // The table comes from the installation: a forged price wraps rather than overflows.
        base = priced ? static_cast<std::int64_t>(le::u64(rules.prices[kind].data()) * 1'000'000u) : 0;
    }
    // The lower bound applies before the equipment is added, so a negative building value cannot
    // eat into it.
    return finances::plus(equipment_value(record.equipment_level()) * 1'000, std::max<std::int64_t>(0, finances::plus(base, roofs - fittings)));
}

void lower_works_counters(World& world) {
    for (std::size_t n = 0; n < kTeamCount; ++n) {
        std::vector<std::uint8_t>* block = world.block(group_block_name(kStadiumAddress, n));
        // The groups are numbered without gaps as far as this loop is concerned: the first missing
        // block ends it.
        if (block == nullptr) break;
        for (std::size_t r = 0; r < kStadiumRecords && block->size() >= (r + 1) * Stadium::kSize; ++r) {
            const auto at = block->begin() + static_cast<std::ptrdiff_t>(r * Stadium::kSize);
            Stadium record;
            std::copy_n(at, Stadium::kSize, record.bytes.begin());
            if (!record.works_running()) continue;
            bool ended = false;
            for (int s = 0; s < kStands; ++s) {
                const std::uint8_t left = record.works(s);
                if (left == 0) continue;
                record.set_works(s, static_cast<std::uint8_t>(left - 1));
                if (left == 1) ended = true;
            }
            // The capacity counts the stands without works, so it changes only when works end.
            if (ended) record.recompute_capacity();
            // The work is done on a copy of the record, so the counters reach the block only
            // through this line.
            std::copy(record.bytes.begin(), record.bytes.end(), at);
            // Only the first record of a group is mirrored in the world's stadium table.
            if (ended && r == 0 && n < world.stadium_table.size()) world.stadium_table[n].capacity = record.capacity();
        }
    }
}

}  // namespace qz::stadium
