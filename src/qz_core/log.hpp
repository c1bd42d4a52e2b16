// One spdlog logger per target ("qz_core::cycle", "qz_screens::host" ...), created on first use.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

namespace qz {

std::shared_ptr<spdlog::logger> logger(const std::string& target);

// A warning about damaged input that a step meets again on every call (each day, each match, each
// search): only the first occasion is logged, so a damaged save gives one warning and the game
// goes on without filling the log. Kept as a function's static, one per check.
class OnceWarning {
public:
    explicit OnceWarning(const char* target) : target_(target) {}

    template <class... A> void operator()(fmt::format_string<A...> format, A&&... args) {
        if (!first_occasion()) return;
        logger(target_)->warn(format, std::forward<A>(args)...);
    }

private:
    bool first_occasion();

    const char* target_;
    std::atomic<std::uint64_t> warned_in_{0};
};

// Every `OnceWarning` may warn once more: for a test that looks for the first occasion.
void rearm_once_warnings();
// The round that `rearm_once_warnings` starts, for once-only warnings kept by key elsewhere: a key
// that warned in an earlier round may warn again.
std::uint64_t once_warning_round();

}  // namespace qz
