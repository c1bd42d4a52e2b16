// The season end on a small world (nation 14 with four levels, two further countries, the
// European, country, counter and top-20 blocks) whose blocks and a few records come from the
// input: promotion and relegation, the credits, the European entry and season start, the new
// line-ups, the place outcomes, the league season steps with the computer clubs' line-ups, and a
// highscore entry on any file. A damaged save must never
// fault, never resize a block and never write outside one. The players' side of the change of
// season has a target of its own (fuzz_season_players), so that each input here stays small.
//
// The input is a list of parts: a tag byte, a u16 length, then that many bytes (fewer at the
// input's end). Tags below the number of season blocks replace that block's bytes (any length,
// 0 included); the next tags patch the Globals, the Countries and one Team record (its index in
// the first two bytes) from their first byte on, remove a block, and give the highscore file.
// The world is built once; every input starts from it again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "qz_core/season/europe_entry.hpp"
#include "qz_core/season/highscore.hpp"
#include "qz_core/season/market.hpp"
#include "qz_core/season/promotion.hpp"
#include "qz_core/world/cup_draw.hpp"
#include "qz_core/world/rng.hpp"
#include "support/season_fixture.hpp"

#include "record_input.hpp"
#include "season_start_part.hpp"
#include "season_steps.hpp"

namespace {

using qz::fuzzing::use;

struct Base {
    qz::World world;
    std::vector<std::string> names = qz::testkit::season_world_blocks();
    std::vector<std::vector<std::uint8_t>> blocks;
    std::vector<qz::Team> teams;
    std::vector<qz::Person> persons;
    qz::Globals globals;
    qz::Countries countries;

    Base() : world(qz::testkit::season_world_builder().world()) {
        world.teams.resize(80);
        for (const auto& n : names) blocks.push_back(*world.block(n));
        teams = world.teams;
        persons = world.persons;
        globals = world.globals;
        countries = world.countries;
    }
};

Base& base() {
    static Base b;
    return b;
}

template <class R>
void patch(R& rec, std::span<const std::uint8_t> data) {
    std::copy_n(data.begin(), std::min(data.size(), R::kSize), rec.bytes.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Base& b = base();
    qz::World& w = b.world;
    for (std::size_t i = 0; i < b.names.size(); ++i) *w.block(b.names[i]) = b.blocks[i];
    w.teams = b.teams;
    w.persons = b.persons;
    w.globals = b.globals;
    w.countries = b.countries;

    const std::size_t blocks = b.names.size();
    std::vector<std::uint8_t> highscore_file;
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
        } else if (tag == blocks + 3 && !part.empty()) {
            w.block(b.names[part[0] % blocks])->clear();
        } else if (tag == blocks + 4) {
            highscore_file.assign(part.begin(), part.end());
        }
    }
    // The players the credits may count: their counters are put back afterwards.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> counters;
    for (const auto& t : w.teams) {
        for (const std::uint16_t id : t.get(qz::Team::squad_ids, "fuzz_season")) {
            if (id != 0 && id < w.players.size()) {
                counters.emplace_back(id, w.players[id].get_at<qz::records::U16>(816, "fuzz_season"));
            }
        }
    }
    std::vector<std::size_t> sizes;
    for (const auto& n : b.names) sizes.push_back(w.block(n)->size());

    qz::GameRng rng = qz::GameRng::from_states(static_cast<std::int64_t>(size) + 1, 77);
    const qz::RandomOrder order = [&rng](std::uint32_t n) { return qz::cup_draw::random_order(n, rng); };
    const qz::LeagueChanges changes = qz::promotion::season_end(w, order);
    qz::promotion::credit_moves(w);
    for (const int c : {14, 63, 3}) {
        use(qz::promotion::load_moves(w, static_cast<std::uint16_t>(c)).lists[0].size());
        use(qz::promotion::next_season_slots(w, static_cast<std::uint16_t>(c), static_cast<std::uint8_t>(size % 4)).size());
    }
    qz::europe_entry::mark_outcomes(w, *w.block(b.names[(size + 1) % blocks]));
    qz::europe_entry::enter_clubs(w, rng);
    qz::promotion::apply_league_compositions(w, changes);
    qz::europe_entry::prepare_season(w, rng);

    const auto& outcome_table = *w.block(b.names[size % blocks]);
    for (std::size_t t = 0; t < 8; ++t) {
        const qz::Team& team = w.teams[(size + 9 * t) % w.teams.size()];
        use(static_cast<std::uint64_t>(qz::market::league_place_outcome(w, outcome_table, team)));
        use(static_cast<std::uint64_t>(qz::market::places_to_target(w, outcome_table, team)));
        use(static_cast<std::uint64_t>(qz::market::places_to_spare(w, outcome_table, team)));
        use(static_cast<std::uint64_t>(qz::market::league_matchday(w, team)));
    }
    const qz::Manager& manager = w.managers[size % w.managers.size()];
    const qz::HighscoreEntry entry{static_cast<std::uint16_t>(size % 11), highscore_file, &manager,
                                   static_cast<std::int64_t>(size) * 0x12345678, 40, 1};
    if (const auto file = qz::highscore::insert_entry(entry)) {
        if (file->size() != qz::highscore::table_entries(entry.table) * qz::highscore::kEntrySize) std::abort();
    }

    qz::fuzzing::run_season_steps(w, rng);
    qz::fuzzing::season_start_part(w, rng, outcome_table, size);

    for (std::size_t i = 0; i < blocks; ++i) {
        if (w.block(b.names[i])->size() != sizes[i]) std::abort();
    }
    for (const auto& [id, v] : counters) w.players[id].put_at<qz::records::U16>(816, v, "fuzz_season");
    return 0;
}
