/*
 * Hands out named spdlog loggers, one per target, and sets their levels. Setup and find-or-create
 * share one mutex, so two threads asking for the same new target get the same logger.
 */
#include "engine/log.hpp"

#include <mutex>

#include <spdlog/cfg/env.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine {

namespace {
std::mutex& log_mutex() {
    static std::mutex m;
    return m;
}
}  // namespace

void init_logging(spdlog::level::level_enum level) {
    std::lock_guard lock(log_mutex());
    spdlog::set_pattern("%H:%M:%S.%e %^%-5l%$ %n: %v");
    spdlog::set_level(level);
    // Comes after set_level, which would otherwise overwrite the levels given per target in the
    // environment.
    spdlog::cfg::load_env_levels();
}

std::shared_ptr<spdlog::logger> logger(const std::string& target) {
    std::lock_guard lock(log_mutex());
    if (auto existing = spdlog::get(target)) return existing;
    try {
        return spdlog::stderr_color_mt(target);
    } catch (const spdlog::spdlog_ex&) {
        // Made by another library's helper in the meantime under the same name.
        return spdlog::get(target);
    }
}

void set_log_level(const std::string& target, spdlog::level::level_enum level) {
    logger(target)->set_level(level);
}

}  // namespace engine
