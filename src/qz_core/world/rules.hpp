// The rule tables of the classic executable: every numeric rule that the classic program keeps as
// initialised data is read once at start, at the classic program's own addresses, and kept here
// read-only for the whole run. Each member notes the classic address it comes from, which is how
// the code that uses a table finds it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/rules/autolineup.hpp"
#include "qz_core/world/rules/contract_rules.hpp"
#include "qz_core/world/rules/discipline.hpp"
#include "qz_core/world/rules/dremlor.hpp"
#include "qz_core/world/rules/jobs.hpp"
#include "qz_core/world/rules/lineup.hpp"
#include "qz_core/world/rules/market.hpp"
#include "qz_core/world/rules/match_tables.hpp"
#include "qz_core/world/rules/stadium.hpp"
#include "qz_core/world/rules/tactics.hpp"
#include "qz_core/world/rules/training.hpp"
#include "qz_core/world/rules/value_rules.hpp"
#include "qz_core/world/rules_read.hpp"
#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

// One 56-byte record of the year table at 0x8AB318 (the training-camp places).
struct YearTableEntry {
    std::uint8_t first_byte = 0;   // byte 0
    std::uint8_t second_byte = 0;  // byte 1
    std::uint8_t third_byte = 0;   // byte 2
    std::uint8_t fourth_byte = 0;  // byte 4
    std::uint8_t fifth_byte = 0;   // byte 5
    std::uint16_t word_a = 0;      // 6
    std::uint16_t word_b = 0;      // 8
    std::uint16_t word_c = 0;      // 10
    std::uint16_t word_d = 0;      // 12
    std::uint16_t word_e = 0;      // 16
    std::uint16_t word_f = 0;      // 18
    std::uint16_t word_g = 0;      // 54
    bool positive = false;         // the i16 at 14 is above 0

    friend bool operator==(const YearTableEntry&, const YearTableEntry&) = default;
};

// One row of seven words of the merchandise table at 0x890180; words 5 and 6 are not kept.
struct MerchandiseRow {
    std::uint32_t w2 = 0;
    std::uint32_t w3 = 0;
    std::uint16_t w0 = 0;  // low 16 bits
    std::uint16_t w1 = 0;
    std::uint16_t w4 = 0;

    friend bool operator==(const MerchandiseRow&, const MerchandiseRow&) = default;
};

// The office navigation bar: one entry per bar button.
struct NavigationBar {
    std::vector<std::uint16_t> positions;    // 0x8A364C, 19 x positions
    std::vector<std::uint32_t> label_texts;  // 0x8A3560, 19 classic text ids
    std::vector<bool> needs_club;            // 0x8A3600, 19: closed to a manager without a club
};

struct RuleTables {
    // Per league size class (10, 12, ... 24 clubs), one byte per league place.
    std::vector<std::vector<std::uint8_t>> place_target_rows;  // 0x8AC860, 8 rows of 24
    // Term tables 0x8ABB10.., rank tables 0x8AC9F8, role moves 0x8AC9E0 and 0x8AC9EC.
    JobRules jobs;
    std::vector<std::vector<std::uint8_t>> position_thresholds;  // 0x8AC920, 8 rows of 24
    std::vector<std::uint16_t> country_values;                    // 0x89DD50, 12
    std::vector<std::uint16_t> level_percentages;                 // 0x8A0248, 24
    std::vector<std::uint32_t> club_phrases;                      // 0x8A8AF0, 100 text numbers
    std::vector<std::string> nation_crest_names;                  // 0x8A4AF8, 117 strings
    LineupRules lineup;
    NavigationBar navigation_bar;  // 0x8A364C, 0x8A3560, 0x8A3600
    ValueRules value;
    ScreenTextTables screen_texts;  // autolineup::load_rules
    DisciplineRules discipline;     // 0x8817F0, 0x887C68, 0x8817A0, 0x8AC7C0
    MarketRules market;             // market::load_rules
    StepScale betting_scale;        // 0x88D100, at most 4 segments
    std::vector<bool> medical_flags;  // 0x8AC340: byte 6 of 95 records of 10 bytes
    TacticsRules tactics;  // 0x88ABB0, 0x88AC2C, 0x88AC3C, 0x88AC08, 0x88AC20, 0x88AC48, 0x88AC18
    TrainingRules training;
    std::vector<std::uint8_t> training_bytes_a;             // 0x8AA4E4, 16
    std::vector<std::uint8_t> training_bytes_b;             // 0x8AA4F4, 16
    std::vector<std::uint16_t> individual_training_words;  // 0x88B1E0, low halves of 5 u32
    std::vector<std::uint16_t> training_values;             // 0x88B1F4, 10 (two rows of five)
    std::vector<YearTableEntry> year_table;                 // 0x8AB318, 26 records of 56
    std::vector<std::uint16_t> camp_place_texts;            // word G of the 26 year-table records
    std::vector<std::uint8_t> planner_kinds;                // 0x8A8140, 12 records of 5 bytes
    std::vector<std::uint16_t> planner_texts_a;             // 0x882B4C, 7
    std::vector<std::uint16_t> planner_texts_b;             // 0x882B5C, 6
    std::vector<std::uint16_t> camp_words_a;  // 0x88B72C, low halves of 21 u32
    std::vector<std::uint16_t> camp_words_b;  // 0x88B780, low halves of 5 u32
    MarketTables market_tables;               // market::load_tables
    ContractRules contract;
    std::vector<std::uint8_t> settlement_bytes;  // 0x8AC91F, 384
    StatisticsTables statistics;                 // load_rule_tables
    SearchTables search;                         // dremlor::load_search_tables
    StadiumRules stadium;                        // stadium::load_tables
    std::vector<MerchandiseRow> merchandise;     // 0x890180, 69 rows of 7 words
    // Classic built-in strings shown by their address: 0x882F2C and 0x882F88.
    std::map<std::uint32_t, std::string> texts;
    // The presale tables are read after these, beside them in the base data.
};

// Builds every table in its fixed order; the first failed read ends the build with its error
// ("{:#x} is not in the executable's file"). An unreadable string is an empty text, not an error.
Result<RuleTables> load_exe_tables(const ExeImage& exe);

}  // namespace qz
