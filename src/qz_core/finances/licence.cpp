// The licence checks of the Team record: they read the club's assets as the finances count them.
#include <algorithm>
#include <array>
#include <cstdint>

#include "qz_core/finances/finances.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/team.hpp"
#include "qz_core/world/world.hpp"

namespace qz {

std::int64_t Team::licence_assets(const World& world) const {
    const std::int64_t assets = finances::assets(*this, world.globals.finance_figures());
    if (country() != kLicenceCountry) return assets;
    static constexpr std::array<std::int64_t, 3> kLimits{12'000'000, 6'000'000, 3'000'000};
    const std::int64_t limit = kLimits[std::min<std::size_t>(league(), 2)];
    if (assets > -limit) return assets;
    // Deep in debt: the club's pending deals count too, what it receives as first party and
    // what it pays as the second party of a deal not yet settled.
    std::uint64_t sum = static_cast<std::uint64_t>(assets);
    const int club = club_number();
    for (const lookups::FinanceEntry& e : lookups::finance_entries(world)) {
        const bool first = e.first_country == kLicenceCountry &&
                           static_cast<std::uint16_t>(e.first_club) == club;
        const bool second = e.second_country == kLicenceCountry &&
                            static_cast<std::uint16_t>(e.second_club) == club &&
                            !e.flag;
        if (first || second) sum += static_cast<std::uint32_t>(e.amount);
    }
    return static_cast<std::int64_t>(sum);
}

std::int64_t Team::licence_balance(const World& world) const {
    const std::uint8_t f = licence_conditions();
    if (f == 0) return 0;
    // The figures come from the savegame: sums wrap rather than overflow.
    std::uint64_t b = 0;
    const auto add = [&](std::int64_t v) { b += static_cast<std::uint64_t>(v); };
    if (f & 0x08) {
        add(licence_money_2096());
        b -= static_cast<std::uint64_t>(licence_assets(world));
    }
    const std::int64_t figure = get(current_figure, "licence_balance");
    if (f & 0x10) {
        add(figure + licence_value_2100());
    } else if (f & 0x20) {
        add(figure - licence_value_2100());
    }
    if (get(licence_money_units, "licence_balance") != 0) {
        add(licence_money_2098() - get(figure_1244, "licence_balance"));
    }
    if (f & 0x02) add(-std::int64_t{get(figure_1276, "licence_balance")});
    const std::int64_t works = get(works_total, "licence_balance");
    if ((f & 0x01) && works > 200'000) add(static_cast<std::int64_t>(200'000 - static_cast<std::uint64_t>(works)));
    const auto result = static_cast<std::int64_t>(b);
    return result < 0 ? result : 0;
}

int Team::licence_percentage(const World& world) const {
    if (country() != kLicenceCountry) return 100;
    const std::uint8_t g = get(adjustment_class, "licence_percentage");
    // A club of class 4 or more is safe only while no human runs it: the classic rule tests the
    // manager word's high byte for 0, which is the computer club (`managed_by_human` reads the
    // same byte), not a club with a manager of its own.
    if (g >= 4 && !managed_by_human()) return 100;

    const std::int64_t b = licence_assets(world);
    const std::int64_t e = -(b / 100'000);
    const std::int64_t cash = get(Team::cash, "licence_percentage");
    const bool rule_a = cash <= -10'000'000 && world.globals.seasons_played() == 1;

    std::int64_t result = 0;
    switch (league()) {
    case 0:
        if (b >= -11'999'999 || (rule_a && cash < b)) return 100;
        if (b < -24'000'000) return 0;
        result = 220 - e;
        break;
    case 1:
        if (rule_a ? cash < b : b > -6'000'000) return 100;
        if (b < -12'000'000) return 0;
        result = 160 - e;
        break;
    default:
        if (b >= -1'000'000) return 100;
        if (b <= -4'000'000) return 0;
        result = 100 - (25 * e - 250) / 10;
        break;
    }
    static constexpr std::array<int, 7> kAdjustments{10, 5, 0, 0, 0, -5, -10};
    const auto adjustment = [](std::uint8_t i) { return i < kAdjustments.size() ? kAdjustments[i] : 0; };
    return static_cast<int>(result) + adjustment(get(base_class, "licence_percentage")) +
           adjustment(g);
}

}  // namespace qz
