// Typed asset storage: a map from handle to value. Handles are never reused, so a handle to a
// removed asset finds nothing instead of finding a newer asset.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

namespace engine {

template <typename T>
struct Handle {
    std::uint64_t id = 0;  // 0 is the empty handle

    explicit operator bool() const { return id != 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

template <typename T>
class Assets {
public:
    Handle<T> add(T value) {
        const Handle<T> h{next_++};
        items_.emplace(h.id, std::move(value));
        return h;
    }
    T* get(Handle<T> h) {
        auto it = items_.find(h.id);
        return it == items_.end() ? nullptr : &it->second;
    }
    const T* get(Handle<T> h) const {
        auto it = items_.find(h.id);
        return it == items_.end() ? nullptr : &it->second;
    }
    bool contains(Handle<T> h) const { return items_.count(h.id) != 0; }
    bool remove(Handle<T> h) { return items_.erase(h.id) != 0; }
    std::size_t size() const { return items_.size(); }

    template <typename F>
    void for_each(F&& f) const {
        for (const auto& [id, value] : items_) f(Handle<T>{id}, value);
    }

private:
    std::unordered_map<std::uint64_t, T> items_;
    std::uint64_t next_ = 1;
};

}  // namespace engine
