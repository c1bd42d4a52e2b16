// The whole match day on a small world (nation 3 with two leagues, nation 7 with one, nation 16
// listed but not simulated unless the input makes it so) whose cup blocks, league blocks, records
// and calendar words come from the input: national cup rounds with their draws, two-legged ties
// with the planner refresh, the international cup and the league match days. A damaged save must
// never fault, end the program, resize a block or write outside one.
//
// The input starts with six u32 calendar words for the day: nation 3's first row (its cup day
// and top league), its second level, nation 7's row, nation 16's row, and the words of two later
// days of nation 3's first row (the next cup round's and two-legged cup days the planners look
// at). Then a list of parts: a tag byte, a u16 length, then that many bytes (fewer at the
// input's end). Tags below the number of blocks replace that block's bytes (any length, 0
// included); the next tags patch a Team record (index in the first two bytes), a player (id in
// the first two bytes), the Globals, the Countries and a year planner (number in the first byte),
// each from its first byte on. The world is built once; every input starts from it again.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/matches/match_day.hpp"
#include "qz_core/matches/national_cup.hpp"
#include "qz_core/matches/two_legged.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/rng.hpp"
#include "qz_core/world/shared_state.hpp"
#include "qz_files/le.hpp"
#include "support/league_builder.hpp"
#include "support/stats_store.hpp"

#include "record_input.hpp"
#include "world_reset.hpp"

namespace fuzz_match_day {

namespace {

using qz::fuzzing::patch;
using qz::fuzzing::use;

constexpr std::uint64_t kDay = 100;
constexpr std::int16_t kMaxTeams = 64;

std::vector<std::uint8_t> cup_block() {
    std::vector<std::uint8_t> b(1654);
    b[4] = 1;  // size 1: round 2 is fixtures 32..47
    for (int i = 0; i < 16; ++i) {
        const std::size_t at = 12 + 14 * static_cast<std::size_t>(32 + i);
        b[at] = 3;
        qz::le::put_u16(&b[at + 2], static_cast<std::uint16_t>(2 * i));
        b[at + 4] = 3;
        qz::le::put_u16(&b[at + 6], static_cast<std::uint16_t>(2 * i + 1));
    }
    return b;
}

std::vector<std::uint8_t> two_legged_block() {
    std::vector<std::uint8_t> b(84);
    b[0] = 3;
    qz::le::put_u16(&b[2], 8);
    qz::le::put_u16(&b[4], 9);
    for (int k = 0; k < 2; ++k) {
        const std::size_t at = 14 + 14 * static_cast<std::size_t>(k);
        b[at] = 3;
        qz::le::put_u16(&b[at + 2], static_cast<std::uint16_t>(2 * k));
        b[at + 4] = 3;
        qz::le::put_u16(&b[at + 6], static_cast<std::uint16_t>(2 * k + 1));
    }
    return b;
}

struct Base {
    qz::World world;
    std::vector<std::string> names;
    qz::DataFiles data;

    static qz::World build() {
        qz::testkit::WorldBuilder b = qz::testkit::statistics_world_builder(6, 6, 3);
        b.blocks.push_back({qz::group_block_name(qz::matches::kNationalCupAddress, 0), cup_block()});
        b.blocks.push_back({qz::group_block_name(qz::matches::kNationalCupAddress, 1), cup_block()});
        b.blocks.push_back({qz::group_block_name(qz::matches::kTwoLeggedCupAddress, 0), two_legged_block()});
        b.blocks.push_back({qz::group_block_name(qz::matches::kTwoLeggedCupAddress, 1), two_legged_block()});
        std::vector<std::uint8_t> international = cup_block();
        b.blocks.push_back({std::string(qz::matches::kInternationalCupBlock), international});
        // A human at club 0 of nation 3, with a year planner.
        qz::testkit::put_u8(b.teams[10], 149, 1);
        return b.world();
    }

    Base() : world(build()) {
        names = {qz::group_block_name(qz::matches::kNationalCupAddress, 0),
                 qz::group_block_name(qz::matches::kNationalCupAddress, 1),
                 qz::group_block_name(qz::matches::kTwoLeggedCupAddress, 0),
                 qz::group_block_name(qz::matches::kTwoLeggedCupAddress, 1),
                 std::string(qz::matches::kInternationalCupBlock)};
        for (const auto& n : qz::testkit::statistics_world_blocks()) names.push_back(n);
        // In list order: nation 3, an absent record, nation 7, nation 16.
        const std::array<std::pair<std::size_t, std::uint16_t>, 3> records{{{0, 3}, {2, 7}, {3, 16}}};
        for (const auto& [record, nation] : records) {
            qz::CountryData c;
            c.nation_id = nation;
            data.countries[record] = c;
        }
    }
};

Base& base() {
    static Base b;
    return b;
}

}  // namespace

QZ_FUZZ_TARGET(match_day)(const std::uint8_t* data, std::size_t size) {
    static qz::World w = qz::fuzzing::kept_world(base().world);
    Base& b = base();
    qz::fuzzing::reset_world(w, b.world);

    std::span<const std::uint8_t> in(data, size);
    std::array<std::uint32_t, 6> words{};
    for (std::uint32_t& word : words) {
        if (in.size() < 4) break;
        word = qz::le::u32(in.data());
        in = in.subspan(4);
    }
    while (const auto next = qz::fuzzing::next_part(in)) {
        const std::uint8_t tag = next->tag;
        const auto part = next->bytes;
        const std::size_t blocks = b.names.size();
        if (tag < blocks) {
            w.block(b.names[tag])->assign(part.begin(), part.end());
        } else if (tag == blocks && part.size() >= 2) {
            patch(w.teams[(part[0] | (part[1] << 8)) % w.teams.size()], part.subspan(2));
        } else if (tag == blocks + 1 && part.size() >= 2) {
            const std::uint16_t id = static_cast<std::uint16_t>(part[0] | (part[1] << 8));
            if (id < w.players.size()) patch(w.players[id], part.subspan(2));
        } else if (tag == blocks + 2) {
            patch(w.globals, part);
        } else if (tag == blocks + 3) {
            patch(w.countries, part);
        } else if (tag == blocks + 4 && !part.empty()) {
            patch(w.second_planners[part[0] % w.second_planners.size()], part.subspan(1));
        }
    }
    // A league's team count past a few dozen reaches nothing a smaller one does not, but plays
    // thousands of matches: such counts are folded below 64 so that each input stays cheap.
    for (const auto& name : qz::testkit::statistics_world_blocks()) {
        if (name.rfind("0x1a09d48[", 0) != 0) continue;
        std::vector<std::uint8_t>& league = *w.block(name);
        if (league.size() < 50) continue;
        const auto teams = static_cast<std::int16_t>(league[48] | (league[49] << 8));
        if (teams >= kMaxTeams) {
            league[48] = static_cast<std::uint8_t>(teams % kMaxTeams);
            league[49] = 0;
        }
    }

    static qz::CalendarTemplate calendar = [] {
        qz::CalendarTemplate c = qz::testkit::empty_calendar();
        c.first_row[3] = 1;
        c.first_row[7] = 5;
        c.first_row[16] = 8;
        return c;
    }();
    calendar.rows[1][kDay] = words[0];
    calendar.rows[2][kDay] = words[1];
    calendar.rows[5][kDay] = words[2];
    calendar.rows[8][kDay] = words[3];
    calendar.rows[1][kDay + 20] = words[4];
    calendar.rows[1][kDay + 40] = words[5];

    std::vector<std::size_t> sizes;
    for (const auto& n : b.names) sizes.push_back(w.block(n)->size());
    qz::GameState game;
    game.rng = qz::GameRng::from_states(static_cast<std::int64_t>(size) + 1, 77);
    game.day = kDay;
    qz::matches::play_day(w, b.data, calendar, game);
    for (std::size_t i = 0; i < b.names.size(); ++i) {
        if (w.block(b.names[i])->size() != sizes[i]) std::abort();
    }
    use(static_cast<std::uint64_t>(game.rng.s1));
    return 0;
}

}  // namespace fuzz_match_day
