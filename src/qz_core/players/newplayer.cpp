/*
 * Makes new players by taking an entry from a shared pool in the world, wiping the player record
 * it names and filling it with drawn values. A search picks the entry, the take clears it, and the
 * fill writes position, traits and flags; the callers then add birth date, contract and squad
 * place, in that order, because the contract depends on the age. On top of this sit the creation
 * of one player for a team and two routines that fill up or improve computer-run squads. Nearly
 * every step draws from one generator passed along, so adding, dropping or reordering a draw
 * changes all results after it.
 */
#include "qz_core/players/newplayer.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "qz_core/log.hpp"
#include "qz_core/players/deals.hpp"
#include "qz_core/players/youth.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/cup_draw.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_files/le.hpp"

namespace qz::newplayer {
namespace {

// clang-format off
constexpr std::array<std::uint8_t, 117> kCountryGroups{
    0, 11, 25, 11, 3, 1, 14, 4, 5, 15, 4, 13, 4, 16, 0, 4, 1, 23, 16, 17,
    2, 23, 11, 18, 6, 1, 17, 19, 3, 1, 13, 11, 1, 4, 25, 23, 11, 23, 2, 3,
    11, 4, 22, 1, 11, 1, 20, 7, 4, 4, 21, 5, 4, 22, 23, 3, 12, 8, 24, 9,
    11, 26, 26, 4, 13, 26, 11, 10, 23, 27, 4, 1, 5, 1, 11, 18, 25, 25, 11, 25,
    25, 11, 4, 11, 11, 11, 2, 4, 13, 13, 12, 12, 11, 12, 11, 11, 13, 12, 12, 2,
    12, 13, 1, 11, 1, 25, 12, 11, 1, 11, 11, 12, 13, 13, 11, 11, 23};
// The value is used as a shift count for the 16-bit word at 502, so an entry has to stay below 16.
constexpr std::array<std::uint8_t, 117> kCountryBits{
    1, 10, 9, 10, 4, 1, 0, 4, 5, 9, 4, 11, 4, 0, 0, 0, 1, 0, 0, 0,
    2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 1, 1, 4, 1, 8, 1, 8, 0, 1,
    2, 4, 1, 1, 1, 1, 1, 0, 4, 4, 0, 5, 4, 1, 8, 3, 0, 1, 1, 1,
    1, 1, 1, 4, 1, 1, 1, 1, 1, 1, 1, 4, 1, 4, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// Drawn by index with equal chances; 3 and 10 stand here twice, so each comes up two times in
// twelve and the other positions once.
constexpr std::array<std::uint8_t, 12> kPositionDraw{1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 10};
// Indexed by the player's main position, 0 to 10; 0 means no second position.
constexpr std::array<std::uint8_t, 11> kSecondPosition{0, 0, 3, 2, 3, 3, 9, 8, 2, 10, 9};
constexpr std::array<std::uint8_t, 10> kSecondCountries{14, 16, 20, 28, 63, 51, 67, 54, 24, 23};
// February has 28 days here, so a drawn birthday exists in every year and the year can be set
// independently of day and month.
constexpr std::array<std::uint8_t, 12> kMonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// One row per class in byte 514, one weight per flag bit. The weights are parts of 100 and a row
// may add up to less: the first row makes 75, so a draw of 75 or more gives no trait, while the
// last row makes only 51.
constexpr std::array<std::array<std::uint8_t, 16>, 5> kFirstTraits{{
    {3, 3, 4, 3, 3, 5, 7, 7, 6, 6, 7, 4, 5, 0, 5, 7},
    {4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 3, 5, 2, 4, 5},
    {5, 5, 3, 5, 3, 4, 3, 3, 4, 4, 5, 2, 4, 5, 3, 3},
    {6, 6, 3, 6, 2, 3, 1, 2, 4, 3, 4, 1, 3, 6, 3, 1},
    {7, 7, 2, 7, 2, 3, 0, 1, 3, 3, 3, 1, 2, 7, 3, 0}}};
// Read in the same way as the table above, but its bit lands in the upper half of the trait flags.
// The rows add up to 87, 76, 68, 56 and 48.
constexpr std::array<std::array<std::uint8_t, 16>, 5> kSecondTraits{{
    {7, 5, 3, 5, 5, 3, 7, 2, 4, 7, 7, 7, 7, 7, 7, 4},
    {6, 5, 4, 6, 4, 3, 6, 4, 5, 5, 5, 5, 4, 5, 5, 4},
    {5, 5, 5, 7, 3, 3, 5, 5, 6, 3, 3, 3, 2, 4, 4, 5},
    {4, 5, 4, 7, 2, 3, 4, 6, 6, 1, 1, 1, 1, 3, 3, 5},
    {3, 5, 3, 7, 2, 3, 3, 7, 6, 0, 0, 0, 0, 2, 2, 5}}};
// Indexed by position. Index 0 is not a position and position 2 has a target of 0, so the
// replenishing loop adds nobody for either.
constexpr std::array<std::uint8_t, 11> kTargetPlayers{0, 2, 0, 3, 1, 1, 1, 1, 2, 2, 3};
// The row comes from the league level, the column from how many players the squad already has at
// that position, capped at 3. In the first row the first player gets 8, the second 3, the third 2.
constexpr std::array<std::array<std::uint8_t, 4>, 4> kReplenishStrength{{
    {8, 3, 2, 1}, {6, 2, 1, 1}, {3, 1, 1, 1}, {1, 1, 1, 1}}};
// clang-format on

constexpr std::uint32_t kReplenishMoney = 500'000;
// Two limits on squad size: position 1 is filled while the squad has fewer than 31 players, the
// other positions only while it has fewer than 23.
constexpr std::size_t kFullSquadForReplenish = 31;
constexpr std::size_t kSquadAfterKeepers = 23;
// Tries per position, not players. The highest target is 3, so a position that starts empty can
// still reach it after two failed tries.
constexpr int kAttempts = 5;
// These helpers address the player record by byte offset. An offset means the same field wherever
// it appears: 509 is the position and 328 to 330 the birth date, for example.
std::uint8_t u8_at(const Player& p, std::int64_t at) { return p.get_at<records::U8>(at, "newplayer"); }
std::uint16_t u16_at(const Player& p, std::int64_t at) { return p.get_at<records::U16>(at, "newplayer"); }
void set_u8(Player& p, std::int64_t at, std::uint8_t v) { p.put_at<records::U8>(at, v, "newplayer"); }
void set_u16(Player& p, std::int64_t at, std::uint16_t v) { p.put_at<records::U16>(at, v, "newplayer"); }
// Only adds bits. A field that must lose old bits is masked or set to 0 first, as with 504 and 610
// below.
void or_u16(Player& p, std::int64_t at, std::uint16_t bits) { set_u16(p, at, static_cast<std::uint16_t>(u16_at(p, at) | bits)); }
void or_u32(Player& p, std::int64_t at, std::uint32_t bits) {
    p.put_at<records::U32>(at, p.get_at<records::U32>(at, "newplayer") | bits, "newplayer");
}

// Id 0 stands for no player, so the record at index 0 is never used as one.
bool valid_player(const World& world, std::uint16_t id) { return id != 0 && id < world.players.size(); }

// The default argument is evaluated where draw is called, so the call site handed on is the
// caller's line and not this one.
std::uint32_t draw(GameRng& rng, std::uint32_t n, CallSite site = CallSite::here()) {
    return rng::below_or_n(rng, n, site);
}

// One pool entry; past the block (or the 9000 entries) it reads as empty.
struct PoolEntry {
    // Zero or a negative value means that the entry holds nobody.
    std::int16_t id = 0;
    std::uint8_t group = 0;
    std::uint8_t position = 0;
};

// Layout of an entry: the id in bytes 0 and 1, the group in byte 2, the position in byte 3.
// Callers may pass any index, because one out of bounds gives an entry with id 0, which the
// searches pass over.
PoolEntry pool_entry(block_read::Bytes pool, std::int64_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= kPoolEntries) return {};
    const auto at = static_cast<std::uint64_t>(index) * kPoolEntrySize;
    if (!block_read::fits(pool, at, kPoolEntrySize)) return {};
    return {block_read::i16(pool, at), block_read::u8(pool, at + 2), block_read::u8(pool, at + 3)};
}

// Returns a view into the world's block, not a copy, so it must be fetched again after anything
// that may change or move the block. A missing block gives an empty view, in which every entry
// reads as empty.
block_read::Bytes pool_bytes(const World& world) {
    const auto* b = std::as_const(world).block(single_block_name(kPoolAddress));
    return b ? block_read::Bytes(b->data(), b->size()) : block_read::Bytes{};
}

// Half open: start belongs to the group, end does not, and equal values mean an empty group.
struct GroupRange {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// Starts and ends are two separate arrays of 16-bit numbers in the globals. Group 3, for example,
// has its start at 134 and its end at 194.
GroupRange group_range(const World& world, std::size_t g) {
    const Globals& gl = world.globals;
    return {gl.get_at<records::U16>(static_cast<std::int64_t>(128 + 2 * g), "pool_group"),
            gl.get_at<records::U16>(static_cast<std::int64_t>(188 + 2 * g), "pool_group")};
}

// A range that lies outside the pool or runs backwards comes from a damaged save; the search
// would otherwise spend its tries on thousands of entries that are not there.
bool ranges_consistent(const World& world) {
    // The start needs no check of its own: it is read unsigned, so it is not negative, and it
    // cannot pass the end, which is itself held to the pool size. An empty range passes.
    for (std::size_t g = 0; g < kNameGroups; ++g) {
        const GroupRange r = group_range(world, g);
        if (r.end < r.start || r.end > static_cast<std::int64_t>(kPoolEntries)) return false;
    }
    return true;
}

// The globals hold day, month, year, while make_date takes them the other way round. The result is
// empty when they form no valid date.
std::optional<Date> today(const World& world) {
    const auto t = world.globals.today();
    return make_date(t[2], t[1], t[0]);
}

// Without a valid date the age is 0, which would make everybody look young. Code that selects
// players by age therefore asks for today's date first.
std::int32_t age_today(const World& world, const Player& p) {
    const auto now = today(world);
    return now ? age_on(p.birth_date(), *now) : 0;
}

// Where the pool holds ids: anywhere, and among the entries a search of the groups can come to
// (those inside a group's range, and the one just past a range of one entry, whose single try
// draws below 1 and so looks one further).
struct PoolReach {
    bool anywhere = false;
    bool in_ranges = false;
};

PoolReach pool_reach(const World& world, block_read::Bytes pool) {
    // Running totals: ids_before[i] is the number of ids in entries 0 to i-1, hence one element
    // more than the pool has entries. With ids at 10 and 12 only, ids_before[10] is 0 and
    // ids_before[13] is 2, so the range 10 to 13 holds ids. Each group is then answered by two
    // look-ups instead of another scan.
    std::vector<std::uint32_t> ids_before(kPoolEntries + 1, 0);
    for (std::size_t index = 0; index < kPoolEntries; ++index) {
        ids_before[index + 1] = ids_before[index] + (pool_entry(pool, static_cast<std::int64_t>(index)).id > 0 ? 1 : 0);
    }
    const auto ids_between = [&](std::int64_t from, std::int64_t to) {
        const auto limit = static_cast<std::int64_t>(kPoolEntries);
        // The range one past a group may reach beyond the pool, so both ends are clamped before
        // they index the totals.
        from = std::clamp<std::int64_t>(from, 0, limit);
        to = std::clamp<std::int64_t>(to, 0, limit);
        return to > from && ids_before[static_cast<std::size_t>(to)] > ids_before[static_cast<std::size_t>(from)];
    };
    PoolReach reach;
    reach.anywhere = ids_before[kPoolEntries] > 0;
    for (std::size_t g = 0; g < kNameGroups && reach.anywhere && !reach.in_ranges; ++g) {
        const GroupRange r = group_range(world, g);
        reach.in_ranges = ids_between(r.start, r.end) || (r.end - r.start == 1 && ids_between(r.end, r.end + 1));
    }
    return reach;
}

// The first entry of the pool that holds an id: the search's last resort.
std::optional<std::int64_t> first_pool_id(block_read::Bytes pool) {
    for (std::size_t index = 0; index < kPoolEntries; ++index) {
        if (pool_entry(pool, static_cast<std::int64_t>(index)).id > 0) return static_cast<std::int64_t>(index);
    }
    return std::nullopt;
}

// The pool search: the club's own reserved players first, then the groups, then the whole pool.
std::optional<std::int64_t> find_pool_entry(World& world, std::uint8_t c, std::int16_t s, std::uint8_t p, GameRng& rng,
                                            const PoolSteps& steps) {
    // Which ids the search can find is known before it draws. When no group's range holds one
    // and no refill can bring one in, the groups give no entry however long they are searched
    // (up to 40 rounds of two tries per entry, and 40 refills): the search ends at once with
    // what its last resort would give, the pool's first id or none.
    const PoolReach reach = pool_reach(world, pool_bytes(world));
    if (!reach.in_ranges && !world.can_refill_player_pool()) {
        static OnceWarning unreachable_pool("qz_core::players");
        unreachable_pool("the new-player pool holds {}: a new player comes from its first id, if any",
                         reach.anywhere ? "no id inside the name groups' ranges" : "no id");
        return first_pool_id(pool_bytes(world));
    }
    // Only a refill changes the pool while the search runs, and it only adds ids: once a range
    // holds one, the groups can give an entry until the search ends.
    bool ids_in_ranges = reach.in_ranges;
    const std::size_t own_group = country_group(c);
    // Country 0 or a negative slot means that there is no club to search for, and the search
    // starts with the groups.
    if (c != 0 && s >= 0) {
        const GroupRange r = group_range(world, own_group);
        // Looked up once: nothing below changes the world before the search ends.
        const block_read::Bytes pool = pool_bytes(world);
        // An entry is the club's own when its position fits and the player record it points to
        // names this country at 324 and this slot at 326. The id is checked against the player
        // list before the record is read.
        const auto own = [&](std::int64_t index) {
            const PoolEntry e = pool_entry(pool, index);
            if (e.id < 1 || e.position != p || static_cast<std::size_t>(e.id) >= world.players.size()) return false;
            const Player& q = world.players[static_cast<std::size_t>(e.id)];
            return u16_at(q, 324) == c && u16_at(q, 326) == static_cast<std::uint16_t>(s);
        };
        const std::int64_t span = r.end - r.start;
        // As many random tries as the range has entries, with repeats possible, so a fitting entry
        // can be missed. The sweep after it goes through the range in order and finds any that is
        // left.
        for (std::int64_t t = 0; t < span; ++t) {
            const std::int64_t index = std::max<std::int64_t>(r.start + draw(rng, static_cast<std::uint32_t>(span)), 0);
            if (own(index)) return index;
        }
        for (std::int64_t index = std::max<std::int64_t>(r.start, 0); index < std::max<std::int64_t>(r.end, 0); ++index) {
            if (own(index)) return index;
        }
    }

    // The order of groups is the country's own, then group 1, then drawn ones. After 20 groups
    // strict is dropped and another 20 follow, the first of them already drawn at the end of the
    // strict pass; then the loop ends.
    std::size_t group = own_group;
    bool strict = true;
    int e = 0;
    // The forty groups bound the search; it ends sooner only when a refill leaves nothing that
    // any group could give (no id in a range, nothing more to refill): the groups after it would
    // draw for nothing and the search would come to the pool's first id all the same.
    while (true) {
        // The first round searches the group as it stands; only when that fails is the group
        // refilled and searched again.
        for (int round = 0; round < 2; ++round) {
            if (round == 1) {
                steps.refill_player_pool(world, static_cast<std::uint8_t>(group), rng);
                // Looking through the whole pool again is needed only while no range is known to
                // hold an id. Once one does, the flag stays true and the scan is skipped.
                if (!ids_in_ranges) {
                    ids_in_ranges = pool_reach(world, pool_bytes(world)).in_ranges;
                    if (!ids_in_ranges && !world.can_refill_player_pool()) return first_pool_id(pool_bytes(world));
                }
            }
            // The refill may rewrite or move the pool: it is looked up again after it.
            const block_read::Bytes pool = pool_bytes(world);
            const GroupRange r = group_range(world, group);
            const std::int64_t span = r.end - r.start;
            for (std::int64_t t = 0; t < span; ++t) {
                const std::int64_t index = std::max<std::int64_t>(r.start + draw(rng, static_cast<std::uint32_t>(span)), 0);
                const PoolEntry entry = pool_entry(pool, index);
                // While strict holds, a random try accepts only the wanted position; later any id
                // will do.
                if (entry.id >= 1 && (entry.position == p || !strict)) return index;
            }
        }
        const GroupRange r = group_range(world, group);
        const block_read::Bytes pool = pool_bytes(world);
        // This sweep ignores the position even while strict holds, so a group that contains an id
        // ends the search here at the latest. The entry's position can therefore differ from the
        // one asked for; fill_record writes the requested position into the player.
        for (std::int64_t index = std::max<std::int64_t>(r.start, 0); index < std::max<std::int64_t>(r.end, 0); ++index) {
            if (pool_entry(pool, index).id > 0) return index;
        }
        // Drawn even when the result is not used and group 1 comes next, so the generator moves on
        // by one draw for each group searched.
        const std::uint32_t drawn = draw(rng, kNameGroups);
        group = e == 0 ? 1 : drawn;
        ++e;
        if (e == 20) {
            if (!strict) break;
            e = 0;
            strict = false;
        }
    }

    return first_pool_id(pool_bytes(world));
}

// Walks the weights of one trait row with a draw below 100: the weight the draw falls under
// names the bit; past the sixteenth weight there is none.
std::uint32_t trait_bit(const std::array<std::uint8_t, 16>& weights, std::uint32_t d) {
    // Example with the first row of kFirstTraits, which starts 3, 3, 4: a draw of 7 becomes 4,
    // then 1, which is below 4, so bit 2 is returned as the value 4.
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (d < weights[i]) return 1u << i;
        d -= weights[i];
    }
    return 0;
}

// Expects the record wiped by take_pool_entry, because several fields are only added to. Birth
// date, contract and squad are not set here.
void fill_record(Player& q, std::uint8_t c, std::uint8_t p, std::uint32_t money, GameRng& rng) {
    q.put(Player::components, records::U8s<7>{100, 100, 100, 100, 100, 100, 100}, "fill_new_player");
    q.set_value_630(q.overall_strength());
    // Gives 4000 to 5900 in steps of 100, as does the separate draw for the word at 432.
    q.set_capped_430(static_cast<std::uint16_t>(4000 + 100 * draw(rng, 20)));
    set_u16(q, 432, static_cast<std::uint16_t>(4000 + 100 * draw(rng, 20)));

    set_u8(q, 509, p);
    set_u8(q, 517, c);
    set_u8(q, 610, static_cast<std::uint8_t>(u8_at(q, 610) & ~0x10));

    // More money makes class 0 likelier. For 500,000 the quotients are 2, 3 and 5, so the limits
    // are 7, 20, 33 and 53: class 0 for f from 0 to 6, then 1, 4 and 3, and class 2 from 53 on.
    // The quotients are signed because n - b goes below zero, here to -2.
    const auto f = static_cast<std::int64_t>(draw(rng, 100));
    const std::int64_t a = money / 200'000;
    const std::int64_t n = money / 150'000;
    const std::int64_t b = money / 100'000;
    const std::uint8_t cls = f < a + 5 ? 0 : f < a + n + 15 ? 1 : f < n + 30 ? 4 : f < n - b + 55 ? 3 : 2;
    set_u8(q, 514, cls);

    set_u8(q, 605, 5);
    q.set_value_819(10);

    // Position 1 gets no further positions. For the others a draw of 0 to 39 gives a second one,
    // and only then can there be a third.
    if (p != 1) {
        std::uint8_t second = 0;
        std::uint8_t third = 0;
        if (draw(rng, 100) <= 39) {
            second = p <= 10 ? kSecondPosition[p] : 0;
            const std::uint32_t r = draw(rng, 100);
            if (r < 20) {
                // Swaps 4 with 7 and 5 with 6.
                if (p >= 4 && p <= 7) third = static_cast<std::uint8_t>(11 - p);
                else if (p == 2 || p == 3 || (p >= 8 && p <= 10)) third = static_cast<std::uint8_t>(2 + draw(rng, 9));
            } else if (r < 30) {
                third = static_cast<std::uint8_t>(2 + draw(rng, 9));
            }
            // A drawn third position may repeat the main or the second one; it is dropped then,
            // not drawn again.
            if (third == p || third == second) third = 0;
        }
        q.put(Player::further_positions, records::U8s<2>{second, third}, "fill_new_player");
    }

    q.put_at<records::U32>(424, 0, "fill_new_player");
    set_u16(q, 504, 0);

    // One draw decides both words. Below 80 the player gets a strong bit; 60 to 79 is then set to
    // 50, which fails the test for a weak bit (50 % 33 is 17). A weak bit comes from 0, 1, 33, 34
    // and 99, so 5 times in 100, and with 99 there is no strong bit beside it.
    std::uint32_t ability = draw(rng, 100);
    // Position 1 draws among the lowest 9 bits only, the others among all 16.
    const std::uint32_t k = p == 1 ? 9 : 16;
    std::uint16_t strong = 0;
    if (ability < 80) {
        strong = static_cast<std::uint16_t>(1u << draw(rng, k));
        if (ability >= 60) ability = 50;
    }
    std::uint16_t weak = 0;
    if (ability % 33 <= 1) weak = static_cast<std::uint16_t>(1u << draw(rng, k));
    set_u16(q, 420, strong);
    // When both draws name the same bit the strong one wins, so no bit is set in both words.
    set_u16(q, 422, static_cast<std::uint16_t>((u16_at(q, 422) | weak) & ~strong));

    const std::size_t row = std::min<std::size_t>(cls, 4);
    const std::uint32_t first_trait = trait_bit(kFirstTraits[row], draw(rng, 100));
    const std::uint32_t second_trait = trait_bit(kSecondTraits[row], draw(rng, 100));
    // The first trait takes the lower 16 bits and the second the upper 16; either may be missing.
    q.set_trait_flags(first_trait | (second_trait << 16));

    if (draw(rng, 150) == 0) or_u32(q, 404, 1u << 14);
    // One draw for both bits, so a player gets at most one of them: 10 in 100 each, and neither in
    // the other 80.
    if (const std::uint32_t d = draw(rng, 100); d < 10) or_u16(q, 504, 2);
    else if (d < 20) or_u16(q, 504, 4);

    // The country's own bit comes first and a second is added by draw. When the second equals the
    // first the word simply keeps one bit.
    const std::uint8_t x = country_bit(c);
    or_u16(q, 502, static_cast<std::uint16_t>(1u << x));
    set_u8(q, 607, static_cast<std::uint8_t>(u8_at(q, 607) & ~0x0C));
    // A country outside the table gets bit 0 and so takes the other branch. Here the common second
    // bit is 2, since bit 1 is already set; in the other branch it is bit 1.
    if (c <= 116 && x == 1) {
        if (draw(rng, 10) < 8) or_u16(q, 502, 4);
        else or_u16(q, 502, static_cast<std::uint16_t>(1u << country_bit(kSecondCountries[draw(rng, 10)])));
    } else {
        if (draw(rng, 10) < 8) or_u16(q, 502, 2);
        else or_u16(q, 502, 4);
    }

    // Has to follow the write to 509, because the foot depends on the position.
    draw_foot(q, rng);
    if (draw(rng, 100) < 15) or_u32(q, 404, 1u << 11);
    if (draw(rng, 100) <= 7) or_u32(q, 404, 1u << 5);
}

// False for a club that does not exist as well as for a full squad, so after a true result the
// team can be looked up again and dereferenced.
bool has_room(const World& world, std::uint16_t country, std::uint16_t slot) {
    const Team* team = lookups::country_team(world, country, slot);
    return team != nullptr && team->can_take_player();
}

bool human_run(const Team& team) { return team.managed_by_human(); }

}  // namespace

// Countries past the table fall back to group 0, and in the function below to bit 0, so any number
// can be passed.
std::uint8_t country_group(std::uint32_t country) { return country < kCountryGroups.size() ? kCountryGroups[country] : 0; }

std::uint8_t country_bit(std::uint32_t country) { return country < kCountryBits.size() ? kCountryBits[country] : 0; }

// The refill can be exchanged by the caller, but the search asks the world itself whether a refill
// is possible. A substitute has to agree with that answer, or it is not called when the ranges
// hold no id.
PoolSteps standard_pool_steps() {
    return PoolSteps{[](World& world, std::optional<std::uint8_t> group, GameRng& rng) {
        world.refill_player_pool(group, rng);
    }};
}

// Empties the entry and resets the player it names. The entry is cleared before its id is checked,
// so an unusable id also leaves the pool and is not found again. On failure the returned number is
// only what the entry held.
std::pair<bool, std::int16_t> take_pool_entry(World& world, std::size_t index) {
    auto* pool = world.block(single_block_name(kPoolAddress));
    if (pool == nullptr || index >= kPoolEntries) return {false, 0};
    const std::size_t at = index * kPoolEntrySize;
    if (!block_read::fits(block_read::Bytes(pool->data(), pool->size()), at, kPoolEntrySize)) return {false, 0};
    const auto id = static_cast<std::int16_t>(le::u16(pool->data() + at));
    std::fill_n(pool->begin() + static_cast<std::ptrdiff_t>(at), kPoolEntrySize, std::uint8_t{0});
    if (id < 1 || id > static_cast<std::int16_t>(kNoPersonLink) || static_cast<std::size_t>(id) >= world.players.size()) {
        return {false, id};
    }
    Player& p = world.players[static_cast<std::size_t>(id)];
    // The two names and the word at 506 are all that is carried over the wipe; the id is written
    // back from the entry. Everything else, including the club at 324 and 326, starts at zero.
    const std::uint16_t first = u16_at(p, 414);
    const std::uint16_t surname = u16_at(p, 416);
    const std::uint16_t word_506 = u16_at(p, 506);
    p.put_at<records::U8s<Player::kSize>>(0, records::U8s<Player::kSize>{}, "take_pool_entry");
    set_u16(p, 414, first);
    set_u16(p, 416, surname);
    set_u16(p, 506, word_506);
    set_u16(p, 412, static_cast<std::uint16_t>(id));
    // Starting values only: fill_record replaces the position at 509, and callers are expected to
    // replace the birth year. The 1 at 508 stays unless a caller sets it.
    set_u16(p, 330, 1970);
    set_u8(p, 508, 1);
    set_u8(p, 509, 1);
    return {true, id};
}

// On success the player has left the pool but belongs to no squad yet, so the caller must give him
// a birth date and add him to one. Failure is reported as false with id 0: no pool, damaged
// ranges, no entry found, or an entry with an unusable id.
std::pair<bool, std::uint16_t> fill_new_player(World& world, std::uint8_t country, std::int16_t slot,
                                               std::uint8_t position, std::uint32_t money, GameRng& rng,
                                               const PoolSteps& steps) {
    if (std::as_const(world).block(single_block_name(kPoolAddress)) == nullptr) return {false, 0};
    if (!ranges_consistent(world)) {
        // Met again by every new player of the season's turnover: said once.
        static OnceWarning damaged_ranges("qz_core::players");
        damaged_ranges("the player pool's group ranges are damaged: no new player");
        return {false, 0};
    }
    const auto index = find_pool_entry(world, country, slot, position, rng, steps);
    if (!index) return {false, 0};
    const auto [ok, id] = take_pool_entry(world, static_cast<std::size_t>(*index));
    if (!ok) return {false, 0};
    const auto player = static_cast<std::uint16_t>(id);
    fill_record(world.players[player], country, position, money, rng);
    return {true, player};
}

// If the drawn birthday is still to come this year, the birth year moves back by one so that the
// age holds today. On 1 July 2000 with age 19, a September birthday gives 1980 and a March one
// 1981; a birthday today counts as reached.
void set_birth_for_age(const World& world, Player& player, std::int32_t age, GameRng& rng) {
    const auto month = static_cast<std::uint8_t>(1 + draw(rng, 12));
    const auto day = static_cast<std::uint8_t>(1 + draw(rng, kMonthDays[month - 1]));
    const auto t = world.globals.today();
    std::int32_t year = static_cast<std::int32_t>(t[2]) - age;
    if (month > t[1] || (month == t[1] && day > t[0])) --year;
    set_u8(player, 328, day);
    set_u8(player, 329, month);
    set_u16(player, 330, static_cast<std::uint16_t>(year));
}

// The basic split is 15 for value 2, 70 for 1 and 15 for 3. Positions 5 and 6 turn a 2 into 3,
// positions 4 and 7 turn a 1 into 3, so the latter end with 15 to 85. The value sits in bits 2 and
// 3 of byte 610, which are cleared first, so a repeated call replaces the earlier foot.
void draw_foot(Player& player, GameRng& rng) {
    const std::uint32_t f = draw(rng, 100);
    std::uint8_t foot = f < 15 ? 2 : f < 85 ? 1 : 3;
    const std::uint8_t pos = u8_at(player, 509);
    if ((f < 15 && (pos == 5 || pos == 6)) || (f >= 15 && f < 85 && (pos == 4 || pos == 7))) foot = 3;
    set_u8(player, 610, static_cast<std::uint8_t>((u8_at(player, 610) & ~0x0C) | (foot << 2)));
}

// Changes nothing when it returns false. The place in the list comes from the player's position at
// 509, which must therefore be set before, and the player's own country and slot bytes are updated
// together with the list.
bool add_to_squad(World& world, std::uint16_t country, std::uint16_t slot, std::uint16_t player) {
    if (!valid_player(world, player)) return false;
    Team* team = lookups::country_team_mut(world, country, slot);
    if (team == nullptr || !team->can_take_player()) return false;
    std::vector<std::uint16_t> squad = team->squad();
    Player& p = world.players[player];
    squad.insert(squad.begin() + static_cast<std::ptrdiff_t>(deals::squad_place(world, squad, u8_at(p, 509))), player);
    team->set_squad(squad);
    set_u8(p, 512, static_cast<std::uint8_t>(country));
    set_u8(p, 513, static_cast<std::uint8_t>(slot));
    return true;
}

// Position and birth date must be in the record already, since the wage is derived from a
// valuation that includes the age.
void set_new_contract(World& world, std::uint16_t player, std::uint8_t league_level, const ContractRules& contract,
                      const ValueRules& value) {
    if (!valid_player(world, player)) return;
    Player& p = world.players[player];
    const std::int32_t rating = lineup::base_strength(players::player_summary(p));
    const PlayerValuation v = players::player_valuation(p, age_today(world, p), rating, value, 0, world.globals.season_year());
    // Stored in thousands, with the remainder cut off.
    const auto wage = static_cast<std::uint16_t>(contract.expected_salary(v) / 1000);
    set_u16(p, 304, wage);
    // Divisor for the amounts at 306 and 308. With a wage of 240 at level 1, 306 becomes 20, and
    // 308 becomes 16 for position 10 or 8 for position 9. For other positions 308 is left as it
    // was.
    const double factor = league_level == 1 ? 12.0 : league_level == 0 ? 8.0 : 16.0;
    set_u16(p, 306, static_cast<std::uint16_t>(wage / factor));
    const std::uint8_t position = u8_at(p, 509);
    if (position == 10) set_u16(p, 308, static_cast<std::uint16_t>(wage / factor / 1.25));
    if (position == 9) set_u16(p, 308, static_cast<std::uint16_t>(wage / factor / 2.5));
    set_u16(p, 310, 0);
    set_u16(p, 318, 0);
    set_u16(p, 316, static_cast<std::uint16_t>(world.globals.season_year() + 2));
}

// Builds on fill_new_player and then overwrites part of its result: the words at 430 and 432 and
// the foot are drawn a second time, and the last draw counts. These repeated draws also move the
// generator on.
std::pair<bool, std::uint16_t> create_player_for_team(World& world, std::uint16_t country, std::uint16_t slot,
                                                      bool position_given, std::uint8_t position,
                                                      const ContractRules& contract, const ValueRules& value,
                                                      GameRng& rng, const PoolSteps& steps) {
    // Asked before anything is drawn or taken: a squad without room would lose the new player.
    if (!has_room(world, country, slot)) return {false, 0};
    const Team& team = *lookups::country_team(world, country, slot);
    if (!position_given) position = kPositionDraw[draw(rng, 12)];
    // The money only steers the class draw in fill_record. Class 4 gives 2,000,000 and the
    // quotients 10, 13 and 20, so class 0 is drawn for f below 15 instead of 5 with no money.
    const std::uint32_t money = team.get(Team::adjustment_class, "create_player_for_team") * 500'000u;
    const std::uint8_t league = team.league();
    const auto [ok, id] = fill_new_player(world, static_cast<std::uint8_t>(country), static_cast<std::int16_t>(slot),
                                          position, money, rng, steps);
    if (!ok || id >= world.players.size()) return {false, 0};
    Player& p = world.players[id];
    p.put(Player::components, records::U8s<7>{100, 100, 100, 100, 100, 100, 100}, "create_player_for_team");
    p.set_value_630(p.overall_strength());
    p.set_capped_430(static_cast<std::uint16_t>(4000 + 100 * draw(rng, 20)));
    set_u16(p, 432, static_cast<std::uint16_t>(4000 + 100 * draw(rng, 20)));
    // Gives an age of 19 to 22, and comes before the contract because the contract reads the age.
    set_birth_for_age(world, p, static_cast<std::int32_t>(19 + draw(rng, 4)), rng);
    set_new_contract(world, id, league, contract, value);
    set_u8(p, 321, 0);
    // Three or four years after the current season year.
    p.set_contract_word(static_cast<std::uint16_t>(world.globals.season_year() + 3 + draw(rng, 2)));
    draw_foot(p, rng);
    p.set_flags_591(8);
    p.set_bits_593(0);
    add_to_squad(world, country, slot, id);
    return {true, id};
}

// Goes through the positions in order and fills each up to its target, first with the youngest
// fitting amateur where the club may use them, otherwise with a new player. Clubs run by a human
// are left alone, as are all clubs until two seasons have been played.
void replenish_computer_squad(World& world, std::uint16_t country, std::uint16_t slot, const ContractRules& contract,
                              const ValueRules& value, GameRng& rng, const PoolSteps& steps) {
    const Team* team = lookups::country_team(world, country, slot);
    if (team == nullptr || human_run(*team) || world.globals.seasons_played() < 2) return;
    const std::uint8_t level = team->league();
    // Row 0 serves clubs outside the main country up to level 9 as well as the main country's top
    // level. Within the main country the row follows the level, capped at 2, or at 3 for country
    // 16; above level 9 it is 3 everywhere.
    std::size_t row = 0;
    if (level > 9) {
        row = 3;
    } else if (country == static_cast<std::uint16_t>(world.globals.main_country())) {
        row = country == 16 ? std::min<std::size_t>(level, 3) : std::min<std::size_t>(level, 2);
    }

    std::array<std::size_t, 11> count{};
    std::vector<std::uint16_t> squad = team->squad();
    for (const std::uint16_t id : squad) {
        const std::uint8_t pos = valid_player(world, id) ? u8_at(world.players[id], 509) : 0;
        // Index 0 collects ids that name no player, and positions above 10 are counted as 10, so
        // the index stays inside the array.
        ++count[std::min<std::uint8_t>(pos, 10)];
    }
    std::size_t n = squad.size();
    // A valid date is required because the choice among amateurs compares ages.
    const bool from_amateurs = team->youth_flags() == 0xFFFF && today(world).has_value();

    for (std::uint8_t t = 1; t <= 10; ++t) {
        // Checked once per position, not per player. A squad of 22 that lacks three players at
        // position 3 still gets all three and ends at 25, after which no further position is
        // filled.
        if (n >= kFullSquadForReplenish || (t >= 2 && n >= kSquadAfterKeepers)) break;
        for (int attempt = 0; attempt < kAttempts && count[t] < kTargetPlayers[t]; ++attempt) {
            if (!has_room(world, country, slot)) return;
            std::optional<std::uint16_t> amateur;
            if (from_amateurs) {
                std::int32_t youngest = std::numeric_limits<std::int32_t>::max();
                for (const std::uint16_t id : youth::amateur_slots(world, country, slot).second) {
                    if (!valid_player(world, id) || u8_at(world.players[id], 509) != t) continue;
                    const std::int32_t age = age_today(world, world.players[id]);
                    // Strictly younger, so among equals the first in the slot order is taken.
                    if (age < youngest) {
                        youngest = age;
                        amateur = id;
                    }
                }
            }
            if (amateur) {
                set_new_contract(world, *amateur, level, contract, value);
                // Taken out of the amateur slots before joining the squad, so that he is not
                // listed in both.
                youth::remove_from_amateur_slots(world, country, slot, *amateur);
                add_to_squad(world, country, slot, *amateur);
                set_u8(world.players[*amateur], 321, 0);
                world.players[*amateur].set_bits_593(0);
            } else {
                const auto [ok, id] = fill_new_player(world, static_cast<std::uint8_t>(country),
                                                      static_cast<std::int16_t>(slot), t, kReplenishMoney, rng, steps);
                // A failed creation uses up one of the tries.
                if (!ok) continue;
                Player& p = world.players[id];
                set_birth_for_age(world, p, static_cast<std::int32_t>(18 + draw(rng, 2)), rng);
                // The column is the number of players at the position before this one joins, so
                // the later ones come in weaker. Level 10 gives 1 whatever the column.
                set_u8(p, 508, level == 10 ? 1 : kReplenishStrength[row][std::min<std::size_t>(count[t], 3)]);
                // Replaces the class drawn in fill_record with 1 or 2.
                set_u8(p, 514, static_cast<std::uint8_t>(2 - draw(rng, 2)));
                deals::open_career_entry(world, id, static_cast<std::uint8_t>(country), static_cast<std::uint8_t>(slot), 0);
                set_new_contract(world, id, level, contract, value);
                add_to_squad(world, country, slot, id);
            }
            // The squad was copied at the start and is not read again, so both counters are kept
            // up here; the next strength column and the size limits depend on them.
            ++count[t];
            ++n;
        }
    }
}

// Raises some younger players of a computer-run club by one step when the squad's average category
// is below a target. The target u and the number of players o follow from league level and place.
void strengthen_computer_squad(World& world, std::uint16_t country, std::uint16_t slot, GameRng& rng) {
    Team* team = lookups::country_team_mut(world, country, slot);
    if (team == nullptr || human_run(*team) || world.globals.seasons_played() < 2) return;
    const int level = team->league();
    const int place = team->league_slot();
    int u = 5;
    int o = 5;
    if (level == 0) {
        u = place < 6 ? 10 : place < 12 ? 9 : 8;
        // Falls from 10 at place 0 by one for every two places; results below 5 are lifted to 5
        // further down.
        o = 10 - place / 2;
    } else if (level == 1) {
        u = place < 10 ? 7 : 6;
    }
    const std::vector<std::uint16_t> squad = team->squad();
    if (squad.empty()) return;
    std::int64_t sum = 0;
    for (const std::uint16_t id : squad) sum += valid_player(world, id) ? world.players[id].category() : 0;
    // Compares the sum with target times size, which avoids a rounded average: 20 players with
    // target 9 need 180. An id without a player adds 0 but still counts in the size.
    if (sum >= static_cast<std::int64_t>(u) * static_cast<std::int64_t>(squad.size())) return;

    std::vector<std::uint16_t> candidates;
    if (today(world)) {
        for (const std::uint16_t id : squad) {
            if (!valid_player(world, id)) continue;
            const Player& p = world.players[id];
            const int cls = p.class_514();
            // The ceiling depends on the class: 12 for class 0 down to 8 for class 4, and 10 from
            // class 5 on. It must lie above the target, so with target 10 only classes 0 and 1
            // qualify.
            const int cap = cls < 5 ? 12 - cls : 10;
            if (p.category() < u && cap > u && age_today(world, p) <= 29) candidates.push_back(id);
        }
    }
    const auto k = static_cast<std::size_t>(std::max(o, 5));
    std::vector<std::uint16_t> chosen = candidates;
    // Only a surplus of candidates is drawn from; with k or fewer all are taken and the generator
    // is not used.
    if (candidates.size() > k) {
        chosen.clear();
        for (const std::uint32_t i :
             cup_draw::collect_bounded(static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(candidates.size()), rng)) {
            chosen.push_back(candidates[i]);
        }
    }
    for (const std::uint16_t id : chosen) {
        Player& p = world.players[id];
        // A candidate stood below the target, so one step brings him at most up to it.
        set_u8(p, 508, static_cast<std::uint8_t>(p.category() + 1));
    }
}

}  // namespace qz::newplayer
