// The data side of the application framework: entities with typed components, typed resources
// with change ticks, typed message queues, per-entity observers and the deferred command queue.
// The schedules, states and the frame loop that run systems over a World live in app.hpp.
//
// Everything here is single-threaded: a World belongs to the thread that runs the App (the main
// thread). Background work goes through the task pool (tasks.hpp) and comes back by polling.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// An entity is a number that is never reused during the life of a World; 0 is "no entity".
struct Entity {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(Entity, Entity) = default;
    friend auto operator<=>(Entity, Entity) = default;
};

// Change ticks. The world's tick moves on every time a system (or observer) runs; a change is
// stamped with the tick of the run that made it, and "changed since I last ran" compares stamps.
using Tick = std::uint64_t;

class World;
class Commands;
class SystemContext;

// What a system keeps from one run to the next: when it last ran, how far it has read each message
// queue, and its own local values (timers, caches).
struct SystemState {
    Tick last_run = 0;  // 0: never ran, so everything counts as changed on the first run
    std::unordered_map<std::type_index, std::uint64_t> cursors;
    std::unordered_map<std::type_index, std::shared_ptr<void>> locals;
};

// A typed message queue, double-buffered: a message written in frame N can be read during frame N
// and frame N + 1 and is dropped when frame N + 2 begins (App::update swaps the buffers before
// anything else runs). Every reader has its own cursor, so a system that runs once per frame sees
// every message exactly once, in the order written; a reader that skips more than a frame misses
// what was dropped in between.
template <class M>
class Messages {
public:
    void write(M message) { current_.emplace_back(next_++, std::move(message)); }

    // Messages at or after `cursor`, oldest first; moves `cursor` past the newest.
    std::vector<M> read_from(std::uint64_t& cursor) const {
        std::vector<M> out;
        for (const auto* buffer : {&previous_, &current_})
            for (const auto& [seq, message] : *buffer)
                if (seq >= cursor) out.push_back(message);
        cursor = next_;
        return out;
    }

    // Every message still held, oldest first, without a cursor.
    std::vector<M> all() const {
        std::uint64_t cursor = 0;
        return read_from(cursor);
    }

    void update() {
        previous_ = std::move(current_);
        current_.clear();
    }

    bool empty() const { return previous_.empty() && current_.empty(); }

private:
    std::vector<std::pair<std::uint64_t, M>> previous_;
    std::vector<std::pair<std::uint64_t, M>> current_;
    std::uint64_t next_ = 0;
};

namespace detail {

struct ComponentStoreBase {
    virtual ~ComponentStoreBase() = default;
    virtual void erase(std::uint64_t id) = 0;
};

// Every component type gets a small number of its own on first use, the index of its store in
// a World. A std::type_index would do too, but its hash reads the type's whole mangled name,
// and a store is looked up on every insert and every get.
std::size_t next_component_slot();
template <class T>
std::size_t component_slot() {
    static const std::size_t slot = next_component_slot();
    return slot;
}

// One ordered map per component type: iteration follows spawn order, which keeps every "for each
// entity with T" deterministic.
template <class T>
struct ComponentStore final : ComponentStoreBase {
    // The map's nodes come from a pool of the store's own: trees of thousands of nodes are built
    // and dropped whole, and the general allocator would otherwise be asked once per component.
    std::pmr::unsynchronized_pool_resource pool;
    std::pmr::map<std::uint64_t, T> items{&pool};
    void erase(std::uint64_t id) override { items.erase(id); }
};

struct ResourceSlot {
    std::shared_ptr<void> value;
    Tick changed = 0;
};

struct Observer {
    std::type_index event;
    std::function<void(World&, const void*, Entity)> call;
};

}  // namespace detail

class World {
public:
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- entities and components ----
    Entity spawn();
    bool alive(Entity e) const { return entities_.contains(e.id); }
    // Removes the entity, its components, its observers and, first, all its descendants.
    // Despawning a dead entity does nothing.
    void despawn(Entity e);
    std::size_t entity_count() const { return entities_.size(); }

    // Inserting into a dead entity does nothing (it may have been despawned by an earlier command).
    template <class T>
    void insert(Entity e, T value) {
        if (!alive(e)) return;
        auto& items = store<T>().items;
        // Entities get rising ids and most components go in right after the spawn: they belong
        // at the end, where the hint finds their place without a walk down the tree.
        if (items.empty() || items.rbegin()->first < e.id) items.emplace_hint(items.end(), e.id, std::move(value));
        else items.insert_or_assign(e.id, std::move(value));
    }
    template <class T>
    T* get(Entity e) {
        auto* s = find_store<T>();
        if (!s) return nullptr;
        auto it = s->items.find(e.id);
        return it == s->items.end() ? nullptr : &it->second;
    }
    template <class T>
    const T* get(Entity e) const {
        return const_cast<World*>(this)->get<T>(e);
    }
    template <class T>
    bool has(Entity e) const {
        return get<T>(e) != nullptr;
    }
    template <class T>
    void remove(Entity e) {
        if (auto* s = find_store<T>()) s->items.erase(e.id);
    }
    // The entities that have a T, in spawn order (a snapshot: safe to change the world while
    // walking it).
    template <class T>
    std::vector<Entity> with() const {
        std::vector<Entity> out;
        if (auto* s = const_cast<World*>(this)->find_store<T>())
            for (const auto& [id, value] : s->items) out.push_back(Entity{id});
        return out;
    }
    // Calls f(entity, T&) for every entity that still has a T when its turn comes.
    template <class T, class F>
    void each(F&& f) {
        for (Entity e : with<T>())
            if (T* value = get<T>(e)) f(e, *value);
    }

    // ---- hierarchy: despawning an entity despawns its descendants too ----
    // Makes `child` a child of `parent` (moving it from an earlier parent). Does nothing when
    // either is dead or when it would make a cycle.
    void set_parent(Entity child, Entity parent);
    Entity parent(Entity child) const;                  // none when it has no parent
    std::vector<Entity> children(Entity parent) const;  // in the order they were attached

    // ---- resources (one value per type) ----
    template <class T>
    void insert_resource(T value) {
        auto& slot = resources_[std::type_index(typeid(T))];
        slot.value = std::make_shared<T>(std::move(value));
        slot.changed = tick_;
    }
    template <class T, class... Args>
    T& emplace_resource(Args&&... args) {
        auto& slot = resources_[std::type_index(typeid(T))];
        auto value = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *value;
        slot.value = std::move(value);
        slot.changed = tick_;
        return ref;
    }
    template <class T>
    const T* resource() const {
        auto it = resources_.find(std::type_index(typeid(T)));
        return it == resources_.end() ? nullptr : static_cast<const T*>(it->second.value.get());
    }
    // Write access; stamps the resource as changed now.
    template <class T>
    T* resource_mut() {
        return resource_mut_at<T>(tick_);
    }
    template <class T>
    bool has_resource() const {
        return resources_.contains(std::type_index(typeid(T)));
    }
    template <class T>
    void remove_resource() {
        resources_.erase(std::type_index(typeid(T)));
    }
    // True when the resource exists and was inserted or written after `since`.
    template <class T>
    bool resource_changed_since(Tick since) const {
        auto it = resources_.find(std::type_index(typeid(T)));
        return it != resources_.end() && it->second.changed > since;
    }

    // ---- messages ----
    template <class M>
    Messages<M>& add_message() {
        if (auto* existing = resource_mut<Messages<M>>()) return *existing;
        message_updaters_.push_back([](World& w) {
            if (auto* m = w.resource_mut<Messages<M>>()) m->update();
        });
        return emplace_resource<Messages<M>>();
    }
    // Writing a message type that was never added adds it.
    template <class M>
    void write_message(M message) {
        add_message<M>().write(std::move(message));
    }
    // Drops the messages of two frames ago; called by App::update at the start of every frame.
    void update_messages();

    // ---- observers: callbacks on one entity for one event type ----
    template <class E>
    void observe(Entity e, std::function<void(SystemContext&, const E&, Entity)> fn);
    // Runs, right away and in the order attached, every observer of `e` for E. Commands queued by
    // the observers wait for the next sync point.
    template <class E>
    void trigger(Entity e, const E& event) {
        auto it = observers_.find(e.id);
        if (it == observers_.end()) return;
        std::vector<detail::Observer> matching;
        for (const auto& o : it->second)
            if (o.event == std::type_index(typeid(E))) matching.push_back(o);
        for (const auto& o : matching)
            if (alive(e)) o.call(*this, &event, e);
    }

    // ---- deferred commands ----
    Commands commands();
    // The sync point: applies queued commands in the order queued, including those that applying
    // them queues.
    void apply_commands();
    bool commands_pending() const { return !queue_.empty(); }

    // ---- ticks ----
    Tick tick() const { return tick_; }
    // Starts a system run: returns the run's tick and moves the world's tick past it, so changes
    // made after this run are newer than it.
    Tick begin_run() { return tick_++; }

private:
    friend class Commands;
    friend class SystemContext;

    template <class T>
    detail::ComponentStore<T>* find_store() {
        const std::size_t slot = detail::component_slot<T>();
        return slot < stores_.size() ? static_cast<detail::ComponentStore<T>*>(stores_[slot].get()) : nullptr;
    }
    template <class T>
    detail::ComponentStore<T>& store() {
        const std::size_t slot = detail::component_slot<T>();
        if (slot >= stores_.size()) stores_.resize(slot + 1);
        if (!stores_[slot]) stores_[slot] = std::make_unique<detail::ComponentStore<T>>();
        return static_cast<detail::ComponentStore<T>&>(*stores_[slot]);
    }
    template <class T>
    T* resource_unmarked() {
        auto it = resources_.find(std::type_index(typeid(T)));
        if (it == resources_.end()) return nullptr;
        return static_cast<T*>(it->second.value.get());
    }
    template <class T>
    T* resource_mut_at(Tick stamp) {
        auto it = resources_.find(std::type_index(typeid(T)));
        if (it == resources_.end()) return nullptr;
        it->second.changed = stamp;
        return static_cast<T*>(it->second.value.get());
    }

    // What the world knows of a living entity besides its components: its place in the hierarchy.
    struct Links {
        std::uint64_t parent = 0;              // 0: none
        std::vector<std::uint64_t> children;  // in the order attached
    };

    Entity reserve() { return Entity{next_id_++}; }
    void spawn_reserved(Entity e) { entities_.try_emplace(e.id); }

    std::uint64_t next_id_ = 1;
    // One record per living entity, asked on every insert: a hash, not a tree, whose nodes come
    // from a pool, since trees of thousands of nodes are built and dropped whole.
    std::pmr::unsynchronized_pool_resource entity_pool_;
    std::pmr::unordered_map<std::uint64_t, Links> entities_{&entity_pool_};
    std::vector<std::unique_ptr<detail::ComponentStoreBase>> stores_;  // by component slot
    std::unordered_map<std::type_index, detail::ResourceSlot> resources_;
    std::vector<std::function<void(World&)>> message_updaters_;
    std::unordered_map<std::uint64_t, std::vector<detail::Observer>> observers_;
    std::vector<std::function<void(World&)>> queue_;
    Tick tick_ = 1;
};

// Queues changes to the world for the next sync point. Spawned entities get their id at once, so
// further commands can name them before they exist.
class EntityCommands {
public:
    EntityCommands(World& world, Entity e) : world_(&world), entity_(e) {}
    Entity id() const { return entity_; }

    template <class T>
    EntityCommands& insert(T value) {
        Entity e = entity_;
        push([e, v = std::move(value)](World& w) mutable { w.insert<T>(e, std::move(v)); });
        return *this;
    }
    template <class T>
    EntityCommands& remove() {
        Entity e = entity_;
        push([e](World& w) { w.remove<T>(e); });
        return *this;
    }
    EntityCommands& set_parent(Entity parent);
    EntityCommands& despawn();
    template <class E>
    EntityCommands& observe(std::function<void(SystemContext&, const E&, Entity)> fn) {
        Entity e = entity_;
        push([e, f = std::move(fn)](World& w) mutable { w.observe<E>(e, std::move(f)); });
        return *this;
    }

private:
    void push(std::function<void(World&)> command);
    World* world_;
    Entity entity_;
};

class Commands {
public:
    explicit Commands(World& world) : world_(&world) {}

    EntityCommands spawn();
    EntityCommands entity(Entity e) { return EntityCommands(*world_, e); }
    void despawn(Entity e) { entity(e).despawn(); }

    template <class T>
    void insert_resource(T value) {
        add([v = std::move(value)](World& w) mutable { w.insert_resource<T>(std::move(v)); });
    }
    template <class T>
    void remove_resource() {
        add([](World& w) { w.remove_resource<T>(); });
    }
    template <class E>
    void trigger(Entity e, E event) {
        add([e, ev = std::move(event)](World& w) { w.trigger<E>(e, ev); });
    }
    void add(std::function<void(World&)> command) { world_->queue_.push_back(std::move(command)); }

private:
    World* world_;
};

inline Commands World::commands() { return Commands(*this); }

// What a system, run condition or observer works with: the world, its own remembered state and
// the tick of this run.
class SystemContext {
public:
    SystemContext(World& world, SystemState& state, Tick this_run)
        : world_(&world), state_(&state), this_run_(this_run) {}

    World& world() { return *world_; }
    Commands commands() { return world_->commands(); }

    template <class T>
    const T* res() const {
        return world_->resource<T>();
    }
    // Write access; the resource counts as changed for every other system from now on.
    template <class T>
    T* res_mut() {
        return world_->resource_mut_at<T>(this_run_);
    }
    // Write access that does not count as a change, for a system that can tell by itself whether
    // it changed the resource; it then says so with `set_changed`. Readers that redraw on a
    // change are spared a redraw every frame.
    template <class T>
    T* res_mut_unmarked() {
        return world_->resource_unmarked<T>();
    }
    template <class T>
    void set_changed() {
        (void)world_->resource_mut_at<T>(this_run_);
    }
    // The resource exists and was inserted or written since this system last ran (always true on
    // the first run when the resource exists). A system's own writes do not count for itself.
    template <class T>
    bool changed() const {
        return world_->resource_changed_since<T>(state_->last_run);
    }

    // Messages of type M that this system has not read yet, oldest first.
    template <class M>
    std::vector<M> read() {
        auto& cursor = state_->cursors[std::type_index(typeid(M))];
        auto* queue = world_->resource<Messages<M>>();
        if (!queue) return {};
        return queue->read_from(cursor);
    }
    template <class M>
    void write(M message) {
        world_->add_message<M>();
        res_mut<Messages<M>>()->write(std::move(message));
    }

    // A value of this system's own that lives from run to run (default-constructed at first use).
    template <class T>
    T& local() {
        auto& slot = state_->locals[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    Tick this_run() const { return this_run_; }
    Tick last_run() const { return state_->last_run; }

    // Defined in app.hpp (they name App types): the state machine and the exit request.
    template <class S>
    const S* state() const;
    template <class S>
    void set_next_state(S value);
    void exit(std::uint8_t code = 0);

private:
    World* world_;
    SystemState* state_;
    Tick this_run_;
};

template <class E>
void World::observe(Entity e, std::function<void(SystemContext&, const E&, Entity)> fn) {
    if (!alive(e)) return;
    auto state = std::make_shared<SystemState>();
    observers_[e.id].push_back(detail::Observer{
        std::type_index(typeid(E)),
        [state, f = std::move(fn)](World& w, const void* event, Entity target) {
            SystemContext cx(w, *state, w.begin_run());
            f(cx, *static_cast<const E*>(event), target);
            state->last_run = cx.this_run();
        }});
}

}  // namespace engine
