// The competition queries over a national cup block and a league block taken from the input:
// the cup status of every club, the earlier league meeting of clubs in the league and the
// stepped days. Damaged blocks must never be read outside their bytes or end the program.
//
// Input: 6 bytes of settings (first day i16, last day i16, step i16), then a u16-length-prefixed
// cup block, then the league block (as long as the input lasts).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/matches/queries.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace fuzz_competition_queries {

namespace {

using namespace qz;

constexpr testkit::StatsCountry kQueryCountry{.country = 3, .first_team = 10, .clubs = 8, .block_base = 20};
const std::string kCupBlock = "0x1ba5390[0]";

std::int16_t i16_at(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }

struct QueryFixture {
    World world;
    CalendarTemplate calendar;
    std::string league = kQueryCountry.league_name(0);
};

// Country 3 with eight clubs in slots 0..7 of its top league, whose calendar row has a match day
// every week.
QueryFixture make_query_fixture() {
    testkit::WorldBuilder b;
    kQueryCountry.set_up(b);
    const std::uint16_t clubs[] = {0, 1, 2, 3, 4, 5, 6, 7};
    kQueryCountry.place(b, 0, clubs);
    b.blocks.push_back({kCupBlock, std::vector<std::uint8_t>(4)});
    b.blocks.push_back({kQueryCountry.league_name(0), std::vector<std::uint8_t>(4)});
    QueryFixture f;
    f.world = b.world();
    f.calendar.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays, 0));
    f.calendar.first_row.assign(CalendarTemplate::kNations, 0);
    f.calendar.first_row[3] = 4;
    for (std::size_t d = 12; d < CalendarTemplate::kDays; d += 7) f.calendar.rows[4][d] = static_cast<std::uint32_t>(1 + d / 7);
    return f;
}

}  // namespace

QZ_FUZZ_TARGET(competition_queries)(const std::uint8_t* data, std::size_t size) {
    static QueryFixture fx = make_query_fixture();
    if (size < 8) return 0;
    World& w = fx.world;
    const std::int16_t first = i16_at(data), last = i16_at(data + 2), step = i16_at(data + 4);
    std::size_t at = 6;
    const std::size_t cup_length = std::min<std::size_t>(static_cast<std::uint16_t>(i16_at(data + at)), size - at - 2);
    at += 2;
    *w.block(kCupBlock) = std::vector<std::uint8_t>(data + at, data + at + cup_length);
    at += cup_length;
    *w.block(fx.league) = std::vector<std::uint8_t>(data + at, data + size);

    for (int k = 0; k < kQueryCountry.clubs; ++k) {
        const Team& a = w.teams[static_cast<std::size_t>(kQueryCountry.first_team + k)];
        (void)matches::opponent_report_lines(w, a);
        const Team& b = w.teams[static_cast<std::size_t>(kQueryCountry.first_team + (k + 1) % kQueryCountry.clubs)];
        const std::uint32_t preview = matches::fixture_preview(w, fx.calendar, a, b);
        if ((preview & 0xFF) > 1 || preview >> 24 != 0) std::abort();
    }
    const auto days = matches::collect_days_in_range(first, last, step);
    if (first > last ? !days.empty() : days.empty()) std::abort();
    if (w.block(kCupBlock)->size() != cup_length || w.block(fx.league)->size() != size - at) std::abort();
    return 0;
}

}  // namespace fuzz_competition_queries
