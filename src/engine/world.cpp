#include "engine/world.hpp"

#include <algorithm>
#include <atomic>
#include <vector>

namespace engine {

namespace detail {

std::size_t next_component_slot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

}  // namespace detail

Entity World::spawn() {
    Entity e = reserve();
    spawn_reserved(e);
    return e;
}

void World::despawn(Entity e) {
    auto it = entities_.find(e.id);
    if (it == entities_.end()) return;
    // Children first, deepest first, so nothing is left pointing at a dead parent. They are taken
    // from the record first: each child would otherwise search its parent's list to leave it, which
    // for a root of thousands of children costs their number squared.
    const auto kids = std::move(it->second.children);
    for (const auto id : kids) despawn(Entity{id});
    // Erasing others leaves this entry where it is.
    if (const std::uint64_t up = it->second.parent; up != 0) {
        if (auto parent = entities_.find(up); parent != entities_.end()) std::erase(parent->second.children, e.id);
    }
    for (auto& store : stores_)
        if (store) store->erase(e.id);
    observers_.erase(e.id);
    entities_.erase(it);
}

void World::set_parent(Entity child, Entity parent) {
    if (child == parent) return;
    const auto c = entities_.find(child.id);
    const auto p = entities_.find(parent.id);
    if (c == entities_.end() || p == entities_.end()) return;
    // Every ancestor of a living entity lives: the walk up meets only known records.
    for (std::uint64_t up = parent.id; up != 0;) {
        if (up == child.id) return;
        const auto at = entities_.find(up);
        up = at == entities_.end() ? 0 : at->second.parent;
    }
    if (const std::uint64_t before = c->second.parent; before != 0) {
        if (auto old = entities_.find(before); old != entities_.end()) std::erase(old->second.children, child.id);
    }
    c->second.parent = parent.id;
    p->second.children.push_back(child.id);
}

Entity World::parent(Entity child) const {
    auto it = entities_.find(child.id);
    return it == entities_.end() ? Entity{} : Entity{it->second.parent};
}

std::vector<Entity> World::children(Entity parent) const {
    std::vector<Entity> out;
    if (auto it = entities_.find(parent.id); it != entities_.end()) {
        out.reserve(it->second.children.size());
        for (auto id : it->second.children) out.push_back(Entity{id});
    }
    return out;
}

void World::update_messages() {
    for (auto& update : message_updaters_) update(*this);
}

void World::apply_commands() {
    // Commands may queue further commands (an observer triggered by one, say): keep going until
    // the queue stays empty.
    while (!queue_.empty()) {
        auto batch = std::move(queue_);
        queue_.clear();
        for (auto& command : batch) command(*this);
    }
}

EntityCommands Commands::spawn() {
    Entity e = world_->reserve();
    add([e](World& w) { w.spawn_reserved(e); });
    return EntityCommands(*world_, e);
}

void EntityCommands::push(std::function<void(World&)> command) {
    Commands(*world_).add(std::move(command));
}

EntityCommands& EntityCommands::set_parent(Entity parent) {
    Entity e = entity_;
    push([e, parent](World& w) { w.set_parent(e, parent); });
    return *this;
}

EntityCommands& EntityCommands::despawn() {
    Entity e = entity_;
    push([e](World& w) { w.despawn(e); });
    return *this;
}

}  // namespace engine
