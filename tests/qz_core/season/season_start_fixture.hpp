// A small world for the season start and settlement tests: nation 14 as the only simulated
// country with `clubs` Team records from index 0, and helpers to read and set fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qz_core/world/rng.hpp"
#include "support/world_builder.hpp"

namespace qz::season_start_fixture {

inline constexpr std::uint16_t kNation = 14;

inline testkit::WorldBuilder one_country(int clubs, std::uint16_t year = 1997, std::uint16_t seasons = 3) {
    testkit::WorldBuilder b;
    testkit::put_i16(b.globals, 40, kNation);
    testkit::put_u16(b.globals, 66, year);
    testkit::put_u16(b.globals, 64, seasons);
    testkit::put_i16(b.countries, 952 + 2 * kNation, 0);
    testkit::put_i16(b.countries, 718 + 2 * kNation, static_cast<std::int16_t>(clubs));
    for (int k = 0; k < clubs; ++k) {
        Team& t = b.teams.at(static_cast<std::size_t>(k));
        testkit::put_u8(t, 269, kNation);
        testkit::put_u8(t, 265, static_cast<std::uint8_t>(k));
        testkit::put_u8(t, 271, static_cast<std::uint8_t>(k));
    }
    return b;
}

template <class R> std::uint8_t u8(const R& r, std::int64_t at) { return r.template get_at<records::U8>(at, "test"); }
template <class R> std::int8_t i8(const R& r, std::int64_t at) { return static_cast<std::int8_t>(u8(r, at)); }
template <class R> std::uint16_t u16(const R& r, std::int64_t at) { return r.template get_at<records::U16>(at, "test"); }
template <class R> std::int16_t i16(const R& r, std::int64_t at) { return r.template get_at<records::I16>(at, "test"); }
template <class R> std::uint32_t u32(const R& r, std::int64_t at) { return r.template get_at<records::U32>(at, "test"); }
template <class R> std::int32_t i32(const R& r, std::int64_t at) { return r.template get_at<records::I32>(at, "test"); }
template <class R> std::int64_t i64(const R& r, std::int64_t at) { return r.template get_at<std::int64_t>(at, "test"); }

// The bounds of the draws recorded since the log was switched on.
inline std::vector<std::uint32_t> drawn_bounds() {
    std::vector<std::uint32_t> out;
    for (const DrawEntry& e : DrawLog::take()) out.push_back(e.n);
    return out;
}

// Records draws while it lives.
struct DrawRecording {
    DrawRecording() { DrawLog::set_recording(true); }
    ~DrawRecording() { DrawLog::set_recording(false); }
    DrawRecording(const DrawRecording&) = delete;
    DrawRecording& operator=(const DrawRecording&) = delete;
};

// A generator whose first draw below `n` gives `want`.
inline GameRng rng_first_drawing(std::uint32_t n, std::uint32_t want) { return GameRng::scripted({{n, want}}); }

}  // namespace qz::season_start_fixture
