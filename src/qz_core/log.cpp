#include "qz_core/log.hpp"

#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>

namespace qz {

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

}  // namespace qz
