// One spdlog logger per target ("qz_core::cycle", "qz_screens::host" ...), created on first use.
#pragma once

#include <memory>
#include <string>

#include <spdlog/spdlog.h>

namespace qz {

std::shared_ptr<spdlog::logger> logger(const std::string& target);

}  // namespace qz
