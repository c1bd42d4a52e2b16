// The read-only views of one player, built from his Player record on demand and never written
// back: who he is (`SquadEntry`), the figures of the line-up strength rules (`LineupPlayer`) and
// his contract, dates and status (`PlayerContractView`). `PlayerView` holds all three.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "qz_core/world/date.hpp"
#include "qz_core/world/rules/lineup.hpp"

namespace qz {

// Who a player is, as the squad lists show him.
struct SquadEntry {
    std::string name;        // the surname (a club overview puts a single name here)
    std::string other_name;  // the first name; may be empty
    // The two halves of the trait word at 424 (the u16 at 424, then the one at 426), each held
    // doubled, as the classic program kept them; `trait_word` joins them back.
    std::array<std::uint64_t, 2> trait_halves{};
    std::uint32_t identifier = 0;    // the ability words 420 (low half) and 422 (high half)
    std::uint8_t strength = 0;       // 508
    std::uint8_t position_class = 0;  // 509: 1 goalkeeper, 2-5 defence, 6-9 midfield, 10 attack
    std::uint16_t word_510 = 0;
    std::optional<Date> birth_date{};  // none when the stored bytes form no date
    std::uint8_t shirt_number = 0;   // 0 = none
    std::uint8_t foot = 0;           // bits 2-3 of 610, 0..3

    // The trait word: each half halved again, the low half first.
    std::uint32_t trait_word() const {
        return static_cast<std::uint32_t>(trait_halves[0] / 2 & 0xFFFF) |
               static_cast<std::uint32_t>(trait_halves[1] / 2 & 0xFFFF) << 16;
    }

    friend bool operator==(const SquadEntry&, const SquadEntry&) = default;
};

// A player's contract, the days until three stored dates, his links, countries and status bits.
struct PlayerContractView {
    std::uint32_t value_813 = 0;  // the base strength a weekly step stores
    std::int32_t contract_years_left = 0;  // last contract year - season year; negative once past
    std::int32_t days_until_460 = 0;
    std::int32_t days_until_442 = 0;  // the injury's end
    std::int32_t days_until_452 = 0;
    std::uint32_t value_488 = 0;
    std::uint32_t value_492 = 0;
    std::optional<Date> last_history_date;
    std::uint16_t word_564 = 0;
    std::uint16_t person_link = 0;  // his own id for the players of the world
    std::uint8_t nationality = 0;
    std::uint8_t second_country = 0;
    bool bit_590_7 = false;
    bool byte_446_set = false;
    bool byte_812_is_one = false;
    bool bit_593_5 = false;
    bool bit_593_4 = false;
    bool bit_593_6 = false;
    bool bit_610_6 = false;
    bool bit_591_5 = false;
    std::uint8_t injury_value = 0;  // the injury table's byte of his kind while marked injured
    std::uint8_t byte_521 = 0;
    std::uint8_t bits_587 = 0;
    std::uint8_t value_563 = 0;
    std::uint8_t byte_589 = 0;

    friend bool operator==(const PlayerContractView&, const PlayerContractView&) = default;
};

struct PlayerView {
    SquadEntry identity;
    LineupPlayer summary;
    PlayerContractView contract;

    friend bool operator==(const PlayerView&, const PlayerView&) = default;
};

}  // namespace qz
