// The game's random numbers. Every random decision of the running game is one draw of a
// GameRng, and the order of the draws is part of the game's behaviour: two runs that start from
// the same states and draw in the same order play the same game.
//
// Beside the generators stands one process-wide DrawLog. When it records, every draw of every
// generator is kept with its bound, its result and the source place that asked for it, so that
// the draws of two runs can be compared line by line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The column of the call where the compiler can give it (GCC 12 cannot; the column is never
// written out).
#if defined(__has_builtin)
#if __has_builtin(__builtin_COLUMN)
#define QZ_CALL_COLUMN __builtin_COLUMN()
#endif
#endif
#ifndef QZ_CALL_COLUMN
#define QZ_CALL_COLUMN 0
#endif

namespace qz {

// The place in the program's source that asked for a draw. The file is the build's own path of
// that source file (a string with static storage).
struct CallSite {
    std::string_view file;
    std::uint32_t line = 0;
    std::uint32_t column = 0;

    // Used as a default argument, this is the place of the call that leaves the argument out.
    static constexpr CallSite here(const char* file = __builtin_FILE(), std::uint32_t line = __builtin_LINE(),
                                   std::uint32_t column = QZ_CALL_COLUMN) {
        return CallSite{file, line, column};
    }

    friend bool operator==(const CallSite&, const CallSite&) = default;
};

struct DrawEntry {
    CallSite call_site;
    std::uint32_t n = 0;       // the bound that was asked for
    std::uint32_t result = 0;  // the number drawn

    friend bool operator==(const DrawEntry&, const DrawEntry&) = default;
};

// A draw stated in advance: the bound it is asked for and the number it gives.
struct ScriptedDraw {
    std::uint32_t n = 0;
    std::uint32_t result = 0;
};

// Two combined linear congruential generators. A generator in good order has s1 in
// 1..2147483562 and s2 in 1..2147483398; a state of 0 stays 0 for ever.
struct GameRng {
    std::int64_t s1 = 1;
    std::int64_t s2 = 1;

    GameRng() = default;
    GameRng(std::int64_t first, std::int64_t second) : s1(first), s2(second) {}

    static GameRng from_seed(std::uint64_t seed);

    // Takes the two states as given. A recording draw log restarts: its list is emptied and it
    // keeps recording (the test runner and the table forecast begin afresh this way).
    static GameRng from_states(std::int64_t s1, std::int64_t s2);

    // A generator whose next draws give the stated numbers, in order, and then go on as states
    // 1, 1 do: for a test that states the draws a step is to meet instead of searching the states
    // for them. A draw asked for with another bound than the stated one, or a stated number not
    // below its bound, is a broken script and ends the process with a message naming the draw.
    static GameRng scripted(std::vector<ScriptedDraw> draws);

    // A number in 0..n-1 (never above 32767, whatever n is). Bounds 0 and 1 give 0 without
    // drawing. The caller's source place is taken where the call is compiled.
    std::uint32_t below(std::uint32_t n, CallSite site = CallSite::here());

    // The same number as `below`, but never written to the draw log: for a generator of its
    // own that a view runs (the table forecast), whose draws are no part of the game's run.
    std::uint32_t below_unrecorded(std::uint32_t n);

private:
    std::uint32_t step(std::uint32_t n);
    std::uint32_t scripted_step(std::uint32_t n);

    // Empty but for a scripted generator.
    std::vector<ScriptedDraw> script_;
    std::size_t script_next_ = 0;
};

namespace rng {

// The other reading of a small bound, which many simulation rules are written for: a bound
// below 2 gives the bound itself (0 for 0, 1 for 1) without drawing or logging; larger bounds
// draw exactly as GameRng::below, logged at the caller's place.
inline std::uint32_t below_or_n(GameRng& rng, std::uint32_t n, CallSite site = CallSite::here()) {
    return n < 2 ? n : rng.below(n, site);
}

}  // namespace rng

// The process-wide record of draws; it starts off.
struct DrawLog {
    // On: a new empty record begins. Off: recording ends. Either way the old record is dropped.
    static void set_recording(bool on);
    // A copy of the recorded entries in order; empty when the log is off. The log stays as it is.
    static std::vector<DrawEntry> take();
    // One line per entry: "n<TAB>result<TAB>file:line\n".
    static std::string to_text(std::span<const DrawEntry> entries);
};

}  // namespace qz
