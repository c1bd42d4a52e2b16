#include "qz_core/world/rng.hpp"

#include <atomic>
#include <mutex>
#include <optional>

#include <fmt/format.h>

#include "qz_files/fatal.hpp"

namespace qz {
namespace {

// Seasons make millions of draws, so the path with the log off must not take a lock: the flag is
// read without ordering, and the mutex is taken only when it says the log is on (and the state
// is checked again under the mutex). A draw that races with switching the log on may or may not
// be recorded, which no caller can tell apart from the draw happening a moment earlier.
struct LogState {
    std::atomic<bool> on{false};
    std::mutex mutex;
    std::optional<std::vector<DrawEntry>> entries;
};

LogState& log_state() {
    static LogState state;
    return state;
}

void record(const DrawEntry& entry) {
    auto& log = log_state();
    std::lock_guard lock(log.mutex);
    if (log.entries) log.entries->push_back(entry);
}

// Signed 64-bit product that wraps instead of overflowing, as the classic arithmetic did.
std::int64_t rng_wrapping_mul(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

std::int64_t rng_wrapping_add(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

std::int64_t wrapping_sub(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

}  // namespace

GameRng GameRng::from_seed(std::uint64_t seed) {
    std::uint64_t rotated = (seed << 29) | (seed >> 35);
    return GameRng{static_cast<std::int64_t>(seed % 2147483562u + 1),
                   static_cast<std::int64_t>(rotated % 2147483398u + 1)};
}

GameRng GameRng::from_states(std::int64_t s1, std::int64_t s2) {
    auto& log = log_state();
    if (log.on.load(std::memory_order_relaxed)) {
        std::lock_guard lock(log.mutex);
        if (log.entries) log.entries->clear();
    }
    return GameRng{s1, s2};
}

GameRng GameRng::scripted(std::vector<ScriptedDraw> draws) {
    GameRng rng;
    rng.script_ = std::move(draws);
    return rng;
}

std::uint32_t GameRng::scripted_step(std::uint32_t n) {
    const std::size_t k = script_next_++;
    const ScriptedDraw& d = script_[k];
    if (d.n != n || d.result >= n) {
        fatal(fmt::format("scripted draw {}: a draw below {} was asked for, the script states {} below {}", k, n,
                          d.result, d.n));
    }
    return d.result;
}

std::uint32_t GameRng::step(std::uint32_t n) {
    if (script_next_ < script_.size()) return scripted_step(n);
    s1 = rng_wrapping_mul(s1, 40014) % 2147483563;
    s2 = rng_wrapping_mul(s2, 40692) % 2147483399;
    std::int64_t z = wrapping_sub(s1, s2);
    if (z < 1) z = rng_wrapping_add(z, 2147483562);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(z) >> 16) % n;
}

std::uint32_t GameRng::below(std::uint32_t n, CallSite site) {
    if (n < 2) return 0;
    const std::uint32_t result = step(n);
    if (log_state().on.load(std::memory_order_relaxed)) record(DrawEntry{site, n, result});
    return result;
}

std::uint32_t GameRng::below_unrecorded(std::uint32_t n) {
    if (n < 2) return 0;
    return step(n);
}

void DrawLog::set_recording(bool on) {
    auto& log = log_state();
    std::lock_guard lock(log.mutex);
    if (on) {
        log.entries.emplace();
    } else {
        log.entries.reset();
    }
    log.on.store(on, std::memory_order_relaxed);
}

std::vector<DrawEntry> DrawLog::take() {
    auto& log = log_state();
    std::lock_guard lock(log.mutex);
    return log.entries ? *log.entries : std::vector<DrawEntry>{};
}

std::string DrawLog::to_text(std::span<const DrawEntry> entries) {
    std::string out;
    for (const auto& e : entries) {
        fmt::format_to(std::back_inserter(out), "{}\t{}\t{}:{}\n", e.n, e.result, e.call_site.file,
                       e.call_site.line);
    }
    return out;
}

}  // namespace qz
