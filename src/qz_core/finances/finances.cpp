#include "qz_core/finances/finances.hpp"

#include <array>
#include <initializer_list>

namespace qz::finances {

namespace {

constexpr std::string_view kAccessor = "finances";

// An i32 field of the current sheet (offsets relative to the sheet).
std::int32_t sheet_i32(const Team& t, int offset) {
    return t.get_at<records::I32>(Team::current_sheet.offset + offset, kAccessor);
}
std::int64_t sheet_i64(const Team& t, int offset) {
    return t.get_at<std::int64_t>(Team::current_sheet.offset + offset, kAccessor);
}

// A statement row: its fields summed as a 32-bit value that wraps like the classic sum, then
// taken as signed or unsigned. A negative offset subtracts the field at its size.
std::int64_t row(const Team& t, std::initializer_list<int> offsets, bool is_unsigned = false) {
    std::uint32_t sum = 0;
    for (int o : offsets) {
        const auto v = static_cast<std::uint32_t>(sheet_i32(t, o < 0 ? -o : o));
        sum = o < 0 ? sum - v : sum + v;
    }
    return is_unsigned ? static_cast<std::int64_t>(sum)
                       : static_cast<std::int64_t>(static_cast<std::int32_t>(sum));
}

// Rows the season's result adds and subtracts.
std::int64_t income(const Team& t) {
    return row(t, {8, 12, 16, 20}) + row(t, {24, 28}) + row(t, {32, 36, 40}) +
           row(t, {204, 208, 212}, true) + row(t, {228}, true) + row(t, {184}, true) +
           row(t, {112}) + row(t, {156, 44, 164, 236, 112});
}

std::int64_t expenses(const Team& t) {
    // The stadium and grounds costs are 64-bit fields and are added as such.
    const std::int64_t building = static_cast<std::int64_t>(
        static_cast<std::uint64_t>(sheet_i64(t, 176)) + static_cast<std::uint64_t>(sheet_i64(t, 192)) +
        static_cast<std::uint64_t>(static_cast<std::int64_t>(sheet_i32(t, 200))));
    return static_cast<std::int64_t>(
        static_cast<std::uint64_t>(row(t, {224}, true)) + static_cast<std::uint64_t>(building) +
        static_cast<std::uint64_t>(row(t, {88})) +
        static_cast<std::uint64_t>(row(t, {92, 96, -100, 104, 108, 136})) +
        static_cast<std::uint64_t>(row(t, {116, 120, 124, 128, 132})) +
        static_cast<std::uint64_t>(row(t, {144, 152, 160, 232, 140})));
}

std::uint8_t slot_byte(const Team& t, std::int64_t base, int k, int at) {
    return t.get_at<records::U8>(base + static_cast<std::int64_t>(kSlotSize) * k + at, kAccessor);
}

}  // namespace

std::int64_t service_cost(const Team& team) {
    constexpr std::array<std::int64_t, 4> kA{0, 20'000, 200'000, 1'000'000};
    constexpr std::array<std::int64_t, 4> kB{0, 200'000, 1'000'000, 3'000'000};
    const std::uint8_t a = team.get(Team::service_level_a, kAccessor);
    const std::uint8_t b = team.get(Team::service_level_b, kAccessor);
    return (a < kA.size() ? kA[a] : 0) + (b < kB.size() ? kB[b] : 0);
}

// Sums of money fields from a savegame may be anything: they wrap in 64 bits rather than
// overflow.
std::int64_t season_result(const Team& team, std::int64_t transfer_amount) {
    const std::uint64_t r = static_cast<std::uint64_t>(transfer_amount) +
                            static_cast<std::uint64_t>(income(team)) -
                            static_cast<std::uint64_t>(expenses(team)) -
                            static_cast<std::uint64_t>(service_cost(team));
    return static_cast<std::int64_t>(r);
}

std::int64_t deposits_total(const Team& team) {
    std::uint64_t sum = 0;
    for (int k = 0; k < kDepositSlots; ++k) {
        if ((slot_byte(team, Team::deposit_slots.offset, k, 15) & 1) == 0) continue;
        sum += static_cast<std::uint64_t>(team.get_at<std::int64_t>(
            Team::deposit_slots.offset + static_cast<std::int64_t>(kSlotSize) * k, kAccessor));
    }
    return static_cast<std::int64_t>(sum);
}

std::int64_t loans_total(const Team& team, const IndexValues& index_values) {
    std::uint64_t sum = 0;
    for (int k = 0; k < kLoanSlots; ++k) {
        const std::int64_t at = Team::loan_slots.offset + static_cast<std::int64_t>(kSlotSize) * k;
        if ((slot_byte(team, Team::loan_slots.offset, k, 19) & 1) == 0) continue;
        const std::int16_t base = team.get_at<records::I16>(at + 16, kAccessor);
        if (base == 0) continue;
        const std::uint8_t rate_class = slot_byte(team, Team::loan_slots.offset, k, 18);
        const std::int64_t index = rate_class < index_values.size() ? index_values[rate_class] : 0;
        const std::int64_t amount = team.get_at<std::int64_t>(at + 8, kAccessor);
        // index x amount in 128 bits: a damaged amount must not overflow the product.
        const __int128 value = static_cast<__int128>(index) * amount / base;
        sum += static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    }
    return static_cast<std::int64_t>(sum);
}

std::int64_t assets(const Team& team, const IndexValues& index_values) {
    const std::int64_t transfer = team.get(Team::current_figure, kAccessor);
    const std::uint64_t sum = static_cast<std::uint64_t>(team.get(Team::cash, kAccessor)) +
                              static_cast<std::uint64_t>(team.get(Team::share_proceeds, kAccessor)) +
                              static_cast<std::uint64_t>(season_result(team, transfer)) +
                              static_cast<std::uint64_t>(loans_total(team, index_values)) -
                              static_cast<std::uint64_t>(deposits_total(team));
    return static_cast<std::int64_t>(sum);
}

}  // namespace qz::finances
