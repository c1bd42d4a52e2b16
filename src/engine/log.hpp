// Logging: one spdlog logger per target ("engine::tasks", "brenlow_3_1::dialog" ...), all writing
// to standard error, created on first use and sharing the levels set here.
#pragma once

#include <memory>
#include <string>

#include <spdlog/spdlog.h>

namespace engine {

// Sets the pattern and the level of every logger, then applies per-target levels from the
// environment variable SPDLOG_LEVEL (for example "warn,brenlow_3_1::dialog=debug").
void init_logging(spdlog::level::level_enum level = spdlog::level::info);

// The logger of a target; loggers made after init_logging get its level (or the target's own one
// from SPDLOG_LEVEL).
std::shared_ptr<spdlog::logger> logger(const std::string& target);

// Changes the level of one target (made now if it does not exist yet).
void set_log_level(const std::string& target, spdlog::level::level_enum level);

}  // namespace engine
