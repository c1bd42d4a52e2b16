// The player development and the season honours on a small statistics world (a main country of
// two leagues of six clubs and a further country, squads of 6, the statistics store and the title years)
// whose blocks and records come from the input: the half-week steps of days 189 to 196 and 322
// and the season end's development. A damaged save must never fault, never resize a block and
// never write outside one.
//
// The input is a list of parts: a tag byte, a u16 length, then that many bytes (fewer at the
// input's end). Tags below the number of blocks replace that block's bytes (any length, 0
// included); the next tags patch the Globals, the Countries, one Team record and one Player record
// (their index in the first two bytes), one Manager record (its index in the first byte), and the
// executable's bytes before the tables. The world is built once; every input starts from it again.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/players/development.hpp"
#include "qz_core/world/rng.hpp"
#include "support/stats_store.hpp"

#include "record_input.hpp"

namespace fuzz_development {

namespace {

struct Base {
    qz::World world;
    // The players as built, to put back the ones an input reached (its copy shares their blocks).
    qz::World pristine;
    std::vector<std::string> names;
    std::vector<std::vector<std::uint8_t>> blocks;
    std::vector<qz::Team> teams;
    std::vector<qz::Manager> managers;
    std::vector<qz::Person> persons;
    qz::Globals globals;
    qz::Countries countries;

    Base() : world(builder().world()), pristine(world) {
        names = qz::testkit::statistics_world_blocks();  // the league blocks first
        world.teams.resize(80);  // the two countries' clubs end at Team 70: less to put back
        names.push_back(qz::single_block_name(qz::development::kTitleYearsAddress));
        for (const auto& n : names) blocks.push_back(*world.block(n));
        teams = world.teams;
        managers = world.managers;
        persons = world.persons;
        globals = world.globals;
        countries = world.countries;
    }

    static qz::testkit::WorldBuilder builder() {
        qz::testkit::WorldBuilder b = qz::testkit::statistics_world_builder(10, 6, 6);
        b.blocks.push_back({qz::single_block_name(qz::development::kTitleYearsAddress),
                            std::vector<std::uint8_t>(128 * qz::kTeamCount)});
        qz::testkit::put_u16(b.globals, 82, 30);
        qz::testkit::put_u16(b.globals, 84, 6);
        qz::testkit::put_u16(b.globals, 86, 1999);
        for (std::size_t t = 0; t < b.teams.size(); t += 3) qz::testkit::put_u16(b.teams[t], 136, 0x0101);
        return b;
    }
};

Base& base() {
    static Base b;
    return b;
}

}  // namespace

QZ_FUZZ_TARGET(development)(const std::uint8_t* data, std::size_t size) {
    using qz::fuzzing::patch;
    Base& b = base();
    qz::World& w = b.world;
    for (std::size_t i = 0; i < b.names.size(); ++i) qz::fuzzing::restore(*w.block(b.names[i]), b.blocks[i]);
    w.teams = b.teams;
    w.managers = b.managers;
    w.persons = b.persons;
    w.globals = b.globals;
    w.countries = b.countries;

    // The players the input or the steps may change are put back afterwards.
    static std::vector<std::uint16_t> touched;
    touched.clear();
    const auto keep = [&](std::uint16_t id) {
        if (id != 0 && id < w.players.size()) touched.push_back(id);
    };

    std::array<std::uint8_t, qz::development::kHeadSize> head{};
    const std::size_t blocks = b.names.size();
    std::span<const std::uint8_t> in(data, size);
    while (const auto next = qz::fuzzing::next_part(in)) {
        const std::uint8_t tag = next->tag;
        const auto part = next->bytes;
        if (tag < blocks) {
            w.block(b.names[tag])->assign(part.begin(), part.end());
        } else if (tag == blocks) {
            patch(w.globals, part);
        } else if (tag == blocks + 1) {
            patch(w.countries, part);
        } else if (tag == blocks + 2 && part.size() >= 2) {
            patch(w.teams[(part[0] | (part[1] << 8)) % w.teams.size()], part.subspan(2));
        } else if (tag == blocks + 3 && part.size() >= 2) {
            const auto id = static_cast<std::uint16_t>((part[0] | (part[1] << 8)) % w.players.size());
            keep(id);
            patch(w.players[id], part.subspan(2));
        } else if (tag == blocks + 4 && !part.empty()) {
            patch(w.managers[part[0] % w.managers.size()], part.subspan(1));
        } else if (tag == blocks + 5) {
            std::copy_n(part.begin(), std::min(part.size(), head.size()), head.begin());
        }
    }
    for (const qz::Team& t : w.teams) {
        for (const std::uint16_t id : t.squad()) keep(id);
    }
    std::vector<std::size_t> sizes;
    for (const auto& n : b.names) sizes.push_back(w.block(n)->size());

    qz::GameRng rng = qz::GameRng::from_states(static_cast<std::int64_t>(size) + 1, 91);
    for (const std::uint64_t day : {189u, 193u, 196u, 322u}) qz::development::half_week_step(w, day, rng, head);
    qz::development::develop_players(w, false, rng, head);
    qz::fuzzing::use(static_cast<std::uint64_t>(w.globals.half_week()));

    for (std::size_t i = 0; i < blocks; ++i) {
        if (w.block(b.names[i])->size() != sizes[i]) std::abort();
    }
    const auto& players = b.pristine.players;
    for (const std::uint16_t id : touched) w.players[id] = players[id];
    return 0;
}

}  // namespace fuzz_development
