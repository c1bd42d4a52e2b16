/*
 * Lays out market tables as raw blocks, a count followed by rows of a fixed stride, and separately
 * drives the market functions over a world. The buffers start zeroed, so gaps between fields and
 * spare rows up to `capacity` read as 0. Where a builder takes an optional count, it replaces the
 * real number of rows, which lets header and contents disagree. `run_market_operations` adds up
 * what its calls return, in a fixed order in which later calls work on the world that earlier ones
 * leave behind.
 */
#include "support/market_blocks.hpp"

#include <algorithm>

#include "qz_core/players/appointments.hpp"
#include "qz_core/players/deals.hpp"
#include "qz_core/players/transfers.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/le.hpp"

namespace qz::testkit {
namespace {
// These helpers check no bounds: each builder sizes its buffer before writing through them.
void u16_at(Bytes& b, std::size_t at, std::uint16_t v) { le::put_u16(b.data() + at, v); }
void i16_at(Bytes& b, std::size_t at, std::int16_t v) { le::put_u16(b.data() + at, static_cast<std::uint16_t>(v)); }
void u32_at(Bytes& b, std::size_t at, std::uint32_t v) { le::put_u32(b.data() + at, v); }
}  // namespace

// Row i starts at 8 + 40i, so the seller club of row 1 lies at 48 + 6 = 54. The block ends with
// the last row even when `count` states more.
Bytes deals_block(const std::vector<DealRowSpec>& rows, std::optional<std::uint16_t> count) {
    Bytes b(8 + 40 * rows.size());
    u16_at(b, 0, count.value_or(static_cast<std::uint16_t>(rows.size())));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DealRowSpec& r = rows[i];
        const std::size_t at = 8 + 40 * i;
        u16_at(b, at, r.active);
        u16_at(b, at + 2, r.player);
        b[at + 4] = r.seller_country;
        i16_at(b, at + 6, r.seller_club);
        b[at + 8] = r.buyer_country;
        i16_at(b, at + 10, r.buyer_club);
        u32_at(b, at + 12, static_cast<std::uint32_t>(r.fee));
        u16_at(b, at + 16, r.salary);
        u16_at(b, at + 18, r.match_bonus);
        u16_at(b, at + 20, r.scoring_bonus);
        u16_at(b, at + 22, r.asking_price);
        u32_at(b, at + 24, r.value_312);
        b[at + 28] = static_cast<std::uint8_t>(r.years);
        u16_at(b, at + 30, r.contract_flags);
        b[at + 32] = r.byte_321;
        b[at + 33] = r.byte_320;
        b[at + 37] = r.terms_as_stored;
    }
    return b;
}

Bytes transfer_list_block(const std::vector<ListingSpec>& rows, std::size_t capacity, std::optional<std::int16_t> count) {
    // `capacity` only adds empty rows and never cuts stated ones: 2 listings with capacity 5 give
    // 8 + 28 * 5 = 148 bytes and a count of 2.
    Bytes b(8 + 28 * std::max(capacity, rows.size()));
    i16_at(b, 0, count.value_or(static_cast<std::int16_t>(rows.size())));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ListingSpec& r = rows[i];
        const std::size_t at = 8 + 28 * i;
        u16_at(b, at, r.player);
        b[at + 2] = r.country;
        i16_at(b, at + 4, r.club);
        i16_at(b, at + 10, r.day);
        b[at + 12] = r.state;
        b[at + 13] = r.flag;
    }
    return b;
}

Bytes offers_block(const std::vector<OfferSpec>& rows, std::size_t capacity, std::optional<std::int16_t> count) {
    Bytes b(4 + 76 * std::max(capacity, rows.size()));
    i16_at(b, 0, count.value_or(static_cast<std::int16_t>(rows.size())));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const OfferSpec& r = rows[i];
        const std::size_t at = 4 + 76 * i;
        i16_at(b, at, r.value);
        i16_at(b, at + 2, r.day);
        i16_at(b, at + 4, r.bid_count.value_or(static_cast<std::int16_t>(r.bids.size())));
        i16_at(b, at + 6, r.player);
        // Seven bids of 6 bytes fill offsets 12 to 53 of the 76-byte row; further ones are not
        // written. Bid 2 of offer 1 starts at 4 + 76 + 12 + 12 = 104.
        for (std::size_t k = 0; k < r.bids.size() && k < 7; ++k) {
            const std::size_t bid = at + 12 + 6 * k;
            b[bid] = r.bids[k].country;
            i16_at(b, bid + 2, r.bids[k].club);
            b[bid + 5] = r.bids[k].state;
        }
    }
    return b;
}

// The position in the list is the slot, and 0 leaves a slot empty. {5, 0, 9} puts 9 at offset 36
// and gives a count of 2, so the count does not tell where the last used row lies.
Bytes watch_list_block(const std::vector<std::uint16_t>& rows_by_index, std::optional<std::int16_t> count) {
    // Fifty rows end at 804; the last 20 bytes stay 0.
    Bytes b(824);
    std::int16_t used = 0;
    for (std::size_t i = 0; i < rows_by_index.size() && i < 50; ++i) {
        u16_at(b, 4 + 16 * i, rows_by_index[i]);
        used = static_cast<std::int16_t>(used + (rows_by_index[i] != 0 ? 1 : 0));
    }
    i16_at(b, 0, count.value_or(used));
    return b;
}

Bytes appointments_block(const std::vector<AppointmentSpec>& rows, std::size_t capacity) {
    Bytes b(2 + 10 * std::max(capacity, rows.size()));
    u16_at(b, 0, static_cast<std::uint16_t>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t at = 2 + 10 * i;
        u16_at(b, at, rows[i].manager);
        u16_at(b, at + 2, rows[i].day);
        b[at + 4] = rows[i].country;
        // The club follows the country byte directly, at an odd distance from the row start.
        u16_at(b, at + 5, rows[i].club);
    }
    return b;
}

Bytes planned_purchases_block(const std::vector<PurchaseSpec>& rows, std::size_t capacity) {
    Bytes b(2 + 8 * std::max(capacity, rows.size()));
    u16_at(b, 0, static_cast<std::uint16_t>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t at = 2 + 8 * i;
        u16_at(b, at, rows[i].day);
        u16_at(b, at + 2, rows[i].player);
        // The country takes two bytes here, unlike the single byte in `appointments_block`.
        u16_at(b, at + 4, rows[i].country);
        u16_at(b, at + 6, rows[i].club);
    }
    return b;
}

Bytes pending_transfers_block(const std::vector<std::uint16_t>& players) {
    Bytes b(2 + 6 * players.size());
    u16_at(b, 0, static_cast<std::uint16_t>(players.size()));
    // Only the player number is set; the other 4 bytes of each row stay 0.
    for (std::size_t i = 0; i < players.size(); ++i) u16_at(b, 2 + 6 * i, players[i]);
    return b;
}

// The sum does not show which call a difference came from, and two changes that cancel out leave
// it the same.
std::uint64_t run_market_operations(World& world, GameRng& rng) {
    namespace tr = transfers;
    namespace ap = appointments;
    std::uint64_t sum = 0;
    const auto add = [&](std::uint64_t v) { sum += v; };

    auto list = tr::transfer_list(world);
    tr::sort_listings(list);
    add(list.size());
    // The calls with a signed cast receive 0xFFFF as -1, the others as 65535.
    for (const std::uint16_t id : {0, 1, 2, 3, 17000, 17001, 0xFFFF}) {
        // An absent flag counts 7, so it differs from a stored 0.
        add(tr::transfer_listing_flag(world, id).value_or(7));
        add(tr::offer_day_for_player(world, static_cast<std::int16_t>(id)).has_value());
        add(tr::player_in_transfer(world, static_cast<std::int16_t>(id)));
        add(ap::player_free_for_offer(world, static_cast<std::int16_t>(id)));
        add(tr::player_contract_terms(world, id).years_left);
    }
    add(static_cast<std::uint64_t>(tr::count_listings_of_club(world, 3, 0)));
    add(static_cast<std::uint64_t>(tr::count_recent_bids_of_club(world, 3, 0)));
    add(tr::club_has_bid(world, 3, 0, 100));
    add(tr::transfer_offers(world).size());
    // Shifting comes before expiring, so the expiry works on the shifted days.
    tr::shift_transfer_list_days(world, 360);
    tr::expire_transfer_listings(world);
    add(tr::append_transfer_listing(world, 1, 0));
    add(tr::list_player_for_transfer(world, 2, 1, 1000, 2000));
    add(tr::add_transfer_listing(world, 3, 0));
    tr::remove_transfer_listing(world, 2);
    add(tr::add_transfer_offer(world, 1, 400, 1, 3, 0, 3, 1, tr::player_contract_terms(world, 1)));
    add(tr::add_bid_to_offer(world, 1, 4, 4));
    add(tr::add_bid_to_offer(world, 0, 4, 5));
    for (std::size_t m = 0; m < 5; ++m) {
        add(static_cast<std::uint64_t>(tr::watch_player(world, m, 1)));
        add(tr::watch_list(world, m).size() + tr::watch_list_entries(world, m).size());
        tr::unwatch_player(world, m, 0);
        tr::unwatch_player(world, m, 1);
        tr::set_market_day(world, m, m, 100);
        add(static_cast<std::uint64_t>(tr::watch_list_settings(world, m)[m % 5]));
    }
    tr::unwatch_for_team(world, 3, 0, 1);

    add(ap::planned_meetings(world).size() + ap::planned_purchases(world).size());
    add(ap::add_planned_meeting(world, 0, 5, 3, 1));
    add(ap::has_planned_meeting(world, 0, 3, 1) + ap::has_meeting_this_week(world, 1) +
        ap::has_club_meeting_this_week(world, 3, 1));
    add(ap::plan_player_entry(world, 0, 1, 3, 1, 6));
    add(ap::plan_player_entry(world, 9, 2, 3, 1, 6));

    deals::MoveSteps steps = deals::standard_steps();
    // Replaces the standard release step with a counter: each time the step runs it adds 1 to the
    // sum, and the standard one is not called through `steps`.
    steps.release_player = [&](World&, std::uint8_t, std::int16_t, std::uint16_t, GameRng&) { add(1); };
    add(deals::deal_rows(world).size());
    std::vector<ReleasedPlayer> released;
    // The only call here that is handed `rng`.
    deals::execute_deals(world, released, rng, steps);
    add(released.size());
    for (std::uint8_t c : {0, 3, 16, 200}) add(deals::clause_level(world, c, 1));
    return sum;
}

}  // namespace qz::testkit
