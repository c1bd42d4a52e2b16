// A human manager's private bets as the savegame keeps them: his betting block (the header of
// five stake rows and a trailer, and five bet slips), the results history, the betting data all
// humans share, the stake limits and the quotes the honours pages show. The betting dialogs read
// and write these; no step of the game settles bets.
//
// Every read gives 0 where a block is missing or too short for the field. The header and slip
// writes go only into a block of the full 444 bytes; the others are left as they are.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qz {
struct World;
}

namespace qz::betting {

inline constexpr std::uint32_t kBettingAddress = 0x1c67ce0;   // one per human slot
inline constexpr std::uint32_t kSharedAddress = 0x1c645d8;
inline constexpr std::uint32_t kMatchDataAddress = 0x1c65e88;
inline constexpr std::uint32_t kMatchRecordsAddress = 0xb1f860;
inline constexpr std::size_t kBlockSize = 444;
inline constexpr int kSlips = 5;
inline constexpr int kSlipMatches = 11;
// Never more than this left to stake.
inline constexpr std::int32_t kStakeLimit = 20'000;

struct StakeRow {
    std::array<std::uint16_t, 5> values{};
    std::array<std::uint32_t, 4> stakes{};
    friend bool operator==(const StakeRow&, const StakeRow&) = default;
};

// The header of a human's betting block: bytes 0..139 and 410..443.
struct BettingState {
    std::array<StakeRow, 5> rows{};
    std::uint16_t trailer_first = 0;             // 410
    std::array<std::int16_t, 5> trailer_values{};  // 412..420
    std::uint16_t trailer_last = 0;              // 422
    std::array<std::uint32_t, 5> trailer_stakes{};  // 424..440

    // The stake still allowed under a limit: limit less every stake of the header, held to
    // 0..20,000.
    std::int32_t remaining_stake(std::int64_t limit) const;
    friend bool operator==(const BettingState&, const BettingState&) = default;
};

// One bet slip (44 bytes).
struct BetSlip {
    std::uint16_t value0 = 0;
    std::array<std::int16_t, 5> values{};
    std::int32_t per_marked = 0;    // stake per marked match
    std::int32_t fixed_a = 0;
    std::int32_t slip_value = 0;    // not part of the stake
    std::int32_t fixed_b = 0;
    std::int16_t per_combination = 0;
    // Per match: bits 0..2 the tips placed, bit 3 the match is marked.
    std::array<std::uint8_t, kSlipMatches> matches{};
    std::uint8_t flag = 0;

    // The stake per combination times the number of combinations of the tips (a match without a
    // tip gives none), held to the i32 range.
    std::int32_t combinations() const;
    std::int32_t marked_matches() const;
    friend bool operator==(const BetSlip&, const BetSlip&) = default;
};

// Human slot n (0..3). All zero without the block.
BettingState load_state(const World& world, std::size_t n);
void store_header(World& world, std::size_t n, const BettingState& state);
BetSlip slip(const World& world, std::size_t n, int k);
void store_slip(World& world, std::size_t n, int k, const BetSlip& slip);

// The stakes of the five slips: fixed stakes, marked matches and combinations, held to the i32
// range.
std::int32_t total_stake(const World& world, std::size_t n);
// What may still be staked on the slips under a limit (the manager's private money): limit less
// the total stake, held to 0..20,000.
std::int32_t remaining_stake(const World& world, std::size_t n, std::int64_t limit);

// At most the last 24 results; none without a block of 362 bytes or a count above 0.
std::vector<std::uint16_t> results_history(const World& world, std::size_t n);

// Byte 2 of the shared block; false without a block of 3 bytes.
bool is_active(const World& world);

// The human's figures of the shared betting block.
struct AccountRow {
    std::uint8_t a = 0;
    std::int16_t b = 0;
    std::uint8_t c = 0;
    std::int16_t d = 0;
    std::int16_t e = 0;
    friend bool operator==(const AccountRow&, const AccountRow&) = default;
};
struct Triple {
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    std::uint32_t third = 0;
    friend bool operator==(const Triple&, const Triple&) = default;
};
struct Quad {
    std::array<std::uint16_t, 4> values{};
    friend bool operator==(const Quad&, const Quad&) = default;
};
struct AccountFigures {
    std::array<AccountRow, 11> rows{};
    std::vector<Triple> triples;  // at most 50
    std::vector<Quad> quads;      // at most 50
    friend bool operator==(const AccountFigures&, const AccountFigures&) = default;
};
// None without the shared block. The lists' counts are held to their 50 places.
std::optional<AccountFigures> account_figures(const World& world, std::size_t n);

struct Pair {
    std::int16_t first = 0;
    std::int16_t second = 0;
    friend bool operator==(const Pair&, const Pair&) = default;
};
struct RowEntry {
    std::uint8_t a = 0;
    std::int16_t b = 0;
    std::int16_t c = 0;
    friend bool operator==(const RowEntry&, const RowEntry&) = default;
};
// The match data of the betting pages.
struct MatchList {
    std::array<std::uint16_t, 24> records{};  // from the match records block; 0 without it
    std::vector<Pair> pairs;                  // at most 64
    std::vector<Triple> triples;              // at most 50
    std::vector<Quad> quads;                  // at most 50
    std::vector<RowEntry> first_rows;         // at most 40
    std::vector<RowEntry> second_rows;        // at most 40
    std::vector<Pair> first_pairs;            // at most 116, from a block of more than 6,805 bytes
    std::vector<Pair> second_pairs;           // at most 116, from a block of 7,272 bytes or more
    friend bool operator==(const MatchList&, const MatchList&) = default;
};
// None without the match data block.
std::optional<MatchList> match_list(const World& world, std::size_t n);

// A quote in tenths: below 100 with one decimal ("8.5"), from 100 on the whole number ("12").
std::string format_quote(std::int32_t tenths);

}  // namespace qz::betting
