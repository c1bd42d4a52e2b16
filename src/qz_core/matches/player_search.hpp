// The transfer market's player search: which clubs a search looks at, the tests a player must
// pass, and the name patterns with wildcards the manager types. The search only reads the world
// and stops at 100 hits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_core/world/date.hpp"
#include "qz_core/world/world.hpp"

namespace qz::dremlor {

inline constexpr std::size_t kMaxHits = 100;

// What the search dialog asks for. A zero mask or word means "no test" for that field.
struct SearchCriteria {
    std::string name_pattern;              // empty: no name test; "*" and "?" are wildcards
    std::uint32_t field_abilities = 0;     // a field player needs one of these ability bits
    std::uint32_t keeper_abilities = 0;    // a goalkeeper needs one of these ability bits
    std::uint32_t traits = 0;              // shared bit with the sign-extended trait word 424
    std::uint16_t strength_mask = 0;       // bit min(byte 508, 15)
    std::uint16_t age_groups = 0;          // 17-19, 20-22, 23-25, 26-28, 29-31, 32 and older
    std::uint16_t position_mask = 0;       // bit min(position, 15)
    std::uint8_t country = 0;              // 0: the clubs by scope alone
    std::uint8_t scope = 0;
    std::uint16_t goal_groups = 0;         // any, any, 6+, 11+, 16+, 21+, 26+
    std::uint8_t contract_ending = 0;      // contract ends this season year or the next
    std::uint8_t nationality_mode = 0;     // 1..6, others no test
    std::uint8_t own_nationality = 0;
    std::uint8_t extra_flags = 0;          // 0: asking price; 6: byte 582; 7: ability sum <= 269
    std::int8_t class_limit = 0;           // byte 514 (signed) must not exceed it
};

// One found player (6 bytes in the classic result list).
struct SearchHit {
    std::uint16_t player = 0;
    std::uint16_t club = 0;  // club number within the country
    std::uint8_t country = 0;
    std::uint8_t league = 0;  // the club's league level

    friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

struct CandidateClub {
    std::uint8_t country = 0;
    std::uint16_t club = 0;

    friend bool operator==(const CandidateClub&, const CandidateClub&) = default;
};

// The club numbers of a league block: none when there is no block or it holds fewer than 50
// bytes; its team count (i16 at 48, negatives as 0) entries u16 at 82 + 2 i, 0 past the block.
std::vector<std::uint16_t> league_clubs(const World& world, std::uint16_t country, std::uint8_t level);

// The clubs of the top league of each listed country that is simulated and has a league.
std::vector<CandidateClub> top_league_clubs(const World& world, std::span<const std::uint16_t> countries);

// The clubs a search with this country and scope looks at, in search order.
std::vector<CandidateClub> candidate_clubs(const World& world, std::uint8_t country, std::uint8_t scope);

// The characters of the bytes (Windows-1252) with a to z made capital; every other byte as it is.
std::u32string upper_ascii_chars(std::span<const std::uint8_t> bytes);
// The same for a text of the program: a to z made capital, every other character kept (a
// character the code page lacks stays itself and so matches nothing a name holds).
std::u32string upper_ascii_text(std::string_view text);

// Whether the text matches the pattern: "?" is any one character; a "*" at the end matches the
// rest; any other "*" takes at least one character and then looks for the pattern character
// after it (so "**" looks for a literal star). Works in time |pattern| x |text| at most.
bool pattern_matches(std::u32string_view text, std::u32string_view pattern);

// The search on the date: at most 100 hits in the order found.
std::vector<SearchHit> search_players(const World& world, const SearchCriteria& criteria, const Date& today);

}  // namespace qz::dremlor
