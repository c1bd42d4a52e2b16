// The presale tests' world: a four-club league of one country with its calendar, the presale's
// tables, a writer of presale entries, and the same world forged to blocks of a megabyte of the
// largest counts (the cost test's input, which the forged-input benchmark times too).
//
//     PresaleLeague f;                                   // match days 50, 60 and 80
//     put_presale_entry(f.entries(), 0, PresaleLeague::kCountry, 0, 1, 50, 1);
//     World w = f.b.world();
//     presale::daily_presale(w, 48, rng, presale_tables());
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/rules/presale_tables.hpp"
#include "qz_core/world/team.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit {

// A four-club league (clubs 0..3 of country 5, Team records from 40, league block 3): matchday 1
// on day 50 (0-1, 2-3), 2 on day 60 (2-0, 3-1), 3 on day 80 (0-3, 1-2). Each club's stadium holds
// 60,000, its entry prices are 15, 20, 40 and 150. The presale block (1080 zero bytes) is
// `b.blocks[1]`.
struct PresaleLeague {
    static constexpr std::uint8_t kCountry = 5;
    static constexpr std::int16_t kFirst = 40;
    static constexpr std::size_t kLeagueBlock = 3;
    static constexpr std::uint16_t kTopRow = 10;
    static constexpr std::uint32_t kBlock = 0x1c5c468;
    static constexpr std::uint32_t kLeagueAddress = 0x1a09d48;

    WorldBuilder b;
    CalendarTemplate calendar;

    PresaleLeague();
    Team& team(int club) { return b.teams[static_cast<std::size_t>(kFirst + club)]; }
    std::vector<std::uint8_t>& entries() { return b.blocks[1].second; }
};

// Price levels 1, 1.25, 1.5 and 0.5, every position factor 1, nine distance rows whose home
// crowd is `home_crowd` times the row's number, and flat values elsewhere.
PresaleTables presale_tables(std::int32_t home_crowd = 4'000);

// Presale entry i: a league match of `country` between clubs `home` and `away` on `day`, with
// `planned` at 24, `sold` tickets and the league's entry prices.
void put_presale_entry(std::vector<std::uint8_t>& b, std::size_t i, std::uint8_t country, std::int16_t home, std::int16_t away,
                       std::int16_t day, std::int16_t planned, std::int32_t sold = 0);

// Forges every block the gate income, the presale and the supercup read to a megabyte of the
// largest counts: 32,767 teams in the league, thirty planned league matches on day 55 in the
// presale block, stadiums of 0xFF, the supercup's and the cups' blocks of 0x7F (returned: the
// forged megabyte a cost is measured against) and a match day on every calendar day from 12.
std::vector<std::uint8_t> forge_presale_megabytes(PresaleLeague& f);

}  // namespace qz::testkit
