// The application framework: plugins, schedules of systems with run conditions, a state machine
// with enter and exit steps, the frame loop and the exit request. The data the systems work on
// (entities, components, resources, messages, observers, commands) is in world.hpp.
//
// How a plugin plugs in
// ---------------------
// A plugin is a function `void plugin(engine::App& app)`, added with `app.add_plugins(plugin)`.
// It adds what it needs:
//   app.insert_resource(Pace{...});                       // a resource (one value per type)
//   app.add_message<KeyInput>();                          // a message queue
//   app.add_systems(engine::Schedule::Startup, load_fonts);
//   app.add_systems(engine::Schedule::Update,
//                   engine::group({handle_keys, track_pointer, tick_host})
//                       .run_if(engine::resource_exists<ScreenHost>())
//                       .run_if(in_dialog));
//   app.add_on_enter(Screen::intro(), start_intro);        // state enter and exit steps
// A system is any callable `void(engine::SystemContext&)`; a run condition is any callable
// `bool(engine::SystemContext&)`. Both keep their own SystemState (last run, message cursors,
// locals), so "changed since this system last ran" and "messages not yet read" are per system.
// A platform plugin (window, input, renderer) pumps its events into messages in PreUpdate, draws
// in PostUpdate, and replaces the frame loop with `app.set_runner(...)`, calling `app.update()`
// once per frame and `app.exit_requested()` after it.
//
// One frame (App::update)
// -----------------------
//  1. message queues drop what was written two frames ago; `Time` moves on;
//  2. first frame only: Startup, then the enter steps of every state's initial value;
//  3. PreUpdate;
//  4. state transitions, one per state type (in the order the states were added): the exit steps
//     of the old value, removal of the entities bound to it (StateScoped), then the enter steps of
//     the new value. A value requested again is left and entered again;
//  5. Update;  6. PostUpdate;  7. Last.
// Inside a schedule the systems run in the order they were added, never concurrently; a group's
// conditions are checked once, before its first member. The sync point for deferred commands is
// the end of every system (and of every enter or exit step): what a system queues is applied
// before the next system runs, never while it runs.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/world.hpp"

namespace engine {

enum class Schedule { Startup, PreUpdate, Update, PostUpdate, Last };

using SystemFn = std::function<void(SystemContext&)>;
using ConditionFn = std::function<bool(SystemContext&)>;

// The exit request: a message. Code 0 is a normal exit; run() returns the first non-zero code of
// the frame's requests, else 0.
struct AppExit {
    std::uint8_t code = 0;
};

// Frame clock, updated at the start of every frame. `delta` is 0 in the first frame.
struct Time {
    double delta = 0.0;    // seconds since the previous frame
    double elapsed = 0.0;  // seconds since the first frame
    float delta_f32() const { return static_cast<float>(delta); }
};

// The current value of a state type S, and the slot for the value to move to.
template <class S>
struct State {
    S current;
};
template <class S>
struct NextState {
    std::optional<S> pending;
    void set(S value) { pending = std::move(value); }
};

// Component: the entity (and its descendants) is despawned when the state S leaves `value`.
template <class S>
struct StateScoped {
    S value;
};

struct Condition {
    ConditionFn fn;
    SystemState state;
};

// A system, or a group of nodes run one after another; either with run conditions.
class SystemNode {
public:
    SystemNode(void (*fn)(SystemContext&)) : fn_(fn) {}  // NOLINT: plain functions convert
    template <class F>
        requires(std::invocable<F&, SystemContext&> && !std::same_as<std::decay_t<F>, SystemNode>)
    SystemNode(F fn) : fn_(std::move(fn)) {}  // NOLINT: so do lambdas
    static SystemNode make_group(std::vector<SystemNode> members) {
        SystemNode node;
        node.members_ = std::move(members);
        return node;
    }

    SystemNode&& run_if(ConditionFn condition) && {
        conditions_.push_back(Condition{std::move(condition), {}});
        return std::move(*this);
    }
    SystemNode& run_if(ConditionFn condition) & {
        conditions_.push_back(Condition{std::move(condition), {}});
        return *this;
    }
    SystemNode&& named(std::string name) && {
        name_ = std::move(name);
        return std::move(*this);
    }
    const std::string& name() const { return name_; }

    // Runs the node on the world (conditions, then the system or the members in order), applying
    // deferred commands after every system.
    void run(World& world);

private:
    SystemNode() = default;
    bool conditions_hold(World& world);

    std::string name_;
    SystemFn fn_;
    std::vector<SystemNode> members_;
    std::vector<Condition> conditions_;
    SystemState state_;
};

// Members run strictly in the given order; conditions added to the group gate all of them.
inline SystemNode group(std::vector<SystemNode> members) { return SystemNode::make_group(std::move(members)); }

// ---- run conditions ----
template <class T>
ConditionFn resource_exists() {
    return [](SystemContext& cx) { return cx.res<T>() != nullptr; };
}
// The resource was inserted or written since this condition was last checked.
template <class T>
ConditionFn resource_changed() {
    return [](SystemContext& cx) { return cx.changed<T>(); };
}
template <class S>
ConditionFn in_state(S value) {
    return [v = std::move(value)](SystemContext& cx) {
        const auto* s = cx.res<State<S>>();
        return s && s->current == v;
    };
}
inline ConditionFn not_(ConditionFn condition) {
    return [c = std::move(condition)](SystemContext& cx) { return !c(cx); };
}

namespace detail {

struct StateMachineBase {
    virtual ~StateMachineBase() = default;
    virtual void enter_initial(World& world) = 0;
    virtual void transition(World& world) = 0;
};

template <class S>
struct StateMachine final : StateMachineBase {
    std::vector<std::pair<S, SystemNode>> on_enter;
    std::vector<std::pair<S, SystemNode>> on_exit;

    void run_steps(World& world, std::vector<std::pair<S, SystemNode>>& steps, const S& value) {
        for (auto& [key, node] : steps)
            if (key == value) node.run(world);
    }
    void enter_initial(World& world) override {
        const S value = world.resource<State<S>>()->current;
        run_steps(world, on_enter, value);
    }
    void transition(World& world) override {
        auto* next = world.resource_mut<NextState<S>>();
        if (!next || !next->pending) return;
        S to = std::move(*next->pending);
        next->pending.reset();
        const S from = world.resource<State<S>>()->current;
        run_steps(world, on_exit, from);
        for (Entity e : world.with<StateScoped<S>>())
            if (const auto* bound = world.get<StateScoped<S>>(e); bound && bound->value == from) world.despawn(e);
        world.apply_commands();
        world.resource_mut<State<S>>()->current = to;
        run_steps(world, on_enter, to);
    }
};

}  // namespace detail

using Plugin = std::function<void(class App&)>;

class App {
public:
    App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    World& world() { return world_; }

    App& add_plugins(const Plugin& plugin) {
        plugin(*this);
        return *this;
    }
    App& add_systems(Schedule schedule, SystemNode node);
    // Several systems at once, run in the given order.
    App& add_systems(Schedule schedule, std::initializer_list<SystemNode> nodes) {
        return add_systems(schedule, group(std::vector<SystemNode>(nodes)));
    }

    template <class T>
    App& insert_resource(T value) {
        world_.insert_resource<T>(std::move(value));
        return *this;
    }
    template <class T>
    App& init_resource() {
        if (!world_.has_resource<T>()) world_.insert_resource<T>(T{});
        return *this;
    }
    template <class M>
    App& add_message() {
        world_.add_message<M>();
        return *this;
    }

    // Adds the state type S with its first value; its enter steps for that value run in the first
    // frame, after Startup. Adding S again does nothing.
    template <class S>
    App& init_state(S initial) {
        if (find_machine<S>()) return *this;
        world_.insert_resource(State<S>{std::move(initial)});
        world_.insert_resource(NextState<S>{});
        machines_.emplace_back(std::type_index(typeid(S)), std::make_unique<detail::StateMachine<S>>());
        return *this;
    }
    template <class S>
    App& add_on_enter(S value, SystemNode node) {
        machine<S>().on_enter.emplace_back(std::move(value), std::move(node));
        return *this;
    }
    template <class S>
    App& add_on_exit(S value, SystemNode node) {
        machine<S>().on_exit.emplace_back(std::move(value), std::move(node));
        return *this;
    }

    // One frame; the clock is read from the steady clock.
    void update();
    // One frame with a given frame time in seconds (tests, fixed steps).
    void update(double delta_seconds);

    // The exit requested by the messages still held: the first non-zero code, else 0; none when
    // no exit was requested.
    std::optional<AppExit> exit_requested() const;

    // The frame loop: the runner if one is set, else update() until an exit is requested.
    // Returns the exit code.
    int run();
    App& set_runner(std::function<int(App&)> runner) {
        runner_ = std::move(runner);
        return *this;
    }

private:
    template <class S>
    detail::StateMachine<S>* find_machine() {
        for (auto& [type, m] : machines_)
            if (type == std::type_index(typeid(S))) return static_cast<detail::StateMachine<S>*>(m.get());
        return nullptr;
    }
    template <class S>
    detail::StateMachine<S>& machine() {
        auto* m = find_machine<S>();
        if (!m) throw std::logic_error("state type used before init_state");
        return *m;
    }
    void run_schedule(Schedule schedule);

    World world_;
    std::unordered_map<int, std::vector<SystemNode>> schedules_;
    std::vector<std::pair<std::type_index, std::unique_ptr<detail::StateMachineBase>>> machines_;
    std::function<int(App&)> runner_;
    bool started_ = false;
    std::optional<double> clock_start_;
    double clock_last_ = 0.0;
};

// ---- SystemContext members that name App types ----
template <class S>
const S* SystemContext::state() const {
    const auto* s = world_->resource<State<S>>();
    return s ? &s->current : nullptr;
}
template <class S>
void SystemContext::set_next_state(S value) {
    if (auto* next = res_mut<NextState<S>>()) next->set(std::move(value));
}
inline void SystemContext::exit(std::uint8_t code) { write(AppExit{code}); }

}  // namespace engine
