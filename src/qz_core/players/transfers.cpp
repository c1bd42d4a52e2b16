/*
 * Reads and changes the transfer list, the offers with their bids, and the managers' watch lists
 * directly in the raw byte blocks of the world. Each block begins with a 16-bit count followed by
 * fixed-size rows, and small offset helpers turn row numbers into byte positions. Writers check
 * room and duplicates first, fill the row and then raise the count, while readers limit the stored
 * count to the table size. The transfer list is also mirrored in a flag bit of each player, so
 * both must change together. Most readers copy rows into plain structs, and a missing block gives
 * an empty or negative answer.
 */
#include "qz_core/players/transfers.hpp"

#include <algorithm>
#include <span>
#include <utility>

#include "qz_core/players/appointments.hpp"
#include "qz_core/players/world_steps.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/le.hpp"

namespace qz::transfers {
namespace {

namespace rd = block_read;
using Bytes = std::vector<std::uint8_t>;

// State given to a newly placed bid. add_bid_to_offer also uses it as a limit: bids with a state
// of 10 or more keep their place ahead of a new one.
constexpr std::uint8_t kBidState = 10;
// Added to the value that set_market_day is given before it is stored.
constexpr std::int16_t kMarketDayAhead = 28;

// Listing row fields.
constexpr std::size_t kRowCountry = 2;
constexpr std::size_t kRowClub = 4;
constexpr std::size_t kRowPosition = 6;
constexpr std::size_t kRowStrength = 7;
constexpr std::size_t kRowDay = 10;
// Holds 1 after a plain append and kind + 2 after list_player_for_transfer; readers use the low
// two bits.
constexpr std::size_t kRowState = 12;
constexpr std::size_t kRowFlag = 13;
constexpr std::size_t kRowPrice = 16;
constexpr std::size_t kRowSecond = 20;

// Offer row fields.
constexpr std::size_t kOfferDay = 2;
constexpr std::size_t kOfferBidCount = 4;
constexpr std::size_t kOfferPlayer = 6;
constexpr std::size_t kOfferCountry = 8;
constexpr std::size_t kOfferClub = 10;
// Seven bids of 6 bytes run from 12 to 53, so they end before the 20 bytes of terms at 56.
constexpr std::size_t kOfferBids = 12;
constexpr std::size_t kBidSize = 6;
constexpr std::size_t kOfferTerms = 56;

using rd::fits;

// An i16 count at 0; negative reads as 0.
std::size_t count_of(rd::Bytes b) { return static_cast<std::size_t>(std::max<int>(0, rd::i16(b, 0))); }

// These helpers do plain arithmetic without a bounds check; code that writes through them has to
// test the range itself.
std::size_t listing_at(std::size_t i) { return kListingHeader + kListingRowSize * i; }
std::size_t offer_at(std::size_t i) { return kOffersHeader + kOfferRowSize * i; }
std::size_t watch_at(std::size_t i) { return kWatchHeader + kWatchRowSize * i; }

// A stored count above the table size is cut down here, so loops over the rows stay within the
// table. The functions that append use the raw count instead and refuse once it is too high.
std::size_t listing_rows(rd::Bytes b) { return std::min(count_of(b), kMaxListings); }
std::size_t offer_rows(rd::Bytes b) { return std::min(count_of(b), kMaxOffers); }
// The bids an offer row holds, at most 7 whatever its count says.
std::size_t bid_count(rd::Bytes b, std::size_t row) {
    return static_cast<std::size_t>(std::clamp<int>(rd::i16(b, row + kOfferBidCount), 0, static_cast<int>(kMaxBids)));
}
std::size_t bid_at(std::size_t row, std::size_t k) { return row + kOfferBids + kBidSize * k; }

// The const and the mutable form find the same block by name. Callers test the result for null
// before use.
const Bytes* list_block(const World& w) { return w.block(single_block_name(kTransferListAddress)); }
Bytes* list_block(World& w) { return w.block(single_block_name(kTransferListAddress)); }
const Bytes* offers_block(const World& w) { return w.block(single_block_name(kOffersAddress)); }
Bytes* offers_block(World& w) { return w.block(single_block_name(kOffersAddress)); }
const Bytes* watch_block(const World& w, std::size_t m) { return w.block(watch_list_name(m)); }
Bytes* watch_block(World& w, std::size_t m) { return w.block(watch_list_name(m)); }

// Narrower than valid: the transfer list also has an upper limit on the player id.
bool listable(const World& w, std::uint16_t player) {
    return player >= 1 && player <= kLastListablePlayer && player < w.players.size();
}
bool valid(const World& w, std::uint16_t player) { return player != 0 && player < w.players.size(); }

// Writes the first two bytes without a size check, so the caller must already know that the block
// holds them.
void put_count(Bytes& b, std::size_t n) { le::put_u16(b.data(), static_cast<std::uint16_t>(n)); }

void set_listed_bit(World& w, std::uint16_t player, bool on) {
    if (!valid(w, player)) return;
    Player& p = w.players[player];
    // Bit 0 of the byte marks a listed player; the other seven bits are kept.
    const std::uint8_t f = p.flags_591();
    p.set_flags_591(static_cast<std::uint8_t>(on ? (f | 1) : (f & ~1)));
}

// Returns a row index, unlike first_offer, which returns a byte offset. The two results must not
// be passed to each other's helpers.
std::optional<std::size_t> first_listing(rd::Bytes b, std::uint16_t player) {
    for (std::size_t i = 0; i < listing_rows(b); ++i) {
        if (rd::u16(b, listing_at(i)) == player) return i;
    }
    return std::nullopt;
}

// Returns the byte offset of the row, ready for the field offsets to be added. Only the first
// offer for the player is found.
std::optional<std::size_t> first_offer(rd::Bytes b, std::int16_t player) {
    for (std::size_t i = 0; i < offer_rows(b); ++i) {
        if (rd::i16(b, offer_at(i) + kOfferPlayer) == player) return offer_at(i);
    }
    return std::nullopt;
}

// Fills all 6 bytes, including the two that are set to 0, so nothing of a bid stored there earlier
// remains.
void write_bid(std::uint8_t* bid, std::uint8_t country, std::int16_t club, std::uint8_t state) {
    bid[0] = country;
    bid[1] = 0;
    le::put_u16(bid + 2, static_cast<std::uint16_t>(club));
    bid[4] = 0;
    bid[5] = state;
}

// Compares country and club but not the state, so the entry of the player's own club matches as
// well.
bool bid_matches(rd::Bytes b, std::size_t at, std::uint8_t country, std::int16_t club) {
    return rd::u8(b, at) == country && rd::i16(b, at + 2) == club;
}

TransferListing listing_of(rd::Bytes b, std::size_t at) {
    TransferListing l;
    l.player = rd::i16(b, at);
    l.country = rd::u8(b, at + kRowCountry);
    l.club = rd::i16(b, at + kRowClub);
    l.position = rd::u8(b, at + kRowPosition);
    l.strength = rd::u8(b, at + kRowStrength);
    l.day = rd::i16(b, at + kRowDay);
    // Masks off the upper six bits, so a stored 6 reads as state 2.
    l.state = rd::u8(b, at + kRowState) & 3;
    l.flag = rd::u8(b, at + kRowFlag);
    l.asking_price = rd::i32(b, at + kRowPrice);
    l.second_amount = rd::i32(b, at + kRowSecond);
    return l;
}


}  // namespace

// Lays the terms out as the 20 bytes that an offer row stores from 56 on. Bytes 13, 18 and 19 stay
// 0, and byte_322 comes before byte_320, so the order differs from that in the player record.
std::array<std::uint8_t, 20> StoredTerms::to_bytes() const {
    std::array<std::uint8_t, 20> out{};
    std::uint8_t* b = out.data();
    le::put_u16(b + 0, salary);
    le::put_u16(b + 2, match_bonus);
    le::put_u16(b + 4, scoring_bonus);
    le::put_u16(b + 6, asking_price);
    le::put_u32(b + 8, value_312);
    b[12] = years_left;
    le::put_u16(b + 14, flags);
    b[16] = byte_322;
    b[17] = byte_320;
    return out;
}

std::string watch_list_name(std::size_t m) { return group_block_name(kWatchListAddress, m); }

// Listings -----------------------------------------------------------------------------------

bool append_transfer_listing(World& world, std::uint16_t player, std::uint8_t flag) {
    // Everything that can refuse the listing is tested before the first write, so a false result
    // leaves both the block and the player unchanged.
    if (!listable(world, player)) return false;
    Bytes* block = list_block(world);
    if (!block) return false;
    const std::size_t n = count_of(*block);
    if (n >= kMaxListings || first_listing(*block, player)) return false;
    const std::size_t at = listing_at(n);
    if (!fits(*block, at, kListingRowSize)) return false;
    const Player& p = world.players[player];
    std::uint8_t* row = block->data() + at;
    // Needed because remove_transfer_listing leaves old bytes in the rows it frees.
    std::fill_n(row, kListingRowSize, std::uint8_t{0});
    le::put_u16(row, player);
    row[kRowCountry] = p.get_at<records::U8>(512, "append_transfer_listing");
    // The club is one byte in the player record but takes a 16-bit field in the row.
    le::put_u16(row + kRowClub, p.get_at<records::U8>(513, "append_transfer_listing"));
    row[kRowPosition] = p.get_at<records::U8>(509, "append_transfer_listing");
    row[kRowStrength] = p.category();
    le::put_u16(row + kRowDay, world.globals.season_day());
    row[kRowState] = 1;
    row[kRowFlag] = flag;
    // The count goes up once the row is complete, and the player's bit is set with it, so list and
    // player agree.
    put_count(*block, n + 1);
    set_listed_bit(world, player, true);
    return true;
}

bool add_transfer_listing(World& world, std::uint16_t player, std::uint8_t kind) {
    // Kind 0 is stored as flag 1, so a new listing does not start with flag 0, the value
    // expire_transfer_listings writes.
    return append_transfer_listing(world, player, static_cast<std::uint8_t>(kind + 1));
}

bool list_player_for_transfer(World& world, std::uint16_t player, std::uint8_t kind, std::int32_t asking_price,
                              std::int32_t second_amount) {
    if (!append_transfer_listing(world, player, 1)) return false;
    Bytes& block = *list_block(world);
    // The append has just put the player in the last row, so count minus 1 finds it without a
    // search. Its success also shows that the block exists.
    std::uint8_t* row = block.data() + listing_at(count_of(block) - 1);
    // Kind 0 gives state 2 and kind 1 gives state 3, the two states that count_listings_of_club
    // counts. A kind of 2 would store 4, which listing_of reads as 0.
    row[kRowState] = static_cast<std::uint8_t>(kind + 2);
    row[kRowFlag] = 1;
    le::put_u32(row + kRowPrice, static_cast<std::uint32_t>(asking_price));
    // The second amount is kept for a kind other than 0; for kind 0 the field is set to 0 whatever
    // the caller passes.
    le::put_u32(row + kRowSecond, static_cast<std::uint32_t>(kind != 0 ? second_amount : 0));
    return true;
}

void remove_transfer_listing(World& world, std::uint16_t player) {
    if (Bytes* block = list_block(world)) {
        if (const auto i = first_listing(*block, player)) {
            // The later rows of the 400-row area move up; the freed last row keeps its bytes.
            const std::size_t end = std::min(block->size(), listing_at(kMaxListings));
            // For the last row of the area this equals the end, so nothing is moved and lowering
            // the count is enough.
            const std::size_t from = listing_at(*i + 1);
            if (from < end) {
                std::copy(block->begin() + static_cast<std::ptrdiff_t>(from), block->begin() + static_cast<std::ptrdiff_t>(end),
                          block->begin() + static_cast<std::ptrdiff_t>(listing_at(*i)));
            }
            // The row was found among the counted ones, so the count is at least 1 and cannot fall
            // below 0. A stored count above 400 becomes 399.
            put_count(*block, listing_rows(*block) - 1);
        }
    }
    // Runs even when the block is missing or the player has no row, so a leftover bit is cleared
    // as well.
    set_listed_bit(world, player, false);
}

std::vector<TransferListing> transfer_list(const World& world) {
    std::vector<TransferListing> out;
    const Bytes* block = list_block(world);
    if (!block) return out;
    const std::size_t n = listing_rows(*block);
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(listing_of(*block, listing_at(i)));
    return out;
}

// No result means that the player is not listed or the block is missing; a listed player whose
// flag is 0 does give a result.
std::optional<std::uint8_t> transfer_listing_flag(const World& world, std::uint16_t player) {
    const Bytes* block = list_block(world);
    if (!block) return std::nullopt;
    const auto i = first_listing(*block, player);
    if (!i) return std::nullopt;
    return rd::u8(*block, listing_at(*i) + kRowFlag);
}

int count_listings_of_club(const World& world, std::uint8_t country, std::int16_t club) {
    int n = 0;
    for (const TransferListing& l : transfer_list(world)) {
        // Rows with state 1, as append_transfer_listing leaves them, are not counted.
        if (l.country == country && l.club == club && (l.state == 2 || l.state == 3)) ++n;
    }
    return n;
}

void shift_transfer_list_days(World& world, std::int32_t days) {
    Bytes* block = list_block(world);
    if (!block) return;
    for (std::size_t i = 0; i < listing_rows(*block); ++i) {
        const std::size_t at = listing_at(i) + kRowDay;
        if (!fits(*block, at, 2)) break;
        // Subtracts modulo 65,536, so a day can become negative: 10 less 30 is stored as 65,516
        // and read as -20. A negative shift moves the days forward.
        const auto day = static_cast<std::uint16_t>(le::u16(block->data() + at) - static_cast<std::uint32_t>(days));
        le::put_u16(block->data() + at, day);
    }
}

void expire_transfer_listings(World& world) {
    Bytes* block = list_block(world);
    if (!block) return;
    // The copy keeps the order of the rows, and the loop writes flags without moving rows, so
    // index i means the same row in both.
    const std::vector<TransferListing> list = transfer_list(world);
    const int year = world.globals.season_year();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto player = static_cast<std::uint16_t>(list[i].player);
        if (!valid(world, player)) continue;
        // The low 12 bits of the contract word hold the year in which the contract ends.
        const int end = world.players[player].contract_word() & 0x0FFF;
        const std::size_t at = listing_at(i) + kRowFlag;
        // Clears the flag when the contract ends within the running or the next year. In 2000 an
        // end in 2001 clears it and one in 2002 does not. The row stays in the list and keeps its
        // other fields.
        if (end - year < 2 && fits(*block, at, 1) && (*block)[at] != 0) (*block)[at] = 0;
    }
}

void sort_listings(std::vector<TransferListing>& listings) {
    // Selection sort by rising position and, within a position, falling strength. The swap can
    // change the order of equal entries, so another sorting method could give a different order
    // for ties.
    for (std::size_t i = 0; i + 1 < listings.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < listings.size(); ++j) {
            const TransferListing& a = listings[j];
            const TransferListing& b = listings[best];
            if (a.position < b.position || (a.position == b.position && a.strength > b.strength)) best = j;
        }
        std::swap(listings[i], listings[best]);
    }
}

// Offers -------------------------------------------------------------------------------------

bool add_transfer_offer(World& world, std::int16_t value, std::int16_t day, std::int16_t player,
                        std::uint8_t club_country, std::int16_t club, std::uint8_t bidder_country,
                        std::int16_t bidder_club, const StoredTerms& terms) {
    // An offer for today is accepted; an earlier day is refused before the block is touched.
    if (day < static_cast<std::int32_t>(world.globals.season_day())) return false;
    Bytes* block = offers_block(world);
    if (!block) return false;
    // The raw count decides here, so a block whose count is already too high takes no further row.
    const std::size_t n = count_of(*block);
    if (n >= kMaxOffers) return false;
    const std::size_t at = offer_at(n);
    if (!fits(*block, at, kOfferRowSize)) return false;
    std::uint8_t* row = block->data() + at;
    std::fill_n(row, kOfferRowSize, std::uint8_t{0});
    le::put_u16(row, static_cast<std::uint16_t>(value));
    le::put_u16(row + kOfferDay, static_cast<std::uint16_t>(day));
    // A new offer starts with two entries: the player's club with state 0, then the bidder with
    // state 10. add_bid_to_offer relies on this by leaving indexes 0 and 1 in place.
    le::put_u16(row + kOfferBidCount, 2);
    le::put_u16(row + kOfferPlayer, static_cast<std::uint16_t>(player));
    row[kOfferCountry] = club_country;
    le::put_u16(row + kOfferClub, static_cast<std::uint16_t>(club));
    write_bid(row + kOfferBids, club_country, club, 0);
    write_bid(row + kOfferBids + kBidSize, bidder_country, bidder_club, kBidState);
    const auto t = terms.to_bytes();
    std::copy(t.begin(), t.end(), row + kOfferTerms);
    put_count(*block, n + 1);
    return true;
}

bool add_bid_to_offer(World& world, std::int16_t player, std::uint8_t country, std::int16_t club) {
    Bytes* block = offers_block(world);
    if (!block) return false;
    const auto row = first_offer(*block, player);
    if (!row || !fits(*block, *row, kOfferRowSize)) return false;
    const int stored = rd::i16(*block, *row + kOfferBidCount);
    // The row has room for seven entries, so the last one can be added when six are stored. A
    // negative count is treated as 0 below.
    if (stored > static_cast<int>(kMaxBids) - 1) return false;
    const std::size_t n = static_cast<std::size_t>(std::max(stored, 0));
    for (std::size_t k = 0; k < n; ++k) {
        // A club can stand in an offer only once, and since entry 0 is compared too, the club the
        // offer began with cannot bid either.
        if (bid_matches(*block, bid_at(*row, k), country, club)) return false;
    }
    std::uint8_t* bids = block->data() + *row + kOfferBids;
    // With up to two entries the new bid simply goes behind them; the loop below is needed from
    // three on.
    std::size_t index = std::min<std::size_t>(n, 2);
    if (n >= 3) {
        // From the last bid toward index 2, the lower bids move one place down; the new bid
        // goes behind the first state-10 bid met (or at 2).
        index = 2;
        // Goes backwards so that each bid is moved before its place is overwritten. With four
        // entries whose states at 2 and 3 are 10 and 4, entry 3 moves to 4, the loop stops at 2,
        // and the new bid goes to 3. At most six are stored, so the last move ends at index 6.
        for (std::size_t k = n; k-- > 2;) {
            if (bids[kBidSize * k + 5] >= kBidState) {
                index = k + 1;
                break;
            }
            std::copy_n(bids + kBidSize * k, kBidSize, bids + kBidSize * (k + 1));
        }
    }
    write_bid(bids + kBidSize * index, country, club, kBidState);
    le::put_u16(block->data() + *row + kOfferBidCount, static_cast<std::uint16_t>(n + 1));
    return true;
}

std::vector<TransferOffer> transfer_offers(const World& world) {
    std::vector<TransferOffer> out;
    const Bytes* block = offers_block(world);
    if (!block) return out;
    const rd::Bytes b{*block};
    for (std::size_t i = 0; i < offer_rows(b); ++i) {
        const std::size_t row = offer_at(i);
        TransferOffer o;
        o.value = rd::i16(b, row);
        o.day = rd::i16(b, row + kOfferDay);
        o.player = rd::i16(b, row + kOfferPlayer);
        for (std::size_t k = 0; k < bid_count(b, row); ++k) {
            // The bid's state is not passed on; callers see country and club in stored order,
            // beginning with the entry of the player's club.
            o.bids.push_back({rd::u8(b, bid_at(row, k)), rd::i16(b, bid_at(row, k) + 2)});
        }
        out.push_back(std::move(o));
    }
    return out;
}

// Gives the day of the first offer for the player, even if later rows hold another one.
std::optional<std::int16_t> offer_day_for_player(const World& world, std::int16_t player) {
    const Bytes* block = offers_block(world);
    if (!block) return std::nullopt;
    const auto row = first_offer(*block, player);
    if (!row) return std::nullopt;
    return rd::i16(*block, *row + kOfferDay);
}

namespace {
// Bids of the club in the offers whose day passes the test.
template <class DayTest>
int count_bids(const World& world, std::uint8_t country, std::int16_t club, DayTest&& day_ok) {
    // Each matching entry adds one, so a club is also counted in offers for its own players, where
    // it is entry 0. A missing block gives 0.
    const Bytes* block = offers_block(world);
    if (!block) return 0;
    const rd::Bytes b{*block};
    int n = 0;
    for (std::size_t i = 0; i < offer_rows(b); ++i) {
        const std::size_t row = offer_at(i);
        if (!day_ok(rd::i16(b, row + kOfferDay))) continue;
        for (std::size_t k = 0; k < bid_count(b, row); ++k) n += bid_matches(b, bid_at(row, k), country, club) ? 1 : 0;
    }
    return n;
}
}  // namespace

int count_recent_bids_of_club(const World& world, std::uint8_t country, std::int16_t club) {
    const int p = world.globals.period_start_day();
    // Covers seven days with both ends included: a period that starts on day 14 takes offers of
    // days 14 to 20.
    return count_bids(world, country, club, [p](int day) { return day >= p && day <= p + 6; });
}

bool club_has_bid(const World& world, std::uint8_t country, std::int16_t club, std::int16_t day) {
    return count_bids(world, country, club, [day](int d) { return d == day; }) > 0;
}

StoredTerms player_contract_terms(const World& world, std::uint16_t player) {
    // An id that is no player gives default terms, which look the same as a player whose stored
    // fields hold those values.
    if (!valid(world, player)) return {};
    const Player& p = world.players[player];
    constexpr std::string_view kAccessor = "player_contract_terms";
    StoredTerms t;
    t.salary = p.get_at<records::U16>(304, kAccessor);
    t.match_bonus = p.get_at<records::U16>(306, kAccessor);
    t.scoring_bonus = p.get_at<records::U16>(308, kAccessor);
    t.asking_price = p.get_at<records::U16>(310, kAccessor);
    t.value_312 = p.get_at<records::U32>(312, kAccessor);
    const int left = (p.contract_word() & 0x0FFF) - int{world.globals.season_year()};
    // The clamp comes before the narrowing to a byte, so a contract that has run out gives 0 and
    // not a large number after a wrap.
    t.years_left = static_cast<std::uint8_t>(std::clamp(left, 0, 255));
    t.flags = p.get_at<records::U16>(318, kAccessor);
    t.byte_322 = p.get_at<records::U8>(322, kAccessor);
    t.byte_320 = p.get_at<records::U8>(320, kAccessor);
    return t;
}

bool player_has_offer(const World& world, std::int16_t player) {
    const Bytes* block = offers_block(world);
    return block && first_offer(*block, player).has_value();
}

bool player_pending(const World& world, std::int16_t player) {
    // u16 count (the top bit set: none), rows of 6 bytes from 2 with the player first.
    const Bytes* block = world.block(single_block_name(kPendingTransfersAddress));
    if (!block) return false;
    const rd::Bytes b{*block};
    const std::uint16_t raw = rd::u16(b, 0);
    const std::size_t n = (raw & 0x8000) ? 0 : raw;
    // The loop ends at the stored count or at the end of the block, whichever comes first, so a
    // count that is too large does not lead past the data.
    for (std::size_t i = 0; i < n && fits(*block, 2 + 6 * i, 2); ++i) {
        if (rd::i16(b, 2 + 6 * i) == player) return true;
    }
    return false;
}

bool player_in_transfer(const World& world, std::int16_t player) {
    // A player counts as in transfer when any of three places names him: the pending list, an
    // offer, or a planned purchase. The planned purchases are fetched only if the first two have
    // nothing.
    if (player_pending(world, player) || player_has_offer(world, player)) return true;
    const auto planned = appointments::planned_purchases(world);
    return std::any_of(planned.begin(), planned.end(),
                       [&](const appointments::PlannedPurchase& p) { return p.player == static_cast<std::uint16_t>(player); });
}

// Watch lists --------------------------------------------------------------------------------

WatchResult watch_player(World& world, std::size_t m, std::uint16_t player) {
    Bytes* block = watch_block(world, m);
    // A missing watch list is reported as full, so callers cannot tell the two cases apart.
    if (!block) return WatchResult::full;
    const rd::Bytes b{*block};
    std::optional<std::size_t> free;
    // Goes through every row instead of stopping at the first free one, because the player may
    // stand behind a gap.
    for (std::size_t i = 0; i < kWatchRows; ++i) {
        const std::uint16_t id = rd::u16(b, watch_at(i));
        if (id == player && id != 0) return WatchResult::already_watched;
        if (id == 0 && !free) free = i;
    }
    const std::size_t n = count_of(b);
    // Both the count and the rows must show room, as either may be out of step with the other in a
    // stored block.
    if (n >= kWatchRows || !free || !fits(*block, watch_at(*free), kWatchRowSize)) return WatchResult::full;
    // Sets the id alone; the other fields keep what the row held, which is 0 for rows that
    // unwatch_player has freed.
    le::put_u16(block->data() + watch_at(*free), player);
    put_count(*block, n + 1);
    return WatchResult::added;
}

void unwatch_player(World& world, std::size_t m, std::uint16_t player) {
    Bytes* block = watch_block(world, m);
    // Id 0 marks a free row, so a search for it would remove a gap and lower the count wrongly.
    if (!block || player == 0) return;
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < kWatchRows && !found; ++i) {
        if (rd::u16(*block, watch_at(i)) == player) found = i;
    }
    if (!found) return;
    const std::size_t n = std::min(count_of(*block), kWatchRows);
    // The rows in use end at the count, or at the found row when the count falls short of it.
    const std::size_t used = std::max(n, *found + 1);
    const std::size_t end = std::min(block->size(), watch_at(used));
    const std::size_t from = watch_at(*found + 1);
    if (from < end) {
        std::copy(block->begin() + static_cast<std::ptrdiff_t>(from), block->begin() + static_cast<std::ptrdiff_t>(end),
                  block->begin() + static_cast<std::ptrdiff_t>(watch_at(*found)));
    }
    const std::size_t last = watch_at(used - 1);
    // The freed last row has to be zeroed, since watch_player and watch_list go by the id in each
    // row and not by the count; old bytes would show up as an entry.
    if (fits(*block, last, kWatchRowSize)) std::fill_n(block->begin() + static_cast<std::ptrdiff_t>(last), kWatchRowSize, 0);
    put_count(*block, n > 0 ? n - 1 : 0);
}

void unwatch_for_team(World& world, std::uint8_t country, std::int16_t club, std::uint16_t player) {
    if (club < 0) return;
    const Team* team = lookups::country_team(world, country, static_cast<std::uint16_t>(club));
    if (!team) return;
    // The slot counts from 1 and the watch lists from 0. A team whose slot lies outside the human
    // range has no list, and nothing happens.
    const int slot = team->extra_slot();
    if (slot >= 1 && slot <= static_cast<int>(kHumanSlots)) unwatch_player(world, static_cast<std::size_t>(slot - 1), player);
}

std::vector<WatchEntry> watch_list(const World& world, std::size_t m) {
    std::vector<WatchEntry> out;
    const Bytes* block = watch_block(world, m);
    if (!block) return out;
    const rd::Bytes b{*block};
    for (std::size_t i = 0; i < kWatchRows; ++i) {
        const std::size_t at = watch_at(i);
        const std::int16_t id = rd::i16(b, at);
        // Free rows are skipped wherever they stand, so the result can be shorter than the table
        // and its indexes are not row numbers.
        if (id == 0) continue;
        out.push_back({id, rd::i16(b, at + 8), rd::u32(b, at + 2), rd::u8(b, at + 6), rd::i32(b, at + 12)});
    }
    return out;
}

std::vector<std::uint16_t> watch_list_entries(const World& world, std::size_t m) {
    std::vector<std::uint16_t> out;
    for (const WatchEntry& e : watch_list(world, m)) out.push_back(static_cast<std::uint16_t>(e.player));
    return out;
}

void set_market_day(World& world, std::size_t m, std::size_t slot, std::int16_t value) {
    Bytes* block = watch_block(world, m);
    if (!block || slot >= kMarketSlots) return;
    const std::size_t at = kMarketSlotsAt + 2 * slot;
    if (!fits(*block, at, 2)) return;
    // Stores the value plus 28 as a 16-bit number, so 5 is stored as 33. watch_list_settings
    // returns this stored number without taking the 28 off again.
    le::put_u16(block->data() + at, static_cast<std::uint16_t>(static_cast<std::uint16_t>(value) + kMarketDayAhead));
}

std::array<std::int16_t, kMarketSlots> watch_list_settings(const World& world, std::size_t m) {
    std::array<std::int16_t, kMarketSlots> out{};
    const Bytes* block = watch_block(world, m);
    if (!block) return out;
    // Without a block all slots are 0, the same as slots that hold 0.
    for (std::size_t s = 0; s < kMarketSlots; ++s) out[s] = rd::i16(*block, kMarketSlotsAt + 2 * s);
    return out;
}

// The loan data that goes with a scheduled offer is the player's current contract as an offer
// row keeps it: the offer's terms block is the same 20 bytes.
StoredTerms loan_view(const World& world, std::uint16_t player) { return player_contract_terms(world, player); }

}  // namespace qz::transfers

namespace qz::players {

// Offers the shift under the players namespace with an unsigned day count; the cast hands it to
// the signed version, which does the work.
void shift_transfer_list_days(World& world, std::uint32_t days) {
    transfers::shift_transfer_list_days(world, static_cast<std::int32_t>(days));
}

}  // namespace qz::players
