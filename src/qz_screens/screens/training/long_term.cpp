#include "qz_screens/screens/training/long_term.hpp"

#include <algorithm>

#include "qz_files/fatal.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::training::long_term {
namespace {

// The running game's entry of the week, or none (see the header).
WeekPlan* plan_week(SharedState& state, std::uint64_t week) {
    HumanManager* human = screen::current_human(state);
    if (human == nullptr || week >= human->week_plans.size()) return nullptr;
    return &human->week_plans[static_cast<std::size_t>(week)];
}

// Writes the entry into the Manager record in the stored form, with the mark the record holds.
void mirror_plan_week(SharedState& state, std::uint64_t week, const WeekPlan& plan) {
    Manager* manager = screen::current_manager(state);
    if (manager == nullptr) return;
    const int w = static_cast<int>(std::min<std::uint64_t>(week, kWeekPlanEntries - 1));
    Manager::WeekPlan stored;
    stored.flag = plan.done;
    stored.values = {manager->week_plan(w).values[0], static_cast<std::uint8_t>(plan.first_average),
                     static_cast<std::uint8_t>(plan.second_average)};
    stored.first = static_cast<std::int16_t>(plan.template_number);
    stored.second = static_cast<std::int16_t>(plan.player);
    stored.name = plan.first_text;
    stored.text = plan.second_text;
    manager->set_week_plan(w, stored);
}

template <typename Change> void change_plan_week(SharedState& state, std::uint64_t week, Change&& change) {
    WeekPlan* plan = plan_week(state, week);
    if (plan == nullptr) return;
    change(*plan);
    mirror_plan_week(state, week, *plan);
}

}  // namespace

void patch_dialog(rch::DialogMap&, std::span<const std::uint16_t>) { not_built("training::long_term::patch_dialog"); }

void replace_plan_entry(SharedState& state, std::uint64_t week, const WeekPlan& entry) {
    change_plan_week(state, week, [&](WeekPlan& plan) { plan = entry; });
}

void edit_plan_entry(SharedState& state, std::uint64_t week, std::uint64_t program_index) {
    change_plan_week(state, week, [&](WeekPlan& plan) { plan.template_number = program_index + 1; });
}

void set_plan_program(SharedState& state, std::uint64_t week, std::uint64_t program_index) {
    edit_plan_entry(state, week, program_index);
}

void set_plan_player(SharedState& state, std::uint64_t week, std::uint16_t player) {
    change_plan_week(state, week, [&](WeekPlan& plan) { plan.player = player; });
}

void edit_plan_entry_from_answer(SharedState& state, std::uint64_t week, std::uint64_t value) {
    set_plan_player(state, week, value < 0x10000 ? static_cast<std::uint16_t>(value) : std::uint16_t{0});
}

void reset_plan_entry(SharedState& state, std::uint64_t week) {
    change_plan_week(state, week, [](WeekPlan& plan) { plan.template_number = 0; });
}

}  // namespace qz::screens::training::long_term
