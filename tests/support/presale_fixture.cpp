/*
 * Sets up a small league of four teams for presale tests, with a calendar, rule tables and presale
 * entries of known values. The PresaleLeague constructor writes raw fields at fixed offsets into a
 * world builder and adds the league and presale blocks. The tables are independent of it, while
 * the entry writer fills one row of whatever buffer it is given. The forging function needs a
 * constructed league and overwrites it in place with megabyte blocks.
 */
#include "support/presale_fixture.hpp"

#include <algorithm>
#include <array>
#include <bit>

#include "qz_core/world/world.hpp"
#include "qz_files/le.hpp"

namespace qz::testkit {

PresaleLeague::PresaleLeague() {
    put_i16(b.countries, 952 + 2 * kCountry, kFirst);
    put_u8(b.countries, 1654 + kCountry, 1);
    put_u16(b.countries, 1186 + 2 * kCountry, kLeagueBlock);
    std::vector<std::uint8_t> league(1338 + 24 * 6);
    le::put_u16(league.data() + 48, 4);
    // Teams are numbered 0 to 3 inside the league and stand at kFirst + s in the builder's teams
    // and stadiums.
    for (std::uint8_t s = 0; s < 4; ++s) {
        le::put_u16(league.data() + 82 + 2 * s, s);
        Team& t = b.teams[static_cast<std::size_t>(kFirst) + s];
        put_u8(t, 269, kCountry);
        put_u8(t, 265, s);
        put_u8(t, 271, s);
        put_i16(t, 754, -1);
        put_u8(t, 258, 200);
        for (std::size_t k = 0; k < 4; ++k) put_i16(t, 1780 + 10 * k, std::array<std::int16_t, 4>{15, 20, 40, 150}[k]);
        b.stadiums[static_cast<std::size_t>(kFirst) + s] = stadium_bytes("", "", 60'000);
    }
    const std::vector<std::uint8_t> pairs = {0, 1, 2, 3, 2, 0, 3, 1, 0, 3, 1, 2};
    // Row v takes four numbers, two pairs, and rows lie 24 bytes apart: row 1 gets 2, 0, 3, 1 at
    // offset 1362. Over the three rows each two teams meet once.
    for (std::size_t v = 0; v < 3; ++v) std::copy_n(pairs.begin() + 4 * v, 4, league.begin() + 1338 + 24 * v);
    b.blocks.emplace_back(group_block_name(kLeagueAddress, kLeagueBlock), league);
    b.blocks.emplace_back(single_block_name(kBlock), std::vector<std::uint8_t>(1080));
    calendar.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays));
    calendar.first_row.assign(CalendarTemplate::kNations, 0);
    calendar.first_row[kCountry] = kTopRow;
    calendar.rows[kTopRow][50] = 1;
    calendar.rows[kTopRow][60] = 2;
    calendar.rows[kTopRow][80] = 3;
}

PresaleTables presale_tables(std::int32_t home_crowd) {
    PresaleTables t;
    // The factors are kept as the bit patterns of floats, hence the casts.
    t.price_level_factors = {std::bit_cast<std::uint32_t>(1.0F), std::bit_cast<std::uint32_t>(1.25F),
                             std::bit_cast<std::uint32_t>(1.5F), std::bit_cast<std::uint32_t>(0.5F)};
    t.position_factors.fill(std::bit_cast<std::uint32_t>(1.0F));
    // Both leading values grow with the row: a home_crowd of 1000 gives {1000, 300, 10, 20} first
    // and {9000, 2700, 10, 20} last.
    for (int k = 0; k < 9; ++k) t.distance_rows.push_back({home_crowd * (k + 1), 300 * (k + 1), 10, 20});
    t.days_factors = {60, 50, 40, 30, 20, 15, 10};
    t.attraction_values.assign(64, 100);
    t.standing_rows.assign(192, 0);
    t.league_values.assign(48, 40);
    t.country_values.assign(16, 0);
    t.country_flags.assign(128, 0);
    t.wide_flags.assign(128, 0);
    t.pair_table.assign(256, 0);
    return t;
}

void put_presale_entry(std::vector<std::uint8_t>& b, std::size_t i, std::uint8_t country, std::int16_t home, std::int16_t away,
                       std::int16_t day, std::int16_t planned, std::int32_t sold) {
    // Rows are 36 bytes apart and nothing is checked here, so the buffer must hold at least 36 *
    // (i + 1) bytes.
    std::uint8_t* p = b.data() + 36 * i;
    p[0] = p[4] = p[8] = country;
    le::put_u16(p + 2, static_cast<std::uint16_t>(home));
    le::put_u16(p + 6, static_cast<std::uint16_t>(away));
    le::put_u16(p + 12, static_cast<std::uint16_t>(day));
    le::put_u16(p + 14, 2);
    le::put_u32(p + 20, static_cast<std::uint32_t>(sold));
    le::put_u16(p + 24, static_cast<std::uint16_t>(planned));
    // The same four values the constructor gives each team, here packed two bytes apart instead of
    // ten.
    for (std::size_t k = 0; k < 4; ++k) le::put_u16(p + 26 + 2 * k, std::array<std::uint16_t, 4>{15, 20, 40, 150}[k]);
}

std::vector<std::uint8_t> forge_presale_megabytes(PresaleLeague& f) {
    constexpr std::size_t kMegabyte = 1 << 20;
    std::vector<std::uint8_t> league(kMegabyte, 0);
    // The largest signed 16-bit value, where the constructor writes 4.
    le::put_u16(league.data() + 48, 0x7FFF);
    // Found by position, not by name, so the order in which blocks are added matters.
    f.b.blocks[0].second = league;
    f.entries().assign(kMegabyte, 0);
    // The home number cycles through 0 to 3 while the away number stays 1, so entry 1 names the
    // same team twice.
    for (std::size_t i = 0; i < 30; ++i) put_presale_entry(f.entries(), i, PresaleLeague::kCountry, static_cast<std::int16_t>(i % 4), 1, 55, 1);
    for (std::size_t s = 0; s < 4; ++s) f.b.stadiums[static_cast<std::size_t>(PresaleLeague::kFirst) + s] = std::vector<std::uint8_t>(kMegabyte, 0xFF);
    put_u8(f.b.countries, 351 + PresaleLeague::kCountry, 1);
    put_u16(f.b.globals, 64, 5);
    std::vector<std::uint8_t> cup(kMegabyte, 0x7F);
    f.b.blocks.emplace_back(group_block_name(0x1ba5390, 1), cup);
    f.b.blocks.emplace_back(group_block_name(0x1ba5148, 1), cup);
    f.b.blocks.emplace_back(group_block_name(0x19f7fd0, 1), cup);
    f.b.blocks.emplace_back(single_block_name(0x8e7c88), cup);
    // Replaces the three days set by the constructor. Values run from 1 to 59: day 58 gets 59 and
    // day 59 starts again at 1.
    for (std::size_t d = 12; d < 364; ++d) f.calendar.rows[PresaleLeague::kTopRow][d] = static_cast<std::uint32_t>(d % 59 + 1);
    return cup;
}

}  // namespace qz::testkit
