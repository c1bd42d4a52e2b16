// The 14-byte tie that every cup block keeps (the national cup, the two-legged cup and the
// international cup share the layout): the first club (nation u8 at 0, club u16 at 2), the second
// club (nation u8 at 4, club u16 at 6), the goals of the first leg or single match (8, 9), of the
// second leg (10, 11), the flags (12) and the side that goes through (13).
//
// A tie is read from a block with every byte that lies past the block's end as zero, and written
// back only when all its 14 bytes lie inside.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "qz_core/world/block_read.hpp"
#include "qz_files/le.hpp"

namespace qz::matches {

struct CupClub {
    std::uint8_t nation = 0;
    std::uint8_t pad = 0;  // the byte after the nation, carried along when a club moves on
    std::uint16_t club = 0;
    friend bool operator==(const CupClub&, const CupClub&) = default;
};

struct CupTie {
    std::array<std::uint8_t, 14> bytes{};

    static CupTie read(std::span<const std::uint8_t> block, std::uint64_t at) {
        CupTie t;
        for (std::size_t i = 0; i < t.bytes.size(); ++i) {
            if (at <= block.size() && block.size() - at > i) t.bytes[i] = block[at + i];
        }
        return t;
    }
    static bool fits(std::span<const std::uint8_t> block, std::uint64_t at) {
        return block_read::fits(block, at, 14);
    }
    // False (and nothing written) when the tie does not lie wholly inside the block.
    bool write(std::vector<std::uint8_t>& block, std::uint64_t at) const {
        if (!fits(block, at)) return false;
        std::copy(bytes.begin(), bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    }

    CupClub first() const { return {bytes[0], bytes[1], le::u16(&bytes[2])}; }
    CupClub second() const { return {bytes[4], bytes[5], le::u16(&bytes[6])}; }
    void set_first(CupClub c) { put(0, c); }
    void set_second(CupClub c) { put(4, c); }
    CupClub winner() const { return bytes[13] == 0 ? first() : second(); }
    std::uint8_t& flags() { return bytes[12]; }
    std::uint8_t flags() const { return bytes[12]; }

private:
    void put(std::size_t at, CupClub c) {
        bytes[at] = c.nation;
        bytes[at + 1] = c.pad;
        le::put_u16(&bytes[at + 2], c.club);
    }
};

// A manager's share of gate money: f32 x money in double precision, truncated toward zero, held
// to the i32 range; NaN and negative results give 0.
inline std::int32_t manager_gate_share(float share, std::int32_t money) {
    const double v = static_cast<double>(share) * static_cast<double>(money);
    if (std::isnan(v) || v <= 0) return 0;
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

}  // namespace qz::matches
