// The player information pages over dialog templates made here and a small world: club 2 of
// country 3 (team 7), managed by the one human, with players 11..16 in its squad (overview rows
// 0..5) and player 30 of another club.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qz_screens/host/decimals.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/squad/playerinfo.hpp"
#include "support/dialog_builder.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace playerinfo_test {

namespace pi = screens::playerinfo;
using testkit::put_i16;
using testkit::put_i32;
using testkit::put_u16;
using testkit::put_u32;
using testkit::put_u8;

constexpr std::uint16_t kNation = 3;
constexpr std::uint16_t kClub = 2;
// Must equal kClub plus the offset that world_builder() stores for the country: 2 + 5 = 7.
constexpr std::size_t kTeam = 7;
const std::vector<std::uint16_t> kSquad = {11, 12, 13, 14, 15, 16};

DialogControl control_of(rch::ControlKind::Payload payload, std::uint16_t id, rch::Rect rect = {0, 0, 100, 20},
                         std::string text = {}) {
    DialogControl c;
    c.kind.payload = std::move(payload);
    c.id = id;
    c.rect = rect;
    c.text = std::move(text);
    return c;
}

// Makes the template of one page: first the header, face, arrows and closing button that all pages
// share, then the controls of the given page. The current page has no branch here and gets the
// shared part alone. Controls are found by their place in this list, so the order of the pushes
// decides the indices.
DialogTemplate page_dialog(std::uint16_t number) {
    DialogTemplate d = testkit::DialogBuilder("Seite").build();
    const auto texts = [&](std::initializer_list<std::uint16_t> ids) {
        for (const std::uint16_t id : ids) d.controls.push_back(control_of(rch::ControlKind::Text{}, id));
    };
    texts({4825, 4826, 4827, 4851, 4852, 4853, 4883, 4884, 4885, 4886, 5496, 4887});
    d.controls.push_back(control_of(rch::ControlKind::Static{}, 5481));
    d.controls.push_back(control_of(rch::ControlKind::Options{}, pi::kPlayerArrows));
    d.controls.push_back(control_of(rch::ControlKind::Options{}, pi::kPageArrows));
    d.controls.push_back(control_of(rch::ControlKind::Button{1272, 1272}, 1));
    if (number == pi::kPrivatePage) {
        texts({5507, 5508, 5509, 5650, 5648, 4961, 4962, 4963, 4956, 4957, 4958, 4959, 4960, 4977, 4938, 4939, 6003,
               4969, 4964, 4965, 4966, 4967, 4968, 4970});
        // The bars are 10 by 50 pixels, and the expected picture parts in the tests are worked out
        // from that height.
        for (const std::uint16_t id : {5504, 5505, 5506, 5497, 5498, 5499, 5500, 5501, 5502, 5503}) {
            d.controls.push_back(control_of(rch::ControlKind::Static{}, id, {0, 0, 10, 50}));
        }
        for (const std::uint16_t id : {4942, 4943, 4940, 4941}) d.controls.push_back(control_of(rch::ControlKind::List{}, id));
        for (const std::uint16_t id : {4933, 4934, 4935, 4936, 4937, 4944}) {
            d.controls.push_back(control_of(rch::ControlKind::Check{}, id));
        }
    } else if (number == pi::kCareerPage) {
        texts({4995, 4996, 4997, 4998, 5019, 5020, 5007, 5017, 5008, 5018});
        for (std::uint16_t id = 4981; id <= 4994; ++id) texts({id});
        // This range repeats 5007, 5008 and 5017 to 5020 from the list above. The lookup in
        // index_in() takes the first control with an id, so the tests read the earlier ones.
        for (std::uint16_t id = 4999; id <= 5028; ++id) texts({id});
        // The control's own text is the pattern for the year: with 1991 the page shows "seit
        // 1991".
        d.controls.push_back(control_of(rch::ControlKind::Text{}, 5029, {0, 0, 100, 20}, "seit %d"));
        d.controls.push_back(control_of(rch::ControlKind::List{}, 4980, {0, 0, 400, 200}));
        d.controls.push_back(control_of(rch::ControlKind::TabText{}, 7000));
        // The heights 62 and 32 of the two chart areas enter the expected bar heights, so changing
        // them means working out the Charts test again.
        d.controls.push_back(control_of(rch::ControlKind::Paint{}, 5491, {0, 0, 220, 62}));
        d.controls.push_back(control_of(rch::ControlKind::Paint{}, 5492, {0, 0, 200, 32}));
    } else if (number == pi::kSeasonPage) {
        for (std::uint16_t id = 4854; id <= 4882; ++id) {
            // Only 4860 starts with a text. This lets a test see that the page leaves this line as
            // it is when the other counts turn into dashes.
            d.controls.push_back(control_of(rch::ControlKind::Text{}, id, {0, 0, 100, 20}, id == 4860 ? "Vorgabe" : ""));
        }
        for (const std::uint16_t id : {5490, 5489, 5487, 5488, 5486}) {
            d.controls.push_back(control_of(rch::ControlKind::Paint{}, id, {0, 0, 300, 20}));
        }
    }
    return d;
}

// Holds one country in slot 0 whose nation id is 3. The two numbers are different keys: the
// overview and the human use the slot, while the world's player records use the nation id.
std::shared_ptr<const BaseData> base_data() {
    auto base = std::make_shared<BaseData>();
    CountryData country;
    country.nation_id = kNation;
    LeagueData league;
    league.clubs = {0, 1, 2, 3};
    league.schedule.resize(6);
    country.leagues.push_back(league);
    base->data_files.countries[0] = std::move(country);
    ScreenTextTables& t = base->rules.screen_texts;
    for (std::uint16_t i = 0; i < 224; ++i) t.words_888870.push_back(static_cast<std::uint16_t>(3000 + i));  // faces
    // The names fall into groups of 100, so group 2 with entry 7 is N207. Numbered names let a
    // test read the chosen index straight from the text.
    for (int i = 0; i < 800; ++i) t.texts_8a23b0.push_back("N" + std::to_string(i));  // person names
    t.words_888c08 = {0, 6101, 6102, 6103};                                              // status texts
    t.words_888c10 = {6110, 6111, 6112, 6113, 6114, 6115};                               // detail texts
    t.words_8a8c7e.assign(40, 0);                                                        // origin texts
    // Text 6120 is left without a string in make_game(), which lets a test check that such an
    // origin comes out blank.
    t.words_8a8c7e[5] = 6120;
    // Ordered from best to worst: level 0 is "gut" and level 3 is "schlecht".
    t.ids_8a8734 = {6130, 6131, 6132, 6133};  // mood levels
    // One text per flag bit: bit 9 leads to 6209 "eitel", bit 21 to 6221 "x" and bit 22 to 6222
    // "laut".
    for (std::uint16_t i = 0; i < 32; ++i) t.ids_888b38.push_back(static_cast<std::uint16_t>(6200 + i));  // mood traits
    // Mood trait masks. Bits 9 and 21 and up change no ability value, so the tests set them freely.
    t.values_888bfc = {0x0040'0000, 0, 0};
    t.ids_8a8758.assign(100, 0);  // injury texts
    t.ids_8a8758[12] = 6300;
    return base;
}

Game make_game() {
    rch::DialogMap dialogs;
    for (const std::uint16_t n : {pi::kCurrentPage, pi::kSeasonPage, pi::kCareerPage, pi::kPrivatePage}) dialogs[n] = page_dialog(n);
    // The patterns use two notations, printf style such as "%d" and numbered places such as "%1".
    // The order of the numbered places is up to the text, so keep each pattern in the notation it
    // has.
    std::map<std::uint16_t, std::string> texts = {
        {4034, "%d Jahre (%s)"}, {1997, "%1.%2.%3"}, {1595, "Stärke %s"}, {1777, "%1/%2/%3"},
        {2155, "%s%d,%02d Mio"}, {2156, "%s%d.%03d"}, {2157, "%s%d"},     {4031, "ledig"},
        {4033, "Kinder"},        {4999, "und "},     {5000, "aber "},    {6101, "verheiratet"},
        {6130, "gut"},           {6131, "mittel"},   {6132, "schwach"},  {6133, "schlecht"},
        {6221, "x"},             {6209, "eitel"},    {6222, "laut"},     {2505, "%d Wochen"},
        {2506, "%d Tage"},       {2507, "ein Tag"},  {3267, "gesperrt"}, {1318, "fit"},
        {1320, "angeschlagen"},  {1321, "%1 (%2 Wochen)"}, {2913, "%1 (kurz)"}, {6300, "Zerrung"},
        {4141, "kein Spiel"},    {4142, "ein Spiel"}, {4143, "%d Spiele"}, {1858, "Sperre"},
        {1859, "Gelb"},          {1860, "Rot"},      {1689, "Liga"},     {1688, "Pokal"},
        {4300, "%s (Leihe)"},    {4301, "%s (?)"}};
    return Game({}, std::move(dialogs), base_data(), std::move(texts), {});
}

// Returns a builder and not a finished world, so a test can change teams and players before it
// hands the builder to Rig. Tests that need no such step change rig.state.world afterwards.
testkit::WorldBuilder world_builder() {
    testkit::WorldBuilder b;
    // Stores 7 - 2 = 5, the distance from a club number of this country to its team number.
    put_i16(b.countries, 952 + 2 * kNation, static_cast<std::int16_t>(kTeam - kClub));
    put_i16(b.countries, 718 + 2 * kNation, 4);
    put_u8(b.countries, 1654 + kNation, 1);
    // The nation that counts as simulated. The last season page test sets it to 9, and the
    // player's counts become dashes.
    put_i16(b.globals, 40, kNation);
    put_u16(b.globals, 66, 1998);
    put_i16(b.globals, 20, 1);
    Team& team = b.teams[kTeam];
    // The squad is a row of 16-bit player ids from offset 466 on, in the same order as the
    // overview rows.
    for (std::size_t i = 0; i < kSquad.size(); ++i) put_u16(team, 466 + 2 * i, kSquad[i]);
    // Players refer to names by index: 3 is "Pelé", 4 is "Anna" and 5 is "Ben". Index 0 is empty,
    // so a player without name indices gets empty name parts.
    b.names = {"", "Otto", "Meier", "Pelé", "Anna", "Ben", "Cora", "Dirk"};
    for (const std::uint16_t id : kSquad) {
        // Packs the nation into the low byte and the club into the high byte: 3 | (2 << 8) is
        // 0x0203.
        put_u16(b.players[id], 512, static_cast<std::uint16_t>(kNation | (kClub << 8)));
        put_u16(b.players[id], 412, id);
    }
    return b;
}

// Fills three lists in step, one entry each per squad player. A page row indexes all of them, so
// an entry added to one needs its partner in the others. Names, strength and birth date are alike
// for everyone, which makes it easy to tell overview data from world data.
ClubOverview overview_of(const World& world) {
    ClubOverview o;
    for (const std::uint16_t id : kSquad) {
        SquadEntry e;
        e.name = "Meier";
        e.other_name = "Otto";
        e.strength = 7;
        e.birth_date = Date{1970, 9, 2};
        o.squad.push_back(e);
        o.squad_values.push_back(LineupPlayer{5000, {5000, 0, 0}, 100, 10, 0, 0});
        PlayerContractView c;
        c.person_link = id;
        o.squad_contracts.push_back(c);
    }
    (void)world;
    return o;
}

// Joins the game, the world and a game state with one human at club 2. Each test makes its own, so
// changes to players or the overview do not reach other tests.
struct Rig {
    Game game = make_game();
    SharedState state;

    explicit Rig(const testkit::WorldBuilder& b = world_builder()) {
        state.world = b.world();
        GameState g;
        HumanManager human;
        human.has_club = 1;
        human.country = 0;
        human.club = kClub;
        g.humans.push_back(human);
        g.season_year = 1998;
        // The key takes country slot 0, matching human.country, and not the nation id 3.
        g.club_overviews[ClubKey{0, kClub}] = overview_of(*state.world);
        state.game = std::move(g);
    }
    // Takes the first overview, which is the only one the constructor adds. It must not be called
    // once a test has cleared the map.
    ClubOverview& overview() { return state.game->club_overviews.begin()->second; }

    // The page of the dialog for the entry, freshly refreshed.
    View page(std::uint16_t dialog, pi::PageEntry entry = {pi::PageEntry::SquadRow, 0}) {
        const DialogTemplate& t = *game.dialog(dialog);
        ScreenContext context{game, t, state};
        // A new View starts from the template, so nothing that an earlier refresh wrote can show
        // up in a later page.
        View view = View::make(t, dialog);
        const pi::PageEntry entries[] = {entry};
        pi::refresh(context, view, entries, 0);
        return view;
    }
};

// Returns the place of the first control with the id. An unknown id marks the test as failed and
// yields 0, so the test runs on with the first control and may report further mismatches.
std::size_t index_in(const Game& game, std::uint16_t dialog, std::uint16_t id) {
    const auto& controls = game.dialog(dialog)->controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id == id) return i;
    }
    ADD_FAILURE() << "no control " << id;
    return 0;
}

std::string text_of(const Rig& rig, const View& view, std::uint16_t id) {
    return view.control_text(index_in(rig.game, view.dialog, id));
}
// Gives the typed state of a control. The reference lives inside the View, so do not pass a
// temporary whose state is used later. std::get throws if the control is of another kind.
template <typename T> const T& state_of(const Rig& rig, const View& view, std::uint16_t id) {
    return std::get<T>(view.states.at(index_in(rig.game, view.dialog, id)).widget);
}

TEST(PlayerInfoHeader, NameAgeAndStrengthLines) {
    Rig rig;
    // -1 sets all 32 flag bits at offset 404, and offset 418 then supplies name 3, which the
    // header puts in quotes between the two others.
    put_i32(rig.state.world->players[12], 404, -1);  // known by a single name
    put_u16(rig.state.world->players[12], 418, 3);
    const View plain = rig.page(pi::kPrivatePage, {pi::PageEntry::SquadRow, 0});
    EXPECT_EQ(text_of(rig, plain, 4886), "Otto Meier");
    EXPECT_EQ(text_of(rig, plain, 4887), "Stärke 7");
    // Each page has its own ids for the same header lines: the name is 4886 on the private page
    // and 4851 on the season page.
    const View single = rig.page(pi::kSeasonPage, {pi::PageEntry::SquadRow, 1});
    EXPECT_EQ(text_of(rig, single, 4851), "Otto \"Pelé\" Meier");
    // Today is 1 July 1998 (day 0): born 2 September 1970, the player is 27.
    EXPECT_EQ(text_of(rig, single, 4852), "27 Jahre (2.9.1970)");
    // Without a birth date the line still appears, with age 0 and empty brackets.
    rig.overview().squad[2].birth_date.reset();
    EXPECT_EQ(text_of(rig, rig.page(pi::kCareerPage, {pi::PageEntry::SquadRow, 2}), 4884), "0 Jahre ()");
}

TEST(PlayerInfoHeader, FacePictureAndNothingWithoutAnOverview) {
    Rig rig;
    // The low byte 3 counts 28 each, the upper hex digit 2 of the high byte counts 7 each and its
    // lower digit adds 1. Entry 99 of the face table is 3099.
    put_u16(rig.state.world->players[11], 506, 0x2103);  // 3 x 28 + 2 x 7 + 1 = 99
    const View view = rig.page(pi::kPrivatePage);
    const auto& face = state_of<widget::Static>(rig, view, 5481);
    ASSERT_TRUE(face.picture.has_value());
    EXPECT_EQ(std::get<source::Graphic>(face.picture->source).number, 3099);
    EXPECT_FALSE(face.picture->part.has_value());

    // With no overview for the club the header has no source for a squad row, so the name stays
    // blank and the refresh still returns.
    rig.state.game->club_overviews.clear();
    EXPECT_EQ(text_of(rig, rig.page(pi::kPrivatePage), 4886), "");
}

TEST(PlayerInfoHeader, APlayerIdOutsideTheSquadUsesTheWorld) {
    testkit::WorldBuilder b = world_builder();
    // Player 30 has no overview row. His name comes from indices 4 and 5, "Anna" and "Ben", and
    // his strength from byte 508. The 9 differs from the 7 of every overview row, so the text
    // shows which source was used.
    put_u16(b.players[30], 414, 4);
    put_u16(b.players[30], 416, 5);
    put_u8(b.players[30], 508, 9);
    put_u16(b.players[30], 512, static_cast<std::uint16_t>(kNation | (1 << 8)));
    Rig rig(b);
    const View view = rig.page(pi::kPrivatePage, {pi::PageEntry::PlayerId, 30});
    EXPECT_EQ(text_of(rig, view, 4886), "Anna Ben");
    EXPECT_EQ(text_of(rig, view, 4887), "Stärke 9");
    // An id of the squad takes its overview row.
    EXPECT_EQ(text_of(rig, rig.page(pi::kPrivatePage, {pi::PageEntry::PlayerId, 13}), 4887), "Stärke 7");
}

TEST(PlayerPrivatePage, FirstAndPartialValues) {
    struct Case {
        std::int32_t first;
        std::uint8_t lowering;
        std::array<std::int32_t, 3> partial;
        std::string level;
        std::string share;
    };
    // The level is the first value in whole hundreds, less 5 when the lowering mark is set and not
    // below 0: 1200 gives 12 or 7, 600 gives 1, and 599 gives 0. The share is the sum of the three
    // partial values divided by 100 and held within 0 to 100: three times 4000 is 120, shown as
    // 100, and 2550 gives 25.
    const Case cases[] = {
        {550, 1, {0, 0, 0}, "0", "0"},        {1200, 1, {4000, 4000, 4000}, "7", "100"},
        {1200, 0, {-1, 0, 0}, "12", "0"},     {599, 1, {2550, 0, 0}, "0", "25"},
        {600, 1, {10000, 0, 0}, "1", "100"},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.overview().squad_values[0] = LineupPlayer{c.first, c.partial, 75, 10, c.lowering, 0};
        const View view = rig.page(pi::kPrivatePage);
        EXPECT_EQ(text_of(rig, view, 5507), c.level) << c.first;
        EXPECT_EQ(text_of(rig, view, 5508), c.share) << c.first;
        EXPECT_EQ(text_of(rig, view, 5509), "75");
        // The condition bar: 75 of 120 in a 50-pixel control is 31 pixels of picture 2653.
        const auto& bar = state_of<widget::Static>(rig, view, 5506);
        ASSERT_TRUE(bar.picture.has_value());
        EXPECT_EQ(std::get<source::Graphic>(bar.picture->source).number, 2653);
        EXPECT_EQ(bar.picture->part, (PicturePart{0, 0, 10, 31}));
    }
}

TEST(PlayerPrivatePage, RelativesPartnerAndOrigin) {
    Rig rig;
    Player& p = rig.state.world->players[11];
    put_u8(p, 614, 2);  // name group 2: entries 200..299
    // The value is 13. Its low two bits are 1 and pick status text 6101, "verheiratet"; the bits
    // above hold 3.
    put_u8(p, 606, 1 | (3 << 2));
    put_u8(p, 611, 7);
    put_u8(p, 612, 8);
    put_i16(p, 470, 3);
    // All five bytes are filled although three relatives are expected. The last two lines must
    // stay blank because of the count, not for lack of data.
    for (int k = 0; k < 5; ++k) put_u8(p, 616 + static_cast<std::size_t>(k), static_cast<std::uint8_t>(20 + k));
    put_u8(p, 621, 5);
    put_u32(p, 404, 0x20000);
    const View view = rig.page(pi::kPrivatePage);
    EXPECT_EQ(text_of(rig, view, 5648), "verheiratet");
    EXPECT_EQ(text_of(rig, view, 4961), "N207");
    EXPECT_EQ(text_of(rig, view, 4963), "N208");
    EXPECT_EQ(text_of(rig, view, 5650), "Kinder");
    const std::vector<std::string> relatives = {"N220", "N221", "N222", "", ""};
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(text_of(rig, view, static_cast<std::uint16_t>(4956 + k)), relatives[k]);
    EXPECT_EQ(text_of(rig, view, 4977), "");  // text id 6120 has no text

    // Status 0: the single text, no partner.
    put_u8(p, 606, 0);
    put_u8(p, 612, 0);
    const View single = rig.page(pi::kPrivatePage);
    EXPECT_EQ(text_of(rig, single, 5648), "ledig");
    EXPECT_EQ(text_of(rig, single, 4961), "");
    EXPECT_EQ(text_of(rig, single, 4963), "");
}

TEST(PlayerPrivatePage, ManagerLinkAndLinkedPlayers) {
    Rig rig;
    Player& p = rig.state.world->players[11];
    // The world record now links to 17001 instead of the player's own id, and check 4935 is set
    // while 4934 is not.
    put_u16(p, 412, 17001);
    put_u32(p, 404, 1u << 13);
    put_u16(p, 472, 12);
    // Players 13 and 14 have no name indices. Their full names are two empty parts with a space
    // between, which is why " " is expected for them below.
    put_u16(p, 476, 13);
    put_u16(p, 484, 14);
    put_u16(rig.state.world->players[12], 414, 4);
    put_u16(rig.state.world->players[12], 416, 5);
    for (int k = 0; k < 7; ++k) put_u8(p, 623 + static_cast<std::size_t>(k), 90);
    rig.overview().squad_contracts[0].person_link = 11;  // the overview row keeps the id
    const View view = rig.page(pi::kPrivatePage);
    EXPECT_FALSE(state_of<widget::Check>(rig, view, 4934).checked);
    EXPECT_TRUE(state_of<widget::Check>(rig, view, 4935).checked);
    EXPECT_TRUE(state_of<widget::Check>(rig, view, 4933).checked);  // manager 0 has standing 0
    EXPECT_EQ(text_of(rig, view, 4969), "100");
    EXPECT_EQ(text_of(rig, view, 4964), "90");
    // The same seven values of 90 give "schwach" in the MoodLine test, but here the mood line
    // stays blank.
    EXPECT_EQ(text_of(rig, view, 6003), "");
    EXPECT_EQ(state_of<widget::List>(rig, view, 4942).items, (std::vector<std::string>{"Anna Ben", " "}));
    EXPECT_EQ(text_of(rig, view, 4938), " ");
}

TEST(PlayerPrivatePage, MoodLine) {
    struct Case {
        std::uint8_t ability;     // all seven
        std::uint32_t flags;      // u32 at 400
        std::string expected;
    };
    // The level comes from two sums. With 60 they are 180 - 200 = -20 and 420 - 500 = -80, the
    // worst level; with 120 they are 160 and 340, the best. A trait from the low half of the flags
    // is joined with "und ", one from the high half with "aber ".
    const Case cases[] = {
        // 90 x 3 - 200 = 70 and 630 - 500 = 130: level 2. Bit 9 of the low half, unmasked.
        {90, 0x0000'0200, "schwach und eitel"},
        // Only the masked bit 22 of the high half: 16 + 6.
        {90, 0x0040'0000, "schwach aber laut"},
        // The low half's bit wins over a masked bit of the high half.
        {90, 0x0040'0200, "schwach und eitel"},
        // Bit 21: a text of one character leaves the level alone.
        {90, 0x0020'0000, "schwach"},
        {60, 0, "schlecht"},
        {120, 0x0000'0200, "gut und eitel"},
    };
    for (const Case& c : cases) {
        Rig rig;
        Player& p = rig.state.world->players[11];
        for (int k = 0; k < 7; ++k) put_u8(p, 623 + static_cast<std::size_t>(k), c.ability);
        put_u32(p, 400, c.flags);
        EXPECT_EQ(text_of(rig, rig.page(pi::kPrivatePage), 6003), c.expected) << c.flags;
    }
}

TEST(PlayerCareerPage, EntriesCountsAndRows) {
    Rig rig;
    Player& p = rig.state.world->players[11];
    // The stored count 20 is more than the page lists: it shows 15 entries. The loop fills 16,
    // because the years line reads entry 15 as well.
    put_i16(p, 498, 20);
    for (int k = 0; k < 16; ++k) {
        // Each career entry takes 20 bytes. It holds the start as day, month and year at 0, 1 and
        // 2, the end likewise at 4, 5 and 6, money at 8, two counts at 12 and 14, and the nation
        // and club at 16 and 17.
        const std::size_t at = 20 * static_cast<std::size_t>(k);
        put_u8(p, at, 1);
        put_u8(p, at + 1, 7);
        put_u16(p, at + 2, static_cast<std::uint16_t>(1980 + k));
        put_u8(p, at + 16, kNation);
        put_u8(p, at + 17, kClub);
        put_u8(p, at + 19, 100);
    }
    put_u8(p, 4, 30);  // entry 0 ended 30.6.1981
    put_u8(p, 5, 6);
    put_u16(p, 6, 1981);
    // Career money is kept in thousands too, so 250 is expected as the text for 250000.
    put_i32(p, 8, 250);
    put_u8(p, 18, 0x80);
    // The list shows offset 14 before offset 12, so the row ends in 33 and then 4.
    put_u16(p, 14, 33);
    put_u16(p, 12, 4);
    const View view = rig.page(pi::kCareerPage);
    EXPECT_EQ(text_of(rig, view, 5019), "15");
    const auto& list = state_of<widget::List>(rig, view, 4980);
    // Stops the test if the size is wrong, because the lines below index into the items.
    ASSERT_EQ(list.items.size(), 15u);
    EXPECT_FALSE(list.selected.has_value());
    const std::string club = rig.game.club_name(kNation, kClub, &*rig.state.world);
    EXPECT_EQ(list.items[0], club + " (?)\t1.7.1980-30.6.1981\t" + money_text(rig.game, 250000) + "\t?\t33\t4");
    // An entry without an end date shows its start alone, with no dash.
    EXPECT_EQ(list.items[1], club + "\t1.7.1981\t" + money_text(rig.game, 0) + "\t0\t0\t0");
    // Every entry has byte 19 above 63: the years use entry 15 (1995): 1999 - 1995.
    EXPECT_EQ(text_of(rig, view, 5020), "4");
    // The last entries are all at the club: the run goes back to entry 1 (entry 0 is there too).
    EXPECT_EQ(text_of(rig, view, 5029), "seit 1980");
    EXPECT_EQ(list.tab_stops, (std::vector<float>{0, 120, 220, 305, 340, 380}));
    EXPECT_EQ(state_of<widget::TabText>(rig, view, 7000).tab_stops, (std::vector<float>{0, 140, 220, 300, 335, 385}));

    // A negative count is treated as no career: the number reads 0, the list is empty and the
    // "seit" line is blank.
    put_i16(p, 498, -3);
    const View none = rig.page(pi::kCareerPage);
    EXPECT_EQ(text_of(rig, none, 5019), "0");
    EXPECT_TRUE(state_of<widget::List>(rig, none, 4980).items.empty());
    EXPECT_EQ(text_of(rig, none, 5029), "");
}

TEST(PlayerCareerPage, LastRunAtOneClub) {
    struct Case {
        std::vector<std::pair<std::uint8_t, std::uint8_t>> clubs;  // (country, club) per entry
        bool last_ended;
        std::string expected;
    };
    // The run is followed back from the last entry while the club is the player's own or its
    // partner, and the line shows the start year of the earliest entry reached. Entry k starts in
    // 1990 + k. In the first case entries 2 and 1 match and entry 0 does not, so the result is
    // 1991.
    const Case cases[] = {
        {{{kNation, 1}, {kNation, kClub}, {kNation, kClub}}, false, "seit 1991"},
        {{{kNation, 1}, {kNation, 3}, {kNation, kClub}}, false, "seit 1992"},
        {{{kNation, kClub}, {kNation, 0}, {kNation, kClub}}, false, "seit 1990"},  // club 0 is the partner
        {{{kNation, 1}, {kNation, kClub}}, true, ""},
    };
    for (const Case& c : cases) {
        testkit::WorldBuilder b = world_builder();
        // Written to the builder before the Rig is made, since the Rig takes its world from the
        // builder at that point.
        put_u16(b.teams[kTeam], 2130, 0x0100);  // partner club 0 (bit 7 clear: low byte)
        Player& p = b.players[11];
        put_i16(p, 498, static_cast<std::int16_t>(c.clubs.size()));
        for (std::size_t k = 0; k < c.clubs.size(); ++k) {
            put_u8(p, 20 * k, 1);
            put_u16(p, 20 * k + 2, static_cast<std::uint16_t>(1990 + k));
            put_u8(p, 20 * k + 16, c.clubs[k].first);
            put_u8(p, 20 * k + 17, c.clubs[k].second);
        }
        // A set end day in the last entry means that the player has left, so there is no current
        // run and the line is blank.
        if (c.last_ended) put_u8(p, 20 * (c.clubs.size() - 1) + 4, 1);
        Rig rig(b);
        EXPECT_EQ(text_of(rig, rig.page(pi::kCareerPage), 5029), c.expected);
    }
}

TEST(PlayerCareerPage, Charts) {
    Rig rig;
    Player& p = rig.state.world->players[11];
    // Bit 7 marks a year as present and the rest is its value: 0x85 is 5 and 0x9F is 31. A value
    // of 31 fills the 62 pixels, so 5 gives 62 * 5 / 31 = 10, starting at y = 52. Bars are 12
    // pixels apart.
    put_u8(p, 649, 0x85);
    put_u8(p, 650, 0x9F);
    put_u8(p, 651, 0x05);  // no bit 7: the chart ends
    // Byte 652 is filled behind this gap to show that the chart stops at the first missing year
    // and does not skip it.
    put_u8(p, 652, 0xC0);
    const View view = rig.page(pi::kCareerPage);
    const auto& years = state_of<widget::Paint>(rig, view, 5491).fills;
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0].height, 62 * 5 / 31);
    EXPECT_EQ(years[0].y, 62 - 62 * 5 / 31);
    EXPECT_EQ(years[1].x, 12);
    EXPECT_EQ(years[1].height, 62);
    EXPECT_EQ(years[1].colour, (Rgba4{255, 255, 255, 255}));

    // Closing the gap makes byte 652 reachable as well, so the count goes from 2 to 4. By the
    // scale above 64 would be 128 pixels high; the bar is held to the 62 of the control.
    put_u8(p, 651, 0xC0);  // 64: a full-height red bar
    const View with_red = rig.page(pi::kCareerPage);
    const auto& red = state_of<widget::Paint>(rig, with_red, 5491).fills;
    ASSERT_EQ(red.size(), 4u);
    EXPECT_EQ(red[2].height, 62);
    EXPECT_EQ(red[2].colour, (Rgba4{255, 0, 0, 255}));

    // Development values 1 and 3 (byte 0x31) in a 32-pixel control: E = 30, both above 14.
    put_u8(p, 669, 0x31);
    const View with_dev = rig.page(pi::kCareerPage);
    const auto& dev = state_of<widget::Paint>(rig, with_dev, 5492).fills;
    ASSERT_EQ(dev.size(), 2u);
    EXPECT_EQ(dev[0].height, 2);
    EXPECT_EQ(dev[1].x, 6);
    EXPECT_EQ(dev[1].height, 6);
    EXPECT_EQ(dev[1].y, 30 - 6 + 2);
}

TEST(PlayerSeasonPage, MarkAverages) {
    struct Case {
        std::vector<std::uint8_t> marks;
        std::string average, best, worst;
    };
    // Best is the highest mark and worst the lowest. Halves round away from zero: 5 / 4 = 1.25
    // gives 1.3 and 7 / 4 = 1.75 gives 1.8. Without marks the lines are blank, which also avoids a
    // division by zero.
    const Case cases[] = {
        {{2, 3}, "2.5", "3", "2"},
        {{1, 1, 1, 2}, "1.3", "2", "1"},
        {{1, 2, 2, 2}, "1.8", "2", "1"},
        {{}, "", "", ""},
    };
    for (const Case& c : cases) {
        Rig rig;
        Player& p = rig.state.world->players[11];
        put_u8(p, 648, static_cast<std::uint8_t>(c.marks.size()));
        for (std::size_t i = 0; i < c.marks.size(); ++i) put_u8(p, 689 + i, c.marks[i]);
        const View view = rig.page(pi::kSeasonPage);
        EXPECT_EQ(text_of(rig, view, 4879), c.average);
        EXPECT_EQ(text_of(rig, view, 4880), c.best);
        EXPECT_EQ(text_of(rig, view, 4881), c.worst);
    }
    // Checks the rounding directly for a negative number. Rounding halves to the even digit would
    // give -1.2.
    EXPECT_EQ(decimals::one_decimal(-1.25), "-1.3");
    EXPECT_EQ(decimals::one_decimal(3.0), "3.0");
}

TEST(PlayerSeasonPage, MarksChartWrapsAfterTwentySixMarks) {
    Rig rig;
    Player& p = rig.state.world->players[11];
    // Mark i has the value i + 1, so a bar's height tells which index it came from.
    for (std::size_t i = 0; i < 26; ++i) put_u8(p, 689 + i, static_cast<std::uint8_t>(i + 1));
    // The 26 places are used as a ring. With 30 marks the chart starts at 30 % 26 = 4: bars 0 to
    // 21 show indices 4 to 25, and bars 22 to 24 show indices 0 to 2.
    put_u8(p, 648, 30);
    const View wrapped = rig.page(pi::kSeasonPage);
    const auto& bars = state_of<widget::Paint>(rig, wrapped, 5490).fills;
    ASSERT_EQ(bars.size(), 25u);
    EXPECT_EQ(bars[0].height, 5);    // the mark at index 4
    EXPECT_EQ(bars[21].height, 26);  // index 25
    EXPECT_EQ(bars[22].height, 1);   // wrapped to index 0
    EXPECT_EQ(bars[24].x, 13 * 24);
    EXPECT_EQ(bars[24].width, 10);

    // With 25 marks the ring has not wrapped, so the first bar is index 0 with height 1.
    put_u8(p, 648, 25);
    const View twenty_five = rig.page(pi::kSeasonPage);
    const auto& short_run = state_of<widget::Paint>(rig, twenty_five, 5490).fills;
    ASSERT_EQ(short_run.size(), 25u);
    EXPECT_EQ(short_run[0].height, 1);
    EXPECT_EQ(short_run[0].width, 9);
}

TEST(PlayerSeasonPage, BanLines) {
    struct Case {
        std::int32_t days;
        std::uint8_t byte_522;
        std::string expected;
    };
    // More than 14 days are shown in weeks, rounded up: 15 days are 3 weeks. Up to 14 the days are
    // counted, with a text of its own for one day. With no days left the match count in byte 522
    // is used, and a dash appears if that is 0 too.
    const Case cases[] = {
        {15, 0, "3 Wochen"}, {14, 0, "14 Tage"}, {1, 0, "ein Tag"}, {0, 2, "2 Spiele"}, {0, 1, "ein Spiel"}, {0, 0, "-"},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.overview().squad_contracts[0].days_until_460 = c.days;
        put_u8(rig.state.world->players[11], 522, c.byte_522);
        EXPECT_EQ(text_of(rig, rig.page(pi::kSeasonPage), 4875), c.expected) << c.days;
    }
    // The suspension word at 527: a match count in its high byte 32..127, a date from 128 on.
    struct Word {
        std::uint16_t w;
        std::int16_t end_day;
        std::string expected;
    };
    // In 0x2003 the high byte is 32 and the low byte 3, giving three matches. In 0x8003 the high
    // byte is 128, so the end day at 466 counts: day 0 is 1 July, and day 10 is 11 July. Bit 7 of
    // the low byte, as in 0x8083, replaces the date by "?". A high byte of 16 or a match count of
    // 0 gives a dash.
    const Word words[] = {
        {0x2003, 10, "3 Spiele"},
        {0x8003, 10, "Sperre (11/7/1998)"},
        {0x8083, 10, "Sperre (?)"},
        {0x1003, 10, "-"},
        {0x2000, 10, "-"},
    };
    for (const Word& c : words) {
        Rig rig;
        put_u16(rig.state.world->players[11], 527, c.w);
        put_i16(rig.state.world->players[11], 466, c.end_day);
        EXPECT_EQ(text_of(rig, rig.page(pi::kSeasonPage), 4875), c.expected) << c.w;
    }
}

TEST(PlayerSeasonPage, CountsOfAForeignPlayerAndTheMatchDayChart) {
    Rig rig;
    Player& p = rig.state.world->players[11];
    put_u8(p, 540, 7);
    // 0x5A is 01 0110 10 in bits: the top two are the appearance, the next four the mark and the
    // last two the card.
    put_u8(p, 761, 0x5A);  // appearance 1, mark 6, card 2
    put_u8(p, 715, 0x20);  // two goals
    put_u8(p, 762, 0x30);  // below 64: no appearance
    const View view = rig.page(pi::kSeasonPage);
    EXPECT_EQ(text_of(rig, view, 4854), "7");
    const auto& marks = state_of<widget::Paint>(rig, view, 5489).fills;
    // Only one bar although two match days have data, since the second byte is below 64 and counts
    // as no appearance.
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].height, 9);
    EXPECT_EQ(marks[0].colour, (Rgba4{0, 255, 0, 255}));
    EXPECT_EQ(state_of<widget::Paint>(rig, view, 5487).fills[0].colour, (Rgba4{0, 255, 0, 255}));
    EXPECT_EQ(state_of<widget::Paint>(rig, view, 5488).fills[0].height, 7);
    const auto& cards = state_of<widget::Paint>(rig, view, 5486).fills;
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].colour, (Rgba4{0xF0, 0, 0, 255}));
    EXPECT_EQ(cards[1].y, 14);
    // The stored mark counts in halves: the single mark 6 is shown as 3.0.
    EXPECT_EQ(text_of(rig, view, 4882), "3.0");

    // The same player at a club of a country that is not simulated.
    put_i16(rig.state.world->globals, 40, 9);
    const View foreign = rig.page(pi::kSeasonPage);
    for (const std::uint16_t id : {4854, 4855, 4856, 4861, 4862, 4863, 4869, 4872}) EXPECT_EQ(text_of(rig, foreign, id), "-") << id;
    EXPECT_EQ(text_of(rig, foreign, 4860), "Vorgabe");
    EXPECT_TRUE(state_of<widget::Paint>(rig, foreign, 5489).fills.empty());
    EXPECT_EQ(text_of(rig, foreign, 4882), "-");
}

TEST(PlayerInfoScreen, PagesAndPlayerArrows) {
    Rig rig;
    pi::PlayerInfoScreen screen;
    const DialogTemplate& t = *rig.game.dialog(pi::kPrivatePage);
    ScreenContext context{rig.game, t, rig.state};
    View view = View::make(t, pi::kPrivatePage);
    // The list of rows is handed over through the shared state. open() takes it out, so a later
    // open() does not see it again, and it starts at the entry equal to the given reference: row 2
    // stands at position 1.
    rig.state.player_refs = std::vector<std::uint64_t>{4, 2, 0};
    screen.open(context, view, args::PersonRef{2});
    EXPECT_FALSE(rig.state.player_refs.has_value());
    EXPECT_EQ(screen.entries().size(), 3u);
    EXPECT_EQ(screen.current(), 1u);
    // Events name a control by its index and not by its id, so the id is looked up first. The
    // second number is the arrow: 0 goes back and 1 goes forward.
    const auto item = [&](std::uint16_t id, std::size_t n) {
        return screen.event(context, view, ev::Item{index_in(rig.game, pi::kPrivatePage, id), n}, false);
    };
    EXPECT_EQ(item(pi::kPlayerArrows, 0), Transition{transition::Stay{}});
    EXPECT_EQ(screen.current(), 0u);
    // Going back from the first entry wraps to the last, and the forward step below wraps to the
    // first again.
    item(pi::kPlayerArrows, 0);
    EXPECT_EQ(screen.current(), 2u);
    item(pi::kPlayerArrows, 1);
    EXPECT_EQ(screen.current(), 0u);
    // The screen does not change pages itself; it closes with an answer that names the next
    // dialog. The pages form a ring of current, season, career and private, so forward from the
    // private page leads to the current one.
    EXPECT_EQ(item(pi::kPageArrows, 1), Transition{transition::Close{answer::Switch{pi::kCurrentPage}}});
    EXPECT_EQ(item(pi::kPageArrows, 0), Transition{transition::Close{answer::Switch{pi::kCareerPage}}});
    EXPECT_EQ(pi::next_page(pi::kCurrentPage, false), pi::kPrivatePage);
    EXPECT_EQ(pi::next_page(pi::kCurrentPage, true), pi::kSeasonPage);
    EXPECT_EQ(pi::next_page(pi::kSeasonPage, true), pi::kCareerPage);
    EXPECT_EQ(screen.event(context, view, ev::Click{index_in(rig.game, pi::kPrivatePage, 1)}, false),
              Transition{transition::Close{answer::Done{}}});

    // One player by id: the list holds him alone.
    screen.open(context, view, args::Number{30});
    EXPECT_EQ(screen.entries(), (std::vector<pi::PageEntry>{{pi::PageEntry::PlayerId, 30}}));
}

TEST(PlayerInfoScreen, PatchAddsTheCaption) {
    rch::DialogMap dialogs;
    dialogs[400] = page_dialog(400);
    dialogs[400].title = "Karriere";
    // The caption goes in at the front and moves every other control up by one. Indices taken
    // before the patch no longer fit.
    pi::patch_dialogs(dialogs);
    EXPECT_EQ(dialogs[400].controls[0].id, pi::kCaptionId);
    EXPECT_EQ(dialogs[400].controls[0].text, "Karriere");
}

TEST(PlayerAvailability, InjuryLines) {
    const Game game = make_game();
    Player p;
    put_u8(p, 520, 12);
    struct Case {
        std::int32_t days;
        std::string expected;
    };
    // Injury 12 is "Zerrung" in the table. More than 7 days are shown in weeks, rounded up, so 8
    // days are 2 weeks; 7 days take the short form. With 0 days the injury number is ignored and
    // the player is "fit".
    const Case cases[] = {{0, "fit"}, {8, "Zerrung (2 Wochen)"}, {7, "Zerrung (kurz)"}};
    for (const Case& c : cases) {
        PlayerContractView status;
        status.days_until_442 = c.days;
        EXPECT_EQ(pi::availability_text(game, &p, status), c.expected) << c.days;
    }
    PlayerContractView knock;
    knock.byte_446_set = true;
    // This case works without a player record: the mark in the status is enough, so a null pointer
    // is allowed here.
    EXPECT_EQ(pi::availability_text(game, nullptr, knock), "angeschlagen");
}

}  // namespace playerinfo_test
}  // namespace qz
