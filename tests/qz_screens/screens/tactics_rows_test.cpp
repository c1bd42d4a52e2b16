// The tactics dialog's row builders over a small world: club 2 of country 3 (team 7), managed by
// the one human, whose country's rule slot 1 bans under league rule 1 (3, 7, 11 ... yellow cards)
// and the default cup rule (4, 9 ...).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qz_screens/host/game.hpp"
#include "qz_screens/screens/squad/tactics.hpp"
#include "support/dialog_builder.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace tactics_rows_test {

using testkit::put_i16;
using testkit::put_u32;
using testkit::put_u8;

constexpr std::uint16_t kTacticsNation = 3;
constexpr std::uint16_t kTacticsClub = 2;
constexpr std::size_t kTacticsTeam = 7;

// Rows: 0 four league yellows, 1 three league yellows, 2 four cup yellows, 3 red-card state 3,
// 4 no player, 5 a manager.
const std::vector<std::uint16_t> kTacticsSquad = {11, 12, 13, 14, 0, 17001};

World tactics_world() {
    testkit::WorldBuilder b;
    put_i16(b.countries, 952 + 2 * kTacticsNation, static_cast<std::int16_t>(kTacticsTeam - kTacticsClub));
    put_i16(b.countries, 718 + 2 * kTacticsNation, 4);
    put_u8(b.countries, 351 + kTacticsNation, 1);
    put_u32(b.countries, 1940 + 8 * 1, 1);      // league rule 1
    put_u32(b.countries, 1940 + 8 * 1 + 4, 0);  // cup rule 0
    Team& team = b.teams.at(kTacticsTeam);
    put_u8(team, 265, kTacticsClub);
    put_u8(team, 269, kTacticsNation);
    put_u8(team, 270, 0);
    put_u8(b.players[11], 524, 4);
    put_u8(b.players[12], 524, 3);
    put_u8(b.players[13], 529, 4);
    put_u8(b.players[14], 533, 3);
    return b.world();
}

SharedState tactics_state(bool with_world) {
    SharedState state;
    if (with_world) state.world = tactics_world();
    GameState g;
    HumanManager human;
    human.has_club = 1;
    human.country = 0;
    human.club = kTacticsClub;
    g.humans.push_back(human);
    ClubOverview o;
    for (const std::uint16_t id : kTacticsSquad) {
        o.squad.push_back(SquadEntry{});
        PlayerContractView c;
        c.person_link = id;
        o.squad_contracts.push_back(c);
    }
    g.club_overviews[ClubKey{0, kTacticsClub}] = std::move(o);
    state.game = std::move(g);
    return state;
}

Game tactics_game() {
    auto base = std::make_shared<BaseData>();
    CountryData country;
    country.nation_id = kTacticsNation;
    base->data_files.countries[0] = std::move(country);
    return Game({}, {}, base, {}, {});
}

TEST(TacticsRows, AvailablePlayersAreThoseTheirCardsKeepOut) {
    struct Case {
        std::optional<std::uint8_t> kind;
        bool with_world;
        std::vector<std::size_t> rows;
    };
    const std::vector<Case> cases = {
        {std::nullopt, true, {0, 1, 2, 3, 4, 5}},  // no next match: every row
        {std::nullopt, false, {0, 1, 2, 3, 4, 5}},
        {2, true, {1}},   // the league rule of the club's country: 3 yellows, not 4
        {11, true, {1}},
        {3, true, {2}},   // the cup rule counts the cup yellows
        {7, true, {3}},   // red-card state 3 counts as 2 or more
        {1, true, {}},    // a friendly bans nobody
        {2, false, {}},   // a next match but no world
    };
    const Game game = tactics_game();
    const DialogTemplate d = testkit::DialogBuilder("Taktik").build();
    for (const Case& c : cases) {
        SharedState state = tactics_state(c.with_world);
        const ScreenContext context{game, d, state};
        EXPECT_EQ(screens::tactics::collect_available_players(context, c.kind, 0, 6), c.rows)
            << (c.kind ? int{*c.kind} : -1) << " " << c.with_world;
    }
    // Only the rows of the range are looked at.
    SharedState state = tactics_state(true);
    const ScreenContext context{game, d, state};
    EXPECT_EQ(screens::tactics::collect_available_players(context, std::uint8_t{2}, 2, 5), std::vector<std::size_t>{});
    EXPECT_EQ(screens::tactics::collect_available_players(context, std::nullopt, 2, 4), (std::vector<std::size_t>{2, 3}));
    // Without the club's overview nobody passes.
    state.game->club_overviews.clear();
    EXPECT_FALSE(screens::tactics::player_available(context, std::uint8_t{2}, 1));
}

TEST(TacticsRows, AppendedNamesFollowTheRowsGiven) {
    SharedState state = tactics_state(true);
    state.world->players[12].set_status_word(static_cast<std::int32_t>(0x80000000u));  // known by one name
    const Game game = tactics_game();
    const DialogTemplate d = testkit::DialogBuilder("Taktik").build();
    const ScreenContext context{game, d, state};
    std::vector<screens::tactics::NameRow> names(3);
    names[0].identity.name = "Huber";
    names[0].identity.other_name = "Karl";
    names[0].player = 11;
    names[1].identity.name = "Pele";
    names[2].identity.name = "Ofori";
    names[2].identity.other_name = "Kwame";
    std::vector<std::string> list = {"keiner"};
    const std::size_t rows[] = {2, 0, 1};
    screens::tactics::append_player_names(list, rows, names, context);
    EXPECT_EQ(list, (std::vector<std::string>{"keiner", "Ofori, K.", "Huber, K.", "Pele"}));
}

}  // namespace tactics_rows_test
}  // namespace qz
