// The share market's save blocks from values a test states: the market block "0x8be408" (its
// head with the index and the change of the mean price, then one 264-byte entry per share) and
// a holdings block "0x8dc6e0[n]" (50 in-use bytes, then 50 slots of 16 bytes from 52).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qz::testkit {

// One share; `prices` holds this week's price first, then last week's and so on (at most 52).
struct ShareSpec {
    std::string name;
    std::vector<float> prices;
    std::int32_t available = 1000;
    std::int32_t issued = 100000;
    float change = 0;
    float highest = 0;
    float lowest = 0;
    bool second_group = false;  // the group word is 1
    std::uint16_t country = 0;  // the high bit: a company without a club
    std::uint16_t club = 0;
    std::uint16_t ring_position = 7;
};

std::vector<std::uint8_t> share_market_block(const std::vector<ShareSpec>& shares, float index = 5000,
                                             float change = 0);

struct HoldingSpec {
    std::size_t slot = 0;
    std::int32_t share = 0;
    float average = 0;
    std::int32_t count = 0;
    bool flag = false;
    bool used = true;
};

std::vector<std::uint8_t> share_holdings_block(const std::vector<HoldingSpec>& slots);

}  // namespace qz::testkit
