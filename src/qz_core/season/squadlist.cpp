/*
 * Produces the display order of a squad as a list of row indices and leaves the rows untouched.
 * The rows are first grouped by position, then exchanged under a comparison picked by the setting:
 * mode 1 compares by the value columns, other modes by the squad columns, and both hand column 0
 * to the selection order. Some comparisons are not strict orders, so the result depends on the
 * group order and the sequence of exchanges. Summaries, contracts, texts and values may be shorter
 * than the rows; each comparison has a fallback for a missing entry.
 */
#include "qz_core/season/squadlist.hpp"

#include <algorithm>
#include <bit>

#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/numbers.hpp"

namespace qz::squadlist {
namespace {

const Summary kMissingSummary{};

const Summary* summary_of(const Overview& o, std::size_t r) { return r < o.summaries.size() ? &o.summaries[r] : nullptr; }

// A value word of 2000 gives 20, or 15 with the flag set; flagged figures below 6 become 0, never
// negative.
std::int32_t value_figure(const Summary& s) {
    std::int32_t v = s.value_word / 100;
    if (s.flag) v = v < 6 ? 0 : v - 5;
    return v;
}
// The words are summed before dividing, so their remainders count together: 150 + 150 + 100 gives
// 4, not 3.
std::int32_t words_figure(const Summary& s) {
    return std::clamp((std::int32_t{s.words[0]} + s.words[1] + s.words[2]) / 100, 0, 100);
}

// For position 1 only the low nine bits of each ability word count; other positions use all
// sixteen.
int ability_count(const SquadRow& r) {
    const std::uint16_t mask = r.position == 1 ? 0x1FF : 0xFFFF;
    return std::popcount(static_cast<std::uint16_t>(r.ability_a & mask)) +
           std::popcount(static_cast<std::uint16_t>(r.ability_b & mask));
}

// Empty slots never match, and the first slot wins if an entry appears twice.
std::optional<std::size_t> slot_of(std::span<const std::optional<std::size_t>> slots, std::size_t r) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == r) return i;
    }
    return std::nullopt;
}

// Seven days is the threshold without a mark; an entry with no contract row counts as present.
bool out(const Overview& o, std::size_t r) {
    if (r >= o.contracts.size()) return false;
    return o.contracts[r].out_mark != 0 || o.contracts[r].days_out >= 7;
}

bool selection_before(const Overview& o, std::span<const TextRow> texts, int k, std::size_t x, std::size_t y) {
    // Bench entries come first, in slot order. For two entries off the bench the answer is true
    // both ways round, so build swaps them each time: with an empty bench, 0, 1, 2 comes out as 2,
    // 1, 0.
    const auto bench_rule = [&] {
        const auto bx = slot_of(o.bench, x);
        const auto by = slot_of(o.bench, y);
        if (bx && by) return *bx <= *by;
        if (bx) return true;
        if (by) return false;
        return true;
    };
    switch (k) {
        case 0: {
            static const TextRow kEmpty{};
            const TextRow& tx = x < texts.size() ? texts[x] : kEmpty;
            const TextRow& ty = y < texts.size() ? texts[y] : kEmpty;
            // The flag of x picks the text for both sides, so one comparison never mixes first
            // with second; equal texts fall back to third.
            const std::string& a = tx.flag ? tx.first : tx.second;
            const std::string& b = tx.flag ? ty.first : ty.second;
            if (a != b) return a < b;
            return tx.third < ty.third;
        }
        // Lineup in slot order, then the bench, then the rest.
        case 1: {
            const auto lx = slot_of(o.lineup, x);
            const auto ly = slot_of(o.lineup, y);
            if (lx && ly) return *lx <= *ly;
            if (lx) return true;
            if (ly) return false;
            return bench_rule();
        }
        case 2:
            return bench_rule();
        // Puts entries in neither lineup nor bench ahead of the selected ones.
        case 3: {
            const auto selected = [&](std::size_t r) { return slot_of(o.lineup, r) || slot_of(o.bench, r); };
            return !selected(x) && selected(y);
        }
        default:
            return out(o, x) && (!out(o, y) || y >= o.contracts.size());
    }
}

std::int32_t age(const SquadRow& r, const Date& date) { return age_on(r.birth, date); }

bool squad_before(const Overview& o, std::span<const TextRow> texts, const Date& date, const SortSetting& s,
                  std::size_t x, std::size_t y) {
    const SquadRow& rx = o.rows[x];
    const SquadRow& ry = o.rows[y];
    switch (s.column) {
        case 0:
            return selection_before(o, texts, s.sub_kind, x, y);
        case 1:
            return rx.position < ry.position;
        case 2:
            // Option 0 puts missing alternatives (0) last, the other option puts them first. For
            // the pairs (2,0), (0,0), (2,5) the orders are (2,5), (2,0), (0,0) and (0,0), (2,0),
            // (2,5).
            if (s.option == 0) {
                return rx.alternative_1 != 0 &&
                       (ry.alternative_1 == 0 || rx.alternative_1 < ry.alternative_1 ||
                        (rx.alternative_1 == ry.alternative_1 && rx.alternative_2 != 0 &&
                         (ry.alternative_2 == 0 || rx.alternative_2 < ry.alternative_2)));
            }
            return ry.alternative_1 != 0 &&
                   std::pair(rx.alternative_1, rx.alternative_2) < std::pair(ry.alternative_1, ry.alternative_2);
        case 3: {
            const int ax = ability_count(rx);
            const int ay = ability_count(ry);
            // More abilities come first. On a tie ability_a is compared as signed, so a word with
            // bit 15 set sorts behind those without it.
            return ax > ay || (ax == ay && static_cast<std::int16_t>(rx.ability_a) > static_cast<std::int16_t>(ry.ability_a));
        }
        case 4:
            return rx.strength > ry.strength;
        case 5:
            return form(summary_of(o, x)) > form(summary_of(o, y));
        case 6: {
            const auto overall = [&](std::size_t r) { return summary_of(o, r) ? summary_of(o, r)->overall : 100; };
            return overall(x) > overall(y);
        }
        case 7:
            return place_strength(rx, summary_of(o, x)) > place_strength(ry, summary_of(o, y));
        case 8:
            return rx.shirt < ry.shirt;
        case 9:
            // Younger entries come first; nothing is moved ahead of an entry without a birth date.
            return ry.birth.has_value() && age(ry, date) > age(rx, date);
        case 10: {
            const auto days = [&](std::size_t r) { return r < o.contracts.size() ? o.contracts[r].days_out : 0; };
            return days(x) < days(y);
        }
        default:
            return false;
    }
}

bool value_before(const Overview& o, std::span<const TextRow> texts, std::span<const ValueRow> values,
                  const SortSetting& s, std::size_t x, std::size_t y) {
    static const ValueRow kEmpty{};
    const ValueRow& vx = x < values.size() ? values[x] : kEmpty;
    const ValueRow& vy = y < values.size() ? values[y] : kEmpty;
    // A missing summary counts as 50, so such an entry lands mid-scale instead of at an end.
    const auto figure = [&](std::size_t r, auto f) { return summary_of(o, r) ? f(*summary_of(o, r)) : 50; };
    switch (s.column) {
        case 0:
            return selection_before(o, texts, s.sub_kind, x, y);
        case 1:
            return o.rows[x].position < o.rows[y].position;
        case 2:
            return s.option == 0 ? vx.a < vy.a : vx.b < vy.b;
        case 3:
            return vx.n[0] > vy.n[0];
        case 4:
            return figure(x, value_figure) > figure(y, value_figure);
        case 5:
            return figure(x, words_figure) > figure(y, words_figure);
        case 6:
            return vx.n[1] > vy.n[1];
        case 7:
            return vx.n[2] > vy.n[2];
        case 8:
            return vx.n[3] < vy.n[3];
        default:
            return false;
    }
}

}  // namespace

std::int32_t form(const Summary* summary) {
    const Summary& s = summary ? *summary : kMissingSummary;
    return numbers::base_strength_index(value_figure(s), words_figure(s), s.form_base);
}

std::int32_t place_strength(const SquadRow& row, const Summary* summary) {
    const Summary& s = summary ? *summary : kMissingSummary;
    // The percentage peaks at 110 and falls again above it: 115 counts as 105.
    const std::int32_t c = s.overall <= 110 ? s.overall : 220 - s.overall;
    const std::uint8_t b = row.byte_589;
    // Needs bits 2 and 3 together plus bit 0 or 1; the bonus is 4 with bit 1 set, otherwise 2.
    const std::int32_t bonus = ((b & 0x0C) == 0x0C && (b & 0x03) != 0) ? 2 + (b & 2) : 0;
    // Strength 8, form 12, overall 110 and a bonus of 4 give 82 * 110 / 100 + 4 = 94.
    return std::clamp((10 * row.strength + form(summary) - 10) * c / 100 + bonus, 0, 140);
}

// Rows keep their order within a position. Positions outside 1..10 are left out, so the list can
// be shorter than the rows. Each index is a valid row, which the comparisons rely on when they
// read rows unchecked.
std::vector<std::size_t> entries_by_group(std::span<const SquadRow> rows) {
    std::vector<std::size_t> out;
    for (std::uint8_t position = 1; position <= 10; ++position) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].position == position) out.push_back(r);
        }
    }
    return out;
}

std::vector<std::size_t> build(const Overview& overview, std::span<const TextRow> texts,
                               std::span<const ValueRow> values, const Date& date, const SortSetting& setting) {
    std::vector<std::size_t> list = entries_by_group(overview.rows);
    // After a swap the displaced entry sits at e and is carried on against the remaining i. Equal
    // entries can change places: adding 3 to 5a, 5b yields 3, 5b, 5a. std::sort cannot replace
    // this, as it requires a strict weak ordering.
    for (std::size_t e = 1; e < list.size(); ++e) {
        for (std::size_t i = 0; i < e; ++i) {
            const bool before = setting.mode == 1 ? value_before(overview, texts, values, setting, list[e], list[i])
                                                  : squad_before(overview, texts, date, setting, list[e], list[i]);
            if (before) std::swap(list[e], list[i]);
        }
    }
    return list;
}

}  // namespace qz::squadlist
