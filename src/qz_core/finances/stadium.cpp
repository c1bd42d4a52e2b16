/*
 * Reads and edits the 208-byte stadium records of a club and books the money spent on them.
 * load_stadium copies three records out of the club's world block, callers change the copies
 * through the Stadium accessors, and store_stadium writes them back together with the world's
 * stadium list. The setters for places, wear and works leave the stored capacity alone, so
 * recompute_capacity has to run after them and before the store. Purchases and repairs change a
 * record and its Team together. The last functions read cup fixtures and league counters straight
 * from world blocks and touch no stadium record.
 */
#include "qz_core/finances/stadium.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_core/finances/finances.hpp"
#include "qz_core/finances/tickets.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/rules_read.hpp"
#include "qz_core/world/team.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/text.hpp"

namespace qz {
namespace {

// Byte offsets of stand 0's value in the record. They must agree with the matching fields in
// QZ_STADIUM_FIELDS. Places are 16-bit, so stands lie two bytes apart (places_a of stand 3 is at
// 64 + 2 * 3 = 70); wear and works are single bytes.
constexpr std::int64_t kPlacesA = 64;
constexpr std::int64_t kPlacesB = 72;
constexpr std::int64_t kPlacesC = 80;
constexpr std::int64_t kWear = 88;
constexpr std::int64_t kWorks = 92;

// Indexed by feature number, in the same order as the prices in feature_cost; reordering one
// without the other would charge for the wrong feature.
constexpr std::array<std::uint16_t, kStadiumFeatures> kFeatureBits = {0x0800, 0x0080, 0x0400, 0x0040, 0x0200, 0x0100};
// Percent of a stand's places that count, indexed by wear_stage. The seven entries fit the stages
// 0 to 6, so the cap in wear_stage and this size must change together.
constexpr std::array<std::int32_t, 7> kWearFactors = {100, 100, 100, 100, 80, 50, 20};
// Shares the feature_bits field with the six features but is none of them, so has_feature cannot
// report it.
constexpr std::uint16_t kStatusBit = 0x0002;

// The current sheet's field for returned equipment.
constexpr int kEquipmentRefundField = 184;

// Range check for the per-stand accessors: an index outside 0..3 goes to fatal before it can serve
// as a byte offset or a shift count.
int stand(int s) {
    if (s < 0 || s >= kStands) fatal(fmt::format("Stadium: no stand {}", s));
    return s;
}

}  // namespace

namespace stadium {
void add_stadium_costs(Team& team, std::int64_t amount) {
    team.put(Team::works_total, finances::plus(team.get(Team::works_total, "stadium costs"), amount), "stadium costs");
}

// The sum is taken in unsigned 32-bit arithmetic, where overflow wraps instead of being undefined.
// Negative amounts work too: giving up level 4 for level 0 without buying features passes
// -3,000,000 and lowers the investment by that much.
void add_investment(Team& team, std::int64_t amount) {
    team.set_stadium_investment(static_cast<std::int32_t>(static_cast<std::uint32_t>(team.stadium_investment()) +
                                                          static_cast<std::uint32_t>(amount)));
}
}  // namespace stadium

std::string Stadium::name() const { return cp1252_cstring({bytes.data() + 2, 30}); }

void Stadium::set_name(std::string_view text) {
    // All 30 bytes are zeroed first so that a shorter name leaves no tail of the old one. With at
    // most 29 bytes copied, byte 31 stays zero and ends the string.
    std::fill(bytes.begin() + 2, bytes.begin() + 32, std::uint8_t{0});
    const auto encoded = encode_windows_1252(text);
    std::copy_n(encoded.begin(), std::min<std::size_t>(encoded.size(), 29), bytes.begin() + 2);
}

std::string Stadium::second_name() const { return cp1252_cstring({bytes.data() + 32, 24}); }

std::uint16_t Stadium::places_a(int s) const { return get_at<records::U16>(kPlacesA + 2 * stand(s), "places_a"); }
std::uint16_t Stadium::places_b(int s) const { return get_at<records::U16>(kPlacesB + 2 * stand(s), "places_b"); }
std::uint16_t Stadium::places_c(int s) const { return get_at<records::U16>(kPlacesC + 2 * stand(s), "places_c"); }
void Stadium::set_places_a(int s, std::uint16_t v) { put_at<records::U16>(kPlacesA + 2 * stand(s), v, "set_places_a"); }
void Stadium::set_places_b(int s, std::uint16_t v) { put_at<records::U16>(kPlacesB + 2 * stand(s), v, "set_places_b"); }
void Stadium::set_places_c(int s, std::uint16_t v) { put_at<records::U16>(kPlacesC + 2 * stand(s), v, "set_places_c"); }

std::array<std::uint16_t, 3> Stadium::stand_places(int s) const { return {places_b(s), places_c(s), places_a(s)}; }

// Each term is divided on its own and rounds down, after the multiplication so that little is
// lost. With b = 1,000, c = 1,300 and a = 300 the result is 1,000 + 2,000 + 1,000 = 4,000. This
// size serves the feature flags and the pictures; the stored capacity counts plain places instead.
std::int32_t Stadium::stand_capacity(int s) const {
    return places_b(s) + places_c(s) * 20 / 13 + places_a(s) * 10 / 3;
}

std::uint8_t Stadium::wear(int s) const { return get_at<records::U8>(kWear + stand(s), "wear"); }
void Stadium::set_wear(int s, std::uint8_t v) { put_at<records::U8>(kWear + stand(s), v, "set_wear"); }
std::uint8_t Stadium::works(int s) const { return get_at<records::U8>(kWorks + stand(s), "works"); }
void Stadium::set_works(int s, std::uint8_t v) { put_at<records::U8>(kWorks + stand(s), v, "set_works"); }

// Five points of wear make one stage, capped at 6: wear 22 is stage 4, and 30 or more is stage 6.
// Wear below 20 costs no capacity.
int Stadium::wear_stage(int s) const { return std::min(wear(s) / 5, 6); }

bool Stadium::works_running() const { return longest_works() != 0; }

std::uint8_t Stadium::longest_works() const {
    std::uint8_t most = 0;
    for (int s = 0; s < kStands; ++s) most = std::max(most, works(s));
    return most;
}

// Changes one bit of stand_flags and keeps the others. The field holds three groups of four bits,
// one bit per stand: roofs in 0 to 3, forms in 4 to 7, third flags in 8 to 11. Stand 2 therefore
// owns bits 2, 6 and 10.
void Stadium::set_flag_bit(int bit, bool on) {
    const auto mask = static_cast<std::uint16_t>(1u << bit);
    set_stand_flags(static_cast<std::uint16_t>(on ? stand_flags() | mask : stand_flags() & ~mask));
}

bool Stadium::roofed(int s) const { return (stand_flags() >> stand(s) & 1u) != 0; }
void Stadium::set_roofed(int s, bool on) { set_flag_bit(stand(s), on); }
bool Stadium::form(int s) const { return (stand_flags() >> (4 + stand(s)) & 1u) != 0; }
void Stadium::set_form(int s, bool on) { set_flag_bit(4 + stand(s), on); }
bool Stadium::third_flag(int s) const { return (stand_flags() >> (8 + stand(s)) & 1u) != 0; }
void Stadium::set_third_flag(int s, bool on) { set_flag_bit(8 + stand(s), on); }

bool Stadium::has_feature(int i) const {
    if (i < 0 || i >= kStadiumFeatures) fatal(fmt::format("Stadium: no feature {}", i));
    return (feature_bits() & kFeatureBits[static_cast<std::size_t>(i)]) != 0;
}

bool Stadium::placement_flag() const { return get(placement_flag_field, "placement_flag") != 0; }

void Stadium::set_placement(std::uint16_t x, std::uint16_t y, std::uint16_t flag) {
    put(placement_a, 2, "set_placement");
    put(placement_b, 3, "set_placement");
    put(placement_x, x, "set_placement");
    put(placement_y, y, "set_placement");
    put(placement_flag_field, flag, "set_placement");
}

void Stadium::recompute_capacity() {
    std::int32_t total = 0;
    for (int s = 0; s < kStands; ++s) {
        // A stand with works contributes nothing, whatever its wear.
        if (works(s) != 0) continue;
        const std::int32_t places = places_b(s) + places_c(s) + places_a(s);
        // Rounds down per stand, not on the total. A stand of 5,000 places with wear 22 is at
        // stage 4 and adds 5,000 * 80 / 100 = 4,000.
        total += places * kWearFactors[static_cast<std::size_t>(wear_stage(s))] / 100;
    }
    set_capacity(total);
}

// The first stand that fails a condition clears the bit and ends the check. When all four pass,
// the bit keeps the value it had; it is not set here.
void Stadium::update_feature_flags() {
    for (int s = 0; s < kStands; ++s) {
        const std::int32_t size = stand_capacity(s);
        if (size < 6'000 || size >= 18'000 || !roofed(s) || !form(s)) {
            set_feature_bits(static_cast<std::uint16_t>(feature_bits() & ~kStatusBit));
            return;
        }
    }
}

// Compares the wish with the record's present state, so it must run before the purchase is
// written. Features already owned cost nothing. A new level costs its full value times 1,000 and
// the old one returns its value times 500: going from level 1 to 3 adds 1,000,000 to the cost and
// refunds 2,500.
std::pair<std::int64_t, std::int64_t> Stadium::feature_cost(const std::array<bool, kStadiumFeatures>& wanted,
                                                            std::uint8_t level) const {
    std::int64_t c_places = 0;
    for (int s = 0; s < kStands; ++s) c_places += places_c(s);
    // Two of the prices grow with the stadium's c places, summed over all stands; with none of
    // them these features are free.
    const std::array<std::int64_t, kStadiumFeatures> prices = {2'000'000, 500'000, 100 * c_places,
                                                               500'000,   5 * c_places, 250'000};
    std::int64_t cost = 0;
    for (int i = 0; i < kStadiumFeatures; ++i) {
        if (wanted[static_cast<std::size_t>(i)] && !has_feature(i)) cost += prices[static_cast<std::size_t>(i)];
    }
    // Keeping the level neither charges nor refunds equipment.
    if (level == equipment_level()) return {cost, 0};
    return {cost + stadium::equipment_value(level) * 1'000, stadium::equipment_value(equipment_level()) * 500};
}

namespace stadium {

std::int64_t equipment_value(std::uint8_t level) {
    switch (level) {
    case 1: return 5;
    case 2: return 300;
    case 3: return 1'000;
    case 4: return 6'000;
    default: return 0;
    }
}

// Club 0 maps to the country's first team itself; with a first index of 40, club 3 gives 43. The
// sum is not checked against any table, so users of the index do their own bounds check.
std::optional<std::size_t> team_index(const World& world, std::uint8_t country, std::uint8_t club) {
    if (country >= kCountryCount) return std::nullopt;
    const std::int16_t first = world.countries.first_team(country);
    if (first < 0) return std::nullopt;
    return static_cast<std::size_t>(first) + club;
}

std::optional<std::array<Stadium, kStadiumRecords>> load_stadium(const World& world, std::uint8_t country,
                                                                 std::uint8_t club) {
    const auto n = team_index(world, country, club);
    if (!n) return std::nullopt;
    const std::vector<std::uint8_t>* block = world.block(group_block_name(kStadiumAddress, *n));
    if (block == nullptr || block->size() < kStadiumRecords * Stadium::kSize) return std::nullopt;
    std::array<Stadium, kStadiumRecords> records{};
    for (std::size_t r = 0; r < kStadiumRecords; ++r) {
        std::copy_n(block->begin() + static_cast<std::ptrdiff_t>(r * Stadium::kSize), Stadium::kSize,
                    records[r].bytes.begin());
    }
    return records;
}

// Records are written in order up to the first that does not fit: a block of 500 bytes takes
// records 0 and 1 (416 bytes) but not 2. A count above 3 is cut to 3, and 0 changes nothing.
void store_stadium(World& world, std::uint8_t country, std::uint8_t club,
                   const std::array<Stadium, kStadiumRecords>& records, std::size_t count) {
    const auto n = team_index(world, country, club);
    if (!n) return;
    std::vector<std::uint8_t>* block = world.block(group_block_name(kStadiumAddress, *n));
    if (block == nullptr) return;
    count = std::min(count, kStadiumRecords);
    for (std::size_t r = 0; r < count; ++r) {
        if (block->size() < (r + 1) * Stadium::kSize) break;
        std::copy(records[r].bytes.begin(), records[r].bytes.end(),
                  block->begin() + static_cast<std::ptrdiff_t>(r * Stadium::kSize));
    }
    // The list takes name and capacity as record 0 holds them; the capacity is not recomputed
    // here.
    if (count != 0 && *n < world.stadium_table.size()) {
        world.stadium_table[*n].name = records[0].name();
        world.stadium_table[*n].capacity = records[0].capacity();
    }
}

// Counts every place regardless of wear and works, so the total can exceed the record's stored
// capacity. The a places are not split by roof.
CapacitySummary capacity_summary(const Stadium& record) {
    CapacitySummary c;
    for (int s = 0; s < kStands; ++s) {
        (record.roofed(s) ? c.b_roofed : c.b_open) += record.places_b(s);
        (record.roofed(s) ? c.c_roofed : c.c_open) += record.places_c(s);
        c.a_all += record.places_a(s);
    }
    c.total = c.b_open + c.b_roofed + c.c_open + c.c_roofed + c.a_all;
    return c;
}

// Kinds from 2 up give one number for all stands, starting at 20. Below that the number is built
// as size class 0..4, plus 5 for the form, plus 10 for the roof, so it stays within 0..19 and the
// ranges do not meet. A roofed stand of size 5,000 with its form gives 1 + 10 + 5 = 16; an empty
// stand gives 255.
std::uint8_t stand_picture(const Stadium& record, int s) {
    if (record.kind() >= 2) return static_cast<std::uint8_t>(record.kind() + 18);
    const std::int32_t size = record.stand_capacity(s);
    if (size == 0) return 255;
    int picture = size <= 3'000 ? 0 : size <= 6'000 ? 1 : size <= 18'000 ? 2 : size <= 32'000 ? 3 : 4;
    if (record.roofed(s)) picture += 10;
    if (record.form(s)) picture += 5;
    return static_cast<std::uint8_t>(picture);
}

StadiumPictureState picture_state(const Stadium& record) {
    StadiumPictureState p;
    const std::uint16_t kind = record.kind();
    if (kind == 0) return p;
    // Position k in pictures and forms belongs to stand kOrder[k], not to stand k.
    constexpr std::array<int, 4> kOrder = {2, 3, 1, 0};
    for (std::size_t k = 0; k < kOrder.size(); ++k) p.pictures[k] = stand_picture(record, kOrder[k]);
    p.has_stadium = 1;
    if (kind == 1) {
        p.drawn = 1;
        p.placement_shown = record.placement_flag() ? 1 : 0;
        for (std::size_t k = 0; k < kOrder.size(); ++k) p.forms[k] = record.form(kOrder[k]) ? 1 : 0;
        return p;
    }
    // From kind 2 on, a single picture stands for the whole stadium, and works on any stand
    // suppress it: kind 3 gives whole_picture 21 and drawn 1 without works, 0 for both with them.
    // The forms are reported as set whatever the record says.
    const bool works = record.works_running();
    p.drawn = works ? 0 : 1;
    p.whole_picture = works ? 0 : static_cast<std::uint8_t>(kind + 18);
    p.placement_shown = 1;
    p.forms = {1, 1, 1, 1};
    return p;
}

void buy_feature(Team& team, Stadium& record, const std::array<bool, kStadiumFeatures>& wanted, std::uint8_t level) {
    // Must come before the record is changed: once the new bits and level are in place,
    // feature_cost would find nothing left to pay or refund.
    const auto [cost, refund] = record.feature_cost(wanted, level);
    finances::book(team, kEquipmentRefundField, refund);
    add_stadium_costs(team, cost);
    add_investment(team, cost - refund);
    std::uint16_t bits = record.feature_bits();
    for (int i = 0; i < kStadiumFeatures; ++i) {
        // Wanted features are only added; a false entry leaves an owned feature in place. The
        // level below is replaced outright, also by a lower one.
        if (wanted[static_cast<std::size_t>(i)]) bits = static_cast<std::uint16_t>(bits | kFeatureBits[static_cast<std::size_t>(i)]);
    }
    record.set_feature_bits(bits);
    record.set_equipment_level(level);
}

void settle_damage(Team& team, Stadium& record) {
    const std::uint8_t damage = record.damage();
    if (damage == 0) return;
    // The price goes by bands of five points, upper bound included: damage 10 costs 30,000, 11
    // costs 50,000, and anything above 20 costs 100,000. The money counts as stadium costs, not as
    // investment.
    const std::int64_t cost = damage <= 5 ? 20'000 : damage <= 10 ? 30'000 : damage <= 15 ? 50'000
                            : damage <= 20 ? 70'000 : 100'000;
    record.set_damage(0);
    add_stadium_costs(team, cost);
}

std::optional<std::array<std::uint8_t, 2>> club_competition_value(const World& world, const Team& first,
                                                                  const Team& second,
                                                                  std::span<const std::uint8_t> round_table,
                                                                  const CalendarTemplate& calendar) {
    constexpr std::uint32_t kSecondLegCupDay = 0xC0;
    constexpr std::uint32_t kRoundMask = 0x3F;
    if (first.country() >= calendar.first_row.size()) return std::nullopt;
    const std::size_t row = calendar.first_row[first.country()];
    // The day is the column in the country's calendar row. It is signed, so negative values are
    // rejected before the cast to an index.
    const std::int16_t day = first.get_at<records::I16>(560, "club_competition_value");
    if (row >= calendar.rows.size() || day < 0 || static_cast<std::size_t>(day) >= calendar.rows[row].size()) {
        return std::nullopt;
    }
    // The top byte of a calendar entry is the kind of day and the low six bits are the cup round:
    // 0xC0000005 is a second leg of round 5.
    const std::uint32_t entry = calendar.rows[row][static_cast<std::size_t>(day)];
    if (entry >> 24 != kSecondLegCupDay) return std::nullopt;
    const auto round = tickets::cup_round(world, first.country(), round_table, entry & kRoundMask);
    if (!round) return std::nullopt;
    const bool first_home = first.get_at<records::I16>(566, "club_competition_value") != 0;
    const Team& home = first_home ? first : second;
    const Team& away = first_home ? second : first;
    const block_read::Bytes b = round->block;
    for (const std::size_t at : round->fixtures) {
        // A fixture holds home country and club at +0 and +2, away country and club at +4 and +6,
        // and the two returned bytes at +8 and +9. Home and away must match in this order; the
        // same pair with sides swapped is passed over.
        if (b[at] == home.country() && block_read::u16(b, at + 2) == home.club_number() && b[at + 4] == away.country() &&
            block_read::u16(b, at + 6) == away.club_number()) {
            return std::array<std::uint8_t, 2>{b[at + 8], b[at + 9]};
        }
    }
    return std::nullopt;
}

namespace {
constexpr std::uint8_t kHighestCountedLevel = 5;
bool counted_level(const World& world, const Team& team) {
    return world.globals.is_active_country(team.country()) && team.league() <= kHighestCountedLevel;
}
// Null when the league has no block name or the world lacks that block, so callers test the
// pointer before reading. The block stays owned by the world.
const std::vector<std::uint8_t>* league_block_of(const World& world, const Team& team) {
    const auto name = league_blocks::league_block_name(world, team.country(), team.league());
    return name ? world.block(*name) : nullptr;
}
}  // namespace

std::uint16_t league_figure(const World& world, const Team& team) {
    constexpr std::uint16_t kUsualTeams = 18;
    const std::vector<std::uint8_t>* block = league_block_of(world, team);
    if (!counted_level(world, team) || block == nullptr) return kUsualTeams;
    // The 16-bit value at 48 covers bytes 48 and 49, hence the minimum of 50 bytes.
    return block->size() < 50 ? 0 : block_read::u16(*block, 48);
}

std::pair<std::uint16_t, std::uint16_t> league_figures(const World& world, const Team& team) {
    const std::vector<std::uint8_t>* block = league_block_of(world, team);
    if (block == nullptr) return {0, 0};
    const std::uint16_t played = block->size() < 52 ? 0 : block_read::u16(*block, 50);
    // Unlike the first value, which is read for any league with a block, this one also needs a
    // counted level. The two size checks are separate, so a block of 60 bytes still yields the
    // first value and 0 for the second.
    const std::uint16_t to_count = counted_level(world, team) && block->size() > 71 ? block_read::u16(*block, 70) : 0;
    return {played, to_count};
}

}  // namespace stadium
}  // namespace qz
