// The league match day on a small world (two countries, three leagues of six clubs, squads of
// three) whose league blocks, Team records and players come from the input: one league's next
// match day is played, or the first league's next two. A damaged save must never fault, end the
// program or write outside a block.
//
// The input is a list of parts: a tag byte, a u16 length, then that many bytes (fewer at the
// input's end). Tags 0..2 replace a league block's bytes (any length, 0 included); tag 3 patches a
// Team record (its index in the first two bytes) from its first byte on; tag 4 a player (id in the
// first two bytes); tag 5 the Globals; tag 6 the Countries; tag 7 a Manager, tag 8 an Extra, tag 9
// a year planner (the record's number in the first byte). The world is built once; every input
// starts from it again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/matches/league_day.hpp"
#include "qz_core/world/rng.hpp"
#include "support/stats_store.hpp"

#include "record_input.hpp"

namespace fuzz_league_day {

namespace {

using qz::fuzzing::patch;
using qz::fuzzing::restore;
using qz::fuzzing::use;

constexpr std::size_t kLeagues = 3;
constexpr std::int16_t kMaxTeams = 64;

struct Base {
    qz::World world;
    std::vector<std::string> names = qz::testkit::statistics_world_blocks();
    std::vector<std::vector<std::uint8_t>> blocks;
    std::vector<qz::Team> teams;
    std::vector<qz::Manager> managers;
    std::vector<qz::Extra> extras;
    std::vector<qz::Planner> planners;
    qz::Globals globals;
    qz::Countries countries;
    // The players the last input's match days may have changed, with their bytes before it.
    std::vector<std::pair<std::uint16_t, qz::Player>> players;

    Base() : world(qz::testkit::statistics_world_builder(6, 6, 3).world()) {
        world.teams.resize(static_cast<std::size_t>(qz::testkit::kStatsFurther.first_team + 6));
        for (const auto& n : names) blocks.push_back(*world.block(n));
        teams = world.teams;
        managers = world.managers;
        extras = world.extras;
        planners = world.second_planners;
        globals = world.globals;
        countries = world.countries;
    }
};

Base& base() {
    static Base b;
    return b;
}



template <class R>
void patch_numbered(std::vector<R>& list, std::span<const std::uint8_t> part) {
    if (part.empty() || list.empty()) return;
    patch(list[part[0] % list.size()], part.subspan(1));
}

void keep_player(Base& b, std::uint16_t id) {
    if (id == 0 || id >= b.world.players.size()) return;
    for (const auto& [kept, p] : b.players) {
        if (kept == id) return;
    }
    b.players.emplace_back(id, b.world.players[id]);
}

}  // namespace

QZ_FUZZ_TARGET(league_day)(const std::uint8_t* data, std::size_t size) {
    Base& b = base();
    qz::World& w = b.world;
    for (std::size_t i = 0; i < b.names.size(); ++i) restore(*w.block(b.names[i]), b.blocks[i]);
    w.teams = b.teams;
    w.managers = b.managers;
    w.extras = b.extras;
    w.second_planners = b.planners;
    w.globals = b.globals;
    w.countries = b.countries;
    for (const auto& [id, p] : b.players) w.players[id] = p;
    b.players.clear();

    std::span<const std::uint8_t> in(data, size);
    while (const auto next = qz::fuzzing::next_part(in)) {
        const std::uint8_t tag = next->tag;
        const auto part = next->bytes;
        if (tag < kLeagues) {
            w.block(b.names[tag])->assign(part.begin(), part.end());
        } else if (tag == 3 && part.size() >= 2) {
            patch(w.teams[(part[0] | (part[1] << 8)) % w.teams.size()], part.subspan(2));
        } else if (tag == 4 && part.size() >= 2) {
            const std::uint16_t id = static_cast<std::uint16_t>(part[0] | (part[1] << 8));
            keep_player(b, id);
            if (id < w.players.size()) patch(w.players[id], part.subspan(2));
        } else if (tag == 5) {
            patch(w.globals, part);
        } else if (tag == 6) {
            patch(w.countries, part);
        } else if (tag == 7) {
            patch_numbered(w.managers, part);
        } else if (tag == 8) {
            patch_numbered(w.extras, part);
        } else if (tag == 9) {
            patch_numbered(w.second_planners, part);
        }
    }
    // A team count past a few dozen reaches nothing a smaller one does not (the pairs past the
    // block read as zero, and the cells hold 24 columns), but plays thousands of matches per day:
    // such counts are folded below 64 so that each input stays cheap.
    for (std::size_t i = 0; i < kLeagues; ++i) {
        std::vector<std::uint8_t>& league = *w.block(b.names[i]);
        if (league.size() < 50) continue;
        const auto teams = static_cast<std::int16_t>(league[48] | (league[49] << 8));
        if (teams >= kMaxTeams) {
            league[48] = static_cast<std::uint8_t>(teams % kMaxTeams);
            league[49] = 0;
        }
    }
    // Every player a squad names may be written.
    for (const qz::Team& t : w.teams) {
        for (const std::uint16_t id : t.squad()) keep_player(b, id);
    }

    std::vector<std::size_t> sizes;
    for (const auto& n : b.names) sizes.push_back(w.block(n)->size());
    qz::GameRng rng = qz::GameRng::from_states(static_cast<std::int64_t>(size) + 1, 77);
    const std::uint64_t day = size % 400;
    auto income = [](const qz::World&, const qz::Team& home, std::int32_t spectators, std::int32_t md) {
        return std::int64_t{spectators} * (home.bytes[0] + 1) - md;
    };
    // One league's match day per input (the input's length picks it), or the first league's two
    // following days: a league played after a damaged day must still keep inside its blocks.
    constexpr std::pair<std::uint16_t, std::uint8_t> kDays[] = {{3, 0}, {3, 1}, {7, 0}};
    const std::size_t pick = size % (std::size(kDays) + 1);
    const auto [country, level] = kDays[pick % std::size(kDays)];
    for (int n = pick == std::size(kDays) ? 2 : 1; n > 0; --n) {
        qz::matches::play_league_matchday_with(w, country, level, day, rng, income);
    }
    for (std::size_t i = 0; i < b.names.size(); ++i) {
        if (w.block(b.names[i])->size() != sizes[i]) std::abort();
    }
    use(static_cast<std::uint64_t>(rng.s1));
    return 0;
}

}  // namespace fuzz_league_day
