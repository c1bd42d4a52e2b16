// Whether a club takes part in one of the two European competitions, at which stage, whom it
// meets there, or that it is out; worked out from the competitions' save blocks and the two
// stage counters of the Globals record. The result carries the classic text number (1864..1871)
// that the opponent report shows.
#pragma once

#include <cstdint>
#include <span>

#include "qz_core/world/world.hpp"

namespace qz {

struct EuropeanStatus {
    enum class Kind : std::uint8_t { None, Playing, Out };
    Kind kind = Kind::None;
    std::uint16_t text = 0;
    bool opponent_known = false;        // Playing only
    std::uint8_t opponent_country = 0;  // meaningful when known
    std::uint16_t opponent_club = 0;
    int competition = 0;  // 0 = first, 1 = second

    friend bool operator==(const EuropeanStatus&, const EuropeanStatus&) = default;
};

namespace european_status {

inline constexpr std::uint32_t kEntriesAddress = 0x8e7c88;
inline constexpr std::uint32_t kFirstCompetitionAddress = 0x8e91e0;
inline constexpr std::uint32_t kSecondCompetitionAddress = 0x8e8940;

// None when the save lacks one of the three blocks.
EuropeanStatus european_status(const World& w, const Team& team);

// The same from the blocks' bytes and the stage counters (Globals i16 1500 and 1502).
EuropeanStatus status_of(std::span<const std::uint8_t> entries, std::span<const std::uint8_t> first,
                         std::span<const std::uint8_t> second, std::uint8_t country,
                         std::uint16_t club, std::int16_t first_stage, std::int16_t second_stage);

}  // namespace european_status
}  // namespace qz
