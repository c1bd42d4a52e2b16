/*
 * Reads and changes one club's record directly in its bytes, so a value written by one method is
 * what the next one reads. The generic accessors take classic offsets and shift them, while the
 * named fields and the constants further down are stored offsets already. The squad, the line-up
 * with its bench, the club value, the transfer sums and the licence figures are separate ranges of
 * the record, and changing one does not update another. A step that grows the squad asks
 * `can_take_player` before it calls `set_squad`.
 */
#include "qz_core/world/team.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "qz_core/world/world.hpp"

namespace qz {
namespace {
// The classic object's 32 leading bytes are not stored.
constexpr int kTeamClassicBase = 32;
constexpr std::size_t kNameMax = 124;
}  // namespace

// Classic offset 594 reads stored byte 562. Offset 32 is the lowest that names a stored byte, as
// anything smaller turns negative here.
std::uint8_t Team::byte_at(int classic) const {
    return get_at<records::U8>(classic - kTeamClassicBase, "byte_at");
}
std::uint16_t Team::word_at(int classic) const {
    return get_at<records::U16>(classic - kTeamClassicBase, "word_at");
}
std::uint32_t Team::dword_at(int classic) const {
    return get_at<records::U32>(classic - kTeamClassicBase, "dword_at");
}
void Team::set_byte_at(int classic, std::uint8_t value) {
    put_at<records::U8>(classic - kTeamClassicBase, value, "set_byte_at");
}
void Team::set_dword_at(int classic, std::uint32_t value) {
    put_at<records::U32>(classic - kTeamClassicBase, value, "set_dword_at");
}
records::I16s<10> Team::ten_words_at(int classic) const {
    return get_at<records::I16s<10>>(classic - kTeamClassicBase, "ten_words_at");
}
void Team::set_ten_words_at(int classic, const records::I16s<10>& values) {
    put_at<records::I16s<10>>(classic - kTeamClassicBase, values, "set_ten_words_at");
}

std::string Team::name() const { return records::text(bytes, 0, kNameMax, kName, "name"); }

std::string Team::merchandise_name() const {
    return records::text(bytes, 20, kNameMax, kName, "merchandise_name");
}

std::vector<std::uint16_t> Team::squad() const {
    // The stored count is a u16 and may exceed the 50 places; without the cap the range built
    // below would run past the id array.
    const int n = std::min<int>(get(squad_count, "squad"), kSquadPlaces);
    const auto ids = get(squad_ids, "squad");
    return std::vector<std::uint16_t>(ids.begin(), ids.begin() + n);
}

void Team::set_squad(std::span<const std::uint16_t> ids) {
    const std::size_t n = std::min<std::size_t>(ids.size(), kSquadPlaces);
    for (std::size_t i = 0; i < n; ++i) {
        // The id at index 47 lands at 466 + 94 = 560, the first byte of the next-match fields.
        put_at<records::U16>(squad_ids.offset + 2 * static_cast<std::int64_t>(i), ids[i],
                             "set_squad");
    }
    put(squad_count, static_cast<std::uint16_t>(n), "set_squad");
}

bool Team::managed_by_human() const { return manager_slot() >= 256; }

std::optional<std::uint8_t> Team::human_manager() const {
    if (!managed_by_human()) return std::nullopt;
    // A word of 0x0201 (513) gives human 2. Words below 256 have returned already, so the result
    // is never 0.
    return static_cast<std::uint8_t>(manager_slot() >> 8);
}

bool Team::can_take_player() const {
    const int n = get(squad_count, "can_take_player");
    // From 49 ids on, byte 562 holds the 49th id, not the next match.
    const bool match_planned = n < 49 && next_opponent_country() != 0;
    // With 47 ids a planned match refuses the next player, while without one places remain up to
    // 50.
    return n < (match_planned ? kSquadPlacesWhileMatchPlanned : kSquadPlaces);
}

namespace {
// One change of the club value at 2362: a 16-bit saturating sum, then kept in -200..200.
std::int16_t moved_club_value(std::int16_t v, int delta) {
    const int sum = std::clamp<int>(int{v} + delta, std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max());
    // A stored value outside the range is pulled in by its first change: 500 moved by -2 gives
    // 200, not 498.
    return static_cast<std::int16_t>(std::clamp(sum, -200, 200));
}
}  // namespace

// At most one branch of the chain applies, on top of the separate +2 before it. The last branch
// tests the sum after that +2: with 5 in `points_a` and 3 in `points_b`, the +2 makes the sum 10
// and nothing more is added; without it the sum is 8 and the value rises to 13.
void Team::arrival_adjustment(const Player& player, std::int32_t age) {
    const std::uint32_t traits = player.trait_flags();
    const std::uint32_t t1 = traits & 0xFFFF;
    const std::uint32_t t2 = traits >> 16;
    std::int16_t v = get(points_b, "arrival_adjustment");
    if (t2 & 1) v = moved_club_value(v, 2);
    if ((t1 & 1) || (age < 23 && player.category() > 7)) {
        v = moved_club_value(v, 2);
    } else if ((t2 & 0x260) || (t1 & 0x804)) {
        v = moved_club_value(v, -2);
    } else if (int{get(points_a, "arrival_adjustment")} + v <= 9) {
        v = moved_club_value(v, 10);
    }
    put(points_b, v, "arrival_adjustment");
}

void Team::departure_adjustment(const Player& player, std::int32_t age) {
    const std::uint32_t traits = player.trait_flags();
    const std::uint32_t t1 = traits & 0xFFFF;
    const std::uint32_t t2 = traits >> 16;
    std::int16_t v = get(points_b, "departure_adjustment");
    // The order matters near the limit: 198 goes to 200 and then 190, whereas taking the 10 off
    // first would end at 193.
    if ((t1 & 4) || (t2 & 0x60)) v = moved_club_value(v, 5);
    // The 10 comes off once, however many of these conditions hold.
    if ((t1 & 1) || (t2 & 1) || (age <= 22 && player.category() > 7)) v = moved_club_value(v, -10);
    put(points_b, v, "departure_adjustment");
}

bool Team::can_release(const World& world, const Player& player, int club_class) {
    const int clause = player.get_at<records::U16>(318, "can_release") & 3;
    const int end_year = player.contract_word() & 0x0FFF;
    // An end year two above the season year passes, one above does not. Clause 2 passes for club
    // class 1 but not for class 2.
    return (clause == 0 || clause > club_class) && end_year - int{world.globals.season_year()} > 1;
}

namespace {
constexpr std::int64_t kTransfersReceived = 1736;
constexpr std::int64_t kTransfersPaid = 1744;
// Eleven u16 ids from 296 end exactly at 318, where the bench starts, so the two lists can be
// rewritten independently.
constexpr std::int64_t kLineup = 296;
constexpr std::int64_t kBench = 318;

// Added as unsigned because signed overflow is undefined in C++. A negative fee is sign-extended
// first and so lowers the total.
std::int64_t wrapping_add(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
}  // namespace

std::int64_t Team::transfers_received() const { return get_at<std::int64_t>(kTransfersReceived, "transfers_received"); }
std::int64_t Team::transfers_paid() const { return get_at<std::int64_t>(kTransfersPaid, "transfers_paid"); }
void Team::add_transfers_received(std::int32_t fee) {
    put_at<std::int64_t>(kTransfersReceived, wrapping_add(transfers_received(), fee), "add_transfers_received");
}
void Team::add_transfers_paid(std::int32_t fee) {
    put_at<std::int64_t>(kTransfersPaid, wrapping_add(transfers_paid(), fee), "add_transfers_paid");
}
// Unlike the 64-bit transfer totals this figure wraps at 32 bits: 2147483647 plus 1 becomes
// -2147483648.
void Team::add_to_current_figure(std::int32_t amount) {
    const auto now = static_cast<std::uint32_t>(get(current_figure, "add_to_current_figure"));
    put(current_figure, static_cast<std::int32_t>(now + static_cast<std::uint32_t>(amount)), "add_to_current_figure");
}

records::U16s<11> Team::lineup_ids() const { return get_at<records::U16s<11>>(kLineup, "lineup_ids"); }

// The other ids keep their places, since a cleared place stays as a 0 and nobody moves up. The
// squad list is left alone.
void Team::clear_from_lineup(std::uint16_t player) {
    auto lineup = lineup_ids();
    std::replace(lineup.begin(), lineup.end(), player, std::uint16_t{0});
    put_at<records::U16s<11>>(kLineup, lineup, "clear_from_lineup");
    auto bench = get_at<records::U16s<7>>(kBench, "clear_from_lineup");
    std::replace(bench.begin(), bench.end(), player, std::uint16_t{0});
    put_at<records::U16s<7>>(kBench, bench, "clear_from_lineup");
}

bool Team::licence_granted() const { return (get(licence_byte, "licence_granted") & 0x80) != 0; }

bool Team::licence_home_check() const {
    const int level = league();
    return country() == kLicenceCountry && level >= 2 && level <= 5;
}

std::int64_t Team::licence_money_2096() const {
    return std::int64_t{get(licence_money_millions, "licence_money_2096")} * 1'000'000;
}
std::int64_t Team::licence_count_2097() const {
    return std::int64_t{get(licence_count_thousands, "licence_count_2097")} * 1000;
}
// Widened before multiplying: 65535 units make 6,553,500,000, more than 32 bits hold.
std::int64_t Team::licence_money_2098() const {
    return std::int64_t{get(licence_money_units, "licence_money_2098")} * 100'000;
}
std::int64_t Team::licence_value_2100() const {
    return std::int64_t{get(licence_value_units, "licence_value_2100")} * 100'000;
}

int Team::points_sum() const {
    const auto sum = static_cast<std::int16_t>(
        static_cast<std::uint16_t>(static_cast<std::uint16_t>(get(points_a, "points_sum")) +
                                   static_cast<std::uint16_t>(get(points_b, "points_sum"))));
    // A sum of 250 is cut to 200, but 20000 + 20000 wraps to -25536 and so gives 0.
    return std::clamp<int>(sum, 0, 200);
}

// Static, so it can be asked when there is no club. The byte is returned as stored, with no range
// applied.
std::uint8_t Team::statistics_start_byte(const Team* club) {
    if (club == nullptr) return 2;
    return club->get_at<records::U8>(2105, "statistics_start_byte");
}

}  // namespace qz
