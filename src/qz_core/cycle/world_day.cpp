/*
 * Moves the world on by one day in three steps: the countries' clubs, the human clubs' players,
 * then the weather map. The country step depends on the weekday and only uses up random numbers,
 * while the other two run on every call and write to the world. All three share one generator, so
 * a draw added, dropped or moved changes every later result from the same seed.
 */
#include "qz_core/cycle/world_day.hpp"

#include <algorithm>
#include <array>

#include "qz_core/finances/mood.hpp"
#include "qz_core/world/world_reads.hpp"

namespace qz::world_day {
namespace {

constexpr std::array<std::int32_t, 5> kDailyGain{89, 85, 81, 70, 64};
constexpr std::array<std::int16_t, 13> kMonthTarget{0, 5, 4, 3, 3, 2, 1, 0, 0, 1, 2, 3, 4};
// Row and column step for each weather state 0 to 5: state 3 moves cells one row down and one
// column right.
constexpr std::array<std::pair<int, int>, 6> kDrift{{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}}};
constexpr std::array<int, 7> kMoodOrder{0, 1, 4, 5, 3, 2, 6};

// Player counters and mood components at their stored offsets.
constexpr std::int64_t kCounter430 = 430;
constexpr std::int64_t kCounter432 = 432;
constexpr std::int64_t kCounter434 = 434;
constexpr std::int64_t kCounter436 = 436;
constexpr std::int64_t kMood = 623;

using Map = std::array<std::uint8_t, kWeatherSide * kWeatherSide>;

std::int16_t as_i16(std::int32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }

void human_clubs_step(World& world, GameRng& rng, const MoodStep& mood) {
    for (const auto& [nation, club] : world_reads::human_clubs(world)) {
        const Team* team = world_reads::team(world, nation, club);
        if (team == nullptr) continue;
        // Level 3, a gain of 70, stands when the team is not human-run or no manager matches it.
        // Otherwise the level is capped at 4 to stay inside the table: 0 gives 89, 9 gives 64.
        int staff = 3;
        if (team->managed_by_human()) {
            for (const Manager& m : world.managers) {
                if (m.club_country() == nation && m.club_number() == club) {
                    staff = std::min(m.option_word() & 0x7F, 4);
                    break;
                }
            }
        }
        const std::int32_t gain = kDailyGain[static_cast<std::size_t>(staff)];
        for (std::uint16_t id : world_reads::squad_ids(*team)) {
            if (id == 0 || id >= world.players.size()) continue;
            Player& p = world.players[id];
            auto get = [&](std::int64_t at) { return p.get_at<records::I16>(at, "world_day"); };
            auto put = [&](std::int64_t at, std::int32_t v) { p.put_at<records::I16>(at, as_i16(v), "world_day"); };
            // Signed 16-bit arithmetic, as the counters are kept.
            put(kCounter432, std::min<std::int32_t>(as_i16(get(kCounter432) + gain), 10000));
            // Must come before the next line, which clears the counter copied here.
            put(kCounter434, get(kCounter436));
            put(kCounter436, 0);
            const std::int16_t old430 = get(kCounter430);
            // Falls by 50 and stops at 0: 120 becomes 70, 30 becomes 0.
            put(kCounter430, old430 < 50 ? 0 : std::min<std::int32_t>(old430 - 50, 10000));
            for (int c : kMoodOrder) {
                // Drawn before the value is read, so a player takes seven draws whatever his mood.
                // A component at exactly 100 is left alone.
                if (rng.below(10) != 0) continue;
                const int value = p.get_at<records::U8>(kMood + c, "world_day");
                if (value < 100) mood(p, c, +1);
                else if (value > 100) mood(p, c, -1);
            }
        }
    }
}

// Moves by one step at most. With r below 80 the state nears the month's target: in month 1 the
// target is 5, so 2 becomes 3. From 80 to 89 it rises only while below 2; from 90 it falls, but
// not under 0.
std::int16_t next_weather_state(std::int16_t month, std::int16_t old, std::uint32_t r) {
    const std::int16_t target = (month <= 0 || month > 12) ? 0 : kMonthTarget[static_cast<std::size_t>(month)];
    if (r < 80) {
        if (old == target) return old;
        return old < target ? as_i16(old + 1) : as_i16(old - 1);
    }
    if (r < 90) return old < 2 ? as_i16(old + 1) : old;
    return old > 0 ? as_i16(old - 1) : old;
}

void weather_step(World& world, GameRng& rng) {
    Globals& g = world.globals;
    const auto month = static_cast<std::int16_t>(g.get_at<records::U16>(84, "world_day"));
    const auto old = g.get_at<records::I16>(kWeatherState, "world_day");
    const std::uint32_t r = rng.below(100);
    const std::int16_t state = next_weather_state(month, old, r);

    Map m = g.get_at<records::U8s<kWeatherSide * kWeatherSide>>(kWeatherMap, "world_day");
    // The drift reads from `m` and writes to this copy, so a cell moves once and is not carried
    // further as the loop goes on.
    Map next = m;
    auto at = [&](int row, int col) -> std::uint8_t& { return next[static_cast<std::size_t>(row * kWeatherSide + col)]; };
    auto draw = [&](std::uint32_t n) { return static_cast<std::uint8_t>(rng.below(n)); };
    if (state >= 0 && state <= 5) {
        const auto [a, b] = kDrift[static_cast<std::size_t>(state)];
        for (int row = 0; row < kWeatherSide; ++row) {
            for (int col = 0; col < kWeatherSide; ++col) {
                const int tr = row + a;
                const int tc = col + b;
                if (tr < 0 || tr >= kWeatherSide || tc < 0 || tc >= kWeatherSide) continue;
                at(tr, tc) = m[static_cast<std::size_t>(row * kWeatherSide + col)];
            }
        }
        // The literals 39, 20 and 40 in these edge helpers assume a map side of 40.
        auto right_column = [&](int base, std::uint32_t n) {
            for (int row = 0; row < kWeatherSide; ++row) at(row, 39) = static_cast<std::uint8_t>(base + draw(n));
        };
        auto left_column = [&](int base, std::uint32_t n) {
            for (int row = 0; row < kWeatherSide; ++row) at(row, 0) = static_cast<std::uint8_t>(base + draw(n));
        };
        auto top_row = [&](int base_left, std::uint32_t n_left, int base_right, std::uint32_t n_right) {
            for (int col = 0; col < 20; ++col) at(0, col) = static_cast<std::uint8_t>(base_left + draw(n_left));
            for (int col = 20; col < 40; ++col) at(0, col) = static_cast<std::uint8_t>(base_right + draw(n_right));
        };
        // Each state redraws the edges that its drift leaves without a source. Where two edges
        // meet, the later call sets the corner: in state 3 the left column does.
        switch (state) {
            case 0: right_column(0, 2); break;
            case 1: right_column(0, 2); top_row(1, 5, 1, 3); break;
            case 2: top_row(1, 5, 1, 3); break;
            case 3: top_row(0, 4, 1, 3); left_column(1, 4); break;
            case 4: left_column(1, 4); break;
            case 5:
                left_column(1, 3);
                for (int col = 0; col < kWeatherSide; ++col) at(39, col) = draw(4);
                break;
            default: break;
        }
    }
    for (auto& cell : next) {
        // The left half of the top row can draw a 5, but the stored map never keeps one: it
        // becomes 2 or 3.
        if (cell == 5) cell = static_cast<std::uint8_t>(2 + draw(2));
    }
    if (month == 6 || month == 7 || month == 8) {
        for (auto& cell : next) {
            // Comes after the 5s are replaced, so a fresh 3 can change too. Only cells holding 3
            // take a draw.
            if (cell == 3 && draw(100) < 10) cell = 6;
        }
    }
    // Kept, so that the weather moves on from day to day and the presale sees today's weather.
    g.put_at<records::I16>(kWeatherState, state, "world_day");
    g.put_at<records::U8s<kWeatherSide * kWeatherSide>>(kWeatherMap, next, "world_day");
}

}  // namespace

// The results are thrown away; what counts is how far the generator moves. Each squad entry takes
// one draw, and in a club not run by a human a second one, with a third when that second draw is 0
// or 1. A human club takes one more at its end.
void country_step(World& world, std::int16_t nation, GameRng& rng) {
    const std::int16_t clubs = world_reads::club_count(world, nation);
    if (nation < 0 || clubs <= 0) return;
    for (std::int16_t k = 0; k < clubs; ++k) {
        const Team* team = world_reads::team(world, nation, k);
        if (team == nullptr) continue;
        const bool human = team->managed_by_human();
        for (std::size_t i = 0, n = world_reads::squad_ids(*team).size(); i < n; ++i) {
            rng.below(100);
            if (!human && rng.below(10000) <= 1) rng.below(7);
        }
        if (human) rng.below(3);
    }
}

void run_with(World& world, std::uint64_t weekday, GameRng& rng, const MoodStep& mood) {
    if (weekday == 0) {
        const int k = std::clamp<int>(world.globals.extra_country_count(), 0, kMaxExtraCountries);
        const auto nations = world.globals.extra_countries();
        for (int i = 0; i < k; ++i) country_step(world, nations[static_cast<std::size_t>(i)], rng);
    } else if (weekday == 1) {
        country_step(world, world.globals.main_country(), rng);
    }
    human_clubs_step(world, rng, mood);
    weather_step(world, rng);
}

void run(World& world, std::uint64_t weekday, GameRng& rng) {
    run_with(world, weekday, rng, [](Player& p, int c, int delta) { mood::adjust_component(p, c, delta); });
}

}  // namespace qz::world_day
