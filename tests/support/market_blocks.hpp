// The transfer market's save blocks from values a test states: the deals block, the transfer
// list, the offers, a watch list, the appointments and the planned purchases. Every builder
// writes the count it is given (a test may state a damaged one) and sizes the block for the
// rows it holds plus `spare` empty rows, or exactly `size` bytes when that is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qz::testkit {

using Bytes = std::vector<std::uint8_t>;

// One 40-byte row of the deals block "0x1be0b40".
struct DealRowSpec {
    std::uint16_t player = 0;
    std::uint8_t seller_country = 0;
    std::int16_t seller_club = 0;
    std::uint8_t buyer_country = 0;
    std::int16_t buyer_club = 0;
    std::int32_t fee = 0;
    std::uint16_t salary = 0;
    std::uint16_t match_bonus = 0;
    std::uint16_t scoring_bonus = 0;
    std::uint16_t asking_price = 0;
    std::uint32_t value_312 = 0;
    std::int8_t years = 0;
    std::uint16_t contract_flags = 0;  // bits 0..1: the league clause
    std::uint8_t byte_321 = 0;
    std::uint8_t byte_320 = 0;
    std::uint8_t terms_as_stored = 0;  // byte 37
    std::uint16_t active = 1;
};

// Header 8 bytes (u16 count), rows of 40.
Bytes deals_block(const std::vector<DealRowSpec>& rows, std::optional<std::uint16_t> count = std::nullopt);

// The transfer list "0x1c49278": header 8 (i16 count), rows of 28; a row given by its player,
// day, state and flag. `rows` empty rows by default.
struct ListingSpec {
    std::uint16_t player = 0;
    std::int16_t day = 0;
    std::uint8_t state = 1;
    std::uint8_t flag = 0;
    std::uint8_t country = 0;
    std::int16_t club = 0;
};
Bytes transfer_list_block(const std::vector<ListingSpec>& rows, std::size_t capacity = 400,
                          std::optional<std::int16_t> count = std::nullopt);

// The offers "0x1c54000": header 4 (i16 count), rows of 76. A row's bids as (country, club,
// state); the bid count is the number of bids unless stated.
struct BidSpec {
    std::uint8_t country = 0;
    std::int16_t club = 0;
    std::uint8_t state = 10;
};
struct OfferSpec {
    std::int16_t player = 0;
    std::int16_t day = 0;
    std::vector<BidSpec> bids{};
    std::optional<std::int16_t> bid_count{};
    std::int16_t value = 0;
};
Bytes offers_block(const std::vector<OfferSpec>& rows, std::size_t capacity = 200,
                   std::optional<std::int16_t> count = std::nullopt);

// A watch list "0xa4d0f8[m]": 824 bytes, i16 count at 0, player ids by row (0 = empty).
Bytes watch_list_block(const std::vector<std::uint16_t>& rows_by_index, std::optional<std::int16_t> count = std::nullopt);

// Appointments "0x1ba0438" (rows of 10 from 2) and planned purchases "0x1c53ee8" (rows of 8 from
// 2): u16 count and room for `capacity` rows.
struct AppointmentSpec {
    std::uint16_t manager = 0;  // slot + 1
    std::uint16_t day = 0;
    std::uint8_t country = 0;
    std::uint16_t club = 0;
};
Bytes appointments_block(const std::vector<AppointmentSpec>& rows, std::size_t capacity = 28);
struct PurchaseSpec {
    std::uint16_t day = 0;
    std::uint16_t player = 0;
    std::uint16_t country = 0;
    std::uint16_t club = 0;
};
Bytes planned_purchases_block(const std::vector<PurchaseSpec>& rows, std::size_t capacity = 30);
// Pending transfers "0x1c53d98": u16 count, rows of 6 from 2 with the player first.
Bytes pending_transfers_block(const std::vector<std::uint16_t>& players);

}  // namespace qz::testkit

namespace qz {
struct World;
struct GameRng;
}  // namespace qz

namespace qz::testkit {

// Every read and write of the market blocks, the deals (releases are counted, not carried out)
// and the appointments, over whatever the world's blocks hold: the fuzz target and the cost
// tests of forged blocks run this. Gives a sum of what was read, so nothing is optimised away.
std::uint64_t run_market_operations(World& world, GameRng& rng);

}  // namespace qz::testkit
