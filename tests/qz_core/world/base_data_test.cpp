/*
 * Checks what `BaseData::load` makes of a game directory that the test has just generated in a
 * scratch folder. A test adjusts the plan, writes the data folder and the executable, sometimes
 * pokes or damages them, then loads and compares. Bytes of the executable that nobody poked follow
 * a pattern computed from their address, so an expected table cell can be worked out from the
 * address alone. The plan must be complete before the installation is written, because later
 * changes to it reach no file. The last test needs no installation and fills its tables by hand.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "qz_core/players/development.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/rules/presale_tables.hpp"
#include "support/data_folder.hpp"
#include "support/pe_builder.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

namespace fs = std::filesystem;

// Googletest builds a new fixture object for each test, so changes to `plan` stay within one test.
// Inside a test they persist: a loop that alters the plan carries the altered plan into its next
// turn.
class Installation : public ::testing::Test {
protected:
    testkit::ScratchDir dir;
    testkit::InstallationPlan plan = testkit::small_installation();

    // Writes the installation and loads it in one step, so a test that wants to damage files in
    // between has to call `write_installation` and `BaseData::load` itself. Each call writes the
    // directory again.
    Result<BaseData> load(const std::function<void(testkit::PeBuilder&)>& pokes = {}) {
        testkit::write_installation(dir.path(), plan, pokes);
        return BaseData::load(dir.path());
    }
    // An installation whose executable lacks the byte at `hole`.
    Result<BaseData> load_with_hole(std::uint32_t hole) {
        testkit::write_data_folder(dir.path() / "Data.qz", plan);
        dir.write("brenlow3.exe", testkit::classic_exe_builder(hole).build());
        return BaseData::load(dir.path());
    }
};

TEST_F(Installation, GeneratedInstallationLoads) {
    // The two pokes replace pattern values with ones that show the type of the read: 1.5 must come
    // back as a float, and 0xFFFFFFFE must come back as the signed number -2.
    auto base = load([](testkit::PeBuilder& b) { b.poke_f32(0x8ACC30, 1.5f).poke_u32(0x8AD420, 0xFFFFFFFE); });
    ASSERT_TRUE(base) << base.error().message;
    EXPECT_EQ(base->game_dir, dir.path());
    EXPECT_EQ(base->data_files.countries[0]->leagues.size(), 6u);
    EXPECT_EQ(base->nation_name(7), "Nation 7");

    // The calendar and the tables are the executable's bytes at their classic addresses.
    ASSERT_EQ(base->calendar.rows.size(), 34u);
    // A fatal check, because the lines below index the rows directly and a short row would be read
    // past its end.
    for (const auto& row : base->calendar.rows) ASSERT_EQ(row.size(), 364u);
    EXPECT_EQ(base->calendar.rows[0][0], testkit::pattern_u32(0x8914E0));
    // Rows lie one after the other, 364 cells of 4 bytes each, so row 1 starts 1456 bytes after
    // row 0, at 0x891A90. The last cell is number 34 * 364 - 1 = 12375.
    EXPECT_EQ(base->calendar.rows[1][0], testkit::pattern_u32(0x8914E0 + 364 * 4));
    EXPECT_EQ(base->calendar.rows[33][363], testkit::pattern_u32(0x8914E0 + (34 * 364 - 1) * 4));
    ASSERT_EQ(base->calendar.first_row.size(), 117u);
    EXPECT_EQ(base->calendar.first_row[116], testkit::pattern_u16(0x8315C8 + 116 * 2));

    const PresaleTables& p = base->presale;
    EXPECT_EQ(p.price_level_factor(1), 1.5f);
    EXPECT_EQ(p.position_factors[0], testkit::pattern_u32(0x8AD370));
    ASSERT_EQ(p.distance_rows.size(), 9u);
    EXPECT_EQ(p.distance_rows[0][0], -2);
    // Nine rows of four 32-bit cells: row 8, column 3 is cell 8 * 4 + 3 = 35.
    EXPECT_EQ(p.distance_rows[8][3], static_cast<std::int32_t>(testkit::pattern_u32(0x8AD420 + 35 * 4)));
    EXPECT_EQ(p.days_factors.size(), 7u);
    // The attraction and league values are 16-bit, so their last entries, 63 and 47, lie at byte
    // offsets 126 and 94. The flag tables further down are single bytes, where index and offset
    // are equal.
    EXPECT_EQ(p.attraction_values[63], testkit::pattern_u16(0x8AD314 + 126));
    EXPECT_EQ(p.standing_rows.size(), 192u);
    EXPECT_EQ(p.standing_rows[191], testkit::pattern_byte(0x8AC920 + 191));
    EXPECT_EQ(p.league_values[47], testkit::pattern_u16(0x8AD2D4 + 94));
    EXPECT_EQ(p.country_values.size(), 16u);
    EXPECT_EQ(p.country_flags[127], testkit::pattern_byte(0x89DDD8 + 127));
    EXPECT_EQ(p.wide_flags[0], testkit::pattern_byte(0x89E0B8));
    EXPECT_EQ(p.pair_table[255], testkit::pattern_byte(0x8ACE90 + 255));

    // The player development reads the executable's bytes at 0x876D00.
    const auto& head = base->development_head;
    for (std::uint32_t i = 0; i < head.size(); ++i) EXPECT_EQ(head[i], testkit::pattern_byte(0x876D00 + i)) << i;
}

TEST_F(Installation, FailuresNameTheFile) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        std::string message;  // exact, or with "{dir}" for the game directory
    };
    // Each entry does one kind of damage to a complete installation. With an empty folder many
    // files are missing at once, and the error names Laender.sav.
    const Case cases[] = {
        {"missing league file", [](const fs::path& d) { fs::remove(d / "Data.qz" / "Liga2Ita.sav"); },
         "Liga2Ita.sav not found"},
        {"empty data folder",
         [](const fs::path& d) {
             fs::remove_all(d / "Data.qz");
             fs::create_directory(d / "Data.qz");
         },
         "Laender.sav not found"},
        {"league without its section",
         [](const fs::path& d) {
             // Opening the stream truncates the league file, so only an empty LIGEN section is
             // left in it. The file is found and read, and the load fails on the section it needs.
             // That error carries the full path, while a missing file is reported by its bare
             // name.
             std::ofstream(d / "Data.qz" / "Liga1Por.sav") << "%SECT%LIGEN\r\n%ENDSECT%LIGEN\r\n";
         },
         "{dir}/Data.qz/Liga1Por.sav: no LIGA section"},
    };
    for (const auto& c : cases) {
        // A directory per case keeps the damage of one case from deciding the error of the next.
        testkit::ScratchDir other;
        testkit::write_installation(other.path(), plan);
        c.damage(other.path());
        auto base = BaseData::load(other.path());
        ASSERT_FALSE(base) << c.name;
        std::string expected = c.message;
        // The scratch path is known only at run time, so the placeholder, 5 characters long, is
        // replaced here.
        if (auto at = expected.find("{dir}"); at != std::string::npos) expected.replace(at, 5, other.path().string());
        EXPECT_EQ(base.error().message, expected) << c.name;
    }
}

TEST_F(Installation, MissingDataFolderGivesThePlatformsErrorForIt) {
    testkit::write_installation(dir.path(), plan);
    fs::remove_all(dir.path() / "Data.qz");
    auto base = BaseData::load(dir.path());
    ASSERT_FALSE(base);
    EXPECT_EQ(base.error().kind, ErrorKind::NotFound);
    // The wording for ENOENT differs between platforms, so the expected text is taken from the
    // same error category instead of being spelled out.
    EXPECT_EQ(base.error().message, std::generic_category().message(ENOENT));
}

TEST_F(Installation, MissingExecutableFailsAfterTheDataFolder) {
    testkit::write_data_folder(dir.path() / "Data.qz", plan);
    auto base = BaseData::load(dir.path());
    ASSERT_FALSE(base);
    EXPECT_EQ(base.error().kind, ErrorKind::NotFound);
    EXPECT_EQ(base.error().message, std::generic_category().message(ENOENT));

    // A damaged data folder is reported first.
    fs::remove(dir.path() / "Data.qz" / "Internat.sav");
    // Two things are wrong now, the missing executable and the missing Internat.sav. The error
    // names the second, which shows that the data folder is read before the executable.
    EXPECT_EQ(BaseData::load(dir.path()).error().message, "Internat.sav not found");
}

TEST_F(Installation, TableReadsReportTheFirstMissingAddress) {
    struct Case {
        std::uint32_t hole;
        const char* message;
    };
    // The message gives the address where the failed read starts, not the address of the hole. A
    // hole at 0x8ACE90 + 255, the last byte of the pair table, is still reported as 0x8ace90.
    const Case cases[] = {
        {0x8914E0 + 100, "0x8914e0 is not in the executable's file"},  // calendar cells first
        {0x8315C8 + 3, "0x8315c8 is not in the executable's file"},
        {0x8AD370 + 1, "0x8ad370 is not in the executable's file"},  // presale position factors
        {0x8ACE90 + 255, "0x8ace90 is not in the executable's file"},  // the last presale read
    };
    for (const auto& c : cases) {
        auto base = load_with_hole(c.hole);
        ASSERT_FALSE(base) << c.message;
        // Compares the whole error, so the kind has to match as well as the text.
        EXPECT_EQ(base.error(), invalid_data(c.message));
    }
}

// The development bytes at 0x876D00 are not a table the load needs: without them it loads, they
// read as 0, and one warning says so.
TEST_F(Installation, AnExecutableWithoutTheDevelopmentBytesLoads) {
    auto base = load_with_hole(0x876D00 + 5);
    ASSERT_TRUE(base) << base.error().message;
    // Only byte 5 is missing, yet all 104 bytes are expected to be 0: the block is taken whole or
    // not at all, never in part.
    EXPECT_EQ(base->development_head, (std::array<std::uint8_t, 104>{}));
    EXPECT_EQ(base->warnings, (std::vector<std::string>{"brenlow3.exe: 0x876d00 is not in the executable's file; the "
                                                        "player development of the shortest leagues reads 0 there"}));
    // The counterpart: `load` writes a complete executable over the one with the hole, and the
    // warning has to be gone.
    ASSERT_TRUE(load());
    EXPECT_TRUE(load()->warnings.empty());
}

// Texts of the private life that run into the next one load empty, with one warning for all.
TEST_F(Installation, PageTextsThatDoNotEndInTheirRoomLoadEmptyWithOneWarning) {
    auto base = load([](testkit::PeBuilder& b) {
        // Neither run of letters contains a terminating zero. The two addresses belong to texts 1
        // and 3, and both must appear in the one warning, in address order.
        b.poke_bytes(0x886658, std::vector<std::uint8_t>(8, 'x')).poke_bytes(0x88666C, std::vector<std::uint8_t>(24, 'y'));
    });
    ASSERT_TRUE(base) << base.error().message;
    EXPECT_EQ(base->rules.screen_texts.strings[1], "");
    EXPECT_EQ(base->rules.screen_texts.strings[3], "");
    EXPECT_EQ(base->warnings, (std::vector<std::string>{"brenlow3.exe: the private life's texts at 0x886658, 0x88666c "
                                                        "do not end before the next text; they show empty"}));
}

TEST_F(Installation, FileNamesInCapitalsOrSmallLetters) {
    for (auto name_case : {testkit::NameCase::Upper, testkit::NameCase::Lower}) {
        // A fresh directory for each spelling. On a file system that tells capitals from small
        // letters, the files of the first turn would otherwise remain beside those of the second.
        testkit::ScratchDir other;
        plan.name_case = name_case;
        testkit::write_installation(other.path(), plan);
        auto base = BaseData::load(other.path());
        ASSERT_TRUE(base) << base.error().message;
        EXPECT_EQ(base->data_files.countries[1]->leagues.size(), 4u);
    }
}

TEST_F(Installation, DefaultsWhenOptionalFilesAreMissing) {
    plan.first_season_year.reset();  // no Vivered.sav
    testkit::write_installation(dir.path(), plan);
    fs::remove(dir.path() / "Data.qz" / "Liga1Bon.sav");  // not needed while the bonus country is off
    auto base = BaseData::load(dir.path());
    ASSERT_TRUE(base) << base.error().message;
    EXPECT_EQ(base->data_files.first_season_year, 1998);
    // Entry 11 is the bonus country. While it is off its optional stays empty, and asking for its
    // leagues gives an empty list, not an error.
    EXPECT_FALSE(base->data_files.countries[11]);
    EXPECT_EQ(base->country_leagues(0, 0).size(), 6u);
    EXPECT_TRUE(base->country_leagues(11, 11).empty());
}

TEST_F(Installation, CountryLeaguesAndNations) {
    plan.first_season_year = 2001;
    // 0xFFFF is the 16-bit form of -1, which the lookup of nation -1 below depends on.
    plan.countries[3].nation_id = 0xFFFF;
    auto base = load();
    ASSERT_TRUE(base) << base.error().message;
    struct Case {
        std::size_t country, asked, leagues;
    };
    // A country gives its longer list only when it is the one asked for, and a single league
    // otherwise: {1, 1} gives 4 but {1, 0} gives 1. Country 0 is cut to 4 here because the plan
    // starts in 2001; with a first season of 1998 the same call gives 6.
    const Case cases[] = {
        {0, 0, 4},   // country 0 from a first season of 2000 on
        {0, 1, 1},
        {1, 1, 4},   // asked for, but it has only four
        {2, 2, 2},
        {1, 0, 1},
        {11, 11, 0},  // absent
        {12, 12, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base->country_leagues(c.country, c.asked).size(), c.leagues) << c.country << " " << c.asked;
    }
    EXPECT_EQ(base->country_leagues(0, 0)[3].name, "Liga 0.4");

    // The result is the position in the country list, not the nation's number: nation 3 belongs to
    // the country at position 2.
    EXPECT_EQ(base->nation_index(3), std::optional<std::size_t>(2));
    EXPECT_EQ(base->nation_index(-1), std::optional<std::size_t>(3));  // compared as 16-bit values
    EXPECT_EQ(base->nation_index(0), std::nullopt);  // the absent bonus country is skipped
    EXPECT_EQ(base->nation_index(500), std::nullopt);
    EXPECT_EQ(base->nation_name(119), "Nation 119");
    EXPECT_EQ(base->nation_name(120), "");
}

TEST_F(Installation, TrainingValue) {
    auto base = load([](testkit::PeBuilder& b) {
        for (std::uint16_t i = 0; i < 10; ++i) b.poke_u16(0x88B1F4 + 2 * i, static_cast<std::uint16_t>(100 + i));
    });
    ASSERT_TRUE(base) << base.error().message;
    struct Case {
        std::int16_t value;
        std::uint8_t row;
        std::int16_t result;
    };
    // The ten numbers act as two rows of five, so value 2 in row 1 reads entry 1 * 5 + 2 = 7 and
    // gives 107. Value 9 in row 1 stops at the last entry, 109. Values of 0 or below come back
    // unchanged, as does any value when the row is 2 or more: {1, 2} gives 1 and {7, 255} gives 7.
    const Case cases[] = {
        {0, 0, 0}, {-3, 1, -3}, {1, 0, 101}, {3, 0, 103}, {4, 0, 104}, {9, 1, 109}, {2, 1, 107}, {1, 2, 1}, {7, 255, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(base->training_value(c.value, c.row), c.result) << c.value << " " << int(c.row);
}

TEST_F(Installation, TheTreatmentTableIsByteSixOfEachInjuryRecord) {
    auto base = load([](testkit::PeBuilder& b) {
        // Kind 0: only the other bytes of its record are set; kind 1 holds 9 at byte 6; kind 94,
        // the last, holds 1 there.
        for (std::uint32_t k = 0; k < 10; ++k) b.poke_u8(0x8AC340 + k, k == 6 ? 0 : 0xFF);
        // Records are 10 bytes long, so kind 94 starts at offset 940. Kind 93 is set to 0
        // explicitly, since its pattern byte might not be 0. The 9 of kind 1 must load as 1: the
        // table keeps only whether the byte is set.
        b.poke_u8(0x8AC340 + 10 + 6, 9).poke_u8(0x8AC340 + 940 + 6, 1).poke_u8(0x8AC340 + 930 + 6, 0);
    });
    ASSERT_TRUE(base) << base.error().message;
    ASSERT_EQ(base->injury_bytes.size(), 95u);
    EXPECT_EQ(base->injury_bytes[0], 0);
    EXPECT_EQ(base->injury_bytes[1], 1);
    EXPECT_EQ(base->injury_bytes[93], 0);
    EXPECT_EQ(base->injury_bytes[94], 1);
}

TEST_F(Installation, CalendarBonusPatch) {
    struct Case {
        const char* name;
        testkit::BonusPlan bonus;
        std::optional<std::size_t> row;  // none: the template stays as read
        std::uint32_t day45, day55;
    };
    // The patched row is 10 plus the fourth number, plus 1 when bit 16 of the last number is set:
    // 3 gives 13, or 14 with 0x10000, and 23 gives 33, the last row. 24 would give row 34 and -11
    // row -1, both outside the table, so nothing is patched. Bit 0x2 selects two legs on days 45
    // and 55; without it day 45 holds the only match and day 55 is cleared to 0.
    const Case cases[] = {
        {"two legs", {true, true, 20, 3, 0x2}, 13, 0x30000004, 0xB0080004},
        {"one deciding match", {true, true, 20, 3, 0x0}, 13, 0x30080004, 0},
        {"bit 16 adds a row", {true, true, 20, 3, 0x10000}, 14, 0x30080004, 0},
        {"last row", {true, true, 116, 23, 0x0}, 33, 0x30080004, 0},
        {"row past the table", {true, true, 20, 24, 0x0}, std::nullopt, 0, 0},
        {"negative offset", {true, true, 20, -11, 0x2}, std::nullopt, 0, 0},
        {"nation past the table", {true, true, 117, 3, 0x2}, std::nullopt, 0, 0},
        {"bonus country off", {false, true, 20, 3, 0x2}, std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        testkit::ScratchDir other;
        plan.bonus = c.bonus;
        testkit::write_installation(other.path(), plan);
        auto base = BaseData::load(other.path());
        ASSERT_TRUE(base) << c.name << ": " << base.error().message;
        const CalendarTemplate& t = base->calendar;
        // All 34 rows are compared, not just the patched one, so a patch that lands in a wrong row
        // is noticed. Day 46 stands for the days between the matches, which must keep their
        // pattern.
        for (std::uint32_t r = 0; r < 34; ++r) {
            for (std::uint32_t d : {45u, 55u}) {
                std::uint32_t expected = testkit::pattern_u32(0x8914E0 + (r * 364 + d) * 4);
                if (c.row && r == *c.row) expected = d == 45 ? c.day45 : c.day55;
                EXPECT_EQ(t.rows[r][d], expected) << c.name << " row " << r << " day " << d;
            }
            EXPECT_EQ(t.rows[r][46], testkit::pattern_u32(0x8914E0 + (r * 364 + 46) * 4)) << c.name;
        }
        for (std::uint32_t n = 0; n < 117; ++n) {
            std::uint16_t expected = testkit::pattern_u16(0x8315C8 + 2 * n);
            // The patch also points the nation at its new row. When the row or the nation is out
            // of range, both tables must stay as read, so a half-applied patch fails here.
            if (c.row && n == c.bonus.nation_id) expected = static_cast<std::uint16_t>(*c.row);
            EXPECT_EQ(t.first_row[n], expected) << c.name << " nation " << n;
        }
    }
}

TEST(PresaleLookups, DefaultsPastTheLists) {
    PresaleTables t;
    t.days_factors = {10, 11, 12, 13, 14, 15, 16};
    t.league_values.assign(48, 3);
    t.country_values.assign(16, 4);
    t.attraction_values.assign(64, 5);
    // Position factors are kept as raw 32-bit words and turned into floats on lookup, hence the
    // bit casts. Only positions 1 to 5 have a factor; 0 and 6 give none.
    t.position_factors = {0, std::bit_cast<std::uint32_t>(0.5f), 0, 0, 0, std::bit_cast<std::uint32_t>(2.0f)};
    EXPECT_EQ(t.position_factor(0), std::nullopt);
    EXPECT_EQ(t.position_factor(1), std::optional<float>(0.5f));
    EXPECT_EQ(t.position_factor(5), std::optional<float>(2.0f));
    EXPECT_EQ(t.position_factor(6), std::nullopt);
    EXPECT_EQ(t.days_factor(6), 16);
    EXPECT_EQ(t.days_factor(7), 0);
    EXPECT_EQ(t.league_value(47), 3);
    // Past its list a league is worth 15, whereas days, countries and attractions fall back to 0.
    // A negative league number still gets a value from the list.
    EXPECT_EQ(t.league_value(48), 15);
    EXPECT_EQ(t.league_value(-2), 3);
    EXPECT_EQ(t.country_value(16), 0);
    EXPECT_EQ(t.attraction_value(64), 0);
}

}  // namespace
}  // namespace qz
