/*
 * Loads the market's tables, each loader with its own Reader, and picks a grade by comparing a
 * value with a list of thresholds.
 */
#include "qz_core/world/rules/market.hpp"

#include "qz_core/world/rules_read.hpp"

namespace qz::market {

Result<MarketRules> load_rules(const ExeImage& exe) {
    rules::Reader r(exe);
    MarketRules m;
    const std::vector<std::uint32_t> words = r.u32s(0x878C68, 16);
    for (std::size_t i = 0; i + 2 <= words.size(); i += 2) {
        // The second word ends the list here, so a pair with a zero first word is kept.
        if (words[i + 1] == 0) break;
        m.steps.emplace_back(words[i], words[i + 1]);
    }
    m.grade_limits = r.u32s(0x8768C8, 4);
    m.grades = r.u32s(0x878C50, 5);
    return r.finish(std::move(m));
}

Result<MarketTables> load_tables(const ExeImage& exe) {
    rules::Reader r(exe);
    MarketTables m;
    m.months = r.bytes(0x89E220, 13);
    m.words = r.u16s(0x89E230, 5);
    m.tickets = r.call(tickets::load_tables);
    const std::vector<std::uint32_t> words = r.u32s(0x890188, 483);
    for (std::size_t i = 0; i + 7 <= words.size(); i += 7) m.column_values.push_back(words[i]);
    return r.finish(std::move(m));
}

Result<std::vector<std::uint8_t>> load_byte_table(const ExeImage& exe) {
    rules::Reader r(exe);
    std::vector<std::uint8_t> bytes = r.bytes(0x8AC91F, 384);
    return r.finish(std::move(bytes));
}

// With thresholds 1, 2 and values 10, 20, 30, x = 2 gives 20 and x = 2.5 gives 30. The negated
// comparison lets NaN pass every threshold, which x > threshold would not.
std::uint32_t grade_for_value(std::span<const float> thresholds, std::span<const std::uint32_t> values, float x) {
    std::size_t i = 0;
    while (i < thresholds.size() && !(x <= thresholds[i])) ++i;
    return i < values.size() ? values[i] : 0;
}

}  // namespace qz::market
