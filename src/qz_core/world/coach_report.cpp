/*
 * Turns packed records of the world into small plain values for other parts of the game. The
 * functions keep no state: each reads the world, a single record or a raw block and returns a
 * fresh result. Where something can be absent, the result says so through an empty optional, a
 * flag or a marker value, so callers should test that before using the value beside it.
 */
#include "qz_core/world/coach_report.hpp"

#include <algorithm>

#include "qz_core/world/block_read.hpp"
#include "qz_core/world/lookups.hpp"

namespace qz::coach_report {

namespace rd = block_read;

// Slots count from 1 while both arrays count from 0, so the range test has to come before either
// access.
std::optional<std::string> human_manager_name(const World& w, std::uint8_t n) {
    if (n < 1 || n > kHumanSlots || n > w.managers.size()) return std::nullopt;
    if (w.globals.human_slots()[n - 1] == 0) return std::nullopt;
    const Manager& m = w.managers[n - 1];
    return m.first_name() + " " + m.last_name();
}

// Fills both lines from the manager slots first, then lets coach references replace them. A zero
// slot gives an empty text, whereas a slot that names no participating manager gives no text at
// all.
CoachReport coach_report(const World& w, const Team& team) {
    CoachReport r;
    const std::uint16_t slot = team.manager_slot();
    // The word packs two slot numbers: 0x0201 puts human 1 on the first line and human 2 on the
    // second.
    const auto low = static_cast<std::uint8_t>(slot);
    const auto high = static_cast<std::uint8_t>(slot >> 8);
    r.line_1 = low != 0 ? human_manager_name(w, low) : std::string();
    if (low >= 1 && low <= kHumanSlots && low <= w.managers.size()) {
        r.flag = true;
        r.value = w.managers[low - 1].byte_at(37);
    }
    r.line_2 = high != 0 ? human_manager_name(w, high) : std::string();

    const std::uint64_t refs = team.coach_refs();
    // Three person ids lie in the low 48 bits, 16 bits each: 0x000300020000 gives p = 0, q = 2 and
    // s = 3.
    const auto p = static_cast<std::uint16_t>(refs);
    const auto q = static_cast<std::uint16_t>(refs >> 16);
    const auto s = static_cast<std::uint16_t>(refs >> 32);
    const auto coach = [&](std::uint16_t id) {
        // Overwrites what the manager set above; an id past the person list clears the flag and
        // the value.
        r.flag = id < w.persons.size();
        r.value = r.flag ? w.persons[id].get_at<records::U8>(13, "coach_report") : 0;
    };
    // The first id takes precedence: it replaces only the second line, and the other two ids are
    // then ignored. Only when it is 0 does q take the first line and s, if set, the second.
    if (p != 0) {
        r.line_2 = lookups::person_name(w, p);
        coach(p);
    } else if (q != 0) {
        r.line_1 = lookups::person_name(w, q);
        coach(q);
        if (s != 0) r.line_2 = lookups::person_name(w, s);
    }
    return r;
}

HumanManagerEntry human_manager_entry(const Manager& m, const BaseData& base) {
    constexpr std::string_view kAccessor = "human_manager_entry";
    HumanManagerEntry e;
    // Club fields are filled only when this byte is 3 and the country is found in the base data;
    // otherwise has_club stays false and the zeros beside it mean nothing.
    if (m.byte_at(34) == 3) {
        if (const auto j = base.nation_index(static_cast<std::int16_t>(m.club_country()))) {
            e.has_club = true;
            e.country = *j;
            e.club_number = m.club_number();
        }
    }
    e.first_name = m.first_name();
    e.last_name = m.last_name();
    for (std::size_t i = 0; i < e.calendar.size(); ++i) {
        // Each entry is 10 bytes of text and 22 words, 54 bytes in all. Nine of them end at 752 +
        // 486 = 1238, where the training entries begin.
        e.calendar[i].text = records::text(m.bytes, 752 + 54 * i, 10, Manager::kName, kAccessor);
        e.calendar[i].value = m.get_at<records::U16s<22>>(static_cast<std::int64_t>(762 + 54 * i), kAccessor);
    }
    for (std::size_t i = 0; i < e.training.size(); ++i) {
        // Here an entry is 30 bytes of text followed by 21 single bytes, hence the step of 51.
        e.training[i].text = records::text(m.bytes, 1238 + 51 * i, 30, Manager::kName, kAccessor);
        e.training[i].value = m.get_at<records::U8s<21>>(static_cast<std::int64_t>(1268 + 51 * i), kAccessor);
    }
    for (int w = 0; w < kWeekPlanEntries; ++w) e.plans[static_cast<std::size_t>(w)] = m.week_plan(w);
    e.value_8050 = m.get_at<records::I16>(8050, kAccessor);
    e.value_8050_positive = e.value_8050 > 0;
    e.level = m.level();
    e.standing = m.standing_total();
    const std::uint32_t o = m.dword_at(8492);
    e.low_option_bits = (o & 0x0F) != 0;
    // Bits 6 and 7 form a number 0..3: 0x80 gives 2.
    e.option_choice = (o >> 6) & 3;
    e.option_bit8 = (m.byte_at(8493) & 1) != 0;
    e.individual_byte = m.byte_at(5288);
    e.individual_triple = {m.byte_at(5290), m.byte_at(5291), m.byte_at(5292)};
    return e;
}

std::vector<std::uint8_t> youth_flag_bytes(const World& w, std::uint16_t country,
                                           std::uint16_t first, std::uint16_t last) {
    std::vector<std::uint8_t> out;
    for (std::uint32_t i = first; i < last; ++i) {
        const Team* t = lookups::country_team(w, country, static_cast<std::uint16_t>(i));
        // A missing club still takes a place, so element i always belongs to club first + i.
        out.push_back(t ? static_cast<std::uint8_t>(t->youth_flags()) : 255);
    }
    return out;
}

std::vector<HumanSlotOf> human_slots_of(const World& w,
                                        std::span<const std::pair<std::uint64_t, std::int32_t>> pairs) {
    std::vector<HumanSlotOf> out;
    out.reserve(pairs.size());
    for (const auto& [n, v] : pairs) {
        const auto slot = lookups::human_slot(w, n);
        // One result per pair, in the same order. Slot 0 is also a real slot, so only the found
        // flag tells a miss.
        out.push_back({slot.has_value(), slot.value_or(0), v});
    }
    return out;
}

std::vector<CupWinner> cup_round_winners(std::span<const std::uint8_t> block, std::size_t first,
                                         std::size_t last, bool& unfinished) {
    std::vector<CupWinner> out;
    for (std::size_t f = first; f < last; ++f) {
        // Fixture 2 starts at byte 12 + 28 = 40. Its two club keys lie at offsets 0 and 4, the
        // state bits at 12 and the choice of winner at 13.
        const std::uint64_t at = 12 + 14 * static_cast<std::uint64_t>(f);
        const auto key = [&](std::uint64_t k) {
            return ClubKey{rd::u8(block, k), rd::u8(block, k + 1), rd::u8(block, k + 2), rd::u8(block, k + 3)};
        };
        // An empty first byte marks a fixture without a decision to wait for; it is listed as
        // undecided and the loop goes on.
        if (rd::u8(block, at) == 0) {
            out.push_back({false, key(at)});
            continue;
        }
        if ((rd::u8(block, at + 12) & 0x08) == 0) {
            // The flag is only ever set here, never cleared, so the caller has to start it at
            // false. Winners found so far are still returned.
            unfinished = true;
            return out;
        }
        out.push_back({true, rd::u8(block, at + 13) != 0 ? key(at + 4) : key(at)});
    }
    return out;
}

std::vector<std::size_t> same_group_entries(std::span<const YearTableEntry> entries, std::size_t a) {
    std::vector<std::size_t> out;
    if (a >= entries.size()) return out;
    // Read as signed, a word such as 0xFFFF is -1 and counts as no group, just like 0.
    const auto group = static_cast<std::int16_t>(entries[a].word_f);
    if (group <= 0) return out;
    for (std::size_t i = 0; i < entries.size() && out.size() < 3; ++i) {
        if (i != a && static_cast<std::int16_t>(entries[i].word_f) == group) out.push_back(i);
    }
    return out;
}

}  // namespace qz::coach_report
