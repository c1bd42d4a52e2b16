/*
 * Keeps the share market and the humans' holdings in raw world blocks, read and written through
 * small offset helpers. `daily_update` moves the price ring of each whole entry one slot back,
 * stores a new price from the club's standing or from a random drift, and derives the market index
 * from the average. `buy_shares` and `sell_shares` move shares between the market block and one
 * holdings block, and money on the manager. Functions that change a block edit a copy and write it
 * back at the end, so an early return leaves the world as it was. Holdings name a share by its
 * entry index, so entries must keep their places.
 */
#include "qz_core/finances/stock.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <span>

#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"

namespace qz {

// k counts backwards in time: 0 is the latest price, and older ones lie at higher slots because
// the position moves down. With position 50 in a ring of 52, k = 3 reads slot 1.
float Share::ring_price(std::uint64_t k) const { return prices[(ring_position + k) % kShareRing]; }

namespace stock {

namespace {

namespace rd = block_read;
using Bytes = std::vector<std::uint8_t>;

// The market block's layout.
constexpr std::size_t kIndexAt = 4;
constexpr std::size_t kAverageAt = 8;
constexpr std::size_t kChangeAt = 12;
constexpr std::size_t kFactorAt = 16;
// The header takes 20 bytes: the i32 entry count at 0 and the four floats above.
constexpr std::size_t kFirstEntry = 20;
constexpr std::size_t kEntrySize = 264;
// Offsets within an entry.
constexpr std::size_t kNameLength = 20;
constexpr std::size_t kMarker = 20;
constexpr std::size_t kPercent = 24;
constexpr std::size_t kCountry = 28;
constexpr std::size_t kClub = 30;
constexpr std::size_t kIssued = 32;
constexpr std::size_t kPosition = 36;
constexpr std::size_t kTrend = 38;
constexpr std::size_t kAvailable = 40;
constexpr std::size_t kChange = 44;
constexpr std::size_t kHighest = 48;
constexpr std::size_t kLowest = 52;
// The ring of 52 floats fills the rest of the entry: 56 + 4 * 52 = 264.
constexpr std::size_t kPrices = 56;
// Tested as a bit in the country field, not in the club field.
constexpr std::uint16_t kNoClub = 0x8000;
// The holdings block's layout.
constexpr std::size_t kSlotsAt = 52;
constexpr std::size_t kHoldingSize = 16;
constexpr std::size_t kAverage = 4;
constexpr std::size_t kCount = 8;
constexpr std::size_t kFlag = 12;

// The float just below 5: prices below it are raised to 5.
constexpr float kBelowFive = 4.999999761581421f;
// The European cup entries of the season before: up to three (u8 country, u16 club at +2).
constexpr std::uint32_t kEuropeanAddress = 0xae6dd4;
// Step of the drift price by weekday: the bound of the draw and the fixed part.
constexpr std::array<std::uint32_t, 7> kDriftBounds{1001, 1001, 1201, 1401, 1001, 801, 601};
constexpr std::array<float, 7> kDriftSteps{-5, -4, -4, -4, -6, -4, -4};

float f32(std::span<const std::uint8_t> b, std::size_t at) { return std::bit_cast<float>(rd::u32(b, at)); }
// Like its siblings below, this drops a write that does not fit, so a short block keeps its
// length.
void put_u8(Bytes& b, std::size_t at, std::uint8_t v) {
    if (rd::fits(b, at, 1)) b[at] = v;
}
void put_u16(Bytes& b, std::size_t at, std::uint16_t v) {
    if (rd::fits(b, at, 2)) le::put_u16(&b[at], v);
}
void put_u32(Bytes& b, std::size_t at, std::uint32_t v) {
    if (rd::fits(b, at, 4)) le::put_u32(&b[at], v);
}
void put_i32(Bytes& b, std::size_t at, std::int32_t v) { put_u32(b, at, static_cast<std::uint32_t>(v)); }
void put_f32(Bytes& b, std::size_t at, float v) { put_u32(b, at, std::bit_cast<std::uint32_t>(v)); }

// i32 sums and differences wrap, as the stored fields do.
std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// Writes a changed copy back over the world's block.
void write_back(std::vector<std::uint8_t>& block, Bytes&& copy) {
    // The put helpers write in place, so a differing length means that a caller has resized its
    // copy.
    if (copy.size() != block.size()) fatal("stock: a share block changed its length");
    block = std::move(copy);
}

std::size_t entry_at(std::size_t e) { return kFirstEntry + kEntrySize * e; }
std::size_t slot_at(std::size_t k) { return kSlotsAt + kHoldingSize * k; }

// The entries the market block holds whole, up to its count.
std::size_t whole_entries(std::span<const std::uint8_t> b) {
    const std::int32_t count = rd::i32(b, 0);
    // The size check also protects the unsigned subtraction below from wrapping on a block shorter
    // than its header.
    if (count < 1 || b.size() < kFirstEntry) return 0;
    // A count of 40 in a block with room for 10 entries gives 10, so loops over the result stay
    // inside the block.
    return std::min<std::size_t>(static_cast<std::size_t>(count), (b.size() - kFirstEntry) / kEntrySize);
}

// Country in the low 16 bits, club in the high 16. Other places in this file build the same key by
// hand, so the packing must change in all of them together.
std::uint32_t club_key(std::span<const std::uint8_t> b, std::size_t e) {
    return rd::u16(b, entry_at(e) + kCountry) | std::uint32_t{rd::u16(b, entry_at(e) + kClub)} << 16;
}

std::optional<std::size_t> find_entry(std::span<const std::uint8_t> b, std::uint32_t key) {
    const std::size_t n = whole_entries(b);
    for (std::size_t e = 0; e < n; ++e) {
        if (club_key(b, e) == key) return e;
    }
    return std::nullopt;
}

// The ring slot of the latest price (a damaged position is taken modulo the ring).
std::size_t ring_slot(std::span<const std::uint8_t> b, std::size_t e) {
    return rd::u16(b, entry_at(e) + kPosition) % kShareRing;
}
std::size_t price_at(std::size_t e, std::size_t slot) { return entry_at(e) + kPrices + 4 * slot; }
float latest_price(std::span<const std::uint8_t> b, std::size_t e) { return f32(b, price_at(e, ring_slot(b, e))); }

// Moves the ring position back by one week; 0 wraps to 51.
void move_back(Bytes& m, std::size_t e) {
    const std::size_t slot = ring_slot(m, e);
    // The reduced slot is written, so a damaged position is back in range after the first move.
    put_u16(m, entry_at(e) + kPosition, static_cast<std::uint16_t>(slot == 0 ? kShareRing - 1 : slot - 1));
}

const std::vector<std::uint8_t>* market_block(const World& w) { return w.block(single_block_name(kShareMarketAddress)); }
std::vector<std::uint8_t>* market_block(World& w) { return w.block(single_block_name(kShareMarketAddress)); }

const std::vector<std::uint8_t>* holdings_at(const World& w, std::size_t n) {
    return w.block(group_block_name(kHoldingsAddress, n));
}
std::vector<std::uint8_t>* holdings_at(World& w, std::size_t n) { return w.block(group_block_name(kHoldingsAddress, n)); }

int holder_of(const World& w, std::size_t slot) {
    // 0 stands for a slot without a holder, and `holder_block` turns it into null.
    return slot < kHumanSlots ? w.globals.human_slots()[slot] : 0;
}
// The holdings block of holder number h (block h - 1), or null.
const std::vector<std::uint8_t>* holder_block(const World& w, int h) {
    return h < 1 ? nullptr : holdings_at(w, static_cast<std::size_t>(h - 1));
}

bool slot_whole(std::span<const std::uint8_t> b, std::size_t k) {
    return k < kHoldingSlots && rd::fits(b, slot_at(k), kHoldingSize);
}
bool slot_in_use(std::span<const std::uint8_t> b, std::size_t k) { return slot_whole(b, k) && b[k] != 0; }
std::int32_t slot_share(std::span<const std::uint8_t> b, std::size_t k) { return rd::i32(b, slot_at(k)); }
std::int32_t slot_count(std::span<const std::uint8_t> b, std::size_t k) { return rd::i32(b, slot_at(k) + kCount); }

// All shares of entry e in a holdings block, in use or not.
std::int64_t shares_held(const std::vector<std::uint8_t>* holdings, std::size_t e) {
    if (!holdings) return 0;
    std::int64_t sum = 0;
    for (std::size_t k = 0; k < kHoldingSlots; ++k) {
        // Free slots count too; a slot emptied by `sell_shares` keeps its share index but has a
        // count of 0, so it adds nothing.
        if (slot_whole(*holdings, k) && slot_share(*holdings, k) == static_cast<std::int64_t>(e)) {
            sum += slot_count(*holdings, k);
        }
    }
    return sum;
}

// For each of the four holders, the club key and count of its slots in use that hold an entry,
// in slot order: the shares that the humans keep off the market.
struct HeldTable {
    // Keyed by club rather than by entry index, so that `held` can be asked with the key of the
    // entry being priced.
    std::array<std::vector<std::pair<std::uint32_t, std::int32_t>>, kHumanSlots> holders;

    // Takes a snapshot: purchases made after construction do not show, so it is built anew for
    // each update or listing.
    HeldTable(const World& w, std::span<const std::uint8_t> market) {
        const std::size_t entries = whole_entries(market);
        for (std::size_t s = 0; s < kHumanSlots; ++s) {
            const auto* b = holder_block(w, holder_of(w, s));
            if (!b) continue;
            for (std::size_t k = 0; k < kHoldingSlots; ++k) {
                // Unlike `shares_held`, this leaves free slots out; -1 marks them for the check
                // below, which also drops indices past the market's entries.
                const std::int32_t share = slot_in_use(*b, k) ? slot_share(*b, k) : -1;
                if (share < 0 || static_cast<std::size_t>(share) >= entries) continue;
                holders[s].emplace_back(club_key(market, static_cast<std::size_t>(share)), slot_count(*b, k));
            }
        }
    }

    // Per holder the count of the first slot with the key.
    std::int64_t held(std::uint32_t key) const {
        std::int64_t sum = 0;
        for (const auto& slots : holders) {
            const auto it = std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s.first == key; });
            if (it != slots.end()) sum += it->second;
        }
        return sum;
    }
};

// Stores the new price of entry e at its ring position (moved before): shares available are
// capped by those the humans do not hold, the one-off percentage raises the price, prices below
// 5 become 5. Gives the stored price.
float store_price(Bytes& m, std::size_t e, float p, const HeldTable& held) {
    const std::size_t at = entry_at(e);
    const std::int64_t free = std::int64_t{rd::i32(m, at + kIssued)} - held.held(club_key(m, e));
    // The cap only lowers the number. With 1,000 issued and 300 held, 900 available become 700,
    // while 500 stay as they are.
    if (free < rd::i32(m, at + kAvailable)) put_i32(m, at + kAvailable, wrap(free));
    // A percentage of 10 turns a price of 50 into 55.
    float q = p * (1.0f + f32(m, at + kPercent) / 100.0f);
    if (q < kBelowFive) q = 5.0f;
    const std::size_t slot = ring_slot(m, e);
    put_f32(m, price_at(e, slot), q);
    // The position has already moved back, so the next slot up holds the price before this one. A
    // ring without history has 0 there and reports no change instead of dividing by it.
    const float prev = f32(m, price_at(e, (slot + 1) % kShareRing));
    put_f32(m, at + kChange, prev == 0.0f ? 0.0f : (q - prev) * 100.0f / prev);
    if (q > f32(m, at + kHighest)) put_f32(m, at + kHighest, q);
    // A zeroed entry would keep 0 as its lowest price here, which is why `set_club_listing` sets
    // both extremes itself.
    if (q < f32(m, at + kLowest)) put_f32(m, at + kLowest, q);
    return q;
}

// The Team fields of the price that have no accessor of their own, by stored offset (the generic
// accessors count from the classic object's start, 32 bytes before the stored record).
constexpr int kTeamClassicBase = 32;
std::uint8_t team_byte(const Team& t, int stored) { return t.byte_at(stored + kTeamClassicBase); }

std::uint32_t draw(GameRng& rng, std::uint32_t n) { return rng::below_or_n(rng, n); }

// Shares available for the coming week: 900..3,400 in tens.
void refill_available(Bytes& m, std::size_t e, GameRng& rng) {
    // Three separate statements fix the order of the draws; inside one sum C++ leaves it open, and
    // the same generator state could give other numbers.
    const std::uint32_t a = draw(rng, 151);
    const std::uint32_t b = draw(rng, 71);
    const std::uint32_t c = draw(rng, 31);
    put_i32(m, entry_at(e) + kAvailable, static_cast<std::int32_t>((a + b + c) * 10 + 900));
}

// The price of a share without a club: a drift by weekday from the price before.
float drift_price(Bytes& m, std::size_t e, std::uint64_t day, GameRng& rng) {
    // The ring must move before the price is read: the price before is then one slot above the
    // new, still stale one. The result is not stored here; that is left to `store_price`.
    move_back(m, e);
    const std::size_t i = day % 7;
    const float prev = f32(m, price_at(e, (ring_slot(m, e) + 1) % kShareRing));
    const auto d = static_cast<float>(draw(rng, kDriftBounds[i]));
    // For day 8 the index is 1: from 50, a draw of 730 gives 50 - 4 + 7.30 = 53.30.
    return prev + kDriftSteps[i] + d / 100.0f;
}

// One of the two random terms of a club's price, chosen by a 3-bit field.
float random_term(unsigned field, std::uint32_t bound, GameRng& rng) {
    switch (field) {
    case 0:
    case 1: return static_cast<float>(draw(rng, bound));
    case 2: return -static_cast<float>(draw(rng, bound));
    // The bound is ignored here; the term lies between -5 and 4.
    case 3: return static_cast<float>(static_cast<int>(draw(rng, 10)) - 5);
    // Fields 4 to 7 draw nothing, so they also leave the generator where it was.
    default: return 0;
    }
}

bool european_entry(std::span<const std::uint8_t> european, const Team& t) {
    // Both limits matter: a short block ends the loop early, and a longer one is read no further
    // than its third entry.
    for (std::size_t at = 0; rd::fits(european, at, 4) && at < 12; at += 4) {
        if (european[at] == t.country() && rd::u16(european, at + 2) == t.club_number()) return true;
    }
    return false;
}

// How much the current league position weighs against last season's final one: the current
// one takes over over the first five match days of a simulated country's league.
struct LeagueWeights {
    int teams = 0;
    float current = 0;
    float previous = 1;
};

LeagueWeights league_weights(const World& w, std::uint16_t country, std::uint8_t level) {
    // Levels above 5 have no league block looked up; they count as 18 teams judged by last season
    // alone.
    if (level > 5) return {18, 0, 1};
    LeagueWeights out;
    const auto league = league_blocks::league_block(w, country, level);
    // Without a block the number of teams stays 0, so the position terms in `club_price` turn
    // negative.
    if (!league) return out;
    const auto b = league->bytes;
    if (b.size() >= 50) out.teams = rd::i16(b, 48);
    if (b.size() > 71 && w.globals.is_active_country(country)) {
        static constexpr std::array<std::pair<float, float>, 6> kByMatchDay{
            {{0.0f, 1.0f}, {0.2f, 0.8f}, {0.4f, 0.6f}, {0.6f, 0.4f}, {0.8f, 0.2f}, {1.0f, 0.0f}}};
        // Two match days give the weights 0.4 and 0.6; from the fifth on last season no longer
        // counts.
        const auto [current, previous] = kByMatchDay[std::min<std::size_t>(rd::u16(b, 70), 5)];
        out.current = current;
        out.previous = previous;
    }
    return out;
}

// The weekly price of a listed club from its league standing, its squad value, its honours
// and three random terms; stored and given back.
float club_price(const World& w, Bytes& m, std::size_t e, const Team& t, GameRng& rng, const HeldTable& held,
                 std::span<const std::uint8_t> european) {
    // Has to come first, because `store_price` writes to the current ring position and compares
    // with the slot above it.
    move_back(m, e);
    const std::uint8_t level = t.league();
    const float base = level == 0 ? 120.0f : level == 1 ? 60.0f : 30.0f;
    const LeagueWeights lw = league_weights(w, rd::u16(m, entry_at(e) + kCountry), level);
    const int n = lw.teams;
    // With level 0, 18 teams, full weight on the current season, `state_274` at 1 and byte 272 at
    // 3 this is 120 + 17 * 4 + 15 * 6 = 278, and the next step makes it 288.
    float h = base + lw.current * static_cast<float>(n - t.state_274()) * 4.0f +
              lw.previous * static_cast<float>(n - team_byte(t, 276)) * 4.0f +
              static_cast<float>(n - team_byte(t, 272)) * 6.0f;
    if (t.state_274() == 1) h += 10.0f;
    // The bonus amounts are also summed apart, because the two conditions after the loop add a
    // share of that sum; without a bonus they add nothing.
    float o = 0;
    const std::uint8_t bonus = team_byte(t, 2250);
    for (const auto& [bit, amount] : {std::pair{1, 30.0f}, std::pair{2, 20.0f}, std::pair{3, 10.0f}}) {
        if ((bonus & bit) == 0) continue;
        h += amount;
        o += amount;
    }
    if (team_byte(t, 241) & 0x10) h += o * 0.5f;
    if (european_entry(european, t)) h += o * 1.5f;
    // Two 3-bit fields share this word: bits 0 to 2 choose the wider random term, bits 3 to 5 the
    // narrower one.
    const std::uint16_t terms = t.word_at(220 + kTeamClassicBase);
    h += random_term(terms & 7u, 20, rng);
    h += random_term((terms >> 3) & 7u, 10, rng);
    const std::size_t at = entry_at(e);
    // The trend wanders by -2 to 2 per update and is kept in the entry, so its effect on the price
    // carries over; the clamp holds it within 50 either way.
    const int trend = std::clamp(rd::i16(m, at + kTrend) - static_cast<int>(draw(rng, 5)) + 2, -50, 50);
    put_u16(m, at + kTrend, static_cast<std::uint16_t>(trend));
    const auto cents = static_cast<float>(draw(rng, 100));
    // The refill has to precede `store_price`, which cuts the fresh number down to what the humans
    // leave free.
    refill_available(m, e, rng);
    return store_price(m, e, h + static_cast<float>(trend) + cents / 100.0f, held);
}

// The Team record of an entry's club, or none when the key names no club the world holds.
const Team* entry_team(const World& w, std::span<const std::uint8_t> m, std::size_t e) {
    const std::uint16_t country = rd::u16(m, entry_at(e) + kCountry);
    // The club is read as signed, and a negative number falls back to the country's first team.
    const auto club = static_cast<std::int16_t>(rd::u16(m, entry_at(e) + kClub));
    const auto first = w.countries.first_team(country);
    // A country whose first team is 100 puts club 5 at index 105; anything outside the team list
    // gives null.
    const std::int64_t index = std::int64_t{first} + std::max<std::int16_t>(club, 0);
    if (index < 0 || static_cast<std::uint64_t>(index) >= w.teams.size()) return nullptr;
    return &w.teams[static_cast<std::size_t>(index)];
}

std::span<const std::uint8_t> bytes_of(const std::vector<std::uint8_t>* b) {
    return b ? std::span<const std::uint8_t>(*b) : std::span<const std::uint8_t>();
}

}  // namespace

// Every whole entry gets one new price per call, so a second call for the same step would push
// another old price out of the ring.
void daily_update(World& world, std::uint64_t day, GameRng& rng) {
    std::vector<std::uint8_t>* block = market_block(world);
    // Ruling out a count below 1 here also keeps the average below from dividing by zero.
    if (!block || rd::i32(*block, 0) < 1) return;
    Bytes m = *block;
    const std::size_t entries = whole_entries(m);
    // Built once before the loop, as pricing changes neither the club keys nor the holdings.
    const HeldTable held(world, m);
    const auto european = bytes_of(world.block(single_block_name(kEuropeanAddress)));
    float sum = 0;
    for (std::size_t e = 0; e < entries; ++e) {
        const std::uint16_t country = rd::u16(m, entry_at(e) + kCountry);
        const auto club = static_cast<std::int16_t>(rd::u16(m, entry_at(e) + kClub));
        // A country past the Countries tables has no clubs.
        const bool listed_club = (country & kNoClub) == 0 && country < kCountryCount &&
                                 world.countries.has_club(country, club);
        if (!listed_club) {
            const float p = drift_price(m, e, day, rng);
            // Entries with the no-club bit get no refill; their available shares stay and are at
            // most capped.
            if ((country & kNoClub) == 0) refill_available(m, e, rng);
            sum += store_price(m, e, p, held);
        } else if (const Team* t = entry_team(world, m, e)) {
            sum += club_price(world, m, e, *t, rng, held, european);
        } else {
            // The club is listed but its team record cannot be reached, so the price drifts and
            // the available shares are not refilled.
            sum += store_price(m, e, drift_price(m, e, day, rng), held);
        }
    }
    const float average = sum / static_cast<float>(rd::i32(m, 0));
    const float previous = f32(m, kAverageAt);
    // A first step (previous average 0) has no change; dividing would leave the index NaN.
    const float change = previous == 0.0f ? 0.0f : (average - previous) * 100.0f / previous;
    // Changes are added up, not compounded. With a factor of 0.10 and an average going from 50 to
    // 51, the change is 2, the factor 0.12 and the index 5,600.
    const float factor = f32(m, kFactorAt) + change / 100.0f;
    put_f32(m, kIndexAt, factor * 5000.0f + 5000.0f);
    put_f32(m, kAverageAt, average);
    put_f32(m, kChangeAt, change);
    put_f32(m, kFactorAt, factor);
    // The percentage was applied by `store_price` above; clearing it makes it count for one update
    // only.
    for (std::size_t e = 0; e < entries; ++e) put_f32(m, entry_at(e) + kPercent, 0.0f);
    write_back(*block, std::move(m));
}

void set_club_listing(World& world, std::size_t team, std::int32_t issued, GameRng& rng) {
    std::vector<std::uint8_t>* block = market_block(world);
    if (!block || team >= world.teams.size()) return;
    const Team& t = world.teams[team];
    Bytes m = *block;
    const std::uint32_t key = t.country() | std::uint32_t{t.club_number()} << 16;
    if (const auto e = find_entry(m, key)) {
        // An existing listing keeps its price and history. A smaller issue reaches the available
        // shares only at the next update, through the cap in `store_price`.
        put_i32(m, entry_at(*e) + kIssued, issued);
        write_back(*block, std::move(m));
        return;
    }
    const std::int32_t count = rd::i32(m, 0);
    // The new entry must fit whole behind the existing ones, as the block is never enlarged;
    // otherwise the club stays unlisted.
    if (count < 0 || m.size() < entry_at(static_cast<std::size_t>(count) + 1)) return;
    const HeldTable held(world, m);
    const auto e = static_cast<std::size_t>(count);
    const std::size_t at = entry_at(e);
    // Whatever the block held past its entries is no history of this club.
    std::fill_n(m.begin() + static_cast<std::ptrdiff_t>(at), kEntrySize, std::uint8_t{0});
    // `club_price` moves the ring back once, so the first price lands one slot below the last, and
    // the zero above it yields a change of 0.
    put_u16(m, at + kPosition, kShareRing - 1);
    put_u16(m, at + kCountry, t.country());
    put_u16(m, at + kClub, t.club_number());
    // At most 19 bytes are copied, so the zeroed field keeps its terminating zero.
    for (std::size_t i = 0; i + 1 < kNameLength && t.bytes[i] != 0; ++i) m[at + i] = t.bytes[i];
    put_i32(m, at + kIssued, issued);
    const float first = club_price(world, m, e, t, rng, held, bytes_of(world.block(single_block_name(kEuropeanAddress))));
    put_f32(m, at + kHighest, first);
    put_f32(m, at + kLowest, first);
    // The entry goes behind the old ones and the count rises last, so the indices stored in
    // holdings stay valid.
    put_i32(m, 0, count + 1);
    write_back(*block, std::move(m));
}

// Gives the number of shares bought, which may be less than wanted; 0 means that nothing was
// changed.
std::int32_t buy_shares(World& world, std::size_t n, std::int64_t share, std::int32_t wanted) {
    std::vector<std::uint8_t>* block = market_block(world);
    if (!block || share < 0 || static_cast<std::uint64_t>(share) >= whole_entries(*block)) return 0;
    const auto e = static_cast<std::size_t>(share);
    Bytes m = *block;
    const std::int32_t available = rd::i32(m, entry_at(e) + kAvailable);
    const std::int32_t k = std::min(available, wanted);
    if (k <= 0) return 0;
    const float price = latest_price(m, e);
    std::vector<std::uint8_t>* holdings = holdings_at(world, n);
    if (!holdings || n >= world.managers.size()) return 0;
    Bytes h = *holdings;
    std::optional<std::size_t> slot;
    for (std::size_t s = 0; s < kHoldingSlots && !slot; ++s) {
        // A share already held is added to its first slot in use, which keeps one average price
        // for it.
        if (slot_in_use(h, s) && slot_share(h, s) == share) slot = s;
    }
    const bool fresh = !slot;
    // Otherwise the search runs downwards, so the highest free slot is taken.
    for (std::size_t s = kHoldingSlots; s-- > 0 && !slot;) {
        if (slot_whole(h, s) && !slot_in_use(h, s)) slot = s;
    }
    if (!slot) return 0;
    const std::size_t at = slot_at(*slot);
    // Multiplied in double: a large count times the price would lose whole units in a float.
    const double cost = static_cast<double>(k) * price;
    std::int32_t old = 0;
    if (fresh) {
        h[*slot] = 1;
        // A reused slot may still carry the flag of the share it held before.
        put_u8(h, at + kFlag, 0);
        put_i32(h, at, static_cast<std::int32_t>(share));
        put_f32(h, at + kAverage, price);
    } else {
        old = slot_count(h, *slot);
        const double total = static_cast<double>(old) + k;
        // Weighted by count: 100 shares at 10 and 50 more at 16 give (1,000 + 800) / 150 = 12.
        const double average = static_cast<double>(f32(h, at + kAverage)) * old + cost;
        put_f32(h, at + kAverage, total == 0 ? price : static_cast<float>(average / total));
    }
    put_i32(h, at + kCount, wrap(std::int64_t{old} + k));
    put_i32(m, entry_at(e) + kAvailable, available - k);
    const auto money = numbers::integer_part<std::int32_t>(cost);
    // Half a percent plus 1: for 10,000 the fee is 51, so the buyer pays 10,051.
    const auto fee = numbers::integer_part<std::int32_t>(money * 0.005 + 1);
    Manager& manager = world.managers[n];
    manager.set_private_total(wrap(std::int64_t{manager.private_total()} - money - fee));
    write_back(*block, std::move(m));
    write_back(*holdings, std::move(h));
    return k;
}

// A count above the holding sells all of it; a count of 0 or less, or a slot naming no entry,
// changes nothing.
void sell_shares(World& world, std::size_t n, std::size_t slot, std::int32_t count) {
    std::vector<std::uint8_t>* holdings = holdings_at(world, n);
    std::vector<std::uint8_t>* block = market_block(world);
    if (!holdings || !block || n >= world.managers.size() || !slot_in_use(*holdings, slot)) return;
    Bytes h = *holdings;
    const std::int32_t held = slot_count(h, slot);
    const std::int32_t s = std::min(held, count);
    const std::int32_t share = slot_share(h, slot);
    if (s <= 0 || share < 0 || static_cast<std::size_t>(share) >= whole_entries(*block)) return;
    const auto e = static_cast<std::size_t>(share);
    Bytes m = *block;
    const std::size_t at = slot_at(slot);
    put_i32(h, at + kCount, held - s);
    // Only the in-use byte is cleared. The slot's other fields stay until a purchase overwrites
    // them.
    if (count >= held) h[slot] = 0;
    put_i32(m, entry_at(e) + kAvailable, wrap(std::int64_t{rd::i32(m, entry_at(e) + kAvailable)} + s));
    const auto money = numbers::integer_part<std::int32_t>(static_cast<double>(s) * latest_price(m, e));
    // The same fee as for buying, but taken from the proceeds: a sale for 10,000 brings 9,949.
    const auto fee = numbers::integer_part<std::int32_t>(money * 0.005 + 1);
    Manager& manager = world.managers[n];
    manager.set_private_total(wrap(std::int64_t{manager.private_total()} + money - fee));
    write_back(*block, std::move(m));
    write_back(*holdings, std::move(h));
}

std::optional<ShareMarket> shares(const World& world) {
    const std::vector<std::uint8_t>* block = market_block(world);
    if (!block) return std::nullopt;
    const std::span<const std::uint8_t> m(*block);
    ShareMarket out;
    out.index = f32(m, kIndexAt);
    out.change = f32(m, kChangeAt);
    const std::size_t entries = whole_entries(m);
    out.shares.reserve(entries);
    for (std::size_t e = 0; e < entries; ++e) out.shares.push_back(share_from_entry(m.subspan(entry_at(e), kEntrySize)));
    return out;
}

Share share_from_entry(std::span<const std::uint8_t> m) {
    Share s;
    s.name = rd::text(m, 0, kNameLength);
    // The prices are copied in slot order, not by age; `ring_price` puts them in order with the
    // position.
    for (std::size_t i = 0; i < kShareRing; ++i) s.prices[i] = f32(m, kPrices + 4 * i);
    s.issued = rd::i32(m, kIssued);
    s.available = rd::i32(m, kAvailable);
    s.change = f32(m, kChange);
    s.highest = f32(m, kHighest);
    s.lowest = f32(m, kLowest);
    s.club_key = rd::u16(m, kCountry) | std::uint32_t{rd::u16(m, kClub)} << 16;
    // Passed on unreduced, since `ring_price` applies the modulo itself.
    s.ring_position = rd::u16(m, kPosition);
    s.marker_is_one = rd::i32(m, kMarker) == 1;
    return s;
}

ShareHoldings share_holdings(const World& world, std::size_t n) {
    ShareHoldings out;
    const std::vector<std::uint8_t>* b = holdings_at(world, n);
    if (!b) return out;
    for (std::size_t k = 0; k < kHoldingSlots; ++k) {
        HoldingSlot& s = out.slots[k];
        const std::size_t at = slot_at(k);
        const std::int32_t share = rd::i32(*b, at);
        // A negative index leaves the default in place, because the cast to unsigned would turn it
        // into a huge one.
        if (share >= 0) s.share = static_cast<std::uint64_t>(share);
        s.average = f32(*b, at + kAverage);
        s.count = rd::i32(*b, at + kCount);
        // 2 is a free slot, 1 a slot in use with its flag set, 0 one in use without it.
        s.state = !slot_in_use(*b, k) ? 2 : rd::u8(*b, at + kFlag) != 0 ? 1 : 0;
    }
    return out;
}

bool holds_share(const World& world, std::size_t n, std::int64_t share) {
    const std::vector<std::uint8_t>* b = holdings_at(world, n);
    if (!b) return false;
    for (std::size_t k = 0; k < kHoldingSlots; ++k) {
        if (!slot_whole(*b, k)) continue;
        // A free slot also gives true, so the answer is whether `buy_shares` would find a slot for
        // this share; false means that other shares take up all the whole slots.
        if (!slot_in_use(*b, k) || slot_share(*b, k) == share) return true;
    }
    return false;
}

void set_holding_flag(World& world, std::size_t n, std::size_t slot, std::uint8_t value) {
    std::vector<std::uint8_t>* b = holdings_at(world, n);
    // The slot need not be in use; a flag set on a free one is cleared again by the purchase that
    // fills it.
    if (!b || !slot_whole(*b, slot)) return;
    Bytes h = *b;
    put_u8(h, slot_at(slot) + kFlag, value);
    write_back(*b, std::move(h));
}

int human_value(const World& world, std::size_t slot) { return holder_of(world, slot); }

namespace {

// The manager's club entry, when it is listed.
std::optional<std::size_t> own_club_entry(const World& world, std::size_t slot) {
    if (slot >= world.managers.size()) return std::nullopt;
    const Manager& manager = world.managers[slot];
    const std::uint16_t country = manager.club_country();
    const std::vector<std::uint8_t>* block = market_block(world);
    // A country of 0 stands for a manager without a club, so no key is built from it.
    if (country == 0 || !block) return std::nullopt;
    return find_entry(*block, country | std::uint32_t{manager.club_number()} << 16);
}

}  // namespace

bool has_position(const World& world, std::size_t slot) {
    // Two numberings meet here: the slot finds the manager and the club, the holder number finds
    // the holdings block.
    const int h = holder_of(world, slot);
    if (h <= 0) return false;
    const auto e = own_club_entry(world, slot);
    if (!e) return false;
    const std::int32_t issued = rd::i32(*market_block(world), entry_at(*e) + kIssued);
    // More than half is needed: of 101 issued shares 51 are enough and 50 are not. An issue of 0
    // is ruled out first, as a single share would otherwise pass.
    return issued != 0 && issued / 2 < shares_held(holder_block(world, h), *e);
}

int human_standing(const World& world, std::size_t slot) {
    if (slot >= world.managers.size()) return 0;
    // Holding the majority in the own club's shares replaces the manager's standing with a flat
    // 100.
    if (has_position(world, slot)) return 100;
    return world.managers[slot].standing_total();
}

std::optional<EntryHolders> entry_holders(const World& world, int holder, std::uint16_t country,
                                          std::uint16_t club) {
    const std::vector<std::uint8_t>* block = market_block(world);
    if (!block) return std::nullopt;
    const auto e = find_entry(*block, country | std::uint32_t{club} << 16);
    if (!e) return std::nullopt;
    EntryHolders out;
    out.issued = rd::i32(*block, entry_at(*e) + kIssued);
    // Callers thus get a positive issue and can divide by it.
    if (out.issued <= 0) return std::nullopt;
    for (std::size_t k = 0; k < kHumanSlots; ++k) {
        const int v = holder_of(world, k);
        // The first number of a pair is the slot, not the holder number. Holders without a share
        // of this club are listed with 0.
        if (v > 0 && v != holder) out.others.emplace_back(static_cast<int>(k), shares_held(holder_block(world, v), *e));
    }
    out.own = shares_held(holder_block(world, holder), *e);
    return out;
}

std::int64_t holdings_value(const World& world, int holder) {
    const std::vector<std::uint8_t>* b = holder_block(world, holder);
    const std::vector<std::uint8_t>* block = market_block(world);
    if (!b || !block) return 0;
    const std::span<const std::uint8_t> m(*block);
    const std::size_t entries = whole_entries(m);
    std::int64_t sum = 0;
    for (std::size_t k = 0; k < kHoldingSlots; ++k) {
        const std::int32_t share = slot_in_use(*b, k) ? slot_share(*b, k) : -1;
        if (share < 0 || static_cast<std::size_t>(share) >= entries) continue;
        const auto e = static_cast<std::size_t>(share);
        // Entries with country 0 or the top bit set in their ring position are left out of the
        // value.
        if (rd::u16(m, entry_at(e) + kCountry) == 0 || (rd::u16(m, entry_at(e) + kPosition) & 0x8000) != 0) continue;
        // Each slot is rounded to a whole amount before it is added, so the sum can differ from
        // rounding the total once.
        const double v = std::round(static_cast<double>(slot_count(*b, k)) * latest_price(m, e));
        const auto value = numbers::integer_part<std::int64_t>(v);
        if (__builtin_add_overflow(sum, value, &sum)) {
            // After an overflow the sum holds a wrapped number; the sign of the last value tells
            // which limit was passed, and the sum is set to that limit.
            sum = value < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        }
    }
    return sum;
}

}  // namespace stock
}  // namespace qz
