#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_screens/host/game.hpp"
#include "support/world_builder.hpp"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testkit::put_i16;
using testkit::put_u8;

void set_country(Countries& k, int c, std::uint8_t kind, std::int16_t clubs, std::int16_t first, std::uint8_t slot = 0,
                 std::uint8_t listed_base = 0) {
    put_u8(k, 1654 + c, kind);
    put_i16(k, 718 + 2 * c, clubs);
    put_i16(k, 952 + 2 * c, first);
    put_u8(k, 351 + c, slot);
    put_u8(k, 117 + c, listed_base);
}

void set_team_name(Team& t, std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) put_u8(t, i, static_cast<std::uint8_t>(name[i]));
}

void put_text(Bytes& b, std::size_t at, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) b[at + i] = static_cast<std::uint8_t>(text[i]);
}

// Country 3: kind 1, 18 clubs from team 20, simulation slot 2 with additional clubs 0 "Alpha",
// 1 unnamed and 39 "Omega". Country 5: kind 2, 4 clubs from team 480. Country 9: clubs listed by
// name only, from listed block 6 on. Country 10: kind 0 without listed clubs.
World club_world() {
    testkit::WorldBuilder b;
    set_country(b.countries, 3, 1, 18, 20, 2);
    set_country(b.countries, 5, 2, 4, 480);
    set_country(b.countries, 9, 0, 2, 300, 0, 6);
    set_country(b.countries, 10, 0, 2, 310);
    set_team_name(b.teams[20], "Anfang");
    set_team_name(b.teams[37], "Ende");
    set_team_name(b.teams[482], "Mitte");
    set_team_name(b.teams[300], "Kein Name");
    Bytes slot(570 + 264 * 40);
    put_text(slot, 570, "Alpha");
    put_text(slot, 570 + 264 * 39, "Omega");
    b.blocks.emplace_back("0x19f7fd0[2]", slot);
    Bytes listed(64);
    put_text(listed, 0, "Gelistet");
    b.blocks.emplace_back("0x1a28dd8[6]", listed);
    return b.world();
}

Game club_game() {
    auto base = std::make_shared<BaseData>();
    base->data_files.nation_names = {"", "Eins", "Zwei", "Nordland"};
    return Game("/nowhere", {}, std::move(base), {{4079, "ohne Land"}, {3491, "Verein"}, {3492, "Liste"}}, {});
}

TEST(ClubName, NamesEveryKindOfClubWithTheClassicFallbacks) {
    const Game game = club_game();
    const World world = club_world();
    struct Case {
        std::uint8_t country;
        std::int16_t club;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {0, 5, "ohne Land"},
             {0, 200, "ohne Land"},
             {3, 200, "Nordland"},   // the national team
             {4, 200, ""},           // past the nation names
             {3, 0, "Anfang"},       // Team records
             {3, 17, "Ende"},
             {3, 18, "Alpha"},       // the first additional club
             {3, 19, "Verein"},      // an additional club without a name
             {3, 57, "Omega"},       // the last additional club
             {3, 58, "Verein"},
             {3, -1, "Verein"},
             {5, 2, "Mitte"},
             {5, 3, ""},             // a Team record without a name
             {5, 4, "Verein"},       // kind 2: every club beyond the records is generic
             {5, -7, "Verein"},
             {9, 1, "Gelistet"},     // listed clubs, also below the club count
             {9, 2, "Liste"},        // no such listed club
             {9, -1, "Liste"},
             {10, 1, "Liste"},       // no listed-club base
             {200, 1, "Liste"},      // a country past the country tables
         }) {
        EXPECT_EQ(game.club_name(c.country, c.club, &world), c.expected) << int{c.country} << "/" << c.club;
    }
}

TEST(ClubName, WithoutARunningGameOnlyCountryZeroAndNationalTeams) {
    const Game game = club_game();
    EXPECT_EQ(game.club_name(0, 3, nullptr), "ohne Land");
    EXPECT_EQ(game.club_name(3, 200, nullptr), "Nordland");
    for (std::int16_t club : {0, 17, 18, 58, -1}) EXPECT_EQ(game.club_name(3, club, nullptr), "") << club;
}

// Country 0 of the base data: Aachen (top league), Bremen (second league), Celle (in no
// league), Dessau (sixth league).
Game phrase_game() {
    auto base = std::make_shared<BaseData>();
    CountryData country;
    for (const char* name : {"Aachen", "Bremen", "Celle", "Dessau"}) {
        ClubEntry club;
        club.name = name;
        country.clubs.push_back(club);
    }
    country.leagues.resize(6);
    country.leagues[0].clubs = {0};
    country.leagues[1].clubs = {1};
    country.leagues[5].clubs = {3};
    base->data_files.countries[0] = std::move(country);
    auto& table = base->rules.club_phrases;
    table.assign(100, 0);
    const auto at = [&](unsigned n, unsigned column) -> std::uint32_t& { return table[(n - 1) * 5 + column]; };
    at(1, 0) = 900;   // "\u00e4rger \u00fcber 1"
    at(2, 0) = 901;   // no digit one
    at(4, 0) = 903;   // empty
    at(5, 0) = 904;   // begins with the digit one
    at(6, 0) = 905;   // begins with sharp s
    at(7, 0) = 5000;  // no such text
    at(12, 0) = 902;
    at(3, 1) = 906;
    at(3, 4) = 907;
    return Game("/nowhere", {}, std::move(base),
                {{900, "\u00e4rger \u00fcber 1"},
                 {901, "die Mannschaft"},
                 {902, "x 1 y"},
                 {903, ""},
                 {904, "1s Stolz"},
                 {905, "\u00dfe 1"},
                 {906, "gegen 1"},
                 {907, "bei 1"}},
                {});
}

TEST(ExpandText, FillsClubPhrases) {
    const Game game = phrase_game();
    struct Case {
        std::string text;
        std::size_t row, column;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {"Hallo Welt", 0, 0, "Hallo Welt"},
             {"V3!", 0, 0, "Aachen!"},                       // table entry 0: the name alone
             {"Viel v1.", 0, 0, "Viel \u00e4rger \u00fcber Aachen."},
             {"V1", 0, 0, "\u00c4rger \u00fcber Aachen"},
             {"V2", 0, 0, "Die Mannschaft Aachen"},          // no digit one: blank and name after
             {"v2", 0, 0, "die Mannschaft Aachen"},
             {"V21 V0 V Vx", 0, 0, "V21 V0 V Vx"},           // no placeholders
             {"V123", 0, 0, "X Aachen y3"},                  // two digits at most
             {"V05", 0, 0, "Aachens Stolz"},                 // a phrase from the digit one keeps its case
             {"[V4]", 0, 0, "[ Aachen]"},
             {"V6", 0, 0, "SSe Aachen"},                     // full case mapping of the first letter
             {"V7", 0, 0, " Aachen"},
             {"v3", 0, 1, "gegen Bremen"},                   // level 1: column 1
             {"V3", 0, 1, "Gegen Bremen"},
             {"v3", 0, 2, "bei Celle"},                      // in no league: column 4
             {"v3", 0, 3, "bei Dessau"},                     // level 5: column 4
             {"v3", 0, 4, "bei "},                           // no such club: no name, column 4
             {"v3", 1, 0, "bei "},                           // no such country
         }) {
        EXPECT_EQ(game.expand_text(c.text, c.row, c.column), c.expected) << c.text << " " << c.row << "/" << c.column;
    }
}

}  // namespace
}  // namespace qz
