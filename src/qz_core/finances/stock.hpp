// The share market: the listed shares (most of them clubs, a few companies without a club) with
// their rings of 52 weekly prices, the four human holders' positions, the weekly price step and
// the valuations other screens read (holdings, majority, standing, holders of a club).
//
// Share market block "0x8be408": i32 count, f32 index at 4, f32 average at 8, f32 change of the
// average at 12, f32 cumulative factor at 16, then entries of 264 bytes from 20.
// Entry: 20-byte name, i32 marker at 20, f32 one-off percentage at 24, u16 country at 28 (high
// bit: no club), u16 club at 30, i32 shares issued at 32, u16 ring position at 36, i16 trend at
// 38, i32 shares available at 40, f32 change at 44, f32 highest at 48, f32 lowest at 52, 52 f32
// prices from 56 (slot (position + k) mod 52 holds the price of k weeks ago).
// Holdings block "0x8dc6e0[n]", n = 0..3: 50 in-use bytes, then 50 slots of 16 bytes from 52
// (i32 share index, f32 average price, i32 count, u8 flag).
//
// Holder numbers come from the Globals slot values: holder h (1..4) owns holdings block h - 1.
// Buying, selling and the holdings view take the block index directly.
//
// Every operation copies the block it changes, changes the copy and writes it back whole.
// Missing blocks, a count below 1 and entries or slots the block does not hold whole are passed
// over: the operation then gives 0, none or nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/world/rng.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

inline constexpr std::uint32_t kShareMarketAddress = 0x8be408;
inline constexpr std::uint32_t kHoldingsAddress = 0x8dc6e0;
inline constexpr std::size_t kShareRing = 52;
inline constexpr std::size_t kHoldingSlots = 50;

// One listed share as the screens see it.
struct Share {
    std::string name;
    std::array<float, kShareRing> prices{};  // in stored order
    std::int32_t issued = 0;
    std::int32_t available = 0;
    float change = 0;  // of the latest price against the one before, in percent
    float highest = 0;
    float lowest = 0;
    std::uint32_t club_key = 0;  // country in the low half, club in the high half
    std::uint16_t ring_position = 0;
    bool marker_is_one = false;

    // The price of k weeks ago (k = 0: the latest).
    float ring_price(std::uint64_t k) const;

    friend bool operator==(const Share&, const Share&) = default;
};

struct ShareMarket {
    std::vector<Share> shares;
    float index = 0;
    float change = 0;  // of the average price, in percent

    friend bool operator==(const ShareMarket&, const ShareMarket&) = default;
};

struct HoldingSlot {
    std::optional<std::uint64_t> share;
    float average = 0;
    std::int32_t count = 0;
    int state = 2;  // 0 flag clear, 1 flag set, 2 slot not in use

    friend bool operator==(const HoldingSlot&, const HoldingSlot&) = default;
};

struct ShareHoldings {
    std::array<HoldingSlot, kHoldingSlots> slots{};

    friend bool operator==(const ShareHoldings&, const ShareHoldings&) = default;
};

// A listed club's holders for the board screen: the other human holders (their manager slot
// and shares held), the shares issued and the asking holder's own shares.
struct EntryHolders {
    std::vector<std::pair<int, std::int64_t>> others;
    std::int32_t issued = 0;
    std::int64_t own = 0;

    friend bool operator==(const EntryHolders&, const EntryHolders&) = default;
};

namespace stock {

// The weekly price step: every price moves, shares available are refilled, the header's
// average, change, factor and index follow. `day` is the day counter of the season.
void daily_update(World& world, std::uint64_t day, GameRng& rng);

// Floats the club of Team record `team` with `issued` shares (its first price drawn as a weekly
// club price), or sets the issued shares of its listing.
void set_club_listing(World& world, std::size_t team, std::int32_t issued, GameRng& rng);

// Buys up to `wanted` shares of entry `share` for holdings block n, paid with manager n's
// private money (which may go negative); gives the number bought.
std::int32_t buy_shares(World& world, std::size_t n, std::int64_t share, std::int32_t wanted);
// Sells up to `count` shares of holdings slot `slot` of block n; the whole holding frees it.
void sell_shares(World& world, std::size_t n, std::size_t slot, std::int32_t count);

std::optional<ShareMarket> shares(const World& world);
// One share from its entry bytes as the market block stores them (fields the bytes do not
// reach read as 0).
Share share_from_entry(std::span<const std::uint8_t> entry);
ShareHoldings share_holdings(const World& world, std::size_t n);
// Whether holdings block n has a slot for the share or a free slot.
bool holds_share(const World& world, std::size_t n, std::int64_t share);
void set_holding_flag(World& world, std::size_t n, std::size_t slot, std::uint8_t value);

// The holder number of manager slot s (0 for s past the four slots).
int human_value(const World& world, std::size_t slot);
// Whether the manager of slot s holds more than half of his own club's issued shares.
bool has_position(const World& world, std::size_t slot);
// 0..100 for the board screens: 100 with a majority, else the manager's standing.
int human_standing(const World& world, std::size_t slot);
std::optional<EntryHolders> entry_holders(const World& world, int holder, std::uint16_t country,
                                          std::uint16_t club);
// The holder's positions at the latest prices.
std::int64_t holdings_value(const World& world, int holder);

}  // namespace stock
}  // namespace qz
