// The order of a club's squad rows for the screens: the office hub's squad table, sorted by one
// of its columns, and the player information, which pages through the squad by position. Only an
// order (a list of row numbers) is computed; the screens own the texts and the sort settings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/date.hpp"

namespace qz::squadlist {

// What the order reads of one squad player's record.
struct SquadRow {
    std::uint16_t ability_a = 0;  // Player u16 420
    std::uint16_t ability_b = 0;  // u16 422
    std::optional<Date> birth;
    std::uint8_t strength = 0;    // 508
    std::uint8_t position = 0;    // 509, 1 goalkeeper .. 10
    std::uint8_t alternative_1 = 0;  // 510, 0 = none
    std::uint8_t alternative_2 = 0;  // 511
    std::uint8_t shirt = 0;       // 515
    std::uint8_t byte_589 = 0;
};

// A player's summary: value word (i16 430), the three words (432, 434, 436), overall strength
// (630), form base (signed 819) and bit 11 of u32 404.
struct Summary {
    std::int16_t value_word = 5000;
    std::array<std::int16_t, 3> words{5000, 0, 0};
    std::uint8_t overall = 100;
    std::int8_t form_base = 10;
    bool flag = false;
};

struct ContractView {
    std::int32_t days_out = 0;  // days until the stored date, 0 when it is not in the future
    std::uint8_t out_mark = 0;  // Player byte 521
};

// The squad as the club overview holds it; summaries and contract views may be shorter than the
// rows (a missing one reads as stated per column).
struct Overview {
    std::vector<SquadRow> rows;
    std::array<std::optional<std::size_t>, 11> lineup{};
    std::array<std::optional<std::size_t>, 7> bench{};
    std::vector<Summary> summaries;
    std::vector<ContractView> contracts;
};

struct TextRow {
    std::string first, second, third;
    bool flag = false;  // a player known by a single name
};
struct ValueRow {
    std::string a, b;
    std::array<std::int32_t, 4> n{};
};

struct SortSetting {
    int column = 0;    // 0..10 in squad mode, 0..8 in value mode
    int sub_kind = 0;  // column 0: 0 names, 1 line-up, 2 substitutes, 3 not selected, other: out
    int mode = 0;      // 0 squad columns, 1 value columns
    int option = 0;
};

// The rows of position 1, then 2, .. 10, each in row order; other positions are not listed.
std::vector<std::size_t> entries_by_group(std::span<const SquadRow> rows);

// The rows in display order: grouped by position, then exchanged pairwise by the column's rule
// (rows for which the rule holds both ways come out reversed, as the classic lists show them).
std::vector<std::size_t> build(const Overview& overview, std::span<const TextRow> texts,
                               std::span<const ValueRow> values, const Date& date, const SortSetting& setting);

// The derived figures the columns compare (a missing summary gives form 10).
std::int32_t form(const Summary* summary);
std::int32_t place_strength(const SquadRow& row, const Summary* summary);

}  // namespace qz::squadlist
