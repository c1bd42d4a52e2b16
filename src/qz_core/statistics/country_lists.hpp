// The lists the statistics store keeps once per simulated country: persons with values, named
// entries, the best season tallies and the top scorers of past seasons, the champions and the
// mid-season leaders of the top league, and the best squads of the finished seasons. Every list
// is selected by the country's country slot; a missing block or one that ends inside the
// region gives an empty list, and nothing is written.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::statistics {

inline constexpr std::uint32_t kNamedEntriesAddress = 0xaf7450;

struct PersonMarkRow {
    std::uint16_t first_name = 0;  // names-list indexes
    std::uint16_t surname = 0;
    std::uint8_t value = 0;
    bool mark = false;  // shown as "*"
    friend bool operator==(const PersonMarkRow&, const PersonMarkRow&) = default;
};

struct PersonClubRow {
    std::uint16_t first_name = 0;
    std::uint16_t surname = 0;
    std::int16_t value_a = 0;
    std::int16_t value_b = 0;
    std::int16_t value_c = 0;
    std::uint8_t club = 0;  // club number within the country
    bool mark = false;
    friend bool operator==(const PersonClubRow&, const PersonClubRow&) = default;
};

// A name of at most 30 stored bytes, decoded, held in the row itself: a list of such rows takes
// one allocation however long its names are.
class RowName {
public:
    static constexpr std::size_t kStoredBytes = 30;

    RowName() = default;
    // Texts longer than the room of 30 decoded bytes are cut there (only tests build names so).
    RowName(std::string_view text);
    RowName(const char* text) : RowName(std::string_view(text)) {}
    // The stored bytes up to the first NUL, at most 30 of them.
    static RowName from_stored(std::span<const std::uint8_t> bytes);

    std::string_view view() const { return {bytes_.data(), size_}; }
    operator std::string_view() const { return view(); }
    friend bool operator==(const RowName& a, const RowName& b) { return a.view() == b.view(); }
    friend bool operator==(const RowName& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const RowName& a, const char* b) { return a.view() == std::string_view(b); }

private:
    std::array<char, 3 * kStoredBytes + 2> bytes_{};
    std::uint8_t size_ = 0;
};

struct NamedValuesRow {
    RowName name;
    std::array<std::int16_t, 5> values{};
    friend bool operator==(const NamedValuesRow&, const NamedValuesRow&) = default;
};

// One season of a club list (12 bytes stored: the byte at 3 is not read).
struct SeasonClubEntry {
    std::int16_t season = 0;  // the year the season began
    std::uint8_t country = 0;  // 0 marks a free entry
    std::int16_t club = 0;
    std::int16_t value = 0;  // the points
    std::int16_t goals_for = 0;
    std::int16_t goals_against = 0;
    friend bool operator==(const SeasonClubEntry&, const SeasonClubEntry&) = default;
};

// A top scorer of one season (10 bytes, stored in this order).
struct SeasonScorer {
    std::uint16_t first_name = 0;
    std::uint16_t surname = 0;
    std::int16_t club = 0;
    std::int16_t goals = 0;
    std::int16_t season = 0;  // 0 marks a free entry
    friend bool operator==(const SeasonScorer&, const SeasonScorer&) = default;
};

// The best squad of one finished season (10 bytes stored: the byte at 3 is not read).
struct SeasonSquadEntry {
    std::int16_t season = 0;
    std::uint8_t country = 0;
    std::int16_t club = 0;
    std::int16_t strength = 0;  // the squad's strength sum
    std::int16_t size = 0;
    friend bool operator==(const SeasonSquadEntry&, const SeasonSquadEntry&) = default;
};

// The used entries (byte 0 or 1 set) of the 20 at 63560, stored order.
std::vector<PersonMarkRow> country_list_63560(const World& world, std::uint16_t country);
// The used entries (u16 at 10 set) of the 20 of 14 bytes at 62160, stored order.
std::vector<PersonClubRow> country_list_62160(const World& world, std::uint16_t country);
// The used entries of the 20 of 16 bytes at 50360, stored order.
std::vector<PersonClubRow> country_list_50360(const World& world, std::uint16_t country);
// The used entries of block "0xaf7450[slot]": those of its 20 entries that lie wholly inside.
std::vector<NamedValuesRow> country_block_af7450(const World& world, std::uint16_t country);

// The mid-season leaders of the top league (newest season first) and how often the leader
// became champion: `any` is false when no season was examined, and `share` is then not a number.
struct LeaderSeasons {
    std::vector<SeasonClubEntry> rows;
    bool any = false;
    double share = 0.0;  // percent; not a number when no season was examined
};
LeaderSeasons country_lists_51960(const World& world, std::uint16_t country);

// The ten best season tallies of a scorer, stored order (the writer keeps them ranked).
std::vector<SeasonScorer> country_list_49860(const World& world, std::uint16_t country);
// The top scorers of the past seasons, newest season first; the oldest row is never shown.
std::vector<SeasonScorer> country_list_57560(const World& world, std::uint16_t country);
// The champions, newest first: as many entries from the end as the list has used ones.
std::vector<SeasonClubEntry> country_list_51960(const World& world, std::uint16_t country);
// The best squads of the finished seasons, oldest first (at most 19).
std::vector<SeasonSquadEntry> past_seasons_list(const World& world);

}  // namespace qz::statistics
