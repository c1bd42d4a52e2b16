// The world and dialogs the squad screens' tests share: base-data country 0 (nation 3) with four
// clubs from Team record 10 and no league block; the current human manages club 1 ("Bonn"), season
// 1998. A test adds players to the club (`SquadRig::add`), sets their fields in the builder,
// then `start` builds the World, the running game with the club's overview and the `Game` with
// the squad dialogs as the patch pass leaves them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qz_core/matches/club_overview.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/squad/squad.hpp"
#include "support/dialog_builder.hpp"
#include "support/market_blocks.hpp"
#include "support/stats_store.hpp"
#include "support/world_builder.hpp"

namespace qz::squad_rig {

// The country has two numbers: 3 is its nation id, used in player records, while its index in the
// base data is 0, used for the human and the club overview. Mixing them up makes lookups miss the
// club.
inline constexpr testkit::StatsCountry kRigLand{.country = 3, .first_team = 10, .clubs = 4, .block_base = 20};
inline constexpr std::uint16_t kRigClub = 1;
inline constexpr std::int32_t kRigYear = 1998;

// Items 16 pixels apart, placed within the control.
inline rch::ControlKind::Options rig_options(std::size_t n) {
    // Item i spans 16i to 16i + 14, which leaves a gap of two pixels. Seven items end at 96 + 14 =
    // 110, so they fit the 120 pixels of control 5657.
    rch::ControlKind::Options options;
    for (std::size_t i = 0; i < n; ++i) {
        const float y = 16.0f * static_cast<float>(i);
        options.items.push_back(rch::OptionItem{"Punkt " + std::to_string(i), {0, y, 100, y + 14}, {}});
    }
    return options;
}

// Builds a single control outside a DialogBuilder. Payload and text are taken by value and moved
// in; fields other than the four set here keep their defaults.
inline DialogControl rig_control(rch::ControlKind::Payload payload, std::uint16_t id, rch::Rect rect = {0, 0, 100, 14},
                                 std::string text = {}) {
    DialogControl c;
    c.kind.payload = std::move(payload);
    c.id = id;
    c.rect = rect;
    c.text = std::move(text);
    return c;
}

// The squad dialogs with the controls their screens use, patched as at start.
inline rch::DialogMap rig_dialogs() {
    rch::DialogMap map;
    {
        testkit::DialogBuilder b("Kader");
        rch::ControlKind::List list;
        // Fifteen stops at 0, 40 and so on up to 560 stay within the list's width of 600.
        for (int k = 0; k < 15; ++k) list.tab_stops.push_back(rch::TabStop{255, 0, 40.0f * static_cast<float>(k)});
        // Tied to the control's height of 140 below: changing either changes how many rows show,
        // and with it any scroll position a test expects.
        list.row_height = 14;
        b.control(std::move(list), {10, 40, 610, 180}, 3298);  // ten rows show
        b.control(rch::ControlKind::Text{}, {10, 200, 300, 214}, 3299);
        b.control(rch::ControlKind::Text{}, {10, 220, 300, 234}, 6046, "Gehalt: %s");
        b.control(rig_options(7), {320, 200, 420, 320}, 5657);
        b.control(rch::ControlKind::Button{1800, 1801}, {450, 200, 500, 224}, 6280);
        b.control(rch::ControlKind::Button{1272, 1273}, {520, 440, 580, 464}, 1);
        map[216] = b.build();
    }
    {
        testkit::DialogBuilder b("Beziehungen");
        b.control(rig_options(2), {10, 10, 110, 40}, 1884);
        b.control(rch::ControlKind::Text{}, {10, 50, 300, 64}, 6281);
        b.control(rch::ControlKind::List{}, {10, 70, 600, 400}, 3298);
        b.control(rch::ControlKind::Button{1272, 1273}, {520, 440, 580, 464}, 1);
        map[500] = b.build();
    }
    {
        testkit::DialogBuilder b("Transferliste");
        b.control(rch::ControlKind::Text{}, {10, 10, 300, 24}, 3966, "Spieler %s");
        // The three texts share one rect, as do the three in the next loop and the three spins
        // after it. A position cannot tell them apart, so tests should reach them by id through
        // rig_index.
        for (const std::uint16_t id : {3962, 3964, 3965}) b.control(rch::ControlKind::Text{}, {10, 30, 300, 44}, id, "Vorschlag %s");
        for (const std::uint16_t id : {3963, 3967, 3968}) b.control(rch::ControlKind::Text{}, {10, 50, 300, 64}, id);
        for (const std::uint16_t id : {3971, 3972, 3973}) b.control(rch::ControlKind::Spin{}, {320, 30, 340, 90}, id);
        b.control(rig_options(1), {10, 100, 110, 116}, 3974);
        b.control(rig_options(1), {10, 120, 110, 136}, 3975);
        b.control(rch::ControlKind::Button{1272, 1273}, {400, 440, 460, 464}, 3969);
        b.control(rch::ControlKind::Button{1260, 1261}, {470, 440, 530, 464}, 3970);
        map[292] = b.build();
    }
    {
        testkit::DialogBuilder b("Entlassung");
        // This dialog gets a frame that does not start at the origin, and its controls use the
        // same coordinates: they lie between 100 and 500 across and 100 and 380 down.
        b.frame({100, 100, 500, 380});
        b.control(rch::ControlKind::Text{}, {110, 130, 400, 144}, 3020, "%s bis %s");
        b.control(rch::ControlKind::Text{}, {110, 150, 400, 164}, 3021, "Abfindung %s");
        b.control(rig_options(3), {110, 170, 210, 220}, 3022);
        b.control(rch::ControlKind::Check{}, {110, 230, 210, 244}, 6047);
        b.control(rch::ControlKind::Anim{}, {300, 170, 340, 210}, 1336);
        b.control(rch::ControlKind::Button{1272, 1273}, {400, 340, 460, 364}, 1);
        map[205] = b.build();
    }
    {
        testkit::DialogBuilder b("Frage");
        b.control(rch::ControlKind::Text{}, {10, 10, 300, 24}, 4056, "Vertrag für %s verlängern?");
        b.control(rch::ControlKind::Anim{}, {300, 170, 340, 210}, 1336);
        b.control(rch::ControlKind::Button{1272, 1273}, {400, 440, 460, 464}, 4057);
        b.control(rch::ControlKind::Button{1260, 1261}, {470, 440, 530, 464}, 4058);
        b.control(rch::ControlKind::Button{1272, 1273}, {540, 440, 600, 464}, 1);
        map[305] = b.build();
    }
    {
        testkit::DialogBuilder b("Hinweis");
        b.control(rch::ControlKind::Text{}, {10, 10, 300, 24}, 3704, "%s will nicht reden");
        b.control(rch::ControlKind::Anim{}, {300, 170, 340, 210}, 2116);
        b.control(rch::ControlKind::Button{1272, 1273}, {400, 440, 460, 464}, 3705);
        map[262] = b.build();
    }
    // Both calls change the map in place, so they come after the dialogs have been stored in it.
    // Tests therefore see the patched controls, not just the ones listed above.
    screens::squad::patch_dialog_216(map);
    screens::squad::patch_dialogs(map);
    return map;
}

inline std::map<std::uint16_t, std::string> rig_texts() {
    // The zero-padded places keep the digits of a group: 45 and 0 give "45.000", where a plain %d
    // would give "45.0". Pattern 1997 numbers its places, so the order of the date parts can
    // change with the text.
    return {{1677, "%d Spieler, Schnitt %.1f"},
            {1678, "Keine Spieler"},
            {4951, "Sonder"},
            {1997, "%1.%2.%3"},
            {2155, "%s %d,%02d Mio"},
            {2156, "%s %d.%03d"},
            {2157, "%s %d"},
            {2445, "%s %d.%03d.%03d"},
            {2499, "%s %d.%03d"},
            {2500, "%s %d"},
            {4036, "Info"},
            {4046, "Sperren"},
            {4066, "Prämie"},
            {4067, "Strafe"},
            {4426, "Freunde"},
            {4427, "Feinde"}};
}

// Returns a fresh object for each rig. SquadRig keeps the pointer in a member, so a test can
// adjust rules or names before start hands it to the Game.
inline std::shared_ptr<BaseData> rig_base() {
    auto base = std::make_shared<BaseData>();
    CountryData country;
    country.nation_id = static_cast<std::uint16_t>(kRigLand.country);
    // The size has to match kRigLand.clubs. Only the managed club gets a name; the other three
    // stay unnamed.
    country.clubs.resize(4);
    country.clubs[kRigClub].name = "Bonn";
    base->data_files.countries[0] = std::move(country);
    // Indexed by nation id, with an empty entry at 0, so the rig's nation 3 is "Cora".
    base->data_files.nation_names = {"", "Alba", "Bria", "Cora"};
    // Mask entry i of the flag groups is bit i alone.
    for (std::uint32_t i = 0; i < 32; ++i) base->rules.discipline.flag_group_masks.push_back(1u << i);
    return base;
}

// Work in two phases: change the builder through add, birth and block, then call start once the
// world is complete. The builder is not read again after that, so later changes go through player
// and overview.
struct SquadRig {
    testkit::WorldBuilder b;
    std::vector<std::uint16_t> squad;
    std::shared_ptr<BaseData> base = rig_base();
    std::optional<Game> game;
    SharedState state;

    SquadRig() {
        kRigLand.set_up(b);
        // The year is stored here and again in the GameState that start fills; both come from
        // kRigYear so that world and game agree.
        testkit::put_u16(b.globals, 66, static_cast<std::uint16_t>(kRigYear));
        testkit::put_u16(b.globals, 64, 3);  // seasons played
        // Odd entries pair with the even entry that follows, and add picks the pairs in turn.
        // Entry 0 stays empty.
        b.names = {"", "Otto", "Meier", "Anna", "Kurz", "Ben", "Lang", "Cem", "Dahl"};
    }
    Team& team() { return kRigLand.team(b, kRigClub); }
    // A player of the club with a name, a position and a strength; his contract runs until the
    // end of the season after next and he is marked by a season change.
    Player& add(std::uint16_t id, std::uint8_t position = 6, std::uint8_t strength = 7) {
        // The id is appended first because the name, the count and the list slot below use the new
        // size. The first player gets size 1, so names 3 and 4, "Anna Kurz"; the fourth wraps to
        // "Otto Meier" and the fifth is "Anna Kurz" again.
        squad.push_back(id);
        Player& p = b.players.at(id);
        testkit::put_u16(p, 412, id);
        testkit::put_u16(p, 414, static_cast<std::uint16_t>(1 + 2 * (squad.size() % 4)));
        testkit::put_u16(p, 416, static_cast<std::uint16_t>(2 + 2 * (squad.size() % 4)));
        testkit::put_u8(p, 508, strength);
        testkit::put_u8(p, 509, position);
        // Country in the low byte, club in the high byte: 3 | (1 << 8) = 0x0103.
        testkit::put_u16(p, 512, static_cast<std::uint16_t>(kRigLand.country | (kRigClub << 8)));
        testkit::put_u16(p, 316, static_cast<std::uint16_t>(kRigYear + 2));
        testkit::put_u8(p, 321, 2);
        birth(id, 1972);
        Team& t = team();
        // The team holds a count at 242 and two-byte ids from 466 on, so the second player's id
        // lands at 468. Both must be written together. Nothing rejects an id added twice; it would
        // take two slots.
        testkit::put_u16(t, 242, static_cast<std::uint16_t>(squad.size()));
        testkit::put_u16(t, 466 + 2 * (squad.size() - 1), id);
        return p;
    }
    // Puts the birthday on 1 January of the given year. The default of 1972 makes a player 26 in
    // the 1998 season; a test can call this after add to change the age.
    void birth(std::uint16_t id, std::uint16_t year) {
        Player& p = b.players.at(id);
        testkit::put_u8(p, 328, 1);
        testkit::put_u8(p, 329, 1);
        testkit::put_u16(p, 330, year);
    }
    void block(std::string name, std::vector<std::uint8_t> bytes) { b.blocks.push_back({std::move(name), std::move(bytes)}); }

    // The World, the running game on day `day` of the 1998 season with the club's overview, and
    // the Game.
    void start(std::uint64_t day = 98) {
        // The world has to exist before the overview is computed from it, and the overview has to
        // be in the game state before that is moved into the shared state.
        state.world = b.world();
        GameState g;
        HumanManager human;
        human.has_club = 1;
        human.country = 0;
        human.club = kRigClub;
        human.first_name = "Otto";
        human.last_name = "Rehm";
        g.humans.push_back(human);
        g.season_year = kRigYear;
        g.day = day;
        // A fixed seed makes random draws the same in each run.
        g.rng = GameRng::from_seed(7);
        auto overview = players::club_overview_at(*state.world, *base, 0, kRigClub);
        // ADD_FAILURE marks the test as failed but does not stop it. The rest of start still runs,
        // and a later call of overview then throws because the key is absent.
        if (!overview) ADD_FAILURE() << "no overview of the club";
        if (overview) g.club_overviews[ClubKey{0, kRigClub}] = std::move(*overview);
        state.game = std::move(g);
        game.emplace(std::filesystem::path{}, rig_dialogs(), base, rig_texts(), std::map<std::uint16_t, std::string>{});
    }
    // Valid only after start: game is empty until then, and dereferencing an empty optional is
    // undefined.
    const DialogTemplate& dialog(std::uint16_t n) const { return *game->dialog(n); }
    ClubOverview& overview() { return state.game->club_overviews.at(ClubKey{0, kRigClub}); }
    // Gives the record in the running world, not the builder's record that add returns.
    Player& player(std::uint16_t id) { return state.world->players[id]; }
    // The parameter hides the method of the same name, hence the this-> in front of the call.
    ScreenContext context(std::uint16_t dialog) { return ScreenContext{*game, this->dialog(dialog), state}; }
};

// Returns the first control with the id. A missing id records a failure and yields 0, so the test
// goes on with the first control and may report follow-up errors.
inline std::size_t rig_index(const DialogTemplate& d, std::uint16_t id) {
    for (std::size_t i = 0; i < d.controls.size(); ++i) {
        if (d.controls[i].id == id) return i;
    }
    ADD_FAILURE() << "no control " << id;
    return 0;
}

// Splits a row at its tabs. Starting with one cell means n tabs give n + 1 cells: "a\t\tb" has an
// empty middle cell, a trailing tab adds an empty last one, and an empty row is one empty cell.
inline std::vector<std::string> rig_cells(const std::string& row) {
    std::vector<std::string> out(1);
    for (const char c : row) {
        if (c == '\t') {
            out.emplace_back();
        } else {
            out.back().push_back(c);
        }
    }
    return out;
}

inline Transition rig_opens(std::uint16_t dialog, DialogArgs args) { return transition::Open{CycleRequest{dialog, std::move(args)}}; }
// Messages open as dialog 380 with the text id as argument, so a test compares the id and not the
// wording.
inline Transition rig_message(std::uint16_t text) { return rig_opens(380, args::Text{text}); }

}  // namespace qz::squad_rig
