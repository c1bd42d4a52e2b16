// The countries record: 4764 bytes that tie the 117 countries of the game to their clubs,
// league blocks and simulation slots. Byte 0 stands for the classic address 0xAE5B38.
//
// A country c (0..116) indexes every per-country table; a simulation slot s (0 = the main
// country, 1..4 = the further countries) indexes the per-slot tables. Nothing in the running
// game writes this record: it is saved as it was loaded.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "qz_core/world/records.hpp"

namespace qz {

inline constexpr int kCountryCount = 117;
inline constexpr int kSimulationSlots = 5;
inline constexpr int kSlotTexts = 5;

// clang-format off
#define QZ_COUNTRIES_FIELDS(R, RW, W, F)                                               \
    F(flags, records::U8s<kCountryCount>, 0)                                           \
    /* base number of the country's listed clubs; 0 = none */                         \
    F(listed_club_bases, records::U8s<kCountryCount>, 117)                             \
    F(listed_club_counts, records::U8s<kCountryCount>, 234)                            \
    F(active_slots, records::U8s<kCountryCount>, 351)                                  \
    F(country_files, records::U8s<kCountryCount>, 468)                                 \
    /* an ordered list of country numbers, also addressed from 1 (596) */              \
    F(country_list, records::U16s<60>, 598)                                            \
    /* number of the country's clubs held as Team records */                           \
    F(club_counts, records::I16s<kCountryCount>, 718)                                  \
    /* index of the country's first Team record; negative = none */                    \
    F(first_teams, records::I16s<kCountryCount>, 952)                                  \
    F(league_block_bases, records::U16s<kCountryCount>, 1186)                          \
    F(league_level_counts, records::I16s<kCountryCount>, 1420)                         \
    /* 1 = simulated country with named additional clubs, 2 = generic names */        \
    F(kinds, records::U8s<kCountryCount>, 1654)                                        \
    F(slot_values, records::U8s<8 * kSimulationSlots>, 1940)                           \
    F(slot_texts, records::U8s<32 * kSlotTexts * kSimulationSlots>, 2102)              \
    F(first_text, records::U8s<64>, 2902)                                              \
    F(second_text, records::U8s<64>, 2966)                                             \
    /* per kind-2 country: crests of its first eight clubs */                          \
    F(generic_crests, records::U8s<8 * kCountryCount>, 3030)                           \
    /* per slot of a kind-1 country: crests of up to 108 clubs */                      \
    F(slot_crests, records::U8s<108 * kSimulationSlots>, 4222)
// clang-format on

struct Countries {
    QZ_RECORD(Countries, 4764);
    QZ_RECORD_FIELDS(QZ_COUNTRIES_FIELDS);

    // Whether the country's flag byte is set (the country lists show it).
    bool flag_at(int c) const;

    std::uint8_t listed_club_base(int c) const;
    std::uint8_t active_slot(int c) const;
    std::uint8_t country_file(int c) const;
    std::uint8_t kind(int c) const;

    std::int16_t club_count(int c) const;
    // Index of the country's first Team record; negative = none. One field read: club lookups
    // ask for it inside loops over every club.
    std::int16_t first_team(int c) const;
    std::uint16_t league_block_base(int c) const;
    std::int16_t league_levels(int c) const;

    // Place i of the ordered country list (u16 at 598 + 2 i), or counted from 1 (596 + 2 i).
    std::uint16_t country_at(int i) const;
    std::uint16_t country_at_one_based(int i) const;

    // Kind-1 and kind-2 countries have every club number (even a negative one); others only
    // the numbers below their listed-club count, and none without a listed-club base.
    bool has_club(int c, std::int16_t n) const;

    // The crest of club n of country c; none for clubs outside the country's club count and
    // for countries of a kind other than 1 and 2.
    std::optional<std::uint8_t> crest_number(int c, std::uint16_t n) const;

    // The per-slot value and texts, indexed by the country's slot byte whatever it holds.
    std::array<std::uint8_t, 8> slot_value(int c) const;
    // Text k of the country's slot; k above 4 reads text 4; empty when the text would start
    // past the record's end.
    std::string slot_text(int c, int k) const;

    std::array<std::string, 2> texts() const;
};

}  // namespace qz
