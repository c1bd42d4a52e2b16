#include "qz_core/log.hpp"

#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>

namespace qz {
namespace {

// A warning has warned when it holds the current round; re-arming starts a new round.
std::atomic<std::uint64_t>& warning_round() {
    static std::atomic<std::uint64_t> round{1};
    return round;
}

}  // namespace

std::shared_ptr<spdlog::logger> logger(const std::string& target) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (auto existing = spdlog::get(target)) return existing;
    try {
        return spdlog::stderr_color_mt(target);
    } catch (const spdlog::spdlog_ex&) {
        // Made in the meantime by the platform layer's own logging set-up, which shares spdlog's
        // registry.
        return spdlog::get(target);
    }
}

bool OnceWarning::first_occasion() {
    const std::uint64_t now = warning_round().load(std::memory_order_relaxed);
    return warned_in_.exchange(now, std::memory_order_relaxed) != now;
}

void rearm_once_warnings() { warning_round().fetch_add(1, std::memory_order_relaxed); }

std::uint64_t once_warning_round() { return warning_round().load(std::memory_order_relaxed); }

}  // namespace qz
