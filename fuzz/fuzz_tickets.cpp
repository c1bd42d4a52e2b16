// The gate income, the ticket presale and the supercup over damaged save blocks and rule tables.
//
// Input: eight length bytes (stadium, presale, league, national cup, two-legged cup, Europe
// state, teams block, calendar cell count), four bytes of arguments (attendance, matchday, day,
// club), then patches of four bytes (a 24-bit offset into the area below and the byte to put
// there). The area holds, one after the other, the two clubs' Team records, their stadium, the
// presale block, the league block, the two cup blocks, the Europe state, the teams block, the
// presale tables and the ticket tables; each block is cut to its length before the operations run.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_core/finances/presale.hpp"
#include "qz_core/finances/stadium.hpp"
#include "qz_core/finances/supercup.hpp"
#include "qz_core/finances/tickets.hpp"
#include "qz_files/le.hpp"
#include "support/world_builder.hpp"

namespace fuzz_tickets {

namespace {

constexpr std::uint8_t kCountry = 1;

// Parts of the patch area, in order.
enum Part : std::size_t { kHome, kAway, kStadium, kPresale, kLeague, kCup, kTwoLegged, kEurope, kTeams, kPresaleRules, kTicketRules, kParts };
constexpr std::array<std::size_t, kParts> kSizes = {2416, 2416, 700, 1100, 2800, 12 + 14 * 70, 100, 3300, 60, 1400, 1300};

std::string name_of(std::size_t part) {
    switch (part) {
    case kStadium: return qz::group_block_name(qz::kStadiumAddress, 0);
    case kPresale: return qz::single_block_name(qz::presale::kBlockAddress);
    case kLeague: return qz::group_block_name(0x1a09d48, 0);
    case kCup: return qz::group_block_name(0x1ba5390, 0);
    case kTwoLegged: return qz::group_block_name(0x1ba5148, 0);
    case kEurope: return qz::single_block_name(0x8e7c88);
    case kTeams: return qz::group_block_name(0x19f7fd0, 0);
    default: return {};
    }
}

qz::World make_world() {
    qz::testkit::WorldBuilder b;
    qz::testkit::put_i16(b.countries, 952 + 2 * kCountry, 0);
    qz::testkit::put_u8(b.countries, 1654 + kCountry, 1);
    qz::testkit::put_u8(b.countries, 468, 2);  // country 0 plays a single-tie supercup
    qz::testkit::put_u16(b.globals, 64, 3);
    for (std::size_t part = kStadium; part <= kTeams; ++part) {
        if (part == kStadium) continue;  // the builder's own stadium block 0
        b.blocks.emplace_back(name_of(part), std::vector<std::uint8_t>{});
    }
    return b.world();
}

std::array<std::size_t, kParts> offsets() {
    std::array<std::size_t, kParts> at{};
    for (std::size_t p = 1; p < kParts; ++p) at[p] = at[p - 1] + kSizes[p - 1];
    return at;
}

// A sane starting point for the patches: two clubs of a league of four that meet on day 50.
std::vector<std::uint8_t> base_area() {
    const auto at = offsets();
    std::vector<std::uint8_t> area(at[kParts - 1] + kSizes[kParts - 1]);
    for (std::size_t club = 0; club < 2; ++club) {
        std::uint8_t* t = area.data() + at[club];
        t[269] = kCountry;
        t[265] = static_cast<std::uint8_t>(club);
        t[271] = static_cast<std::uint8_t>(club);
        qz::le::put_u16(t + 1780, 15);
        qz::le::put_u16(t + 1790, 20);
        qz::le::put_u16(t + 1800, 40);
        qz::le::put_u16(t + 1810, 150);
        qz::le::put_u16(t + 754, 0xFFFF);
    }
    qz::le::put_u32(area.data() + at[kStadium] + 60, 30'000);
    qz::le::put_u16(area.data() + at[kStadium] + 72, 20'000);
    qz::le::put_u16(area.data() + at[kLeague] + 48, 4);
    for (std::uint8_t s = 0; s < 4; ++s) area[at[kLeague] + 82 + 2 * s] = s;
    area[at[kLeague] + 1339] = 1;
    qz::le::put_u16(area.data() + at[kCup] + 4, 1);
    qz::le::put_u16(area.data() + at[kTicketRules] + 128 + 96, 2);
    for (std::size_t k = 0; k < 4; ++k) {
        qz::le::put_u32(area.data() + at[kPresaleRules] + 4 * k, std::bit_cast<std::uint32_t>(1.0F));
    }
    return area;
}

qz::PresaleTables presale_tables(const std::uint8_t* p) {
    qz::PresaleTables t;
    const auto u32 = [&p] { const auto v = qz::le::u32(p); p += 4; return v; };
    const auto u16 = [&p] { const auto v = qz::le::u16(p); p += 2; return v; };
    for (auto& v : t.price_level_factors) v = u32();
    for (auto& v : t.position_factors) v = u32();
    // Lists as short or as long as the area says, as a damaged table could be.
    const auto list_length = [&p](std::size_t full) { return std::size_t{*p++} % (full + 2); };
    t.distance_rows.resize(list_length(9));
    for (auto& row : t.distance_rows) {
        for (auto& v : row) v = static_cast<std::int32_t>(u32());
    }
    t.days_factors.resize(list_length(7));
    for (auto& v : t.days_factors) v = u16();
    t.attraction_values.resize(list_length(64));
    for (auto& v : t.attraction_values) v = u16();
    const std::size_t standing = list_length(192);
    t.standing_rows.assign(p, p + standing);
    p += 194;
    t.league_values.resize(list_length(48));
    for (auto& v : t.league_values) v = u16();
    t.country_values.resize(list_length(16));
    for (auto& v : t.country_values) v = u16();
    t.country_flags.assign(p, p + 128);
    t.wide_flags.assign(p + 128, p + 256);
    t.pair_table.assign(p + 256, p + 256 + std::size_t{p[0]});
    return t;
}

qz::TicketTables ticket_tables(const std::uint8_t* p) {
    qz::TicketTables t;
    t.cup_rounds.assign(p, p + (p[1023] % 2 == 0 ? 1024 : p[1022] * 4));
    for (std::size_t k = 0; k < 128; ++k) t.country_kind_flags.push_back(qz::le::u16(p + 1024 + 2 * k));
    // Price level factors, some missing as a damaged table could be.
    for (std::size_t k = 0; k < p[1296] % 5; ++k) t.price_level_words.push_back(qz::le::u32(p + 1280 + 4 * k));
    return t;
}

volatile std::int64_t sink;
void use(std::int64_t v) { sink = sink + v; }

}  // namespace

QZ_FUZZ_TARGET(tickets)(const std::uint8_t* data, std::size_t size) {
    using namespace qz;
    static const std::array<std::size_t, kParts> at = offsets();
    static const std::vector<std::uint8_t> base = base_area();
    static World world = make_world();
    static std::vector<std::uint8_t> area = base;
    static CalendarTemplate calendar = [] {
        CalendarTemplate c;
        c.rows.assign(CalendarTemplate::kRows, std::vector<std::uint32_t>(CalendarTemplate::kDays));
        c.first_row.assign(CalendarTemplate::kNations, 3);
        c.rows[3][50] = 1;
        c.rows[3][60] = 0x40000006;  // the cup final
        c.rows[0][70] = 0x50000000;  // a European match day
        return c;
    }();
    if (size < 12) return 0;

    std::vector<std::size_t> patched;
    for (std::size_t i = 12; i + 4 <= size; i += 4) {
        const std::size_t offset = (data[i] | (std::size_t{data[i + 1]} << 8) | (std::size_t{data[i + 2]} << 16)) % area.size();
        area[offset] = data[i + 3];
        patched.push_back(offset);
    }

    // Blocks cut to their lengths (a length byte of 255 leaves the block out of reach: empty).
    for (std::size_t part = kStadium; part <= kTeams; ++part) {
        const std::size_t length = std::min<std::size_t>(kSizes[part], std::size_t{data[part - kStadium]} * kSizes[part] / 254);
        world.block(name_of(part))->assign(area.begin() + static_cast<std::ptrdiff_t>(at[part]),
                                           area.begin() + static_cast<std::ptrdiff_t>(at[part] + length));
    }
    for (std::size_t club = 0; club < 2; ++club) {
        std::copy_n(area.begin() + static_cast<std::ptrdiff_t>(at[club]), Team::kSize, world.teams[club].bytes.begin());
    }
    // Calendar cells of the league row: a few more matchdays, some out of range.
    for (std::size_t d = 0; d < data[7] % 16; ++d) calendar.rows[3][(d * 37 + data[8]) % 364] = data[9 + d % 3];

    const PresaleTables rules = presale_tables(area.data() + at[kPresaleRules]);
    const TicketTables tickets_rules = ticket_tables(area.data() + at[kTicketRules]);
    const auto attendance = static_cast<std::int32_t>(le::u16(data + 8)) * (data[10] % 8 + 1) - 1'000;
    const std::int32_t matchday = static_cast<std::int8_t>(data[9]);
    const std::uint64_t day = data[10] % 100 + 20;
    const std::uint16_t club = data[11] % 3;

    const auto income = tickets::match_income(world, world.teams[0], attendance, matchday);
    use(income.income + income.gross);
    use(tickets::league_gate_sum(world, tickets_rules, world.teams[0], 1'000, attendance, matchday));
    const auto estimate = tickets::season_gate_estimate(world, world.teams[0], tickets_rules, calendar);
    use(std::int64_t{estimate[0]} + estimate[1] + estimate[2]);
    use(tickets::next_cup_tie(world, world.teams[0], tickets_rules.cup_rounds, calendar, static_cast<std::int32_t>(day) - 40).size());
    use(tickets::cup_fixture(world, tickets_rules.cup_rounds, world.teams[1], calendar, data[11] % 40, 60).has_value());
    use(stadium::club_competition_value(world, world.teams[0], world.teams[1], tickets_rules.cup_rounds, calendar).has_value());
    use(stadium::league_figure(world, world.teams[0]));
    use(stadium::league_figures(world, world.teams[1]).second);
    GameRng rng = GameRng::from_seed(data[11]);
    presale::plan_club_presale(world, calendar, kCountry, club, day, rng, rules);
    presale::daily_presale(world, day + 1, rng, rules);
    use(presale::has_entry(world, kCountry, 0, 50, 0));
    use(presale::entry_for_match(world, kCountry, 0, kCountry, 1, 50).has_value());
    supercup::arrange(world, kCountry, rng);
    supercup::arrange(world, 0, rng);
    const auto final = supercup::cup_finalists(world, kCountry, tickets_rules.cup_rounds);
    use(final.winner + final.loser);
    use(supercup::cup_winner(world, kCountry, tickets_rules).winner);

    for (std::size_t offset : patched) area[offset] = base[offset];
    for (std::size_t d = 0; d < CalendarTemplate::kDays; ++d) calendar.rows[3][d] = d == 50 ? 1 : d == 60 ? 0x40000006 : 0;
    const std::vector<std::uint8_t>* presale = world.block(name_of(kPresale));
    if (presale->size() > kSizes[kPresale]) std::abort();
    return 0;
}

}  // namespace fuzz_tickets
