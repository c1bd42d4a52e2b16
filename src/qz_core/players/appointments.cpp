/*
 * Reads and writes two count-prefixed row tables kept as raw byte blocks in the world, and mirrors
 * each planned row in a manager's planner. Readers decode rows into structs, and the yes-or-no
 * queries on meetings share one scan that stops at the first match. The two writers append behind
 * the last row, raise the count and then set the planner entry. A block is looked up by name
 * whenever it is needed, and a missing one gives an empty result or a refusal. Manager slots are
 * stored one higher, so a caller's slot is converted before it is compared.
 */
#include "qz_core/players/appointments.hpp"

#include <algorithm>

#include "qz_core/players/transfers.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_files/le.hpp"

namespace qz::appointments {
namespace {

namespace rd = block_read;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kHeader = 2;
// 64 bits wide because it is shifted to bit 40 of the planner entry.
constexpr std::uint64_t kEntryFlag = 1;

std::size_t count_of(rd::Bytes b) {
    // The writers take their append position from this too: a raw count of 0x8003 gives 0, so the
    // next row goes to index 0 and the count becomes 1.
    const std::uint16_t raw = rd::u16(b, 0);
    return (raw & 0x8000) ? 0 : raw;
}

// Row 3 of the meetings starts at byte 2 + 10 * 3 = 32, row 3 of the purchases at 2 + 8 * 3 = 26.
std::size_t meeting_at(std::size_t i) { return kHeader + kAppointmentRowSize * i; }
std::size_t purchase_at(std::size_t i) { return kHeader + kPurchaseRowSize * i; }

// The manager as the rows hold him: slot + 1, and 0 for a slot of 32767 or more.
std::uint16_t stored_manager(std::uint16_t m) { return m >= 0x7FFF ? 0 : static_cast<std::uint16_t>(m + 1); }

const Bytes* meetings_block(const World& w) { return w.block(single_block_name(kAppointmentsAddress)); }
Bytes* meetings_block(World& w) { return w.block(single_block_name(kAppointmentsAddress)); }
const Bytes* purchases_block(const World& w) { return w.block(single_block_name(kPlannedPurchasesAddress)); }
Bytes* purchases_block(World& w) { return w.block(single_block_name(kPlannedPurchasesAddress)); }

// The initialiser follows the struct's order, not the row's: the row holds manager at 0, day at 2,
// country at 4 and club at the odd offset 5. Bytes 7 to 9 are not read.
Appointment meeting_of(rd::Bytes b, std::size_t at) {
    return {rd::u8(b, at + 4), rd::u16(b, at + 5), rd::u16(b, at), rd::u16(b, at + 2)};
}

// The first appointment that passes the test.
template <class Test>
bool any_meeting(const World& world, Test&& test) {
    const Bytes* block = meetings_block(world);
    if (!block) return false;
    const std::size_t n = count_of(*block);
    for (std::size_t i = 0; i < n; ++i) {
        if (test(meeting_of(*block, meeting_at(i)))) return true;
    }
    return false;
}

bool this_week(const World& world, std::uint16_t day) {
    const int p = world.globals.period_start_day();
    return day >= p && day <= p + 6;
}

void enter_purchase(World& world, std::uint16_t m, std::int16_t day, std::uint16_t player) {
    if (m >= world.planners.size()) return;
    // Kind in bits 32 to 39, the flag in bit 40, the player in the low 16 bits.
    // add_planned_meeting tests the same kind byte to see whether a day is taken.
    world.planners[m].set_entry_head(day, std::uint64_t{kPurchaseKind} << 32 | kEntryFlag << 40 | player);
}

}  // namespace

std::vector<Appointment> planned_meetings(const World& world) {
    std::vector<Appointment> out;
    const Bytes* block = meetings_block(world);
    if (!block) return out;
    const std::size_t n = count_of(*block);
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(meeting_of(*block, meeting_at(i)));
    return out;
}

std::vector<PlannedPurchase> planned_purchases(const World& world) {
    std::vector<PlannedPurchase> out;
    const Bytes* block = purchases_block(world);
    if (!block) return out;
    const rd::Bytes b{*block};
    const std::size_t n = count_of(b);
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = purchase_at(i);
        out.push_back({rd::u16(b, at), rd::u16(b, at + 2), rd::u16(b, at + 4), rd::u16(b, at + 6)});
    }
    return out;
}

// The refusals all come before the first write, so false leaves block and planner as they were.
bool add_planned_meeting(World& world, std::uint16_t m, std::int16_t day, std::uint8_t country, std::uint16_t club) {
    if (m >= world.planners.size()) return false;
    Planner& planner = world.planners[m];
    if (((planner.entry_head(day) >> 32) & 0xFF) != 0) return false;
    Bytes* block = meetings_block(world);
    if (!block) return false;
    const std::size_t n = count_of(*block);
    if (n >= kMaxAppointments) return false;
    const std::uint16_t manager = stored_manager(m);
    // The planner and the block are separate stores, so the rows are searched as well. Days are
    // stored unsigned, hence the cast: -1 is compared as 65535.
    const auto same_day = [&](const Appointment& a) {
        return a.manager == manager && a.day == static_cast<std::uint16_t>(day);
    };
    if (any_meeting(world, same_day)) return false;
    const std::size_t at = meeting_at(n);
    if (!rd::fits(*block, at, kAppointmentRowSize)) return false;
    std::uint8_t* row = block->data() + at;
    // Clears bytes 7 to 9 too, which the writes below do not touch.
    std::fill_n(row, kAppointmentRowSize, std::uint8_t{0});
    le::put_u16(row, manager);
    le::put_u16(row + 2, static_cast<std::uint16_t>(day));
    row[4] = country;
    le::put_u16(row + 5, club);
    le::put_u16(block->data(), static_cast<std::uint16_t>(n + 1));
    // The low 32 bits hold club above country: club 18 in country 14 gives 0x0012000E.
    planner.set_entry_head(day, std::uint64_t{kAppointmentKind} << 32 | kEntryFlag << 40 | std::uint64_t{club} << 16 | country);
    return true;
}

bool has_planned_meeting(const World& world, std::uint16_t m, std::uint8_t country, std::int16_t club) {
    const std::uint16_t manager = stored_manager(m);
    return any_meeting(world, [&](const Appointment& a) {
        return a.manager == manager && a.country == country && a.club == static_cast<std::uint16_t>(club);
    });
}

bool has_meeting_this_week(const World& world, std::uint16_t m) {
    const std::uint16_t manager = stored_manager(m);
    return any_meeting(world, [&](const Appointment& a) { return a.manager == manager && this_week(world, a.day); });
}

bool has_club_meeting_this_week(const World& world, std::uint8_t country, std::int16_t club) {
    return any_meeting(world, [&](const Appointment& a) {
        return a.country == country && a.club == static_cast<std::uint16_t>(club) && this_week(world, a.day);
    });
}

bool plan_player_entry(World& world, std::uint16_t m, std::uint16_t player, std::uint16_t country,
                       std::uint16_t club, std::int16_t day) {
    Bytes* block = purchases_block(world);
    if (!block) return false;
    const std::size_t n = count_of(*block);
    // Tested before the search, so at 30 rows a player who is already planned is refused as well.
    if (n >= kMaxPlannedPurchases) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = purchase_at(i);
        // The count may promise more rows than the block holds. Past the end the id would read as
        // 0 and match player 0, and the write would leave the buffer. After the break the append
        // fails its own room check.
        if (!rd::fits(*block, at, kPurchaseRowSize)) break;
        if (rd::u16(*block, at + 2) != player) continue;
        // A planned player keeps the country and club of his row; just the day changes.
        le::put_u16(block->data() + at, static_cast<std::uint16_t>(day));
        enter_purchase(world, m, day, player);
        return true;
    }
    const std::size_t at = purchase_at(n);
    if (!rd::fits(*block, at, kPurchaseRowSize)) return false;
    std::uint8_t* row = block->data() + at;
    le::put_u16(row, static_cast<std::uint16_t>(day));
    le::put_u16(row + 2, player);
    le::put_u16(row + 4, country);
    le::put_u16(row + 6, club);
    le::put_u16(block->data(), static_cast<std::uint16_t>(n + 1));
    enter_purchase(world, m, day, player);
    return true;
}

bool player_free_for_offer(const World& world, std::int16_t player) {
    return !transfers::player_pending(world, player) && !transfers::player_has_offer(world, player);
}

}  // namespace qz::appointments
