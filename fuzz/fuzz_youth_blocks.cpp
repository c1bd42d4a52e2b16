// Chunks of bytes placed into the youth and amateur blocks of the human club, the youth pool, the
// two planned youth lists, the player pool, the Globals record and the squad's first players ->
// every reader and writer of those blocks, the weekly return, a promotion, a move into a youth
// squad and a new player over them: damaged blocks must never reach an access fault or write
// past a block's end.
//
// The input is a list of chunks: a target byte, a 3-byte offset, a 2-byte length and that many
// bytes (an empty chunk sets a block's length). One world is built once, with only the teams of
// the club's country; each input starts from it again.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/players/newplayer.hpp"
#include "qz_core/players/youth.hpp"
#include "support/week_fixture.hpp"
#include "support/youth_blocks.hpp"

#include "record_input.hpp"
#include "world_reset.hpp"

namespace fuzz_youth_blocks {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kCountry = qz::testkit::kFixtureNation;
constexpr std::uint16_t kClub = 3;
constexpr std::size_t kTeam = qz::testkit::kFixtureFirstTeam + kClub;
constexpr std::size_t kMaxBlock = 64 * 1024;

std::vector<std::string> block_names() {
    using namespace qz;
    return {group_block_name(youth::kSquadAddress, kTeam), group_block_name(youth::kAmateurAddress, kTeam),
            single_block_name(youth::kPoolAddress),        single_block_name(youth::kListB88Address),
            single_block_name(youth::kListA48Address),     single_block_name(newplayer::kPoolAddress)};
}

qz::World make_world() {
    using namespace qz;
    testkit::WorldBuilder b = testkit::fixture_world();
    for (const auto& name : block_names()) b.blocks.emplace_back(name, Bytes(64));
    World w = b.world();
    // The steps reach only the country's clubs; the other teams would only make each reset dearer.
    w.teams.resize(static_cast<std::size_t>(testkit::kFixtureFirstTeam) + testkit::kFixtureClubs);
    return w;
}

volatile std::uint64_t sink;
void use(std::uint64_t v) { sink = sink + v; }

}  // namespace

QZ_FUZZ_TARGET(youth_blocks)(const std::uint8_t* data, std::size_t size) {
    using namespace qz;
    static const World base = make_world();
    static const BaseData base_data = testkit::fixture_base();
    static const std::vector<std::string> names = block_names();
    static World w = fuzzing::kept_world(base);
    fuzzing::reset_world(w, base);

    std::vector<Bytes*> blocks;
    for (const auto& name : names) blocks.push_back(w.block(name));
    const std::span<const std::uint8_t> in(data, size);
    std::size_t i = 0;
    while (const auto edit = fuzzing::next_edit(in, i)) {
        const std::size_t at = edit->at;
        const std::span<const std::uint8_t> bytes = edit->bytes;
        const std::size_t len = bytes.size();
        const std::size_t t = edit->target % (blocks.size() + 3);
        if (t < blocks.size()) {
            fuzzing::write_into(*blocks[t], *edit, kMaxBlock);
        } else if (t == blocks.size()) {
            for (std::size_t k = 0; k < len; ++k) w.globals.bytes[(at + k) % Globals::kSize] = bytes[k];
        } else {
            // The first five squad players and the club's Team record.
            Player& p = w.players[61 + (t - blocks.size() - 1) * 4 + at % 4];
            for (std::size_t k = 0; k < len; ++k) p.bytes[(at + k) % Player::kSize] = bytes[k];
            for (std::size_t k = 0; k < len && k < 8; ++k) {
                w.teams[kTeam].bytes[(560 + at + k) % Team::kSize] = bytes[k];
            }
        }
    }

    const youth::YouthSquad squad = youth::youth_squad(w, kCountry, kClub);
    use(squad.ids.size() + static_cast<std::uint64_t>(squad.in_first_squad));
    const youth::AmateurSlots slots = youth::amateur_slots(w, kCountry, kClub);
    use(slots.first.size() + slots.second.size());
    for (const auto& e : youth::youth_pool(w)) use(e.id);
    use(youth::in_youth_list_b88(w, 61) + youth::in_youth_list_a48(w, 0));
    use(youth::add_youth_list_entry(w, true, 61, kCountry, kClub, 7));
    use(youth::add_youth_list_entry(w, false, 62, kCountry, kClub, 7));
    const std::uint16_t first = squad.ids.empty() ? 0 : squad.ids.front();
    use(static_cast<std::uint64_t>(youth::age_class(w, first)));
    youth::mark_youth_player(w, kCountry, kClub, first, 1);
    youth::assign_free_shirt_number(w, w.teams[kTeam].squad(), first);
    ClubOverviews overviews;
    if (auto o = players::club_overview_at(w, base_data, 0, kClub)) overviews[ClubKey{0, kClub}] = std::move(*o);
    ClubOverview* overview = overviews.empty() ? nullptr : &overviews.begin()->second;
    use(youth::promote_youth_player(w, base_data, overview, ClubKey{0, kClub}, kCountry, kClub, first, false));
    use(youth::promote_youth_player(w, base_data, overview, ClubKey{0, kClub}, kCountry, kClub,
                                    slots.second.empty() ? 0 : slots.second.front(), true));
    youth::youth_week(w, overviews, base_data.data_files, false);
    youth::youth_week(w, overviews, base_data.data_files, true);
    const auto pool = youth::youth_pool(w);
    if (!pool.empty()) use(youth::move_to_youth_squad(w, pool.front().id, kCountry, kClub, 18000));
    youth::sign_youth_talent(w, 63, 4000);
    youth::remove_from_amateur_slots(w, kCountry, kClub, slots.first.empty() ? 0 : slots.first.front());
    youth::store_youth_squad(w, kCountry, kClub, squad.ids);

    GameRng rng = GameRng::from_states(1, 2);
    const newplayer::PoolSteps no_refill{[](World&, std::optional<std::uint8_t>, GameRng&) {}};
    use(newplayer::fill_new_player(w, static_cast<std::uint8_t>(kCountry), 5, 4, 1'000'000, rng, no_refill).second);
    use(newplayer::take_pool_entry(w, 8999).first);
    newplayer::strengthen_computer_squad(w, kCountry, 5, rng);
    return 0;
}

}  // namespace fuzz_youth_blocks
