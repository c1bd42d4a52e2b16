#include "engine/world.hpp"

#include <algorithm>

namespace engine {

Entity World::spawn() {
    Entity e = reserve();
    spawn_reserved(e);
    return e;
}

void World::despawn(Entity e) {
    if (!alive(e)) return;
    // Children first, deepest first, so nothing is left pointing at a dead parent.
    if (auto it = children_.find(e.id); it != children_.end()) {
        auto kids = it->second;
        for (auto id : kids) despawn(Entity{id});
        children_.erase(e.id);
    }
    if (auto it = parent_.find(e.id); it != parent_.end()) {
        auto& siblings = children_[it->second];
        siblings.erase(std::remove(siblings.begin(), siblings.end(), e.id), siblings.end());
        parent_.erase(it);
    }
    for (auto& [type, store] : stores_) store->erase(e.id);
    observers_.erase(e.id);
    alive_.erase(e.id);
}

void World::set_parent(Entity child, Entity parent) {
    if (!alive(child) || !alive(parent) || child == parent) return;
    for (Entity up = parent; up; up = this->parent(up))
        if (up == child) return;
    if (auto it = parent_.find(child.id); it != parent_.end()) {
        auto& siblings = children_[it->second];
        siblings.erase(std::remove(siblings.begin(), siblings.end(), child.id), siblings.end());
    }
    parent_[child.id] = parent.id;
    children_[parent.id].push_back(child.id);
}

Entity World::parent(Entity child) const {
    auto it = parent_.find(child.id);
    return it == parent_.end() ? Entity{} : Entity{it->second};
}

std::vector<Entity> World::children(Entity parent) const {
    std::vector<Entity> out;
    if (auto it = children_.find(parent.id); it != children_.end())
        for (auto id : it->second) out.push_back(Entity{id});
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
