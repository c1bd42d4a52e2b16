// The season start's smaller steps of the managers and clubs: the human managers' season fields,
// the contract year counters, the shirt numbers, and the weekly copy of the human clubs' finance
// block into the managers' records.
#include <algorithm>
#include <array>
#include <vector>

#include "qz_core/season/club_fields.hpp"
#include "qz_core/season/settlement.hpp"
#include "qz_core/season/turnover.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_core/world/squad_list.hpp"

namespace qz {
namespace {

using namespace club_fields;

constexpr std::uint32_t kManagerStatisticsAddress = 0x1c26dd8;
constexpr int kPlanEntries = 50;
constexpr int kPlanEntrySize = 58;
constexpr std::int64_t kPlanEntriesAt = 2156;
constexpr std::int64_t kClubDataAt = 1128;
constexpr std::int64_t kManagerClubDataAt = 5312;
constexpr std::size_t kClubDataSize = 1000;

constexpr std::array<std::int64_t, 18> kContractCounters{1889, 1929, 1937, 1945, 1953, 1961, 1969, 1977, 1985,
                                                         1993, 2001, 2009, 2017, 2025, 2033, 2041, 2049, 2057};

// Preferred shirt numbers of positions 1..10, in the order they are given out.
constexpr std::array<std::array<std::uint8_t, 3>, 10> kPreferredNumbers{{
    {1, 21, 30}, {5, 22, 23}, {4, 6, 14}, {2, 13, 15}, {3, 12, 16},
    {8, 18, 25}, {7, 17, 24}, {19, 28, 27}, {10, 26, 20}, {9, 11, 29},
}};

constexpr std::int64_t kShirt = 515;
constexpr std::int64_t kPosition = 509;
constexpr std::int64_t kStrength = 508;

// The squad's player ids: the first min(count, 50), without 0 and ids past the player slots.
std::vector<std::uint16_t> squad_of(const World& w, const Team& t) {
    std::vector<std::uint16_t> out;
    for (const std::uint16_t id : squad_list(t)) {
        if (id != 0 && id < w.players.size()) out.push_back(id);
    }
    return out;
}

bool simulated_team(const World& w, const Team& t) {
    const int country = u8(t, 269);
    return country != 0 && w.globals.is_active_country(country);
}

// The numbers are worked out on copies of the squad's shirt, strength and position bytes and
// only the shirts that changed are written back: reading each player through the changeable
// world would note him as written on every pass of the loops below. A player listed twice
// shares one shirt copy, as he shares one record.
void number_squad(World& w, const Team& t, GameRng& rng) {
    const std::vector<std::uint16_t> squad = squad_of(w, t);
    const World& read = w;
    const std::size_t n = squad.size();
    std::vector<std::size_t> first(n);        // the first squad place of each place's player
    std::vector<std::uint8_t> shirts(n), strengths(n), positions(n), was(n);
    for (std::size_t i = 0; i < n; ++i) {
        first[i] = i;
        for (std::size_t j = 0; j < i; ++j) {
            if (squad[j] == squad[i]) {
                first[i] = first[j];
                break;
            }
        }
        const Player& p = read.players[squad[i]];
        shirts[i] = was[i] = u8(p, kShirt);
        strengths[i] = u8(p, kStrength);
        positions[i] = u8(p, kPosition);
    }
    const auto shirt = [&](std::size_t i) -> std::uint8_t& { return shirts[first[i]]; };

    // Two players wearing the same number: the earlier one gives it up unless the other is weaker.
    // A player without a number only meets others without one, where taking it off changes
    // nothing: he is passed over.
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = 0; b < n && shirt(a) != 0; ++b) {
            if (a == b || shirt(a) != shirt(b)) continue;
            if (strengths[b] < strengths[a]) {
                shirt(a) = 0;
            } else {
                shirt(b) = 0;
            }
        }
    }

    // Positions 1..10 in turn, each group strongest first (squad places).
    std::vector<std::size_t> order;
    order.reserve(n);
    for (int pos = 1; pos <= 10; ++pos) {
        const std::size_t start = order.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (positions[i] == pos) order.push_back(i);
        }
        for (std::size_t i = start; i < order.size(); ++i) {
            for (std::size_t j = i + 1; j < order.size(); ++j) {
                if (strengths[order[j]] > strengths[order[i]]) std::swap(order[i], order[j]);
            }
        }
    }

    std::array<bool, 256> taken{};
    int current = 0;
    std::size_t cursor = 0;
    for (const std::size_t place : order) {
        const int pos = positions[place];
        if (pos != current) {
            current = pos;
            cursor = 0;
        }
        if (const std::uint8_t number = shirt(place); number != 0) {
            taken[number] = true;
            continue;
        }
        const auto& preferred = kPreferredNumbers[static_cast<std::size_t>(pos - 1)];
        std::size_t i = cursor;
        while (i < preferred.size() && taken[preferred[i]]) ++i;
        if (i < preferred.size()) {
            shirt(place) = preferred[i];
            taken[preferred[i]] = true;
        }
        cursor = i + 1;
    }

    for (std::size_t place = 0; place < n; ++place) {
        if (shirt(place) != 0) continue;
        const std::uint32_t k = rng.below(40);
        std::uint32_t number = k + 1;
        while (number <= 254 && taken[number]) ++number;
        if (number > 254) number = 255;
        shirt(place) = static_cast<std::uint8_t>(number);
        taken[number] = true;
    }

    for (std::size_t i = 0; i < n; ++i) {
        if (first[i] == i && shirts[i] != was[i]) set_u8(w.players[squad[i]], kShirt, shirts[i]);
    }
}

}  // namespace

namespace settlement {

void reset_manager_season(World& world, GameRng& rng) {
    for (std::size_t i = 0; i < human_count(world); ++i) {
        Manager& m = world.managers[i];
        if (u16(m, 30) != 0 || u16(m, 32) != 0) {
            if (const Team* t = manager_team(world, m)) {
                set_i32(m, 748, numbers::hold_i32(i64(*t, 1128)));
            }
        }
        const auto s = static_cast<std::int16_t>(static_cast<std::uint16_t>(i8(m, 393) + u16(m, 388)));
        const int rating = std::clamp<int>(s, 0, 100);
        set_u16(m, 388, s < 70 ? rating + 10 : s >= 90 ? rating : rating + 5);
        if (u8(m, 390) > 18) set_u8(m, 390, 18);
        if (u8(m, 391) >= 10) set_u8(m, 391, 9);
        if (i16(m, 286) >= 21) {
            set_u16(m, 286, 100 - rng.below(5));
        } else {
            set_u16(m, 286, static_cast<std::uint16_t>(i16(m, 286) + 80));
        }
        set_u8(m, 7960, 0);
        set_u16(m, 496, 0);
        set_u16(m, 290, 0);
        set_u16(m, 288, 0);
        set_u8(m, 410, 0);
        set_i32(m, 424, 0);
        set_u32(m, 7964, u32(m, 7964) & ~std::uint32_t{0xE35});
        for (int e = 0; e < kPlanEntries; ++e) {
            const std::int64_t at = kPlanEntriesAt + static_cast<std::int64_t>(kPlanEntrySize) * e;
            set_u8(m, at, 0);
            set_u16(m, at + 6, 0);
            if (i16(m, at + 4) > 99) set_u16(m, at + 4, 0);
        }
    }
    for (std::size_t n = 0; n < kHumanSlots; ++n) {
        if (auto* b = world.block(group_block_name(kManagerStatisticsAddress, n))) std::fill(b->begin(), b->end(), 0);
    }
}

void count_down_contracts(World& world) {
    for (Team& t : world.teams) {
        if (!simulated_team(world, t)) continue;
        const bool ended = (u8(t, 240) & 0x0C) != 0;
        for (const std::int64_t at : kContractCounters) {
            const std::uint8_t years = u8(t, at);
            set_u8(t, at, ended || years == 0 ? 0 : years - 1);
        }
    }
}

void assign_shirt_numbers(World& world, GameRng& rng) {
    for (const Team& t : world.teams) {
        if (simulated_team(world, t)) number_squad(world, t, rng);
    }
}

}  // namespace settlement

namespace season {

void store_manager_club_data(World& world) {
    for (std::size_t i = 0; i < human_count(world); ++i) {
        Manager& m = world.managers[i];
        if (u16(m, 30) == 0) continue;
        const Team* t = manager_team(world, m);
        if (t == nullptr) continue;
        std::copy_n(t->bytes.begin() + kClubDataAt, kClubDataSize, m.bytes.begin() + kManagerClubDataAt);
    }
}

}  // namespace season
}  // namespace qz
