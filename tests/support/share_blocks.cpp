/*
 * Turns lists of shares and holdings into the byte blocks of the share market. Both builders size
 * a zeroed buffer up front and write fields at fixed offsets, floats as their raw bits, so a field
 * nobody sets reads as zero.
 */
#include "support/share_blocks.hpp"

#include <algorithm>
#include <bit>

#include "qz_files/le.hpp"

namespace qz::testkit {
namespace {

constexpr std::size_t kShareHead = 20;
constexpr std::size_t kShareEntry = 264;
constexpr std::size_t kShareRingLength = 52;

void share_put_f32(std::vector<std::uint8_t>& b, std::size_t at, float v) {
    le::put_u32(&b[at], std::bit_cast<std::uint32_t>(v));
}
void share_put_i32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
    le::put_u32(&b[at], static_cast<std::uint32_t>(v));
}

}  // namespace

std::vector<std::uint8_t> share_market_block(const std::vector<ShareSpec>& shares, float index, float change) {
    std::vector<std::uint8_t> b(kShareHead + kShareEntry * shares.size(), 0);
    share_put_i32(b, 0, static_cast<std::int32_t>(shares.size()));
    share_put_f32(b, 4, index);
    share_put_f32(b, 12, change);
    for (std::size_t e = 0; e < shares.size(); ++e) {
        const ShareSpec& s = shares[e];
        const std::size_t at = kShareHead + kShareEntry * e;
        // Copying stops after 19 characters, which keeps byte 19 zero as the terminator in front
        // of the word at 20.
        for (std::size_t i = 0; i < s.name.size() && i < 19; ++i) b[at + i] = static_cast<std::uint8_t>(s.name[i]);
        share_put_i32(b, at + 20, s.second_group ? 1 : 0);
        le::put_u16(&b[at + 28], s.country);
        le::put_u16(&b[at + 30], s.club);
        share_put_i32(b, at + 32, s.issued);
        le::put_u16(&b[at + 36], s.ring_position);
        share_put_i32(b, at + 40, s.available);
        share_put_f32(b, at + 44, s.change);
        share_put_f32(b, at + 48, s.highest);
        share_put_f32(b, at + 52, s.lowest);
        // The prices are a ring that starts at the share's position: with position 7, this week's
        // price lands in cell 7 and prices[45] wraps to cell 0. Prices past the 52nd are dropped.
        for (std::size_t k = 0; k < s.prices.size() && k < kShareRingLength; ++k) {
            share_put_f32(b, at + 56 + 4 * ((s.ring_position + k) % kShareRingLength), s.prices[k]);
        }
    }
    return b;
}

std::vector<std::uint8_t> share_holdings_block(const std::vector<HoldingSpec>& slots) {
    std::vector<std::uint8_t> b(52 + 16 * 50, 0);
    // Without the -1, an unlisted slot would name share 0.
    for (std::size_t k = 0; k < 50; ++k) share_put_i32(b, 52 + 16 * k, -1);
    for (const HoldingSpec& h : slots) {
        // A slot past the 50th is skipped; when a slot is listed twice, the later entry wins.
        if (h.slot >= 50) continue;
        const std::size_t at = 52 + 16 * h.slot;
        b[h.slot] = h.used ? 1 : 0;
        share_put_i32(b, at, h.share);
        share_put_f32(b, at + 4, h.average);
        share_put_i32(b, at + 8, h.count);
        b[at + 12] = h.flag ? 1 : 0;
    }
    return b;
}

}  // namespace qz::testkit
