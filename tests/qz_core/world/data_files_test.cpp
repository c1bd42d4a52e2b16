/*
 * Checks the readers that turn .sav sections into leagues, players, clubs and stadium sizes, and
 * the loader that joins them for a whole data folder. Most reader tests build a SavNode in memory,
 * write it to bytes and parse it again, so writer and parser are both on the path. The DataFolder
 * tests generate an installation from a plan in a scratch directory, change the plan or a file,
 * and load it. In these cases an unreadable number falls back to a set value or drops its entry,
 * whereas a missing required file or section ends the load with an error.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "qz_core/world/data_files.hpp"
#include "qz_files/sav.hpp"
#include "support/data_folder.hpp"
#include "support/sav_writer.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

using testkit::Lines;
using testkit::sect;

sav::SavFile parse_node(const testkit::SavNode& node) { return sav::SavFile::parse(testkit::write_sav(node)); }

// A failed read is reported here and answered with an empty LeagueData, so the caller's checks go
// on without dereferencing a missing result.
LeagueData league_of(const std::vector<std::string>& lines, std::uint32_t repetitions = 1) {
    testkit::SavNode root;
    root.children.push_back(sect("LIGA", lines));
    auto league = league_from_sav(parse_node(root), repetitions);
    EXPECT_TRUE(league);
    return league ? *league : LeagueData{};
}

// The generated league file of n clubs numbered 1..n.
std::vector<std::string> generated_league(std::uint32_t n) {
    testkit::LeaguePlan plan;
    plan.name = "Liga";
    // Club numbers in the file start at 1; the reader stores them from 0.
    for (std::uint32_t i = 1; i <= n; ++i) plan.clubs.push_back(i);
    return testkit::league_file(plan).children[0].lines;
}

TEST(LeagueFile, ScheduleShapes) {
    struct Case {
        const char* name;
        std::uint32_t clubs;
        std::uint32_t repetitions;
        std::size_t days;
        std::size_t matches_per_day;
    };
    // Days are 2 * (clubs - 1) * repetitions, with clubs / 2 matches on each: 10 clubs played
    // twice over give 2 * 9 * 2 = 36 days of 5 matches. For no clubs the formula would go below
    // zero, so that case has to end at 0 days as well.
    const Case cases[] = {
        {"18 clubs", 18, 1, 34, 9},
        {"10 clubs played twice over", 10, 2, 36, 5},
        {"4 clubs", 4, 1, 6, 2},
        {"one club has no match days", 1, 1, 0, 0},
        {"no clubs", 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        auto lines = generated_league(c.clubs);
        LeagueData league = league_of(lines, c.repetitions);
        EXPECT_EQ(league.name, "Liga") << c.name;
        EXPECT_EQ(league.clubs.size(), c.clubs) << c.name;
        ASSERT_EQ(league.schedule.size(), c.days) << c.name;
        for (const auto& day : league.schedule) EXPECT_EQ(day.size(), c.matches_per_day) << c.name;
    }
}

TEST(LeagueFile, FixtureListLinesOf18Clubs) {
    auto lines = generated_league(18);
    // Three header lines and 18 club lines fill 0 to 20; 34 days of 9 matches with two lines each
    // add 612, which makes 633.
    ASSERT_EQ(lines.size(), 633u);  // the fixture list occupies lines 21 to 632
    LeagueData league = league_of(lines);
    auto expected = testkit::round_robin(18);
    for (std::size_t r = 0; r < 34; ++r) {
        for (std::size_t j = 0; j < 9; ++j) {
            // Fixture lines hold positions in the league's club list counted from 1, the schedule
            // holds them from 0.
            EXPECT_EQ(league.schedule[r][j], Match(expected[r][j].first - 1, expected[r][j].second - 1));
        }
    }
    EXPECT_EQ(lines[21], std::to_string(expected[0][0].first));
    EXPECT_EQ(lines[632], std::to_string(expected[33][8].second));
}

TEST(LeagueFile, DoubledScheduleRepeatsTheListInOrder) {
    // Four clubs give 6 days. The second pass copies days 0 to 5 as they are, without swapping the
    // two sides of a match.
    LeagueData league = league_of(generated_league(4), 2);
    ASSERT_EQ(league.schedule.size(), 12u);
    for (std::size_t r = 0; r < 6; ++r) EXPECT_EQ(league.schedule[r], league.schedule[r + 6]);
}

TEST(LeagueFile, BadClubLinesAndMatchesAreLeftOut) {
    // Four clubs declared, two of them invalid: the club list shrinks to two, and every match that
    // names position 3 or 4 (or is not a number) is left out of its day.
    std::vector<std::string> lines = {"Liga", "0", "4", "5", "0", "-3", "7",
                                      // day 0: (1,2) (3,4)
                                      "1", "2", "3", "4",
                                      // day 1: (2,1) (x,1)
                                      "2", "1", "x", "1"};
    LeagueData league = league_of(lines);
    EXPECT_EQ(league.clubs, (std::vector<std::uint32_t>{4, 6}));
    // The day count follows the four declared clubs, 2 * 3 = 6, though only two are left. Days 2
    // to 5 find no lines and stay in the schedule as empty days.
    ASSERT_EQ(league.schedule.size(), 6u);
    EXPECT_EQ(league.schedule[0], (MatchDay{{0, 1}}));
    EXPECT_EQ(league.schedule[1], (MatchDay{{1, 0}}));
    for (std::size_t r = 2; r < 6; ++r) EXPECT_TRUE(league.schedule[r].empty());
}

TEST(LeagueFile, HugeClubCountIsBoundedByTheLines) {
    // Two club lines follow the count, so the result must be bounded by the five lines present and
    // not by the declared number.
    LeagueData league = league_of({"Liga", "0", "1000000000000", "1", "2"});
    EXPECT_EQ(league.clubs, (std::vector<std::uint32_t>{0, 1}));
    // This fixes an upper bound of two days per line, not the exact number of days.
    EXPECT_LE(league.schedule.size(), 2u * 5u);
    LeagueData negative = league_of({"Liga", "0", "-4", "1"});
    EXPECT_TRUE(negative.clubs.empty());
    EXPECT_TRUE(negative.schedule.empty());
}

TEST(LeagueFile, MissingSectionFails) {
    testkit::ScratchDir dir;
    testkit::LeaguePlan plan;
    plan.without_section = true;
    auto path = dir.write("Liga.sav", testkit::write_sav(testkit::league_file(plan)));
    auto league = load_league_file(path, 1);
    ASSERT_FALSE(league);
    EXPECT_EQ(league.error().kind, ErrorKind::InvalidData);
    // load_league_file puts the full path in front of its message, while the load_data_files
    // messages checked below name just the file.
    EXPECT_EQ(league.error().message, path.string() + ": no LIGA section");
}

BasePlayer player_of(const Lines& lines) {
    testkit::SavNode root;
    root.children.push_back(testkit::player_section(testkit::PlayerPlan{"A", "B", 1, "", lines}));
    return BasePlayer::from_sav(parse_node(root).children.at(0));
}

TEST(BasePlayer, PositionCodes) {
    struct Case {
        std::optional<std::string> line8, line9, line10;
        std::uint8_t main, second, third;
    };
    // Codes 6 and 8 change places on reading; numbers above 255 are cut to 255 and negative ones
    // to 0. Codes 1 and 11 are accepted as main positions but not as side positions. A dropped
    // second position leaves a 0 and the third does not move up: 3, 3, 4 gives 3, 0, 4.
    const Case cases[] = {
        {"6", {}, {}, 8, 0, 0},
        {"8", {}, {}, 6, 0, 0},
        {"1", "1", {}, 1, 0, 0},      // 1 is only a main position
        {"3", "6", "8", 3, 8, 6},     // both side positions translated
        {"3", "3", "4", 3, 0, 4},     // second equal to main is dropped
        {"3", "6", "6", 3, 8, 0},     // third equal to the second is dropped
        {"8", "4", "8", 6, 4, 0},     // third compared after translation: 8 -> 6, the main position
        {"0", {}, {}, 0, 0, 0},
        {"11", {}, {}, 11, 0, 0},
        {"300", {}, {}, 255, 0, 0},
        {"-2", {}, {}, 0, 0, 0},
        {"x", "11", "0", 0, 0, 0},
    };
    for (const auto& c : cases) {
        Lines lines;
        lines[8] = c.line8.value_or("");
        if (c.line9) lines[9] = *c.line9;
        if (c.line10) lines[10] = *c.line10;
        BasePlayer p = player_of(lines);
        EXPECT_EQ(p.main_position, c.main) << *c.line8;
        EXPECT_EQ(p.second_position, c.second) << *c.line8;
        EXPECT_EQ(p.third_position, c.third) << *c.line8;
    }
}

TEST(BasePlayer, ClubListKeepsOnlyMainPositionsOneToTen) {
    testkit::ClubPlan club;
    // Positions 0 and 11 lie just outside the accepted range and 1 and 10 on its ends, so A and D
    // remain, in file order.
    club.players = {testkit::PlayerPlan{"A", "A", 1, "", {}}, testkit::PlayerPlan{"B", "B", 0, "", {}},
                    testkit::PlayerPlan{"C", "C", 11, "", {}}, testkit::PlayerPlan{"D", "D", 10, "", {}}};
    testkit::SavNode root;
    root.children.push_back(testkit::club_section(club, 1));
    auto file = parse_node(root);
    // With no stadium section to read, the capacity is the default of 6000.
    ClubEntry entry = ClubEntry::from_sav(file.children[0], nullptr);
    ASSERT_EQ(entry.players.size(), 2u);
    EXPECT_EQ(entry.players[0].first_text, "A");
    EXPECT_EQ(entry.players[1].first_text, "D");
    EXPECT_EQ(entry.stadium_capacity, 6000);
}

TEST(BasePlayer, AtMostThreeBitsOfLinesElevenAndTwelve) {
    struct Case {
        const char* line11;
        const char* line12;
        std::uint16_t bits11, bits12;
    };
    const Case cases[] = {
        {"14", "16", 0b111, 0},
        {"2", "6", 0b1, 0b10},
        {"0", "14", 0, 0b111},
        {"x", "x", 0, 0},
        {"2", "5", 0b1, 0b10},          // line 12's lowest bit is shifted out
        {"131072", "0", 0, 0},          // bit 17 of the number is past the 16 kept bits
        {"65536", "4", 0x8000, 0b10},   // bit 16 of the number is the top kept bit
        {"10", "20", 0b101, 0b10},      // a: bits 0, 2; b: bits 1, 3 -> three taken in order
    };
    for (const auto& c : cases) {
        BasePlayer p = player_of({{11, c.line11}, {12, c.line12}});
        EXPECT_EQ(p.bits_11, c.bits11) << c.line11 << " " << c.line12;
        EXPECT_EQ(p.bits_12, c.bits12) << c.line11 << " " << c.line12;
    }
}

TEST(BasePlayer, ScalarLines) {
    BasePlayer p = player_of({{0, "  Fridolin "}, {1, "\tKrautwald "}, {6, "40"}, {13, "12"}, {14, "-5"}, {28, "999"}});
    EXPECT_EQ(p.first_text, "Fridolin");
    EXPECT_EQ(p.second_text, "Krautwald");
    EXPECT_EQ(p.value_6, 12);
    EXPECT_EQ(p.value_13, 12);
    EXPECT_EQ(p.value_14, -5);
    EXPECT_EQ(p.value_28, 255);
    EXPECT_EQ(p.spare, 0);
    BasePlayer q = player_of({{6, "x"}, {28, "-1"}});
    EXPECT_EQ(q.value_6, 1);
    EXPECT_EQ(q.value_28, 0);
    // A section without a single line must still give a complete player, with each value at its
    // default.
    BasePlayer r = BasePlayer::from_sav(sav::Section("SPIELER"));
    EXPECT_EQ(r.second_text, "");
    EXPECT_EQ(r.value_6, 1);
    EXPECT_FALSE(r.birth_date.date);
}

TEST(DateOfBirth, ParsesDayMonthYear) {
    struct Case {
        const char* text;
        std::optional<CalendarDate> date;
    };
    // The day is checked against its month by the Gregorian leap rule: 1900 is no leap year, 2000
    // is one. Blanks around the text are ignored, but a stray character after the year leaves the
    // whole date empty.
    const Case cases[] = {
        {"1.7.1975", CalendarDate{1975, 7, 1}},
        {"01.07.1975", CalendarDate{1975, 7, 1}},
        {" 29.2.1980 ", CalendarDate{1980, 2, 29}},
        {"31.2.1975", std::nullopt},
        {"29.2.1900", std::nullopt},
        {"29.2.2000", CalendarDate{2000, 2, 29}},
        {"1.13.1975", std::nullopt},
        {"0.1.1975", std::nullopt},
        {"1.7.", std::nullopt},
        {"1-7-1975", std::nullopt},
        {"1.7.1975x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DateOfBirth::parse(c.text).date, c.date) << c.text;
}

TEST(DateOfBirth, AgeInWholeYears) {
    DateOfBirth born = DateOfBirth::parse("1.7.1975");
    // The day before the birthday does not count the running year yet: 2000 - 1975 - 1 = 24.
    EXPECT_EQ(born.age_on({2000, 6, 30}), 24u);
    EXPECT_EQ(born.age_on({2000, 7, 1}), 25u);
    // The age is unsigned, so a date before the birth has to give 0 and not a wrapped number; an
    // empty date of birth gives 0 too.
    EXPECT_EQ(born.age_on({1970, 1, 1}), 0u);
    EXPECT_EQ(DateOfBirth{}.age_on({2000, 7, 1}), 0u);
}

TEST(StadiumCapacity, Groups) {
    struct Case {
        const char* name;
        Lines lines;
        std::int64_t capacity;
    };
    const Case cases[] = {
        {"all lines 0", {}, 6000},
        {"factor line 6 halves", {{13, "10000"}, {16, "6"}}, 5000},
        {"factor line 0 counts as the first factor", {{13, "10000"}, {16, "6"}, {17, "1000"}}, 6000},
        {"four groups", {{13, "10000"}, {16, "1"}, {17, "4000"}, {18, "1000"}, {20, "5"},
                         {21, "1000"}, {24, "7"}, {25, "999"}, {28, "99"}},
         10000 + 4000 + 200 + 199},
        {"factor line not a number counts as index 0", {{13, "4000"}, {16, "x"}}, 4000},
        {"factor index below 0 is limited", {{13, "4000"}, {16, "-5"}}, 4000},
        {"smallest factor line is limited, not wrapped", {{13, "4000"}, {16, "-9223372036854775808"}}, 4000},
        {"below 3000 becomes 6000", {{13, "2999"}}, 6000},
        {"exactly 3000 stays", {{13, "3000"}}, 3000},
    };
    for (const auto& c : cases) {
        auto file = parse_node(testkit::SavNode{"", {}, {testkit::stadium_section(c.lines)}});
        EXPECT_EQ(stadium_capacity(file.children[0]), c.capacity) << c.name;
    }
    auto file = parse_node(testkit::SavNode{"", {}, {testkit::stadium_section({{13, "10000"}, {16, "6"}, {21, "4000"}})}});
    EXPECT_EQ(stadium_capacity(file.children[0]), 5000 + 4000);
}

TEST(ClubEntry, FiguresFromTheClubSection) {
    testkit::ClubPlan club;
    club.name = "FC Beispiel";
    club.lines = {{13, "7"}, {15, "3"}, {19, "-2"}, {21, "11"}, {22, "65"}, {27, "x"}, {29, "5"}};
    testkit::SavNode root;
    root.children.push_back(testkit::club_section(club, 1));
    root.children.push_back(testkit::stadium_section({{13, "30000"}, {16, "1"}}));
    auto file = parse_node(root);
    // The stadium is a sibling of the club section and not its child, so it is handed over
    // separately.
    ClubEntry c = ClubEntry::from_sav(file.children[0], &file.children[1]);
    EXPECT_EQ(c.name, "FC Beispiel");
    EXPECT_EQ(c.figure_13, 70000);
    EXPECT_EQ(c.figure_15, 3);
    EXPECT_EQ(c.figure_19, -2);
    EXPECT_EQ(c.figure_21, 11);
    EXPECT_EQ(c.figure_22, 65);
    EXPECT_EQ(c.figure_27, 0);
    EXPECT_EQ(c.figure_29, 5);
    EXPECT_EQ(c.stadium_capacity, 30000);
}

// GoogleTest builds a new fixture for each test, so changes to the plan or the files do not carry
// over to the next one. A change to the plan takes effect only if it comes before load(), which
// writes the folder and then reads it back.
class DataFolder : public ::testing::Test {
protected:
    testkit::ScratchDir dir;
    testkit::InstallationPlan plan = testkit::small_installation();
    // The path is only named here; the folder exists once load() or the test itself has written
    // it.
    std::filesystem::path folder() const { return dir.path() / "Data.qz"; }
    Result<DataFiles> load() {
        testkit::write_data_folder(folder(), plan);
        return load_data_files(folder());
    }
};

TEST_F(DataFolder, LoadsTheGeneratedFolder) {
    auto data = load();
    ASSERT_TRUE(data) << data.error().message;
    EXPECT_EQ(data->nation_names.size(), 120u);
    EXPECT_EQ(data->nation_names[3], "Nation 3");
    EXPECT_EQ(data->nation_second_texts[3], "Nation 3 2");
    EXPECT_EQ(data->foreign_nations, (std::vector<std::uint16_t>{30, 31}));
    EXPECT_EQ(data->first_season_year, 1998);
    // Places 0 to 10 are the regular countries, here with nation ids 1 to 11. Place 11 is kept for
    // the bonus country, which this plan leaves out.
    for (std::size_t c = 0; c < 11; ++c) {
        ASSERT_TRUE(data->countries[c]) << c;
        EXPECT_EQ(data->countries[c]->nation_id, c + 1);
        EXPECT_FALSE(data->countries[c]->bonus);
        EXPECT_EQ(data->countries[c]->leagues.size(), country_file_names(c).leagues.size());
        EXPECT_EQ(data->countries[c]->clubs.size(), 4 * country_file_names(c).leagues.size());
    }
    EXPECT_FALSE(data->countries[11]);
    const CountryData& germany = *data->countries[0];
    // Each generated league has four clubs and the numbering runs on across a country's leagues,
    // so league 1 holds the zero-based clubs 4 to 7.
    EXPECT_EQ(germany.leagues[1].clubs, (std::vector<std::uint32_t>{4, 5, 6, 7}));
    EXPECT_EQ(germany.leagues[1].schedule.size(), 6u);
    EXPECT_EQ(germany.clubs[0].players.size(), 2u);
    EXPECT_EQ(germany.clubs[0].stadium_capacity, 20000);
    EXPECT_EQ(germany.clubs[0].players[1].main_position, 10);
}

TEST_F(DataFolder, FileNamesInAnyCaseAreFound) {
    for (auto name_case : {testkit::NameCase::Upper, testkit::NameCase::Lower}) {
        // Each spelling gets its own directory; in a shared one, files of the first round could
        // answer for the second.
        testkit::ScratchDir other;
        plan.name_case = name_case;
        testkit::write_data_folder(other.path(), plan);
        auto data = load_data_files(other.path());
        ASSERT_TRUE(data) << data.error().message;
        EXPECT_EQ(data->countries[6]->leagues.size(), 1u);
    }
}

TEST_F(DataFolder, MissingFilesAreNamed) {
    struct Case {
        const char* remove;
        std::string message;
    };
    // The message has the name as the loader asks for it, without a path. Bonus1.sav is required
    // even though this plan yields no bonus country.
    const Case cases[] = {
        {"Liga1Deu.sav", "Liga1Deu.sav not found"},
        {"LigaRLSW.sav", "LigaRLSW.sav not found"},
        {"Liga1hol.sav", "Liga1hol.sav not found"},
        {"LandTuer.sav", "LandTuer.sav not found"},
        {"Bonus1.sav", "Bonus1.sav not found"},
        {"Internat.sav", "Internat.sav not found"},
        {"Laender.sav", "Laender.sav not found"},
    };
    testkit::write_data_folder(folder(), plan);
    for (const auto& c : cases) {
        // Each case works on its own full copy, so exactly one file is missing.
        testkit::ScratchDir other;
        testkit::write_data_folder(other.path(), plan);
        std::filesystem::remove(other.path() / c.remove);
        auto data = load_data_files(other.path());
        ASSERT_FALSE(data) << c.remove;
        EXPECT_EQ(data.error().kind, ErrorKind::NotFound);
        EXPECT_EQ(data.error().message, c.message);
    }
}

TEST_F(DataFolder, EmptyAndMissingFolders) {
    std::filesystem::create_directories(folder());
    auto empty = load_data_files(folder());
    ASSERT_FALSE(empty);
    // With several files missing the load stops at one of them, and Laender.sav is the one
    // reported.
    EXPECT_EQ(empty.error().message, "Laender.sav not found");

    auto missing = load_data_files(dir.path() / "Nowhere");
    ASSERT_FALSE(missing);
    // The platform's own error for the folder, with no path in front.
    EXPECT_EQ(missing.error().kind, ErrorKind::NotFound);
    EXPECT_EQ(missing.error().message, std::generic_category().message(ENOENT));
}

TEST_F(DataFolder, LaenderWithoutNations) {
    testkit::write_data_folder(folder(), plan);
    testkit::SavNode other;
    other.children.push_back(sect("LAND", {"x"}));
    // Only this file is replaced and the rest of the folder is complete, so the error must come
    // from its content.
    dir.write("Data.qz/Laender.sav", testkit::write_sav(other));
    auto data = load_data_files(folder());
    ASSERT_FALSE(data);
    EXPECT_EQ(data.error(), invalid_data("Laender.sav has no nations"));
}

TEST_F(DataFolder, FirstSeasonYear) {
    plan.first_season_year.reset();
    auto without = load();
    ASSERT_TRUE(without);
    // 1998 is the default year. A Vivered.sav that is missing, unreadable or without a number
    // leads back to it and does not fail the load.
    EXPECT_EQ(without->first_season_year, 1998);

    dir.write("Data.qz/Vivered.sav", testkit::write_sav(testkit::SavNode{"", {}, {sect("MISC", {"2001"})}}));
    EXPECT_EQ(load_data_files(folder())->first_season_year, 2001);
    dir.write("Data.qz/Vivered.sav", testkit::write_sav(testkit::SavNode{"", {}, {sect("MISC", {"x"})}}));
    EXPECT_EQ(load_data_files(folder())->first_season_year, 1998);
    // The file has to go first, as a directory cannot be created under a name already taken.
    std::filesystem::remove(folder() / "Vivered.sav");
    std::filesystem::create_directory(folder() / "Vivered.sav");  // there, but cannot be read
    EXPECT_EQ(load_data_files(folder())->first_season_year, 1998);
}

TEST_F(DataFolder, BonusCountryCases) {
    struct Case {
        const char* name;
        testkit::BonusPlan bonus;
        bool present;
    };
    // Each of the first three cases breaks one condition: the switch, the section, a nation id
    // other than 0. All three must hold for the country to appear. The value 0x10002 needs more
    // than 16 bits, so a narrowed second field would show up as 2.
    const Case cases[] = {
        {"BONUS line 0 is 0", {false, true, 99, 3, 2}, false},
        {"no BONUS section", {true, false, 99, 3, 2}, false},
        {"nation id 0", {true, true, 0, 3, 2}, false},
        {"enabled", {true, true, 99, 3, 0x10002}, true},
    };
    for (const auto& c : cases) {
        testkit::ScratchDir other;
        plan.bonus = c.bonus;
        testkit::write_data_folder(other.path(), plan);
        if (!c.present) std::filesystem::remove(other.path() / "Liga1Bon.sav");  // then not needed
        auto data = load_data_files(other.path());
        ASSERT_TRUE(data) << c.name << ": " << data.error().message;
        // The list has twelve places in either case; without a bonus country the last one is just
        // empty.
        EXPECT_EQ(data->countries.size(), 12u);
        ASSERT_EQ(data->countries[11].has_value(), c.present) << c.name;
        if (c.present) {
            const CountryData& bonus = *data->countries[11];
            ASSERT_TRUE(bonus.bonus);
            EXPECT_EQ(bonus.bonus->first, 3);
            EXPECT_EQ(bonus.bonus->second, 0x10002);
            EXPECT_EQ(bonus.nation_id, 99);
            EXPECT_EQ(bonus.clubs.size(), 4u);
            EXPECT_EQ(bonus.leagues.size(), 1u);
        }
    }
    // Enabled, its league file is required.
    testkit::ScratchDir other;
    plan.bonus = {true, true, 99, 3, 2};
    testkit::write_data_folder(other.path(), plan);
    std::filesystem::remove(other.path() / "Liga1Bon.sav");
    auto data = load_data_files(other.path());
    ASSERT_FALSE(data);
    EXPECT_EQ(data.error().message, "Liga1Bon.sav not found");
}

TEST_F(DataFolder, NationsFortySevenAndFiftySevenPlayTwice) {
    // The nation id decides, not the place in the list. Ids 47 and 57 get the fixture list twice,
    // 12 days for four clubs, while the country at place 4 keeps its 6 days.
    plan.countries[5].nation_id = 47;
    plan.countries[6].nation_id = 57;
    auto data = load();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->countries[4]->leagues[0].schedule.size(), 6u);
    EXPECT_EQ(data->countries[5]->leagues[0].schedule.size(), 12u);
    EXPECT_EQ(data->countries[6]->leagues[0].schedule.size(), 12u);
}

TEST(FindFileNocase, MatchesAsciiLettersOnly) {
    testkit::ScratchDir dir;
    dir.write("LIGA1DEU.SAV", "x");
    dir.write("liga2deu.sav", "x");
    dir.write("Liga\xC3\xA4.sav", "x");
    struct Case {
        const char* wanted;
        std::optional<std::string> found;
    };
    // The accented letters differ in their second byte, A4 against 84, and bytes outside ASCII are
    // compared as they are. The shortened name and the one with a trailing blank show that the
    // whole name has to match.
    const Case cases[] = {
        {"Liga1Deu.sav", "LIGA1DEU.SAV"},
        {"Liga2Deu.sav", "liga2deu.sav"},
        {"LIGA\xC3\x84.sav", std::nullopt},  // accented letters are not folded
        {"Liga1Deu.sa", std::nullopt},
        {"Liga1Deu.sav ", std::nullopt},
    };
    for (const auto& c : cases) {
        auto r = find_file_nocase(dir.path(), c.wanted);
        if (c.found) {
            ASSERT_TRUE(r) << c.wanted;
            // The returned path carries the spelling found on disk, not the one asked for.
            EXPECT_EQ(r->filename().string(), *c.found);
        } else {
            ASSERT_FALSE(r) << c.wanted;
            EXPECT_EQ(r.error(), not_found(std::string(c.wanted) + " not found"));
        }
    }
    // The wanted name has to be a plain file name: one with a path part is refused as invalid data
    // and not reported as missing.
    auto outside = find_file_nocase(dir.path(), "../LIGA1DEU.SAV");
    ASSERT_FALSE(outside);
    EXPECT_EQ(outside.error().kind, ErrorKind::InvalidData);
}

}  // namespace
}  // namespace qz
