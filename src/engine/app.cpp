/*
 * Drives the frame: messages and the clock move first, then the schedules run in a fixed order
 * around the state transitions. Schedules and state steps both go through SystemNode::run, which
 * checks conditions, calls the system and applies its deferred commands. The update() without an
 * argument only measures time and hands it to update(double).
 */
#include "engine/app.hpp"

#include <chrono>

namespace engine {

// Stops at the first condition that fails. Later ones are not evaluated and keep their old
// last_run, so a change they watch for is still new to them next time.
bool SystemNode::conditions_hold(World& world) {
    for (auto& c : conditions_) {
        SystemContext cx(world, c.state, world.begin_run());
        const bool holds = c.fn(cx);
        c.state.last_run = cx.this_run();
        if (!holds) return false;
    }
    return true;
}

void SystemNode::run(World& world) {
    // A skipped system keeps its last_run, so changes made meanwhile still count as new when it
    // next runs.
    if (!conditions_hold(world)) return;
    if (fn_) {
        SystemContext cx(world, state_, world.begin_run());
        fn_(cx);
        state_.last_run = cx.this_run();
        world.apply_commands();
    }
    for (auto& member : members_) member.run(world);
}

App::App() {
    world_.insert_resource(Time{});
    world_.add_message<AppExit>();
}

App& App::add_systems(Schedule schedule, SystemNode node) {
    schedules_[static_cast<int>(schedule)].push_back(std::move(node));
    return *this;
}

void App::run_schedule(Schedule schedule) {
    auto it = schedules_.find(static_cast<int>(schedule));
    if (it != schedules_.end())
        for (auto& node : it->second) node.run(world_);
    // Runs even for a schedule without systems, so commands still pending do not wait for a later
    // one.
    world_.apply_commands();
}

void App::update() {
    using clock = std::chrono::steady_clock;
    const double now = std::chrono::duration<double>(clock::now().time_since_epoch()).count();
    double delta = 0.0;
    if (clock_start_) delta = now - clock_last_;
    else clock_start_ = now;
    clock_last_ = now;
    update(delta);
}

void App::update(double delta_seconds) {
    world_.update_messages();
    if (auto* time = world_.resource_mut<Time>()) {
        // The first frame ignores the given time: update(0.5) as the first call leaves delta and
        // elapsed at 0.
        time->delta = started_ ? delta_seconds : 0.0;
        time->elapsed += time->delta;
    }
    if (!started_) {
        started_ = true;
        run_schedule(Schedule::Startup);
        for (auto& [type, m] : machines_) {
            m->enter_initial(world_);
            world_.apply_commands();
        }
    }
    run_schedule(Schedule::PreUpdate);
    for (auto& [type, m] : machines_) {
        m->transition(world_);
        world_.apply_commands();
    }
    run_schedule(Schedule::Update);
    run_schedule(Schedule::PostUpdate);
    run_schedule(Schedule::Last);
}

// Codes 0, 3, 5 in the queue give 3.
std::optional<AppExit> App::exit_requested() const {
    const auto* queue = world_.resource<Messages<AppExit>>();
    if (!queue || queue->empty()) return std::nullopt;
    AppExit result{};
    for (const auto& e : queue->all())
        if (e.code != 0) return e;
    return result;
}

int App::run() {
    if (runner_) return runner_(*this);
    for (;;) {
        update();
        if (auto e = exit_requested()) return e->code;
    }
}

}  // namespace engine
