// The transfer market's state in three kinds of save block: the transfer list "0x1c49278" (the
// players offered for sale), the offers "0x1c54000" (offers for players with the clubs that bid)
// and the watch lists "0xa4d0f8[m]" of the human managers m = 0..3 with five market slots.
//
// Nothing here keeps state: every operation finds its block, reads or changes it in place and
// returns. Counts are i16 (a negative count reads as 0); a row past the block's end reads as
// zeros, and a writer refuses what would not fit, so no operation writes outside a block. A
// missing block reads empty and refuses every write.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_core/world/world.hpp"

namespace qz::transfers {

inline constexpr std::uint32_t kTransferListAddress = 0x1c49278;
inline constexpr std::uint32_t kOffersAddress = 0x1c54000;
inline constexpr std::uint32_t kWatchListAddress = 0xa4d0f8;
inline constexpr std::uint32_t kPendingTransfersAddress = 0x1c53d98;

inline constexpr std::size_t kListingHeader = 8;
inline constexpr std::size_t kListingRowSize = 28;
inline constexpr std::size_t kMaxListings = 400;
inline constexpr std::size_t kOffersHeader = 4;
inline constexpr std::size_t kOfferRowSize = 76;
inline constexpr std::size_t kMaxOffers = 200;
inline constexpr std::size_t kMaxBids = 7;
inline constexpr std::size_t kWatchHeader = 4;
inline constexpr std::size_t kWatchRowSize = 16;
inline constexpr std::size_t kWatchRows = 50;
inline constexpr std::size_t kMarketSlotsAt = 814;
inline constexpr std::size_t kMarketSlots = 5;
inline constexpr std::uint16_t kLastListablePlayer = 17000;

// One transfer-list row as the screens get it.
struct TransferListing {
    std::int32_t asking_price = 0;
    std::int32_t second_amount = 0;
    std::int16_t player = 0;
    std::int16_t club = 0;
    std::int16_t day = 0;
    std::uint8_t country = 0;
    std::uint8_t position = 0;
    std::uint8_t strength = 0;
    std::uint8_t state = 0;  // low two bits of the row's byte 12
    std::uint8_t flag = 0;

    friend bool operator==(const TransferListing&, const TransferListing&) = default;
};

// A player's contract terms as an offer row keeps them (20 bytes from row offset 56).
struct StoredTerms {
    std::uint16_t salary = 0;         // Player 304, thousands
    std::uint16_t match_bonus = 0;    // 306
    std::uint16_t scoring_bonus = 0;  // 308
    std::uint16_t asking_price = 0;   // 310
    std::uint32_t value_312 = 0;      // 312
    std::uint8_t years_left = 0;      // last contract year - season year, at least 0
    std::uint16_t flags = 0;          // 318
    std::uint8_t byte_322 = 0;
    std::uint8_t byte_320 = 0;

    std::array<std::uint8_t, 20> to_bytes() const;
    friend bool operator==(const StoredTerms&, const StoredTerms&) = default;
};

struct Bid {
    std::uint8_t country = 0;
    std::int16_t club = 0;
    friend bool operator==(const Bid&, const Bid&) = default;
};

// One offer row as the screens get it: its bids (at most 7), value, day and player.
struct TransferOffer {
    std::vector<Bid> bids;
    std::int16_t value = 0;
    std::int16_t day = 0;
    std::int16_t player = 0;
    friend bool operator==(const TransferOffer&, const TransferOffer&) = default;
};

// One watch-list row: the player and the bytes kept beside him.
struct WatchEntry {
    std::int16_t player = 0;
    std::int16_t value_8 = 0;
    std::uint32_t bytes_2 = 0;  // bytes 2..5
    std::uint8_t byte_6 = 0;
    std::int32_t value_12 = 0;
    friend bool operator==(const WatchEntry&, const WatchEntry&) = default;
};

std::string watch_list_name(std::size_t m);

// Listings -----------------------------------------------------------------------------------

// Appends a row (club, position and strength from his record, today's season day, state 1, the
// flag) and sets bit 0 of his byte 591. Refused for ids outside 1..17000 or past the table, a
// full list (400 rows), a player already listed or a block too short for the row.
bool append_transfer_listing(World& world, std::uint16_t player, std::uint8_t flag);
// The squad dialogs' listing: flag kind + 1.
bool add_transfer_listing(World& world, std::uint16_t player, std::uint8_t kind);
// Lists with an asking price: state kind + 2, flag 1, the second amount only for kind 1.
bool list_player_for_transfer(World& world, std::uint16_t player, std::uint8_t kind, std::int32_t asking_price,
                              std::int32_t second_amount);
// Removes his first row (the later rows move up; the freed last row keeps its bytes) and clears
// bit 0 of his byte 591 whether or not he was listed.
void remove_transfer_listing(World& world, std::uint16_t player);
std::vector<TransferListing> transfer_list(const World& world);
std::optional<std::uint8_t> transfer_listing_flag(const World& world, std::uint16_t player);
// Listings in state 2 or 3 of the club.
int count_listings_of_club(const World& world, std::uint8_t country, std::int16_t club);
// Subtracts `days` from every listing's day (16-bit wrapping).
void shift_transfer_list_days(World& world, std::int32_t days);
// Clears the flag of every listing whose player's contract ends within a season.
void expire_transfer_listings(World& world);
// By position, then by strength from the highest (a selection sort, as the market screen shows).
void sort_listings(std::vector<TransferListing>& listings);

// Offers -------------------------------------------------------------------------------------

// A new offer row with bids (club, state 0) and (bidder, state 10). Refused for a day before
// today's season day, a full block (200 rows) or a block too short for the row.
bool add_transfer_offer(World& world, std::int16_t value, std::int16_t day, std::int16_t player,
                        std::uint8_t club_country, std::int16_t club, std::uint8_t bidder_country,
                        std::int16_t bidder_club, const StoredTerms& terms);
// A bid (state 10) on the player's first offer row, behind the other state-10 bids and before
// the lower ones from index 2 on. Refused with 7 bids, for a club that already bids or without
// an offer.
bool add_bid_to_offer(World& world, std::int16_t player, std::uint8_t country, std::int16_t club);
std::vector<TransferOffer> transfer_offers(const World& world);
std::optional<std::int16_t> offer_day_for_player(const World& world, std::int16_t player);
// Bids of the club in offers whose day lies in the current week [p, p + 6].
int count_recent_bids_of_club(const World& world, std::uint8_t country, std::int16_t club);
bool club_has_bid(const World& world, std::uint8_t country, std::int16_t club, std::int16_t day);
// All zeros for id 0 or past the table.
StoredTerms player_contract_terms(const World& world, std::uint16_t player);
// The terms a scheduled offer carries "with loan": the player's contract terms
// (`player_contract_terms`); all zeros for id 0 or past the table.
StoredTerms loan_view(const World& world, std::uint16_t player);
// In the pending transfers, in the planned purchases or the player of an offer row.
bool player_in_transfer(const World& world, std::int16_t player);
// The player of some offer row.
bool player_has_offer(const World& world, std::int16_t player);
// In the pending transfers "0x1c53d98" (rows of 6 bytes from 2, the player first).
bool player_pending(const World& world, std::int16_t player);

// Watch lists --------------------------------------------------------------------------------

enum class WatchResult : std::uint8_t { added = 0, already_watched = 1, full = 2 };

// Writes the id into the first empty row and raises the count. Full (or no block) with 50
// players or no empty row.
WatchResult watch_player(World& world, std::size_t m, std::uint16_t player);
// Removes his first row (rows are found by id, as the readers find them): the later rows in use
// move up, the last is zeroed, the count goes down by one.
void unwatch_player(World& world, std::size_t m, std::uint16_t player);
// For a club run by a human (Team byte 149 = 1..4), takes the player off that manager's list.
void unwatch_for_team(World& world, std::uint8_t country, std::int16_t club, std::uint16_t player);
// Every row with a player, whatever the count says.
std::vector<WatchEntry> watch_list(const World& world, std::size_t m);
std::vector<std::uint16_t> watch_list_entries(const World& world, std::size_t m);
// Writes value + 28 into market slot `slot` (0..4).
void set_market_day(World& world, std::size_t m, std::size_t slot, std::int16_t value);
std::array<std::int16_t, kMarketSlots> watch_list_settings(const World& world, std::size_t m);

}  // namespace qz::transfers
