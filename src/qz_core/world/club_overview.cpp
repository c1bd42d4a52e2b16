/*
 * Keeps each managed club's overview in step with the passing days and with changes to its squad.
 * An overview is built with a first pair of averages in its history; the daily step then ages the
 * line-up inputs and appends a new pair, and the week step closes one plan entry and opens the
 * next. With a world at hand, the plan entries also go into the Manager records. Line-up,
 * designations and duty lists refer to players by row number, so the insert and remove functions
 * renumber those references together with the tables. The squad lookups translate between squad
 * places and overview rows, which can differ.
 */
#include "qz_core/world/club_overview.hpp"

#include <algorithm>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/orders.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_core/world/stored_week_plans.hpp"

namespace qz {
namespace {

// Shifts 0..98 to 1..99 and holds everything from 99 up at 100, so a non-negative average never
// yields 0.
constexpr std::uint32_t average_result(std::int64_t average) {
    return average >= 99 ? 100u : static_cast<std::uint32_t>(average + 1);
}

// The daily gain of the first partial value by the owner's level.
constexpr std::int32_t daily_gain(std::uint64_t level) {
    // Gains shrink as the level rises; levels above 4 share the last entry, which also keeps the
    // index inside the array.
    constexpr std::array<std::int32_t, 5> gains{89, 85, 81, 70, 64};
    return gains[std::min<std::uint64_t>(level, 4)];
}

// The first character (one UTF-8 sequence) of a text.
std::string first_character(const std::string& text) {
    if (text.empty()) return {};
    std::size_t n = 1;
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte tells the length of the sequence: 0xC3 starts two bytes, 0xE2 three, 0xF0
    // four. Cutting after one byte would leave broken UTF-8 in the plan text.
    if (lead >= 0xF0) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
    // A text that ends in the middle of a sequence gives just the bytes it has.
    return text.substr(0, std::min(n, text.size()));
}

// Hands every line-up place, substitute and designation of this club to f as an optional slot that
// f may change or empty. Duty lists hold plain numbers and are not visited, so callers renumber
// them separately.
template <class F> void for_each_slot_reference(ClubOverview& o, std::uint64_t country, std::uint64_t club, F&& f) {
    for (auto& place : o.lineup.places) f(place);
    for (auto& sub : o.lineup.substitutes) f(sub);
    for (auto& d : o.designations) {
        // A designation may name a player of another club; its slot then counts rows of that
        // club's tables and must not move with this one's.
        if (!d || d->country != country || d->club != club) continue;
        // The designation stores a bare slot, so f works on an optional copy. The result is
        // written back, or the whole designation is dropped when f emptied it.
        std::optional<std::uint64_t> slot = d->slot;
        f(slot);
        if (slot) d->slot = *slot;
        else d.reset();
    }
}

}  // namespace

std::pair<std::uint32_t, std::uint32_t> lineup_averages(const Lineup& lineup, std::span<const LineupPlayer> rows) {
    std::int64_t sum_a = 0;
    std::int64_t sum_b = 0;
    std::int64_t k = 0;
    auto add = [&](const std::optional<std::uint64_t>& slot) {
        if (!slot) return;
        ++k;
        if (*slot < rows.size()) {
            const LineupPlayer& row = rows[*slot];
            std::int64_t partial = 0;
            for (auto v : row.partial_values) partial += v;
            // Each player's value is cut to whole hundreds before summing, and the average is cut
            // again: 1999 and 2050 count 19 and 20, the average of 39 / 2 is 19, and the result is
            // 20.
            sum_a += row.first_value / 100;
            sum_b += std::clamp<std::int64_t>(partial, 0, 10000) / 100;
        } else {
            sum_a += 50;
            sum_b += 50;
        }
    };
    for (const auto& slot : lineup.places) add(slot);
    for (const auto& slot : lineup.substitutes) add(slot);
    // Also keeps the divisions below from dividing by zero.
    if (k == 0) return {50, 50};
    return {average_result(sum_a / k), average_result(sum_b / k)};
}

void daily_club_step(GameState& game) {
    for (auto& [key, overview] : game.club_overviews) {
        std::uint64_t level = 2;  // an overview that no human owns
        for (const auto& human : game.humans) {
            if (human.has_club != 0 && human.country == key.first && human.club == key.second) {
                level = human.level;
                break;
            }
        }
        // The draw sits inside this condition, so an overview that has reached its target uses no
        // random number. Moving it out would shift the sequence for all later draws.
        if (game.day < 42 && overview.growth < overview.growth_target) {
            const std::int64_t r = game.rng.below(5);
            // The division comes before the factor 5, so growth moves in multiples of 5: with a
            // target of 1000, r = 0 adds 10 and r = 4 adds 50. The target is tested only
            // beforehand, so the last step may pass it.
            overview.growth += ((r + 1) * overview.growth_target / 500) * 5;
        }
        const std::int32_t gain = daily_gain(level);
        for (auto& row : overview.squad_values) {
            row.first_value = row.first_value <= 50 ? 0 : row.first_value - 50;
            row.partial_values[0] = std::min(row.partial_values[0] + gain, 10000);
            // The third partial value counts for one more day as the second and then disappears;
            // the copy has to precede the reset.
            row.partial_values[1] = row.partial_values[2];
            row.partial_values[2] = 0;
        }
        // Comes after the ageing loop, so the recorded pair reflects today's changed values.
        overview.history.push_back(lineup_averages(overview.lineup, overview.squad_values));
    }
}

namespace {

// The week step of every human; with a world, each entry it changes is written into the human's
// Manager record as well.
void step_week_plans(GameState& game, const TeamAverages& averages, World* world) {
    // The day's week is also the index of the plan entry to open: on day 14 entry 1 is closed and
    // entry 2 is opened.
    const std::uint64_t week = game.day / 7;
    for (std::size_t n = 0; n < game.humans.size(); ++n) {
        HumanManager& human = game.humans[n];
        if (human.has_club == 0) continue;
        Manager* manager = nullptr;
        if (world != nullptr) {
            // The index among the humans is not the index among the managers, hence the lookup.
            // Without a matching record the plan still advances in the running game and is merely
            // not stored.
            const auto slot = lookups::human_slot(*world, n);
            if (slot && *slot < world->managers.size()) manager = &world->managers[*slot];
        }
        auto it = game.club_overviews.find(ClubKey{human.country, human.club});
        if (it == game.club_overviews.end()) continue;
        ClubOverview& overview = it->second;
        // Template numbers count from 1; 0 or a number past the list means no template.
        auto template_of = [&](std::uint64_t t) -> const PlanTemplate* {
            if (t < 1 || t > human.plan_templates.size()) return nullptr;
            return &human.plan_templates[t - 1];
        };

        // The day test must come first: in week 0 the unsigned week - 1 would wrap around. The
        // done flag lets an entry be closed only once, so its texts stay as they were on closing.
        if (game.day > 6 && week - 1 < human.week_plans.size() && !human.week_plans[week - 1].done) {
            WeekPlan& last = human.week_plans[week - 1];
            last.done = true;
            if (const PlanTemplate* t = template_of(last.template_number)) last.first_text = t->name;
            if (last.player != 0) {
                // Notes and squad are parallel but may differ in length, so the index is held
                // within both.
                for (std::size_t i = 0; i < overview.squad_notes.size() && i < overview.squad.size(); ++i) {
                    if (overview.squad_notes[i].player != last.player) continue;
                    const SquadEntry& e = overview.squad[i];
                    // A player with name "Berg" and other name "Anna" becomes "Berg, A."; without
                    // another name the name stands alone.
                    last.second_text =
                        e.other_name.empty() ? e.name : e.name + ", " + first_character(e.other_name) + ".";
                    break;
                }
            }
            if (manager != nullptr) store_week_plan(*manager, static_cast<std::size_t>(week - 1), last);
        }
        if (week < human.week_plans.size()) {
            WeekPlan& plan = human.week_plans[week];
            if (const PlanTemplate* t = template_of(plan.template_number)) {
                overview.training_week[0] = t->settings;
            } else {
                // Without a template all 21 cells get 11, the same filling a new overview starts
                // with, so last week's settings do not linger.
                overview.training_week[0].fill(11);
            }
            const auto [a, b] = averages(overview);
            plan.first_average = a;
            plan.second_average = b;
            if (manager != nullptr) store_week_plan(*manager, static_cast<std::size_t>(week), plan);
        }
    }
}

}  // namespace

void apply_week_plans(GameState& game, const TeamAverages& averages) { step_week_plans(game, averages, nullptr); }

void apply_week_plans(GameState& game, const TeamAverages& averages, World& world) {
    step_week_plans(game, averages, &world);
}

// Counterpart of store_week_plan. The stored numbers are signed words and are read back as
// unsigned: 40000 is held as -25536 and returns as 40000. The first of the three stored values has
// no field in the running plan.
WeekPlan week_plan_from_stored(const Manager::WeekPlan& stored) {
    WeekPlan plan;
    plan.first_text = stored.name;
    plan.second_text = stored.text;
    plan.template_number = static_cast<std::uint16_t>(stored.first);
    plan.player = static_cast<std::uint16_t>(stored.second);
    plan.done = stored.flag;
    plan.first_average = stored.values[1];
    plan.second_average = stored.values[2];
    return plan;
}

void store_week_plan(Manager& manager, std::size_t week, const WeekPlan& plan) {
    // A week past the last entry is written to the last entry.
    const int w = static_cast<int>(std::min<std::size_t>(week, kWeekPlanEntries - 1));
    Manager::WeekPlan stored;
    stored.flag = plan.done;
    // The running plan does not carry the first value, so it is taken from the record before the
    // whole entry is overwritten.
    stored.values = {manager.week_plan(w).values[0], static_cast<std::uint8_t>(plan.first_average),
                     static_cast<std::uint8_t>(plan.second_average)};
    stored.first = static_cast<std::int16_t>(plan.template_number);
    stored.second = static_cast<std::int16_t>(plan.player);
    stored.name = plan.first_text;
    stored.text = plan.second_text;
    manager.set_week_plan(w, stored);
}

namespace season {

ClubOverview assemble_club_overview(std::vector<SquadEntry> squad, const Lineup& lineup,
                                    std::vector<LineupPlayer> rows, std::int64_t growth_target) {
    ClubOverview o;
    o.lineup = lineup;
    o.squad = std::move(squad);
    o.squad_values = std::move(rows);
    // Needs the line-up and the rows already in place, since the averages are computed from both.
    o.history.push_back(lineup_averages(o.lineup, o.squad_values));
    training::IndividualPlan empty;
    empty.focus = training::kNoFocus;
    o.plan_slots.assign(40, empty);
    o.growth_target = growth_target;
    for (auto& block : o.training_week) block.fill(11);
    return o;
}

void remove_squad_slot(ClubOverview& o, std::uint64_t country, std::uint64_t club, std::uint64_t slot) {
    // Removing slot 5 empties a reference to 5, turns 8 into 7 and leaves 3 alone.
    for_each_slot_reference(o, country, club, [slot](std::optional<std::uint64_t>& ref) {
        if (!ref) return;
        if (*ref == slot) ref.reset();
        else if (*ref > slot) --*ref;
    });
    for (auto& list : o.duty_lists) {
        // Erasing has to precede the shift; otherwise the player from slot + 1 would already carry
        // the removed number and be erased too.
        std::erase(list, slot);
        for (auto& entry : list) {
            if (entry > slot) --entry;
        }
    }
    auto erase_row = [slot](auto& table) {
        // Each table checks its own length, because notes and contracts start out empty in a new
        // overview.
        if (slot < table.size()) table.erase(table.begin() + static_cast<std::ptrdiff_t>(slot));
    };
    erase_row(o.squad);
    erase_row(o.squad_values);
    erase_row(o.squad_notes);
    erase_row(o.squad_contracts);
}

void insert_squad_slot(ClubOverview& o, std::uint64_t country, std::uint64_t club, std::uint64_t slot,
                       SquadEntry entry, LineupPlayer values, SquadNote note, PlayerContractView contract) {
    // The row now at the slot moves up as well: inserting at 5 turns 5 into 6 and leaves 4.
    for_each_slot_reference(o, country, club, [slot](std::optional<std::uint64_t>& ref) {
        if (ref && *ref >= slot) ++*ref;
    });
    for (auto& list : o.duty_lists) {
        for (auto& e : list) {
            if (e >= slot) ++e;
        }
    }
    auto insert_row = [slot](auto& table, auto row) {
        const auto at = std::min<std::uint64_t>(slot, table.size());
        table.insert(table.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
    };
    insert_row(o.squad, std::move(entry));
    insert_row(o.squad_values, values);
    insert_row(o.squad_notes, note);
    insert_row(o.squad_contracts, std::move(contract));
}

std::optional<std::size_t> overview_row(const ClubOverview& o, std::span<const std::uint16_t> squad,
                                        std::size_t place) {
    if (place >= squad.size() || squad[place] == 0) return std::nullopt;
    // A row counts only if it exists in both tables, so the result can index either.
    const auto rows = std::min(o.squad_notes.size(), o.squad.size());
    for (std::size_t k = 0; k < rows; ++k) {
        if (o.squad_notes[k].player == squad[place]) return k;
    }
    return std::nullopt;
}

std::size_t overview_insert_row(const ClubOverview& o, std::span<const std::uint16_t> squad, std::size_t place) {
    // Walks down from place - 1 to 0; testing before decrementing keeps the unsigned counter from
    // wrapping. If place 2 has no row and place 1 sits in row 1, a player entering at place 3 gets
    // row 2.
    for (std::size_t p = std::min(place, squad.size()); p-- > 0;) {
        if (const auto row = overview_row(o, squad, p)) return *row + 1;
    }
    return 0;
}

std::int32_t club_rating(std::span<const SquadEntry> squad) {
    struct Group {
        int from, to;
        std::size_t take;
    };
    constexpr std::array<Group, 4> groups{{{1, 1, 2}, {2, 5, 6}, {6, 9, 5}, {10, 10, 3}}};
    std::int64_t sum = 0;
    std::int64_t taken = 0;
    for (const Group& g : groups) {
        std::vector<std::int32_t> values;
        for (const auto& e : squad) {
            if (e.position_class >= g.from && e.position_class <= g.to) values.push_back(10 * e.strength);
        }
        orders::sort_values_descending(values);
        // A group with too few players adds fewer values, and the divisor counts only those taken:
        // two goalkeepers of strength 8 and 7 alone give (80 + 70) * 10 / 2 = 750.
        const std::size_t n = std::min(g.take, values.size());
        for (std::size_t i = 0; i < n; ++i) sum += values[i];
        taken += static_cast<std::int64_t>(n);
    }
    return taken == 0 ? 0 : static_cast<std::int32_t>(sum * 10 / taken);
}

}  // namespace season
}  // namespace qz
