// The questions the simulation and the screens ask of the running game again and again: which
// Team record is club k of a country, which manager slot belongs to the n-th human, the display
// name of a player or a person, a club's stadium, what a few small save blocks hold; and the
// three steps with which the match day records what happened.
//
// None of the lookups fails: a missing block, an index out of range or a negative table value
// gives none (or the neutral value named), never an error and never an access fault. Country
// numbers at or past the 117 entries of the country tables have no tables: their clubs, slots
// and kinds are none.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::lookups {

// Humans and managers -------------------------------------------------------------------------

// The manager slot of the n-th slot (in slot order) whose human slot value is positive.
std::optional<std::size_t> human_slot(const World& w, std::uint64_t n);
// The Manager record of each taking part, in slot order.
std::vector<const Manager*> active_managers(const World& w);

// Countries and clubs -------------------------------------------------------------------------

// First-team value + k, not checked against the Team records; none for a negative first team.
std::optional<std::int32_t> country_team_index(const World& w, std::uint16_t country,
                                               std::uint16_t k);
// Club k of a country; none past the Team records. Does not check k against the club count.
const Team* country_team(const World& w, std::uint16_t country, std::uint16_t k);
Team* country_team_mut(World& w, std::uint16_t country, std::uint16_t k);

// The league level of club k: 0 for a country that is neither kind 1 nor 2; 10 for a club
// outside the country's clubs or Team records.
int club_league_level(const World& w, int country, int k);

// Whether club k of the country plays in no league: no Team record, or a level above 9.
bool is_without_league(const World& world, std::uint16_t country, std::uint16_t club);

const StadiumSummary* club_stadium(const World& w, std::uint16_t country, std::uint16_t k);

// 0 for a simulated country's league (level at most 9), else 1 for a kind-2 country, else 2.
int club_data_class(const World& w, std::uint16_t country, std::uint8_t level);

// Names and texts -----------------------------------------------------------------------------

// The names list entry; empty past its end.
std::string name(const World& w, std::uint16_t index);
// Single name, or "first last"; none for id 0 or past the player slots.
std::optional<std::string> player_name(const World& w, std::uint16_t id);
// Two names-list indexes joined as a person's name: "first last", or whichever of the two is
// set; empty when both are 0.
std::string joined_name(const World& w, std::uint16_t first, std::uint16_t last);
// "first last", or whichever of the two is set; empty for id 0 or past the persons.
std::string person_name(const World& w, std::uint16_t id);

// Block "0x19f7fd0[s]" of the country's simulation slot s: its name, the word at 398 and the
// additional club names (64-byte texts at 570 + 264 k).
std::optional<std::string> slot_country_name(const World& w, std::uint8_t country);
std::uint16_t slot_country_word(const World& w, std::uint8_t country);
std::optional<std::string> extra_club_name(const World& w, std::uint8_t country, std::uint64_t k);
// Listed clubs (numbers from 1) of a country with a listed-club base.
std::optional<std::string> listed_club_name(const World& w, std::uint8_t country,
                                            std::uint16_t club);
// Two 64-byte texts of the Countries record, at classic addresses; empty outside the record.
std::array<std::string, 2> countries_text_pair(const World& w, std::uint32_t first,
                                               std::uint32_t second);

// Further person records "0x19f4ed8[n]", n = 1..240.
std::optional<std::string> numbered_person_name(const World& w, std::uint16_t n);
bool numbered_person_flag(const World& w, std::uint16_t n);
struct NumberedPersonBrief {
    std::string last_name;
    std::uint8_t byte_5 = 0;
    std::uint8_t byte_6 = 0;
    friend bool operator==(const NumberedPersonBrief&, const NumberedPersonBrief&) = default;
};
std::optional<NumberedPersonBrief> numbered_person_brief(const World& w, std::uint16_t n);

// Small parsed blocks --------------------------------------------------------------------------

std::vector<records::SeasonRecord> season_records(const World& w);
// 22-byte names of block "0xbdee80", addressed from 1.
std::optional<std::string> market_entry(const World& w, std::int16_t n);

// One 40-byte entry of the deals block "0x1be0b40" (offsets below), as the 20-byte deal view
// its readers know: these fields in this order, each at its natural alignment, so the view's
// bytes 0, 2, 4, 6 and 8 are the two clubs and the amount and its byte 19 is the flag.
struct FinanceEntry {
    std::uint8_t first_country = 0;   // entry byte 4
    std::int16_t first_club = 0;      // 6
    std::uint8_t second_country = 0;  // 8
    std::int16_t second_club = 0;     // 10
    std::int32_t amount = 0;          // 12
    std::int16_t word_2 = 0;
    std::int16_t word_16 = 0;
    std::int16_t word_22 = 0;
    std::uint8_t byte_28 = 0;
    bool flag = false;                // byte 37 is not 0
    friend bool operator==(const FinanceEntry&, const FinanceEntry&) = default;
};
std::vector<FinanceEntry> finance_entries(const World& w);

std::optional<std::span<const std::uint8_t>> evaluation_block(const World& w, std::uint64_t n);

// A listed club's share: the price and this week's value of its 52-week table.
std::optional<std::pair<std::int32_t, std::int32_t>> share_price(const World& w,
                                                                 std::uint8_t country,
                                                                 std::uint8_t club);

struct IllegalEntry {
    std::uint8_t byte_0 = 0;
    std::int16_t word_2 = 0;
    std::uint8_t byte_4 = 0;
    std::int16_t word_6 = 0;
    std::int16_t word_1140 = 0;
    friend bool operator==(const IllegalEntry&, const IllegalEntry&) = default;
};
std::vector<IllegalEntry> illegal_list(const World& w);

// Seven i32 of Globals at (address - 0xB5CB88) + each offset.
std::array<std::int32_t, 7> read_globals_struct(const World& w,
                                                const std::array<std::uint32_t, 7>& offsets,
                                                std::uint32_t address);

// A date as the classic program kept it in one word: day (bits 0..7), month (8..15), year
// (16..31); 0 = no date.
struct PackedDate {
    std::uint32_t value = 0;
    static PackedDate of(int year, int month, int day) {
        return {static_cast<std::uint32_t>(day & 0xFF) |
                (static_cast<std::uint32_t>(month & 0xFF) << 8) |
                (static_cast<std::uint32_t>(year & 0xFFFF) << 16)};
    }
};

// Whether a player may strengthen a computer squad: weaker than the target t, t within the
// player's limit, and at most 29 years old on the date (or without a birth date).
bool player_filter(const World& w, std::uint16_t id, std::int32_t target, PackedDate date);

// Recording steps of the match day ------------------------------------------------------------

void record_team_event(World& w, std::uint16_t country, std::uint16_t k, std::uint8_t code);
void record_coach_event(World& w, std::uint16_t country, std::uint16_t k, std::uint8_t code);
// Records shorter than 14 bytes are ignored.
void record_match_event(World& w, std::uint16_t country, std::span<const std::uint8_t> record);

}  // namespace qz::lookups
