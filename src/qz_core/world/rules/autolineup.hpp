// The automatic line-up: its formation tables, and the text tables of the line-up and match
// code, read from the classic executable.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

using WordPair = std::pair<std::uint16_t, std::uint16_t>;

// One row of a line-up pattern list (rows of 15 or 21 u16): a count, four keys, then pairs.
struct AutolineupRow {
    // The numbers of players a formation row fits (words 1 to 4). Key 0 = -1 matches any
    // numbers and marks the last row of its list.
    std::array<std::int16_t, 4> keys{};
    std::vector<WordPair> pairs;  // (word 5 + 2j, word 6 + 2j), as many as the first word says

    friend bool operator==(const AutolineupRow&, const AutolineupRow&) = default;
};

using AutolineupRowList = std::vector<AutolineupRow>;

struct AutolineupTables {
    // 0x8774E8, 0x8774FA, 0x87750C: per row the pairs its first word counts (at most 4).
    std::array<std::vector<WordPair>, 3> attack_rows;
    std::vector<std::uint16_t> quotas;  // 0x8784F0, 11: players per place kind 0..10
    // Pattern lists, one per address:
    std::vector<AutolineupRowList> defence;   // width 15: 0x8776B8, 0x8777A8, 0x877840
    std::vector<AutolineupRowList> midfield;  // width 21: 0x877890, 0x877A88, 0x877C80,
                                              //           0x877FF8, 0x8782C8
    std::vector<AutolineupRowList> table_d;   // width 15: 0x877530, 0x8775C8, 0x8776B8,
                                              //           0x8777A8, 0x877840
    std::vector<AutolineupRowList> table_e;   // width 21: 0x877860, 0x877890, 0x877A88,
                                              //   0x877C80, 0x877FF8, 0x8782C8, 0x878498, 0x8784C4
};

// The text tables of the line-up and match code read by the player screens: lists of classic
// text ids (u32 tables keep their low 16 bits) and texts.
struct ScreenTextTables {
    std::vector<std::uint16_t> ids_8a8550;  // 16
    std::vector<std::uint16_t> ids_8a8590;  // 16
    std::vector<std::uint16_t> ids_8a84b8;  // 11
    std::vector<std::uint16_t> ids_88885c;  // 4
    std::vector<std::uint16_t> ids_8a8538;  // 5
    std::vector<std::uint16_t> ids_888aa4;  // 5
    std::vector<std::uint16_t> ids_8887e0;  // 16
    std::vector<std::uint16_t> ids_888820;  // 9
    std::vector<std::uint16_t> ids_8a8468;  // 11
    std::vector<std::uint16_t> ids_8a8758;  // 100
    std::vector<std::uint16_t> words_888870;  // 224 u16
    std::vector<std::string> texts_8a23b0;    // 800 string addresses, each read as text
    std::vector<std::uint16_t> words_888c08;  // 4 u16
    std::vector<std::uint16_t> words_888c10;  // 6 u16
    std::vector<std::uint16_t> words_8a8c7e;  // 40 u16
    std::vector<std::uint16_t> ids_8a8734;    // 4
    std::vector<std::uint16_t> ids_888b38;    // 32
    std::vector<std::uint32_t> values_888bfc;  // 3 u32
    // 0x88664C, 0x886658, 0x886660, 0x88666C, 0x886684; empty when unreadable.
    std::array<std::string, 5> strings;
};

namespace autolineup {

Result<AutolineupTables> load_tables(const ExeImage& exe);
Result<ScreenTextTables> load_rules(const ExeImage& exe);

// A pattern list: rows of `width` u16 from `va` on, up to and including the first row whose
// word 1 is 0xFFFF, at most 40 rows. A read error ends the list with that error.
Result<AutolineupRowList> read_rows(const ExeImage& exe, std::uint32_t va, std::size_t width);

}  // namespace autolineup
}  // namespace qz
