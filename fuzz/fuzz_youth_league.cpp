// Chunks of bytes placed into a country's youth-league block, a club's youth squad block, the
// Globals and Countries records, the squad players' records and the three day kinds of the
// calendar -> the season start, a league day, the season change and every reader of the block:
// damaged blocks must never reach an access fault or write past a block's end.
//
// The input is a list of chunks: a target byte, a 3-byte offset, a 2-byte length and that many
// bytes (an empty chunk sets a block's length). One world is built once; each input starts from
// it again.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/players/youth.hpp"
#include "qz_core/players/youth_league.hpp"
#include "support/week_fixture.hpp"
#include "support/youth_blocks.hpp"

#include "record_input.hpp"
#include "world_reset.hpp"

namespace fuzz_youth_league {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kCountry = qz::testkit::kFixtureNation;
constexpr std::size_t kTeam = qz::testkit::kFixtureFirstTeam + 1;
constexpr std::size_t kMaxBlock = 64 * 1024;
constexpr std::uint64_t kDay = 3;

std::vector<std::string> block_names() {
    using namespace qz;
    return {group_block_name(youth_league::kBlockAddress, 0), group_block_name(youth::kSquadAddress, kTeam)};
}

qz::World make_world() {
    using namespace qz;
    testkit::WorldBuilder b = testkit::fixture_world();
    b.blocks.emplace_back(block_names()[0], Bytes(youth_league::kBlockSize));
    b.blocks.push_back(testkit::youth_squad_block(kTeam, {61, 62, 63, 64}));
    World w = b.world();
    w.teams.resize(static_cast<std::size_t>(testkit::kFixtureFirstTeam) + testkit::kFixtureClubs);
    return w;
}

qz::CalendarTemplate make_calendar() {
    qz::CalendarTemplate c;
    c.rows.assign(qz::CalendarTemplate::kRows, std::vector<std::uint32_t>(qz::CalendarTemplate::kDays, 0));
    c.first_row.assign(qz::CalendarTemplate::kNations, 0);
    return c;
}

}  // namespace

QZ_FUZZ_TARGET(youth_league)(const std::uint8_t* data, std::size_t size) {
    using namespace qz;
    using fuzzing::use;
    static const World base = make_world();
    static const std::vector<std::string> names = block_names();
    static World w = fuzzing::kept_world(base);
    static CalendarTemplate calendar = make_calendar();
    fuzzing::reset_world(w, base);
    for (auto& row : calendar.rows) row[kDay] = 0;

    std::vector<Bytes*> blocks;
    for (const auto& name : names) blocks.push_back(w.block(name));
    const std::span<const std::uint8_t> in(data, size);
    std::size_t i = 0;
    while (const auto edit = fuzzing::next_edit(in, i)) {
        const std::size_t at = edit->at;
        const std::span<const std::uint8_t> bytes = edit->bytes;
        const std::size_t len = bytes.size();
        switch (edit->target % 6) {
            case 0:
            case 1:
                fuzzing::write_into(*blocks[edit->target % 6], *edit, kMaxBlock);
                break;
            case 2:
                for (std::size_t k = 0; k < len; ++k) w.globals.bytes[(at + k) % Globals::kSize] = bytes[k];
                break;
            case 3:
                for (std::size_t k = 0; k < len; ++k) w.countries.bytes[(at + k) % Countries::kSize] = bytes[k];
                break;
            case 4: {
                Player& p = w.players[61 + at % 4];
                for (std::size_t k = 0; k < len; ++k) p.bytes[(at / 4 + k) % Player::kSize] = bytes[k];
                for (std::size_t k = 0; k < len && k < 8; ++k) w.teams[kTeam].bytes[(1024 + at + k) % Team::kSize] = bytes[k];
                break;
            }
            default:
                // Day kinds of three calendar rows, the row picked by the offset.
                for (std::size_t k = 0; k < len; ++k) calendar.rows[(at + k) % calendar.rows.size()][kDay] = bytes[k] % 64;
                break;
        }
    }

    w.set_up_youth_leagues(kCountry);
    GameRng rng = GameRng::from_states(1, 2);
    youth_league::play_day(w, calendar, kDay, rng);
    for (int level = 0; level < youth_league::kLevels; ++level) {
        for (int c = 0; c < youth_league::kClasses; ++c) {
            const auto league = youth_league::youth_league(w, kCountry, level, c);
            if (!league) continue;
            for (auto mode : {youth_league::TableMode::all, youth_league::TableMode::home, youth_league::TableMode::away}) {
                for (const auto& row : league->standings(mode)) use(row.team + row.points);
            }
            for (int t = 0; t < 24; ++t) {
                if (const auto r = league->result(league->last_matchday(), t)) use(r->home_goals);
            }
        }
    }
    for (int club = 0; club < youth_league::kClubs; club += 7) {
        if (const auto e = youth_league::youth_club_entry(w, kCountry, club, club % 3)) use(e->rank);
    }
    use(static_cast<std::uint64_t>(youth_league::youth_team_strength(w, kCountry, 2, 1, 350).strength));
    w.close_youth_league_season(static_cast<std::uint8_t>(kCountry));
    return 0;
}

}  // namespace fuzz_youth_league
