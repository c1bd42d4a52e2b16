// The players' side of the change of season on a small world whose player blocks and records
// come from the input: the retirement of marked players, the contract ends and youth leavers, the
// season resets, the free agents, the transfer week with its stale listings, the release into
// the clubless pool with its retirement into reusable rows, and the season start's squad steps.
// A damaged save must never fault, never resize a block and never write outside one.
//
// The input is the same list of parts as the season target's (tag byte, u16 length, bytes).
// Tags below the number of blocks here replace that block's bytes (any length); the next tags
// patch one Player record, the Globals from an offset and one Team record (indices and offsets
// in the part's first two bytes). The world is built once; every input starts from it again.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "qz_core/season/free_agents.hpp"
#include "qz_core/season/rollover.hpp"
#include "qz_core/season/transfer_week.hpp"
#include "qz_core/world/rng.hpp"
#include "support/season_fixture.hpp"

#include "record_input.hpp"
#include "world_reset.hpp"

namespace qz::fuzzing {

struct SeasonPlayersBase {
    World base;
    World world;
    std::vector<std::string> names;
    ContractRules contract;
    ValueRules value;

    static World build() {
        testkit::WorldBuilder b = testkit::season_world_builder();
        testkit::put_u16(b.globals, 66, 1998);
        testkit::put_u16(b.globals, 76, 330);
        testkit::put_u16(b.globals, 82, 1);
        testkit::put_u16(b.globals, 84, 6);
        testkit::put_u16(b.globals, 86, 1999);
        testkit::put_u8(b.globals, 1489, 1);
        // Two listed countries walk every path of the steps over the listed countries; the
        // fixture's thirty-six only repeat them and make each input slow.
        for (std::size_t n = 22; n < 56; ++n) testkit::put_u8(b.countries, 1654 + n, 0);
        // Four clubs of nation 14 (those with squads below) and two of each further country: the
        // steps walk every club of the listed countries.
        for (const auto& [country, clubs] : {std::pair{14, 4}, {63, 2}, {3, 2}})
            testkit::put_i16(b.countries, 718 + 2 * static_cast<std::size_t>(country), static_cast<std::int16_t>(clubs));
        for (std::size_t g = 0; g < rollover::kNameGroups; ++g) {
            testkit::put_i16(b.globals, 128 + 2 * g, static_cast<std::int16_t>(300 * g));
            testkit::put_i16(b.globals, 188 + 2 * g, static_cast<std::int16_t>(300 * g + 10));
        }
        // Squads of 16 players for the first 4 clubs, of every age, contract and mark: enough for
        // every rule, and each input's season end stays small.
        std::uint16_t id = 1;
        for (std::size_t t = 0; t < 4; ++t) {
            std::vector<std::uint16_t> squad;
            for (int i = 0; i < 16; ++i, ++id) {
                Player& p = b.players[id];
                squad.push_back(id);
                testkit::put_u8(p, 328, static_cast<std::uint8_t>(1 + id % 28));
                testkit::put_u8(p, 329, static_cast<std::uint8_t>(1 + id % 12));
                testkit::put_u16(p, 330, static_cast<std::uint16_t>(1958 + id % 25));
                p.set_contract_word(static_cast<std::uint16_t>(1997 + id % 5));
                testkit::put_u8(p, 508, static_cast<std::uint8_t>(1 + id % 13));
                testkit::put_u8(p, 509, static_cast<std::uint8_t>(1 + id % 10));
                testkit::put_u8(p, 514, static_cast<std::uint8_t>(id % 6));
                testkit::put_u8(p, 519, static_cast<std::uint8_t>(id % 31));
                testkit::put_u8(p, 591, static_cast<std::uint8_t>(id % 17 == 0 ? 0x80 : id % 11 == 0 ? 1 : 0));
                testkit::put_u16(p, 318, static_cast<std::uint16_t>(id % 4));
            }
            b.teams[t].set_squad(squad);
        }
        // The other clubs keep no squad: the steps walk every squad of the listed countries, and
        // the first four hold every case.
        for (std::size_t t = 4; t < b.teams.size(); ++t) b.teams[t].set_squad({});
        std::vector<std::uint8_t> list(11208);
        for (std::uint16_t r = 0; r < 30; ++r) {
            std::uint8_t* row = list.data() + 8 + 28 * r;
            le::put_u16(row, static_cast<std::uint16_t>(11 * (r + 1)));
            row[2] = static_cast<std::uint8_t>(r % 3 == 0 ? 90 : 14);
            le::put_u16(row + 4, static_cast<std::uint16_t>(r % 24));
            le::put_u16(row + 10, static_cast<std::uint16_t>(r * 7));
        }
        le::put_u16(list.data(), 30);
        b.blocks.push_back({single_block_name(0x1c49278), list});
        for (std::size_t m = 0; m < 4; ++m) {
            std::vector<std::uint8_t> watch(804);
            le::put_u16(watch.data(), 3);
            for (std::uint16_t r = 0; r < 3; ++r) le::put_u16(watch.data() + 4 + 16 * r, static_cast<std::uint16_t>(17 * (r + 1)));
            b.blocks.push_back({group_block_name(0xa4d0f8, m), watch});
        }
        b.blocks.push_back({single_block_name(rollover::kClublessPoolAddress), std::vector<std::uint8_t>(26060)});
        b.blocks.push_back({single_block_name(rollover::kReusableSlotsAddress), std::vector<std::uint8_t>(36000)});
        b.blocks.push_back({single_block_name(0xb77338), std::vector<std::uint8_t>(400)});
        for (std::size_t t = 0; t < 4; ++t) {
            std::vector<std::uint8_t> youth(60);
            youth[0] = 3;
            for (std::size_t i = 0; i < 3; ++i) le::put_u16(youth.data() + 10 + 2 * i, static_cast<std::uint16_t>(1600 + 3 * t + i));
            b.blocks.push_back({group_block_name(0xb71b48, t), youth});
        }
        // The Team records up to the further countries' last clubs: the steps that go over every
        // record then go over 80, not 492.
        World w = b.world();
        w.teams.resize(80);
        return w;
    }

    SeasonPlayersBase() : base(build()), world(kept_world(base)) {
        for (const char* n : {"0x1c49278", "0xb628d8", "0xb68ea8", "0xb77338"}) names.emplace_back(n);
        for (std::size_t m = 0; m < 4; ++m) names.push_back(group_block_name(0xa4d0f8, m));
        for (std::size_t t = 0; t < 4; ++t) names.push_back(group_block_name(0xb71b48, t));
        contract.age_coefficients = {{100, 0, 0, 0}, {100, 0, 0, 0}, {100, 0, 0, 0}, {100, 0, 0, 0}};
        contract.year_weights = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
        contract.strength_salaries.assign(16, 40);
        contract.position_factors.assign(11, 1.0);
        value.strength_values.assign(14, 1.0);
        value.position_factors.assign(11, 1.0);
        value.field_ability_bonuses.assign(16, 0);
        value.goalkeeper_ability_bonuses.assign(9, 0);
        value.trait_bonuses_a.assign(16, 0);
        value.trait_bonuses_b.assign(16, 0);
        value.year_weights = {10, 9, 8, 7, 6, 5};
        value.months.assign(13, 0);
    }
};

inline SeasonPlayersBase& season_players_base() {
    static SeasonPlayersBase b;
    return b;
}

inline void season_players(const std::uint8_t* data, std::size_t size) {
    SeasonPlayersBase& b = season_players_base();
    World& w = b.world;
    reset_world(w, b.base);

    const std::size_t blocks = b.names.size();
    std::span<const std::uint8_t> in(data, size);
    while (const auto next = qz::fuzzing::next_part(in)) {
        const std::uint8_t tag = next->tag;
        const auto part = next->bytes;
        if (tag < blocks) {
            w.block(b.names[tag])->assign(part.begin(), part.end());
        } else if (part.size() >= 2) {
            const std::size_t at = part[0] | (part[1] << 8);
            const auto rest = part.subspan(2);
            const auto put = [&](auto& rec, std::size_t from) {
                const std::size_t start = std::min(from, rec.bytes.size());
                std::copy_n(rest.begin(), std::min(rest.size(), rec.bytes.size() - start), rec.bytes.begin() + static_cast<std::ptrdiff_t>(start));
            };
            if (tag == blocks) {
                put(w.players[at % w.players.size()], 300);
            } else if (tag == blocks + 1) {
                put(w.globals, at % 1600);
            } else if (tag == blocks + 2) {
                put(w.teams[at % w.teams.size()], 0);
            }
        }
    }
    std::vector<std::size_t> sizes;
    for (const auto& n : b.names) sizes.push_back(w.block(n)->size());

    GameRng rng = GameRng::from_states(static_cast<std::int64_t>(size) + 3, 91);
    rollover::SquadSteps steps = rollover::standard_squad_steps();
    steps.close_youth_league_season = [](World&, std::uint8_t) {};
    rollover::retire_marked_players(w, rng);
    rollover::mark_squad_players(w);
    std::vector<FreeAgentEntry> list = rollover::contracts_and_youth(w, rng);
    rollover::reset_country_squads(w, rng, steps);
    rollover::reset_listed_teams(w, rng);
    free_agents::run(w, list, b.contract, b.value, rng);
    transfer_week::run(w, rng);
    transfer_week::close_stale_listings(w, true, rng);
    // The season averages' reset writes fixed values into every player record and reads no input:
    // it is left out here, where it would only make every input copy all player blocks.
    rollover::start_country_squads(w, nullptr, b.value, rng, steps);
    rollover::start_other_squads(w, nullptr, b.value, rng, steps);

    for (std::size_t i = 0; i < blocks; ++i) {
        if (w.block(b.names[i])->size() != sizes[i]) std::abort();
    }
}

}  // namespace qz::fuzzing
