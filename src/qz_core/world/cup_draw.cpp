/*
 * Draws the first cup rounds of the active countries and stores them as fixtures in the world's
 * blocks. draw_cups_with gathers a country's entries in a Participants list, its own clubs first
 * and outside numbers last, and hands them to draw_round, which shuffles them, orders the pairs by
 * draw_class and kPairing and writes the block. Country 16 then goes through the same steps for a
 * second cup. One GameRng runs through the whole sequence, so moving, adding or dropping a draw
 * changes the results after it.
 */
#include "qz_core/world/cup_draw.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "qz_core/world/world_reads.hpp"
#include "qz_files/le.hpp"

namespace qz::cup_draw {
namespace {

constexpr std::uint32_t kCupAddress = 0x1ba5390;
constexpr std::uint32_t kLeagueAddress = 0x1a09d48;
constexpr std::uint32_t kRegionalAddress = 0x19f7fd0;
constexpr std::string_view kSecondCupBlock = "0x1ba7488";

// Layout of one round. first_participant skips the entries at the front of the list, which take no
// part in this draw; first_fixture is the place in the block's fixture table where the round
// begins.
struct DrawRow {
    std::uint16_t size_class, stage;
    std::uint32_t first_fixture, fixtures, first_participant, participants;
};
// Size class 4 pairs entries 22 to 91 of a list of 92, and size class 5 pairs entries 7 to 56 of a
// list of 57. In these rows participants is twice fixtures.
constexpr std::array<DrawRow, 4> kDrawTable{{
    {0, 1, 0, 32, 0, 64},
    {1, 2, 32, 16, 0, 32},
    {4, 0, 0, 35, 22, 70},
    {5, 1, 35, 25, 7, 50},
}};

// Sort code for the classes of the two teams. The table is symmetric, so swapping home and away
// leaves the code alone. Pairs with a class 0 team get 0 to 4 and come first; two teams of class 4
// get 14 and come last.
constexpr std::array<std::array<std::uint8_t, 5>, 5> kPairing{{
    {0, 1, 2, 3, 4},
    {1, 5, 6, 7, 8},
    {2, 6, 9, 10, 11},
    {3, 7, 10, 12, 13},
    {4, 8, 11, 13, 14},
}};

// Bytes past the end of the block count as 0, so a short block still gives a value.
std::uint16_t read_u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>((at < b.size() ? b[at] : 0) | ((at + 1 < b.size() ? b[at + 1] : 0) << 8));
}
// A field is written only where it lies inside the block.
void write_u16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    if (at + 2 <= b.size()) le::put_u16(&b[at], v);
}
void write_u32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    if (at + 4 <= b.size()) le::put_u32(&b[at], v);
}

// The draw's entries, each team number (its low 16 bits) once, up to the capacity. The numbers
// already in are marked in a bit set: the list is checked once per candidate, and a scan of the
// entries for each would cost more than the whole draw.
struct Participants {
    explicit Participants(std::size_t cap) : capacity(cap) { entries.reserve(cap); }

    std::size_t capacity;
    std::vector<std::uint32_t> entries;
    std::array<std::uint64_t, 65536 / 64> in{};

    // The first call for a team fixes its kind, so the order in which callers add their sources
    // matters. Team 70 uses bit 6 of word 1. Once the list is full, further calls change nothing.
    void add(std::uint32_t team, std::uint32_t kind, std::uint32_t nation) {
        if (entries.size() >= capacity) return;
        const std::uint32_t key = team & 0xFFFF;
        std::uint64_t& word = in[key >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (key & 63);
        if ((word & bit) != 0) return;
        word |= bit;
        entries.push_back(participant(team, kind, nation));
    }
};

// The teams of a league block: the count at 48, the numbers from 82.
std::vector<std::uint16_t> league_teams(const World& world, std::size_t block_index) {
    const auto* b = world.block(group_block_name(kLeagueAddress, block_index));
    // Both bytes of the count at 48 must exist, so the block needs at least 50 bytes.
    if (b == nullptr || b->size() <= 49) return {};
    const auto count = static_cast<std::int16_t>(read_u16(*b, 48));
    std::vector<std::uint16_t> teams;
    teams.reserve(static_cast<std::size_t>(std::max<std::int16_t>(count, 0)));
    for (std::int16_t k = 0; k < count; ++k) teams.push_back(read_u16(*b, 82 + 2 * static_cast<std::size_t>(k)));
    return teams;
}

std::int16_t league_base(const World& world, int nation) {
    return static_cast<std::int16_t>(world.countries.league_block_base(nation));
}

}  // namespace

// With n = 3 and draws 2, 2, 0, 1 the second 2 is refused and the result is 1, 2, 0. A refused
// draw still advances the generator, so a shuffle with a fixed number of draws would change what
// is drawn later.
std::vector<std::uint32_t> random_order(std::uint32_t n, GameRng& rng) {
    std::vector<std::optional<std::uint32_t>> places(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        for (;;) {
            const std::uint32_t p = rng.below(n);
            if (p < n && !places[p]) {
                places[p] = i;
                break;
            }
        }
    }
    std::vector<std::uint32_t> out;
    out.reserve(n);
    for (const auto& p : places) out.push_back(*p);
    return out;
}

// c is never below n, so enough free numbers exist for the loop to fill the list. The arguments 30
// and 40 pick 30 of the numbers 0..39; equal arguments up to 200 give a full permutation, which
// draw_round relies on.
std::vector<std::uint32_t> collect_bounded(std::uint32_t a, std::uint32_t b, GameRng& rng) {
    const std::uint32_t c = (a > 200 || b < a) ? std::min<std::uint32_t>(a, 200) : b;
    const std::uint32_t n = std::min(c, a);
    std::vector<bool> taken(c, false);
    std::vector<std::uint32_t> out;
    out.reserve(n);
    while (out.size() < n) {
        const std::uint32_t x = rng.below(c);
        if (x < c && !taken[x]) {
            taken[x] = true;
            out.push_back(x);
        }
    }
    return out;
}

// The result indexes kPairing. Team numbers outside the club count, such as those added with
// kOutsideLeagues, get 4. In the main country a team of league 3 gets 2, or 3 when the nation is
// 16; elsewhere a league team gets 0 and another club 1.
int draw_class(const World& world, std::int64_t nation, std::int64_t team, std::int64_t main_country) {
    const std::int64_t clubs = std::max<std::int16_t>(world_reads::club_count(world, nation), 0);
    if (team < 0 || team >= clubs) return 4;
    const Team* t = world_reads::team(world, nation, team);
    const bool own = main_country == nation;
    if (t != nullptr && t->league() != 10) {
        if (!own) return 0;
        return std::min<int>(t->league(), nation == 16 ? 3 : 2);
    }
    if (!own) return 1;
    return nation == 16 ? 4 : 3;
}

void draw_round(World& world, std::string_view block_name, std::uint16_t nation, std::int16_t main_country,
                std::uint16_t home_rule, std::uint16_t size_class, std::uint16_t stage, std::uint16_t count,
                std::span<const std::uint32_t> entries, GameRng& rng) {
    const std::int64_t clubs = std::max<std::int16_t>(world_reads::club_count(world, nation), 0);
    if (size_class > 5 || stage > 2) return;
    const auto row = std::find_if(kDrawTable.begin(), kDrawTable.end(), [&](const DrawRow& r) {
        return r.size_class == size_class && r.stage == stage;
    });
    if (row == kDrawTable.end()) return;
    const std::uint32_t S = row->fixtures;
    const std::uint32_t H = row->participants;
    const std::uint32_t P = row->first_participant;

    auto entry_at = [&](std::uint32_t i) -> std::uint32_t { return i < entries.size() ? entries[i] : 0; };
    std::vector<std::uint32_t> slots(2 * S, 0);
    const std::uint32_t l = H / 2;
    // For the rows of kDrawTable H equals 2 * S, so m is 0 and the entries from P onwards fill the
    // slots in order. A smaller H would leave front slots at 0: with S = 4 and H = 5, slot 3 takes
    // entry P and slots 4 to 7 the next four.
    const std::uint32_t m = l >= S ? 0 : S - l;
    if (H % 2 == 1 && l < S) slots[2 * m - 1] = entry_at(P);
    for (std::uint32_t i = 2 * m, next = P + H % 2; i < 2 * S; ++i, ++next) slots[i] = entry_at(next);

    // 2 * S is at most 70, below the limit of 200, so order holds each slot number once.
    const auto order = collect_bounded(2 * S, 2 * S, rng);
    std::vector<std::uint32_t> drawn(2 * S, 0);
    for (std::uint32_t i = 0; i < order.size(); ++i) drawn[i] = slots[order[i]];

    struct Fixture {
        std::uint32_t home, away;
        int code;
    };
    auto kind = [](std::uint32_t e) { return (e >> 8) & 0xFF; };
    std::vector<Fixture> fixtures;
    for (std::uint32_t k = 0; k < S; ++k) {
        Fixture f{drawn[2 * k], drawn[2 * k + 1], 0};
        // Under rule 1 a team of kind 0 or 1 drawn at home against kind 2 or higher becomes the
        // guest, as when kind 0 meets kind 10.
        if (home_rule == 1 && kind(f.home) < 2 && kind(f.away) > 1) std::swap(f.home, f.away);
        auto cls = [&](std::uint32_t e) {
            return draw_class(world, e & 0xFF, static_cast<std::int64_t>(e >> 16), main_country);
        };
        f.code = kPairing[static_cast<std::size_t>(cls(f.home))][static_cast<std::size_t>(cls(f.away))];
        fixtures.push_back(f);
    }
    // Selection order by code: the first of the smallest codes is exchanged into each position.
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < fixtures.size(); ++j) {
            if (fixtures[j].code < fixtures[best].code) best = j;
        }
        // The exchange can reorder equal codes: A with 5, B with 5, C with 0 become C, B, A. A
        // stable sort would give C, A, B and so other places in the block.
        std::swap(fixtures[i], fixtures[best]);
    }

    // The block is looked up after the draw, so the generator advances by the same amount whether
    // or not the block exists.
    auto* block = world.block(block_name);
    if (block == nullptr) return;
    write_u16(*block, 0, nation);
    write_u16(*block, 2, home_rule);
    write_u16(*block, 4, size_class);
    write_u16(*block, 6, stage);
    write_u16(*block, 8, stage);
    write_u16(*block, 10, count);
    for (std::size_t i = 0; i < entries.size(); ++i) write_u32(*block, 1286 + 4 * i, entries[i]);
    for (std::size_t k = 0; k < fixtures.size(); ++k) {
        // A fixture takes 14 bytes, of which the first eight are written here. Fixture 35, where
        // size class 5 begins, lies at 12 + 490 = 502.
        const std::size_t at = 12 + 14 * (row->first_fixture + k);
        write_u32(*block, at, fixtures[k].home);
        write_u32(*block, at + 4, fixtures[k].away);
    }

    if (world.countries.kind(nation) == 1) {
        // Entries ahead of first_participant are marked too, although they were not drawn. The
        // mask is OR-ed in, so the other bits of the field stay.
        for (std::uint32_t e : entries) {
            const std::int64_t team = e >> 16;
            if (team >= clubs || team == 200) continue;
            if (Team* t = world_reads::team(world, nation, team)) {
                world_reads::set_team_u16(*t, 240, static_cast<std::uint16_t>(world_reads::team_u16(*t, 240) | 0x8800));
            }
        }
    }
}

void draw_cups_with(World& world, GameRng& rng, const Supercup& supercup) {
    const std::int16_t main_country = std::max<std::int16_t>(world.globals.main_country(), 0);
    for (int c : world.globals.active_countries()) {
        const std::uint32_t N = static_cast<std::uint32_t>(std::max<std::int16_t>(world_reads::club_count(world, c), 0));
        const bool nation14 = main_country == 14 && c == 14;
        const bool big = N > 19 || nation14;
        // Z must agree with the size class and stage passed to draw_round below: 64 goes with
        // class 0, stage 1, and 32 with class 1, stage 2.
        const std::uint16_t Z = big ? 64 : 32;
        Participants list(Z);
        const auto nation = static_cast<std::uint32_t>(c);
        const std::size_t slot = world.countries.active_slot(c);
        if (nation14) {
            const std::int16_t L = league_base(world, c);
            for (int j = 0; j < 2; ++j) {
                for (auto t : league_teams(world, static_cast<std::size_t>(L + j))) list.add(t, static_cast<std::uint32_t>(j), nation);
            }
            if (const auto* regional = world.block(group_block_name(kRegionalAddress, slot))) {
                auto byte = [&](std::size_t at) -> std::uint32_t { return at < regional->size() ? (*regional)[at] : 0; };
                for (std::size_t x = 0; x < 18; ++x) {
                    list.add(byte(38 + x), 2, nation);
                    list.add(byte(38 + 24 + x), 2, nation);
                }
            }
            for (int j = 2; j < 4; ++j) {
                const auto teams = league_teams(world, static_cast<std::size_t>(L + j));
                for (std::size_t k = 0; k < std::min<std::size_t>(6, teams.size()); ++k) list.add(teams[k], 2, nation);
            }
            // The 30 numbers are drawn before the first is added, so the generator moves on
            // equally even when the list fills up early.
            for (auto x : collect_bounded(30, 40, rng)) list.add(N + x, kOutsideLeagues, nation);
        } else {
            for (std::uint32_t t = 0; t < N; ++t) list.add(t, 0, nation);
            // With N = 18 the list holds 32, so the first 14 numbers of the random order get in.
            for (auto x : random_order(40, rng)) list.add(N + x, kOutsideLeagues, nation);
        }
        draw_round(world, group_block_name(kCupAddress, slot), static_cast<std::uint16_t>(c), main_country,
                   c == 14 ? 1 : 0, big ? 0 : 1, big ? 1 : 2, Z, list.entries, rng);
        // This call is handed the same generator, so its place between the two cups is part of the
        // draw order.
        supercup(world, static_cast<std::uint16_t>(c), rng);

        if (c == 16) {
            const std::uint16_t size = main_country == 16 ? 92 : 57;
            Participants second(size);
            const std::int16_t L16 = league_base(world, 16);
            // The leagues go in from the top, so the first teams added take the entries 0 to 21
            // (or 0 to 6 with size 57) that draw_round leaves out of this round.
            for (int j = 0; j < 4; ++j) {
                for (auto t : league_teams(world, static_cast<std::size_t>(L16 + j))) second.add(t, static_cast<std::uint32_t>(j), 16);
            }
            const std::uint32_t N16 = static_cast<std::uint32_t>(std::max<std::int16_t>(world_reads::club_count(world, 16), 0));
            for (auto x : random_order(40, rng)) second.add(N16 + x, kOutsideLeagues, 16);
            // draw_round writes only some of the fields, so clearing the block first removes what
            // an earlier draw left there.
            if (auto* block = world.block(kSecondCupBlock)) std::fill(block->begin(), block->end(), 0);
            draw_round(world, kSecondCupBlock, 16, main_country, 0, size == 92 ? 4 : 5, size == 92 ? 0 : 1, size,
                       second.entries, rng);
        }
    }
}

}  // namespace qz::cup_draw
